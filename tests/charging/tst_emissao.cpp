/*
 * Tests slip numbering and monthly fees against a real database. initTestCase creates a fresh
 * database with DatabaseCreator and opens it under kConn, which every function under test
 * receives, and cleanupTestCase releases that connection and drops the database. The counter lives
 * in the seqboleto column of the first parametros row. reservarNossoNumero is expected to raise it
 * by one and return the new value, or to fail with a message when the row is missing. Eight copies
 * of the reservador helper program run at once to show no number is handed out twice, and the rest
 * covers instalment due dates and garantirMensalidade.
 */
#include "consulta.h"
#include "databasecreator.h"
#include "emissao.h"
#include "testdb.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

using namespace navelo;
using namespace navelo::cobranca;
using namespace navelo::testing;

namespace {

// The same name is used to open the connection, passed to every function under test and released
// in cleanupTestCase.
const QString kConn = QStringLiteral("tst_emissao");

} // namespace

class TestEmissao : public QObject
{
    Q_OBJECT

    QString m_db;

    // Reads the counter through TestServer on m_db rather than through kConn, so the check does
    // not go through the code being tested.
    qint64 contador() const
    {
        return TestServer::scalar(m_db,
                                  QStringLiteral("select seqboleto from parametros order by id "
                                                 "limit 1"))
            .toLongLong();
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navemissao"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);
    }

    void cleanupTestCase()
    {
        QSqlDatabase::removeDatabase(kConn);
        // m_db stays empty when setup stops before naming a database, and then nothing is dropped.
        if (!m_db.isEmpty())
            TestServer::dropDatabase(m_db);
    }

    void reservaOProximoNumero()
    {
        // Starting from 41, each reservation raises the counter before returning it, so the two
        // calls give 42 and 43 and the counter ends at 43.
        QVERIFY(TestServer::exec(QStringLiteral("update parametros set seqboleto = 41"), m_db));
        QString erro;
        QCOMPARE(reservarNossoNumero(&erro, kConn), std::optional<qint64>(42));
        QCOMPARE(reservarNossoNumero(&erro, kConn), std::optional<qint64>(43));
        QCOMPARE(contador(), 43);
    }

    // Without the union's parameters there is no counter: no number, and a message.
    void semParametrosNaoHaNumero()
    {
        // The rows are copied aside so they can be put back after the table is emptied.
        QVERIFY(TestServer::exec(QStringLiteral("create table parametros_guarda as select * from "
                                                "parametros"),
                                 m_db));
        QVERIFY(TestServer::exec(QStringLiteral("delete from parametros"), m_db));
        QString erro;
        const auto numero = reservarNossoNumero(&erro, kConn);
        // The rows are restored before any check, because a failing QVERIFY returns from the slot
        // and would leave later tests without a parametros row.
        QVERIFY(TestServer::exec(QStringLiteral("insert into parametros select * from "
                                                "parametros_guarda"),
                                 m_db));
        QVERIFY(TestServer::exec(QStringLiteral("drop table parametros_guarda"), m_db));
        QVERIFY(!numero);
        QVERIFY2(erro.contains(QStringLiteral("nosso número")), qPrintable(erro));
    }

    // Eight stations at once: every number handed out once, the counter 8,000 higher.
    void oitoEstacoesAoMesmoTempo()
    {
        const qint64 antes = contador();
        QList<QProcess *> estacoes;
        // Each helper is given the database name and the count 1000, and is expected to print one
        // reserved number per line on standard output.
        for (int i = 0; i < 8; ++i) {
            auto *p = new QProcess(this);
            p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/reservador"),
                     {m_db, QStringLiteral("1000")});
            estacoes << p;
        }
        QSet<qint64> numeros;
        for (QProcess *p : estacoes) {
            // The processes run concurrently, so these waits overlap; each one allows up to 240 s.
            QVERIFY(p->waitForFinished(240000));
            QCOMPARE(p->exitCode(), 0);
            const auto linhas = p->readAllStandardOutput().split('\n');
            for (const QByteArray &l : linhas)
                if (!l.isEmpty())
                    numeros.insert(l.toLongLong());
            // If a check fails before this line, the remaining processes are still children of the
            // test object and are deleted with it.
            delete p;
        }
        // 8000 distinct values plus a minimum of antes + 1 and a maximum of antes + 8000 mean the
        // numbers are exactly the contiguous range after the old counter, with no gaps or repeats.
        QCOMPARE(numeros.size(), 8000);
        QCOMPARE(contador(), antes + 8000);
        QCOMPARE(*std::min_element(numeros.begin(), numeros.end()), antes + 1);
        QCOMPARE(*std::max_element(numeros.begin(), numeros.end()), antes + 8000);
    }

    void vencimentos_data()
    {
        QTest::addColumn<QDate>("primeiro");
        QTest::addColumn<int>("parcela");
        QTest::addColumn<QDate>("vencimento");
        QTest::newRow("first") << QDate(2024, 1, 10) << 0 << QDate(2024, 1, 10);
        QTest::newRow("next month") << QDate(2024, 1, 10) << 1 << QDate(2024, 2, 10);
        QTest::newRow("two on") << QDate(2024, 1, 10) << 2 << QDate(2024, 3, 10);
        QTest::newRow("over the year") << QDate(2024, 12, 15) << 1 << QDate(2025, 1, 15);
        // The expected dates add months to the first due date and cut the day to the month's
        // length. Jan 31 gives Feb 28 and then Mar 31, because each instalment counts from the
        // first date rather than from the previous one. A leap day plus 12 months gives Feb 28.
        QTest::newRow("31st into February") << QDate(2025, 1, 31) << 1 << QDate(2025, 2, 28);
        QTest::newRow("31st back in March") << QDate(2025, 1, 31) << 2 << QDate(2025, 3, 31);
        QTest::newRow("31st into April") << QDate(2025, 1, 31) << 3 << QDate(2025, 4, 30);
        QTest::newRow("leap day a year on") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
    }
    void vencimentos()
    {
        QFETCH(QDate, primeiro);
        QFETCH(int, parcela);
        QFETCH(QDate, vencimento);
        QCOMPARE(vencimentoDaParcela(primeiro, parcela), vencimento);
    }

    // A month's fee is added once; one already there with that due date is left alone.
    void mensalidadeDoCarne()
    {
        // Member 77's fees are cleared first so the test gives the same result on every run of the
        // same database.
        QVERIFY(TestServer::exec(QStringLiteral("delete from mensalidade where socio = 77"), m_db));
        QVERIFY(TestServer::exec(QStringLiteral("insert into mensalidade (socio, mesano, valor, "
                                                "datavencto) values (77, '02/2024', 30, "
                                                "'2024-02-10')"),
                                 m_db));
        QString erro;
        // A fee that already exists for that due date gives false with an empty message, which
        // keeps it apart from a failure.
        QVERIFY(!garantirMensalidade(77, QDate(2024, 2, 10), Centavos(3000), "501", &erro, kConn));
        QVERIFY(erro.isEmpty());
        QVERIFY(garantirMensalidade(77, QDate(2024, 3, 10), Centavos(3000), "502", &erro, kConn));
        // The second March call returns false, and the select below shows the stored number is
        // still 502, not 503.
        QVERIFY(!garantirMensalidade(77, QDate(2024, 3, 10), Centavos(3000), "503", &erro, kConn));
        // concat_ws joins all the fields of a row with '|', so a single string per row can be
        // compared.
        const QVariantList linha = TestServer::column(
            m_db, QStringLiteral("select concat_ws('|', mesano, descricao, valor, datacriada, "
                                 "datavencto, numero) from mensalidade where socio = 77 and "
                                 "mesano = '03/2024'"));
        QCOMPARE(linha.size(), 1);
        // The expected row derives mesano and the description from the due date, stores 3000
        // centavos as 30, and sets datacriada to today's date.
        QCOMPARE(linha[0].toString(),
                 QStringLiteral("03/2024|Mensalidade referente a 03/2024|30|%1|2024-03-10|502")
                     .arg(QDate::currentDate().toString(Qt::ISODate)));
    }
};

QTEST_GUILESS_MAIN(TestEmissao)
#include "tst_emissao.moc"
