/*
 * Draws the slip's Interleaved 2 of 5 barcode and the PIX QR code with zint. codificar creates a
 * zint symbol, sets raw input with no human-readable text, border or whitespace, lets the caller
 * adjust options, and encodes it into zint's vector form. barrasCodigoBarras scales those vector
 * rectangles to millimetres. desenharCodigoBarras checks the room, then paints the bars over a
 * white background. imagemQrCode rasterises the QR rectangles into a grayscale image. Failures
 * reach the caller as Portuguese text through the optional erro pointer.
 */
#include "desenho.h"

#include "digitos.h"

#include <QPainter>

#include <memory>
#include <zint.h>

namespace navelo::cobranca {

namespace {

// Interleaved 2 of 5 of 44 digits: start (4 narrow), 44 digits of 2 wide and 3 narrow
// elements, stop (wide, narrow, narrow); in narrow units at a 1:3 ratio.
constexpr int larguraEmEstreitas = 4 + 44 * (2 * 3 + 3) + (3 + 1 + 1);

// Lets unique_ptr release the symbol with ZBarcode_Delete on every return path of codificar and
// its callers.
struct ZintDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
using Simbolo = std::unique_ptr<zint_symbol, ZintDeleter>;

// Returns an empty Simbolo, with erro set, when zint cannot create or encode the symbol; ajustar
// runs after the defaults below, so it can override them.
Simbolo codificar(int simbologia, const QByteArray &dados, QString &erro,
                  void (*ajustar)(zint_symbol *) = nullptr)
{
    Simbolo s(ZBarcode_Create());
    if (!s) {
        erro = QStringLiteral("Falha ao preparar o desenho do código.");
        return {};
    }
    s->symbology = simbologia;
    // The bytes go to zint as they are, with no character-set conversion.
    s->input_mode = DATA_MODE;
    s->show_hrt = 0;
    // With no whitespace or border, the rectangles start at the symbol's own edge; the callers add
    // the quiet zones (silencioMm, margem).
    s->whitespace_width = 0;
    s->whitespace_height = 0;
    s->border_width = 0;
    s->scale = 1.0f;
    if (ajustar)
        ajustar(s.get());
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        s.get(), reinterpret_cast<const unsigned char *>(dados.constData()), int(dados.size()), 0);
    // Results below ZINT_ERROR are only warnings and are accepted; a symbol with no vector output
    // still counts as a failure.
    if (rc >= ZINT_ERROR || !s->vector) {
        erro = QStringLiteral("Falha ao desenhar o código: %1").arg(QString::fromLatin1(s->errtxt));
        return {};
    }
    return s;
}

// The error pointer is optional, so callers that pass null just get the empty or false result.
void falhar(QString *erro, const QString &mensagem)
{
    if (erro)
        *erro = mensagem;
}

} // namespace

QSizeF tamanhoCodigoBarrasMm(const MedidasCodigoBarras &medidas)
{
    // With the defaults: 405 narrow units × 0.254 mm = 102.87 mm, plus 2 × 5 mm of quiet zone,
    // gives 112.87 × 13 mm.
    return {larguraEmEstreitas * medidas.estreitaMm + 2 * medidas.silencioMm, medidas.alturaMm};
}

QList<QRectF> barrasCodigoBarras(const QString &codigoBarras, QString *erro,
                                 const MedidasCodigoBarras &medidas)
{
    // Checked before zint runs, so any length other than 44 or any non-digit fails with this one
    // message.
    if (codigoBarras.size() != 44 || !soDigitos(codigoBarras)) {
        falhar(erro, QStringLiteral("Código de barras deve ter 44 dígitos."));
        return {};
    }
    QString mensagem;
    Simbolo s = codificar(BARCODE_C25INTER, codigoBarras.toLatin1(), mensagem);
    if (!s) {
        falhar(erro, mensagem);
        return {};
    }
    // zint lays the symbol out in its own units; its width in modules tells their size.
    if (s->width != larguraEmEstreitas) {
        falhar(erro, QStringLiteral("Falha ao desenhar o código: largura inesperada do símbolo."));
        return {};
    }
    // Maps zint's units to millimetres. If the vector were 810 units wide, each unit would be
    // 0.127 mm, and a 2-unit rectangle would become one 0.254 mm narrow bar.
    const double mmPorUnidade = larguraEmEstreitas * medidas.estreitaMm / s->vector->width;
    QList<QRectF> barras;
    // Each rectangle is one bar. It is shifted right by the left quiet zone and stretched to
    // alturaMm, whatever height zint gave it.
    for (const zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
        barras.append(QRectF(medidas.silencioMm + r->x * mmPorUnidade, 0, r->width * mmPorUnidade,
                             medidas.alturaMm));
    return barras;
}

bool desenharCodigoBarras(QPainter &painter, const QRectF &retanguloMm, const QString &codigoBarras,
                          QString *erro, const MedidasCodigoBarras &medidas)
{
    const QSizeF tamanho = tamanhoCodigoBarrasMm(medidas);
    // The room is only checked for 44-character codes; other lengths get their error from
    // barrasCodigoBarras. The 1e-9 slack keeps a rectangle of exactly the needed size from failing
    // on rounding.
    if (codigoBarras.size() == 44 && (retanguloMm.width() + 1e-9 < tamanho.width() ||
                                      retanguloMm.height() + 1e-9 < tamanho.height())) {
        falhar(erro, QStringLiteral("Espaço pequeno demais para o código de barras: são "
                                    "necessários %1 x %2 mm.")
                         .arg(tamanho.width(), 0, 'f', 1)
                         .arg(tamanho.height(), 0, 'f', 1));
        return false;
    }
    const QList<QRectF> barras = barrasCodigoBarras(codigoBarras, erro, medidas);
    if (barras.isEmpty())
        return false;
    // Centred vertically only; horizontally the symbol starts at the rectangle's left edge, and
    // any extra width stays unpainted.
    const double y0 = retanguloMm.top() + (retanguloMm.height() - medidas.alturaMm) / 2;
    painter.save();
    painter.setPen(Qt::NoPen);
    // The white fill covers both quiet zones and the bar height, so the bars read correctly even
    // on a coloured background.
    painter.fillRect(QRectF(retanguloMm.left(), y0, tamanho.width(), medidas.alturaMm), Qt::white);
    for (const QRectF &b : barras)
        painter.fillRect(b.translated(retanguloMm.left(), y0), Qt::black);
    painter.restore();
    return true;
}

QImage imagemQrCode(const QByteArray &dados, int pixelsPorModulo, QString *erro)
{
    // Empty data or a module under one pixel is refused before zint is called.
    if (dados.isEmpty() || pixelsPorModulo < 1) {
        falhar(erro, QStringLiteral("Nada a desenhar no QR code."));
        return {};
    }
    QString mensagem;
    Simbolo s = codificar(BARCODE_QRCODE, dados, mensagem, [](zint_symbol *z) {
        z->option_1 = 2; // error correction level M
    });
    if (!s) {
        falhar(erro, mensagem);
        return {};
    }
    constexpr int margem = 4;
    const int modulos = s->width;
    // Converts zint units to modules; the rectangle coordinates below are divided by this and
    // rounded, so every module lands on whole pixels.
    const double unidadesPorModulo = s->vector->width / modulos;
    // For example, a 21-module symbol at 8 pixels per module gives (21 + 8) × 8 = 232 pixels a
    // side.
    const int lado = (modulos + 2 * margem) * pixelsPorModulo;
    QImage imagem(lado, lado, QImage::Format_Grayscale8);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    for (const zint_vector_rect *r = s->vector->rectangles; r; r = r->next) {
        const int x = qRound(r->x / unidadesPorModulo) + margem;
        const int y = qRound(r->y / unidadesPorModulo) + margem;
        const int w = qRound(r->width / unidadesPorModulo);
        const int h = qRound(r->height / unidadesPorModulo);
        p.fillRect(x * pixelsPorModulo, y * pixelsPorModulo, w * pixelsPorModulo,
                   h * pixelsPorModulo, Qt::black);
    }
    // Painting is finished before the image is handed back.
    p.end();
    return imagem;
}

} // namespace navelo::cobranca
