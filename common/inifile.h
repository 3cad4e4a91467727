#pragma once

#include <QString>
#include <QStringList>

namespace navelo {

// INI file as the Windows programs of the office write it: Windows-1252 text
// (or UTF-8, with or without a byte-order mark, as Windows editors save it;
// the file keeps its form when written), section and key names compared without regard to case,
// unknown sections and keys kept exactly as found. Every write rewrites the whole file at once, so
// another program reading it sees either the old or the new content.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    // A missing key, and a key present with an empty value, read as empty.
    QString readString(const QString &section, const QString &key) const;
    bool hasValue(const QString &section, const QString &key) const;

    // Writes the key (creating section and file when missing). Returns false
    // with a Portuguese message when the file cannot be written.
    bool writeString(const QString &section, const QString &key, const QString &value,
                     QString *error = nullptr);

    // Rereads the file from disk (the constructor reads it once).
    void reload();

private:
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;

    QString m_path;
    QStringList m_lines;
    QString m_eol = QStringLiteral("\r\n");
    bool m_utf8 = false;
    bool m_bom = false;
};

// Windows-1252 <-> Unicode, the code page of the office's Portuguese Windows
// machines. Characters that the code page cannot hold become '?'; the five
// bytes it leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) survive a round
// trip unchanged.
QString decodeWindows1252(const QByteArray &bytes);
QByteArray encodeWindows1252(const QString &text);

} // namespace navelo
