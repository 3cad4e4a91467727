/*
 * Turns one bank's agreement settings and one title into the 25-character free field of the
 * barcode, the printed nosso número and the agency/code text, with one builder function per bank.
 * Each builder reads its fields through a Campos reader, which writes the first refusal into the
 * caller's error string and returns false, so the checks chain with || and stop at the first
 * failure. The layouts table ties each tipocobranca vínculo number to its bank code, name, builder
 * and the banco columns that builder needs; layoutDoVinculo and vinculosSuportados are the only
 * entry points into that table.
 */
#include "bancos.h"

#include "digitos.h"

#include <QSet>

namespace navelo::cobranca::detalhe {

namespace {

// Callers pass values from 0 to 9 only; each check-digit routine here reduces its result to that
// range before calling, as a larger value would give a non-digit character.
QChar digito(int d)
{
    return QChar(u'0' + d);
}

// Reads the numeric `banco` and title fields of one bank, with the bank's name in every
// message.
class Campos
{
public:
    // Keeps a reference to the builder's error string, so every message lands in the caller's
    // QString without copying; a Campos must not outlive that string.
    Campos(const QString &banco, QString &erro) : m_banco(banco), m_erro(erro) {}

    // A required number of at most `tamanho` significant digits, zero-padded on the left.
    bool numero(const QString &valor, int tamanho, const QString &rotulo, QString &saida)
    {
        // Surrounding blanks are dropped first, so a field of spaces counts as not given rather
        // than as non-numeric.
        const QString v = valor.trimmed();
        if (v.isEmpty())
            return falha(QStringLiteral("%1: campo \"%2\" não informado.").arg(m_banco, rotulo));
        if (!soDigitos(v))
            return falha(
                QStringLiteral("%1: campo \"%2\" deve conter só números.").arg(m_banco, rotulo));
        // Only the trimmed, all-digit value reaches the padding step; a value longer than
        // `tamanho` significant digits is refused with the width in the message.
        if (!encaixar(v, tamanho, saida))
            return falha(QStringLiteral("%1: campo \"%2\" tem mais de %3 dígitos.")
                             .arg(m_banco, rotulo)
                             .arg(tamanho));
        return true;
    }

    // An optional check digit of the bank or account, printed only.
    bool digitoOpcional(const QString &valor, int tamanho, const QString &rotulo, QString &saida)
    {
        // A blank digit is not an error: the output is cleared so the builder can tell it was left
        // out, and either computes it (Banco do Brasil) or prints the number without a separator.
        if (valor.trimmed().isEmpty()) {
            saida.clear();
            return true;
        }
        return numero(valor, tamanho, rotulo, saida);
    }

    // The title's sequence number; `limite` is the bank's width for it.
    bool nossoNumero(const QString &valor, int limite, const QString &regra, QString &saida,
                     bool zeroValido = false)
    {
        const QString v = valor.trimmed();
        // Empty and non-numeric values share one message, which quotes the value as typed,
        // untrimmed.
        if (v.isEmpty() || !soDigitos(v))
            return falha(
                QStringLiteral("Nosso número \"%1\" inválido: informe só números.").arg(valor));
        if (!encaixar(v, limite, saida))
            return falha(QStringLiteral("Nosso número %1 tem mais de %2 dígitos, o limite "
                                        "para %3%4.")
                             .arg(v)
                             .arg(limite)
                             .arg(m_banco, regra));
        // The zero test runs on the padded result, so "0" and "0000" are both refused; Banco do
        // Brasil's 7-digit agreement passes zeroValido because the agreement digits in front keep
        // the full number from being zero.
        if (!zeroValido && saida.count(u'0') == saida.size())
            return falha(QStringLiteral("Nosso número não pode ser zero."));
        return true;
    }

    // Always returns false, so a builder can end with `return c.falha(...)` and its caller sees
    // the same failure as a refused field.
    bool falha(const QString &mensagem)
    {
        m_erro = mensagem;
        return false;
    }

private:
    QString m_banco;
    QString &m_erro;
};

QString comDigito(const QString &numero, const QString &dv)
{
    // Prints "1234-5" when a digit was given and just "1234" when it was left blank.
    return dv.isEmpty() ? numero : numero + u'-' + dv;
}

// Modulo 11 with weights 2 to 9 whose results 10 and 11 become 0 (Caixa, Santander,
// Sicredi's nosso número, Banco do Nordeste with weights up to 8).
int dvOnzeMenosResto(const QString &digitos, int pesoMaximo = 9)
{
    // Worked cases: a weighted sum whose remainder is 0 gives 11 and becomes 0; remainder 1 gives
    // 10 and also becomes 0; remainder 3 gives 8.
    const int dv = 11 - somaPesos(digitos, pesoMaximo) % 11;
    return dv > 9 ? 0 : dv;
}

// Banco do Brasil's modulo 11: 10 is written "X", 11 becomes 0.
QChar dvBancoDoBrasil(const QString &digitos)
{
    // Remainder 1 gives 10, printed "X"; remainder 0 gives 11, printed "0"; remainder 4 gives 7.
    // The result is a QChar because of the "X".
    const int dv = 11 - somaPesos(digitos, 9) % 11;
    if (dv == 10)
        return u'X';
    return digito(dv == 11 ? 0 : dv);
}

// The same name serves three table entries and every message of the Banco do Brasil builder.
const QString bb = QStringLiteral("Banco do Brasil");

bool montarBancoDoBrasil(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(bb, erro);
    QString agencia, conta, carteira, digAgencia, digConta;
    // Agency is padded to 4 digits, account to 8 and wallet to 2; these widths add up with the
    // agreement and sequence to the 25 positions built below.
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), agencia) ||
        !c.numero(b.conta, 8, QStringLiteral("Conta"), conta) ||
        !c.numero(b.carteira, 2, QStringLiteral("Carteira"), carteira) ||
        !c.digitoOpcional(b.digagencia, 1, QStringLiteral("Dígito da agência"), digAgencia) ||
        !c.digitoOpcional(b.digconta, 1, QStringLiteral("Dígito da conta"), digConta))
        return false;
    // Any other wallet is refused before the agreement is read, so its message names the padded
    // wallet, for example "09".
    static const QSet<QString> carteiras = {QStringLiteral("11"), QStringLiteral("16"),
                                            QStringLiteral("17"), QStringLiteral("18")};
    if (!carteiras.contains(carteira))
        return c.falha(QStringLiteral("Banco do Brasil: carteira %1 não suportada (use 11, 16, "
                                      "17 ou 18).")
                           .arg(carteira));
    // The agreement is not padded: its length, 4, 6 or 7, decides which of the three free-field
    // layouts below is used and how wide the sequence may be.
    const QString convenio = b.convenio.trimmed();
    if (!soDigitos(convenio) ||
        (convenio.size() != 4 && convenio.size() != 6 && convenio.size() != 7))
        return c.falha(QStringLiteral("Banco do Brasil: o convênio deve ter 4, 6 ou 7 dígitos."));

    // The digits printed beside agency and account; the integer columns cannot hold BB's
    // "X", so an empty digit is computed by the bank's rule.
    if (digAgencia.isEmpty())
        digAgencia = dvBancoDoBrasil(agencia);
    if (digConta.isEmpty())
        digConta = dvBancoDoBrasil(conta);
    // Both digits are always present at this point, given or computed, so the text is always
    // "agency-d / account-d".
    p.agenciaCodigo = agencia + u'-' + digAgencia + QStringLiteral(" / ") + conta + u'-' + digConta;

    QString seq;
    // Worked widths: 7 agreement digits plus a sequence padded to 10 make a 17-digit nosso número;
    // six zeros in front and the 2-digit wallet behind give 6 + 17 + 2 = 25. No check digit is
    // printed for this nosso número.
    if (convenio.size() == 7) {
        // The complement runs from 0: the agreement in front keeps the number from being zero.
        if (!c.nossoNumero(t.nossoNumero, 10, QStringLiteral(" com convênio de 7 dígitos"), seq,
                           true))
            return false;
        const QString nosso = convenio + seq;
        p.campoLivre = QStringLiteral("000000") + nosso + carteira;
        p.nossoNumero = nosso;
        return true;
    }
    // Only a 6-digit agreement with modality "21" takes this path; 6 agreement digits, 17 sequence
    // digits and "21" make 25, and the agreement is not part of the printed nosso número.
    if (convenio.size() == 6 && b.modalidade.trimmed() == u"21") {
        // Nosso número of 17 free positions, marked by the service code 21 at the end.
        if (carteira != u"16" && carteira != u"18")
            return c.falha(QStringLiteral("Banco do Brasil: o nosso número livre de 17 posições "
                                          "(modalidade 21) só vale nas carteiras 16 e 18."));
        if (!c.nossoNumero(t.nossoNumero, 17, QStringLiteral(" com nosso número livre"), seq))
            return false;
        p.campoLivre = convenio + seq + QStringLiteral("21");
        p.nossoNumero = seq;
        return true;
    }
    // The sequence fills what the agreement leaves of 11 digits: 7 for a 4-digit agreement, 5 for
    // a 6-digit one. The free field is then 11 + 4 agency + 8 account + 2 wallet = 25.
    const int tamanhoSeq = 11 - int(convenio.size());
    if (!c.nossoNumero(t.nossoNumero, tamanhoSeq,
                       QStringLiteral(" com convênio de %1 dígitos").arg(convenio.size()), seq))
        return false;
    const QString nosso = convenio + seq;
    p.campoLivre = nosso + agencia + conta + carteira;
    // The printed form carries BB's own modulo-11 digit, so it may end in "-X"; the free field
    // above carries no digit.
    p.nossoNumero = nosso + u'-' + dvBancoDoBrasil(nosso);
    return true;
}

bool montarSantander(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(QStringLiteral("Santander"), erro);
    QString agencia, digAgencia, codigo, carteira, seq;
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), agencia) ||
        !c.digitoOpcional(b.digagencia, 1, QStringLiteral("Dígito da agência"), digAgencia) ||
        !c.numero(b.codcedente, 7, QStringLiteral("Código cedente"), codigo) ||
        !c.numero(b.carteira, 3, QStringLiteral("Carteira"), carteira) ||
        !c.nossoNumero(t.nossoNumero, 12, QString(), seq))
        return false;
    // The digit covers only the 12-digit sequence, not the beneficiary code or wallet.
    const QChar dv = digito(dvOnzeMenosResto(seq));
    // "9" fixed, beneficiary code, nosso número with its digit, IOF 0 (insurers only), wallet.
    p.campoLivre = u'9' + codigo + seq + dv + u'0' + carteira;
    p.nossoNumero = seq + u'-' + dv;
    p.agenciaCodigo = comDigito(agencia, digAgencia) + QStringLiteral(" / ") + codigo;
    return true;
}

bool montarCaixa(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(QStringLiteral("Caixa"), erro);
    QString agencia, codigo, seq;
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), agencia))
        return false;
    // Caixa issues codes of 7 digits from 1100000 on; they carry no check digit. A 7-digit
    // value below that is a 6-digit code typed with its digit.
    const QString cod = b.codcedente.trimmed();
    // The text comparison works as a numeric one here because both sides are 7 digits long.
    const bool seteDigitos = soDigitos(cod) && cod.size() == 7 && cod >= QLatin1String("1100000");
    // Example: "1234567" is 7 digits, does not start with 0 and is below 1100000, so it is refused
    // as a 6-digit code typed with its digit; a 7-digit value starting with 0 goes on to the
    // 6-digit width instead.
    if (soDigitos(cod) && cod.size() == 7 && !cod.startsWith(u'0') && !seteDigitos)
        return c.falha(QStringLiteral("Caixa: o código do beneficiário tem 6 dígitos (ou 7, a "
                                      "partir de 1100000); informe-o sem o dígito verificador."));
    if (!c.numero(b.codcedente, seteDigitos ? 7 : 6, QStringLiteral("Código cedente"), codigo))
        return false;
    // First digit of the nosso número: 1 registered, 2 unregistered; the second, 4, marks
    // titles issued by the beneficiary.
    const QString cart = b.carteira.trimmed().toUpper();
    QChar modalidade;
    // Accepted spellings: "1", "RG" or "14" for registered, "2", "SR" or "24" for unregistered;
    // the comparison runs on the trimmed, upper-cased wallet.
    if (cart == u"1" || cart == u"RG" || cart == u"14")
        modalidade = u'1';
    else if (cart == u"2" || cart == u"SR" || cart == u"24")
        modalidade = u'2';
    else
        return c.falha(QStringLiteral("Caixa: carteira \"%1\" inválida (use RG ou 1 para "
                                      "registrada, SR ou 2 para sem registro).")
                           .arg(b.carteira));
    if (!c.nossoNumero(t.nossoNumero, 15, QString(), seq))
        return false;
    // The full nosso número is 17 digits: modality, the fixed 4, then the 15-digit sequence.
    const QString nosso = modalidade + QStringLiteral("4") + seq;
    // A 7-digit code gets no digit, so code plus digit is 7 characters in both cases and the free
    // field keeps its width.
    const QString dvCodigo = seteDigitos ? QString() : QString(digito(dvOnzeMenosResto(codigo)));
    // The free field interleaves the nosso número: code and digit (7), sequence digits 1–3, the
    // modality digit, sequence digits 4–6, the fixed 4, then sequence digits 7–15, which is 24
    // characters; the modulo-11 digit on the next line makes 25.
    const QString semDv = codigo + dvCodigo + nosso.mid(2, 3) + nosso[0] + nosso.mid(5, 3) +
                          nosso[1] + nosso.mid(8, 9);
    p.campoLivre = semDv + digito(dvOnzeMenosResto(semDv));
    // Printed as the two leading digits, a slash, the 15-digit sequence and the modulo-11 digit of
    // all 17 digits, for instance "14/…-d" for a registered wallet.
    p.nossoNumero = nosso.left(2) + u'/' + nosso.mid(2) + u'-' + digito(dvOnzeMenosResto(nosso));
    p.agenciaCodigo = agencia + u'/' + comDigito(codigo, dvCodigo);
    return true;
}

bool montarBradesco(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(QStringLiteral("Bradesco"), erro);
    QString agencia, digAgencia, conta, digConta, carteira, seq;
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), agencia) ||
        !c.digitoOpcional(b.digagencia, 1, QStringLiteral("Dígito da agência"), digAgencia) ||
        !c.numero(b.conta, 7, QStringLiteral("Conta"), conta) ||
        !c.digitoOpcional(b.digconta, 1, QStringLiteral("Dígito da conta"), digConta) ||
        !c.numero(b.carteira, 2, QStringLiteral("Carteira"), carteira) ||
        !c.nossoNumero(t.nossoNumero, 11, QString(), seq))
        return false;
    // Modulo 11 with weights 2 to 7 over wallet and number; remainder 1 is written "P".
    const int resto = somaPesos(QString(carteira + seq), 7) % 11;
    // Remainder 0 prints "0", remainder 1 prints "P", remainder 4 prints 7; this digit appears
    // only in the printed nosso número, never in the free field.
    const QChar dv = resto == 0 ? u'0' : resto == 1 ? u'P' : digito(11 - resto);
    // Widths: 4 agency + 2 wallet + 11 sequence + 7 account + a trailing 0 = 25.
    p.campoLivre = agencia + carteira + seq + conta + u'0';
    p.nossoNumero = carteira + u'/' + seq + u'-' + dv;
    p.agenciaCodigo =
        comDigito(agencia, digAgencia) + QStringLiteral(" / ") + comDigito(conta, digConta);
    return true;
}

bool montarItau(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(QStringLiteral("Itaú"), erro);
    QString agencia, conta, digConta, carteira, seq;
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), agencia) ||
        !c.numero(b.conta, 5, QStringLiteral("Conta"), conta) ||
        !c.digitoOpcional(b.digconta, 1, QStringLiteral("Dígito da conta"), digConta) ||
        !c.numero(b.carteira, 3, QStringLiteral("Carteira"), carteira))
        return false;
    // These wallets carry the document number and a client code in the barcode instead.
    static const QSet<QString> especiais = {
        QStringLiteral("106"), QStringLiteral("107"), QStringLiteral("122"), QStringLiteral("142"),
        QStringLiteral("143"), QStringLiteral("195"), QStringLiteral("196"), QStringLiteral("198")};
    if (especiais.contains(carteira))
        return c.falha(
            QStringLiteral("Itaú: a carteira %1 usa outro código de barras e não é suportada.")
                .arg(carteira));
    if (!c.nossoNumero(t.nossoNumero, 8, QString(), seq))
        return false;
    // The account's DAC is the modulo-10 digit of the 9 agency and account digits; a typed digit
    // is only compared with it, and the computed one is what gets printed and encoded.
    const int dacConta = modulo10(QString(agencia + conta));
    // A mismatching typed digit stops the slip, and the message gives the correct digit so the
    // settings can be fixed.
    if (!digConta.isEmpty() && digConta != QString(digito(dacConta)))
        return c.falha(QStringLiteral("Itaú: o dígito da conta %1 não confere com agência %2 e "
                                      "conta %3 (o correto é %4).")
                           .arg(digConta, agencia, conta)
                           .arg(dacConta));
    // In these wallets the nosso número's DAC leaves agency and account out.
    static const QSet<QString> dacCurto = {QStringLiteral("126"), QStringLiteral("131"),
                                           QStringLiteral("146"), QStringLiteral("150"),
                                           QStringLiteral("168")};
    // Wallets in dacCurto take the digit over wallet and sequence only (11 digits); all others
    // also include agency and account (20 digits).
    const int dacNosso = dacCurto.contains(carteira)
                             ? modulo10(QString(carteira + seq))
                             : modulo10(QString(agencia + conta + carteira + seq));
    // Widths: 3 wallet + 8 sequence + 1 DAC + 4 agency + 5 account + 1 DAC + "000" = 25.
    p.campoLivre = carteira + seq + digito(dacNosso) + agencia + conta + digito(dacConta) +
                   QStringLiteral("000");
    p.nossoNumero = carteira + u'/' + seq + u'-' + digito(dacNosso);
    p.agenciaCodigo = agencia + QStringLiteral(" / ") + conta + u'-' + digito(dacConta);
    return true;
}

bool montarSicredi(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(QStringLiteral("Sicredi"), erro);
    QString cooperativa, posto, codigo, seq;
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), cooperativa) ||
        !c.numero(b.operacao, 2, QStringLiteral("Operação"), posto) ||
        !c.numero(b.codcedente, 5, QStringLiteral("Código cedente"), codigo) ||
        !c.nossoNumero(t.nossoNumero, 5, QString(), seq))
        return false;
    // Year, then the byte 2 (numbers generated by the beneficiary; 1 is the bank's own).
    const QDate emissao = t.emissao.isValid() ? t.emissao : QDate::currentDate();
    // Two-digit year, zero-padded: a year ending in 05 gives "05".
    const QString ano = QString::number(emissao.year() % 100).rightJustified(2, u'0');
    // Year (2), the byte 2 (1) and the 5-digit sequence make an 8-digit nosso número.
    const QString nosso = ano + u'2' + seq;
    // The nosso número's digit is taken over cooperative, post, code and the 8 digits, 19 in all.
    const QChar dv = digito(dvOnzeMenosResto(cooperativa + posto + codigo + nosso));
    // Registered collection (1), simple wallet (1), ..., 1 when the value is filled, filler 0.
    const QString semDv = QStringLiteral("11") + nosso + dv + cooperativa + posto + codigo +
                          (t.valorCentavos > Centavos(0) ? u'1' : u'0') + u'0';
    // Here remainders 0 and 1 both give 0, and a remainder of 4 gives 7.
    const int resto = somaPesos(semDv, 9) % 11;
    p.campoLivre = semDv + digito(resto <= 1 ? 0 : 11 - resto);
    p.nossoNumero = ano + u'/' + u'2' + seq + u'-' + dv;
    p.agenciaCodigo = cooperativa + u'.' + posto + u'.' + codigo;
    return true;
}

bool montarSicoob(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(QStringLiteral("Sicoob"), erro);
    QString cooperativa, codigo, carteira, modalidade, seq;
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), cooperativa) ||
        !c.numero(b.codcedente, 7, QStringLiteral("Código cedente"), codigo) ||
        !c.numero(b.carteira, 1, QStringLiteral("Carteira"), carteira) ||
        !c.numero(b.modalidade, 2, QStringLiteral("Modalidade"), modalidade) ||
        !c.nossoNumero(t.nossoNumero, 7, QString(), seq))
        return false;
    // A missing or non-positive installment counts as 1; more than 999 is refused because the
    // installment fills three positions of the free field.
    const int parcela = t.parcela < 1 ? 1 : t.parcela;
    if (parcela > 999)
        return c.falha(QStringLiteral("Sicoob: número da parcela acima de 999."));
    // Cooperative, client code in 10 positions and number, weighted 3, 1, 9, 7 from the left.
    const QString base = cooperativa + QStringLiteral("000") + codigo + seq;
    static const int pesos[4] = {3, 1, 9, 7};
    int soma = 0;
    for (qsizetype i = 0; i < base.size(); ++i)
        soma += (base[i].unicode() - '0') * pesos[i % 4];
    const int resto = soma % 11;
    const QChar dv = digito(resto <= 1 ? 0 : 11 - resto);
    // Widths: 1 wallet + 4 cooperative + 2 modality + 7 code + 7 sequence + 1 digit + 3
    // installment = 25.
    p.campoLivre = carteira + cooperativa + modalidade + codigo + seq + dv +
                   QString::number(parcela).rightJustified(3, u'0');
    p.nossoNumero = seq + u'-' + dv;
    p.agenciaCodigo = cooperativa + QStringLiteral(" / ") + codigo;
    return true;
}

bool montarBanrisul(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(QStringLiteral("Banrisul"), erro);
    QString agencia, digAgencia, codigo, digCodigo, seq;
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), agencia) ||
        !c.digitoOpcional(b.digagencia, 2, QStringLiteral("Dígito da agência"), digAgencia) ||
        !c.numero(b.codcedente, 7, QStringLiteral("Código cedente"), codigo) ||
        !c.digitoOpcional(b.digconta, 2, QStringLiteral("Dígito da conta"), digCodigo) ||
        !c.nossoNumero(t.nossoNumero, 8, QString(), seq))
        return false;
    // Product 2 (slips printed by the client), constant 1, ..., constant 40, double digit.
    const QString semNc = QStringLiteral("21") + agencia + codigo + seq + QStringLiteral("40");
    p.campoLivre = semNc + duploDigitoBanrisul(semNc);
    p.nossoNumero = seq + u'-' + duploDigitoBanrisul(seq);
    auto comNc = [](const QString &n, const QString &nc) {
        return nc.isEmpty() ? n : n + u'.' + nc;
    };
    p.agenciaCodigo = comNc(agencia, digAgencia) + QStringLiteral(" / ") + comNc(codigo, digCodigo);
    return true;
}

bool montarNordeste(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(QStringLiteral("Banco do Nordeste"), erro);
    QString agencia, conta, digConta, carteira, seq;
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), agencia) ||
        !c.numero(b.conta, 7, QStringLiteral("Conta"), conta) ||
        !c.numero(b.digconta, 1, QStringLiteral("Dígito da conta"), digConta) ||
        !c.numero(b.carteira, 2, QStringLiteral("Carteira"), carteira) ||
        !c.nossoNumero(t.nossoNumero, 7, QString(), seq))
        return false;
    // Modulo 11 with weights only up to 8, over the 7-digit sequence alone.
    const QChar dv = digito(dvOnzeMenosResto(seq, 8));
    // Widths: 4 agency + 7 account + 1 digit + 7 sequence + 1 digit + 2 wallet + "000" = 25.
    p.campoLivre = agencia + conta + digConta + seq + dv + carteira + QStringLiteral("000");
    p.nossoNumero = seq + u'-' + dv;
    p.agenciaCodigo = agencia + QStringLiteral(" / ") + conta + u'-' + digConta;
    return true;
}

bool montarAmazonia(const BancoConfig &b, const Titulo &t, PartesBanco &p, QString &erro)
{
    Campos c(QStringLiteral("Banco da Amazônia"), erro);
    QString agencia, convenio, seq;
    if (!c.numero(b.agencia, 4, QStringLiteral("Agência"), agencia) ||
        !c.numero(b.convenio, 4, QStringLiteral("Convênio"), convenio) ||
        !c.nossoNumero(t.nossoNumero, 16, QString(), seq))
        return false;
    // Agency, agreement, nosso número of 16 positions, system identifier 8.
    p.campoLivre = agencia + convenio + seq + u'8';
    p.nossoNumero = seq;
    p.agenciaCodigo = agencia + QStringLiteral(" / ") + convenio;
    return true;
}

// The list is built once, on the first call, and returned by reference for the life of the
// program; vínculos 1, 36 and 37 share the Banco do Brasil builder and columns, differing only in
// their number.
const QList<Layout> &layouts()
{
    auto cols = [](std::initializer_list<const char *> nomes) {
        QStringList l;
        for (const char *n : nomes)
            l << QString::fromLatin1(n);
        return l;
    };
    const QStringList colunasBB = cols({"agencia", "conta", "carteira", "convenio"});
    // Each vínculo number matches the position of its layout name in boleto.cpp's name list, such
    // as 6 for the Itaú entry.
    static const QList<Layout> lista = {
        {1, QStringLiteral("001"), bb, montarBancoDoBrasil, colunasBB},
        {2, QStringLiteral("033"), QStringLiteral("Santander"), montarSantander,
         cols({"agencia", "codcedente", "carteira"})},
        {3, QStringLiteral("104"), QStringLiteral("Caixa"), montarCaixa,
         cols({"agencia", "codcedente", "carteira"})},
        {5, QStringLiteral("237"), QStringLiteral("Bradesco"), montarBradesco,
         cols({"agencia", "conta", "carteira"})},
        {6, QStringLiteral("341"), QStringLiteral("Itaú"), montarItau,
         cols({"agencia", "conta", "carteira"})},
        {8, QStringLiteral("748"), QStringLiteral("Sicredi"), montarSicredi,
         cols({"agencia", "operacao", "codcedente"})},
        {9, QStringLiteral("756"), QStringLiteral("Sicoob"), montarSicoob,
         cols({"agencia", "codcedente", "carteira", "modalidade"})},
        {10, QStringLiteral("041"), QStringLiteral("Banrisul"), montarBanrisul,
         cols({"agencia", "codcedente"})},
        {13, QStringLiteral("004"), QStringLiteral("Banco do Nordeste"), montarNordeste,
         cols({"agencia", "conta", "digconta", "carteira"})},
        {20, QStringLiteral("003"), QStringLiteral("Banco da Amazônia"), montarAmazonia,
         cols({"agencia", "convenio"})},
        {36, QStringLiteral("001"), bb, montarBancoDoBrasil, colunasBB},
        {37, QStringLiteral("001"), bb, montarBancoDoBrasil, colunasBB},
    };
    return lista;
}

} // namespace

// Linear search over the static table; the returned pointer stays valid for the program's life,
// and nullptr means no builder exists for that vínculo.
const Layout *layoutDoVinculo(int vinculo)
{
    for (const Layout &l : layouts()) {
        if (l.vinculo == vinculo)
            return &l;
    }
    return nullptr;
}

// Numbers come in table order, not sorted, and each appears once because no vínculo repeats in the
// table.
QList<int> vinculosSuportados()
{
    QList<int> v;
    for (const Layout &l : layouts())
        v.append(l.vinculo);
    return v;
}

} // namespace navelo::cobranca::detalhe
