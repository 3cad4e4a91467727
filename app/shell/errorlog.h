#pragma once

#include <QDateTime>
#include <QStringList>

namespace navelo {

// Content of LogErro.txt for the tables that failed to open: a dated header,
// 85 dashes and the entries numbered from 1, zero-padded to the digits of
// (entries - 1). Empty list, empty text.
QString textoLogErro(const QStringList &entries, const QDateTime &when);

// Writes the log into `folder`, replacing the previous one. False when the
// file cannot be written.
bool GravaLog(const QString &folder, const QStringList &entries);

} // namespace navelo
