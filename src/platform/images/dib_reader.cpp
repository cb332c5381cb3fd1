/*
 * Puts a BMP file header in front of the bitmap, computing where the pixels start, and leaves the
 * decoding to Qt.
 */
#include "platform/images/dib_reader.h"

#include <QDataStream>
#include <QtEndian>

QImage ReadDib(const QByteArray& bytes) {
    constexpr quint32 kFileHeaderSize = 14;
    constexpr quint32 kInfoHeaderSize = 40;
    constexpr quint32 kBitFields = 3;
    if (bytes.size() < kInfoHeaderSize)
        return {};

    const auto number = [&](int offset) { return qFromLittleEndian<quint32>(bytes.constData() + offset); };
    const quint32 headerSize = number(0);
    const quint32 depth = number(14) & 0xFFFF;
    quint32 colours = number(32);
    // Zero stands for a full table: at 8 bits, 256 entries put the pixels at 14 + 40 + 4 * 256 =
    // 1078.
    if (colours == 0 && depth <= 8)
        colours = 1U << depth;
    // Three 4-byte colour masks follow a header of this size.
    if (headerSize == kInfoHeaderSize && number(16) == kBitFields)
        colours += 3;

    QByteArray fileHeader;
    QDataStream stream(&fileHeader, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint8{'B'} << quint8{'M'} << static_cast<quint32>(kFileHeaderSize + bytes.size()) << quint32{0}
           << kFileHeaderSize + headerSize + 4 * colours;
    return QImage::fromData(fileHeader + bytes, "bmp");
}
