/*
 * Decodes a PCX file held in memory into an RGB32 image. The signature check comes first, because
 * the header is then read at fixed offsets without further length tests. The header gives the
 * exact number of bytes that the unpacked lines must fill, and each pixel is then gathered from
 * its planes, either straight into a colour or as an index into a palette. A step that cannot go
 * on ends the reading with a null image.
 */
#include "platform/images/pcx_reader.h"

#include <QtEndian>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {

using Bytes = std::span<const uchar>;

constexpr size_t kHeaderSize = 128;
constexpr size_t kHeaderPaletteOffset = 16;
constexpr size_t kTrailingPaletteSize = 3 * 256;
constexpr uchar kTrailingPaletteFlag = 12;
// Also the mask for the low six bits of a run byte, which hold the count.
constexpr size_t kLongestRun = 63;
constexpr qint64 kMostPixels = 64 * 1024 * 1024;

struct PcxHeader {
    bool Compressed;
    int BitsPerPlane;
    int Planes;
    int Width;
    int Height;
    // Includes any padding, so it may be more than the width needs.
    int BytesPerPlane;

    bool IsTrueColour() const { return BitsPerPlane == 8 && Planes >= 3; }
    size_t BytesPerLine() const { return static_cast<size_t>(BytesPerPlane * Planes); }
};

std::optional<PcxHeader> ReadHeader(Bytes file) {
    const auto word = [&](size_t offset) -> int { return qFromLittleEndian<quint16>(&file[offset]); };
    // The corners are inclusive: 0 to 319 is a width of 320. Swapped corners give zero or less,
    // which `sized` refuses.
    const PcxHeader header{.Compressed = file[2] == 1,
                           .BitsPerPlane = file[3],
                           .Planes = file[65],
                           .Width = word(8) - word(4) + 1,
                           .Height = word(10) - word(6) + 1,
                           .BytesPerPlane = word(66)};
    const int bits = header.BitsPerPlane;
    const bool packed = header.Planes == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
    const bool planar = header.Planes >= 2 && header.Planes <= 4 && (bits == 1 || header.IsTrueColour());
    const bool sized = header.Width > 0 && header.Height > 0 && qint64{header.Width} * header.Height <= kMostPixels;
    // A plane too short for its width is refused, or Sample would read beyond its line: 10 pixels
    // of 1 bit need 2 bytes, as 1 byte holds only 8.
    if (!(packed || planar) || !sized || header.BytesPerPlane * 8 < header.Width * bits)
        return std::nullopt;
    return header;
}

/// All lines at once, because some writers let a run cross the end of a line.
std::optional<std::vector<uchar>> Unpack(Bytes data, bool compressed, size_t size) {
    // A stored byte yields at most 63 bytes, so a larger claim is refused before memory is taken
    // for it.
    if (size > data.size() * kLongestRun)
        return std::nullopt;
    std::vector<uchar> lines;
    for (size_t at = 0; lines.size() < size; ++at) {
        size_t count = 1;
        // The bytes 0xC5 0x07 stand for five bytes of 7. A value of 0xC0 or more can therefore
        // only be stored as a run.
        if (compressed && at < data.size() && data[at] >= 0xC0)
            count = data[at++] & kLongestRun;
        if (at >= data.size())
            return std::nullopt;
        lines.insert(lines.end(), count, data[at]);
    }
    return lines;
}

QList<QRgb> PaletteAt(Bytes triples, size_t count) {
    QList<QRgb> palette;
    for (size_t at = 0; at < 3 * count; at += 3)
        palette << qRgb(triples[at], triples[at + 1], triples[at + 2]);
    return palette;
}

QList<QRgb> ReadPalette(Bytes file, const PcxHeader& header) {
    const int bits = header.BitsPerPlane * header.Planes;
    if (bits == 1)
        return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    // Sixteen entries cover every index of up to four bits.
    if (bits <= 4)
        return PaletteAt(file.subspan(kHeaderPaletteOffset), 16);
    // The flag stands just before the last 768 bytes. Without it the indexes are taken as grey
    // levels.
    if (file.size() > kHeaderSize + kTrailingPaletteSize &&
        file.last(kTrailingPaletteSize + 1)[0] == kTrailingPaletteFlag)
        return PaletteAt(file.last(kTrailingPaletteSize), 256);
    QList<QRgb> greys;
    for (int level = 0; level < 256; ++level)
        greys << qRgb(level, level, level);
    return greys;
}

int Sample(const uchar* line, const PcxHeader& header, int plane, int x) {
    const int bit = x * header.BitsPerPlane;
    const int byte = line[plane * header.BytesPerPlane + bit / 8];
    // The leftmost pixel has the highest bits. With 2 bits, x = 5 starts at bit 10: byte 1,
    // shifted by 8 - 2 - 2 = 4, masked with 3.
    return (byte >> (8 - header.BitsPerPlane - bit % 8)) & ((1 << header.BitsPerPlane) - 1);
}

QRgb PixelAt(const uchar* line, const PcxHeader& header, const QList<QRgb>& palette, int x) {
    if (header.IsTrueColour())
        return qRgb(Sample(line, header, 0, x), Sample(line, header, 1, x), Sample(line, header, 2, x));
    // Plane 0 gives the lowest bit: planes holding 1, 0, 1 make index 5.
    int index = 0;
    for (int plane = 0; plane < header.Planes; ++plane)
        index |= Sample(line, header, plane, x) << plane;
    return palette[index];
}

}  // namespace

bool LooksLikePcx(const QByteArray& bytes) {
    return bytes.size() > qsizetype{kHeaderSize} && bytes[0] == 10 && static_cast<uchar>(bytes[1]) <= 5 &&
           static_cast<uchar>(bytes[2]) <= 1;
}

QImage ReadPcx(const QByteArray& bytes) {
    if (!LooksLikePcx(bytes))
        return {};
    const Bytes file(reinterpret_cast<const uchar*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    const std::optional<PcxHeader> header = ReadHeader(file);
    if (!header)
        return {};
    const auto lines = Unpack(file.subspan(kHeaderSize), header->Compressed,
                              header->BytesPerLine() * static_cast<size_t>(header->Height));
    if (!lines)
        return {};

    const QList<QRgb> palette = ReadPalette(file, *header);
    QImage picture(header->Width, header->Height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* line = lines->data() + header->BytesPerLine() * static_cast<size_t>(y);
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            pixels[x] = PixelAt(line, *header, palette, x);
    }
    return picture;
}
