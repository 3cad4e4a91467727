// "Registrar Boleto On Line" and "Consultar Boleto" of the slip screen: the batch registered
// on the bank's charging web service, and the titles settled since yesterday listed, each
// leaving its report in the program's folder.
#include "apibb.h"
#include "mensagens.h"
#include "slipscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>

namespace navelo {

namespace {

// The layouts (`tipocobranca.vinculo`) that reach Banco do Brasil's charging API.
bool layoutDaApiBB(int vinculo)
{
    // Any other vinculo makes prepararWebService refuse before a single credential field is read,
    // so the two web-service actions never reach the client with another layout.
    return vinculo == 36 || vinculo == 37;
}

// The long call blocks the screen; the cursor says so.
class Aguarde
{
public:
    // Scoped cursor: construction pushes the wait cursor and destruction pops it, so the cursor
    // comes back even when the call inside the block returns early or throws.
    Aguarde() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Aguarde() { QApplication::restoreOverrideCursor(); }
    // Copying is refused so one pushed cursor is never popped twice.
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;
};

// Absolute path with the platform's separators, for the message that tells the person where the
// report went; a relative m_pasta is resolved against the current directory.
QString caminhoCompleto(const QString &arquivo)
{
    return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
}

} // namespace

// Shared setup of both web-service actions: fills the agreement and the credentials from the
// screen and returns false, after telling the person, at the first thing that stops it; both
// out-pointers are dereferenced unchecked.
bool TForm29::prepararWebService(cobranca::ConvenioBB *convenio,
                                 cobranca::CredenciaisBB *credenciais)
{
    // Both refusals about the bank or the credentials turn the tabs to index 1, where the person
    // has to fill them in.
    if (m_bancoId == 0) {
        Mensagens::informar(QStringLiteral("Identifique o banco!"));
        m_paginas->setCurrentIndex(1);
        return false;
    }
    convenio->banco = configuracaoBanco();
    if (!layoutDaApiBB(convenio->banco.vinculo)) {
        // Bank number "001" gets the hint to pick the API's charging type; any other bank is told
        // its service is not available, named by m_nomeBanco or, when that is empty, by its
        // number.
        if (m_numeroBanco == u"001")
            Mensagens::informar(QStringLiteral(
                "O web service de cobrança do Banco do Brasil pede o tipo de cobrança da API do "
                "Banco do Brasil: escolha-o em \"Tipo cobrança\"."));
        else
            Mensagens::informar(QStringLiteral("O web service de cobrança do banco %1 ainda não "
                                               "está disponível.")
                                    .arg(m_nomeBanco.isEmpty() ? m_numeroBanco : m_nomeBanco));
        return false;
    }
    credenciais->clientId = campo(QStringLiteral("ClientID"))->text().trimmed();
    credenciais->clientSecret = campo(QStringLiteral("ClientSecret"))->text().trimmed();
    credenciais->keyUser = campo(QStringLiteral("KeyUser"))->text().trimmed();
    credenciais->scope = campo(QStringLiteral("Scope"))->text().trimmed();
    // Homologation is the first check box of m_marcas; with no boxes value(0) is null and the flag
    // stays false.
    credenciais->homologacao = m_marcas.value(0) && m_marcas.value(0)->isChecked();
    // All missing names go into one message; Scope may stay empty.
    QStringList faltam;
    if (credenciais->clientId.isEmpty())
        faltam << QStringLiteral("ClientID");
    if (credenciais->clientSecret.isEmpty())
        faltam << QStringLiteral("ClientSecret");
    if (credenciais->keyUser.isEmpty())
        faltam << QStringLiteral("KeyUser");
    if (!faltam.isEmpty()) {
        Mensagens::informar(QStringLiteral("Informe em \"WebServices \": %1.")
                                .arg(faltam.join(QStringLiteral(", "))));
        m_paginas->setCurrentIndex(1);
        return false;
    }
    // Only the exact text "Vinculada" gives modality 4; any other text, empty included, gives 1.
    convenio->codigoModalidade =
        campo(QStringLiteral("Carac. Titulo"))->text() == u"Vinculada" ? 4 : 1;
    // An empty field leaves indicadorPix as ConvenioBB sets it; "s", "sim" or "1" in any case
    // becomes "S", every other text "N".
    const QString pix = campo(QStringLiteral("Indicador de Pix"))->text().trimmed().toUpper();
    if (!pix.isEmpty())
        convenio->indicadorPix = (pix == u"S" || pix == u"SIM" || pix == u"1")
                                     ? QStringLiteral("S")
                                     : QStringLiteral("N");
    return true;
}

bool TForm29::registrarBoletoOnLine()
{
    cobranca::ConvenioBB convenio;
    cobranca::CredenciaisBB credenciais;
    if (!prepararWebService(&convenio, &credenciais))
        return false;
    // Checked after the setup so the person hears about bank and credentials even with nothing to
    // send.
    if (m_lote.isEmpty()) {
        Mensagens::informar(QStringLiteral("A lista de boletos está vazia."));
        return false;
    }
    cobranca::ResultadoWeb r;
    {
        Aguarde aguarde;
        r = cobranca::ClienteApiBB(credenciais).registrar(convenio, m_lote);
    }
    // A failure is shown but does not return yet, so the answers gathered before it still reach
    // the report.
    if (!r.ok())
        Mensagens::informar(r.erro);
    // No answers at all means nothing to report, so it stops with false.
    if (r.retornos.isEmpty())
        return false;
    // The answers received are written even when the batch stopped half way: they say which
    // titles the bank holds.
    const QString arquivo = QDir(m_pasta).filePath(QStringLiteral("RetornoRegistro.txt"));
    QString erro;
    if (!cobranca::gravarRelatorio(arquivo, cobranca::relatorioRegistro(r.retornos), &erro)) {
        Mensagens::informar(erro);
        return false;
    }
    Mensagens::informar(QStringLiteral("Retorno Envio gerado em: ") + caminhoCompleto(arquivo));
    // True only when the whole batch went through; a partial run writes its report and still
    // returns false.
    return r.ok();
}

bool TForm29::consultarBoleto()
{
    cobranca::ConvenioBB convenio;
    cobranca::CredenciaisBB credenciais;
    if (!prepararWebService(&convenio, &credenciais))
        return false;
    // The window is yesterday through today by the local clock; titles settled two or more days
    // ago are not listed.
    const QDate hoje = QDate::currentDate();
    cobranca::ResultadoWeb r;
    {
        Aguarde aguarde;
        r = cobranca::ClienteApiBB(credenciais)
                .consultarLiquidados(convenio, hoje.addDays(-1), hoje);
    }
    if (!r.ok())
        Mensagens::informar(r.erro);
    // Starts true so a query that found nothing settled counts as written; the report is named
    // from the current date and time.
    bool gravado = true;
    if (!r.retornos.isEmpty()) {
        const QString arquivo =
            QDir(m_pasta).filePath(cobranca::nomeRelatorioConsulta(QDateTime::currentDateTime()));
        QString erro;
        gravado =
            cobranca::gravarRelatorio(arquivo, cobranca::relatorioConsulta(r.retornos), &erro);
        if (!gravado)
            Mensagens::informar(erro);
    }
    // "Fim" is shown on every path past the call, success or failure.
    Mensagens::informar(QStringLiteral("Fim"));
    return r.ok() && gravado;
}

} // namespace navelo
