#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace navelo {

// Zip archives as the update ships them (libzip underneath).
namespace zip {

// The entry names of an archive, each checked to stay inside the folder it
// is unpacked into: no absolute path, no drive letter, no ".." step, no
// symbolic link. False with a Portuguese *erro naming the first offender, or
// when the archive cannot be read.
bool listarEntradasSeguras(const QString &arquivo, QStringList *nomes, QString *erro);

// Unpacks every entry into `pasta`, recreating the sub-folders stored in the
// archive and replacing files of the same name (each file is written beside
// its final name and then renamed over it, so a program that is running
// keeps its old copy). Refuses archives that fail listarEntradasSeguras
// before writing anything. Stops at the first error.
bool extrair(const QString &arquivo, const QString &pasta, QString *erro);

// A file to put into a new archive: where it is read from and its name there
// (with "/" between folders).
struct Entrada
{
    QString origem;
    QString nome;
};

// Writes a new archive holding the given files (with their permissions).
bool criar(const QString &arquivo, const QList<Entrada> &entradas, QString *erro);

} // namespace zip
} // namespace navelo
