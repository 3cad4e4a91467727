#pragma once

#include "boleto.h"

// Per-bank rules of the boleto engine; used by boleto.cpp only.
namespace navelo::cobranca::detalhe {

struct PartesBanco
{
    QString campoLivre;
    QString nossoNumero;
    QString agenciaCodigo;
};

struct Layout
{
    int vinculo;
    QString codigoBanco;
    QString nomeBanco;
    bool (*montar)(const BancoConfig &, const Titulo &, PartesBanco &, QString &erro);
    QStringList colunas; // the `banco` columns `montar` refuses to work without
};

const Layout *layoutDoVinculo(int vinculo);
QList<int> vinculosSuportados();

} // namespace navelo::cobranca::detalhe
