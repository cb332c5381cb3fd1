/*
 * Checks how line breaks are counted in markup and how picture tags in rich text become pictures
 * shown at half their pixel size, read from a temporary course folder.
 */
#include "questions/display/tagged_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "questions/media/course_pictures.h"

namespace {

TEST(CountLineBreaks, CountsBothKinds) {
    EXPECT_EQ(CountLineBreaks(u""), 0);
    EXPECT_EQ(CountLineBreaks(u"a<par>\r\nb"), 2);
    EXPECT_EQ(CountLineBreaks(u"a\r\nb<par>c\r\n\r\n"), 4);
    // A lone carriage return, a lone line feed and an unclosed tag count for nothing.
    EXPECT_EQ(CountLineBreaks(u"a\rb\nc<par"), 0);
}

TEST(InsertTaggedPictures, ReplacesEachRegionByItsPictureAtHalfSize) {
    QTemporaryDir course;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Id 12 is found under its number padded to seven digits.
    ASSERT_TRUE(picture.save(course.filePath(u"0000012.png"_qs)));
    const CoursePictures pictures(PicturePlaces{course.path()});

    const RichText shown = InsertTaggedPictures(
        RichText(u"A<image-c>12</image-c>B<image-l>99</image-l>C<image-r>0</image-r>D<image-r>12</image-r>"_qs),
        pictures);
    // The missing picture 99 leaves a blank; id 0 ends the work on its tag and stays, with the one after it.
    EXPECT_EQ(shown.Text(),
              u"A"_qs + RichText::kPictureCharacter + u"B C<image-r>0</image-r>D<image-r>12</image-r>"_qs);
    // The picture stands at index 1, right after A, and 40 by 20 pixels become 20 by 10.
    ASSERT_TRUE(shown.StyleAt(1).Picture);
    EXPECT_EQ(shown.StyleAt(1).Picture->Size, QSizeF(20, 10));
}

}  // namespace
