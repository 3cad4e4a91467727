/*
 * Converts between the slip screen's titles and the remittance and return structures, checks a
 * return file against the chosen bank and beneficiary, and writes the return report. tituloRemessa
 * and tituloDoRetorno copy fields one way or the other, and tituloRemessa also converts interest
 * and fine. lerNossoNumero strips filler zeros in place. gravarRelatorioRetorno encodes the report
 * through relatorioRetorno and writes it with QSaveFile.
 */
#include "lotecnab.h"

#include "inifile.h"

#include <QDir>
#include <QSaveFile>

namespace navelo::cobranca {

namespace {

QString digitos(const QString &s)
{
    QString d;
    for (const QChar c : s)
        if (c.isDigit())
            d += c;
    return d;
}

// Blank parts are dropped and the others trimmed, so separators never double. Example: {"Rua A",
// "", "apto 2"} nested as in tituloRemessa gives "Rua A apto 2".
QString juntar(const QStringList &partes, const QString &separador)
{
    QStringList cheias;
    for (const QString &p : partes)
        if (!p.trimmed().isEmpty())
            cheias << p.trimmed();
    return cheias.join(separador);
}

} // namespace

TituloRemessa tituloRemessa(const TituloFicha &ficha)
{
    TituloRemessa t;
    t.titulo = ficha.titulo;
    t.pagador.nome = ficha.pagador.nome;
    t.pagador.documento = ficha.pagador.documento;
    // The remittance has one address field: street, number and complement together.
    t.pagador.endereco =
        juntar({juntar({ficha.pagador.endereco, ficha.pagador.numero}, QStringLiteral(", ")),
                ficha.pagador.complemento},
               QStringLiteral(" "));
    t.pagador.bairro = ficha.pagador.bairro;
    t.pagador.cep = ficha.pagador.cep;
    t.pagador.cidade = ficha.pagador.cidade;
    t.pagador.uf = ficha.pagador.uf;
    t.aceite = ficha.aceite;
    t.abatimento = ficha.abatimento;
    if (ficha.moraJuros > Centavos(0))
        t.jurosDia = Centavos((ficha.moraJuros.value() + 15) / 30);
    // A percentage becomes hundredths of a percent, clamped to 0 through 10000: 2.5 gives 250.
    t.multaCentesimos = qBound(0, qRound(ficha.percentualMulta * 100), 10000);
    // A booklet's later slips keep the date typed for the first: before their due date it
    // would charge interest on a title not yet due, so the bank's default applies then.
    if (ficha.dataMoraJuros.isValid() && ficha.dataMoraJuros > ficha.titulo.vencimento) {
        t.dataJuros = ficha.dataMoraJuros;
        t.dataMulta = ficha.dataMoraJuros;
    }
    return t;
}

TituloFicha tituloDoRetorno(const TituloRetorno &retorno)
{
    TituloFicha t;
    t.titulo.nossoNumero = retorno.nossoNumero;
    t.titulo.numeroDocumento = retorno.numeroDocumento;
    t.titulo.vencimento = retorno.vencimento;
    t.titulo.valorCentavos = retorno.valorDocumento;
    t.desconto = retorno.desconto;
    t.abatimento = retorno.abatimento;
    t.processamento = retorno.dataOcorrencia;
    return t;
}

void lerNossoNumero(QList<TituloRetorno> &titulos, bool completo)
{
    if (completo)
        return;
    for (TituloRetorno &t : titulos) {
        qsizetype zeros = 0;
        // At least one character is kept: "000123" becomes "123" and "0000" becomes "0".
        while (zeros + 1 < t.nossoNumero.size() && t.nossoNumero[zeros] == u'0')
            ++zeros;
        t.nossoNumero.remove(0, zeros);
    }
}

QString conferirRetorno(const Retorno &retorno, const QString &numeroBanco,
                        const QString &cnpjBeneficiario, bool lerCedente)
{
    // The bank's number as typed in its register: "237", "0237".
    const QString banco = digitos(numeroBanco);
    // The codes are compared as integers, so "0237" matches "237"; an empty bank register skips
    // the check.
    if (!banco.isEmpty() && banco.toInt() != retorno.banco.toInt())
        return QStringLiteral("O arquivo de retorno é do banco %1, e o banco escolhido é o %2.")
            .arg(retorno.banco, QString::number(banco.toInt()).rightJustified(3, u'0'));
    const QString cnpj = digitos(cnpjBeneficiario);
    // Only digits of the typed CNPJ are compared, so its punctuation does not matter. The check is
    // skipped when lerCedente is set or when either side has no document.
    if (!lerCedente && !retorno.documentoBeneficiario.isEmpty() && !cnpj.isEmpty() &&
        retorno.documentoBeneficiario != cnpj)
        return QStringLiteral("O arquivo de retorno é do beneficiário de CNPJ %1, não do CNPJ %2. "
                              "Para lê-lo assim mesmo, marque \"Ler Cedente do Arq. Retorno\".")
            .arg(retorno.documentoBeneficiario, cnpj);
    return {};
}

QByteArray relatorioRetorno(const QList<TituloRetorno> &titulos)
{
    auto valor = [](Centavos c) { return money::formatAmount(c, money::Style::Plain); };
    QString texto;
    for (const TituloRetorno &t : titulos) {
        const QString linhas[] = {
            QStringLiteral("Nosso Número :: ") + t.nossoNumero,
            QStringLiteral("Valor Documento :: ") + valor(t.valorDocumento),
            QStringLiteral("Valor Pago :: ") + valor(t.valorPago),
            QStringLiteral("Data Ocorrencia :: ") +
                t.dataOcorrencia.toString(QStringLiteral("dd/MM/yyyy")),
        };
        for (const QString &l : linhas)
            texto += l + QStringLiteral("\r\n");
    }
    return encodeWindows1252(texto);
}

bool gravarRelatorioRetorno(const QList<TituloRetorno> &titulos, const QString &pasta,
                            QString &caminho, QString &erro)
{
    const QString arquivo = QDir(pasta).absoluteFilePath(QStringLiteral("RetornoProcessado.txt"));
    caminho = QDir::toNativeSeparators(arquivo);
    const QByteArray conteudo = relatorioRetorno(titulos);
    QSaveFile f(arquivo);
    // QSaveFile replaces the target only on commit, so a failed open or a short write leaves any
    // earlier report in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit()) {
        erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                   .arg(caminho, f.errorString());
        return false;
    }
    return true;
}

} // namespace navelo::cobranca
