/*
 * Copies loose pictures over those of the course, and merges image archives member by member where
 * the course already has one of the same name. The source folder is only read. If a merge cannot
 * be complete, the source archive is put beside the course's one, so no picture is lost.
 */
#include "backup/upgrade/moved_pictures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/scratch_files.h"
#include "platform/system/zip_archive.h"

namespace {

/// False when one of the two, or a member that is needed, cannot be read.
bool AddMissingMembers(const QString& source, const QString& target, const QString& password) {
    ZipReader from(source, password);
    const ZipReader present(target, password);
    if (!from.IsOpen() || !present.IsOpen())
        return false;
    // Has to live until AddToZip is done, which reads the members from the files in it.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw Failure(u"A work folder could not be created: "_qs + scratch.errorString());

    bool whole = true;
    std::vector<ZipEntry> entries;
    for (const QString& member : from.Members()) {
        if (present.Contains(member))
            continue;
        if (const std::optional<QByteArray> bytes = from.Read(member)) {
            // The files are named "0", "1" and so on, by the count before the entry is added, so a
            // member's own name need not be valid as a file name.
            entries.push_back({member, scratch.filePath(QString::number(entries.size()))});
            WriteScratchFile(entries.back().SourcePath, *bytes);
        } else {
            // The remaining members are still added; the caller learns from the result that
            // something is missing.
            whole = false;
        }
    }
    if (const ZipResult result = entries.empty() ? ZipResult() : AddToZip(target, entries, password); !result)
        throw Failure(result.Error);
    return whole;
}

}  // namespace

void CopyMovedPictures(const QString& source, const QString& course, const QString& archivePassword) {
    const auto placeOf = [&](const QString& file) { return ResolvePath(course, QFileInfo(file).fileName()); };
    for (const QString& picture : ListFiles(source, u"*.gif *.jpg *.bmp *.png *.pcx *.wmf *.equ"_qs.split(u' ')))
        CopyFileReplacing(picture, placeOf(picture));
    for (const QString& archive : ListFiles(source, {u"*.eia"_qs})) {
        const QString target = placeOf(archive);
        if (!PathExists(target))
            CopyFileReplacing(archive, target);
        else if (!AddMissingMembers(archive, target, archivePassword))
            CopyFileReplacing(archive, target + u".bak"_qs);
    }
}
