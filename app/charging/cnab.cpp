/*
 * Drives the CNAB remittance and the reading of return files. gerarRemessa checks the layout,
 * batch and beneficiary, runs calcularBoleto on each title to get the printed nosso número, then
 * hands the items to remessa240 or remessa400 and names the file by bank rules. gravarRemessa
 * writes that result through QSaveFile. lerRetorno splits a return into line views, checks widths,
 * header, bank and trailer, and dispatches to retorno240 or retorno400. The bancosCnab table maps
 * layout numbers to bank codes and CNAB widths.
 */
#include "cnab.h"

#include "cnabregistro.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace navelo::cobranca {

using namespace detalhe;

namespace {

// Layout number, three-digit bank code and the CNAB widths it accepts. Vinculos 1, 36 and 37 share
// code "001".
struct BancoCnab
{
    int vinculo;
    const char *codigo;
    QList<int> layouts;
};

const QList<BancoCnab> &bancosCnab()
{
    // Function-local static, built once; bancoCnab returns pointers into it that stay valid for
    // the whole program.
    static const QList<BancoCnab> lista = {
        {1, "001", {240, 400}},  {2, "033", {240, 400}},  {3, "104", {240}},
        {5, "237", {240, 400}},  {6, "341", {240, 400}},  {8, "748", {240, 400}},
        {9, "756", {240, 400}},  {10, "041", {400}},      {13, "004", {400}},
        {36, "001", {240, 400}}, {37, "001", {240, 400}},
    };
    return lista;
}

// Linear search; nullptr for a vinculo outside the table, which gerarRemessa turns into an error
// and layoutsCnab into an empty list.
const BancoCnab *bancoCnab(int vinculo)
{
    for (const BancoCnab &b : bancosCnab()) {
        if (b.vinculo == vinculo)
            return &b;
    }
    return nullptr;
}

// Used for return files, whose header names only the bank code, not the layout number.
bool bancoConhecido(const QString &codigo)
{
    for (const BancoCnab &b : bancosCnab()) {
        if (codigo == QLatin1String(b.codigo))
            return true;
    }
    return false;
}

// The letters of the nosso número as the slip prints it, without separators.
QString nossoSemSeparadores(const QString &impresso)
{
    QString s;
    for (QChar c : impresso) {
        // Keeps letters and digits only: "109/12345678-9" becomes "109123456789".
        if (c.isLetterOrNumber())
            s.append(c);
    }
    return s;
}

// Sicredi names the month by one character: 1 to 9, then O, N and D.
QChar mesSicredi(int mes)
{
    static const char meses[] = "123456789OND";
    // mes must be 1 to 12; October (10) reads index 9, giving 'O'.
    return QChar::fromLatin1(meses[mes - 1]);
}

QString nomeArquivo(const BancoCnab &b, const BancoConfig &banco, const ConfiguracaoRemessa &c,
                    const QDate &dia)
{
    // Two digits of the remittance number modulo 100: number 123 gives "23", number 5 gives "05".
    const QString sequencia = QString::number(c.numero % 100).rightJustified(2, u'0');
    const QString ddmm = dia.toString(QStringLiteral("ddMM"));
    const QString codigo = QLatin1String(b.codigo);
    // Sicredi takes its own naming only without a prefix; with one it falls through to the generic
    // name.
    if (codigo == u"748" && c.prefixo.isEmpty()) {
        // Beneficiary code, month, day; ".CRM" for the first file of the day, then RM1...
        const QString cod = soNumeros(banco.codcedente).rightJustified(5, u'0').right(5);
        // Only the last digit counts: numbers 1, 10 and 11 give ".CRM", 3 gives ".RM3". Code 123
        // on 5 March gives "00123305.CRM".
        const int n = c.numero % 10;
        return cod + mesSicredi(dia.month()) + dia.toString(QStringLiteral("dd")) +
               (n <= 1 ? QStringLiteral(".CRM") : QStringLiteral(".RM%1").arg(n));
    }
    QString prefixo = c.prefixo.trimmed();
    // Bradesco CNAB 400 defaults to "CB": remittance 7 on 14 March gives "CB140307.REM".
    if (prefixo.isEmpty() && codigo == u"237" && c.layout == 400)
        prefixo = QStringLiteral("CB");
    // The prefix names a file: only letters, digits, '-' and '_' reach the name.
    QString limpo;
    for (QChar ch : prefixo) {
        if ((ch.isLetterOrNumber() && ch.unicode() < 0x80) || ch == u'-' || ch == u'_')
            limpo.append(ch);
    }
    return limpo + ddmm + sequencia + QStringLiteral(".REM");
}

} // namespace

QList<int> layoutsCnab(int vinculo)
{
    const BancoCnab *b = bancoCnab(vinculo);
    return b ? b->layouts : QList<int>();
}

Remessa gerarRemessa(const BancoConfig &banco, const Beneficiario &beneficiario,
                     const QList<TituloRemessa> &titulos, const ConfiguracaoRemessa &config)
{
    Remessa r;
    const BancoCnab *b = bancoCnab(banco.vinculo);
    const QString nomeLayout = nomeTipoCobranca(banco.vinculo);
    // Banco da Amazônia (vinculo 20) has no row in the table but gets its own message.
    if (!b && banco.vinculo == 20) {
        r.erro = QStringLiteral("Banco da Amazônia: o Navelo ainda não gera a remessa CNAB "
                                "deste banco; registre os títulos pelos canais do banco.");
        return r;
    }
    if (!b) {
        r.erro = QStringLiteral("Remessa CNAB não disponível para o tipo de cobrança %1.")
                     .arg(nomeLayout.isEmpty() ? QString::number(banco.vinculo) : nomeLayout);
        return r;
    }
    // The requested width must be one the bank's row lists; Caixa (vinculo 3) has only 240.
    if (!b->layouts.contains(config.layout)) {
        r.erro = QStringLiteral("O banco %1 não tem remessa CNAB %2.")
                     .arg(QLatin1String(b->codigo))
                     .arg(config.layout);
        return r;
    }
    // The slip needs no account at these banks, their remittance does.
    const QString codigo = QLatin1String(b->codigo);
    if ((codigo == u"033" || codigo == u"756") && soNumeros(banco.conta).isEmpty()) {
        r.erro =
            QStringLiteral("%1: informe a conta corrente para a remessa.")
                .arg(codigo == u"033" ? QStringLiteral("Santander") : QStringLiteral("Sicoob"));
        return r;
    }
    if (titulos.isEmpty()) {
        r.erro = QStringLiteral("Não há títulos para a remessa.");
        return r;
    }
    if (config.numero < 1) {
        r.erro = QStringLiteral("Número da remessa inválido: informe um número a partir de 1.");
        return r;
    }
    const QString documento = soNumeros(beneficiario.documento);
    // After stripping punctuation the document must have 11 digits (CPF) or 14 (CNPJ);
    // tipoInscricao relies on that split.
    if (documento.size() != 11 && documento.size() != 14) {
        r.erro =
            QStringLiteral("CPF/CNPJ do beneficiário \"%1\" inválido.").arg(beneficiario.documento);
        return r;
    }
    if (beneficiario.nome.trimmed().isEmpty()) {
        r.erro = QStringLiteral("Nome do beneficiário não informado.");
        return r;
    }

    QList<ItemRemessa> itens;
    itens.reserve(titulos.size());
    // Stops at the first failing title, naming its 1-based position and nosso número, so no file
    // is built for a batch with any bad title.
    for (qsizetype i = 0; i < titulos.size(); ++i) {
        const TituloRemessa &t = titulos[i];
        const ResultadoBoleto rb = calcularBoleto(banco, t.titulo);
        QString problema = rb.erro;
        // Each later check runs only while no problem is found, so the message names the first
        // failing check, calcularBoleto's error before all others.
        if (problema.isEmpty() && t.titulo.valorCentavos <= Centavos(0))
            problema = QStringLiteral("valor do título deve ser maior que zero.");
        const QString docPagador = soNumeros(t.pagador.documento);
        if (problema.isEmpty() && docPagador.size() != 11 && docPagador.size() != 14)
            problema =
                QStringLiteral("CPF/CNPJ do pagador \"%1\" inválido.").arg(t.pagador.documento);
        if (problema.isEmpty() && t.pagador.nome.trimmed().isEmpty())
            problema = QStringLiteral("nome do pagador não informado.");
        if (problema.isEmpty() && soNumeros(t.pagador.cep).size() != 8)
            problema = QStringLiteral("CEP do pagador \"%1\" inválido.").arg(t.pagador.cep);
        if (!problema.isEmpty()) {
            r.erro = QStringLiteral("Título %1 (nosso número %2): %3")
                         .arg(i + 1)
                         .arg(t.titulo.nossoNumero, problema);
            return r;
        }
        // Keeps a pointer into titulos, which outlives the remessa240/remessa400 call below.
        itens.append({&t, nossoSemSeparadores(rb.nossoNumero)});
    }

    // The same instant dates the file's contents and its name.
    const QDateTime geracao =
        config.geracao.isValid() ? config.geracao : QDateTime::currentDateTime();
    const DadosRemessa d{banco, beneficiario, config, QLatin1String(b->codigo), geracao};
    // Any width other than 240 goes to remessa400; the check above already limited it to the
    // bank's widths.
    const bool ok = config.layout == 240 ? remessa240(d, itens, r.conteudo, r.registros, r.erro)
                                         : remessa400(d, itens, r.conteudo, r.registros, r.erro);
    // Clears content and count so an erroneous Remessa never carries a partial file; the generic
    // message covers a builder that failed without saying why.
    if (!ok) {
        r.conteudo.clear();
        r.registros = 0;
        if (r.erro.isEmpty())
            r.erro = QStringLiteral("Não foi possível montar a remessa.");
        return r;
    }
    r.nomeArquivo = nomeArquivo(*b, banco, config, geracao.date());
    return r;
}

bool gravarRemessa(const Remessa &remessa, const QString &pasta, QString &caminho, QString &erro)
{
    // nomeArquivo is only set on success, so a default Remessa is refused here too.
    if (!remessa.ok() || remessa.nomeArquivo.isEmpty()) {
        erro = remessa.erro.isEmpty() ? QStringLiteral("Remessa vazia.") : remessa.erro;
        return false;
    }
    if (!QDir().mkpath(pasta)) {
        erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta);
        return false;
    }
    caminho = QDir(pasta).absoluteFilePath(remessa.nomeArquivo);
    // QSaveFile replaces caminho only on commit, so a failed or short write leaves any earlier
    // file of that name in place.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(remessa.conteudo) != remessa.conteudo.size() ||
        !f.commit()) {
        erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho);
        return false;
    }
    return true;
}

Retorno lerRetorno(const QByteArray &conteudo)
{
    Retorno r;
    // Views into the file: a return of many thousand titles is read without copying it.
    QList<QByteArrayView> linhas;
    // Capacity guess assuming lines of about 240 bytes.
    linhas.reserve(conteudo.size() / 240 + 1);
    const QByteArrayView tudo(conteudo);
    qsizetype inicio = 0;
    // The "<=" appends the piece after the last newline too; for "AB\n" the pieces are "AB" and an
    // empty one, removed below.
    while (inicio <= tudo.size()) {
        qsizetype fim = tudo.indexOf('\n', inicio);
        if (fim < 0)
            fim = tudo.size();
        QByteArrayView l = tudo.sliced(inicio, fim - inicio);
        // Accepts both CR LF and bare LF line ends.
        if (l.endsWith('\r'))
            l.chop(1);
        linhas.append(l);
        inicio = fim + 1;
    }
    // Blank lines and the end-of-file mark some bank programs leave at the end.
    while (!linhas.isEmpty() && (linhas.last().trimmed().isEmpty() || linhas.last() == "\x1a"))
        linhas.removeLast();
    if (linhas.isEmpty()) {
        r.erro = QStringLiteral("O arquivo de retorno está vazio.");
        return r;
    }
    const QByteArrayView h = linhas.first();
    // The header's width fixes the layout; every later line must have exactly that width.
    if (h.size() != 240 && h.size() != 400) {
        r.erro = QStringLiteral("Linha 1: tem %1 posições; o arquivo de retorno CNAB tem linhas "
                                "de 240 ou 400 posições.")
                     .arg(h.size());
        return r;
    }
    r.layout = int(h.size());
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        if (linhas[i].size() != r.layout) {
            r.erro = QStringLiteral("Linha %1: tem %2 posições, esperadas %3.")
                         .arg(i + 1)
                         .arg(linhas[i].size())
                         .arg(r.layout);
            return r;
        }
    }
    // Index 7 and 142 are positions 8 and 143: record type "0" and file code "2"; a CNAB 400
    // header starts with "02".
    const bool cabecalho =
        r.layout == 240 ? h[7] == '0' && h[142] == '2' : h[0] == '0' && h[1] == '2';
    if (!cabecalho) {
        r.erro = QStringLiteral("Linha 1: não é o cabeçalho de um arquivo de retorno CNAB %1.")
                     .arg(r.layout);
        return r;
    }
    // Bank code from positions 1-3 in CNAB 240, 77-79 in CNAB 400.
    r.banco = QString::fromLatin1(r.layout == 240 ? h.first(3) : h.sliced(76, 3));
    if (r.banco == u"003") {
        r.erro = QStringLiteral("Linha 1: o Navelo ainda não lê o retorno CNAB do Banco da "
                                "Amazônia (003); consulte os títulos pelos canais do banco.");
        return r;
    }
    if (!bancoConhecido(r.banco)) {
        r.erro = QStringLiteral("Linha 1: banco \"%1\" desconhecido.").arg(r.banco);
        return r;
    }
    const QByteArrayView t = linhas.last();
    const bool trailer = r.layout == 240 ? t[7] == '9' : t[0] == '9';
    // A file of only its header fails here, since its last line is that header.
    if (linhas.size() < 2 || !trailer) {
        r.erro = QStringLiteral("Linha %1: falta o registro final do arquivo (arquivo "
                                "incompleto).")
                     .arg(linhas.size());
        return r;
    }
    // Position 18 is the inscription type; "2" takes the CNPJ from 19-32, kept only when it has 14
    // digits and is not all zeros.
    if (r.layout == 240 && h[17] == '2') {
        const QString cnpj = QString::fromLatin1(h.sliced(18, 14));
        if (soNumeros(cnpj).size() == 14 && cnpj.toLongLong() != 0)
            r.documentoBeneficiario = cnpj;
    }
    if (r.layout == 240)
        retorno240(linhas, r);
    else
        retorno400(linhas, r);
    // Titles read before an error are dropped, so a failed read never returns a partial list.
    if (!r.erro.isEmpty())
        r.titulos.clear();
    return r;
}

Retorno lerArquivoRetorno(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        Retorno r;
        r.erro = QStringLiteral("Não foi possível abrir o arquivo de retorno %1.").arg(caminho);
        return r;
    }
    return lerRetorno(f.readAll());
}

int detalhe::tipoInscricao(const QString &documento)
{
    // Anything but 11 digits, including 14 or none, gives 2.
    return soNumeros(documento).size() == 11 ? 1 : 2;
}

} // namespace navelo::cobranca
