#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

#include "platform/dbf/definition.h"

/// What can be told about a .dbf file from its field descriptors alone, without trusting the counts and lengths that
/// its header states.
struct DataFileShape {
    std::vector<dbf::FieldDefinition> Fields;
    int RecordWidth = 0;
    /// Where the field descriptors end.
    qsizetype HeaderEnd = 0;
};

/// Enough of a file for any header.
inline constexpr qsizetype kLongestHeader = 8 * 1024 + 512;

/// Nothing when the bytes do not begin with a list of field descriptors.
std::optional<DataFileShape> ReadDataFileShape(QByteArrayView bytes);

/// Where the first row starts: at the first blank or "*" after the header. The size of `bytes` when there is none.
qsizetype FindDataOffset(QByteArrayView bytes, const DataFileShape& shape);

/// The number of whole rows in the file, deleted ones included, but not padding or what lies beyond its end mark.
int RecoverRecordCount(QByteArrayView bytes, const DataFileShape& shape);

/// The count that the header states. `bytes` must have a shape.
qint64 StatedRecordCount(QByteArrayView bytes);

/// Damage to a field's length, or to the first row's flag, would have every row read out of step. These tell whether
/// the rest of the file speaks against the width and the offset that were found.
bool IsRecordWidthDoubtful(QByteArrayView bytes, const DataFileShape& shape);
bool IsDataOffsetDoubtful(QByteArrayView bytes, const DataFileShape& shape);

/// The file with a header that agrees with its rows, and without whatever follows the last whole one.
QByteArray WithMendedHeader(QByteArrayView bytes, const DataFileShape& shape);
