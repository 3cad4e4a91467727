/*
 * Shows a picture held as raw bytes in the bound column and lets the user replace or empty it.
 * load decodes whatever the column holds into m_image and repaints. loadFile, choosePicture and
 * clearPicture change the column through write and then call load, so the box always shows what
 * the column ended up holding rather than what was asked for. paintEvent draws the decoded image
 * over the frame.
 */
#include "dbimage.h"

#include "mensagens.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace navelo {

DBImage::DBImage(Dataset *dataset, const QString &column, QWidget *parent)
    : QFrame(parent), DataLink(dataset, column, "DBImage")
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    follow(this);
    load();
}

QSize DBImage::sizeHint() const
{
    return {120, 150};
}

void DBImage::load()
{
    // An empty column or bytes that are no picture give a null QImage, and paintEvent then draws
    // only the frame.
    m_image = QImage::fromData(current().toByteArray());
    update();
}

bool DBImage::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Mensagens::informar(QStringLiteral("Não foi possível abrir o arquivo \"%1\".\r%2")
                                .arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Decoding once here refuses a non-picture before anything is written; the bytes stored are
    // the file's own, not a re-encoded image.
    if (QImage::fromData(bytes).isNull()) {
        Mensagens::informar(QStringLiteral("O arquivo \"%1\" não é uma imagem que o sistema "
                                           "consiga ler.")
                                .arg(QFileInfo(path).fileName()));
        return false;
    }
    if (!write(bytes)) {
        // The dataset's own error is preferred; with no dataset or an empty message a general text
        // is shown.
        const QString why = dataset() ? dataset()->lastError() : QString();
        Mensagens::informar(why.isEmpty() ? QStringLiteral("Não foi possível guardar a imagem.")
                                          : why);
        // Reloads so the box shows the column's value again instead of the refused file.
        load();
        return false;
    }
    load();
    return true;
}

QString DBImage::filtroImagens()
{
    QStringList patterns;
    // Each readable format becomes a pattern such as "*.png", and the patterns are joined by
    // spaces into the filter's first entry.
    for (const QByteArray &suffix : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    return QStringLiteral("Imagens (%1);;Todos os arquivos (*)").arg(patterns.join(u' '));
}

bool DBImage::choosePicture()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir imagem"),
                                                      QString(), filtroImagens());
    // A cancelled dialog gives an empty path, which returns false without touching the column.
    return !path.isEmpty() && loadFile(path);
}

void DBImage::clearPicture()
{
    // write runs only when beginEditing succeeds; load follows either way so the box matches the
    // column.
    if (beginEditing())
        write(QVariant());
    load();
}

void DBImage::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing into the whole contents rectangle scales the image to fill it, without keeping its
    // proportions.
    p.drawImage(contentsRect(), m_image);
}

} // namespace navelo
