/*
 * Reads, replaces, copies, moves, lists and deletes files and folders through one file layer,
 * whose errors become a Failure naming the path, or an empty or false answer. New content goes
 * into a draft in the target's own folder, is synced and then renamed over the target, and the
 * folder is synced last, so a crash cannot leave half a file under the real name. FileBatch
 * spreads those steps over several files, and CreateWholeFolder fills a draft folder and renames
 * it. Paths starting with a colon are Qt resources, which Qt reads instead of the layer.
 */
#include "platform/system/files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

#include "platform/dbf/error.h"
#include "platform/system/failure.h"
#include "platform/system/file_layer.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

constexpr std::size_t kCopyBlockSize = 1 << 20;

Failure CannotRead(const QString& path, const QString& reason) {
    return Failure(u"The file %1 could not be read: %2"_qs.arg(path, reason));
}

Failure CannotWrite(const QString& path, const QString& reason) {
    return Failure(u"The file %1 could not be written: %2"_qs.arg(path, reason));
}

/// The files compiled into the programs, which are no part of the disk.
bool IsResource(const QString& path) {
    return path.startsWith(u':');
}

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CannotRead(path, file.errorString());
    return file.readAll();
}

/// The file at `resolved`; a failure names it as the caller gave it.
QByteArray ReadResolvedFile(const QString& resolved, const QString& given) {
    if (IsResource(resolved))
        return ReadResource(resolved);
    try {
        const std::unique_ptr<dbf::File> file = SuiteFiles().Open(NativePath(resolved), dbf::OpenMode::Read);
        // The size is only a first guess. The buffer is cut to what the read gave, and the loop
        // below goes on from there until a read gives nothing: a file of 100,000 bytes that has
        // since grown to 180,000 gets two more pieces, of 65,536 and 14,464 bytes.
        QByteArray bytes(static_cast<qsizetype>(file->Size()), Qt::Uninitialized);
        bytes.resize(static_cast<qsizetype>(file->Read(0, std::span<char>(bytes.data(), bytes.size()))));
        // A file that grew meanwhile is read to its end.
        for (std::array<char, 65536> more; const std::size_t count = file->Read(bytes.size(), more);)
            bytes.append(more.data(), static_cast<qsizetype>(count));
        return bytes;
    } catch (const dbf::Error& error) {
        throw CannotRead(given, ProblemOf(error));
    }
}

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

/// A name beside `path` that nothing else uses, and that no listing of tables or pictures takes for one.
QString DraftBeside(const QString& path) {
    // The draft must lie in the folder of `path`, since a rename cannot cross file systems. The
    // random number is written in base 36: 1234 beside `/d/a.dbf` gives `/d/.a.dbf.new-ya`, which
    // the pattern `*.dbf` does not match.
    const QFileInfo file(path);
    return file.absolutePath() + u"/."_qs + file.fileName() + u".new-"_qs +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

// A block that comes back short ends the copy. 2.5 MiB take two full blocks and one of 524,288
// bytes; exactly 2 MiB take two full ones and a third read that gives nothing.
void CopyBytes(dbf::File& input, dbf::File& output) {
    std::vector<char> block(kCopyBlockSize);
    for (std::uint64_t offset = 0;;) {
        const std::size_t count = input.Read(offset, block);
        if (count == 0)
            return;
        output.Write(offset, std::string_view(block.data(), count));
        offset += count;
        if (count < block.size())
            return;
    }
}

/// Lets `write` fill a temporary file, which then takes the place of `path`. The errors of the layer name the file.
template <typename Write>
void Replace(const QString& path, Write&& write) {
    FileLayer& files = SuiteFiles();
    const std::filesystem::path draft = NativePath(DraftBeside(path));
    try {
        {
            // The braces close the draft before the rename. It is synced first, because the new
            // name could otherwise reach the disk ahead of the bytes.
            const std::unique_ptr<dbf::File> file = files.Open(draft, dbf::OpenMode::Create);
            write(*file);
            file->Sync();
        }
        files.Rename(draft, NativePath(path));
    } catch (const dbf::Error& error) {
        try {
            files.Remove(draft);
        } catch (const dbf::Error&) {
            // The draft's hidden name keeps it out of every listing that counts.
        }
        throw CannotWrite(path, ProblemOf(error));
    }
    // Makes the rename itself last. If this throws, `path` already holds the new content.
    SyncFolder(FolderOf(path));
}

// Canonical paths see through links and different spellings. They are empty for a missing file, so
// `first` must exist, or two missing files would count as one.
bool IsSameFile(const QString& first, const QString& second) {
    return QFileInfo::exists(first) && QFileInfo(first).canonicalFilePath() == QFileInfo(second).canonicalFilePath();
}

// Compares the devices of the two folders, as the target itself may not exist yet. When either
// cannot be examined the answer is false, which sends a move the slower way of copying.
bool OnOneFileSystem(const QString& first, const QString& second) {
    struct stat one {
    }, other{};
    return ::stat(QFile::encodeName(FolderOf(first)).constData(), &one) == 0 &&
           ::stat(QFile::encodeName(FolderOf(second)).constData(), &other) == 0 && one.st_dev == other.st_dev;
}

std::vector<FolderEntry> Entries(const QString& resolvedFolder) {
    if (IsResource(resolvedFolder)) {
        std::vector<FolderEntry> entries;
        for (const QFileInfo& entry : QDir(resolvedFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            entries.push_back({QFile::encodeName(entry.fileName()).toStdString(), entry.isDir()});
        return entries;
    }
    try {
        return SuiteFiles().List(NativePath(resolvedFolder));
    } catch (const dbf::Error& error) {
        throw Failure(u"The folder %1 could not be read: %2"_qs.arg(resolvedFolder, ProblemOf(error)));
    }
}

QStringList List(const QString& folder, const QStringList& patterns, bool folders) {
    if (folder.isEmpty())
        return {};
    const QString resolved = ResolvePath(folder);
    std::vector<QRegularExpression> matchers;
    for (const QString& pattern : patterns)
        matchers.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const FolderEntry& entry : Entries(resolved)) {
        const QString name = QFile::decodeName(entry.Name.c_str());
        if (entry.IsFolder == folders && (matchers.empty() || std::ranges::any_of(matchers, [&](const auto& matcher) {
                                              return matcher.match(name).hasMatch();
                                          })))
            names << name;
    }
    // Names that differ only in case are ordered by their exact spelling, so the order does not
    // depend on how the disk lists them: `A.txt`, `a.txt`, `B.txt`.
    std::ranges::sort(names, [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    for (QString& name : names)
        name = resolved + u'/' + name;
    return names;
}

// Empties a folder before removing it. The first error ends the walk, and what was deleted until
// then stays deleted.
void RemoveTree(FileLayer& files, const std::filesystem::path& folder) {
    for (const FolderEntry& entry : files.List(folder)) {
        if (entry.IsFolder)
            RemoveTree(files, folder / entry.Name);
        else
            files.Remove(folder / entry.Name);
    }
    files.RemoveFolder(folder);
}

}  // namespace

QByteArray ReadFileBytes(const QString& path) {
    return ReadResolvedFile(ResolvePath(path), path);
}

QByteArray ReadListedFile(const QString& path) {
    return ReadResolvedFile(path, path);
}

std::optional<QByteArray> TryReadFileBytes(const QString& path) {
    if (!PathExists(path))
        return std::nullopt;
    try {
        return ReadFileBytes(path);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

void WriteFileBytes(const QString& path, QByteArrayView bytes) {
    Replace(ResolvePath(path), [&](dbf::File& file) { file.Write(0, std::string_view(bytes.data(), bytes.size())); });
}

FileBatch::~FileBatch() {
    Discard();
}

void FileBatch::Write(const QString& path, QByteArrayView bytes) {
    const QString resolved = ResolvePath(path);
    const QString draft = DraftBeside(resolved);
    // Noted before the file is created, so that Discard also finds a draft whose writing broke off
    // half-way.
    drafts_.push_back({resolved, draft});
    try {
        // The file closes at the end of this statement and is not synced: Commit does that for all
        // drafts together.
        SuiteFiles()
            .Open(NativePath(draft), dbf::OpenMode::Create)
            ->Write(0, std::string_view(bytes.data(), bytes.size()));
    } catch (const dbf::Error& error) {
        Discard();
        throw CannotWrite(path, ProblemOf(error));
    }
}

void FileBatch::Commit() {
    FileLayer& files = SuiteFiles();
    // All drafts are synced before the first rename, so a failure up to here leaves every target
    // untouched.
    std::vector<std::filesystem::path> drafts;
    for (const Draft& draft : drafts_)
        drafts.push_back(NativePath(draft.DraftPath));
    try {
        SyncFiles(drafts, dbf::OpenMode::ReadWrite);
    } catch (const dbf::Error& error) {
        // The error carries the path of a draft, a name that means nothing to the user, so it is
        // traced to the target at the same position.
        const auto failed = std::ranges::find(drafts, error.Path());
        const QString path = failed == drafts.end() ? FromNativePath(error.Path())
                                                    : drafts_[static_cast<std::size_t>(failed - drafts.begin())].Path;
        Discard();
        throw CannotWrite(path, ProblemOf(error));
    }
    QStringList folders;
    for (size_t done = 0; done < drafts_.size(); ++done) {
        const Draft& draft = drafts_[done];
        try {
            files.Rename(NativePath(draft.DraftPath), NativePath(draft.Path));
        } catch (const dbf::Error& error) {
            // Copied, since `draft` refers into the list that is about to change. With three
            // drafts and a failure at `done` 1, the first entry is dropped because its file is in
            // place, Discard deletes the second and third drafts, and the folder of the first is
            // still synced.
            const QString path = draft.Path;
            drafts_.erase(drafts_.begin(), drafts_.begin() + static_cast<std::ptrdiff_t>(done));
            Discard();
            for (const QString& folder : folders)
                SyncFolder(folder);
            throw CannotWrite(path, ProblemOf(error));
        }
        if (!folders.contains(FolderOf(draft.Path)))
            folders << FolderOf(draft.Path);
    }
    drafts_.clear();
    for (const QString& folder : folders)
        SyncFolder(folder);
}

void FileBatch::Discard() {
    for (const Draft& draft : drafts_) {
        try {
            SuiteFiles().Remove(NativePath(draft.DraftPath));
        } catch (const dbf::Error&) {
            // The draft's hidden name keeps it out of every listing that counts.
        }
    }
    drafts_.clear();
}

QString ReadTextFile(const QString& path) {
    return FromWindows1252(ReadFileBytes(path));
}

void WriteTextFile(const QString& path, const QString& text) {
    WriteFileBytes(path, ToWindows1252(WithCrLf(text)));
}

void CopyFileReplacing(const QString& source, const QString& target) {
    const QString from = ResolvePath(source);
    if (IsResource(from))
        return WriteFileBytes(target, ReadResource(from));
    std::unique_ptr<dbf::File> input;
    try {
        input = SuiteFiles().Open(NativePath(from), dbf::OpenMode::Read);
    } catch (const dbf::Error& error) {
        throw CannotRead(source, ProblemOf(error));
    }
    const QString resolvedTarget = ResolvePath(target);
    if (IsSameFile(from, resolvedTarget))
        return;
    Replace(resolvedTarget, [&](dbf::File& output) { CopyBytes(*input, output); });
}

void MoveFileReplacing(const QString& source, const QString& target) {
    const QString from = ResolvePath(source);
    const QString to = ResolvePath(target);
    FileLayer& files = SuiteFiles();
    try {
        // Syncs the source while it has its old name, so that the rename below cannot put
        // unwritten bytes in the target's place.
        files.Open(NativePath(from), dbf::OpenMode::Read)->Sync();
    } catch (const dbf::Error& error) {
        throw CannotRead(source, ProblemOf(error));
    }
    if (IsSameFile(from, to))
        return;
    if (OnOneFileSystem(from, to)) {
        try {
            files.Rename(NativePath(from), NativePath(to));
        } catch (const dbf::Error& error) {
            throw CannotWrite(target, ProblemOf(error));
        }
        SyncFolder(FolderOf(to));
        return;
    }
    // Across file systems the source goes only once the copy is complete. When it cannot be
    // deleted this throws, and both files exist.
    CopyFileReplacing(from, to);
    if (!DeleteFile(from))
        throw Failure(u"The program was unable to delete the file: "_qs + source);
}

void CopyFolder(const QString& source, const QString& target) {
    if (!QFileInfo(ResolvePath(source)).isDir())
        throw Failure(u"The folder %1 does not exist."_qs.arg(source));
    // Listed before the target is made: a new target directly inside `source` would otherwise be
    // found here and copied into itself.
    const QStringList subfolders = ListFolders(source);
    const QDir folder(CreateFolderPath(target));
    for (const QString& file : ListFiles(source))
        CopyFileReplacing(file, folder.filePath(QFileInfo(file).fileName()));
    for (const QString& subfolder : subfolders)
        CopyFolder(subfolder, folder.filePath(QFileInfo(subfolder).fileName()));
}

void RenameFolder(const QString& source, const QString& target) {
    const QString to = ResolvePath(target);
    try {
        SuiteFiles().Rename(NativePath(ResolvePath(source)), NativePath(to));
    } catch (const dbf::Error& error) {
        throw Failure(u"The folder %1 could not be renamed to %2: %3"_qs.arg(source, target, ProblemOf(error)));
    }
    SyncFolder(FolderOf(to));
}

void CreateWholeFolder(const QString& folder, const std::function<void(const QString& draft)>& fill) {
    if (!IsMissingOrEmptyFolder(folder))
        throw Failure(u"The folder %1 is not empty."_qs.arg(folder));
    const QFileInfo given(ResolvePath(folder));
    // An existing folder may be reached through a link. The rename must then replace the empty
    // folder that it leads to, since a folder cannot be renamed over a link.
    const QString target = given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
    CreateFolderPath(FolderOf(target));
    const QString scratch = DraftBeside(target);
    const QString draft = scratch + u"/draft"_qs;
    try {
        SuiteFiles().CreateFolder(NativePath(scratch));
    } catch (const dbf::Error& error) {
        throw Failure(u"The folder %1 could not be created: %2"_qs.arg(folder, ProblemOf(error)));
    }
    // Runs on success and on an exception alike. After the rename only the empty outer folder is
    // left to delete; before it, the half-filled draft goes too.
    const auto tidy = qScopeGuard([&] { DeleteFolderTree(scratch); });
    // One level down, nothing that scans the parent takes the draft for finished.
    fill(CreateFolderPath(draft));
    RenameFolder(draft, target);
}

bool IsMissingOrEmptyFolder(const QString& folder) {
    const QFileInfo info(ResolvePath(folder));
    return !info.exists() || (info.isDir() && Entries(info.filePath()).empty());
}

namespace {

/// The folders of the path that are missing, the outermost first.
QStringList MissingFolders(const QString& folder, const QString& resolved) {
    // Climbs from the wanted folder to the nearest one that exists. With only `/a` there, `/a/b/c`
    // is noted first and `/a/b` put before it, so that CreateFolderPath makes each parent ahead of
    // its child.
    QStringList missing;
    for (QString path = QDir::cleanPath(QDir(resolved).absolutePath()); !QFileInfo(path).isDir();
         path = FolderOf(path)) {
        // Something here that is not a folder blocks the path. The root is its own parent, so
        // without the second test the climb might never end.
        if (QFileInfo::exists(path) || path == FolderOf(path))
            throw Failure(u"The folder %1 could not be created: a file of that name is in the way."_qs.arg(folder));
        missing.prepend(path);
    }
    return missing;
}

}  // namespace

QString OutermostMissingFolder(const QString& folder) {
    const QString resolved = ResolvePath(folder);
    if (resolved.isEmpty())
        return {};
    const QStringList missing = MissingFolders(folder, resolved);
    return missing.isEmpty() ? QString() : missing.front();
}

QString CreateFolderPath(const QString& folder) {
    const QString resolved = ResolvePath(folder);
    if (resolved.isEmpty())
        throw Failure(u"The folder %1 could not be created."_qs.arg(folder));
    const QStringList missing = MissingFolders(folder, resolved);
    try {
        for (const QString& path : missing)
            SuiteFiles().CreateFolder(NativePath(path));
    } catch (const dbf::Error& error) {
        throw Failure(u"The folder %1 could not be created: %2"_qs.arg(folder, ProblemOf(error)));
    }
    return resolved;
}

void SyncFolder(const QString& folder) {
    try {
        // The added dot names an entry inside the folder, so the folder synced is this one and not
        // its parent.
        SuiteFiles().SyncFolderOf(NativePath(ResolvePath(folder)) / ".");
    } catch (const dbf::Error& error) {
        throw Failure(u"The folder %1 could not be written: %2"_qs.arg(folder, ProblemOf(error)));
    }
}

// Takes the path as it stands and follows links, as stat does. The time becomes one number: 2
// seconds and 5 nanoseconds give 2,000,000,005. The cast widens the seconds before they are
// multiplied.
std::optional<FileStamp> StampOfFile(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileStamp{status.st_ino, status.st_size,
                     static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

bool DeleteFile(const QString& path) {
    const QString resolved = ResolvePath(path);
    try {
        SuiteFiles().Remove(NativePath(resolved));
        return true;
    } catch (const dbf::Error&) {
        return false;
    }
}

bool DeleteFolderTree(const QString& folder) {
    // Refused before it is resolved, so an empty name can never lead to a folder being deleted.
    if (folder.isEmpty())
        return false;
    try {
        RemoveTree(SuiteFiles(), NativePath(ResolvePath(folder)));
        return true;
    } catch (const dbf::Error&) {
        return false;
    }
}

QStringList ListFiles(const QString& folder, const QStringList& patterns) {
    return List(folder, patterns, false);
}

QStringList ListFolders(const QString& folder) {
    return List(folder, {}, true);
}
