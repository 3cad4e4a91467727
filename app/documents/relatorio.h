#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// The report kit: a printed document is computed first, as pages of placed
// elements (a tree tests and callers can read), and drawn after, to a PDF
// file, a printer or the preview. Every measure is in millimetres; positions
// of the computed document count from the paper's top-left corner.
//
// Building one:
//
//   relatorio::Composicao c(QStringLiteral("Carteira de Sócio"));
//   relatorio::Faixa f(73.0);                    // a band at least 73 mm high
//   f.caixa({3.4, 2.4, 93.9, 68.3});             // positions inside the band
//   f.texto({5.6, 5.8, 25.7, 3}, QStringLiteral(" MATRÍCULA"), {5});
//   const double fim = f.paragrafo({10, 20, 190, 0}, texto, {11}, true); // grows
//   c.adicionar(f);                              // on this page, or the next
//   relatorio::gravarPdf(c.documento(), arquivo, &erro);
//
// Texts wrap and grow only through paragrafo(); the other texts keep one
// line and are cut at their box's sides. Bands never split across pages.
namespace navelo::relatorio {

struct Fonte
{
    double pontos = 10;
    bool negrito = false;
    QString familia = QStringLiteral("Arial");
    bool simples = false; // no kerning or ligatures: quicker for long lists
};

// A run of a rich text: a caption and a bold value are two runs.
struct Trecho
{
    QString texto;
    bool negrito = false;
};

enum class Tipo
{
    Texto,
    Caixa,  // a rectangle with a thin black border and white fill
    Linha,  // from the area's top-left to its bottom-right
    Figura, // a picture stretched to its area; without one the area stays empty
    Marca,  // a check box: the square is the area, its caption printed to the right
    Barras, // solid black rectangles (a barcode's bars), placed from the area's top-left
};

struct Elemento
{
    Tipo tipo = Tipo::Texto;
    QRectF area;
    QString texto; // Texto: the runs joined; Marca: the caption
    QList<Trecho> trechos;
    Fonte fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop;
    bool justificado = false;
    bool quebra = false;      // wraps inside its width
    bool fundoBranco = false; // the text covers what lies under it (a caption on a border)
    bool marcado = false;
    QImage figura;
    QList<QRectF> barras; // Barras: each bar relative to the area's top-left corner
    QString nome;         // optional: what callers find the element by
};

struct Pagina
{
    QList<Elemento> elementos;
};

struct Documento
{
    QString titulo;
    QSizeF papel = {210.0, 297.0};
    double margem = 6.35;
    QList<Pagina> paginas;

    // Elements named `nome`, page by page in the order they were placed.
    QList<const Elemento *> procurar(const QString &nome) const;
    // The first element whose text is `texto`; null when none.
    const Elemento *comTexto(const QString &texto) const;
    // Every text of a page (or of all pages with -1), one element a line.
    QString textos(int pagina = -1) const;
    // Puts the pages of another document after these.
    void anexar(const Documento &outro);
};

// Elements of one band, placed from its top-left corner. The adders return
// the bottom of what they placed, so that what follows a growing paragraph
// can be put under it.
class Faixa
{
public:
    explicit Faixa(double alturaMinima = 0);

    double texto(const QRectF &area, const QString &texto, const Fonte &fonte,
                 Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop,
                 const QString &nome = QString());
    // Runs on one line, each in its own weight ("NOME: " and the value in bold).
    double trechos(const QRectF &area, const QList<Trecho> &trechos, const Fonte &fonte,
                   const QString &nome = QString());
    // Wrapped text (a memo): the area's height grows to hold every line (its given
    // height is the least). "\n" starts a new paragraph.
    double paragrafo(const QRectF &area, const QString &texto, const Fonte &fonte,
                     bool justificado = false, Qt::Alignment alinhamento = Qt::AlignLeft,
                     const QString &nome = QString());
    double paragrafo(const QRectF &area, const QList<Trecho> &trechos, const Fonte &fonte,
                     bool justificado = false, Qt::Alignment alinhamento = Qt::AlignLeft,
                     const QString &nome = QString());
    double caixa(const QRectF &area, const QString &nome = QString());
    double linha(const QPointF &de, const QPointF &ate);
    double figura(const QRectF &area, const QImage &imagem, const QString &nome = QString());
    // Solid bars drawn exactly where given (relative to `area`'s top-left): a barcode
    // keeps its module widths on paper instead of being scaled as a picture.
    double barras(const QRectF &area, const QList<QRectF> &barras, const QString &nome = QString());
    // A check box of `lado` mm with its caption to the right.
    double marca(const QPointF &canto, const QString &legenda, bool marcado, const Fonte &fonte,
                 const QString &nome = QString(), double lado = 3.0);
    // Adds any element as it is (a caption on a border sets fundoBranco).
    double elemento(const Elemento &elemento);

    double altura() const;
    const QList<Elemento> &elementos() const { return m_elementos; }

private:
    double m_minima;
    double m_fundo = 0;
    QList<Elemento> m_elementos;
};

// Flows bands down the pages inside the margins, A4 portrait by default.
class Composicao
{
public:
    explicit Composicao(const QString &titulo, const QSizeF &papel = {210.0, 297.0},
                        double margem = 6.35);

    // A band printed at the top of every page begun after this call.
    void setCabecalho(const Faixa &cabecalho);
    // Puts the band under the previous one, or on a new page when it does not fit.
    void adicionar(const Faixa &faixa);
    // A list section: its heading part, one band per row and its closing part.
    // The heading starts a new page rather than be left alone at a page's foot.
    void lista(const Faixa &cabecalho, const QList<Faixa> &linhas, const Faixa &fecho);
    void novaPagina();
    // Keeps `altura` mm at the foot of every page free of bands (for what is
    // placed there afterwards, such as page numbers).
    void reservarRodape(double altura) { m_rodape = altura; }
    // Room left on the current page.
    double livre() const;

    const Documento &documento() const { return m_doc; }

private:
    void colocar(const Faixa &faixa);

    Documento m_doc;
    Faixa m_cabecalho;
    bool m_temCabecalho = false;
    double m_y = 0;
    double m_rodape = 0;
};

// Height (mm) that `trechos` take wrapped in `largura` mm.
double alturaDoTexto(const QList<Trecho> &trechos, const Fonte &fonte, double largura);
// Width (mm) of one line of text.
double larguraDoTexto(const QString &texto, const Fonte &fonte);

// Draws one page with the painter, which must be set so that one unit is
// 1/1200 inch from the paper's top-left corner (desenhar() does that).
void desenharPagina(const Pagina &pagina, QPainter &painter);
// Draws every page on a paged device (a PDF writer, a printer) whose page is
// the whole paper, without margins of its own.
bool desenhar(const Documento &documento, QPagedPaintDevice &dispositivo);
// Writes the document as a PDF file; false with a Portuguese message when
// the file cannot be written.
bool gravarPdf(const Documento &documento, const QString &arquivo, QString *erro);

} // namespace navelo::relatorio
