/*
 * Draws an enhanced metafile by way of SVG: the header is checked, the pixel size is worked out
 * from its frame, emf2svg converts the records, and Qt renders the result onto a white image. A
 * failure at one of these steps ends in a null image.
 */
#include "platform/images/emf_reader.h"

#include <emf2svg.h>

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>
#include <memory>

namespace {

constexpr int kHeaderType = 1;
constexpr quint32 kSignature = 0x464D4520;  // " EMF"
constexpr qsizetype kSignatureAt = 40;
constexpr qsizetype kFrameAt = 24;  // left, top, right, bottom, in hundredths of a millimetre
constexpr double kHundredthsOfMmPerInch = 2540.0;
constexpr int kLongestSide = 3000;

qint32 Int32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

/// The size that the frame of the header gives, at `dotsPerInch`, within the longest side.
QSize PictureSize(const QByteArray& bytes, int dotsPerInch) {
    // Converting to double before subtracting keeps extreme coordinates from overflowing.
    const double width = Int32At(bytes, kFrameAt + 8) - double(Int32At(bytes, kFrameAt));
    const double height = Int32At(bytes, kFrameAt + 12) - double(Int32At(bytes, kFrameAt + 4));
    if (!(width > 0 && height > 0))
        return {};
    // The smaller scale wins. A frame of 21000 by 10000 gives 2480 by 1181 pixels at 300 dots per
    // inch; at 600 the limit applies and gives 3000 by 1429. A very thin side is kept at one pixel
    // or more.
    const double scale = std::min(dotsPerInch / kHundredthsOfMmPerInch, kLongestSide / std::max(width, height));
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

}  // namespace

bool LooksLikeEmf(const QByteArray& bytes) {
    // The size test also covers the reads in PictureSize, which end at byte 40, so this check has
    // to come first.
    return bytes.size() > kSignatureAt + 4 && qFromLittleEndian<quint32>(bytes.constData()) == kHeaderType &&
           qFromLittleEndian<quint32>(bytes.constData() + kSignatureAt) == kSignature;
}

QImage ReadEmf(QByteArray bytes, int dotsPerInch) {
    if (!LooksLikeEmf(bytes))
        return {};
    const QSize size = PictureSize(bytes, dotsPerInch);
    if (size.isEmpty())
        return {};

    char* svg = nullptr;
    size_t length = 0;
    generatorOptions options{.nameSpace = nullptr,
                             .verbose = false,
                             .emfplus = true,
                             .svgDelimiter = true,
                             .imgHeight = double(size.height()),
                             .imgWidth = double(size.width())};
    const int converted = emf2svg(bytes.data(), size_t(bytes.size()), &svg, &length, &options);
    // Takes ownership before the result is tested, so that the text is freed on the failure paths
    // too.
    const std::unique_ptr<char, decltype(&std::free)> owned(svg, std::free);
    if (!converted || !svg)
        return {};
    QSvgRenderer renderer(QByteArray(svg, qsizetype(length)));
    if (!renderer.isValid())
        return {};

    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // A new image holds undefined pixels, and the drawing need not cover them all.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(), size));
    return picture;
}
