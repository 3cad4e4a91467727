#pragma once

#include <QByteArray>
#include <QString>

namespace navelo {

// Every program built with this library carries a version record: a fixed
// marker followed by "FileVersion", "ProductVersion" and "ProductName" entries.
// Reading it needs only the file, so the version of a copy lying in a shared
// folder can be known without running it.

// The text of `entry` ("FileVersion") in the program file at `path`, as
// "1.4.1.0"; empty when the file is missing, has no record or lacks the entry.
QString VerificaVersaoArquivo(const QString &path, const QString &entry);

// The version this program was built as (what `--version` prints).
QString versaoDoPrograma();

// A version record with the given version, laid out as the build writes it.
// Lets the release command and the tests make program files of any version.
QByteArray registroDeVersao(const QString &versao);

// The version number compared by the update from the server: the version text
// without its dots, as an integer (0 when that is not a number), kept in 16
// bits as the server's version file has always been read: "1.4.1.0" is 1410.
qint16 numeroVersao(const QString &versao);

} // namespace navelo
