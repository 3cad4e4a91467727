/*
 * Runs the navelo-documento program as a child process against a database created for this test,
 * then checks the PDFs it writes by reading their text back. initTestCase creates the database,
 * four members and a Redu.ini with this database's connection settings. Every test passes that ini
 * along with --documento, --socio, --emissao and --pdf, and gets the exit code and standard error
 * through rodar. Tests with good input inspect page counts and text; the rows with bad input
 * expect status 2, a message and no PDF on disk. seguroDefesoComDados also gives the first two
 * members an rgp and a cpf in the shared database.
 */
#include "databasecreator.h"
#include "pdftexto.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Name of the Qt SQL connection this test uses for its own inserts; cleanupTestCase removes it
// before dropping the database.
const QString kConn = QStringLiteral("tst_documentocli");

// What rodar returns: the exit code, or the default -1 after a crash or timeout, and the program's
// standard error decoded as UTF-8.
struct Saida
{
    int status = -1;
    QString erro;
};

} // namespace

// navelo-documento run as the office would: a Redu.ini, members, one PDF.
class TestDocumentoCli : public QObject
{
    Q_OBJECT

    QString m_db;
    // Holds Redu.ini, the --dados file and every PDF the tests write; it is deleted together with
    // the test object.
    QTemporaryDir m_pasta;
    QString m_ini;
    // Ids of the four members in insertion order; the tests pick members by position, so [0] is
    // the first name inserted.
    QList<int> m_socios;

    // Starts the program found in binDir() and waits up to 120 s. On timeout it returns the
    // default Saida, whose status -1 fails every status check and whose message is empty.
    Saida rodar(const QStringList &argumentos)
    {
        QProcess p;
        p.setProgram(QDir(binDir()).filePath(QStringLiteral("navelo-documento")));
        p.setArguments(argumentos);
        p.start();
        if (!p.waitForFinished(120000))
            return {};
        // A crash also counts as -1, so it can never pass for exit code 0 or 2.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardError())};
    }

    QString pdf(const QString &nome) const { return m_pasta.filePath(nome); }

    // A --dados file holding `json`.
    QString dados(const QString &json)
    {
        // The path is always the same, so each call truncates the file and replaces whatever data
        // an earlier call wrote.
        const QString arquivo = pdf(QStringLiteral("dados.json"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("dados.json");
        f.write(json.toUtf8());
        return arquivo;
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        // The database name comes from TestServer::uniqueName. cleanupTestCase drops it only when
        // this assignment was reached.
        m_db = TestServer::uniqueName(QStringLiteral("navdcli"));
        const ConnectionSettings s = TestServer::settings(m_db);
        const auto outcome = DatabaseCreator(binDir()).criar(s);
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);
        QSqlQuery q(QSqlDatabase::database(kConn));
        // One city is used for every member, which is why each document's place line reads
        // Santarém/PA.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO cidade (cidade) VALUES ('Santarém')")));
        const QVariant santarem = q.lastInsertId();
        // Sets the union name printed on the documents and a card validity of 365 days. An issue
        // on 10/01/2024 therefore gives 09/01/2025 in carteirasDeQuatro.
        q.prepare(QStringLiteral("UPDATE parametros SET sindicato = 'Colônia Z-20', "
                                 "validadecarteira = 365"));
        QVERIFY(q.exec());
        for (const QString &nome : {QStringLiteral("Ana Tapajós"), QStringLiteral("Bruno Arapiuns"),
                                    QStringLiteral("Célia Maró"), QStringLiteral("Dora Lago")}) {
            // Only the columns a member needs, plus city and state. The state id is looked up by
            // its code 'PA', so that row must exist in uf.
            q.prepare(QStringLiteral(
                "INSERT INTO socio (inscricao, datacadastro, nome, estadocivil, grauinstrucao, "
                "alfabetizado, tipo, cidade, uf) VALUES ('1', '2024-01-02', ?, 1, 1, 'S', 1, ?, "
                "(SELECT id FROM uf WHERE uf = 'PA'))"));
            q.addBindValue(nome);
            q.addBindValue(santarem);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            // lastInsertId is the new member's id. m_socios keeps the order of the name list
            // above.
            m_socios << q.lastInsertId().toInt();
        }
        // Writes this test's connection settings under [BASE DE DADOS], with CRLF line ends,
        // encoded as UTF-8, so the program opens the same database.
        m_ini = m_pasta.filePath(QStringLiteral("Redu.ini"));
        QFile ini(m_ini);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[BASE DE DADOS]\r\nDatabase=%1\r\nServer=%2\r\nPorta=%3\r\n"
                                 "UserID=%4\r\nPassword=%5\r\n")
                      .arg(s.database, s.server, s.porta, s.userId, s.password)
                      .toUtf8());
    }

    void cleanupTestCase()
    {
        // The connection is removed first. The database is dropped only if initTestCase got as far
        // as naming it.
        QSqlDatabase::removeDatabase(kConn);
        if (!m_db.isEmpty())
            TestServer::dropDatabase(m_db);
    }

    // Four cards: three on the first page, one on the second.
    void carteirasDeQuatro()
    {
        // All four ids, joined by commas, go to a single --socio option.
        QStringList ids;
        for (int id : m_socios)
            ids << QString::number(id);
        const QString arquivo = pdf(QStringLiteral("carteiras.pdf"));
        const Saida s = rodar({QStringLiteral("--ini"), m_ini, QStringLiteral("--documento"),
                               QStringLiteral("carteira"), QStringLiteral("--socio"),
                               ids.join(QLatin1Char(',')), QStringLiteral("--emissao"),
                               QStringLiteral("10/01/2024"), QStringLiteral("--pdf"), arquivo});
        QVERIFY2(s.status == 0, qPrintable(s.erro));
        const QStringList paginas = paginasDoPdf(arquivo);
        // Three cards fit on a page, so four members give two pages. MATRÍCULA is counted once per
        // card: 3 on the first page and 1 on the second.
        QCOMPARE(paginas.size(), 2);
        QCOMPARE(paginas[0].count(QStringLiteral("MATRÍCULA")), 3);
        QCOMPARE(paginas[1].count(QStringLiteral("MATRÍCULA")), 1);
        QVERIFY(paginas[1].contains(QStringLiteral("Dora Lago")));
        // The issue date 10/01/2024 plus the 365 days set in initTestCase gives 09/01/2025.
        QVERIFY(paginas[0].contains(QStringLiteral("09/01/2025")));
    }

    // One document per member, in the order given, with the date given.
    void autodeclaracoesEmOrdem()
    {
        const QString arquivo = pdf(QStringLiteral("autodeclaracoes.pdf"));
        const Saida s = rodar({QStringLiteral("--ini"), m_ini, QStringLiteral("--documento"),
                               QStringLiteral("autodeclaracao"), QStringLiteral("--socio"),
                               QStringLiteral("%1,%2").arg(m_socios[1]).arg(m_socios[0]),
                               QStringLiteral("--emissao"), QStringLiteral("01/01/2025"),
                               QStringLiteral("--pdf"), arquivo});
        QVERIFY2(s.status == 0, qPrintable(s.erro));
        // Pages are joined and folded into single blanks, so a name broken across lines or pages
        // still matches.
        const QString texto = simplificado(paginasDoPdf(arquivo).join(QLatin1Char(' ')));
        const qsizetype bruno = texto.indexOf(QStringLiteral("NOME: Bruno Arapiuns"));
        const qsizetype ana = texto.indexOf(QStringLiteral("NOME: Ana Tapajós"));
        QVERIFY(bruno >= 0 && ana > bruno);
        // Two members give two place-and-date lines, each with the emission date that was given.
        QCOMPARE(texto.count(QStringLiteral("Santarém/PA, 01 de janeiro de 2025.")), 2);
    }

    // The closed-season request: what --dados gives prints for every member;
    // the vessel's RGP and owner CPF not given are each member's own.
    void seguroDefesoComDados()
    {
        QSqlQuery q(QSqlDatabase::database(kConn));
        // Gives the first two members their own RGP and CPF, because the --dados below leaves
        // those fields out and each page must show the member's values.
        q.prepare(QStringLiteral("UPDATE socio SET rgp = ?, cpf = ? WHERE id = ?"));
        const QList<std::tuple<QString, QString, int>> dadosDosSocios = {
            {QStringLiteral("PA-111"), QStringLiteral("111.444.777-35"), m_socios[0]},
            {QStringLiteral("PA-222"), QStringLiteral("529.982.247-25"), m_socios[1]}};
        for (const auto &[rgp, cpf, id] : dadosDosSocios) {
            q.addBindValue(rgp);
            q.addBindValue(cpf);
            q.addBindValue(id);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        const QString arquivo = pdf(QStringLiteral("seguro.pdf"));
        const Saida s = rodar(
            {QStringLiteral("--ini"), m_ini, QStringLiteral("--documento"),
             QStringLiteral("seguro-defeso"), QStringLiteral("--socio"),
             QStringLiteral("%1,%2").arg(m_socios[0]).arg(m_socios[1]), QStringLiteral("--emissao"),
             QStringLiteral("05/03/2024"), QStringLiteral("--dados"),
             dados(QStringLiteral("{\"Nº Publicação\": \"Portaria 85\", \"1º Período "
                                  "(Início)\": \"15/11/2024\", \"AB\": \"4,2\"}")),
             QStringLiteral("--pdf"), arquivo});
        QVERIFY2(s.status == 0, qPrintable(s.erro));
        const QStringList paginas = paginasDoPdf(arquivo);
        // This document takes one page per member, so two members give two pages.
        QCOMPARE(paginas.size(), 2);
        const QList<std::pair<QString, QString>> esperado = {
            {QStringLiteral("PA-111"), QStringLiteral("Ana Tapajós")},
            {QStringLiteral("PA-222"), QStringLiteral("Bruno Arapiuns")}};
        for (int i = 0; i < 2; ++i) {
            const QString texto = simplificado(paginas[i]);
            // Each page must hold the shared --dados values, its own member's RGP and name, and
            // the union name. A failure shows the missing part next to the page text.
            for (const QString &parte :
                 {QStringLiteral("Nº publicação: Portaria 85"), QStringLiteral("15/11/2024"),
                  QStringLiteral("AB: 4,2"), QStringLiteral("Nº RGP: ") + esperado[i].first,
                  QStringLiteral("Nome do requerente: ") + esperado[i].second,
                  QStringLiteral("Nome: Colônia Z-20")})
                QVERIFY2(texto.contains(parte), qPrintable(parte + QStringLiteral(" | ") + texto));
        }
    }

    // The licence form (two pages a member) and the term (one).
    void licencaERepresentacao_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QString>("trecho");
        // licenca expects two pages and its detach line; representacao expects one page and the
        // opening of the first member's statement.
        QTest::newRow("licenca") << QStringLiteral("licenca") << 2
                                 << QStringLiteral("DESTACAR E ENTREGAR AO INTERESSADO");
        QTest::newRow("representacao") << QStringLiteral("representacao") << 1
                                       << QStringLiteral("Eu, Ana Tapajós, inscrito (a) no CPF nº");
    }
    void licencaERepresentacao()
    {
        QFETCH(QString, documento);
        QFETCH(int, paginas);
        QFETCH(QString, trecho);
        const QString arquivo = pdf(documento + QStringLiteral(".pdf"));
        // Only the first member is passed, so the expected page count belongs to a single
        // document.
        const Saida s = rodar({QStringLiteral("--ini"), m_ini, QStringLiteral("--documento"),
                               documento, QStringLiteral("--socio"), QString::number(m_socios[0]),
                               QStringLiteral("--emissao"), QStringLiteral("05/03/2024"),
                               QStringLiteral("--pdf"), arquivo});
        QVERIFY2(s.status == 0, qPrintable(s.erro));
        const QStringList texto = paginasDoPdf(arquivo);
        QCOMPARE(texto.size(), paginas);
        const QString tudo = simplificado(texto.join(QLatin1Char(' ')));
        QVERIFY2(tudo.contains(trecho), qPrintable(tudo));
        // 05/03/2024 must print with the month name written out.
        QVERIFY(tudo.contains(QStringLiteral("Santarém/PA, 05 de março de 2024.")));
    }

    void entradaRuimNaoEscreveNada_data()
    {
        // Each row lists pairs of option and value that are laid over the base arguments. The
        // values CAMPO and DADOS are replaced by a data file written at run time.
        QTest::addColumn<QStringList>("trocas"); // option, value
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("documento desconhecido")
            << QStringList{QStringLiteral("--documento"), QStringLiteral("recibo")}
            << QStringLiteral("Documento desconhecido: recibo");
        // 30/02/2024 is not a real date, so the date field given in --dados must be refused,
        // naming both the field and the value.
        QTest::newRow("data impossível nos dados do seguro-defeso")
            << QStringList{QStringLiteral("--documento"), QStringLiteral("seguro-defeso"),
                           QStringLiteral("--dados"), QStringLiteral("DADOS")}
            << QStringLiteral("Data inválida no campo \"1º Período (Fim)\": \"30/02/2024\"");
        // The same seguro-defeso field given for licenca is refused as a field that document does
        // not have.
        QTest::newRow("campo do seguro-defeso em outro documento")
            << QStringList{QStringLiteral("--documento"), QStringLiteral("licenca"),
                           QStringLiteral("--dados"), QStringLiteral("DADOS")}
            << QStringLiteral("O documento licenca não tem o campo \"1º Período (Fim)\"");
        QTest::newRow("sócio inexistente")
            << QStringList{QStringLiteral("--socio"), QStringLiteral("999999")}
            << QStringLiteral("Sócio não encontrado: 999999");
        // The first id is valid, but one bad item rejects the whole list, and the message quotes
        // the bad item.
        QTest::newRow("sócio que não é número")
            << QStringList{QStringLiteral("--socio"), QStringLiteral("1,abc")}
            << QStringLiteral("Sócio inválido: \"abc\"");
        // 31 February does not exist, so the emission date is refused.
        QTest::newRow("data impossível")
            << QStringList{QStringLiteral("--emissao"), QStringLiteral("31/02/2024")}
            << QStringLiteral("Data de emissão inválida: \"31/02/2024\"");
        // A missing ini must be reported before any database work.
        QTest::newRow("ini inexistente")
            << QStringList{QStringLiteral("--ini"), QStringLiteral("/nao/existe/Redu.ini")}
            << QStringLiteral("Arquivo de configuração não encontrado");
        QTest::newRow("dados inexistentes")
            << QStringList{QStringLiteral("--dados"), QStringLiteral("/nao/existe.json")}
            << QStringLiteral("Não foi possível ler o arquivo de dados");
        QTest::newRow("campo que o documento não tem")
            << QStringList{QStringLiteral("--dados"), QStringLiteral("CAMPO")}
            << QStringLiteral("não tem o campo \"Benefício\"");
        // An option the program does not know is refused by name.
        QTest::newRow("opção desconhecida")
            << QStringList{QStringLiteral("--copias"), QStringLiteral("2")}
            << QStringLiteral("Opção desconhecida: --copias");
    }
    void entradaRuimNaoEscreveNada()
    {
        QFETCH(QStringList, trocas);
        QFETCH(QString, mensagem);
        const QString arquivo = pdf(QStringLiteral("ruim.pdf"));
        // Base arguments: filiacao for the first member, with no --emissao. Each row replaces or
        // adds options on top of these.
        QStringList args = {QStringLiteral("--ini"),       m_ini,
                            QStringLiteral("--documento"), QStringLiteral("filiacao"),
                            QStringLiteral("--socio"),     QString::number(m_socios[0]),
                            QStringLiteral("--pdf"),       arquivo};
        // Walks the list two entries at a time. A lone option left at the end, with no value after
        // it, is skipped.
        for (int t = 0; t + 1 < trocas.size(); t += 2) {
            QString valor = trocas[t + 1];
            if (valor == QLatin1String("CAMPO") || valor == QLatin1String("DADOS")) {
                valor = dados(valor == QLatin1String("CAMPO")
                                  ? QStringLiteral("{\"Benefício\": \"x\"}")
                                  : QStringLiteral("{\"1º Período (Fim)\": \"30/02/2024\"}"));
            }
            // An option already present gets its value replaced in place, at i + 1. Any other
            // option is appended with its value; for example, --copias 2 goes to the end.
            const qsizetype i = args.indexOf(trocas[t]);
            if (i >= 0)
                args[i + 1] = valor;
            else
                args << trocas[t] << valor;
        }
        const Saida s = rodar(args);
        // Every bad input must end with exit code 2 and the expected message, and must leave no
        // PDF at the path given.
        QCOMPARE(s.status, 2);
        QVERIFY2(s.erro.contains(mensagem), qPrintable(s.erro));
        QVERIFY(!QFile::exists(arquivo));
    }
};

// Built without a GUI, because the test only starts processes and runs SQL.
QTEST_GUILESS_MAIN(TestDocumentoCli)
#include "tst_documentocli.moc"
