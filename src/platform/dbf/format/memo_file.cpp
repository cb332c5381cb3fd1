/*
 * Keeps memos in a file of equal blocks, while each row holds the number of the block where its
 * memo starts, or nothing for an empty memo. Load must run first, because the block size it reads
 * turns block numbers into offsets. Write appends behind everything in use and Read follows the
 * pointer back, so the room of a replaced memo is not used again by Write. To win it back, Stage
 * copies memos to a staging area with pointers to their future places, and Unstage then moves them
 * there in one go.
 */
#include "platform/dbf/format/memo_file.h"

#include "platform/dbf/error.h"
#include "platform/dbf/format/values.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr std::uint64_t kHeaderSize = 512;
constexpr int kBlockSizeAt = 6;
constexpr std::uint64_t kUsualBlockSize = 64;
constexpr std::uint64_t kPrefixSize = 8;  // Kind and length.
constexpr std::uint32_t kHighestKind = 2;

}  // namespace

std::string MemoFile::EmptyFile() {
    std::string header(kHeaderSize, '\0');
    // The first four bytes name the next free block, here 512 / 64 = 8, the first one behind the
    // header.
    StoreBig(&header[0], 4, kHeaderSize / kUsualBlockSize);
    StoreBig(&header[kBlockSizeAt], 2, kUsualBlockSize);
    return header;
}

void MemoFile::Load(bool salvage) {
    // A file too short for these bytes is treated as if they were zero. Salvage then assumes the
    // usual block size, and a normal load throws.
    const std::string header =
        file_.Size() >= kPrefixSize ? file_.Read(0, kPrefixSize) : std::string(kPrefixSize, '\0');
    blockSize_ = LoadBig(&header[kBlockSizeAt], 2);
    if (salvage) {
        blockSize_ = blockSize_ ? blockSize_ : kUsualBlockSize;
        return;
    }
    if (!file_.Handle())
        throw Error(ErrorKind::Damaged, Path(), "the memo file is missing");
    if (blockSize_ == 0)
        throw Error(ErrorKind::Damaged, Path(), "the header is malformed");
    // New memos in a shortened file would land where old rows still point. Other programs leave the last block short.
    if (LoadBig(&header[0], 4) * blockSize_ > std::max(file_.Size(), kHeaderSize) + blockSize_)
        throw Error(ErrorKind::Damaged, Path(), "the file is cut short");
}

std::uint64_t MemoFile::BlockOf(const Column& column, std::string_view row) const {
    // Four spaces count as no memo too, not as the large number that their bytes would make.
    if (column.Length == 4)
        return column.In(row) == "    " ? 0 : LoadLittle(&row[column.Offset], 4);
    // Read for every memo of every row, so the digits are added up as they are checked.
    const std::string_view digits = Trim(column.In(row));
    // Ten digits also keep the sum, and its product with a two-byte block size, far within 64
    // bits. An all-blank pointer has no digits and gives 0.
    if (digits.size() > 10)
        throw Error(ErrorKind::Damaged, Path(), "a row's pointer to its memo is not a number");
    std::uint64_t block = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            throw Error(ErrorKind::Damaged, Path(), "a row's pointer to its memo is not a number");
        block = block * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return block;
}

Memo MemoFile::Read(const Column& column, std::string_view row) {
    Memo memo;
    memo.Kind = Read(column, row, memo.Bytes);
    return memo;
}

std::uint32_t MemoFile::Read(const Column& column, std::string_view row, std::string& bytes) {
    const std::uint64_t block = BlockOf(column, row);
    if (block == 0) {
        bytes.clear();
        return Memo().Kind;
    }
    const std::uint64_t offset = block * blockSize_;
    // A block that starts inside the header cannot be a memo. The prefix has to lie within the
    // file before it is read.
    if (offset >= kHeaderSize && offset + kPrefixSize <= file_.Size()) {
        char prefix[kPrefixSize];
        file_.Read(offset, std::span(prefix));
        const auto kind = static_cast<std::uint32_t>(LoadBig(prefix, 4));
        const std::uint64_t length = LoadBig(prefix + 4, 4);
        // The length is checked against the file before the buffer grows, so a damaged one cannot
        // demand gigabytes of memory.
        if (kind <= kHighestKind && offset + kPrefixSize + length <= file_.Size()) {
            bytes.resize(length);
            file_.Read(offset + kPrefixSize, std::span(bytes));
            return kind;
        }
    }
    throw Error(ErrorKind::Damaged, Path(), "there is no whole memo at block " + std::to_string(block));
}

// A memo that cannot be read counts as not holding the bytes.
bool MemoFile::Holds(const Column& column, std::string_view row, std::string_view bytes) {
    try {
        return Read(column, row).Bytes == bytes;
    } catch (const Error&) {
        return false;
    }
}

void MemoFile::Write(const Column& column, std::string& row, const Memo& memo) {
    std::uint64_t block = 0;
    if (!memo.Bytes.empty()) {
        // The next block boundary at or after the end of the file. A file of 620 bytes with blocks
        // of 64 gives offset 640, so the row gets block 10. The memo that the row pointed to
        // before is not touched.
        const std::uint64_t offset = FirstOffset() + RoomInUse();
        char prefix[kPrefixSize];
        StoreBig(prefix, 4, memo.Kind);
        StoreBig(prefix + 4, 4, memo.Bytes.size());
        file_.Write(offset, {prefix, kPrefixSize});
        file_.Write(offset + kPrefixSize, memo.Bytes);
        EndAt(offset + RoomFor(memo));
        block = offset / blockSize_;
    }
    Point(column, row, block);
}

// `staging` is where the staging area starts, and `placed` is the room that earlier memos took in
// it. The caller adds each result to `placed` for the next call.
std::uint64_t MemoFile::Stage(const Column& column, std::string& row, const Memo& memo, std::uint64_t staging,
                              std::uint64_t placed) {
    if (memo.Bytes.empty()) {
        Point(column, row, 0);
        return 0;
    }
    char prefix[kPrefixSize];
    StoreBig(prefix, 4, memo.Kind);
    StoreBig(prefix + 4, 4, memo.Bytes.size());
    file_.Write(staging + placed, {prefix, kPrefixSize});
    file_.Write(staging + placed + kPrefixSize, memo.Bytes);
    // The room is whole blocks, and the next memo may be moved over its end.
    file_.Write(staging + placed + RoomFor(memo), {});
    // Points to where Unstage will put the memo, not to where it lies now, so the row cannot be
    // used to read it before then. With blocks of 64 and 128 bytes placed, that is (512 + 128) /
    // 64 = block 10.
    Point(column, row, (FirstOffset() + placed) / blockSize_);
    return RoomFor(memo);
}

void MemoFile::Unstage(std::uint64_t staging, std::uint64_t room) {
    constexpr std::uint64_t kStretch = std::uint64_t(1) << 20;
    std::string bytes;
    // The staged memos lie wholly beyond their new place, which is no larger than the memos before the pack took.
    for (std::uint64_t moved = 0; moved < room; moved += kStretch) {
        // Copying in stretches of 1 MiB bounds the memory needed; 2.5 MiB take three rounds, the
        // last of half a stretch.
        bytes.resize(std::min(kStretch, room - moved));
        file_.Read(staging + moved, bytes);
        file_.Write(FirstOffset() + moved, bytes);
    }
    // Cuts off the staged copies, which are no longer needed once all of them have been moved.
    file_.Truncate(FirstOffset() + room);
    EndAt(FirstOffset() + room);
}

// The counterpart of BlockOf: zero is written as spaces in a text pointer and as zero bytes in a
// binary one, and both read back as no memo.
void MemoFile::Point(const Column& column, std::string& row, std::uint64_t block) const {
    if (column.Length == 4)
        StoreLittle(&row[column.Offset], 4, block);
    else if (block == 0)
        row.replace(column.Offset, column.Length, column.Length, ' ');
    else
        row.replace(column.Offset, column.Length, *FormatInteger(block, column.Length, 0));
}

void MemoFile::Clear() {
    file_.Truncate(FirstOffset());
    EndAt(FirstOffset());
}

// Expects a multiple of the block size, since the division would otherwise name a block that is
// partly in use.
void MemoFile::EndAt(std::uint64_t offset) {
    file_.Write(offset, {});
    char nextBlock[4];
    StoreBig(nextBlock, 4, offset / blockSize_);
    file_.Write(0, {nextBlock, 4});
}

std::uint64_t MemoFile::FirstOffset() const {
    // Memos start on a block boundary, so with blocks of 1024 bytes the first one is at 1024
    // rather than 512.
    return RoundUp(kHeaderSize, blockSize_);
}

std::uint64_t MemoFile::RoomFor(const Memo& memo) const {
    // The prefix counts too: 56 bytes of text fill one block of 64 exactly, and 57 take two.
    return memo.Bytes.empty() ? 0 : RoundUp(kPrefixSize + memo.Bytes.size(), blockSize_);
}

std::uint64_t MemoFile::RoomInUse() const {
    // Goes by the file's size, not by the next free block in the header. A short last block counts
    // as whole, and a file no longer than its header gives 0.
    return RoundUp(std::max(file_.Size(), kHeaderSize), blockSize_) - FirstOffset();
}

}  // namespace dbf
