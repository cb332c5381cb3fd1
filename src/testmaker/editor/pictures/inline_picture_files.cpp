/*
 * Writes pictures for a text at once and remembers their paths until Keep or Discard settles their
 * fate.
 */
#include "testmaker/editor/pictures/inline_picture_files.h"

#include <QDir>

#include "database/course_database.h"
#include "exams/picture_writer.h"
#include "platform/system/files.h"

PictureId InlinePictureFiles::Add(const PendingPicture& picture) {
    std::optional<PendingPicture> pending = picture;
    PictureId id;
    DraftPictureWriter writer(course_);
    writer.Prepare(pending, id);
    writer.PutInPlace();
    writer.Finish();
    // Noted only after Finish, so a throw above adds no paths.
    for (const auto& [ending, bytes] : picture.Files)
        files_ << QDir(course_.Folder()).filePath(id.Key() + ending);
    return id;
}

void InlinePictureFiles::Discard() {
    // The list is emptied first, so the destructor finds nothing left after an earlier Discard.
    for (const QString& path : std::exchange(files_, {}))
        DeleteFile(path);
}
