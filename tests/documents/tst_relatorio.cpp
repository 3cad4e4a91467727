#include "listagem.h"
#include "pdftexto.h"
#include "relatorio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace navelo;
using namespace navelo::relatorio;
using navelo::testing::paginasDoPdf;
using navelo::testing::simplificado;

class TestRelatorio : public QObject
{
    Q_OBJECT

private slots:
    // Bands go down the page inside the margins and move to the next page
    // whole when they do not fit (A4: 297 - 2 x 6.35 = 284.3 mm of room).
    void faixasDescemEQuebramPagina_data()
    {
        QTest::addColumn<QList<double>>("alturas");
        QTest::addColumn<QList<int>>("paginas");
        QTest::addColumn<QList<double>>("topos");
        QTest::newRow("três de 73 cabem") << QList<double>{73, 73, 73} << QList<int>{0, 0, 0}
                                          << QList<double>{6.35, 79.35, 152.35};
        QTest::newRow("a quarta vai à página seguinte")
            << QList<double>{73, 73, 73, 73} << QList<int>{0, 0, 0, 1}
            << QList<double>{6.35, 79.35, 152.35, 6.35};
        QTest::newRow("enche a página exatamente")
            << QList<double>{284.3, 10} << QList<int>{0, 1} << QList<double>{6.35, 6.35};
        QTest::newRow("maior que a página fica sozinha")
            << QList<double>{10, 300, 5} << QList<int>{0, 1, 2} << QList<double>{6.35, 6.35, 6.35};
    }
    void faixasDescemEQuebramPagina()
    {
        QFETCH(QList<double>, alturas);
        QFETCH(QList<int>, paginas);
        QFETCH(QList<double>, topos);
        Composicao c(QStringLiteral("teste"));
        for (int i = 0; i < alturas.size(); ++i) {
            Faixa f(alturas[i]);
            f.caixa(QRectF(1, 0, 5, 5), QString::number(i));
            c.adicionar(f);
        }
        const Documento &d = c.documento();
        QCOMPARE(d.paginas.size(), paginas.last() + 1);
        for (int i = 0; i < alturas.size(); ++i) {
            const Elemento *e = d.procurar(QString::number(i)).value(0);
            QVERIFY(e);
            int pagina = -1;
            for (int p = 0; p < d.paginas.size(); ++p)
                for (const Elemento &x : d.paginas[p].elementos)
                    if (&x == e)
                        pagina = p;
            QCOMPARE(pagina, paginas[i]);
            QVERIFY(qAbs(e->area.top() - topos[i]) < 1e-6);
            QVERIFY(qAbs(e->area.left() - 7.35) < 1e-6);
        }
    }

    // A paragraph grows with its text; what follows it can go under it.
    void paragrafoCresceComOTexto()
    {
        const Fonte fonte{10};
        const QString curto = QStringLiteral("Uma linha.");
        const QString longo = QString(QStringLiteral("palavra ")).repeated(200);
        Faixa f;
        const double fimCurto = f.paragrafo(QRectF(0, 0, 100, 0), curto, fonte);
        const double fimLongo = f.paragrafo(QRectF(0, fimCurto, 100, 0), longo, fonte);
        const double linha = fimCurto;
        QVERIFY(linha > 3 && linha < 6); // 10 pt is about 4.2 mm a line
        QVERIFY2(fimLongo - fimCurto > 20 * linha, qPrintable(QString::number(fimLongo)));
        QCOMPARE(f.altura(), fimLongo);
        // Narrower means more lines; the least height given is kept.
        QVERIFY(alturaDoTexto({{longo}}, fonte, 50) > alturaDoTexto({{longo}}, fonte, 100));
        Faixa g;
        QCOMPARE(g.paragrafo(QRectF(0, 0, 100, 30), curto, fonte), 30.0);
        // An empty line of a text keeps its height.
        QVERIFY(alturaDoTexto({{QStringLiteral("a\n\nb")}}, fonte, 100) > 2.5 * linha);
    }

    // A page heading opens every page begun after it was set.
    void cabecalhoEmCadaPagina()
    {
        Composicao c(QStringLiteral("teste"));
        Faixa cabecalho(20);
        cabecalho.texto(QRectF(0, 0, 100, 0), QStringLiteral("CABEÇALHO"), Fonte{});
        c.setCabecalho(cabecalho);
        for (int i = 0; i < 3; ++i)
            c.adicionar(Faixa(200));
        const Documento &d = c.documento();
        QCOMPARE(d.paginas.size(), 3);
        for (int p = 0; p < 3; ++p) {
            QCOMPARE(d.textos(p), QStringLiteral("CABEÇALHO"));
            QCOMPARE(d.paginas[p].elementos.first().area.top(), 6.35);
        }
    }

    // A list section keeps its heading with its first line, and prints its
    // heading and closing parts when it has no lines.
    void listaMantemCabecalhoComALinha()
    {
        Composicao c(QStringLiteral("teste"));
        c.adicionar(Faixa(270));
        Faixa cab(10), fecho(5), linha(5);
        cab.texto(QRectF(0, 0, 50, 0), QStringLiteral("cabeçalho"), Fonte{});
        fecho.texto(QRectF(0, 0, 50, 0), QStringLiteral("fecho"), Fonte{});
        c.lista(cab, {linha}, fecho);
        QCOMPARE(c.documento().paginas.size(), 2);
        QCOMPARE(c.documento().textos(1), QStringLiteral("cabeçalho\nfecho"));
        Composicao vazia(QStringLiteral("teste"));
        vazia.lista(cab, {}, fecho);
        QCOMPARE(vazia.documento().textos(), QStringLiteral("cabeçalho\nfecho"));
    }

    // The PDF has every page and text, rich runs and check-box captions
    // included; a picture that is missing leaves its place empty.
    void pdfTemOsTextos()
    {
        QTemporaryDir pasta;
        Composicao c(QStringLiteral("Teste"));
        for (int i = 0; i < 4; ++i) {
            Faixa f(73);
            f.trechos(QRectF(5, 5, 150, 0),
                      {{QStringLiteral("NOME: ")}, {QStringLiteral("Sócio %1").arg(i), true}},
                      Fonte{9});
            f.marca(QPointF(5, 20), QStringLiteral("Componente"), i % 2 == 0, Fonte{9});
            f.figura(QRectF(100, 20, 20, 20), QImage());
            f.paragrafo(QRectF(5, 30, 80, 0),
                        QStringLiteral("Declaro sob as penas previstas na legislação, que as "
                                       "informações prestadas são verdadeiras."),
                        Fonte{9}, true);
            c.adicionar(f);
        }
        const QString arquivo = pasta.filePath(QStringLiteral("teste.pdf"));
        QString erro;
        QVERIFY2(gravarPdf(c.documento(), arquivo, &erro), qPrintable(erro));
        const QStringList paginas = paginasDoPdf(arquivo);
        QCOMPARE(paginas.size(), 2);
        QVERIFY(simplificado(paginas[0]).contains(QStringLiteral("NOME: Sócio 2")));
        QVERIFY(simplificado(paginas[1]).contains(QStringLiteral("NOME: Sócio 3")));
        QVERIFY(simplificado(paginas[0]).contains(QStringLiteral("Componente")));
        QVERIFY(simplificado(paginas[0])
                    .contains(QStringLiteral(
                        "Declaro sob as penas previstas na legislação, que as informações "
                        "prestadas são verdadeiras.")));
    }

    // A long list: the heading and the page number on every page, no row in
    // the room kept for the number, rows in order, columns fitted to the
    // paper however long a text is, and the closing lines after the last row.
    void listagemEmVariasPaginas()
    {
        Listagem l;
        l.titulo = QStringLiteral("Sócios");
        l.subtitulo = QStringLiteral("Localidade: Vila Nova");
        l.emitidoEm = QStringLiteral("16/12/2026 10:00");
        l.colunas = {{QStringLiteral("Registro"), Qt::AlignRight}, {QStringLiteral("Nome")}};
        for (int i = 1; i <= 130; ++i)
            l.linhas.append(
                {QString::number(i), QStringLiteral("Sócio %1 ").arg(i).repeated(i == 7 ? 40 : 1)});
        l.fecho = {{QStringLiteral("Total: 130 sócios"), QString()}};
        const Documento doc = listagem(l);
        QVERIFY(doc.paginas.size() >= 3);
        const double rodape = doc.papel.height() - doc.margem - 6;
        int ultimo = 0;
        for (int p = 0; p < doc.paginas.size(); ++p) {
            const QString texto = doc.textos(p);
            QVERIFY(texto.startsWith(QStringLiteral("Sócios\nEmitido em 16/12/2026 10:00\n"
                                                    "Localidade: Vila Nova\nRegistro\nNome")));
            QVERIFY(texto.endsWith(
                QStringLiteral("Página %1 de %2").arg(p + 1).arg(doc.paginas.size())));
            for (const Elemento &e : doc.paginas[p].elementos) {
                QVERIFY(e.area.right() <= doc.papel.width() - doc.margem + 1e-6);
                if (e.nome == QStringLiteral("pagina"))
                    continue;
                QVERIFY2(e.area.bottom() <= rodape + 1e-6, qPrintable(e.texto));
                bool numero = false;
                const int n = e.texto.toInt(&numero);
                if (numero && e.alinhamento.testFlag(Qt::AlignRight)) {
                    QCOMPARE(n, ultimo + 1);
                    ultimo = n;
                }
            }
        }
        QCOMPARE(ultimo, 130);
        QVERIFY(
            doc.textos(int(doc.paginas.size()) - 1).contains(QStringLiteral("Total: 130 sócios")));
    }

    // A long document is drawn in two halves and joined: every page, in order,
    // with the document's title.
    void documentoLongoInteiroEmOrdem()
    {
        Documento doc;
        doc.titulo = QStringLiteral("Relação longa");
        for (int p = 1; p <= 230; ++p) {
            Faixa f;
            f.texto({10, 10, 100, 6}, QStringLiteral("Folha %1 de 230").arg(p), {10});
            Pagina pagina;
            for (const Elemento &e : f.elementos())
                pagina.elementos.append(e);
            doc.paginas.append(pagina);
        }
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("longo.pdf"));
        QString erro;
        QVERIFY2(gravarPdf(doc, arquivo, &erro), qPrintable(erro));
        const QStringList paginas = paginasDoPdf(arquivo);
        QCOMPARE(paginas.size(), 230);
        for (int p : {0, 114, 115, 229})
            QCOMPARE(simplificado(paginas[p]), QStringLiteral("Folha %1 de 230").arg(p + 1));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {arquivo});
        QVERIFY(info.waitForFinished());
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QStringLiteral("Relação longa")));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("longo.pdf")});
    }

    // A file that cannot be written is said in Portuguese and nothing is left behind.
    void pdfEmPastaInexistenteFalha()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("não/existe.pdf"));
        QString erro;
        QVERIFY(!gravarPdf(Documento(), arquivo, &erro));
        QVERIFY(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
        QVERIFY(!QFile::exists(arquivo));
    }
};

QTEST_MAIN(TestRelatorio)
#include "tst_relatorio.moc"
