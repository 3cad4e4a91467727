// Speed of the CNAB exchange, run by hand: a remittance of 10,000 titles should be written
// in under 0.2 s and a return file of 100,000 titles read in under 0.5 s.

#include "cnab.h"

#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

using namespace navelo;
using namespace navelo::cobranca;

namespace {

// Builds one fixed-width record: a line of `tamanho` spaces, with each value written from its
// 1-based column, followed by CRLF. For example, {14, "T"} puts T at index 13. Replacing exactly
// valor.size() characters keeps the line at `tamanho` characters as long as each value fits inside
// it.
QByteArray linha(int tamanho, std::initializer_list<std::pair<int, QByteArray>> campos)
{
    QByteArray l(tamanho, ' ');
    for (const auto &[pos, valor] : campos)
        l.replace(pos - 1, valor.size(), valor);
    return l + "\r\n";
}

} // namespace

int main()
{
    BancoConfig bb;
    bb.vinculo = 1;
    bb.agencia = "1234";
    bb.conta = "123456";
    bb.convenio = "1234567";
    bb.carteira = "17";
    bb.modalidade = "019";
    const Beneficiario colonia{"Colônia de Pescadores Z-10", "11.222.333/0001-81"};
    QList<TituloRemessa> titulos;
    for (int i = 0; i < 10000; ++i) {
        TituloRemessa t;
        t.titulo.nossoNumero = QString::number(i + 1);
        t.titulo.vencimento = QDate(2026, 12, 20);
        t.titulo.valorCentavos = Centavos(1000 + i);
        t.pagador = {"José da Conceição",
                     "123.456.789-09",
                     "Rua das Redes, 10",
                     "Centro",
                     "88301-000",
                     "Itajaí",
                     "SC"};
        titulos.append(t);
    }
    // Wall time is what the budget is about; the processor time beside it shows how much of
    // it was spent waiting for a busy machine.
    double melhor240 = 1e9, melhor400 = 1e9, cpu240 = 1e9, cpu400 = 1e9;
    // Each layout is generated in three rounds, and only the fastest wall time and the smallest
    // CPU time are kept.
    for (int rodada = 0; rodada < 3; ++rodada) {
        for (int layout : {240, 400}) {
            ConfiguracaoRemessa c;
            c.layout = layout;
            c.removerAcentos = true;
            QElapsedTimer relogio;
            const std::clock_t inicio = std::clock();
            relogio.start();
            const Remessa r = gerarRemessa(bb, colonia, titulos, c);
            const double s = relogio.nsecsElapsed() / 1e9;
            // std::clock counts the processor time of this process, converted to seconds.
            const double cpu = double(std::clock() - inicio) / CLOCKS_PER_SEC;
            if (!r.ok()) {
                std::fprintf(stderr, "%s\n", qPrintable(r.erro));
                return 1;
            }
            // The references pick the 240 or 400 slots, so one min update serves both layouts.
            double &melhor = layout == 240 ? melhor240 : melhor400;
            melhor = std::min(melhor, s);
            double &melhorCpu = layout == 240 ? cpu240 : cpu400;
            melhorCpu = std::min(melhorCpu, cpu);
        }
    }

    // File header and batch header, told apart by their eighth character (0 and 1). In the CNAB
    // 240 layout, column 143 of the file header holds "2" to mark a return file.
    QByteArray retorno = linha(240, {{1, "00100000"}, {143, "2"}}) + linha(240, {{1, "00100011"}});
    // One title is a segment T record (letter at column 14) followed by a segment U record, and
    // both carry the same code at column 16. The same pair is repeated 100,000 times below.
    const QByteArray t = linha(240, {{1, "00100013"},
                                     {14, "T"},
                                     {16, "06"},
                                     {38, "12345670000000123"},
                                     {59, "MENS-0001"},
                                     {74, "20122026"},
                                     {82, "000000000004550"},
                                     {199, "000000000000150"}});
    const QByteArray u = linha(240, {{1, "00100013"},
                                     {14, "U"},
                                     {16, "06"},
                                     {18, "000000000000035"},
                                     {33, "000000000000000"},
                                     {48, "000000000000000"},
                                     {78, "000000000004585"},
                                     {138, "21122026"},
                                     {146, "22122026"}});
    // 242 bytes per line: 240 columns plus CRLF.
    retorno.reserve(200002 * 242);
    for (int i = 0; i < 100000; ++i)
        retorno += t + u;
    // Batch trailer and file trailer, with eighth characters 5 and 9.
    retorno += linha(240, {{1, "00100015"}}) + linha(240, {{1, "00199999"}});
    double melhorRetorno = 1e9, cpuRetorno = 1e9;
    for (int rodada = 0; rodada < 3; ++rodada) {
        QElapsedTimer relogio;
        const std::clock_t inicio = std::clock();
        relogio.start();
        const Retorno r = lerRetorno(retorno);
        const double s = relogio.nsecsElapsed() / 1e9;
        cpuRetorno = std::min(cpuRetorno, double(std::clock() - inicio) / CLOCKS_PER_SEC);
        // The run also fails unless exactly 100,000 titles come back, one for each T/U pair
        // written.
        if (!r.ok() || r.titulos.size() != 100000) {
            std::fprintf(stderr, "%s\n", qPrintable(r.erro));
            return 1;
        }
        melhorRetorno = std::min(melhorRetorno, s);
    }
    std::printf("remessa CNAB 240, 10.000 títulos: %.3f s, CPU %.3f s (meta 0,2 s)\n", melhor240,
                cpu240);
    std::printf("remessa CNAB 400, 10.000 títulos: %.3f s, CPU %.3f s (meta 0,2 s)\n", melhor400,
                cpu400);
    std::printf("retorno CNAB 240, 100.000 títulos: %.3f s, CPU %.3f s (meta 0,5 s)\n",
                melhorRetorno, cpuRetorno);
    // Only the wall times decide the exit status; the CPU times are only printed.
    return melhor240 < 0.2 && melhor400 < 0.2 && melhorRetorno < 0.5 ? 0 : 1;
}
