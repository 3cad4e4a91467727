/*
 * Qt Test suite for three member documents: the closed-season request (TForm42,
 * documentos::seguroDefeso), the fisher-licence form (TForm44, documentos::licenca) and the
 * representation term (TForm45, documentos::representacao). Each document is checked three ways:
 * as a computed Documento, through its screen, and as PDF text. initTestCase must run first. It
 * creates a fresh database, seeds the entity parameters, vessel types and four members keyed
 * "rosa", "um", "terra" and "hash", then opens the screen module that every later test reads
 * through m_dm. Each test picks its member with socioAtual. Screen tests drive dialogs by
 * registering a quandoAbrir callback before the click that opens them. cleanupTestCase releases
 * the screens and closes the module and database.
 */
#include "apoiodocumentos.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "documentos.h"
#include "membersearch.h"
#include "pdftexto.h"
#include "previa.h"
#include "requerimentostelas.h"
#include "sessao.h"
#include "telas.h"
#include "telasdeteste.h"
#include "telasdocumentos.h"
#include "testdb.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;
using relatorio::Documento;

namespace {

// Connection name shared by every insert, the module opened in initTestCase and its teardown.
const QString kConn = QStringLiteral("tst_requerimentos");

// "marcado"/"vazio" for a check box, "=text" for a text element.
QString estado(const Documento &d, const QString &nome)
{
    // Only the first element with this name is examined, even where a document holds several (the
    // term has two "localdata").
    const QList<const relatorio::Elemento *> e = d.procurar(nome);
    // A missing element yields "(sem name)", so the comparison fails with a readable value instead
    // of crashing on an empty list.
    if (e.isEmpty())
        return QStringLiteral("(sem %1)").arg(nome);
    // Check boxes report only their ticked state, so their text never takes part in the
    // comparison.
    if (e.first()->tipo == relatorio::Tipo::Marca)
        return e.first()->marcado ? QStringLiteral("marcado") : QStringLiteral("vazio");
    // The '=' prefix keeps an empty text ("=") distinct from a missing element and from the
    // check-box words.
    return QLatin1Char('=') + e.first()->texto;
}

} // namespace

// The closed-season request, the fisher-licence form and the representation
// term, computed and through their screens.
class TestRequerimentos : public QObject
{
    Q_OBJECT

    QString m_db;
    // Created by abrirModuloDeTelas in initTestCase and closed and nulled in cleanupTestCase;
    // every document builder and screen in the tests reads the current member and parameters from
    // it.
    TDM *m_dm = nullptr;
    // Holds the written PDFs; its validity is verified in initTestCase before any test writes into
    // it.
    QTemporaryDir m_pasta;
    // Member ids by key, filled in initTestCase and looked up by socioAtual; an unknown key gives
    // id 0.
    QHash<QString, int> m_socios;
    // Indices 0, 1, 2 are Canoa, Rabeta and Barco a motor, in the order they were inserted.
    QList<int> m_tipos; // vessel types, in id order

    // Returns whatever inserirLinha returns for the row; the UPDATE of parametros ignores it.
    int inserir(const QString &sql, const QVariantList &valores = {})
    {
        return inserirLinha(kConn, sql, valores);
    }

    // Returns the new member id, which the callers store in m_socios.
    int socio(const QString &nome, const QVariantMap &valores)
    {
        return inserirSocio(kConn, nome, valores);
    }

    // One embarcasocio row links a member to a vessel type with its tonnage; a member can have one
    // row per type.
    void barco(int socio, int tipo, double arqueacao)
    {
        inserir(QStringLiteral("INSERT INTO embarcasocio (socio, embarcacao, arqueacao) VALUES "
                               "(?,?,?)"),
                {socio, tipo, arqueacao});
    }

    // Makes a member current in two places: tblsocio is cancelled, then positioned on the member's
    // id, and sessao().id_socio is set to the same id so documents and screens agree. QVERIFY2
    // returns only from this helper, so a failed locate marks the test failed but leaves the
    // session id unchanged.
    void socioAtual(const QString &chave)
    {
        m_dm->tblsocio->cancel();
        QVERIFY2(m_dm->tblsocio->locate(m_socios.value(chave)), qPrintable(chave));
        sessao().id_socio = m_socios.value(chave);
    }

    // Registers the preview callback before clicking "Imprimir". The callback copies the preview's
    // document and captures a screenshot named after the screen's objectName. If no preview opens,
    // the default-constructed Documento is returned.
    Documento imprimir(TelaDocumento *tela)
    {
        Documento visto;
        quandoAbrir("Previa", [&](QDialog *d) {
            visto = static_cast<Previa *>(d)->documento();
            capturarTela(d, QStringLiteral("previa-") + tela->objectName());
        });
        tela->botaoImprimir()->click();
        return visto;
    }

    void escolherNaBusca(TelaDocumento *tela, const QString &filtro)
    {
        // The filter must narrow the search list to exactly one row, which is then chosen; the
        // filter text is captured by value for the callback.
        quandoAbrir("Form20", [filtro](QDialog *d) {
            auto *busca = static_cast<TForm20 *>(d);
            busca->filtro()->setText(filtro);
            QCOMPARE(busca->modelo()->rowCount(), 1);
            busca->escolher(0);
        });
        // The click opens the search dialog that the callback above fills in and closes with a
        // choice.
        tela->botaoBusca()->click();
    }

    // Writes the document as PDF and returns its pages' text.
    QStringList pdf(const Documento &d, const QString &nome)
    {
        // The file is named after the caller's name, so a later capturarPagina on another page
        // (licencaNoPdf) can reopen it.
        const QString arquivo = m_pasta.filePath(nome + QStringLiteral(".pdf"));
        QString erro;
        // A write failure only logs a warning; the page capture and text extraction below still
        // run on the same path.
        if (!relatorio::gravarPdf(d, arquivo, &erro))
            qWarning("%s", qPrintable(erro));
        capturarPagina(arquivo, 1, nome);
        return paginasDoPdf(arquivo);
    }

private slots:
    void initTestCase()
    {
        // Stops the suite here when NAVELO_REQUIRE_DB's condition fails, before any database is
        // created.
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        m_db = TestServer::uniqueName(QStringLiteral("navreq"));
        // Builds the schema in the freshly named database; outcome.error explains a failure.
        const auto outcome =
            DatabaseCreator(navelo::testing::binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // Every insert below uses this connection, opened under kConn.
        TestServer::connect(m_db, kConn);

        // The single city shared by all members through belemPa; it appears in the "Belém/PA, ..."
        // place-and-date lines.
        const int belem = inserir(QStringLiteral("INSERT INTO cidade (cidade) VALUES (?)"),
                                  {QStringLiteral("Belém")});
        // UF rows are not inserted here, so PA's id is read back from what the database creator
        // left in uf.
        const int pa =
            TestServer::scalar(m_db, QStringLiteral("SELECT id FROM uf WHERE uf = 'PA'")).toInt();
        // No WHERE clause, so every parametros row gets the entity name and CNPJ that TForm42
        // pre-fills and the term prints.
        inserir(
            QStringLiteral("UPDATE parametros SET sindicato = ?, cnpj = ?"),
            {QStringLiteral("Colônia de Pescadores Z-10"), QStringLiteral("12.345.678/0001-90")});
        // Inserted in this order so m_tipos[0..2] are Canoa, Rabeta and Barco a motor.
        for (const char *t : {"Canoa", "Rabeta", "Barco a motor"})
            m_tipos << inserir(QStringLiteral("INSERT INTO tipoembarca (tipoembarca) VALUES (?)"),
                               {QString::fromUtf8(t)});
        // Each call inserts a new nationality row; the spellings "brasileiro", "Brasileira" and
        // "Peruana" drive the nationality cases of licenca_data.
        auto nacionalidade = [this](const char *n) {
            return inserir(QStringLiteral("INSERT INTO nacionalidade (nacionalidade) VALUES (?)"),
                           {QString::fromUtf8(n)});
        };
        // Base fields every member gets, so each place-and-date line reads Belém/PA.
        const QVariantMap belemPa = {{QStringLiteral("cidade"), belem}, {QStringLiteral("uf"), pa}};

        // The fully filled member: RG, RGP, address, schooling 5, sex F, embarked, not affiliated,
        // fish and river; most of the licence and term expectations come from her.
        QVariantMap rosa = belemPa;
        rosa.insert({{QStringLiteral("cpf"), QStringLiteral("111.444.777-35")},
                     {QStringLiteral("rg"), QStringLiteral("1234567")},
                     {QStringLiteral("rgp"), QStringLiteral("PA-0001")},
                     {QStringLiteral("ufrgp"), pa},
                     {QStringLiteral("ufrg"), pa},
                     {QStringLiteral("mae"), QStringLiteral("Maria Rosa")},
                     {QStringLiteral("endereco"), QStringLiteral("Rua da Marinha")},
                     {QStringLiteral("numero"), QStringLiteral("12")},
                     {QStringLiteral("bairro"), QStringLiteral("Cidade Velha")},
                     {QStringLiteral("cep"), QStringLiteral("66020-000")},
                     {QStringLiteral("nacionalidade"), nacionalidade("brasileiro")},
                     {QStringLiteral("naturalizado"), QStringLiteral("S")},
                     {QStringLiteral("sexo"), QStringLiteral("F")},
                     {QStringLiteral("embarcado"), QStringLiteral("E")},
                     {QStringLiteral("categoria"), QStringLiteral("P")},
                     {QStringLiteral("filiado"), QStringLiteral("N")},
                     {QStringLiteral("grauinstrucao"), 5},
                     {QStringLiteral("peixe"), QStringLiteral("S")},
                     {QStringLiteral("rio"), QStringLiteral("S")}});
        // The chained assignment stores the id in m_socios and keeps it in r for the vessel rows.
        const int r = m_socios[QStringLiteral("rosa")] =
            socio(QStringLiteral("Rosa Guajará"), rosa);
        // Inserted out of type order: the lines follow the types.
        barco(r, m_tipos[1], 2.5);
        // Tonnage 1234.5 is what licence case "milhar e decimais" expects as "1.234,50": thousands
        // dot, decimal comma, two decimals.
        barco(r, m_tipos[2], 1234.5);
        barco(r, m_tipos[0], 1);

        QVariantMap um = belemPa;
        um.insert({{QStringLiteral("cpf"), QStringLiteral("529.982.247-25")},
                   {QStringLiteral("rgp"), QStringLiteral("PA-0002")},
                   {QStringLiteral("nacionalidade"), nacionalidade("Brasileira")},
                   {QStringLiteral("embarcado"), QStringLiteral("E")},
                   {QStringLiteral("sexo"), QStringLiteral("M")}});
        // The inner assignment stores the member's id in m_socios before it is passed to barco.
        barco(m_socios[QStringLiteral("um")] = socio(QStringLiteral("Ulisses Barco Um"), um),
              m_tipos[0], 7.25);

        // Ashore member ("D"), foreign, affiliated to type "C" and with no sex set; the licence
        // must leave both vessel lines empty despite his three vessels.
        QVariantMap terra = belemPa;
        terra.insert({{QStringLiteral("cpf"), QStringLiteral("935.411.347-80")},
                      {QStringLiteral("nacionalidade"), nacionalidade("Peruana")},
                      {QStringLiteral("estrangeiro"), QStringLiteral("S")},
                      {QStringLiteral("embarcado"), QStringLiteral("D")},
                      {QStringLiteral("filiado"), QStringLiteral("S")},
                      {QStringLiteral("tipofiliado"), QStringLiteral("C")}});
        const int t = m_socios[QStringLiteral("terra")] =
            socio(QStringLiteral("Teodoro Terra Firme"), terra);
        // One vessel of each type, each with tonnage 3.
        for (int tipo : m_tipos)
            barco(t, tipo, 3);

        // Member with only a CPF: no RG, RGP or address, which gives the empty slots in the "sem
        // RG" term case.
        QVariantMap hash = belemPa;
        hash.insert({{QStringLiteral("cpf"), QStringLiteral("390.533.447-05")}});
        // The literal "#CPF#" in the name checks that a value holding a marker is printed as is,
        // not substituted again.
        m_socios[QStringLiteral("hash")] = socio(QStringLiteral("José #CPF# Cardoso"), hash);

        QString falha;
        // Opens the data module on kConn with the test object as parent; the failure text lands in
        // falha.
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        // Registers the document screens so naTela can open TForm42, TForm44 and TForm45 by name.
        registrarTelasDocumentos();
        // Positions the parameters table on its first row, the one carrying the entity name and
        // CNPJ.
        m_dm->tblparametros->first();
    }

    void cleanupTestCase()
    {
        // Screens go first, since they use the module closed on the next line.
        Telas::liberarTodas();
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    // --- closed-season request ---

    // The screen's pre-fills, typed data kept through "Busca", an edited
    // owner CPF, and a member without RGP.
    void seguroDefesoNaTela()
    {
        // The pre-fills below are Rosa's RGP and UF, her CPF as owner, and the entity data from
        // parametros.
        socioAtual(QStringLiteral("rosa"));
        naTela<TForm42>(QStringLiteral("TForm42"), [this](TForm42 *tela) {
            capturarTela(tela, QStringLiteral("TForm42"));
            QCOMPARE(tela->windowTitle(),
                     QStringLiteral("Requerimento de Seguro Desemprego - Pescador Artesanal"));
            // "AB" starts empty even though Rosa has vessels.
            const QList<std::pair<const char *, QString>> preenchidos = {
                {"Nº RGP", QStringLiteral("PA-0001")},
                {"UF", QStringLiteral("PA")},
                {"CPF Proprietário", QStringLiteral("111.444.777-35")},
                {"Entidade", QStringLiteral("Colônia de Pescadores Z-10")},
                {"CNPJ nº", QStringLiteral("12.345.678/0001-90")},
                {"AB", QString()}};
            for (const auto &[rotulo, valor] : preenchidos)
                QCOMPARE(tela->texto(QString::fromUtf8(rotulo))->text(), valor);
            // All five date fields start on today's date.
            for (const char *rotulo :
                 {"Data da Publicação", "1º Período (Início)", "1º Período (Fim)",
                  "2º Período (Início)", "2º Período (Fim)"})
                QCOMPARE(tela->data(QString::fromUtf8(rotulo))->date(), QDate::currentDate());

            // Enter goes down the inputs in the order shown, then to "Imprimir".
            QVERIFY(QTest::qWaitForWindowActive(tela));
            // Each pair is a field and the widget that must have focus after Return, covering date
            // fields, a jump across columns and the last input leading to "Imprimir".
            const QList<std::pair<QWidget *, QWidget *>> enter = {
                {tela->texto(QStringLiteral("Nº Publicação")),
                 tela->data(QStringLiteral("Data da Publicação"))},
                {tela->texto(QStringLiteral("Espécies capturadas proibidas")),
                 tela->texto(QStringLiteral("Nº RGP"))},
                {tela->texto(QStringLiteral("CNPJ nº")), tela->botaoImprimir()}};
            for (const auto &[de, para] : enter) {
                de->setFocus();
                // The key goes to the focused widget, so the check sees the screen's own Return
                // handling.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), para);
            }

            tela->texto(QStringLiteral("Nº Publicação"))->setText(QStringLiteral("Portaria 85"));
            tela->texto(QStringLiteral("AB"))->setText(QStringLiteral("4,2"));
            tela->data(QStringLiteral("1º Período (Início)"))->setDate(QDate(2024, 11, 15));
            tela->texto(QStringLiteral("CPF Proprietário"))
                ->setText(QStringLiteral("529.982.247-25"));
            // The emission date 2024-03-05 prints as "Belém/PA, 05 de março de 2024."
            tela->dataEmissao()->setDate(QDate(2024, 3, 5));
            Documento d = imprimir(tela);
            // The printed owner CPF is the edited one, while the requester's CPF stays Rosa's.
            QCOMPARE(estado(d, QStringLiteral("barco.cpfproprietario")),
                     QStringLiteral("=CPF Proprietário 529.982.247-25"));
            QCOMPARE(estado(d, QStringLiteral("requerente.cpf")),
                     QStringLiteral("=CPF: 111.444.777-35"));
            QCOMPARE(estado(d, QStringLiteral("defeso.inicio1")), QStringLiteral("=15/11/2024"));
            QCOMPARE(estado(d, QStringLiteral("localdata")),
                     QStringLiteral("=Belém/PA, 05 de março de 2024."));

            // The search closed without a choice: the edited owner CPF stays.
            quandoAbrir("Form20", [](QDialog *) {});
            tela->botaoBusca()->click();
            QCOMPARE(tela->texto(QStringLiteral("CPF Proprietário"))->text(),
                     QStringLiteral("529.982.247-25"));

            // Another member, without RGP: the vessel's member data follow
            // him, what was typed stays.
            escolherNaBusca(tela, QStringLiteral("cardoso"));
            QCOMPARE(tela->texto(QStringLiteral("Nº RGP"))->text(), QString());
            QCOMPARE(tela->texto(QStringLiteral("CPF Proprietário"))->text(),
                     QStringLiteral("390.533.447-05"));
            QCOMPARE(tela->texto(QStringLiteral("Nº Publicação"))->text(),
                     QStringLiteral("Portaria 85"));
            QCOMPARE(tela->texto(QStringLiteral("AB"))->text(), QStringLiteral("4,2"));
            QCOMPARE(tela->data(QStringLiteral("1º Período (Início)"))->date(),
                     QDate(2024, 11, 15));
            d = imprimir(tela);
            // With no RGP only the label is printed.
            QCOMPARE(estado(d, QStringLiteral("barco.rgp")), QStringLiteral("=Nº RGP:"));
            QCOMPARE(estado(d, QStringLiteral("defeso.publicacao")),
                     QStringLiteral("=Nº publicação: Portaria 85"));
            QCOMPARE(d.paginas.size(), 1);
        });
        // naTela leaves TForm42 closed once its callback returns.
        QVERIFY(!Telas::aberta(QStringLiteral("TForm42")));
    }

    void seguroDefesoNoPdf()
    {
        socioAtual(QStringLiteral("rosa"));
        // Builds the request data straight from the module for the current member, with 2024-11-01
        // as the date argument; only the species are overridden.
        documentos::DadosDefeso dados = documentos::dadosDefeso(*m_dm, QDate(2024, 11, 1));
        dados.especies = QStringLiteral("Pirarucu, Tambaqui");
        const QStringList paginas = pdf(documentos::seguroDefeso(*m_dm, dados, QDate(2024, 3, 5)),
                                        QStringLiteral("seguro-defeso"));
        QCOMPARE(paginas.size(), 1);
        // Parts are matched with contains on the simplified page text, so line breaks in the PDF
        // do not split them.
        const QString texto = simplificado(paginas.first());
        for (const QString &parte :
             {QStringLiteral("REQUERIMENTO AO INSS"),
              QStringLiteral("Nome do requerente: Rosa Guajará"),
              QStringLiteral("Espécies capturadas proibidas: Pirarucu, Tambaqui"),
              QStringLiteral("I - Sou pescador profissional"),
              QStringLiteral("IX - Todas as informações prestadas são verdadeiras."),
              QStringLiteral("Polegar Direito"), QStringLiteral("Belém/PA, 05 de março de 2024."),
              QStringLiteral("ligue para 135.")})
            QVERIFY2(texto.contains(parte), qPrintable(parte));
    }

    // Values as long as the member table and the screen let them be print
    // whole inside their places on the request.
    void seguroDefesoComValoresLongos()
    {
        // The fields are overridden with long values: a 20-character RGP, a full state name and a
        // two-digit crew count.
        socioAtual(QStringLiteral("rosa"));
        documentos::DadosDefeso dados = documentos::dadosDefeso(*m_dm, QDate(2024, 11, 1));
        dados.rgp = QStringLiteral("PA-00012345678901234");
        dados.uf = QStringLiteral("Rio Grande do Norte");
        dados.tripulantes = QStringLiteral("12");
        dados.cpfProprietario = QStringLiteral("111.444.777-35");
        const Documento d = documentos::seguroDefeso(*m_dm, dados, QDate(2024, 3, 5));
        for (const char *nome :
             {"barco.rgp", "barco.uf", "barco.tripulantes", "barco.cpfproprietario"}) {
            const relatorio::Elemento *e = d.procurar(QString::fromLatin1(nome)).value(0);
            QVERIFY2(e, nome);
            double largura = 0;
            // Width is measured per run with that run's bold flag, since one element can mix a
            // bold label and a plain value.
            for (const relatorio::Trecho &t : e->trechos) {
                relatorio::Fonte f = e->fonte;
                f.negrito = t.negrito;
                largura += relatorio::larguraDoTexto(t.texto, f);
            }
            // The 0.01 pt tolerance absorbs rounding in the width sum; the message shows the text
            // and the font size it ended up with.
            QVERIFY2(largura <= e->area.width() + 0.01,
                     qPrintable(QStringLiteral("%1: \"%2\" em %3 pt")
                                    .arg(QString::fromLatin1(nome), e->texto,
                                         QString::number(e->fonte.pontos))));
        }
        // The RGP must still end with the full value, not with a cut one.
        QVERIFY(d.procurar(QStringLiteral("barco.rgp")).value(0)->texto.endsWith(dados.rgp));
    }

    // --- fisher-licence form ---

    void licenca_data()
    {
        QTest::addColumn<QString>("socio");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("esperado");
        // Each row gives a member key, an element name and its expected estado() result:
        // "marcado", "vazio" or "=" followed by the text.
        auto linha = [](const char *caso, const char *s, const char *e, const char *v) {
            QTest::newRow(caso) << QString::fromUtf8(s) << QString::fromUtf8(e)
                                << QString::fromUtf8(v);
        };
        // Terra is ashore, so "Desembarcado" is ticked and both vessel lines stay empty even
        // though he has three vessels.
        linha("D com três barcos: Desembarcado", "terra", "forma.desembarcado", "marcado");
        linha("D com três barcos: linha 1 vazia", "terra", "embarcacao1.nome", "=");
        linha("D com três barcos: linha 2 vazia", "terra", "embarcacao2.ab", "=");
        linha("E com um barco: linha 1", "um", "embarcacao1.nome", "=Canoa");
        linha("E com um barco: RGP do sócio", "um", "embarcacao1.rgp", "=PA-0002");
        linha("E com um barco: AB formatada", "um", "embarcacao1.ab", "=7,25");
        linha("E com um barco: linha 2 vazia", "um", "embarcacao2.nome", "=");
        linha("E com três: o último tipo primeiro", "rosa", "embarcacao1.nome", "=Barco a motor");
        linha("E com três: milhar e decimais", "rosa", "embarcacao1.ab", "=1.234,50");
        linha("E com três: linha 2 o tipo antes", "rosa", "embarcacao2.nome", "=Rabeta");
        linha("E com três: linha 2 sem RGP", "rosa", "embarcacao2.rgp", "=");
        // Nationality is ticked as Brazilian for "brasileiro" and "Brasileira" alike, but not for
        // "Peruana".
        linha("brasileiro minúsculo", "rosa", "nacionalidade.brasileira", "marcado");
        linha("naturalizado junto", "rosa", "nacionalidade.naturalizado", "marcado");
        linha("Brasileira", "um", "nacionalidade.brasileira", "marcado");
        linha("Peruana não", "terra", "nacionalidade.brasileira", "vazio");
        linha("estrangeiro", "terra", "nacionalidade.estrangeiro", "marcado");
        linha("filiado N: Não", "rosa", "filiado.nao", "marcado");
        linha("filiado N: não Sim", "rosa", "filiado.sim", "vazio");
        linha("filiado S: Sim", "terra", "filiado.sim", "marcado");
        linha("colônia", "terra", "tipofiliado.C", "marcado");
        linha("grau 5", "rosa", "escolaridade.5", "marcado");
        linha("grau 5 não o 4", "rosa", "escolaridade.4", "vazio");
        linha("sexo F", "rosa", "sexo.f", "marcado");
        linha("sexo M", "um", "sexo.m", "marcado");
        linha("sem sexo: nenhum", "terra", "sexo.f", "vazio");
        linha("industrial", "rosa", "categoria.industrial", "marcado");
        linha("peixe", "rosa", "produto.peixe", "marcado");
        linha("rio", "rosa", "area.rio", "marcado");
        linha("mar não", "rosa", "area.mar", "vazio");
        // The issuing-body field prints the name of the RG's state, so Rosa's "PA" gives "Pará".
        linha("órgão emissor: estado do RG", "rosa", "orgaoemissor", "=Pará");
    }
    void licenca()
    {
        QFETCH(QString, socio);
        QFETCH(QString, elemento);
        QFETCH(QString, esperado);
        socioAtual(socio);
        // Each row builds a fresh licence with emission date 2024-03-05 for its member.
        QCOMPARE(estado(documentos::licenca(*m_dm, QDate(2024, 3, 5)), elemento), esperado);
    }

    // Schooling 1 has no box: none is ticked.
    void licencaGrauUmNaoMarcaNada()
    {
        // "um" was inserted without a schooling grade.
        socioAtual(QStringLiteral("um"));
        const Documento d = documentos::licenca(*m_dm, QDate(2024, 3, 5));
        // Boxes 2 to 11 are checked one by one; all must be empty.
        for (int n = 2; n <= 11; ++n)
            QCOMPARE(estado(d, QStringLiteral("escolaridade.%1").arg(n)), QStringLiteral("vazio"));
    }

    // The screen is kept: the second opening is the same screen, with the
    // date chosen before; after "Busca" a member ashore shows no vessel of
    // the embarked one.
    void licencaNaTela()
    {
        socioAtual(QStringLiteral("rosa"));
        // Kept so the second opening can be compared with the first by pointer.
        TelaDocumento *primeira = nullptr;
        naTela<TForm44>(QStringLiteral("TForm44"), [&](TForm44 *tela) {
            primeira = tela;
            tela->dataEmissao()->setDate(QDate(2024, 3, 5));
            capturarTela(tela, QStringLiteral("TForm44"));
            const Documento d = imprimir(tela);
            // The licence has two pages, the form and the declaration.
            QCOMPARE(d.paginas.size(), 2);
            QCOMPARE(estado(d, QStringLiteral("embarcacao1.nome")),
                     QStringLiteral("=Barco a motor"));
            // After choosing Teodoro, who is ashore, neither vessel line keeps Rosa's vessels.
            escolherNaBusca(tela, QStringLiteral("teodoro"));
            const Documento depois = imprimir(tela);
            QCOMPARE(estado(depois, QStringLiteral("embarcacao1.nome")), QStringLiteral("="));
            QCOMPARE(estado(depois, QStringLiteral("embarcacao2.nome")), QStringLiteral("="));
            QCOMPARE(estado(depois, QStringLiteral("nome")),
                     QStringLiteral("=Teodoro Terra Firme"));
        });
        socioAtual(QStringLiteral("um"));
        // Reopening after switching to "um" must return the same widget, keep the date chosen
        // before and show the new current member's name.
        naTela<TForm44>(QStringLiteral("TForm44"), [&](TForm44 *tela) {
            QCOMPARE(tela, primeira);
            QCOMPARE(tela->dataEmissao()->date(), QDate(2024, 3, 5));
            QCOMPARE(tela->nomeSocio()->text(), QStringLiteral("Ulisses Barco Um"));
        });
    }

    void licencaNoPdf()
    {
        socioAtual(QStringLiteral("rosa"));
        const QStringList paginas =
            pdf(documentos::licenca(*m_dm, QDate(2024, 3, 5)), QStringLiteral("licenca"));
        // Page 1 holds the form and Rosa's largest vessel; page 2 holds the declaration with the
        // place-and-date line and her CPF.
        QCOMPARE(paginas.size(), 2);
        const QString um = simplificado(paginas[0]);
        for (const QString &parte :
             {QStringLiteral("FORMULÁRIO DE REQUERIMENTO DE LICENÇA DE PESCADOR PROFISSIONAL"),
              QStringLiteral("Rosa Guajará"), QStringLiteral("Barco a motor"),
              QStringLiteral("1.234,50"), QStringLiteral("36 - UF da entidade"),
              QStringLiteral("* Áreas de campos que devem ser totalmente preenchidos.")})
            QVERIFY2(um.contains(parte), qPrintable(parte));
        const QString dois = simplificado(paginas[1]);
        for (const QString &parte :
             {QStringLiteral("DECLARAÇÃO"), QStringLiteral("Belém/PA, 05 de março de 2024."),
              QStringLiteral("DESTACAR E ENTREGAR AO INTERESSADO"),
              QStringLiteral("111.444.777-35")})
            QVERIFY2(dois.contains(parte), qPrintable(parte));
        // Reuses the file written by pdf() above to capture its second page.
        const QString arquivo = m_pasta.filePath(QStringLiteral("licenca.pdf"));
        capturarPagina(arquivo, 2, QStringLiteral("licenca-2"));
    }

    // --- representation term ---

    void substituirMarcadores_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("esperado");
        // The map holds #A#=1, #B#=2, #C#="#B#" and #XB#=x; each row gives a template and its
        // result.
        QTest::newRow("cada um") << QStringLiteral("#A#-#B#") << QStringLiteral("1-2");
        QTest::newRow("repetido") << QStringLiteral("#A##A#") << QStringLiteral("11");
        // A value that itself looks like a marker is inserted as is and not replaced again.
        QTest::newRow("valor com marcador não é relido")
            << QStringLiteral("#C# #B#") << QStringLiteral("#B# 2");
        // "#XB#" is replaced whole by its own value.
        QTest::newRow("marcador dentro de outro") << QStringLiteral("#XB#") << QStringLiteral("x");
        // A lone '#' with no closing pair is left untouched.
        QTest::newRow("sem marcador")
            << QStringLiteral("nada # aqui") << QStringLiteral("nada # aqui");
    }
    void substituirMarcadores()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, esperado);
        QCOMPARE(documentos::substituirMarcadores(modelo,
                                                  {{QStringLiteral("#A#"), QStringLiteral("1")},
                                                   {QStringLiteral("#B#"), QStringLiteral("2")},
                                                   {QStringLiteral("#C#"), QStringLiteral("#B#")},
                                                   {QStringLiteral("#XB#"), QStringLiteral("x")}}),
                 esperado);
    }

    void representacao_data()
    {
        QTest::addColumn<QString>("socio");
        QTest::addColumn<QString>("trecho");
        // Cardoso has no RG or address, so those slots print empty, leaving the double spaces and
        // bare commas matched exactly here.
        QTest::newRow("sem RG") << QStringLiteral("hash")
                                << QStringLiteral("no CPF nº 390.533.447-05  e no RG nº    "
                                                  "residente e domiciliado (a) , , , no "
                                                  "Município de Belém/PA, CEP ,");
        // The name holding "#CPF#" is printed literally, and only the CPF slot gets his number.
        QTest::newRow("#CPF# no nome") << QStringLiteral("hash")
                                       << QStringLiteral("Eu, José #CPF# Cardoso, inscrito (a) "
                                                         "no CPF nº 390.533.447-05  e");
        // Rosa's full record fills RG, street, number, district, CEP and the entity's name and
        // CNPJ.
        QTest::newRow("com tudo") << QStringLiteral("rosa")
                                  << QStringLiteral("RG nº  1234567  residente e domiciliado (a) "
                                                    "Rua da Marinha, 12, Cidade Velha, no "
                                                    "Município de Belém/PA, CEP 66020-000, "
                                                    "representado pela entidade Colônia de "
                                                    "Pescadores Z-10, CNPJ nº 12.345.678/0001-90, "
                                                    "CONFIRO");
    }
    void representacao()
    {
        QFETCH(QString, socio);
        QFETCH(QString, trecho);
        socioAtual(socio);
        const QString texto = documentos::textoRepresentacao(*m_dm);
        QVERIFY2(texto.contains(trecho), qPrintable(texto));
        // The entity marker must always be replaced, whichever member is current.
        QVERIFY(!texto.contains(QStringLiteral("#SINDICATO#")));
    }

    // Kept screen, today's date first; both place-and-date lines; printing
    // twice gives the same term, "Busca" between gives the new member's.
    void representacaoNaTela()
    {
        socioAtual(QStringLiteral("rosa"));
        naTela<TForm45>(QStringLiteral("TForm45"), [&](TForm45 *tela) {
            QCOMPARE(tela->windowTitle(), QStringLiteral("Termo de Representação"));
            // A first opening starts on today's date.
            QCOMPARE(tela->dataEmissao()->date(), QDate::currentDate());
            capturarTela(tela, QStringLiteral("TForm45"));
            tela->dataEmissao()->setDate(QDate(2024, 3, 5));
            const Documento d = imprimir(tela);
            QCOMPARE(d.paginas.size(), 1);
            const QList<const relatorio::Elemento *> linhas =
                d.procurar(QStringLiteral("localdata"));
            // The term holds two place-and-date lines with the same text.
            QCOMPARE(linhas.size(), 2);
            for (const relatorio::Elemento *e : linhas)
                QCOMPARE(e->texto, QStringLiteral("Belém/PA, 05 de março de 2024."));
            QCOMPARE(estado(d, QStringLiteral("segurodefeso")), QStringLiteral("marcado"));
            // Printing twice without changes yields identical texts.
            QCOMPARE(imprimir(tela).textos(), d.textos());
            escolherNaBusca(tela, QStringLiteral("cardoso"));
            // After the search, the printed term carries Cardoso's literal name.
            QVERIFY(imprimir(tela).textos().contains(QStringLiteral("José #CPF# Cardoso")));
        });
        // Reopening keeps the 2024-03-05 date set in the first opening.
        naTela<TForm45>(QStringLiteral("TForm45"), [&](TForm45 *tela) {
            QCOMPARE(tela->dataEmissao()->date(), QDate(2024, 3, 5));
        });
    }

    void representacaoNoPdf()
    {
        socioAtual(QStringLiteral("rosa"));
        const Documento d = documentos::representacao(*m_dm, QDate(2024, 3, 5));
        const QStringList paginas = pdf(d, QStringLiteral("representacao"));
        QCOMPARE(paginas.size(), 1);
        const QString texto = simplificado(paginas.first());
        // Both place-and-date lines must reach the PDF text.
        QCOMPARE(texto.count(QStringLiteral("Belém/PA, 05 de março de 2024.")), 2);
        for (const QString &parte :
             {QStringLiteral("ANEXO VI"), QStringLiteral("Seguro Defeso Pescador Artesanal"),
              QStringLiteral("TERMO DE RESPONSABILIDADE"), QStringLiteral("CÓDIGO PENAL"),
              QStringLiteral("Eu, Rosa Guajará,")})
            QVERIFY2(texto.contains(parte), qPrintable(parte));
        // The paragraph starts where the layout puts it, inside the margins.
        const relatorio::Elemento *p = d.procurar(QStringLiteral("texto")).first();
        // QCOMPARE on doubles compares fuzzily, so the sum of the margin 6.35 and the layout
        // offset 51.3 matches the computed top.
        QCOMPARE(p->area.top(), 6.35 + 51.3);
        QCOMPARE(p->fonte.pontos, 11.0);
    }
};

// Generates main with an application object, which the widget screens need.
QTEST_MAIN(TestRequerimentos)
#include "tst_requerimentos.moc"
