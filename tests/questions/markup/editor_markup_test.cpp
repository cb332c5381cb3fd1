/*
 * Checks that question markup survives being opened and saved in the text editor. LoadedAndSaved
 * makes the whole trip, and the tests compare its result with the input, with a listed normal form
 * or with a second trip. Random mixtures of tags and the texts of the sample course go through the
 * same trip as the cases written by hand.
 */
#include "questions/markup/editor_markup.h"

#include <gtest/gtest.h>

#include <random>

#include "database/source/course_source.h"
#include "platform/richtext/text_document.h"
#include "support/printers.h"

namespace {

// The text passes through a real QTextDocument, so anything that the document cannot hold shows up
// as a loss. Both conversions must use the same fonts.
QString LoadedAndSaved(const QString& markup, const EditorSettings& settings = {}) {
    QTextDocument document;
    SetRichText(document, EditorTextFromMarkup(markup, settings), {});
    return MarkupFromEditorText(RichTextOf(document), settings.Fonts);
}

// Saving may spell the markup differently, but it must load as the same text, and saving once more
// must change nothing. For example x<sup>2 becomes x<sup>2</sup>, which then stays.
void ExpectSurvives(const QString& markup) {
    const QString saved = LoadedAndSaved(markup);
    EXPECT_EQ(EditorTextFromMarkup(saved), EditorTextFromMarkup(markup)) << markup.toStdString();
    EXPECT_EQ(LoadedAndSaved(saved), saved);
}

TEST(EditorMarkup, SavesTheseUnchanged) {
    for (const QString& markup : {
             u""_qs,
             u"a\\b {c}\r\n\r\n d\u00A0"_qs,
             u"<B>caps</B> <center>x</center></f1><what><image-c>12</image-c> INDENTED"_qs,
             u"<frac><sup>1</sup><sub>2</sub></frac>"_qs,
             u"<indent>a\r\nb</indent><indent10>c<indentnum>"_qs,
             u"<f3>a<f4>b<f1>\xB0<f2>p\xD2\xE2<f0>c"_qs,
             u"<f2>\xAE<f2>p\xAE<f1>\xB0"_qs,
             u"<b>a\r\n</b>b<u>\r\n</u>c<i>open"_qs,
         })
        EXPECT_EQ(LoadedAndSaved(markup), markup);
}

// Closing tags with nothing to close vanish, a raised run left open is closed, and a lowered run
// nested in a raised one is cut into runs that follow each other. Bold that is still open is
// written again after a font tag.
TEST(EditorMarkup, SavesTheseInTheirNormalForm) {
    const std::pair<QString, QString> cases[] = {
        {u"x<sup>2"_qs, u"x<sup>2</sup>"_qs},
        {u"</sub>a</b>\vb<b>c</b>"_qs, u"ab<b>c"_qs},
        {u"a\xAE 2\xAC\xAC"_qs, u"a<f2>\xAE<f0> 2<f2>\xAC\xAC"_qs},
        {u"<b>a<f2>b"_qs, u"<b>a<f2><b>b"_qs},
        {u"<sup>a<sub>b</sub>c</sup>"_qs, u"<sup>a</sup><sub>b</sub><sup>c</sup>"_qs},
    };
    for (const auto& [markup, saved] : cases)
        EXPECT_EQ(LoadedAndSaved(markup), saved);
    // With the conversion turned off, the arrow's character is saved without font tags around it.
    EXPECT_EQ(LoadedAndSaved(u"a\xAE"_qs, {.ConvertArrows = false}), u"a\xAE"_qs);
}

TEST(EditorMarkup, ShowsIndentsWithTheirMarkers) {
    const RichText text = EditorTextFromMarkup(u"a\r\n<indentnum>b\r\nc</indent>\r\nd");
    EXPECT_EQ(text.Text(), u"a\n<INDENTNUM>b\nc</INDENT>\nd"_qs);
    std::vector<int> indents;
    for (const RichText& paragraph : text.Paragraphs())
        indents.push_back(paragraph.Layout().RightIndent);
    // One value for each of a, b, c and d: the lines that hold the markers are indented as well.
    EXPECT_EQ(indents, (std::vector{0, 1620, 1620, 0}));
}

TEST(EditorMarkup, RandomMarkupSurvives) {
    // The pieces are split at |, so that character cannot be one of them. Tags are drawn without
    // regard to pairs, which gives unclosed, stray and overlapping ones.
    const QStringList pieces =
        u"<b>|</b>|<i>|</i>|<u>|</u>|<sup>|</sup>|<sub>|</sub>|<f0>|<f1>|<f2>|<f3>|<f4>|</f2>|<indent>|<indent10>|"
        "</indent>|<frac>|<keep>|<B>|\r\n| |7|word|\\|{|}|\xAB|\xAE|\xFD|é|€|\t"_qs.split(u'|');
    // The numbers of mt19937 for a given seed are fixed by the standard, and plain remainders keep
    // the mixtures the same with every library, which a standard distribution would not.
    std::mt19937 random(5);
    // Stops after the first round that fails, so the output shows one mixture. A round has 0 to 24
    // pieces, and empty markup is among them.
    for (int round = 0; round < 1000 && !HasFailure(); ++round) {
        QString markup;
        for (auto count = random() % 25; count > 0; --count)
            markup += pieces[static_cast<qsizetype>(random()) % pieces.size()];
        ExpectSurvives(markup);
    }
}

TEST(EditorMarkup, TheSampleCourseSurvives) {
    for (const SourceQuestion& source : SampleCourseSource().Questions) {
        ExpectSurvives(source.Content.Description.Text);
        ExpectSurvives(source.Content.Text);
        for (const QuestionAnswer& answer : source.Content.Answers)
            ExpectSurvives(answer.Text);
    }
}

}  // namespace
