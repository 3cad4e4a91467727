/*
 * Reads and rewrites INI files while keeping their encoding, byte-order mark, line endings and
 * unrelated lines. reload decodes the whole file into m_lines, one string per line, after choosing
 * UTF-8 or Windows-1252. findSection and findKey scan those lines, and readString and writeString
 * build on them. writeString edits a copy of the lines, writes the whole file, and adopts the copy
 * only after the write is committed, so a failed write leaves the object as it was.
 */
#include "inifile.h"

#include <algorithm>
#include <array>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace navelo {

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned positions.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString trimmedSectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

constexpr char kBom[] = "\xEF\xBB\xBF";

bool isAscii(const QByteArray &bytes)
{
    // Pure ASCII reads the same either way, so such a file is taken as code-page text.
    return std::all_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    Q_UNUSED(text)
    return !decoder.hasError();
}

bool isSectionLine(const QString &line)
{
    const QString t = line.trimmed();
    return t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']');
}

} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only the 0x80..0x9F block needs the table; every other byte becomes the code point of
        // the same value, so 0xE9 gives U+00E9, and an unassigned position such as 0x81 gives
        // U+0081.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // The five positions the code page leaves unassigned were read as
        // U+0081 and the like: they go back as the same byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u <= 0x9F && kHigh[u - 0x80] == 0)) {
            out.append(static_cast<char>(u));
            continue;
        }
        // Anything else is looked up in the table; a character the table lacks, such as a Chinese
        // letter, is written as '?'.
        char mapped = '?';
        for (std::size_t i = 0; i < kHigh.size(); ++i) {
            if (kHigh[i] != 0 && kHigh[i] == u) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    reload();
}

void IniFile::reload()
{
    m_lines.clear();
    QFile f(m_path);
    // A missing or unreadable file leaves no lines, so every read is empty and a write creates the
    // file.
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = f.readAll();
    // Remembered so that writeString puts the mark back.
    m_bom = bytes.startsWith(kBom);
    if (m_bom)
        bytes.remove(0, qsizetype(sizeof kBom - 1));
    // Windows editors save UTF-8 (with or without the mark). Text in the
    // code page with any accent is almost never valid UTF-8, so a file that
    // decodes cleanly and is not plain ASCII is taken as UTF-8.
    m_utf8 = m_bom || (!isAscii(bytes) && isValidUtf8(bytes));
    const QString text = m_utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
    // LF endings are kept only when no CRLF occurs at all; a mixed file, or one with no line
    // break, is written back with CRLF.
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(u'\n'))
        m_eol = QStringLiteral("\n");
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = normalised.split(u'\n');
    // The final newline yields an empty last element; dropping it keeps the lines as they are, and
    // writeString adds one ending after the last line again.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        // The first matching header wins; names are trimmed and compared without case, so "[ base
        // de dados ]" matches "BASE DE DADOS".
        if (isSectionLine(m_lines[i]) &&
            trimmedSectionName(m_lines[i]).compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::findKey(int sectionLine, const QString &key) const
{
    for (int i = sectionLine + 1; i < m_lines.size() && !isSectionLine(m_lines[i]); ++i) {
        const QString &line = m_lines[i];
        const int eq = line.indexOf(u'=');
        // Lines without '=' or starting with it, and comment lines starting with ';', are skipped;
        // the loop stops at the next section header.
        if (eq <= 0 || line.trimmed().startsWith(u';'))
            continue;
        if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    if (s < 0)
        return {};
    const int k = findKey(s, key);
    if (k < 0)
        return {};
    const QString &line = m_lines[k];
    // The value is everything after the first '=', trimmed, so "Password = a=b " reads as "a=b".
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

bool IniFile::hasValue(const QString &section, const QString &key) const
{
    return !readString(section, key).isEmpty();
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value,
                          QString *error)
{
    // Changes go to a copy; m_lines is replaced only after commit succeeds.
    QStringList lines = m_lines;
    const QString entry = key + u'=' + value;
    const int s = findSection(section);
    if (s < 0) {
        // A blank line separates a new section from a non-blank last line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(u'[' + section + u']');
        lines.append(entry);
    } else {
        const int k = findKey(s, key);
        if (k >= 0) {
            // Keep the key's own spelling ("DataBase" stays "DataBase").
            const QString &old = lines[k];
            lines[k] = old.left(old.indexOf(u'=')).trimmed() + u'=' + value;
        } else {
            // Example: for lines "[A]", "x=1", "", "[B]", the first loop stops at "[B]" (index 3),
            // the second backs up to the blank line (index 2), so the new key lands right after
            // "x=1".
            int insertAt = s + 1;
            while (insertAt < lines.size() && !isSectionLine(lines[insertAt]))
                ++insertAt;
            // Keep blank lines that separate sections after the new key.
            while (insertAt > s + 1 && lines[insertAt - 1].trimmed().isEmpty())
                --insertAt;
            lines.insert(insertAt, entry);
        }
    }

    QSaveFile f(m_path);
    // When QSaveFile cannot use a temporary file beside the target, it writes the target directly
    // instead.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                         .arg(m_path, f.errorString());
        return false;
    }
    QString text = lines.join(m_eol);
    text += m_eol;
    // The mark is written as raw bytes before the text, and only when the file had one.
    if (m_bom)
        f.write(kBom);
    f.write(m_utf8 ? text.toUtf8() : encodeWindows1252(text));
    if (!f.commit()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                         .arg(m_path, f.errorString());
        return false;
    }
    m_lines = lines;
    return true;
}

} // namespace navelo
