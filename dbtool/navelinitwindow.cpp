/*
 * Shows the form that collects server, port, database, user and password; Criar saves them and
 * runs DatabaseCreator. The settings are loaded once, on the first show, so a message about an
 * unreadable stored password appears over a visible window. m_senhaIlegivel carries that message
 * from loading to criar, which will not go on until a password is typed. The wait window is made
 * on the first non-empty wait text and destroyed on an empty one, and showMessage is how this file
 * reaches the person.
 */
#include "navelinitwindow.h"

#include "databasecreator.h"
#include "inifile.h"
#include "waitwindow.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace navelo {

NavelinitWindow::NavelinitWindow(QString iniPath, QString scriptDir, QWidget *parent)
    : QWidget(parent), m_iniPath(std::move(iniPath)), m_scriptDir(std::move(scriptDir)),
      m_host(new QLineEdit(QStringLiteral("localhost"), this)),
      m_porta(new QLineEdit(QStringLiteral("3306"), this)), m_banco(new QLineEdit(this)),
      m_usuario(new QLineEdit(this)), m_senha(new QLineEdit(this)),
      m_criar(new QPushButton(QStringLiteral("Criar"), this)),
      m_encerrar(new QPushButton(QStringLiteral("Encerrar"), this))
{
    setWindowTitle(kTituloNavelinit);
    setObjectName(QStringLiteral("NavelinitWindow"));
    // The default showMessage opens a modal box owned by this window; it is a function object, so
    // other code may replace it.
    showMessage = [this](const QString &text) {
        // Over this window, modal and in front, also where no window manager
        // stacks it.
        QMessageBox box(QMessageBox::Information, kTituloNavelinit, text, QMessageBox::Ok, this);
        box.setWindowModality(Qt::ApplicationModal);
        // Wide enough for the whole title beside the window manager's buttons.
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
            QFont bold = box.font();
            bold.setBold(true);
            // Measured in bold, since the title is drawn bold; the spacer fills a new last row
            // across every column, so this width sets the box's minimum width.
            const int width = QFontMetrics(bold).horizontalAdvance(kTituloNavelinit) + 160;
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
        // Show, raise and activate come before exec, so the box is on top and has focus when the
        // modal loop starts.
        box.show();
        box.raise();
        box.activateWindow();
        box.exec();
    };

    auto *heading = new QLabel(QStringLiteral("CRIAR BASE DE DADOS MYSQL"), this);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 5);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);

    m_senha->setEchoMode(QLineEdit::Password);
    // Five characters hold any port number up to 65535.
    m_porta->setMaxLength(5);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Host:"), m_host);
    form->addRow(QStringLiteral("Porta"), m_porta);
    form->addRow(QStringLiteral("BD"), m_banco);
    form->addRow(QStringLiteral("Usuário"), m_usuario);
    form->addRow(QStringLiteral("Senha"), m_senha);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_criar);
    buttons->addWidget(m_encerrar);
    // No button is default or auto-default, so Enter in a field never presses Criar and only moves
    // focus, as connected below.
    m_criar->setDefault(false);
    m_criar->setAutoDefault(false);
    m_encerrar->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    // Enter goes to the next field, as everywhere in the office's programs.
    for (QLineEdit *edit : {m_host, m_porta, m_banco, m_usuario, m_senha})
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(m_criar, &QPushButton::clicked, this, &NavelinitWindow::criar);
    connect(m_encerrar, &QPushButton::clicked, this, &QWidget::close);
}

void NavelinitWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_loaded keeps later shows, such as after restoring a minimised window, from reloading the
    // file over what was typed.
    if (!m_loaded) {
        m_loaded = true;
        lerConfiguracao();
    }
}

void NavelinitWindow::lerConfiguracao()
{
    IniFile ini(m_iniPath);
    // May write defaults back to the file even before Criar is pressed.
    const ConnectionSettings s = lerConfiguracaoNavelinit(ini);
    m_host->setText(s.server);
    m_porta->setText(s.porta);
    m_banco->setText(s.database);
    m_usuario->setText(s.userId);
    m_senha->setText(s.password);
    m_senhaIlegivel = s.passwordError;
    if (!m_senhaIlegivel.isEmpty()) {
        showMessage(m_senhaIlegivel);
        m_senha->setFocus();
    }
}

void NavelinitWindow::setWaitMessage(const QString &text)
{
    if (text.isEmpty()) {
        if (m_wait) {
            m_wait->close();
            // deleteLater leaves the actual deletion to the event loop; clearing m_wait makes the
            // next message make a new window.
            m_wait->deleteLater();
            m_wait = nullptr;
        }
        return;
    }
    if (!m_wait) {
        m_wait = new WaitWindow(this);
        m_wait->show();
    }
    m_wait->setMessage(text);
}

void NavelinitWindow::criar()
{
    ConnectionSettings s;
    s.server = m_host->text().trimmed();
    s.porta = m_porta->text().trimmed();
    s.database = m_banco->text().trimmed();
    s.userId = m_usuario->text().trimmed();
    // Not trimmed, because spaces can be part of a password.
    s.password = m_senha->text();

    // Until a password is typed, the unreadable one stays in the file.
    if (!m_senhaIlegivel.isEmpty() && s.password.isEmpty()) {
        showMessage(m_senhaIlegivel);
        m_senha->setFocus();
        return;
    }
    IniFile ini(m_iniPath);
    QString error;
    if (!gravarConfiguracaoNavelinit(ini, s, &error)) {
        showMessage(error);
        return;
    }
    // Cleared only after the typed password is saved, so a failed save keeps asking for it.
    m_senhaIlegivel.clear();

    DatabaseCreator creator(m_scriptDir);
    creator.onWait = [this](const QString &text) { setWaitMessage(text); };
    creator.onStep = [this] {
        // onStep reaches the wait window only while one exists.
        if (m_wait)
            m_wait->keepPainted();
    };
    const DatabaseCreator::Outcome outcome = creator.criar(s);
    // Closes any wait window still open, whichever way criar returned.
    setWaitMessage(QString());
    // A connection timeout ends the program after the message; other errors leave the form open to
    // try again.
    if (outcome.timedOut) {
        showMessage(DatabaseCreator::kMensagemTempo);
        close();
        return;
    }
    showMessage(outcome.ok ? DatabaseCreator::kMensagemSucesso : outcome.error);
}

} // namespace navelo
