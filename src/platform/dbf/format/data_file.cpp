/*
 * Keeps the rows of a table, each found by its number, and the header that describes them. Load
 * has to come first, because a row's offset is worked out from the start of the rows and the row
 * length that it finds. Row writes go to the file as they come, while the count, the pack counters
 * and the index flag change only in the header or count held in memory until Seal writes them out.
 * One end mark follows the last row, and appends and packs both put it back.
 */
#include "platform/dbf/format/data_file.h"

#include <chrono>
#include <random>

#include "platform/dbf/error.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr int kDateAt = 1;
constexpr int kCountAt = 4;
constexpr int kHeaderLengthAt = 8;
constexpr int kRowLengthAt = 10;
constexpr int kRemovedRowsAt = 20;  // The stamp and these two lie in bytes that the format reserves.
constexpr int kPacksAt = 24;
constexpr int kFlagsAt = 28;
constexpr int kCodePageAt = 29;

constexpr char kPlain = '\x03';
constexpr char kWithMemos = '\xF5';
constexpr char kVisual = '\x30';
constexpr char kVisualWithCounters = '\x31';
// In a visual table these bytes lie between the end of the descriptors and the first row.
constexpr int kVisualBacklinkSize = 263;
constexpr char kHasIndex = 1;
constexpr char kWindows1252 = 3;
constexpr std::string_view kEndMark = "\x1A";

void Restamp(TableHeader& header) {
    using namespace std::chrono;
    // The day is the UTC one. It takes three bytes, so 5 March 2024 is stored as 124, 3, 5.
    const year_month_day today(floor<days>(system_clock::now()));
    header[kDateAt] = static_cast<char>(static_cast<int>(today.year()) - 1900);
    header[kDateAt + 1] = static_cast<char>(unsigned(today.month()));
    header[kDateAt + 2] = static_cast<char>(unsigned(today.day()));

    // Random rather than counted, so that two copies of a table never reach the same stamp by different changes.
    thread_local std::random_device random;
    const std::uint64_t old = LoadLittle(&header[kStampAt], kStampSize);
    std::uint32_t stamp = 0;
    // Zero is passed over because IsStamped reads it as "never written by this engine", and the
    // old stamp because a commit must show as a change.
    while (stamp == 0 || stamp == old)
        stamp = random();
    StoreLittle(&header[kStampAt], kStampSize, stamp);
}

}  // namespace

// The row count is left at zero, so the end mark comes right after the descriptors, where row 1
// will go.
std::string DataFile::EmptyFile(const Layout& layout, bool indexed) {
    const std::string descriptors = layout.Descriptors();
    TableHeader header = {layout.MemoPositions().empty() ? kPlain : kWithMemos};
    StoreLittle(&header[kHeaderLengthAt], 2, header.size() + descriptors.size());
    StoreLittle(&header[kRowLengthAt], 2, layout.RowLength());
    header[kFlagsAt] = indexed ? kHasIndex : 0;
    header[kCodePageAt] = kWindows1252;
    Restamp(header);
    return std::string(header.data(), header.size()).append(descriptors).append(kEndMark);
}

void DataFile::Load(bool salvage) {
    file_.Read(0, std::span(header_));
    const char version = header_[0];
    const bool visual = version == kVisual || version == kVisualWithCounters;
    if (!visual && version != kPlain && version != kWithMemos && !salvage)
        throw Error(ErrorKind::Damaged, file_.Path(), "this is not a FoxPro table");
    LoadLayout();

    // The last 1 is the terminator after the descriptors.
    const std::uint64_t descriptorsEnd = header_.size() + layout_->Fields().size() * Layout::kDescriptorSize + 1;
    rowsAt_ = LoadLittle(&header_[kHeaderLengthAt], 2);
    if (salvage) {
        // A start inside the descriptors, or further behind them than a backlink and one byte,
        // cannot be right, so the usual place for the version is taken instead.
        if (rowsAt_ < descriptorsEnd || rowsAt_ > descriptorsEnd + kVisualBacklinkSize + 1)
            rowsAt_ = descriptorsEnd + (visual ? kVisualBacklinkSize : 0);
        // Counts whole rows only. With rows at 296, a row length of 50 and a file of 447 bytes,
        // 151 / 50 gives 3 rows, and the end mark is the remainder. The maximum keeps the
        // subtraction from wrapping when the file ends before its rows.
        count_ = static_cast<int>((std::max(file_.Size(), rowsAt_) - rowsAt_) / layout_->RowLength());
        return;
    }
    if (rowsAt_ < descriptorsEnd || static_cast<int>(LoadLittle(&header_[kRowLengthAt], 2)) != layout_->RowLength())
        throw Error(ErrorKind::Damaged, file_.Path(), "the lengths in the header do not agree with the fields");
    const std::uint64_t count = LoadLittle(&header_[kCountAt], 4);
    CheckSize(count);
    count_ = static_cast<int>(count);
}

void DataFile::LoadLayout() {
    constexpr std::uint64_t kLongestDescriptors = 256 * Layout::kDescriptorSize + 1;
    const std::uint64_t length = std::min(file_.Size() - header_.size(), kLongestDescriptors);
    Layout layout = Layout::Parse(file_.Path(), file_.Read(header_.size(), length));
    // A later load keeps the first layout object, so those who share the pointer go on using the
    // same one.
    if (!layout_)
        layout_ = std::make_shared<const Layout>(std::move(layout));
    else if (!layout_->SameRowsAs(layout))
        throw Error(ErrorKind::Conflict, file_.Path(), "the table's fields were changed while it was open");
}

/// Rows beyond the count are damage as well: the next append would overwrite them. Zeros there are only padding.
void DataFile::CheckSize(std::uint64_t count) {
    // The place of the row after the last is also the end of the counted rows. Bytes there are
    // examined only if they could hold a whole row; a shorter remainder passes.
    const std::uint64_t end = OffsetOf(count + 1);
    const bool roomForRow = file_.Size() >= end + layout_->RowLength();
    const std::string beyond = roomForRow ? file_.Read(end, layout_->RowLength()) : std::string();
    if (end > file_.Size() || (!beyond.starts_with(kEndMark) && beyond.find_first_not_of('\0') != beyond.npos)) {
        throw Error(ErrorKind::Damaged, file_.Path(),
                    "the header counts " + std::to_string(count) + " rows, which is not what the file holds");
    }
}

void DataFile::Read(RecordNumber number, std::string& row) {
    row.resize(layout_->RowLength());
    file_.Read(OffsetOf(number), std::span(row));
}

void DataFile::Write(RecordNumber number, std::string_view row) {
    file_.Write(OffsetOf(number), row);
    // Only an append moves the end of the file. The header learns of the new count at Seal.
    if (number > count_) {
        count_ = number;
        EndAfterLastRow();
    }
}

void DataFile::EndAfterLastRow() {
    file_.Truncate(OffsetOf(count_ + 1));
    file_.Write(OffsetOf(count_ + 1), kEndMark);
}

// Expects the remaining rows to lie at 1 to `count` already. The old count must still be in place
// for the first sum: going from 10 rows to 7 adds 3 to the removed rows and 1 to the packs.
void DataFile::FinishPack(int count) {
    StoreLittle(&header_[kRemovedRowsAt], 4, LoadLittle(&header_[kRemovedRowsAt], 4) + count_ - count);
    StoreLittle(&header_[kPacksAt], 4, LoadLittle(&header_[kPacksAt], 4) + 1);
    count_ = count;
    EndAfterLastRow();
}

std::uint64_t DataFile::Numbering() const {
    // Reads both counters at once, the removed rows as the low half and the packs as the high
    // half. One pack that removed 3 rows gives 2^32 + 3, and a pack that removed none still
    // changes the value.
    return LoadLittle(&header_[kRemovedRowsAt], 8);
}

bool DataFile::IsStamped() const {
    return LoadLittle(&header_[kStampAt], kStampSize) != 0;
}

void DataFile::SetIndexed(bool indexed) {
    // The other flag bits stay as they were found.
    header_[kFlagsAt] = static_cast<char>(indexed ? header_[kFlagsAt] | kHasIndex : header_[kFlagsAt] & ~kHasIndex);
}

void DataFile::Seal() {
    StoreLittle(&header_[kCountAt], 4, count_);
    Restamp(header_);
    file_.Write(0, {header_.data(), header_.size()});
}

}  // namespace dbf
