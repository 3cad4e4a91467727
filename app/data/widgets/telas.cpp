/*
 * Keeps one process-wide registry of screen factories by class name, plus the dialogs now alive,
 * both in a static Estado reached through estado(). registrar fills the registry. abrir creates a
 * screen through its factory on first use, runs it modally and deletes it afterwards unless it was
 * registered as kept. The QPointer entries turn null by themselves when a dialog is destroyed
 * elsewhere.
 */
#include "telas.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

namespace navelo {

namespace {

struct Registro
{
    Telas::Fabrica fabrica;
    bool mantida = false;
};

struct Estado
{
    QHash<QString, Registro> registros;
    QHash<QString, QPointer<QDialog>> abertas;
    QPointer<QWidget> dono;
};

Estado &estado()
{
    static Estado e;
    return e;
}

} // namespace

void Telas::registrar(const QString &classe, Fabrica fabrica, bool mantida)
{
    // insert replaces an earlier registration under the same name.
    estado().registros.insert(classe, {std::move(fabrica), mantida});
}

bool Telas::existe(const QString &classe)
{
    return estado().registros.contains(classe);
}

void Telas::setDono(QWidget *dono)
{
    estado().dono = dono;
}

QWidget *Telas::dono()
{
    return estado().dono;
}

int Telas::abrir(const QString &classe)
{
    Estado &e = estado();
    const auto registro = e.registros.constFind(classe);
    if (registro == e.registros.constEnd())
        return -1;
    // A kept screen is still here and is shown again; a stale QPointer reads as null, and a new
    // screen is made.
    QPointer<QDialog> tela = e.abertas.value(classe);
    if (!tela) {
        tela = registro->fabrica(e.dono);
        if (!tela)
            return -1;
        e.abertas.insert(classe, tela);
    }
    // Copied before exec, because a registration during the modal loop could invalidate the
    // iterator.
    const bool mantida = registro->mantida;
    const int resultado = tela->exec();
    // tela is checked again because the dialog may have been destroyed while it ran.
    if (!mantida && tela) {
        delete tela.data();
        e.abertas.remove(classe);
    }
    return resultado;
}

QDialog *Telas::aberta(const QString &classe)
{
    return estado().abertas.value(classe);
}

void Telas::liberarTodas()
{
    for (const QPointer<QDialog> &tela : std::as_const(estado().abertas))
        delete tela.data();
    estado().abertas.clear();
}

} // namespace navelo
