/*
 * Follows the pictures of generated questions from the table that stores them to the panel that
 * shows them. The table finds a picture by name, a loader built on it hands out images and keeps
 * those it has read, and the markup reader calls such a loader for an image tag and puts one
 * picture character in the tag's place. The tests take these steps one by one, and the last sends
 * a stored question through the whole path.
 */
#include "database/generator_images.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "database/table_files.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/generated/generated_questions.h"
#include "questions/markup/display_markup.h"
#include "support/test_installation.h"
#include "support/windows.h"

// The pictures that generated questions name by <img name="..."/>, kept in one table of the databases folder.

namespace {

// Encodes a plain picture in memory. The tests tell pictures apart by their size, so give each one
// its own. The buffer must be open for writing before the picture is saved into it.
QByteArray PngOf(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(GeneratorImagesTest, FindsTheFirstPictureOfANameInAnyCase) {
    const TestInstallation home;
    const GeneratorImageTable images(home.Home().DatabasesFolder(), home.Home());
    // The sample course brings its own; names are values, so a quote or a bracket in one is harmless.
    ASSERT_TRUE(images.FindByName(u"Square"_qs));
    // The two names differ only in case, and a lookup spelled in a third way must give the row
    // added first, with its name as it was stored. The sizes 4 by 2 and 8 by 8 show whose data
    // came back.
    const int first = images.Add(u"it's [x]"_qs, PngOf({4, 2}, Qt::red));
    const int second = images.Add(u"IT'S [X]"_qs, PngOf({8, 8}, Qt::blue));
    EXPECT_GT(second, first);

    const std::optional<GeneratorImageRow> found = images.FindByName(u"It's [x]"_qs);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Id, first);
    EXPECT_EQ(found->Name, u"it's [x]"_qs);
    EXPECT_EQ(QImage::fromData(images.Data(first).value()).size(), QSize(4, 2));
    // The beginning of a name is not enough; the whole name must match.
    EXPECT_FALSE(images.FindByName(u"it's"_qs));
    EXPECT_FALSE(images.FindByName({}));
    // An id without a row gives an empty optional, not empty bytes.
    EXPECT_FALSE(images.Data(9999));
}

TEST(GeneratorImagesTest, ImageTagsBecomeThePicturesThatTheyName) {
    // Stands in for the table: it knows one picture, "dot", and answers other names with a null
    // image, which is how a loader says that there is none.
    const NamedPictureLoader images = [](const QString& name) {
        return name == u"dot" ? QImage(3, 2, QImage::Format_RGB32) : QImage();
    };
    struct Case {
        QString Markup;
        QString Shown;
    };
    const QChar picture = RichText::kPictureCharacter;
    // The attribute may be in capitals and a blank may precede "/>", but the value needs its
    // quotes. A tag without a usable name becomes a blank, just like one whose picture is missing.
    const Case cases[] = {
        // A picture that is not there leaves its blank; the next tag still becomes its picture.
        {u"A<img name=\"gone\"/>B<img name=\"dot\"/>C"_qs, u"A B"_qs + picture + u" C"_qs},
        {u"<img NAME=\"dot\" />x"_qs, picture + u" x"_qs},
        {u"<img name=dot/>x"_qs, u" x"_qs},
        {u"<img class=\"dot\"/>x"_qs, u" x"_qs},
        // Without a closing "/>" the tag stays as it was written.
        {u"<b>x</b><img name=\"dot\">"_qs, u"x<img name=\"dot\">"_qs},
    };
    for (const Case& check : cases) {
        const RichText shown = DisplayTextFromMarkup(check.Markup, {.GeneratorImages = images});
        EXPECT_EQ(shown.Text(), check.Shown) << check.Markup.toStdString();
    }
    const RichText shown = DisplayTextFromMarkup(u"<img name=\"dot\"/>"_qs, {.GeneratorImages = images});
    // The picture hangs on the style of its character, here the first, and must exist before its
    // size is read.
    ASSERT_TRUE(shown.StyleAt(0).Picture);
    EXPECT_EQ(shown.StyleAt(0).Picture->Size, QSizeF(3, 2));
    // Displays that do not show generated questions leave the tag as text.
    EXPECT_EQ(DisplayTextFromMarkup(u"<img name=\"dot\"/>"_qs).Text(), u"<img name=\"dot\"/>"_qs);
    EXPECT_EQ(ImageNameFromTag(u"<img name=\"a b\"/>"), u"a b"_qs);
    // The name is found by the text name=" even at the end of a longer attribute, so filename="a"
    // gives "a" while class="dot" above gives nothing.
    EXPECT_EQ(ImageNameFromTag(u"<img filename=\"a\"/>"), u"a"_qs);
    // Without "/>" the tag is not complete and yields an empty name.
    EXPECT_EQ(ImageNameFromTag(u"<img name=\"a\""), QString());
}

TEST(GeneratorImagesTest, AreReadOnceAndAMissingTableMeansNoPictures) {
    const TestInstallation home;
    const NamedPictureLoader images = GeneratorImagesOf(home.Home());
    // Asking once before the files are deleted makes the loader keep this picture; the checks
    // below depend on that order.
    const QImage square = images(u"square"_qs);
    ASSERT_FALSE(square.isNull());

    // What was read stays, and what the table no longer has is simply not there.
    for (const QString& file : TableFiles(home.Home().DatabasesFolder(), u"images"_qs))
        ASSERT_TRUE(DeleteFile(file));
    // Served from what the loader kept, and found there in any case, as the name was first asked
    // for in small letters.
    EXPECT_EQ(images(u"SQUARE"_qs), square);
    // This one was not asked for before the deletion, so it shows that pictures are read one at a
    // time when needed, not all when the loader is made.
    EXPECT_TRUE(images(u"hexagon"_qs).isNull());
    // A new loader has kept nothing and finds no table, so even the square is gone.
    EXPECT_TRUE(GeneratorImagesOf(home.Home())(u"square"_qs).isNull());
    EXPECT_FALSE(PathExists(TableFilePath(home.Home().DatabasesFolder(), u"images"_qs))) << "Reading made a table";
}

TEST(GeneratorImagesTest, AGeneratedQuestionInTheGamesPanelShowsItsPicture) {
    const TestInstallation home;
    // The tag comes first in the question, so the shown text must begin with the picture
    // character.
    const GeneratedProblem problem{.Question = u"<img name=\"hexagon\"/><par>What is the perimeter?"_qs,
                                   .Answers = {u"12 cm"_qs, u"18 cm"_qs, u"24 cm"_qs, u"30 cm"_qs},
                                   .CorrectAnswer = 2};
    // The question is stored in the course and read back by its id below, so its markup must also
    // survive the question bank.
    const QuestionId id = CreateGeneratedQuestion(home.Course(), MathActivityId(4), problem, 65, kUserMadeIdRange);
    QuestionPanel panel;
    panel.SetOptions(DisplayOptionsOf(home.Course()));
    panel.resize(800, 500);
    panel.show();
    PanelSession session;
    (void)LoadQuestionIntoPanel(panel, session, home.Course().Bank().Get(id), {}, CoursePictures(home.Course()),
                                PanelStatus::AllAnswers());
    const QString shown = panel.Text().document()->toPlainText();
    EXPECT_TRUE(shown.startsWith(RichText::kPictureCharacter)) << shown.toStdString();
    // The check at the start would miss a tag left as text further on, so the whole text is
    // searched.
    EXPECT_FALSE(shown.contains(u"<img"_qs));
    Screenshot(panel, u"generated_picture_in_panel"_qs);
}

}  // namespace
