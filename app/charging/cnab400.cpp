// CNAB 400: each bank's own layout of header, one detail record per title and trailer, in
// the remittance and in the return.
#include "cnabregistro.h"
#include "digitos.h"

#include <QHash>

namespace navelo::cobranca::detalhe {

namespace {

// Stamps the running count plus one into positions 395-400, then copies the finished line and adds
// CR LF. It must be called only after every other field of the record is set, because linha() is
// taken at that moment. The same counter is used by the header, the details and the trailer, so
// the header gets 1, three titles get 2 to 4 and the trailer gets 5.
void acrescentar(QByteArray &saida, Registro &r, int &registros)
{
    r.numero(395, 6, registros + 1, QStringLiteral("Sequencial do registro"));
    saida += r.linha();
    saida += "\r\n";
    ++registros;
}

// Falls back to the title's nosso número when the document number is blank or only spaces, so
// positions 111-120 are never left empty just because no document number was given.
QString documentoDoTitulo(const Titulo &t)
{
    return t.numeroDocumento.trimmed().isEmpty() ? t.nossoNumero.trimmed()
                                                 : t.numeroDocumento.trimmed();
}

// The payer block that Itaú and Banco do Brasil share from position 219 on: kind and number
// of the document, name, address, district, CEP, city, state.
void pagador(Registro &r, const Pagador &p, int tamanhoNome)
{
    // The same digit string feeds both the inscription kind in 219-220 and the number in 221-234,
    // so the two always agree.
    const QString doc = soNumeros(p.documento);
    r.numero(219, 2, tipoInscricao(doc), QString());
    r.numero(221, 14, doc, QStringLiteral("CPF/CNPJ do pagador"));
    // The name length differs per bank: Itaú passes 30, Banco do Brasil 37, Santander and Nordeste
    // 40. The address always starts at 275, so a shorter name leaves the positions between the
    // name and 275 untouched here.
    r.texto(235, tamanhoNome, p.nome);
    r.texto(275, 40, p.endereco);
    r.texto(315, 12, p.bairro);
    r.numero(327, 8, soNumeros(p.cep), QStringLiteral("CEP"));
    r.texto(335, 15, p.cidade);
    r.texto(350, 2, p.uf);
}

// Writes the fields from 111 to 218 that six of the layouts share. Sicredi and Sicoob write their
// own variants of these positions and do not call it.
void valoresComuns(Registro &r, const TituloRemessa &t, const QDate &hoje)
{
    r.texto(111, 10, documentoDoTitulo(t.titulo));
    r.data6(121, t.titulo.vencimento);
    r.valor(127, 13, t.titulo.valorCentavos, QStringLiteral("Valor do título"));
    // A title with an invalid issue date is sent as issued on the generation date.
    r.data6(151, t.titulo.emissao.isValid() ? t.titulo.emissao : hoje);
    r.fixo(157, "0000");
    r.valor(161, 13, t.jurosDia, QStringLiteral("Juros por dia"));
    r.fixo(174, "000000");
    // Positions 180-205 are zero-filled as one 26-digit number.
    r.numero(180, 26, 0, QString()); // discount and IOF
    r.valor(206, 13, t.abatimento, QStringLiteral("Abatimento"));
}

// ---- Bradesco
bool remessaBradesco(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                     int &registros, QString &erro)
{
    // Every remittance function follows the same order: header, one detail per item (plus any
    // optional record), then trailer, each passed through acrescentar. Each returns false as soon
    // as erro is non-empty after a record.
    const BancoConfig &b = d.banco;
    const bool sa = d.config.removerAcentos;
    const QDate hoje = d.geracao.date();
    Registro h(400, sa, erro);
    h.fixo(1, "01REMESSA01COBRANCA");
    // The company code is the agreement when one is set, otherwise the beneficiary code. Either
    // way it is written as a 20-position number.
    const QString codigo = soNumeros(b.convenio.trimmed().isEmpty() ? b.codcedente : b.convenio);
    h.numero(27, 20, codigo, QStringLiteral("Código da empresa"));
    h.texto(47, 30, d.beneficiario.nome);
    h.fixo(77, "237BRADESCO");
    h.data6(95, hoje);
    h.fixo(109, "MX");
    h.numero(111, 7, d.config.numero, QStringLiteral("Número da remessa"));
    acrescentar(saida, h, registros);
    for (const ItemRemessa &item : itens) {
        const TituloRemessa &t = *item.titulo;
        Registro r(400, sa, erro);
        r.fixo(1, "1");
        r.numero(2, 19, 0, QString()); // debit account: none
        r.fixo(21, "0");
        // item.nosso is expected to start with the two-digit wallet. The wallet goes into the
        // 3-position field here, and the rest of the string goes into 71-82 below.
        r.numero(22, 3, item.nosso.left(2), QStringLiteral("Carteira"));
        r.numero(25, 5, soNumeros(b.agencia), QStringLiteral("Agência"));
        r.numero(30, 7, soNumeros(b.conta), QStringLiteral("Conta"));
        r.texto(37, 1, b.digconta.trimmed());
        r.texto(38, 25, t.titulo.nossoNumero.trimmed());
        r.fixo(63, "000");
        // Fine: 2 marks a percentage, in hundredths, from the day after the due date.
        if (t.multaCentesimos > 0) {
            r.fixo(66, "2");
            // The rate is in hundredths of a percent, so multaCentesimos 200 becomes "0200",
            // meaning 2.00%.
            r.numero(67, 4, t.multaCentesimos, QStringLiteral("Multa"));
        } else {
            // Five zeros fill both the code in 66 and the rate in 67-70 when there is no fine.
            r.fixo(66, "00000");
        }
        r.texto(71, 12, item.nosso.mid(2));
        r.numero(83, 10, 0, QString());
        r.fixo(93, "2N"); // the client issues the slip; no automatic debit
        r.fixo(106, "2");
        r.fixo(109, "01");
        valoresComuns(r, t, hoje);
        r.fixo(140, "00000000");
        r.fixo(148, "01"); // duplicata
        r.fixo(150, "N");
        const QString doc = soNumeros(t.pagador.documento);
        r.numero(219, 2, tipoInscricao(doc), QString());
        r.numero(221, 14, doc, QStringLiteral("CPF/CNPJ do pagador"));
        r.texto(235, 40, t.pagador.nome);
        r.texto(275, 40, t.pagador.endereco);
        r.numero(327, 8, soNumeros(t.pagador.cep), QStringLiteral("CEP"));
        acrescentar(saida, r, registros);
        // Checked after the record is appended, so a record whose fields failed is still in saida
        // when false is returned.
        if (!erro.isEmpty())
            return false;
    }
    Registro tr(400, sa, erro);
    tr.fixo(1, "9");
    acrescentar(saida, tr, registros);
    return erro.isEmpty();
}

// ---- Itaú
QString dacContaItau(const BancoConfig &b)
{
    // A configured account digit is used as it is. Otherwise a modulo 10 digit is computed over
    // the agency padded to 4 and the account padded to 5. For example, agency "57" and account
    // "1234" give "0057" + "01234" = "005701234".
    if (!b.digconta.trimmed().isEmpty())
        return b.digconta.trimmed();
    return QString::number(modulo10(QString(soNumeros(b.agencia).rightJustified(4, u'0') +
                                            soNumeros(b.conta).rightJustified(5, u'0'))));
}

bool remessaItau(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                 int &registros, QString &erro)
{
    const BancoConfig &b = d.banco;
    const bool sa = d.config.removerAcentos;
    const QDate hoje = d.geracao.date();
    Registro h(400, sa, erro);
    h.fixo(1, "01REMESSA01COBRANCA");
    // The header's client block is agency 4, "00", account 5 and account digit, at 27-38. The
    // detail repeats the same block at 18-29.
    h.numero(27, 4, soNumeros(b.agencia), QStringLiteral("Agência"));
    h.fixo(31, "00");
    h.numero(33, 5, soNumeros(b.conta), QStringLiteral("Conta"));
    h.texto(38, 1, dacContaItau(b));
    h.texto(47, 30, d.beneficiario.nome);
    h.fixo(77, "341BANCO ITAU SA");
    h.data6(95, hoje);
    acrescentar(saida, h, registros);
    const QString inscricao = soNumeros(d.beneficiario.documento);
    for (const ItemRemessa &item : itens) {
        const TituloRemessa &t = *item.titulo;
        Registro r(400, sa, erro);
        r.fixo(1, "1");
        r.numero(2, 2, tipoInscricao(inscricao), QString());
        r.numero(4, 14, inscricao, QStringLiteral("CPF/CNPJ do beneficiário"));
        r.numero(18, 4, soNumeros(b.agencia), QStringLiteral("Agência"));
        r.fixo(22, "00");
        r.numero(24, 5, soNumeros(b.conta), QStringLiteral("Conta"));
        r.texto(29, 1, dacContaItau(b));
        r.fixo(34, "0000");
        r.texto(38, 25, t.titulo.nossoNumero.trimmed());
        // Printed as wallet 3, number 8, DAC.
        r.numero(63, 8, item.nosso.mid(3, 8), QStringLiteral("Nosso número"));
        r.numero(71, 13, 0, QString());
        r.numero(84, 3, item.nosso.left(3), QStringLiteral("Carteira"));
        r.fixo(108, "I01");
        valoresComuns(r, t, hoje);
        r.fixo(140, "34100000");
        r.fixo(148, "01");
        r.fixo(150, t.aceite ? "A" : "N");
        // Itaú's payer name takes 30 positions. The zeros at 386-393 are written after the payer
        // block.
        pagador(r, t.pagador, 30);
        r.fixo(386, "00000000");
        acrescentar(saida, r, registros);
        if (!erro.isEmpty())
            return false;
    }
    Registro tr(400, sa, erro);
    tr.fixo(1, "9");
    acrescentar(saida, tr, registros);
    return erro.isEmpty();
}

// ---- Banco do Brasil, agreements of 7 digits (record type 7)
bool remessaBB(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
               int &registros, QString &erro)
{
    const BancoConfig &b = d.banco;
    // Agreements of any other digit count are refused before any record is written, so saida stays
    // empty and registros stays 0.
    const QString convenio = soNumeros(b.convenio);
    if (convenio.size() != 7) {
        erro = QStringLiteral("Banco do Brasil: a remessa CNAB 400 é para convênios de 7 dígitos; "
                              "use CNAB 240.");
        return false;
    }
    const bool sa = d.config.removerAcentos;
    const QDate hoje = d.geracao.date();
    // Writes 14 positions: agency 4, its digit, account 8 and its digit. The header uses it at
    // 27-40, followed by zeros at 41-46. The detail uses it at 18-31, with the agreement right
    // after at 32.
    auto agenciaConta = [&b](Registro &r, int pos) {
        r.numero(pos, 4, soNumeros(b.agencia), QStringLiteral("Agência"));
        r.texto(pos + 4, 1, b.digagencia.trimmed());
        r.numero(pos + 5, 8, soNumeros(b.conta), QStringLiteral("Conta"));
        r.texto(pos + 13, 1, b.digconta.trimmed());
    };
    Registro h(400, sa, erro);
    h.fixo(1, "01REMESSA01COBRANCA");
    agenciaConta(h, 27);
    h.fixo(41, "000000");
    h.texto(47, 30, d.beneficiario.nome);
    h.fixo(77, "001BANCODOBRASIL");
    h.data6(95, hoje);
    h.numero(101, 7, d.config.numero, QStringLiteral("Número da remessa"));
    h.texto(130, 7, convenio);
    acrescentar(saida, h, registros);
    const QString inscricao = soNumeros(d.beneficiario.documento);
    for (const ItemRemessa &item : itens) {
        const TituloRemessa &t = *item.titulo;
        Registro r(400, sa, erro);
        r.fixo(1, "7");
        r.numero(2, 2, tipoInscricao(inscricao), QString());
        r.numero(4, 14, inscricao, QStringLiteral("CPF/CNPJ do beneficiário"));
        agenciaConta(r, 18);
        r.texto(32, 7, convenio);
        r.texto(39, 25, t.titulo.nossoNumero.trimmed());
        // The whole of item.nosso goes into one 17-position number.
        r.numero(64, 17, item.nosso, QStringLiteral("Nosso número"));
        r.fixo(81, "0000");
        // The wallet variation comes from the modalidade setting, and the wallet itself from
        // carteira in 107-108.
        r.numero(92, 3, soNumeros(b.modalidade), QStringLiteral("Variação da carteira"));
        r.fixo(95, "0000000");
        r.numero(107, 2, soNumeros(b.carteira), QStringLiteral("Carteira"));
        r.fixo(109, "01");
        valoresComuns(r, t, hoje);
        r.fixo(140, "0010000");
        r.fixo(148, "01");
        r.fixo(150, t.aceite ? "A" : "N");
        pagador(r, t.pagador, 37);
        acrescentar(saida, r, registros);
        // The fine record is appended after its detail and takes the next sequence number. A title
        // with a fine therefore uses two sequence numbers, and the trailer's number counts both.
        if (t.multaCentesimos > 0) {
            // Optional record 5, service "99": the fine, code 2 (percentage) from its date,
            // the rate with two decimals in 12 positions.
            Registro m(400, sa, erro);
            m.fixo(1, "599");
            m.fixo(4, "2");
            // With no explicit fine date, the fine starts the day after the due date.
            m.data6(5, t.dataMulta.isValid() ? t.dataMulta : t.titulo.vencimento.addDays(1));
            // The rate goes out as a plain 12-digit number, so 200 hundredths (2.00%) becomes
            // "000000000200".
            m.numero(11, 12, t.multaCentesimos, QStringLiteral("Multa"));
            acrescentar(saida, m, registros);
        }
        if (!erro.isEmpty())
            return false;
    }
    Registro tr(400, sa, erro);
    tr.fixo(1, "9");
    acrescentar(saida, tr, registros);
    return erro.isEmpty();
}

// ---- Santander: the transmission code in the header; record and value totals in the trailer
bool remessaSantander(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                      int &registros, QString &erro)
{
    const BancoConfig &b = d.banco;
    // A transmission code that is empty once reduced by soNumeros is refused before anything is
    // written.
    const QString transmissao = soNumeros(d.config.codigoTransmissao);
    if (transmissao.isEmpty()) {
        erro = QStringLiteral("Santander: informe o código de transmissão.");
        return false;
    }
    const bool sa = d.config.removerAcentos;
    const QDate hoje = d.geracao.date();
    Registro h(400, sa, erro);
    h.fixo(1, "01REMESSA01COBRANCA");
    h.numero(27, 20, transmissao, QStringLiteral("Código de transmissão"));
    h.texto(47, 30, d.beneficiario.nome);
    h.fixo(77, "033SANTANDER");
    h.data6(95, hoje);
    h.numero(101, 16, 0, QString());
    // The file version sits at 392-394, just before the sequence field at 395.
    h.numero(392, 3, d.config.versaoArquivo, QStringLiteral("Versão da remessa"));
    acrescentar(saida, h, registros);
    const QString inscricao = soNumeros(d.beneficiario.documento);
    // The running sum of title values is kept for the trailer. It adds each title after its record
    // is appended.
    Centavos total;
    for (const ItemRemessa &item : itens) {
        const TituloRemessa &t = *item.titulo;
        Registro r(400, sa, erro);
        r.fixo(1, "1");
        r.numero(2, 2, tipoInscricao(inscricao), QString());
        r.numero(4, 14, inscricao, QStringLiteral("CPF/CNPJ do beneficiário"));
        r.numero(18, 4, soNumeros(b.agencia), QStringLiteral("Agência"));
        r.numero(22, 8, soNumeros(b.conta), QStringLiteral("Conta movimento"));
        r.numero(30, 8, soNumeros(b.conta), QStringLiteral("Conta cobrança"));
        r.texto(38, 25, t.titulo.nossoNumero.trimmed());
        r.numero(63, 8, item.nosso, QStringLiteral("Nosso número"));
        // Fourteen characters covering 71-84, with a blank at position 77.
        r.fixo(71, "000000 0000000");
        r.numero(85, 13, 0, QString());
        // Zeros are written at 102-107 first, so that the fine date below can overwrite them only
        // when there is a fine.
        r.fixo(102, "000000");
        if (t.multaCentesimos > 0) {
            // Fine "4": percentage in 79-82 from the date in 102-107.
            r.fixo(78, "4");
            r.numero(79, 4, t.multaCentesimos, QStringLiteral("Multa"));
            // The date defaults to the day after the due date, as in the Banco do Brasil fine
            // record.
            r.data6(102, t.dataMulta.isValid() ? t.dataMulta : t.titulo.vencimento.addDays(1));
        }
        r.fixo(108, "501"); // simple registered collection, new title
        valoresComuns(r, t, hoje);
        r.fixo(140, "03300000");
        r.fixo(148, "01");
        r.fixo(150, t.aceite ? "A" : "N");
        pagador(r, t.pagador, 40);
        r.fixo(392, "00");
        acrescentar(saida, r, registros);
        total = total + t.titulo.valorCentavos;
        if (!erro.isEmpty())
            return false;
    }
    Registro tr(400, sa, erro);
    tr.fixo(1, "9");
    // The count includes the trailer itself: a header and 3 details leave registros at 4, so 5 is
    // written. acrescentar then stamps the same 5 as the sequence.
    tr.numero(2, 6, registros + 1, QStringLiteral("Quantidade de registros"));
    // The total is the sum of the title values, without interest, discount or abatement.
    tr.valor(8, 13, total, QStringLiteral("Valor total"));
    tr.numero(21, 374, 0, QString());
    acrescentar(saida, tr, registros);
    return erro.isEmpty();
}

// ---- Banrisul: agency and beneficiary code of 13 positions identify the client
bool remessaBanrisul(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                     int &registros, QString &erro)
{
    const BancoConfig &b = d.banco;
    const bool sa = d.config.removerAcentos;
    const QDate hoje = d.geracao.date();
    // The 13-position code is agency padded to 4, beneficiary code padded to 7 and digit padded to
    // 2. For example, "12", "345" and "6" give "0012" + "0000345" + "06" = "0012000034506". Both
    // the header and each detail carry it.
    const QString codigo = soNumeros(b.agencia).rightJustified(4, u'0') +
                           soNumeros(b.codcedente).rightJustified(7, u'0') +
                           soNumeros(b.digconta).rightJustified(2, u'0');
    Registro h(400, sa, erro);
    h.fixo(1, "01REMESSA");
    h.numero(27, 13, codigo, QStringLiteral("Código do beneficiário"));
    h.texto(47, 30, d.beneficiario.nome);
    h.fixo(77, "041BANRISUL");
    h.data6(95, hoje);
    acrescentar(saida, h, registros);
    Centavos total;
    for (const ItemRemessa &item : itens) {
        const TituloRemessa &t = *item.titulo;
        Registro r(400, sa, erro);
        r.fixo(1, "1");
        r.numero(18, 13, codigo, QStringLiteral("Código do beneficiário"));
        r.texto(38, 25, t.titulo.nossoNumero.trimmed());
        // The whole of item.nosso goes into 10 positions.
        r.numero(63, 10, item.nosso, QStringLiteral("Nosso número")); // 8 and the double digit
        r.fixo(108, "101"); // simple collection, new title
        valoresComuns(r, t, hoje);
        r.fixo(140, "041");
        r.fixo(148, "08"); // kind of document: the bank does not issue the slip
        r.fixo(150, t.aceite ? "A" : "N");
        // Interest per day: code 0 then the value in 12 positions.
        r.fixo(161, "0");
        r.valor(162, 12, t.jurosDia, QStringLiteral("Juros por dia"));
        const QString doc = soNumeros(t.pagador.documento);
        r.numero(219, 2, tipoInscricao(doc), QString());
        r.numero(221, 14, doc, QStringLiteral("CPF/CNPJ do pagador"));
        // The name takes 35 positions, and the payer fields are written here rather than through
        // pagador, which has no 35 case and also writes district at 315.
        r.texto(235, 35, t.pagador.nome);
        r.texto(275, 40, t.pagador.endereco);
        r.fixo(322, "00000");
        r.numero(327, 8, soNumeros(t.pagador.cep), QStringLiteral("CEP"));
        r.texto(335, 15, t.pagador.cidade);
        r.texto(350, 2, t.pagador.uf);
        r.fixo(352, "0000");
        r.numero(357, 13, 0, QString());
        r.fixo(370, "00");
        acrescentar(saida, r, registros);
        total = total + t.titulo.valorCentavos;
        if (!erro.isEmpty())
            return false;
    }
    Registro tr(400, sa, erro);
    tr.fixo(1, "9");
    // Banrisul's trailer carries only the value total at 28-40, not the record count.
    tr.valor(28, 13, total, QStringLiteral("Valor total"));
    acrescentar(saida, tr, registros);
    return erro.isEmpty();
}

// ---- Banco do Nordeste
bool remessaNordeste(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                     int &registros, QString &erro)
{
    const BancoConfig &b = d.banco;
    const bool sa = d.config.removerAcentos;
    const QDate hoje = d.geracao.date();
    // Writes 14 positions: agency 4, "00", account 7 and a one-digit account digit taken as a
    // number. The header uses it at 27-40 and the detail at 18-31.
    auto agenciaConta = [&b](Registro &r, int pos) {
        r.numero(pos, 4, soNumeros(b.agencia), QStringLiteral("Agência"));
        r.fixo(pos + 4, "00");
        r.numero(pos + 6, 7, soNumeros(b.conta), QStringLiteral("Conta"));
        r.numero(pos + 13, 1, soNumeros(b.digconta), QStringLiteral("Dígito da conta"));
    };
    Registro h(400, sa, erro);
    h.fixo(1, "01REMESSA01COBRANCA");
    agenciaConta(h, 27);
    h.texto(47, 30, d.beneficiario.nome);
    h.fixo(77, "004B.DO NORDESTE");
    h.data6(95, hoje);
    acrescentar(saida, h, registros);
    const QString inscricao = soNumeros(d.beneficiario.documento);
    for (const ItemRemessa &item : itens) {
        const TituloRemessa &t = *item.titulo;
        Registro r(400, sa, erro);
        r.fixo(1, "1");
        r.numero(2, 2, tipoInscricao(inscricao), QString());
        r.numero(4, 14, inscricao, QStringLiteral("CPF/CNPJ do beneficiário"));
        agenciaConta(r, 18);
        r.fixo(32, "00");
        r.texto(38, 25, t.titulo.nossoNumero.trimmed());
        // The whole of item.nosso goes into 8 positions.
        r.numero(63, 8, item.nosso, QStringLiteral("Nosso número")); // 7 and the digit
        r.numero(71, 10, 0, QString());
        r.fixo(81, "000000");
        r.numero(87, 13, 0, QString());
        // Only the last digit of the wallet setting fits the one-position field.
        r.numero(108, 1, soNumeros(b.carteira).right(1), QStringLiteral("Carteira"));
        r.fixo(109, "01");
        valoresComuns(r, t, hoje);
        r.fixo(140, "0040000");
        r.fixo(148, "01");
        r.fixo(150, t.aceite ? "A" : "N");
        pagador(r, t.pagador, 40);
        r.fixo(392, "000");
        acrescentar(saida, r, registros);
        if (!erro.isEmpty())
            return false;
    }
    Registro tr(400, sa, erro);
    tr.fixo(1, "9");
    acrescentar(saida, tr, registros);
    return erro.isEmpty();
}

// ---- Sicredi: dates of the header in AAAAMMDD, letters for the title's kinds
bool remessaSicredi(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                    int &registros, QString &erro)
{
    const BancoConfig &b = d.banco;
    const bool sa = d.config.removerAcentos;
    const QDate hoje = d.geracao.date();
    // The beneficiary code goes to the header at 27-31 and again to the trailer at 6-10.
    const QString codigo = soNumeros(b.codcedente);
    const QString inscricao = soNumeros(d.beneficiario.documento);
    Registro h(400, sa, erro);
    h.fixo(1, "01REMESSA01COBRANCA");
    h.numero(27, 5, codigo, QStringLiteral("Código do beneficiário"));
    h.numero(32, 14, inscricao, QStringLiteral("CPF/CNPJ do beneficiário"));
    h.fixo(77, "748SICREDI");
    // Sicredi's header date is 8 characters at 95-102, not the 6-character date the other banks
    // use there.
    h.texto(95, 8, hoje.toString(QStringLiteral("yyyyMMdd")));
    h.numero(111, 7, d.config.numero, QStringLiteral("Número da remessa"));
    h.fixo(391, "2.00");
    acrescentar(saida, h, registros);
    for (const ItemRemessa &item : itens) {
        const TituloRemessa &t = *item.titulo;
        Registro r(400, sa, erro);
        // Registered, simple wallet, normal slip; then currency, discount and interest as
        // values.
        r.fixo(1, "1AAA");
        r.fixo(17, "AAA");
        // The whole of item.nosso goes into 48-56.
        r.numero(48, 9, item.nosso, QStringLiteral("Nosso número"));
        r.texto(63, 8, hoje.toString(QStringLiteral("yyyyMMdd"))); // date of the instruction
        r.fixo(72, "N");
        r.fixo(74, "B"); // printed by the beneficiary
        r.numero(75, 4, 0, QString());
        r.numero(83, 10, 0, QString());
        // Written even with no fine, as "0000". 200 hundredths becomes "0200".
        r.numero(93, 4, t.multaCentesimos, QStringLiteral("Multa")); // percentage, 2 decimals
        r.fixo(109, "01");
        r.texto(111, 10, documentoDoTitulo(t.titulo));
        r.data6(121, t.titulo.vencimento);
        r.valor(127, 13, t.titulo.valorCentavos, QStringLiteral("Valor do título"));
        r.fixo(149, "A"); // duplicata mercantil por indicação
        r.fixo(150, t.aceite ? "S" : "N");
        r.data6(151, t.titulo.emissao.isValid() ? t.titulo.emissao : hoje);
        r.fixo(157, "0000");
        r.valor(161, 13, t.jurosDia, QStringLiteral("Juros por dia"));
        r.fixo(174, "000000");
        r.numero(180, 26, 0, QString());
        r.valor(206, 13, t.abatimento, QStringLiteral("Abatimento"));
        const QString doc = soNumeros(t.pagador.documento);
        // The inscription kind takes a single position here, with "0" in 220, instead of the two
        // positions used by the other banks.
        r.numero(219, 1, tipoInscricao(doc), QString());
        r.fixo(220, "0");
        r.numero(221, 14, doc, QStringLiteral("CPF/CNPJ do pagador"));
        r.texto(235, 40, t.pagador.nome);
        r.texto(275, 40, t.pagador.endereco);
        r.numero(315, 11, 0, QString());
        r.numero(327, 8, soNumeros(t.pagador.cep), QStringLiteral("CEP"));
        r.numero(335, 5, 0, QString());
        acrescentar(saida, r, registros);
        if (!erro.isEmpty())
            return false;
    }
    Registro tr(400, sa, erro);
    // The trailer opens with "9", "1" and the bank code 748, followed by the beneficiary code at
    // 6-10.
    tr.fixo(1, "91748");
    tr.numero(6, 5, codigo, QStringLiteral("Código do beneficiário"));
    acrescentar(saida, tr, registros);
    return erro.isEmpty();
}

// ---- Sicoob: cooperative and client code with their digits, the number with its digit
bool remessaSicoob(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                   int &registros, QString &erro)
{
    const BancoConfig &b = d.banco;
    const bool sa = d.config.removerAcentos;
    const QDate hoje = d.geracao.date();
    Registro h(400, sa, erro);
    h.fixo(1, "01REMESSA01COBRANCA");
    // The cooperative goes to the header at 27-30, and in each detail at 18-21 and again at
    // 143-146 with its digit.
    h.numero(27, 4, soNumeros(b.agencia), QStringLiteral("Cooperativa"));
    // 31, the prefix's digit, stays blank in the remittance header.
    h.numero(32, 8, soNumeros(b.codcedente), QStringLiteral("Código do cliente"));
    h.numero(40, 1, soNumeros(b.digconta), QStringLiteral("Dígito do código do cliente"));
    h.texto(47, 30, d.beneficiario.nome);
    h.fixo(77, "756BANCOOBCED");
    h.data6(95, hoje);
    h.numero(101, 7, d.config.numero, QStringLiteral("Número da remessa"));
    acrescentar(saida, h, registros);
    const QString inscricao = soNumeros(d.beneficiario.documento);
    for (const ItemRemessa &item : itens) {
        const TituloRemessa &t = *item.titulo;
        Registro r(400, sa, erro);
        r.fixo(1, "1");
        r.numero(2, 2, tipoInscricao(inscricao), QString());
        r.numero(4, 14, inscricao, QStringLiteral("CPF/CNPJ do beneficiário"));
        r.numero(18, 4, soNumeros(b.agencia), QStringLiteral("Cooperativa"));
        r.numero(22, 1, soNumeros(b.digagencia), QStringLiteral("Dígito da cooperativa"));
        r.numero(23, 8, soNumeros(b.conta), QStringLiteral("Conta"));
        r.numero(31, 1, soNumeros(b.digconta), QStringLiteral("Dígito da conta"));
        r.fixo(32, "000000");
        r.texto(38, 25, t.titulo.nossoNumero.trimmed());
        // The whole of item.nosso goes into 63-74, and the instalment number follows at 75-76.
        r.numero(63, 12, item.nosso, QStringLiteral("Nosso número"));
        r.numero(75, 2, t.titulo.parcela, QStringLiteral("Parcela"));
        r.fixo(77, "00");
        r.fixo(86, "0000000000000000");
        r.fixo(106, "2");
        r.numero(107, 2, soNumeros(b.modalidade), QStringLiteral("Modalidade"));
        r.fixo(109, "01");
        r.texto(111, 10, documentoDoTitulo(t.titulo));
        r.data6(121, t.titulo.vencimento);
        r.valor(127, 13, t.titulo.valorCentavos, QStringLiteral("Valor do título"));
        r.fixo(140, "756");
        r.numero(143, 4, soNumeros(b.agencia), QStringLiteral("Cooperativa"));
        r.numero(147, 1, soNumeros(b.digagencia), QStringLiteral("Dígito da cooperativa"));
        r.fixo(148, "01");
        // Acceptance is written as a digit here ("1" or "0"), while the other banks use a letter.
        r.fixo(150, t.aceite ? "1" : "0");
        r.data6(151, t.titulo.emissao.isValid() ? t.titulo.emissao : hoje);
        r.fixo(157, "0000");
        // Rates with four decimals: interest per month (the layout has no value per day, so
        // thirty days of it over the title's value) and the fine.
        const qint64 valor = t.titulo.valorCentavos.value();
        const qint64 taxaMensal =
            valor > 0 ? (t.jurosDia.value() * 30 * 1000000 + valor / 2) / valor : 0;
        r.numero(161, 6, taxaMensal, QStringLiteral("Juros ao mês"));
        // The fine in hundredths is scaled to four decimals, so 200 (2.00%) becomes 20000.
        r.numero(167, 6, t.multaCentesimos * 100, QStringLiteral("Multa"));
        r.fixo(173, "2");
        r.fixo(174, "000000");
        r.numero(180, 13, 0, QString());
        r.fixo(193, "9");
        r.numero(194, 12, 0, QString());
        r.valor(206, 13, t.abatimento, QStringLiteral("Abatimento"));
        const QString doc = soNumeros(t.pagador.documento);
        r.numero(219, 2, tipoInscricao(doc), QString());
        r.numero(221, 14, doc, QStringLiteral("CPF/CNPJ do pagador"));
        r.texto(235, 40, t.pagador.nome);
        // The address takes 37 positions so that the district fits at 312-326 before the CEP at
        // 327.
        r.texto(275, 37, t.pagador.endereco);
        r.texto(312, 15, t.pagador.bairro);
        r.numero(327, 8, soNumeros(t.pagador.cep), QStringLiteral("CEP"));
        r.texto(335, 15, t.pagador.cidade);
        r.texto(350, 2, t.pagador.uf);
        r.fixo(392, "00");
        acrescentar(saida, r, registros);
        if (!erro.isEmpty())
            return false;
    }
    Registro tr(400, sa, erro);
    tr.fixo(1, "9");
    acrescentar(saida, tr, registros);
    return erro.isEmpty();
}

// ---- Return files: where each bank puts the title's fields in its detail record.

// The nosso número as the slip prints it, where the return carries all of its parts; a field
// of another shape comes back as it is, trimmed.
QString nossoItau(QByteArrayView l)
{
    // Wallet 83-85, number 63-70, its DAC 94.
    const QString carteira = QString::fromLatin1(l.sliced(82, 3));
    const QString numero = QString::fromLatin1(l.sliced(62, 8));
    const QString dac = QString::fromLatin1(l.sliced(93, 1));
    if (!soDigitos(carteira) || !soDigitos(numero) || !soDigitos(dac))
        return numero.trimmed();
    // For example, wallet "175", number "12345678" and DAC "9" give "175/12345678-9".
    return carteira + u'/' + numero + u'-' + dac;
}

QString nossoSicoob(QByteArrayView l)
{
    // 63-74: the number and its digit in 12; the slip prints 7 and the digit.
    const QString t = QString::fromLatin1(l.sliced(62, 12));
    // The last 8 of the 12 characters (7 digits and the digit) are passed to nossoComDigito. A
    // field that is not all digits comes back trimmed.
    return soDigitos(t) ? nossoComDigito(t.right(8)) : t.trimmed();
}

QString nossoSicredi(QByteArrayView l)
{
    // 48-62, unedited: year 2, byte and sequence 6, digit.
    const QString t = QString::fromLatin1(l.sliced(47, 15)).trimmed();
    // Only a trimmed field of exactly 9 digits is edited. It becomes the first two digits, a
    // slash, and nossoComDigito applied to the remaining 7. For example, "241000015" becomes "24/"
    // followed by nossoComDigito("1000015").
    if (t.size() != 9 || !soDigitos(t))
        return t;
    return t.left(2) + u'/' + nossoComDigito(t.mid(2));
}

// Describes where one bank's return detail keeps each field. Positions are numbered from 1, as in
// the comments on the layouts, and retorno400 reads every detail through one entry of this table.
struct Posicoes400
{
    // The bank code compared with the return's bank in posicoesDo.
    const char *banco;
    // The first byte that marks a title detail. Lines with any other first byte, other than header
    // or trailer, are skipped.
    char tipoDetalhe;
    // Start and length of the nosso número, used only when nossoImpresso is null.
    int nosso, tamNosso;
    int documento, tamDocumento;
    // Start and length of the fee. Banco do Brasil and Sicoob use 182 with 7 positions, the others
    // 176 with 13.
    int tarifa, tamTarifa;
    int juros;       // interest (and fine where the bank adds them), 13 positions
    int multa;       // the fine in a field of its own, 13 positions; 0 when none
    int dataCredito; // DDMMAA, or AAAAMMDD when `credito8`
    bool credito8;
    QString (*nossoImpresso)(QByteArrayView linha); // null: the field as it is
};

// One entry per bank that retorno400 accepts. The order does not matter because posicoesDo matches
// on the code. Banks absent here get an error from retorno400.
const Posicoes400 posicoes[] = {
    {"237", '1', 71, 12, 117, 10, 176, 13, 267, 0, 296, false, nullptr},
    {"341", '1', 63, 8, 117, 10, 176, 13, 267, 0, 296, false, nossoItau},
    {"001", '7', 64, 17, 117, 10, 182, 7, 267, 0, 176, false, nullptr},
    {"033", '1', 63, 8, 117, 10, 176, 13, 267, 0, 296, false, nullptr},
    {"041", '1', 63, 10, 117, 10, 176, 13, 267, 0, 296, false, nullptr},
    {"004", '1', 63, 8, 117, 10, 176, 13, 267, 0, 296, false, nullptr},
    // Sicoob: the fine comes as "outros recebimentos".
    {"756", '1', 63, 12, 117, 10, 182, 7, 267, 280, 176, false, nossoSicoob},
    // Sicredi: the nosso número unedited in 15 positions, the credit date as AAAAMMDD.
    {"748", '1', 48, 15, 117, 10, 176, 13, 267, 280, 329, true, nossoSicredi},
};

const Posicoes400 *posicoesDo(const QString &banco)
{
    // A linear search. The returned pointer points into the static table and stays valid for the
    // whole run.
    for (const Posicoes400 &p : posicoes) {
        if (banco == QLatin1String(p.banco))
            return &p;
    }
    return nullptr;
}

using Textos = QHash<QString, QString>;

QString textoOcorrencia400(const QString &banco, const QString &codigo)
{
    // Codes the banks share in meaning; each bank's manual has many more.
    static const Textos comuns = {
        {QStringLiteral("02"), QStringLiteral("Entrada Confirmada")},
        {QStringLiteral("03"), QStringLiteral("Entrada Rejeitada")},
        {QStringLiteral("06"), QStringLiteral("Liquidação Normal")},
        {QStringLiteral("09"), QStringLiteral("Baixa")},
        {QStringLiteral("12"), QStringLiteral("Abatimento Concedido")},
        {QStringLiteral("13"), QStringLiteral("Abatimento Cancelado")},
        {QStringLiteral("14"), QStringLiteral("Vencimento Alterado")},
    };
    static const Textos bradesco = {
        {QStringLiteral("10"), QStringLiteral("Baixado conforme instruções da Agência")},
        {QStringLiteral("11"), QStringLiteral("Em Ser")},
        {QStringLiteral("15"), QStringLiteral("Liquidação em Cartório")},
        {QStringLiteral("17"), QStringLiteral("Liquidação após baixa ou Título não registrado")},
        {QStringLiteral("28"), QStringLiteral("Débito de tarifas/custas")},
    };
    static const Textos itau = {
        {QStringLiteral("07"), QStringLiteral("Liquidação Parcial")},
        {QStringLiteral("08"), QStringLiteral("Liquidação em Cartório")},
        {QStringLiteral("09"), QStringLiteral("Baixa Simples")},
        {QStringLiteral("10"), QStringLiteral("Baixa por Ter Sido Liquidado")},
        {QStringLiteral("15"), QStringLiteral("Baixas Rejeitadas")},
        {QStringLiteral("16"), QStringLiteral("Instruções Rejeitadas")},
        {QStringLiteral("28"), QStringLiteral("Tarifa de Relação das Liquidações")},
        {QStringLiteral("32"), QStringLiteral("Baixa por Ter Sido Protestado")},
    };
    static const Textos bb = {
        {QStringLiteral("05"), QStringLiteral("Liquidado sem registro")},
        {QStringLiteral("07"), QStringLiteral("Liquidação por Conta/Parcial")},
        {QStringLiteral("10"), QStringLiteral("Baixa Solicitada")},
        {QStringLiteral("15"), QStringLiteral("Liquidação em Cartório")},
        {QStringLiteral("28"), QStringLiteral("Débito de Tarifas/Custas")},
    };
    static const Textos sicredi = {
        {QStringLiteral("07"), QStringLiteral("Intenção de Pagamento")},
        {QStringLiteral("09"), QStringLiteral("Baixado Automaticamente via Arquivo")},
        {QStringLiteral("10"), QStringLiteral("Baixado Conforme Instruções da Cooperativa")},
        {QStringLiteral("15"), QStringLiteral("Liquidação em Cartório")},
        {QStringLiteral("17"), QStringLiteral("Liquidação Após Baixa")},
        {QStringLiteral("19"),
         QStringLiteral("Confirmação de Recebimento de Instrução de Protesto")},
        {QStringLiteral("23"), QStringLiteral("Entrada de Título em Cartório")},
        {QStringLiteral("24"), QStringLiteral("Entrada Rejeitada por CEP Irregular")},
        {QStringLiteral("27"), QStringLiteral("Baixa Rejeitada")},
        {QStringLiteral("28"), QStringLiteral("Tarifa")},
        {QStringLiteral("29"), QStringLiteral("Rejeição do Pagador")},
        {QStringLiteral("30"), QStringLiteral("Alteração Rejeitada")},
        {QStringLiteral("32"), QStringLiteral("Instrução Rejeitada")},
    };
    static const Textos sicoob = {
        {QStringLiteral("02"), QStringLiteral("Confirmação de Entrada de Título")},
        {QStringLiteral("05"), QStringLiteral("Liquidação Sem Registro")},
        {QStringLiteral("09"), QStringLiteral("Baixa de Título")},
        {QStringLiteral("10"), QStringLiteral("Baixa Solicitada")},
        {QStringLiteral("11"), QStringLiteral("Títulos em Ser")},
        {QStringLiteral("14"), QStringLiteral("Alteração de Vencimento")},
        {QStringLiteral("15"), QStringLiteral("Liquidação em Cartório")},
        {QStringLiteral("23"), QStringLiteral("Encaminhado a Protesto")},
        {QStringLiteral("27"), QStringLiteral("Confirmação de Alteração de Dados")},
    };
    static const Textos nenhum;
    // Santander, Banrisul and Nordeste have no table of their own and use only the common texts.
    const Textos &proprios = banco == u"237"   ? bradesco
                             : banco == u"341" ? itau
                             : banco == u"001" ? bb
                             : banco == u"748" ? sicredi
                             : banco == u"756" ? sicoob
                                               : nenhum;
    // Looks up the bank's own text first, then the common one. A code in neither becomes
    // "Ocorrência" followed by the code, so Bradesco "99" becomes "Ocorrência 99".
    const QString texto = proprios.value(codigo, comuns.value(codigo));
    return texto.isEmpty() ? QStringLiteral("Ocorrência %1").arg(codigo) : texto;
}

} // namespace

bool remessa400(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                int &registros, QString &erro)
{
    // A capacity hint: each record is 400 characters plus CR LF, and two more records are counted
    // for header and trailer. Banco do Brasil fine records are not counted, so the buffer may
    // still grow.
    saida.reserve((itens.size() + 2) * 402);
    // The count starts at 0 so that acrescentar numbers the header 1, whatever the caller passed
    // in.
    registros = 0;
    if (d.codigoBanco == u"237")
        return remessaBradesco(d, itens, saida, registros, erro);
    if (d.codigoBanco == u"341")
        return remessaItau(d, itens, saida, registros, erro);
    if (d.codigoBanco == u"001")
        return remessaBB(d, itens, saida, registros, erro);
    if (d.codigoBanco == u"033")
        return remessaSantander(d, itens, saida, registros, erro);
    if (d.codigoBanco == u"041")
        return remessaBanrisul(d, itens, saida, registros, erro);
    if (d.codigoBanco == u"004")
        return remessaNordeste(d, itens, saida, registros, erro);
    if (d.codigoBanco == u"748")
        return remessaSicredi(d, itens, saida, registros, erro);
    if (d.codigoBanco == u"756")
        return remessaSicoob(d, itens, saida, registros, erro);
    // An unknown bank code writes nothing to saida and returns false with the code in the message.
    erro = QStringLiteral("Remessa CNAB 400 não disponível para o banco %1.").arg(d.codigoBanco);
    return false;
}

void retorno400(const QList<QByteArrayView> &linhas, Retorno &r)
{
    // Posicoes400 is chosen by the bank already set on r. An unknown bank sets the error before
    // any line is read.
    const Posicoes400 *p = posicoesDo(r.banco);
    if (!p) {
        r.erro =
            QStringLiteral("Linha 1: retorno CNAB 400 do banco %1 não disponível.").arg(r.banco);
        return;
    }
    r.titulos.reserve(linhas.size());
    // The first and last lines are taken as header and trailer and are not read. With fewer than
    // three lines, no title is produced.
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const QByteArrayView linha = linhas[i];
        // The line number in messages counts from 1, so index i is reported as line i+1.
        const LinhaRetorno l(linha, int(i + 1), r.erro);
        // A header or trailer between the first and last line stops the reading with an error.
        // Titles already appended stay in r.titulos.
        if (linha[0] == '0' || linha[0] == '9') {
            l.falha(QStringLiteral("registro de cabeçalho ou final fora do lugar."));
            return;
        }
        if (linha[0] != p->tipoDetalhe)
            continue; // records of other kinds (messages, PIX) carry no title
        TituloRetorno t;
        t.nossoNumero = p->nossoImpresso ? p->nossoImpresso(linha) : l.texto(p->nosso, p->tamNosso);
        t.numeroDocumento = l.texto(p->documento, p->tamDocumento);
        t.ocorrencia = l.texto(109, 2);
        t.ocorrenciaTexto = textoOcorrencia400(r.banco, t.ocorrencia);
        // The fields are read in order and the first failure stops the whole return. The fields
        // not chosen by the table sit at the same positions for every bank.
        if (!l.data6(111, t.dataOcorrencia, QStringLiteral("Data da ocorrência")) ||
            !l.data6(147, t.vencimento, QStringLiteral("Vencimento")) ||
            !l.valor(153, 13, t.valorDocumento, QStringLiteral("Valor do título")) ||
            !l.valor(p->tarifa, p->tamTarifa, t.tarifa, QStringLiteral("Tarifa")) ||
            !l.valor(228, 13, t.abatimento, QStringLiteral("Abatimento")) ||
            !l.valor(241, 13, t.desconto, QStringLiteral("Desconto")) ||
            !l.valor(254, 13, t.valorPago, QStringLiteral("Valor pago")) ||
            !l.valor(p->juros, 13, t.jurosMulta, QStringLiteral("Juros de mora")))
            return;
        Centavos multa;
        // Only Sicoob and Sicredi have a separate fine field. For the others, multa stays
        // default-constructed and the sum below keeps jurosMulta as read.
        if (p->multa > 0 && !l.valor(p->multa, 13, multa, QStringLiteral("Multa")))
            return;
        t.jurosMulta = t.jurosMulta + multa;
        // Sicredi's credit date is read as 8 digits, while all the other banks use a 6-digit date.
        if (!(p->credito8
                  ? l.dataAAAAMMDD(p->dataCredito, t.dataCredito, QStringLiteral("Data do crédito"))
                  : l.data6(p->dataCredito, t.dataCredito, QStringLiteral("Data do crédito"))))
            return;
        r.titulos.append(std::move(t));
    }
}

} // namespace navelo::cobranca::detalhe
