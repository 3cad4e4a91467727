/*
 * Draws the counter PIX page from top to bottom on any QPainter, and wraps it in a one-page A4
 * PDF. desenharPaginaPix renders the QR image from the payload first, then draws text blocks, a
 * rule and the image in sequence, moving one y cursor down inside a 20 mm inset.
 * salvarPaginaPixPdf supplies a QPdfWriter at 300 dpi, turns that resolution into device units per
 * millimetre, and commits the file only after drawing succeeded.
 */
#include "paginapix.h"

#include "desenho.h"

#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QSaveFile>
#include <QTextOption>

namespace navelo::cobranca {

namespace {

// The error pointer is optional; with null the message is dropped.
void falhar(QString *erro, const QString &mensagem)
{
    if (erro)
        *erro = mensagem;
}

QFont fonte(double pontos, bool negrito = false, bool fixa = false)
{
    QFont f(fixa ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    if (fixa)
        f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

} // namespace

bool desenharPaginaPix(QPainter &p, const QRectF &pagina, double pontosPorMm, const PaginaPix &d,
                       QString *erro)
{
    // The QR image is made before anything is drawn, so a failure leaves the painter untouched,
    // with erro already filled by imagemQrCode.
    const QImage qr = imagemQrCode(d.payload.toUtf8(), 8, erro);
    if (qr.isNull())
        return false;
    auto mm = [pontosPorMm](double v) { return v * pontosPorMm; };
    // Every length is given in millimetres and scaled. At 300 dpi pontosPorMm is 300/25.4 ≈ 11.81,
    // so the 20 mm inset is about 236 device units.
    const QRectF area = pagina.adjusted(mm(20), mm(20), -mm(20), -mm(20));
    double y = area.top();
    // One block of text across the page; returns the height it took.
    auto bloco = [&](const QString &texto, const QFont &f, Qt::Alignment alinhamento,
                     double espacoDepoisMm, bool quebraEmQualquerPonto = false) {
        p.setFont(f);
        QTextOption opcao(alinhamento);
        // The code has no blanks to break at; sentences break between words.
        opcao.setWrapMode(quebraEmQualquerPonto ? QTextOption::WrapAnywhere
                                                : QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QRectF livre(area.left(), y, area.width(), area.bottom() - y);
        // The wrapped height is measured within the space left, and the text is drawn in a box
        // exactly that tall; y then moves down by that height plus the spacing.
        const QRectF usado = p.boundingRect(livre, texto, opcao);
        p.drawText(QRectF(area.left(), y, area.width(), usado.height()), texto, opcao);
        y += usado.height() + mm(espacoDepoisMm);
    };

    // Saving and restoring keeps this page's pen, font and render-hint changes from reaching the
    // caller's painter.
    p.save();
    p.setPen(Qt::black);
    bloco(d.entidade, fonte(16, true), Qt::AlignHCenter, 2);
    bloco(QStringLiteral("Pagamento por PIX"), fonte(13), Qt::AlignHCenter, 6);
    p.setPen(QPen(Qt::black, mm(0.3)));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    y += mm(6);
    const QString valor =
        d.valorCentavos > Centavos(0)
            ? QString(QStringLiteral("Valor: ") + money::formatAmount(d.valorCentavos))
            : QStringLiteral("Valor: informado por quem paga");
    bloco(valor, fonte(18, true), Qt::AlignHCenter, 2);
    if (!d.banco.trimmed().isEmpty())
        bloco(QStringLiteral("Banco: ") + d.banco.trimmed(), fonte(11), Qt::AlignHCenter, 1);
    if (!d.identificador.isEmpty())
        bloco(QStringLiteral("Identificador: ") + d.identificador, fonte(11), Qt::AlignHCenter, 1);
    if (!d.informacao.isEmpty())
        bloco(d.informacao, fonte(11), Qt::AlignHCenter, 1);
    y += mm(5);

    // The QR code 70 mm wide, its modules kept sharp.
    const double lado = mm(70);
    const QRectF alvo(area.center().x() - lado / 2, y, lado, lado);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(alvo, qr);
    y += lado + mm(6);

    bloco(QStringLiteral("Aponte a câmera do aplicativo do seu banco para o QR Code ou use o "
                         "PIX copia e cola:"),
          fonte(11), Qt::AlignHCenter, 3);
    // Monospaced, left-aligned and breaking at any character, because the payload has no blanks.
    bloco(d.payload, fonte(9, false, true), Qt::AlignLeft, 0, true);
    p.restore();
    return true;
}

bool salvarPaginaPixPdf(const QString &arquivo, const PaginaPix &dados, QString *erro)
{
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly)) {
        falhar(erro,
               QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, saida.errorString()));
        return false;
    }
    {
        QPdfWriter pdf(&saida);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // With zero margins the writer's width and height cover the whole sheet, so the 20 mm
        // inset in desenharPaginaPix is the only margin.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Pagamento por PIX"));
        pdf.setCreator(QStringLiteral("Navelo"));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            falhar(erro, QStringLiteral("Não foi possível gerar o PDF %1.").arg(arquivo));
            // cancelWriting makes the commit-less QSaveFile discard its output, so an existing
            // file at that path is not replaced by a partial PDF.
            saida.cancelWriting();
            return false;
        }
        const QRectF pagina(0, 0, pdf.width(), pdf.height());
        const bool ok = desenharPaginaPix(painter, pagina, pdf.resolution() / 25.4, dados, erro);
        painter.end();
        if (!ok) {
            saida.cancelWriting();
            return false;
        }
    }
    if (!saida.commit()) {
        falhar(erro,
               QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, saida.errorString()));
        return false;
    }
    return true;
}

} // namespace navelo::cobranca
