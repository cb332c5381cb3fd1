#include "platform/system/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>

#include "platform/system/failure.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

constexpr qint64 kCopyBlockSize = 1 << 20;

Failure CannotRead(const QString& path, const QString& reason) {
    return Failure(u"The file %1 could not be read: %2"_qs.arg(path, reason));
}

Failure CannotWrite(const QString& path, const QString& reason) {
    return Failure(u"The file %1 could not be written: %2"_qs.arg(path, reason));
}

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

bool Sync(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Some network and removable file systems cannot sync a folder.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    ::close(descriptor);
    return synced;
}

bool Rename(const QString& source, const QString& target) {
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

/// Lets `write` fill a temporary file, which then takes the place of `path`.
template <typename Write>
void Replace(const QString& path, Write&& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.flush())
        throw CannotWrite(path, file.errorString());
    // QSaveFile syncs too, but does not tell when that fails.
    if (::fsync(file.handle()) != 0 && errno != EINVAL)
        throw CannotWrite(path, qt_error_string());
    if (!file.commit())
        throw CannotWrite(path, file.errorString());
    SyncFolder(FolderOf(path));
}

bool IsSameFile(const QString& first, const QString& second) {
    return QFileInfo::exists(first) && QFileInfo(first).canonicalFilePath() == QFileInfo(second).canonicalFilePath();
}

QStringList List(const QString& folder, const QStringList& patterns, QDir::Filters filters) {
    if (folder.isEmpty())
        return {};
    const QDir directory(ResolvePath(folder));
    QStringList paths = directory.entryList(patterns, filters | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (QString& path : paths)
        path = directory.filePath(path);
    return paths;
}

}  // namespace

QByteArray ReadFileBytes(const QString& path) {
    QFile file(ResolvePath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw CannotRead(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CannotRead(path, file.errorString());
    return bytes;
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
    Replace(ResolvePath(path), [&](QIODevice& file) { return file.write(bytes.data(), bytes.size()) == bytes.size(); });
}

QString ReadTextFile(const QString& path) {
    return FromWindows1252(ReadFileBytes(path));
}

void WriteTextFile(const QString& path, const QString& text) {
    WriteFileBytes(path, ToWindows1252(WithCrLf(text)));
}

void CopyFileReplacing(const QString& source, const QString& target) {
    QFile input(ResolvePath(source));
    if (!input.open(QIODevice::ReadOnly))
        throw CannotRead(source, input.errorString());
    const QString resolvedTarget = ResolvePath(target);
    if (IsSameFile(input.fileName(), resolvedTarget))
        return;

    Replace(resolvedTarget, [&](QIODevice& output) {
        while (!input.atEnd()) {
            const QByteArray block = input.read(kCopyBlockSize);
            if (block.isEmpty())
                throw CannotRead(source, input.errorString());
            if (output.write(block) != block.size())
                return false;
        }
        return true;
    });
}

void MoveFileReplacing(const QString& source, const QString& target) {
    const QString from = ResolvePath(source);
    const QString to = ResolvePath(target);
    if (!Sync(from))
        throw CannotRead(source, qt_error_string());
    if (IsSameFile(from, to))
        return;
    if (Rename(from, to)) {
        SyncFolder(FolderOf(to));
        return;
    }
    if (errno != EXDEV)
        throw CannotWrite(target, qt_error_string());
    CopyFileReplacing(from, to);
    if (!DeleteFile(from))
        throw Failure(u"The program was unable to delete the file: "_qs + source);
}

void CopyFolder(const QString& source, const QString& target) {
    if (!QFileInfo(ResolvePath(source)).isDir())
        throw Failure(u"The folder %1 does not exist."_qs.arg(source));
    const QStringList subfolders = ListFolders(source);
    const QDir folder(CreateFolderPath(target));
    for (const QString& file : ListFiles(source))
        CopyFileReplacing(file, folder.filePath(QFileInfo(file).fileName()));
    for (const QString& subfolder : subfolders)
        CopyFolder(subfolder, folder.filePath(QFileInfo(subfolder).fileName()));
}

void RenameFolder(const QString& source, const QString& target) {
    const QString to = ResolvePath(target);
    if (!Rename(ResolvePath(source), to))
        throw Failure(u"The folder %1 could not be renamed to %2: %3"_qs.arg(source, target, qt_error_string()));
    SyncFolder(FolderOf(to));
}

void CreateWholeFolder(const QString& folder, const std::function<void(const QString& draft)>& fill) {
    if (!IsMissingOrEmptyFolder(folder))
        throw Failure(u"The folder %1 is not empty."_qs.arg(folder));
    const QFileInfo given(ResolvePath(folder));
    const QString target = given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
    const QTemporaryDir scratch(CreateFolderPath(FolderOf(target)) + u"/.new-XXXXXX"_qs);
    if (!scratch.isValid())
        throw Failure(u"The folder %1 could not be created: %2"_qs.arg(folder, scratch.errorString()));

    // One level down, the draft gets ordinary permissions, and nothing that scans the parent takes it for finished.
    const QString draft = CreateFolderPath(scratch.filePath(u"draft"_qs));
    fill(draft);
    RenameFolder(draft, target);
}

bool IsMissingOrEmptyFolder(const QString& folder) {
    const QFileInfo info(ResolvePath(folder));
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    return !info.exists() || (info.isDir() && QDir(info.filePath()).isEmpty(everything));
}

QString CreateFolderPath(const QString& folder) {
    const QString resolved = ResolvePath(folder);
    if (resolved.isEmpty() || !QDir().mkpath(resolved))
        throw Failure(u"The folder %1 could not be created."_qs.arg(folder));
    return resolved;
}

void SyncFolder(const QString& folder) {
    if (!Sync(ResolvePath(folder)))
        throw Failure(u"The folder %1 could not be written: %2"_qs.arg(folder, qt_error_string()));
}

bool DeleteFile(const QString& path) {
    const QString resolved = ResolvePath(path);
    return !QFileInfo::exists(resolved) || QFile::remove(resolved);
}

bool DeleteFolderTree(const QString& folder) {
    // To QDir an empty path is the current folder.
    return !folder.isEmpty() && QDir(ResolvePath(folder)).removeRecursively();
}

QStringList ListFiles(const QString& folder, const QStringList& patterns) {
    return List(folder, patterns, QDir::Files);
}

QStringList ListFolders(const QString& folder) {
    return List(folder, {}, QDir::Dirs | QDir::NoDotAndDotDot);
}
