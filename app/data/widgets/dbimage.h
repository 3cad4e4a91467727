#pragma once

#include "datalink.h"

#include <QFrame>
#include <QImage>

namespace navelo {

// A picture kept in a blob column, in any format the program can read,
// stretched to the box. Loading a picture file stores the file's bytes as
// they are.
class DBImage : public QFrame, public DataLink
{
    Q_OBJECT

public:
    DBImage(Dataset *dataset, const QString &column, QWidget *parent = nullptr);

    // The picture shown; null when the column is empty or holds no picture.
    QImage image() const { return m_image; }

    // Stores the file's bytes; a file that is no picture is refused with a
    // message and nothing changes.
    bool loadFile(const QString &path);
    // The open-picture dialog's filter: every picture format the program reads.
    static QString filtroImagens();
    // Asks for a picture file and stores it.
    bool choosePicture();
    // Puts the record into editing and empties the column.
    void clearPicture();

    QSize sizeHint() const override;

protected:
    void load() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace navelo
