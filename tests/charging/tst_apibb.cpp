/*
 * Tests the Banco do Brasil API client against one ServidorBB started for the whole case. Each
 * test builds titles and credentials with the helpers and calls registrar or consultarLiquidados.
 * It then checks the result, compares the report with a file under data/, and checks the requests
 * the server logged. init empties that log and restores the trusted CA before every test, so
 * counts and the certificate choice start fresh.
 */
#include "apibb.h"
#include "inifile.h"
#include "servidorbb.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QtTest>

using namespace navelo;
using namespace navelo::cobranca;
using navelo::testing::ServidorBB;

namespace {

// The agreement every test starts from. agencia and conta keep their leading zeros so that the way
// they are sent can be checked.
ConvenioBB convenioTeste()
{
    ConvenioBB c;
    c.banco.numero = QStringLiteral("001");
    c.banco.agencia = QStringLiteral("0452");
    c.banco.conta = QStringLiteral("00123873");
    c.banco.convenio = QStringLiteral("3128557");
    c.banco.carteira = QStringLiteral("17");
    c.banco.modalidade = QStringLiteral("35");
    c.banco.vinculo = 36;
    return c;
}

TituloFicha titulo(const QString &nosso, const QString &cpf, const QString &cep)
{
    TituloFicha t;
    t.titulo.nossoNumero = nosso;
    // The document number is the nosso número less 99, so "101" gives "2", the
    // numeroTituloBeneficiario expected in registro.
    t.titulo.numeroDocumento = QString::number(nosso.toInt() - 99);
    t.titulo.vencimento = QDate(2026, 12, 10);
    t.titulo.emissao = QDate(2026, 12, 1);
    t.titulo.valorCentavos = Centavos(4500);
    t.pagador.nome = QStringLiteral("JOÃO DA SILVA");
    t.pagador.documento = cpf;
    t.pagador.endereco = QStringLiteral("Rua das Redes");
    t.pagador.numero = QStringLiteral("12");
    t.pagador.cidade = QStringLiteral("Laguna");
    t.pagador.uf = QStringLiteral("SC");
    t.pagador.cep = cep;
    t.moraJuros = Centavos(150); // per month: 5 centavos a day
    t.percentualMulta = 2;
    return t;
}

CredenciaisBB credenciais()
{
    // The fifth value is the flag that consulta clears as homologacao; the other three named
    // values are the ones the server accepts.
    return {ServidorBB::kClientId, ServidorBB::kClientSecret, ServidorBB::kKeyUser, {}, true};
}

// The report's lines as text; every line ends in CR LF.
QStringList linhasDoRelatorio(const QByteArray &bytes)
{
    // Any line break other than CR LF, or a missing final one, gives a single marker line that
    // cannot match the expected file.
    if (!bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n"))
        return {QStringLiteral("<fins de linha fora de CR LF>")};
    QStringList l = decodeWindows1252(bytes).split(QStringLiteral("\r\n"));
    // split leaves an empty string after the last CR LF: "a\r\nb\r\n" gives "a", "b", "" and then
    // "a", "b".
    l.removeLast();
    return l;
}

QStringList esperado(const QString &arquivo)
{
    // Expected reports are UTF-8 with LF breaks, kept under data/ in NAVELO_TEST_DATA; a missing
    // file yields a marker line.
    QFile f(
        QDir(qEnvironmentVariable("NAVELO_TEST_DATA")).filePath(QStringLiteral("data/") + arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem ") + arquivo + u'>'};
    QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
    if (l.last().isEmpty())
        l.removeLast();
    return l;
}

void compararLinhas(const QStringList &obtido, const QStringList &previsto)
{
    // Lines are compared before the counts so that the failure reports the first line that
    // differs.
    for (int i = 0; i < qMin(obtido.size(), previsto.size()); ++i)
        QVERIFY2(obtido[i] == previsto[i],
                 qPrintable(QStringLiteral("linha %1:\n  obtida  : %2\n  prevista: %3")
                                .arg(i + 1)
                                .arg(obtido[i], previsto[i])));
    QCOMPARE(obtido.size(), previsto.size());
}

void semSegredos(const QByteArray &texto)
{
    // The client id is not in this list; the secret, the application key and the token must never
    // appear.
    for (const QString &s : {ServidorBB::kClientSecret, ServidorBB::kKeyUser, ServidorBB::kToken})
        QVERIFY2(!texto.contains(s.toUtf8()), qPrintable(s));
}

} // namespace

class TestApiBB : public QObject
{
    Q_OBJECT

    ServidorBB m_servidor;

private slots:
    void initTestCase()
    {
        QString erro;
        // A server that cannot start fails the whole test case here.
        QVERIFY2(m_servidor.iniciar(&erro), qPrintable(erro));
    }

    void init()
    {
        m_servidor.esquecerPedidos();
        // Restores the trusted CA, which semResposta may have replaced with the stranger
        // certificate.
        qputenv("NAVELO_CA_ARQUIVO", QFile::encodeName(m_servidor.certificado()));
    }

    // Two titles: the first registered, the second refused for two reasons. The report holds
    // both answers, the rejections numbered from 0 before the header section.
    void registro()
    {
        const ConvenioBB convenio = convenioTeste();
        const QList<TituloFicha> titulos = {
            titulo(QStringLiteral("101"), QStringLiteral("123.456.789-09"),
                   QStringLiteral("88790-000")),
            titulo(QStringLiteral("102"), QStringLiteral("123.456.789-00"), QString())};
        // The second title still reaches the server, and its refusal comes back among the answers
        // rather than as a failure of the call.
        const ResultadoWeb r = ClienteApiBB(credenciais()).registrar(convenio, titulos);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.retornos.size(), 2);
        // The bank's numbers are the ones the slip prints.
        QCOMPARE(r.retornos[0].idBoleto.codigoBarras,
                 calcularBoleto(convenio.banco, titulos[0].titulo).codigoBarras);

        const QByteArray relatorio = relatorioRegistro(r.retornos);
        compararLinhas(linhasDoRelatorio(relatorio),
                       esperado(QStringLiteral("RetornoRegistro.txt")));
        QVERIFY(relatorio.contains("N\xFAmero do CPF")); // Windows-1252
        semSegredos(relatorio);

        const QList<QJsonObject> pedidos = m_servidor.pedidos();
        QCOMPARE(pedidos.size(), 3); // one token, two titles
        QCOMPARE(pedidos[0].value("caminho").toString(), QStringLiteral("/oauth/token"));
        // Values in the logged body are lists, so the scope is read from the first element.
        QCOMPARE(pedidos[0].value("corpo")["scope"][0].toString(),
                 QStringLiteral("cobrancas.boletos-info cobrancas.boletos-requisicao"));
        // In the sandbox the key is sent as gw-dev-app-key; consulta checks gw-app-key for
        // production.
        QCOMPARE(pedidos[1].value("parametros")["gw-dev-app-key"][0].toString(),
                 ServidorBB::kKeyUser);
        const QJsonObject corpo = pedidos[1].value("corpo").toObject();
        // Worked values: 4500 centavos give valorOriginal 45. numeroTituloCliente is "000", then
        // the agreement 3128557, then the nosso número padded to ten digits.
        const QList<std::pair<const char *, QJsonValue>> campos = {
            {"numeroConvenio", 3128557},
            {"numeroCarteira", 17},
            {"numeroVariacaoCarteira", 35},
            {"codigoModalidade", 1},
            {"dataEmissao", "01.12.2026"},
            {"dataVencimento", "10.12.2026"},
            {"valorOriginal", 45},
            {"codigoAceite", "N"},
            {"codigoTipoTitulo", 2},
            {"numeroTituloBeneficiario", "2"},
            {"numeroTituloCliente", "00031285570000000101"}};
        for (const auto &[campo, valor] : campos)
            QVERIFY2(corpo.value(QLatin1String(campo)) == valor, campo);
        // 150 centavos a month become 0.05 a day, and the fine starts on 11.12.2026, the day after
        // the due date.
        QCOMPARE(corpo["jurosMora"].toObject(), (QJsonObject{{"tipo", 1}, {"valor", 0.05}}));
        QCOMPARE(corpo["multa"].toObject(),
                 (QJsonObject{{"tipo", 2}, {"data", "11.12.2026"}, {"porcentagem", 2}}));
        // The CPF "123.456.789-09" and the CEP "88790-000" are sent as bare numbers, and the
        // street is joined to its number after a comma.
        QCOMPARE(corpo["pagador"].toObject(), (QJsonObject{{"tipoInscricao", 1},
                                                           {"numeroInscricao", 12345678909LL},
                                                           {"nome", "JOÃO DA SILVA"},
                                                           {"endereco", "Rua das Redes, 12"},
                                                           {"cidade", "Laguna"},
                                                           {"uf", "SC"},
                                                           {"cep", 88790000}}));
    }

    // The settled titles of yesterday and today come in two pages; the report lists all three.
    void consulta()
    {
        CredenciaisBB producao = credenciais();
        // With homologacao off, the client still reaches the loopback server, because the
        // environment URLs set by iniciar replace the production addresses as well.
        producao.homologacao = false;
        const ResultadoWeb r = ClienteApiBB(producao).consultarLiquidados(
            convenioTeste(), QDate(2026, 12, 15), QDate(2026, 12, 16));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.retornos.size(), 3);
        const QByteArray relatorio = relatorioConsulta(r.retornos);
        compararLinhas(linhasDoRelatorio(relatorio),
                       esperado(QStringLiteral("RetornoConsulta.txt")));
        semSegredos(relatorio);

        const QList<QJsonObject> pedidos = m_servidor.pedidos();
        // One token request and two pages.
        QCOMPARE(pedidos.size(), 3);
        const QJsonObject p = pedidos[1].value("parametros").toObject();
        // "0452" and "00123873" arrive without their leading zeros.
        const QList<std::pair<const char *, const char *>> parametros = {
            {"indicadorSituacao", "B"},
            {"agenciaBeneficiario", "452"},
            {"contaBeneficiario", "123873"},
            {"codigoEstadoTituloCobranca", "6"},
            {"dataInicioMovimento", "15.12.2026"},
            {"dataFimMovimento", "16.12.2026"}};
        for (const auto &[nome, valor] : parametros)
            QVERIFY2(p.value(QLatin1String(nome)) == QJsonArray{QLatin1String(valor)}, nome);
        // The first page is requested without indice; the second carries indice 2.
        QVERIFY(!p.contains("indice"));
        QCOMPARE(p.value("gw-app-key"), QJsonArray{ServidorBB::kKeyUser});
        QCOMPARE(pedidos[2].value("parametros")["indice"], QJsonArray{"2"});
        // The name is the timestamp down to the millisecond, zero-padded, so 42 ms becomes 042.
        QCOMPARE(nomeRelatorioConsulta(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7, 42))),
                 QStringLiteral("2026.12.16.09.05.07.042-RetornoConsulta.txt"));
    }

    // Nothing is answered: a refused token (the bank's reason shown, never the secret) and a
    // server whose certificate the client does not trust.
    void semResposta_data()
    {
        QTest::addColumn<QString>("segredo");
        QTest::addColumn<bool>("certificadoEstranho");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("refused token")
            << "outro-segredo-1234" << false
            << "O Banco do Brasil recusou a autenticação (HTTP 401): Credenciais do cliente "
               "inválidas.";
        QTest::newRow("untrusted certificate")
            << ServidorBB::kClientSecret << true
            << "Não foi possível comunicar com o Banco do Brasil (127.0.0.1): o certificado do "
               "servidor não é confiável";
    }
    void semResposta()
    {
        QFETCH(QString, segredo);
        QFETCH(bool, certificadoEstranho);
        QFETCH(QString, mensagem);
        // Trusting only the stranger certificate makes the loopback server untrusted; init puts
        // the right one back for the next test.
        if (certificadoEstranho) {
            QString erro;
            const QString outro = m_servidor.certificadoEstranho(&erro);
            QVERIFY2(!outro.isEmpty(), qPrintable(erro));
            qputenv("NAVELO_CA_ARQUIVO", QFile::encodeName(outro));
        }
        CredenciaisBB c = credenciais();
        c.clientSecret = segredo;
        ClienteApiBB cliente(c);
        const QList<ResultadoWeb> resultados = {
            cliente.registrar(convenioTeste(),
                              {titulo(QStringLiteral("101"), QStringLiteral("12345678909"),
                                      QStringLiteral("88790000"))}),
            cliente.consultarLiquidados(convenioTeste(), QDate(2026, 12, 15), QDate(2026, 12, 16))};
        for (const ResultadoWeb &r : resultados) {
            // startsWith allows further detail after the expected message.
            QVERIFY2(r.erro.startsWith(mensagem), qPrintable(r.erro));
            QVERIFY(r.retornos.isEmpty());
            semSegredos(r.erro.toUtf8());
            QVERIFY(!r.erro.contains(segredo));
        }
        // Only token requests may have been logged, whatever came back; with an untrusted
        // certificate there may be none at all.
        for (const QJsonObject &p : m_servidor.pedidos())
            QCOMPARE(p.value("caminho").toString(), QStringLiteral("/oauth/token"));
    }

    // An application key the API does not take: the first refusal stops the batch and is the
    // one answer reported; the key never shows.
    void chaveRecusada()
    {
        CredenciaisBB c = credenciais();
        c.keyUser = QStringLiteral("chave-que-o-banco-nao-conhece");
        ClienteApiBB cliente(c);
        const auto um = titulo(QStringLiteral("101"), QStringLiteral("12345678909"),
                               QStringLiteral("88790000"));
        // registrar gets the same title twice, yet only one answer is expected, because the first
        // refusal ends the batch.
        const QList<std::pair<QString, ResultadoWeb>> casos = {
            {QStringLiteral("o acesso"), cliente.registrar(convenioTeste(), {um, um})},
            {QStringLiteral("a consulta"),
             cliente.consultarLiquidados(convenioTeste(), QDate(2026, 12, 15),
                                         QDate(2026, 12, 16))}};
        for (const auto &[oque, r] : casos) {
            // "o acesso" for registering and "a consulta" for the query fill in the same message.
            QCOMPARE(r.erro, QStringLiteral("O Banco do Brasil recusou %1 (HTTP 401): Chave de "
                                            "aplicação inválida.")
                                 .arg(oque));
            QCOMPARE(r.retornos.size(), 1);
            QCOMPARE(r.retornos.first().httpResult, 401);
            // The answer's JSON must not echo the rejected key.
            QVERIFY(!r.retornos.first().json.contains(c.keyUser));
        }
    }

    // A title or agreement the bank cannot take stops the batch before anything is sent.
    void tituloRecusadoAntes_data()
    {
        QTest::addColumn<QString>("convenio");
        QTest::addColumn<QString>("variacao");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("6-digit agreement")
            << "312855"
            << "35"
            << "12345678909"
            << "Título 101: Banco do Brasil (API): o registro on-line pede um convênio de 7 "
               "dígitos.";
        QTest::newRow("no wallet variation")
            << "3128557"
            << ""
            << "12345678909"
            << "Título 101: Banco do Brasil (API): informe a variação da carteira (Modalidade) "
               "em números.";
        QTest::newRow("short CPF")
            << "3128557"
            << "35"
            << "1234567890"
            << "Título 101: Banco do Brasil (API): o CPF/CNPJ do pagador \"1234567890\" não tem "
               "11 nem 14 dígitos.";
    }
    void tituloRecusadoAntes()
    {
        QFETCH(QString, convenio);
        QFETCH(QString, variacao);
        QFETCH(QString, cpf);
        QFETCH(QString, mensagem);
        ConvenioBB c = convenioTeste();
        c.banco.convenio = convenio;
        c.banco.modalidade = variacao;
        const ResultadoWeb r =
            ClienteApiBB(credenciais())
                .registrar(c, {titulo(QStringLiteral("101"), cpf, QStringLiteral("88790000"))});
        QCOMPARE(r.erro, mensagem);
        // Not even a token request is made when a title is refused beforehand.
        QVERIFY(m_servidor.pedidos().isEmpty());
    }

    // The bank's addresses by environment; a replacement is taken only when it is https.
    void enderecos()
    {
        const QByteArray api = qgetenv("NAVELO_API_BB_URL");
        const QByteArray token = qgetenv("NAVELO_API_BB_TOKEN_URL");
        // Without the variable, or with an http one, the built-in production and sandbox addresses
        // are used.
        qunsetenv("NAVELO_API_BB_URL");
        qputenv("NAVELO_API_BB_TOKEN_URL", "http://127.0.0.1:9/oauth/token");
        QCOMPARE(urlApiBB(false), QStringLiteral("https://api.bb.com.br/cobrancas/v2"));
        QCOMPARE(urlApiBB(true), QStringLiteral("https://api.sandbox.bb.com.br/cobrancas/v2"));
        QCOMPARE(urlTokenBB(false), QStringLiteral("https://oauth.bb.com.br/oauth/token"));
        QCOMPARE(urlTokenBB(true), QStringLiteral("https://oauth.sandbox.bb.com.br/oauth/token"));
        // Restores the addresses that iniciar set, so any later test keeps reaching the loopback
        // server.
        qputenv("NAVELO_API_BB_URL", api);
        qputenv("NAVELO_API_BB_TOKEN_URL", token);
        // An https replacement is taken for production as well.
        QCOMPARE(urlApiBB(false), QString::fromUtf8(api));
    }
};

// Uses a QCoreApplication main, since no widgets are needed.
QTEST_GUILESS_MAIN(TestApiBB)
#include "tst_apibb.moc"
