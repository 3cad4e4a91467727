// Speed of slip issuing, run by hand: 1,000 slips into one PDF should take under 10 s, and
// 1,000 nosso número reservations from one station under 1 s.
//
//   bench_boletos [DATABASE]   (the reservation part needs the test server's NAVELO_TEST_DB_*
//                               variables and a database with a `parametros` row)

#include "emissao.h"
#include "fichaboleto.h"
#include "testdb.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace navelo;
using namespace navelo::cobranca;

// Times two parts: 1,000 slips built and written into one PDF, then, only when a database argument
// is given, 1,000 nosso número reservations.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    LoteFichas lote;
    lote.banco.config.vinculo = 5;
    lote.banco.config.agencia = QStringLiteral("1234");
    lote.banco.config.conta = QStringLiteral("1234567");
    lote.banco.config.carteira = QStringLiteral("19");
    lote.banco.nome = QStringLiteral("BANCO BRADESCO S.A.");
    lote.beneficiario.nome = QStringLiteral("COLÔNIA DE PESCADORES");
    for (int i = 0; i < 1000; ++i) {
        TituloFicha t;
        t.titulo.nossoNumero = QString::number(1000 + i);
        t.titulo.numeroDocumento = QString::number(i + 2);
        // Due dates cycle over 300 days from 10 March 2025 through i % 300, so slip 305 falls on
        // the same date as slip 5.
        t.titulo.vencimento = QDate(2025, 3, 10).addDays(i % 300);
        t.titulo.emissao = QDate(2025, 2, 1);
        // Values run from 45.00 to 54.99, that is 4500 + i cents for i from 0 to 999.
        t.titulo.valorCentavos = Centavos(4500 + i);
        t.pagador.nome = QStringLiteral("SÓCIO %1").arg(i);
        lote.titulos << t;
    }
    QTemporaryDir dir;
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoFichas r = montarFichas(lote);
    // Time to build the slips alone. The total printed below also includes writing the PDF.
    const double montagem = relogio.elapsed() / 1000.0;
    QString erro;
    if (!r.ok() ||
        !relatorio::gravarPdf(r.documento, dir.filePath(QStringLiteral("b.pdf")), &erro)) {
        // Shows the PDF error only when building succeeded; otherwise it shows the build error
        // r.erro.
        std::printf("falhou: %s\n", qPrintable(r.ok() ? erro : r.erro));
        return 1;
    }
    // Both times are only printed and never compared with the limits, so exit status 0 means just
    // that nothing failed.
    std::printf("1000 boletos em um PDF: %.2f s (limite 10 s), %.2f s deles na montagem\n",
                relogio.elapsed() / 1000.0, montagem);

    // Without a database argument, only the PDF part runs.
    if (argc < 2)
        return 0;
    testing::TestServer::connect(QString::fromLocal8Bit(argv[1]), QStringLiteral("bench"));
    relogio.restart();
    for (int i = 0; i < 1000; ++i)
        if (!reservarNossoNumero(&erro, QStringLiteral("bench"))) {
            std::printf("falhou: %s\n", qPrintable(erro));
            return 1;
        }
    std::printf("1000 reservas de nosso número: %.2f s (limite 1 s)\n", relogio.elapsed() / 1000.0);
    return 0;
}
