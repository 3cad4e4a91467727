#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include "money.h"

// Fixed-width records of the CNAB files; used by the remittance and return code only.
namespace navelo::cobranca::detalhe {

// Only the digits of a text ("11.222.333/0001-81" -> "11222333000181").
QString soNumeros(const QString &texto);

// A number whose last character is its check digit, written as slips print it: "1234-5".
QString nossoComDigito(const QString &numero);

// One line of a remittance: positions count from 1 as the banks' manuals give them.
// Texts are upper-cased, left-aligned and blank-filled (cut at the field's end); numbers
// are right-aligned and zero-filled, and a number longer than its field is an error.
class Registro
{
public:
    Registro(int tamanho, bool semAcentos, QString &erro);

    void texto(int pos, int tam, const QString &valor);
    void numero(int pos, int tam, const QString &digitos, const QString &campo);
    void numero(int pos, int tam, qint64 valor, const QString &campo);
    void valor(int pos, int tam, Centavos v, const QString &campo);
    void data8(int pos, const QDate &d); // DDMMAAAA, zeros when null
    void data6(int pos, const QDate &d); // DDMMAA, zeros when null
    void fixo(int pos, const char *literal);

    const QByteArray &linha() const { return m_linha; }

private:
    QByteArray m_linha;
    bool m_semAcentos;
    QString &m_erro;
};

// The Windows-1252 bytes of a text in a remittance, upper-cased; accents dropped when asked.
QByteArray textoRemessa(const QString &texto, bool semAcentos);

// Reading the fixed-width lines of a return file; positions count from 1. Each failure
// names the line.
class LinhaRetorno
{
public:
    LinhaRetorno(QByteArrayView linha, int numero, QString &erro);

    QString texto(int pos, int tam) const; // trimmed
    bool numero(int pos, int tam, qint64 &saida, const QString &campo) const;
    bool valor(int pos, int tam, Centavos &saida, const QString &campo) const;
    bool data8(int pos, QDate &saida, const QString &campo) const; // zeros or blanks: null
    bool dataAAAAMMDD(int pos, QDate &saida, const QString &campo) const;
    bool data6(int pos, QDate &saida, const QString &campo) const;
    bool falha(const QString &mensagem) const;

private:
    QByteArrayView m_linha;
    int m_numero;
    QString &m_erro;
};

} // namespace navelo::cobranca::detalhe

#include <QList>

#include "cnab.h"

namespace navelo::cobranca::detalhe {

// What every line of one remittance shares.
struct DadosRemessa
{
    const BancoConfig &banco;
    const Beneficiario &beneficiario;
    const ConfiguracaoRemessa &config;
    QString codigoBanco; // "237"
    QDateTime geracao;
};

// A title with its nosso número as the slip prints it, reduced to digits (and the check
// letter some banks use).
struct ItemRemessa
{
    const TituloRemessa *titulo;
    QString nosso;
};

// Each writes the whole file, CR LF after every line; false with `erro` set on a field
// that does not fit.
bool remessa240(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                int &registros, QString &erro);
bool remessa400(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                int &registros, QString &erro);
// The lines of a return file whose header was checked: fill the titles or set `r.erro`.
void retorno240(const QList<QByteArrayView> &linhas, Retorno &r);
void retorno400(const QList<QByteArrayView> &linhas, Retorno &r);

// "1" for a CPF (11 digits), "2" for a CNPJ.
int tipoInscricao(const QString &documento);

} // namespace navelo::cobranca::detalhe
