#include "platform/dbf/storage/journal.h"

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

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t sum = bytes.size();
    const auto mix = [&](std::uint64_t word) { sum = std::rotl(sum ^ word, 29) * 0x9E3779B97F4A7C15; };
    for (; bytes.size() >= 8; bytes.remove_prefix(8))
        mix(LoadLittle(bytes.data(), 8));
    mix(LoadLittle(bytes.data(), static_cast<int>(bytes.size())));
    return sum;
}

char* Extend(std::string& bytes, std::size_t count) {
    bytes.resize(bytes.size() + count);
    return bytes.data() + bytes.size() - count;
}

void AppendNumber(std::string& bytes, std::uint64_t number) {
    StoreLittle(Extend(bytes, kNumberSize), kNumberSize, number);
}

}  // namespace

Journal Journal::Capture(const JournalledFiles& files, const TableHeader& before, const TableHeader& after) {
    std::string bytes(kSignature);
    bytes.append(before.data(), before.size()).append(after.data(), after.size());
    for (const CachedFile* file : files) {
        const std::vector<ByteRange> ranges = file->RangesAtRisk();
        AppendNumber(bytes, file->StoredSize());
        AppendNumber(bytes, ranges.size());
        for (const auto [offset, length] : ranges) {
            AppendNumber(bytes, offset);
            AppendNumber(bytes, length);
            if (file->Handle()->Read(offset, {Extend(bytes, length), length}) != length)
                throw Error(ErrorKind::Damaged, file->Path(), "the file was cut short while it was open");
        }
    }
    const std::uint64_t checksum = Checksum(bytes);
    StoreLittle(Extend(bytes, kChecksumSize), kChecksumSize, checksum);
    return Journal(std::move(bytes));
}

std::optional<Journal> Journal::Read(File& file) {
    std::string bytes(file.Size(), '\0');
    bytes.resize(file.Read(0, bytes));
    if (bytes.size() < kSectionsAt + kChecksumSize || !bytes.starts_with(kSignature))
        return std::nullopt;
    const std::size_t end = bytes.size() - kChecksumSize;
    if (LoadLittle(&bytes[end], kChecksumSize) != Checksum(std::string_view(bytes).substr(0, end)))
        return std::nullopt;
    return Journal(std::move(bytes));
}

void Journal::Retire(File& file, bool sync) {
    const auto sign = [&](std::string_view signature) {
        file.Write(0, signature);
        if (sync)
            file.Sync();
    };
    try {
        sign(std::string(kSignature.size(), '\0'));
    } catch (const Error&) {
        sign(kSignature);
        throw;
    }
}

bool Journal::BelongsTo(const TableHeader& header) const {
    // The write of the header may itself have been cut off, so each byte can be old or new.
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] != bytes_[kBeforeAt + i] && header[i] != bytes_[kAfterAt + i])
            return false;
    }
    return true;
}

void Journal::Undo(const JournalledFiles& files) const {
    std::string_view rest = std::string_view(bytes_).substr(kSectionsAt);
    for (CachedFile* file : files) {
        const auto take = [&](std::size_t count) {
            if (count > rest.size())
                throw Error(ErrorKind::Damaged, file->Path(), "its journal is cut short");
            rest.remove_prefix(count);
            return std::string_view(rest.data() - count, count);
        };
        const auto takeNumber = [&] { return LoadLittle(take(kNumberSize).data(), kNumberSize); };

        const std::uint64_t oldSize = takeNumber();
        // A file that has lost more than the commit can have cut off is beyond this journal's help.
        const bool restorable = file->Handle() && oldSize <= file->Size() + bytes_.size();
        for (std::uint64_t ranges = takeNumber(); ranges > 0; --ranges) {
            const std::uint64_t offset = takeNumber();
            const std::string_view old = take(takeNumber());
            if (restorable && offset + old.size() <= oldSize)
                file->Write(offset, old);
        }
        file->Truncate(oldSize);
    }
}

}  // namespace dbf
