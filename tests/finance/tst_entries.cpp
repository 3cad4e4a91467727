/*
 * Tests the entry screen TForm46 and the entry query TForm47 against a database created for this
 * run. initTestCase seeds that database with fixed-id classifications, accounts, two members and a
 * supplier before the screen module opens, and every message shown is recorded. Qt runs the slots
 * in declaration order. lancamentoCompleto leaves the lancamento table empty, consulta then
 * inserts five entries once, and the later tests read those same entries. init cancels any edit
 * left on tbllancamento.
 */
#include "componentes.h"
#include "databasecreator.h"
#include "datamodule.h"
#include "dbchoice.h"
#include "dblookup.h"
#include "dbnavigator.h"
#include "entryquery.h"
#include "entryscreen.h"
#include "mensagens.h"
#include "relatorio.h"
#include "telasdeteste.h"
#include "telasfinanceiro.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace navelo;
using namespace navelo::testing;

namespace {

// Connection name shared by connect, abrirModuloDeTelas and fecharModuloDeTelas.
const QString kConn = QStringLiteral("tst_entries");

// setCurrentIndex does not emit activated, so the signal is emitted by hand to run the screen's
// handler as a user's choice would.
void escolherNaLista(QComboBox *lista, const QString &texto)
{
    const int i = lista->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// Reads one column of every row as text; column 0 unless told otherwise.
QStringList textos(const QAbstractItemModel *m, int coluna = 0)
{
    QStringList t;
    for (int r = 0; r < m->rowCount(); ++r)
        t << m->data(m->index(r, coluna)).toString();
    return t;
}

// selectAll makes the typed text replace the field's contents.
void digitar(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
}

} // namespace

class TestEntries : public QObject
{
    Q_OBJECT

    QString m_db;
    TDM *m_dm = nullptr;
    QStringList m_mensagens;

    QVariant scalar(const QString &sql) { return TestServer::scalar(m_db, sql); }
    void exec(const QString &sql) { QVERIFY2(TestServer::exec(sql, m_db), qPrintable(sql)); }

    // The query with a filter and the entry period typed into it.
    void filtrar(TForm47 &q, const QString &filtro, const QString &de = {}, const QString &ate = {},
                 int periodo = 0)
    {
        // All six dates and the filter are cleared, so a previous call leaves nothing behind.
        for (int i = 0; i < 6; ++i)
            q.data(i)->clear();
        q.filtro()->clear();
        // The chosen period owns fields 2*periodo and 2*periodo+1: for example, periodo 1 (due
        // date) types into fields 2 and 3. An empty end is skipped, so the field keeps its blank
        // mask.
        for (auto [campo, texto] :
             {std::pair{q.data(2 * periodo), de}, {q.data(2 * periodo + 1), ate}}) {
            if (texto.isEmpty())
                continue;
            campo->setFocus();
            // Starts at the first mask position so that "01/03/2024" fills the field from the
            // left.
            campo->setCursorPosition(0);
            QTest::keyClicks(campo, texto);
        }
        q.filtro()->setFocus(); // leaving the date field runs the filter
        QTest::keyClicks(q.filtro(), filtro);
    }
    // Column 9 is Pagador in the query's column order.
    QStringList listados(const TForm47 &q) { return textos(q.modelo(), 9); }

private slots:
    // The ids are fixed because later entries refer to them. Classifications: 1 = 3.0.1, 2 =
    // 3.0.2, 3 = 4.0.1, 4 = 1.1.1. Accounts 1 and 4 are income, 2 and 3 are expenses. The rows are
    // inserted before the module is opened on the connection.
    void initTestCase()
    {
        NAVELO_REQUIRE_DB();
        m_db = TestServer::uniqueName(QStringLiteral("navlanca"));
        const auto outcome = DatabaseCreator(binDir()).criar(TestServer::settings(m_db));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        const QStringList carga = {
            QStringLiteral("insert into classconta (id, grupo, subgrupo, classifica, descricao) "
                           "values (1, 3, 0, 1, 'Mensalidades'), (2, 3, 0, 2, 'Eventos'), "
                           "(3, 4, 0, 1, 'Despesas Gerais'), (4, 1, 1, 1, 'Caixa')"),
            QStringLiteral("insert into conta (id, grupo, subgrupo, classifica, sequencia, "
                           "descricao) values (1, 3, 0, 1, 1, 'Mensalidade'), (2, 4, 0, 1, 1, "
                           "'Energia'), (3, 4, 0, 1, 2, 'Água'), (4, 3, 0, 2, 1, 'Festa')"),
            QStringLiteral("insert into socio (inscricao, datacadastro, nome, estadocivil, "
                           "grauinstrucao, alfabetizado, tipo) values ('1', '2020-01-01', "
                           "'MARIA DA SILVA', 1, 1, 'S', 1), ('2', '2020-01-01', 'JOÃO "
                           "PESCADOR', 1, 1, 'S', 1)"),
            QStringLiteral("insert into fornecedor (nome) values ('Gelo Bom Ltda')"),
        };
        for (const QString &sql : carga)
            QVERIFY2(TestServer::exec(sql, m_db), qPrintable(sql));
        TestServer::connect(m_db, kConn);
        QString falha;
        m_dm = abrirModuloDeTelas(kConn, this, &falha);
        QVERIFY2(m_dm, qPrintable(falha));
        registrarTelasFinanceiro();
        Mensagens::setResponder([this](Mensagens::Tipo, const QString &texto) {
            m_mensagens << texto;
            return true;
        });
    }

    void cleanupTestCase() { fecharModuloDeTelas(m_dm, kConn, m_db); }

    // Drops any insert or edit a failed test left on the entry dataset.
    void init()
    {
        m_mensagens.clear();
        m_dm->tbllancamento->cancel();
    }

    // The type files the entry: a payment under expenses, a receipt under
    // income, and the classifications offered follow.
    void tipoDefineOGrupo_data()
    {
        // The type decides where the entry is filed: a payment goes under expenses, a receipt
        // under income, and the classifications offered follow. Receipts list "Eventos" before
        // "Mensalidades" even though their ids run the other way.
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QStringList>("classificacoes");
        QTest::newRow("pagamento") << "Pagamento (despesas e custos)"
                                   << "R" << 4 << QStringList{"Despesas Gerais"};
        QTest::newRow("recebimento") << "Recebimento (receitas)"
                                     << "P" << 3 << QStringList{"Eventos", "Mensalidades"};
    }
    void tipoDefineOGrupo()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, tipo);
        QFETCH(int, grupo);
        QFETCH(QStringList, classificacoes);
        TForm46 tela(m_dm);
        tela.show();
        // Novo starts an insert, which the type buttons then fill.
        tela.barra()->button(DBNavigator::Novo)->click();
        auto *tipos = tela.controle<DBRadioGroup>(QStringLiteral("tipo"));
        // Options are matched by caption, as a user would pick them.
        for (auto *b : tipos->findChildren<QRadioButton *>())
            if (b->text() == opcao)
                b->click();
        Dataset *ds = m_dm->tbllancamento;
        QCOMPARE(ds->value(QStringLiteral("tipo")).toString(), tipo);
        QCOMPARE(ds->value(QStringLiteral("grupo")).toInt(), grupo);
        QCOMPARE(ds->value(QStringLiteral("subgrupo")).toInt(), 0);
        QCOMPARE(textos(tela.classificacoes()), classificacoes);
        tela.barra()->button(DBNavigator::Cancelar)->click();
    }

    // Amounts are typed with a decimal comma and shown with "R$"; an empty field counts as zero.
    // The last case checks that 0,20 + 0,10 is shown as exactly 0,30.
    void valorFinal_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("acrescimo");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("final");
        QTest::newRow("com acréscimo e desconto") << "100,00"
                                                  << "5,50"
                                                  << "10,00"
                                                  << "R$ 95,50";
        QTest::newRow("vazios contam zero") << "100,00"
                                            << ""
                                            << ""
                                            << "R$ 100,00";
        QTest::newRow("centavos exatos") << "0,20"
                                         << "0,10"
                                         << ""
                                         << "R$ 0,30";
    }
    void valorFinal()
    {
        QFETCH(QString, valor);
        QFETCH(QString, acrescimo);
        QFETCH(QString, desconto);
        QFETCH(QString, final);
        TForm46 tela(m_dm);
        tela.show();
        tela.barra()->button(DBNavigator::Novo)->click();
        digitar(tela.controle<QLineEdit>(QStringLiteral("valor")), valor);
        digitar(tela.controle<QLineEdit>(QStringLiteral("acrescimo")), acrescimo);
        digitar(tela.controle<QLineEdit>(QStringLiteral("desconto")), desconto);
        QCOMPARE(tela.valorFinal()->text(), final);
        tela.barra()->button(DBNavigator::Cancelar)->click();
    }

    // A whole entry typed as the office does, payer a member who then
    // becomes free text.
    void lancamentoCompleto()
    {
        // A whole entry typed as the office does. The payer is first a member and then becomes
        // free text.
        TForm46 tela(m_dm);
        tela.show();
        Dataset *ds = m_dm->tbllancamento;
        tela.barra()->button(DBNavigator::Novo)->click();
        // Without date, account and value the entry is not stored; "Gravar" names the first
        // of them that is missing.
        tela.barra()->button(DBNavigator::Gravar)->click();
        // Saving without date, account and value is refused: the insert stays pending and one
        // message names the first missing field.
        QCOMPARE(ds->state(), Dataset::State::Insert);
        QCOMPARE(m_mensagens.size(), 1);
        QVERIFY2(m_mensagens.takeFirst().startsWith(
                     QStringLiteral("O registro não foi gravado: preencha ")),
                 "");

        // The type is picked first so the classification list holds income.
        tela.controle<DBRadioGroup>(QStringLiteral("tipo"))->option(QStringLiteral("P"))->click();
        // Only digits are typed; the mask adds the slashes, and the date is stored as 2024-03-01.
        digitar(tela.controle<QLineEdit>(QStringLiteral("datalanca")), QStringLiteral("01032024"));
        escolherNaLista(tela.controle<DBLookupCombo>(QStringLiteral("classconta"))->comboBox(),
                        QStringLiteral("Mensalidades"));
        // Choosing classification 1 narrows the accounts to the one filed under it.
        QCOMPARE(textos(tela.contas()), QStringList{QStringLiteral("Mensalidade")});
        escolherNaLista(tela.controle<DBLookupCombo>(QStringLiteral("conta"))->comboBox(),
                        QStringLiteral("Mensalidade"));
        tela.controle<DBRadioGroup>(QStringLiteral("especie"))
            ->option(QStringLiteral("E"))
            ->click();
        tela.controle<DBRadioGroup>(QStringLiteral("tipopagador"))
            ->option(QStringLiteral("S"))
            ->click();
        // A member payer shows the member list and the button to add a payer.
        QCOMPARE(tela.controlePagador(), tela.listaSocios());
        QVERIFY(tela.botaoIncluirPagador()->isVisible());
        escolherNaLista(tela.listaSocios(), QStringLiteral("MARIA DA SILVA"));
        digitar(tela.controle<QLineEdit>(QStringLiteral("valor")), QStringLiteral("30,00"));

        // "Sócio" to "Outro": the member's name stays, now as free text.
        tela.controle<DBRadioGroup>(QStringLiteral("tipopagador"))
            ->option(QStringLiteral("O"))
            ->click();
        // Switching to "Outro" keeps the member's name, now as free text in its own field, and
        // hides the add button.
        QCOMPARE(tela.controlePagador(), tela.pagadorLivre());
        QCOMPARE(tela.pagadorLivre()->text(), QStringLiteral("MARIA DA SILVA"));
        QVERIFY(!tela.botaoIncluirPagador()->isVisible());
        digitar(tela.pagadorLivre(), QStringLiteral("MARIA DA SILVA E FILHA"));

        tela.barra()->button(DBNavigator::Gravar)->click();
        // On failure, the dataset's last error explains why the save did not happen.
        QVERIFY2(ds->state() != Dataset::State::Insert, qPrintable(ds->lastError()));
        const int id = ds->currentId();
        // Stored fields: P|3|0 is receipt, income, sub-group 0; 1|1 are the classification and
        // account ids; E is the means of payment; O is the payer type. The value is 30, with the
        // date as typed.
        QCOMPARE(scalar(QStringLiteral("select concat_ws('|', tipo, grupo, subgrupo, classconta, "
                                       "conta, especie, tipopagador, pagador, valor, datalanca) "
                                       "from lancamento where id = %1")
                            .arg(id))
                     .toString(),
                 QStringLiteral("P|3|0|1|1|E|O|MARIA DA SILVA E FILHA|30|2024-03-01"));
        // The screen leaves the entry in editing after each button (the type rule).
        QCOMPARE(ds->state(), Dataset::State::Edit);
        // The screen leaves the entry in editing after each button (the type rule), so clearing
        // the payer sets it to null in that edit, which cancel then discards.
        tela.botaoLimparPagador()->click();
        QVERIFY(ds->isNull(QStringLiteral("pagador")));
        ds->cancel();

        const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS");
        if (!pasta.isEmpty()) {
            tela.controle<DBRadioGroup>(QStringLiteral("tipopagador"))
                ->option(QStringLiteral("S"))
                ->click();
            QVERIFY(tela.grab().save(pasta + QStringLiteral("/TForm46.png")));
        }
        // The table is emptied so that consulta finds it empty and inserts its own five entries.
        ds->cancel();
        exec(QStringLiteral("delete from lancamento"));
        ds->refresh();
    }

    void consulta_data()
    {
        // Rows are listed by entry date, then by payer. ANTONIO and MARIA share 2024-03-01,
        // Pedro's 2024-02-29 comes first and Bruno's 2024-04-01 comes last.
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<int>("periodo"); // 0 entry, 1 due, 2 payment
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QStringList>("pagadores");
        const QStringList todos{"Pedro", "ANTONIO", "MARIA", "Amaral José", "Bruno"};
        QTest::newRow("vazio: nada") << "" << 0 << ""
                                     << "" << QStringList{};
        QTest::newRow("um espaço: todos por data e pagador") << " " << 0 << ""
                                                             << "" << todos;
        // The list includes "Amaral José", so matching ignores case.
        QTest::newRow("mar acha MARIA e Amaral") << "mar" << 0 << ""
                                                 << "" << QStringList{"MARIA", "Amaral José"};
        // Both ends are inclusive: 2024-03-01 and 2024-03-31 are both listed, while February 29
        // and April 1 are left out.
        QTest::newRow("março com as duas pontas")
            << " " << 0 << "01/03/2024"
            << "31/03/2024" << QStringList{"ANTONIO", "MARIA", "Amaral José"};
        QTest::newRow("só a primeira data: ignorado") << " " << 0 << "01/03/2024"
                                                      << "" << todos;
        QTest::newRow("vencimento") << " " << 1 << "10/03/2024"
                                    << "10/03/2024" << QStringList{"MARIA"};
        // Payment dates 29/02 to 05/03 cover Pedro, ANTONIO and MARIA; the letter "a" leaves Pedro
        // out.
        QTest::newRow("pagamento e nome") << "a" << 2 << "29/02/2024"
                                          << "05/03/2024" << QStringList{"ANTONIO", "MARIA"};
    }
    void consulta()
    {
        QFETCH(QString, filtro);
        QFETCH(int, periodo);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QStringList, pagadores);
        // Inserted only when the table is empty, so the rows are written once and reused by the
        // later tests. Entry 12 points at classification 99, which does not exist, and entry 15
        // has means of payment "X".
        if (scalar(QStringLiteral("select count(*) from lancamento")).toInt() == 0)
            exec(QStringLiteral(
                "insert into lancamento (id, datalanca, tipo, grupo, subgrupo, classconta, conta, "
                "especie, tipopagador, pagador, valor, acrescimo, desconto, datavencto, "
                "datapagto) values "
                "(11, '2024-03-01', 'P', 3, 0, 1, 1, 'D', 'S', 'MARIA', 100, 5.5, 10, "
                "'2024-03-10', '2024-03-05'), "
                "(12, '2024-03-31', 'R', 4, 0, 99, 2, 'E', 'F', 'Amaral José', 50, NULL, NULL, "
                "NULL, NULL), "
                "(13, '2024-02-29', 'R', 4, 0, 3, 3, 'O', 'O', 'Pedro', 30, 0.1, NULL, NULL, "
                "'2024-02-29'), "
                "(14, '2024-04-01', 'P', 3, 0, 2, 4, 'D', 'O', 'Bruno', 20, NULL, 0.5, NULL, "
                "NULL), "
                "(15, '2024-03-01', 'P', 3, 0, 2, 4, 'X', 'S', 'ANTONIO', 10, NULL, NULL, NULL, "
                "'2024-03-01')"));
        TForm47 q(m_dm);
        q.show();
        filtrar(q, filtro, de, ate, periodo);
        QCOMPARE(listados(q), pagadores);
        QVERIFY(m_mensagens.isEmpty());
    }

    // With a single space every entry is listed, in the order 13, 15, 11, 12, 14 (Pedro, ANTONIO,
    // MARIA, Amaral, Bruno).
    void colunasCalculadasETotais()
    {
        TForm47 q(m_dm);
        q.show();
        filtrar(q, QStringLiteral(" "));
        QStringList titulos = q.titulos();
        QCOMPARE(titulos,
                 (QStringList{"Registro", "Dt Lançamento", "Dt Vencto", "Tipo Movto",
                              "Classificação", "Conta", "Espécie", "Dt Pagto", "Tipo Pagador",
                              "Pagador", "Valor", "Acréscimo", "Desconto", "Resultado"}));
        const QList<QStringList> linhas = q.linhas();
        QCOMPARE(linhas.size(), 5);
        // MARIA: 100,00 + 5,50 - 10,00 = 95,50.
        QCOMPARE(linhas[2],
                 (QStringList{"11", "01/03/2024", "10/03/2024", "Recebimento", "Mensalidades",
                              "Mensalidade", "Depósito", "05/03/2024", "Sócio", "MARIA",
                              "R$ 100,00", "R$ 5,50", "R$ 10,00", "R$ 95,50"}));
        // Classification 99 no longer exists; "X" is no means of payment.
        QCOMPARE(linhas[3].mid(3, 4), (QStringList{"Pagamento", "", "Energia", "Dinheiro"}));
        // ANTONIO's means of payment "X" has no name, so the cell is empty.
        QCOMPARE(linhas[1][6], QString());
        // Pedro: 30 plus an addition read from a float column, 0.1, shown as exactly 30,10.
        QCOMPARE(linhas[0].last(), QStringLiteral("R$ 30,10")); // a float column, exact

        // Receipts: MARIA and ANTONIO settled, Bruno open; payments: Pedro
        // settled, Amaral open.
        const QStringList esperado[5] = {
            {"1", "R$ 20,00", "R$ 19,50"}, {"2", "R$ 110,00", "R$ 105,50"},
            {"1", "R$ 50,00", "R$ 50,00"}, {"1", "R$ 30,00", "R$ 30,10"},
            {"5", "R$ 50,00", "R$ 44,90"},
        };
        // Rows of totals: open receipts, settled receipts, open payments, settled payments,
        // balance. Columns: count, value, result. The balance row is worked as follows: receipts
        // 20 + 110 = 130 minus payments 50 + 30 = 80 gives 50,00; results 19,50 + 105,50 - 50,00 -
        // 30,10 = 44,90.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(q.textoTotal(r, c), esperado[r][c]);
        QCOMPARE(q.totais().recebimentos().quantidade, 3);
        // In cents: 50,00 + 30,10 = 8010.
        QCOMPARE(q.totais().pagamentos().resultado.value(), 8010);

        filtrar(q, QStringLiteral("mar"));
        QCOMPARE(q.textoTotal(4, 0), QStringLiteral("2"));
        QCOMPARE(q.textoTotal(4, 2), QStringLiteral("R$ 45,50")); // 95,50 received, 50,00 owed

        // The printed list: what was asked, the rows as shown, the totals.
        const relatorio::Documento doc = q.documentoDaLista();
        // One page of 297 by 210, which is A4 landscape in millimetres.
        QCOMPARE(doc.paginas.size(), 1);
        QCOMPARE(doc.papel, QSizeF(297.0, 210.0));
        const QString texto = doc.textos();
        for (const char *esperadoNaLista :
             {"Consulta Lançamentos", "Pagador: mar", "Dt Lançamento", "MARIA", "R$ 95,50",
              "Saldo: 2", "R$ 45,50", "Página 1 de 1"})
            QVERIFY2(texto.contains(QString::fromUtf8(esperadoNaLista)), esperadoNaLista);
        // Bruno does not match "mar", so he must not be printed.
        QVERIFY(!texto.contains(QStringLiteral("Bruno")));
        if (const QString pasta = qEnvironmentVariable("NAVELO_CAPTURAS"); !pasta.isEmpty())
            QVERIFY(
                relatorio::gravarPdf(doc, pasta + QStringLiteral("/TForm47-lista.pdf"), nullptr));

        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("lancamentos.csv"));
        QVERIFY(q.exportarCsv(arquivo));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList csv = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        // Splitting on CRLF leaves an empty last item after the final line ending.
        QCOMPARE(csv.size(), 4); // titles, two rows, the end
        QVERIFY(csv[0].endsWith(QStringLiteral("Pagador;Valor;Acréscimo;Desconto;Resultado")));
        // MARIA comes before Amaral because her entry date is earlier.
        QCOMPARE(csv[1], QStringLiteral("11;01/03/2024;10/03/2024;Recebimento;Mensalidades;"
                                        "Mensalidade;Depósito;05/03/2024;Sócio;MARIA;R$ 100,00;"
                                        "R$ 5,50;R$ 10,00;R$ 95,50"));
        QString erro;
        // The folder does not exist, so the export fails with a message instead of writing
        // anywhere.
        QVERIFY(!q.exportarCsv(pasta.filePath(QStringLiteral("nao/existe.csv")), &erro));
        QVERIFY(erro.startsWith(QStringLiteral("Não foi possível gravar")));

        const QString capturas = qEnvironmentVariable("NAVELO_CAPTURAS");
        if (!capturas.isEmpty()) {
            filtrar(q, QStringLiteral(" "));
            QVERIFY(q.grab().save(capturas + QStringLiteral("/TForm47.png")));
        }
    }

    // A click anywhere in an empty date starts the typing at its first position.
    void cliqueNaDataVazia()
    {
        // A click anywhere in an empty date starts the typing at the first position. The window
        // must be active, or the click would give the field no focus.
        TForm47 q(m_dm);
        q.show();
        q.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&q));
        QLineEdit *de = q.data(0);
        // The click lands near the right end of the field, yet the cursor must still go to
        // position 0.
        QTest::mouseClick(de, Qt::LeftButton, {}, QPoint(de->width() - 6, de->height() / 2));
        QTRY_VERIFY(de->hasFocus());
        QTRY_COMPARE(de->cursorPosition(), 0);
        QTest::keyClicks(de, QStringLiteral("01032024"));
        QCOMPARE(de->text(), QStringLiteral("01/03/2024"));
    }

    void dataInvalidaNaConsulta()
    {
        TForm47 q(m_dm);
        q.show();
        // 31/02/2024 is impossible, so the query lists nothing and says why.
        filtrar(q, QStringLiteral(" "), QStringLiteral("31/02/2024"), QStringLiteral("31/03/2024"));
        QCOMPARE(q.modelo()->rowCount(), 0);
        QVERIFY(!m_mensagens.isEmpty());
        QVERIFY2(m_mensagens.first().startsWith(QStringLiteral(
                     "\"31/02/2024\" não é uma data válida (Período de lançamento)")),
                 qPrintable(m_mensagens.first()));
        // Told once, not again at every key of the filter.
        const int ditas = int(m_mensagens.size());
        // The error is reported once, not again at every key typed in the filter.
        QTest::keyClicks(q.filtro(), QStringLiteral("ma"));
        QCOMPARE(int(m_mensagens.size()), ditas);
        QCOMPARE(q.textoTotal(4, 0), QStringLiteral("0"));
        // The empty list, printed or exported, keeps its headings.
        QCOMPARE(q.titulos().first(), QStringLiteral("Registro"));
        // The empty list, printed or exported, keeps its column headings.
        const QString texto = q.documentoDaLista().textos();
        for (const char *titulo : {"Registro", "Dt Lançamento", "Pagador", "Resultado"})
            QVERIFY2(texto.contains(QString::fromUtf8(titulo)), qPrintable(texto));
    }

    // "Mostra" opens the query; the entry double-clicked there comes back
    // with its group's lists and its payer control.
    void mostraTrazOLancamento()
    {
        // "Mostra" opens the query, and the entry double-clicked there comes back with its group's
        // lists and its payer control. The refresh is needed because consulta wrote the entries
        // with raw SQL.
        Dataset *ds = m_dm->tbllancamento;
        ds->refresh();
        TForm46 tela(m_dm);
        tela.show();
        // The callback registered for "Form47" filters on "amaral", which leaves one row. It then
        // clicks and double-clicks that row's Pagador cell to pick entry 12.
        quandoAbrir("Form47", [](QDialog *d) {
            auto *q = static_cast<TForm47 *>(d);
            QTest::keyClicks(q->filtro(), QStringLiteral("amaral"));
            QCOMPARE(q->modelo()->rowCount(), 1);
            const QRect celula = q->grade()->visualRect(q->modelo()->index(0, 9));
            QTest::mouseClick(q->grade()->viewport(), Qt::LeftButton, {}, celula.center());
            QTest::mouseDClick(q->grade()->viewport(), Qt::LeftButton, {}, celula.center());
        });
        tela.botaoMostra()->click();
        // Entry 12 is a payment, so the expense classifications are shown, and its payer type "F"
        // selects the supplier list.
        QCOMPARE(ds->currentId(), 12);
        QCOMPARE(textos(tela.classificacoes()), QStringList{QStringLiteral("Despesas Gerais")});
        QCOMPARE(tela.controlePagador(), tela.listaFornecedores());
        QCOMPARE(tela.listaFornecedores()->currentText(), QStringLiteral("Amaral José"));
        // No addition or discount, so the final value equals the 50,00 value.
        QCOMPARE(tela.valorFinal()->text(), QStringLiteral("R$ 50,00"));
        ds->cancel();
    }
};

// The screens need a full application with widgets.
QTEST_MAIN(TestEntries)
#include "tst_entries.moc"
