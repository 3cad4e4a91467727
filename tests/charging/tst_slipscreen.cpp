/*
 * Qt Test suite that drives the bank-slip screen TForm29 against a seeded test database and checks
 * what it builds, reserves and writes. initTestCase seeds one city, the union parameters with
 * seqboleto 100, one bank, one member and one fee, then opens the module through
 * abrirUniaoDeCobranca. init clears the collected messages and the Sessao before each test. Each
 * test sets the session context, opens the screen through naTela, works its widgets and inspects
 * the batch (lote). After the screen closes, it checks the seqboleto counter, the fee rows and the
 * messages. All tests share one database and one temporary folder, so rows, counters and files
 * left by one test are what the next one starts from.
 */
#include "databasecreator.h"
#include "datamodule.h"
#include "mensagens.h"
#include "sessao.h"
#include "slipscreen.h"
#include "telas.h"
#include "telascobranca.h"
#include "telasdeteste.h"
#include "testdb.h"
#include "uniaodecobranca.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Connection name, used by both abrirUniaoDeCobranca and fecharModuloDeTelas so the same
// connection is opened and closed.
const QString kConn = QStringLiteral("tst_slipscreen");

// Runs pdftotext with "-" as output so the text arrives on stdout, and waits up to 60 s. If the
// tool is absent or times out the result is empty, so a caller's contains() check fails instead of
// crashing.
QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestSlipScreen : public QObject
{
    Q_OBJECT

    QString m_db;
    // Set by initTestCase and handed back to fecharModuloDeTelas in cleanupTestCase.
    TDM *m_dm = nullptr;
    // Receives every message the screen shows, through the pointer given to abrirUniaoDeCobranca;
    // init clears it, so each test compares only its own messages.
    QStringList m_mensagens;
    // Output folder passed to naTelaDeBoleto; boleto.pdf and boleto_N.pdf land here and stay
    // between tests.
    QTemporaryDir m_pasta;
    // Ids of the seeded member and fee, read back with max(id) after seeding.
    int m_socio = 0;
    int m_fee = 0;

    // Opens the screen modally with the context set, and runs `acao` on it before "Fecha".
    void naTela(const std::function<void(TForm29 *)> &acao)
    {
        // The capture runs after acao, so when NAVELO_CAPTURAS is set the two PNGs (pages 0 and 1)
        // show the screen in the state the test left it.
        naTelaDeBoleto(m_pasta.path(), [&](TForm29 *tela) {
            acao(tela);
            const QString capturas = qEnvironmentVariable("NAVELO_CAPTURAS");
            if (!capturas.isEmpty()) {
                for (int i = 0; i < 2; ++i) {
                    tela->paginas()->setCurrentIndex(i);
                    tela->grab().save(
                        QDir(capturas).filePath(QStringLiteral("TForm29_pagina%1.png").arg(i + 1)));
                }
            }
        });
    }

    // setCurrentIndex alone does not emit activated, which Qt only sends for user choices, so the
    // signal is emitted by hand to make the screen load the bank's agreement fields. The name
    // keeps the leading space used in the seeded bank row.
    static void escolherBanco(TForm29 *tela)
    {
        const int i = tela->listaBancos()->findText(QStringLiteral(" BANCO BRADESCO S.A."));
        QVERIFY(i >= 0);
        tela->listaBancos()->setCurrentIndex(i);
        emit tela->listaBancos()->activated(i);
    }

    // seqboleto is the counter behind "nosso número"; tests read it before and after a screen
    // session to count how many numbers were reserved.
    qint64 contador() const
    {
        return TestServer::scalar(m_db, QStringLiteral("select seqboleto from parametros"))
            .toLongLong();
    }

    // Counts every fee row, not only the member's, to show that a single slip adds none.
    int mensalidades() const
    {
        return TestServer::scalar(m_db, QStringLiteral("select count(*) from mensalidade")).toInt();
    }

    // Builds a fee context: module 10, the seeded member and fee, value 45.0. tipo "I" gives a
    // single slip and "C" with parcelas gives a booklet starting at base. Fields not set here keep
    // the defaults init restored.
    void contextoMensalidade(const QString &tipo, int parcelas, const QDate &base)
    {
        Sessao &s = sessao();
        s.imodulo = 10;
        s.id_socio = m_socio;
        s.iregistro = m_fee;
        s.pixvalor = 45.0;
        s.tipoboleto = tipo;
        s.numeroparcelas = parcelas;
        s.basevencto = base;
    }

private slots:
    // The seed statements run in this order because later ones pick up the city and member with
    // select max(id). The bank name's leading space must match escolherBanco's findText.
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        const QStringList preparo = {
            QStringLiteral("insert into cidade (cidade) values ('Laguna')"),
            QStringLiteral("update parametros set sindicato = 'COLÔNIA DE PESCADORES Z-14', cnpj "
                           "= '12.345.678/0001-95', cep = '88790-000', seqboleto = 100, cidade = "
                           "(select max(id) from cidade)"),
            QStringLiteral("insert into banco (numero, banco, agencia, conta, carteira, "
                           "localpagto, tipocarteira, bdistribui, bemite, caractitulo, "
                           "tipocobranca) values ('237', ' BANCO BRADESCO S.A.', '1234', "
                           "'1234567', '19', '', 'R', 'C', 'C', '4', 4)"),
            QStringLiteral("insert into socio (inscricao, datacadastro, nome, cpf, estadocivil, "
                           "grauinstrucao, alfabetizado, tipo, endereco, cidade, cep) values "
                           "('1', '2020-01-01', 'JOÃO DA SILVA', '123.456.789-09', 1, 1, 'S', 1, "
                           "'Rua das Redes', (select max(id) from cidade), '88790-000')"),
            QStringLiteral("insert into mensalidade (socio, mesano, valor, datacriada, "
                           "datavencto) values ((select max(id) from socio), '01/2024', 45, "
                           "'2023-12-20', '2024-01-10')"),
        };
        // Filled by abrirUniaoDeCobranca when it returns null, so QVERIFY2 can report why the
        // module could not open.
        QString falha;
        m_dm = abrirUniaoDeCobranca(QStringLiteral("navboleto"), preparo, kConn, this, &m_mensagens,
                                    &m_db, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        // Read after seeding so the tests refer to the rows just inserted, whatever ids the
        // database assigned.
        m_socio = TestServer::scalar(m_db, QStringLiteral("select max(id) from socio")).toInt();
        m_fee = TestServer::scalar(m_db, QStringLiteral("select max(id) from mensalidade")).toInt();
    }

    void cleanupTestCase()
    {
        // Releases the module and the named connection opened in initTestCase; m_dm is cleared so
        // nothing uses it afterwards.
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    void init()
    {
        m_mensagens.clear();
        // A fresh Sessao keeps module, ids and instalment counts set by one test from steering the
        // next.
        sessao() = Sessao();
    }

    // A member's fee: the screen opens on the agreement page asking for the bank, with the
    // fee, the member and the union filled in and every default as the office knows it.
    void abertura()
    {
        contextoMensalidade(QStringLiteral("I"), 1, {});
        naTela([this](TForm29 *tela) {
            QCOMPARE(tela->windowTitle(), QStringLiteral("Emissão de boleto bancário"));
            // Index 1 is the agreement page the screen opens on; the capture helper also saves
            // index 0.
            QCOMPARE(tela->paginas()->currentIndex(), 1);
            auto texto = [tela](const char *c) {
                return tela->campo(QString::fromUtf8(c))->text();
            };
            QCOMPARE(texto("Valor"), QStringLiteral("45,00"));
            // Issue and due dates come from the seeded fee row: datacriada 2023-12-20 and
            // datavencto 2024-01-10.
            QCOMPARE(texto("Data Emissão"), QStringLiteral("20/12/2023"));
            QCOMPARE(texto("Vencimento"), QStringLiteral("10/01/2024"));
            // The field shows the counter as seeded (100); opening reserves nothing.
            QCOMPARE(texto("Nosso Número"), QStringLiteral("100"));
            QCOMPARE(texto("Número Documento"), QStringLiteral("0000000001"));
            QCOMPARE(texto("Pagador/Nome"), QStringLiteral("JOÃO DA SILVA"));
            // A name longer than its field shows its beginning.
            QCOMPARE(tela->campo(QStringLiteral("Pagador/Nome"))->cursorPosition(), 0);
            QCOMPARE(texto("Pagador/Cidade"), QStringLiteral("Laguna"));
            QCOMPARE(texto("Beneficiário/Nome"), QStringLiteral("COLÔNIA DE PESCADORES Z-14"));
            QCOMPARE(texto("ValorMora\\Juros"), QStringLiteral("5"));
            QCOMPARE(texto("% Multa"), QStringLiteral("5"));
            QCOMPARE(texto("Carteira"), QStringLiteral("09"));
            QCOMPARE(texto("Espécie Docto"), QStringLiteral("DM"));
            // Default interest date is today plus one month plus one day, e.g. 15/03 gives 16/04.
            QCOMPARE(texto("Data Multa_Juros"),
                     QDate::currentDate().addMonths(1).addDays(1).toString("dd/MM/yyyy"));
            QCOMPARE(tela->aceite()->currentText(), QStringLiteral("Sim"));
            QCOMPARE(tela->listaLayout()->currentText(), QStringLiteral("lPadrao"));
            QVERIFY(tela->tipoSocio()->isChecked());
            QStringList legendas;
            for (const QPushButton *b : tela->findChildren<QPushButton *>())
                legendas << b->text();
            // Captions must be unique, since botao() looks buttons up by caption and a duplicate
            // would make that ambiguous.
            QCOMPARE(legendas.size(), QSet<QString>(legendas.begin(), legendas.end()).size());
            // No bank yet: nothing is built and no number spent.
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            QVERIFY(tela->lote().isEmpty());
        });
        // One "Identifique o banco!" comes from opening without a bank, the second from pressing
        // "Gera Boleto".
        QCOMPARE(m_mensagens, (QStringList{"Identifique o banco!", "Identifique o banco!"}));
        // Still 100: the failed press reserved no number.
        QCOMPARE(contador(), 100);
    }

    // One fee slip: number seqboleto + 1, document 2, no new fee row; "Aceite" as shown at
    // opening grants no acceptance; the CPF goes as its eleven digits; "Gerar PDF" writes it.
    void boletoUnico()
    {
        contextoMensalidade(QStringLiteral("I"), 1, {});
        // Snapshot taken before opening, so the expected nosso número is antes + 1 whatever
        // earlier tests left.
        const qint64 antes = contador();
        const int fees = mensalidades();
        naTela([this, antes](TForm29 *tela) {
            escolherBanco(tela);
            QCOMPARE(tela->campo(QStringLiteral("Tipo Distribuição"))->text(),
                     QStringLiteral("ClienteDistribui"));
            QCOMPARE(tela->campo(QStringLiteral("Carac. Titulo"))->text(),
                     QStringLiteral("Simples"));
            QCOMPARE(tela->campo(QStringLiteral("Tipo da Carteira"))->text(),
                     QStringLiteral("Registrada"));
            QCOMPARE(tela->campo(QStringLiteral("Carteira"))->text(), QStringLiteral("19"));
            // Agency '1234' followed by account '1234567' from the seeded bank row.
            QCOMPARE(tela->campo(QStringLiteral("Beneficiário/AgenciaContaDV"))->text(),
                     QStringLiteral("12341234567"));
            QCOMPARE(tela->listaTipoCobranca()->currentText(), QStringLiteral("Bradesco"));
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            QCOMPARE(tela->lote().size(), 1);
            const auto &t = tela->lote().first();
            // With the counter at 100 the slip carries 101, and seqboleto ends at 101 (checked
            // below).
            QCOMPARE(t.titulo.nossoNumero, QString::number(antes + 1));
            QCOMPARE(t.titulo.numeroDocumento, QStringLiteral("2"));
            QCOMPARE(t.titulo.vencimento, QDate(2024, 1, 10));
            // 45.0 from the session becomes 4500 centavos.
            QCOMPARE(t.titulo.valorCentavos, Centavos(4500));
            QVERIFY(!t.aceite);
            // '123.456.789-09' loses its punctuation; the CEP '88790-000' likewise becomes
            // '88790000'.
            QCOMPARE(t.pagador.documento, QStringLiteral("12345678909"));
            QCOMPARE(t.pagador.cep, QStringLiteral("88790000"));
            QVERIFY(tela->gerarPdf());
            // montarFichas recomputes the digitable line from the print batch; the PDF text must
            // contain it, which proves the file holds this slip.
            const auto numeros = cobranca::montarFichas(tela->loteParaImpressao()).numeros;
            const QString texto = textoDoPdf(QDir(m_pasta.path()).filePath("boleto.pdf"));
            QVERIFY(texto.contains(numeros.first().linhaDigitavel));
        });
        QCOMPARE(contador(), antes + 1);
        // A single fee slip reuses the existing fee row; no row is added.
        QCOMPARE(mensalidades(), fees);
        QCOMPARE(m_mensagens, QStringList{"Identifique o banco!"});
    }

    // A booklet of 3 from 10/01/2024, pressed twice: consecutive numbers, one a month, the
    // fee rows of the months the member lacks; both presses in boleto.pdf; one file a title.
    void carne()
    {
        // Leaves only the seeded January fee and adds February, so the member lacks March onward.
        QVERIFY(TestServer::exec(
            QStringLiteral("delete from mensalidade where id <> %1").arg(m_fee), m_db));
        QVERIFY(TestServer::exec(QStringLiteral("insert into mensalidade (socio, mesano, valor, "
                                                "datavencto) values (%1, '02/2024', 45, "
                                                "'2024-02-10')")
                                     .arg(m_socio),
                                 m_db));
        // Booklet of three instalments starting on 2024-01-10.
        contextoMensalidade(QStringLiteral("C"), 3, QDate(2024, 1, 10));
        const qint64 antes = contador();
        naTela([this, antes](TForm29 *tela) {
            // A "C" context opens with the booklet layout selected.
            QCOMPARE(tela->listaLayout()->currentText(), QStringLiteral("lCarne"));
            escolherBanco(tela);
            // The interest date typed applies to the first slip; later slips move it to the day
            // after their own due date (11/02 and 11/03).
            tela->campo(QStringLiteral("Data Multa_Juros"))->setText(QStringLiteral("18/01/2024"));
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            QCOMPARE(tela->lote().size(), 3);
            const QList<QDate> datas = {QDate(2024, 1, 10), QDate(2024, 2, 10), QDate(2024, 3, 10)};
            // Interest never before a slip's own due date.
            const QList<QDate> juros = {QDate(2024, 1, 18), QDate(2024, 2, 11), QDate(2024, 3, 11)};
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(tela->lote()[i].titulo.nossoNumero, QString::number(antes + 1 + i));
                QCOMPARE(tela->lote()[i].titulo.vencimento, datas[i]);
                // Document numbers run 2, 3, 4 alongside nosso números antes+1 to antes+3.
                QCOMPARE(tela->lote()[i].titulo.numeroDocumento, QString::number(2 + i));
                QCOMPARE(tela->lote()[i].dataMoraJuros, juros[i]);
            }
            // The second press appends three more slips starting from the last due date of the
            // first press, March, so lote holds six with March to May at indexes 3 to 5.
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            QCOMPARE(tela->lote().size(), 6);
            QCOMPARE(tela->lote()[3].titulo.vencimento, QDate(2024, 3, 10));
            QCOMPARE(tela->lote()[5].titulo.vencimento, QDate(2024, 5, 10));
            // boleto.pdf must contain the digitable line of every one of the six titles.
            QVERIFY(tela->gerarPdf());
            const QString texto = textoDoPdf(QDir(m_pasta.path()).filePath("boleto.pdf"));
            for (const auto &n : cobranca::montarFichas(tela->loteParaImpressao()).numeros)
                QVERIFY(texto.contains(n.linhaDigitavel));
            QVERIFY(tela->gerarPdfIndividual());
            // One file per title, named by document number: boleto_2.pdf to boleto_7.pdf.
            for (int d = 2; d <= 7; ++d)
                QVERIFY(QFile::exists(
                    QDir(m_pasta.path()).filePath(QStringLiteral("boleto_%1.pdf").arg(d))));
            // Clearing the list empties the batch but leaves the reserved numbers spent.
            tela->botao(QStringLiteral("Zerar Lista de Boletos"))->click();
            QVERIFY(tela->lote().isEmpty());
        });
        // Six numbers reserved across the two presses.
        QCOMPARE(contador(), antes + 6);
        // The second press goes on from the due date the first left: March, April, May.
        const QVariantList meses = TestServer::column(
            m_db, QStringLiteral("select concat_ws(' ', mesano, datavencto, numero) from "
                                 "mensalidade where socio = %1 and id <> %2 order by id")
                      .arg(m_socio)
                      .arg(m_fee));
        // concat_ws skips the null numero, so February shows no number. March gets the first
        // press's third slip (antes+3) and is not created again by the second press's March slip
        // (antes+4). April and May get antes+5 and antes+6.
        QCOMPARE(meses, (QVariantList{QStringLiteral("02/2024 2024-02-10"),
                                      QStringLiteral("03/2024 2024-03-10 %1").arg(antes + 3),
                                      QStringLiteral("04/2024 2024-04-10 %1").arg(antes + 5),
                                      QStringLiteral("05/2024 2024-05-10 %1").arg(antes + 6)}));
    }

    // Without the union's parameters no number can be reserved: nothing is built.
    void contadorIndisponivel()
    {
        contextoMensalidade(QStringLiteral("I"), 1, {});
        naTela([this](TForm29 *tela) {
            escolherBanco(tela);
            // Parameters are backed up and deleted so the counter row is missing during the press.
            QVERIFY(TestServer::exec(
                QStringLiteral("create table guarda as select * from parametros"), m_db));
            QVERIFY(TestServer::exec(QStringLiteral("delete from parametros"), m_db));
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            // Restored before the lote check, so a failure there still leaves the parameters in
            // place for later tests.
            QVERIFY(TestServer::exec(QStringLiteral("insert into parametros select * from guarda"),
                                     m_db));
            QVERIFY(TestServer::exec(QStringLiteral("drop table guarda"), m_db));
            QVERIFY(tela->lote().isEmpty());
        });
        // Message 0 is the opening bank warning; message 1 must mention the nosso número that
        // could not be reserved.
        QCOMPARE(m_mensagens.size(), 2);
        QVERIFY2(m_mensagens[1].contains(QStringLiteral("nosso número")),
                 qPrintable(m_mensagens[1]));
    }

    // From the main window: the amount handed over, one title a press whatever count an
    // earlier booklet left behind, the payer typed by hand.
    void daJanelaPrincipal()
    {
        // Module 1 with no fee id. The 12 instalments are left set to show that outside a fee
        // context one press still makes one title.
        sessao().imodulo = 1;
        sessao().pixvalor = 1234.56;
        sessao().numeroparcelas = 12;
        sessao().id_socio = m_socio;
        const qint64 antes = contador();
        const int fees = mensalidades();
        naTela([](TForm29 *tela) {
            // 1234.56 is shown with thousands dot and decimal comma.
            QCOMPARE(tela->campo(QStringLiteral("Valor"))->text(), QStringLiteral("1.234,56"));
            QCOMPARE(tela->campo(QStringLiteral("Pagador/Nome"))->text(), QString());
            escolherBanco(tela);
            tela->campo(QStringLiteral("Pagador/Nome"))->setText(QStringLiteral("MARIA PEREIRA"));
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            QCOMPARE(tela->lote().size(), 1);
            // 1234.56 becomes 123456 centavos; the name typed by hand becomes the payer.
            QCOMPARE(tela->lote().first().titulo.valorCentavos, Centavos(123456));
            QCOMPARE(tela->lote().first().pagador.nome, QStringLiteral("MARIA PEREIRA"));
        });
        QCOMPARE(contador(), antes + 1);
        QCOMPARE(mensalidades(), fees);
        QCOMPARE(m_mensagens, QStringList{"Identifique o banco!"});
    }

    // A payer that cannot be found asks for the data to be typed.
    void pagadorNaoEncontrado_data()
    {
        // Module codes 10, 910 and 30 match the member, service and supplier rows; 999999 is an id
        // no seeded row has.
        QTest::addColumn<int>("modulo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("member") << 10 << "Pagador 999999 não carregado. Entre manualmente!";
        QTest::newRow("service") << 910 << "Pagador 999999 não carregado. Entre manualmente!";
        QTest::newRow("supplier") << 30 << "Pagador não carregado. Entre manualmente!";
    }
    void pagadorNaoEncontrado()
    {
        QFETCH(int, modulo);
        QFETCH(QString, mensagem);
        sessao().imodulo = modulo;
        sessao().id_socio = 999999;
        sessao().id_fornece = 999999;
        naTela([modulo](TForm29 *tela) {
            QCOMPARE(tela->campo(QStringLiteral("Pagador/Nome"))->text(), QString());
            // The supplier radio is checked only for module 30.
            QCOMPARE(tela->tipoFornecedor()->isChecked(), modulo == 30);
        });
        // The payer warning comes before the bank warning, both at opening.
        QCOMPARE(m_mensagens, (QStringList{mensagem, QStringLiteral("Identifique o banco!")}));
    }

    // A value or a due date that cannot be read stops "Gera Boleto" before any number is spent.
    void entradaInvalida_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("value") << "Valor"
                               << "4x5"
                               << "Valor do boleto inválido: \"4x5\".";
        // A zero amount is refused just like an unreadable one.
        QTest::newRow("zero") << "Valor"
                              << "0,00"
                              << "Valor do boleto inválido: \"0,00\".";
        // 31/02/2024 has the right shape but no such day exists.
        QTest::newRow("due date") << "Vencimento"
                                  << "31/02/2024"
                                  << "Data de vencimento inválida: \"31/02/2024\".";
        // A name of only spaces counts as no name.
        QTest::newRow("no payer") << "Pagador/Nome"
                                  << "  "
                                  << "Informe o nome do pagador.";
    }
    void entradaInvalida()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        contextoMensalidade(QStringLiteral("I"), 1, {});
        const qint64 antes = contador();
        naTela([&](TForm29 *tela) {
            escolherBanco(tela);
            tela->campo(campo)->setText(texto);
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            QVERIFY(tela->lote().isEmpty());
        });
        // value(1) gives an empty string when fewer than two messages arrived, so a missing
        // message fails the comparison instead of indexing out of range.
        QCOMPARE(m_mensagens.value(1), mensagem);
        // The counter is unchanged: validation runs before any number is reserved.
        QCOMPARE(contador(), antes);
    }

    // With a PDF password set, each single PDF opens only with it; when it cannot be
    // protected no unprotected file is left behind.
    void pdfIndividualComSenha()
    {
        // The password is read from the environment while the screen runs and is unset right
        // after, so later tests write unprotected PDFs.
        qputenv("NAVELO_SENHA_PDF_BOLETO", "segredo-de-teste");
        contextoMensalidade(QStringLiteral("I"), 1, {});
        const QString arquivo = QDir(m_pasta.path()).filePath(QStringLiteral("boleto_2.pdf"));
        // carne wrote boleto_2.pdf into the same folder; removing it makes the exists check
        // reflect this run only.
        QFile::remove(arquivo);
        bool gerado = false;
        naTela([&](TForm29 *tela) {
            escolherBanco(tela);
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            gerado = tela->gerarPdfIndividual();
        });
        qunsetenv("NAVELO_SENHA_PDF_BOLETO");
        // Without qpdf on PATH, generation must fail, leave no file and name qpdf in the last
        // message.
        if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
            QVERIFY(!gerado);
            QVERIFY(!QFile::exists(arquivo));
            QVERIFY(m_mensagens.last().contains(QStringLiteral("qpdf")));
            return;
        }
        QVERIFY(gerado);
        QProcess info;
        // pdfinfo run without a password must report "Incorrect password", proving the file is
        // encrypted.
        info.start(QStringLiteral("pdfinfo"), {arquivo});
        info.waitForFinished(60000);
        QVERIFY(QString::fromUtf8(info.readAllStandardError() + info.readAllStandardOutput())
                    .contains(QStringLiteral("Incorrect password")));
        // The password opens it, with the slip inside.
        QProcess texto;
        // -upw supplies the user password; exit code 0 and the "Vencimento" label show the slip
        // opens with it.
        texto.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-upw"), QStringLiteral("segredo-de-teste"), arquivo,
                     QStringLiteral("-")});
        texto.waitForFinished(60000);
        QCOMPARE(texto.exitCode(), 0);
        QVERIFY(QString::fromUtf8(texto.readAllStandardOutput())
                    .contains(QStringLiteral("Vencimento")));
    }

    // A key chosen in the PIX list: each title carries its BR Code with the slip's value and
    // the nosso número as transaction identifier.
    void pixNoBoleto()
    {
        // Adds one key for every bank row, so the seeded bank gets a PIX key.
        QVERIFY(TestServer::exec(QStringLiteral("insert into pix (banco, chave, tipochave) select "
                                                "id, 'pix@colonia.org.br', 'E' from banco"),
                                 m_db));
        contextoMensalidade(QStringLiteral("I"), 1, {});
        naTela([](TForm29 *tela) {
            escolherBanco(tela);
            QCOMPARE(tela->listaPix()->currentText(), QStringLiteral("pix@colonia.org.br"));
            // The combo index is taken from the LayoutBoleto enum value of lPadraoPIX.
            tela->listaLayout()->setCurrentIndex(int(cobranca::LayoutBoleto::lPadraoPIX));
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            QCOMPARE(tela->lote().size(), 1);
            const QString pix = tela->lote().first().pix;
            QVERIFY(pix.contains(QStringLiteral("pix@colonia.org.br")));
            // Inside the BR Code the 45.00 amount follows EMV field id 54 and length 05.
            QVERIFY(pix.contains(QStringLiteral("540545.00")));
            QVERIFY(pix.contains(tela->lote().first().titulo.nossoNumero));
            QVERIFY(tela->gerarPdf());
        });
    }

    // Leaving "Banco" reads the bank's PIX keys again: one registered meanwhile is offered,
    // and the key chosen before stays chosen.
    void saidaDoBancoReleChavesPix()
    {
        QVERIFY(TestServer::exec(QStringLiteral("delete from pix"), m_db));
        QVERIFY(TestServer::exec(QStringLiteral("insert into pix (banco, chave, tipochave) select "
                                                "id, 'a@colonia.org.br', 'E' from banco"),
                                 m_db));
        contextoMensalidade(QStringLiteral("I"), 1, {});
        naTela([this](TForm29 *tela) {
            escolherBanco(tela);
            QCOMPARE(tela->listaPix()->count(), 1);
            // A second key registered while the screen is already open.
            QVERIFY(TestServer::exec(QStringLiteral("insert into pix (banco, chave, tipochave) "
                                                    "select id, 'b@colonia.org.br', 'E' from "
                                                    "banco"),
                                     m_db));
            // Focus leaving the bank combo is what reloads the keys. QTRY_VERIFY waits for each
            // focus change, which arrives through the event loop.
            tela->paginas()->setCurrentIndex(1);
            tela->listaBancos()->setFocus();
            QTRY_VERIFY(tela->listaBancos()->hasFocus());
            tela->listaPix()->setFocus();
            QTRY_VERIFY(tela->listaPix()->hasFocus());
            QCOMPARE(tela->listaPix()->count(), 2);
            // After the reload the key chosen before, a@, is still selected.
            QCOMPARE(tela->listaPix()->currentText(), QStringLiteral("a@colonia.org.br"));
        });
        QCOMPARE(m_mensagens, QStringList{QStringLiteral("Identifique o banco!")});
    }

    // Back from the bank register, the chosen bank's agreement is shown as the register left
    // it: a wallet corrected there is the one the next slip carries.
    void bancoCorrigidoNoCadastro()
    {
        contextoMensalidade(QStringLiteral("I"), 1, {});
        naTela([this](TForm29 *tela) {
            escolherBanco(tela);
            QCOMPARE(tela->campo(QStringLiteral("Carteira"))->text(), QStringLiteral("19"));
            // The wallet changes in the database behind the open screen.
            QVERIFY(TestServer::exec(QStringLiteral("update banco set carteira = '09'"), m_db));
            QToolButton *cadastrar = nullptr;
            for (QToolButton *b : tela->findChildren<QToolButton *>())
                if (b->toolTip() == QStringLiteral("Cadastrar banco"))
                    cadastrar = b;
            QVERIFY(cadastrar && cadastrar->isEnabled());
            // Queued before the click: the register dialog runs modally inside click(), and this
            // timer fires in its event loop and closes it so control returns.
            QTimer::singleShot(0, [] {
                if (QWidget *registro = Telas::aberta(QStringLiteral("TForm22")))
                    registro->close();
            });
            cadastrar->click();
            QCOMPARE(tela->listaBancos()->currentText(), QStringLiteral(" BANCO BRADESCO S.A."));
            // The agreement is reread from the database after the register closes, so the wallet
            // now shows 09.
            QCOMPARE(tela->campo(QStringLiteral("Carteira"))->text(), QStringLiteral("09"));
        });
        // Puts the wallet back so the seeded row is as other tests expect.
        QVERIFY(TestServer::exec(QStringLiteral("update banco set carteira = '19'"), m_db));
    }

    // A booklet opened for a member's fee, then a supplier chosen as payer: one slip a press
    // for the supplier, not the member's instalments.
    void fornecedorNoLugarDoCarne()
    {
        // The supplier row the replacement search will choose.
        QVERIFY(TestServer::exec(QStringLiteral("insert into fornecedor (nome, cnpjcpf) values "
                                                "('REDES SUL LTDA', '12.345.678/0001-95')"),
                                 m_db));
        const int fornecedor =
            TestServer::scalar(m_db, QStringLiteral("select max(id) from fornecedor")).toInt();
        // The search chooses the supplier and closes.
        Telas::registrar(QStringLiteral("TForm31"), [fornecedor](QWidget *dono) -> QDialog * {
            // Replaces the TForm31 search with a dialog that, once its event loop starts, sets
            // id_fornece and accepts.
            auto *busca = new QDialog(dono);
            QTimer::singleShot(0, busca, [busca, fornecedor] {
                sessao().id_fornece = fornecedor;
                busca->accept();
            });
            return busca;
        });
        // Booklet context, three instalments, that the supplier choice must override.
        contextoMensalidade(QStringLiteral("C"), 3, QDate(2024, 1, 10));
        const qint64 antes = contador();
        naTela([](TForm29 *tela) {
            escolherBanco(tela);
            tela->tipoFornecedor()->click();
            tela->findChild<QToolButton *>(QStringLiteral("buscarPagador"))->click();
            QCOMPARE(tela->campo(QStringLiteral("Pagador/Nome"))->text(),
                     QStringLiteral("REDES SUL LTDA"));
            tela->botao(QStringLiteral("Gera Boleto"))->click();
            // One slip for the supplier despite tipo "C" and 3 instalments; only one number is
            // reserved.
            QCOMPARE(tela->lote().size(), 1);
            QCOMPARE(tela->lote().first().pagador.nome, QStringLiteral("REDES SUL LTDA"));
        });
        QCOMPARE(contador(), antes + 1);
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestSlipScreen)
#include "tst_slipscreen.moc"
