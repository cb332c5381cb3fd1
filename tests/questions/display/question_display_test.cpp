/*
 * Follows a question on its way to the screen or the page: QuestionMarkup turns it and its options
 * into one markup string, and the fitting functions, MarkupView and DisplayMarkup lay such a
 * string out in a QTextDocument. The markup is compared letter by letter, the layouts by their
 * size and height, and the fonts by the family read back from the document.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTextCursor>

#include "platform/fonts/font_maps.h"
#include "platform/richtext/text_document.h"
#include "questions/display/course_display.h"
#include "questions/display/markup_document.h"
#include "questions/display/question_markup.h"
#include "questions/display/ui/markup_view.h"
#include "support/printers.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

Question ThreeChoices() {
    Question question;
    question.Description.Text = u"the map below. "_qs;
    question.Text = u"Which? "_qs;
    question.Answers = {{{u"a"_qs}, {u"<b>b</b><f2>p"_qs}, {u"c"_qs}}};
    // Counted from zero, so b is the correct answer.
    question.CorrectIndex = 1;
    return question;
}

TEST(QuestionMarkup, OrdersAndMarksTheAnswers) {
    // Order 321 puts c first, and the limit of two drops a. The answer marks number the places
    // shown, so b gets mark 2. To keep all of b bold, its own closing tag goes and the bold is
    // opened again after the font change.
    EXPECT_EQ(QuestionMarkup(ThreeChoices(), {.AnswerOrder = u"321"_qs,
                                              .Answers = AnswerDisplay::CorrectInBold,
                                              .MostAnswers = 2,
                                              .SharesDescription = true}),
              u"Base your answer on the map below. \r\nWhich?<par><plain><answer1>c"
              "<par><plain><b><answer2><b>b<f2><b>p"_qs);
}

TEST(QuestionMarkup, FollowsThePictureAndHidesDictation) {
    Question question = ThreeChoices();
    question.Description.Picture = PictureId(4);
    QuestionMarkupOptions options{.Answers = AnswerDisplay::Hidden, .Placement = PicturePlacement::Right};
    EXPECT_EQ(QuestionMarkup(question, options), u"the map to the right.\r\nWhich?<par>\r\n . . . "_qs);

    // Neither spoken text may show: the passage gives way to the heading, and the question keeps
    // only what follows its spoken part. With no answers it ends as a free response.
    question.Description = {u"Listen: <speak>secret</speak>"_qs};
    question.Text = u"<speak>more</speak>Spell it."_qs;
    question.Answers = {};
    options.HideDictation = true;
    EXPECT_EQ(QuestionMarkup(question, options),
              u"<b>Listening Question:</b>\r\nSpell it.\r\n . . .  (Free Response)"_qs);
}

TEST(MarkupDocument, FindsTheLargestSizeThatFits) {
    QTextDocument document;
    const QString markup = QuestionMarkup(ThreeChoices());
    const QSizeF area(400, 200);
    const int size = ShrinkMarkupToFit(document, markup, {}, area, 96);
    EXPECT_LE(document.size().height(), area.height());
    // A result of 0 means that no size from the first to the last fits, which proves that the size
    // found above is the largest.
    EXPECT_EQ(FitFontSize(document, markup, {}, area, size + 1, 96), 0);
    EXPECT_EQ(FitFontSize(document, markup, {}, area, 14, 10), 14);
    // Sizes stop at 12 even where the area is far too small, so the result alone does not prove
    // that the text fits.
    EXPECT_EQ(ShrinkMarkupToFit(document, markup, {}, {50, 20}, 96), 12);
    EXPECT_EQ(document.toPlainText().mid(FindMark(document, 3)), u"3) c"_qs);
}

TEST(MarkupView, GrowsItsTextWithItsSize) {
    const TestInstallation installation;
    MarkupView view(DisplayOptionsOf(installation.Course()));
    // A \x escape takes in every hex digit that follows, so the space before CO and the tag before
    // ABC are needed to end theirs.
    view.SetMarkup(
        u"<center><b>Burning methane</b></center>\r\n"
        "<indent>CH<sub>4</sub> + 2 O<sub>2</sub> \xAE CO<sub>2</sub>, <f2>D<f0>H <f2>\xA3<f0> 10<sup>3</sup> "
        "<f1>\xF0 \xCA<f0>ABC</indent><image-c>9999</image-c> Which is <u>not</u> <i>true</i>?"
        "<par><plain><answer1>It takes <frac><sup>1</sup><sub>2</sub></frac> mole, which is an answer so long that it "
        "has to run on under its own text.<par><plain><b><answer2><f2>2pr \xD6\xE5\xCE\xDE<f0>"_qs);
    view.FitUpTo(60);
    view.resize(500, 330);
    ShowWindow(view);
    const int small = view.ShownSize();
    view.resize(760, 520);
    QCoreApplication::processEvents();
    EXPECT_GT(view.ShownSize(), small);
    EXPECT_LE(view.document()->size().height(), view.viewport()->height());
    Screenshot(view, u"markup_view"_qs);
}

}  // namespace

namespace {

/// The first family of the text at the first place where `text` stands in the document.
QString FamilyAt(const QTextDocument& document, const QString& text) {
    const QTextCursor found = document.find(text);
    if (found.isNull())
        return {};
    QTextCursor at(found);
    // A cursor's charFormat is that of the character before it, so it has to stand one past the
    // start to read the first letter.
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat().fontFamilies().toStringList().value(0);
}

// On the class's screen a question reads in the family of everything else there; the printed page keeps its serif, and
// a font that the markup names stays the question's own.
TEST(ScreenDisplay, PlainTextIsDrawnInTheProgramsFamilyAndNamedFontsStay) {
    const TestInstallation installation;
    const QString markup = u"Which gas do plants take in? <f2>abc<f0> then plain"_qs;
    QTextDocument screen;
    DisplayMarkup(screen, markup, ScreenDisplayOptionsOf(installation.Course()));
    EXPECT_EQ(FamilyAt(screen, u"Which gas"_qs), QApplication::font().family());
    EXPECT_EQ(FamilyAt(screen, u"then plain"_qs), QApplication::font().family());
    QTextCursor sign(&screen);
    // The match ends just before abc; one further on, the cursor reads the format of the a.
    sign.setPosition(screen.find(u"in? "_qs).selectionEnd() + 1);
    EXPECT_EQ(sign.charFormat().fontFamilies().toStringList().value(0), DrawingFamilies(kSymbolFontName).value(0));
    QTextDocument printed;
    DisplayMarkup(printed, markup, DisplayOptionsOf(installation.Course()));
    EXPECT_EQ(FamilyAt(printed, u"Which gas"_qs), DrawingFamilies(u"Times New Roman"_qs).value(0));
}

}  // namespace
