/*
 * Turns a title and its bank settings into a boleto's 44-digit barcode and formatted typed line,
 * and turns a typed line back into the barcode. calcularBoleto checks the layout, bank number,
 * value and due date, asks the bank's builder from bancos.cpp for the 25-digit free field, then
 * montarCodigoBarras assembles the barcode and linhaDigitavel rearranges it. codigoBarrasDaLinha
 * undoes that rearrangement and rechecks every digit. The due-date factor counts days from a base
 * date and, once past 9999, restarts at 1000 from a second-cycle start date.
 */
#include "boleto.h"

#include "bancos.h"
#include "digitos.h"

#include <algorithm>
#include <array>

namespace navelo::cobranca {

namespace {

// Day zero of the due-date factor; the second-cycle start is the day the factor goes back to 1000.
const QDate baseFator(1997, 10, 7);
const QDate inicioSegundoCiclo(2025, 2, 22);

// The boleto layout list, in the order `tipocobranca.vinculo` numbers it.
constexpr std::array<const char *, 48> nomesLayout = {
    "cobNenhum",
    "cobBancoDoBrasil",
    "cobSantander",
    "cobCaixaEconomica",
    "cobCaixaSicob",
    "cobBradesco",
    "cobItau",
    "cobBancoMercantil",
    "cobSicred",
    "cobBancoob",
    "cobBanrisul",
    "cobBanestes",
    "cobHSBC",
    "cobBancoDoNordeste",
    "cobBRB",
    "cobBicBanco",
    "cobBradescoSICOOB",
    "cobBancoSafra",
    "cobSafraBradesco",
    "cobBancoCECRED",
    "cobBancoDaAmazonia",
    "cobBancoDoBrasilSICOOB",
    "cobUniprime",
    "cobUnicredRS",
    "cobBanese",
    "cobCrediSIS",
    "cobUnicredES",
    "cobBancoCresolSCRS",
    "cobCitiBank",
    "cobBancoABCBrasil",
    "cobDaycoval",
    "cobUniprimeNortePR",
    "cobBancoPine",
    "cobBancoPineBradesco",
    "cobUnicredSC",
    "cobBancoAlfa",
    "cobBancoDoBrasilAPI",
    "cobBancoDoBrasilWS",
    "cobBancoCresol",
    "cobMoneyPlus",
    "cobBancoC6",
    "cobBancoRendimento",
    "cobBancoInter",
    "cobBancoSofisaSantander",
    "cobBS2",
    "cobPenseBankAPI",
    "cobBTGPactual",
    "cobBancoOriginal",
};

// Appends a field's modulo-10 digit; used to rebuild each field of a typed line and compare it
// with what was typed.
QString campoLinha(const QString &campo)
{
    return campo + QChar(u'0' + modulo10(campo));
}

} // namespace

QList<int> tiposCobrancaSuportados()
{
    return detalhe::vinculosSuportados();
}

bool tipoCobrancaSuportado(int vinculo)
{
    return detalhe::layoutDoVinculo(vinculo) != nullptr;
}

QStringList colunasNecessarias(int vinculo)
{
    const detalhe::Layout *layout = detalhe::layoutDoVinculo(vinculo);
    return layout ? layout->colunas : QStringList();
}

// Names cover every vínculo up to 47, including those with no builder, which lets calcularBoleto
// tell an unsupported layout from an unknown number.
QString nomeTipoCobranca(int vinculo)
{
    if (vinculo < 0 || vinculo >= int(nomesLayout.size()))
        return {};
    return QString::fromLatin1(nomesLayout[vinculo]);
}

QDate primeiroVencimentoAceito()
{
    // Factor 1000 is the lowest accepted: earlier dates would need a three-digit factor.
    return baseFator.addDays(1000);
}

QDate ultimoVencimentoAceito()
{
    // The date whose second-cycle factor is 9999, that is 8999 days after the second cycle starts.
    return inicioSegundoCiclo.addDays(9999 - 1000);
}

int fatorVencimento(const QDate &vencimento)
{
    if (!vencimento.isValid())
        return -1;
    // Worked cases: 1500 days after the base gives 1500; 999 days gives -1; beyond 9999 the factor
    // is 1000 plus the days since the second-cycle start, so that start gives 1000 and ten days
    // later 1010.
    const qint64 dias = baseFator.daysTo(vencimento);
    if (dias < 1000)
        return -1;
    if (dias <= 9999)
        return int(dias);
    const qint64 segundoCiclo = 1000 + inicioSegundoCiclo.daysTo(vencimento);
    return segundoCiclo <= 9999 ? int(segundoCiclo) : -1;
}

// Expects a 3-character bank code, a factor of up to 4 digits, a value of up to 10 digits and a
// 25-character free field; nothing is checked here, and only the lowest digits of a wider factor
// or value are written.
QString montarCodigoBarras(const QString &banco3, int fator, qint64 valorCentavos,
                           const QString &campoLivre25)
{
    // Bank, currency 9, check digit, factor, value in ten digits, free field.
    char16_t cb[44];
    for (int i = 0; i < 3; ++i)
        cb[i] = banco3[i].unicode();
    cb[3] = u'9';
    // Digits are written right to left by repeated division, so factor 1500 fills "1500" and 12345
    // cents fills "0000012345".
    for (int i = 8; i >= 5; --i, fator /= 10)
        cb[i] = char16_t(u'0' + fator % 10);
    for (int i = 18; i >= 9; --i, valorCentavos /= 10)
        cb[i] = char16_t(u'0' + valorCentavos % 10);
    for (int i = 0; i < 25; ++i)
        cb[19 + i] = campoLivre25[i].unicode();
    // The check digit is computed over the other 43 positions, with position 4 left out, and then
    // written into that gap.
    char16_t semDv[43];
    std::copy(cb, cb + 4, semDv);
    std::copy(cb + 5, cb + 44, semDv + 4);
    cb[4] = char16_t(u'0' + dvCodigoBarras(QStringView(semDv, 43)));
    return QString(reinterpret_cast<const QChar *>(cb), 44);
}

// Expects a 44-digit barcode; the result is the 47 digits of the three fields, the check digit and
// factor plus value, separated as shown.
QString linhaDigitavel(const QString &codigo)
{
    const QStringView cb(codigo);
    // Three fields of the free field with their modulo-10 digits, the barcode's check digit,
    // factor and value: "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D FFFFVVVVVVVVVV".
    char16_t campos[32];
    for (int i = 0; i < 4; ++i)
        campos[i] = cb[i].unicode();
    for (int i = 0; i < 5; ++i)
        campos[4 + i] = cb[19 + i].unicode();
    campos[9] = char16_t(u'0' + modulo10(QStringView(campos, 9)));
    for (int i = 0; i < 10; ++i)
        campos[10 + i] = cb[24 + i].unicode();
    campos[20] = char16_t(u'0' + modulo10(QStringView(campos + 10, 10)));
    for (int i = 0; i < 10; ++i)
        campos[21 + i] = cb[34 + i].unicode();
    campos[31] = char16_t(u'0' + modulo10(QStringView(campos + 21, 10)));

    // 11 + 1 + 12 + 1 + 12 + 1 + 1 + 1 + 14 = 54 characters, the most the line can hold.
    char16_t linha[54];
    int n = 0;
    auto copiar = [&](int de, int quantos) {
        for (int i = 0; i < quantos; ++i)
            linha[n++] = campos[de + i];
    };
    copiar(0, 5);
    linha[n++] = u'.';
    copiar(5, 5);
    linha[n++] = u' ';
    copiar(10, 5);
    linha[n++] = u'.';
    copiar(15, 6);
    linha[n++] = u' ';
    copiar(21, 5);
    linha[n++] = u'.';
    copiar(26, 6);
    linha[n++] = u' ';
    linha[n++] = cb[4].unicode();
    linha[n++] = u' ';
    for (int i = 5; i < 19; ++i)
        linha[n++] = cb[i].unicode();
    return QString(reinterpret_cast<const QChar *>(linha), n);
}

QString codigoBarrasDaLinha(const QString &linha, QString *erro)
{
    QString d;
    // Dots and spaces are dropped so both the formatted and the bare typed line are accepted; any
    // other character fails.
    for (QChar c : linha) {
        if (c.isDigit())
            d += c;
        else if (c != u'.' && c != u' ') {
            if (erro)
                *erro = QStringLiteral("Linha digitável com caractere inválido.");
            return {};
        }
    }
    if (d.size() != 47) {
        if (erro)
            *erro = QStringLiteral("Linha digitável deve ter 47 dígitos.");
        return {};
    }
    // Field 1 is 9 digits plus its digit, fields 2 and 3 are 10 digits plus theirs; position 32 is
    // the barcode's check digit and the last 14 are factor and value.
    const QString c1 = d.left(10), c2 = d.mid(10, 11), c3 = d.mid(21, 11);
    if (campoLinha(c1.left(9)) != c1 || campoLinha(c2.left(10)) != c2 ||
        campoLinha(c3.left(10)) != c3) {
        if (erro)
            *erro = QStringLiteral("Dígito verificador de campo da linha digitável não confere.");
        return {};
    }
    // Reverses linhaDigitavel: bank and currency, check digit, factor and value, then the 25
    // free-field digits taken back from the three fields without their own digits.
    const QString cb =
        c1.left(4) + d[32] + d.mid(33, 14) + c1.mid(4, 5) + c2.left(10) + c3.left(10);
    // Even with every field digit right, the barcode's own digit is recomputed, so a line with
    // factor or value digits swapped is still refused.
    if (dvCodigoBarras(QString(cb.left(4) + cb.mid(5))) != cb[4].unicode() - '0') {
        if (erro)
            *erro = QStringLiteral("Dígito verificador do código de barras não confere.");
        return {};
    }
    return cb;
}

ResultadoBoleto calcularBoleto(const BancoConfig &banco, const Titulo &titulo)
{
    ResultadoBoleto r;
    const detalhe::Layout *layout = detalhe::layoutDoVinculo(banco.vinculo);
    if (!layout) {
        const QString nome = nomeTipoCobranca(banco.vinculo);
        r.erro = nome.isEmpty()
                     ? QStringLiteral("Tipo de cobrança desconhecido (vínculo %1): o boleto não "
                                      "foi gerado.")
                           .arg(banco.vinculo)
                     : QStringLiteral("Tipo de cobrança %1 (vínculo %2) não é suportado: o boleto "
                                      "não foi gerado.")
                           .arg(nome)
                           .arg(banco.vinculo);
        return r;
    }
    const QString numero = banco.numero.trimmed();
    QString numero3;
    // An empty bank number skips this check; otherwise it is padded to 3 digits, so "1" matches
    // layout code "001".
    if (!numero.isEmpty() &&
        (!soDigitos(numero) || !encaixar(numero, 3, numero3) || numero3 != layout->codigoBanco)) {
        r.erro = QStringLiteral("O número do banco (%1) não corresponde ao tipo de cobrança %2 "
                                "(banco %3).")
                     .arg(numero, nomeTipoCobranca(banco.vinculo), layout->codigoBanco);
        return r;
    }
    if (titulo.valorCentavos < Centavos(0)) {
        r.erro = QStringLiteral("Valor do título não pode ser negativo.");
        return r;
    }
    // The barcode has ten positions for the value, so 9999999999 cents is the most it can carry.
    if (titulo.valorCentavos > Centavos(9999999999LL)) {
        r.erro = QStringLiteral("Valor do título (%1) acima do máximo do boleto, 99999999.99.")
                     .arg(money::formatAmount(titulo.valorCentavos, money::Style::Plain));
        return r;
    }
    if (!titulo.vencimento.isValid()) {
        r.erro = QStringLiteral("Data de vencimento não informada ou inválida.");
        return r;
    }
    const int fator = fatorVencimento(titulo.vencimento);
    if (fator < 0) {
        r.erro = QStringLiteral("Vencimento %1 fora da faixa do fator de vencimento (%2 a %3).")
                     .arg(titulo.vencimento.toString(u"dd/MM/yyyy"),
                          primeiroVencimentoAceito().toString(u"dd/MM/yyyy"),
                          ultimoVencimentoAceito().toString(u"dd/MM/yyyy"));
        return r;
    }
    detalhe::PartesBanco partes;
    // The bank builder writes its refusal straight into r.erro, so the result comes back with the
    // message and no barcode.
    if (!layout->montar(banco, titulo, partes, r.erro))
        return r;
    // Every builder is meant to produce exactly 25 characters; this is checked only in debug
    // builds, while montarCodigoBarras relies on it in every build.
    Q_ASSERT(partes.campoLivre.size() == 25);
    r.campoLivre = partes.campoLivre;
    r.nossoNumero = partes.nossoNumero;
    r.agenciaCodigo = partes.agenciaCodigo;
    r.codigoBarras = montarCodigoBarras(layout->codigoBanco, fator, titulo.valorCentavos.value(),
                                        partes.campoLivre);
    r.linhaDigitavel = linhaDigitavel(r.codigoBarras);
    return r;
}

} // namespace navelo::cobranca
