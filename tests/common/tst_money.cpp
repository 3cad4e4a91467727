/*
 * Table-driven tests of the money helpers. They cover parsing amounts into centavos, decimal
 * numbers and integers, and formatting in four styles. Brazilian syntax groups thousands with
 * points, marks decimals with a comma and allows R$ and a sign; plain syntax allows only digits
 * and a point. Each _data slot builds rows, and the slot of the same name runs once per row
 * through QFETCH. formattedAmounts parses each non-plain result back, so formatting and parsing
 * must agree.
 */
#include "money.h"

#include <QtTest>

#include <cmath>

using namespace navelo;
using money::Style;
using money::Syntax;

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    // -1 in `centavos`: refused, with a message that quotes the text.
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("syntax");
        QTest::addColumn<qint64>("centavos");
        // Syntax and Style travel through the tables as int and are cast back in the test slots.
        const int br = int(Syntax::Brazilian);
        const int plain = int(Syntax::Plain);
        QTest::newRow("grouped") << "1.234,56" << br << qint64(123456);
        QTest::newRow("ungrouped") << "1234,56" << br << qint64(123456);
        QTest::newRow("one decimal") << "1234,5" << br << qint64(123450);
        QTest::newRow("currency sign") << "R$ 12,30" << br << qint64(1230);
        QTest::newRow("negative currency") << "-R$ 0,50" << br << qint64(-50);
        // Whole numbers gain two zero decimals: "-5" is -500 centavos, and "1.234" is read as
        // grouped thousands, 123400.
        QTest::newRow("negative whole") << "-5" << br << qint64(-500);
        QTest::newRow("decimals only") << ",50" << br << qint64(50);
        QTest::newRow("blanks around") << "  45 " << br << qint64(4500);
        QTest::newRow("thousands") << "1.234" << br << qint64(123400);
        QTest::newRow("millions") << "1.000.000,00" << br << qint64(100000000);
        // After a point, Brazilian syntax needs a group of three digits, so "12.50" is refused
        // rather than read as decimals.
        QTest::newRow("point as decimals") << "12.50" << br << qint64(-1);
        QTest::newRow("plain text in Brazilian") << "1234.56" << br << qint64(-1);
        // Amounts take at most two decimals, while parseNumber accepts "1.234,567".
        QTest::newRow("three decimals") << "12,345" << br << qint64(-1);
        QTest::newRow("comma without decimals") << "12," << br << qint64(-1);
        QTest::newRow("bad grouping") << "1.23.456" << br << qint64(-1);
        QTest::newRow("letters") << "doze" << br << qint64(-1);
        QTest::newRow("blank") << "  " << br << qint64(-1);
        // Refused for size alone; the digits themselves are valid.
        QTest::newRow("too large") << "9999999999999999" << br << qint64(-1);
        QTest::newRow("plain") << "1234.56" << plain << qint64(123456);
        // Plain syntax accepts a leading zero but no sign: "045" is 4500 centavos, while "-1.00"
        // is refused.
        QTest::newRow("plain whole") << "045" << plain << qint64(4500);
        QTest::newRow("comma in plain") << "1234,56" << plain << qint64(-1);
        QTest::newRow("sign in plain") << "-1.00" << plain << qint64(-1);
        QTest::newRow("grouping in plain") << "1.234.56" << plain << qint64(-1);
    }

    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(int, syntax);
        QFETCH(qint64, centavos);
        QString error;
        const auto read = money::parseAmount(text, Syntax(syntax), &error);
        // A row expects refusal exactly when centavos is -1, so no row can check a real amount of
        // minus one centavo.
        QCOMPARE(read.has_value(), centavos != -1);
        if (read) {
            QCOMPARE(read->value(), centavos);
            QVERIFY(error.isEmpty());
        } else {
            // On refusal, the message must quote the original text, blanks included, between
            // double quotes.
            QVERIFY2(error.contains(u'"' + text + u'"'), qPrintable(error));
        }
    }

    // nan: refused.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("syntax");
        QTest::addColumn<double>("value");
        const int br = int(Syntax::Brazilian);
        // NaN marks a refused row; isnan tests for it because NaN never compares equal to itself.
        const double no = std::nan("");
        QTest::newRow("tonnage") << "12,5" << br << 12.5;
        QTest::newRow("grouped, three decimals") << "1.234,567" << br << 1234.567;
        QTest::newRow("small negative") << "-0,001" << br << -0.001;
        QTest::newRow("whole") << "7" << br << 7.0;
        QTest::newRow("point as decimals") << "12.5" << br << no;
        QTest::newRow("two commas") << "1,2,3" << br << no;
        QTest::newRow("blank") << "" << br << no;
        QTest::newRow("plain") << "12.5" << int(Syntax::Plain) << 12.5;
        QTest::newRow("comma in plain") << "12,5" << int(Syntax::Plain) << no;
    }

    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(int, syntax);
        QFETCH(double, value);
        const auto read = money::parseNumber(text, Syntax(syntax));
        QCOMPARE(read.has_value(), !std::isnan(value));
        if (read)
            QCOMPARE(*read, value);
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "1234" << true << 1234;
        // Grouping points are allowed for integers too, but any decimals are refused.
        QTest::newRow("grouped") << "1.234" << true << 1234;
        QTest::newRow("negative") << "-7" << true << -7;
        // The limit is the largest signed 32-bit value; one more is refused rather than wrapped.
        QTest::newRow("largest int(11)") << "2147483647" << true << 2147483647;
        QTest::newRow("beyond int(11)") << "2147483648" << false << 0;
        QTest::newRow("decimals") << "12,5" << false << 0;
        QTest::newRow("blank") << " " << false << 0;
    }

    void integers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const auto read = money::parseInteger(text);
        QCOMPARE(read.has_value(), valid);
        if (read)
            QCOMPARE(*read, value);
    }

    void formattedAmounts_data()
    {
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        // 123456 centavos in each style: Currency adds R$ and grouping, Grouped only groups,
        // Typing drops the grouping, and Plain uses a point for the decimals.
        QTest::newRow("currency") << qint64(123456) << int(Style::Currency) << "R$ 1.234,56";
        QTest::newRow("grouped") << qint64(123456) << int(Style::Grouped) << "1.234,56";
        QTest::newRow("typing") << qint64(123456) << int(Style::Typing) << "1234,56";
        QTest::newRow("plain") << qint64(123456) << int(Style::Plain) << "1234.56";
        // The minus goes before R$, the same form parseAmount accepts.
        QTest::newRow("negative currency") << qint64(-50) << int(Style::Currency) << "-R$ 0,50";
        QTest::newRow("negative plain") << qint64(-50) << int(Style::Plain) << "-0.50";
        QTest::newRow("centavos only") << qint64(5) << int(Style::Plain) << "0.05";
        QTest::newRow("a million")
            << qint64(100000000) << int(Style::Currency) << "R$ 1.000.000,00";
        QTest::newRow("zero") << qint64(0) << int(Style::Currency) << "R$ 0,00";
    }

    void formattedAmounts()
    {
        QFETCH(qint64, centavos);
        QFETCH(int, style);
        QFETCH(QString, text);
        QCOMPARE(money::formatAmount(Centavos(centavos), Style(style)), text);
        if (Style(style) != Style::Plain)
            QCOMPARE(money::parseAmount(text)->value(), centavos); // what is shown reads back
    }

    void formattedNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("significant");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        const int grouped = int(Style::Grouped);
        QTest::newRow("tonnage") << 12.5 << 15 << grouped << "12,5";
        // significant is the count of significant digits kept. 12.3f widened to double is about
        // 12.3000002, and seven digits round it back to "12,3".
        QTest::newRow("single precision") << double(12.3f) << 7 << grouped << "12,3";
        QTest::newRow("grouped") << 1234.5 << 15 << grouped << "1.234,5";
        QTest::newRow("typing") << 1234.5 << 15 << int(Style::Typing) << "1234,5";
        QTest::newRow("plain") << 1234.5 << 15 << int(Style::Plain) << "1234.5";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; fifteen significant digits trim it to
        // "0,3", with no trailing zeros.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << 15 << grouped << "0,3";
        QTest::newRow("zero") << 0.0 << 15 << grouped << "0";
        QTest::newRow("negative") << -0.25 << 15 << grouped << "-0,25";
        QTest::newRow("never an exponent")
            << 1e20 << 15 << grouped << "100.000.000.000.000.000.000";
        QTest::newRow("small") << 0.000125 << 15 << grouped << "0,000125";
    }

    void formattedNumbers()
    {
        QFETCH(double, value);
        QFETCH(int, significant);
        QFETCH(int, style);
        QFETCH(QString, text);
        QCOMPARE(money::formatNumber(value, significant, Style(style)), text);
    }

    void centavosFromReais()
    {
        // fromReais rounds to the nearest centavo: 0.1 + 0.2 becomes 30, and -0.005 becomes -1
        // rather than 0.
        QCOMPARE(Centavos::fromReais(0.1 + 0.2), Centavos(30));
        QCOMPARE(Centavos::fromReais(-0.005), Centavos(-1));
        QCOMPARE(Centavos::fromReais(1234.56).toReais(), 1234.56);
        QCOMPARE(Centavos(150) + Centavos(25) - Centavos(5), Centavos(170));
        QVERIFY(Centavos(-1) < Centavos(0));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
