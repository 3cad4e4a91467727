/*
 * Exercises the data module against a newly created test database. initTestCase builds the schema,
 * inserts two members with one row in each member-bound table, connects under a private connection
 * name and opens every dataset. The slots then share that one module and database, and QtTest runs
 * them in declaration order, so several rely on rows that earlier slots leave behind, such as bank
 * 1 from computedNames used in pixKeepsItsBanksName. Slots that alter the schema restore it before
 * returning. cleanupTestCase deletes the module, removes the connection and drops the database.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QtTest>

using namespace navelo;
using navelo::testing::TestServer;

namespace {
// Connection name used for the QSqlDatabase opened in initTestCase and by every TDM built here;
// cleanupTestCase removes it.
const QString kConn = QStringLiteral("tst_datamodule");
}

class TestDataModule : public QObject
{
    Q_OBJECT

    QString m_db;
    // Created once in initTestCase and shared by every slot; deleted in cleanupTestCase before its
    // connection is removed.
    TDM *m_dm = nullptr;
    // Ids of the two members created in initTestCase, each read back with max(id) right after its
    // insert.
    int m_ana = 0, m_bruno = 0;

    // Inserts a socio row with fixed values for the required columns and returns the largest id,
    // which is the new row's only while nothing else inserts in between. extra is one optional
    // column=value pair split at its first '=': for "ufrg=999" the column list gains ", ufrg" and
    // the values gain ", 999". The value is pasted as written, so a text value must carry its own
    // quotes.
    int insertMember(const QString &nome, const QString &extra = QString())
    {
        TestServer::exec(
            QStringLiteral("INSERT INTO socio (inscricao, datacadastro, nome, "
                           "estadocivil, grauinstrucao, alfabetizado, tipo%1) VALUES "
                           "('1', '2024-01-02', '%2', 1, 1, 'S', 1%3)")
                .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 0, 0),
                     nome,
                     extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 1)),
            m_db);
        return TestServer::scalar(m_db, QStringLiteral("select max(id) from socio")).toInt();
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navdm"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        // A creation failure ends initialisation here, with the creator's error as the message.
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // Ana gets ufrg 999, which computedNames expects to yield an empty state name.
        m_ana = insertMember(QStringLiteral("Ana"), QStringLiteral("ufrg=999"));
        m_bruno = insertMember(QStringLiteral("Bruno"));
        // One row of every member-bound table for each member.
        for (int socio : {m_ana, m_bruno}) {
            const QString s = QString::number(socio);
            // Each statement receives the member id through %1; memberBoundDatasetsFollowTheMember
            // relies on exactly one such row per member in every table.
            for (const char *sql :
                 {"INSERT INTO dependente (socio, dependente, grauparente) VALUES (%1, 'D', 3)",
                  "INSERT INTO historico (socio, datahist) VALUES (%1, '2024-01-01')",
                  "INSERT INTO mensalidade (socio, mesano, valor) VALUES (%1, '01/2024', 10)",
                  "INSERT INTO servicos (socio, servico) VALUES (%1, 1)",
                  "INSERT INTO embarcasocio (socio) VALUES (%1)",
                  "INSERT INTO impostosipi (socio) VALUES (%1)",
                  "INSERT INTO socioemprega (socio) VALUES (%1)",
                  "INSERT INTO outrarenda (socio) VALUES (%1)",
                  "INSERT INTO ativpesca (socio) VALUES (%1)",
                  "INSERT INTO ativembarca (socio) VALUES (%1)",
                  "INSERT INTO ativpesqueira (socio, atividade) VALUES (%1, 1)"})
                QVERIFY(TestServer::exec(QString::fromLatin1(sql).arg(s), m_db));
        }
        // The datasets are opened only after all rows exist, so their first read already holds
        // both members and their details.
        navelo::testing::TestServer::connect(m_db, kConn);
        m_dm = new TDM(kConn, this);
        // openAll collects one entry per failed dataset instead of stopping at the first. The
        // message shows only the first entry; value(0) yields a default entry on an empty list, so
        // the message can be built even when the check passes.
        const auto failures = m_dm->openAll();
        QVERIFY2(failures.isEmpty(),
                 qPrintable(failures.value(0).dataset + u' ' + failures.value(0).error));
        // The module is expected to register 40 datasets; adding or removing one changes this
        // count.
        QCOMPARE(m_dm->datasets().size(), 40);
    }

    void cleanupTestCase()
    {
        // The module is deleted before removeDatabase so that no dataset still uses the connection
        // when it is removed.
        delete m_dm;
        QSqlDatabase::removeDatabase(kConn);
        // m_db stays empty if initTestCase stopped before naming the database, and then there is
        // nothing to drop.
        if (!m_db.isEmpty())
            TestServer::dropDatabase(m_db);
    }

    // Names given in mixed case, such as "dssocio" and "DSPix", all resolve to their datasets.
    // dstipoembarca maps to the member spelled tbltimpoembarca.
    void dataSourcesByTheirNames()
    {
        QCOMPARE(m_dm->dataSource(QStringLiteral("dssocio")), m_dm->tblsocio);
        QCOMPARE(m_dm->dataSource(QStringLiteral("DSPix")), m_dm->tblpix);
        QCOMPARE(m_dm->dataSource(QStringLiteral("DSLocaltrabalho")), m_dm->tbllocaltrabalho);
        QCOMPARE(m_dm->dataSource(QStringLiteral("dsusuarios")), m_dm->tblusuarios);
        QCOMPARE(m_dm->dataSource(QStringLiteral("dstipoembarca")), m_dm->tbltimpoembarca);
    }

    void memberBoundDatasetsFollowTheMember()
    {
        // Locating a member must requery each detail dataset so that it holds only that member's
        // single row from initTestCase.
        const QList<Dataset *> details = {
            m_dm->tbldependente,   m_dm->tblhistorico,   m_dm->tblmensalidade,  m_dm->tblservicos,
            m_dm->tblembarcasocio, m_dm->tblimpostosipi, m_dm->tblsocioemprega, m_dm->tbloutrarenda,
            m_dm->tblativpesca,    m_dm->tblativembarca, m_dm->tblativpesqueira};
        for (int member : {m_ana, m_bruno}) {
            QVERIFY(m_dm->tblsocio->locate(member));
            for (Dataset *ds : details) {
                QCOMPARE(ds->recordCount(), 1);
                QCOMPARE(ds->value(QStringLiteral("socio")).toInt(), member);
            }
        }
        // A dependant added now belongs to the member shown.
        QVERIFY(m_dm->tbldependente->insert());
        QVERIFY(
            m_dm->tbldependente->setValue(QStringLiteral("dependente"), QStringLiteral("Novo")));
        QVERIFY(m_dm->tbldependente->setValue(QStringLiteral("grauparente"), 5));
        QVERIFY2(m_dm->tbldependente->post(), qPrintable(m_dm->tbldependente->lastError()));
        // Bruno was located last in the loop, so the new dependant must carry his id even though
        // "socio" was never set.
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select socio from dependente where "
                                                         "dependente = 'Novo'"))
                     .toInt(),
                 m_bruno);
        // The dataset now shows Bruno's first dependant plus the new one, and ngrauparente is
        // computed from the grauparente 5 just set.
        QCOMPARE(m_dm->tbldependente->recordCount(), 2);
        QCOMPARE(m_dm->tbldependente->value(QStringLiteral("ngrauparente")).toString(),
                 QStringLiteral("Filho(a)"));
    }

    void memberFillBeforeSave()
    {
        // A row that arrives without a member takes the main window's member.
        m_dm->idSocio = [this] { return m_ana; };
        QVERIFY(m_dm->tblsocio->locate(m_bruno));
        Dataset *h = m_dm->tblhistorico;
        QVERIFY(h->insert());
        // socio is cleared on purpose, so the fill must come from idSocio, which returns Ana here
        // while Bruno is located.
        QVERIFY(h->setValue(QStringLiteral("socio"), QVariant()));
        QVERIFY(h->setValue(QStringLiteral("datahist"), QDate(2024, 5, 1)));
        QVERIFY2(h->post(), qPrintable(h->lastError()));
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select socio from historico where "
                                                         "datahist = '2024-05-01'"))
                     .toInt(),
                 m_ana);
        // Points idSocio back at the member located in tblsocio for the slots that follow.
        m_dm->idSocio = [this] { return m_dm->tblsocio->currentId(); };
    }

    void computedNames()
    {
        QVERIFY(TestServer::exec(QStringLiteral("INSERT INTO cidade (id, cidade) VALUES (7, "
                                                "'Bragança')"),
                                 m_db));
        // Writing through SQL bypasses the dataset, so the refresh and locate below are needed
        // before the computed names can reflect it.
        QVERIFY(TestServer::exec(QStringLiteral("UPDATE socio SET cidade = 7, uf = 14, ufrgp = 14, "
                                                "estadocivil = 2 WHERE id = %1")
                                     .arg(m_ana),
                                 m_db));
        QVERIFY(m_dm->tblsocio->refresh());
        QVERIFY(m_dm->tblsocio->locate(m_ana));
        Dataset *s = m_dm->tblsocio;
        QCOMPARE(s->value(QStringLiteral("nufrg")).toString(), QString()); // ufrg 999: no state
        QCOMPARE(s->value(QStringLiteral("ncidade")).toString(), QStringLiteral("Bragança"));
        QCOMPARE(s->value(QStringLiteral("nuf")).toString(), QStringLiteral("PA"));
        QCOMPARE(s->value(QStringLiteral("nufrgp")).toString(), QStringLiteral("PA"));
        QCOMPARE(s->value(QStringLiteral("nestadocivil")).toString(), QStringLiteral("Casado(a)"));
        // No profession was set, so the name comes back empty rather than failing.
        QCOMPARE(s->value(QStringLiteral("nprofissao")).toString(), QString());

        // While editing, a name follows its link at once.
        QVERIFY(s->setValue(QStringLiteral("ufrg"), 5));
        // The name is recomputed from the edit buffer before any post.
        QCOMPARE(s->value(QStringLiteral("nufrg")).toString(), QStringLiteral("Bahia"));
        // cancel restores the stored ufrg 999 and, with it, the empty name.
        s->cancel();
        QCOMPARE(s->value(QStringLiteral("nufrg")).toString(), QString());

        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO banco (id, banco, tipocarteira, bdistribui, bemite, "
                           "caractitulo) VALUES (1, 'Banco', 'S', 'C', 'C', '4')"),
            m_db));
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO pix (banco, chave, tipochave) VALUES (1, '1', 'P')"),
            m_db));
        // With valor 100, acrescimo NULL and desconto 10, the test expects resultado 90, so the
        // NULL acrescimo contributes nothing.
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO lancamento (datalanca, conta, valor, acrescimo, "
                           "desconto, grupo, subgrupo) VALUES ('2024-01-01', 1, 100, NULL, 10, "
                           "4, 0)"),
            m_db));
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO classconta (grupo, subgrupo, classifica, descricao) VALUES "
                           "(2, 3, 1, 'Fundo social'), (3, 0, 1, 'Mensalidades')"),
            m_db));
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO conta (grupo, subgrupo, classifica, sequencia, descricao) "
                           "VALUES (2, 3, 1, 1, 'Capital')"),
            m_db));
        // Each dataset is refreshed so it reads the rows inserted directly above.
        for (Dataset *ds : {m_dm->tblpix, m_dm->tbllancamento, m_dm->tblclassconta, m_dm->tblconta})
            QVERIFY(ds->refresh());

        QCOMPARE(m_dm->tblpix->value(QStringLiteral("ntipochave")).toString(),
                 QStringLiteral("CNPJ"));
        QCOMPARE(m_dm->tbllancamento->value(QStringLiteral("resultado")).toDouble(), 90.0);
        // displayText formats each column on its own: resultado shows plain "90", while valor gets
        // the currency form "R$ 100,00".
        QCOMPARE(m_dm->tbllancamento->displayText(QStringLiteral("resultado")),
                 QStringLiteral("90"));
        QCOMPARE(m_dm->tbllancamento->displayText(QStringLiteral("valor")),
                 QStringLiteral("R$ 100,00"));
        QCOMPARE(m_dm->tbllancamento->value(QStringLiteral("ngrupo")).toString(),
                 QStringLiteral("Despesas e Custos"));

        Dataset *cc = m_dm->tblclassconta;
        // The classconta rows are read with (2, 3) first and (3, 0) second; subgroup 0 is expected
        // to give "N/A".
        QVERIFY(cc->first());
        QCOMPARE(cc->value(QStringLiteral("ngrupo")).toString(), QStringLiteral("Passivo"));
        QCOMPARE(cc->value(QStringLiteral("nsubgrupo")).toString(),
                 QStringLiteral("Patrimônio Social"));
        QVERIFY(cc->next());
        QCOMPARE(cc->value(QStringLiteral("ngrupo")).toString(), QStringLiteral("Receitas"));
        QCOMPARE(cc->value(QStringLiteral("nsubgrupo")).toString(), QStringLiteral("N/A"));
        // Both classconta rows have classifica 1, so the name "Fundo social" shows that the lookup
        // also matches conta's grupo 2 and subgrupo 3.
        QCOMPARE(m_dm->tblconta->value(QStringLiteral("nclassifica")).toString(),
                 QStringLiteral("Fundo social"));
    }

    void editingRules()
    {
        Dataset *s = m_dm->tblsocio;
        QVERIFY(s->first());
        QCOMPARE(s->value(QStringLiteral("nome")).toString(), QStringLiteral("Ana"));

        // A required column left empty is refused and the row stays in editing.
        QVERIFY(s->insert());
        QVERIFY(s->setValue(QStringLiteral("inscricao"), QStringLiteral("9")));
        // Only one missing column is reported, datacadastro, although nome is empty as well.
        QVERIFY(!s->post());
        QCOMPARE(s->lastError(), QStringLiteral("Field 'datacadastro' must have a value"));
        QCOMPARE(s->state(), Dataset::State::Insert);
        s->cancel();

        // Moving saves a pending change ...
        QVERIFY(s->first());
        QVERIFY(s->setValue(QStringLiteral("apelido"), QStringLiteral("Aninha")));
        // next posts the pending apelido change before moving, as the direct database read
        // confirms.
        QVERIFY(s->next());
        QCOMPARE(s->state(), Dataset::State::Browse);
        QCOMPARE(TestServer::scalar(m_db, QStringLiteral("select apelido from socio where id = ?"),
                                    {m_ana})
                     .toString(),
                 QStringLiteral("Aninha"));

        // ... drops an edit that changed nothing ...
        QVERIFY(s->edit());
        // Bruno is the current row after next, so writing his own name back leaves the row
        // unmodified, and prior simply leaves Edit.
        QVERIFY(s->setValue(QStringLiteral("nome"), QStringLiteral("Bruno")));
        QVERIFY(!s->isModified());
        QVERIFY(s->prior());
        QCOMPARE(s->state(), Dataset::State::Browse);

        // ... and does not happen when the save fails.
        QVERIFY(s->setValue(QStringLiteral("nome"), QString()));
        // With nome empty the implicit post fails, so next returns false and the cursor stays on
        // row 0.
        QVERIFY(!s->next());
        QCOMPARE(s->lastError(), QStringLiteral("Field 'nome' must have a value"));
        QCOMPARE(s->recNo(), 0);
        QCOMPARE(s->state(), Dataset::State::Edit);
        s->cancel();
        QCOMPARE(s->value(QStringLiteral("nome")).toString(), QStringLiteral("Ana"));

        // A member another station added after the keys were read is found,
        // and its rows follow; an id that exists nowhere leaves the position.
        const int carla = insertMember(QStringLiteral("Carla"));
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO dependente (socio, dependente, grauparente) "
                           "VALUES (%1, 'Filho da Carla', 3)")
                .arg(carla),
            m_db));
        // Carla is not among the keys tblsocio read earlier, so rowOf gives -1, yet locate still
        // finds her in the database and moves the detail datasets to her.
        QCOMPARE(s->rowOf(carla), -1);
        QVERIFY(s->locate(carla));
        QCOMPARE(s->value(QStringLiteral("nome")).toString(), QStringLiteral("Carla"));
        QCOMPARE(m_dm->tbldependente->value(QStringLiteral("dependente")).toString(),
                 QStringLiteral("Filho da Carla"));
        // A failed locate keeps the current row on Carla.
        QVERIFY(!s->locate(carla + 1000));
        QCOMPARE(s->currentId(), carla);
        QVERIFY(TestServer::exec(
            QStringLiteral("DELETE FROM dependente WHERE socio = %1").arg(carla), m_db));
        QVERIFY(
            TestServer::exec(QStringLiteral("DELETE FROM socio WHERE id = %1").arg(carla), m_db));
        // Carla and her dependant are deleted and the dataset refreshed, so she no longer appears
        // in tblsocio.
        QVERIFY(s->refresh());

        // Editing a dataset without rows starts a new row.
        Dataset *p = m_dm->tblpatrimonio;
        // tblpatrimonio holds no rows in this database, so edit starts an insert instead.
        QVERIFY(p->isEmpty());
        QVERIFY(p->edit());
        QCOMPARE(p->state(), Dataset::State::Insert);
        p->cancel();
    }

    // Columns never set before post receive defaults, read back as peixe "N", filiado "S",
    // categoria "A" and embarcado "D". datacadastro is given as dd/MM/yyyy text and read back as
    // the QDate 2024-06-05.
    void flagDefaultsWhenUntouched()
    {
        Dataset *s = m_dm->tblsocio;
        QVERIFY(s->insert());
        s->setValue(QStringLiteral("inscricao"), QStringLiteral("77"));
        s->setValue(QStringLiteral("datacadastro"), QStringLiteral("05/06/2024"));
        s->setValue(QStringLiteral("nome"), QStringLiteral("Carla"));
        s->setValue(QStringLiteral("estadocivil"), 1);
        s->setValue(QStringLiteral("grauinstrucao"), 1);
        s->setValue(QStringLiteral("alfabetizado"), QStringLiteral("S"));
        s->setValue(QStringLiteral("tipo"), 1);
        QVERIFY2(s->post(), qPrintable(s->lastError()));
        QCOMPARE(s->value(QStringLiteral("datacadastro")).toDate(), QDate(2024, 6, 5));
        QCOMPARE(s->value(QStringLiteral("peixe")).toString(), QStringLiteral("N"));
        QCOMPARE(s->value(QStringLiteral("filiado")).toString(), QStringLiteral("S"));
        QCOMPARE(s->value(QStringLiteral("categoria")).toString(), QStringLiteral("A"));
        QCOMPARE(s->value(QStringLiteral("embarcado")).toString(), QStringLiteral("D"));
        // An impossible date such as 31 February is refused by setValue.
        QVERIFY(!s->setValue(QStringLiteral("datanasc"), QStringLiteral("31/02/2000")));
    }

    void missingColumnStopsTheDataset()
    {
        // A fresh TDM on the same connection reads the altered schema, so only it sees the dropped
        // column.
        TDM other(kConn);
        QVERIFY(
            TestServer::exec(QStringLiteral("ALTER TABLE patrimonio DROP COLUMN numero"), m_db));
        const auto failures = other.openAll();
        // Only the dataset that lacks a column fails; all the others still open.
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().dataset, QStringLiteral("tblpatrimonio"));
        // Restores the column; without it, the next slot's openAll would also report
        // tblpatrimonio.
        QVERIFY(TestServer::exec(
            QStringLiteral("ALTER TABLE patrimonio ADD numero varchar(15) DEFAULT NULL"), m_db));
    }

    void missingLookupTableOnlyEmptiesTheName()
    {
        // With cidade renamed, tblcidade fails to open while tblsocio opens; its ncidade lookup
        // just yields an empty name, and nuf still resolves.
        QVERIFY(TestServer::exec(QStringLiteral("RENAME TABLE cidade TO cidade_fora"), m_db));
        TDM other(kConn);
        const auto failures = other.openAll();
        // The table is renamed back before any check, so a failed comparison cannot leave it
        // missing for later slots.
        QVERIFY(TestServer::exec(QStringLiteral("RENAME TABLE cidade_fora TO cidade"), m_db));
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().dataset, QStringLiteral("tblcidade"));
        QVERIFY(other.tblsocio->locate(m_ana));
        QCOMPARE(other.tblsocio->value(QStringLiteral("ncidade")).toString(), QString());
        QCOMPARE(other.tblsocio->value(QStringLiteral("nuf")).toString(), QStringLiteral("PA"));
    }
    // A key row keeps the name of the bank it is saved with.
    void pixKeepsItsBanksName()
    {
        // The bank name has a leading space, and the saved nbanco must keep it exactly.
        QVERIFY(TestServer::exec(
            QStringLiteral("INSERT INTO banco (id, banco, tipocarteira, bdistribui, bemite, "
                           "caractitulo) VALUES (2, ' BANCO DO BRASIL S.A.', 'S', 'C', 'C', '4')"),
            m_db));
        Dataset *pix = m_dm->tblpix;
        for (Dataset *ds : {m_dm->tblbanco, pix})
            QVERIFY(ds->refresh());
        QVERIFY(pix->first());
        const int id = pix->currentId();
        // Switching to bank 2 and then back to 1 checks that every post rewrites nbanco from the
        // newly chosen bank.
        const std::pair<int, const char *> casos[] = {{2, " BANCO DO BRASIL S.A."}, {1, "Banco"}};
        for (const auto &[banco, nome] : casos) {
            // No edit() precedes this call, so setValue on a browsed row is expected to start
            // editing by itself.
            QVERIFY(pix->setValue(QStringLiteral("banco"), banco));
            QVERIFY2(pix->post(), qPrintable(pix->lastError()));
            QCOMPARE(TestServer::scalar(m_db, QStringLiteral("SELECT nbanco FROM pix WHERE id = ?"),
                                        {id})
                         .toString(),
                     QString::fromUtf8(nome));
        }
    }
};

// Runs the slots with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
