// "Enviar Email" on the slip screen, against a real mail server on loopback over STARTTLS.

#include "correio.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "mensagens.h"
#include "protectedsecret.h"
#include "servidorsmtp.h"
#include "sessao.h"
#include "slipscreen.h"
#include "telas.h"
#include "telascobranca.h"
#include "telasdeteste.h"
#include "testdb.h"
#include "uniaodecobranca.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Name of the database connection that abrirUniaoDeCobranca opens and configurarMail queries; the
// two must match or the settings update would run on another connection.
const QString kConn = QStringLiteral("tst_slipemail");

// Gets a PDF's text by piping it through the external pdftotext tool, reading stdin and writing
// stdout ("-" for both). If the tool is missing or runs past 60 seconds, the result is empty and
// the nosso número checks fail rather than crash.
QString textoDoPdf(const QByteArray &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
    p.write(pdf);
    // Closing the write channel marks the end of the input; without it pdftotext would keep
    // waiting for more bytes until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One payer typed on the screen for each slip; an empty email makes that title one the sending
// must skip and count apart.
struct Pagador
{
    QString nome;
    QString email;
};

} // namespace

class TestSlipEmail : public QObject
{
    Q_OBJECT

    QString m_db;
    // Returned by abrirUniaoDeCobranca in initTestCase and handed back in cleanupTestCase; stays
    // null until then.
    TDM *m_dm = nullptr;
    // Messages the screens show, in order; comLote clears it right before the action, so only that
    // action's messages are compared.
    QStringList m_mensagens;
    // Working folder handed to the slip screen; it is removed together with the test object.
    QTemporaryDir m_pasta;
    // Mail server on loopback that the screen sends to; recebidas() returns the messages it got,
    // each as a JSON object with para, de, assunto, texto and anexos.
    ServidorSmtp m_servidor;

    // The mail columns of `parametros`, the password stored protected as the parameters
    // screen stores it.
    void configurarMail(const QString &host, const QString &remetente, int porta,
                        const QString &senhaGuardada)
    {
        // The update has no where clause, so it writes every row of parametros; the settings table
        // is expected to hold one row.
        QSqlQuery q(QSqlDatabase::database(kConn));
        QVERIFY(q.prepare(QStringLiteral(
            "update parametros set mailhost = :host, mailadmin = :admin, mailnome = :nome, "
            "mailporta = :porta, mailuser = :usuario, mailsenha = :senha")));
        q.bindValue(QStringLiteral(":host"), host);
        q.bindValue(QStringLiteral(":admin"), remetente);
        q.bindValue(QStringLiteral(":nome"), QStringLiteral("Colônia de Pescadores Z-14"));
        q.bindValue(QStringLiteral(":porta"), porta);
        // The login user is always the server's own user, so only the password decides whether
        // login succeeds.
        q.bindValue(QStringLiteral(":usuario"), QString::fromUtf8(ServidorSmtp::kUsuario));
        q.bindValue(QStringLiteral(":senha"), senhaGuardada);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }

    // Stores a password the same way the settings column keeps it. On failure it logs the error
    // and returns an empty string, which then goes into the column as it is.
    static QString protegida(const QString &senha)
    {
        QString erro;
        const QString p = protectedsecret::protect(senha, &erro);
        if (p.isEmpty())
            qWarning() << erro;
        return p;
    }

    void configurarMailDoServidor()
    {
        configurarMail(QStringLiteral("127.0.0.1"), QStringLiteral("boletos@colonia.test"),
                       m_servidor.porta(), protegida(QString::fromUtf8(ServidorSmtp::kSenha)));
    }

    // Opens the screen, builds one slip for each payer and runs `acao` before "Fecha".
    void comLote(const QList<Pagador> &pagadores, const std::function<void(TForm29 *)> &acao)
    {
        naTelaDeBoleto(m_pasta.path(), [&](TForm29 *tela) {
            // setCurrentIndex emits currentIndexChanged but not activated, which Qt emits only on
            // user action; emitting it by hand repeats what a user's choice of bank sends.
            const int i = tela->listaBancos()->findText(QStringLiteral(" BANCO BRADESCO S.A."));
            tela->listaBancos()->setCurrentIndex(i);
            emit tela->listaBancos()->activated(i);
            // Each click on "Gera Boleto" adds one slip with the name and e-mail then in the
            // fields; the fields are overwritten for the next payer.
            for (const Pagador &p : pagadores) {
                tela->campo(QStringLiteral("Pagador/Nome"))->setText(p.nome);
                tela->campo(QStringLiteral("Pagador/E-Mail"))->setText(p.email);
                tela->botao(QStringLiteral("Gera Boleto"))->click();
            }
            // Checks that every payer became a slip before acting, so a later count mismatch
            // points at the sending, not at building the batch.
            QCOMPARE(tela->lote().size(), pagadores.size());
            // Cleared here so that messages shown while the batch was built do not mix with those
            // of the action.
            m_mensagens.clear();
            acao(tela);
        });
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        QString erro;
        // Started once here so its certificate path exists before the variable below is set; init
        // starts it again for each test.
        QVERIFY2(m_servidor.iniciar({}, &erro), qPrintable(erro));
        // The mail code is given the server's certificate through this variable; tlsPelaPorta
        // checks that carregarMail reports the same path.
        qputenv("NAVELO_CA_ARQUIVO", m_servidor.certificado().toLocal8Bit());
        const QStringList preparo = {
            QStringLiteral("update parametros set sindicato = 'COLÔNIA DE PESCADORES Z-14', cnpj "
                           "= '12.345.678/0001-95', cep = '88790-000', seqboleto = 500"),
            QStringLiteral("insert into banco (numero, banco, agencia, conta, carteira, "
                           "localpagto, tipocarteira, bdistribui, bemite, caractitulo, "
                           "tipocobranca) values ('237', ' BANCO BRADESCO S.A.', '1234', "
                           "'1234567', '19', '', 'R', 'C', 'C', '4', 4)"),
        };
        // Opens the charging module on a fresh database named navemail with the statements above;
        // the screens' messages go to m_mensagens and the database name to m_db for cleanup.
        m_dm = abrirUniaoDeCobranca(QStringLiteral("navemail"), preparo, kConn, this, &m_mensagens,
                                    &m_db, &erro);
        QVERIFY2(m_dm, qPrintable(erro));
    }

    void cleanupTestCase()
    {
        // Undoes initTestCase in reverse: server and certificate variable first, then the module
        // and the database.
        m_servidor.parar();
        qunsetenv("NAVELO_CA_ARQUIVO");
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    void init()
    {
        // A default session for each test, with the module and slip value the slip screen uses set
        // on top of it.
        sessao() = Sessao();
        sessao().imodulo = 1;
        sessao().pixvalor = 45.0;
        QString erro;
        QVERIFY2(m_servidor.iniciar({}, &erro), qPrintable(erro));
        // Rewritten for each test because semConfiguracao, loginRecusado and tlsPelaPorta
        // overwrite the mail columns.
        configurarMailDoServidor();
    }

    // Three titles, two with e-mail: two messages, each to its payer with its own slip.
    void loteDeTres()
    {
        // The middle payer has no e-mail, and the last address has spaces around it, which "para"
        // is expected to show trimmed.
        const QList<Pagador> pagadores = {
            {QStringLiteral("JOÃO DA SILVA"), QStringLiteral("joao@pesca.test")},
            {QStringLiteral("MARIA PEREIRA"), QString()},
            {QStringLiteral("JOSÉ SOUZA"), QStringLiteral(" jose@pesca.test ")}};
        QStringList nossosNumeros;
        QStringList documentos;
        comLote(pagadores, [&](TForm29 *tela) {
            // Nosso números in batch order, so index t matches pagadores[t] and documentos[t].
            for (const auto &n : cobranca::montarFichas(tela->loteParaImpressao()).numeros)
                nossosNumeros << n.nossoNumero;
            for (const auto &t : tela->lote())
                documentos << t.titulo.numeroDocumento;
            QVERIFY(tela->botao(QStringLiteral("Enviar Email"))->isEnabled());
            tela->botao(QStringLiteral("Enviar Email"))->click();
        });
        // One summary message: two sent, one title skipped for lacking the payer's e-mail.
        QCOMPARE(m_mensagens, QStringList{QStringLiteral(
                                  "E-mails enviados: 2.\nBoletos sem e-mail do pagador (não "
                                  "enviados): 1.")});
        const QList<QJsonObject> recebidas = m_servidor.recebidas();
        QCOMPARE(recebidas.size(), 2);
        // The two received messages belong to titles 0 and 2 in that order, since title 1 was
        // skipped.
        const QList<int> titulos = {0, 2};
        for (int i = 0; i < 2; ++i) {
            const QJsonObject &e = recebidas[i];
            const int t = titulos[i];
            QCOMPARE(e.value("para").toString(), pagadores[t].email.trimmed());
            QCOMPARE(e.value("de").toString(),
                     QStringLiteral("Colônia de Pescadores Z-14 <boletos@colonia.test>"));
            QCOMPARE(e.value("assunto").toString(), QStringLiteral("Boleto"));
            QCOMPARE(e.value("texto").toString(),
                     QStringLiteral("Olá,\r\nAtenção, Boleto está em Anexo"));
            const QJsonArray anexos = e.value("anexos").toArray();
            QCOMPARE(anexos.size(), 1);
            QCOMPARE(anexos[0].toObject().value("nome").toString(),
                     QStringLiteral("boleto_%1.pdf").arg(documentos[t]));
            const QByteArray pdf = ServidorSmtp::anexo(e, 0);
            QVERIFY(pdf.startsWith("%PDF"));
            const QString texto = textoDoPdf(pdf);
            QVERIFY2(texto.contains(nossosNumeros[t]), qPrintable(nossosNumeros[t]));
            // 2 - t gives the other sent title (0 gives 2, 2 gives 0), so each PDF must hold its
            // own slip and not the other.
            QVERIFY(!texto.contains(nossosNumeros[2 - t]));
        }
    }

    // Settings that cannot send: the reason, and nothing sent.
    void semConfiguracao_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("remetente");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        const QString falta = QStringLiteral(
            "Para enviar e-mails, preencha em Parâmetros do Sistema (DADOS ENVIO E-MAIL): %1.");
        // The first two rows leave the password empty; their message names only the missing field,
        // Host or the administrator's e-mail.
        QTest::newRow("no host") << ""
                                 << "boletos@colonia.test"
                                 << "" << falta.arg("Host");
        QTest::newRow("no sender") << "127.0.0.1"
                                   << ""
                                   << "" << falta.arg("E-mail do administrador");
        // A protected value that cannot be read back here; only the start of the message is
        // compared, as the reason after the colon comes from the reading code.
        QTest::newRow("password protected elsewhere")
            << "127.0.0.1"
            << "boletos@colonia.test"
            << "{protegido}bm90LW91cnM="
            << "A senha do e-mail em Parâmetros do Sistema não pôde ser lida: ";
    }
    void semConfiguracao()
    {
        QFETCH(QString, host);
        QFETCH(QString, remetente);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        // The port still points at the live server, so any message that did go out would show up
        // in recebidas.
        configurarMail(host, remetente, m_servidor.porta(), senha);
        comLote({{QStringLiteral("JOÃO DA SILVA"), QStringLiteral("joao@pesca.test")}},
                [](TForm29 *tela) { QVERIFY(!tela->enviarEmail()); });
        QCOMPARE(m_mensagens.size(), 1);
        QVERIFY2(m_mensagens.first().startsWith(mensagem), qPrintable(m_mensagens.first()));
        // Nothing reached the server in any row.
        QVERIFY(m_servidor.recebidas().isEmpty());
    }

    // A refused login stops the batch at the first title: the payer and the server's reply.
    void loginRecusado()
    {
        // A correctly protected but wrong password, so the failure comes from the server's 535
        // reply and not from reading the setting.
        configurarMail(QStringLiteral("127.0.0.1"), QStringLiteral("boletos@colonia.test"),
                       m_servidor.porta(), protegida(QStringLiteral("senha-antiga")));
        comLote({{QStringLiteral("JOÃO DA SILVA"), QStringLiteral("joao@pesca.test")},
                 {QStringLiteral("JOSÉ SOUZA"), QStringLiteral("jose@pesca.test")}},
                [](TForm29 *tela) { QVERIFY(!tela->enviarEmail()); });
        // The refused login stops the batch at the first title; the second is counted as not sent,
        // giving 1.
        QCOMPARE(m_mensagens,
                 QStringList{QStringLiteral(
                     "E-mails enviados: 0.\nNão foi possível enviar:\nJOÃO DA SILVA "
                     "<joao@pesca.test>: 535 5.7.8 Authentication credentials invalid\nEnvio "
                     "interrompido; boletos não enviados: 1.")});
        QVERIFY(m_servidor.recebidas().isEmpty());
    }

    // An address that cannot be one fails that title only; the next still goes.
    void enderecoInvalido()
    {
        comLote({{QStringLiteral("JOÃO DA SILVA"), QStringLiteral("joao arroba pesca")},
                 {QStringLiteral("JOSÉ SOUZA"), QStringLiteral("jose@pesca.test")}},
                [](TForm29 *tela) { QVERIFY(!tela->enviarEmail()); });
        // Unlike a refused login, a bad address adds no "interrompido" line: the batch goes on and
        // the second title is sent.
        QCOMPARE(m_mensagens, QStringList{QStringLiteral(
                                  "E-mails enviados: 1.\nNão foi possível enviar:\nJOÃO DA SILVA "
                                  "<joao arroba pesca>: endereço de e-mail inválido: \"joao "
                                  "arroba pesca\"")});
        const QList<QJsonObject> recebidas = m_servidor.recebidas();
        QCOMPARE(recebidas.size(), 1);
        QCOMPARE(recebidas.first().value("para").toString(), QStringLiteral("jose@pesca.test"));
    }

    // "Cancelar" in the progress window stops after the message on its way.
    void cancelar()
    {
        comLote({{QStringLiteral("JOÃO DA SILVA"), QStringLiteral("joao@pesca.test")},
                 {QStringLiteral("JOSÉ SOUZA"), QStringLiteral("jose@pesca.test")},
                 {QStringLiteral("ANA LIMA"), QStringLiteral("ana@pesca.test")}},
                [](TForm29 *tela) {
                    // An interval of 0 makes the timer fire on each pass of the event loop the
                    // progress window runs, polling until the window exists.
                    QTimer vigia;
                    QString legenda;
                    connect(&vigia, &QTimer::timeout, tela, [&] {
                        auto *andamento = tela->findChild<QProgressDialog *>();
                        // Waits until the first message has gone (value at least 1) and cancels
                        // only once.
                        if (!andamento || andamento->value() < 1 || andamento->wasCanceled())
                            return;
                        // Label at the moment of cancelling; with one of three sent it reads
                        // "Enviando boleto 2 de 3".
                        legenda = andamento->labelText();
                        const QString capturas = qEnvironmentVariable("NAVELO_CAPTURAS");
                        if (!capturas.isEmpty())
                            andamento->grab().save(
                                QDir(capturas).filePath(QStringLiteral("TForm29_email.png")));
                        // The message under way still goes, so one of three is sent and two are
                        // reported as not sent.
                        andamento->cancel();
                    });
                    vigia.start(0);
                    QVERIFY(!tela->enviarEmail());
                    QCOMPARE(legenda, QStringLiteral("Enviando boleto 2 de 3"));
                });
        QCOMPARE(m_mensagens, QStringList{QStringLiteral(
                                  "E-mails enviados: 1.\nEnvio cancelado; boletos não enviados: "
                                  "2.")});
        QCOMPARE(m_servidor.recebidas().size(), 1);
    }

    // Port 465 is TLS from the first byte; any other port asks for STARTTLS.
    void tlsPelaPorta()
    {
        QString erro;
        // Only the settings are read, nothing is sent, so the host name never has to resolve.
        for (const int porta : {465, 587, 25}) {
            configurarMail(QStringLiteral("smtp.colonia.test"),
                           QStringLiteral("boletos@colonia.test"), porta, QString());
            const auto c = correio::carregarMail(&erro);
            QVERIFY2(c, qPrintable(erro));
            // 465 gives tlsImplicito true; 587 and 25 give false.
            QCOMPARE(c->tlsImplicito, porta == 465);
            // The CA file comes from NAVELO_CA_ARQUIVO, set in initTestCase.
            QCOMPARE(c->arquivoCa, m_servidor.certificado());
        }
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSlipEmail)
#include "tst_slipemail.moc"
