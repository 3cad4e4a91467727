#include "mensagens.h"

#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

namespace navelo {

namespace {

Mensagens::Responder &responder()
{
    static Mensagens::Responder r;
    return r;
}

QString &tituloDasCaixas()
{
    static QString t;
    return t;
}

QString comQuebras(QString texto)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

bool mostrar(Mensagens::Tipo tipo, const QString &texto)
{
    const QString t = comQuebras(texto);
    if (responder())
        return responder()(tipo, t);

    QMessageBox box(Mensagens::janelaDona());
    box.setWindowTitle(Mensagens::titulo());
    box.setWindowModality(Qt::ApplicationModal);
    box.setText(t);
    QPushButton *sim = nullptr;
    switch (tipo) {
    case Mensagens::Tipo::Informacao:
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case Mensagens::Tipo::SimNao:
        box.setIcon(QMessageBox::Question);
        sim = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        box.setEscapeButton(box.addButton(QStringLiteral("Não"), QMessageBox::NoRole));
        break;
    case Mensagens::Tipo::OkCancelar:
        box.setIcon(QMessageBox::Question);
        sim = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
        break;
    }
    if (sim)
        box.setDefaultButton(sim);
    // Wide enough for the window manager to show the whole title beside its
    // buttons; a message box otherwise sizes itself to a short text.
    if (auto *grade = qobject_cast<QGridLayout *>(box.layout())) {
        QFont negrito = box.font();
        negrito.setBold(true);
        const int largura = QFontMetrics(negrito).horizontalAdvance(box.windowTitle()) + 160;
        grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                       grade->rowCount(), 0, 1, grade->columnCount());
    }
    // Raised before the modal loop starts: without a window manager a box
    // would otherwise stay wherever the window system stacks it.
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
    return sim && box.clickedButton() == sim;
}

} // namespace

void Mensagens::informar(const QString &texto)
{
    mostrar(Tipo::Informacao, texto);
}

bool Mensagens::confirmar(const QString &texto)
{
    return mostrar(Tipo::SimNao, texto);
}

bool Mensagens::confirmarOkCancel(const QString &texto)
{
    return mostrar(Tipo::OkCancelar, texto);
}

void Mensagens::setResponder(Responder responder_)
{
    responder() = std::move(responder_);
}

void Mensagens::setTitulo(const QString &titulo)
{
    tituloDasCaixas() = titulo;
}

QString Mensagens::titulo()
{
    return tituloDasCaixas().isEmpty() ? QCoreApplication::applicationName() : tituloDasCaixas();
}

QWidget *Mensagens::janelaDona()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *ativa = QApplication::activeWindow())
        return ativa;
    // No window is active (no window manager, or the program is in the
    // background): the main window, else any ordinary window on the screen.
    QWidget *qualquer = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            continue;
        if (qobject_cast<QMainWindow *>(w))
            return w;
        if (!qualquer)
            qualquer = w;
    }
    return qualquer;
}

} // namespace navelo
