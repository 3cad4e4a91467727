// CNAB 240 (FEBRABAN): file header, lot header, segments P and Q per title, lot and file
// trailers; return segments T and U. The banks differ in the agreement and account block of
// the headers and in how the title's account and nosso número fill segment P.
#include "cnabregistro.h"
#include "digitos.h"

#include <QHash>

namespace navelo::cobranca::detalhe {

namespace {

struct Contexto
{
    const DadosRemessa &d;
    QString &erro;
};

// Agency 5 + digit, account 12 + digit, agency/account digit: 20 positions from `pos`.
void contaFebraban(Registro &r, int pos, const BancoConfig &b, const QString &conta,
                   const QString &digConta)
{
    r.numero(pos, 5, soNumeros(b.agencia), QStringLiteral("Agência"));
    r.texto(pos + 5, 1, b.digagencia.trimmed());
    r.numero(pos + 6, 12, soNumeros(conta), QStringLiteral("Conta"));
    r.texto(pos + 18, 1, digConta.trimmed());
}

void contaFebraban(Registro &r, int pos, const BancoConfig &b)
{
    contaFebraban(r, pos, b, b.conta, b.digconta);
}

// ---- Banco do Brasil: agreement of 9, "0014" (charging), wallet, wallet variation.
void empresaBB(Registro &r, int pos, const Contexto &c, bool)
{
    const BancoConfig &b = c.d.banco;
    r.numero(pos, 9, soNumeros(b.convenio), QStringLiteral("Convênio"));
    r.fixo(pos + 9, "0014");
    r.numero(pos + 13, 2, soNumeros(b.carteira), QStringLiteral("Carteira"));
    r.numero(pos + 15, 3, soNumeros(b.modalidade), QStringLiteral("Variação da carteira"));
    contaFebraban(r, pos + 20, b);
}

void tituloBB(Registro &r, const Contexto &c, const QString &nosso, int)
{
    contaFebraban(r, 18, c.d.banco);
    r.texto(38, 20, nosso);
    // Wallet 17 is the bank's "cobrança direta especial", code 7.
    r.fixo(58, soNumeros(c.d.banco.carteira).toInt() == 17 ? "7" : "1");
}

// ---- Caixa (SIGCB): the beneficiary code stands where the account would.
void empresaCaixa(Registro &r, int pos, const Contexto &c, bool lote)
{
    const BancoConfig &b = c.d.banco;
    const QString codigo = soNumeros(b.codcedente);
    int p = pos;
    if (lote) {
        r.numero(p, 6, codigo, QStringLiteral("Código cedente"));
        r.numero(p + 6, 14, 0, QString());
    } else {
        r.numero(p, 20, 0, QString());
    }
    p += 20;
    r.numero(p, 5, soNumeros(b.agencia), QStringLiteral("Agência"));
    r.texto(p + 5, 1, b.digagencia.trimmed());
    r.numero(p + 6, 6, codigo, QStringLiteral("Código cedente"));
    r.numero(p + 12, 8, 0, QString()); // the bank's personalised model and reserved digits
}

void tituloCaixa(Registro &r, const Contexto &c, const QString &nosso, int)
{
    const BancoConfig &b = c.d.banco;
    r.numero(18, 5, soNumeros(b.agencia), QStringLiteral("Agência"));
    r.texto(23, 1, b.digagencia.trimmed());
    r.numero(24, 6, soNumeros(b.codcedente), QStringLiteral("Código cedente"));
    r.numero(30, 11, 0, QString());
    // Modality "14" (registered, issued by the beneficiary) and the 15 digits.
    r.numero(41, 17, nosso.left(17), QStringLiteral("Nosso número"));
    r.fixo(58, "1");
    r.fixo(60, "2"); // kind of document, as the bank's table gives it
    r.fixo(62, "0"); // the beneficiary delivers the slip
    r.fixo(106, "0");
    r.texto(74, 4, QString()); // after the document number of 11: the bank's own
}

// ---- Bradesco: the company code in the agreement field.
void empresaBradesco(Registro &r, int pos, const Contexto &c, bool)
{
    const BancoConfig &b = c.d.banco;
    const QString codigo = soNumeros(b.convenio.trimmed().isEmpty() ? b.codcedente : b.convenio);
    r.numero(pos, 20, codigo, QStringLiteral("Código da empresa"));
    contaFebraban(r, pos + 20, b);
}

void tituloBradesco(Registro &r, const Contexto &c, const QString &nosso, int)
{
    contaFebraban(r, 18, c.d.banco);
    // Wallet in 3, five zeros, the number of 11 and its digit ("P" for remainder 1).
    r.numero(38, 3, nosso.left(2), QStringLiteral("Carteira"));
    r.numero(41, 5, 0, QString());
    r.texto(46, 12, nosso.mid(2));
    r.fixo(58, "1");
}

// ---- Itaú: agency 4 and account 5 with the account's DAC, zeros between.
QString dacItau(const BancoConfig &b)
{
    if (!b.digconta.trimmed().isEmpty())
        return b.digconta.trimmed();
    return QString::number(modulo10(QString(soNumeros(b.agencia).rightJustified(4, u'0') +
                                            soNumeros(b.conta).rightJustified(5, u'0'))));
}

void contaItau(Registro &r, int pos, const BancoConfig &b)
{
    r.fixo(pos, "0");
    r.numero(pos + 1, 4, soNumeros(b.agencia), QStringLiteral("Agência"));
    r.numero(pos + 6, 7, 0, QString());
    r.numero(pos + 13, 5, soNumeros(b.conta), QStringLiteral("Conta"));
    r.texto(pos + 19, 1, dacItau(b));
}

void empresaItau(Registro &r, int pos, const Contexto &c, bool lote)
{
    contaItau(r, pos + 20, c.d.banco);
    if (!lote)
        r.fixo(226, "000");
}

void tituloItau(Registro &r, const Contexto &c, const QString &nosso, int)
{
    contaItau(r, 18, c.d.banco);
    r.texto(38, 20, nosso); // wallet 3, number 8, DAC, then blanks
    r.fixo(58, "00000");
    r.texto(73, 5, QString()); // after the document number of 10
    r.fixo(106, "0");          // DAC of the collecting agency
    r.fixo(228, "00");         // zeros from 227 on: no currency code here
}

// ---- Santander: the transmission code instead of agreement and account; its file header
// puts the kind of inscription one position early and has no time of generation.
void empresaSantander(Registro &r, int pos, const Contexto &c, bool lote)
{
    const QString codigo = soNumeros(c.d.config.codigoTransmissao);
    if (codigo.isEmpty() && c.erro.isEmpty())
        c.erro = QStringLiteral("Santander: informe o código de transmissão.");
    if (lote) {
        r.texto(pos, 20, QString());
        r.numero(pos + 20, 15, codigo, QStringLiteral("Código de transmissão"));
        r.texto(pos + 35, 5, QString());
        return;
    }
    const QString inscricao = soNumeros(c.d.beneficiario.documento);
    r.texto(9, 8, QString());
    r.numero(17, 1, tipoInscricao(inscricao), QString());
    r.numero(18, 15, inscricao, QStringLiteral("CPF/CNPJ do beneficiário"));
    r.numero(pos, 15, codigo, QStringLiteral("Código de transmissão"));
    r.texto(pos + 15, 25, QString());
    r.texto(152, 6, QString());
    r.texto(167, 5, QString());
}

void tituloSantander(Registro &r, const Contexto &c, const QString &nosso, int)
{
    const BancoConfig &b = c.d.banco;
    r.numero(18, 4, soNumeros(b.agencia), QStringLiteral("Agência"));
    r.texto(22, 1, b.digagencia.trimmed());
    r.numero(23, 9, soNumeros(b.conta), QStringLiteral("Conta"));
    r.texto(32, 1, b.digconta.trimmed());
    r.numero(33, 9, soNumeros(b.conta), QStringLiteral("Conta cobrança"));
    r.texto(42, 1, b.digconta.trimmed());
    r.texto(43, 2, QString());
    r.numero(45, 13, nosso, QStringLiteral("Nosso número"));
    r.fixo(58, "5");           // simple registered collection
    r.texto(61, 2, QString()); // reserved for the bank
}

// ---- Sicredi: the agreement field blank; cooperative and account (the beneficiary code).
void empresaSicredi(Registro &r, int pos, const Contexto &c, bool)
{
    const BancoConfig &b = c.d.banco;
    contaFebraban(r, pos + 20, b, b.conta.trimmed().isEmpty() ? b.codcedente : b.conta, b.digconta);
}

void tituloSicredi(Registro &r, const Contexto &c, const QString &nosso, int)
{
    const BancoConfig &b = c.d.banco;
    contaFebraban(r, 18, b, b.conta.trimmed().isEmpty() ? b.codcedente : b.conta, b.digconta);
    r.texto(38, 20, nosso);
    r.fixo(58, "1");
}

// ---- Sicoob: number with digit, instalment, modality, form type.
void empresaSicoob(Registro &r, int pos, const Contexto &c, bool lote)
{
    // Agreement code blank; the agency/account digit is zero in the file header, blank in
    // the lot header.
    contaFebraban(r, pos + 20, c.d.banco);
    if (!lote)
        r.fixo(pos + 39, "0");
}

void tituloSicoob(Registro &r, const Contexto &c, const QString &nosso, int parcela)
{
    contaFebraban(r, 18, c.d.banco);
    r.numero(38, 10, nosso, QStringLiteral("Nosso número"));
    r.numero(48, 2, parcela, QStringLiteral("Parcela"));
    r.numero(50, 2, soNumeros(c.d.banco.modalidade), QStringLiteral("Modalidade"));
    r.fixo(52, "4"); // A4 sheet without envelope
    // Wallet 1, registration form "0", kind of document blank.
    r.fixo(58, "10 ");
}

// ---- The nosso número of a return's segment T (positions 38 to 57) as the slip prints it.
// A field of an unexpected shape comes back as it is, trimmed, so nothing is lost.
QString nossoBB(const QString &campo)
{
    const QString t = campo.trimmed();
    // Agreements of 7 digits (and the free number of 17) print the 17 digits alone.
    return t.size() == 17 ? t : nossoComDigito(t);
}

QString nossoCaixa(const QString &campo)
{
    // The return moves the block one position left of the remittance's: modality in 40-41,
    // the number of 15 in 42-56, the bank's own in 57.
    const QString t = campo.mid(2, 17);
    if (!soDigitos(t))
        return campo.trimmed();
    const int dv = 11 - somaPesos(t, 9) % 11;
    return t.left(2) + u'/' + t.mid(2) + u'-' + QString::number(dv > 9 ? 0 : dv);
}

QString nossoBradesco(const QString &campo)
{
    const QString carteira = campo.left(3), numero = campo.mid(8, 12);
    if (!soDigitos(carteira) || numero.trimmed().size() != 12)
        return campo.trimmed();
    return carteira.right(2) + u'/' + nossoComDigito(numero);
}

QString nossoItau(const QString &campo)
{
    const QString t = campo.trimmed(); // wallet 3, number 8, DAC
    if (t.size() != 12 || !soDigitos(t.left(11)))
        return t;
    return t.left(3) + u'/' + nossoComDigito(t.mid(3));
}

QString nossoSantander(const QString &campo)
{
    const QString t = campo.trimmed().right(13); // number 12 and its digit
    return t.size() == 13 && soDigitos(t) ? nossoComDigito(t) : campo.trimmed();
}

QString nossoSicredi(const QString &campo)
{
    const QString t = campo.trimmed(); // year 2, byte and sequence 6, digit
    if (t.size() != 9 || !soDigitos(t))
        return t;
    return t.left(2) + u'/' + nossoComDigito(t.mid(2));
}

QString nossoSicoob(const QString &campo)
{
    // Number with its digit in 10, then instalment, modality and form type.
    const QString numero = campo.left(10);
    if (!soDigitos(numero))
        return campo.trimmed();
    return nossoComDigito(numero.right(8));
}

// Where segment T carries the title: FEBRABAN's places unless the bank moves them.
struct PosicoesT
{
    int nosso = 38, tamNosso = 20;
    int documento = 59, tamDocumento = 15;
    int vencimento = 74;
    int valor = 82;
    int tarifa = 199;
};

struct Perfil240
{
    const char *codigo;
    const char *nome;
    int versaoArquivo;
    int versaoLote;
    void (*empresa)(Registro &, int, const Contexto &, bool lote);
    void (*titulo)(Registro &, const Contexto &, const QString &nosso, int parcela);
    QString (*nossoRetorno)(const QString &campo);
    const char *jurosIsento; // segment P, 118: the code for "no interest"
    const char *baixa;       // segment P, 224 to 227: write-off code and days
    bool debitoZerado;       // segment R, 208 to 231: the debit account block in zeros
    int tamDocumento = 15;   // segment P: the document number from 63
    int tamNome = 40;        // segment Q: the payer's name from 34
    PosicoesT t = {};
};

const Perfil240 perfis[] = {
    {"001", "BANCO DO BRASIL S.A.", 83, 42, empresaBB, tituloBB, nossoBB, "3", "2000", true},
    {"104",
     "CAIXA ECONOMICA FEDERAL",
     101,
     60,
     empresaCaixa,
     tituloCaixa,
     nossoCaixa,
     "3",
     "2000",
     false,
     11,
     40,
     {38, 20, 59, 11}},
    {"237", "BRADESCO", 84, 42, empresaBradesco, tituloBradesco, nossoBradesco, "3", "2000", false},
    {"341",
     "BANCO ITAU SA",
     40,
     30,
     empresaItau,
     tituloItau,
     nossoItau,
     "3",
     "2000",
     true,
     10,
     30,
     {38, 20, 59, 10}},
    // Santander's segment T: nosso número 41-53, document 55-69, due date 70, value 78, fee
    // 194.
    {"033",
     "BANCO SANTANDER",
     40,
     30,
     empresaSantander,
     tituloSantander,
     nossoSantander,
     "3",
     "2000",
     false,
     15,
     40,
     {41, 13, 55, 15, 70, 78, 194}},
    {"748", "SICREDI", 81, 40, empresaSicredi, tituloSicredi, nossoSicredi, "3", "2000", false},
    // Sicoob: "0" for no interest, write-off code "0" with the days blank.
    {"756", "SICOOB", 81, 40, empresaSicoob, tituloSicoob, nossoSicoob, "0", "0   ", true},
};

const Perfil240 *perfil(const QString &codigo)
{
    for (const Perfil240 &p : perfis) {
        if (codigo == QLatin1String(p.codigo))
            return &p;
    }
    return nullptr;
}

void acrescentar(QByteArray &saida, const Registro &r, int &registros)
{
    saida += r.linha();
    saida += "\r\n";
    ++registros;
}

} // namespace

bool remessa240(const DadosRemessa &d, const QList<ItemRemessa> &itens, QByteArray &saida,
                int &registros, QString &erro)
{
    const Perfil240 *p = perfil(d.codigoBanco);
    if (!p) {
        erro =
            QStringLiteral("Remessa CNAB 240 não disponível para o banco %1.").arg(d.codigoBanco);
        return false;
    }
    const Contexto c{d, erro};
    const bool semAcentos = d.config.removerAcentos;
    const QString banco = d.codigoBanco;
    const QString inscricao = soNumeros(d.beneficiario.documento);
    const int tipo = tipoInscricao(inscricao);
    const int versaoArquivo =
        d.config.versaoArquivo > 0 ? d.config.versaoArquivo : p->versaoArquivo;
    const int versaoLote = d.config.versaoLote > 0 ? d.config.versaoLote : p->versaoLote;
    saida.reserve((itens.size() * 2 + 4) * 242);
    registros = 0;

    Registro h(240, semAcentos, erro);
    h.texto(1, 3, banco);
    h.fixo(4, "0000");
    h.fixo(8, "0");
    h.numero(18, 1, tipo, QString());
    h.numero(19, 14, inscricao, QStringLiteral("CPF/CNPJ do beneficiário"));
    h.texto(73, 30, d.beneficiario.nome);
    h.texto(103, 30, QLatin1String(p->nome));
    h.fixo(143, "1");
    h.data8(144, d.geracao.date());
    h.fixo(152, d.geracao.time().toString(QStringLiteral("HHmmss")).toLatin1().constData());
    h.numero(158, 6, d.config.numero, QStringLiteral("Número da remessa"));
    h.numero(164, 3, versaoArquivo, QStringLiteral("Versão do layout do arquivo"));
    h.numero(167, 5, soNumeros(d.config.densidade), QStringLiteral("Densidade de gravação"));
    p->empresa(h, 33, c, false);
    acrescentar(saida, h, registros);

    Registro l(240, semAcentos, erro);
    l.texto(1, 3, banco);
    l.fixo(4, "0001");
    l.fixo(8, "1");
    l.fixo(9, "R");
    l.fixo(10, "01");
    l.numero(14, 3, versaoLote, QStringLiteral("Versão do layout do lote"));
    l.numero(18, 1, tipo, QString());
    l.numero(19, 15, inscricao, QStringLiteral("CPF/CNPJ do beneficiário"));
    p->empresa(l, 34, c, true);
    l.texto(74, 30, d.beneficiario.nome);
    l.numero(184, 8, d.config.numero, QStringLiteral("Número da remessa"));
    l.data8(192, d.geracao.date());
    if (banco == u"033")
        l.texto(200, 8, QString()); // Santander: 200-240 reserved, blank
    else
        l.numero(200, 8, 0, QString());
    acrescentar(saida, l, registros);

    int sequencia = 0;
    Centavos total;
    for (const ItemRemessa &item : itens) {
        const TituloRemessa &t = *item.titulo;
        const QString documento = t.titulo.numeroDocumento.trimmed().isEmpty()
                                      ? t.titulo.nossoNumero.trimmed()
                                      : t.titulo.numeroDocumento.trimmed();
        Registro s(240, semAcentos, erro);
        s.texto(1, 3, banco);
        s.fixo(4, "0001");
        s.fixo(8, "3");
        s.numero(9, 5, ++sequencia, QString());
        s.fixo(14, "P");
        s.fixo(16, "01");
        s.fixo(58, "11122"); // wallet, registered, traditional, client issues, client delivers
        s.texto(63, p->tamDocumento, documento);
        s.data8(78, t.titulo.vencimento);
        s.valor(86, 15, t.titulo.valorCentavos, QStringLiteral("Valor do título"));
        s.fixo(101, "00000");
        s.fixo(107, "02"); // duplicata mercantil
        s.fixo(109, t.aceite ? "A" : "N");
        s.data8(110, t.titulo.emissao.isValid() ? t.titulo.emissao : d.geracao.date());
        if (t.jurosDia > Centavos(0)) {
            s.fixo(118, "1"); // value per day
            s.data8(119, t.dataJuros.isValid() ? t.dataJuros : t.titulo.vencimento.addDays(1));
        } else {
            s.fixo(118, p->jurosIsento);
            s.data8(119, QDate());
        }
        s.valor(127, 15, t.jurosDia, QStringLiteral("Juros por dia"));
        s.fixo(142, "0");
        s.data8(143, QDate());
        s.numero(151, 30, 0, QString()); // discount and IOF
        s.valor(181, 15, t.abatimento, QStringLiteral("Abatimento"));
        s.texto(196, 25, t.titulo.nossoNumero.trimmed());
        s.fixo(221, "300");    // do not protest
        s.fixo(224, p->baixa); // do not write off
        s.fixo(228, "09");     // real
        s.numero(230, 10, 0, QString());
        p->titulo(s, c, item.nosso, t.titulo.parcela);
        acrescentar(saida, s, registros);

        const Pagador &pg = t.pagador;
        const QString docPagador = soNumeros(pg.documento);
        const QString cep = soNumeros(pg.cep);
        Registro q(240, semAcentos, erro);
        q.texto(1, 3, banco);
        q.fixo(4, "0001");
        q.fixo(8, "3");
        q.numero(9, 5, ++sequencia, QString());
        q.fixo(14, "Q");
        q.fixo(16, "01");
        q.numero(18, 1, tipoInscricao(docPagador), QString());
        q.numero(19, 15, docPagador, QStringLiteral("CPF/CNPJ do pagador"));
        q.texto(34, p->tamNome, pg.nome);
        q.texto(74, 40, pg.endereco);
        q.texto(114, 15, pg.bairro);
        q.numero(129, 8, cep, QStringLiteral("CEP"));
        q.texto(137, 15, pg.cidade);
        q.texto(152, 2, pg.uf);
        q.fixo(154, "0");
        q.numero(155, 15, 0, QString());
        q.fixo(210, "000");
        acrescentar(saida, q, registros);

        // Segment R only for a title with a fine: percentage from its date.
        if (t.multaCentesimos > 0) {
            Registro m(240, semAcentos, erro);
            m.texto(1, 3, banco);
            m.fixo(4, "0001");
            m.fixo(8, "3");
            m.numero(9, 5, ++sequencia, QString());
            m.fixo(14, "R");
            m.fixo(16, "01");
            m.fixo(18, "0");
            m.numero(19, 23, 0, QString());
            m.fixo(42, "0");
            m.numero(43, 23, 0, QString());
            m.fixo(66, "2");
            m.data8(67, t.dataMulta.isValid() ? t.dataMulta : t.titulo.vencimento.addDays(1));
            m.numero(75, 15, t.multaCentesimos, QStringLiteral("Multa"));
            if (p->debitoZerado) {
                m.fixo(208, "00000000");     // bank and agency of the debit
                m.fixo(217, "000000000000"); // debit account
                m.fixo(231, "0");            // no debit notice
            }
            acrescentar(saida, m, registros);
        }
        total = total + t.titulo.valorCentavos;
        if (!erro.isEmpty())
            return false;
    }

    Registro tl(240, semAcentos, erro);
    tl.texto(1, 3, banco);
    tl.fixo(4, "0001");
    tl.fixo(8, "5");
    tl.numero(18, 6, sequencia + 2, QStringLiteral("Quantidade de registros do lote"));
    tl.numero(24, 6, itens.size(), QStringLiteral("Quantidade de títulos"));
    tl.valor(30, 17, total, QStringLiteral("Valor total"));
    tl.numero(47, 69, 0, QString()); // the other wallets, none
    if (banco == u"104")
        tl.texto(93, 31, QString()); // Caixa keeps 93-123 for itself
    acrescentar(saida, tl, registros);

    Registro ta(240, semAcentos, erro);
    ta.texto(1, 3, banco);
    ta.fixo(4, "9999");
    ta.fixo(8, "9");
    ta.fixo(18, "000001");
    ta.numero(24, 6, registros + 1, QStringLiteral("Quantidade de registros"));
    ta.fixo(30, "000000");
    acrescentar(saida, ta, registros);
    return erro.isEmpty();
}

namespace {

QString textoOcorrencia240(const QString &codigo)
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("02"), QStringLiteral("Entrada Confirmada")},
        {QStringLiteral("03"), QStringLiteral("Entrada Rejeitada")},
        {QStringLiteral("04"), QStringLiteral("Transferência de Carteira/Entrada")},
        {QStringLiteral("05"), QStringLiteral("Transferência de Carteira/Baixa")},
        {QStringLiteral("06"), QStringLiteral("Liquidação")},
        {QStringLiteral("07"),
         QStringLiteral("Confirmação do Recebimento da Instrução de Desconto")},
        {QStringLiteral("08"),
         QStringLiteral("Confirmação do Recebimento do Cancelamento do Desconto")},
        {QStringLiteral("09"), QStringLiteral("Baixa")},
        {QStringLiteral("11"), QStringLiteral("Títulos em Carteira (Em Ser)")},
        {QStringLiteral("12"), QStringLiteral("Confirmação Recebimento Instrução de Abatimento")},
        {QStringLiteral("13"),
         QStringLiteral("Confirmação Recebimento Instrução de Cancelamento Abatimento")},
        {QStringLiteral("14"),
         QStringLiteral("Confirmação Recebimento Instrução Alteração de Vencimento")},
        {QStringLiteral("15"), QStringLiteral("Franco de Pagamento")},
        {QStringLiteral("17"),
         QStringLiteral("Liquidação Após Baixa ou Liquidação Título Não Registrado")},
        {QStringLiteral("19"), QStringLiteral("Confirmação Recebimento Instrução de Protesto")},
        {QStringLiteral("20"),
         QStringLiteral("Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto")},
        {QStringLiteral("23"), QStringLiteral("Remessa a Cartório (Aponte em Cartório)")},
        {QStringLiteral("24"), QStringLiteral("Retirada de Cartório e Manutenção em Carteira")},
        {QStringLiteral("25"), QStringLiteral("Protestado e Baixado")},
        {QStringLiteral("26"), QStringLiteral("Instrução Rejeitada")},
        {QStringLiteral("27"),
         QStringLiteral("Confirmação do Pedido de Alteração de Outros Dados")},
        {QStringLiteral("28"), QStringLiteral("Débito de Tarifas/Custas")},
        {QStringLiteral("29"), QStringLiteral("Ocorrências do Pagador")},
        {QStringLiteral("30"), QStringLiteral("Alteração de Dados Rejeitada")},
    };
    return textos.value(codigo, QStringLiteral("Ocorrência %1").arg(codigo));
}

} // namespace

void retorno240(const QList<QByteArrayView> &linhas, Retorno &r)
{
    const QByteArray banco = r.banco.toLatin1();
    const Perfil240 *p = perfil(r.banco);
    TituloRetorno atual;
    bool esperaU = false;
    r.titulos.reserve(linhas.size() / 2);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QByteArrayView linha = linhas[i];
        const LinhaRetorno l(linha, int(i + 1), r.erro);
        if (!linha.startsWith(banco)) {
            l.falha(QStringLiteral("banco \"%1\" diferente do cabeçalho (%2).")
                        .arg(QString::fromLatin1(linha.first(3)), r.banco));
            return;
        }
        const char tipo = linha[7];
        const char segmento = linha[13];
        if (esperaU && !(tipo == '3' && segmento == 'U')) {
            l.falha(QStringLiteral("esperado o segmento U do título anterior."));
            return;
        }
        if ((tipo == '0' && i != 0) || (tipo == '9' && i != linhas.size() - 1)) {
            l.falha(QStringLiteral("registro de cabeçalho ou final fora do lugar."));
            return;
        }
        if (tipo == '9') {
            // The file trailer counts every line: a file that lost lines in transit is refused.
            qint64 total = 0;
            if (!l.numero(24, 6, total, QStringLiteral("Quantidade de registros")))
                return;
            if (total != 0 && total != linhas.size()) {
                l.falha(QStringLiteral("o registro final conta %1 registros, mas o arquivo tem %2.")
                            .arg(total)
                            .arg(linhas.size()));
                return;
            }
            continue;
        }
        if (tipo == '0' || tipo == '1' || tipo == '5')
            continue;
        if (tipo != '3') {
            l.falha(QStringLiteral("tipo de registro \"%1\" desconhecido.")
                        .arg(QChar::fromLatin1(tipo)));
            return;
        }
        if (segmento == 'T') {
            atual = TituloRetorno();
            atual.ocorrencia = l.texto(16, 2);
            atual.ocorrenciaTexto = textoOcorrencia240(atual.ocorrencia);
            static const PosicoesT febraban;
            const PosicoesT &pt = p ? p->t : febraban;
            const QString campo = QString::fromLatin1(linha.sliced(pt.nosso - 1, pt.tamNosso));
            atual.nossoNumero = p ? p->nossoRetorno(campo) : campo.trimmed();
            atual.numeroDocumento = l.texto(pt.documento, pt.tamDocumento);
            if (!l.data8(pt.vencimento, atual.vencimento, QStringLiteral("Vencimento")) ||
                !l.valor(pt.valor, 15, atual.valorDocumento, QStringLiteral("Valor do título")) ||
                !l.valor(pt.tarifa, 15, atual.tarifa, QStringLiteral("Tarifa")))
                return;
            esperaU = true;
        } else if (segmento == 'U') {
            if (!esperaU) {
                l.falha(QStringLiteral("segmento U sem o segmento T antes dele."));
                return;
            }
            if (!l.valor(18, 15, atual.jurosMulta, QStringLiteral("Juros/multa")) ||
                !l.valor(33, 15, atual.desconto, QStringLiteral("Desconto")) ||
                !l.valor(48, 15, atual.abatimento, QStringLiteral("Abatimento")) ||
                !l.valor(78, 15, atual.valorPago, QStringLiteral("Valor pago")) ||
                !l.data8(138, atual.dataOcorrencia, QStringLiteral("Data da ocorrência")) ||
                !l.data8(146, atual.dataCredito, QStringLiteral("Data do crédito")))
                return;
            r.titulos.append(std::move(atual));
            esperaU = false;
        } else {
            // Other segments (Y, W...) carry nothing this reader reports.
            continue;
        }
    }
    if (esperaU)
        r.erro =
            QStringLiteral("Linha %1: falta o segmento U do último título.").arg(linhas.size());
}

} // namespace navelo::cobranca::detalhe
