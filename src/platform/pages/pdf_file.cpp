#include "platform/pages/pdf_file.h"

#include <libdeflate.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/system/failure.h"

namespace {

// Deflating is most of the cost of writing a PDF. At its fastest level libdeflate packs a test's pages about four times
// as fast as zlib does at its default level, into files some four per cent larger.
constexpr int kFastLevel = 1;
// At zlib's default level, libdeflate packs a test's pictures in half the time that zlib takes, and smaller.
constexpr int kSmallLevel = 6;
/// The largest magnitude that readers take for a real number; a PDF has no exponents, so it has 39 digits.
constexpr double kLargestReal = std::numeric_limits<float>::max();
/// A sign, the digits of kLargestReal and three decimals, with room to spare.
constexpr std::ptrdiff_t kLongestNumber = 48;

/// The slow way, exact for every value: the number rounded from its exact binary value. What lies beyond the reals
/// that readers take is written as the largest of them, and what is not a number as zero.
char* FormatAnyNumber(char* text, double value) {
    if (std::isnan(value))
        value = 0;
    value = std::clamp(value, -kLargestReal, kLargestReal);
    const auto [end, error] = std::to_chars(text, text + kLongestNumber, value, std::chars_format::fixed, 3);
    char* last = end;
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    return last;
}

/// Writes the number at `text`, which has room for kLongestNumber characters, and answers where it ends.
char* FormatNumber(char* text, double value) {
    if (std::abs(value) < 0.0005)
        value = 0;
    // A page holds tens of thousands of numbers. Thousandths counted in whole numbers round as the exact value does,
    // unless the product lies so near a half that its own rounding could have tipped it; those go the slow way.
    constexpr double kLargestFast = 1e12;
    const double thousandths = value * 1000;
    if (!(std::abs(thousandths) < kLargestFast) || std::abs(thousandths - std::floor(thousandths) - 0.5) < 1e-3)
        return FormatAnyNumber(text, value);
    auto whole = static_cast<long long>(std::nearbyint(thousandths));
    if (whole < 0) {
        *text++ = '-';
        whole = -whole;
    }
    int fraction = static_cast<int>(whole % 1000);
    text = std::to_chars(text, text + kLongestNumber - 1, whole / 1000).ptr;
    if (fraction != 0) {
        *text++ = '.';
        int digits = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (int digit = digits - 1; digit >= 0; --digit) {
            text[digit] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        text += digits;
    }
    return text;
}

}  // namespace

void AppendNumber(QByteArray& out, double value) {
    char text[kLongestNumber];
    out.append(text, FormatNumber(text, value) - text);
}

void AppendNumbers(QByteArray& out, std::initializer_list<double> values, const char* operation) {
    // In one piece: a page's content is mostly this, and each append to the array costs more than a number does.
    constexpr std::ptrdiff_t kRoom = 512;
    char text[kRoom];
    char* end = text;
    for (const double value : values) {
        if (end - text > kRoom - kLongestNumber - 1) {
            out.append(text, end - text);
            end = text;
        }
        end = FormatNumber(end, value);
        *end++ = ' ';
    }
    const auto length = static_cast<std::ptrdiff_t>(std::strlen(operation));
    if (end - text + length + 1 > kRoom) {
        out.append(text, end - text);
        end = text;
    }
    if (length + 1 > kRoom) {
        out += operation;
        out += '\n';
        return;
    }
    std::memcpy(end, operation, size_t(length));
    end += length;
    *end++ = '\n';
    out.append(text, end - text);
}

void AppendHex(QByteArray& out, quint16 value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char digits[] = {kDigits[value >> 12], kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15],
                           kDigits[value & 15]};
    out.append(digits, 4);
}

namespace {

/// Each thread keeps its packers, which take longer to make than a small page takes to pack; null if none could be
/// made.
libdeflate_compressor* PackerFor(Packing packing) {
    using Packer = std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)>;
    if (packing == Packing::Fast) {
        thread_local const Packer fast(libdeflate_alloc_compressor(kFastLevel), libdeflate_free_compressor);
        return fast.get();
    }
    thread_local const Packer small(libdeflate_alloc_compressor(kSmallLevel), libdeflate_free_compressor);
    return small.get();
}

}  // namespace

QByteArray Compressed(QByteArrayView data, Packing packing) {
    libdeflate_compressor* packer = PackerFor(packing);
    if (!packer)
        throw Failure(u"The pages could not be compressed."_qs);
    const auto size = static_cast<size_t>(data.size());
    QByteArray packed(qsizetype(libdeflate_zlib_compress_bound(packer, size)), Qt::Uninitialized);
    const size_t length = libdeflate_zlib_compress(packer, data.data(), size, packed.data(), size_t(packed.size()));
    if (length == 0)
        throw Failure(u"The pages could not be compressed."_qs);
    packed.truncate(qsizetype(length));
    return packed;
}

/// A text in the PDF's own form of a string: UTF-16 with its byte order mark, in hex.
QByteArray TextString(const QString& text) {
    QByteArray out = "<FEFF";
    for (const QChar character : text)
        AppendHex(out, character.unicode());
    return out + '>';
}

QByteArray Reference(int number) {
    return QByteArray::number(number) + " 0 R";
}

// Readers take whole fonts of compact outlines from version 1.6 on.
PdfFile::PdfFile() : out_("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n") {}

int PdfFile::Reserve() {
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size());
}

void PdfFile::Object(int number, QByteArrayView body) {
    offsets_[number - 1] = out_.size();
    out_ += QByteArray::number(number) + " 0 obj\n";
    out_ += body;
    out_ += "\nendobj\n";
}

void PdfFile::Stream(int number, QByteArrayView entries, QByteArrayView data) {
    offsets_[number - 1] = out_.size();
    out_ += QByteArray::number(number) + " 0 obj\n<<";
    out_ += entries;
    out_ += "/Length " + QByteArray::number(data.size()) + ">>\nstream\n";
    out_ += data;
    out_ += "\nendstream\nendobj\n";
}

QByteArray PdfFile::Finish(int catalog, int info) {
    const qsizetype table = out_.size();
    out_ += "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets_)
        out_ += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out_ += "trailer\n<</Size " + QByteArray::number(offsets_.size() + 1) + " /Root " + QByteArray::number(catalog) +
            " 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return std::move(out_);
}
