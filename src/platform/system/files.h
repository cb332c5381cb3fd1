#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Whole files and folders, all through SuiteFiles(). Every path goes through ResolvePath. Unless a routine says
// otherwise it throws a Failure that names the file, and leaves the target as it was.

QByteArray ReadFileBytes(const QString& path);
/// ReadFileBytes of a path that is spelt as on disk already, as ListFiles answers it, which spares resolving it anew:
/// a course reads thousands of pictures so.
QByteArray ReadListedFile(const QString& path);

/// Nothing when the file is missing or cannot be read.
[[nodiscard]] std::optional<QByteArray> TryReadFileBytes(const QString& path);

/// Creates or replaces the file: after a crash it holds the old bytes or the new ones.
void WriteFileBytes(const QString& path, QByteArrayView bytes);

/// Creates or replaces several files, and waits for the disk once for all of them rather than once for each: each one
/// is written beside its place, and none takes its place before Commit(). After a crash each file holds its old bytes
/// or its new ones. What was not committed is thrown away.
class FileBatch {
public:
    FileBatch() = default;
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    ~FileBatch();

    /// Throws, having thrown away what this batch wrote, when the file cannot be written.
    void Write(const QString& path, QByteArrayView bytes);
    /// Puts every file in its place. Throws for the first that cannot be, when those before it stand complete and the
    /// others are as they were.
    void Commit();

private:
    struct Draft {
        QString Path;
        QString DraftPath;
    };
    void Discard();

    std::vector<Draft> drafts_;
};

/// A Windows-1252 file, with its line breaks as they stand.
QString ReadTextFile(const QString& path);

/// WriteFileBytes of `text` as Windows-1252 with CR LF.
void WriteTextFile(const QString& path, const QString& text);

/// Replaces `target` only once the whole copy is on disk. Copying a file onto itself does nothing.
void CopyFileReplacing(const QString& source, const QString& target);

/// As CopyFileReplacing, and the source is gone afterwards. Within one file system it is a single rename.
void MoveFileReplacing(const QString& source, const QString& target);

/// Copies the files and subfolders of `source` into `target`, replacing those of the same name.
void CopyFolder(const QString& source, const QString& target);

/// Gives a folder a name that is not taken yet, in one step.
void RenameFolder(const QString& source, const QString& target);

/// Lets `fill` write into a hidden folder beside `folder`, and then gives it that name: `folder` appears complete or
/// not at all. It must be missing or empty.
void CreateWholeFolder(const QString& folder, const std::function<void(const QString& draft)>& fill);

/// Throws for a folder that cannot be read.
bool IsMissingOrEmptyFolder(const QString& folder);

/// Creates the folder and its missing parents; answers its path as spelt on disk.
QString CreateFolderPath(const QString& folder);

/// The folder that creating `folder` would make first, of which all the others it makes lie inside: empty when
/// `folder` exists. Throws where a file stands in the way.
QString OutermostMissingFolder(const QString& folder);

/// Returns once the names in `folder` would survive a power cut.
void SyncFolder(const QString& folder);

/// What tells one state of a file from another: a file replaced by renaming is another file, even of the same size
/// and within the same tick of the clock.
struct FileStamp {
    unsigned long long File = 0;
    long long Size = 0;
    long long ModifiedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

/// Nothing when there is no such file. Never throws.
[[nodiscard]] std::optional<FileStamp> StampOfFile(const QString& path);

/// Whether the file is gone afterwards. Never throws.
bool DeleteFile(const QString& path);

/// Whether the folder, with all in it, is gone afterwards. Never throws.
bool DeleteFolderTree(const QString& folder);

/// The paths of the folder's files that match one of the wildcard `patterns` in any case (all files without
/// patterns), by name. Empty when there is no such folder; a folder that cannot be read throws.
QStringList ListFiles(const QString& folder, const QStringList& patterns = {});

/// The paths of the folder's direct subfolders, by name.
QStringList ListFolders(const QString& folder);
