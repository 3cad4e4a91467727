/*
 * Tests the window that fills the four reference tables (uf, ensino, grauparente, estadocivil)
 * from its built-in lists. initTestCase builds one template database with DatabaseCreator, and
 * each case copies it and prepares the tables with SQL. montar then opens a TDM on a named
 * connection and runs TForm43 in the program's start order, returning the progress bar's value.
 * The checks cover the rows and ids written, that only empty tables are filled, and that the
 * responder captured no message.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "mensagens.h"
#include "referencetableswindow.h"
#include "testdb.h"

#include <QProgressBar>
#include <QSqlDatabase>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;

namespace {

// One connection name is shared by TestServer::connect, the TDM and the final removeDatabase.
const QString kConexao = QStringLiteral("tst_referencetables");
// The order here is the order of the expected counts in onlyEmptyTablesAreFilled_data.
const QStringList kTabelas = {QStringLiteral("uf"), QStringLiteral("ensino"),
                              QStringLiteral("grauparente"), QStringLiteral("estadocivil")};

} // namespace

class TestReferenceTables : public QObject
{
    Q_OBJECT

    QString m_modelo;
    // Every database created, template included; cleanupTestCase drops them all.
    QStringList m_bases;
    QStringList m_mensagens;

    // A copy of the database the creation scripts build, reference rows included.
    QString novaBase()
    {
        const QString db = TestServer::uniqueName(QStringLiteral("navref"));
        m_bases << db;
        // Each case gets its own copy of the template, so changes never carry over.
        TestServer::copyDatabase(m_modelo, db);
        return db;
    }

    // The start's order: the data module opens, then the window runs.
    int montar(const QString &db)
    {
        TestServer::connect(db, kConexao);
        int progresso = -1;
        {
            // The inner block makes the window and the data module go out of scope before
            // removeDatabase, so the connection is no longer in use when it is removed.
            TDM dm(kConexao);
            const auto falhas = dm.openAll();
            // Only the first failing dataset is reported, as a warning, and the window still runs.
            if (!falhas.isEmpty())
                qWarning("%s", qPrintable(falhas.first().dataset + u' ' + falhas.first().error));
            TForm43 janela(nullptr, &dm);
            janela.exec();
            // The value is read while the window still exists; a finished run leaves it at 100.
            progresso = janela.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->value();
        }
        QSqlDatabase::removeDatabase(kConexao);
        return progresso;
    }

    static QVariantList coluna(const QString &db, const QString &tabela, const QString &campo)
    {
        // Ordered by id, so the list shows the order in which rows were inserted.
        return TestServer::column(
            db, QStringLiteral("select `%1` from `%2` order by id").arg(campo, tabela));
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_modelo = TestServer::uniqueName(QStringLiteral("navrefmodelo"));
        m_bases << m_modelo;
        const auto r =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_modelo));
        // A failure here stops initTestCase, so no case runs against a missing template.
        QVERIFY2(r.ok, qPrintable(r.error));
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    // Cleared so each case compares only its own messages.
    void init() { m_mensagens.clear(); }

    void cleanupTestCase()
    {
        Mensagens::setResponder({});
        for (const QString &db : m_bases)
            TestServer::dropDatabase(db);
    }

    void freshTablesGetTheBuiltInLists()
    {
        const QString db = novaBase();
        for (const QString &t : kTabelas)
            QVERIFY(TestServer::exec(QStringLiteral("TRUNCATE TABLE `%1`").arg(t), db));

        QCOMPARE(montar(db), 100);

        QVERIFY(m_mensagens.isEmpty());
        QCOMPARE(coluna(db, QStringLiteral("uf"), QStringLiteral("uf")),
                 (QVariantList{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                               "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                               "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"}));
        // A max id of 27 with 27 rows means the ids run from 1 to 27 with no gaps; PA is then id
        // 14 and São Paulo id 25.
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select max(id) from uf")).toInt(), 27);
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select concat(uf, '/', descricao) from uf "
                                                       "where id = 14"))
                     .toString(),
                 QStringLiteral("PA/Pará"));
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select descricao from uf where id = 25"))
                     .toString(),
                 QStringLiteral("São Paulo"));
        QCOMPARE(
            coluna(db, QStringLiteral("ensino"), QStringLiteral("ensino")),
            (QVariantList{"Analfabeto", "Ensino Fundamental completo",
                          "Ensino Fundamental incompleto", "Ensino Médio completo",
                          "Ensino Médio incompleto", "Superior completo", "Superior incompleto",
                          "Pós-graduação", "Mestrado", "Doutorado", "Pós-doutorado"}));
        // Analfabeto, first in the list, gets id 1, matching the insertion order checked above.
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select id from ensino where ensino = "
                                                       "'Analfabeto'"))
                     .toInt(),
                 1);
        QCOMPARE(coluna(db, QStringLiteral("grauparente"), QStringLiteral("grauparente")),
                 (QVariantList{"Bisneto(a)", "Companheiro(a)", "Cônjuge", "Enteado(a)", "Filho(a)",
                               "Mãe", "Neto(a)", "Pai", "Sogro(a)"}));
        QCOMPARE(
            coluna(db, QStringLiteral("estadocivil"), QStringLiteral("estadocivil")),
            (QVariantList{"Solteiro(a)", "Casado(a)", "Separado(a)", "Divorciado(a)", "Viúvo(a)"}));
        QCOMPARE(TestServer::scalar(db, QStringLiteral("select id from estadocivil where "
                                                       "estadocivil = 'Solteiro(a)'"))
                     .toInt(),
                 1);
    }

    // Rows per table (uf, ensino, grauparente, estadocivil) after the window ran
    // on a database prepared by `preparo`. A table refilled while it held rows
    // would show more rows than its list.
    void onlyEmptyTablesAreFilled_data()
    {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QList<int>>("linhas");
        QTest::newRow("nothing emptied") << QStringList() << QList<int>{27, 11, 9, 5};
        // DELETE empties the table without resetting its counter, and the table is still refilled
        // to its 9 rows.
        QTest::newRow("every kinship row deleted")
            << QStringList{"DELETE FROM grauparente"} << QList<int>{27, 11, 9, 5};
        // A table that still holds even one row is left alone, so uf stays at 1 row.
        QTest::newRow("one state kept")
            << QStringList{"DELETE FROM uf WHERE id <> 14"} << QList<int>{1, 11, 9, 5};
        QTest::newRow("one of each kept")
            << QStringList{"DELETE FROM uf WHERE id <> 1", "DELETE FROM ensino WHERE id <> 1",
                           "DELETE FROM grauparente WHERE id <> 1",
                           "DELETE FROM estadocivil WHERE id <> 1"}
            << QList<int>{1, 1, 1, 1};
        // Names longer than the column are refused by the server and skipped.
        QTest::newRow("rows that cannot be saved are skipped")
            << QStringList{"TRUNCATE TABLE estadocivil",
                           "ALTER TABLE estadocivil MODIFY estadocivil varchar(9) NOT NULL"}
            << QList<int>{27, 11, 9, 2};
    }

    void onlyEmptyTablesAreFilled()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QList<int>, linhas);
        const QString db = novaBase();
        for (const QString &sql : preparo)
            QVERIFY(TestServer::exec(sql, db));

        // The bar still reaches 100 when rows are skipped or tables are left alone.
        QCOMPARE(montar(db), 100);

        // Skipped rows and tables left alone produce no message.
        QVERIFY(m_mensagens.isEmpty());
        QList<int> contagem;
        for (const QString &t : kTabelas)
            contagem << TestServer::scalar(db, QStringLiteral("select count(*) from `%1`").arg(t))
                            .toInt();
        QCOMPARE(contagem, linhas);
    }
};

QTEST_MAIN(TestReferenceTables)
#include "tst_referencetables.moc"
