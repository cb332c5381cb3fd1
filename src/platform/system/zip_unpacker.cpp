#include "platform/system/zip_unpacker.h"

#include <libdeflate.h>

#include <QByteArray>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <deque>
#include <optional>
#include <thread>

#include "platform/dbf/error.h"
#include "platform/system/failure.h"
#include "platform/system/file_layer.h"
#include "platform/system/helper_line.h"

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndRecord = 0x06054b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::uint16_t kEncrypted = 0x0001;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
/// A member larger than this is left to the library, which streams it, so that memory stays bounded.
constexpr std::uint64_t kLargestInMemory = std::uint64_t(32) << 20;
/// Members inflated ahead of the one being written, for each core, and the bytes that they may hold.
constexpr std::size_t kAheadPerCore = 4;
constexpr std::uint64_t kMostBytesAhead = std::uint64_t(96) << 20;
/// A member smaller than this is inflated on the calling thread: waking a helper would cost more.
constexpr std::uint64_t kSmallestHandedOn = std::uint64_t(64) << 10;
/// A central directory larger than this is not read here.
constexpr std::uint64_t kLargestDirectory = std::uint64_t(16) << 20;

std::uint16_t Get16(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t Get32(const char* bytes) {
    return Get16(bytes) | static_cast<std::uint32_t>(Get16(bytes + 2)) << 16;
}

/// Where a member stands, as the central directory says.
struct Stated {
    std::uint16_t Flags = 0;
    std::uint16_t Method = 0;
    std::uint32_t Crc = 0;
    std::uint32_t PackedSize = 0;
    std::uint32_t Size = 0;
    std::uint32_t Offset = 0;
};

/// The archive read through the file layer, in stretches of a megabyte, since its members lie one after the other
/// and most are small.
class ArchiveBytes {
public:
    explicit ArchiveBytes(std::unique_ptr<dbf::File> file) : file_(std::move(file)), size_(file_->Size()) {}

    std::uint64_t Size() const { return size_; }

    /// The bytes, or nothing when the archive ends before them.
    std::optional<QByteArray> Read(std::uint64_t offset, std::uint64_t length) {
        if (offset > size_ || length > size_ - offset)
            return std::nullopt;
        if (length >= kStretch) {
            QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
            if (file_->Read(offset, std::span(bytes.data(), bytes.size())) != length)
                return std::nullopt;
            return bytes;
        }
        if (offset < at_ || offset + length > at_ + static_cast<std::uint64_t>(stretch_.size())) {
            at_ = offset;
            stretch_.resize(static_cast<qsizetype>(std::min<std::uint64_t>(kStretch, size_ - offset)));
            if (file_->Read(at_, std::span(stretch_.data(), stretch_.size())) !=
                static_cast<std::size_t>(stretch_.size()))
                return std::nullopt;
        }
        return stretch_.mid(static_cast<qsizetype>(offset - at_), static_cast<qsizetype>(length));
    }

private:
    static constexpr std::uint64_t kStretch = std::uint64_t(1) << 20;

    std::unique_ptr<dbf::File> file_;
    std::uint64_t size_;
    QByteArray stretch_;
    std::uint64_t at_ = 0;
};

/// The members that the central directory states, by name; nothing where it cannot be read here, as with the 64-bit
/// extension, so that the library reads them all.
std::optional<QHash<QString, Stated>> ReadDirectory(ArchiveBytes& archive) {
    const std::uint64_t tail = std::min<std::uint64_t>(archive.Size(), kEndRecordSize + 0xffff);
    const std::optional<QByteArray> end = archive.Read(archive.Size() - tail, tail);
    if (!end || std::uint64_t(end->size()) < kEndRecordSize)
        return std::nullopt;
    qsizetype record = end->size() - static_cast<qsizetype>(kEndRecordSize);
    while (record >= 0 && Get32(end->constData() + record) != kEndRecord)
        --record;
    if (record < 0)
        return std::nullopt;
    const char* head = end->constData() + record;
    const std::uint16_t count = Get16(head + 10);
    const std::uint32_t size = Get32(head + 12);
    const std::uint32_t offset = Get32(head + 16);
    if (count == 0xffff || offset == 0xffffffff || size > kLargestDirectory)
        return std::nullopt;
    const std::optional<QByteArray> directory = archive.Read(offset, size);
    if (!directory)
        return std::nullopt;

    QHash<QString, Stated> members;
    members.reserve(count);
    std::size_t at = 0;
    for (int entry = 0; entry < count; ++entry) {
        if (at + kCentralHeaderSize > size || Get32(directory->constData() + at) != kCentralHeader)
            return std::nullopt;
        const char* fields = directory->constData() + at;
        const std::size_t nameLength = Get16(fields + 28);
        const std::size_t rest = nameLength + Get16(fields + 30) + Get16(fields + 32);
        if (at + kCentralHeaderSize + rest > size)
            return std::nullopt;
        const Stated stated{.Flags = Get16(fields + 8),
                            .Method = Get16(fields + 10),
                            .Crc = Get32(fields + 16),
                            .PackedSize = Get32(fields + 20),
                            .Size = Get32(fields + 24),
                            .Offset = Get32(fields + 42)};
        // A name that is no UTF-8 comes out otherwise than the library gives it, and so finds no member.
        members.insert(QString::fromUtf8(fields + kCentralHeaderSize, static_cast<qsizetype>(nameLength)), stated);
        at += kCentralHeaderSize + rest;
    }
    return members;
}

/// One member between its reading and its writing.
struct MemberInWork {
    const MemberToUnpack* Member = nullptr;
    bool Alone = false;
    QByteArray Packed;
    QByteArray Data;
    QString Error;
    bool Done = false;
};

/// The CRC-32 of the bytes, by a library that uses the processor's carry-less multiplication where it has it, several
/// times as fast as zlib's.
std::uint32_t ChecksumOf(const QByteArray& bytes) {
    return libdeflate_crc32(0, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

/// Inflates the member and checks it against what the archive states; some damage shows only in the checksum. The
/// whole member is at hand, so it is inflated in one call, which is about twice as fast as inflating a stream.
void Inflate(MemberInWork& work) {
    const MemberToUnpack& member = *work.Member;
    if (member.Method == kStored) {
        work.Data = std::move(work.Packed);
    } else {
        work.Data.resize(static_cast<qsizetype>(member.Size));
        libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
        if (!inflater) {
            work.Error = u"Out of memory"_qs;
            return;
        }
        std::size_t made = 0;
        const libdeflate_result result = libdeflate_deflate_decompress(
            inflater, work.Packed.constData(), static_cast<std::size_t>(work.Packed.size()), work.Data.data(),
            static_cast<std::size_t>(work.Data.size()), &made);
        libdeflate_free_decompressor(inflater);
        work.Packed = {};
        // It stops where the stated size would be passed.
        if (result == LIBDEFLATE_INSUFFICIENT_SPACE) {
            work.Error = u"Longer than the archive says"_qs;
            return;
        }
        if (result != LIBDEFLATE_SUCCESS || made != member.Size) {
            work.Error = u"Damaged data"_qs;
            return;
        }
    }
    if (static_cast<std::uint64_t>(work.Data.size()) != member.Size || ChecksumOf(work.Data) != member.Crc)
        work.Error = u"CRC error"_qs;
}

/// Hands the member to a helper to inflate; with none, it is inflated here.
void Hand(HelperLine& line, MemberInWork& member) {
    if (line.Helpers() == 0) {
        Inflate(member);
        member.Done = true;
        return;
    }
    std::vector<HelperLine::Job> jobs;
    jobs.push_back({[&member] { Inflate(member); }, [&member] { return member.Done = true; }});
    line.Hand(std::move(jobs), 1);
}

/// Whether the member's stretch of the archive can be read here, and where its packed bytes begin.
std::optional<std::uint64_t> DataOffset(ArchiveBytes& archive, const Stated& stated) {
    const std::optional<QByteArray> header = archive.Read(stated.Offset, kLocalHeaderSize);
    if (!header || Get32(header->constData()) != kLocalHeader || Get16(header->constData() + 8) != stated.Method)
        return std::nullopt;
    return std::uint64_t(stated.Offset) + kLocalHeaderSize + Get16(header->constData() + 26) +
           Get16(header->constData() + 28);
}

/// The bytes of the member's likeness where it is a file of the member's size, and otherwise nothing. A failure to
/// read it names that file, not the archive, which is not at fault.
QByteArray LikenessOf(const MemberToUnpack& member) {
    if (member.Likeness.isEmpty() || member.Size == 0 || !QFileInfo(member.Likeness).isFile())
        return {};
    try {
        const std::unique_ptr<dbf::File> file = SuiteFiles().Open(NativePath(member.Likeness), dbf::OpenMode::Read);
        if (file->Size() != member.Size)
            return {};
        QByteArray bytes(static_cast<qsizetype>(member.Size), Qt::Uninitialized);
        // A file that changes meanwhile is taken only as far as its bytes pass the check.
        if (file->Read(0, std::span(bytes.data(), bytes.size())) != member.Size)
            return {};
        return bytes;
    } catch (const dbf::Error& error) {
        throw Failure(u"The file %1 could not be read: %2"_qs.arg(member.Likeness, ProblemOf(error)));
    }
}

void WriteMember(const MemberToUnpack& member, const QByteArray& data) {
    FileLayer& files = SuiteFiles();
    const std::filesystem::path path = NativePath(member.Path);
    try {
        const std::unique_ptr<dbf::File> output = files.Open(path, dbf::OpenMode::Create);
        if (!data.isEmpty())
            output->Write(0, std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    } catch (const dbf::Error& error) {
        try {
            files.Remove(path);
        } catch (const dbf::Error&) {
            // A scratch file that counts for nothing.
        }
        throw Failure(u"The file %1 could not be written: %2"_qs.arg(member.Path, ProblemOf(error)));
    }
}

}  // namespace

QString UnpackInParallel(const QString& archivePath, const std::vector<MemberToUnpack>& members,
                         const std::function<QString(const MemberToUnpack&)>& alone) {
    std::optional<ArchiveBytes> archive;
    std::optional<QHash<QString, Stated>> directory;
    try {
        archive.emplace(SuiteFiles().Open(NativePath(archivePath), dbf::OpenMode::Read));
        directory = ReadDirectory(*archive);
    } catch (const dbf::Error& error) {
        return u"The archive %1 could not be used: %2."_qs.arg(archivePath, ProblemOf(error));
    }

    // Where this reader sees a member as the library does, it reads it itself.
    const auto statedOf = [&](const MemberToUnpack& member) -> const Stated* {
        const auto stated = directory ? directory->constFind(member.Name) : QHash<QString, Stated>::const_iterator();
        if (!directory || stated == directory->cend() || (stated->Flags & kEncrypted) ||
            (stated->Method != kStored && stated->Method != kDeflated) || stated->Method != member.Method ||
            stated->Size != member.Size || stated->PackedSize != member.PackedSize || stated->Crc != member.Crc ||
            member.Size > kLargestInMemory || (member.Method == kStored && member.Size != member.PackedSize))
            return nullptr;
        return &*stated;
    };
    const auto dataOf = [&](const MemberToUnpack& member) -> std::optional<QByteArray> {
        const Stated* stated = statedOf(member);
        const std::optional<std::uint64_t> offset = stated ? DataOffset(*archive, *stated) : std::nullopt;
        return offset ? archive->Read(*offset, stated->PackedSize) : std::nullopt;
    };
    const auto failed = [](const MemberInWork& work) {
        return u"%1 could not be read from the archive: %2."_qs.arg(work.Member->Name, work.Error);
    };

    // The large members are handed on first, and written last, so that the helpers inflate them while the small ones
    // are written. The order is the same on every run, as is that of the calls of the file layer.
    std::vector<const MemberToUnpack*> large;
    std::vector<const MemberToUnpack*> small;
    for (const MemberToUnpack& member : members) {
        const bool handedOn = member.Method == kDeflated && member.Size >= kSmallestHandedOn;
        (handedOn ? large : small).push_back(&member);
    }
    const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    const std::size_t mostAhead = cores * kAheadPerCore;
    std::deque<MemberInWork> ahead;
    std::uint64_t bytesAhead = 0;
    std::size_t read = 0;
    // Declared after what it works on, so that its helpers stop first.
    HelperLine line(std::min(cores - 1, large.size()));
    const auto handOnMore = [&] {
        while (read < large.size() && (ahead.empty() || (ahead.size() < mostAhead && bytesAhead < kMostBytesAhead))) {
            MemberInWork& work = ahead.emplace_back();
            work.Member = large[read++];
            // A likeness that holds the member's bytes spares reading the member and inflating it, and its checksum
            // costs little beside either: it is told here, so that no helper need be waited for.
            if (statedOf(*work.Member)) {
                if (QByteArray like = LikenessOf(*work.Member);
                    !like.isEmpty() && ChecksumOf(like) == work.Member->Crc) {
                    work.Data = std::move(like);
                    work.Done = true;
                    bytesAhead += work.Member->PackedSize + work.Member->Size;
                    continue;
                }
            }
            std::optional<QByteArray> packed = dataOf(*work.Member);
            work.Alone = !packed;
            if (work.Alone)
                continue;
            work.Packed = std::move(*packed);
            bytesAhead += work.Member->PackedSize + work.Member->Size;
            Hand(line, work);
        }
    };
    try {
        handOnMore();
        for (const MemberToUnpack* member : small) {
            MemberInWork work{.Member = member};
            std::optional<QByteArray> packed = dataOf(*member);
            if (!packed) {
                if (QString error = alone(*member); !error.isEmpty())
                    return error;
                continue;
            }
            work.Packed = std::move(*packed);
            Inflate(work);
            if (!work.Error.isEmpty())
                return failed(work);
            WriteMember(*member, work.Data);
        }
        while (!ahead.empty()) {
            MemberInWork& next = ahead.front();
            if (next.Alone) {
                if (QString error = alone(*next.Member); !error.isEmpty())
                    return error;
            } else {
                line.Await([&next] { return next.Done; });
                if (!next.Error.isEmpty())
                    return failed(next);
                WriteMember(*next.Member, next.Data);
                bytesAhead -= next.Member->PackedSize + next.Member->Size;
            }
            ahead.pop_front();
            handOnMore();
        }
    } catch (const dbf::Error& error) {
        return u"The archive %1 could not be used: %2."_qs.arg(archivePath, ProblemOf(error));
    }
    return {};
}
