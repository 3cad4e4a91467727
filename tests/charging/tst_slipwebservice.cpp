/*
 * Qt Test suite for the slip screen's bank web-service actions, run against a local fake server,
 * ServidorBB, that initTestCase starts before seeding three bank rows, a member and a fee. init
 * clears messages, the session and the server's recorded requests, sets seqboleto back to 100 and
 * empties the temporary folder, so every report and counter starts from the same state. Tests
 * register, query or get refused, then compare the report written in the folder line by line with
 * expected files under testDataDir()/data, and check the collected messages and the requests the
 * server received.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "inifile.h"
#include "mensagens.h"
#include "servidorbb.h"
#include "sessao.h"
#include "slipscreen.h"
#include "telas.h"
#include "telascobranca.h"
#include "telasdeteste.h"
#include "testdb.h"
#include "uniaodecobranca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Connection name shared by the open in initTestCase and the close in cleanupTestCase.
const QString kConn = QStringLiteral("tst_slipwebservice");

// Reads a report as CR LF lines decoded from Windows-1252. Any bare '\n' changes the count
// comparison and returns a one-line marker instead, as does a missing file, so the comparison with
// the expected file fails with a readable reason. "a\r\nb\r\n" gives ["a", "b"], since the empty
// tail is dropped.
QStringList linhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem ") + arquivo + u'>'};
    const QByteArray bytes = f.readAll();
    if (bytes.count('\n') != bytes.count("\r\n"))
        return {QStringLiteral("<fins de linha fora de CR LF>")};
    QStringList l = decodeWindows1252(bytes).split(QStringLiteral("\r\n"));
    if (l.last().isEmpty())
        l.removeLast();
    return l;
}

QStringList esperado(const QString &arquivo)
{
    // Expected files are UTF-8 with '\n' endings; a missing one yields an empty list, which fails
    // any comparison with a real report.
    QFile f(QDir(testDataDir()).filePath(QStringLiteral("data/") + arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
    if (l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

class TestSlipWebService : public QObject
{
    Q_OBJECT

    QString m_db;
    TDM *m_dm = nullptr;
    QStringList m_mensagens;
    QTemporaryDir m_pasta;
    // Started once in initTestCase; its recorded requests are forgotten in init.
    ServidorBB m_servidor;
    int m_fee = 0;

    // Opens the screen for the member's fee and runs `acao` on it before "Fecha".
    void naTela(const std::function<void(TForm29 *)> &acao)
    {
        // Every test works on the single seeded fee as a single slip ("I", one instalment).
        Sessao &s = sessao();
        s.imodulo = 10;
        s.id_socio = TestServer::scalar(m_db, QStringLiteral("select max(id) from socio")).toInt();
        s.iregistro = m_fee;
        s.tipoboleto = QStringLiteral("I");
        s.numeroparcelas = 1;
        naTelaDeBoleto(m_pasta.path(), [&](TForm29 *tela) {
            acao(tela);
            const QString capturas = qEnvironmentVariable("NAVELO_CAPTURAS");
            if (!capturas.isEmpty()) {
                tela->paginas()->setCurrentIndex(1);
                tela->grab().save(
                    QDir(capturas).filePath(QStringLiteral("TForm29_webservice.png")));
            }
        });
    }

    // Emits activated by hand because setCurrentIndex does not, and the screen loads the bank's
    // settings on that signal.
    static void escolherBanco(TForm29 *tela, const QString &nome)
    {
        const int i = tela->listaBancos()->findText(nome);
        QVERIFY(i >= 0);
        tela->listaBancos()->setCurrentIndex(i);
        emit tela->listaBancos()->activated(i);
    }

    static void credenciais(TForm29 *tela, const QString &segredo, const QString &chave)
    {
        // The client id is always the server's own; only secret and key vary between tests.
        tela->campo(QStringLiteral("ClientID"))->setText(ServidorBB::kClientId);
        tela->campo(QStringLiteral("ClientSecret"))->setText(segredo);
        tela->campo(QStringLiteral("KeyUser"))->setText(chave);
    }

    // Two titles of the fee, the second to a payer with a wrong CPF and no CEP.
    static void doisTitulos(TForm29 *tela)
    {
        tela->botao(QStringLiteral("Gera Boleto"))->click();
        // Edited after the first press, so only the second title gets the bad CPF and the empty
        // CEP.
        tela->campo(QStringLiteral("Pagador/CPF / CNPJ"))
            ->setText(QStringLiteral("123.456.789-00"));
        tela->campo(QStringLiteral("Pagador/CEP"))->clear();
        tela->botao(QStringLiteral("Gera Boleto"))->click();
        QCOMPARE(tela->lote().size(), 2);
    }

    QStringList relatoriosDeConsulta() const
    {
        // Report names start with a numeric time stamp, so name order is creation order.
        return QDir(m_pasta.path())
            .entryList({QStringLiteral("*-RetornoConsulta.txt")}, QDir::Files, QDir::Name);
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        QString erro;
        // The fake server must be up before the module opens.
        QVERIFY2(m_servidor.iniciar(&erro), qPrintable(erro));
        const QStringList preparo = {
            QStringLiteral("insert into cidade (cidade) values ('Laguna')"),
            QStringLiteral("update parametros set sindicato = 'COLÔNIA DE PESCADORES Z-14', cnpj "
                           "= '12.345.678/0001-95', cep = '88790-000', cidade = (select max(id) "
                           "from cidade)"),
            // Banco do Brasil under its API layout (tipocobranca 11), a bank without a web
            // service, and Banco do Brasil under its plain layout (tipocobranca 1).
            QStringLiteral(
                "insert into banco (numero, banco, agencia, conta, convenio, carteira, "
                "modalidade, localpagto, tipocarteira, bdistribui, bemite, "
                "caractitulo, tipocobranca) values ('001', 'BANCO DO BRASIL S.A.', "
                "'0452', '00123873', '3128557', '17', '35', '', 'R', 'C', 'C', '4', "
                "11), ('237', 'BANCO BRADESCO S.A.', '1234', '1234567', null, '19', "
                "null, '', 'R', 'C', 'C', '4', 4), ('001', 'BB CNAB', '0452', '00123873', "
                "'3128557', '17', '35', '', 'R', 'C', 'C', '4', 1)"),
            QStringLiteral("insert into socio (inscricao, datacadastro, nome, cpf, estadocivil, "
                           "grauinstrucao, alfabetizado, tipo, endereco, numero, cidade, cep) "
                           "values ('1', '2020-01-01', 'JOÃO DA SILVA', '123.456.789-09', 1, 1, "
                           "'S', 1, 'Rua das Redes', '12', (select max(id) from cidade), "
                           "'88790-000')"),
            QStringLiteral("insert into mensalidade (socio, mesano, valor, datacriada, "
                           "datavencto) values ((select max(id) from socio), '12/2026', 45, "
                           "'2026-12-01', '2026-12-10')"),
        };
        QString falha;
        m_dm = abrirUniaoDeCobranca(QStringLiteral("navbbapi"), preparo, kConn, this, &m_mensagens,
                                    &m_db, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        m_fee = TestServer::scalar(m_db, QStringLiteral("select max(id) from mensalidade")).toInt();
    }

    void cleanupTestCase()
    {
        // initTestCase may stop before m_dm is set, so the close is skipped when it is null.
        if (m_dm)
            fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    void init()
    {
        m_mensagens.clear();
        sessao() = Sessao();
        m_servidor.esquecerPedidos();
        // Resetting the counter makes the nosso números in each report match the expected files.
        QVERIFY(TestServer::exec(QStringLiteral("update parametros set seqboleto = 100"), m_db));
        // Emptying the folder lets relatoriosDeConsulta and the no-.txt check in recusas see only
        // this test's files.
        for (const QString &f : QDir(m_pasta.path()).entryList(QDir::Files))
            QFile::remove(QDir(m_pasta.path()).filePath(f));
    }

    // The batch registered in homologation: the second title refused twice over; the report
    // in the program's folder, its path shown; the secrets typed on the screen nowhere in it.
    void registrar()
    {
        naTela([](TForm29 *tela) {
            escolherBanco(tela, QStringLiteral("BANCO DO BRASIL S.A."));
            QCOMPARE(tela->listaTipoCobranca()->currentText(),
                     QStringLiteral("Banco do Brasil (API)"));
            credenciais(tela, ServidorBB::kClientSecret, ServidorBB::kKeyUser);
            // The homologation box is found by caption and ticked so registration targets that
            // environment.
            for (QCheckBox *c : tela->findChildren<QCheckBox *>())
                if (c->text() == QStringLiteral("Boleto em Homologação"))
                    c->setChecked(true);
            doisTitulos(tela);
            QVERIFY(tela->botao(QStringLiteral("Registrar Boleto On Line"))->isEnabled());
            tela->botao(QStringLiteral("Registrar Boleto On Line"))->click();
        });
        const QString arquivo =
            QDir(m_pasta.path()).filePath(QStringLiteral("RetornoRegistro.txt"));
        // The second message carries the report path in native separators.
        QCOMPARE(m_mensagens, (QStringList{QStringLiteral("Identifique o banco!"),
                                           QStringLiteral("Retorno Envio gerado em: ") +
                                               QDir::toNativeSeparators(arquivo)}));
        QCOMPARE(linhas(arquivo), esperado(QStringLiteral("RetornoRegistro.txt")));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The secrets and the server's token are checked in the raw bytes, not the decoded lines.
        for (const QString &s :
             {ServidorBB::kClientSecret, ServidorBB::kKeyUser, ServidorBB::kToken})
            QVERIFY(!bytes.contains(s.toUtf8()));
    }

    // Settled titles from yesterday to today, over two pages, in a time-stamped report.
    void consultar()
    {
        naTela([](TForm29 *tela) {
            escolherBanco(tela, QStringLiteral("BANCO DO BRASIL S.A."));
            credenciais(tela, ServidorBB::kClientSecret, ServidorBB::kKeyUser);
            tela->botao(QStringLiteral("Consultar Boleto"))->click();
        });
        // "Fim" is the only message after the bank warning on a successful query.
        QCOMPARE(m_mensagens, (QStringList{"Identifique o banco!", "Fim"}));
        const QStringList arquivos = relatoriosDeConsulta();
        QCOMPARE(arquivos.size(), 1);
        // The name must be a numeric time stamp of 4, 2, 2, 2, 2, 2 and 3 digits, dot separated,
        // followed by -RetornoConsulta.txt.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2}\\.\\d{2}\\.\\d{2}\\.\\d{2}\\."
                                    "\\d{3}-RetornoConsulta\\.txt$"))
                     .match(arquivos.first())
                     .hasMatch(),
                 qPrintable(arquivos.first()));
        QCOMPARE(linhas(QDir(m_pasta.path()).filePath(arquivos.first())),
                 esperado(QStringLiteral("RetornoConsulta.txt")));
        const QDate hoje = QDate::currentDate();
        // value(1) is the second recorded request; if it is absent the empty object fails the
        // checks below.
        const QJsonObject p = m_servidor.pedidos().value(1).value("parametros").toObject();
        // Dates go as single-element arrays in dd.MM.yyyy: yesterday as start and today as end.
        QCOMPARE(p.value("dataInicioMovimento"),
                 QJsonArray{hoje.addDays(-1).toString(QStringLiteral("dd.MM.yyyy"))});
        QCOMPARE(p.value("dataFimMovimento"),
                 QJsonArray{hoje.toString(QStringLiteral("dd.MM.yyyy"))});
    }

    // Each refusal is said in Portuguese and writes no report.
    void recusas_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("segredo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("bank without web service")
            << "BANCO BRADESCO S.A." << ServidorBB::kClientSecret << ServidorBB::kKeyUser
            << "O web service de cobrança do banco BANCO BRADESCO S.A. ainda não está disponível.";
        QTest::newRow("Banco do Brasil without the API layout")
            << "BB CNAB" << ServidorBB::kClientSecret << ServidorBB::kKeyUser
            << "O web service de cobrança do Banco do Brasil pede o tipo de cobrança da API do "
               "Banco do Brasil: escolha-o em \"Tipo cobrança\".";
        QTest::newRow("no application key") << "BANCO DO BRASIL S.A." << ServidorBB::kClientSecret
                                            << QString() << "Informe em \"WebServices \": KeyUser.";
        QTest::newRow("refused token")
            << "BANCO DO BRASIL S.A."
            << "segredo-errado-0000" << ServidorBB::kKeyUser
            << "O Banco do Brasil recusou a autenticação (HTTP 401): Credenciais do cliente "
               "inválidas.";
    }
    void recusas()
    {
        QFETCH(QString, banco);
        QFETCH(QString, segredo);
        QFETCH(QString, chave);
        QFETCH(QString, mensagem);
        naTela([&](TForm29 *tela) {
            escolherBanco(tela, banco);
            credenciais(tela, segredo, chave);
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            // Each case must make registrarBoletoOnLine return false after a title is generated.
            QVERIFY(!tela->registrarBoletoOnLine());
        });
        QCOMPARE(m_mensagens, (QStringList{QStringLiteral("Identifique o banco!"), mensagem}));
        // No .txt report may be left in the folder after a refusal.
        QVERIFY(
            QDir(m_pasta.path()).entryList(QDir::Files).filter(QStringLiteral(".txt")).isEmpty());
    }
};

QTEST_MAIN(TestSlipWebService)
#include "tst_slipwebservice.moc"
