/*
 * Packs, extends, checks and unpacks zip archives. A new archive without a password goes to
 * WriteZipInParallel; one with a password, and each addition, goes through Pack, where libzip does
 * the work as the archive is closed. Unpacking rests on ZipReader, which holds the archive open:
 * ExtractZip places the members, checks the limits and only then writes, while ExtractScratchFiles
 * hands its members to UnpackInParallel and offers Extract for those that libzip must unpack.
 * Failures travel as exceptions until a ZipResult or the reader's error text takes them up.
 */
#include "platform/system/zip_archive.h"

#include <libdeflate.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <QFileInfo>

#include <cstdlib>
#include <memory>
#include <set>

#include "platform/dbf/error.h"
#include "platform/system/failure.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/zip_source.h"
#include "platform/system/zip_unpacker.h"
#include "platform/system/zip_writer.h"

namespace {

/// The zip library turns the time of every member into the computer's time as it opens an archive, and while TZ is
/// unset the C library looks at the zone file again at each such turn, to see whether it has changed. Naming that same
/// default zone, once and before any thread starts, lets it keep the zone that it read.
[[maybe_unused]] const bool kZoneNamed = [] {
    // TZ stays unset when the zone file cannot be read, and one that is set already is left alone.
    return !std::getenv("TZ") && access("/etc/localtime", R_OK) == 0 && setenv("TZ", ":/etc/localtime", 0) == 0;
}();

using ArchiveHandle = std::unique_ptr<zip_t, decltype(&zip_discard)>;

QString Describe(const QString& archive, const char* reason) {
    return u"The archive %1 could not be used: %2."_qs.arg(archive, QString::fromUtf8(reason));
}

// Ends the error too, so the caller must not use it afterwards. The text is copied first, because
// it may lie in memory that the error owns.
QString Describe(const QString& archive, zip_error_t& error) {
    const QString message = Describe(archive, zip_error_strerror(&error));
    zip_error_fini(&error);
    return message;
}

/// Through the file layer, so that every read and write of an archive is one of its calls.
ArchiveHandle Open(const QString& archive, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    // Without ZIP_RDONLY the source also offers writing, which libzip needs to put a changed
    // archive in place.
    zip_source_t* source = OpenZipSource(ResolvePath(archive), (flags & ZIP_RDONLY) == 0, &error);
    if (!source)
        throw Failure(Describe(archive, error));
    // The handle discards instead of closing, so an exception further on drops the pending changes
    // and leaves the file as it was. Only an explicit zip_close writes.
    ArchiveHandle handle(zip_open_from_source(source, flags, &error), zip_discard);
    if (handle) {
        zip_error_fini(&error);
        return handle;
    }
    // A failed open leaves the source with the caller; after a successful one the archive owns it.
    zip_source_free(source);
    throw Failure(Describe(archive, error));
}

// No callback counts as consent. A refusal becomes a Failure, which unwinds the loop of ExtractZip
// to its handler.
void Report(const ZipProgress& progress, const QString& member, qsizetype done, qsizetype total) {
    if (progress && !progress(member, static_cast<int>(done), static_cast<int>(total)))
        throw Failure(u"Cancelled."_qs);
}

// Only registers the file: libzip reads and packs its contents in zip_close, so the file must stay
// in place until then.
void AddEntry(zip_t* archive, const ZipEntry& entry, const QString& password) {
    const QString path = ResolvePath(entry.SourcePath);
    if (!QFileInfo(path).isFile())
        throw Failure(u"The file %1 was not found."_qs.arg(path));
    const QByteArray name = entry.Name.toUtf8();
    // Deleting the twin first turns an addition into a replacement: adding "a.dbf" to an archive
    // that holds "A.DBF" leaves one member, under the new spelling. The same happens within one
    // list of entries, where the later of two equal names wins.
    if (const zip_int64_t twin = zip_name_locate(archive, name.constData(), ZIP_FL_NOCASE); twin >= 0)
        zip_delete(archive, twin);

    // The time must come with the source: set afterwards, it spoils the check of the password.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = OpenZipSource(path, false, &error);
    zip_error_fini(&error);
    const zip_int64_t index = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    // zip_file_add takes over the source only when it succeeds; otherwise it is still ours to
    // free, and freeing a null one does nothing.
    if (index < 0)
        zip_source_free(source);
    if (index < 0 || zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 6) != 0 ||
        (!password.isEmpty() &&
         zip_file_set_encryption(archive, index, ZIP_EM_TRAD_PKWARE, password.toUtf8().constData()) != 0))
        throw Failure(u"The file %1 could not be packed: %2."_qs.arg(path, QString::fromUtf8(zip_strerror(archive))));
}

/// The library does all its packing when the archive is closed, so that is when progress is told.
void CloseReporting(ArchiveHandle archive, const QString& name, const std::vector<ZipEntry>& entries,
                    const ZipProgress& progress) {
    // What the two callbacks share through libzip's void pointer. It may live on the stack, since
    // they run only within the zip_close below. Done is the next member to announce; once
    // Cancelled is set, no further member is told.
    struct Watch {
        const std::vector<ZipEntry>& Entries;
        const ZipProgress& Progress;
        int Done = 0;
        bool Cancelled = false;
    } watch{entries, progress};

    // libzip tells a share from 0 to 1, not a member, so the loop catches up with every member the
    // share has reached. With four entries, share 0 announces member 0 and share 0.5 announces
    // members 1 and 2. The bound on Done matters at share 1, where the index would otherwise reach
    // the end of the list.
    const auto onProgress = [](zip_t*, double share, void* state) {
        auto& w = *static_cast<Watch*>(state);
        const int total = static_cast<int>(w.Entries.size());
        for (; !w.Cancelled && w.Done < total && w.Done <= share * total; ++w.Done)
            w.Cancelled = !w.Progress(w.Entries[w.Done].Name, w.Done, total);
    };
    // libzip asks this while it packs; an answer other than zero makes zip_close give up and fail.
    const auto onCancel = [](zip_t*, void* state) -> int { return static_cast<Watch*>(state)->Cancelled; };
    if (progress) {
        // Registered only when there is someone to tell: calling an empty std::function would
        // throw, right through libzip's C code. The 0.001 asks for calls about a thousandth of the
        // work apart.
        zip_register_progress_callback_with_state(archive.get(), 0.001, onProgress, nullptr, &watch);
        zip_register_cancel_callback_with_state(archive.get(), onCancel, nullptr, &watch);
    }
    // zip_close frees the archive only when it succeeds. The handle must then let go of it, or it
    // would be freed twice; after a failure it must keep it, for the error text below and for the
    // discard.
    const bool closed = zip_close(archive.get()) == 0;
    if (closed)
        std::ignore = archive.release();
    // Asked before the result of the close, so that the user reads of the cancelling and not of
    // the libzip error that it causes.
    if (watch.Cancelled)
        throw Failure(u"Cancelled."_qs);
    if (!closed)
        throw Failure(Describe(name, zip_strerror(archive.get())));
}

/// The new archive is written beside the old one, which it replaces only once it is finished and on disk.
ZipResult Pack(const QString& archive, const std::vector<ZipEntry>& entries, const QString& password,
               const ZipProgress& progress, bool keepMembers) {
    const QString target = ResolvePath(archive);
    try {
        // ZIP_CREATE admits an archive that does not exist yet. ZIP_TRUNCATE makes libzip ignore
        // the members of an old one, so they are carried over only when keepMembers is set.
        ArchiveHandle handle = Open(target, ZIP_CREATE | (keepMembers ? 0 : ZIP_TRUNCATE));
        for (const ZipEntry& entry : entries)
            AddEntry(handle.get(), entry, password);
        // Counted before the close, which gives the handle away.
        const bool empty = zip_get_num_entries(handle.get(), 0) == 0;
        CloseReporting(std::move(handle), target, entries, progress);
        // The library writes nothing for an archive without members: that is just its closing record.
        if (empty)
            WriteFileBytes(target, QByteArray("PK\x05\x06").append(18, '\0'));
        return {};
    } catch (const Failure& failure) {
        return {MessageOf(failure)};
    }
}

// Throws instead of skipping the member, so that one bad name refuses the whole archive.
QString PlaceOf(const QString& member, const QString& folder) {
    if (const auto path = ResolveInside(folder, member))
        return *path;
    throw Failure(u"The archive was refused, because its member %1 would land outside the folder."_qs.arg(member));
}

}  // namespace

ZipResult WriteZip(const QString& archive, const std::vector<ZipEntry>& entries, const QString& password,
                   const ZipProgress& progress) {
    // The parallel writer takes no password, so encrypted archives go through libzip.
    if (!password.isEmpty())
        return Pack(archive, entries, password, progress, false);
    try {
        WriteZipInParallel(archive, entries, progress);
        return {};
    } catch (const Failure& failure) {
        return {MessageOf(failure)};
    }
}

ZipResult AddToZip(const QString& archive, const std::vector<ZipEntry>& entries, const QString& password,
                   const ZipProgress& progress) {
    return Pack(archive, entries, password, progress, true);
}

// The folder is dropped, so two paths with the same file name give two entries of one name.
std::vector<ZipEntry> BareZipEntries(const QStringList& paths) {
    std::vector<ZipEntry> entries;
    for (const QString& path : paths)
        entries.push_back({QFileInfo(path).fileName(), path});
    return entries;
}

ZipResult ExtractZip(const QString& archive, const QString& folder, const QString& password,
                     const ZipProgress& progress, const ZipLimits& limits) {
    ZipReader reader(archive, password);
    if (!reader.IsOpen())
        return {reader.Error()};
    try {
        const QStringList members = reader.Members();
        // The places of the members that lie directly in the folder are found before anything is written: while the
        // folder is unchanged its names are listed once, where each file written would have them listed again for the
        // next member. A member in a subfolder is placed as it is written, so that it joins a subfolder that an
        // earlier member made under another spelling.
        QStringList places;
        places.reserve(members.size());
        for (const QString& member : members) {
            // Resolved also for a member in a subfolder, whose place is then left empty and found
            // again later: the refusal of a name that leads outside has to come before the first
            // file is written.
            const QString place = PlaceOf(member, folder);
            places << (IsBareFileName(member) ? place : QString());
        }
        // This trusts the sizes in the index. The limits hold for what is really written because
        // Extract stops a member that grows beyond its stated size.
        if (const QString refusal = reader.CheckUnpacking(members, limits); !refusal.isEmpty())
            return {refusal};
        CreateFolderPath(folder);
        for (qsizetype done = 0; done < members.size(); ++done) {
            // Told before the member is unpacked. A cancel, like a failure further on, leaves the
            // members before it in the folder.
            Report(progress, members[done], done, members.size());
            const QString path = places[done].isEmpty() ? PlaceOf(members[done], folder) : places[done];
            // Members leaves out the entries for folders, so the folder of each file is made here.
            CreateFolderPath(QFileInfo(path).path());
            if (!reader.Extract(members[done], path, ZipReader::Durability::Synced))
                return {reader.Error()};
        }
        return {};
    } catch (const Failure& failure) {
        return {MessageOf(failure)};
    }
}

quint32 ZipChecksumOf(const QByteArray& bytes) {
    // The processor's carry-less multiplication, where it has it, makes this several times as fast as zlib's.
    return libdeflate_crc32(0, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A failure to open is not thrown: archive_ stays null and error_ holds the reason, so callers ask
// IsOpen before anything else.
ZipReader::ZipReader(const QString& archive, const QString& password) {
    try {
        archive_ = Open(archive, ZIP_RDONLY).release();
        path_ = ResolvePath(archive);
        // The password is only stored here; a wrong one shows when a member is read.
        if (!password.isEmpty())
            zip_set_default_password(archive_, password.toUtf8().constData());
    } catch (const Failure& failure) {
        error_ = MessageOf(failure);
    }
}

ZipReader::~ZipReader() {
    // A reader has nothing to write, so it discards. The null left by a failed open is accepted.
    zip_discard(archive_);
}

QStringList ZipReader::Members() const {
    QStringList names;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive_, 0); ++index) {
        // libzip hands names out as UTF-8, whatever encoding it takes them to be stored in, so
        // that they can be given back to Locate.
        const QString name = QString::fromUtf8(zip_get_name(archive_, index, 0));
        // A closing slash of either kind marks an entry for a folder, which has no contents to
        // unpack.
        if (!name.endsWith(u'/') && !name.endsWith(u'\\'))
            names << name;
    }
    return names;
}

bool ZipReader::Contains(const QString& member) const {
    return Locate(member) >= 0;
}

std::optional<QByteArray> ZipReader::Read(const QString& member) {
    // A success does not clear error_, so the text counts only after a failure.
    const auto fail = [&](const char* reason) {
        error_ = u"%1 could not be read from the archive: %2."_qs.arg(member, QString::fromUtf8(reason));
        return std::nullopt;
    };
    const qint64 index = Locate(member);
    zip_stat_t stated;
    if (index < 0 || zip_stat_index(archive_, index, 0, &stated) != 0)
        return fail("No such file");
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive_, index, 0), zip_fclose);
    if (!file)
        return fail(zip_strerror(archive_));

    // Some wrong passwords show only in the checksum at the very end.
    QByteArray bytes;
    std::array<char, 32768> buffer;
    // Zero is the end of the member and a negative count an error, after which the bytes read so
    // far are dropped.
    while (const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size())) {
        if (count < 0)
            return fail(zip_file_strerror(file.get()));
        bytes.append(buffer.data(), count);
        // Checked after each piece, so a member that understates its size costs at most one
        // buffer, 32768 bytes, more than it stated.
        if (std::cmp_greater(bytes.size(), stated.size))
            return fail("Longer than the archive says");
    }
    return bytes;
}

std::optional<quint64> ZipReader::SizeOf(const QString& member) const {
    zip_stat_t stated;
    const qint64 index = Locate(member);
    // The valid mask tells which fields libzip has filled in; without its bit the size means
    // nothing.
    if (index < 0 || zip_stat_index(archive_, index, 0, &stated) != 0 || !(stated.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return stated.size;
}

std::optional<ZipMemberSum> ZipReader::SumOf(const QString& member) const {
    zip_stat_t stated;
    const qint64 index = Locate(member);
    // Both bits are needed, hence the comparison with the whole mask: a test for non-zero would
    // accept a size without a checksum.
    if (index < 0 || zip_stat_index(archive_, index, 0, &stated) != 0 ||
        (stated.valid & (ZIP_STAT_SIZE | ZIP_STAT_CRC)) != (ZIP_STAT_SIZE | ZIP_STAT_CRC))
        return std::nullopt;
    return ZipMemberSum{.Size = stated.size, .Crc = stated.crc};
}

QString ZipReader::CheckUnpacking(const QStringList& members, const ZipLimits& limits) const {
    std::set<QString> names;
    quint64 total = 0;
    for (const QString& member : members) {
        // Exact duplicates are caught as well; Locate could reach only one of them.
        if (!names.insert(member.toLower()).second)
            return u"The archive was refused, because it holds two members named %1 but for letter case."_qs.arg(
                member);
        const std::optional<quint64> size = SizeOf(member);
        // A size that is not stated counts as too large. The shift turns bytes into the MB of the
        // message: the default of 1 << 30 reads as 1024.
        if (!size || *size > limits.LargestMember)
            return u"The archive was refused, because its member %1 is larger than the %2 MB that a course needs."_qs
                .arg(member)
                .arg(limits.LargestMember >> 20);
        // With the default limits the sum cannot wrap: it is at most 4 GiB before a member of at
        // most 1 GiB is added.
        total += *size;
        if (total > limits.LargestTotal)
            return u"The archive was refused, because its members are larger than the %1 MB that a course needs."_qs
                .arg(limits.LargestTotal >> 20);
    }
    return {};
}

bool ZipReader::Extract(const QString& member, const QString& path, Durability durability) {
    // A fault of the archive ends here, with false and a text; a fault in writing leaves as a
    // Failure instead.
    const auto fail = [&](const QString& reason) {
        error_ = u"%1 could not be read from the archive: %2."_qs.arg(member, reason);
        return false;
    };
    const qint64 index = Locate(member);
    zip_stat_t stated;
    if (index < 0 || zip_stat_index(archive_, index, 0, &stated) != 0)
        return fail(u"No such file"_qs);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive_, index, 0), zip_fclose);
    if (!file)
        return fail(QString::fromUtf8(zip_strerror(archive_)));

    FileLayer& files = SuiteFiles();
    const std::filesystem::path target = NativePath(path);
    // The draft lies in the folder of the target, so that the rename stays within one file system.
    // For "/k/A.DBF" it is "/k/.A.DBF.new". A scratch file is its own draft, and discard then
    // removes the target itself.
    const std::filesystem::path draft =
        durability == Durability::Synced
            ? NativePath(QFileInfo(path).absolutePath() + u"/."_qs + QFileInfo(path).fileName() + u".new"_qs)
            : target;
    // An error in clearing up is swallowed, so that the caller learns of the first failure.
    const auto discard = [&] {
        try {
            files.Remove(draft);
        } catch (const dbf::Error&) {
            // A scratch file that counts for nothing.
        }
    };
    try {
        const std::unique_ptr<dbf::File> output = files.Open(draft, dbf::OpenMode::Create);
        std::array<char, 1 << 16> buffer;
        std::uint64_t written = 0;
        // Some wrong passwords show only in the checksum at the very end.
        while (const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size())) {
            // The count is tested for a negative value first, as the cast would make that a huge
            // number. The size is checked before the write, so not even one byte beyond the stated
            // size reaches the disk.
            if (count < 0 || written + static_cast<std::uint64_t>(count) > stated.size) {
                const QString reason =
                    count < 0 ? QString::fromUtf8(zip_file_strerror(file.get())) : u"Longer than the archive says"_qs;
                discard();
                return fail(reason);
            }
            output->Write(written, std::string_view(buffer.data(), static_cast<std::size_t>(count)));
            written += static_cast<std::uint64_t>(count);
        }
        if (durability == Durability::Synced) {
            // Contents first, then the name, then the folder: renamed before the sync, the target
            // could be left with missing contents after a power cut.
            output->Sync();
            files.Rename(draft, target);
            files.SyncFolderOf(target);
        }
        return true;
    } catch (const dbf::Error& error) {
        discard();
        throw Failure(u"The file %1 could not be written: %2"_qs.arg(path, ProblemOf(error)));
    }
}

bool ZipReader::ExtractScratchFiles(const QStringList& members, const QString& folder, const QString& likeFolder) {
    // Below this, inflating costs little more than finding and reading the other file.
    constexpr zip_uint64_t kWorthComparing = zip_uint64_t(64) << 10;
    constexpr zip_uint64_t kStated = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC |
                                     ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    // The whole list is built before unpacking starts, so a missing member fails the call with no
    // file written.
    std::vector<MemberToUnpack> wanted;
    wanted.reserve(static_cast<std::size_t>(members.size()));
    for (const QString& member : members) {
        const qint64 index = Locate(member);
        zip_stat_t stated;
        if (index < 0 || zip_stat_index(archive_, index, 0, &stated) != 0) {
            error_ = u"%1 could not be read from the archive: No such file."_qs.arg(member);
            return false;
        }
        // What the library does not state plainly, or reads only with a password, it unpacks itself.
        const bool plain = (stated.valid & kStated) == kStated && stated.encryption_method == ZIP_EM_NONE;
        // The name is the stored spelling, which Locate finds by its exact search; the path keeps
        // the caller's. That path is joined without the check of PlaceOf, which is why members
        // must be bare names. The method 0xffff marks a member left to libzip. Given a likeFolder,
        // a member of 70000 bytes gets a file to compare with and one of 60000 none, the bound
        // being 65536.
        wanted.push_back({.Name = QString::fromUtf8(stated.name),
                          .Path = folder + u'/' + member,
                          .Size = stated.size,
                          .PackedSize = stated.comp_size,
                          .Crc = stated.crc,
                          .Method = plain ? static_cast<std::uint16_t>(stated.comp_method) : std::uint16_t(0xffff),
                          .Likeness = likeFolder.isEmpty() || stated.size < kWorthComparing
                                          ? QString()
                                          : ResolvePath(likeFolder, member)});
    }
    // The callback unpacks through this reader and returns an empty text for success. The final
    // text replaces error_, so a success also clears what an earlier call left there.
    error_ = UnpackInParallel(path_, wanted, [this](const MemberToUnpack& member) {
        return Extract(member.Name, member.Path, Durability::Scratch) ? QString() : error_;
    });
    return error_.isEmpty();
}

qint64 ZipReader::Locate(const QString& member) const {
    // Only the exact search is hashed.
    const QByteArray name = member.toUtf8();
    // The exact search also decides between two names that differ only by letter case. The second
    // one walks through the names, and its -1 means that there is no such member.
    const qint64 exact = zip_name_locate(archive_, name.constData(), 0);
    return exact >= 0 ? exact : zip_name_locate(archive_, name.constData(), ZIP_FL_NOCASE);
}
