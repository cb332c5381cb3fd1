#include "platform/dbf/storage/journal.h"

#include <bit>
#include <cstring>

#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr std::string_view kStart = "DBFREDO1";
constexpr std::string_view kEnd = "DBFREDOZ";
constexpr int kNumberSize = 8;
constexpr std::size_t kHeadSize = kStart.size() + 2 * sizeof(TableHeader);
constexpr std::size_t kTailSize = kNumberSize + kEnd.size();
constexpr std::size_t kPieceSize = 256 << 10;

/// The first sector says where the entries end, or did a little earlier: it is written again only when they pass a
/// multiple of the stride. Entries are written over old ones rather than after the end of the file, so that a sync
/// need not also record a new size.
constexpr std::string_view kSignature = "DBFJNL01";
constexpr std::uint64_t kFirstEntryAt = 512;
constexpr std::uint64_t kEndStride = 64 << 10;

/// A running checksum of everything written or read, in pieces of any size.
class Checksum {
public:
    void Add(std::string_view bytes) {
        length_ += bytes.size();
        if (filled_ > 0) {
            const std::size_t count = std::min(bytes.size(), sizeof(word_) - filled_);
            std::memcpy(word_ + filled_, bytes.data(), count);
            bytes.remove_prefix(count);
            if ((filled_ += count) < sizeof(word_))
                return;
            Mix(LoadLittle(word_, sizeof(word_)));
            filled_ = 0;
        }
        for (; bytes.size() >= sizeof(word_); bytes.remove_prefix(sizeof(word_)))
            Mix(LoadLittle(bytes.data(), sizeof(word_)));
        if (!bytes.empty())
            std::memcpy(word_, bytes.data(), bytes.size());
        filled_ = bytes.size();
    }

    std::uint64_t Value() const {
        Checksum last = *this;
        last.Mix(LoadLittle(word_, static_cast<int>(filled_)));
        last.Mix(length_);
        return last.sum_;
    }

private:
    void Mix(std::uint64_t word) { sum_ = std::rotl(sum_ ^ word, 29) * 0x9E3779B97F4A7C15; }

    std::uint64_t sum_ = 0;
    std::uint64_t length_ = 0;
    char word_[8] = {};
    std::size_t filled_ = 0;
};

class Writer {
public:
    Writer(File& file, std::uint64_t at) : file_(file), at_(at) {}

    void Put(std::string_view bytes) {
        sum_.Add(bytes);
        written_ += bytes.size();
        buffer_.append(bytes);
        if (buffer_.size() >= kPieceSize)
            Flush();
    }
    void PutNumber(std::uint64_t number) {
        char bytes[kNumberSize];
        StoreLittle(bytes, kNumberSize, number);
        Put({bytes, kNumberSize});
    }
    const Checksum& Sum() const { return sum_; }
    std::uint64_t Written() const { return written_; }

    void Flush() {
        file_.Write(at_, buffer_);
        at_ += buffer_.size();
        buffer_.clear();
    }

private:
    File& file_;
    std::uint64_t at_;
    std::string buffer_;
    Checksum sum_;
    std::uint64_t written_ = 0;
};

/// Reads an entry front to back, through a buffer, since most of what it takes is a few bytes at a time. Running past
/// the end of the file is no error, only the sign of an entry that was never finished.
class Reader {
public:
    Reader(File& file, std::uint64_t at) : file_(file), at_(at), size_(file.Size()) {}

    bool Take(std::size_t count, std::string& into) {
        into.resize(count);
        if (count > size_ || at_ > size_ - count || !Buffer(count))
            return false;
        std::memcpy(into.data(), &buffer_[at_ - bufferAt_], count);
        at_ += count;
        sum_.Add(into);
        return true;
    }
    std::optional<std::uint64_t> TakeNumber() {
        if (!Take(kNumberSize, number_))
            return std::nullopt;
        return LoadLittle(number_.data(), kNumberSize);
    }
    std::uint64_t At() const { return at_; }
    const Checksum& Sum() const { return sum_; }
    /// The checksum starts again, for the next entry.
    void Restart() { sum_ = {}; }

private:
    static constexpr std::size_t kReadAhead = 64 << 10;

    /// Makes the buffer hold the next `count` bytes, which lie within the file.
    bool Buffer(std::size_t count) {
        if (at_ >= bufferAt_ && at_ + count <= bufferAt_ + buffer_.size())
            return true;
        const std::size_t length = std::min<std::uint64_t>(std::max(count, kReadAhead), size_ - at_);
        buffer_.resize(length);
        bufferAt_ = at_;
        if (file_.Read(at_, buffer_) == length)
            return true;
        buffer_.clear();
        return false;
    }

    File& file_;
    std::uint64_t at_;
    const std::uint64_t size_;
    Checksum sum_;
    std::string number_;
    std::string buffer_;
    std::uint64_t bufferAt_ = 0;
};

/// Reads the entry where `reader` stands and checks all of it; one that does not begin from `follows` is not read
/// further. `write` and `resize` may be null.
std::optional<JournalEntry> Walk(
    Reader& reader, const TableHeader* follows = nullptr,
    const std::function<void(int file, std::uint64_t offset, std::string_view bytes)>& write = {},
    const std::function<void(int file, std::uint64_t size)>& resize = {}) {
    const std::uint64_t at = reader.At();
    reader.Restart();
    std::string bytes;
    if (!reader.Take(kHeadSize, bytes) || !bytes.starts_with(kStart))
        return std::nullopt;
    JournalEntry entry = {.Offset = at};
    std::memcpy(entry.Before.data(), &bytes[kStart.size()], sizeof(TableHeader));
    std::memcpy(entry.After.data(), &bytes[kStart.size() + sizeof(TableHeader)], sizeof(TableHeader));
    if (follows && entry.Before != *follows)
        return std::nullopt;
    std::array<std::uint64_t, std::tuple_size_v<JournalledFiles>> sizes = {};
    for (std::size_t number = 0; number < sizes.size(); ++number) {
        const auto size = reader.TakeNumber();
        auto ranges = reader.TakeNumber();
        if (!size || !ranges || *size > CachedFile::kMaxSize)
            return std::nullopt;
        sizes[number] = *size;
        for (; *ranges > 0; --*ranges) {
            const auto offset = reader.TakeNumber();
            const auto length = reader.TakeNumber();
            if (!offset || !length || *offset + *length > *size)
                return std::nullopt;
            for (std::uint64_t done = 0; done < *length; done += kPieceSize) {
                const std::size_t count = std::min<std::uint64_t>(kPieceSize, *length - done);
                if (!reader.Take(count, bytes))
                    return std::nullopt;
                if (write)
                    write(static_cast<int>(number), *offset + done, bytes);
            }
        }
    }
    const std::uint64_t checksum = reader.Sum().Value();
    const auto stored = reader.TakeNumber();
    const auto length = reader.TakeNumber();
    if (!stored || *stored != checksum || !length || !reader.Take(kEnd.size(), bytes) || bytes != kEnd ||
        *length != reader.At() - at)
        return std::nullopt;
    entry.Length = *length;
    if (resize) {
        for (std::size_t number = 0; number < sizes.size(); ++number)
            resize(static_cast<int>(number), sizes[number]);
    }
    return entry;
}

/// The write of a stamp may itself have been cut off, so each of its bytes can be from any of the stamps given.
bool StampIsMadeOf(const TableHeader& header, std::initializer_list<TableHeader> stamps) {
    for (int i = kStampAt; i < kStampAt + kStampSize; ++i) {
        if (std::ranges::none_of(stamps, [&](const TableHeader& stamp) { return stamp[i] == header[i]; }))
            return false;
    }
    return true;
}

std::uint64_t WriteEntry(File& file, std::uint64_t at, const JournalledFiles& files, const TableHeader& before,
                         const TableHeader& after, bool withChanges) {
    Writer writer(file, at);
    writer.Put(kStart);
    writer.Put({before.data(), before.size()});
    writer.Put({after.data(), after.size()});
    std::string piece;
    for (CachedFile* cached : files) {
        const std::vector<ByteRange> ranges = withChanges ? cached->ChangedRanges() : std::vector<ByteRange>();
        writer.PutNumber(withChanges ? cached->Size() : cached->StoredSize());
        writer.PutNumber(ranges.size());
        for (const auto [offset, length] : ranges) {
            writer.PutNumber(offset);
            writer.PutNumber(length);
            for (std::uint64_t done = 0; done < length; done += kPieceSize) {
                piece.resize(std::min<std::uint64_t>(kPieceSize, length - done));
                cached->ReadChanges(offset + done, piece);
                writer.Put(piece);
            }
        }
    }
    writer.PutNumber(writer.Sum().Value());
    writer.PutNumber(writer.Written() + kTailSize);
    writer.Put(kEnd);
    writer.Flush();
    return at + writer.Written();
}

void SetEnd(File& file, std::uint64_t end) {
    std::string head(kSignature);
    head.resize(head.size() + 2 * kNumberSize);
    StoreLittle(&head[kSignature.size()], kNumberSize, end);
    Checksum sum;
    sum.Add(std::string_view(head).substr(0, kSignature.size() + kNumberSize));
    StoreLittle(&head[kSignature.size() + kNumberSize], kNumberSize, sum.Value());
    file.Write(0, head);
}

/// Where the head says that the entries end. Only a process that sees the writes of others at once can trust it.
std::optional<std::uint64_t> EndOf(File& file) {
    std::string head(kSignature.size() + 2 * kNumberSize, '\0');
    if (file.Read(0, head) != head.size() || !head.starts_with(kSignature))
        return std::nullopt;
    Checksum sum;
    sum.Add(std::string_view(head).substr(0, kSignature.size() + kNumberSize));
    if (LoadLittle(&head[kSignature.size() + kNumberSize], kNumberSize) != sum.Value())
        return std::nullopt;
    return LoadLittle(&head[kSignature.size()], kNumberSize);
}

}  // namespace

TableHeader InFlight(const TableHeader& before) {
    TableHeader header = before;
    for (int i = kStampAt; i < kStampAt + kStampSize; ++i)
        header[i] = static_cast<char>(~header[i]);
    return header;
}

namespace journal {

std::uint64_t Append(File& file, std::uint64_t at, const JournalledFiles& files, const TableHeader& before,
                     const TableHeader& after) {
    const std::uint64_t end = WriteEntry(file, at, files, before, after, true);
    // A sync that must also write the first sector takes markedly longer, so it is brought up to date only when the
    // entries pass the next stride. Readers follow on from the entry that it names.
    if (at / kEndStride != end / kEndStride)
        SetEnd(file, end);
    return end;
}

std::uint64_t Start(File& file, const JournalledFiles& files, const TableHeader& header) {
    const std::uint64_t end = WriteEntry(file, kFirstEntryAt, files, header, header, false);
    SetEnd(file, end);
    return end;
}

void Forget(File& file, std::uint64_t end) {
    if (end < file.Size())
        file.Write(end, std::string(kStart.size(), '\0'));
    SetEnd(file, end);
}

std::optional<JournalEntry> Last(File& file) {
    const std::optional<std::uint64_t> end = EndOf(file);
    std::string tail(kTailSize, '\0');
    if (!end || *end < kFirstEntryAt + kHeadSize + kTailSize || file.Read(*end - kTailSize, tail) != kTailSize ||
        !tail.ends_with(kEnd))
        return std::nullopt;
    const std::uint64_t length = LoadLittle(tail.data(), kNumberSize);
    if (length < kHeadSize + kTailSize || length > *end - kFirstEntryAt)
        return std::nullopt;
    JournalEntry entry = {.Offset = *end - length, .Length = length};
    std::string head(kHeadSize, '\0');
    if (file.Read(entry.Offset, head) != kHeadSize || !head.starts_with(kStart))
        return std::nullopt;
    std::memcpy(entry.Before.data(), &head[kStart.size()], sizeof(TableHeader));
    std::memcpy(entry.After.data(), &head[kStart.size() + sizeof(TableHeader)], sizeof(TableHeader));
    // The first sector lags behind by less than a stride.
    Reader reader(file, *end);
    while (const auto next = Walk(reader, &entry.After))
        entry = *next;
    return entry;
}

std::vector<JournalEntry> Entries(File& file) {
    std::vector<JournalEntry> entries;
    std::string signature(kSignature.size(), '\0');
    if (file.Read(0, signature) != signature.size() || signature != kSignature)
        return entries;
    Reader reader(file, kFirstEntryAt);
    while (const auto entry = Walk(reader, entries.empty() ? nullptr : &entries.back().After))
        entries.push_back(*entry);
    return entries;
}

Standing StandingOf(const std::vector<JournalEntry>& entries, const TableHeader& header) {
    if (entries.empty())
        return Standing::Foreign;
    const TableHeader& last = entries.back().After;
    if (!StampIsMadeOf(header, {last}) && StampIsMadeOf(header, {last, InFlight(last)}))
        return Standing::Unfinished;
    const bool committed = std::ranges::any_of(entries, [&](const JournalEntry& entry) {
        return StampIsMadeOf(header, {entry.Before, InFlight(entry.Before), entry.After});
    });
    return committed ? Standing::Committed : Standing::Foreign;
}

bool Replay(File& file, const JournalEntry& entry,
            const std::function<void(int file, std::uint64_t offset, std::string_view bytes)>& write,
            const std::function<void(int file, std::uint64_t size)>& resize) {
    Reader reader(file, entry.Offset);
    return Walk(reader, nullptr, write, resize).has_value();
}

}  // namespace journal
}  // namespace dbf
