// Sending mail to a real server on loopback, over TLS with a certificate made for the run.

#include "correio.h"
#include "servidorsmtp.h"

#include <QJsonArray>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Single recipient used by every message and checked in the envelope and the To header.
const QString kPara = QStringLiteral("joao.silva@exemplo.test");

// Builds a message whose subject and text carry accents, an em dash, CRLF line breaks and '=',
// with the accented phrase repeated four times to lengthen the text; the round trip shows they all
// survive.
correio::Mensagem mensagemDeTeste(const QByteArray &pdf)
{
    return {.para = kPara,
            .assunto = QStringLiteral("Boleto de março — Colônia Z-14, vencimento em 10/04/2024"),
            .corpo = QStringLiteral("Olá,\r\nAtenção, Boleto está em Anexo\r\n") +
                     QStringLiteral("Pescadores à margem: ç ã é ü = 100%, ").repeated(4),
            .anexos = {{.nome = QStringLiteral("boleto_2.pdf"), .conteudo = pdf}}};
}

} // namespace

class TestCorreio : public QObject
{
    Q_OBJECT

    ServidorSmtp m_servidor;

    // Points the sender at the loopback server's port and trusts its certificate file through
    // arquivoCa; the user and password are the server's own constants.
    correio::ConfiguracaoMail configuracao(bool tlsImplicito = false) const
    {
        return {.remetente = QStringLiteral("boletos@colonia.test"),
                .nomeRemetente = QStringLiteral("Colônia de Pescadores Z-14"),
                .servidor = QStringLiteral("127.0.0.1"),
                .porta = m_servidor.porta(),
                .tlsImplicito = tlsImplicito,
                .usuario = QString::fromUtf8(ServidorSmtp::kUsuario),
                .senha = QString::fromUtf8(ServidorSmtp::kSenha),
                .arquivoCa = m_servidor.certificado()};
    }

    // Starts the shared server with the options of one test and fails it with the server's error
    // text if it could not start.
    void iniciar(const ServidorSmtp::Opcoes &opcoes)
    {
        QString erro;
        QVERIFY2(m_servidor.iniciar(opcoes, &erro), qPrintable(erro));
    }

private slots:
    // The message arrives whole through either kind of TLS: a mail reader gets back the
    // accented subject, sender's name and text, and the attachment byte for byte.
    void entrega_data()
    {
        QTest::addColumn<bool>("tlsImplicito");
        QTest::newRow("STARTTLS") << false;
        QTest::newRow("TLS from the first byte") << true;
    }
    // Sends one message through the chosen TLS mode and checks envelope, headers, text and
    // attachment as decoded by the server.
    void entrega()
    {
        QFETCH(bool, tlsImplicito);
        iniciar({.tlsImplicito = tlsImplicito});
        QByteArray pdf = "%PDF-1.4\n";
        // char(i * 7) wraps around the byte range, so the 3000 bytes include zero and high bytes
        // and the attachment is truly binary.
        for (int i = 0; i < 3000; ++i)
            pdf += char(i * 7);
        const correio::Mensagem m = mensagemDeTeste(pdf);
        correio::EnviadorSmtp enviador(configuracao(tlsImplicito));
        const correio::ResultadoEnvio r = enviador.enviar(m);
        QVERIFY2(r.enviado, qPrintable(r.motivo));
        // A healthy server accepts on the first attempt.
        QCOMPARE(r.tentativas, 1);

        const QList<QJsonObject> recebidas = m_servidor.recebidas();
        QCOMPARE(recebidas.size(), 1);
        const QJsonObject &e = recebidas.first();
        QCOMPARE(e.value("envelope_de").toString(), QStringLiteral("boletos@colonia.test"));
        QCOMPARE(e.value("envelope_para").toArray(), QJsonArray{kPara});
        QCOMPARE(e.value("de").toString(),
                 QStringLiteral("Colônia de Pescadores Z-14 <boletos@colonia.test>"));
        QCOMPARE(e.value("para").toString(), kPara);
        QCOMPARE(e.value("assunto").toString(), m.assunto);
        QCOMPARE(e.value("charset").toString(), QStringLiteral("utf-8"));
        QCOMPARE(e.value("texto").toString(), m.corpo);
        const QJsonArray anexos = e.value("anexos").toArray();
        QCOMPARE(anexos.size(), 1);
        QCOMPARE(anexos[0].toObject().value("nome").toString(), QStringLiteral("boleto_2.pdf"));
        QCOMPARE(anexos[0].toObject().value("tipo").toString(), QStringLiteral("application/pdf"));
        // The attachment must come back identical to the bytes sent.
        QCOMPARE(ServidorSmtp::anexo(e, 0), pdf);
    }

    // A dropped connection or a temporary refusal is tried again, up to three attempts.
    void tentativas_data()
    {
        // How many times the server drops the connection and how many times it answers with a
        // temporary refusal before accepting.
        QTest::addColumn<int>("derrubar");
        QTest::addColumn<int>("adiar");
        QTest::addColumn<bool>("enviado");
        QTest::addColumn<int>("tentativas");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("dropped once") << 1 << 0 << true << 2 << QString();
        QTest::newRow("451 once") << 0 << 1 << true << 2 << QString();
        // One drop, then one 451, then success: three attempts in all.
        QTest::newRow("dropped, then 451") << 1 << 1 << true << 3 << QString();
        // Three drops use up all three attempts, so the send fails with the dropped-connection
        // reason.
        QTest::newRow("dropped every time")
            << 3 << 0 << false << 3
            << QStringLiteral("a conexão com o servidor de e-mail foi interrompida");
        QTest::newRow("451 every time")
            << 0 << 3 << false << 3 << QStringLiteral("451 4.3.0 Tente novamente mais tarde");
    }
    void tentativas()
    {
        QFETCH(int, derrubar);
        QFETCH(int, adiar);
        QFETCH(bool, enviado);
        QFETCH(int, tentativas);
        QFETCH(QString, motivo);
        iniciar({.derrubar = derrubar, .adiar = adiar});
        correio::EnviadorSmtp enviador(configuracao());
        // A 100 pause keeps the waits between attempts short for the test.
        enviador.setPausa(100);
        int esperas = 0;
        // Counts the waits, so the test sees that a pause happens between attempts.
        enviador.setAoEsperar([&esperas] { ++esperas; });
        const correio::ResultadoEnvio r = enviador.enviar(mensagemDeTeste("%PDF-1.4"));
        QCOMPARE(r.enviado, enviado);
        QCOMPARE(r.tentativas, tentativas);
        QVERIFY2(r.motivo.startsWith(motivo), qPrintable(r.motivo));
        // The server holds a message only when the last attempt succeeded.
        QCOMPARE(m_servidor.recebidas().size(), enviado ? 1 : 0);
        QVERIFY(esperas > 0);
    }

    // Refusals that another attempt would not change are reported at once, with the
    // server's reply where it gave one, and never with the password.
    void recusas_data()
    {
        // Password used, whether to trust a certificate other than the server's, recipient,
        // expected attempts, expected geral flag and the start of the reason.
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("outroCertificado");
        QTest::addColumn<QString>("para");
        QTest::addColumn<int>("tentativas");
        QTest::addColumn<bool>("geral");
        QTest::addColumn<QString>("motivo");
        const QString certa = QString::fromUtf8(ServidorSmtp::kSenha);
        QTest::newRow("wrong password")
            << QStringLiteral("senha-errada") << false << kPara << 1 << true
            << QStringLiteral("535 5.7.8 Authentication credentials invalid");
        QTest::newRow("untrusted certificate")
            << certa << true << kPara << 1 << true
            << QStringLiteral("o certificado do servidor de e-mail não é confiável");
        // An address with a CRLF in it is refused before connecting, so no attempt is counted.
        QTest::newRow("address with a line break")
            << certa << false << QStringLiteral("joao@exemplo.test\r\nBcc: x@y.test") << 0 << false
            << QStringLiteral("endereço de e-mail inválido");
    }
    void recusas()
    {
        QFETCH(QString, senha);
        QFETCH(bool, outroCertificado);
        QFETCH(QString, para);
        QFETCH(int, tentativas);
        QFETCH(bool, geral);
        QFETCH(QString, motivo);
        iniciar({});
        correio::ConfiguracaoMail c = configuracao();
        c.senha = senha;
        if (outroCertificado)
            c.arquivoCa = m_servidor.outroCertificado();
        correio::EnviadorSmtp enviador(c);
        correio::Mensagem m = mensagemDeTeste("%PDF-1.4");
        m.para = para;
        const correio::ResultadoEnvio r = enviador.enviar(m);
        QVERIFY(!r.enviado);
        QCOMPARE(r.tentativas, tentativas);
        QCOMPARE(r.geral, geral);
        QVERIFY2(r.motivo.startsWith(motivo), qPrintable(r.motivo));
        // The reason must never echo the password, whichever kind of refusal produced it.
        QVERIFY(!r.motivo.contains(senha));
        QVERIFY(m_servidor.recebidas().isEmpty());
    }

    // Settings that cannot send say which field of the parameters screen to fill.
    void configuracaoInvalida_data()
    {
        // Host, sender address and port to validate, and the exact message shown to the user.
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("remetente");
        QTest::addColumn<int>("porta");
        QTest::addColumn<QString>("mensagem");
        const QString falta =
            QStringLiteral("Para enviar e-mails, preencha em Parâmetros do Sistema (DADOS ENVIO "
                           "E-MAIL): %1.");
        QTest::newRow("no host") << ""
                                 << "a@b.test" << 587 << falta.arg("Host");
        QTest::newRow("no sender") << "smtp.b.test"
                                   << "" << 587 << falta.arg("E-mail do administrador");
        // A host made of a space counts as missing, so both fields are listed in one message.
        QTest::newRow("neither") << " "
                                 << "" << 587 << falta.arg("Host, E-mail do administrador");
        QTest::newRow("host with a path")
            << "smtp.b.test/x?y"
            << "a@b.test" << 587
            << "O Host de e-mail em Parâmetros do Sistema não é válido: \"smtp.b.test/x?y\".";
        QTest::newRow("sender not an address")
            << "smtp.b.test"
            << "colonia" << 587
            << "O e-mail do administrador em Parâmetros do Sistema não é um endereço válido: "
               "\"colonia\".";
        // 70000 is above 65535, the largest TCP port.
        QTest::newRow("port") << "smtp.b.test"
                              << "a@b.test" << 70000
                              << "A Porta de e-mail em Parâmetros do Sistema não é válida: 70000.";
    }
    void configuracaoInvalida()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, remetente);
        QFETCH(int, porta);
        QFETCH(QString, mensagem);
        // Only the fields under test are set; the others keep their defaults.
        correio::ConfiguracaoMail c{.remetente = remetente, .servidor = servidor, .porta = porta};
        // The validator and the sender must give the same text, so the screen and the send report
        // agree.
        QCOMPARE(correio::validarConfiguracao(c), mensagem);
        correio::EnviadorSmtp enviador(c);
        const correio::ResultadoEnvio r = enviador.enviar(mensagemDeTeste("%PDF"));
        QVERIFY(!r.enviado);
        QCOMPARE(r.motivo, mensagem);
        // Invalid settings stop the send before any attempt is made.
        QCOMPARE(r.tentativas, 0);
    }

    // Stops the server once after the last test function, since every test shares m_servidor.
    void cleanupTestCase() { m_servidor.parar(); }
};

QTEST_GUILESS_MAIN(TestCorreio)
#include "tst_correio.moc"
