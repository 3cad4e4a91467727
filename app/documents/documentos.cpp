/*
 * Builds the printable documents for one member or a batch: the fisher's special-insured
 * self-declaration, two variants of the residence declaration, the affiliation declaration, and
 * the two-sided membership cards. Each builder reads the member's current record from the data
 * module's datasets, plus direct queries on the same connection for some sections. It lays out
 * bands of text, boxes, check marks, lines and images in millimetres inside the page margins, and
 * hands them to a relatorio::Composicao whose documento() is the result. Many elements carry a
 * name such as "nome" or "localdata". Cards take two steps: cartao() reads one member by id into a
 * Cartao value, then carteiras() lays out a batch of them, one band per card, with the union's
 * details from the parameters table.
 */
#include "documentos.h"

#include "consulta.h"
#include "datamodule.h"
#include "money.h"

#include <QCoreApplication>
#include <QDir>

namespace navelo::documentos {

using relatorio::Faixa;
using relatorio::Fonte;
using relatorio::Trecho;

namespace {

// Usable width in mm: the 210 mm of an A4 page less 6.35 mm on each side, 197.3 mm. The list
// columns below end at 197 mm so they fit inside it.
constexpr double kLargura = 210.0 - 2 * 6.35; // inside the margins

// Point sizes for body text, its bold form and the small footnotes. The second argument, when
// true, is the bold flag, as in kNegrito.
const Fonte kCorpo{9};
const Fonte kNegrito{9, true};
const Fonte kMiudo{7};

// Column names here are plain ASCII literals, so the Latin-1 conversion is exact.
QString col(const char *nome)
{
    return QString::fromLatin1(nome);
}

// Display text of a column in the dataset's current record. textoEm below reads a given row by
// index instead, which the list sections use to walk every row.
QString texto(const Dataset &d, const char *coluna)
{
    return d.displayText(col(coluna));
}

QString textoEm(const Dataset &d, int linha, const char *coluna)
{
    return d.displayTextAt(linha, col(coluna));
}

// Formats a query value as DD/MM/YYYY. A null or non-date value converts to an invalid QDate and
// so prints as an empty string.
QString data(const QVariant &v)
{
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A period prints as the start date, "a" and the end date.
QString periodo(const QString &de, const QString &ate)
{
    // With both dates empty the result is just " a ", so a row with no period still prints the
    // connector.
    return de + QStringLiteral(" a ") + ate;
}

// Period of row `linha`, built from its datade and dataate columns as the dataset displays them.
QString periodoEm(const Dataset &d, int linha)
{
    return periodo(textoEm(d, linha, "datade"), textoEm(d, linha, "dataate"));
}

// One line centred across the full usable width at `y`. It returns what Faixa::texto returns,
// which callers use as the top of the next line.
double linhaCentrada(Faixa &f, double y, const QString &s, const Fonte &fonte,
                     const QString &nome = QString())
{
    return f.texto(QRectF(0, y, kLargura, 0), s, fonte, Qt::AlignHCenter | Qt::AlignTop, nome);
}

// A band with one wrapped paragraph across the page, `antes` mm below its top.
Faixa paragrafo(const QString &s, const Fonte &fonte, double antes = 0, bool justificado = false,
                const QString &nome = QString())
{
    Faixa f;
    // Left-aligned unless `justificado` is set. The optional name labels the element.
    f.paragrafo(QRectF(0, antes, kLargura, 0), s, fonte, justificado, Qt::AlignLeft, nome);
    return f;
}

// A list column: its left edge and width in mm from the left margin, and the alignment shared by
// its title and its values.
struct Coluna
{
    double x;
    double largura;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// One line of a list: each value wrapped in its column; the line is as tall
// as its tallest value.
Faixa linhaDeLista(const QList<Coluna> &colunas, const QStringList &valores, const Fonte &fonte,
                   const QString &nome = QString())
{
    Faixa f;
    // Values past the last column, and columns past the last value, are dropped; section 2 passes
    // two values for three columns and leaves the third to its check marks. Each cell starts 0.3
    // mm below the band's top. With a name, each cell gets it with its index appended, e.g.
    // "arrendada0", "arrendada1"; without one, every cell stays unnamed.
    for (int i = 0; i < colunas.size() && i < valores.size(); ++i)
        f.paragrafo(QRectF(colunas[i].x, 0.3, colunas[i].largura, 0), valores[i], fonte, false,
                    colunas[i].alinhamento, nome.isEmpty() ? nome : nome + QString::number(i));
    return f;
}

// Column titles at `y`; "\n" puts the rest of a title on a second line.
double titulos(Faixa &f, double y, const QList<Coluna> &colunas, const QStringList &textos)
{
    // Starting from `y` means an empty list returns `y`. Otherwise the result is the lowest bottom
    // of all titles, so a two-line title pushes the following content below both of its lines.
    double fundo = y;
    for (int i = 0; i < colunas.size() && i < textos.size(); ++i)
        fundo = qMax(fundo, f.paragrafo(QRectF(colunas[i].x, y, colunas[i].largura, 0), textos[i],
                                        kNegrito, false, colunas[i].alinhamento));
    return fundo;
}

// Caption and bold value on one line.
QList<Trecho> rotulado(const QString &rotulo, const QString &valor)
{
    return {{rotulo}, {valor, true}};
}

// "SIM" and "NÃO" boxes side by side at (x, y).
double simNao(Faixa &f, double x, double y, bool sim, const QString &nome)
{
    // Exactly one of the two boxes is ticked: "SIM" when `sim` holds, otherwise "NÃO", which sits
    // 16 mm to the right. The names get ".sim" and ".nao" suffixes, e.g. "ipi.sim". The return is
    // the second mark's result.
    f.marca(QPointF(x, y), QStringLiteral("SIM"), sim, kCorpo, nome + QStringLiteral(".sim"));
    return f.marca(QPointF(x + 16, y), QStringLiteral("NÃO"), !sim, kCorpo,
                   nome + QStringLiteral(".nao"));
}

double assinatura(Faixa &f, double x, double y, double largura, const QString &legenda,
                  const Fonte &fonte)
{
    // Signature line from x to x + largura at height y, with the caption centred 0.8 mm below it.
    // Returns the caption's bottom.
    f.linha(QPointF(x, y), QPointF(x + largura, y));
    return f.texto(QRectF(x, y + 0.8, largura, 0), legenda, fonte, Qt::AlignHCenter | Qt::AlignTop);
}

// The framed block where a witness signs for a member who cannot write.
Faixa blocoTestemunhas()
{
    Faixa f;
    // The content goes into a scratch band first, because the frame's height is known only once
    // the last row's bottom `y` is. The frame then goes in first and the content's elements are
    // copied after it.
    const double topo = 4;
    double y = linhaCentrada(
        f, topo + 1.5,
        QStringLiteral("ASSINATURA A ROGO EM CASO DO INTERESSADO ANALFABETO E TESTEMUNHAS"),
        kNegrito);
    // Two identical rows, one per witness: the name, identity card and CPF captions side by side,
    // then the signature caption 4 mm lower. `y` takes the CPF caption's bottom as the row's
    // bottom.
    for (int i = 0; i < 2; ++i) {
        y += 4;
        f.texto(QRectF(3, y, 80, 0), QStringLiteral("NOME:"), kNegrito);
        f.texto(QRectF(85, y, 60, 0), QStringLiteral("CARTEIRA DE IDENTIDADE:"), kNegrito);
        y = f.texto(QRectF(150, y, 40, 0), QStringLiteral("CPF:"), kNegrito);
        y = f.texto(QRectF(3, y + 4, 80, 0), QStringLiteral("ASSINATURA:"), kNegrito);
    }
    Faixa comMoldura;
    // The frame runs across the whole width, from `topo` to 3 mm below the last signature caption.
    comMoldura.caixa(QRectF(0, topo, kLargura, y + 3 - topo));
    for (const relatorio::Elemento &e : f.elementos())
        comMoldura.elemento(e);
    return comMoldura;
}

// Heading of the ministry's forms: the coat of arms at the top left, the
// ministry and the secretariat, and the title.
Faixa cabecalhoMinisterio(const QString &titulo)
{
    Faixa f;
    // The 20 mm coat of arms sits at the top left. A missing image file makes logo() return a null
    // image.
    f.figura(QRectF(0, 0, 20, 20), logo(kBrasao), QStringLiteral("brasao"));
    double y =
        linhaCentrada(f, 5, QStringLiteral("MINISTÉRIO DA AGRICULTURA, PECUÁRIA E ABASTECIMENTO"),
                      Fonte{11, true});
    y = linhaCentrada(f, y + 0.5, QStringLiteral("SECRETARIA DE AQUICULTURA E PESCA"),
                      Fonte{11, true});
    // The title starts 8 mm below whichever is lower, the second heading line or the 20 mm image,
    // so it never overlaps the coat of arms.
    f.paragrafo(QRectF(0, qMax(y, 20.0) + 8, kLargura, 0), titulo, Fonte{14, true}, false,
                Qt::AlignHCenter, QStringLiteral("titulo"));
    return f;
}

QString linhaLocalDataDoSocio(const Dataset &s, const QDate &emissao)
{
    // The place on the date line is the member's own city and state, not the union's.
    return linhaLocalData(texto(s, "ncidade"), texto(s, "nuf"), emissao);
}

} // namespace

QString nomeDoMes(int mes)
{
    static const QStringList nomes = {
        QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
        QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
        QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
        QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    // Months 1 to 12 map to their lower-case names. Any other number gives an empty string.
    return mes >= 1 && mes <= 12 ? nomes[mes - 1] : QString();
}

QString linhaLocalData(const QString &cidade, const QString &uf, const QDate &emissao)
{
    // The date is formatted once and then sliced: characters 0–1 are the day, 3–4 the month, 6–9
    // the year. For city C, state U and an emission on the 7th of the ninth month, the result is
    // "C/U, 07 de setembro de ", the four-digit year and a full stop. An invalid date formats as
    // empty, leaving only the separators.
    const QString d = emissao.toString(QStringLiteral("dd/MM/yyyy"));
    return cidade + QLatin1Char('/') + uf + QStringLiteral(", ") + d.mid(0, 2) +
           QStringLiteral(" de ") + nomeDoMes(d.mid(3, 2).toInt()) + QStringLiteral(" de ") +
           d.mid(6, 4) + QLatin1Char('.');
}

QImage logo(const QString &arquivo)
{
    // Images are looked up in a "Logos" folder beside the executable, not in the working
    // directory. A missing file yields a null QImage.
    return QImage(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Logos/") + arquivo));
}

relatorio::Documento autodeclaracao(TDM &dm, const QDate &emissao)
{
    // The form reads the member dataset's current record. The direct queries below are bound to
    // that record's id and run on the dataset's connection name.
    const Dataset &s = *dm.tblsocio;
    const QString conexao = s.connectionName();
    const QVariant socio = s.value(col("id"));
    relatorio::Composicao c(QStringLiteral("Autodeclaração de Segurado Especial"));

    {
        Faixa f;
        // The coat of arms is centred: (197.3 − 18) / 2 ≈ 89.65 mm from the left margin.
        f.figura(QRectF((kLargura - 18) / 2, 0, 18, 18), logo(kBrasao), QStringLiteral("brasao"));
        double y = linhaCentrada(f, 19, QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL"),
                                 Fonte{10, true});
        y = linhaCentrada(f, y, QStringLiteral("ANEXO IX"), kCorpo);
        y = linhaCentrada(
            f, y, QStringLiteral("INSTRUÇÃO NORMATIVA PRES/INSS Nº 128, DE 28 MARÇO DE 2022"),
            kCorpo);
        y = linhaCentrada(f, y + 1,
                          QStringLiteral("AUTODECLARAÇÃO DO SEGURADO ESPECIAL – PESCADOR"),
                          Fonte{10, true});
        linhaCentrada(f, y,
                      QStringLiteral("(TODAS AS INFORMAÇÕES SERÃO CHECADAS NOS SISTEMAS OFICIAIS)"),
                      Fonte{8});
        c.adicionar(f);
    }

    // 1. The member.
    {
        // Street, number and complement are joined by single spaces. Number and complement are
        // trimmed, but an empty one still leaves its space.
        const QString endereco = texto(s, "endereco") + QLatin1Char(' ') +
                                 texto(s, "numero").trimmed() + QLatin1Char(' ') +
                                 texto(s, "complemento").trimmed();
        // The RG's issuing state and date, joined by a slash.
        const QString expedicao = texto(s, "nufrg") + QLatin1Char('/') + texto(s, "dtexpedicaorg");
        // Caption, value and element name for each line. Only the NOME, ENDEREÇO and LOCAL
        // EXPEDIÇÃO lines are named. "ncidade" serves for both the birthplace and the
        // municipality.
        const QList<std::tuple<QString, QString, QString>> dados = {
            {QStringLiteral("NOME:"), texto(s, "nome"), QStringLiteral("nome")},
            {QStringLiteral("APELIDO:"), texto(s, "apelido"), QString()},
            {QStringLiteral("DATA DE NASCIMENTO:"), texto(s, "datanasc"), QString()},
            {QStringLiteral("LOCAL DE NASCIMENTO:"), texto(s, "ncidade"), QString()},
            {QStringLiteral("ENDEREÇO RESIDENCIAL:"), endereco, QStringLiteral("endereco")},
            {QStringLiteral("BAIRRO:"), texto(s, "bairro"), QString()},
            {QStringLiteral("MUNICÍPIO:"), texto(s, "ncidade"), QString()},
            {QStringLiteral("UF:"), texto(s, "nuf"), QString()},
            {QStringLiteral("CPF:"), texto(s, "cpf"), QString()},
            {QStringLiteral("RG:"), texto(s, "rg"), QString()},
            {QStringLiteral("LOCAL EXPEDIÇÃO/DATA:"), expedicao, QStringLiteral("expedicao")},
            {QStringLiteral("*RGP:"), texto(s, "rgp"), QString()},
            {QStringLiteral("MATRÍCULA CEI/CAEPF:"), texto(s, "cei"), QString()},
        };
        Faixa f;
        double y =
            f.texto(QRectF(0, 3, kLargura, 0), QStringLiteral("1. Dados do Segurado:"), kNegrito);
        // Each line is a wrapped paragraph 0.3 mm below the previous one's bottom, starting under
        // the heading placed at 3 mm.
        for (const auto &[rotulo, valor, nome] : dados)
            y = f.paragrafo(QRectF(0, y + 0.3, kLargura, 0),
                            rotulado(rotulo + QLatin1Char(' '), valor), kCorpo, false,
                            Qt::AlignLeft, nome);
        c.adicionar(f);
    }

    // 2. Fishing periods, and 2.1 the member's place in the family group.
    {
        const Dataset &d = *dm.tblativpesca;
        // Three columns ending at 197 mm. The third, 79 mm wide from 118 mm, holds the two
        // situation check marks rather than a value.
        const QList<Coluna> cols = {{0, 45}, {46, 70}, {118, 79}};
        Faixa cab;
        double y = cab.paragrafo(QRectF(0, 3, kLargura, 0),
                                 QStringLiteral("2. Período(s) de atividade pesca (dia/mês/ano):"),
                                 kNegrito);
        titulos(cab, y + 1, cols,
                {QStringLiteral("PERÍODO"), QStringLiteral("LOCAL ONDE EXERCE A\nATIVIDADE*"),
                 QStringLiteral("SITUAÇÃO")});
        QList<Faixa> linhas;
        // A closed dataset counts as having no rows. Every list below uses the same guard.
        const int n = d.isOpen() ? d.recordCount() : 0;
        for (int i = 0; i < n; ++i) {
            Faixa l = linhaDeLista(cols, {periodoEm(d, i), textoEm(d, i, "localpesca")}, kCorpo);
            // Situation "I" ticks Individualmente and "R" ticks Regime de Economia Familiar. Any
            // other value leaves both unticked.
            const QString situacao = d.valueAt(i, col("situacao")).toString();
            l.marca(QPointF(118, 0.8), QStringLiteral("Individualmente"),
                    situacao == QLatin1String("I"), kCorpo, QStringLiteral("individual"));
            l.marca(QPointF(150, 0.8), QStringLiteral("Regime de Economia Familiar"),
                    situacao == QLatin1String("R"), kCorpo, QStringLiteral("economiafamiliar"));
            linhas << l;
        }
        // The group condition comes from the last activity row only. With no rows it is empty, and
        // neither Titular ("T") nor Componente ("C") is ticked.
        const QString condicao = n > 0 ? d.valueAt(n - 1, col("condicao")).toString() : QString();
        Faixa fecho;
        y = fecho.texto(QRectF(0, 0.5, kLargura, 0),
                        QStringLiteral("*Mar/ Rio/ Estuário/ Lagoa/ Açude/ Represa"), kMiudo);
        y = fecho.paragrafo(QRectF(0, y + 2, kLargura, 0),
                            QStringLiteral("2.1 No caso de exercício de atividade em regime de "
                                           "economia familiar, informe sua condição no grupo:"),
                            kNegrito);
        fecho.marca(QPointF(2, y + 1), QStringLiteral("Titular"), condicao == QLatin1String("T"),
                    kCorpo, QStringLiteral("titular"));
        fecho.marca(QPointF(30, y + 1), QStringLiteral("Componente"),
                    condicao == QLatin1String("C"), kCorpo, QStringLiteral("componente"));
        // The header, one band per row and the closing band go to the composition as one list.
        // Sections with no closing text pass an empty Faixa() instead.
        c.lista(cab, linhas, fecho);
    }

    // 2.2 The family group.
    {
        const Dataset &d = *dm.tbldependente;
        Faixa cab;
        cab.paragrafo(QRectF(0, 3, kLargura, 0),
                      QStringLiteral("2.2 Grupo Familiar, se exerceu ou exerce a atividade em "
                                     "regime de economia familiar,"),
                      kNegrito);
        QList<Faixa> linhas;
        const int n = d.isOpen() ? d.recordCount() : 0;
        for (int i = 0; i < n; ++i) {
            Faixa l;
            // Each dependant takes three lines: name and birth date side by side, then CPF across,
            // then marital status and kinship side by side. The second line follows the birth-date
            // column's bottom, not the name's.
            l.trechos(QRectF(0, 1, 140, 0),
                      rotulado(QStringLiteral("NOME: "), textoEm(d, i, "dependente")), kCorpo);
            double y =
                l.trechos(QRectF(142, 1, 55, 0),
                          rotulado(QStringLiteral("DN: "), textoEm(d, i, "datanasc")), kCorpo);
            y = l.trechos(QRectF(0, y + 0.3, kLargura, 0),
                          rotulado(QStringLiteral("CPF (NÚMERO): "), textoEm(d, i, "cpf")), kCorpo);
            l.trechos(QRectF(0, y + 0.3, 95, 0),
                      rotulado(QStringLiteral("ESTADO CIVIL: "), textoEm(d, i, "nestadocivil")),
                      kCorpo);
            l.trechos(QRectF(97, y + 0.3, 100, 0),
                      rotulado(QStringLiteral("PARENTESCO: "), textoEm(d, i, "ngrauparente")),
                      kCorpo);
            linhas << l;
        }
        c.lista(cab, linhas, Faixa());
    }

    // 3. The member's condition on the vessels.
    {
        const Dataset &d = *dm.tblativembarca;
        // The tonnage column is right-aligned and ends at 130 + 67 = 197 mm, so its values line up
        // on the right margin.
        const QList<Coluna> cols = {{0, 45}, {46, 80}, {130, 67, Qt::AlignRight}};
        Faixa cab;
        const double y =
            cab.paragrafo(QRectF(0, 3, kLargura, 0),
                          QStringLiteral("3. Informe a condição de pescador em relação à "
                                         "embarcação onde exerce/exerceu a atividade:"),
                          kNegrito);
        titulos(cab, y + 1, cols,
                {QStringLiteral("PERÍODO"), QStringLiteral("CONDIÇÃO EM RELAÇÃO A\nEMBARCAÇÃO*"),
                 QStringLiteral("ARQUEAÇÃO BRUTA DA\nEMBARCAÇÃO (AB)")});
        QList<Faixa> linhas;
        const int n = d.isOpen() ? d.recordCount() : 0;
        for (int i = 0; i < n; ++i)
            linhas << linhaDeLista(
                cols, {periodoEm(d, i), textoEm(d, i, "condicao"), textoEm(d, i, "arqueacao")},
                kCorpo);
        Faixa fecho;
        fecho.paragrafo(QRectF(0, 0.5, kLargura, 0),
                        QStringLiteral("*Arrendatário/ Comodatário/ Meeiro/ Parceiro/ "
                                       "Proprietário/ Pescador Artesanal ou mariscador sem "
                                       "embarcação"),
                        kMiudo);
        c.lista(cab, linhas, fecho);
    }

    // 3.1 Leased vessels.
    {
        const QList<Coluna> cols = {{0, 100}, {102, 95}};
        Faixa cab;
        const double y = cab.paragrafo(QRectF(0, 3, kLargura, 0),
                                       QStringLiteral("3.1 Se o segurado for proprietário e houve "
                                                      "arrendamento da embarcação, informar:"),
                                       kNegrito);
        titulos(cab, y + 1, cols, {QStringLiteral("EMBARCAÇÃO"), QStringLiteral("PERÍODO")});
        // Leased vessels are read by query rather than from a dataset. The query takes this
        // member's embarcasocio rows whose tipo is "Arrendatário", gets the vessel type's name
        // from a subquery, and orders them by start date, oldest first.
        Consulta q(QStringLiteral("select (select tipoembarca from tipoembarca where id = "
                                  "e.embarcacao), e.datade, e.dataate from embarcasocio e where "
                                  "e.socio = :socio and e.tipo = :tipo order by e.datade"),
                   conexao);
        q.bind(QStringLiteral(":socio"), socio);
        q.bind(QStringLiteral(":tipo"), QStringLiteral("Arrendatário"));
        QList<Faixa> linhas;
        // Columns come back in select order: 0 is the vessel type name, 1 and 2 the dates. A null
        // date prints empty on its side of " a ".
        for (const QVariantList &r : q.linhas())
            linhas << linhaDeLista(cols, {r[0].toString(), periodo(data(r[1]), data(r[2]))}, kCorpo,
                                   QStringLiteral("arrendada"));
        c.lista(cab, linhas, Faixa());
    }

    // 3.2 Holders of the vessels.
    {
        // Section 3.2 lists every row of the vessel dataset, whatever its type.
        const Dataset &d = *dm.tblembarcasocio;
        const QList<Coluna> cols = {{0, 90}, {92, 45}, {139, 58}};
        Faixa cab;
        const double y = cab.paragrafo(
            QRectF(0, 3, kLargura, 0),
            QStringLiteral("3.2 Qual o nome e CPF do(s) titular(es) da embarcação:"), kNegrito);
        titulos(cab, y + 1, cols,
                {QStringLiteral("NOME"), QStringLiteral("CPF"), QStringLiteral("PERÍODO")});
        QList<Faixa> linhas;
        const int n = d.isOpen() ? d.recordCount() : 0;
        for (int i = 0; i < n; ++i)
            linhas << linhaDeLista(
                cols, {textoEm(d, i, "titular"), textoEm(d, i, "cpf"), periodoEm(d, i)}, kCorpo,
                QStringLiteral("titularembarcacao"));
        c.lista(cab, linhas, Faixa());
    }

    // 3.3 Fishing activities.
    {
        const Dataset &d = *dm.tblativpesqueira;
        const QList<Coluna> cols = {{0, 120}, {122, 75}};
        Faixa cab;
        const double y = cab.paragrafo(
            QRectF(0, 3, kLargura, 0),
            QStringLiteral("3.3 Informe a atividade pesqueira (pescador de tambaqui, pescador de "
                           "ostra etc.):"),
            kNegrito);
        titulos(cab, y + 1, cols,
                {QStringLiteral("ATIVIDADE"), QStringLiteral("SUBSISTÊNCIA / VENDA")});
        QList<Faixa> linhas;
        const int n = d.isOpen() ? d.recordCount() : 0;
        for (int i = 0; i < n; ++i) {
            const QString tipo = d.valueAt(i, col("tipo")).toString();
            const QString uso = tipo == QLatin1String("S")   ? QStringLiteral("Subsistência")
                                : tipo == QLatin1String("V") ? QStringLiteral("Venda")
                                                             : QString();
            linhas << linhaDeLista(cols, {textoEm(d, i, "natividade"), uso}, kCorpo);
        }
        c.lista(cab, linhas, Faixa());
    }

    // 3.4 IPI on the sale of the catch.
    {
        // SUM gives null when the member has no IPI rows, so the total stays 0 and NÃO is ticked.
        // Only a positive total ticks SIM.
        double totalIpi = 0;
        Consulta soma(
            QStringLiteral("select sum(valor) as total from impostosipi where socio = :socio"),
            conexao);
        soma.bind(QStringLiteral(":socio"), socio);
        const QVariant total = soma.valor();
        if (!total.isNull())
            totalIpi = total.toDouble();
        const Dataset &d = *dm.tblimpostosipi;
        Faixa cab;
        double y = cab.paragrafo(
            QRectF(0, 3, kLargura, 0),
            QStringLiteral("3.4 Informe se houve recolhimento de Imposto Sobre Produtos "
                           "Industrializados - IPI sobre a\nvenda da produção:"),
            kNegrito);
        y = simNao(cab, 2, y + 1, totalIpi > 0, QStringLiteral("ipi"));
        // A single 60 mm PERÍODO column, 1.5 mm below the boxes. The rows use the same column
        // list.
        titulos(cab, y + 1.5, {{0, 60}}, {QStringLiteral("PERÍODO")});
        QList<Faixa> linhas;
        const int n = d.isOpen() ? d.recordCount() : 0;
        for (int i = 0; i < n; ++i)
            linhas << linhaDeLista({{0, 60}}, {periodoEm(d, i)}, kCorpo, QStringLiteral("ipi"));
        c.lista(cab, linhas, Faixa());
    }

    // 3.5 Employees.
    {
        // Non-const because first() moves the dataset's cursor. The yes/no answer depends only on
        // the dataset having rows; a closed one counts as no employee.
        Dataset &d = *dm.tblsocioemprega;
        if (d.isOpen())
            d.first();
        const bool temEmpregado = d.isOpen() && d.recordCount() > 0;
        const QList<Coluna> cols = {{0, 90}, {92, 45}, {139, 58}};
        Faixa cab;
        double y = cab.paragrafo(
            QRectF(0, 3, kLargura, 0),
            QStringLiteral("3.5 Possui empregado(s) ou prestador(es) de serviço:"), kNegrito);
        y = simNao(cab, 2, y + 1, temEmpregado, QStringLiteral("empregado"));
        y = cab.texto(QRectF(0, y + 1, kLargura, 0), QStringLiteral("Especificar:"), kCorpo);
        titulos(cab, y + 0.5, cols,
                {QStringLiteral("NOME"), QStringLiteral("CPF"), QStringLiteral("PERÍODO")});
        QList<Faixa> linhas;
        const int n = d.isOpen() ? d.recordCount() : 0;
        for (int i = 0; i < n; ++i)
            linhas << linhaDeLista(
                cols, {textoEm(d, i, "nome"), textoEm(d, i, "cpf"), periodoEm(d, i)}, kCorpo);
        c.lista(cab, linhas, Faixa());
    }

    // 4. Other activities and incomes.
    {
        const Dataset &d = *dm.tbloutrarenda;
        const QList<Coluna> cols = {{0, 70}, {72, 65}, {139, 58}};
        Faixa cab;
        const double y = cab.paragrafo(
            QRectF(0, 3, kLargura, 0),
            QStringLiteral("4. Informe se exerce ou exerceu outra atividade e/ou recebe/recebeu "
                           "outra renda:"),
            kNegrito);
        titulos(cab, y + 1, cols,
                {QStringLiteral("ATIVIDADE*"), QStringLiteral("LOCAL"), QStringLiteral("PERÍODO")});
        QList<Faixa> linhas;
        const int n = d.isOpen() ? d.recordCount() : 0;
        // Other incomes print in the small 7 pt font, unlike the other lists.
        for (int i = 0; i < n; ++i)
            linhas << linhaDeLista(
                cols, {textoEm(d, i, "atividade"), textoEm(d, i, "localidade"), periodoEm(d, i)},
                kMiudo, QStringLiteral("outrarenda"));
        Faixa fecho;
        fecho.texto(QRectF(0, 0.5, kLargura, 0),
                    QStringLiteral("* Pedreiro, carpinteiro, pintor, servidor público, entre "
                                   "outros."),
                    kMiudo);
        c.lista(cab, linhas, fecho);
    }

    // 4.1 Special incomes.
    {
        // The yes/no answer counts this member's outrarenda rows of tipo "S" directly in the
        // database, apart from what tbloutrarenda holds.
        Consulta contagem(QStringLiteral("select count(id) as total from outrarenda where socio = "
                                         ":socio and tipo = :tipo"),
                          conexao);
        contagem.bind(QStringLiteral(":socio"), socio);
        contagem.bind(QStringLiteral(":tipo"), QStringLiteral("S"));
        const bool temEspecial = contagem.valor().toInt() > 0;
        const QList<Coluna> cols = {{0, 55}, {56, 45}, {102, 30}, {134, 63}};
        Faixa cab;
        double y = cab.paragrafo(
            QRectF(0, 3, kLargura, 0),
            QStringLiteral("4.1 Informe se recebe/recebeu outra renda nas seguintes atividades: "
                           "atividade turística,\nartística, artesanal, dirigente sindical ou de "
                           "cooperativa, mandato de vereador:"),
            kNegrito);
        y = simNao(cab, 2, y + 1, temEspecial, QStringLiteral("especial"));
        titulos(cab, y + 1.5, cols,
                {QStringLiteral("ATIVIDADE*"), QStringLiteral("PERÍODO"), QStringLiteral("RENDA"),
                 QStringLiteral("OUTRAS INFORMAÇÕES*")});
        // The same rows are then fetched in start-date order for the table, in select order: 0
        // activity, 1 and 2 the dates, 3 income, 4 description.
        Consulta q(QStringLiteral("select atividade, datade, dataate, renda, descricao from "
                                  "outrarenda where socio = :socio and tipo = :tipo order by "
                                  "datade"),
                   conexao);
        q.bind(QStringLiteral(":socio"), socio);
        q.bind(QStringLiteral(":tipo"), QStringLiteral("S"));
        QList<Faixa> linhas;
        for (const QVariantList &r : q.linhas()) {
            QString renda;
            if (!r[3].isNull()) {
                // The income goes through Centavos. A negative amount is formatted from its
                // absolute value, prefixed with "$" and wrapped in parentheses, so −12.5 reais
                // prints as "($" + the formatting of 12.5 + ")". A null income leaves the cell
                // empty.
                const Centavos v = Centavos::fromReais(r[3].toDouble());
                renda = QLatin1Char('$') +
                        money::formatAmount(v < Centavos() ? -v : v, money::Style::Grouped);
                if (v < Centavos())
                    renda = QLatin1Char('(') + renda + QLatin1Char(')');
            }
            linhas << linhaDeLista(
                cols, {r[0].toString(), periodo(data(r[1]), data(r[2])), renda, r[4].toString()},
                kCorpo, QStringLiteral("especial"));
        }
        Faixa fecho;
        // Three footnote lines are stacked, each starting at the previous one's bottom; the last
        // one wraps.
        y = fecho.texto(QRectF(0, 0.5, kLargura, 0),
                        QStringLiteral("* Para atividade artesanal, informar a origem da matéria "
                                       "prima."),
                        kMiudo);
        y = fecho.texto(QRectF(0, y, kLargura, 0),
                        QStringLiteral("Para mandato de vereador, informar o Município"), kMiudo);
        fecho.paragrafo(QRectF(0, y, kLargura, 0),
                        QStringLiteral("Para exploração de atividade turística na propriedade, "
                                       "indicar os dias de hospedagem por exercício."),
                        kMiudo);
        c.lista(cab, linhas, fecho);
    }

    // 4.2 Cooperative, the declaration, signature and thumb print.
    {
        Faixa f;
        double y = f.texto(QRectF(0, 3, kLargura, 0),
                           QStringLiteral("4.2 Informe se participa de cooperativa:"), kNegrito);
        // The cooperative box ticks SIM only when the member's displayed "cooperativa" value is
        // exactly "S".
        y = simNao(f, 2, y + 1, texto(s, "cooperativa") == QLatin1String("S"),
                   QStringLiteral("cooperativa"));
        const QList<Coluna> cols = {{0, 90}, {92, 45}, {139, 58}};
        y = titulos(f, y + 1.5, cols,
                    {QStringLiteral("ENTIDADE"), QStringLiteral("CNPJ"),
                     QStringLiteral("INFORMAR SE É AGROPECUÁRIA\nOU DE CRÉDITO RURAL")});
        const QString tipo = texto(s, "tipcoopera");
        // Codes "AG" and "CR" map to their labels. Any other code leaves the type cell empty.
        const QString tipoTexto = tipo == QLatin1String("AG") ? QStringLiteral("Agropecuária")
                                  : tipo == QLatin1String("CR")
                                      ? QStringLiteral("Cooperrativa de Crédito")
                                      : QString();
        // Entity, CNPJ and type form one row under the three titles, 0.5 mm below the lowest
        // title.
        f.paragrafo(QRectF(0, y + 0.5, 90, 0), texto(s, "n_cooperativa"), kCorpo);
        f.paragrafo(QRectF(92, y + 0.5, 45, 0), texto(s, "cnpjcoopera"), kCorpo);
        f.paragrafo(QRectF(139, y + 0.5, 58, 0), tipoTexto, kCorpo, false, Qt::AlignLeft,
                    QStringLiteral("tipocooperativa"));
        c.adicionar(f);

        // The declaration is justified 10 pt text, 5 mm below the cooperative block.
        c.adicionar(paragrafo(
            QStringLiteral("Declaro sob as penas previstas na legislação, que as informações "
                           "prestadas nesta declaração são verdadeiras, estando ciente das "
                           "penalidades do Art. 299 do Código Penal Brasileiro."),
            Fonte{10}, 5, true, QStringLiteral("declaracao")));

        Faixa fim;
        // Place and date sit on the left within 150 mm. The 110 mm signature line is drawn 17 mm
        // below them, starting at x 10.
        y = fim.texto(QRectF(0, 5, 150, 0), linhaLocalDataDoSocio(s, emissao), Fonte{10},
                      Qt::AlignLeft | Qt::AlignTop, QStringLiteral("localdata"));
        assinatura(fim, 10, y + 17, 110, QStringLiteral("ASSINATURA DO SEGURADO/REQUERENTE"),
                   kMiudo);
        // The thumb box sits on the right, 30 × 32 mm at x 155, with its caption centred above it
        // in the 40 mm from x 150.
        fim.texto(QRectF(150, 4, 40, 0), QStringLiteral("POLEGAR DIREITO"), kNegrito,
                  Qt::AlignHCenter | Qt::AlignTop);
        fim.caixa(QRectF(155, 8.5, 30, 32), QStringLiteral("polegar"));
        c.adicionar(fim);

        // Article 299 in justified 8 pt text; the "\n\n" sets the penalty apart from the article.
        c.adicionar(paragrafo(
            QStringLiteral("Art. 299 do Código Penal: Omitir, em documento público ou particular, "
                           "declaração que dele devia constar ou nele inserir ou fazer inserir "
                           "declaração falsa ou diversa da que devia ser escrita, com o fim de "
                           "prejudicar direito, criar obrigação ou alterar a verdade sobre fato "
                           "juridicamente relevante.\n\nPena: reclusão, de um a cinco anos, e "
                           "multa, se o documento é público, e reclusão, de um a três anos, e "
                           "multa, se o documento é particular."),
            Fonte{8}, 4, true, QStringLiteral("art299")));
    }
    return c.documento();
}

namespace {

// Text of article 299 and its penalty, shared by both residence variants.
const QString kArtigo299 =
    QStringLiteral("“Art. 299 - Omitir, em documento público ou particular, declaração que dele "
                   "devia constar, ou nele inserir ou fazer inserir declaração falsa ou diversa "
                   "da que devia ser escrita, com o fim de prejudicar direito, criar obrigação ou "
                   "alterar a verdade sobre fato juridicamente relevante:");
const QString kPena299 = QStringLiteral(
    "Pena - reclusão, de um a cinco anos, e multa, se o documento é público, e reclusão de um a "
    "três anos, e multa, de quinhentos mil réis a cinco contos de réis, se o documento é "
    "particular.”");

// Each string becomes one justified paragraph band in residencia, in this order; the empty strings
// sit between the text paragraphs. The Ministério variant has markers for nationality, marital
// status, profession, telephone and e-mail; the other has only name, CPF, RG and address markers.
QStringList modeloResidencia(Residencia variante)
{
    if (variante == Residencia::Ministerio)
        return {QStringLiteral(
                    "Na falta de documentos próprios, aptos a comprovarem a minha residência e "
                    "domicílio, eu, #SOCIO#, Nacionalidade: #NACIONALIDADE#, estado civil: "
                    "#ESTADOCIVIL#, Profissão: #PROFISSAO#, inscrito(a) no Cadastro de Pessoas "
                    "Físicas (CPF) Sob o nº: #CPF#, portador(a) da Carteira de Identidade (RG) nº "
                    "#RG#, declaro ser residente e domiciliado(a) no endereço: #ENDERECO#, número "
                    "#NUMERO#, bairro #BAIRRO#, município de #CIDADE#/#UF#, CEP #CEP#, Telefone "
                    "#TELEFONE# e e-mai #EMAIL#."),
                QString(),
                QString(),
                QStringLiteral(
                    "Declaro sob responsabilidade civil e penal, que as informações declaradas "
                    "acima são verdadeiras e que estou ciente que as informações não verídicas "
                    "declaradas implicarão em penalidades previstas no Artigo 299 do  Código "
                    "Penal (Falsidade Ideológica), além de sanções civis e administrativas "
                    "cabíveis, conforme dispõe a Lei nº 7.115, de 29 de agosto de 1983."),
                QString(),
                kArtigo299,
                QString(),
                kPena299,
                QString(),
                QStringLiteral("Por ser verdade, assino esta declaração:")};
    return {QStringLiteral(
                "Eu, #SOCIO#, inscrito(a) no CPF nº #CPF#, RG #RG#, DECLARO para comprovação de "
                "residência, para os devidos fins, inclusive para fazer prova junto a qualquer "
                "órgão municipal, estadual ou federal. Para comprovação especialmente junto ao "
                "INSS, sob as penas da Lei (art. 2º da Lei 7.115/83), que resido no endereço: "
                "#ENDERECO#, número #NUMERO#, bairro #BAIRRO#, município de #CIDADE#/#UF#, CEP "
                "#CEP#."),
            QString(),
            QString(),
            QStringLiteral("Declaro ainda, estar ciente de que a falsidade da presente declaração "
                           "pode implicar na sanção penal prevista no art. 299 do Código Penal, "
                           "conforme transcrição abaixo:"),
            QString(),
            kArtigo299,
            QString(),
            kPena299,
            QString(),
            QStringLiteral("Por ser verdade, assino esta declaração:")};
}

} // namespace

QStringList textoResidencia(TDM &dm, Residencia variante)
{
    const Dataset &s = *dm.tblsocio;
    const QList<std::pair<const char *, const char *>> marcadores = {
        {"#SOCIO#", "nome"},
        {"#NACIONALIDADE#", "nnacionalidade"},
        {"#PROFISSAO#", "nprofissao"},
        {"#ESTADOCIVIL#", "nestadocivil"},
        {"#CPF#", "cpf"},
        {"#RG#", "rg"},
        {"#ENDERECO#", "endereco"},
        {"#NUMERO#", "numero"},
        {"#BAIRRO#", "bairro"},
        {"#CIDADE#", "ncidade"},
        {"#UF#", "nuf"},
        {"#CEP#", "cep"},
        {"#EMAIL#", "email"},
        {"#TELEFONE#", "telefone"},
    };
    // Each placeholder once, in one pass: a name holding "#CPF#" stays a name.
    QList<std::pair<QString, QString>> valores;
    // The fourteen columns are read once from the member's current record, before any line is
    // filled. Markers that a variant's text lacks are simply never matched.
    for (const auto &[marcador, coluna] : marcadores)
        valores.append({QString::fromLatin1(marcador), texto(s, coluna)});
    QStringList linhas = modeloResidencia(variante);
    for (QString &linha : linhas)
        linha = substituirMarcadores(linha, valores);
    return linhas;
}

relatorio::Documento residencia(TDM &dm, Residencia variante, const QDate &emissao)
{
    const Dataset &s = *dm.tblsocio;
    relatorio::Composicao c(QStringLiteral("Declaração de Residência"));
    const Fonte corpo{11};
    // The Ministério variant opens with the ministry heading and ends with the witnesses' block.
    // The other variant has only a centred title.
    if (variante == Residencia::Ministerio) {
        c.adicionar(cabecalhoMinisterio(QStringLiteral("DECLARAÇÃO DE RESIDÊNCIA")));
    } else {
        Faixa f;
        f.paragrafo(QRectF(0, 5, kLargura, 0), QStringLiteral("DECLARAÇÃO DE RESIDÊNCIA / PESCA"),
                    Fonte{14, true}, false, Qt::AlignHCenter, QStringLiteral("titulo"));
        c.adicionar(f);
    }
    // An empty band, used only as vertical space between the title and the text.
    Faixa espaco(8);
    c.adicionar(espaco);
    // One band per template line, each justified at 11 pt. Empty lines still add a band.
    for (const QString &linha : textoResidencia(dm, variante)) {
        Faixa f;
        f.paragrafo(QRectF(0, 0, kLargura, 0), linha, corpo, true, Qt::AlignLeft,
                    QStringLiteral("texto"));
        c.adicionar(f);
    }
    Faixa fim;
    double y = linhaCentrada(fim, 8, linhaLocalDataDoSocio(s, emissao), corpo,
                             QStringLiteral("localdata"));
    // The 110 mm signature line is centred at (197.3 − 110) / 2 = 43.65 mm from the left margin,
    // 20 mm below the date line.
    assinatura(fim, (kLargura - 110) / 2, y + 20, 110,
               QStringLiteral("Assinatura do Pescador Profissional"), Fonte{10});
    c.adicionar(fim);
    if (variante == Residencia::Ministerio)
        c.adicionar(blocoTestemunhas());
    return c.documento();
}

relatorio::Documento filiacao(TDM &dm, const QDate &emissao)
{
    const Dataset &s = *dm.tblsocio;
    // Union details are read from the parameters dataset at its current record; this builder does
    // not move its cursor.
    const Dataset &p = *dm.tblparametros;
    relatorio::Composicao c(QStringLiteral("Declaração de Filiação"));
    c.adicionar(cabecalhoMinisterio(
        QStringLiteral("DECLARAÇÃO DE FILIAÇÃO PARA PESCADOR OU PESCADORA PROFISSIONAL")));
    const Fonte corpo{11};
    const QString sep = QStringLiteral("   ");
    // Values become bold Trechos while captions stay plain. `sep` puts three spaces between pairs
    // on the same line.
    auto v = [](const QString &valor) { return Trecho{valor, true}; };
    const QList<QList<Trecho>> socio = {
        {{QStringLiteral("Eu, ")},
         v(texto(s, "nome")),
         {sep + QStringLiteral("CPF nº ")},
         v(texto(s, "cpf"))},
        {{QStringLiteral("RG ")},
         v(texto(s, "rg")),
         {sep + QStringLiteral("residente no endereço ")},
         v(texto(s, "endereco")),
         {sep + QStringLiteral("nº ")},
         v(texto(s, "numero"))},
        {{QStringLiteral("complemento ")},
         v(texto(s, "complemento")),
         {sep + QStringLiteral("no bairro ")},
         v(texto(s, "bairro"))},
        {{QStringLiteral("cidade de ")},
         v(texto(s, "ncidade")),
         {sep + QStringLiteral("UF ")},
         v(texto(s, "nuf")),
         {sep + QStringLiteral("CEP ")},
         v(texto(s, "cep"))},
        {{QStringLiteral("declaro ser filiado a Entidade abaixo especificada:")}},
    };
    const QList<QList<Trecho>> sindicato = {
        {{QStringLiteral("Nome do sindicato: ")}, v(texto(p, "sindicato"))},
        {{QStringLiteral("CNPJ nº ")}, v(texto(p, "cnpj"))},
        {{QStringLiteral("Presidente: ")}, v(texto(p, "presidente"))},
        {{QStringLiteral("CPF nº ")}, v(texto(p, "cpfpres"))},
        {{QStringLiteral("Endereço: ")},
         v(texto(p, "endereco")),
         {sep + QStringLiteral("Nº ")},
         v(texto(p, "numero"))},
        {{QStringLiteral("Bairro: ")},
         v(texto(p, "bairro")),
         {sep + QStringLiteral("Município: ")},
         v(texto(p, "ncidade")),
         {sep + QStringLiteral("UF: ")},
         v(texto(p, "nuf"))},
        {{QStringLiteral("Data da filiação: ")}, v(texto(s, "datafiliacao"))},
    };
    Faixa f;
    // Each line is a paragraph 1.5 mm below the previous one's bottom, so the first starts at 7.5
    // mm. The union block starts 4 mm further down.
    double y = 6;
    for (const QList<Trecho> &linha : socio)
        y = f.paragrafo(QRectF(0, y + 1.5, kLargura, 0), linha, corpo);
    y += 4;
    for (const QList<Trecho> &linha : sindicato)
        y = f.paragrafo(QRectF(0, y + 1.5, kLargura, 0), linha, corpo);
    c.adicionar(f);

    Faixa fim;
    y = linhaCentrada(fim, 8, linhaLocalDataDoSocio(s, emissao), corpo,
                      QStringLiteral("localdata"));
    y = fim.paragrafo(QRectF(0, y + 6, kLargura, 0),
                      QStringLiteral("Declaro que o Pescador ou Pescadora, acima especificado, é "
                                     "filiado(a) à Entidade em questão e exerce atividade de "
                                     "PESCA PROFISSIONAL."),
                      corpo, true, Qt::AlignLeft, QStringLiteral("declaracao"));
    // Two 120 mm signature lines, centred at (197.3 − 120) / 2 = 38.65 mm: the president's 18 mm
    // below the declaration, then the fisher's 16 mm below the president's caption.
    y = assinatura(fim, (kLargura - 120) / 2, y + 18, 120,
                   QStringLiteral("Assinatura do Presidente ou Responsável pela Entidade"),
                   Fonte{10});
    assinatura(fim, (kLargura - 120) / 2, y + 16, 120,
               QStringLiteral("Assinatura do Pescador Profissional"), Fonte{10});
    c.adicionar(fim);
    c.adicionar(blocoTestemunhas());
    return c.documento();
}

QString matricula(int id)
{
    // Zero-padded to eight digits: id 42 gives "00000042". Ids of eight or more digits are left as
    // they are.
    QString m = QString::number(id);
    while (m.size() < 8)
        m.prepend(QLatin1Char('0'));
    return m;
}

QDate validade(const QDate &emissao, int dias)
{
    // A negative day count counts as 0, so the validity date is never before the emission date.
    return emissao.addDays(qMax(0, dias));
}

int diasDeValidade(TDM &dm)
{
    Dataset &p = *dm.tblparametros;
    // A closed or empty parameters table gives 0 days, so the card's validity is the emission date
    // itself. Otherwise the cursor moves to the first record as a side effect.
    if (!p.isOpen() || p.isEmpty())
        return 0;
    p.first();
    return p.value(col("validadecarteira")).toInt();
}

std::optional<Cartao> cartao(TDM &dm, int id, const QDate &emissao, int diasValidade)
{
    // Read straight from the table: moving the member dataset would refetch
    // every sub-record of each member of a large batch for nothing.
    const QString conexao = dm.tblsocio->connectionName();
    // Column positions matter: r[0] through r[14] follow this select list, e.g. r[12] is the
    // profession id and r[14] the member type id.
    Consulta q(QStringLiteral("select nome, datacadastro, datanasc, cpf, foto, pai, mae, rgp, "
                              "emissaorgp, pis, cei, nit, profissao, localtrabalho, tipo from "
                              "socio where id = :id"),
               conexao);
    q.bind(QStringLiteral(":id"), id);
    const QVector<QVariantList> linhas = q.linhas();
    // An unknown id gives no card.
    if (linhas.isEmpty())
        return std::nullopt;
    const QVariantList &r = linhas.first();
    // The card's batch refuses a row without these two, as the member table does.
    if (r[1].isNull() || r[14].isNull())
        return std::nullopt;
    // Looks up one name by id with its own query on the same connection. It is used for
    // profession, workplace and member type.
    auto nome = [&conexao](const char *sql, const char *parametro, const QVariant &valor) {
        Consulta q(QString::fromLatin1(sql), conexao);
        q.bind(QString::fromLatin1(parametro), valor);
        return q.valor().toString();
    };
    Cartao c;
    // numero keeps the raw id, and matricula is its padded text.
    c.numero = id;
    c.matricula = matricula(id);
    c.nome = r[0].toString();
    c.datacadastro = r[1].toDate();
    c.datanasc = r[2].toDate();
    c.cpf = r[3].toString();
    c.foto = r[4].toByteArray();
    c.dtemissao = emissao;
    // Validity is the emission date plus the days passed in, so the caller chooses the count, e.g.
    // from diasDeValidade.
    c.validadecart = validade(emissao, diasValidade);
    c.pai = r[5].toString();
    c.mae = r[6].toString();
    c.rgp = r[7].toString();
    c.emissaorgp = r[8].toDate();
    c.pis = r[9].toString();
    c.cei = r[10].toString();
    c.nit = r[11].toString();
    c.nprofissao = nome("select profissao from profissao where id = :profe", ":profe", r[12]);
    c.nlocaltrabalho =
        nome("select localtrabalho from localtrabalho where id = :localtrab", ":localtrab", r[13]);
    c.ntiposocio = nome("select tiposocio from tiposocio where id = :tipo", ":tipo", r[14]);
    return c;
}

namespace {

const Fonte kLegenda{5};
const Fonte kValor{9, true};

// A one-line value keeps its whole text on the card: a long name or RGP is
// printed smaller, down to 5 points, rather than cut at the box's side.
Fonte quecabe(const QString &texto, Fonte fonte, double largura)
{
    // Steps down 0.5 pt at a time while the text is wider than `largura`: a 9 pt value that is too
    // wide tries 8.5, then 8, and so on. It stops at 5 points even if the text is still too wide,
    // and a font that starts at or below 5 is returned unchanged.
    while (fonte.pontos > 5.0 && relatorio::larguraDoTexto(texto, fonte) > largura)
        fonte.pontos -= 0.5;
    return fonte;
}

// A card box: the caption sits on its top edge over a white background, the
// value inside.
void campo(Faixa &f, const QRectF &area, const QString &legenda, const QString &valor,
           const QString &nome)
{
    // The box is named "caixa." plus the element's name, e.g. "caixa.cpf".
    f.caixa(area, QStringLiteral("caixa.") + nome);
    relatorio::Elemento l;
    // The caption strip is 2 mm tall, centred on the box's top edge (from 1 mm above to 1 mm below
    // it) and inset 1 mm on each side. Its white background hides the border under the caption.
    l.area = QRectF(area.left() + 1.0, area.top() - 1.0, area.width() - 2.0, 2.0);
    l.texto = legenda;
    l.trechos = {{legenda}};
    l.fonte = kLegenda;
    l.alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    l.fundoBranco = true;
    f.elemento(l);
    // The value sits 1.6 mm below the top and 1 mm in, in 9 pt bold, shrunk by quecabe to fit the
    // inner width, which is 2 mm narrower than the box.
    f.texto(QRectF(area.left() + 1.0, area.top() + 1.6, area.width() - 2.0, area.height() - 2.0),
            valor, quecabe(valor, kValor, area.width() - 2.0), Qt::AlignLeft | Qt::AlignVCenter,
            nome);
}

QString dataCartao(const QDate &d)
{
    // An invalid date, such as a null column read as a date, prints as an empty string.
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

relatorio::Documento carteiras(TDM &dm, const QList<Cartao> &lote)
{
    Dataset &p = *dm.tblparametros;
    // The union's details are taken from the first parameters record and computed once for the
    // whole batch. When the table is closed or empty, the cursor is left where it is.
    if (p.isOpen() && !p.isEmpty())
        p.first();
    const QString sindicato = texto(p, "sindicato");
    const QString endereco = texto(p, "endereco") + QStringLiteral(", ") + texto(p, "numero") +
                             QStringLiteral(" - ") + texto(p, "bairro");
    const QString cidade = texto(p, "ncidade") + QLatin1Char('/') + texto(p, "nuf");
    const QString cnpj = texto(p, "cnpj");
    // The union logo comes from the parameters' "logo" bytes; an empty value gives a null image.
    const QImage logoSindicato = QImage::fromData(p.value(col("logo")).toByteArray());

    relatorio::Composicao c(QStringLiteral("Carteira de Sócio"));
    for (const Cartao &k : lote) {
        // Each card is one band, constructed with 73.0, in lote order. The back is on the left and
        // the front on the right, each framed at 93.9 × 68.3 mm, with the front 97.1 mm to the
        // right of the back.
        Faixa f(73.0);
        // Back.
        f.caixa(QRectF(3.4, 2.4, 93.9, 68.3), QStringLiteral("verso"));
        campo(f, {5.6, 5.8, 25.7, 7.7}, QStringLiteral(" MATRÍCULA"), k.matricula,
              QStringLiteral("matricula"));
        campo(f, {32.5, 5.8, 61.4, 7.7}, QStringLiteral(" LOCAL DE TRABALHO"), k.nlocaltrabalho,
              QStringLiteral("nlocaltrabalho"));
        campo(f, {5.6, 15.6, 25.7, 7.7}, QStringLiteral(" RGP "), k.rgp, QStringLiteral("rgp"));
        campo(f, {32.8, 15.6, 24.1, 7.7}, QStringLiteral(" EMISSÃO RGP "), dataCartao(k.emissaorgp),
              QStringLiteral("emissaorgp"));
        campo(f, {58.2, 15.6, 35.7, 7.7}, QStringLiteral(" PIS"), k.pis, QStringLiteral("pis"));
        campo(f, {5.6, 26.2, 54.0, 7.7}, QStringLiteral(" TIPO DE SÓCIO"), k.ntiposocio,
              QStringLiteral("ntiposocio"));
        campo(f, {5.6, 37.0, 45.0, 7.7}, QStringLiteral("CEI/CAPF"), k.cei, QStringLiteral("cei"));
        campo(f, {52.4, 37.0, 41.5, 7.7}, QStringLiteral("NIT"), k.nit, QStringLiteral("nit"));
        // The FILIAÇÃO box is drawn with an empty value. The father's and mother's names go inside
        // it on two 4.3 mm lines, each shrunk on its own to fit 86.4 mm.
        campo(f, {5.6, 47.1, 88.4, 11.9}, QStringLiteral("FILIAÇÃO "), QString(),
              QStringLiteral("filiacao"));
        f.texto(QRectF(6.6, 48.7, 86.4, 4.3), k.pai, quecabe(k.pai, kValor, 86.4),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("pai"));
        f.texto(QRectF(6.6, 53.0, 86.4, 4.3), k.mae, quecabe(k.mae, kValor, 86.4),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("mae"));
        campo(f, {5.6, 61.1, 25.9, 7.7}, QStringLiteral(" DATA EMISSÃO"), dataCartao(k.dtemissao),
              QStringLiteral("dtemissao"));
        // The president's signature line on the back, with its caption below it.
        f.linha(QPointF(38.9, 66.7), QPointF(38.9 + 52.7, 66.7));
        f.texto(QRectF(59.3, 67.7, 30, 0), QStringLiteral("PRESIDENTE"), kLegenda);
        // Front.
        f.caixa(QRectF(100.5, 2.4, 93.9, 68.3), QStringLiteral("frente"));
        f.figura(QRectF(105.6, 6.6, 19.1, 14.0), logoSindicato, QStringLiteral("logo"));
        // Union name, address and city are stacked to the right of the logo. Name and address
        // shrink to fit 64.8 mm; city and CNPJ print at a fixed 7 pt.
        f.texto(QRectF(126.2, 6.6, 64.8, 0), sindicato, quecabe(sindicato, Fonte{8, true}, 64.8),
                Qt::AlignLeft | Qt::AlignTop, QStringLiteral("sindicato"));
        f.texto(QRectF(126.2, 10.8, 64.8, 0), endereco, quecabe(endereco, Fonte{7}, 64.8),
                Qt::AlignLeft | Qt::AlignTop, QStringLiteral("enderecosindicato"));
        f.texto(QRectF(126.2, 13.8, 64.8, 0), cidade, Fonte{7}, Qt::AlignLeft | Qt::AlignTop,
                QStringLiteral("cidadesindicato"));
        f.texto(QRectF(137.1, 17.2, 29.4, 0), cnpj, Fonte{7, true}, Qt::AlignLeft | Qt::AlignTop,
                QStringLiteral("cnpj"));
        campo(f, {105.6, 22.0, 86.5, 7.7}, QStringLiteral(" SÓCIO   "), k.nome,
              QStringLiteral("nome"));
        // Photo from the member's stored bytes. A member with no photo gets a null image in the 28
        // × 31 mm frame.
        f.figura(QRectF(105.6, 30.4, 28.0, 31.0), QImage::fromData(k.foto), QStringLiteral("foto"));
        campo(f, {134.1, 31.2, 31.2, 7.7}, QStringLiteral(" CPF nº  "), k.cpf,
              QStringLiteral("cpf"));
        campo(f, {166.2, 31.2, 25.9, 7.7}, QStringLiteral(" DATA NASCIMENTO "),
              dataCartao(k.datanasc), QStringLiteral("datanasc"));
        campo(f, {134.1, 40.5, 57.9, 7.7}, QStringLiteral("PROFISSÃO "), k.nprofissao,
              QStringLiteral("nprofissao"));
        campo(f, {134.1, 50.3, 27.8, 7.7}, QStringLiteral(" DATA CADASTRO  "),
              dataCartao(k.datacadastro), QStringLiteral("datacadastro"));
        campo(f, {164.0, 50.3, 27.8, 7.7}, QStringLiteral(" VALIDADE "), dataCartao(k.validadecart),
              QStringLiteral("validadecart"));
        // The member's signature line runs across the foot of the front.
        f.linha(QPointF(106.9, 66.7), QPointF(106.9 + 83.6, 66.7));
        f.texto(QRectF(141.0, 67.7, 40, 0), QStringLiteral("ASSINATURA DO SÓCIO"), kLegenda);
        c.adicionar(f);
    }
    return c.documento();
}

} // namespace navelo::documentos
