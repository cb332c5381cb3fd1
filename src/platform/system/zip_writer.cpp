#include "platform/system/zip_writer.h"

#include <zlib.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

#include "platform/dbf/error.h"
#include "platform/system/failure.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndRecord = 0x06054b50;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kUtf8Names = 0x0800;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
/// Members packed ahead of the one being written, for each core: enough to keep them busy, and a bound on memory.
constexpr std::size_t kAheadPerCore = 4;

struct PackedMember {
    QByteArray Name;
    QByteArray Data;
    std::uint32_t Crc = 0;
    std::uint64_t Size = 0;
    std::uint64_t PackedSize = 0;
    std::uint16_t Method = kStored;
    std::uint16_t Time = 0;
    std::uint16_t Date = 0;
    std::uint64_t Offset = 0;
};

void Put16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xff)).append(static_cast<char>(value >> 8));
}

void Put32(QByteArray& bytes, std::uint32_t value) {
    Put16(bytes, static_cast<std::uint16_t>(value & 0xffff));
    Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

/// Raw deflate at the level that the other writers take by default; nothing when it does not shrink the bytes.
std::optional<QByteArray> Deflate(const QByteArray& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    QByteArray packed(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))),
                      Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    const auto size = static_cast<qsizetype>(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END || size >= bytes.size())
        return std::nullopt;
    packed.truncate(size);
    return packed;
}

/// Reads on the calling thread, as the file layer is not shared between threads.
void Read(const ZipEntry& entry, PackedMember& member) {
    const QString path = ResolvePath(entry.SourcePath);
    member.Name = entry.Name.toUtf8();
    member.Data = ReadFileBytes(path);
    const QDateTime time = QFileInfo(path).lastModified();
    member.Time =
        static_cast<std::uint16_t>(time.time().hour() << 11 | time.time().minute() << 5 | time.time().second() / 2);
    member.Date = static_cast<std::uint16_t>(std::max(time.date().year() - 1980, 0) << 9 | time.date().month() << 5 |
                                             time.date().day());
}

void Pack(PackedMember& member) {
    const QByteArray& bytes = member.Data;
    member.Size = static_cast<std::uint64_t>(bytes.size());
    member.Crc = static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
    if (std::optional<QByteArray> packed = Deflate(bytes)) {
        member.Data = std::move(*packed);
        member.Method = kDeflated;
    }
    member.PackedSize = static_cast<std::uint64_t>(member.Data.size());
}

QByteArray Header(const PackedMember& member, bool central) {
    QByteArray bytes;
    Put32(bytes, central ? kCentralHeader : kLocalHeader);
    if (central)
        Put16(bytes, 3 << 8 | kVersion);  // Made on Unix, so that the permissions below count.
    Put16(bytes, kVersion);
    Put16(bytes, kUtf8Names);
    Put16(bytes, member.Method);
    Put16(bytes, member.Time);
    Put16(bytes, member.Date);
    Put32(bytes, member.Crc);
    Put32(bytes, static_cast<std::uint32_t>(member.PackedSize));
    Put32(bytes, static_cast<std::uint32_t>(member.Size));
    Put16(bytes, static_cast<std::uint16_t>(member.Name.size()));
    Put16(bytes, 0);
    if (central) {
        Put16(bytes, 0);
        Put16(bytes, 0);
        Put16(bytes, 0);
        Put32(bytes, 0100644u << 16);
        Put32(bytes, static_cast<std::uint32_t>(member.Offset));
    }
    return bytes + member.Name;
}

/// Appends through the layer, and knows where it stands.
class Output {
public:
    explicit Output(std::unique_ptr<dbf::File> file) : file_(std::move(file)) {}
    void Append(const QByteArray& bytes) {
        file_->Write(offset_, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
        offset_ += static_cast<std::uint64_t>(bytes.size());
    }
    std::uint64_t Offset() const { return offset_; }
    dbf::File& File() { return *file_; }

private:
    std::unique_ptr<dbf::File> file_;
    std::uint64_t offset_ = 0;
};

void Fill(Output& output, const std::vector<ZipEntry>& entries, const ZipProgress& progress) {
    const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    const std::size_t window = cores * kAheadPerCore;
    std::vector<PackedMember> central;
    for (std::size_t first = 0; first < entries.size(); first += window) {
        const std::size_t count = std::min(window, entries.size() - first);
        std::vector<PackedMember> batch(count);
        for (std::size_t index = 0; index < count; ++index)
            Read(entries[first + index], batch[index]);
        std::atomic<std::size_t> next = 0;
        const auto work = [&] {
            for (std::size_t index; (index = next++) < count;)
                Pack(batch[index]);
        };
        std::vector<std::jthread> helpers;
        for (std::size_t helper = 1; helper < std::min(cores, count); ++helper)
            helpers.emplace_back(work);
        work();
        helpers.clear();

        for (std::size_t index = 0; index < count; ++index) {
            PackedMember& member = batch[index];
            const int done = static_cast<int>(first + index);
            if (progress && !progress(entries[first + index].Name, done, static_cast<int>(entries.size())))
                throw Failure(u"Cancelled."_qs);
            member.Offset = output.Offset();
            if (member.Size > std::numeric_limits<std::uint32_t>::max() ||
                output.Offset() + static_cast<std::uint64_t>(member.Data.size()) >
                    std::numeric_limits<std::uint32_t>::max())
                throw Failure(u"The archive would be larger than 4 GB."_qs);
            output.Append(Header(member, false));
            output.Append(member.Data);
            member.Data = {};
            central.push_back(std::move(member));
        }
    }

    const std::uint64_t start = output.Offset();
    QByteArray directory;
    for (const PackedMember& member : central)
        directory += Header(member, true);
    QByteArray end;
    Put32(end, kEndRecord);
    Put32(end, 0);
    Put16(end, static_cast<std::uint16_t>(central.size()));
    Put16(end, static_cast<std::uint16_t>(central.size()));
    Put32(end, static_cast<std::uint32_t>(directory.size()));
    Put32(end, static_cast<std::uint32_t>(start));
    Put16(end, 0);
    output.Append(directory + end);
}

}  // namespace

void WriteZipInParallel(const QString& archive, const std::vector<ZipEntry>& given, const ZipProgress& progress) {
    // Of two names that differ only by letter case, the later holds, as no member may have a twin.
    std::vector<ZipEntry> entries;
    for (const ZipEntry& entry : given) {
        std::erase_if(entries,
                      [&](const ZipEntry& kept) { return kept.Name.compare(entry.Name, Qt::CaseInsensitive) == 0; });
        entries.push_back(entry);
    }
    if (entries.size() > std::numeric_limits<std::uint16_t>::max())
        throw Failure(u"The archive %1 would hold more than 65,535 files."_qs.arg(archive));
    const QString target = ResolvePath(archive);
    const QFileInfo file(target);
    const QString draft = file.absolutePath() + u"/."_qs + file.fileName() + u".new-"_qs +
                          QString::number(QRandomGenerator::global()->generate64(), 36);
    FileLayer& files = SuiteFiles();
    try {
        Output output(files.Open(NativePath(draft), dbf::OpenMode::Create));
        try {
            Fill(output, entries, progress);
        } catch (const Failure&) {
            files.Remove(NativePath(draft));
            throw;
        }
        output.File().Sync();
        files.Rename(NativePath(draft), NativePath(target));
    } catch (const dbf::Error& error) {
        try {
            files.Remove(NativePath(draft));
        } catch (const dbf::Error&) {
            // Its hidden name keeps it out of the way.
        }
        throw Failure(u"The archive %1 could not be written: %2"_qs.arg(target, ProblemOf(error)));
    }
    SyncFolder(file.absolutePath());
}
