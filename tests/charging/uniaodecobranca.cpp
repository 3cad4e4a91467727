/*
 * Test helpers for the charging screens. The first builds a uniquely named database, runs the
 * preparation SQL, connects, opens the screens' data module and sends every message into a list.
 * It returns null at the first failing step and leaves the earlier steps in place. The second
 * drives the slip screen from inside the call that opens it.
 */
#include "uniaodecobranca.h"

#include "databasecreator.h"
#include "datamodule.h"
#include "mensagens.h"
#include "slipscreen.h"
#include "telas.h"
#include "telascobranca.h"
#include "telasdeteste.h"
#include "testdb.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace navelo::testing {

TDM *abrirUniaoDeCobranca(const QString &prefixo, const QStringList &preparo,
                          const QString &conexao, QObject *dono, QStringList *mensagens,
                          QString *banco, QString *falha)
{
    *banco = TestServer::uniqueName(prefixo);
    const auto criado = DatabaseCreator(binDir()).criar(TestServer::settings(*banco));
    if (!criado.ok) {
        *falha = criado.error;
        return nullptr;
    }
    for (const QString &sql : preparo) {
        if (!TestServer::exec(sql, *banco)) {
            *falha = QStringLiteral("recusado: ") + sql;
            return nullptr;
        }
    }
    TestServer::connect(*banco, conexao);
    TDM *dm = abrirModuloDeTelas(conexao, dono, falha);
    if (!dm)
        return nullptr;
    dm->tblparametros->first();
    registrarTelasCobranca();
    // The responder returns true as the answer to every message. It writes through the `mensagens`
    // pointer, so that list must outlive the data module's use.
    Mensagens::setResponder([mensagens](Mensagens::Tipo, const QString &texto) {
        *mensagens << texto;
        return true;
    });
    return dm;
}

void naTelaDeBoleto(const QString &pasta, const std::function<void(TForm29 *)> &acao)
{
    bool visto = false;
    // The timer is scheduled before abrir, so the callback must run inside that call for visto to
    // be set. visto is set only after the screen is found: a QVERIFY in the lambda returns only
    // from the lambda, so the check at the end is what fails the test.
    QTimer::singleShot(0, [&] {
        auto *tela = qobject_cast<TForm29 *>(Telas::aberta(QStringLiteral("TForm29")));
        QVERIFY(tela);
        visto = true;
        tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tela));
        tela->setPastaSaida(pasta);
        acao(tela);
        tela->botao(QStringLiteral("Fecha"))->click();
    });
    Telas::abrir(QStringLiteral("TForm29"));
    QVERIFY(visto);
}

} // namespace navelo::testing
