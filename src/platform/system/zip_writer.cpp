#include "platform/system/zip_writer.h"

#include <zlib.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <deque>
#include <limits>
#include <thread>

#include "platform/dbf/error.h"
#include "platform/system/failure.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"
#include "platform/system/helper_line.h"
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
/// And a bound on the bytes read ahead, for a few large members.
constexpr qsizetype kMostBytesAhead = qsizetype(64) << 20;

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
    bool Packed = false;  ///< Its format is compressed already, so deflating would win next to nothing.
};

/// Pictures in these formats are compressed already.
bool IsPacked(const QString& name) {
    static const QStringList kSuffixes = {u".gif"_qs, u".jpg"_qs, u".jpeg"_qs, u".png"_qs};
    return std::ranges::any_of(kSuffixes,
                               [&](const QString& suffix) { return name.endsWith(suffix, Qt::CaseInsensitive); });
}

void Put16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xff)).append(static_cast<char>(value >> 8));
}

void Put32(QByteArray& bytes, std::uint32_t value) {
    Put16(bytes, static_cast<std::uint16_t>(value & 0xffff));
    Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

/// Reads on the calling thread, as the file layer is not shared between threads.
void Read(const ZipEntry& entry, PackedMember& member) {
    const QString path = ResolvePath(entry.SourcePath);
    member.Name = entry.Name.toUtf8();
    member.Data = ReadFileBytes(path);
    member.Packed = IsPacked(entry.Name);
    const QDateTime time = QFileInfo(path).lastModified();
    member.Time =
        static_cast<std::uint16_t>(time.time().hour() << 11 | time.time().minute() << 5 | time.time().second() / 2);
    member.Date = static_cast<std::uint16_t>(std::max(time.date().year() - 1980, 0) << 9 | time.date().month() << 5 |
                                             time.date().day());
}

/// A stretch of one member that is deflated on its own, so that a large member keeps several cores busy too. Each
/// stretch but the last ends on a byte boundary, and starts from the end of the one before as its dictionary: their
/// outputs, one after the other, are one deflate stream, as another writer would have made it.
struct Piece {
    PackedMember* Member = nullptr;
    qsizetype Begin = 0;
    qsizetype End = 0;
    QByteArray Packed;
    std::uint32_t Crc = 0;
    bool Shrank = false;
};

constexpr qsizetype kPieceSize = 1 << 20;
constexpr qsizetype kDictionarySize = 32 << 10;

void Deflate(Piece& piece) {
    const QByteArray& bytes = piece.Member->Data;
    const auto* start = reinterpret_cast<const Bytef*>(bytes.constData());
    const qsizetype length = piece.End - piece.Begin;
    piece.Crc = static_cast<std::uint32_t>(crc32_z(0, start + piece.Begin, static_cast<z_size_t>(length)));
    if (piece.Member->Packed)
        return;
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    if (piece.Begin > 0) {
        const qsizetype dictionary = std::min(piece.Begin, kDictionarySize);
        deflateSetDictionary(&stream, start + piece.Begin - dictionary, static_cast<uInt>(dictionary));
    }
    const bool last = piece.End == bytes.size();
    piece.Packed.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(length))) + 64);
    stream.next_in = const_cast<Bytef*>(start + piece.Begin);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = reinterpret_cast<Bytef*>(piece.Packed.data());
    stream.avail_out = static_cast<uInt>(piece.Packed.size());
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    piece.Shrank = (last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0) &&
                   static_cast<qsizetype>(stream.total_out) < length;
    piece.Packed.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
}

/// Sums up the member's pieces, which are written one after the other; a member that does not shrink as a whole is
/// stored.
void Settle(PackedMember& member, const std::vector<Piece>& pieces) {
    member.Size = static_cast<std::uint64_t>(member.Data.size());
    member.Crc = 0;
    qsizetype packedSize = 0;
    bool shrank = true;
    for (const Piece& piece : pieces) {
        member.Crc = static_cast<std::uint32_t>(
            crc32_combine(member.Crc, piece.Crc, static_cast<z_off_t>(piece.End - piece.Begin)));
        packedSize += piece.Packed.size();
        shrank = shrank && piece.Shrank;
    }
    // An empty member has one empty piece, which never shrinks.
    member.Method = member.Data.isEmpty() || !shrank || packedSize >= member.Data.size() ? kStored : kDeflated;
    member.PackedSize = static_cast<std::uint64_t>(member.Method == kStored ? member.Data.size() : packedSize);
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

/// Appends through the layer, and knows where it stands. Headers and small members are gathered into writes of about
/// a megabyte, so that an archive of many small files costs few calls.
class Output {
public:
    explicit Output(std::unique_ptr<dbf::File> file) : file_(std::move(file)) { gathered_.reserve(kGathered); }
    void Append(const QByteArray& bytes) {
        if (gathered_.size() + bytes.size() > kGathered)
            Flush();
        if (bytes.size() >= kGathered)
            Write(bytes);
        else
            gathered_.append(bytes);
        offset_ += static_cast<std::uint64_t>(bytes.size());
    }
    /// Writes what is gathered.
    void Flush() {
        Write(gathered_);
        gathered_.resize(0);
    }
    std::uint64_t Offset() const { return offset_; }
    dbf::File& File() { return *file_; }

private:
    static constexpr qsizetype kGathered = qsizetype(1) << 20;

    void Write(const QByteArray& bytes) {
        if (bytes.isEmpty())
            return;
        file_->Write(written_, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
        written_ += static_cast<std::uint64_t>(bytes.size());
    }

    std::unique_ptr<dbf::File> file_;
    QByteArray gathered_;
    std::uint64_t offset_ = 0;   ///< Where the next byte goes.
    std::uint64_t written_ = 0;  ///< What the file holds so far.
};

/// A member between its reading and its writing, with the pieces that the helpers deflate.
struct MemberInWork {
    PackedMember Member;
    std::vector<Piece> Pieces;
    std::size_t PiecesLeft = 0;
};

/// Hands the member's pieces to the helpers, which deflate them while the calling thread reads ahead; with none, they
/// are deflated here, and so is a small member that is only summed. The calling thread writes each member as soon as
/// it and those before it are done.
void Hand(HelperLine& line, MemberInWork& member) {
    if (line.Helpers() == 0 || (member.Member.Packed && member.Pieces.size() == 1)) {
        for (Piece& piece : member.Pieces)
            Deflate(piece);
        return;
    }
    // No helper sees the member before it is handed over.
    member.PiecesLeft = member.Pieces.size();
    std::vector<HelperLine::Job> jobs;
    for (Piece& piece : member.Pieces)
        jobs.push_back({[&piece] { Deflate(piece); }, [&member] { return --member.PiecesLeft == 0; }});
    line.Hand(std::move(jobs), member.Pieces.size());
}

void Fill(Output& output, const std::vector<ZipEntry>& entries, const ZipProgress& progress) {
    const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    const std::size_t mostAhead = cores * kAheadPerCore;
    std::vector<PackedMember> central;
    std::deque<MemberInWork> ahead;
    qsizetype bytesAhead = 0;
    std::size_t read = 0;
    // The reading overlaps the deflating: the calling thread reads and writes, and the helpers only deflate.
    HelperLine line(cores > 1 ? cores - 1 : 0);
    for (std::size_t written = 0; written < entries.size(); ++written) {
        while (read < entries.size() && (ahead.empty() || (ahead.size() < mostAhead && bytesAhead < kMostBytesAhead))) {
            MemberInWork& member = ahead.emplace_back();
            Read(entries[read++], member.Member);
            const qsizetype size = member.Member.Data.size();
            bytesAhead += size;
            for (qsizetype begin = 0; begin < size || begin == 0; begin += kPieceSize)
                member.Pieces.push_back(
                    {.Member = &member.Member, .Begin = begin, .End = std::min(size, begin + kPieceSize)});
            Hand(line, member);
        }

        MemberInWork& next = ahead.front();
        if (progress && !progress(entries[written].Name, static_cast<int>(written), static_cast<int>(entries.size())))
            throw Failure(u"Cancelled."_qs);
        line.Await([&next] { return next.PiecesLeft == 0; });
        PackedMember& member = next.Member;
        Settle(member, next.Pieces);
        member.Offset = output.Offset();
        if (member.Size > std::numeric_limits<std::uint32_t>::max() ||
            output.Offset() + member.PackedSize > std::numeric_limits<std::uint32_t>::max())
            throw Failure(u"The archive would be larger than 4 GB."_qs);
        output.Append(Header(member, false));
        if (member.Method == kStored) {
            output.Append(member.Data);
        } else {
            for (const Piece& piece : next.Pieces)
                output.Append(piece.Packed);
        }
        bytesAhead -= member.Data.size();
        member.Data = {};
        central.push_back(std::move(member));
        ahead.pop_front();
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
    output.Flush();
}

}  // namespace

void WriteZipInParallel(const QString& archive, const std::vector<ZipEntry>& given, const ZipProgress& progress) {
    // Of two names that differ only by letter case, the later holds, as no member may have a twin; it takes the place
    // of the last one in the order.
    QHash<QString, std::size_t> last;
    last.reserve(static_cast<qsizetype>(given.size()));
    for (std::size_t index = 0; index < given.size(); ++index)
        last.insert(given[index].Name.toCaseFolded(), index);
    std::vector<ZipEntry> entries;
    entries.reserve(static_cast<std::size_t>(last.size()));
    for (std::size_t index = 0; index < given.size(); ++index) {
        if (last.value(given[index].Name.toCaseFolded()) == index)
            entries.push_back(given[index]);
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
