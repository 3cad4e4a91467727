/*
 * Builds a printed list as a relatorio::Documento from a Listagem. Column widths are measured once
 * from the titles and the first rows, and every table line is a Faixa of the same height. A
 * Composicao places those bands under a heading band that holds the title, the emission time, the
 * optional subtitle, the column titles and a rule. listagem builds the heading, reserves the foot
 * and opens the first page, then adds the rows, an empty-list notice or the closing lines. Page
 * numbers are added last, because the total is only known once composition is done.
 */
#include "listagem.h"

#include <QDateTime>

#include <algorithm>

namespace navelo::relatorio {

namespace {

constexpr double kFolga = 2.0; // mm between columns
constexpr double kLinha = 4.6; // mm: height of one row at 8 points
// Only the first 400 rows are measured, so a longer text further down is cut at its column's side.
constexpr int kAmostra = 400;  // rows measured for the widths
// This is the same 6 mm that listagem.h asks callers to reserve, and numerarPaginas draws a 4 mm
// text box inside it.
constexpr double kRodape = 6;  // mm kept at each page's foot for its number

const Fonte kTitulo{13, true};
const Fonte kSubtitulo{9};
// The columns and rows are set plainly (see Fonte::simples).
const Fonte kCabecalho{8, true, QStringLiteral("Arial"), true};
const Fonte kCorpo{8, false, QStringLiteral("Arial"), true};

} // namespace

// A column's need is the widest of its bold title and its first kAmostra plain texts, plus kFolga.
// The needs are then scaled by disponivel/soma, so needs of 20 and 30 over 180 mm become 72 and
// 108. A short row counts as empty text through value(c). With no columns, soma stays 0 and an
// empty list comes back.
QList<double> largurasDasColunas(const QList<ColunaLista> &colunas,
                                 const QList<QStringList> &linhas, double disponivel)
{
    QList<double> w;
    for (int c = 0; c < colunas.size(); ++c) {
        double maior = larguraDoTexto(colunas[c].titulo, kCabecalho);
        const int n = std::min<int>(int(linhas.size()), kAmostra);
        for (int r = 0; r < n; ++r)
            maior = std::max(maior, larguraDoTexto(linhas[r].value(c), kCorpo));
        w.append(maior + kFolga);
    }
    double soma = 0;
    for (double x : std::as_const(w))
        soma += x;
    // Spread over the paper's width (or shrunk into it).
    if (soma > 0)
        for (double &x : w)
            x *= disponivel / soma;
    return w;
}

Faixa linhaDaTabela(const QStringList &textos, const QList<ColunaLista> &colunas,
                    const QList<double> &w, bool negrito)
{
    // The header row uses the bold header font and body rows use the plain one; both are drawn the
    // plain way.
    const Fonte &fonte = negrito ? kCabecalho : kCorpo;
    Faixa f(kLinha);
    double x = 0;
    for (int c = 0; c < colunas.size(); ++c) {
        const QString texto = textos.value(c);
        // An empty cell adds no element, but x still advances so later columns keep their place.
        // Each text sits 0.4 mm down and ends kFolga short of the next column.
        if (!texto.isEmpty())
            f.texto({x, 0.4, w[c] - kFolga, kLinha - 0.4}, texto, fonte,
                    colunas[c].alinhamento | Qt::AlignTop);
        x += w[c];
    }
    return f;
}

// Each page gets a right-aligned text box 4 mm tall, set just above the bottom margin and spanning
// the width between the side margins.
void numerarPaginas(Documento &doc)
{
    const int total = int(doc.paginas.size());
    for (int p = 0; p < total; ++p) {
        Elemento e;
        e.area = QRectF(doc.margem, doc.papel.height() - doc.margem - 4,
                        doc.papel.width() - 2 * doc.margem, 4);
        e.texto = QStringLiteral("Página %1 de %2").arg(p + 1).arg(total);
        e.trechos = {Trecho{e.texto}};
        e.fonte = kSubtitulo;
        e.alinhamento = Qt::AlignRight | Qt::AlignTop;
        e.nome = QStringLiteral("pagina");
        doc.paginas[p].elementos.append(e);
    }
}

Documento listagem(const Listagem &l)
{
    // The paper is A4 in millimetres, turned sideways when paisagem is set.
    const QSizeF papel = l.paisagem ? QSizeF(297.0, 210.0) : QSizeF(210.0, 297.0);
    Composicao c(l.titulo, papel);
    const double largura = papel.width() - 2 * c.documento().margem;
    const QList<double> w = largurasDasColunas(l.colunas, l.linhas, largura);
    const QString emitido =
        l.emitidoEm.isEmpty()
            ? QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
            : l.emitidoEm;

    // The heading's height is known before it is built, so that the rows
    // start a little under the line that closes it.
    const double sub =
        l.subtitulo.isEmpty() ? 0 : alturaDoTexto({Trecho{l.subtitulo}}, kSubtitulo, largura) + 0.5;
    // The title takes 6 mm, the subtitle its measured height plus 0.5 mm, and 2 mm more come
    // before the column titles. With no subtitle, yColunas is 8, yTraco is 12.6 and the heading
    // band is 14.1 mm tall.
    const double yColunas = 6 + sub + 2;
    const double yTraco = yColunas + kLinha;
    Faixa cabecalho(yTraco + 1.5);
    // The title gets the left 70% of the width, and the emission time is right-aligned in the
    // remaining 30%.
    cabecalho.texto({0, 0, largura * 0.7, 6}, l.titulo, kTitulo, Qt::AlignLeft,
                    QStringLiteral("titulo"));
    cabecalho.texto({largura * 0.7, 1, largura * 0.3, 4},
                    QStringLiteral("Emitido em %1").arg(emitido), kSubtitulo, Qt::AlignRight);
    if (!l.subtitulo.isEmpty())
        cabecalho.paragrafo({0, 6.5, largura, sub - 0.5}, l.subtitulo, kSubtitulo, false,
                            Qt::AlignLeft, QStringLiteral("subtitulo"));
    QStringList titulos;
    for (const ColunaLista &col : l.colunas)
        titulos << col.titulo;
    const Faixa colunas = linhaDaTabela(titulos, l.colunas, w, true);
    // The title row is built at y 0, and each element, taken by value, is moved down to yColunas
    // before it joins the heading.
    for (Elemento e : colunas.elementos()) {
        e.area.translate(0, yColunas);
        cabecalho.elemento(e);
    }
    cabecalho.linha({0, yTraco}, {largura, yTraco});
    c.setCabecalho(cabecalho);
    c.reservarRodape(kRodape);
    c.novaPagina();

    for (const QStringList &linha : l.linhas)
        c.adicionar(linhaDaTabela(linha, l.colunas, w));
    // An empty list still prints one band, two rows tall, with the notice centred vertically in
    // it.
    if (l.linhas.isEmpty()) {
        Faixa vazio(kLinha * 2);
        vazio.texto({0, kLinha / 2, largura, kLinha}, QStringLiteral("Nenhum registro."), kCorpo);
        c.adicionar(vazio);
    }
    // The closing lines follow a 2 mm band that holds a rule across the full width.
    if (!l.fecho.isEmpty()) {
        Faixa traco(2);
        traco.linha({0, 1}, {largura, 1});
        c.adicionar(traco);
        for (const QStringList &f : l.fecho) {
            // The caption runs over the columns left empty after it.
            Faixa linha(kLinha);
            // proxima starts at 1, so the caption always has the first column and stretches over
            // each empty text after it. With four columns, {"Total", "", "", "12"} gives proxima
            // 3, so the caption spans columns 0 to 2 and "12" sits in column 3.
            int proxima = 1;
            while (proxima < l.colunas.size() && f.value(proxima).isEmpty())
                ++proxima;
            double ate = 0;
            for (int col = 0; col < proxima; ++col)
                ate += w[col];
            linha.texto({0, 0.4, ate - kFolga, kLinha - 0.4}, f.value(0), kCabecalho);
            double x = ate;
            for (int col = proxima; col < l.colunas.size(); ++col) {
                if (!f.value(col).isEmpty())
                    linha.texto({x, 0.4, w[col] - kFolga, kLinha - 0.4}, f.value(col), kCabecalho,
                                l.colunas[col].alinhamento | Qt::AlignTop);
                x += w[col];
            }
            c.adicionar(linha);
        }
    }

    // Page numbers are added to a copy of the composed document, which is then returned.
    Documento doc = c.documento();
    numerarPaginas(doc);
    return doc;
}

} // namespace navelo::relatorio
