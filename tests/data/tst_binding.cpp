/*
 * Runs the executable in two modes: with "--bind <kind>" it builds two small datasets, binds one
 * control as the kind says and prints "bound" only if the constructor returned; otherwise it runs
 * the QtTest suite. For each data row the suite starts the same executable as a child process and
 * reads its exit status, exit code, standard output and standard error. A row with an empty word
 * list expects the child to print "bound" and exit with code 0. Every other row expects the child
 * not to, and expects each listed word in its error output.
 */
#include "dataset.h"
#include "dbchoice.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dbimage.h"
#include "dblookup.h"
#include "dbmemo.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>

using namespace navelo;

namespace {

// Size stays 0 for kinds that take none, as the Integer, Date and Blob columns below show.
FieldDef column(const char *name, FieldKind kind, int size = 0)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.kind = kind;
    f.size = size;
    return f;
}

// Binds one control the way `kind` says, in a program of its own: a bad
// binding must stop it before this returns.
int bindOnce(const QString &kind)
{
    // "teste" holds id, nome, nascido, lista and foto, and "lista" holds id and descricao. Only
    // "right" binds a column that exists with a kind its control takes. Each other kind names an
    // absent column ("nmoe", "obs", "listas", "descr", "idade"), binds a control to a column of
    // another kind ("nome" is Text, "nascido" is Date, "foto" is Blob), or passes no dataset.
    Dataset teste(QStringLiteral("tblteste"), QStringLiteral("teste"));
    teste.addField(column("id", FieldKind::Integer));
    teste.addField(column("nome", FieldKind::Text, 30));
    teste.addField(column("nascido", FieldKind::Date));
    teste.addField(column("lista", FieldKind::Integer));
    teste.addField(column("foto", FieldKind::Blob));
    Dataset lista(QStringLiteral("tbllista"), QStringLiteral("lista"));
    lista.addField(column("id", FieldKind::Integer));
    lista.addField(column("descricao", FieldKind::Text, 30));

    // Every control takes screen as parent, so all are deleted with it when this function returns.
    QWidget screen;
    const QList<DBRadioGroup::Choice> sexo = {{QStringLiteral("Feminino"), QStringLiteral("F")}};
    // A kind matching no branch binds nothing and still prints "bound".
    if (kind == u"right")
        new DBEdit(&teste, QStringLiteral("nome"), &screen);
    else if (kind == u"edit")
        new DBEdit(&teste, QStringLiteral("nmoe"), &screen);
    else if (kind == u"date")
        new DBDateEdit(&teste, QStringLiteral("nome"), &screen);
    else if (kind == u"money")
        new DBMoneyEdit(&teste, QStringLiteral("nascido"), &screen);
    else if (kind == u"picture")
        new DBEdit(&teste, QStringLiteral("foto"), &screen);
    else if (kind == u"memo")
        new DBMemo(&teste, QStringLiteral("obs"), &screen);
    else if (kind == u"radio")
        new DBRadioGroup(&teste, QStringLiteral("sexo"), QStringLiteral("Sexo"), sexo, 1, &screen);
    else if (kind == u"check")
        new DBCheckBox(&teste, QStringLiteral("alfabetizado"), QStringLiteral("Sim"), &screen);
    else if (kind == u"image")
        new DBImage(&teste, QStringLiteral("imagem"), &screen);
    else if (kind == u"lookup")
        new DBLookupCombo(&teste, QStringLiteral("listas"), &lista, QStringLiteral("descricao"),
                          &screen);
    else if (kind == u"lookup list")
        new DBLookupCombo(&teste, QStringLiteral("lista"), &lista, QStringLiteral("descr"),
                          &screen);
    else if (kind == u"grid")
        new DBGrid(&teste, {{QStringLiteral("nome")}, {QStringLiteral("idade")}}, &screen);
    else if (kind == u"colours")
        (new DBGrid(&teste, {}, &screen))->colourRowsBy(QStringLiteral("sexo"), {});
    else if (kind == u"no dataset")
        new DBEdit(nullptr, QStringLiteral("nome"), &screen);
    // Reached only when construction did not end the process; the parent reads this word on
    // standard output as proof that the binding was accepted.
    std::puts("bound");
    return 0;
}

} // namespace

// A control, grid column or list bound to a column its dataset lacks stops
// the program at once, naming the dataset and the column.
class TestBinding : public QObject
{
    Q_OBJECT

private slots:
    void badBindingsStopTheProgram_data()
    {
        // Each row gives the kind passed to the child and the words its standard error must
        // contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("named"); // empty: the binding is right
        QTest::newRow("right") << "right" << QStringList();
        QTest::newRow("edit") << "edit" << QStringList{"DBEdit", "tblteste", "'nmoe'"};
        QTest::newRow("date edit on text") << "date" << QStringList{"tblteste", "'nome'", "date"};
        QTest::newRow("money edit on a date")
            << "money" << QStringList{"tblteste", "'nascido'", "floating-point"};
        QTest::newRow("edit on a picture") << "picture" << QStringList{"tblteste", "'foto'"};
        QTest::newRow("memo") << "memo" << QStringList{"DBMemo", "tblteste", "'obs'"};
        QTest::newRow("radio group") << "radio" << QStringList{"DBRadioGroup", "'sexo'"};
        QTest::newRow("check box") << "check" << QStringList{"DBCheckBox", "'alfabetizado'"};
        QTest::newRow("picture box") << "image" << QStringList{"DBImage", "'imagem'"};
        QTest::newRow("lookup column") << "lookup" << QStringList{"tblteste", "'listas'"};
        QTest::newRow("lookup list column") << "lookup list" << QStringList{"tbllista", "'descr'"};
        QTest::newRow("grid column") << "grid" << QStringList{"Grid column", "'idade'"};
        QTest::newRow("grid colours") << "colours" << QStringList{"tblteste", "'sexo'"};
        QTest::newRow("no dataset") << "no dataset" << QStringList{"'nome'", "null"};
    }

    void badBindingsStopTheProgram()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, named);
        // The child is this same executable, and the "--bind" pair sends it down main's first
        // branch.
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bind"), kind});
        // The row fails if the child has not finished within 30 seconds.
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // A binding counts as accepted only when all three hold: a normal exit, code 0 and "bound"
        // on standard output; an abort or crash gives a non-normal exit status.
        const bool bound = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                           p.readAllStandardOutput().contains("bound");
        // Rows without words expect acceptance; all others expect refusal.
        QCOMPARE(bound, named.isEmpty());
        // The child's whole error output goes into the failure message, so a missing word shows
        // against what was actually written.
        for (const QString &word : named)
            QVERIFY2(err.contains(word), qPrintable(err));
    }
};

int main(int argc, char *argv[])
{
    // Built before either branch, because the bound controls and the suite both create widgets.
    QApplication app(argc, argv);
    // Only exactly three arguments with "--bind" first select the child mode; argv[2] is the kind.
    if (argc == 3 && qstrcmp(argv[1], "--bind") == 0)
        return bindOnce(QString::fromLocal8Bit(argv[2]));
    TestBinding test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_binding.moc"
