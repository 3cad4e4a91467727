/*
 * Checks the shell's picture lookup, imagemShell and iconeShell, against a fixed list of names,
 * each with the size it is shown at. A data-driven test fetches each picture, checks its size and
 * that more than half of its pixels are painted, then checks that the icon form renders at double
 * size. A second test renders every picture at one size and compares raw pixel bytes to catch two
 * names sharing a drawing. A third checks that an unknown name, an empty name or an empty size
 * gives a null result.
 */
#include "shellicons.h"

#include <QImage>
#include <QSet>
#include <QtTest>

using namespace navelo;

class TestIcons : public QObject
{
    Q_OBJECT

private:
    // Every picture the shell asks for, with the size it is shown at.
    static QList<std::pair<QString, QSize>> imagens()
    {
        QList<std::pair<QString, QSize>> lista;
        // The 28 button names all share the 60x60 size; the four pictures appended after the loop
        // each have their own size.
        const char *botoes[] = {
            "cadastro",  "financeiro",   "consultas",  "declara",     "configura",     "sair",
            "bancos",    "fornecedores", "medico",     "pix",         "pescadores",    "boleto60",
            "areceber",  "planocontas",  "patrimonio", "autodeclara", "carteirasocio", "atestado",
            "atividade", "renda",        "defeso",     "termo",       "aniversario",   "situacao",
            "usuarios",  "parametros",   "sobre",      "navelo"};
        for (const char *nome : botoes)
            lista.append({QString::fromLatin1(nome), QSize(60, 60)});
        lista.append({QStringLiteral("splash"), QSize(578, 346)});
        lista.append({QStringLiteral("sobre_imagem"), QSize(220, 300)});
        lista.append({QStringLiteral("aguarde"), QSize(64, 64)});
        lista.append({QStringLiteral("usuario_ok"), QSize(16, 16)});
        return lista;
    }

    // Share of the picture's pixels that are not transparent.
    static double cobertura(const QImage &imagem)
    {
        // Converting to ARGB32 lets qAlpha read every pixel the same way, whatever format the
        // pixmap arrived in.
        const QImage argb = imagem.convertToFormat(QImage::Format_ARGB32);
        qsizetype pintados = 0;
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                pintados += qAlpha(argb.pixel(x, y)) > 0;
        // For a 60x60 picture with 2000 painted pixels this gives 2000 / 3600 ≈ 0.56, which passes
        // the 0.5 threshold checked in desenhada.
        return double(pintados) / (argb.width() * argb.height());
    }

private slots:
    void desenhada_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QSize>("tamanho");
        // Each row is named after its picture, so a failure reports which one broke.
        for (const auto &[nome, tamanho] : imagens())
            QTest::newRow(qPrintable(nome)) << nome << tamanho;
    }
    // Present, drawn at the size asked, and mostly painted rather than blank.
    void desenhada()
    {
        QFETCH(QString, nome);
        QFETCH(QSize, tamanho);
        const QPixmap pixmap = imagemShell(nome, tamanho);
        QVERIFY(!pixmap.isNull());
        // deviceIndependentSize divides out the device pixel ratio, so the comparison holds on
        // high-DPI screens too.
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(tamanho));
        QVERIFY2(cobertura(pixmap.toImage()) > 0.5, qPrintable(nome));

        // The icon is vector-drawn: asking for twice the size gives a full-size picture.
        const QIcon icone = iconeShell(nome);
        QVERIFY(!icone.isNull());
        QCOMPARE(icone.pixmap(tamanho * 2).deviceIndependentSize(), QSizeF(tamanho * 2));
    }

    void todasDiferentes()
    {
        QSet<QByteArray> vistas;
        for (const auto &[nome, tamanho] : imagens()) {
            // Every picture is rendered at one common 48x48 size so pictures with different native
            // sizes are compared on equal terms; two names drawing the same thing give identical
            // bytes.
            const QImage imagem =
                imagemShell(nome, QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
            const QByteArray bytes(reinterpret_cast<const char *>(imagem.constBits()),
                                   imagem.sizeInBytes());
            QVERIFY2(!vistas.contains(bytes), qPrintable(nome + " repete outra imagem"));
            vistas.insert(bytes);
        }
    }

    void nomeDesconhecido()
    {
        QVERIFY(iconeShell(QStringLiteral("inexistente")).isNull());
        QVERIFY(iconeShell(QString()).isNull());
        QVERIFY(imagemShell(QStringLiteral("inexistente"), QSize(60, 60)).isNull());
        // An empty QSize must also give a null pixmap, even for a known name.
        QVERIFY(imagemShell(QStringLiteral("pix"), QSize()).isNull());
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
