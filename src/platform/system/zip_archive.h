#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct zip;

/// True when the work was done; otherwise `Error` says why not, in words for the user.
struct [[nodiscard]] ZipResult {
    QString Error;
    explicit operator bool() const { return Error.isEmpty(); }
};

/// Told before each member how many are done. Returning false cancels the work, which then fails.
using ZipProgress = std::function<bool(const QString& member, int done, int total)>;

struct ZipEntry {
    QString Name;  ///< As stored in the archive.
    QString SourcePath;
};

/// Creates or replaces `archive`; a failure leaves the old one as it was. With a password the members get the
/// traditional zip encryption.
ZipResult WriteZip(const QString& archive, const std::vector<ZipEntry>& entries, const QString& password = {},
                   const ZipProgress& progress = {});
/// The same, but keeps those members of an existing archive that `entries` does not replace.
ZipResult AddToZip(const QString& archive, const std::vector<ZipEntry>& entries, const QString& password = {},
                   const ZipProgress& progress = {});
/// Entries for these files under their bare names.
[[nodiscard]] std::vector<ZipEntry> BareZipEntries(const QStringList& paths);

/// How much an archive may unpack to, for each member and in all: enough for a course, and far less than a disk.
struct ZipLimits {
    quint64 LargestMember = quint64(1) << 30;
    quint64 LargestTotal = quint64(4) << 30;
};

/// Unpacks every member into `folder`, creating it and replacing files of the same name. Refuses, before it writes
/// anything, an archive with a member that would land outside, two members whose names differ only by letter case, or
/// members beyond the limits. A member that fails its check is never written.
ZipResult ExtractZip(const QString& archive, const QString& folder, const QString& password = {},
                     const ZipProgress& progress = {}, const ZipLimits& limits = {});

/// The CRC-32 of the bytes, as an archive's index states it for a member.
[[nodiscard]] quint32 ZipChecksumOf(const QByteArray& bytes);

/// What an archive's index states of a member's unpacked bytes.
struct ZipMemberSum {
    quint64 Size = 0;
    quint32 Crc = 0;
    friend bool operator==(const ZipMemberSum&, const ZipMemberSum&) = default;
};

/// An archive held open to read single members.
class ZipReader {
public:
    explicit ZipReader(const QString& archive, const QString& password = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    [[nodiscard]] bool IsOpen() const { return archive_ != nullptr; }
    /// Why the archive did not open, or why the last `Read` failed.
    [[nodiscard]] const QString& Error() const { return error_; }

    /// The names of the files, in stored order.
    [[nodiscard]] QStringList Members() const;
    /// Names are case-blind.
    [[nodiscard]] bool Contains(const QString& member) const;
    /// Nothing when the member is missing or damaged, or the password is wrong.
    [[nodiscard]] std::optional<QByteArray> Read(const QString& member);

    /// The unpacked size that the archive states; nothing for a missing member.
    [[nodiscard]] std::optional<quint64> SizeOf(const QString& member) const;
    /// The unpacked size and CRC-32 that the archive's index states, read from the index alone; nothing for a missing
    /// member or one whose index states neither.
    [[nodiscard]] std::optional<ZipMemberSum> SumOf(const QString& member) const;
    /// Why these members must not be unpacked: two names that differ only by letter case, or sizes beyond the
    /// limits. Empty when they may.
    [[nodiscard]] QString CheckUnpacking(const QStringList& members, const ZipLimits& limits) const;

    enum class Durability {
        Synced,   ///< The file appears whole or not at all, and is on disk when this returns.
        Scratch,  ///< Written in place and not synced, for a work folder; a failure leaves no part of it.
    };
    /// Unpacks the member into the file at `path` piece by piece, never holding it whole. False, with `Error`, when the
    /// member is missing, damaged or longer than stated, or the password is wrong; a failed write throws a Failure.
    [[nodiscard]] bool Extract(const QString& member, const QString& path, Durability durability);
    /// Unpacks the members, which must be bare file names, into files of those names directly in `folder`, as Extract
    /// does with Scratch, but inflates the large ones on other cores meanwhile. False, with `Error`, at the first
    /// member that fails, which leaves no file; those written before it stay. A failed write throws a Failure. A large
    /// member of which `likeFolder` holds a file of the same name, size and checksum is written from that file, which
    /// spares inflating it: a restore over the course that a backup was made of finds most of its tables so. A failed
    /// read of such a file throws a Failure that names it.
    [[nodiscard]] bool ExtractScratchFiles(const QStringList& members, const QString& folder,
                                           const QString& likeFolder = {});

private:
    [[nodiscard]] qint64 Locate(const QString& member) const;

    zip* archive_ = nullptr;
    QString path_;
    QString error_;
};
