/*
 * Lends out pictures that use the rows of one kept image, which is replaced when it is too small
 * in either direction.
 */
#include "platform/images/picture_memory.h"

QImage PictureMemory::Picture(QSize pixels, qreal ratio) {
    (void)Reserve(pixels);
    QImage picture(memory_.bits(), pixels.width(), pixels.height(), memory_.bytesPerLine(),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

bool PictureMemory::Reserve(QSize pixels) {
    if (memory_.width() >= pixels.width() && memory_.height() >= pixels.height())
        return false;
    // Neither side shrinks: 100 x 50 followed by 60 x 80 gives 100 x 80.
    memory_ = QImage(pixels.expandedTo(memory_.size()), QImage::Format_ARGB32_Premultiplied);
    memory_.fill(Qt::transparent);
    return true;
}
