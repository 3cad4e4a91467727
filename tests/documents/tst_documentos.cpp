/*
 * Tests the documents built inside the program from the data module: the self-declaration,
 * residence, affiliation and member cards. They are checked as Documento trees of named Elemento
 * boxes and also through their screens, the preview and the saved PDF. initTestCase creates a
 * database, the union parameters and four members keyed in m_socios, along with their activity
 * periods, taxes, incomes, vessels and employee. It then opens the data module and registers the
 * document screens. Most tests make a member current with socioAtual, then call a documentos
 * function, or open a screen with naTela and press Imprimir through imprimir.
 */
#include "apoiodocumentos.h"
#include "carteirasocio.h"
#include "consulta.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "declaracoes.h"
#include "documentos.h"
#include "memberscreen.h"
#include "membersearch.h"
#include "mensagens.h"
#include "pdftexto.h"
#include "previa.h"
#include "sessao.h"
#include "telas.h"
#include "telasdeteste.h"
#include "telasdocumentos.h"
#include "testdb.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;
using documentos::Residencia;
using relatorio::Documento;
using relatorio::Elemento;

namespace {

// Connection name shared by this test's own inserts and by the data module the screens use.
const QString kConn = QStringLiteral("tst_documentos");
// Page margin added to every expected card position in cartoesNasPosicoes, in the units of
// Elemento::area.
const double kMargem = 6.35;

// With NAVELO_CAPTURAS=folder, leaves a picture of the screen there.

} // namespace

class TestDocumentos : public QObject
{
    Q_OBJECT

    QString m_db;
    // Opened in initTestCase and closed in cleanupTestCase. init fails every test when opening
    // failed.
    TDM *m_dm = nullptr;
    // Texts of the messages raised during a test, filled by the responder set in initTestCase and
    // cleared in init.
    QStringList m_mensagens;
    QTemporaryDir m_pasta;
    QHash<QString, int> m_socios; // "ana", "bruno", "sete", "grande"

    // Inserts a row on this test's connection and returns its id. A refused statement ends the
    // test program.
    int inserir(const QString &sql, const QVariantList &valores = {})
    {
        return inserirLinha(kConn, sql, valores);
    }

    // An id above zero is forced as the row's id; 0 leaves the id to the database.
    int socio(const QString &nome, const QVariantMap &valores = {}, int id = 0)
    {
        QVariantMap v = valores;
        if (id > 0)
            v.insert(QStringLiteral("id"), id);
        return inserirSocio(kConn, nome, v);
    }

    void socioAtual(const QString &chave)
    {
        // Cancels any edit left pending on tblsocio before moving, then requires locate to find
        // the keyed id. A failing QVERIFY inside this helper returns only from the helper.
        m_dm->tblsocio->cancel();
        QVERIFY(m_dm->tblsocio->locate(m_socios.value(chave)));
        // The member is set both in the session and in tblsocio's position, so either path leads
        // to the same member.
        sessao().id_socio = m_socios.value(chave);
    }

    // Builds the self-declaration for the keyed member with the emission date given.
    Documento documentoDe(const QString &chave, const QDate &emissao)
    {
        socioAtual(chave);
        return documentos::autodeclaracao(*m_dm, emissao);
    }

    // These screens are gone once closed.
    template <class Tela>
    void naTela(const QString &classe, const std::function<void(Tela *)> &acao)
    {
        // Runs acao on the opened screen, then requires that Telas::aberta no longer reports the
        // class once the screen is closed.
        testing::naTela<Tela>(classe, acao);
        QVERIFY(!Telas::aberta(classe));
    }

    // Presses "Imprimir" and returns the document the preview shows,
    // saving it as PDF at `pdf` when given.
    Documento imprimir(TelaDocumento *tela, const QString &pdf = QString())
    {
        // Set by the callback and read after click() returns. paginas stays -1 if no preview
        // opened.
        Documento visto;
        bool maximizada = false;
        int paginas = -1;
        quandoAbrir("Previa", [&](QDialog *d) {
            auto *previa = static_cast<Previa *>(d);
            visto = previa->documento();
            paginas = previa->visao()->pageCount();
            // Paging through stays within the pages.
            previa->ultima();
            previa->proxima();
            QCOMPARE(previa->paginaAtual(), paginas);
            previa->primeira();
            previa->anterior();
            QCOMPARE(previa->paginaAtual(), 1);
            // An empty document, such as an empty batch of cards, gets no screenshot.
            if (!visto.paginas.isEmpty())
                capturarTela(previa, QStringLiteral("previa-") + tela->objectName());
            // Not maximised is only a warning, because previaAbreComTamanhoDeLeitura covers the
            // size for window systems that ignore maximising.
            maximizada = previa->isMaximized();
            if (!pdf.isEmpty())
                previa->salvarPdfEm(pdf);
        });
        tela->botaoImprimir()->click();
        if (!maximizada)
            qWarning("a prévia não abriu maximizada");
        // A preview widget page count that differs from the document's page count is reported but
        // does not fail the test.
        if (paginas != visto.paginas.size())
            qWarning("a prévia mostra %d páginas de %d", paginas, int(visto.paginas.size()));
        return visto;
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        m_db = TestServer::uniqueName(QStringLiteral("navdoc"));
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        TestServer::connect(m_db, kConn);

        // Santarém serves as both the union's city and the members' city, which gives the
        // Santarém/PA place lines checked throughout.
        const int santarem = inserir(QStringLiteral("INSERT INTO cidade (cidade) VALUES (?)"),
                                     {QStringLiteral("Santarém")});
        const int pa =
            TestServer::scalar(m_db, QStringLiteral("SELECT id FROM uf WHERE uf = 'PA'")).toInt();
        // Union parameters used by the card back, the affiliation text and the residence text. The
        // validity is 365 days, as matriculaEValidade's first row expects.
        inserir(QStringLiteral("UPDATE parametros SET sindicato = ?, endereco = ?, numero = ?, "
                               "bairro = ?, cidade = ?, uf = ?, cnpj = ?, presidente = ?, "
                               "cpfpres = ?, validadecarteira = 365"),
                {QStringLiteral("Colônia de Pescadores Z-20"), QStringLiteral("Av. Tapajós"),
                 QStringLiteral("100"), QStringLiteral("Centro"), santarem, pa,
                 QStringLiteral("12.345.678/0001-90"), QStringLiteral("Raimundo Nonato"),
                 QStringLiteral("529.982.247-25")});
        const int local =
            inserir(QStringLiteral("INSERT INTO localtrabalho (localtrabalho) VALUES (?)"),
                    {QStringLiteral("Rio Tapajós")});
        // The lowest profession id, whichever profession the new database holds.
        const int profissao =
            TestServer::scalar(m_db, QStringLiteral("SELECT min(id) FROM profissao")).toInt();

        // Cards: ids chosen for the matrícula's padding.
        m_socios[QStringLiteral("sete")] =
            socio(QStringLiteral("Sete de Souza"),
                  {{QStringLiteral("cpf"), QStringLiteral("111.444.777-35")},
                   {QStringLiteral("localtrabalho"), local},
                   {QStringLiteral("profissao"), profissao},
                   {QStringLiteral("pai"), QStringLiteral("Pedro de Souza")},
                   {QStringLiteral("mae"), QStringLiteral("Maria de Souza")},
                   {QStringLiteral("rgp"), QStringLiteral("PA123")}},
                  7);
        // Eight digits fill the matrícula with no padding, while member 7 pads to 00000007.
        m_socios[QStringLiteral("grande")] = socio(QStringLiteral("Grande Número"), {}, 12345678);

        const QVariantMap santaremPa = {{QStringLiteral("cidade"), santarem},
                                        {QStringLiteral("uf"), pa}};
        // For "ana": a number with blanks around it, an RG issue state and date, and a credit
        // cooperative. These drive her self-declaration rows.
        QVariantMap ana = santaremPa;
        ana.insert({{QStringLiteral("endereco"), QStringLiteral("Rua das Flores")},
                    {QStringLiteral("numero"), QStringLiteral(" 12 ")},
                    {QStringLiteral("ufrg"), pa},
                    {QStringLiteral("dtexpedicaorg"), QDate(2010, 5, 3)},
                    {QStringLiteral("cooperativa"), QStringLiteral("S")},
                    {QStringLiteral("tipcoopera"), QStringLiteral("CR")},
                    {QStringLiteral("n_cooperativa"), QStringLiteral("Coopesca")}});
        const int a = m_socios[QStringLiteral("ana")] = socio(QStringLiteral("Ana Tapajós"), ana);
        // For "bruno": a complement with blanks around it, an e-mail, a CPF and cooperative type
        // AG, with no cooperativa flag.
        QVariantMap bruno = santaremPa;
        bruno.insert({{QStringLiteral("endereco"), QStringLiteral("Travessa B")},
                      {QStringLiteral("numero"), QStringLiteral("5")},
                      {QStringLiteral("complemento"), QStringLiteral(" casa 2 ")},
                      {QStringLiteral("email"), QStringLiteral("bruno@exemplo.com.br")},
                      {QStringLiteral("cpf"), QStringLiteral("529.982.247-25")},
                      {QStringLiteral("tipcoopera"), QStringLiteral("AG")}});
        const int b = m_socios[QStringLiteral("bruno")] =
            socio(QStringLiteral("Bruno Arapiuns"), bruno);

        // "ana" gets an I/T period and then an R/C period; "bruno" gets one I/T period. The
        // self-declaration takes the condition from the last period and marks one row of boxes per
        // period.
        const QString periodo = QStringLiteral("INSERT INTO ativpesca (socio, datade, dataate, "
                                               "situacao, condicao) VALUES (?,?,?,?,?)");
        inserir(periodo, {a, QDate(2020, 1, 1), QDate(2020, 12, 31), QStringLiteral("I"),
                          QStringLiteral("T")});
        inserir(periodo, {a, QDate(2021, 1, 1), QDate(2021, 12, 31), QStringLiteral("R"),
                          QStringLiteral("C")});
        inserir(periodo, {b, QDate(2022, 1, 1), QDate(2022, 6, 30), QStringLiteral("I"),
                          QStringLiteral("T")});
        // The IPI values of "ana" sum to 0, so her NÃO box is marked and both periods are still
        // listed. The sum for "bruno" is positive, so his SIM box is marked.
        const QString ipi = QStringLiteral(
            "INSERT INTO impostosipi (socio, datade, dataate, valor) VALUES (?,?,?,?)");
        inserir(ipi, {a, QDate(2022, 1, 1), QDate(2022, 1, 31), 10.5});
        inserir(ipi, {a, QDate(2022, 2, 1), QDate(2022, 2, 28), -10.5});
        inserir(ipi, {b, QDate(2022, 3, 1), QDate(2022, 3, 31), 3.25});
        // Two other incomes for "ana", one N and one S. Section 4 lists both; section 4.1 lists
        // only the S one, whose 1234.5 prints as $1.234,50.
        const QString renda = QStringLiteral(
            "INSERT INTO outrarenda (socio, atividade, localidade, datade, dataate, renda, tipo, "
            "descricao) VALUES (?,?,?,?,?,?,?,?)");
        inserir(renda,
                {a, QStringLiteral("Pedreiro"), QStringLiteral("Alter do Chão"), QDate(2019, 1, 1),
                 QDate(2019, 3, 1), 800.0, QStringLiteral("N"), QString()});
        inserir(renda,
                {a, QStringLiteral("Artesanato"), QString(), QDate(2019, 4, 1), QDate(2019, 6, 1),
                 1234.5, QStringLiteral("S"), QStringLiteral("Palha de tucumã")});
        // Both vessels of "ana" are held as Proprietário, so section 3.1, for leased vessels, is
        // empty and 3.2 lists both.
        const QString barco = QStringLiteral(
            "INSERT INTO embarcasocio (socio, titular, cpf, datade, dataate, tipo) VALUES "
            "(?,?,?,?,?,?)");
        inserir(barco, {a, QStringLiteral("Ana Tapajós"), QStringLiteral("111.444.777-35"),
                        QDate(2018, 1, 1), QDate(2030, 1, 1), QStringLiteral("Proprietário")});
        inserir(barco, {a, QStringLiteral("José Tapajós"), QStringLiteral("529.982.247-25"),
                        QDate(2019, 1, 1), QDate(2030, 1, 1), QStringLiteral("Proprietário")});
        // Only "bruno" has an employee, so only his answer to 3.5 is SIM and the employee's name
        // appears in his text.
        inserir(QStringLiteral("INSERT INTO socioemprega (socio, nome, cpf, datade, dataate) "
                               "VALUES (?,?,?,?,?)"),
                {b, QStringLiteral("Carlos Ajudante"), QStringLiteral("111.444.777-35"),
                 QDate(2023, 1, 1), QDate(2023, 2, 1)});

        QString falha;
        // Opened after all rows exist. On failure m_dm is null and falha holds the reason.
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        registrarTelasDocumentos();
        // The documents read the union fields from the parameters table's current row, so it is
        // placed on its first row.
        m_dm->tblparametros->first();
        // Every message is recorded and answered true, so no dialog waits for a person.
        // loteDeCartoes requires that none was raised.
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void init()
    {
        QVERIFY(m_dm);
        m_mensagens.clear();
    }

    void cleanupTestCase()
    {
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    // --- the place-and-date line ---

    void linhaLocalData_data()
    {
        QTest::addColumn<QDate>("emissao");
        QTest::addColumn<QString>("linha");
        QTest::newRow("janeiro") << QDate(2025, 1, 1)
                                 << QStringLiteral("Santarém/PA, 01 de janeiro de 2025.");
        QTest::newRow("março") << QDate(2024, 3, 5)
                               << QStringLiteral("Santarém/PA, 05 de março de 2024.");
        QTest::newRow("dezembro") << QDate(1999, 12, 31)
                                  << QStringLiteral("Santarém/PA, 31 de dezembro de 1999.");
    }
    void linhaLocalData()
    {
        QFETCH(QDate, emissao);
        QFETCH(QString, linha);
        // Takes only a city, a state and a date: the day in two digits, then the month name in
        // lower case.
        QCOMPARE(
            documentos::linhaLocalData(QStringLiteral("Santarém"), QStringLiteral("PA"), emissao),
            linha);
    }

    // --- self-declaration ---

    // "marcado"/"vazio": the check box's state (one per line, comma-separated,
    // for the boxes of a list); "=texto": the element's text; "#n": how many
    // elements have that name (lines of a list).
    void autodeclaracao_data()
    {
        QTest::addColumn<QString>("socio");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("esperado");
        const QString ana = QStringLiteral("ana"), bruno = QStringLiteral("bruno");
        // Adds a row named `nome` with the member key, the element name and the expected value.
        auto linha = [](const char *nome, const QString &s, const char *e, const QString &v) {
            QTest::newRow(nome) << s << QString::fromUtf8(e) << v;
        };
        linha("último período C: Componente", ana, "componente", QStringLiteral("marcado"));
        linha("último período C: não Titular", ana, "titular", QStringLiteral("vazio"));
        linha("período T: Titular", bruno, "titular", QStringLiteral("marcado"));
        linha("períodos I e R, cada um na sua linha", ana, "economiafamiliar",
              QStringLiteral("vazio,marcado"));
        linha("período I: individualmente", ana, "individual", QStringLiteral("marcado,vazio"));
        linha("IPI somando 0 lista os períodos", ana, "ipi0", QStringLiteral("#2"));
        linha("IPI somando 0: NÃO", ana, "ipi.nao", QStringLiteral("marcado"));
        linha("IPI somando 0: não SIM", ana, "ipi.sim", QStringLiteral("vazio"));
        linha("IPI positivo: SIM", bruno, "ipi.sim", QStringLiteral("marcado"));
        linha("sem empregado: NÃO", ana, "empregado.nao", QStringLiteral("marcado"));
        linha("com empregado: SIM", bruno, "empregado.sim", QStringLiteral("marcado"));
        linha("seção 4 lista N e S", ana, "outrarenda0", QStringLiteral("#2"));
        linha("seção 4.1 só a S", ana, "especial0", QStringLiteral("#1"));
        linha("renda S: SIM", ana, "especial.sim", QStringLiteral("marcado"));
        linha("renda formatada", ana, "especial2", QStringLiteral("=$1.234,50"));
        linha("sem renda S: NÃO", bruno, "especial.nao", QStringLiteral("marcado"));
        linha("todas próprias: 3.1 vazia", ana, "arrendada0", QStringLiteral("#0"));
        linha("todas próprias: 3.2 lista todas", ana, "titularembarcacao0", QStringLiteral("#2"));
        linha("cooperativa S", ana, "cooperativa.sim", QStringLiteral("marcado"));
        linha("cooperativa N", bruno, "cooperativa.nao", QStringLiteral("marcado"));
        // The expected text keeps the spelling the document prints for CR.
        linha("CR com dois r", ana, "tipocooperativa", QStringLiteral("=Cooperrativa de Crédito"));
        linha("AG", bruno, "tipocooperativa", QStringLiteral("=Agropecuária"));
        // With no complement, the trimmed number is followed by the single blank that comes before
        // the complement.
        linha("complemento vazio: número e um branco", ana, "endereco",
              QStringLiteral("=ENDEREÇO RESIDENCIAL: Rua das Flores 12 "));
        linha("complemento aparado", bruno, "endereco",
              QStringLiteral("=ENDEREÇO RESIDENCIAL: Travessa B 5 casa 2"));
        linha("local e data do RG", ana, "expedicao",
              QStringLiteral("=LOCAL EXPEDIÇÃO/DATA: Pará/03/05/2010"));
        linha("local e data", ana, "localdata",
              QStringLiteral("=Santarém/PA, 01 de janeiro de 2025."));
    }
    void autodeclaracao()
    {
        QFETCH(QString, socio);
        QFETCH(QString, elemento);
        QFETCH(QString, esperado);
        const Documento d = documentoDe(socio, QDate(2025, 1, 1));
        // procurar gives every element with that name in document order, so the lines of a list
        // are matched by position.
        const QList<const Elemento *> achados = d.procurar(elemento);
        // "#n" compares only how many elements carry the name.
        if (esperado.startsWith(QLatin1Char('#'))) {
            QCOMPARE(achados.size(), esperado.mid(1).toInt());
            return;
        }
        if (esperado.startsWith(QLatin1Char('='))) {
            // "=text" needs exactly one such element and compares its text.
            QCOMPARE(achados.size(), 1);
            QCOMPARE(achados[0]->texto, esperado.mid(1));
            return;
        }
        // Otherwise there is one state per element, in order. For example, "vazio,marcado" means
        // two lines with only the second box checked.
        const QStringList estados = esperado.split(QLatin1Char(','));
        QCOMPARE(achados.size(), estados.size());
        for (int i = 0; i < estados.size(); ++i)
            QCOMPARE(achados[i]->marcado, estados[i] == QLatin1String("marcado"));
    }

    // Sections print in order, with the heading and closing parts of the
    // lists that have no lines (their questions and boxes).
    void autodeclaracaoNaOrdem()
    {
        // textos() gives all of the document's texts in one string. Each part below must appear
        // after the end of the one before it.
        const QString texto = documentoDe(QStringLiteral("bruno"), QDate(2025, 1, 1)).textos();
        const QStringList ordem = {
            QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL"),
            QStringLiteral("AUTODECLARAÇÃO DO SEGURADO ESPECIAL – PESCADOR"),
            QStringLiteral("1. Dados do Segurado:"),
            QStringLiteral("2. Período(s) de atividade pesca (dia/mês/ano):"),
            QStringLiteral("*Mar/ Rio/ Estuário/ Lagoa/ Açude/ Represa"),
            QStringLiteral("2.2 Grupo Familiar"),
            QStringLiteral("3. Informe a condição de pescador"),
            QStringLiteral("*Arrendatário/ Comodatário/ Meeiro/ Parceiro/ Proprietário/"),
            QStringLiteral("3.1 Se o segurado for proprietário"),
            QStringLiteral("3.2 Qual o nome e CPF"),
            QStringLiteral("3.3 Informe a atividade pesqueira"),
            QStringLiteral("3.4 Informe se houve recolhimento"),
            QStringLiteral("3.5 Possui empregado(s)"),
            QStringLiteral("Carlos Ajudante"),
            QStringLiteral("4. Informe se exerce ou exerceu outra atividade"),
            QStringLiteral("* Pedreiro, carpinteiro, pintor, servidor público, entre outros."),
            QStringLiteral("4.1 Informe se recebe/recebeu outra renda"),
            QStringLiteral("Para exploração de atividade turística na propriedade"),
            QStringLiteral("4.2 Informe se participa de cooperativa:"),
            QStringLiteral("Declaro sob as penas previstas na legislação, que as informações "
                           "prestadas nesta declaração são verdadeiras, estando ciente das "
                           "penalidades do Art. 299 do Código Penal Brasileiro."),
            QStringLiteral("Santarém/PA, 01 de janeiro de 2025."),
            QStringLiteral("ASSINATURA DO SEGURADO/REQUERENTE"),
            QStringLiteral("POLEGAR DIREITO"),
            QStringLiteral("Art. 299 do Código Penal: Omitir,"),
        };
        qsizetype de = 0;
        for (const QString &parte : ordem) {
            const qsizetype onde = texto.indexOf(parte, de);
            QVERIFY2(onde >= 0, qPrintable(parte));
            // The search starts again past the match, so the test checks the order of the parts
            // and not only that they are present.
            de = onde + parte.size();
        }
    }

    // "Imprimir" opens the maximised preview of the member of `id_socio`
    // with the date of the screen; the saved PDF reads as the document.
    void autodeclaracaoPelaTela()
    {
        socioAtual(QStringLiteral("ana"));
        const QString pdf = m_pasta.filePath(QStringLiteral("autodeclaracao.pdf"));
        naTela<TForm39>(QStringLiteral("TForm39"), [&](TForm39 *tela) {
            QCOMPARE(tela->windowTitle(), QStringLiteral("Autodeclaração de Segurado Especial"));
            QCOMPARE(tela->nomeSocio()->text(), QStringLiteral("Ana Tapajós"));
            // The screen opens with today's date; it is changed before printing so that the place
            // line can be compared.
            QCOMPARE(tela->dataEmissao()->date(), QDate::currentDate());
            tela->dataEmissao()->setDate(QDate(2025, 1, 1));
            const Documento d = imprimir(tela, pdf);
            QCOMPARE(d.procurar(QStringLiteral("localdata")).value(0)->texto,
                     QStringLiteral("Santarém/PA, 01 de janeiro de 2025."));
        });
        // The PDF saved from the preview is checked as a reader would see it, pages joined and
        // blanks folded.
        const QString texto = simplificado(paginasDoPdf(pdf).join(QLatin1Char(' ')));
        for (const QString &parte :
             {QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL"),
              QStringLiteral("NOME: Ana Tapajós"), QStringLiteral("Cooperrativa de Crédito"),
              QStringLiteral("Santarém/PA, 01 de janeiro de 2025."), QStringLiteral("$1.234,50"),
              QStringLiteral("POLEGAR DIREITO")})
            QVERIFY2(texto.contains(parte), qPrintable(parte));
        // Pictures are kept only when NAVELO_CAPTURAS is set.
        capturarPagina(pdf, 1, QStringLiteral("autodeclaracao-1"));
        capturarPagina(pdf, 2, QStringLiteral("autodeclaracao-2"));
    }

    // --- residence and affiliation ---

    void residenciaComValoresVazios()
    {
        socioAtual(QStringLiteral("bruno"));
        // The ministry's text for "bruno", who has no phone, nationality or profession; only its
        // first paragraph is checked.
        const QString primeira = documentos::textoResidencia(*m_dm, Residencia::Ministerio).first();
        // No telephone: the placeholder goes, the blanks around it stay.
        QVERIFY2(primeira.endsWith(QStringLiteral("CEP , Telefone  e e-mai bruno@exemplo.com.br.")),
                 qPrintable(primeira));
        // No nationality or profession: the caption meets the comma.
        QVERIFY(primeira.contains(
            QStringLiteral("eu, Bruno Arapiuns, Nacionalidade: , estado civil: ")));
        QVERIFY(primeira.contains(QStringLiteral("Profissão: , inscrito(a)")));
        QVERIFY(primeira.contains(QStringLiteral("município de Santarém/PA")));
        const QStringList particular = documentos::textoResidencia(*m_dm, Residencia::Particular);
        QVERIFY(particular.first().startsWith(
            QStringLiteral("Eu, Bruno Arapiuns, inscrito(a) no CPF nº 529.982.247-25, RG , ")));
        // No placeholder marker may be left anywhere in the private variant's text.
        QVERIFY(!particular.join(QString()).contains(QLatin1Char('#')));
        // A value that holds a placeholder is printed as it is, not replaced again.
        QVERIFY(m_dm->tblsocio->edit());
        // Changes the current record without saving it. cancel runs before the check, so the edit
        // never outlives this test.
        m_dm->tblsocio->setValue(QStringLiteral("bairro"), QStringLiteral("Vila #CEP#"));
        const QString comMarcador =
            documentos::textoResidencia(*m_dm, Residencia::Ministerio).first();
        m_dm->tblsocio->cancel();
        QVERIFY2(comMarcador.contains(QStringLiteral("bairro Vila #CEP#, município")),
                 qPrintable(comMarcador));
    }

    // The option picks the variant: the private one has neither emblem nor
    // witness block; back to the ministry's, both return.
    void residenciaPelasVariantes()
    {
        socioAtual(QStringLiteral("ana"));
        const QString testemunhas =
            QStringLiteral("ASSINATURA A ROGO EM CASO DO INTERESSADO ANALFABETO E TESTEMUNHAS");
        const QString pdf = m_pasta.filePath(QStringLiteral("residencia.pdf"));
        naTela<TForm40>(QStringLiteral("TForm40"), [&](TForm40 *tela) {
            QCOMPARE(tela->dataEmissao()->date(), QDate::currentDate());
            QVERIFY(tela->opcaoMinisterio()->isChecked());
            tela->dataEmissao()->setDate(QDate(2024, 3, 5));
            // The ministry variant is printed first and saved as PDF; the two later prints only
            // check the document.
            Documento d = imprimir(tela, pdf);
            QCOMPARE(d.procurar(QStringLiteral("brasao")).size(), 1);
            QVERIFY(d.comTexto(testemunhas));
            QCOMPARE(d.procurar(QStringLiteral("titulo")).value(0)->texto,
                     QStringLiteral("DECLARAÇÃO DE RESIDÊNCIA"));
            QCOMPARE(d.procurar(QStringLiteral("localdata")).value(0)->texto,
                     QStringLiteral("Santarém/PA, 05 de março de 2024."));
            // Switching the option changes the next print without reopening the screen, and
            // switching back restores the coat of arms.
            tela->opcaoParticular()->click();
            d = imprimir(tela);
            QCOMPARE(d.procurar(QStringLiteral("brasao")).size(), 0);
            QVERIFY(!d.comTexto(testemunhas));
            QCOMPARE(d.procurar(QStringLiteral("titulo")).value(0)->texto,
                     QStringLiteral("DECLARAÇÃO DE RESIDÊNCIA / PESCA"));
            tela->opcaoMinisterio()->click();
            d = imprimir(tela);
            QCOMPARE(d.procurar(QStringLiteral("brasao")).size(), 1);
        });
        const QString texto = simplificado(paginasDoPdf(pdf).join(QLatin1Char(' ')));
        QVERIFY(texto.contains(QStringLiteral("Por ser verdade, assino esta declaração:")));
        QVERIFY(texto.contains(QStringLiteral("Assinatura do Pescador Profissional")));
        capturarPagina(pdf, 1, QStringLiteral("residencia-ministerio"));
    }

    // The coat of arms comes from the Logos folder beside the program; without
    // it the place stays empty and the rest prints.
    // Where the window is not maximised (a window system that ignores it,
    // or the person restoring it) the preview still fills most of the screen.
    void previaAbreComTamanhoDeLeitura()
    {
        socioAtual(QStringLiteral("ana"));
        const Documento d = documentos::filiacao(*m_dm, QDate(2024, 1, 1));
        // Only constructed, never shown. Its size must be at least three quarters of the screen's
        // available area in each direction.
        Previa previa(d, nullptr);
        const QSize tela = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(previa.width() >= tela.width() * 3 / 4 && previa.height() >= tela.height() * 3 / 4,
                 qPrintable(QStringLiteral("%1x%2 numa tela de %3x%4")
                                .arg(previa.width())
                                .arg(previa.height())
                                .arg(tela.width())
                                .arg(tela.height())));
    }

    void brasaoDaPastaLogos()
    {
        socioAtual(QStringLiteral("ana"));
        // The Logos folder beside the test's own executable. The test requires the image to be
        // absent at the start and removes what it adds.
        const QString pasta =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Logos"));
        const QString arquivo = QDir(pasta).filePath(documentos::kBrasao);
        QVERIFY(!QFile::exists(arquivo));
        const Elemento *sem = nullptr;
        Documento d = documentos::filiacao(*m_dm, QDate(2024, 1, 1));
        sem = d.procurar(QStringLiteral("brasao")).value(0);
        // With no image file the coat-of-arms element still exists, with a null picture, and the
        // rest of the document still prints.
        QVERIFY(sem && sem->figura.isNull());
        QVERIFY(d.comTexto(QStringLiteral("Santarém/PA, 01 de janeiro de 2024.")));
        QVERIFY(QDir().mkpath(pasta));
        // A 40×40 image under the coat-of-arms file name. The next build must carry it at that
        // size, so the image is read when a document is built and not only on the first build.
        QImage imagem(40, 40, QImage::Format_RGB32);
        imagem.fill(Qt::darkGreen);
        QVERIFY(imagem.save(arquivo));
        d = documentos::residencia(*m_dm, Residencia::Ministerio, QDate(2024, 1, 1));
        const Elemento *com = d.procurar(QStringLiteral("brasao")).value(0);
        QVERIFY(com && com->figura.size() == QSize(40, 40));
        // Removes the image and the folder so later runs again start without a coat of arms.
        QFile::remove(arquivo);
        QDir().rmdir(pasta);
    }

    void filiacaoComADataEscolhida()
    {
        socioAtual(QStringLiteral("ana"));
        const QString pdf = m_pasta.filePath(QStringLiteral("filiacao.pdf"));
        naTela<TForm41>(QStringLiteral("TForm41"), [&](TForm41 *tela) {
            QCOMPARE(tela->dataEmissao()->date(), QDate::currentDate());
            tela->dataEmissao()->setDate(QDate(2024, 3, 5));
            // Two prints from the same open screen; the second must show the newly chosen date.
            Documento d = imprimir(tela, pdf);
            QCOMPARE(d.procurar(QStringLiteral("localdata")).value(0)->texto,
                     QStringLiteral("Santarém/PA, 05 de março de 2024."));
            tela->dataEmissao()->setDate(QDate(2025, 1, 1));
            d = imprimir(tela);
            QCOMPARE(d.procurar(QStringLiteral("localdata")).value(0)->texto,
                     QStringLiteral("Santarém/PA, 01 de janeiro de 2025."));
        });
        const QString texto = simplificado(paginasDoPdf(pdf).join(QLatin1Char(' ')));
        for (const QString &parte :
             {QStringLiteral("DECLARAÇÃO DE FILIAÇÃO PARA PESCADOR OU PESCADORA PROFISSIONAL"),
              QStringLiteral("Eu, Ana Tapajós"), QStringLiteral("Colônia de Pescadores Z-20"),
              QStringLiteral("Presidente: Raimundo Nonato"),
              QStringLiteral("exerce atividade de PESCA PROFISSIONAL."),
              QStringLiteral("Assinatura do Presidente ou Responsável pela Entidade")})
            QVERIFY2(texto.contains(parte), qPrintable(parte));
        capturarPagina(pdf, 1, QStringLiteral("filiacao"));
    }

    // --- member card ---

    void matriculaEValidade_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("matricula");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QDate>("validade");
        // Id 7 pads to eight digits, and 365 days from 10/01/2024 is 09/01/2025.
        QTest::newRow("7, 365 dias") << 7 << QStringLiteral("00000007") << 365 << QDate(2025, 1, 9);
        // With 0 days the validity equals the emission date.
        QTest::newRow("12345678, sem validade")
            << 12345678 << QStringLiteral("12345678") << 0 << QDate(2024, 1, 10);
    }
    void matriculaEValidade()
    {
        QFETCH(int, id);
        QFETCH(QString, matricula);
        QFETCH(int, dias);
        QFETCH(QDate, validade);
        // Reads the member with this id from the data module; c must hold a card.
        const auto c = documentos::cartao(*m_dm, id, QDate(2024, 1, 10), dias);
        QVERIFY(c);
        QCOMPARE(c->matricula, matricula);
        QCOMPARE(c->validadecart, validade);
        // The card document must show the Cartao's matrícula, and its validity as dd/MM/yyyy.
        const Documento d = documentos::carteiras(*m_dm, {*c});
        QCOMPARE(d.procurar(QStringLiteral("matricula")).value(0)->texto, matricula);
        QCOMPARE(d.procurar(QStringLiteral("validadecart")).value(0)->texto,
                 validade.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Boxes at their places on the card, three cards a page.
    void cartoesNasPosicoes()
    {
        const auto c = documentos::cartao(*m_dm, 7, QDate(2024, 1, 10), 365);
        QVERIFY(c);
        // Four copies of one card: three on page 1 and one on page 2.
        const Documento d = documentos::carteiras(*m_dm, {*c, *c, *c, *c});
        QCOMPARE(d.paginas.size(), 2);
        struct Caixa
        {
            const char *nome;
            QRectF area;
        };
        // Each box's place on a card at the top of a page, before the margin. The back starts near
        // the left edge and the front at x 100.5.
        const QList<Caixa> caixas = {
            {"verso", {3.4, 2.4, 93.9, 68.3}},
            {"caixa.matricula", {5.6, 5.8, 25.7, 7.7}},
            {"caixa.nlocaltrabalho", {32.5, 5.8, 61.4, 7.7}},
            {"caixa.rgp", {5.6, 15.6, 25.7, 7.7}},
            {"caixa.emissaorgp", {32.8, 15.6, 24.1, 7.7}},
            {"caixa.pis", {58.2, 15.6, 35.7, 7.7}},
            {"caixa.ntiposocio", {5.6, 26.2, 54.0, 7.7}},
            {"caixa.cei", {5.6, 37.0, 45.0, 7.7}},
            {"caixa.nit", {52.4, 37.0, 41.5, 7.7}},
            {"caixa.filiacao", {5.6, 47.1, 88.4, 11.9}},
            {"caixa.dtemissao", {5.6, 61.1, 25.9, 7.7}},
            {"frente", {100.5, 2.4, 93.9, 68.3}},
            {"logo", {105.6, 6.6, 19.1, 14.0}},
            {"caixa.nome", {105.6, 22.0, 86.5, 7.7}},
            {"foto", {105.6, 30.4, 28.0, 31.0}},
            {"caixa.cpf", {134.1, 31.2, 31.2, 7.7}},
            {"caixa.datanasc", {166.2, 31.2, 25.9, 7.7}},
            {"caixa.nprofissao", {134.1, 40.5, 57.9, 7.7}},
            {"caixa.datacadastro", {134.1, 50.3, 27.8, 7.7}},
            {"caixa.validadecart", {164.0, 50.3, 27.8, 7.7}},
        };
        for (const Caixa &caixa : caixas) {
            const QList<const Elemento *> achados = d.procurar(QString::fromLatin1(caixa.nome));
            QCOMPARE(achados.size(), 4);
            for (int i = 0; i < 4; ++i) {
                // Card i on its page moves down 73 units for each place (i % 3), so the fourth
                // card sits where the first does, but on page 2.
                const QRectF esperado = caixa.area.translated(kMargem, kMargem + 73.0 * (i % 3));
                const QRectF r = achados[i]->area;
                // Each of x, y, width and height must be within 0.1 of the expected value.
                QVERIFY2(qAbs(r.x() - esperado.x()) < 0.1 && qAbs(r.y() - esperado.y()) < 0.1 &&
                             qAbs(r.width() - esperado.width()) < 0.1 &&
                             qAbs(r.height() - esperado.height()) < 0.1,
                         caixa.nome);
            }
        }
        // Page 1 holds three cards and page 2 one, each card with the same set of elements.
        QCOMPARE(d.paginas[0].elementos.size(), 3 * d.paginas[1].elementos.size());
        QCOMPARE(d.procurar(QStringLiteral("nlocaltrabalho")).value(0)->texto,
                 QStringLiteral("Rio Tapajós"));
        QCOMPARE(d.procurar(QStringLiteral("pai")).value(0)->texto,
                 QStringLiteral("Pedro de Souza"));
        QCOMPARE(d.procurar(QStringLiteral("enderecosindicato")).value(0)->texto,
                 QStringLiteral("Av. Tapajós, 100 - Centro"));
        QCOMPARE(d.procurar(QStringLiteral("cidadesindicato")).value(0)->texto,
                 QStringLiteral("Santarém/PA"));
        // Without birth date or RGP issue date those boxes print empty.
        QCOMPARE(d.procurar(QStringLiteral("datanasc")).value(0)->texto, QString());
        QCOMPARE(d.procurar(QStringLiteral("emissaorgp")).value(0)->texto, QString());
    }

    // The longest values the member table holds print whole on the card, in a
    // smaller type where the usual one would be cut at the box's side.
    void cartaoComValoresLongos()
    {
        // A card filled in by hand with long values, built without the database.
        documentos::Cartao k;
        k.matricula = QStringLiteral("00000012");
        k.nome = QStringLiteral("Maria das Graças Tapajós de Albuquerque Nascimento Figueired");
        k.rgp = QStringLiteral("PA-00012345678901234");
        k.pai = QStringLiteral("Joaquim Nascimento Figueiredo de Albuquerque Sobrinho Neto");
        k.mae = QStringLiteral("Francisca das Chagas Tapajós de Albuquerque Figueiredo Mend");
        k.nprofissao = QStringLiteral("Pescador artesanal de peixes e camarões de água doce");
        k.nlocaltrabalho = QStringLiteral("Baía do Guajará e furos do Rio Guamá");
        k.ntiposocio = QStringLiteral("Efetivo");
        const Documento d = documentos::carteiras(*m_dm, {k});
        for (const char *nome : {"nome", "rgp", "pai", "mae", "nprofissao", "nlocaltrabalho",
                                 "ntiposocio", "sindicato", "enderecosindicato"}) {
            const Elemento *e = d.procurar(QString::fromLatin1(nome)).value(0);
            QVERIFY2(e, nome);
            // The text measured in its own font must fit the box's width, with 0.01 to spare for
            // rounding.
            QVERIFY2(relatorio::larguraDoTexto(e->texto, e->fonte) <= e->area.width() + 0.01,
                     qPrintable(QStringLiteral("%1: \"%2\" em %3 pt")
                                    .arg(QString::fromLatin1(nome), e->texto,
                                         QString::number(e->fonte.pontos))));
        }
        // The long name is shown whole, so fitting happens by smaller type and never by cutting
        // the text.
        QCOMPARE(d.procurar(QStringLiteral("nome")).value(0)->texto, k.nome);
        // A value that fits keeps the card's usual type.
        QCOMPARE(d.procurar(QStringLiteral("ntiposocio")).value(0)->fonte.pontos, 9.0);
        QVERIFY(d.procurar(QStringLiteral("nome")).value(0)->fonte.pontos < 9.0);
    }

    // The batch: "Adicionar" with the validity read when the screen opened,
    // the same member twice, "<<" on the grid's row and on an empty batch.
    void loteDeCartoes()
    {
        socioAtual(QStringLiteral("sete"));
        const QString pdf = m_pasta.filePath(QStringLiteral("carteiras.pdf"));
        naTela<TForm48>(QStringLiteral("TForm48"), [&](TForm48 *tela) {
            QCOMPARE(tela->windowTitle(), QStringLiteral("Carteira de Sócio"));
            QCOMPARE(tela->botaoRemover()->toolTip(),
                     QStringLiteral("Remove sócio da lista para emissão de carteira"));
            tela->botaoRemover()->click(); // empty batch: nothing happens
            QVERIFY(tela->lote().isEmpty());
            // The date is set before Adicionar; the validity uses the days read when the screen
            // opened.
            tela->dataEmissao()->setDate(QDate(2024, 1, 10));
            tela->botaoAdicionar()->click();
            // Adding the same member twice is accepted and gives two rows.
            tela->botaoAdicionar()->click();
            QCOMPARE(tela->lote().size(), 2);
            // Column 0 holds the matrícula and column 3 the validity: 09/01/2025 for 365 days from
            // 10/01/2024.
            QCOMPARE(tela->grade()->item(0, 0)->text(), QStringLiteral("00000007"));
            QCOMPARE(tela->grade()->item(1, 3)->text(), QStringLiteral("09/01/2025"));
            // Removing the selected row leaves one card in both the batch and the grid.
            tela->grade()->selectRow(0);
            tela->botaoRemover()->click();
            QCOMPARE(tela->lote().size(), 1);
            QCOMPARE(tela->grade()->rowCount(), 1);
            capturarTela(tela, QStringLiteral("TForm48-lote"));
            const Documento d = imprimir(tela, pdf);
            QCOMPARE(d.procurar(QStringLiteral("nome")).size(), 1);
            // Two presses empty the batch; any further press changes nothing.
            tela->botaoRemover()->click();
            tela->botaoRemover()->click();
            QVERIFY(tela->lote().isEmpty());
            QCOMPARE(imprimir(tela).paginas.size(), 0); // no card
        });
        // Nothing in the batch steps may raise a message.
        QVERIFY(m_mensagens.isEmpty());
        const QString texto = simplificado(paginasDoPdf(pdf).join(QLatin1Char(' ')));
        for (const QString &parte :
             {QStringLiteral("MATRÍCULA"), QStringLiteral("00000007"),
              QStringLiteral("Sete de Souza"), QStringLiteral("09/01/2025"),
              QStringLiteral("Colônia de Pescadores Z-20"), QStringLiteral("12.345.678/0001-90"),
              QStringLiteral("ASSINATURA DO SÓCIO")})
            QVERIFY2(texto.contains(parte), qPrintable(parte));
        capturarPagina(pdf, 1, QStringLiteral("carteira"));
    }

    // The member screen's document buttons open these screens over the member on it.
    void botoesDaTelaDeSocios()
    {
        socioAtual(QStringLiteral("bruno"));
        // id_socio is cleared, so the member shown comes from the member screen over tblsocio,
        // which is placed on "bruno".
        sessao().id_socio = 0;
        TForm10 tela(m_dm);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        for (const char *classe :
             {"TForm39", "TForm40", "TForm41", "TForm42", "TForm44", "TForm45", "TForm48"}) {
            QPushButton *botao = tela.botaoTela(QString::fromLatin1(classe));
            QVERIFY2(botao && botao->isEnabled(), classe);
            QString nome;
            // Each document dialog's object name is its class name without the leading T, for
            // example TForm39 becomes Form39.
            const QByteArray objeto = QByteArray(classe).replace("TForm", "Form");
            QStringList ordem; // what each stop of Tab shows (the screen is gone after)
            quandoAbrir(objeto.constData(), [&nome, &ordem](QDialog *d) {
                nome = static_cast<TelaDocumento *>(d)->nomeSocio()->text();
                // Walks the focus chain once, from the dialog back to itself, and records the text
                // of each visible, enabled widget that Tab can reach.
                for (QWidget *w = d->nextInFocusChain(); w != d; w = w->nextInFocusChain())
                    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
                        ordem << w->property("text").toString();
            });
            botao->click();
            QCOMPARE(nome, QStringLiteral("Bruno Arapiuns"));
            // Tab goes through the screen's own inputs before "Imprimir" and "Fecha".
            QVERIFY2(ordem.size() >= 2, classe);
            // Imprimir and Fecha must be the last two Tab stops, after the screen's own inputs.
            QCOMPARE(ordem.last(), QStringLiteral("Fecha"));
            QCOMPARE(ordem[ordem.size() - 2], QStringLiteral("Imprimir"));
        }
    }

    // "Busca" opens the member search; the member chosen there becomes the
    // screen's member.
    void buscaTrocaOSocio()
    {
        socioAtual(QStringLiteral("ana"));
        naTela<TForm41>(QStringLiteral("TForm41"), [this](TForm41 *tela) {
            QCOMPARE(tela->nomeSocio()->text(), QStringLiteral("Ana Tapajós"));
            quandoAbrir("Form20", [](QDialog *d) {
                auto *busca = static_cast<TForm20 *>(d);
                // A lower-case filter must match exactly one row, the one for "bruno".
                busca->filtro()->setText(QStringLiteral("arapiuns"));
                QCOMPARE(busca->modelo()->rowCount(), 1);
                // Choosing row 0 must make that member current both on the screen and in tblsocio.
                busca->escolher(0);
            });
            tela->botaoBusca()->click();
            QCOMPARE(tela->nomeSocio()->text(), QStringLiteral("Bruno Arapiuns"));
            QCOMPARE(m_dm->tblsocio->currentId(), m_socios.value(QStringLiteral("bruno")));
        });
    }

    // No member on screen (or no such member): "Adicionar" does nothing.
    void adicionarSemSocio()
    {
        // No member has this id, so the screen shows no name and Adicionar adds nothing.
        sessao().id_socio = 999999;
        naTela<TForm48>(QStringLiteral("TForm48"), [](TForm48 *tela) {
            QVERIFY(tela->nomeSocio()->text().isEmpty());
            tela->botaoAdicionar()->click();
            QVERIFY(tela->lote().isEmpty());
        });
    }
};

// A full widget application, because the screens and the preview are widgets shown on screen.
QTEST_MAIN(TestDocumentos)
#include "tst_documentos.moc"
