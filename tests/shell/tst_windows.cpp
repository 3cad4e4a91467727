/*
 * Drives the main window through a first start against a new test database and checks how its
 * windows come up. A Usuario, installed as an application-wide event filter before the window is
 * shown, notes each dialog or top-level window when it is shown. Fifty milliseconds later it
 * answers that window, so the start-up sequence runs without a person. The tests then check the
 * noted captions, owners, modality and activation, the Portuguese texts of Qt's own dialogs, and
 * the status panels and tool buttons of the main window. firstStart creates the database that
 * cleanupTestCase drops, and writes the INI file into the folder that both TForm1 instances are
 * given.
 */
#include "appsetup.h"
#include "databasecreator.h"
#include "inifile.h"
#include "mainwindow.h"
#include "mensagens.h"
#include "testdb.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;

namespace {

// Typed into every field of the first-administrator dialog and again as the login password, so the
// account created on first start is the one that then logs in.
const QString kSenha = QStringLiteral("prim3iro");

// One window as it came up on the screen.
struct Vista
{
    QString classe;
    QString titulo;
    QString texto; // a message box's text
    // Top-level window of the shown widget's parent, or null for a parentless one; the QPointer
    // turns null if that window is destroyed before the test reads it.
    QPointer<QWidget> dono;
    // Taken at show time, so the owner's class stays known even after dono is gone.
    QString classeDono;
    Qt::WindowModality modalidade = Qt::NonModal;
    bool ativa = false; // the active window once its modal loop ran
};

// Watches every window the program shows, notes how it came up and answers
// it as a new user would: the first administrator's password, the login, "Não"
// to the question, OK to the messages.
class Usuario : public QObject
{
public:
    // One entry per shown Dialog or Window, in show order; the timer callbacks later write ativa
    // into an entry by its index.
    QList<Vista> vistas;

    // Installed on the application, so it also sees windows created after this point.
    explicit Usuario(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        // Only Show events of top-level widgets whose type is exactly Dialog or Window are noted;
        // popups, tooltips and menus have other window types and pass through untouched.
        if (event->type() != QEvent::Show || !w || !w->isWindow() ||
            (w->windowType() != Qt::Dialog && w->windowType() != Qt::Window))
            return false;
        Vista v;
        v.classe = QString::fromLatin1(w->metaObject()->className());
        v.titulo = w->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(w))
            v.texto = box->text();
        // window() climbs from the parent to its top-level window, even when the parent is a child
        // widget.
        v.dono = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        if (v.dono)
            v.classeDono = QString::fromLatin1(v.dono->metaObject()->className());
        v.modalidade = w->windowModality();
        vistas << v;
        // The index is captured instead of a reference, because later appends may reallocate the
        // list before the timer fires.
        const qsizetype i = vistas.size() - 1;
        // The answer is deferred so that a modal dialog's own loop has started and activation has
        // settled; the guard skips windows closed or deleted meanwhile.
        QTimer::singleShot(50, this, [this, i, alvo = QPointer<QWidget>(w)] {
            if (!alvo || !alvo->isVisible())
                return;
            vistas[i].ativa = QApplication::activeWindow() == alvo;
            responder(alvo);
        });
        // Returning false lets the Show event reach the widget as usual.
        return false;
    }

private:
    // Clicks the first push button whose text matches exactly, mnemonic ampersand included; does
    // nothing when none matches.
    static void clicar(QWidget *w, const QString &legenda)
    {
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == legenda)
                return b->click();
    }

    // A message box gets its escape button, or its first button when none is set, so a question is
    // declined and a notice dismissed; the two known dialogs are filled in and confirmed, and any
    // other window is left alone.
    static void responder(QWidget *w)
    {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            (box->escapeButton() ? box->escapeButton() : box->buttons().constFirst())->click();
            return;
        }
        const QByteArray classe = w->metaObject()->className();
        const QList<QLineEdit *> campos = w->findChildren<QLineEdit *>();
        if (classe == "navelo::FirstAdminDialog") {
            for (QLineEdit *c : campos)
                c->setText(kSenha);
            clicar(w, QStringLiteral("Confirmar"));
        } else if (classe == "navelo::TForm6" && campos.size() >= 2) {
            campos[0]->setText(QStringLiteral("Administrador"));
            campos[1]->setText(kSenha);
            clicar(w, QStringLiteral("Acessa"));
        }
    }
};

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT

    QString m_banco;
    // Holds the INI file; it is removed when the test object is destroyed.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        prepararAplicacao();
        // The first start asks for the administrator's password.
        qunsetenv("NAVELO_SENHA_ADMIN");
        Mensagens::setResponder({});
    }

    void cleanupTestCase()
    {
        // Empty when firstStart was skipped before naming a database, so nothing is dropped.
        if (!m_banco.isEmpty())
            TestServer::dropDatabase(m_banco);
    }

    // Qt's own file chooser, standard buttons and the edit menu of a text
    // field speak Portuguese like the rest of the program.
    void qtDialogsSpeakPortuguese()
    {
        QFileDialog escolha(nullptr, QStringLiteral("Abrir imagem"));
        // The non-native dialog is forced so that its labels and buttons are Qt widgets that
        // findChildren can read; AcceptSave makes the accept button read Salvar.
        escolha.setOption(QFileDialog::DontUseNativeDialog);
        escolha.setAcceptMode(QFileDialog::AcceptSave);
        QStringList textos;
        for (const QLabel *l : escolha.findChildren<QLabel *>())
            textos << l->text();
        for (const QAbstractButton *b : escolha.findChildren<QAbstractButton *>())
            textos << b->text();
        // On failure the message lists every text found, joined by " | ".
        for (const char *esperado :
             {"Procurar em:", "&Nome do arquivo:", "Arquivos do tipo:", "&Salvar", "Cancelar"})
            QVERIFY2(textos.contains(QString::fromUtf8(esperado)),
                     qPrintable(textos.join(QStringLiteral(" | "))));

        QDialogButtonBox botoes(QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(botoes.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
        QCOMPARE(botoes.button(QDialogButtonBox::No)->text(), QStringLiteral("&Não"));

        QLineEdit campo;
        // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
        const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
        QStringList itens;
        // Keeps only the part before the tab, dropping the shortcut text that Qt appends to an
        // action's label.
        for (const QAction *a : menu->actions())
            itens << a->text().section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(itens.contains(QStringLiteral("&Copiar")) &&
                     itens.contains(QStringLiteral("C&olar")),
                 qPrintable(itens.join(QStringLiteral(" | "))));
    }

    void noDisplayNameIsAppended()
    {
        // The window system appends a display name to every title; none is set.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Navelo"));
        QCOMPARE(Mensagens::titulo(), QStringLiteral("Navelo - Gestao de Sindicato de Pesca"));
    }

    // A new installation started for the first time: every window that comes up
    // has its caption, belongs to the main window and is modal and in front.
    void firstStart()
    {
        // Skips or fails here, before anything is created, when the test server is not available.
        NAVELO_REQUIRE_DB();
        // Assigned before creation, so cleanupTestCase drops the database even if a later check
        // fails.
        m_banco = TestServer::uniqueName(QStringLiteral("navjanelas"));
        const auto criada =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_banco));
        QVERIFY2(criada.ok, qPrintable(criada.error));
        const ConnectionSettings s = TestServer::settings(m_banco);
        // The connection settings go into Redu.ini in m_dir, the folder the window is then given.
        IniFile ini(m_dir.filePath(QStringLiteral("Redu.ini")));
        ini.writeString(kSecaoBase, QStringLiteral("DataBase"), s.database);
        ini.writeString(kSecaoBase, QStringLiteral("Server"), s.server);
        ini.writeString(kSecaoBase, QStringLiteral("Porta"), s.porta);
        ini.writeString(kSecaoBase, QStringLiteral("UserID"), s.userId);
        ini.writeString(kSecaoBase, QStringLiteral("Password"), s.password);

        // Created before the window is shown, so the very first dialogs are noted.
        auto *usuario = new Usuario(this);
        TForm1 form(m_dir.path());
        form.sairAoEncerrar = false;
        form.show();
        // Waits up to two minutes for the main tool bar to show or for the form to end, whichever
        // comes first; the next check tells the two apart.
        QTRY_VERIFY_WITH_TIMEOUT(form.MenuPrincipal->isVisible() || form.encerrado(), 120000);
        QVERIFY(!form.encerrado());
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("Navelo - Sistema de Gestão de Associações e Sindicatos de "
                                "Pescadores"));

        // Expected caption of each window class; Tfrmatualizando must have an empty caption, and a
        // class missing from this table fails the loop below.
        const QHash<QString, QString> titulos = {
            {QStringLiteral("navelo::TForm4"), QStringLiteral("Atualizando tabelas")},
            {QStringLiteral("navelo::TForm43"), QStringLiteral("Monta tabelas")},
            {QStringLiteral("navelo::FirstAdminDialog"), QStringLiteral("Primeiro acesso")},
            {QStringLiteral("navelo::TForm6"), QStringLiteral("Login de usuário")},
            {QStringLiteral("QMessageBox"), kTituloPrograma},
            {QStringLiteral("navelo::Tfrmatualizando"), QString()},
        };
        QStringList classes;
        for (const Vista &v : std::as_const(usuario->vistas)) {
            // The main window is skipped. Every other window must be owned by form, and all except
            // the wait window must be modal and have been active when answered.
            if (v.classe == u"navelo::TForm1")
                continue;
            classes << v.classe;
            QVERIFY2(titulos.contains(v.classe), qPrintable(v.classe));
            QCOMPARE(v.titulo, titulos.value(v.classe));
            QVERIFY2(v.dono == &form, qPrintable(v.classe));
            if (v.classe == u"navelo::Tfrmatualizando")
                continue; // the wait window lets the work go on
            QVERIFY2(v.modalidade != Qt::NonModal, qPrintable(v.classe));
            QVERIFY2(v.ativa, qPrintable(v.classe + QStringLiteral(" não veio à frente")));
        }
        // Each of these must have come up at least once; their order is not checked.
        for (const char *esperada : {"navelo::TForm4", "navelo::TForm43", "QMessageBox",
                                     "navelo::FirstAdminDialog", "navelo::TForm6"})
            QVERIFY2(classes.contains(QLatin1String(esperada)), esperada);

        // A message from an open screen belongs to that screen.
        usuario->vistas.clear();
        // Runs inside the modal loop that the Sobre action starts. Usuario answers the message
        // box, then the active modal screen is closed so that trigger() returns.
        QTimer::singleShot(100, this, [] {
            Mensagens::informar(QStringLiteral("teste"));
            if (QWidget *tela = QApplication::activeModalWidget())
                tela->close();
        });
        form.acao(QStringLiteral("MenuP/Sobre"))->trigger();
        // Exactly two windows are expected: the about screen and the message box raised from it.
        QCOMPARE(usuario->vistas.size(), 2);
        QCOMPARE(usuario->vistas[0].classe, QStringLiteral("navelo::TForm24"));
        QCOMPARE(usuario->vistas[0].titulo, QStringLiteral("Sobre"));
        QVERIFY(usuario->vistas[0].dono == &form);
        QCOMPARE(usuario->vistas[1].classe, QStringLiteral("QMessageBox"));
        QCOMPARE(usuario->vistas[1].texto, QStringLiteral("teste"));
        QCOMPARE(usuario->vistas[1].classeDono, QStringLiteral("navelo::TForm24"));
        QVERIFY(usuario->vistas[1].modalidade != Qt::NonModal);
        QVERIFY(usuario->vistas[1].ativa);

        // The placeholder name asks for the parameters screen, which this build
        // cannot open yet: the header says nothing instead.
        if (!form.acao(QStringLiteral("Configurações/Parâmetros"))->isEnabled()) {
            QCOMPARE(form.cabecalho(QStringLiteral("sindicato"))->text(), QString());
            QCOMPARE(form.painel(6)->text(), QString());
        }
        // Deleting the watcher ends its filtering, since Qt drops a destroyed object from the
        // event filters; the tooltip checks then run without its answers.
        delete usuario;

        // Status panels cut a long text with "…" and show it whole as a tooltip.
        const QString longo = QStringLiteral("Usuário: Maria da Conceição dos Santos Albuquerque");
        form.painel(5)->setText(longo);
        // The panel keeps the full text; only what it displays is cut.
        QCOMPARE(form.painel(5)->text(), longo);
        // Panel 1 is expected to fit its text and show no tooltip, while panel 5 holds the long
        // text and must show it whole.
        for (int n : {1, 5}) {
            QLabel *painel = form.painel(n);
            // A tooltip request at (5,5) inside the panel, sent directly so that no mouse hover is
            // needed.
            QHelpEvent ajuda(QEvent::ToolTip, QPoint(5, 5), painel->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(painel, &ajuda);
            // Only a text that does not fit gets its tooltip.
            QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(),
                     n == 5 ? longo : QString());
        }
        // Hides the tooltip so it does not linger into the next test.
        QToolTip::hideText();
    }

    void toolBarsAreReadableAndUnbuiltScreensSaySo()
    {
        // A second window on the same folder; it is never shown.
        TForm1 form(m_dir.path());
        for (QToolBar *bar :
             {form.MenuPrincipal, form.MenuC, form.MenuF, form.MenuD, form.MenuR, form.MenuP}) {
            for (QAction *a : bar->actions()) {
                auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a));
                QVERIFY(b);
                // A caption must be at least 8 points; the action text names the culprit on
                // failure.
                QVERIFY2(b->font().pointSizeF() >= 8, qPrintable(a->text()));
                // Every caption shows whole: a button widens for a long one.
                QCOMPARE(a->iconText(), a->text());
                // The caption's width must fit inside the button with 8 pixels to spare.
                QVERIFY2(b->fontMetrics().horizontalAdvance(a->iconText()) <= b->width() - 8,
                         qPrintable(a->text()));
                if (!a->isEnabled())
                    QCOMPARE(a->toolTip(), QStringLiteral("Disponível em breve"));
            }
        }
        // The same unfinished feature, reached from the tool bar and from the menu, must say so in
        // both places.
        QAction *bancos = form.acao(QStringLiteral("MenuC/Bancos"));
        if (!bancos->isEnabled()) {
            QCOMPARE(bancos->toolTip(), QStringLiteral("Disponível em breve"));
            QCOMPARE(form.acao(QStringLiteral("Cadastros/Bancos"))->toolTip(),
                     QStringLiteral("Disponível em breve"));
        }
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
