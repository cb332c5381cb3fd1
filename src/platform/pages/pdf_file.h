#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>
#include <vector>

// The parts of a PDF file that the writers of its pages and of its fonts share.

/// With at most three decimals, and no zeros at the end. A magnitude beyond the largest real that readers take is
/// written as that real, and what is not a number as 0.
void AppendNumber(QByteArray& out, double value);
/// Each number and a blank, then the operation and a line feed.
void AppendNumbers(QByteArray& out, std::initializer_list<double> values, const char* operation);
/// Four hex digits.
void AppendHex(QByteArray& out, quint16 value);

/// How hard `Compressed` packs.
enum class Packing {
    Fast,  ///< For what is packed anew for every document.
    Small  ///< For what is packed once and kept, such as pictures.
};
/// Packed for a stream's /FlateDecode. Throws a `Failure` when that fails.
[[nodiscard]] QByteArray Compressed(QByteArrayView data, Packing packing = Packing::Fast);
/// A text in the PDF's own form of a string: UTF-16 with its byte order mark, in hex.
[[nodiscard]] QByteArray TextString(const QString& text);
/// Refers to an object by its number.
[[nodiscard]] QByteArray Reference(int number);

/// Numbered objects, in the order written, and the table that finds them.
class PdfFile {
public:
    PdfFile();

    /// A number for an object to be written later, from 1.
    [[nodiscard]] int Reserve();
    void Object(int number, QByteArrayView body);
    /// `entries` are those of the stream's dictionary but its length.
    void Stream(int number, QByteArrayView entries, QByteArrayView data);
    /// Every reserved object must have been written.
    [[nodiscard]] QByteArray Finish(int catalog, int info);

private:
    QByteArray out_;
    std::vector<qsizetype> offsets_;
};
