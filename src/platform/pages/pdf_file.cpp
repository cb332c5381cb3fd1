#include "platform/pages/pdf_file.h"

#include <zlib.h>

#include <charconv>
#include <cmath>

#include "platform/system/failure.h"

namespace {

constexpr int kCompressionLevel = 6;

}  // namespace

void AppendNumber(QByteArray& out, double value) {
    if (std::abs(value) < 0.0005)
        value = 0;
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 3);
    const char* last = end;
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    out.append(text, last - text);
}

void AppendNumbers(QByteArray& out, std::initializer_list<double> values, const char* operation) {
    for (const double value : values) {
        AppendNumber(out, value);
        out += ' ';
    }
    out += operation;
    out += '\n';
}

void AppendHex(QByteArray& out, quint16 value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char digits[] = {kDigits[value >> 12], kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15],
                           kDigits[value & 15]};
    out.append(digits, 4);
}

QByteArray Compressed(QByteArrayView data) {
    uLongf size = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  uLong(data.size()), kCompressionLevel) != Z_OK)
        throw Failure(u"The pages could not be compressed."_qs);
    packed.truncate(qsizetype(size));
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
