/*
 * Drives the slip screen's CNAB features through its widgets: writing remittance files in the
 * CNAB400 and CNAB240 layouts after asking for the remittance number, and reading a CNAB 240
 * return file back into the batch while writing a text report. naTela opens the screen with the
 * Bradesco bank chosen, one payer typed and a batch of slips, and each test acts inside it.
 * Dialogs the screen opens are answered through quandoAbrir, matched by object name. retorno240
 * builds a return file field by field, so each rejected case differs from the valid one in a
 * single place. Messages the screen shows go into m_mensagens and are compared after the screen
 * closes.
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

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Name of the database connection opened in initTestCase and closed in cleanupTestCase.
const QString kConn = QStringLiteral("tst_slipremittance");
// Marker in an answer list meaning "press Cancel"; it cannot be confused with a number typed.
const QString kCancelar = QStringLiteral("<cancelar>");

// Answers the remittance-number questions in turn: a text is typed and confirmed,
// kCancelar cancels. `perguntas` counts the questions answered.
void responderNumero(QStringList respostas, int *perguntas)
{
    // With no answers left no handler is registered, so the list must hold one answer for each
    // question the screen asks.
    if (respostas.isEmpty())
        return;
    // The lambda holds its own copy of the list and is mutable so takeFirst consumes answers in
    // order.
    quandoAbrir("NumRemessa", [respostas, perguntas](QDialog *d) mutable {
        auto *pergunta = qobject_cast<QInputDialog *>(d);
        QVERIFY(pergunta);
        QCOMPARE(pergunta->windowTitle(), QStringLiteral("Num. Remessa"));
        QCOMPARE(pergunta->labelText(), QStringLiteral("Informe o Numero da Remessa :"));
        ++*perguntas;
        // The first question must offer 1 as the default answer.
        if (*perguntas == 1) {
            QCOMPARE(pergunta->textValue(), QStringLiteral("1"));
            const QString capturas = qEnvironmentVariable("NAVELO_CAPTURAS");
            if (!capturas.isEmpty())
                pergunta->grab().save(QDir(capturas).filePath(QStringLiteral("NumRemessa.png")));
        }
        // Each question takes the next answer, so a second question after an invalid number gets
        // the following entry.
        const QString resposta = respostas.takeFirst();
        if (resposta == kCancelar) {
            pergunta->reject();
            return;
        }
        pergunta->setTextValue(resposta);
        // The handler for the next question is registered before accepting, so it is in place when
        // the screen asks again after an invalid number.
        responderNumero(respostas, perguntas);
        pergunta->accept();
    });
}

// One line of a CNAB 240 return: blanks but for the fields given at their positions (from 1).
QByteArray linha240(std::initializer_list<std::pair<int, QByteArray>> campos)
{
    // Starts from 240 blanks; each field overwrites as many bytes as its value has, from pos - 1,
    // so {9, "T"} puts T at index 8.
    QByteArray l(240, ' ');
    for (const auto &[pos, valor] : campos)
        l.replace(pos - 1, valor.size(), valor);
    return l;
}

QByteArray valor15(qint64 centavos)
{
    // Cents padded with zeros to 15 digits: 4735 becomes "000000000004735".
    return QByteArray::number(centavos).rightJustified(15, '0');
}

// One title of a return file; values are in cents and the dates in day, month, year order.
struct Retornado
{
    QByteArray nosso;
    QByteArray ocorrencia;
    qint64 valor;
    qint64 pago;
    qint64 juros;
    QByteArray data; // DDMMAAAA
};

// A Bradesco CNAB 240 return of the union (CNPJ in the header) with a T and a U segment a
// title, as the FEBRABAN layout places the fields.
QByteArray retorno240(const QList<Retornado> &titulos, const QByteArray &banco = "237",
                      const QByteArray &cnpj = "12345678000195")
{
    QList<QByteArray> linhas;
    // File header: bank code, lot 0000, record type 0, and the CNPJ at position 19 that the screen
    // compares with the union's.
    linhas << linha240({{1, banco},
                        {4, "0000"},
                        {8, "0"},
                        {18, "2"},
                        {19, cnpj},
                        {73, "COLONIA DE PESCADORES Z-14"},
                        {143, "2"}});
    // Lot header: lot 0001, record type 1, operation T.
    linhas << linha240({{1, banco}, {4, "0001"}, {8, "1"}, {9, "T"}});
    int seq = 0;
    for (const Retornado &t : titulos) {
        // Segment T: sequence at 9, occurrence at 16, nosso número at 38, document number DOC-
        // plus the last three digits at 59, due date at 74, value at 82.
        linhas << linha240({{1, banco},
                            {4, "0001"},
                            {8, "3"},
                            {9, QByteArray::number(++seq).rightJustified(5, '0')},
                            {14, "T"},
                            {16, t.ocorrencia},
                            {38, t.nosso},
                            {59, "DOC-" + t.nosso.right(3)},
                            {74, "10012027"},
                            {82, valor15(t.valor)},
                            {199, valor15(0)}});
        // Segment U: interest at 18, amount paid at 78, and the title's date at 138 and 146.
        linhas << linha240({{1, banco},
                            {4, "0001"},
                            {8, "3"},
                            {9, QByteArray::number(++seq).rightJustified(5, '0')},
                            {14, "U"},
                            {16, t.ocorrencia},
                            {18, valor15(t.juros)},
                            {78, valor15(t.pago)},
                            {138, t.data},
                            {146, t.data}});
    }
    linhas << linha240({{1, banco}, {4, "0001"}, {8, "5"}});
    // The record count includes this trailer itself: for two titles, header, lot header, four
    // segments and lot trailer make 7, plus one gives "000008".
    linhas << linha240({{1, banco},
                        {4, "9999"},
                        {8, "9"},
                        {24, QByteArray::number(linhas.size() + 1).rightJustified(6, '0')}});
    // Every line ends with CRLF, the last one too.
    return linhas.join("\r\n") + "\r\n";
}

// Two paid titles (occurrence 06) of 45.00 each; the second was paid as 47.35, 2.35 of it
// interest, on 15/01/2027.
const QList<Retornado> kPagos = {
    {"00000000101", "06", 4500, 4500, 0, "10012027"},
    {"00000000102", "06", 4500, 4735, 235, "15012027"},
};

} // namespace

class TestSlipRemittance : public QObject
{
    Q_OBJECT

    QString m_db;
    // Returned by abrirUniaoDeCobranca in initTestCase and handed back in cleanupTestCase.
    TDM *m_dm = nullptr;
    // Messages the screen shows, in order; naTela clears it just before the action.
    QStringList m_mensagens;
    // Working folder of the screen; return files written here and the report RetornoProcessado.txt
    // are found in it.
    QTemporaryDir m_pasta;

    // Opens the screen from the main window with the bank chosen, a payer typed and a batch of
    // `titulos` slips, runs `acao` and closes it.
    void naTela(int titulos, const std::function<void(TForm29 *)> &acao)
    {
        // Set on each call because init replaces the session with a default one.
        Sessao &s = sessao();
        s.imodulo = 1;
        s.pixvalor = 45.0;
        naTelaDeBoleto(m_pasta.path(), [&](TForm29 *tela) {
            const int i = tela->listaBancos()->findText(QStringLiteral(" BANCO BRADESCO S.A."));
            tela->listaBancos()->setCurrentIndex(i);
            emit tela->listaBancos()->activated(i);
            // Typed once, so every slip in the batch has the same payer.
            tela->campo(QStringLiteral("Pagador/Nome"))->setText(QStringLiteral("JOÃO DA SILVA"));
            tela->campo(QStringLiteral("Pagador/CPF / CNPJ"))
                ->setText(QStringLiteral("123.456.789-09"));
            tela->campo(QStringLiteral("Pagador/Endereço"))
                ->setText(QStringLiteral("Rua das Redes"));
            tela->campo(QStringLiteral("Pagador/CEP"))->setText(QStringLiteral("88790-000"));
            // Every slip falls due on 10/01/2027.
            tela->campo(QStringLiteral("Vencimento"))->setText(QStringLiteral("10/01/2027"));
            // With titulos 0 no slip is made, which remessaRecusada needs.
            for (int t = 0; t < titulos; ++t)
                tela->botao(QStringLiteral("Gera Boleto"))->click();
            QCOMPARE(tela->lote().size(), titulos);
            m_mensagens.clear();
            acao(tela);
        });
    }

    static void marcar(TForm29 *tela, const QString &legenda)
    {
        // Checks every check box with that caption; a caption not found leaves nothing checked,
        // without failing.
        for (QCheckBox *c : tela->findChildren<QCheckBox *>())
            if (c->text() == legenda)
                c->setChecked(true);
    }

    QString escrever(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = QDir(m_pasta.path()).filePath(nome);
        QFile f(caminho);
        // Returns an empty path when the file cannot be opened or fully written, so the caller can
        // check it.
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            return {};
        return caminho;
    }

    QString relatorio() const
    {
        // Where the screen writes the return report; tests remove it first so its presence proves
        // a fresh write.
        return QDir(m_pasta.path()).filePath(QStringLiteral("RetornoProcessado.txt"));
    }

private slots:
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        QVERIFY(m_pasta.isValid());
        const QStringList preparo = {
            QStringLiteral("update parametros set sindicato = 'COLÔNIA DE PESCADORES Z-14', cnpj "
                           "= '12.345.678/0001-95', cep = '88790-000', seqboleto = 100"),
            QStringLiteral(
                "insert into banco (numero, banco, agencia, digagencia, conta, digconta, "
                "carteira, localpagto, tipocarteira, bdistribui, bemite, caractitulo, "
                "tipocobranca) values ('237', ' BANCO BRADESCO S.A.', '1234', '5', "
                "'1234567', '8', '09', '', 'R', 'C', 'C', '4', 4)"),
        };
        QString falha;
        // Opens the module on a fresh database named navremessa with the union's data and a
        // Bradesco row holding agency and account check digits.
        m_dm = abrirUniaoDeCobranca(QStringLiteral("navremessa"), preparo, kConn, this,
                                    &m_mensagens, &m_db, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
    }

    void cleanupTestCase()
    {
        fecharModuloDeTelas(m_dm, kConn, m_db);
        m_dm = nullptr;
    }

    void init()
    {
        m_mensagens.clear();
        // Clears what a previous test left in the messages and the session.
        sessao() = Sessao();
    }

    // A batch of two in each layout: the number asked, the folder made, the bank's file name,
    // one line a record, and where it went told.
    void remessa_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("tamanho");
        // Header, a detail a title, trailer.
        QTest::newRow("CNAB400") << "CNAB400"
                                 << "CB" << 4 << 400;
        // File and lot headers, segments P, Q and R (the fine) a title, lot and file trailers.
        QTest::newRow("CNAB240") << "CNAB240"
                                 << "" << 10 << 240;
    }
    void remessa()
    {
        QFETCH(QString, versao);
        QFETCH(QString, prefixo);
        QFETCH(int, linhas);
        QFETCH(int, tamanho);
        // The Remessa/<versao> folder is not made beforehand, so writing proves the screen creates
        // it.
        const QString pasta = QDir(m_pasta.path()).filePath(QStringLiteral("Remessa/") + versao);
        // Name is prefix, today's day and month, the remittance number in two digits and .REM;
        // answer 7 on 5 March in CNAB400 gives CB050307.REM.
        const QString arquivo = QDir(pasta).filePath(
            prefixo + QDate::currentDate().toString(QStringLiteral("ddMM")) + "07.REM");
        int perguntas = 0;
        naTela(2, [&](TForm29 *tela) {
            tela->campo(QStringLiteral("Path Arquivo de Remessa"))
                ->setText(QDir::toNativeSeparators(pasta));
            // The layout box is found as the combo that lists CNAB240.
            for (QComboBox *c : tela->findChildren<QComboBox *>())
                if (c->findText(QStringLiteral("CNAB240")) >= 0)
                    c->setCurrentIndex(c->findText(versao));
            responderNumero({QStringLiteral("7")}, &perguntas);
            tela->botao(QStringLiteral("Gerar Remessa"))->click();
            // Generating the remittance leaves the batch as it was.
            QCOMPARE(tela->lote().size(), 2);
        });
        QCOMPARE(perguntas, 1);
        QCOMPARE(m_mensagens, QStringList{QStringLiteral("Remessa gerada em: ") +
                                          QDir::toNativeSeparators(arquivo)});
        QFile f(arquivo);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(arquivo));
        // Splitting on LF leaves an empty last piece because the file ends with a newline, hence
        // linhas + 1 pieces.
        const QList<QByteArray> lidas = f.readAll().split('\n');
        QCOMPARE(lidas.size(), linhas + 1);
        QVERIFY(lidas.last().isEmpty());
        for (qsizetype i = 0; i < linhas; ++i)
            QCOMPARE(lidas[i].size(), tamanho + 1); // CR before the LF
    }

    // Cancel writes nothing; an answer that is not a number from 1 is told and asked again.
    void numeroDaRemessa_data()
    {
        QTest::addColumn<QStringList>("respostas");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("mensagens");
        const QString invalido = QStringLiteral(
            "Número da remessa inválido: \"%1\". Informe um número inteiro a partir de 1.");
        // Each row: the answers typed in turn, the end of the file name expected (empty when
        // nothing is written) and the messages expected before success.
        QTest::newRow("cancel") << QStringList{kCancelar} << QString() << QStringList();
        QTest::newRow("text, then cancel")
            << QStringList{"abc", kCancelar} << QString() << QStringList{invalido.arg("abc")};
        // The number is written with two digits: 3 becomes 03.REM and 12 stays 12.REM.
        QTest::newRow("zero, then 3")
            << QStringList{"0", "3"} << "03.REM" << QStringList{invalido.arg("0")};
        QTest::newRow("negative, then 12")
            << QStringList{"-2", "12"} << "12.REM" << QStringList{invalido.arg("-2")};
    }
    void numeroDaRemessa()
    {
        QFETCH(QStringList, respostas);
        QFETCH(QString, arquivo);
        QFETCH(QStringList, mensagens);
        QTemporaryDir pasta;
        int perguntas = 0;
        bool gerada = false;
        naTela(2, [&](TForm29 *tela) {
            tela->campo(QStringLiteral("Path Arquivo de Remessa"))->setText(pasta.path());
            responderNumero(respostas, &perguntas);
            // gerarRemessa returns true only when a file was written.
            gerada = tela->gerarRemessa();
        });
        // Every answer in the list was used by a question.
        QCOMPARE(perguntas, respostas.size());
        QCOMPARE(gerada, !arquivo.isEmpty());
        const QStringList escritos = QDir(pasta.path()).entryList(QDir::Files);
        if (arquivo.isEmpty()) {
            QVERIFY(escritos.isEmpty());
            QCOMPARE(m_mensagens, mensagens);
        } else {
            QCOMPARE(escritos.size(), 1);
            QVERIFY2(escritos.first().endsWith(arquivo), qPrintable(escritos.first()));
            // The invalid-number messages come first, and the success message is the last.
            QCOMPARE(m_mensagens.mid(0, mensagens.size()), mensagens);
            QVERIFY(m_mensagens.last().startsWith(QStringLiteral("Remessa gerada em: ")));
        }
    }

    // What cannot become a remittance is told before the number is asked; nothing is written.
    void remessaRecusada()
    {
        QTemporaryDir pasta;
        // No answers are registered, so the refusal must come before the number is asked or the
        // question would go unanswered.
        naTela(0, [&](TForm29 *tela) {
            tela->campo(QStringLiteral("Path Arquivo de Remessa"))->setText(pasta.path());
            QVERIFY(!tela->gerarRemessa());
        });
        QCOMPARE(m_mensagens, QStringList{QStringLiteral("Não há títulos para a remessa.")});
        QVERIFY(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    }

    // The return's titles replace the batch; the report lists them, four lines each, and
    // where it went is told.
    void lerRetorno()
    {
        const QString arquivo = escrever(QStringLiteral("COB240.RET"), retorno240(kPagos));
        QVERIFY(!arquivo.isEmpty());
        // Removes a report a previous test may have left.
        QFile::remove(relatorio());
        // A batch of three that the two titles of the return replace.
        naTela(3, [&](TForm29 *tela) {
            tela->campo(QStringLiteral("Path de Retorno + Arquivo"))->setText(arquivo);
            tela->botao(QStringLiteral("Ler Retorno"))->click();
            QCOMPARE(tela->lote().size(), 2);
            // By default the nosso número loses its leading zeros: "00000000101" becomes "101".
            QCOMPARE(tela->lote()[0].titulo.nossoNumero, QStringLiteral("101"));
            QCOMPARE(tela->lote()[1].titulo.nossoNumero, QStringLiteral("102"));
            QCOMPARE(tela->lote()[1].titulo.numeroDocumento, QStringLiteral("DOC-102"));
            QCOMPARE(tela->lote()[1].titulo.vencimento, QDate(2027, 1, 10));
            QCOMPARE(tela->lote()[1].titulo.valorCentavos, Centavos(4500));
            // The return carries no payer, so the name is empty.
            QCOMPARE(tela->lote()[1].pagador.nome, QString());
            const QString capturas = qEnvironmentVariable("NAVELO_CAPTURAS");
            if (!capturas.isEmpty()) {
                // Only when captures are asked for: the second tab, scrolled down, is saved as an
                // image.
                tela->paginas()->setCurrentIndex(1);
                // Down to the CNAB buttons and the return file's path.
                auto *rolagem = qobject_cast<QScrollArea *>(tela->paginas()->currentWidget());
                QVERIFY(rolagem);
                rolagem->verticalScrollBar()->setValue(rolagem->verticalScrollBar()->maximum());
                tela->grab().save(QDir(capturas).filePath(QStringLiteral("TForm29_retorno.png")));
            }
        });
        QCOMPARE(m_mensagens, QStringList{QStringLiteral("Retorno processado em: ") +
                                          QDir::toNativeSeparators(relatorio())});
        QFile f(relatorio());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = f.readAll().split('\n');
        // The report's raw bytes, with CRLF endings and four lines per title; 4735 cents appear as
        // 47.35.
        const QList<QByteArray> esperadas = {
            "Nosso N\xFAmero :: 101\r",
            "Valor Documento :: 45.00\r",
            "Valor Pago :: 45.00\r",
            "Data Ocorrencia :: 10/01/2027\r",
            "Nosso N\xFAmero :: 102\r",
            "Valor Documento :: 45.00\r",
            "Valor Pago :: 47.35\r",
            "Data Ocorrencia :: 15/01/2027\r",
            "",
        };
        QCOMPARE(linhas, esperadas);
    }

    // A return that cannot be read, or is not this union's at this bank, leaves the batch as it
    // was and writes no report; the two reading options change what is accepted and kept.
    void retornoRecusado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("nosso");
        QByteArray curta = retorno240(kPagos);
        curta.remove(240 * 3 + 2 * 3 + 10, 1);
        QTest::newRow("short line") << curta << ""
                                    << "Linha 4: tem 239 posições, esperadas 240."
                                    << "";
        QTest::newRow("empty") << QByteArray() << ""
                               << "O arquivo de retorno está vazio."
                               << "";
        // 999 is unknown to the reader, while 341 is known but is not the bank chosen on the
        // screen.
        QTest::newRow("unknown bank") << retorno240(kPagos, "999") << ""
                                      << "Linha 1: banco \"999\" desconhecido."
                                      << "";
        QTest::newRow("other bank")
            << retorno240(kPagos, "341") << ""
            << "O arquivo de retorno é do banco 341, e o banco escolhido é o 237."
            << "";
        // Another CNPJ is refused unless "Ler Cedente do Arq. Retorno" is checked, as the next row
        // does.
        QTest::newRow("other beneficiary")
            << retorno240(kPagos, "237", "99888777000166") << ""
            << "O arquivo de retorno é do beneficiário de CNPJ 99888777000166, não do CNPJ "
               "12345678000195. Para lê-lo assim mesmo, marque \"Ler Cedente do Arq. Retorno\"."
            << "";
        QTest::newRow("beneficiary from the file")
            << retorno240(kPagos, "237", "99888777000166") << "Ler Cedente do Arq. Retorno"
            << ""
            << "101";
        // With this option the nosso número keeps its leading zeros.
        QTest::newRow("complete nosso número") << retorno240(kPagos) << "Ler Nosso Número Completo"
                                               << ""
                                               << "00000000101";
    }
    void retornoRecusado()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, marca);
        QFETCH(QString, mensagem);
        QFETCH(QString, nosso);
        const QString arquivo = escrever(QStringLiteral("RECUSADO.RET"), conteudo);
        QFile::remove(relatorio());
        naTela(3, [&](TForm29 *tela) {
            if (!marca.isEmpty())
                marcar(tela, marca);
            // Copy of the batch taken before reading, to prove a refusal leaves it unchanged.
            const QList<cobranca::TituloFicha> antes = tela->lote();
            tela->campo(QStringLiteral("Path de Retorno + Arquivo"))->setText(arquivo);
            // lerRetorno returns true only when the return was accepted.
            QCOMPARE(tela->lerRetorno(), mensagem.isEmpty());
            if (mensagem.isEmpty()) {
                QCOMPARE(tela->lote().size(), 2);
                QCOMPARE(tela->lote().first().titulo.nossoNumero, nosso);
            } else {
                QCOMPARE(tela->lote().size(), 3);
                for (int i = 0; i < 3; ++i)
                    QCOMPARE(tela->lote()[i].titulo.nossoNumero, antes[i].titulo.nossoNumero);
            }
        });
        // The report exists only when the return was accepted.
        QCOMPARE(QFile::exists(relatorio()), mensagem.isEmpty());
        if (!mensagem.isEmpty())
            QCOMPARE(m_mensagens, QStringList{mensagem});
    }

    // The field naming a folder: the person picks the file there, and the field then names it.
    void retornoEscolhido()
    {
        QTemporaryDir pasta;
        // Written inside the folder the field names, so the file dialog must show that folder.
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("CB0101.RET"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(retorno240(kPagos));
        }
        bool escolhido = false;
        naTela(1, [&](TForm29 *tela) {
            QLineEdit *campo = tela->campo(QStringLiteral("Path de Retorno + Arquivo"));
            campo->setText(QDir::toNativeSeparators(pasta.path()));
            quandoAbrir("ArquivoRetorno", [&](QDialog *d) {
                auto *escolha = qobject_cast<QFileDialog *>(d);
                QVERIFY(escolha);
                // Compared as canonical paths, since the temporary folder may reach the dialog by
                // another spelling.
                QCOMPARE(QDir(escolha->directory()).canonicalPath(),
                         QDir(pasta.path()).canonicalPath());
                escolha->selectFile(arquivo);
                escolhido = true;
                // QFileDialog declares its accept override protected, so it is called through the
                // public QDialog slot.
                static_cast<QDialog *>(escolha)->accept();
            });
            QVERIFY(tela->lerRetorno());
            QCOMPARE(tela->lote().size(), 2);
            // The field then names the chosen file; fromNativeSeparators makes the comparison hold
            // with Windows separators too.
            QCOMPARE(QDir::fromNativeSeparators(campo->text()), arquivo);
        });
        // Proves the file dialog opened and its handler ran.
        QVERIFY(escolhido);
    }
};

QTEST_MAIN(TestSlipRemittance)
#include "tst_slipremittance.moc"
