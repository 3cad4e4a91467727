// Speed of the charging engine, run by hand: 100,000 slips (barcode and linha digitável)
// should take under 0.5 s and 10,000 PIX codes under 0.1 s.

#include "boleto.h"
#include "pix.h"

#include <QElapsedTimer>

#include <cstdio>

using namespace navelo::cobranca;

int main()
{
    // Four bank setups (vinculo 1, 6, 3 and 9), each filling a different set of fields. The slips
    // rotate through them.
    const QList<BancoConfig> bancos = [] {
        BancoConfig bb;
        bb.vinculo = 1;
        bb.agencia = "1234";
        bb.conta = "123456";
        bb.convenio = "1234567";
        bb.carteira = "17";
        BancoConfig itau;
        itau.vinculo = 6;
        itau.agencia = "0057";
        itau.conta = "12345";
        itau.carteira = "109";
        BancoConfig caixa;
        caixa.vinculo = 3;
        caixa.agencia = "1234";
        caixa.codcedente = "005507";
        caixa.carteira = "RG";
        BancoConfig sicoob;
        sicoob.vinculo = 9;
        sicoob.agencia = "4327";
        sicoob.codcedente = "229385";
        sicoob.carteira = "1";
        sicoob.modalidade = "01";
        return QList<BancoConfig>{bb, itau, caixa, sicoob};
    }();

    constexpr int boletos = 100000;
    Titulo t;
    t.vencimento = QDate(2025, 3, 1);
    // The summed output lengths are printed at the end, so the results of both loops are used.
    qsizetype soma = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < boletos; ++i) {
        t.nossoNumero = QString::number(i + 1);
        t.valorCentavos = navelo::Centavos(1000 + i);
        // Slip i uses bancos[i % 4], so slip 5 uses bancos[1].
        const ResultadoBoleto r = calcularBoleto(bancos[i % bancos.size()], t);
        soma += r.codigoBarras.size() + r.linhaDigitavel.size();
    }
    // nsecsElapsed gives sub-millisecond resolution, which the 0.1 s PIX budget needs.
    const double segBoletos = relogio.nsecsElapsed() / 1e9;

    constexpr int pixes = 10000;
    PixEstatico p;
    p.chave = "123e4567-e12b-12d1-a456-426655440000";
    p.tipoChave = "A";
    p.nome = "Colônia de Pescadores Z-10";
    p.cidade = "Itajaí";
    p.cep = "88301-000";
    relogio.restart();
    // Only the value changes from one code to the next; the key, name, city and postal code stay
    // fixed.
    for (int i = 0; i < pixes; ++i) {
        p.valorCentavos = navelo::Centavos(100 + i);
        soma += p.gerar().payload.size();
    }
    const double segPix = relogio.nsecsElapsed() / 1e9;

    std::printf("%d boletos (código de barras e linha digitável): %.3f s (limite 0.5 s)\n", boletos,
                segBoletos);
    std::printf("%d códigos PIX: %.3f s (limite 0.1 s)\n", pixes, segPix);
    std::printf("(verificação: %lld)\n", static_cast<long long>(soma));
    // Exit status is 1 when either budget is exceeded, so a script can check the result.
    return segBoletos < 0.5 && segPix < 0.1 ? 0 : 1;
}
