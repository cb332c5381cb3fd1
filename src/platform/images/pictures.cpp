/*
 * Turns the bytes of picture files into images and images back into bytes, with file versions of
 * both on top. Reading goes by content: the metafile and PCX readers are asked first, then Qt's
 * own. Writing flattens a picture onto white unless the format is PNG, and GIF also needs its
 * colours reduced. A null image or an empty array carries a failure upwards, and only saving turns
 * it into an exception.
 */
#include "platform/images/pictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "platform/images/colour_palette.h"
#include "platform/images/emf_reader.h"
#include "platform/images/gif_writer.h"
#include "platform/images/pcx_reader.h"
#include "platform/images/wmf_reader.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"

namespace {

constexpr int kMetafileDotsPerInch = 300;

QImage OnWhite(const QImage& picture) {
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The painter is a temporary, so it has let go of `flat` before the return.
    QPainter(&flat).drawImage(flat.rect(), picture);
    return flat;
}

QImage PaintNotFoundPicture() {
    QImage picture(400, 280, QImage::Format_RGB32);
    picture.fill(QColor(0xF4, 0xF5, 0xF7));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x6B, 0x72, 0x80);
    painter.setPen(QPen(ink, 3, Qt::DashLine));
    painter.drawRect(picture.rect().adjusted(2, 2, -2, -2));

    painter.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawRoundedRect(130, 50, 140, 110, 10, 10);
    painter.drawPolyline(QPolygon({{132, 145}, {175, 100}, {205, 130}, {225, 112}, {268, 150}}));
    painter.drawEllipse(QPoint(235, 80), 10, 10);

    QFont font(u"Liberation Sans"_qs);
    font.setPixelSize(36);
    painter.setFont(font);
    painter.drawText(QRect(0, 180, 400, 70), Qt::AlignCenter, u"Image not found"_qs);
    return picture;
}

}  // namespace

QImage PictureFromBytes(QByteArray bytes, const QString& extension) {
    if (bytes.startsWith(kPictureMarker))
        bytes.remove(0, kPictureMarker.size());
    // The first reader that recognises the bytes has the last word: if it finds them damaged, the
    // null image is the answer and no other reader is tried.
    if (LooksLikeWmf(bytes))
        return ReadWmf(bytes, kMetafileDotsPerInch);
    if (LooksLikeEmf(bytes))
        return ReadEmf(bytes, kMetafileDotsPerInch);
    if (LooksLikePcx(bytes))
        return ReadPcx(bytes);
    // The buffer reads `bytes` in place, so the array must stay unchanged from here on.
    QBuffer buffer(&bytes);
    const QImage picture = QImageReader(&buffer).read();
    // A TGA file has no mark of its own, so only its name tells the reader what it is.
    if (!picture.isNull() || extension.compare(u"tga", Qt::CaseInsensitive) != 0)
        return picture;
    // The first attempt may have moved the position, and the second reader has to start at the
    // first byte.
    buffer.seek(0);
    return QImageReader(&buffer, "tga").read();
}

QImage LoadPictureFile(const QString& path) {
    const std::optional<QByteArray> bytes = TryReadFileBytes(path);
    return bytes ? PictureFromBytes(*bytes, QFileInfo(path).suffix()) : QImage();
}

QByteArray PictureToBytes(const QImage& picture, const QString& format) {
    if (picture.isNull())
        return {};
    const QByteArray name = format.toLower().toLatin1();
    if (name == "gif")
        return WriteGif(ReducedTo256Colours(picture));

    const bool keepsTransparency = name == "png";
    // Covers both "jpg" and "jpeg"; -1 leaves the quality to Qt's default.
    const int quality = name.startsWith("jp") ? 92 : -1;
    QBuffer buffer;
    const bool written = (keepsTransparency ? picture : OnWhite(picture)).save(&buffer, name.constData(), quality);
    return written ? buffer.data() : QByteArray();
}

void SavePictureFile(const QImage& picture, const QString& path) {
    // Encoded in full before the file is touched, so a format that cannot be written leaves the
    // old file alone.
    const QByteArray bytes = PictureToBytes(picture, QFileInfo(path).suffix());
    if (bytes.isEmpty())
        throw Failure(u"The picture cannot be saved as %1."_qs.arg(path));
    WriteFileBytes(path, bytes);
}

void MarkImageFile(const QString& path) {
    const QByteArray bytes = ReadFileBytes(path);
    // Marking twice changes nothing, as the second call finds the marker and writes nothing.
    if (!bytes.startsWith(kPictureMarker))
        WriteFileBytes(path, QByteArray(kPictureMarker + bytes));
}

QImage ReducedTo256Colours(const QImage& picture) {
    // A fixed palette would speckle a photograph with dithered dots; one of the picture's own keeps its look.
    const QImage flat = OnWhite(picture);
    return flat.convertToFormat(QImage::Format_Indexed8, ChoosePalette(flat));
}

QImage NotFoundPicture() {
    // Painted at the first call and shared by later ones. It draws text, so the QGuiApplication
    // must exist by then.
    static const QImage picture = PaintNotFoundPicture();
    return picture;
}
