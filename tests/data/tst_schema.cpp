/*
 * Checks that the table and column declarations returned by schemaTables() agree with the manifest
 * of the database the creation scripts produce. readManifest turns the tab-separated manifest into
 * a map keyed "table.column", and expectedType turns each declared column into the type text the
 * server reports. The first test walks the declarations against that map in both directions and
 * gathers every difference into a single failure message. The second test checks that table names
 * are unique, that there are 40 of them, and that schemaTable looks names up exactly.
 */
#include "schema.h"
#include "testdb.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>

using namespace navelo;

namespace {

// One manifest row as the database reports it.
struct ManifestColumn
{
    QString type; // "varchar(60)", "int(11)", ...
    bool notNull = false;
};

// table.column -> type and nullability, as the database creation scripts
// leave them (tests/dbtool/schema_manifest.tsv).
QMap<QString, ManifestColumn> readManifest(QString *error)
{
    QMap<QString, ManifestColumn> out;
    // The manifest lives in the dbtool test folder, next to the test data folder.
    QFile f(navelo::testing::testDataDir() + QStringLiteral("/../dbtool/schema_manifest.tsv"));
    // On failure the map is returned empty and the reason goes into `error`, which the caller must
    // check first.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("manifest not readable: ") + f.fileName();
        return out;
    }
    while (!f.atEnd()) {
        // readLine keeps the line's newline, and chopped(1) removes it before the line is split
        // into cells.
        const QString line = QString::fromUtf8(f.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        // Rows with fewer than four cells (table, column, type, nullability) are skipped rather
        // than reported.
        if (cells.size() < 4)
            continue;
        // Only the exact text "NO" in the fourth cell marks the column NOT NULL. A repeated key
        // replaces the earlier row.
        out.insert(cells[0] + u'.' + cells[1], {cells[2], cells[3] == u"NO"});
    }
    return out;
}

// The type a declared column stands for in the database.
QString expectedType(const ColumnDef &c)
{
    // Text columns carry their declared size, so a Text column of size 60 gives "varchar(60)". The
    // other kinds each map to one fixed type.
    switch (c.kind) {
    case FieldKind::Integer:
        return QStringLiteral("int(11)");
    case FieldKind::Text:
        return QStringLiteral("varchar(%1)").arg(c.size);
    case FieldKind::Date:
        return QStringLiteral("date");
    case FieldKind::Double:
        return QStringLiteral("double");
    case FieldKind::Float:
        return QStringLiteral("float");
    case FieldKind::Memo:
        return QStringLiteral("text");
    case FieldKind::Blob:
        return QStringLiteral("longblob");
    }
    // Reached only for a kind not listed above. The empty text then differs from any manifest type
    // and shows up as a difference.
    return {};
}

} // namespace

// The declaration that gives the controls their widths and required marks
// agrees with the database the scripts create, column by column.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void declarationMatchesTheManifest()
    {
        QString error;
        const QMap<QString, ManifestColumn> manifest = readManifest(&error);
        // An unreadable manifest fails here with the file name, before an empty map could make
        // every declared column look missing.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!manifest.isEmpty());

        QStringList differences;
        // Collects every declared key so the second pass can find manifest columns that have no
        // declaration.
        QSet<QString> declared;
        for (const TableDef &t : schemaTables()) {
            for (const ColumnDef &c : t.columns) {
                const QString key = QString::fromLatin1(t.name) + u'.' + QLatin1String(c.name);
                declared.insert(key);
                // A missing column is reported and its type and nullability checks are skipped.
                const auto it = manifest.constFind(key);
                if (it == manifest.constEnd()) {
                    differences << key + QStringLiteral(": declared, not in the database");
                    continue;
                }
                if (it->type != expectedType(c))
                    differences << QStringLiteral("%1: declared %2, database has %3")
                                       .arg(key, expectedType(c), it->type);
                if (it->notNull != c.required)
                    differences << QStringLiteral("%1: declared %2, database column is %3")
                                       .arg(key,
                                            c.required ? QStringLiteral("required")
                                                       : QStringLiteral("optional"),
                                            it->notNull ? QStringLiteral("NOT NULL")
                                                        : QStringLiteral("NULL"));
            }
        }
        // Second direction: columns the database has but the declarations lack.
        for (auto it = manifest.cbegin(); it != manifest.cend(); ++it)
            if (!declared.contains(it.key()))
                differences << it.key() + QStringLiteral(": in the database, not declared");
        // All differences are reported together, one per line, so one run shows every mismatch.
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
    }

    void everyTableIsDeclaredOnce()
    {
        QSet<QString> names;
        for (const TableDef &t : schemaTables())
            names.insert(QString::fromLatin1(t.name));
        // A set smaller than the list means some table name was declared twice.
        QCOMPARE(names.size(), schemaTables().size());
        // Forty tables, the same count the creation test expects on the server.
        QCOMPARE(names.size(), 40);
        // The lookup is exact, so the plural name finds nothing.
        QVERIFY(schemaTable(QStringLiteral("socio")));
        QVERIFY(!schemaTable(QStringLiteral("socios")));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
