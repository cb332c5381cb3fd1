#include "platform/dbf/format/data_file.h"

#include <random>

#include "platform/dbf/error.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr int DateAt = 1;
constexpr int CountAt = 4;
constexpr int HeaderLengthAt = 8;
constexpr int RowLengthAt = 10;
constexpr int RemovedRowsAt = 20;  // The stamp and these two lie in bytes that the format reserves.
constexpr int PacksAt = 24;
constexpr int FlagsAt = 28;
constexpr int CodePageAt = 29;

constexpr char Plain = '\x03';
constexpr char WithMemos = '\xF5';
constexpr char Visual = '\x30';
constexpr char VisualWithCounters = '\x31';
constexpr int VisualBacklinkSize = 263;
constexpr char HasIndex = 1;
constexpr char Windows1252 = 3;
constexpr std::string_view EndMark = "\x1A";

void Restamp(TableHeader& header) {
    using namespace std::chrono;
    const year_month_day today(floor<days>(system_clock::now()));
    header[DateAt] = static_cast<char>(static_cast<int>(today.year()) - 1900);
    header[DateAt + 1] = static_cast<char>(unsigned(today.month()));
    header[DateAt + 2] = static_cast<char>(unsigned(today.day()));

    // Random rather than counted, so that two copies of a table never reach the same stamp by different changes.
    thread_local std::random_device random;
    const std::uint64_t old = LoadLittle(&header[StampAt], StampSize);
    std::uint32_t stamp = 0;
    while (stamp == 0 || stamp == old)
        stamp = random();
    StoreLittle(&header[StampAt], StampSize, stamp);
}

}  // namespace

std::string DataFile::EmptyFile(const Layout& layout, bool indexed) {
    const std::string descriptors = layout.Descriptors();
    TableHeader header = {layout.MemoPositions().empty() ? Plain : WithMemos};
    StoreLittle(&header[HeaderLengthAt], 2, header.size() + descriptors.size());
    StoreLittle(&header[RowLengthAt], 2, layout.RowLength());
    header[FlagsAt] = indexed ? HasIndex : 0;
    header[CodePageAt] = Windows1252;
    Restamp(header);
    return std::string(header.data(), header.size()).append(descriptors).append(EndMark);
}

void DataFile::Load(bool salvage) {
    file_.Read(0, std::span(header_));
    const char version = header_[0];
    const bool visual = version == Visual || version == VisualWithCounters;
    if (!visual && version != Plain && version != WithMemos && !salvage)
        throw Error(ErrorKind::Damaged, file_.Path(), "this is not a FoxPro table");
    LoadLayout();

    const std::uint64_t descriptorsEnd = header_.size() + layout_->Fields().size() * Layout::DescriptorSize + 1;
    rowsAt_ = LoadLittle(&header_[HeaderLengthAt], 2);
    const bool rowsAtIsSound = rowsAt_ >= descriptorsEnd && rowsAt_ <= descriptorsEnd + VisualBacklinkSize + 1;
    if (salvage) {
        if (!rowsAtIsSound)
            rowsAt_ = descriptorsEnd + (visual ? VisualBacklinkSize : 0);
        count_ = static_cast<int>((std::max(file_.Size(), rowsAt_) - rowsAt_) / layout_->RowLength());
        return;
    }
    if (!rowsAtIsSound || static_cast<int>(LoadLittle(&header_[RowLengthAt], 2)) != layout_->RowLength())
        throw Error(ErrorKind::Damaged, file_.Path(), "the lengths in the header do not agree with the fields");
    const std::uint64_t count = LoadLittle(&header_[CountAt], 4);
    CheckSize(count);
    count_ = static_cast<int>(count);
}

void DataFile::LoadLayout() {
    constexpr std::uint64_t LongestDescriptors = 256 * Layout::DescriptorSize + 1;
    const std::uint64_t length = std::min(file_.Size() - header_.size(), LongestDescriptors);
    Layout layout = Layout::Parse(file_.Path(), file_.Read(header_.size(), length));
    if (!layout_)
        layout_ = std::make_shared<const Layout>(std::move(layout));
    else if (!layout_->SameRowsAs(layout))
        throw Error(ErrorKind::Conflict, file_.Path(), "the table's fields were changed while it was open");
}

/// Rows beyond the count are damage as well: the next append would overwrite them.
void DataFile::CheckSize(std::uint64_t count) {
    const std::uint64_t end = OffsetOf(count + 1);
    if (end > file_.Size() || (file_.Size() >= end + layout_->RowLength() && file_.Read(end, 1) != EndMark)) {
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
    if (number > count_) {
        count_ = number;
        EndAfterLastRow();
    }
}

void DataFile::EndAfterLastRow() {
    file_.Truncate(OffsetOf(count_ + 1));
    file_.Write(OffsetOf(count_ + 1), EndMark);
}

void DataFile::FinishPack(int count) {
    StoreLittle(&header_[RemovedRowsAt], 4, LoadLittle(&header_[RemovedRowsAt], 4) + count_ - count);
    StoreLittle(&header_[PacksAt], 4, LoadLittle(&header_[PacksAt], 4) + 1);
    count_ = count;
    EndAfterLastRow();
}

std::uint64_t DataFile::Numbering() const {
    return LoadLittle(&header_[RemovedRowsAt], 8);
}

bool DataFile::IsStamped() const {
    return LoadLittle(&header_[StampAt], StampSize) != 0;
}

void DataFile::SetIndexed(bool indexed) {
    header_[FlagsAt] = static_cast<char>(indexed ? header_[FlagsAt] | HasIndex : header_[FlagsAt] & ~HasIndex);
}

void DataFile::Seal() {
    StoreLittle(&header_[CountAt], 4, count_);
    Restamp(header_);
    file_.Write(0, {header_.data(), header_.size()});
}

}  // namespace dbf
