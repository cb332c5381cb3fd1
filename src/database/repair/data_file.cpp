/*
 * Works out the layout of a damaged .dbf file from its contents and writes a header to match.
 * ReadDataFileShape comes first: it adds up the field descriptors, and the other functions take
 * its result. FindDataOffset then looks for the first row, and RecoverRecordCount divides what
 * follows into rows. The figures in the header serve mainly as a second opinion, which the two
 * doubt checks weigh against what was found. WithMendedHeader finally puts the found figures in
 * their place.
 */
#include "database/repair/data_file.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr qsizetype kCountOffset = 4;
constexpr qsizetype kHeaderLengthOffset = 8;
constexpr qsizetype kRecordLengthOffset = 10;
constexpr qsizetype kFirstDescriptor = 32;

constexpr qsizetype kDescriptorSize = 32;
constexpr qsizetype kNameSize = 11;
constexpr qsizetype kTypeOffset = 11;
constexpr qsizetype kWidthOffset = 16;
constexpr qsizetype kDecimalsOffset = 17;
/// The newer format leaves this much room between the descriptors and the rows.
constexpr qsizetype kContainerNameSize = 263;

constexpr char kEndOfDescriptors = '\x0d';
constexpr char kEndOfFile = '\x1a';

// Reads at a fixed offset without a check of the size. Bytes that have a shape are long enough, as
// that takes at least 32 + 32 + 1 = 65.
qint64 StatedHeaderLength(QByteArrayView bytes) {
    return qFromLittleEndian<quint16>(bytes.data() + kHeaderLengthOffset);
}

qint64 StatedWidth(QByteArrayView bytes) {
    return qFromLittleEndian<quint16>(bytes.data() + kRecordLengthOffset);
}

// Reckoned in 64 bits, because a damaged count times the width can go far beyond 32.
qint64 StatedEnd(QByteArrayView bytes) {
    return StatedHeaderLength(bytes) + StatedRecordCount(bytes) * StatedWidth(bytes);
}

bool HasContainerName(QByteArrayView bytes) {
    return bytes.front() == '\x30' || bytes.front() == '\x31';
}

// Each row begins with a flag: a blank for a live row, "*" for a deleted one.
bool IsRowStart(char byte) {
    return byte == ' ' || byte == '*';
}

std::optional<dbf::FieldDefinition> ReadDescriptor(QByteArrayView descriptor) {
    const dbf::FieldDefinition field{
        .Name = std::string(descriptor.data(), qstrnlen(descriptor.data(), kNameSize)),
        .Type = static_cast<dbf::FieldType>(descriptor[kTypeOffset]),
        .Width = static_cast<unsigned char>(descriptor[kWidthOffset]),
        .Decimals = static_cast<unsigned char>(descriptor[kDecimalsOffset]),
    };
    const bool plausibleName =
        !field.Name.empty() && std::ranges::all_of(field.Name, [](unsigned char letter) { return letter > ' '; });
    if (!plausibleName || field.Width == 0)
        return std::nullopt;
    return field;
}

}  // namespace

std::optional<DataFileShape> ReadDataFileShape(QByteArrayView bytes) {
    bytes = bytes.first(std::min(bytes.size(), kLongestHeader));
    // The width starts at 1 for the deletion flag, which has no descriptor.
    DataFileShape shape{.RecordWidth = 1};
    qsizetype offset = kFirstDescriptor;
    for (; offset + kDescriptorSize <= bytes.size() && bytes[offset] != kEndOfDescriptors; offset += kDescriptorSize) {
        const std::optional<dbf::FieldDefinition> field = ReadDescriptor(bytes.sliced(offset, kDescriptorSize));
        if (!field)
            return std::nullopt;
        shape.RecordWidth += field->Width;
        shape.Fields.push_back(*field);
    }
    // The loop also stops when fewer than 32 bytes are left, so the end mark has to be checked
    // again. With three fields it stands at 32 + 3 * 32 = 128, and HeaderEnd is 129.
    if (shape.Fields.empty() || offset >= bytes.size() || bytes[offset] != kEndOfDescriptors)
        return std::nullopt;
    shape.HeaderEnd = offset + 1;
    return shape;
}

qsizetype FindDataOffset(QByteArrayView bytes, const DataFileShape& shape) {
    // The container's name is a path, which may have blanks of its own.
    const bool named = HasContainerName(bytes) && StatedHeaderLength(bytes) != shape.HeaderEnd;
    // The minimum keeps the search inside a file that is cut off within the name.
    const qsizetype from = std::min(bytes.size(), shape.HeaderEnd + (named ? kContainerNameSize : 0));
    return std::find_if(bytes.begin() + from, bytes.end(), IsRowStart) - bytes.begin();
}

int RecoverRecordCount(QByteArrayView bytes, const DataFileShape& shape) {
    const QByteArrayView rows = bytes.sliced(FindDataOffset(bytes, shape));
    const auto rowAt = [&](qsizetype index) { return rows.sliced(index * shape.RecordWidth, shape.RecordWidth); };
    // The division drops a last row that is incomplete.
    qsizetype count = rows.size() / shape.RecordWidth;
    // The stated count is believed only if an end mark stands exactly where it says the rows stop.
    // With rows of 50 bytes, 520 bytes give 10 rows, but a stated 7 with the mark at byte 350
    // gives 7.
    if (const qint64 stated = StatedRecordCount(bytes); stated < count && rowAt(stated).front() == kEndOfFile)
        return static_cast<int>(stated);
    // Otherwise rows made up of nothing but zeros and end marks are taken off the end as padding.
    while (count > 0 &&
           std::ranges::all_of(rowAt(count - 1), [](char byte) { return byte == 0 || byte == kEndOfFile; }))
        --count;
    return static_cast<int>(count);
}

qint64 StatedRecordCount(QByteArrayView bytes) {
    return qFromLittleEndian<quint32>(bytes.data() + kCountOffset);
}

bool IsRecordWidthDoubtful(QByteArrayView bytes, const DataFileShape& shape) {
    // A tail of 0 or 1 means that the stated width accounts for the file to the byte, with or
    // without an end mark. With a header of 129 bytes and 10 rows of a stated 51, a size of 639 or
    // 640 speaks against descriptors that add up to 41. Without rows any width would fit, so a
    // count of 0 proves nothing.
    const qint64 tail = bytes.size() - StatedEnd(bytes);
    return StatedWidth(bytes) != shape.RecordWidth && StatedRecordCount(bytes) > 0 && (tail == 0 || tail == 1);
}

bool IsDataOffsetDoubtful(QByteArrayView bytes, const DataFileShape& shape) {
    const qsizetype offset = FindDataOffset(bytes, shape);
    const qsizetype padding = offset - shape.HeaderEnd;
    // An offset passes if the header agrees, or if it lies right after the descriptors or after
    // the room for the name. If the first flag is destroyed and the next blank comes 6 bytes
    // later, the padding of 6 gives it away.
    return offset < bytes.size() && offset != StatedHeaderLength(bytes) && padding != 0 &&
           padding != kContainerNameSize;
}

QByteArray WithMendedHeader(QByteArrayView bytes, const DataFileShape& shape) {
    const int count = RecoverRecordCount(bytes, shape);
    const qsizetype dataOffset = FindDataOffset(bytes, shape);
    // Cutting at the last whole row and adding one end mark makes the size agree with the three
    // figures written below.
    QByteArray mended = bytes.first(dataOffset + qsizetype{count} * shape.RecordWidth).toByteArray() + kEndOfFile;
    qToLittleEndian<quint32>(count, mended.data() + kCountOffset);
    qToLittleEndian<quint16>(dataOffset, mended.data() + kHeaderLengthOffset);
    qToLittleEndian<quint16>(shape.RecordWidth, mended.data() + kRecordLengthOffset);
    return mended;
}
