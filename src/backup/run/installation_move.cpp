/*
 * Moves an installation by merging its program and user folders into a new target, and finds a
 * course's counterpart in another installation. The checks come before the first move, so a
 * refused call moves no files.
 */
#include "backup/run/installation_move.h"

#include <QDir>

#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

void MoveFolderTree(const QString& source, const QString& target) {
    CreateFolderPath(target);
    const QDir folder(ResolvePath(source));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString moved = target + u'/' + entry.fileName();
        if (!entry.isDir())
            MoveFileReplacing(entry.filePath(), moved);
        else if (entry.isSymLink())
            RenameFolder(entry.filePath(), moved);
        else
            MoveFolderTree(entry.filePath(), moved);
    }
}

}  // namespace

void MigrateInstallation(const QString& programFiles, const QString& target, const QString& userContent) {
    if (programFiles.isEmpty() || target.isEmpty() || !PathExists(programFiles))
        throw Failure(u"Invalid ProgramFilesPath or TargetPath parameter."_qs);
    if (PathExists(target)) {
        WriteTextFile(programFiles + u"/Install.abort"_qs, u"ABORT\n"_qs);
        throw Failure(u"Error, the destination path already exists."_qs);
    }

    // The user's folder comes last, so its files replace those of the same name. An empty
    // `userContent` is dropped.
    QStringList sources{programFiles, userContent};
    sources.removeAll(QString());
    for (const QString& source : sources) {
        if (IsInsideFolder(target, source))
            throw Failure(u"The folder \"%1\" cannot be moved into itself."_qs.arg(source));
    }
    for (const QString& source : sources)
        MoveFolderTree(source, target);
}

QString SameCourseFolderIn(const QString& programFolder, const QString& courseFolder) {
    // "/srv/old/Data/Zorvane/Math/Algebra" yields "Data/Zorvane/Math/Algebra". A closing slash
    // would count as one of the four parts.
    return ResolvePath(programFolder, courseFolder.section(u'/', -4));
}
