#include "mensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace navelo {

namespace {

Mensagens::Responder &responder()
{
    static Mensagens::Responder r;
    return r;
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

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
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

} // namespace navelo
