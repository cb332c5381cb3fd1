/*
 * Encodes an indexed picture as a GIF in memory. WriteGif opens a giflib encoder whose output goes
 * through AppendBytes into a byte array, and WritePicture sends the screen, the image and its
 * lines in the order that the format needs.
 */
#include "platform/images/gif_writer.h"

#include <gif_lib.h>

#include <array>
#include <vector>

namespace {

int AppendBytes(GifFileType* file, const GifByteType* bytes, int count) {
    static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

bool WritePicture(GifFileType* file, const QImage& picture) {
    // Entries past the picture's own colours stay black, so each 8-bit pixel value has an entry.
    std::array<GifColorType, 256> colours{};
    for (int index = 0; index < picture.colorCount(); ++index) {
        const QRgb colour = picture.color(index);
        colours[static_cast<size_t>(index)] = {static_cast<GifByteType>(qRed(colour)),
                                               static_cast<GifByteType>(qGreen(colour)),
                                               static_cast<GifByteType>(qBlue(colour))};
    }
    const ColorMapObject map{256, 8, false, colours.data()};
    if (EGifPutScreenDesc(file, picture.width(), picture.height(), 8, 0, &map) != GIF_OK)
        return false;
    // Without a colour map of its own, the image uses the screen's.
    if (EGifPutImageDesc(file, 0, 0, picture.width(), picture.height(), false, nullptr) != GIF_OK)
        return false;

    for (int y = 0; y < picture.height(); ++y) {
        // giflib writes into the line it is given.
        std::vector<GifPixelType> line(picture.constScanLine(y), picture.constScanLine(y) + picture.width());
        if (EGifPutLine(file, line.data(), picture.width()) != GIF_OK)
            return false;
    }
    return true;
}

}  // namespace

QByteArray WriteGif(const QImage& indexed) {
    if (indexed.format() != QImage::Format_Indexed8 || std::max(indexed.width(), indexed.height()) > 0xFFFF)
        return {};
    QByteArray bytes;
    int error = 0;
    GifFileType* file = EGifOpen(&bytes, AppendBytes, &error);
    if (!file)
        return {};
    const bool written = WritePicture(file, indexed);
    // Closing also writes the end of the file and frees the encoder, so it happens even after a
    // failed write.
    const bool closed = EGifCloseFile(file, &error) == GIF_OK;
    return written && closed ? bytes : QByteArray();
}
