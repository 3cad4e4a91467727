/*
 * Exercises the login screen TForm6, its first-start dialog FirstAdminDialog and the passwordhash
 * helpers against a scratch database created once per run. initTestCase creates and opens it and
 * routes every Mensagens message into m_mensagens instead of showing it; init empties the usuario
 * table, the message list and the deployment password variable; cleanupTestCase undoes it all.
 * Tests insert accounts straight through the admin connection, refresh the data module's table,
 * then drive the screen with simulated keys and clicks. They check the recorded messages, focus,
 * visibility and what the table holds afterwards.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "firstadmindialog.h"
#include "loginscreen.h"
#include "mensagens.h"
#include "passwordhash.h"
#include "testdb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;

namespace {

const QString kConn = QStringLiteral("tst_login");
const QString kSenhaAdmin = QStringLiteral("Mar#2024");

// Text expected after failed attempt number tentativa; tresTentativas shows that only attempts 1
// and 2 get it, while the third gets "Tentativas esgotadas" instead.
QString esgotou(int tentativa)
{
    return QStringLiteral("Usuário/Senha não tem permissão\nTentativa: %1/3").arg(tentativa);
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

    QString m_db; // the scripted database; `usuario` is emptied before every test
    TDM *m_dm = nullptr;
    // Collects every message text the responder receives, in order, so tests can compare whole
    // sequences.
    QStringList m_mensagens;

    // Inserts a row directly, bypassing the screen; senha is stored exactly as given, so callers
    // pass either a hash or plain text to model an older stored value.
    void inserirConta(const QString &nome, const QString &login, const QString &senha,
                      const QString &tipo)
    {
        QSqlQuery q(TestServer::admin());
        // The USE statement points the admin connection at the test database before the insert.
        q.exec(QStringLiteral("USE `%1`").arg(m_db));
        q.prepare(QStringLiteral("INSERT INTO usuario (nome, login, senha, tipo) "
                                 "VALUES (?, ?, ?, ?)"));
        for (const QString &v : {nome, login, senha, tipo})
            q.addBindValue(v);
        QVERIFY(q.exec());
        // The refresh makes the data module's table see the new row, since the screen reads
        // accounts through m_dm.
        QVERIFY(m_dm->tblusuarios->refresh());
    }

    QVariantList colunaUsuario(const QString &coluna) const
    {
        // Ordering by id returns rows in insertion order; senhaAntigaEmTextoLivreViraHash relies
        // on Ana at index 0 and Bia at index 1.
        return TestServer::column(m_db,
                                  QStringLiteral("select %1 from usuario order by id").arg(coluna));
    }

    // A login screen shown as the start shows it, with a first-start
    // password that fails the test if it is ever asked for.
    TForm6 *telaMostrada(TForm6::SenhaInicial senha = {})
    {
        // With no callback given, the default one warns and answers nullopt, so a test that
        // expects an existing account notices an unwanted first-start prompt.
        if (!senha)
            senha = [](QWidget *) -> std::optional<QString> {
                qWarning("the first-start password was asked for");
                return std::nullopt;
            };
        // The caller owns the returned screen; the tests hold it in a unique_ptr.
        auto *tela = new TForm6(m_dm, nullptr, senha);
        tela->show();
        // Keys and focus checks need an active window, but a failure here only warns and lets the
        // test's own checks fail.
        if (!QTest::qWaitForWindowActive(tela))
            qWarning("login screen not active");
        return tela;
    }

    void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        // Selecting everything first makes the typed text replace whatever the field already held
        // rather than append to it.
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }

    void tentar(TForm6 *tela, const QString &login, const QString &senha)
    {
        digitar(tela->campoUsuario(), login);
        digitar(tela->campoSenha(), senha);
        // The click is handled before it returns, so callers check the screen's reaction right
        // after.
        tela->botaoAcessa()->click();
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navlogin"));
        const auto criado =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(criado.ok, qPrintable(criado.error));
        TestServer::connect(m_db, kConn);
        m_dm = new TDM(kConn, this);
        const auto falhas = m_dm->openAll();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.value(0).error));
        // Every message is recorded instead of being shown, and the responder answers true to each
        // one.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void init()
    {
        m_mensagens.clear();
        // Cleared before each test so a deployment password set by one row of primeiraContaCriada
        // cannot leak into the next.
        qunsetenv("NAVELO_SENHA_ADMIN");
        // If initTestCase failed before m_dm was made, there is no table to reset.
        if (!m_dm)
            return;
        // Each test starts with no account, which sends TForm6 down the first-start path unless
        // the test inserts one.
        QVERIFY(TestServer::exec(QStringLiteral("DELETE FROM usuario"), m_db));
        QVERIFY(m_dm->tblusuarios->refresh());
        QVERIFY(m_dm->tblusuarios->isEmpty());
    }

    void cleanupTestCase()
    {
        Mensagens::setResponder({});
        qunsetenv("NAVELO_SENHA_ADMIN");
        delete m_dm;
        QSqlDatabase::removeDatabase(kConn);
        // An empty m_db means no database was ever named, so there is nothing to drop.
        if (!m_db.isEmpty())
            TestServer::dropDatabase(m_db);
    }

    // --- the stored form of a password ---

    void hashTemMarcaECabeNaColuna()
    {
        // One single character, a plain ASCII password, and one with accented letters and symbols.
        for (const QString &senha :
             {QStringLiteral("a"), QStringLiteral("Pescador10"), QStringLiteral("ção$çã€12")}) {
            const QString hash = passwordhash::gerarHash(senha);
            QVERIFY(hash.startsWith(QLatin1String(passwordhash::kMarker)));
            // The stored form must fit in 50 characters, the same limit primeiraContaCriada checks
            // on the stored column value.
            QVERIFY2(hash.size() <= 50, qPrintable(hash));
            QVERIFY(passwordhash::ehHash(hash));
            QVERIFY(passwordhash::conferir(senha, hash));
            // Appending one character must already break the match.
            QVERIFY(!passwordhash::conferir(senha + u'x', hash));
            // A fresh salt every time: the same password never reads the same.
            QVERIFY(passwordhash::gerarHash(senha) != hash);
        }
    }

    void conferirValoresGuardados_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<bool>("confere");
        QTest::addColumn<bool>("hash");
        // Plain stored text matches only exactly, case included, and is never taken for a hash; a
        // marked value with bad parts, or the bare marker, is neither a hash nor a match even when
        // typed identically; a real hash of another password is a hash but does not match.
        QTest::newRow("texto livre igual") << "velha12"
                                           << "velha12" << true << false;
        QTest::newRow("texto livre, caixa diferente") << "Velha12"
                                                      << "velha12" << false << false;
        QTest::newRow("texto livre diferente") << "velha1"
                                               << "velha12" << false << false;
        QTest::newRow("marca com partes estragadas")
            << "x"
            << "$nv1$AAAAAAAAAAAAAAAAAAAAAA$###" << false << false;
        QTest::newRow("marca sem hash") << "$nv1$"
                                        << "$nv1$" << false << false;
        QTest::newRow("hash de outra senha")
            << "abc" << passwordhash::gerarHash(QStringLiteral("abd")) << false << true;
    }

    void conferirValoresGuardados()
    {
        QFETCH(QString, digitada);
        QFETCH(QString, guardada);
        QFETCH(bool, confere);
        QFETCH(bool, hash);
        // Each row checks both the match result and whether the stored value counts as a hash.
        QCOMPARE(passwordhash::conferir(digitada, guardada), confere);
        QCOMPARE(passwordhash::ehHash(guardada), hash);
    }

    // --- the first start ---

    void primeiraContaCriada_data()
    {
        QTest::addColumn<QString>("implantacao");  // NAVELO_SENHA_ADMIN
        QTest::addColumn<QString>("digitada");     // in the set-up; null: gave up
        QTest::addColumn<bool>("perguntou");       // the set-up was asked for
        QTest::addColumn<QString>("senhaDaConta"); // null: no account
        // With a deployment password set, no prompt appears and the account gets that password.
        QTest::newRow("senha da implantação") << kSenhaAdmin << QString() << false << kSenhaAdmin;
        QTest::newRow("sem senha da implantação")
            << QString() << QStringLiteral("Rede77") << true << QStringLiteral("Rede77");
        // An 11-character deployment password is not used; the prompt appears and the typed
        // password goes into the account instead.
        QTest::newRow("senha da implantação longa demais")
            << QStringLiteral("12345678901") << QStringLiteral("Curta1") << true
            << QStringLiteral("Curta1");
        // Giving up at the prompt leaves no account and no message.
        QTest::newRow("desistiu de definir a senha") << QString() << QString() << true << QString();
    }

    void primeiraContaCriada()
    {
        NAVELO_REQUIRE_DB();
        QFETCH(QString, implantacao);
        QFETCH(QString, digitada);
        QFETCH(bool, perguntou);
        QFETCH(QString, senhaDaConta);
        // Empty rows rely on init having already unset the variable.
        if (!implantacao.isEmpty())
            qputenv("NAVELO_SENHA_ADMIN", implantacao.toUtf8());

        bool pediu = false;
        auto senhaInicial = [&](QWidget *) -> std::optional<QString> {
            pediu = true;
            // A null digitada makes the callback answer nullopt, the same as the user cancelling.
            if (digitada.isNull())
                return std::nullopt;
            return digitada;
        };
        // Constructing the screen is enough to run the first-start check; it is never shown and is
        // deleted at once.
        delete new TForm6(m_dm, nullptr, senhaInicial);
        QCOMPARE(pediu, perguntou);
        if (senhaDaConta.isNull()) {
            QVERIFY(colunaUsuario(QStringLiteral("id")).isEmpty());
            QVERIFY(m_mensagens.isEmpty());
            return;
        }
        QCOMPARE(colunaUsuario(QStringLiteral("nome")), QVariantList{"Administrador"});
        QCOMPARE(colunaUsuario(QStringLiteral("login")), QVariantList{"Administrador"});
        QCOMPARE(colunaUsuario(QStringLiteral("tipo")), QVariantList{"A"});
        // If no row exists, value(0) is an invalid QVariant that converts to an empty string, and
        // the hash check below fails.
        const QString guardada = colunaUsuario(QStringLiteral("senha")).value(0).toString();
        QVERIFY(passwordhash::ehHash(guardada));
        QVERIFY(guardada.size() <= 50);
        QVERIFY(passwordhash::conferir(senhaDaConta, guardada));

        // The next start finds the account and creates no other.
        pediu = false;
        // Built again with the account now present, the screen must neither ask nor add a second
        // row.
        delete new TForm6(m_dm, nullptr, senhaInicial);
        QVERIFY(!pediu);
        QCOMPARE(colunaUsuario(QStringLiteral("id")).size(), 1);
        QVERIFY(m_mensagens.isEmpty());
    }

    // Without a callback the screen asks through the real set-up dialog.
    void primeiraExecucaoPeloDialogo()
    {
        NAVELO_REQUIRE_DB();
        bool viuDialogo = false;
        // A zero timer fires only once an event loop runs, which here is the dialog's modal loop
        // opened while tela is constructed; if no modal FirstAdminDialog is active the lambda
        // returns and viuDialogo stays false.
        QTimer::singleShot(0, this, [&] {
            auto *dialogo = qobject_cast<FirstAdminDialog *>(QApplication::activeModalWidget());
            if (!dialogo)
                return;
            viuDialogo = true;
            QTest::keyClicks(dialogo->campoSenha(), QStringLiteral("Peixe9"));
            QTest::keyClicks(dialogo->campoConfirmacao(), QStringLiteral("Peixe9"));
            dialogo->botaoConfirmar()->click();
        });
        // No callback is passed, so the screen falls back to the real dialog.
        TForm6 tela(m_dm);
        QVERIFY(viuDialogo);
        QVERIFY(passwordhash::conferir(QStringLiteral("Peixe9"),
                                       colunaUsuario(QStringLiteral("senha")).value(0).toString()));

        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        // The account the dialog created must then accept the password typed into it.
        tentar(&tela, QStringLiteral("Administrador"), QStringLiteral("Peixe9"));
        QVERIFY(tela.logado().has_value());
    }

    void dialogoDaPrimeiraSenha_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("mensagem"); // empty: accepted
        QTest::addColumn<QString>("definida");
        // Empty password, or only the confirmation, gives the first message; a mismatch gives the
        // second; equal entries are accepted; "Robalo12345" has 11 characters and comes back as
        // its first 10, "Robalo1234".
        QTest::newRow("vazia") << ""
                               << ""
                               << "Informe a senha do Administrador."
                               << "";
        QTest::newRow("só a confirmação") << ""
                                          << "abc"
                                          << "Informe a senha do Administrador."
                                          << "";
        QTest::newRow("diferentes") << "Tainha1"
                                    << "Tainha2"
                                    << "As senhas digitadas não conferem.\nDigite-as novamente."
                                    << "";
        QTest::newRow("iguais") << "Tainha1"
                                << "Tainha1"
                                << ""
                                << "Tainha1";
        QTest::newRow("onze caracteres cortados em dez") << "Robalo12345"
                                                         << "Robalo12345"
                                                         << ""
                                                         << "Robalo1234";
    }

    void dialogoDaPrimeiraSenha()
    {
        QFETCH(QString, senha);
        QFETCH(QString, confirmacao);
        QFETCH(QString, mensagem);
        QFETCH(QString, definida);
        FirstAdminDialog dialogo;
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        QCOMPARE(QApplication::focusWidget(), dialogo.campoSenha());
        QTest::keyClicks(dialogo.campoSenha(), senha);
        // Return in the password field moves focus to the confirmation rather than accepting the
        // dialog.
        QTest::keyClick(dialogo.campoSenha(), Qt::Key_Return); // Enter moves on
        QCOMPARE(QApplication::focusWidget(), dialogo.campoConfirmacao());
        QTest::keyClicks(dialogo.campoConfirmacao(), confirmacao);
        dialogo.botaoConfirmar()->click();
        // Accepted entries close with no message; refused ones keep the dialog open with both
        // fields cleared and focus back on the first.
        if (mensagem.isEmpty()) {
            QVERIFY(m_mensagens.isEmpty());
            QCOMPARE(dialogo.result(), int(QDialog::Accepted));
            QCOMPARE(dialogo.senha(), definida);
        } else {
            QCOMPARE(m_mensagens, QStringList{mensagem});
            QVERIFY(dialogo.isVisible());
            QVERIFY(dialogo.campoSenha()->text().isEmpty());
            QVERIFY(dialogo.campoConfirmacao()->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), dialogo.campoSenha());
        }
    }

    // --- logging in ---

    void acessaComAContaCerta()
    {
        NAVELO_REQUIRE_DB();
        // An ordinary account with tipo "O" and a hashed password.
        inserirConta(QStringLiteral("José Pereira"), QStringLiteral("jose"),
                     passwordhash::gerarHash(QStringLiteral("tarrafa")), QStringLiteral("O"));
        std::unique_ptr<TForm6> tela(telaMostrada());
        tentar(tela.get(), QStringLiteral("jose"), QStringLiteral("tarrafa"));
        QVERIFY(m_mensagens.isEmpty());
        // A successful login hides the screen and accepts it; encerrar stays false, and logado
        // carries the account's name, login and tipo.
        QVERIFY(!tela->isVisible());
        QCOMPARE(tela->result(), int(QDialog::Accepted));
        QVERIFY(!tela->encerrar());
        const auto quem = tela->logado();
        QVERIFY(quem.has_value());
        QCOMPARE(quem->nome, QStringLiteral("José Pereira"));
        QCOMPARE(quem->login, QStringLiteral("jose"));
        QCOMPARE(quem->tipo, QStringLiteral("O"));
    }

    // "administrador" is not "Administrador"; the third miss ends the program.
    void tresTentativas()
    {
        NAVELO_REQUIRE_DB();
        // The three misses are a lowercased login, a lowercased password, and a login with a
        // trailing space, showing that neither case nor trailing spaces are forgiven.
        inserirConta(QStringLiteral("Administrador"), QStringLiteral("Administrador"),
                     passwordhash::gerarHash(kSenhaAdmin), QStringLiteral("A"));
        std::unique_ptr<TForm6> tela(telaMostrada());
        tentar(tela.get(), QStringLiteral("administrador"), kSenhaAdmin);
        QCOMPARE(m_mensagens, QStringList{esgotou(1)});
        // After a miss both fields are emptied and focus returns to the user field, while the
        // screen stays open.
        QVERIFY(tela->campoUsuario()->text().isEmpty());
        QVERIFY(tela->campoSenha()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), tela->campoUsuario());
        QVERIFY(tela->isVisible());

        tentar(tela.get(), QStringLiteral("Administrador"), QStringLiteral("mar#2024"));
        QCOMPARE(m_mensagens, (QStringList{esgotou(1), esgotou(2)}));
        QVERIFY(tela->isVisible());

        tentar(tela.get(), QStringLiteral("Administrador "), kSenhaAdmin);
        // The third miss shows "Tentativas esgotadas" in place of a third counter message, hides
        // the screen and sets encerrar with nobody logged in.
        QCOMPARE(m_mensagens, (QStringList{esgotou(1), esgotou(2), "Tentativas esgotadas"}));
        QVERIFY(!tela->isVisible());
        QVERIFY(tela->encerrar());
        QVERIFY(!tela->logado().has_value());
    }

    void senhaAntigaEmTextoLivreViraHash()
    {
        NAVELO_REQUIRE_DB();
        // Both accounts hold plain-text passwords, as older stored values would.
        inserirConta(QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("velha12"),
                     QStringLiteral("A"));
        inserirConta(QStringLiteral("Bia"), QStringLiteral("bia"), QStringLiteral("outra"),
                     QStringLiteral("O"));
        {
            // The inner block destroys the first screen before the table is read.
            std::unique_ptr<TForm6> tela(telaMostrada());
            tentar(tela.get(), QStringLiteral("ana"), QStringLiteral("velha12"));
            QVERIFY(tela->logado().has_value());
        }
        const QVariantList senhas = colunaUsuario(QStringLiteral("senha"));
        // Ana's row now holds a hash that still verifies her old password, while Bia's plain text
        // is left alone.
        QVERIFY(passwordhash::ehHash(senhas.value(0).toString()));
        QVERIFY(passwordhash::conferir(QStringLiteral("velha12"), senhas.value(0).toString()));
        QCOMPARE(senhas.value(1).toString(), QStringLiteral("outra")); // not hers: untouched

        // Logging in again against the converted hash still works and raises no message.
        std::unique_ptr<TForm6> tela(telaMostrada());
        tentar(tela.get(), QStringLiteral("ana"), QStringLiteral("velha12"));
        QVERIFY(tela->logado().has_value());
        QVERIFY(m_mensagens.isEmpty());
    }

    void indicadorAcompanhaONome()
    {
        NAVELO_REQUIRE_DB();
        inserirConta(QStringLiteral("Administrador"), QStringLiteral("Administrador"),
                     passwordhash::gerarHash(kSenhaAdmin), QStringLiteral("A"));
        std::unique_ptr<TForm6> tela(telaMostrada());
        QLineEdit *nome = tela->campoUsuario();
        // The indicator shows only while the typed name matches the stored login exactly: the
        // prefix "Administrado" hides it, adding "r" shows it, an extra "x" hides it, Backspace
        // shows it again, and the lowercase form hides it.
        QVERIFY(tela->indicador()->isHidden());
        QTest::keyClicks(nome, QStringLiteral("Administrado"));
        QVERIFY(tela->indicador()->isHidden());
        QTest::keyClicks(nome, QStringLiteral("r"));
        QVERIFY(tela->indicador()->isVisible());
        QTest::keyClicks(nome, QStringLiteral("x"));
        QVERIFY(tela->indicador()->isHidden());
        QTest::keyClick(nome, Qt::Key_Backspace);
        QVERIFY(tela->indicador()->isVisible());
        nome->selectAll();
        QTest::keyClicks(nome, QStringLiteral("administrador"));
        QVERIFY(tela->indicador()->isHidden());
        QVERIFY(m_mensagens.isEmpty());
    }

    void fecharRecusadoAteEncerrar()
    {
        NAVELO_REQUIRE_DB();
        inserirConta(QStringLiteral("Administrador"), QStringLiteral("Administrador"),
                     passwordhash::gerarHash(kSenhaAdmin), QStringLiteral("A"));
        std::unique_ptr<TForm6> tela(telaMostrada());
        // close is refused and returns false, and Escape does not dismiss the screen either; only
        // the Encerra button hides it, and that is what sets encerrar.
        QVERIFY(!tela->close());
        QVERIFY(tela->isVisible());
        QTest::keyClick(tela->campoUsuario(), Qt::Key_Escape);
        QVERIFY(tela->isVisible());
        QVERIFY(!tela->encerrar());

        tela->botaoEncerra()->click();
        QVERIFY(!tela->isVisible());
        QVERIFY(tela->encerrar());
        QVERIFY(!tela->logado().has_value());
        QVERIFY(m_mensagens.isEmpty());
    }

    // Enter goes from field to field, then presses "Acessa".
    void enterAteAcessar()
    {
        NAVELO_REQUIRE_DB();
        inserirConta(QStringLiteral("Administrador"), QStringLiteral("Administrador"),
                     passwordhash::gerarHash(kSenhaAdmin), QStringLiteral("A"));
        std::unique_ptr<TForm6> tela(telaMostrada());
        // The user field has focus as soon as the screen is shown.
        QCOMPARE(QApplication::focusWidget(), tela->campoUsuario());
        QTest::keyClicks(tela->campoUsuario(), QStringLiteral("Administrador"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), tela->campoSenha());
        QTest::keyClicks(tela->campoSenha(), kSenhaAdmin);
        // The password echo shows one asterisk per character: the 8 characters of kSenhaAdmin show
        // as eight asterisks.
        QCOMPARE(tela->campoSenha()->displayText(), QString(kSenhaAdmin.size(), u'*'));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The second Return moves focus to the Acessa button instead of submitting; only the third
        // Return presses it and logs in.
        QCOMPARE(QApplication::focusWidget(), tela->botaoAcessa());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(tela->logado().has_value());
        QCOMPARE(tela->logado()->tipo, QStringLiteral("A"));
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
