/*
 * Packs the old contents of a table's files into one string and puts them back from it. The string
 * holds the signature, the headers before and after the commit, one section for each file and a
 * checksum over all of that. Reading accepts it only with signature and checksum intact; the
 * caller then asks whether it belongs to the table before undoing. Writing and undoing must walk
 * the files and the numbers in the same order, as nothing in the sections names a file.
 */
#include "platform/dbf/storage/undo_journal.h"

#include <bit>

#include "platform/dbf/error.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr std::string_view kSignature = "DBFUNDO1";
constexpr std::size_t kBeforeAt = kSignature.size();
constexpr std::size_t kAfterAt = kBeforeAt + sizeof(TableHeader);
constexpr std::size_t kSectionsAt = kAfterAt + sizeof(TableHeader);
constexpr int kNumberSize = 4;
constexpr int kChecksumSize = 8;

// Starts from the length and mixes eight bytes at a time, then the rest: 20 bytes go in as 8, 8
// and 4. Changing this makes stored journals unreadable.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t sum = bytes.size();
    const auto mix = [&](std::uint64_t word) { sum = std::rotl(sum ^ word, 29) * 0x9E3779B97F4A7C15; };
    for (; bytes.size() >= 8; bytes.remove_prefix(8))
        mix(LoadLittle(bytes.data(), 8));
    mix(LoadLittle(bytes.data(), static_cast<int>(bytes.size())));
    return sum;
}

}  // namespace

bool UndoJournal::IsOne(std::string_view start) {
    return start.starts_with(kSignature);
}

std::string UndoJournal::Of(const JournalledFiles& files, const TableHeader& before, const TableHeader& after) {
    constexpr std::uint64_t kSector = 512;
    std::string bytes(kSignature);
    bytes.append(before.data(), before.size()).append(after.data(), after.size());
    const auto putNumber = [&](std::uint64_t number) {
        char stored[kNumberSize];
        StoreLittle(stored, kNumberSize, number);
        bytes.append(stored, kNumberSize);
    };
    // A section is the old size, the number of ranges, then offset, length and bytes of each
    // range. A file without a handle has the old size 0, so it keeps no ranges.
    for (const CachedFile* file : files) {
        const std::uint64_t oldSize = file->Handle() ? file->StoredSize() : 0;
        putNumber(oldSize);
        // The first sector, where every format keeps its header, goes along whether or not it changes.
        std::vector<ByteRange> ranges{{0, std::min(kSector, oldSize)}};
        for (const ByteRange& range : file->ChangedRanges())
            ranges.push_back(range);
        // The tail that a shrinking file loses is not among the bytes written over, so it is added
        // here.
        if (file->Size() < oldSize)
            ranges.push_back({file->Size(), oldSize - file->Size()});
        std::vector<ByteRange> kept;
        for (const ByteRange& range : ranges) {
            // Only bytes that were stored have old contents. With an old size of 1000, a range of
            // 200 bytes at 900 is cut to 100, and one that starts at 1000 is dropped.
            const std::uint64_t end = std::min(range.Offset + range.Length, oldSize);
            // Ranges may overlap; their old bytes are alike.
            if (range.Offset < end)
                kept.push_back({range.Offset, end - range.Offset});
        }
        putNumber(kept.size());
        for (const ByteRange& range : kept) {
            putNumber(range.Offset);
            putNumber(range.Length);
            const std::size_t at = bytes.size();
            bytes.resize(at + range.Length);
            if (file->Handle()->Read(range.Offset, std::span(bytes.data() + at, range.Length)) != range.Length)
                throw Error(ErrorKind::InputOutput, file->Path(), "changed while its old bytes were kept");
        }
    }
    char checksum[kChecksumSize];
    StoreLittle(checksum, kChecksumSize, Checksum(bytes));
    return bytes.append(checksum, kChecksumSize);
}

std::optional<UndoJournal> UndoJournal::Read(File& file) {
    std::string bytes(file.Size(), '\0');
    // A short read shrinks the string, and the checks below then judge what was really there.
    bytes.resize(file.Read(0, bytes));
    if (bytes.size() < kSectionsAt + kChecksumSize || !bytes.starts_with(kSignature))
        return std::nullopt;
    const std::size_t end = bytes.size() - kChecksumSize;
    if (LoadLittle(&bytes[end], kChecksumSize) != Checksum(std::string_view(bytes).substr(0, end)))
        return std::nullopt;
    return UndoJournal(std::move(bytes));
}

bool UndoJournal::BelongsTo(const TableHeader& header) const {
    // The write of the header may itself have been cut off, so each byte can be old or new.
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] != bytes_[kBeforeAt + i] && header[i] != bytes_[kAfterAt + i])
            return false;
    }
    return true;
}

void UndoJournal::Undo(const JournalledFiles& files) const {
    std::string_view rest = std::string_view(bytes_).substr(kSectionsAt);
    for (CachedFile* file : files) {
        const auto take = [&](std::size_t count) {
            if (count > rest.size())
                throw Error(ErrorKind::Damaged, file->Path(), "its journal is cut short");
            // The view moves on first, so the bytes just taken lie directly before its new start.
            // They point into bytes_ and need no copy.
            rest.remove_prefix(count);
            return std::string_view(rest.data() - count, count);
        };
        const auto takeNumber = [&] { return LoadLittle(take(kNumberSize).data(), kNumberSize); };

        const std::uint64_t oldSize = takeNumber();
        // A file that has lost more than the commit can have cut off is beyond this journal's help.
        const bool restorable = file->Handle() && oldSize <= file->Size() + bytes_.size();
        // The ranges are stepped through even if nothing is written back, because the next file's
        // section begins right after them.
        for (std::uint64_t ranges = takeNumber(); ranges > 0; --ranges) {
            const std::uint64_t offset = takeNumber();
            const std::string_view old = take(takeNumber());
            if (restorable && offset + old.size() <= oldSize)
                file->Write(offset, old);
        }
        // Cuts off what the commit had appended. This is a pending change like the writes above,
        // and the caller has to commit it.
        file->Truncate(oldSize);
    }
}

}  // namespace dbf
