/*
 * Sends each slip of the current batch to its payer's e-mail as a PDF attachment over SMTP, then
 * shows a summary. Payers without an e-mail are counted and skipped. The rest are sent one at a
 * time under a progress dialog, each PDF written by pdfDoTitulo from one copy of
 * loteParaImpressao. A failure marked geral ends the batch; any other failure is listed and the
 * loop goes on. The result is true only when every payer with an e-mail got the message, so a
 * batch with no e-mail at all returns true after the summary.
 */
#include "slipscreen.h"

#include "correio.h"
#include "formkit.h"
#include "mensagens.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace navelo {

bool TForm29::enviarEmail()
{
    if (m_lote.isEmpty()) {
        Mensagens::informar(QStringLiteral("A lista de boletos está vazia."));
        return false;
    }
    QString erro;
    // Mail settings are loaded on each send; without them nothing is sent and no summary is shown.
    const std::optional<correio::ConfiguracaoMail> config = correio::carregarMail(&erro);
    if (!config) {
        Mensagens::informar(erro);
        return false;
    }
    correio::ResumoEnvio resumo;
    QList<const cobranca::TituloFicha *> comEmail;
    for (const cobranca::TituloFicha &t : m_lote) {
        // An address of only spaces counts as no e-mail.
        if (t.pagador.email.trimmed().isEmpty())
            ++resumo.semEmail;
        else
            comEmail << &t;
    }
    const auto total = int(comEmail.size());
    if (total > 0) {
        correio::EnviadorSmtp enviador(*config);
        // Only painting while a message is on its way; "Cancelar" is read between messages.
        enviador.setAoEsperar(
            [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        const std::unique_ptr<QProgressDialog> andamento(
            kit::janelaDeAndamento(QStringLiteral("Enviar Email"), total, this));
        // One copy is reused for every message: pdfDoTitulo replaces its title list with the
        // single title each time.
        cobranca::LoteFichas lote = loteParaImpressao();
        for (int i = 0; i < total; ++i) {
            andamento->setLabelText(
                QStringLiteral("Enviando boleto %1 de %2").arg(i + 1).arg(total));
            // The bar is set before the cancel check, so it shows how many messages were handled
            // before this one.
            andamento->setValue(i);
            if (andamento->wasCanceled()) {
                resumo.cancelado = true;
                // The message at i and all after it were never tried, e.g. total 4 and cancelled
                // at i 1 leaves 3.
                resumo.naoTentados = total - i;
                break;
            }
            const cobranca::TituloFicha &t = *comEmail[i];
            const QString para = t.pagador.email.trimmed();
            correio::ResultadoEnvio r;
            const QString arquivo = pdfDoTitulo(lote, t, &erro);
            QFile pdf(arquivo);
            // An empty path means pdfDoTitulo failed and filled erro. That failure is treated as
            // general, since the next PDF would likely fail the same way.
            if (arquivo.isEmpty()) {
                r.motivo = erro;
                r.geral = true;
            } else if (!pdf.open(QIODevice::ReadOnly)) {
                r.motivo = pdf.errorString();
                r.geral = true;
            } else {
                r = enviador.enviar(
                    {.para = para,
                     .assunto = QStringLiteral("Boleto"),
                     .corpo = QStringLiteral("Olá,\r\nAtenção, Boleto está em Anexo"),
                     .anexos = {
                         {.nome = QFileInfo(arquivo).fileName(), .conteudo = pdf.readAll()}}});
            }
            if (r.enviado) {
                ++resumo.enviados;
                continue;
            }
            resumo.falhas.append({t.pagador.nome, para, r.motivo});
            // What fails for every message (the login, the server, the PDF) stops the batch.
            if (r.geral) {
                // Minus one because the message at i was tried and failed; e.g. total 5 with a
                // general failure at i 1 leaves 3 untried.
                resumo.naoTentados = total - i - 1;
                break;
            }
        }
    }
    Mensagens::informar(correio::textoDoResumo(resumo));
    // Cancelling or any failure makes this false even when some messages went out.
    return resumo.enviados == total;
}

} // namespace navelo
