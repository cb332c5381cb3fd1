/*
 * Writes a question's picture under its course name, and removes files that share a base name.
 */
#include "questions/media/picture_files.h"

#include <QFileInfo>

#include "platform/images/pictures.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

QString SaveImageFile(const QImage& picture, QString path, const QString& source, bool large) {
    if (large) {
        const QString extension = QFileInfo(path).suffix();
        // The dot counts with the extension: "7.jpg" has 5 characters, less 3 + 1 gives position 1
        // and "7L.jpg".
        path.insert(path.size() - (extension.isEmpty() ? 0 : extension.size() + 1), u'L');
    }
    try {
        SavePictureFile(picture, path);
    } catch (const Failure&) {
        try {
            CopyFileReplacing(source, path);
        } catch (const Failure&) {
            throw Failure(
                u"Could not save media. Try closing the program and reopening it, or try converting the "
                "images to JPG or GIF format."_qs);
        }
    }
    return path;
}

void DeleteFilesByBaseName(const QString& basePath) {
    const QFileInfo base(ResolvePath(basePath));
    for (const QString& path : ListFiles(base.path())) {
        // The added dot keeps "12.jpg" when the files of "1" are deleted.
        if (QFileInfo(path).fileName().startsWith(base.fileName() + u'.', Qt::CaseInsensitive))
            DeleteFile(path);
    }
}
