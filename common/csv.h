#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Rows for a spreadsheet of the office: ";" between fields (the comma is the
// decimal mark here), CR LF between rows, fields quoted when needed. A text
// that a spreadsheet would run as a formula (=, +, -, @ first) is written
// with a leading apostrophe, unless it is a number or an amount.
namespace navelo::csv {

QString paraCsv(const QStringList &titulos, const QList<QStringList> &linhas);

// Writes the rows as a file in UTF-8 with a byte-order mark (so that a
// spreadsheet reads the accents right). The file is written whole beside its
// place and then put there, so a failure leaves any earlier file as it was;
// false with a Portuguese message in `erro`.
bool gravar(const QString &caminho, const QStringList &titulos, const QList<QStringList> &linhas,
            QString *erro = nullptr);

} // namespace navelo::csv
