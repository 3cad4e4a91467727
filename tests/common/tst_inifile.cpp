/*
 * Tests for IniFile. Section and key names ignore case, and blank values count as absent. Writing
 * rewrites only the lines it touches and keeps comments, other sections, unknown keys and CRLF
 * endings. Text is stored as Windows-1252 unless the file is already UTF-8. Each case writes exact
 * bytes with write(), opens an IniFile on them, and checks the values read or the bytes left on
 * disk through bytes(). All files live in one temporary folder, which is removed along with the
 * test object.
 */
#include "inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using navelo::IniFile;

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // Each call truncates the same Redu.ini, so a case sees only the bytes it wrote.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("Redu.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    // Returns the raw content, so encodings and line endings are compared byte for byte.
    QByteArray bytes(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QTemporaryDir m_dir;

private slots:
    void namesIgnoreCase()
    {
        const QString path = write("[Base de Dados]\r\nDataBase=colonia\r\nPORTA=3307\r\n");
        const IniFile ini(path);
        QCOMPARE(ini.readString("BASE DE DADOS", "Database"), QString("colonia"));
        QCOMPARE(ini.readString("base de dados", "porta"), QString("3307"));
        // A missing section reads as an empty string, not an error.
        QCOMPARE(ini.readString("Atualizado", "Data"), QString());
    }

    void emptyValueCountsAsMissing()
    {
        // Server holds only two spaces and still counts as missing, so values are trimmed before
        // the emptiness check.
        const QString path = write("[BASE DE DADOS]\r\nPorta=\r\nServer=  \r\n");
        const IniFile ini(path);
        QVERIFY(!ini.hasValue("BASE DE DADOS", "Porta"));
        QVERIFY(!ini.hasValue("BASE DE DADOS", "Server"));
        QVERIFY(!ini.hasValue("BASE DE DADOS", "UserID"));
    }

    void writeKeepsWhatItDoesNotKnow()
    {
        const QString path = write("; feito \xe0 m\xe3o\r\n[Outra]\r\nChave=valor\r\n\r\n"
                                   "[BASE DE DADOS]\r\nDataBase=velha\r\nExtra=1\r\n");
        IniFile ini(path);
        QVERIFY(ini.writeString("base de dados", "Database", "nova"));
        QVERIFY(ini.writeString("BASE DE DADOS", "Porta", "3306"));
        QVERIFY(ini.writeString("Atualizado", "Data", "01/01/1900"));
        // DataBase keeps its own spelling with the new value. Porta is appended after the last
        // line of its section. The absent Atualizado section is added at the end after a blank
        // line, and the comment and [Outra] stay as they were.
        QCOMPARE(bytes(path),
                 QByteArray("; feito \xe0 m\xe3o\r\n[Outra]\r\nChave=valor\r\n\r\n"
                            "[BASE DE DADOS]\r\nDataBase=nova\r\nExtra=1\r\nPorta=3306\r\n\r\n"
                            "[Atualizado]\r\nData=01/01/1900\r\n"));
    }

    void missingFileIsCreatedAndAccentsRoundTrip()
    {
        // A second name keeps this case clear of the Redu.ini that write() fills.
        const QString path = m_dir.filePath(QStringLiteral("Redu2.ini"));
        QVERIFY(!QFile::exists(path));
        {
            // The inner scope ends this IniFile before the bytes are read and a fresh one reopens
            // the file.
            IniFile ini(path);
            QVERIFY(ini.writeString("BASE DE DADOS", "Backup", QStringLiteral("Não")));
            QVERIFY(ini.writeString("Atualizado", "AcessaFTP", QStringLiteral("não – €")));
        }
        // Windows-1252 on disk: "ã" is one byte, "€" is 0x80, the dash 0x96.
        QVERIFY(bytes(path).contains("Backup=N\xe3o\r\n"));
        QVERIFY(bytes(path).contains("AcessaFTP=n\xe3o \x96 \x80\r\n"));
        const IniFile again(path);
        QCOMPARE(again.readString("base de dados", "backup"), QStringLiteral("Não"));
        QCOMPARE(again.readString("ATUALIZADO", "acessaftp"), QStringLiteral("não – €"));
    }

    // Windows editors save UTF-8, often with a byte-order mark; the first
    // section must still be found and the file keep its form when written.
    void utf8FilesAsWindowsEditorsWriteThem_data()
    {
        // before is put on disk; after is the exact content expected once Backup is added, so the
        // added value must be UTF-8 and the mark must stay in front.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("mark before the first section")
            << QByteArray("\xef\xbb\xbf[BASE DE DADOS]\r\nDatabase=colonia\r\n")
            << QByteArray("\xef\xbb\xbf[BASE DE DADOS]\r\nDatabase=colonia\r\n"
                          "Backup=N\xc3\xa3o\r\n");
        QTest::newRow("UTF-8 without the mark")
            << QByteArray("[BASE DE DADOS]\r\nDatabase=col\xc3\xb4nia\r\n")
            << QByteArray("[BASE DE DADOS]\r\nDatabase=col\xc3\xb4nia\r\n"
                          "Backup=N\xc3\xa3o\r\n");
    }

    void utf8FilesAsWindowsEditorsWriteThem()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QString path = write(before);
        IniFile ini(path);
        QVERIFY(ini.readString("BASE DE DADOS", "Database").startsWith(QStringLiteral("col")));
        // A replacement character would mean the stored bytes were not decoded as UTF-8.
        QVERIFY(!ini.readString("BASE DE DADOS", "Database").contains(QChar(0xFFFD)));
        QVERIFY(ini.writeString("BASE DE DADOS", "Backup", QStringLiteral("Não")));
        QCOMPARE(bytes(path), after);
        QCOMPARE(IniFile(path).readString("base de dados", "backup"), QStringLiteral("Não"));
    }

    // The five positions Windows-1252 leaves unassigned are kept byte for byte.
    void unassignedBytesSurviveOtherWrites()
    {
        // Only [BASE DE DADOS] is written, yet the [Outra] line must come back unchanged, and
        // Porta lands in the empty section at the end.
        const QString path =
            write("[Outra]\r\nBruto=\x81\x8d\x8f\x90\x9d \xe3\x80\r\n[BASE DE DADOS]\r\n");
        IniFile ini(path);
        QVERIFY(ini.writeString("BASE DE DADOS", "Porta", "3306"));
        QCOMPARE(bytes(path), QByteArray("[Outra]\r\nBruto=\x81\x8d\x8f\x90\x9d \xe3\x80\r\n"
                                         "[BASE DE DADOS]\r\nPorta=3306\r\n"));
    }

    void unwritableFolderIsReported()
    {
        // Folders cannot be created under /proc, so saving fails and the reason must come back
        // through the optional error argument.
        IniFile ini(QStringLiteral("/proc/navelo-nao-existe/Redu.ini"));
        QString error;
        QVERIFY(!ini.writeString("BASE DE DADOS", "Porta", "3306", &error));
        QVERIFY(error.contains(QStringLiteral("Não foi possível gravar")));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
