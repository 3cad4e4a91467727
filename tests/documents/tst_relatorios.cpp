/*
 * Tests the three reports of the consultation menu against a newly created test database:
 * birthdays by month or by period, the filtered member list, and each member's document situation.
 * initTestCase creates the database and seeds reference rows and members, and stores their ids in
 * m_ids under short keys. The data-driven tests call the relatorios functions directly and compare
 * their rows, subtitles and footers. The PDF tests render those results through pdf() and search
 * the simplified text for fragments. The screen tests open TForm50, TForm51 and TForm52 through
 * the registry and check the PDF and CSV files they write into m_pasta; every query uses the kConn
 * connection, so initTestCase must run first.
 */
#include "apoiodocumentos.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "listagem.h"
#include "membersearch.h"
#include "mensagens.h"
#include "pdftexto.h"
#include "previa.h"
#include "relatorios.h"
#include "relatoriostelas.h"
#include "sessao.h"
#include "telas.h"
#include "telasdeteste.h"
#include "telasdocumentos.h"
#include "testdb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;
using relatorio::Documento;
using relatorio::Listagem;

namespace {

// Name of the database connection that every helper and report call uses; initTestCase opens it
// and cleanupTestCase closes it through fecharModuloDeTelas.
const QString kConn = QStringLiteral("tst_relatorios");

// One column of every row.
QStringList coluna(const Listagem &l, int c)
{
    QStringList s;
    // QStringList::value returns an empty string for a row shorter than c, so a short row gives an
    // empty entry instead of an out-of-range access.
    for (const QStringList &linha : l.linhas)
        s << linha.value(c);
    return s;
}

} // namespace

// The reports of "Consultas e Relatórios": the rows computed from the
// database, their PDF text and their CSV files, and the three screens.
class TestRelatorios : public QObject
{
    Q_OBJECT

    QString m_db;
    // Screen module, opened at the end of initTestCase after all seed rows exist, and closed and
    // reset to null in cleanupTestCase.
    TDM *m_dm = nullptr;
    // Holds every PDF and CSV the tests write; QTemporaryDir removes the folder when the test
    // object is destroyed.
    QTemporaryDir m_pasta;
    // Reference rows use the prefixes "tipo:", "local:" and "cidade:"; members use their full name
    // or the keys "vazio", "completo" and "conferir". A missing key yields 0.
    QHash<QString, int> m_ids; // reference rows and members by a short name

    // Runs sql with positional values on kConn and returns what inserirLinha gives back, which the
    // callers use as the new row's id.
    int inserir(const QString &sql, const QVariantList &valores = {})
    {
        return inserirLinha(kConn, sql, valores);
    }

    int socio(const QString &nome, const QVariantMap &valores)
    {
        // Every member starts with inscricao "0001" and the Ativo type, and the loop overwrites
        // either one with any matching key in valores. The Ativo type must already be in m_ids, or
        // tipo becomes 0.
        QVariantMap v = {{QStringLiteral("inscricao"), QStringLiteral("0001")},
                         {QStringLiteral("tipo"), m_ids.value(QStringLiteral("tipo:Ativo"))}};
        for (auto it = valores.begin(); it != valores.end(); ++it)
            v.insert(it.key(), it.value());
        return inserirSocio(kConn, nome, v);
    }

    QString pdf(const Documento &d, const QString &nome)
    {
        // The file is named after nome inside the temporary folder, so each PDF test keeps its own
        // file.
        const QString arquivo = m_pasta.filePath(nome + QStringLiteral(".pdf"));
        QString erro;
        // A failed write only prints a warning and does not stop the test here.
        if (!relatorio::gravarPdf(d, arquivo, &erro))
            qWarning("%s", qPrintable(erro));
        // Saves an image of page 1 under the same name, next to the text checks.
        capturarPagina(arquivo, 1, nome);
        // Returns the text of all pages joined by form feeds, so a caller can search the whole
        // document at once.
        return paginasDoPdf(arquivo).join(u'\f');
    }

    relatorios::Situacao situacaoDe(const QString &chave)
    {
        QString erro;
        // The situation is computed on the fixed day 16/12/2026, which the expected Vencida and A
        // vencer states and the printed ages depend on; an unknown key gives id 0.
        const auto s = relatorios::situacao(m_ids.value(chave), QDate(2026, 12, 16), &erro, kConn);
        // qFatal aborts the whole test run, not just the current test, when the situation cannot
        // be computed.
        if (!s)
            qFatal("%s", qPrintable(erro));
        return *s;
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        // The database gets a unique name under the prefix navrel, DatabaseCreator creates it, and
        // the connection kConn is opened on it.
        m_db = TestServer::uniqueName(QStringLiteral("navrel"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);

        // The union name set here is printed in the header of the situation document, as
        // situacaoVaziaEmPdf expects.
        inserir(QStringLiteral("UPDATE parametros SET sindicato = ?"),
                {QStringLiteral("Colônia de Pescadores Z-10")});
        // Id of the PA state row. The complete member uses it for the RG, RGP and address states.
        const int pa =
            TestServer::scalar(m_db, QStringLiteral("SELECT id FROM uf WHERE uf = 'PA'")).toInt();
        // Both member types cost 25; the tests only use their names, stored under "tipo:" keys.
        for (const char *t : {"Ativo", "Aposentado"})
            m_ids[QStringLiteral("tipo:") + QString::fromUtf8(t)] = inserir(
                QStringLiteral("INSERT INTO tiposocio (tiposocio, mensalidade) VALUES (?, 25)"),
                {QString::fromUtf8(t)});
        // Two places under "local:" keys; the member-list filters choose between them.
        for (const char *l : {"Vila do Conde", "Ilha das Onças"})
            m_ids[QStringLiteral("local:") + QString::fromUtf8(l)] =
                inserir(QStringLiteral("INSERT INTO localidade (localidade) VALUES (?)"),
                        {QString::fromUtf8(l)});
        // Two cities under "cidade:" keys; the address text and the city filter use them.
        for (const char *c : {"Belém", "Abaetetuba"})
            m_ids[QStringLiteral("cidade:") + QString::fromUtf8(c)] = inserir(
                QStringLiteral("INSERT INTO cidade (cidade) VALUES (?)"), {QString::fromUtf8(c)});
        // Local copies of the ids that the member lambda and the complete member need below.
        const int vila = m_ids.value(QStringLiteral("local:Vila do Conde"));
        const int ilha = m_ids.value(QStringLiteral("local:Ilha das Onças"));
        const int belem = m_ids.value(QStringLiteral("cidade:Belém"));
        const int abaete = m_ids.value(QStringLiteral("cidade:Abaetetuba"));
        const int aposentado = m_ids.value(QStringLiteral("tipo:Aposentado"));

        // Birthdays around the year's end and the end of February; the
        // members also carry the choices of the member list.
        auto membro = [&](const char *nome, QDate nasc, int local, int cidade, const char *cat,
                          const char *emb, QDate cadastro, QVariantMap extra = {}) {
            // QMap::insert with a whole map replaces shared keys, so these fields win over extra,
            // and extra only adds keys such as tipo. A place or city id of 0 becomes a null value,
            // as for Zé de Dezembro.
            extra.insert({{QStringLiteral("datanasc"), nasc},
                          {QStringLiteral("localidade"), local ? QVariant(local) : QVariant()},
                          {QStringLiteral("cidade"), cidade ? QVariant(cidade) : QVariant()},
                          {QStringLiteral("categoria"), QString::fromUtf8(cat)},
                          {QStringLiteral("embarcado"), QString::fromUtf8(emb)},
                          {QStringLiteral("datacadastro"), cadastro},
                          {QStringLiteral("telefone"), QStringLiteral("(91)98888-0000")}});
            // Stored under the member's full name, the same key the data rows and the expected
            // lists use.
            m_ids[QString::fromUtf8(nome)] = socio(QString::fromUtf8(nome), extra);
        };
        // Birthdays on 31/12 and 01/01 test a period that crosses the year's end, 29/02 and 28/02
        // test the common-year rule, and 01/03 tests the day after. Places, categories, atuação
        // and registration dates are set so that each member-list filter gives a different answer.
        membro("Ana Réveillon", QDate(1990, 12, 31), vila, belem, "A", "E", QDate(2020, 3, 1));
        membro("Bruno Ano Novo", QDate(1985, 1, 1), ilha, belem, "P", "E", QDate(2021, 6, 10),
               {{QStringLiteral("tipo"), aposentado}});
        membro("Carla Bissexta", QDate(2000, 2, 29), vila, abaete, "A", "D", QDate(2022, 1, 15));
        membro("Diego Fevereiro", QDate(1970, 2, 28), ilha, abaete, "P", "D", QDate(2023, 5, 5));
        membro("Elisa Março", QDate(1999, 3, 1), vila, belem, "A", "D", QDate(2024, 8, 20),
               {{QStringLiteral("tipo"), aposentado}});
        // With no place and no city, this member must still appear in the unfiltered list and
        // among the December birthdays.
        membro("Zé de Dezembro", QDate(1960, 12, 15), 0, 0, "A", "E", QDate(2019, 11, 30));
        // Nothing beyond what a member must have: no birth date, no place.
        m_ids[QStringLiteral("vazio")] = socio(QStringLiteral("Olga Sem Dados"), {});

        // A member with everything the documents need, and the sub-records.
        const int completo = socio(QStringLiteral("Raimundo Completo"),
                                   {{QStringLiteral("cpf"), QStringLiteral("111.444.777-35")},
                                    {QStringLiteral("rg"), QStringLiteral("1234567")},
                                    {QStringLiteral("ufrg"), pa},
                                    {QStringLiteral("dtexpedicaorg"), QDate(2005, 4, 2)},
                                    {QStringLiteral("rgp"), QStringLiteral("PA-0001")},
                                    {QStringLiteral("ufrgp"), pa},
                                    {QStringLiteral("emissaorgp"), QDate(2015, 6, 1)},
                                    {QStringLiteral("nit"), QStringLiteral("123.45678.90-1")},
                                    {QStringLiteral("datanasc"), QDate(1975, 7, 20)},
                                    {QStringLiteral("mae"), QStringLiteral("Maria das Dores")},
                                    {QStringLiteral("endereco"), QStringLiteral("Rua da Marinha")},
                                    {QStringLiteral("numero"), QStringLiteral("12")},
                                    {QStringLiteral("bairro"), QStringLiteral("Cidade Velha")},
                                    {QStringLiteral("cidade"), belem},
                                    {QStringLiteral("uf"), pa},
                                    {QStringLiteral("cep"), QStringLiteral("66020-000")},
                                    {QStringLiteral("telefone"), QStringLiteral("(91)99999-1234")},
                                    {QStringLiteral("foto"), QByteArray("\x89PNG-de-teste")},
                                    {QStringLiteral("datafiliacao"), QDate(2010, 3, 1)},
                                    {QStringLiteral("embarcado"), QStringLiteral("E")},
                                    {QStringLiteral("rio"), QStringLiteral("S")},
                                    {QStringLiteral("estuario"), QStringLiteral("S")},
                                    {QStringLiteral("peixe"), QStringLiteral("S")},
                                    {QStringLiteral("localidade"), vila}});
        // Every situation item is filled for this member, so itensDaSituacao expects all OK and
        // situacaoCompletaEmPdf expects no FALTA anywhere.
        m_ids[QStringLiteral("completo")] = completo;
        // One vessel type and one vessel owned by the member fill the Embarcações table, expected
        // as Canoa, Proprietário, titular, since 01/01/2012, arqueação 2,5.
        const int canoa =
            inserir(QStringLiteral("INSERT INTO tipoembarca (tipoembarca) VALUES (?)"),
                    {QStringLiteral("Canoa")});
        const int barco = inserir(
            QStringLiteral("INSERT INTO embarcasocio (socio, embarcacao, tipo, titular, datade, "
                           "arqueacao) VALUES (?,?,?,?,?,?)"),
            {completo, canoa, QStringLiteral("Proprietário"), QStringLiteral("Raimundo Completo"),
             QDate(2012, 1, 1), 2.5});
        // The member's condition on that vessel gives the single row of the condition table.
        inserir(QStringLiteral("INSERT INTO ativembarca (socio, embarcacao, datade, condicao) "
                               "VALUES (?,?,?,?)"),
                {completo, barco, QDate(2012, 1, 1), QStringLiteral("Proprietário")});
        // A fishing period from 2020 to 2025; the test expects its codes shown as Economia
        // familiar and Titular.
        inserir(QStringLiteral("INSERT INTO ativpesca (socio, localpesca, situacao, condicao, "
                               "datade, dataate) VALUES (?,?,?,?,?,?)"),
                {completo, QStringLiteral("Baía do Guajará"), QStringLiteral("R"),
                 QStringLiteral("T"), QDate(2020, 1, 1), QDate(2025, 12, 31)});
        // Takes the smallest kinship id already in the created database, so no kinship row has to
        // be inserted for the dependant.
        const int filho =
            TestServer::scalar(m_db, QStringLiteral("SELECT min(id) FROM grauparente")).toInt();
        inserir(QStringLiteral("INSERT INTO dependente (socio, dependente, datanasc, grauparente) "
                               "VALUES (?,?,?,?)"),
                {completo, QStringLiteral("Joãozinho Completo"), QDate(2012, 5, 5), filho});
        // The two fees fall on either side of the report day 16/12/2026: 11/2026, due 10/11, is
        // expected as Vencida, and 12/2026, due 20/12, as A vencer.
        for (const auto &[mes, vencto] :
             QList<std::pair<QString, QDate>>{{QStringLiteral("11/2026"), QDate(2026, 11, 10)},
                                              {QStringLiteral("12/2026"), QDate(2026, 12, 20)}})
            inserir(QStringLiteral("INSERT INTO mensalidade (socio, mesano, valor, datavencto, "
                                   "numero) VALUES (?,?,?,?,?)"),
                    {completo, mes, 25.0, vencto, QStringLiteral("000123")});
        // The table price is 40, but the service record below carries its own value of 1234.5, due
        // 10/12, so on 16/12 it is expected as Vencida.
        const int servico =
            inserir(QStringLiteral("INSERT INTO tabservicos (servico, valor) VALUES (?, ?)"),
                    {QStringLiteral("Encaminhamento INSS"), 40.0});
        inserir(QStringLiteral("INSERT INTO servicos (socio, servico, dataservico, valor, "
                               "datavencto) VALUES (?,?,?,?,?)"),
                {completo, servico, QDate(2026, 12, 1), 1234.5, QDate(2026, 12, 10)});
        // An account for the financial entry below. That entry names the member as payer, has a
        // payment date and is expected in the member's table as Pago.
        const int conta = inserir(
            QStringLiteral("INSERT INTO conta (grupo, subgrupo, classifica, sequencia, descricao) "
                           "VALUES (3, 0, 1, 1, 'Mensalidades')"));
        inserir(QStringLiteral("INSERT INTO lancamento (datalanca, tipo, conta, valor, datavencto, "
                               "datapagto, tipopagador, pagador, historico) "
                               "VALUES (?, 'P', ?, 25, ?, ?, 'S', ?, ?)"),
                {QDate(2026, 11, 12), conta, QDate(2026, 11, 10), QDate(2026, 11, 12),
                 QStringLiteral("Raimundo Completo"), QStringLiteral("Mensalidade 11/2026")});

        // Recorded, but not as the documents need it.
        m_ids[QStringLiteral("conferir")] =
            socio(QStringLiteral("Sebastião Conferir"),
                  {{QStringLiteral("cpf"), QStringLiteral("111.444.777-00")},
                   {QStringLiteral("rg"), QStringLiteral("7654321")},
                   {QStringLiteral("endereco"), QStringLiteral("Travessa do Porto")},
                   {QStringLiteral("cidade"), abaete},
                   {QStringLiteral("embarcado"), QStringLiteral("E")}});

        // The screen module opens only after every seed row is inserted. registrarTelasDocumentos
        // registers the screens that naTela later opens by name.
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        registrarTelasDocumentos();
    }

    void cleanupTestCase()
    {
        // Screens are released before the module they use is closed and the test database is
        // dropped through fecharModuloDeTelas.
        Telas::liberarTodas();
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    // Birthdays by day with the age on the report's day; a period may cross
    // the year's end; 29 February is listed in February and, in a common
    // year, with the 28th; one born on 29 February completes a year on
    // 1 March in a common year.
    void aniversarios_data()
    {
        // mes 0 with both dates selects by period; a nonzero mes with null dates selects by month.
        QTest::addColumn<int>("mes");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QStringList>("esperado"); // day, name, age
        // Month 12 on 16/12/2026: Zé, born 15/12/1960, is 66 because his birthday has just passed,
        // and Ana, born 31/12/1990, is 35 because hers is still ahead.
        QTest::newRow("dezembro") << 12 << QDate() << QDate() << QDate(2026, 12, 16)
                                  << QStringList{"15/12 Zé de Dezembro 66",
                                                 "31/12 Ana Réveillon 35"};
        // On 28/02/2027 Carla, born 29/02/2000, is still 26. The next row moves hoje to 01/03 and
        // she is 27, while Diego stays 57.
        QTest::newRow("fevereiro num ano comum")
            << 2 << QDate() << QDate() << QDate(2027, 2, 28)
            << QStringList{"28/02 Diego Fevereiro 57", "29/02 Carla Bissexta 26"};
        QTest::newRow("fevereiro, no 1º de março do ano comum")
            << 2 << QDate() << QDate() << QDate(2027, 3, 1)
            << QStringList{"28/02 Diego Fevereiro 57", "29/02 Carla Bissexta 27"};
        // Ages are taken on hoje, not on the birthday: Bruno, born 01/01/1985, is 41 on 16/12/2026
        // although his listed birthday is in 2027. The rows follow the period, with 31/12 before
        // 01/01.
        QTest::newRow("período que passa do fim do ano")
            << 0 << QDate(2026, 12, 20) << QDate(2027, 1, 10) << QDate(2026, 12, 16)
            << QStringList{"31/12 Ana Réveillon 35", "01/01 Bruno Ano Novo 41"};
        // In 2027 Carla's 29/02 falls on the 28th and is listed with Diego. On 25/02 Diego is 56,
        // not yet 57, and Elisa, born 01/03/1999, is 27.
        QTest::newRow("29/02 cai no dia 28 num ano comum")
            << 0 << QDate(2027, 2, 25) << QDate(2027, 3, 5) << QDate(2027, 2, 25)
            << QStringList{"29/02 Carla Bissexta 26", "28/02 Diego Fevereiro 56",
                           "01/03 Elisa Março 27"};
        // A common-year period that starts on 01/03 must not pick up the 29/02 birthday, which
        // moved to the 28th; only Elisa, now 28, remains.
        QTest::newRow("ano comum, período depois do dia 28")
            << 0 << QDate(2027, 3, 1) << QDate(2027, 3, 5) << QDate(2027, 3, 1)
            << QStringList{"01/03 Elisa Março 28"};
        // In 2028 the 29th exists, so Carla is listed on it at 28. On 29/02 Elisa is 2028 − 1999 −
        // 1 = 28 because 01/03 has not yet come.
        QTest::newRow("ano bissexto: no dia 29")
            << 0 << QDate(2028, 2, 29) << QDate(2028, 3, 1) << QDate(2028, 2, 29)
            << QStringList{"29/02 Carla Bissexta 28", "01/03 Elisa Março 28"};
        // A period of one day includes that day.
        QTest::newRow("um dia só") << 0 << QDate(2026, 12, 15) << QDate(2026, 12, 15)
                                   << QDate(2026, 12, 15) << QStringList{"15/12 Zé de Dezembro 66"};
    }
    void aniversarios()
    {
        QFETCH(int, mes);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QDate, hoje);
        QFETCH(QStringList, esperado);
        QString erro;
        // The criteria are given as month, start, end; the report day is passed separately and
        // decides the ages.
        const auto l = relatorios::aniversarios({mes, de, ate}, hoje, &erro, kConn);
        QVERIFY2(l, qPrintable(erro));
        QStringList visto;
        // Columns 0, 1 and 3 are day, name and age; column 2, the birth date, is checked only in
        // the PDF.
        for (const QStringList &r : l->linhas)
            visto << QStringLiteral("%1 %2 %3").arg(r[0], r[1], r[3]);
        QCOMPARE(visto, esperado);
        // The first cell of the footer must count the listed rows.
        QCOMPARE(l->fecho.value(0).value(0),
                 QStringLiteral("Aniversariantes: %1").arg(esperado.size()));
    }

    void aniversariosRecusados_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<QString>("mensagem");
        // Month 13 is out of range and refused before any query.
        QTest::newRow("mês 13") << 13 << QDate() << QDate() << QStringLiteral("Mês inválido.");
        // With month 0 both dates are needed; a period given only its end is refused.
        QTest::newRow("sem datas") << 0 << QDate() << QDate(2026, 1, 1)
                                   << QStringLiteral("Informe o mês ou as duas datas do período.");
        QTest::newRow("ao contrário")
            << 0 << QDate(2026, 5, 2) << QDate(2026, 5, 1)
            << QStringLiteral("A data final do período é anterior à inicial.");
        // 01/01/2026 to 01/01/2027 is a year and a day, so 1 January would appear twice; a full
        // year has to end on 31/12.
        QTest::newRow("um ano inteiro repetiria o primeiro dia")
            << 0 << QDate(2026, 1, 1) << QDate(2027, 1, 1)
            << QStringLiteral("O período pode ter no máximo um ano.");
    }
    void aniversariosRecusados()
    {
        QFETCH(int, mes);
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(QString, mensagem);
        QString erro;
        // The call must give no result and set erro to exactly the expected message.
        QVERIFY(!relatorios::aniversarios({mes, de, ate}, QDate(2026, 1, 1), &erro, kConn));
        QCOMPARE(erro, mensagem);
    }

    void aniversariosEmPdf()
    {
        QString erro;
        // Month 12 with null period dates, on the same day as the December data row.
        auto l = relatorios::aniversarios({12, {}, {}}, QDate(2026, 12, 16), &erro, kConn);
        QVERIFY2(l, qPrintable(erro));
        // A fixed emission time makes the footer text predictable for the search below.
        l->emitidoEm = QStringLiteral("16/12/2026 10:00");
        const QString texto =
            simplificado(pdf(relatorio::listagem(*l), QStringLiteral("aniversarios")));
        // Each fragment is searched in the simplified text of all pages; the fragment that is
        // missing becomes the failure message.
        for (const char *trecho :
             {"Aniversariantes de dezembro", "Idade em 16/12/2026", "Emitido em 16/12/2026 10:00",
              "15/12 Zé de Dezembro 15/12/1960 66", "Aniversariantes: 2", "Página 1 de 1"})
            QVERIFY2(texto.contains(QString::fromUtf8(trecho)), trecho);
    }

    // Every choice is optional and the chosen ones hold together; by name,
    // with the count.
    void socios_data()
    {
        QTest::addColumn<QVariantMap>("escolhas");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QString>("pedido");
        // All nine members in name order, including the two seeded without place or city.
        const QStringList todos = {"Ana Réveillon",     "Bruno Ano Novo",     "Carla Bissexta",
                                   "Diego Fevereiro",   "Elisa Março",        "Olga Sem Dados",
                                   "Raimundo Completo", "Sebastião Conferir", "Zé de Dezembro"};
        // With no choices every member is listed, and the subtitle says so.
        QTest::newRow("sem escolhas")
            << QVariantMap{} << todos << QStringLiteral("Todos os sócios");
        // Only Bruno and Elisa were given the Aposentado type through extra.
        QTest::newRow("tipo") << QVariantMap{{"tipo", "Aposentado"}}
                              << QStringList{"Bruno Ano Novo", "Elisa Março"}
                              << QStringLiteral("Tipo de sócio: Aposentado");
        // Carla and Elisa are also in Vila do Conde but are D, so only the E members remain.
        QTest::newRow("localidade e embarcado")
            << QVariantMap{{"local", "Vila do Conde"}, {"embarcado", "E"}}
            << QStringList{"Ana Réveillon", "Raimundo Completo"}
            << QStringLiteral("Localidade: Vila do Conde · Atuação: Embarcado");
        // Bruno is in Belém but has category P. The subtitle lists city, period and category in
        // this fixed order, whatever the key order of the map, and category A is spelled out.
        QTest::newRow("cidade, categoria e período de cadastro")
            << QVariantMap{{"cidade", "Belém"},
                           {"categoria", "A"},
                           {"de", QDate(2020, 1, 1)},
                           {"ate", QDate(2024, 12, 31)}}
            << QStringList{"Ana Réveillon", "Elisa Março", "Raimundo Completo"}
            << QStringLiteral("Cidade: Belém · Cadastro de 01/01/2020 a 31/12/2024 · "
                              "Categoria: Artesanal");
        // Diego is the only P member registered on or after 15/01/2022.
        QTest::newRow("cadastro a partir de uma data")
            << QVariantMap{{"de", QDate(2022, 1, 15)}, {"categoria", "P"}}
            << QStringList{"Diego Fevereiro"}
            << QStringLiteral("Cadastro a partir de 15/01/2022 · Categoria: Profissional");
        // Carla was registered exactly on 15/01/2022, so the end date is inclusive.
        QTest::newRow("cadastro até uma data, desembarcados")
            << QVariantMap{{"ate", QDate(2022, 1, 15)}, {"embarcado", "D"}}
            << QStringList{"Carla Bissexta"}
            << QStringLiteral("Cadastro até 15/01/2022 · Atuação: Desembarcado");
        // No member matches all three choices, so the list is empty and the total is 0, but the
        // subtitle still names every choice.
        QTest::newRow("nenhum") << QVariantMap{{"tipo", "Aposentado"},
                                               {"categoria", "P"},
                                               {"embarcado", "D"}}
                                << QStringList{}
                                << QStringLiteral("Tipo de sócio: Aposentado · Categoria: "
                                                  "Profissional · Atuação: Desembarcado");
    }
    void socios()
    {
        QFETCH(QVariantMap, escolhas);
        QFETCH(QStringList, nomes);
        QFETCH(QString, pedido);
        relatorios::FiltroSocios f;
        // A choice left out gives a bare prefix key that m_ids lacks, so the id is 0; the rows
        // expect 0 to mean no restriction.
        f.tipo = m_ids.value(QStringLiteral("tipo:") + escolhas.value("tipo").toString());
        f.localidade = m_ids.value(QStringLiteral("local:") + escolhas.value("local").toString());
        f.cidade = m_ids.value(QStringLiteral("cidade:") + escolhas.value("cidade").toString());
        // Missing strings become empty and missing dates invalid, and the rows expect both to
        // leave that field unrestricted.
        f.categoria = escolhas.value("categoria").toString();
        f.embarcado = escolhas.value("embarcado").toString();
        f.cadastroDe = escolhas.value("de").toDate();
        f.cadastroAte = escolhas.value("ate").toDate();
        QString erro;
        const auto l = relatorios::socios(f, &erro, kConn);
        QVERIFY2(l, qPrintable(erro));
        // Column 1 holds the member's name.
        QCOMPARE(coluna(*l, 1), nomes);
        QCOMPARE(l->subtitulo, pedido);
        // The footer must be exactly one row holding the total, even when the list is empty.
        QCOMPARE(l->fecho,
                 QList<QStringList>{{QStringLiteral("Total de sócios: %1").arg(nomes.size())}});
    }

    void sociosEmPdf()
    {
        QString erro;
        relatorios::FiltroSocios f;
        f.localidade = m_ids.value(QStringLiteral("local:Ilha das Onças"));
        auto l = relatorios::socios(f, &erro, kConn);
        QVERIFY2(l, qPrintable(erro));
        // Bruno's row shows every column in order: inscricao, name, empty CPF, telephone, place,
        // city, type, registration date, category and atuação, both spelled out.
        QCOMPARE(l->linhas.value(0),
                 (QStringList{"0001", "Bruno Ano Novo", "", "(91)98888-0000", "Ilha das Onças",
                              "Belém", "Aposentado", "10/06/2021", "Profissional", "Embarcado"}));
        l->emitidoEm = QStringLiteral("16/12/2026 10:00");
        const QString texto = simplificado(pdf(relatorio::listagem(*l), QStringLiteral("socios")));
        for (const char *trecho : {"Relação de Sócios", "Localidade: Ilha das Onças",
                                   "Diego Fevereiro", "Total de sócios: 2", "Página 1 de 1"})
            QVERIFY2(texto.contains(QString::fromUtf8(trecho)), trecho);
        // The two registration dates are given with the end before the start, and the call must
        // refuse with the message below.
        QVERIFY(!relatorios::socios({0, 0, 0, QDate(2025, 1, 2), QDate(2025, 1, 1), {}, {}}, &erro,
                                    kConn));
        QCOMPARE(erro, QStringLiteral("A data final do cadastro é anterior à inicial."));
    }

    // What each member lacks for the documents: "FALTA" when nothing is
    // recorded, "CONFERIR" when it is recorded but not as needed.
    void itensDaSituacao_data()
    {
        QTest::addColumn<QString>("socio");
        QTest::addColumn<QStringList>("esperado"); // item: situation (note)
        // A member with nothing recorded is OK only in Forma de atuação, which gives the 13 faltas
        // checked in situacaoVaziaEmPdf.
        QTest::newRow("nada preenchido") << QStringLiteral("vazio")
                                         << QStringList{"CPF: FALTA",
                                                        "RG: FALTA",
                                                        "RGP (Registro Geral da Pesca): FALTA",
                                                        "NIT/PIS: FALTA",
                                                        "Data de nascimento: FALTA",
                                                        "Nome da mãe: FALTA",
                                                        "Endereço: FALTA",
                                                        "Telefone: FALTA",
                                                        "Foto: FALTA",
                                                        "Data de filiação: FALTA",
                                                        "Forma de atuação: OK",
                                                        "Local de pesca: FALTA",
                                                        "Produtos de pesca: FALTA",
                                                        "Períodos de atividade de pesca: FALTA"};
        QTest::newRow("tudo preenchido") << QStringLiteral("completo")
                                         << QStringList{"CPF: OK",
                                                        "RG: OK",
                                                        "RGP (Registro Geral da Pesca): OK",
                                                        "NIT/PIS: OK",
                                                        "Data de nascimento: OK",
                                                        "Nome da mãe: OK",
                                                        "Endereço: OK",
                                                        "Telefone: OK",
                                                        "Foto: OK",
                                                        "Data de filiação: OK",
                                                        "Forma de atuação: OK",
                                                        "Local de pesca: OK",
                                                        "Produtos de pesca: OK",
                                                        "Períodos de atividade de pesca: OK"};
        // The CPF is recorded but fails its check digits, the RG lacks state and date, the address
        // lacks number, neighbourhood, state and CEP, and E without a vessel is flagged; each note
        // says why.
        QTest::newRow("a conferir")
            << QStringLiteral("conferir")
            << QStringList{"CPF: CONFERIR (dígitos verificadores não conferem)",
                           "RG: CONFERIR (sem UF, data de expedição)",
                           "RGP (Registro Geral da Pesca): FALTA",
                           "NIT/PIS: FALTA",
                           "Data de nascimento: FALTA",
                           "Nome da mãe: FALTA",
                           "Endereço: CONFERIR (sem número, bairro, UF, CEP)",
                           "Telefone: FALTA",
                           "Foto: FALTA",
                           "Data de filiação: FALTA",
                           "Forma de atuação: CONFERIR (embarcado sem embarcação registrada)",
                           "Local de pesca: FALTA",
                           "Produtos de pesca: FALTA",
                           "Períodos de atividade de pesca: FALTA"};
    }
    void itensDaSituacao()
    {
        QFETCH(QString, socio);
        QFETCH(QStringList, esperado);
        const relatorios::Situacao s = situacaoDe(socio);
        QStringList visto;
        for (const relatorios::ItemSituacao &i : s.itens) {
            // An item that lacks nothing is OK, one that lacks with no recorded value is FALTA,
            // and one that lacks while holding a recorded value is CONFERIR.
            const QString situacao = !i.falta            ? QStringLiteral("OK")
                                     : i.valor.isEmpty() ? QStringLiteral("FALTA")
                                                         : QStringLiteral("CONFERIR");
            // The note is added in parentheses only when the item has one.
            visto << (i.nota.isEmpty()
                          ? QStringLiteral("%1: %2").arg(i.item, situacao)
                          : QStringLiteral("%1: %2 (%3)").arg(i.item, situacao, i.nota));
        }
        QCOMPARE(visto, esperado);
    }

    void situacaoVaziaEmPdf()
    {
        const relatorios::Situacao s = situacaoDe(QStringLiteral("vazio"));
        // faltas() must count the 13 items that are not OK.
        QCOMPARE(s.faltas(), 13);
        // Every table of the empty member must have no rows; the title of a failing table is the
        // message.
        for (const relatorios::Quadro &q : s.quadros)
            QVERIFY2(q.linhas.isEmpty(), qPrintable(q.titulo));
        const QString texto =
            simplificado(pdf(relatorios::documentoSituacao(s, QStringLiteral("16/12/2026 10:00")),
                             QStringLiteral("situacao-vazia")));
        // Expects the header with the union name, each item with its state, the list of what is
        // missing with its count, and an empty table shown with count 0 and Nenhum registro.
        for (const char *trecho :
             {"Situação do Sócio", "Colônia de Pescadores Z-10", "Olga Sem Dados", "CPF — FALTA",
              "Falta ou deve ser conferido (13): CPF, RG,", "Mensalidades (0)", "Nenhum registro.",
              "Recolhimentos de IPI (0)", "Página 1 de"})
            QVERIFY2(texto.contains(QString::fromUtf8(trecho)), trecho);
    }

    void situacaoCompletaEmPdf()
    {
        const relatorios::Situacao s = situacaoDe(QStringLiteral("completo"));
        QCOMPARE(s.faltas(), 0);
        // The tables are keyed by title, so each one is checked whatever order they come in.
        QHash<QString, QList<QStringList>> quadros;
        for (const relatorios::Quadro &q : s.quadros)
            quadros.insert(q.titulo, q.linhas);
        // Fees and services with due dates, past or not on 16/12/2026.
        QCOMPARE(quadros.value(QStringLiteral("Mensalidades")),
                 (QList<QStringList>{{"12/2026", "20/12/2026", "25,00", "000123", "A vencer"},
                                     {"11/2026", "10/11/2026", "25,00", "000123", "Vencida"}}));
        // The service value is printed with dot thousands and comma decimals: 1234.5 becomes
        // 1.234,50.
        QCOMPARE(quadros.value(QStringLiteral("Serviços")),
                 (QList<QStringList>{
                     {"01/12/2026", "Encaminhamento INSS", "10/12/2026", "1.234,50", "Vencida"}}));
        // The entry shows its entry, due and payment dates, 25,00, Pago and its history text.
        QCOMPARE(quadros.value(QStringLiteral("Lançamentos financeiros do sócio")),
                 (QList<QStringList>{{"12/11/2026", "10/11/2026", "12/11/2026", "25,00", "Pago",
                                      "Mensalidade 11/2026"}}));
        // Arqueação 2.5 is printed with a decimal comma as 2,5.
        QCOMPARE(quadros.value(QStringLiteral("Embarcações")),
                 (QList<QStringList>{
                     {"Canoa", "Proprietário", "Raimundo Completo", "desde 01/01/2012", "2,5"}}));
        // Only the number of condition rows is checked.
        QCOMPARE(quadros.value(QStringLiteral("Condição do pescador nas embarcações")).size(), 1);
        QCOMPARE(quadros.value(QStringLiteral("Períodos de atividade de pesca")),
                 (QList<QStringList>{{"Baía do Guajará", "Economia familiar", "Titular",
                                      "01/01/2020 a 31/12/2025"}}));
        // Only the first cell of the first row, the dependant's name, is checked.
        QCOMPARE(quadros.value(QStringLiteral("Dependentes / grupo familiar")).value(0).value(0),
                 QStringLiteral("Joãozinho Completo"));

        const QString texto =
            simplificado(pdf(relatorios::documentoSituacao(s, QStringLiteral("16/12/2026 10:00")),
                             QStringLiteral("situacao-completa")));
        // RG and RGP are printed with state and date, the birth date with the age on 16/12/2026
        // (20/07/1975 gives 51), and the address joined from its parts.
        for (const char *trecho :
             {"Raimundo Completo", "111.444.777-35", "1234567 - PA, expedido em 02/04/2005",
              "PA-0001 - PA, emitido em 01/06/2015", "20/07/1975 (51 anos)",
              "Rua da Marinha, 12 - Cidade Velha - Belém/PA - CEP 66020-000",
              "Nada falta nos documentos e dados acima.", "Mensalidades (2)", "Vencida", "A vencer",
              "Encaminhamento INSS", "1.234,50", "Pago", "Joãozinho Completo"})
            QVERIFY2(texto.contains(QString::fromUtf8(trecho)), trecho);
        // No item of the complete member may print FALTA anywhere in the document.
        QVERIFY(!texto.contains(QStringLiteral("FALTA")));

        // What is recorded but doubtful is printed with why.
        const QString conferir =
            simplificado(pdf(relatorios::documentoSituacao(situacaoDe(QStringLiteral("conferir")),
                                                           QStringLiteral("16/12/2026 10:00")),
                             QStringLiteral("situacao-conferir")));
        // The doubtful CPF is printed as recorded, next to CONFERIR and its reason, and the
        // partial address is printed with what it has.
        for (const char *trecho : {"111.444.777-00", "CONFERIR", "dígitos verificadores",
                                   "Travessa do Porto - Abaetetuba"})
            QVERIFY2(conferir.contains(QString::fromUtf8(trecho)), trecho);

        QString erro;
        // An id with no member must be refused with the message below.
        QVERIFY(!relatorios::situacao(999999, QDate(2026, 12, 16), &erro, kConn));
        QCOMPARE(erro, QStringLiteral("Sócio não identificado!"));
    }

    // The screens, opened through the registry as the menu opens them: each
    // writes its PDF and its CSV; the CSV is UTF-8 with a byte-order mark,
    // ";" between fields and CR LF between rows.
    void telaAniversarios()
    {
        const QString arquivoPdf = m_pasta.filePath(QStringLiteral("tela-aniversarios.pdf"));
        const QString arquivoCsv = m_pasta.filePath(QStringLiteral("tela-aniversarios.csv"));
        naTela<TForm50>(QStringLiteral("TForm50"), [&](TForm50 *t) {
            // The screen opens in month mode on the current month; choosing the period must
            // disable the month box.
            QVERIFY(t->porMes()->isChecked());
            QCOMPARE(t->mes()->currentIndex(), QDate::currentDate().month() - 1);
            t->porPeriodo()->setChecked(true);
            QVERIFY(!t->mes()->isEnabled());
            // From 31/12/2026 to 01/01/2027 the period catches Ana and Bruno only.
            t->de()->setDate(QDate(2026, 12, 31));
            t->ate()->setDate(QDate(2027, 1, 1));
            QVERIFY(t->gerarPdfEm(arquivoPdf));
            QVERIFY(t->exportarCsvEm(arquivoCsv));
            // quandoAbrir is set before the click so that its handler runs when the Previa dialog
            // opens. It records whether the preview holds Bruno and saves an image.
            bool previa = false;
            quandoAbrir("Previa", [&](QDialog *d) {
                previa = static_cast<Previa *>(d)->documento().textos().contains(
                    QStringLiteral("Bruno Ano Novo"));
                capturarTela(d, QStringLiteral("previa-aniversarios"));
            });
            t->botaoVisualizar()->click();
            QVERIFY(previa);
        });
        // The written PDF must list Ana, the first of the two.
        QVERIFY(paginasDoPdf(arquivoPdf).join(u' ').contains(QStringLiteral("Ana Réveillon")));
        QFile f(arquivoCsv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The screen takes ages on the current date, not on a fixed day, so the expected ages are
        // computed with relatorios::idade on today's date.
        const int idadeAna = relatorios::idade(QDate(1990, 12, 31), QDate::currentDate());
        const int idadeBruno = relatorios::idade(QDate(1985, 1, 1), QDate::currentDate());
        // The expected CSV is the BOM, the header, then Ana and Bruno in period order, with
        // accented letters in UTF-8, ";" between fields and CR LF after every row.
        QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF"
                                   "Dia;S\xC3\xB3"
                                   "cio;Nascimento;Idade;Telefone;Localidade\r\n"
                                   "31/12;Ana R\xC3\xA9veillon;31/12/1990;") +
                            QByteArray::number(idadeAna) +
                            QByteArray(";(91)98888-0000;Vila do Conde\r\n"
                                       "01/01;Bruno Ano Novo;01/01/1985;") +
                            QByteArray::number(idadeBruno) +
                            QByteArray(";(91)98888-0000;Ilha das On\xC3\xA7"
                                       "as\r\n"));
    }

    void telaSocios()
    {
        const QString arquivoPdf = m_pasta.filePath(QStringLiteral("tela-socios.pdf"));
        const QString arquivoCsv = m_pasta.filePath(QStringLiteral("tela-socios.csv"));
        QStringList mensagens;
        // Every message the screen would show is collected here instead, and the responder answers
        // true; it is reset once the screen closes.
        Mensagens::setResponder([&](Mensagens::Tipo, const QString &texto) {
            mensagens << texto;
            return true;
        });
        naTela<TForm51>(QStringLiteral("TForm51"), [&](TForm51 *t) {
            QCOMPARE(t->tipo()->itemText(0), QStringLiteral("Todos"));
            // Abaetetuba with D selects Carla and Diego; Sebastião is in Abaetetuba but is E.
            t->cidade()->setCurrentIndex(t->cidade()->findText(QStringLiteral("Abaetetuba")));
            t->atuacao()->setCurrentIndex(t->atuacao()->findData(QStringLiteral("D")));
            // A date half typed is told, and nothing is written.
            t->cadastroDe()->setText(QStringLiteral("31/02/2022"));
            // 31 February is not a date, so the PDF must be refused with exactly one message and
            // no file left behind.
            QVERIFY(!t->gerarPdfEm(arquivoPdf));
            QCOMPARE(mensagens,
                     QStringList{QStringLiteral("Data de cadastro inválida: 31/02/2022")});
            QVERIFY(!QFile::exists(arquivoPdf));
            // Clearing the field removes the registration bound, and both files are then written.
            t->cadastroDe()->clear();
            QVERIFY(t->gerarPdfEm(arquivoPdf));
            QVERIFY(t->exportarCsvEm(arquivoCsv));
        });
        Mensagens::setResponder({});
        // The subtitle must state the chosen city and atuação.
        const QString texto = simplificado(paginasDoPdf(arquivoPdf).join(u' '));
        QVERIFY2(texto.contains(QStringLiteral("Cidade: Abaetetuba · Atuação: Desembarcado")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Total de sócios: 2")));
        QFile f(arquivoCsv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Splitting on LF leaves a CR at the end of each row and an empty piece after the last
        // one.
        const QList<QByteArray> linhas = f.readAll().split('\n');
        QCOMPARE(linhas.size(), 4); // titles, two members, nothing after the last CR LF
        QVERIFY(linhas[0].startsWith("\xEF\xBB\xBFInscri\xC3\xA7\xC3\xA3o;S\xC3\xB3"
                                     "cio;CPF;"));
        // Carla's row has an empty CPF, Vila do Conde, Ativo from the default type, and category
        // and atuação spelled out, ending in CR.
        QCOMPARE(linhas[1], QByteArray("0001;Carla Bissexta;;(91)98888-0000;Vila do Conde;"
                                       "Abaetetuba;Ativo;15/01/2022;Artesanal;Desembarcado\r"));
    }

    void telaSituacao()
    {
        const QString arquivoPdf = m_pasta.filePath(QStringLiteral("tela-situacao.pdf"));
        const QString arquivoCsv = m_pasta.filePath(QStringLiteral("tela-situacao.csv"));
        // The session's member is set first, so the screen opens on Raimundo.
        sessao().id_socio = m_ids.value(QStringLiteral("completo"));
        naTela<TForm52>(QStringLiteral("TForm52"), [&](TForm52 *t) {
            QCOMPARE(t->nomeSocio()->text(), QStringLiteral("Raimundo Completo"));
            // The CSV is written while Raimundo is chosen, so it describes him; the PDF below is
            // written only after Busca switches to Olga.
            QVERIFY(t->exportarCsvEm(arquivoCsv));
            // "Busca" chooses another member.
            quandoAbrir("Form20", [](QDialog *d) {
                auto *busca = static_cast<TForm20 *>(d);
                busca->filtro()->setText(QStringLiteral("Olga"));
                QCOMPARE(busca->modelo()->rowCount(), 1);
                busca->escolher(0);
            });
            t->botaoBusca()->click();
            // Choosing in Busca replaces the member the screen shows.
            QCOMPARE(t->nomeSocio()->text(), QStringLiteral("Olga Sem Dados"));
            QVERIFY(t->gerarPdfEm(arquivoPdf));
        });
        const QString texto = simplificado(paginasDoPdf(arquivoPdf).join(u' '));
        QVERIFY(texto.contains(QStringLiteral("Olga Sem Dados")));
        QVERIFY(texto.contains(QStringLiteral("FALTA")));
        QFile f(arquivoCsv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // mid(3) drops the three BOM bytes before the text is decoded.
        const QString csv = QString::fromUtf8(bytes.mid(3));
        // The header names section, item, recorded value, state and note, followed by the member's
        // name row with empty state and note.
        QVERIFY(csv.startsWith(QStringLiteral("Seção;Item;Registrado;Situação;Observação\r\n"
                                              "Sócio;Nome;Raimundo Completo;;\r\n")));
        QVERIFY(csv.contains(QStringLiteral(
            "Documentos e dados;Endereço;Rua da Marinha, 12 - Cidade Velha - Belém/PA - CEP "
            "66020-000;OK;\r\n")));
        // A table starts with a row that holds only its title, then its column headers, then its
        // rows, with the 12/2026 fee first.
        QVERIFY(
            csv.contains(QStringLiteral("\r\nMensalidades\r\nMês/Ano;Vencimento;Valor (R$);"
                                        "Boleto nº;Situação\r\n12/2026;20/12/2026;25,00;000123;")));
    }
};

// QTEST_MAIN supplies main() and runs the private slots in declaration order, so initTestCase
// seeds the data before any test.
QTEST_MAIN(TestRelatorios)
#include "tst_relatorios.moc"
