/*
 * Checks both directions between the clipboard and the parts of a question. Pasting takes the
 * clipboard through a split at answer labels into the editors for description, question and
 * answers; copying builds one document from a question's parts. The paste tests share the
 * application's clipboard, so each sets or clears it before pasting.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/images/pictures.h"
#include "platform/system/files.h"
#include "questions/editing/pasted_question.h"
#include "questions/editing/question_document.h"
#include "questions/editing/ui/question_editors.h"
#include "support/modal_script.h"
#include "support/printers.h"
#include "support/project_folders.h"

namespace {

/// The parts as markup between bars, then the number of the correct answer.
QString SplitOf(const QString& markup) {
    const PastedQuestion question = SplitPastedQuestion(EditorTextFromMarkup(markup));
    QStringList parts = {MarkupFromEditorText(question.Description), MarkupFromEditorText(question.Text)};
    for (const RichText& answer : question.Answers)
        parts << MarkupFromEditorText(answer);
    return (parts << QString::number(question.Correct)).join(u'|');
}

TEST(PastedQuestion, SplitsAtAnswerLabels) {
    // Each split shows five answer places, empty ones included. The bold answer b gives 2, and 0
    // stands for none marked. Number labels reach as far as 5, so "6. y" remains text of the fifth
    // answer, while a number before the question, such as "12.", is dropped.
    const std::pair<QString, QString> cases[] = {
        {u"12. Pas-\nsage\n\n<b>Why</b>\nso?\n\nA. a\nb) <b><i>b</b>.</i>\nC: c"_qs,
         u"Passage|<b>Why</b> so?|a|<i>b.|c|||2"_qs},
        {u"Is B) no label (B) yes\nF. more"_qs, u"|Is B) no label||yes F. more||||0"_qs},
        {u"Pick\n1. 3 m\n2.\t4 m\n5. x\n6. y"_qs, u"|Pick|3 m|4 m|||x 6. y|0"_qs},
        {u"Pick\nA one\nB\ttwo"_qs, u"|Pick|one|two||||0"_qs},
        {u"3.\tA car stops.  A bus goes.\nA. x\nB. y"_qs, u"|A car stops.  A bus goes.|x|y||||0"_qs},
        {u"2x + 3 = 7\n(A) 2\n(B) 5"_qs, u"|2x + 3 = 7|2|5||||0"_qs},
        {u"Explain."_qs, u"|Explain.||||||0"_qs},
    };
    for (const auto& [pasted, split] : cases)
        EXPECT_EQ(SplitOf(pasted), split);
}

class PasteEntireQuestionTest : public testing::Test {
protected:
    MarkupEditor description_{{}}, question_{{}}, first_{{}}, second_{{}}, third_{{}};
    QuestionEditors editors_{&description_, &question_, {&first_, &second_, &third_}};
};

TEST_F(PasteEntireQuestionTest, SpreadsAQuestionFromAWordProcessor) {
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(u"text/rtf"_qs, ReadFileBytes(TestSourcePath(u"questions/editing/word_processor_question.rtf"_qs)));
    QGuiApplication::clipboard()->setMimeData(data);

    // The result is the number of the correct answer, counted from 1; in the tests below, 0 means
    // that none is marked and nullopt that nothing was pasted.
    EXPECT_EQ(PasteEntireQuestion(editors_, PasteAs::Formatted), 3);
    EXPECT_EQ(description_.Markup(), u"A student heats H<sub>2</sub>O to 100 °C – “boiling”."_qs);
    EXPECT_EQ(question_.Markup(), u"Which is <i>true</i> when <f2>D<f0>t <f2>\xB3<f0> 5?"_qs);
    EXPECT_EQ(first_.Markup(), u"It freezes"_qs);
    EXPECT_EQ(third_.Markup(), u"It evaporates"_qs);
}

TEST_F(PasteEntireQuestionTest, KeepsWhatThePasteDoesNotCover) {
    description_.SetMarkup(u"Passage"_qs);
    second_.SetMarkup(u"old"_qs);
    QGuiApplication::clipboard()->clear();
    ExpectMessage(u"Nothing to paste!"_qs);
    EXPECT_EQ(PasteEntireQuestion(editors_, PasteAs::Formatted), std::nullopt);
    EXPECT_EQ(second_.Markup(), u"old"_qs);

    QGuiApplication::clipboard()->setText(u"Why?\r\nA. yes"_qs);
    EXPECT_EQ(PasteEntireQuestion(editors_, PasteAs::PlainText), 0);
    EXPECT_EQ(description_.Markup(), u"Passage"_qs);
    // The paste brings just answer A, yet the old answer B is emptied and not kept. The
    // description stays because the paste has none.
    EXPECT_EQ(second_.Markup(), QString());
}

// ® and ¬ have the Latin-1 codes 0xAE and 0xAC, where the Symbol font has arrows, so a mix-up
// would change the shown text.
TEST_F(PasteEntireQuestionTest, KeepsSignsThatShareACodeWithAnArrow) {
    const QString text = u"Is Teflon® → ¬p?"_qs;
    QGuiApplication::clipboard()->setText(text);
    EXPECT_EQ(PasteEntireQuestion(editors_, PasteAs::Formatted), 0);
    EXPECT_EQ(DisplayTextFromMarkup(question_.Markup()).ShownText(), text);
}

TEST(CopyEntireQuestion, LeavesADocumentOnTheClipboard) {
    // The empty second answer is left out, but the third keeps its letter C, which is also what
    // CorrectIndex 2, counted from 0, comes to. A picture character is shown in place of its text.
    const QuestionToCopy question{
        .GroupHeader = kDefaultGroupHeaderSingle,
        .Description = u"<indent>the <b>text</b>.</indent>"_qs,
        .Text = u"<1column><box>Is <frac><sup>1</sup><sub>2</sub></frac></box> <f2>p<f0> <u>or</u> <square>"_qs,
        .Answers = {{{u"<i>yes"_qs}, {}, {u"hidden"_qs, NotFoundPicture()}}},
        .CorrectIndex = 2,
        .Standards = {u"1.1 Ratios"_qs, u"1.2 Circles"_qs}};
    CopyEntireQuestion(question);
    EXPECT_EQ(ClipboardRichText().ShownText(),
              u"Base your answer to the following question on the text.\nIs 1/2 π or ?\n\n(A)  yes\n(C)  \uFFFC\n\n"
              "Correct Answer: C\n\nStandards:\n- 1.1 Ratios\n- 1.2 Circles\n\n\n\n"_qs);
}

}  // namespace
