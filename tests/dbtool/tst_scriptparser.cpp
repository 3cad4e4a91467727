/*
 * Table-driven checks of parseScript, which picks the statements that begin with a given text out
 * of the lines of an SQL script. The cases show the rules the parser must keep. A statement starts
 * only at a line that begins with the start text exactly, with case and first column counting.
 * Following lines are appended with no separator until a line that ends with a semicolon. An
 * unclosed statement at the end is dropped, and everything outside a statement is skipped. A last
 * test reads a real file through readScriptLines and checks its Windows-1252 decoding and its
 * error for a missing file.
 */
#include "scriptrunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using navelo::parseScript;

class TestScriptParser : public QObject
{
    Q_OBJECT

private slots:
    void statements_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("expected");

        // The closing ") ENGINE=InnoDB;" line is glued straight onto the column line, with no
        // space or newline between them.
        QTest::newRow("table over three lines joined without separators")
            << QStringList{"CREATE TABLE `uf` (", "  `id` int(11) NOT NULL,", ") ENGINE=InnoDB;"}
            << "CREATE"
            << QStringList{"CREATE TABLE `uf` (  `id` int(11) NOT NULL,) ENGINE=InnoDB;"};
        // The leading space keeps the first line from starting a statement, so its lines are
        // skipped entirely.
        QTest::newRow("blank before the start text is no statement")
            << QStringList{" CREATE TABLE `a` (", "  `id` int(11));", "CREATE TABLE `b` (",
                           "  `id` int(11));"}
            << "CREATE" << QStringList{"CREATE TABLE `b` (  `id` int(11));"};
        // Comments, SET, START TRANSACTION and COMMIT lines never begin with the start text, so
        // only the INSERT comes out.
        QTest::newRow("dump header and trailer skipped")
            << QStringList{"-- MariaDB dump 10.19",
                           "/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;",
                           "SET NAMES latin1;",
                           "START TRANSACTION;",
                           "",
                           "INSERT INTO `uf` (`id`, `uf`) VALUES",
                           "(1,'AC');",
                           "COMMIT;",
                           "-- Dump completed"}
            << "INSERT INTO" << QStringList{"INSERT INTO `uf` (`id`, `uf`) VALUES(1,'AC');"};
        QTest::newRow("last statement on the last line")
            << QStringList{"ALTER TABLE `uf`", "  ADD PRIMARY KEY (`id`);"} << "ALTER"
            << QStringList{"ALTER TABLE `uf`  ADD PRIMARY KEY (`id`);"};
        // The second ALTER never meets a semicolon before the lines run out, so it is not
        // returned.
        QTest::newRow("unclosed statement at the end is dropped")
            << QStringList{"ALTER TABLE `a`", "  ADD KEY (`x`);", "ALTER TABLE `b`",
                           "  ADD KEY (`y`)"}
            << "ALTER" << QStringList{"ALTER TABLE `a`  ADD KEY (`x`);"};
        // The first line's own semicolon does not end its statement: the next line is joined on
        // and ends it. The trailing comment line never starts a statement.
        QTest::newRow("one-line statement takes lines up to the next semicolon")
            << QStringList{"ALTER TABLE `a` ADD KEY (`x`);", "ALTER TABLE `b` ADD KEY (`y`);",
                           "-- fim;"}
            << "ALTER"
            << QStringList{"ALTER TABLE `a` ADD KEY (`x`);ALTER TABLE `b` ADD KEY (`y`);"};
        QTest::newRow("comment inside a statement is part of it")
            << QStringList{"CREATE TABLE `a` (", "-- coluna", "`id` int(11));"} << "CREATE"
            << QStringList{"CREATE TABLE `a` (-- coluna`id` int(11));"};
        // Lowercase "create" does not match "CREATE", so nothing is returned.
        QTest::newRow("start text is case-sensitive")
            << QStringList{"create table `a` (", "`id` int(11));"} << "CREATE" << QStringList{};
        // The ALTER lines are passed over while looking for CREATE, including the line of the
        // ALTER that ends with a semicolon.
        QTest::newRow("other kinds of statement are ignored")
            << QStringList{"ALTER TABLE `a`", " ADD KEY (`x`);", "CREATE TABLE `c` (",
                           "`id` int(11));"}
            << "CREATE" << QStringList{"CREATE TABLE `c` (`id` int(11));"};
    }

    void statements()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, start);
        QFETCH(QStringList, expected);
        QCOMPARE(parseScript(lines, start), expected);
    }

    void fileIsReadAsWindows1252WithEveryLine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.sql"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // CRLF line ending, and a single byte 0xE1 that Windows-1252 decodes to "á".
        f.write("INSERT INTO `uf` VALUES\r\n(14,'PA','Par\xe1');");
        f.close();
        QStringList lines;
        QVERIFY(navelo::readScriptLines(path, &lines, nullptr));
        // The joined result has no carriage return and shows "Pará", so the line ending was
        // removed and the byte decoded as Windows-1252.
        QCOMPARE(parseScript(lines, QStringLiteral("INSERT INTO")),
                 QStringList{QStringLiteral("INSERT INTO `uf` VALUES(14,'PA','Pará');")});

        QString error;
        // A missing file makes readScriptLines return false and puts the file name in the error.
        QVERIFY(
            !navelo::readScriptLines(dir.filePath(QStringLiteral("falta.sql")), &lines, &error));
        QVERIFY(error.contains(QStringLiteral("falta.sql")));
    }
};

QTEST_GUILESS_MAIN(TestScriptParser)
#include "tst_scriptparser.moc"
