#pragma once

#include "relatorio.h"

#include <QStringList>

// A printed list: a heading repeated on every page (title, what was asked,
// when it was printed, the column titles), one line per row, the closing
// lines (counts and totals) and "Página N de M" at the foot. Columns share the
// paper's width in proportion to the width their texts need (a text longer
// than its column is cut at its side).
namespace navelo::relatorio {

struct ColunaLista
{
    QString titulo;
    Qt::Alignment alinhamento = Qt::AlignLeft; // AlignRight for numbers and amounts
};

struct Listagem
{
    QString titulo;
    QString subtitulo; // the filter or period the list was made with; may be empty
    QList<ColunaLista> colunas;
    QList<QStringList> linhas;
    // Closing lines (counts, totals), one text per column like the rows; the
    // first text is a caption that runs over the empty columns after it.
    QList<QStringList> fecho;
    bool paisagem = false;
    QString emitidoEm; // "16/12/2026 14:05"; empty: now
};

Documento listagem(const Listagem &lista);

// The pieces of a list, for documents that print tables of their own.
// Widths (mm) of the columns sharing `largura` in proportion to what their
// titles and texts need.
QList<double> largurasDasColunas(const QList<ColunaLista> &colunas,
                                 const QList<QStringList> &linhas, double largura);
// One line of a table: each text in its column, cut at its side.
Faixa linhaDaTabela(const QStringList &textos, const QList<ColunaLista> &colunas,
                    const QList<double> &larguras, bool negrito = false);
// "Página N de M" at the foot of every page (keep 6 mm free there with
// Composicao::reservarRodape).
void numerarPaginas(Documento &documento);

} // namespace navelo::relatorio
