#include "shellicons.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace navelo {

namespace {

QString caminho(const QString &name)
{
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

} // namespace

QIcon iconeShell(const QString &name)
{
    const QString arquivo = caminho(name);
    if (name.isEmpty() || !QFile::exists(arquivo))
        return {};
    // The ".svg" suffix makes QIcon use Qt's SVG icon engine, which renders each size on demand
    // and lets the style draw the disabled look.
    return QIcon(arquivo);
}

QPixmap imagemShell(const QString &name, QSize size)
{
    const QString arquivo = caminho(name);
    if (name.isEmpty() || size.isEmpty() || !QFile::exists(arquivo))
        return {};
    QSvgRenderer renderer(arquivo);
    if (!renderer.isValid())
        return {};
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QImage imagem(size * dpr, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    {
        QPainter painter(&imagem);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(imagem));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

} // namespace navelo
