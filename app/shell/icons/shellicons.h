#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The shell's pictures, by the names the main window, the splash, the About screen and the wait
// window use ("pix", "splash", "aguarde"...): SVG files built in under :/icons.
namespace navelo {

// Icon that draws the picture afresh at whatever size and screen density it is shown; a null
// icon when there is no picture by that name.
QIcon iconeShell(const QString &name);

// The picture drawn at `size` (stretched to fill it) for the current screen density, so it stays
// sharp on high-DPI screens; a null pixmap when there is no picture by that name or `size` is
// empty.
QPixmap imagemShell(const QString &name, QSize size);

} // namespace navelo
