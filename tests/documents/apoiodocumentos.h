#pragma once

#include "telas.h"

#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtTest>

#include <functional>

class QWidget;

namespace navelo::testing {

// Inserts a row through the connection `conexao`, values bound in order; the
// new row's id. A refusal ends the test program with the server's reason.
int inserirLinha(const QString &conexao, const QString &sql, const QVariantList &valores = {});

// Inserts a member with what a member needs (registration "1", registered on
// 02/01/2024, civil state, schooling and member type 1, literate); `valores`
// replaces or adds columns, "id" among them.
int inserirSocio(const QString &conexao, const QString &nome, const QVariantMap &valores = {});

// Saves a picture of `tela` as NOME.png when NAVELO_CAPTURAS names a folder.
void capturarTela(QWidget *tela, const QString &nome);

// Opens the screen of class `classe` through the registry, runs `acao` on it
// while it is shown (its picture saved first, as capturarTela does) and closes
// it with "Fecha".
template <class Tela> void naTela(const QString &classe, const std::function<void(Tela *)> &acao)
{
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto *tela = qobject_cast<Tela *>(Telas::aberta(classe));
        QVERIFY(tela);
        visto = true;
        capturarTela(tela, classe);
        acao(tela);
        tela->botaoFecha()->click();
    });
    QCOMPARE(Telas::abrir(classe), 0);
    QVERIFY(visto);
}

} // namespace navelo::testing
