/*
 * Checks where a course's pictures are looked for, how its picture archive is unpacked and when
 * the user is offered the unpacking. The fixture sets up a course whose folder the tests fill with
 * loose and archived pictures one pixel high. The width of a loaded picture then tells which of
 * several files with similar names was chosen.
 */
#include "questions/media/course_pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QWidget>

#include "platform/images/pictures.h"
#include "platform/system/files.h"
#include "questions/media/image_archive.h"
#include "questions/media/lookup_timing.h"
#include "questions/media/ui/archive_extraction.h"
#include "support/modal_script.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace {

class CoursePicturesTest : public testing::Test {
protected:
    /// Each member is a picture of this width, by which a test knows it.
    void WriteArchive(const QString& folder, const std::vector<std::pair<QString, int>>& members) const {
        std::vector<ZipEntry> entries;
        for (const auto& [name, width] : members) {
            // The source file is named after the width and the member after the given name, so
            // members of equal width share one source.
            entries.push_back({name, installation_.ScratchPath(u"%1.png"_qs.arg(width))});
            WritePicture(entries.back().SourcePath, width);
        }
        ASSERT_TRUE(WriteZip(CreateFolderPath(folder) + u'/' + kImageArchiveName, entries, password_));
    }

    static void WritePicture(const QString& path, int width) {
        QImage picture(width, 1, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        SavePictureFile(picture, path);
    }

    // Must stay the first member: the others are initialised from it, in the order in which they
    // are declared.
    TestInstallation installation_{QString()};
    QString folder_ = installation_.Course().Record().Folder;
    QString password_ = installation_.Home().ArchivePassword();
    CoursePictures pictures_{installation_.Course()};
};

// The loose picture of width 9 wins over the archived number 1, although its suffix differs. Asked
// for 2L, the screen gets the large one and print the one without L. Number 3 exists only as large
// and is found as such.
TEST_F(CoursePicturesTest, LooksForLooseThenArchivedThenLarge) {
    WriteArchive(folder_,
                 {{u"0000001.gif"_qs, 1}, {u"0000002L.gif"_qs, 2}, {u"0000002.png"_qs, 3}, {u"0000003L.jpg"_qs, 4}});
    WritePicture(folder_ + u"/0000001.BMP"_qs, 9);
    // Begins like a GIF but holds no picture, so it must end as not found, just like number 5,
    // which has no file.
    WriteFileBytes(folder_ + u"/0000004.gif"_qs, "GIF89a damaged");

    EXPECT_EQ(pictures_.Load(PictureId(1)).width(), 9);
    EXPECT_EQ(pictures_.Load(u"0000002L"_qs).width(), 2);
    EXPECT_EQ(pictures_.LoadForPrint(u"0000002L"_qs).width(), 3);
    EXPECT_TRUE(pictures_.FindImageFile(PictureId(3)).value().Large);
    EXPECT_EQ(pictures_.Load(PictureId(4)), NotFoundPicture());
    EXPECT_EQ(pictures_.Load(PictureId(5)), NotFoundPicture());
}

// Both folders have a picture 0000001. Loading one after the other through the same object would
// show a mix-up if pictures were kept by number alone.
TEST_F(CoursePicturesTest, KeepsThePicturesOfTwoCoursesApart) {
    const QString other = installation_.ScratchPath(u"other"_qs);
    WriteArchive(folder_, {{u"0000001.gif"_qs, 1}});
    WriteArchive(other, {{u"0000001.gif"_qs, 2}});
    EXPECT_EQ(pictures_.Load(PictureId(1)).width(), 1);
    EXPECT_EQ(pictures_.Load(other + u"\\0000001"_qs).width(), 2);
}

TEST_F(CoursePicturesTest, UnpackingMarksLargePicturesAndKeepsLooseOnes) {
    WriteArchive(folder_, {{u"1.gif"_qs, 1}, {u"2L.gif"_qs, 2}, {u"3l.gif"_qs, 3}});
    WritePicture(folder_ + u"/1.GIF"_qs, 9);
    // A wrong password must leave the archive in place, since the next call unpacks it.
    EXPECT_FALSE(ExtractCourseImageArchive(folder_, u"wrong"_qs));
    ASSERT_TRUE(ExtractCourseImageArchive(folder_, password_));

    EXPECT_FALSE(HasImageArchive(folder_));
    // Still 9, the loose file: unpacking must not replace it, even though its suffix is in
    // capitals.
    EXPECT_EQ(pictures_.Load(u"1"_qs).width(), 9);
    EXPECT_EQ(pictures_.Load(u"2"_qs).width(), 2);
    // Only a capital L marks a picture as large, so 3l.gif is unpacked without the marker.
    EXPECT_TRUE(ReadFileBytes(folder_ + u"/2L.gif"_qs).startsWith(kPictureMarker));
    EXPECT_FALSE(ReadFileBytes(folder_ + u"/3l.gif"_qs).startsWith(kPictureMarker));
}

TEST_F(CoursePicturesTest, ASlowLookupOffersToUnpackOnce) {
    // The first member's path leads out of the course folder. It has to be refused without keeping
    // 2.gif from being unpacked.
    WriteArchive(folder_, {{u"../out.gif"_qs, 1}, {u"2.gif"_qs, 2}});
    QWidget window;
    const SlowPictureWatch watch(installation_.Home(), &window);
    // The answers are set up before the lookups are reported, because the messages open during the
    // waits below. Three slow lookups meet a single offer, and the second message reports the
    // refused member.
    ExpectMessage(u"extract all question images"_qs, u"Yes"_qs);
    ExpectMessage(u"Error extracting images from"_qs);
    for (const int seconds : {5, 6, 7}) {
        ReportPictureLookup(std::chrono::seconds(seconds));
        QTest::qWait(1);
    }
    EXPECT_TRUE(HasImageArchive(folder_)) << "one member was refused";
    EXPECT_TRUE(QDir(folder_).exists(u"2.gif"_qs));
    EXPECT_FALSE(QDir(folder_).exists(u"../out.gif"_qs));
}

}  // namespace
