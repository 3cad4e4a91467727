/*
 * Unit tests for the plain functions of contas.h; no database and no screen is involved. They
 * cover numbering from a maximum, the plan's group and sub-group texts, the mapping from movement
 * type to group, the final value in cents, building filter conditions with bound values, and CSV
 * output. Each slot calls one function with table-driven inputs and compares the result exactly.
 */
#include "contas.h"

#include <QDate>
#include <QtTest>

using namespace navelo;
using namespace navelo::financeiro;

class TestContas : public QObject
{
    Q_OBJECT

private slots:
    // The maximum arrives as a QVariant, as a max() query returns it. A null value means nothing
    // exists yet and gives 1; otherwise the next number is the maximum plus one, so 4 (after 5 was
    // deleted) gives 5 again.
    void proximoNumeroDoMaior_data()
    {
        QTest::addColumn<QVariant>("maximo");
        QTest::addColumn<int>("proximo");
        QTest::newRow("nenhum ainda") << QVariant() << 1;
        QTest::newRow("depois de 1, 2 e 5") << QVariant(5) << 6;
        QTest::newRow("maior excluído: 5 de novo") << QVariant(4) << 5;
    }
    void proximoNumeroDoMaior()
    {
        QFETCH(QVariant, maximo);
        QFETCH(int, proximo);
        QCOMPARE(proximoNumero(maximo), proximo);
    }

    // Unknown codes produce an empty string: group 0, group 3 with sub-group 0, and sub-group 3 of
    // group 1.
    void textosDoPlano()
    {
        QCOMPARE(textoGrupo(3), QStringLiteral("3 - Receitas"));
        QCOMPARE(textoGrupo(4), QStringLiteral("4 - Despesas e Custos"));
        QCOMPARE(textoGrupo(0), QString());
        QCOMPARE(textoSubgrupo(1, 2), QStringLiteral("1.2 - Ativo Não-circulante"));
        QCOMPARE(textoSubgrupo(2, 3), QStringLiteral("2.3 - Patrimônio Social"));
        QCOMPARE(textoSubgrupo(3, 0), QString());
        QCOMPARE(textoSubgrupo(1, 3), QString());
        // The label is group.subgroup.classification, then " - " and the description.
        QCOMPARE(rotuloClassificacao(3, 0, 2, QStringLiteral("Mensalidades")),
                 QStringLiteral("3.0.2 - Mensalidades"));
    }

    // A payment ("R") files under group 4 and a receipt ("P") under group 3, sub-group 0. An empty
    // type gives an empty result, and an unknown code gives an empty name.
    void grupoPeloTipo()
    {
        QCOMPARE(grupoDoTipo(QStringLiteral("R"))->grupo, 4); // a payment: expenses
        QCOMPARE(grupoDoTipo(QStringLiteral("P"))->grupo, 3); // a receipt: income
        QCOMPARE(grupoDoTipo(QStringLiteral("P"))->subgrupo, 0);
        QVERIFY(!grupoDoTipo(QString()));
        QCOMPARE(nomeTipoMovto(QStringLiteral("R")), QStringLiteral("Pagamento"));
        QCOMPARE(nomeTipoMovto(QStringLiteral("P")), QStringLiteral("Recebimento"));
        QCOMPARE(nomeEspecie(QStringLiteral("D")), QStringLiteral("Depósito"));
        QCOMPARE(nomeTipoPagador(QStringLiteral("F")), QStringLiteral("Fornecedor"));
        QCOMPARE(nomeTipoPagador(QStringLiteral("X")), QString());
    }

    // Final value = value + addition - discount, in cents. For example, 100.00 + 5.50 - 10.00 =
    // 95.50, which gives 9550. Null additions or discounts count as zero.
    void valorFinalEmCentavos_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QVariant>("acrescimo");
        QTest::addColumn<QVariant>("desconto");
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("com acréscimo e desconto")
            << QVariant(100.0) << QVariant(5.5) << QVariant(10.0) << qint64(9550);
        QTest::newRow("sem acréscimo nem desconto")
            << QVariant(100.0) << QVariant() << QVariant() << qint64(10000);
        // A single-precision column reads back 0.1 as 0.100000001490116.
        QTest::newRow("coluna float")
            << QVariant(0.2) << QVariant(double(0.1f)) << QVariant() << qint64(30);
        // 10.00 - 12.35 = -2.35, so the result may go below zero and gives -235.
        QTest::newRow("desconto maior")
            << QVariant(10.0) << QVariant() << QVariant(12.35) << qint64(-235);
    }
    void valorFinalEmCentavos()
    {
        QFETCH(QVariant, valor);
        QFETCH(QVariant, acrescimo);
        QFETCH(QVariant, desconto);
        QFETCH(qint64, centavos);
        // valorFinal's value() is a whole number of cents.
        QCOMPARE(valorFinal(valor, acrescimo, desconto).value(), centavos);
    }

    // The six dates are three from/to pairs: entry, due and payment, each shown with the
    // "__/__/____" mask. The typed text is trimmed, uppercased and wrapped in %: "mar " binds
    // "%MAR%".
    void condicoesDoFiltro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("periodo"); // six fields as shown
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("valores");
        const QString vazio = QStringLiteral("__/__/____");
        const QStringList semDatas{vazio, vazio, vazio, vazio, vazio, vazio};
        using S = CondicoesLancamentos::Situacao;
        // An empty text means no query at all, whereas a single space lists every entry.
        QTest::newRow("vazio: nada")
            << QString() << semDatas << int(S::Vazia) << QString() << QVariantList{};
        QTest::newRow("um espaço: todos") << QStringLiteral(" ") << semDatas << int(S::Pronta)
                                          << QStringLiteral("where l.id > 0") << QVariantList{};
        QTest::newRow("nome") << QStringLiteral("mar ") << semDatas << int(S::Pronta)
                              << QStringLiteral("where l.id > 0 and (l.pagador like :pagador)")
                              << QVariantList{QStringLiteral("%MAR%")};
        // Dates bind as QDate values under names that match the placeholders.
        QTest::newRow("período completo")
            << QStringLiteral(" ") << QStringList{QStringLiteral("01/03/2024"),
                                                  QStringLiteral("31/03/2024"),
                                                  vazio,
                                                  vazio,
                                                  vazio,
                                                  vazio}
            << int(S::Pronta)
            << QStringLiteral("where l.id > 0 and l.datalanca >= :datalancade and l.datalanca <= "
                              ":datalancaate")
            << QVariantList{QDate(2024, 3, 1), QDate(2024, 3, 31)};
        // A pair is used only when both ends are filled; one date alone adds no condition.
        QTest::newRow("só uma data: ignorado")
            << QStringLiteral("ana")
            << QStringList{vazio, vazio, QStringLiteral("01/03/2024"), vazio, vazio, vazio}
            << int(S::Pronta) << QStringLiteral("where l.id > 0 and (l.pagador like :pagador)")
            << QVariantList{QStringLiteral("%ANA%")};
        QTest::newRow("vencimento e pagamento")
            << QStringLiteral(" ")
            << QStringList{vazio,
                           vazio,
                           QStringLiteral("01/01/2024"),
                           QStringLiteral("31/01/2024"),
                           QStringLiteral("05/02/2024"),
                           QStringLiteral("06/02/2024")}
            << int(S::Pronta)
            << QStringLiteral("where l.id > 0 and l.datavencto >= :datavenctode and l.datavencto "
                              "<= :datavenctoate and l.datapagto >= :datapagtode and l.datapagto "
                              "<= :datapagtoate")
            << QVariantList{QDate(2024, 1, 1), QDate(2024, 1, 31), QDate(2024, 2, 5),
                            QDate(2024, 2, 6)};
        // 31/02 is no date at all, so the whole filter is invalid and has no where clause.
        QTest::newRow("data impossível")
            << QStringLiteral("mar")
            << QStringList{vazio, vazio, QStringLiteral("31/02/2024"), QStringLiteral("31/03/2024"),
                           vazio, vazio}
            << int(S::Invalida) << QString() << QVariantList{};
        // A half-typed date is also invalid rather than ignored.
        QTest::newRow("data pela metade")
            << QStringLiteral(" ") << QStringList{QStringLiteral("01/03/2024"),
                                                  QStringLiteral("3_/__/____"),
                                                  vazio,
                                                  vazio,
                                                  vazio,
                                                  vazio}
            << int(S::Invalida) << QString() << QVariantList{};
    }
    void condicoesDoFiltro()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, periodo);
        QFETCH(int, situacao);
        QFETCH(QString, where);
        QFETCH(QVariantList, valores);
        // The argument holds the text and the three date pairs, in the same order as the six
        // columns.
        const auto c = montarCondicoes(
            {texto, {periodo[0], periodo[1]}, {periodo[2], periodo[3]}, {periodo[4], periodo[5]}});
        QCOMPARE(int(c.situacao), situacao);
        QCOMPARE(c.where, where);
        QVariantList ligados;
        // Every bound name must appear in the where text; the values are compared in binding
        // order.
        for (const auto &[nome, valor] : c.valores) {
            QVERIFY2(c.where.contains(nome), qPrintable(nome));
            ligados << valor;
        }
        QCOMPARE(ligados, valores);
        // The error quotes the bad date and names the period it belongs to.
        if (c.situacao == CondicoesLancamentos::Situacao::Invalida) {
            QVERIFY2(c.erro.contains(QStringLiteral("não é uma data válida")), qPrintable(c.erro));
            QVERIFY(c.erro.contains(QStringLiteral("Período de vencto")) ||
                    c.erro.contains(QStringLiteral("Período de lançamento")));
        }
    }

    // Nothing the office typed can change the statement: the text only ever
    // travels as a bound value.
    void filtroNuncaEntraNoTexto()
    {
        // Nothing the office types can change the statement: the text only ever travels as a bound
        // value. This input tries to close the pattern and add a statement; neither where clause
        // may contain it.
        const QString malicioso = QStringLiteral("x') or 1=1; drop table lancamento; --");
        const auto c = montarCondicoes({malicioso, {}, {}, {}});
        QVERIFY(!c.where.contains(QStringLiteral("drop")));
        Valores v;
        QVERIFY(!sqlBuscaFornecedores(malicioso, &v).contains(QStringLiteral("drop")));
        // The supplier search binds three values; the first is the uppercased text wrapped in %.
        QCOMPARE(v.size(), 3);
        QCOMPARE(v[0].second.toString(), u'%' + malicioso.toUpper() + u'%');
    }

    // Fields are separated by ";" and each line ends with CRLF. A field holding ";", a quote or a
    // newline is quoted, with inner quotes doubled. A field starting with "=", "@" or "+" gets a
    // leading apostrophe so a spreadsheet reads it as text; the HYPERLINK field is also quoted
    // because it contains quotes. A leading "-" is kept, so negative amounts stay numbers.
    void csv_data()
    {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("linha");
        QTest::newRow("simples") << QStringList{QStringLiteral("1"), QStringLiteral("MARIA")}
                                 << QStringLiteral("1;MARIA\r\n");
        QTest::newRow("ponto e vírgula e aspas")
            << QStringList{QStringLiteral("a;b"), QStringLiteral("diz \"oi\"")}
            << QStringLiteral("\"a;b\";\"diz \"\"oi\"\"\"\r\n");
        QTest::newRow("várias linhas")
            << QStringList{QStringLiteral("um\ndois")} << QStringLiteral("\"um\ndois\"\r\n");
        QTest::newRow("fórmula") << QStringList{QStringLiteral("=HYPERLINK(\"x\")"),
                                                QStringLiteral("@SOMA(A1)"),
                                                QStringLiteral("+55 11")}
                                 << QStringLiteral(
                                        "\"'=HYPERLINK(\"\"x\"\")\";'@SOMA(A1);'+55 11\r\n");
        QTest::newRow("valores negativos ficam")
            << QStringList{QStringLiteral("-R$ 2,35"), QStringLiteral("-12,5")}
            << QStringLiteral("-R$ 2,35;-12,5\r\n");
    }
    void csv()
    {
        QFETCH(QStringList, campos);
        QFETCH(QString, linha);
        // The header row "A" always comes first.
        QCOMPARE(paraCsv({QStringLiteral("A")}, {campos}), QStringLiteral("A\r\n") + linha);
    }
};

// No widget is created, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestContas)
#include "tst_contas.moc"
