/*
 * Computes printed documents as pages of elements placed in millimetres, then draws them in
 * 1/1200-inch units to a paged device or a PDF file. A Faixa collects elements relative to its own
 * corner and tracks the lowest bottom among them. A Composicao flows bands down the pages: it
 * moves each element by the margin plus the current height used, and starts a new page (repeating
 * the header) when a band does not fit. When drawing, a one-line text in one weight is drawn
 * directly; any other text is laid out by dispor() with QTextLayout, and fonts are cached per
 * drawing in Fontes. gravarPdf() writes through a QSaveFile; a long document is drawn as two
 * halves on two threads and joined by qpdf, falling back to one piece.
 */
#include "relatorio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QThread>

#include <cmath>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace navelo::relatorio {

namespace {

// Everything is laid out and drawn in units of 1/1200 inch, so that the
// measures taken while computing are the ones used when drawing.
constexpr double kPontosPorPolegada = 1200.0;
// 1200 / 25.4 ≈ 47.24 units per millimetre; a 10 mm box is about 472.4 units wide.
constexpr double kPorMm = kPontosPorPolegada / 25.4;
constexpr double kTraco = 0.2; // mm: borders and lines

// The size is given in pixels of the 1/1200-inch unit: 10 pt gives 10 * 1200 / 72 ≈ 166.67,
// rounded to 167. The floor of 1 keeps a font usable for tiny or zero sizes.
QFont fonteQt(const Fonte &fonte, bool negrito)
{
    QFont f(fonte.familia);
    f.setPixelSize(qMax(1, int(std::lround(fonte.pontos * kPontosPorPolegada / 72.0))));
    f.setBold(negrito);
    // A long list is set without kerning or ligatures: shaping hundreds of
    // thousands of short texts is most of the time of its PDF.
    f.setStyleStrategy(fonte.simples
                           ? QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping)
                           : QFont::PreferOutline);
    return f;
}

// Runs are joined with no separator; the result is the Elemento::texto that comTexto() and
// textos() search.
QString juntar(const QList<Trecho> &trechos)
{
    QString s;
    for (const Trecho &t : trechos)
        s += t.texto;
    return s;
}

// Lays out `texto` in `largura` units; returns the height taken (units).
// Lines go one under the other from y 0; "\n" breaks a paragraph.
struct Disposicao
{
    // One layout per paragraph, in order. Each one's lines already carry their final y, so the
    // drawing code places every layout at the same origin.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    // Total height in layout units, including the height of empty paragraphs.
    double altura = 0;
};

// Works in layout units, not millimetres; callers convert with kPorMm. The lines of all paragraphs
// are stacked from y 0.
Disposicao dispor(const QList<Trecho> &trechos, const Fonte &fonte, double largura, bool quebra,
                  bool justificado, Qt::Alignment alinhamento)
{
    Disposicao d;
    const QFont base = fonteQt(fonte, fonte.negrito);
    // Split the runs into paragraphs at "\n", keeping each run's weight.
    QList<QList<Trecho>> paragrafos(1);
    // Each "\n" inside a run starts a paragraph, and empty pieces are dropped. Runs "A\nB" and "C"
    // give paragraphs [A] and [B, C]; "\n\n" leaves an empty paragraph between them.
    for (const Trecho &t : trechos) {
        const QStringList partes = t.texto.split(QLatin1Char('\n'));
        for (int i = 0; i < partes.size(); ++i) {
            if (i > 0)
                paragrafos.append(QList<Trecho>());
            if (!partes[i].isEmpty())
                paragrafos.last().append(Trecho{partes[i], t.negrito || fonte.negrito});
        }
    }
    QTextOption opcao;
    opcao.setWrapMode(quebra ? QTextOption::WordWrap : QTextOption::NoWrap);
    // Justify overrides the given horizontal alignment. Unwrapped text is forced left because
    // desenharTexto() shifts its single line itself.
    Qt::Alignment h = alinhamento & Qt::AlignHorizontal_Mask;
    if (justificado)
        h = Qt::AlignJustify;
    if (!quebra)
        h = Qt::AlignLeft; // one line is placed by its natural width when drawn
    opcao.setAlignment(h);
    // The height an empty paragraph takes, measured in the base font.
    const double passo = QFontMetricsF(base).height();
    double y = 0;
    for (const QList<Trecho> &p : paragrafos) {
        QString texto;
        QList<QTextLayout::FormatRange> formatos;
        for (const Trecho &t : p) {
            QTextLayout::FormatRange r;
            // Ranges index into this paragraph's joined text, so each run gets its own weight.
            r.start = int(texto.size());
            r.length = int(t.texto.size());
            r.format.setFont(fonteQt(fonte, t.negrito));
            formatos.append(r);
            texto += t.texto;
        }
        // The base font applies to any character no range covers.
        auto layout = std::make_unique<QTextLayout>(texto, base);
        layout->setTextOption(opcao);
        layout->setFormats(formatos);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        if (texto.isEmpty()) {
            y += passo; // an empty line keeps its place
        }
        // Lines are created until the layout has no text left, which shows as an invalid line.
        // Unwrapped lines get a practically unlimited width so they never break.
        while (!texto.isEmpty()) {
            QTextLine linha = layout->createLine();
            if (!linha.isValid())
                break;
            linha.setLineWidth(quebra ? largura : 1e9);
            linha.setPosition(QPointF(0, y));
            y += linha.height();
        }
        layout->endLayout();
        d.layouts.push_back(std::move(layout));
    }
    // The height is the y just under the last line or the last empty paragraph.
    d.altura = y;
    return d;
}

} // namespace

// The pointers point into paginas and stay usable only while the document's pages are not changed.
QList<const Elemento *> Documento::procurar(const QString &nome) const
{
    QList<const Elemento *> achados;
    for (const Pagina &p : paginas)
        for (const Elemento &e : p.elementos)
            if (e.nome == nome)
                achados.append(&e);
    return achados;
}

// Compares the whole joined text exactly; the first match in page and placement order wins.
const Elemento *Documento::comTexto(const QString &texto) const
{
    for (const Pagina &p : paginas)
        for (const Elemento &e : p.elementos)
            if (e.texto == texto)
                return &e;
    return nullptr;
}

// Any negative page means all pages, and a page past the end gives an empty string. Elements
// without text, such as boxes and lines, add no line.
QString Documento::textos(int pagina) const
{
    QStringList linhas;
    for (int i = 0; i < paginas.size(); ++i) {
        if (pagina >= 0 && i != pagina)
            continue;
        for (const Elemento &e : paginas[i].elementos)
            if (!e.texto.isEmpty())
                linhas << e.texto;
    }
    return linhas.join(QLatin1Char('\n'));
}

void Documento::anexar(const Documento &outro)
{
    // Pages are copied as they are; their positions already count from each page's own paper
    // corner.
    paginas += outro.paginas;
}

Faixa::Faixa(double alturaMinima) : m_minima(alturaMinima) {}

// The band's bottom only grows, while the return value is this element's own bottom. That lets a
// caller put what follows directly under it.
double Faixa::elemento(const Elemento &e)
{
    m_elementos.append(e);
    m_fundo = qMax(m_fundo, e.area.bottom());
    return e.area.bottom();
}

double Faixa::texto(const QRectF &area, const QString &texto, const Fonte &fonte,
                    Qt::Alignment alinhamento, const QString &nome)
{
    Elemento e;
    e.area = area;
    // With no height given, the text is measured with an effectively unlimited width, so it takes
    // one line's height.
    if (e.area.height() <= 0)
        e.area.setHeight(alturaDoTexto({{texto}}, fonte, 1e6));
    e.texto = texto;
    // A single run, bold only if the font is.
    e.trechos = {{texto, fonte.negrito}};
    e.fonte = fonte;
    e.alinhamento = alinhamento;
    e.nome = nome;
    return elemento(e);
}

double Faixa::trechos(const QRectF &area, const QList<Trecho> &trechos, const Fonte &fonte,
                      const QString &nome)
{
    Elemento e;
    e.area = area;
    if (e.area.height() <= 0)
        e.area.setHeight(alturaDoTexto(trechos, fonte, 1e6));
    e.texto = juntar(trechos);
    e.trechos = trechos;
    e.fonte = fonte;
    e.nome = nome;
    return elemento(e);
}

double Faixa::paragrafo(const QRectF &area, const QString &texto, const Fonte &fonte,
                        bool justificado, Qt::Alignment alinhamento, const QString &nome)
{
    // Wraps the plain text as one run in the font's weight.
    return paragrafo(area, QList<Trecho>{{texto, fonte.negrito}}, fonte, justificado, alinhamento,
                     nome);
}

double Faixa::paragrafo(const QRectF &area, const QList<Trecho> &trechos, const Fonte &fonte,
                        bool justificado, Qt::Alignment alinhamento, const QString &nome)
{
    Elemento e;
    e.area = area;
    // The given height is the minimum; wrapping at the area's width can only make the element
    // taller.
    e.area.setHeight(qMax(area.height(), alturaDoTexto(trechos, fonte, area.width())));
    e.texto = juntar(trechos);
    e.trechos = trechos;
    e.fonte = fonte;
    // The vertical alignment is always top, so growing text hangs from the area's top edge.
    e.alinhamento = (alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    e.justificado = justificado;
    e.quebra = true;
    e.nome = nome;
    return elemento(e);
}

double Faixa::caixa(const QRectF &area, const QString &nome)
{
    Elemento e;
    e.tipo = Tipo::Caixa;
    e.area = area;
    e.nome = nome;
    return elemento(e);
}

double Faixa::linha(const QPointF &de, const QPointF &ate)
{
    Elemento e;
    e.tipo = Tipo::Linha;
    // The rectangle is not normalised: drawing goes from its top-left to its bottom-right, which
    // keeps the direction from de to ate.
    e.area = QRectF(de, ate);
    return elemento(e);
}

double Faixa::figura(const QRectF &area, const QImage &imagem, const QString &nome)
{
    Elemento e;
    e.tipo = Tipo::Figura;
    e.area = area;
    e.figura = imagem;
    e.nome = nome;
    return elemento(e);
}

double Faixa::barras(const QRectF &area, const QList<QRectF> &barras, const QString &nome)
{
    Elemento e;
    e.tipo = Tipo::Barras;
    e.area = area;
    e.barras = barras;
    e.nome = nome;
    return elemento(e);
}

double Faixa::marca(const QPointF &canto, const QString &legenda, bool marcado, const Fonte &fonte,
                    const QString &nome, double lado)
{
    Elemento e;
    e.tipo = Tipo::Marca;
    // Only the square is the area; the caption drawn to its right does not count in the band's
    // height.
    e.area = QRectF(canto, QSizeF(lado, lado));
    e.texto = legenda;
    e.fonte = fonte;
    e.marcado = marcado;
    e.nome = nome;
    return elemento(e);
}

double Faixa::altura() const
{
    // Never less than the minimum given at construction, even for an empty band.
    return qMax(m_minima, m_fundo);
}

Composicao::Composicao(const QString &titulo, const QSizeF &papel, double margem)
{
    m_doc.titulo = titulo;
    m_doc.papel = papel;
    m_doc.margem = margem;
}

void Composicao::setCabecalho(const Faixa &cabecalho)
{
    m_cabecalho = cabecalho;
    m_temCabecalho = true;
}

double Composicao::livre() const
{
    // The usable height is the paper less both margins and the footer reserve. For A4 with the
    // default margin that is 297 − 12.7 = 284.3 mm; before any page exists, the whole of it is
    // free.
    const double util = m_doc.papel.height() - 2 * m_doc.margem - m_rodape;
    return m_doc.paginas.isEmpty() ? util : util - m_y;
}

void Composicao::novaPagina()
{
    // The header goes in first, so m_y on a fresh page starts at the header's height, not 0.
    m_doc.paginas.append(Pagina());
    m_y = 0;
    if (m_temCabecalho)
        colocar(m_cabecalho);
}

void Composicao::colocar(const Faixa &faixa)
{
    // Moves band coordinates to paper coordinates. With a 6.35 mm margin and m_y = 50, an element
    // at (5.6, 5.8) lands at (11.95, 62.15).
    const QPointF origem(m_doc.margem, m_doc.margem + m_y);
    QList<Elemento> &destino = m_doc.paginas.last().elementos;
    for (Elemento e : faixa.elementos()) {
        e.area.translate(origem);
        destino.append(std::move(e));
    }
    m_y += faixa.altura();
}

void Composicao::adicionar(const Faixa &faixa)
{
    // A small tolerance keeps bands that fill the page exactly on it.
    if (m_doc.paginas.isEmpty() || (faixa.altura() > livre() + 1e-6 && m_y > 0))
        novaPagina();
    colocar(faixa);
}

void Composicao::lista(const Faixa &cabecalho, const QList<Faixa> &linhas, const Faixa &fecho)
{
    // The heading must fit with the first row, or with the closing part when there are no rows.
    // Otherwise the whole section moves to a new page.
    const double junto =
        cabecalho.altura() + (linhas.isEmpty() ? fecho.altura() : linhas.first().altura());
    if (!m_doc.paginas.isEmpty() && junto > livre() && m_y > 0)
        novaPagina();
    adicionar(cabecalho);
    for (const Faixa &l : linhas)
        adicionar(l);
    adicionar(fecho);
}

double alturaDoTexto(const QList<Trecho> &trechos, const Fonte &fonte, double largura)
{
    // Fast path: one run with no "\n" that fits the width is one line of the font's height.
    // Anything else is laid out in full. Widths go to layout units and the height comes back in
    // mm.
    if (trechos.size() == 1 && !trechos.first().texto.contains(QLatin1Char('\n')) &&
        larguraDoTexto(trechos.first().texto, fonte) <= largura)
        return QFontMetricsF(fonteQt(fonte, fonte.negrito || trechos.first().negrito)).height() /
               kPorMm;
    return dispor(trechos, fonte, largura * kPorMm, true, false, Qt::AlignLeft).altura / kPorMm;
}

double larguraDoTexto(const QString &texto, const Fonte &fonte)
{
    // The natural advance of the text on one line, converted to millimetres.
    return QFontMetricsF(fonteQt(fonte, fonte.negrito)).horizontalAdvance(texto) / kPorMm;
}

namespace {

// The fonts of one drawing and their measures, made once each: a long list
// has hundreds of thousands of texts in a handful of fonts.
class Fontes
{
public:
    const QFont &fonte(const Fonte &f, bool negrito) { return achar(f, negrito).fonte; }
    const QFontMetricsF &medida(const Fonte &f, bool negrito) { return achar(f, negrito).medida; }

private:
    struct Uma
    {
        Fonte chave;
        bool negrito;
        QFont fonte;
        QFontMetricsF medida;
    };
    // A linear search; a drawing uses only a handful of fonts. The requested weight is compared on
    // its own, not the key's negrito.
    const Uma &achar(const Fonte &f, bool negrito)
    {
        for (const Uma &u : m_fontes)
            if (u.chave.pontos == f.pontos && u.negrito == negrito &&
                u.chave.simples == f.simples && u.chave.familia == f.familia)
                return u;
        const QFont q = fonteQt(f, negrito);
        // Measures are made once, when a font is first met.
        m_fontes.push_back({f, negrito, q, QFontMetricsF(q)});
        return m_fontes.back();
    }
    std::deque<Uma> m_fontes; // references stay valid as it grows
};

// One line in one weight: drawn straight, without a text layout (most texts
// of a form are such, and a batch of cards has thousands of them). Only a
// text wider than its box is clipped: a clip costs the PDF a saved state.
void desenharLinhaSimples(const Elemento &e, const QRectF &r, QPainter &p, Fontes &fontes)
{
    // Only the first run is drawn; callers send here only texts with at most one run.
    const QString texto = e.trechos.isEmpty() ? QString() : e.trechos.first().texto;
    const bool negrito = e.fonte.negrito || (!e.trechos.isEmpty() && e.trechos.first().negrito);
    const QFont &fonte = fontes.fonte(e.fonte, negrito);
    const QFontMetricsF &m = fontes.medida(e.fonte, negrito);
    const double natural = m.horizontalAdvance(texto);
    const double altura = m.height();
    double x = r.left(), y = r.top();
    // Alignment uses the text's natural width, so a text wider than its box starts left of the box
    // when centred or right-aligned.
    if (e.alinhamento & Qt::AlignHCenter)
        x += (r.width() - natural) / 2;
    else if (e.alinhamento & Qt::AlignRight)
        x += r.width() - natural;
    if (e.alinhamento & Qt::AlignVCenter)
        y += (r.height() - altura) / 2;
    else if (e.alinhamento & Qt::AlignBottom)
        y += r.height() - altura;
    if (e.fundoBranco)
        p.fillRect(QRectF(x, y, natural, altura), Qt::white);
    // The font changes only when it differs, which avoids resetting the same font for every text.
    if (p.font() != fonte)
        p.setFont(fonte);
    // A text that fits is drawn without a clip. Its baseline is the top plus the ascent.
    if (x >= r.left() && x + natural <= r.right()) {
        p.drawText(QPointF(x, y + m.ascent()), texto);
        return;
    }
    p.save();
    // The clip limits only the sides. Vertically it reaches one box height above the top and spans
    // three times the taller of box and text.
    p.setClipRect(
        QRectF(r.left(), qMin(r.top(), y) - r.height(), r.width(), qMax(r.height(), altura) * 3));
    p.drawText(QPointF(x, y + m.ascent()), texto);
    p.restore();
}

void desenharTexto(const Elemento &e, QPainter &p, Fontes &fontes)
{
    // Millimetres to layout units.
    const QRectF r(e.area.topLeft() * kPorMm, e.area.size() * kPorMm);
    // The fast path applies only to unwrapped text with one run or none and no "\n".
    if (!e.quebra && e.trechos.size() <= 1 &&
        !e.trechos.value(0).texto.contains(QLatin1Char('\n'))) {
        desenharLinhaSimples(e, r, p, fontes);
        return;
    }
    const Disposicao d =
        dispor(e.trechos, e.fonte, r.width(), e.quebra, e.justificado, e.alinhamento);
    double y = r.top();
    // Vertical alignment uses the laid-out height of all the paragraphs together.
    if (e.alinhamento & Qt::AlignVCenter)
        y += (r.height() - d.altura) / 2;
    else if (e.alinhamento & Qt::AlignBottom)
        y += r.height() - d.altura;
    const Qt::Alignment h = e.alinhamento & Qt::AlignHorizontal_Mask;
    // A one-line text never runs out of its box sideways (a long name on a card).
    p.save();
    if (!e.quebra)
        p.setClipRect(QRectF(r.left(), qMin(r.top(), y) - r.height(), r.width(),
                             qMax(r.height(), d.altura) * 3));
    for (const auto &layout : d.layouts) {
        // Wrapped text keeps x at the box's left edge; the layout has already aligned each line
        // within the width.
        double x = r.left();
        if (!e.quebra && layout->lineCount() > 0) {
            // One line: place it by its natural width.
            const double natural = layout->lineAt(0).naturalTextWidth();
            if (h & Qt::AlignHCenter)
                x += (r.width() - natural) / 2;
            else if (h & Qt::AlignRight)
                x += r.width() - natural;
            if (e.fundoBranco)
                p.fillRect(QRectF(x, y, natural, layout->lineAt(0).height()), Qt::white);
        }
        // All layouts are drawn from the same y, since their lines carry their own offsets.
        layout->draw(&p, QPointF(x, y));
    }
    p.restore();
}

void desenharPaginaCom(const Pagina &pagina, QPainter &p, Fontes &fontes)
{
    QPen caneta(Qt::black);
    // 0.2 mm is about 9.45 units.
    caneta.setWidthF(kTraco * kPorMm);
    for (const Elemento &e : pagina.elementos) {
        const QRectF r(e.area.topLeft() * kPorMm, e.area.size() * kPorMm);
        switch (e.tipo) {
        case Tipo::Texto:
            p.setPen(Qt::black);
            desenharTexto(e, p, fontes);
            break;
        case Tipo::Caixa:
            p.setPen(caneta);
            p.setBrush(Qt::white);
            p.drawRect(r);
            break;
        case Tipo::Linha:
            p.setPen(caneta);
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Tipo::Figura:
            if (!e.figura.isNull())
                p.drawImage(r, e.figura);
            break;
        case Tipo::Barras:
            // Each bar is offset from the element's corner, then converted to units.
            for (const QRectF &b : e.barras)
                p.fillRect(QRectF((e.area.topLeft() + b.topLeft()) * kPorMm, b.size() * kPorMm),
                           Qt::black);
            break;
        case Tipo::Marca: {
            p.setPen(caneta);
            p.setBrush(Qt::white);
            p.drawRect(r);
            if (e.marcado) {
                // The cross is inset 20% of the side from each edge.
                const double m = r.width() * 0.2;
                const QRectF x = r.adjusted(m, m, -m, -m);
                p.drawLine(x.topLeft(), x.bottomRight());
                p.drawLine(x.topRight(), x.bottomLeft());
            }
            Elemento legenda;
            // The caption starts 1 mm right of the box and extends 1 mm above and below it. It is
            // 1000 mm wide and centred vertically, so it lines up with the box's middle.
            legenda.area =
                QRectF(e.area.right() + 1.0, e.area.top() - 1.0, 1000, e.area.height() + 2.0);
            legenda.trechos = {{e.texto, e.fonte.negrito}};
            legenda.fonte = e.fonte;
            legenda.alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
            p.setPen(Qt::black);
            desenharTexto(legenda, p, fontes);
            break;
        }
        }
    }
}

} // namespace

void desenharPagina(const Pagina &pagina, QPainter &p)
{
    // A new font cache for each call.
    Fontes fontes;
    desenharPaginaCom(pagina, p, fontes);
}

bool desenhar(const Documento &documento, QPagedPaintDevice &dispositivo)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    // Maps the 1200 units to the device's logical resolution: 1.0 for the PDF writer below, 0.5
    // for a 600 dpi printer.
    const double escala = dispositivo.logicalDpiX() / kPontosPorPolegada;
    Fontes fontes;
    for (int i = 0; i < documento.paginas.size(); ++i) {
        // newPage() comes between pages, never before the first.
        if (i > 0)
            dispositivo.newPage();
        // The transform is set again for each page, so nothing a page's drawing leaves on the
        // painter carries over.
        p.resetTransform();
        p.scale(escala, escala);
        desenharPaginaCom(documento.paginas[i], p, fontes);
    }
    return p.end();
}

namespace {

// Writes the pages to `destino` (a file opened for writing).
bool escreverPdf(const Documento &documento, QIODevice *destino)
{
    QPdfWriter pdf(destino);
    // The resolution matches the layout unit, so desenhar() draws at scale 1.
    pdf.setResolution(int(kPontosPorPolegada));
    pdf.setTitle(documento.titulo);
    pdf.setCreator(QStringLiteral("Navelo"));
    // The page is the paper itself with no margins, as desenhar() requires.
    pdf.setPageLayout(QPageLayout(QPageSize(documento.papel, QPageSize::Millimeter),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                  QPageLayout::Millimeter));
    return desenhar(documento, pdf);
}

// From this many pages on, the two halves are drawn at the same time on two
// processors and joined by qpdf: the PDF engine draws every glyph on its own,
// and a list of all members has millions of them.
constexpr int kPaginasEmDuasPartes = 200;

// The long document in two halves; false (and nothing at `arquivo`) when
// anything fails, so that the caller writes it in one piece instead.
bool gravarEmDuasPartes(const Documento &documento, QSaveFile &destino)
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return false;
    // With 301 pages, the halves get 150 and 151.
    const int meio = int(documento.paginas.size()) / 2;
    // The copies keep the title, paper and margin; only their pages are replaced.
    Documento partes[2] = {documento, documento};
    partes[0].paginas = documento.paginas.mid(0, meio);
    partes[1].paginas = documento.paginas.mid(meio);
    const QString arquivos[2] = {pasta.filePath(QStringLiteral("1.pdf")),
                                 pasta.filePath(QStringLiteral("2.pdf"))};
    bool escrito[2] = {false, false};
    // Each half is written to its own file with its own painter and Fontes. escrito[i] is set only
    // by the code writing half i and is read after the join.
    auto escrever = [&](int i) {
        QFile f(arquivos[i]);
        escrito[i] = f.open(QIODevice::WriteOnly) && escreverPdf(partes[i], &f) && f.flush();
    };
    // The second half runs on a new thread while this one draws the first; join() waits for both
    // before the results are checked.
    std::thread segunda(escrever, 1);
    escrever(0);
    segunda.join();
    if (!escrito[0] || !escrito[1])
        return false;
    // The first half's file leads, so the document keeps its title.
    const QString junto = pasta.filePath(QStringLiteral("junto.pdf"));
    QProcess qpdf;
    // The first file is both the main input, whose title is kept, and the first source of pages.
    qpdf.start(QStringLiteral("qpdf"), {arquivos[0], QStringLiteral("--pages"), arquivos[0],
                                        arquivos[1], QStringLiteral("--"), junto});
    // qpdf exits 3 for warnings, with the file written.
    if (!qpdf.waitForStarted() || !qpdf.waitForFinished(120000) ||
        qpdf.exitStatus() != QProcess::NormalExit || (qpdf.exitCode() != 0 && qpdf.exitCode() != 3))
        return false;
    QFile lido(junto);
    if (!lido.open(QIODevice::ReadOnly))
        return false;
    // The joined file is copied in 1 MiB blocks. An empty read or a short write fails, and the
    // caller then starts destino over.
    while (!lido.atEnd()) {
        const QByteArray bloco = lido.read(1 << 20);
        if (bloco.isEmpty() || destino.write(bloco) != bloco.size())
            return false;
    }
    return true;
}

} // namespace

bool gravarPdf(const Documento &documento, const QString &arquivo, QString *erro)
{
    // Written aside and put in place whole: a failure leaves no half file.
    QSaveFile destino(arquivo);
    if (!destino.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(arquivo, destino.errorString());
        return false;
    }
    bool desenhado = false;
    // Two halves only from 200 pages on, and only when more than one processor is available.
    if (documento.paginas.size() >= kPaginasEmDuasPartes && QThread::idealThreadCount() > 1)
        desenhado = gravarEmDuasPartes(documento, destino);
    if (!desenhado) {
        // Discards whatever a failed two-part attempt wrote before drawing it again in one piece.
        destino.seek(0);
        destino.resize(0);
        desenhado = escreverPdf(documento, &destino);
    }
    // Only commit() puts the file at `arquivo`; on any failure the existing file stays as it was.
    if (!desenhado || !destino.commit()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo);
        return false;
    }
    return true;
}

} // namespace navelo::relatorio
