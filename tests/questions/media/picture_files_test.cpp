/*
 * Saves a picture under a course file name, checks that a failed save leaves the old file whole,
 * and deletes by base name.
 */
#include "questions/media/picture_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/images/pictures.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"

namespace {

TEST(PictureFiles, SavingFallsBackOnTheSourceAndNeverLosesTheOldFile) {
    const QTemporaryDir folder;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The last argument asks for the large version, which puts an L before the extension.
    const QString large = SaveImageFile(picture, folder.filePath(u"0001234.GIF"_qs), {}, true);
    EXPECT_EQ(large, folder.filePath(u"0001234L.GIF"_qs));

    // With neither a picture nor an existing source there is nothing to write, so the call must
    // throw before it touches the target.
    EXPECT_THROW(SaveImageFile({}, large, folder.filePath(u"missing.gif"_qs), false), Failure);
    EXPECT_EQ(LoadPictureFile(large).size(), picture.size());

    // For the WMF name the source file is copied byte for byte instead of the picture being
    // encoded.
    EXPECT_EQ(ReadFileBytes(SaveImageFile(picture, folder.filePath(u"0001234.WMF"_qs), large, false)),
              ReadFileBytes(large));
    // The base name must match in full: 0001234.WMF goes, 0001234L.GIF stays.
    DeleteFilesByBaseName(folder.filePath(u"0001234"_qs));
    EXPECT_EQ(ListFiles(folder.path()), QStringList{large});
}

}  // namespace
