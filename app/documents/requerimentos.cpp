// The closed-season request, the fisher-licence form and the representation
// term: documents a member takes to the social-security institute and to the
// fisheries registry.
#include "datamodule.h"
#include "documentos.h"
#include "money.h"

#include <QRegularExpression>

namespace navelo::documentos {

using relatorio::Faixa;
using relatorio::Fonte;
using relatorio::Trecho;

namespace {

// Usable width: 210 less two equal margins of 6.35, which is 197.3. Every centred line, full-width
// frame and right-hand field is sized against it, and the rightmost field edges below (137 + 60 =
// 197) are chosen to stay inside it.
constexpr double kLargura = 210.0 - 2 * 6.35;

// Reads a column of the current record of `d` as display text, which is what the printed fields
// show.
QString texto(const Dataset &d, const char *coluna)
{
    return d.displayText(QString::fromLatin1(coluna));
}

// Unlike texto, this reads the stored value, converts it to a string and trims it. The code
// comparisons in licenca (such as "S", "F" or "E") therefore test the raw value, not its display
// form, and surrounding blanks are ignored.
QString valor(const Dataset &d, const char *coluna)
{
    return d.value(QString::fromLatin1(coluna)).toString().trimmed();
}

// An invalid date, including a null one, gives an empty string, so its field prints blank;
// otherwise a date prints as day/month/year, such as 05/03/2024.
QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Centres `s` across the whole usable width from `y` and returns what Faixa::texto returns.
// Callers use that value as the next y. `nome` is passed through as the element's name.
double centrada(Faixa &f, double y, const QString &s, const Fonte &fonte,
                const QString &nome = QString())
{
    return f.texto(QRectF(0, y, kLargura, 0), s, fonte, Qt::AlignHCenter | Qt::AlignTop, nome);
}

// Draws the signature rule from x to x + largura at height y, then centres the caption 0.8 below
// it in the same width. It returns the caption's bottom, so the caller can keep laying out below
// it.
double assinatura(Faixa &f, double x, double y, double largura, const QString &legenda,
                  const Fonte &fonte)
{
    f.linha(QPointF(x, y), QPointF(x + largura, y));
    return f.texto(QRectF(x, y + 0.8, largura, 0), legenda, fonte, Qt::AlignHCenter | Qt::AlignTop);
}

// A caption and its value on one line; `negritoNoValor` picks which is bold.
struct Campo
{
    // Left edge of the field. The caption and value are drawn from here as one run.
    double x;
    // Width shared by the caption and the value. campos shrinks the font until both fit in it.
    double largura;
    QString rotulo;
    // May be empty. In that case only the caption prints and no separating space is added.
    QString valor;
    // Element name passed to Faixa::trechos for this field.
    QString nome;
};

// Measures each piece with its own bold flag, so a bold caption followed by a plain value is
// measured the way it is printed.
double larguraDosTrechos(const QList<Trecho> &trechos, const Fonte &fonte)
{
    double largura = 0;
    for (const Trecho &t : trechos) {
        // Copy of the font, so setting the bold flag for one piece never changes the caller's font
        // or the next piece.
        Fonte peso = fonte;
        peso.negrito = t.negrito;
        largura += relatorio::larguraDoTexto(t.texto, peso);
    }
    return largura;
}

// Lays out one row of fields side by side at the same y. It returns the lowest bottom among them,
// so the next row starts below the tallest field even when only one of them wrapped. Every call in
// this document passes false for `negritoNoValor`, which puts the caption in bold and the value in
// plain type.
double campos(Faixa &f, double y, const QList<Campo> &linha, const Fonte &fonte,
              bool negritoNoValor)
{
    // Starts at y, so a row with no fields returns y unchanged.
    double fundo = y;
    for (const Campo &c : linha) {
        // The space before the value is part of the measured width. For example, "CPF:" plus "
        // 12345678900" is measured as a single run.
        const QList<Trecho> t = {
            {c.rotulo, !negritoNoValor},
            {c.valor.isEmpty() ? QString() : QLatin1Char(' ') + c.valor, negritoNoValor}};
        // A value too long for its place (an RGP of 20 characters) prints
        // whole in a smaller type, down to 5 points, rather than be cut.
        Fonte cabe = fonte;
        // The font steps down by 0.5 while the run is too wide. A 9-point field too wide at 9 and
        // at 8.5 but fitting at 8 prints at 8. A field that still overflows at 5.0 leaves the loop
        // and prints at 5.
        while (cabe.pontos > 5.0 && larguraDosTrechos(t, cabe) > c.largura)
            cabe.pontos -= 0.5;
        // qMax keeps the lowest bottom across the row's fields.
        fundo = qMax(fundo, f.trechos(QRectF(c.x, y, c.largura, 0), t, cabe, c.nome));
    }
    return fundo;
}

// Wraps the elements of `f` from `topo` in a frame that reaches `fundo` + 1.
Faixa emMoldura(const Faixa &f, double topo, double fundo)
{
    // The frame is the first element of the returned band, followed by copies of f's elements in
    // their order. `m` is default-constructed, so only the elements of `f` carry over, not
    // anything else set on `f`.
    Faixa m;
    // The frame spans the full width from `topo` to one unit below `fundo`. For example, topo 2
    // and fundo 30 give a box from 2 to 31, 29 tall.
    m.caixa(QRectF(0, topo, kLargura, fundo + 1 - topo));
    for (const relatorio::Elemento &e : f.elementos())
        m.elemento(e);
    return m;
}

// Builds the place-and-date line from the member's city name and state, with `emissao` as the
// date. All three documents use it above their signatures.
QString linhaLocalDataDoSocio(const Dataset &s, const QDate &emissao)
{
    return linhaLocalData(texto(s, "ncidade"), texto(s, "nuf"), emissao);
}

// Moves the parameters table to its first record only when the table is open, has rows and
// checkBrowseMode succeeds. In any other case the cursor stays where it is, and the reads that
// follow use whatever record is current. Callers run this just before reading the entity name and
// CNPJ.
void primeiraLinha(Dataset &p)
{
    if (p.isOpen() && !p.isEmpty() && p.checkBrowseMode())
        p.first();
}

} // namespace

// --- closed-season request ---

DadosDefeso dadosDefeso(TDM &dm, const QDate &hoje)
{
    // Starts from a default DadosDefeso. The fields that are not set here or in dadosDoSocio keep
    // their defaults.
    DadosDefeso d;
    // All five dates default to `hoje`. data() therefore prints them unless a caller later sets an
    // invalid date.
    d.dataPublicacao = d.inicio1 = d.fim1 = d.inicio2 = d.fim2 = hoje;
    // Fills the vessel's RGP, state and owner's CPF from the current member record.
    dadosDoSocio(dm, d);
    Dataset &p = *dm.tblparametros;
    // Must come before the two reads below, so that the entity name and CNPJ come from the
    // parameters' first row.
    primeiraLinha(p);
    d.entidade = texto(p, "sindicato");
    d.cnpj = texto(p, "cnpj");
    return d;
}

// Overwrites only the three vessel fields from the current member record and leaves dates,
// publication, area, species and entity untouched. Calling it again after the member cursor moves
// refreshes just these three.
void dadosDoSocio(TDM &dm, DadosDefeso &dados)
{
    const Dataset &s = *dm.tblsocio;
    dados.rgp = texto(s, "rgp");
    dados.uf = texto(s, "nufrgp");
    // The owner's CPF is taken from the member's own cpf column.
    dados.cpfProprietario = texto(s, "cpf");
}

// Builds the INSS request as bands added in order. The header comes first, then framed sections
// for applicant, address, closed season, vessel and entity, then the declarations, thumbprint box
// and signatures. Personal data is read from the current record of tblsocio. Season, vessel and
// entity data come from `dados`.
relatorio::Documento seguroDefeso(TDM &dm, const DadosDefeso &dados, const QDate &emissao)
{
    const Dataset &s = *dm.tblsocio;
    relatorio::Composicao c(QStringLiteral("Requerimento de Seguro Desemprego"));
    const Fonte corpo{9};
    const Fonte negrito{9, true};
    // Section title in bold, inset 1 from each side so that it sits inside the frame emMoldura
    // draws around the section.
    auto secao = [&](Faixa &f, double y, const QString &titulo) {
        return f.texto(QRectF(1, y, kLargura - 2, 0), titulo, negrito);
    };

    {
        Faixa f;
        // The 32-by-16 logo sits at the top left, and the two titles are centred over the full
        // width on their own, independent of it.
        f.figura(QRectF(0, 0, 32, 16), logo(kLogoInss), QStringLiteral("logo"));
        double y = centrada(f, 2, QStringLiteral("REQUERIMENTO AO INSS"), Fonte{12, true});
        y = centrada(f, y + 0.5, QStringLiteral("SEGURO DESEMPREGO PESCADOR ARTESANAL"),
                     Fonte{12, true});
        // qMax puts the INSS-use caption below the 16-tall logo even when the titles end higher.
        // For example, titles ending at 12 put the caption at 17.5, while titles ending at 18 put
        // it at 19.5.
        y = f.texto(QRectF(0, qMax(y, 16.0) + 1.5, 60, 0), QStringLiteral("Para uso do INSS:"),
                    Fonte{8});
        // A 7-tall box for the institute's own entries. Its text starts 1.5 lower, inside it.
        f.caixa(QRectF(0, y + 0.5, kLargura, 7));
        // Both captions share one string. The 60 spaces push "NUP:" further along the same line.
        f.texto(QRectF(1.5, y + 2, kLargura - 3, 0),
                QStringLiteral("Nº DO REQUERIMENTO:") + QString(60, QLatin1Char(' ')) +
                    QStringLiteral("NUP:"),
                negrito, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("nup"));
        c.adicionar(f);
    }

    {
        Faixa f;
        // Each framed section starts its frame at 2, leaving a gap above it, and puts its title 1
        // below the frame's top. This section and the four after it follow the same pattern.
        const double topo = 2;
        double y = secao(f, topo + 1, QStringLiteral("Requerente (apresentar identidade)"));
        // The two columns run from 1 to 136 and from 137 to 197, inside the 197.3 width. Each row
        // starts 1 below the previous row's lowest field.
        y = campos(f, y + 1,
                   {{1, 135, QStringLiteral("Nome do requerente:"), texto(s, "nome"),
                     QStringLiteral("requerente.nome")},
                    {137, 60, QStringLiteral("Data do nascimento:"), texto(s, "datanasc"),
                     QStringLiteral("requerente.datanasc")}},
                   corpo, false);
        y = campos(f, y + 1,
                   {{1, 135, QStringLiteral("Nome da mãe:"), texto(s, "mae"),
                     QStringLiteral("requerente.mae")},
                    {137, 60, QStringLiteral("Identidade:"), texto(s, "rg"),
                     QStringLiteral("requerente.rg")}},
                   corpo, false);
        y = campos(
            f, y + 1,
            {{1, 65, QStringLiteral("NIT/PIS:"), texto(s, "pis"), QStringLiteral("requerente.pis")},
             {67, 65, QStringLiteral("CPF:"), texto(s, "cpf"), QStringLiteral("requerente.cpf")},
             {137, 60, QStringLiteral("CEI:"), texto(s, "cei"), QStringLiteral("requerente.cei")}},
            corpo, false);
        // The frame runs from `topo` to one below the last row's bottom.
        c.adicionar(emMoldura(f, topo, y));
    }

    {
        Faixa f;
        const double topo = 2;
        double y = secao(f, topo + 1, QStringLiteral("Endereço (apresentar comprovante)"));
        // Street, number and complement share the row. The narrow 25-wide number field is where
        // the font shrinking in campos is most likely.
        y = campos(
            f, y + 1,
            {{1, 110, QStringLiteral("Logradouro:"), texto(s, "endereco"),
              QStringLiteral("endereco.logradouro")},
             {112, 25, QStringLiteral("Nº"), texto(s, "numero"), QStringLiteral("endereco.numero")},
             {137, 60, QStringLiteral("Complemento:"), texto(s, "complemento"),
              QStringLiteral("endereco.complemento")}},
            corpo, false);
        // Four fields on one row. The 20-wide UF field fits a two-letter state at 9 points.
        y = campos(
            f, y + 1,
            {{1, 80, QStringLiteral("Município:"), texto(s, "ncidade"),
              QStringLiteral("endereco.municipio")},
             {82, 20, QStringLiteral("UF:"), texto(s, "nuf"), QStringLiteral("endereco.uf")},
             {104, 33, QStringLiteral("CEP:"), texto(s, "cep"), QStringLiteral("endereco.cep")},
             {137, 60, QStringLiteral("Telefone:"), texto(s, "telefone"),
              QStringLiteral("endereco.telefone")}},
            corpo, false);
        c.adicionar(emMoldura(f, topo, y));
    }

    {
        Faixa f;
        const double topo = 2;
        double y =
            secao(f, topo + 1, QStringLiteral("Período do Defeso e atividade do requerente"));
        // The publication number and area come from `dados` as entered. The publication date goes
        // through data(), so an invalid date prints blank.
        y = campos(f, y + 1,
                   {{1, 60, QStringLiteral("Nº publicação:"), dados.publicacao,
                     QStringLiteral("defeso.publicacao")},
                    {62, 60, QStringLiteral("Data da publicação:"), data(dados.dataPublicacao),
                     QStringLiteral("defeso.datapublicacao")},
                    {123, 74, QStringLiteral("Área:"), dados.area, QStringLiteral("defeso.area")}},
                   corpo, false);
        // Each tuple holds x, caption, date and name suffix. The four columns are 49 apart and 48
        // wide, at 1, 50, 99 and 148, so the last ends at 196.
        const QList<std::tuple<double, QString, QDate, QString>> periodos = {
            {1, QStringLiteral("1º Período - Início"), dados.inicio1, QStringLiteral("inicio1")},
            {50, QStringLiteral("Fim"), dados.fim1, QStringLiteral("fim1")},
            {99, QStringLiteral("2º Período - Início"), dados.inicio2, QStringLiteral("inicio2")},
            {148, QStringLiteral("Fim"), dados.fim2, QStringLiteral("fim2")}};
        double fundo = y;
        for (const auto &[x, rotulo, dia, nome] : periodos) {
            // `meio` is the bottom of the bold caption. The date is placed 0.3 below it.
            const double meio = f.texto(QRectF(x, y + 1, 48, 0), rotulo, negrito);
            // `fundo` keeps the lowest date bottom, so the species paragraph starts below all four
            // columns.
            fundo = qMax(fundo,
                         f.texto(QRectF(x, meio + 0.3, 48, 0), data(dia), corpo,
                                 Qt::AlignLeft | Qt::AlignTop, QStringLiteral("defeso.") + nome));
        }
        // The caption prints in bold and the species in plain type, in one paragraph. Long species
        // lists wrap within the section width.
        y = f.paragrafo(QRectF(1, fundo + 1, kLargura - 2, 0),
                        QList<Trecho>{{QStringLiteral("Espécies capturadas proibidas:"), true},
                                      {QLatin1Char(' ') + dados.especies}},
                        corpo, false, Qt::AlignLeft, QStringLiteral("defeso.especies"));
        c.adicionar(emMoldura(f, topo, y));
    }

    {
        Faixa f;
        const double topo = 2;
        double y =
            secao(f, topo + 1,
                  QStringLiteral("Embarcação (caso embarcado; apresentar documentação do barco)"));
        // The five fields end at 197. The RGP, state and owner's CPF come from `dados`, which
        // dadosDoSocio filled from the member record.
        y = campos(f, y + 1,
                   {{1, 45, QStringLiteral("Nº RGP:"), dados.rgp, QStringLiteral("barco.rgp")},
                    {47, 20, QStringLiteral("UF:"), dados.uf, QStringLiteral("barco.uf")},
                    {68, 30, QStringLiteral("AB:"), dados.ab, QStringLiteral("barco.ab")},
                    {99, 38, QStringLiteral("Nº Tripulantes:"), dados.tripulantes,
                     QStringLiteral("barco.tripulantes")},
                    {138, 59, QStringLiteral("CPF Proprietário"), dados.cpfProprietario,
                     QStringLiteral("barco.cpfproprietario")}},
                   corpo, false);
        c.adicionar(emMoldura(f, topo, y));
    }

    {
        Faixa f;
        const double topo = 2;
        double y =
            secao(f, topo + 1,
                  QStringLiteral("Entidade representativa (associação, colônia ou sindicato):"));
        // The entity name and CNPJ come from `dados`. dadosDefeso read them from the parameters'
        // first row.
        y = campos(
            f, y + 1,
            {{1, 130, QStringLiteral("Nome:"), dados.entidade, QStringLiteral("entidade.nome")},
             {137, 60, QStringLiteral("CNPJ:"), dados.cnpj, QStringLiteral("entidade.cnpj")}},
            corpo, false);
        c.adicionar(emMoldura(f, topo, y));
    }

    {
        // Static, so the list is built once and shared by every call.
        static const QStringList declaracoes = {
            QStringLiteral("I - Sou pescador profissional e exerço esta atividade de forma "
                           "artesanal, individualmente ou em regime de economia familiar, ainda "
                           "que com o auxílio eventual de parceiros;"),
            QStringLiteral("II - Não disponho de outra fonte de renda diversa da decorrente da "
                           "atividade pesqueira;"),
            QStringLiteral("III - Não estou em gozo de benefício de prestação continuada da "
                           "Previdência ou da Assistência Social, exceto pensão por morte e "
                           "auxílio-acidente;"),
            QStringLiteral("IV - Exerci a pesca de forma ininterrupta entre o defeso anterior e o "
                           "em curso, ou nos doze meses imediatamente anteriores ao defeso em "
                           "curso;"),
            QStringLiteral("V - Não recebi, neste ano, Seguro-Desemprego relativo a defeso de "
                           "outras espécies;"),
            QStringLiteral("VI - Comprometo-me a comunicar ao INSS o início de qualquer nova fonte "
                           "de renda, para que o seguro seja cancelado;"),
            QStringLiteral("VII - Tenho ciência de que o benefício é pessoal e intransferível;"),
            QStringLiteral("VIII - Conheço as condições de concessão do benefício e sei que "
                           "deverei restituir ao Fundo de Amparo ao Trabalhador (FAT) os valores "
                           "recebidos indevidamente;"),
            QStringLiteral("IX - Todas as informações prestadas são verdadeiras.")};
        Faixa f;
        double y =
            f.texto(QRectF(0, 2, kLargura, 0),
                    QStringLiteral("Declaro, sob as penas previstas na legislação, que:"), negrito);
        // Each declaration is 42 narrower than the page, which leaves a right-hand column for the
        // thumbprint. Consecutive paragraphs are chained with a 0.6 gap.
        for (const QString &d : declaracoes)
            y = f.paragrafo(QRectF(0, y + 0.6, kLargura - 42, 0), d, Fonte{8.5}, true,
                            Qt::AlignLeft, QStringLiteral("declaracao"));
        // The thumbprint caption and box sit at the fixed y values 8 and 12.5, however the
        // declarations wrap. The box spans 163.3 to 195.3, inside the reserved column that starts
        // at 155.3.
        f.texto(QRectF(kLargura - 36, 8, 36, 0), QStringLiteral("Polegar Direito"), negrito,
                Qt::AlignHCenter | Qt::AlignTop);
        f.caixa(QRectF(kLargura - 34, 12.5, 32, 36), QStringLiteral("polegar"));
        y = f.texto(QRectF(0, y + 2.5, kLargura, 0),
                    QStringLiteral("Nestes termos, requeiro o Seguro-Desemprego do Pescador "
                                   "Artesanal."),
                    negrito);
        y = centrada(f, y + 3, linhaLocalDataDoSocio(s, emissao), Fonte{10},
                     QStringLiteral("localdata"));
        // The two signature rules share one y, from 2 to 94 and from 103 to 195. The return value
        // of this first call is discarded, so the notes below continue from the second caption's
        // bottom.
        assinatura(f, 2, y + 14, 92,
                   QStringLiteral("Assinatura do requerente (ou testemunhas caso analfabeto)"),
                   Fonte{8});
        y = assinatura(f, 103, y + 14, 92, QStringLiteral("Assinatura do representante"), Fonte{8});
        // The two closing notes are centred in bold, 4 and then 0.5 below the signatures.
        y = centrada(f, y + 4,
                     QStringLiteral("O requerimento do Seguro-Desemprego do Pescador Artesanal é "
                                    "gratuito."),
                     negrito);
        centrada(f, y + 0.5,
                 QStringLiteral("Em caso de reclamações, sugestões ou denúncias, ligue para 135."),
                 negrito);
        c.adicionar(f);
    }
    return c.documento();
}

// --- fisher-licence form ---

bool nacionalidadeBrasileira(const QString &nacionalidade)
{
    // Trims, uppercases and tests the prefix. " brasileira" becomes "BRASILEIRA" and matches, as
    // do "Brasil" and "BRASILEIRO". An empty string or "Portuguesa" does not match.
    return nacionalidade.trimmed().toUpper().startsWith(QLatin1String("BRASIL"));
}

namespace {

// Caption font for the licence form's fields, smaller than the values it labels.
const Fonte kRotulo{7};
const Fonte kValorLicenca{8, true};
const Fonte kLetra{10, true};

// A section of the licence form: its letter in a box at the left, the title
// beside it.
double secaoLicenca(Faixa &f, double y, const QString &letra, const QString &titulo)
{
    // A 6-by-5 box with the section letter centred in it and the title 8 to its right. It returns
    // y + 5, the box's bottom, so the content that follows starts right under the box whatever the
    // title's height.
    f.caixa(QRectF(0, y, 6, 5));
    f.texto(QRectF(0, y + 0.5, 6, 0), letra, kLetra, Qt::AlignHCenter | Qt::AlignTop);
    f.texto(QRectF(8, y + 1, kLargura - 8, 0), titulo, Fonte{9, true});
    return y + 5;
}

// A caption over a framed value.
double item(Faixa &f, double x, double y, double largura, const QString &rotulo,
            const QString &valor, const QString &nome)
{
    // The caption sits at y, the 5-tall box 3.2 lower, and the value is inset 0.8 inside the box.
    // The return value y + 8.2 is the box's bottom, so chained items stack with no gap. For
    // example, y 10 gives a box from 13.2 to 18.2 and returns 18.2.
    f.texto(QRectF(x, y, largura, 0), rotulo, kRotulo);
    f.caixa(QRectF(x, y + 3.2, largura, 5));
    f.texto(QRectF(x + 0.8, y + 4, largura - 1.6, 0), valor, kValorLicenca,
            Qt::AlignLeft | Qt::AlignTop, nome);
    return y + 8.2;
}

double marca(Faixa &f, double x, double y, const QString &legenda, bool marcado,
             const QString &nome)
{
    // Every licence checkbox uses 8-point type. The return value is what Faixa::marca returns.
    return f.marca(QPointF(x, y), legenda, marcado, Fonte{8}, nome);
}

// The header both pages share: an 18-by-18 coat of arms, with four lines in a column starting at x
// 22. `faixa` has y 0, so translated(0, y) places each line at the previous line's returned
// bottom.
Faixa cabecalhoLicenca()
{
    Faixa f;
    f.figura(QRectF(0, 0, 18, 18), logo(kBrasao), QStringLiteral("brasao"));
    const QRectF faixa(22, 0, kLargura - 22, 0);
    double y =
        f.texto(faixa.translated(0, 1),
                QStringLiteral("MINISTÉRIO DA AGRICULTURA, PECUÁRIA E ABASTECIMENTO"), Fonte{9});
    y = f.texto(faixa.translated(0, y), QStringLiteral("SECRETARIA DE AQUICULTURA E PESCA"),
                Fonte{9});
    y = f.texto(faixa.translated(0, y), QStringLiteral("REGISTRO GERAL DA ATIVIDADE PESQUEIRA"),
                Fonte{9, true});
    f.texto(faixa.translated(0, y + 0.5),
            QStringLiteral("FORMULÁRIO DE REQUERIMENTO DE LICENÇA DE PESCADOR PROFISSIONAL"),
            Fonte{10, true});
    return f;
}

} // namespace

relatorio::Documento licenca(TDM &dm, const QDate &emissao)
{
    const Dataset &s = *dm.tblsocio;
    relatorio::Composicao c(QStringLiteral("Formulário de requerimento de Licença de Pescador"));
    // True only when the trimmed raw value equals the code exactly. The test is case-sensitive, so
    // "s" does not tick an "S" box, and an empty or null value ticks no box in its group.
    auto e = [&s](const char *coluna, const char *codigo) {
        return valor(s, coluna) == QLatin1String(codigo);
    };

    // First page.
    {
        Faixa f = cabecalhoLicenca();
        double y = 21;
        f.texto(QRectF(0, y + 1, 12, 0), QStringLiteral("NUP:"), Fonte{9, true});
        // 19 boxes of 5.5 starting at x 12, ending at 116.5. Each box gets the name "nup".
        for (int i = 0; i < 19; ++i)
            f.caixa(QRectF(12 + i * 5.5, y, 5.5, 5.5), QStringLiteral("nup"));
        c.adicionar(f);
    }
    {
        Faixa f;
        double y =
            secaoLicenca(f, 2, QStringLiteral("A"), QStringLiteral("IDENTIFICAÇÃO DO INTERESSADO"));
        // w is 167.3. The items stay left of it, and the 27-by-34 photo frame spans 170.3 to
        // 197.3.
        const double w = kLargura - 30; // the photo's frame on the right
        f.caixa(QRectF(w + 3, y + 1, 27, 34), QStringLiteral("foto"));
        f.texto(QRectF(w + 3, y + 14, 27, 0), QStringLiteral("Foto"), Fonte{8},
                Qt::AlignHCenter | Qt::AlignTop);
        f.texto(QRectF(w + 3, y + 18, 27, 0), QStringLiteral("3x4"), Fonte{8},
                Qt::AlignHCenter | Qt::AlignTop);
        // The section title ends at 7, so the rows fall at 8, 16.2, 24.4, 32.6, 40.8 and 49. Each
        // row's last item returns the next y.
        y = item(f, 0, y + 1, w, QStringLiteral("01 - Nome do interessado"), texto(s, "nome"),
                 QStringLiteral("nome"));
        // The CPF item's return value is ignored, because the nationality marks share its row. The
        // row is advanced by hand further down.
        item(f, 0, y, 50, QStringLiteral("02 - CPF (somente números)"), texto(s, "cpf"),
             QStringLiteral("cpf"));
        f.texto(QRectF(53, y, 60, 0), QStringLiteral("03 - Nacionalidade"), kRotulo);
        // Brazilian nationality is inferred from the nationality's display text. The naturalised
        // and foreign boxes are driven by their own "S" columns, so more than one box can be
        // ticked.
        marca(f, 53, y + 4, QStringLiteral("Brasileira"),
              nacionalidadeBrasileira(texto(s, "nnacionalidade")),
              QStringLiteral("nacionalidade.brasileira"));
        marca(f, 80, y + 4, QStringLiteral("Naturalizado(a)"), e("naturalizado", "S"),
              QStringLiteral("nacionalidade.naturalizado"));
        marca(f, 115, y + 4, QStringLiteral("Estrangeiro(a)"), e("estrangeiro", "S"),
              QStringLiteral("nacionalidade.estrangeiro"));
        // The same 8.2 advance that item would have returned for this row.
        y += 8.2;
        item(f, 0, y, 55, QStringLiteral("04 - Nº do Doc. Oficial Identificação"), texto(s, "rg"),
             QStringLiteral("rg"));
        item(f, 57, y, 55, QStringLiteral("05 - Órgão Emissor/UF"), texto(s, "nufrg"),
             QStringLiteral("orgaoemissor"));
        // This item fills the space up to the photo column and its return value starts the next
        // row.
        y = item(f, 114, y, w - 114, QStringLiteral("06 - Data Emissão"), texto(s, "dtexpedicaorg"),
                 QStringLiteral("dtexpedicaorg"));
        item(f, 0, y, 40, QStringLiteral("07 - Data de Nascimento"), texto(s, "datanasc"),
             QStringLiteral("datanasc"));
        f.texto(QRectF(43, y, 30, 0), QStringLiteral("08 - Sexo"), kRotulo);
        // Sex is ticked only for exactly "F" or "M". Any other value leaves both boxes empty.
        marca(f, 43, y + 4, QStringLiteral("F"), e("sexo", "F"), QStringLiteral("sexo.f"));
        marca(f, 53, y + 4, QStringLiteral("M"), e("sexo", "M"), QStringLiteral("sexo.m"));
        y = item(f, 66, y, w - 66, QStringLiteral("11 - Apelido"), texto(s, "apelido"),
                 QStringLiteral("apelido"));
        item(f, 0, y, 110, QStringLiteral("09 - Nome Pai"), texto(s, "pai"), QStringLiteral("pai"));
        // This row's last item reaches the page edge instead of w.
        y = item(f, 112, y, kLargura - 112, QStringLiteral("12 - Nº PIS/PASEP/NIT/NIS:"),
                 texto(s, "pis"), QStringLiteral("pis"));
        y = item(f, 0, y, 110, QStringLiteral("10 - Nome Mãe"), texto(s, "mae"),
                 QStringLiteral("mae"));
        c.adicionar(f);
    }
    {
        Faixa f;
        double y =
            secaoLicenca(f, 2, QStringLiteral("B"), QStringLiteral("ENDEREÇO RESIDENCIAL*:"));
        // Address, number and complement share a row, and the complement fills the space to the
        // edge. Only the last item's return value advances y.
        item(f, 0, y + 1, 120,
             QStringLiteral("13 - Endereço completo (Rua, Avenida, número, etc.):"),
             texto(s, "endereco"), QStringLiteral("endereco"));
        item(f, 122, y + 1, 20, QStringLiteral("Nº"), texto(s, "numero"), QStringLiteral("numero"));
        y = item(f, 144, y + 1, kLargura - 144, QStringLiteral("Complemento:"),
                 texto(s, "complemento"), QStringLiteral("complemento"));
        item(f, 0, y, 30, QStringLiteral("14 - CEP"), texto(s, "cep"), QStringLiteral("cep"));
        item(f, 32, y, 14, QStringLiteral("15 - UF"), texto(s, "nuf"), QStringLiteral("uf"));
        item(f, 48, y, 75, QStringLiteral("16 - Município"), texto(s, "ncidade"),
             QStringLiteral("municipio"));
        y = item(f, 125, y, kLargura - 125, QStringLiteral("17 - Bairro"), texto(s, "bairro"),
                 QStringLiteral("bairro"));
        item(f, 0, y, 50, QStringLiteral("18 - Telefone"), texto(s, "telefone"),
             QStringLiteral("telefone"));
        item(f, 52, y, kLargura - 52, QStringLiteral("19 - E-mail"), texto(s, "email"),
             QStringLiteral("email"));
        c.adicionar(f);
    }
    {
        Faixa f;
        double y = secaoLicenca(f, 2, QStringLiteral("C"),
                                QStringLiteral("CLASSIFICAÇÃO DA CATEGORIA DO PESCADOR "
                                               "PROFISSIONAL*:"));
        f.texto(QRectF(0, y + 1.5, 25, 0), QStringLiteral("20 - Categoria"), kRotulo);
        // Code "A" ticks Artesanal and "P" ticks Industrial. Any other code ticks neither box.
        marca(f, 25, y + 1, QStringLiteral("Artesanal"), e("categoria", "A"),
              QStringLiteral("categoria.artesanal"));
        marca(f, 55, y + 1, QStringLiteral("Industrial"), e("categoria", "P"),
              QStringLiteral("categoria.industrial"));
        c.adicionar(f);
    }
    {
        // Vessels only for an embarked member: the last one first, at most two.
        QStringList nomes(2), rgps(2), abs(2);
        // Only an exact "E" fills the vessel rows. Otherwise the three lists keep two empty
        // strings each and the rows print as blank boxes.
        if (e("embarcado", "E")) {
            const Dataset &b = *dm.tblembarcasocio;
            // A closed vessel table counts as zero records.
            const int n = b.isOpen() ? b.recordCount() : 0;
            // The first pass reads the last record and the second the record before it. With one
            // record only the first row is filled; with none, no row is.
            for (int i = 0; i < 2 && n - 1 - i >= 0; ++i) {
                const int linha = n - 1 - i;
                nomes[i] = b.displayTextAt(linha, QStringLiteral("nembarcacao"));
                // Only the first row gets an RGP, taken from the member's rgp column and not from
                // the vessel table.
                rgps[i] = i == 0 ? texto(s, "rgp") : QString();
                const QVariant ab = b.valueAt(linha, QStringLiteral("arqueacao"));
                // A null tonnage stays blank. Otherwise the double is converted to Centavos and
                // formatted in the grouped style.
                abs[i] = ab.isNull() ? QString()
                                     : money::formatAmount(Centavos::fromReais(ab.toDouble()),
                                                           money::Style::Grouped);
            }
        }
        Faixa f;
        double y = secaoLicenca(f, 2, QStringLiteral("D"),
                                QStringLiteral("QUALIFICAÇÃO DA FORMA DE ATUAÇÃO PRETENDIDA*:"));
        f.texto(QRectF(0, y + 1.5, 20, 0), QStringLiteral("21 - Forma"), kRotulo);
        marca(f, 20, y + 1, QStringLiteral("Embarcado"), e("embarcado", "E"),
              QStringLiteral("forma.embarcado"));
        f.texto(QRectF(43, y + 1.5, 40, 0), QStringLiteral("(preencher 22,23 e 24)"), kRotulo);
        marca(f, 80, y + 1, QStringLiteral("Desembarcado"), e("embarcado", "D"),
              QStringLiteral("forma.desembarcado"));
        f.texto(QRectF(106, y + 1.5, 40, 0), QStringLiteral("(Pular 22, 23 e 24)"), kRotulo);
        // 6 below the section's marks come the three column captions, with the boxes 3.2 under the
        // captions.
        y += 6;
        f.texto(QRectF(0, y, 100, 0), QStringLiteral("22 - Nome Embarcação"), kRotulo);
        f.texto(QRectF(102, y, 55, 0), QStringLiteral("23  - Nº RGP:"), kRotulo);
        f.texto(QRectF(159, y, kLargura - 159, 0), QStringLiteral("24  - AB:"), kRotulo);
        y += 3.2;
        // Two rows of three 5-tall boxes, 5.5 apart. The boxes are named embarcacao1.nome,
        // embarcacao2.ab and so on.
        for (int i = 0; i < 2; ++i) {
            const QString n = QStringLiteral("embarcacao%1.").arg(i + 1);
            const QList<std::tuple<double, double, QString, QString>> colunas = {
                {0, 100, nomes[i], n + QStringLiteral("nome")},
                {102, 55, rgps[i], n + QStringLiteral("rgp")},
                {159, kLargura - 159, abs[i], n + QStringLiteral("ab")}};
            for (const auto &[x, largura, v, nome] : colunas) {
                f.caixa(QRectF(x, y, largura, 5));
                f.texto(QRectF(x + 0.8, y + 0.8, largura - 1.6, 0), v, kValorLicenca,
                        Qt::AlignLeft | Qt::AlignTop, nome);
            }
            y += 5.5;
        }
        f.texto(QRectF(0, y + 1, 60, 0), QStringLiteral("25 - Produtos de pesca pretendidos:"),
                kRotulo);
        // Each tuple holds the legend, the member column and x. A box is ticked when its column is
        // exactly "S", and the column also forms the element name, as in "produto.peixe".
        const QList<std::tuple<QString, const char *, double>> produtos = {
            {QStringLiteral("Peixes"), "peixe", 50},
            {QStringLiteral("Crustáceos"), "crustaceo", 72},
            {QStringLiteral("Mariscos"), "marisco", 100},
            {QStringLiteral("Algas"), "alga", 125},
            {QStringLiteral("Outros"), "outro", 145}};
        for (const auto &[legenda, coluna, x] : produtos)
            marca(f, x, y + 0.5, legenda, e(coluna, "S"),
                  QStringLiteral("produto.") + QString::fromLatin1(coluna));
        y += 5;
        f.texto(QRectF(0, y + 1, 60, 0), QStringLiteral("26 - Área que pretende realizar a pesca:"),
                kRotulo);
        // The same scheme as the products, with names such as "area.mar". Several areas can be
        // ticked at once.
        const QList<std::tuple<QString, const char *, double>> areas = {
            {QStringLiteral("Mar"), "mar", 50},
            {QStringLiteral("Rio"), "rio", 65},
            {QStringLiteral("Lago/Lagoa"), "lago", 80},
            {QStringLiteral("Açude"), "acude", 105},
            {QStringLiteral("Estuário"), "estuario", 125},
            {QStringLiteral("Reservatório"), "reservatorio", 150}};
        for (const auto &[legenda, coluna, x] : areas)
            marca(f, x, y + 0.5, legenda, e(coluna, "S"),
                  QStringLiteral("area.") + QString::fromLatin1(coluna));
        y += 5;
        // The fishing place spans the full width, below both rows of marks.
        item(f, 0, y, kLargura, QStringLiteral("27 - Local de Pesca"), texto(s, "nlocaltrabalho"),
             QStringLiteral("localpesca"));
        c.adicionar(f);
    }
    {
        Faixa f;
        double y = secaoLicenca(f, 2, QStringLiteral("E"),
                                QStringLiteral("DECLARAÇÃO DE VÍNCULO EMPREGATICIO OU OUTRA "
                                               "FONTE DE RENDA*:"));
        f.texto(QRectF(0, y + 1.5, 35, 0), QStringLiteral("28 - Vínculo empregatício"), kRotulo);
        // "S" ticks Sim and "N" ticks Não. Any other value leaves both boxes empty. The retirement
        // pair below follows the same rule.
        marca(f, 35, y + 1, QStringLiteral("Sim"), e("vinculoemprego", "S"),
              QStringLiteral("vinculo.sim"));
        marca(f, 50, y + 1, QStringLiteral("Não"), e("vinculoemprego", "N"),
              QStringLiteral("vinculo.nao"));
        f.texto(QRectF(80, y + 1.5, 30, 0), QStringLiteral("29 - Aposentado"), kRotulo);
        marca(f, 105, y + 1, QStringLiteral("Sim"), e("aposentado", "S"),
              QStringLiteral("aposentado.sim"));
        marca(f, 120, y + 1, QStringLiteral("Não"), e("aposentado", "N"),
              QStringLiteral("aposentado.nao"));
        c.adicionar(f);
    }
    {
        // Static list of the ten schooling levels, printed in two columns.
        static const QStringList escolaridade = {
            QStringLiteral("1ª a 4ª Série incompleto / Ensino Fundamental"),
            QStringLiteral("1ª a 4ª Série completo / Ensino Fundamental"),
            QStringLiteral("5ª a 9ª Série incompleto / Ensino Fundamental"),
            QStringLiteral("5ª a 9ª Série completo / Ensino Fundamental"),
            QStringLiteral("2º Grau incompleto / Ensino Fundamental"),
            QStringLiteral("2ª grau completo / Ensino Fundamental"),
            QStringLiteral("Ensino Técnico incompleto"),
            QStringLiteral("Ensino Técnico completo"),
            QStringLiteral("Ensino Superios incompleto"),
            QStringLiteral("Superior completo")};
        // toInt gives 0 for a null or non-numeric value, which ticks no level.
        const int grau = s.value(QStringLiteral("grauinstrucao")).toInt();
        Faixa f;
        double y = secaoLicenca(f, 2, QStringLiteral("F"), QStringLiteral("ESCOLARIDADE:"));
        f.texto(QRectF(0, y + 1, 40, 0), QStringLiteral("30 - Classificação:"), kRotulo);
        // Two columns of five, at x 25 for the first five levels and x 110 for the rest, with rows
        // 4.2 apart. The level at position i is ticked when grau equals i + 2. For example, grau 2
        // ticks the first level and grau 11 ticks the last, named escolaridade.2 to
        // escolaridade.11.
        for (int i = 0; i < escolaridade.size(); ++i) {
            const int numero = i + 2;
            marca(f, i < 5 ? 25 : 110, y + 1 + (i % 5) * 4.2, escolaridade[i], grau == numero,
                  QStringLiteral("escolaridade.%1").arg(numero));
        }
        // Skips the five rows: 1 + 21 + 1 = 23.
        y += 1 + 5 * 4.2 + 1;
        f.texto(QRectF(0, y + 0.5, 40, 0), QStringLiteral("31 - Você se considera:"), kRotulo);
        // Each of the three literacy boxes follows its own "S" column, so their ticks are
        // independent of one another.
        marca(f, 35, y, QStringLiteral("Completamento alfabetizado"), e("alfabetizado", "S"),
              QStringLiteral("alfabetizado"));
        marca(f, 85, y, QStringLiteral("Capaz apenas de assinar o nome"), e("assinarnome", "S"),
              QStringLiteral("assinarnome"));
        marca(f, 145, y, QStringLiteral("Não alfabetizado"), e("analfabeto", "S"),
              QStringLiteral("analfabeto"));
        c.adicionar(f);
    }
    {
        Faixa f;
        double y = secaoLicenca(f, 2, QStringLiteral("G"),
                                QStringLiteral("IDENTIFICAÇÃO DA ENTIDADE REPRESENTATIVA DE "
                                               "CLASSE*"));
        f.texto(QRectF(0, y + 1.5, 55, 0), QStringLiteral("32 - Filiado a entidade representativa"),
                kRotulo);
        marca(f, 50, y + 1, QStringLiteral("Sim"), e("filiado", "S"),
              QStringLiteral("filiado.sim"));
        marca(f, 65, y + 1, QStringLiteral("Não"), e("filiado", "N"),
              QStringLiteral("filiado.nao"));
        f.texto(QRectF(85, y + 1.5, 30, 0), QStringLiteral("33 - Tipo de entidade"), kRotulo);
        // Each tuple holds the legend, the code stored in tipofiliado and x. The code also forms
        // the name, as in "tipofiliado.C".
        const QList<std::tuple<QString, const char *, double>> tipos = {
            {QStringLiteral("Colônia"), "C", 112},
            {QStringLiteral("Sindicato"), "S", 132},
            {QStringLiteral("Associação"), "A", 155},
            {QStringLiteral("Outras"), "O", 180}};
        for (const auto &[legenda, codigo, x] : tipos)
            marca(f, x, y + 1, legenda, e("tipofiliado", codigo),
                  QStringLiteral("tipofiliado.") + QString::fromLatin1(codigo));
        // 6 below the marks, the entity's name, CNPJ and state fill one row to the page edge.
        y += 6;
        item(f, 0, y, 110, QStringLiteral("34 - Nome da entidade à qual é filiada"),
             texto(s, "entfiliado"), QStringLiteral("entfiliado"));
        item(f, 112, y, 50, QStringLiteral("35 - CNPJ da entidade"), texto(s, "cnpjfiliado"),
             QStringLiteral("cnpjfiliado"));
        y = item(f, 164, y, kLargura - 164, QStringLiteral("36 - UF da entidade"),
                 texto(s, "nuffiliado"), QStringLiteral("uffiliado"));
        // The footnote goes 1.5 below that row.
        f.texto(QRectF(0, y + 1.5, kLargura, 0),
                QStringLiteral("* Áreas de campos que devem ser totalmente preenchidos."), kRotulo);
        c.adicionar(f);
    }

    // Second page.
    c.novaPagina();
    {
        Faixa f = cabecalhoLicenca();
        // The title is placed at the fixed y 24, below the header that cabecalhoLicenca draws.
        double y = centrada(f, 24, QStringLiteral("DECLARAÇÃO"), Fonte{12, true});
        y = f.paragrafo(
            QRectF(0, y + 4, kLargura, 0),
            QStringLiteral("Declaro, sob responsabilidade civil e penal, que as informações "
                           "declaradas no “Formulário de Requerimento de Licença de Pescador "
                           "Profissional” são verdadeiras e que estou ciente de que informações "
                           "falsas implicarão nas penalidades previstas no artigo 299 do Código "
                           "Penal (falsidade ideológica), além das sanções civis e "
                           "administrativas cabíveis."),
            Fonte{10}, true, Qt::AlignLeft, QStringLiteral("declaracao"));
        // The quoted article is indented 10 on each side and starts 3 below the declaration.
        y = f.paragrafo(
            QRectF(10, y + 3, kLargura - 20, 0),
            QStringLiteral("“Art. 299 do Código Penal Brasileiro -Omitir, em documento público "
                           "ou particular, declaração que dele devia constar, ou nele inserir ou "
                           "fazer inserir declaração falsa ou diversa da que devia ser escrita, "
                           "com o fim de prejudicar direito, criar obrigação ou alterar a "
                           "verdade sobre fato juridicamente relevante:\nPena - reclusão, de um "
                           "a cinco anos, e multa, se o documento é público, e reclusão de 1 a 3 "
                           "anos, e multa, se o documento é particular.”"),
            Fonte{9}, true, Qt::AlignLeft, QStringLiteral("art299"));
        y = centrada(f, y + 8, linhaLocalDataDoSocio(s, emissao), Fonte{10},
                     QStringLiteral("localdata"));
        // Centred rule: x = (197.3 − 110) / 2 = 43.65.
        y = assinatura(f, (kLargura - 110) / 2, y + 16, 110,
                       QStringLiteral("ASSINATURA DO INTERESSADO"), Fonte{8});
        c.adicionar(f);
    }
    {
        Faixa f;
        const double topo = 3;
        // The title is centred 1.5 below the frame's top at 3.
        double y = centrada(
            f, topo + 1.5,
            QStringLiteral("ASSINATURA A ROGO EM CASO DO INTERESSADO ANALFABETO E TESTEMUNHAS"),
            Fonte{9, true});
        // Two witness blocks, each with two lines: NOME and CPF, then identity and signature. Each
        // line's y comes from the text further right.
        for (int i = 0; i < 2; ++i) {
            y += 4;
            f.texto(QRectF(2, y, 85, 0), QStringLiteral("NOME:"), Fonte{8});
            y = f.texto(QRectF(130, y, 60, 0), QStringLiteral("CPF:"), Fonte{8});
            y += 3;
            f.texto(QRectF(2, y, 85, 0), QStringLiteral("CARTEIRA DE IDENTIDADE:"), Fonte{8});
            y = f.texto(QRectF(90, y, 100, 0), QStringLiteral("ASSINATURA:"), Fonte{8});
        }
        // Passing y + 1 ends the frame 2 below the last line, because emMoldura adds one more.
        c.adicionar(emMoldura(f, topo, y + 1));
    }
    {
        Faixa f;
        // The date blanks are left to be filled in by hand on the printed form.
        double y = f.paragrafo(
            QRectF(0, 5, kLargura, 0),
            QStringLiteral("O requerente apresentou a documentação completa em ____/____/____ , "
                           "de acordo com a Instrução Normativa MPA N°6/2012."),
            Fonte{9});
        y = assinatura(f, (kLargura - 110) / 2, y + 16, 110,
                       QStringLiteral("ASSINATURA E CARIMBO DO RESPONSÁVEL DA SAP"), Fonte{8});
        y += 5;
        // The cut line sits 3 below the stamp caption. The "detach" note is centred just under it.
        f.linha(QPointF(0, y + 3), QPointF(kLargura, y + 3));
        y = centrada(f, y + 4, QStringLiteral("DESTACAR E ENTREGAR AO INTERESSADO"), Fonte{8});
        y += 3;
        // The detachable receipt repeats a smaller, 16-by-16 coat of arms. Its three title lines
        // are chained through `t`, and `y` jumps 18 to clear the emblem.
        f.figura(QRectF(0, y, 16, 16), logo(kBrasao), QStringLiteral("brasao"));
        const QRectF faixa(20, 0, kLargura - 20, 0);
        double t =
            f.texto(faixa.translated(0, y + 1),
                    QStringLiteral("SECRETARIA ESPECIAL DA AQUICULTURA E DA PESCA"), Fonte{9});
        t = f.texto(faixa.translated(0, t),
                    QStringLiteral("PROTOCOLO DE RECEBIMENTO DO FORMULÁRIO DE SOLICITAÇÃO DA"),
                    Fonte{9, true});
        f.texto(faixa.translated(0, t), QStringLiteral("LICENÇA DE PESCADOR PROFISSIONAL"),
                Fonte{9, true});
        y += 18;
        // The receipt repeats the member's name and CPF under protocolo.* names, separate from the
        // fields on page one.
        item(f, 0, y, 130, QStringLiteral("01 - NOME"), texto(s, "nome"),
             QStringLiteral("protocolo.nome"));
        y = item(f, 132, y, kLargura - 132, QStringLiteral("02 - CPF"), texto(s, "cpf"),
                 QStringLiteral("protocolo.cpf"));
        f.paragrafo(QRectF(0, y + 2, kLargura, 0),
                    QStringLiteral("* Este documento servirá unicamente como instrumento "
                                   "comprobatório da entrega da documentação e, caso deferido o "
                                   "pedido, da data do primeiro registro, conforme o art. 4º da "
                                   "Instrução Normativa MPA nº 6/2012."),
                    Fonte{8}, true);
        c.adicionar(f);
    }
    return c.documento();
}

// --- representation term ---

QString substituirMarcadores(const QString &modelo,
                             const QList<std::pair<QString, QString>> &valores)
{
    // Builds one alternation of the escaped markers, so characters such as '#' or '.' in a marker
    // match literally.
    QStringList alternativas;
    for (const auto &[marcador, v] : valores)
        alternativas << QRegularExpression::escape(marcador);
    // With no markers, an empty pattern would match everywhere, so the template is returned
    // unchanged.
    if (alternativas.isEmpty())
        return modelo;
    // At each position the alternatives are tried in list order, so when one marker is a prefix of
    // another, the one listed first wins.
    const QRegularExpression padrao(alternativas.join(QLatin1Char('|')));
    QString saida;
    qsizetype desde = 0;
    // A single left-to-right pass over the template, so inserted values are never scanned again. A
    // name containing "#CPF#" stays literal. For example, "A #UF# B" with #UF# mapped to "PE"
    // gives "A PE B".
    auto it = padrao.globalMatch(modelo);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the template text between the previous match's end and this match.
        saida += QStringView(modelo).mid(desde, m.capturedStart() - desde);
        // Looks up the matched marker. If a marker appears twice in `valores`, the first pair's
        // value is used.
        for (const auto &[marcador, v] : valores)
            if (marcador == m.captured()) {
                saida += v;
                break;
            }
        desde = m.capturedEnd();
    }
    // Appends whatever follows the last match, or the whole template when nothing matched.
    saida += QStringView(modelo).mid(desde);
    return saida;
}

// Fills the fixed template from the current member record and from the parameters' first row.
QString textoRepresentacao(TDM &dm)
{
    static const QString modelo = QStringLiteral(
        "Eu, #SOCIO#, inscrito (a) no CPF nº #CPF#  e no RG nº  #RG#  residente e domiciliado (a) "
        "#ENDERECO#, #NUMERO#, #BAIRRO#, no Município de #CIDADE#/#UF#, CEP #CEP#, representado "
        "pela entidade #SINDICATO#, CNPJ nº #CNPJSINDICATO#, CONFIRO PODERES ESPECÍFICOS para me "
        "representar perante o INSS na solicitação do serviço ou benefício abaixo indicado e "
        "AUTORIZO a referida Entidade, na pessoa de seus agentes autorizados, a terem acesso "
        "apenas às informações pessoais necessárias a subsidiar o requerimento eletrônico do "
        "serviço ou benefício abaixo elencado: ");
    const Dataset &s = *dm.tblsocio;
    Dataset &p = *dm.tblparametros;
    // Must come before the two reads of `p` in the list below.
    primeiraLinha(p);
    return substituirMarcadores(modelo, {
                                            {QStringLiteral("#SOCIO#"), texto(s, "nome")},
                                            {QStringLiteral("#CPF#"), texto(s, "cpf")},
                                            {QStringLiteral("#RG#"), texto(s, "rg")},
                                            {QStringLiteral("#ENDERECO#"), texto(s, "endereco")},
                                            {QStringLiteral("#NUMERO#"), texto(s, "numero")},
                                            {QStringLiteral("#BAIRRO#"), texto(s, "bairro")},
                                            {QStringLiteral("#CIDADE#"), texto(s, "ncidade")},
                                            {QStringLiteral("#UF#"), texto(s, "nuf")},
                                            {QStringLiteral("#CEP#"), texto(s, "cep")},
                                            {QStringLiteral("#SINDICATO#"), texto(p, "sindicato")},
                                            {QStringLiteral("#CNPJSINDICATO#"), texto(p, "cnpj")},
                                        });
}

// Builds two bands at fixed positions: the heading with the authorisation paragraph, then the
// benefit, the signatures, the responsibility term and the penal code text.
relatorio::Documento representacao(TDM &dm, const QDate &emissao)
{
    const Dataset &s = *dm.tblsocio;
    relatorio::Composicao c(QStringLiteral("Termo de Representação"));
    {
        Faixa f(64.8);
        // Everything in this band sits at fixed coordinates, and the titles are centred on
        // kLargura.
        f.figura(QRectF(67.2, 3.4, 51.9, 25.7), logo(kLogoInss), QStringLiteral("logo"));
        centrada(f, 29.6, QStringLiteral("ANEXO VI"), Fonte{11, true});
        centrada(f, 34.7,
                 QStringLiteral("PORTARIA CONJUNTA Nº 3 /DIRAT/DIRBEN/INSS, DE 8 DE DEZEMBRO DE "
                                "2017"),
                 Fonte{10, true});
        centrada(f, 39.4,
                 QStringLiteral("TERMO DE REPRESENTAÇÃO E AUTORIZAÇÃO DE ACESSO A INFORMAÇÕES "
                                "PREVIDENCIÁRIAS"),
                 Fonte{10, true});
        // The template's paragraph and the empty line after it.
        const double fim = f.paragrafo(QRectF(0, 51.3, kLargura, 0), textoRepresentacao(dm),
                                       Fonte{11}, false, Qt::AlignLeft, QStringLiteral("texto"));
        // The new band is built with the paragraph's end plus the height of one blank 11-point
        // line, and receives f's elements. A longer paragraph therefore gives a larger argument.
        Faixa espaco(fim + relatorio::alturaDoTexto({{QStringLiteral(" ")}}, Fonte{11}, kLargura));
        for (const relatorio::Elemento &e : f.elementos())
            espaco.elemento(e);
        c.adicionar(espaco);
    }
    {
        // Computed once and printed above both signatures.
        const QString localData = linhaLocalDataDoSocio(s, emissao);
        Faixa f(157.4);
        // The benefit box is always drawn ticked, with an empty legend. The benefit's name is
        // printed as separate text beside it.
        f.marca(QPointF(54.5, 6.6), QString(), true, Fonte{11, true},
                QStringLiteral("segurodefeso"), 6.35);
        f.texto(QRectF(63.8, 7.6, kLargura - 63.8, 0),
                QStringLiteral("Seguro Defeso Pescador Artesanal"), Fonte{11, true},
                Qt::AlignLeft | Qt::AlignTop, QStringLiteral("beneficio"));
        double y = f.paragrafo(
            QRectF(0, 20.9, kLargura, 0),
            QStringLiteral("Podendo, para tanto, praticar os atos necessários ao cumprimento "
                           "deste mandato, em especial, prestar informações, acompanhar "
                           "requerimentos, cumprir exigências, ter vistas e tomar ciência de "
                           "decisões sobre processos de requerimento de benefícios "
                           "operacionalizados pelo Instituto. "),
            Fonte{11}, true);
        // What follows a paragraph keeps its place unless the paragraph grows into it.
        double desvio = qMax(0.0, y + 2 - 39.7);
        y = centrada(f, 39.7 + desvio, localData, Fonte{11}, QStringLiteral("localdata"));
        // The rule and its caption move with `desvio`, just like the place-and-date line.
        f.linha(QPointF(43.9, 52.9 + desvio), QPointF(152.4, 52.9 + desvio));
        centrada(f, 53.7 + desvio, QStringLiteral("Assinatura do(a) Representado(a) "), Fonte{8});
        centrada(f, 63.0 + desvio, QStringLiteral("TERMO DE RESPONSABILIDADE"), Fonte{11, true});
        y = f.paragrafo(
            QRectF(0, 72.5 + desvio, kLargura, 0),
            QStringLiteral("Por este Termo de Responsabilidade, comprometo-me a comunicar ao INSS "
                           "qualquer evento que possa anular esta Procuração, no prazo de trinta "
                           "dias, a contar da data que o mesmo ocorra, principalmente o óbito do "
                           "segurado/pensionista, mediante apresentação da respectiva certidão. "
                           "Estou ciente de que o descumprimento do compromisso ora assumido, "
                           "além de obrigar a devolução de importâncias recebidas indevidamente, "
                           "quando for o caso, sujeitar-me-á às penalidades previstas nos arts. "
                           "171 e 299, ambos do Código Penal. "),
            Fonte{11}, true);
        // Accumulates: the second paragraph is tested against its own slot at 105, already
        // shifted. For example, with `desvio` at 2.3, a paragraph ending at 106 adds 106 + 2 −
        // 107.3 = 0.7, making `desvio` 3.0.
        desvio += qMax(0.0, y + 2 - (105.0 + desvio));
        centrada(f, 105.0 + desvio, localData, Fonte{11}, QStringLiteral("localdata"));
        f.linha(QPointF(43.1, 120.7 + desvio), QPointF(151.6, 120.7 + desvio));
        centrada(f, 121.5 + desvio, QStringLiteral("Assinatura do(a) Procurador(a) "), Fonte{8});
        centrada(f, 129.1 + desvio, QStringLiteral("CÓDIGO PENAL"), Fonte{9, true});
        // The closing penal-code paragraph also moves down by the total `desvio`.
        f.paragrafo(QRectF(0, 135.7 + desvio, kLargura, 0),
                    QStringLiteral("Art. 171. Obter, para si ou para outrem, vantagem ilícita, em "
                                   "prejuízo alheio, induzindo ou manter alguém em erro, mediante "
                                   "artifício, ardil ou qualquer outro meio fraudulento.\nArt. "
                                   "299. Omitir, em documento público ou particular, declaração "
                                   "que devia constar, ou nele inserir ou fazer inserir "
                                   "declaração falsa ou diversa da que devia ser escrita, com o "
                                   "fim de prejudicar direito, criar, obrigação ou alterar a "
                                   "verdade sobre fato juridicamente relevante."),
                    Fonte{9}, true);
        c.adicionar(f);
    }
    return c.documento();
}

} // namespace navelo::documentos
