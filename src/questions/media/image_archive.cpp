/*
 * Unpacks a course's image archive into the course folder and then deletes the archive. Members
 * are written one by one, and a ZipResult without an error stands for success. The archive goes
 * only after a run without failures, so a failed or cancelled one can be repeated.
 */
#include "questions/media/image_archive.h"

#include <QFileInfo>

#include "platform/images/pictures.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

ZipResult ExtractMember(ZipReader& archive, const QString& member, const QString& folder) {
    // A member name with a folder in it could put the file elsewhere.
    if (!IsBareFileName(member))
        return {u"\"%1\" does not belong in the course folder."_qs.arg(member)};
    const QString path = ResolvePath(folder, member);
    // A loose file that is already there is kept, so a repeated run also skips what an earlier one
    // wrote.
    if (QFileInfo(path).isFile())
        return {};
    std::optional<QByteArray> bytes = archive.Read(member);
    if (!bytes)
        return {archive.Error()};
    // The base name of 0001234L.gif ends in "L", so its bytes get the marker in front, unless the
    // member already carries it.
    if (QFileInfo(member).completeBaseName().endsWith(u'L') && !bytes->startsWith(kPictureMarker))
        bytes->prepend(kPictureMarker);
    try {
        WriteFileBytes(path, *bytes);
    } catch (const Failure& failure) {
        return {MessageOf(failure)};
    }
    return {};
}

ZipResult ExtractMembers(ZipReader archive, const QString& folder, const ZipProgress& progress) {
    if (!archive.IsOpen())
        return {archive.Error()};
    const QStringList members = archive.Members();
    ZipResult outcome;
    for (int done = 0; done < members.size(); ++done) {
        if (progress && !progress(members[done], done, static_cast<int>(members.size())))
            return {u"Extracting was cancelled."_qs};
        const ZipResult result = ExtractMember(archive, members[done], folder);
        // The first failure is the one reported, and the remaining members are still extracted.
        if (outcome)
            outcome = result;
    }
    return outcome;
}

}  // namespace

bool HasImageArchive(const QString& courseFolder) {
    // An empty folder would otherwise lead to a path in the root.
    return !courseFolder.isEmpty() && PathExists(courseFolder + u'/' + kImageArchiveName);
}

ZipResult ExtractCourseImageArchive(const QString& courseFolder, const QString& password, const ZipProgress& progress) {
    if (!HasImageArchive(courseFolder))
        return {};
    const QString archive = ResolvePath(courseFolder, kImageArchiveName);
    // The reader is gone when this statement ends, before the archive is deleted.
    ZipResult result = ExtractMembers(ZipReader(archive, password), courseFolder, progress);
    if (result && !DeleteFile(archive))
        result.Error = u"%1 cannot be deleted."_qs.arg(archive);
    return result;
}
