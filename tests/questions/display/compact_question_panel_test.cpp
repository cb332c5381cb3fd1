/*
 * Lays out a compact question panel on a shown window and checks where its boxes stand, what they
 * say and how they are coloured. One display call fills the question box and then either the
 * answer boxes or the typing area, and a later highlight call marks the response on what that
 * display left. The tests reuse one panel for several displays in a row, so each display must also
 * clear away what the one before it showed. Cutting an expected answer into typed boxes and fixed
 * text is checked apart from the panel, since the typing area's boxes follow from that cut.
 */
#include "questions/display/panel/ui/compact_question_panel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "questions/display/panel/typed_answer.h"
#include "support/windows.h"

namespace {

// A cursor without a selection reports the format of the character before it, so position 1 gives
// the colour of the first character. The box must hold at least one character for that position to
// exist.
QColor ColourOf(const QTextEdit& box) {
    QTextCursor cursor(box.document());
    cursor.setPosition(1);
    return cursor.charFormat().foreground().color();
}

// The weight is compared for equality, so a heavier or a half-bold weight would count as not bold.
bool IsBold(const QTextEdit& box) {
    QTextCursor cursor(box.document());
    cursor.setPosition(1);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

TEST(CompactQuestionPanel, ShowsAnswersInTheirBoxesAndSwitchesToTwoColumnsWhenCramped) {
    CompactQuestionPanel panel({.Size = 12});
    panel.resize(500, 400);
    panel.show();
    panel.DisplayMCQuestion(u"What is 7 times 3?"_qs, {u"21"_qs, u"2<par>2"_qs, u"24"_qs}, 1,
                            CompactQuestionPanel::Columns::One, true);
    EXPECT_EQ(panel.AnswerCount(), 3);
    // The second answer was given as "2<par>2": its paragraph break is dropped and the two parts
    // join as "22", which keeps the answer on one line.
    EXPECT_EQ(panel.AnswerBox(2).toPlainText(), u"22"_qs);
    // A box past the last answer can still be asked for, and it is empty.
    EXPECT_TRUE(panel.AnswerBox(4).toPlainText().isEmpty());
    EXPECT_EQ(panel.QuestionSize(), panel.AnswerSize());
    for (int i = 1; i <= 3; ++i) {
        // bottom() of a QRect is its last row, y + height - 1, so an answer box may begin on the
        // question's last row but no higher.
        EXPECT_GE(panel.AnswerBox(i).y(), panel.QuestionBox().geometry().bottom()) << i;
        EXPECT_LE(panel.AnswerBox(i).geometry().bottom(), panel.height()) << i;
    }
    // The last argument of the display call reveals the right answer. It gets this darker green,
    // not the (0, 255, 0) that marks a response.
    EXPECT_EQ(ColourOf(panel.AnswerBox(1)), QColor(0, 147, 14));
    Screenshot(panel, u"compact-panel"_qs);

    QString longQuestion;
    // 36 sentences of 32 characters make 1,152 characters, too many to leave room for four answers
    // under one another in a 500 by 400 panel.
    for (int i = 0; i < 36; ++i)
        longQuestion += u"A question that runs on and on. "_qs;
    panel.DisplayMCQuestion(longQuestion, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}, 2, CompactQuestionPanel::Columns::One,
                            false);
    // One column was asked for, so this reads back the layout that the panel chose, not the one
    // requested.
    EXPECT_EQ(panel.AnswerColumns(), CompactQuestionPanel::Columns::Two);
    // The third answer heads the second column, so the columns are filled downwards; filled row by
    // row, it would stand under the first.
    EXPECT_GT(panel.AnswerBox(3).x(), panel.AnswerBox(1).x());
    Screenshot(panel, u"compact-panel-two-columns"_qs);

    // An empty answer list must hide the boxes left from the four answers before.
    panel.DisplayMCQuestion(u"Nothing to choose"_qs, {}, 0, CompactQuestionPanel::Columns::One, false);
    EXPECT_TRUE(panel.AnswerBox(1).isHidden());
    // The smaller of the two heights equals the question's own height just when the question is no
    // taller than the panel, so this reads as "at most".
    EXPECT_EQ(panel.QuestionBox().height(), std::min(panel.height(), panel.QuestionBox().height()));
}

TEST(CompactQuestionPanel, MarksAResponseAndReportsClicks) {
    CompactQuestionPanel panel({.Size = 12});
    panel.resize(500, 400);
    panel.show();
    panel.HighlightRightWrongMC(1);  // nothing shown yet
    panel.DisplayMCQuestion(u"Which?"_qs, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}, 4, CompactQuestionPanel::Columns::One,
                            true);
    // The right answer is 4. Choosing 2 turns box 2 red and box 4 green, and choosing 4 turns only
    // box 4 green. A choice outside 1 to 4 marks nothing, not even the right answer. The cases
    // share one panel, so the -1 after the 4 also proves that an earlier mark is taken off again.
    const struct {
        int Chosen;
        std::array<QColor, 4> Colours;
    } cases[] = {{2, {Qt::black, QColor(255, 0, 0), Qt::black, QColor(0, 255, 0)}},
                 {4, {Qt::black, Qt::black, Qt::black, QColor(0, 255, 0)}},
                 {-1, {Qt::black, Qt::black, Qt::black, Qt::black}},
                 {7, {Qt::black, Qt::black, Qt::black, Qt::black}}};
    for (const auto& c : cases) {
        panel.HighlightRightWrongMC(c.Chosen);
        for (int i = 1; i <= 4; ++i) {
            // Answers are numbered from 1 and the array from 0, so box 4 is compared with
            // Colours[3].
            EXPECT_EQ(ColourOf(panel.AnswerBox(i)), c.Colours[static_cast<size_t>(i - 1)]) << c.Chosen << " " << i;
            EXPECT_EQ(IsBold(panel.AnswerBox(i)), c.Colours[static_cast<size_t>(i - 1)] != Qt::black);
        }
    }
    QSignalSpy clicks(&panel, &CompactQuestionPanel::AnswerClicked);
    // A text edit takes its mouse events on its viewport, so a click sent to the box itself would
    // not test what a user does.
    QTest::mouseClick(panel.AnswerBox(3).viewport(), Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.front().front().toInt(), 3);
}

TEST(TypedAnswer, CutsTheExpectedAnswerIntoBoxesAndText) {
    // `values` are what must be typed, box by box, while `pieces` also counts the fixed text:
    // "3.25 cm" has one value but two pieces. The instruction follows from the decimals, two for
    // 3.25 and one, in the singular, for 4.5. A whole number such as "$1,250" loses its sign and
    // comma and gets no instruction. A mixed number gives three boxes: whole, upper and lower.
    struct Case {
        QString expected;
        QStringList values;
        int pieces;
        bool fraction;
        QString instruction;
    };
    const Case cases[] = {
        {u"<answerValue>3.25</answerValue> cm"_qs, {u"3.25"_qs}, 2, false, u"Round your answer to 2 places."_qs},
        {u"x = <answerValue>4.5</answerValue>"_qs, {u"4.5"_qs}, 2, false, u"Round your answer to 1 place."_qs},
        {u"$1,250"_qs, {u"1250"_qs}, 1, false, {}},
        {u"<frac><sup>3</sup><sub>4</sub></frac>"_qs,
         {u"3"_qs, u"4"_qs},
         2,
         true,
         u"Enter your answer in reduced form."_qs},
        {u"2<frac><sup>1</sup><sub>2</sub></frac>"_qs,
         {u"2"_qs, u"1"_qs, u"2"_qs},
         3,
         true,
         u"Enter your answer in reduced form."_qs},
    };
    for (const Case& c : cases) {
        const TypedAnswer answer = CutTypedAnswer(c.expected);
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(answer.Expected(), c.values);
        EXPECT_EQ(static_cast<int>(answer.Pieces.size()), c.pieces);
        EXPECT_EQ(answer.Fraction, c.fraction);
        EXPECT_EQ(answer.Instruction, c.instruction);
    }
    // The text after the box keeps its leading blank, which separates the unit from the box.
    EXPECT_EQ(CutTypedAnswer(u"<answerValue>3.25</answerValue> cm"_qs).Pieces[1].Text, u" cm"_qs);
}

TEST(CompactQuestionPanel, AFreeResponseIsTypedIntoBoxesAndJudged) {
    CompactQuestionPanel panel({.Size = 12});
    panel.resize(600, 420);
    panel.show();
    using Mode = CompactQuestionPanel::FreeResponse;
    // The earlier response "4,7" is cut at its comma: 4 goes into the first box and 7 into the
    // second.
    panel.DisplayFRQuestion(u"What is <frac><sup>6</sup><sub>8</sub></frac> in lowest terms?"_qs,
                            u"<frac><sup>3</sup><sub>4</sub></frac>"_qs, u"4,7"_qs, Mode::Typing);
    // This reference is used through the later displays too, so the panel must refill one typing
    // area and not replace it.
    const QFrame& area = panel.TypingArea();
    ASSERT_FALSE(area.isHidden());
    // bottom() + 1 is the first row below the area, so the area ends flush with the panel's lower
    // edge.
    EXPECT_EQ(area.geometry().bottom() + 1, panel.height());
    EXPECT_GE(area.y(), panel.QuestionBox().geometry().bottom());
    const auto& over = Child<QLineEdit>(area, u"txtTypeMath1"_qs);
    const auto& under = Child<QLineEdit>(area, u"txtTypeMath2"_qs);
    EXPECT_EQ(over.x(), under.x());
    EXPECT_GT(under.y(), over.geometry().bottom());
    const auto& line = Child<QFrame>(area, u"lineFrac"_qs);
    EXPECT_FALSE(line.isHidden());
    // The fraction line lies strictly between the two boxes and touches neither.
    EXPECT_TRUE(line.y() > over.geometry().bottom() && line.y() < under.y());
    EXPECT_EQ(panel.TypedResponses(), (QStringList{u"4"_qs, u"7"_qs}));
    EXPECT_TRUE(panel.AnswerBox(1).isHidden()) << "the correct answer waits for a wrong response";
    // Hidden children are passed over, as a display need not place those that it does not use.
    for (const QWidget* child : area.findChildren<QWidget*>()) {
        if (!child->isHidden()) {
            EXPECT_TRUE(area.rect().contains(child->geometry())) << child->objectName().toStdString();
        }
    }
    Screenshot(panel, u"compact-panel-free-response-fraction"_qs);
    panel.HighlightRightWrongFR(false);
    EXPECT_FALSE(panel.AnswerBox(1).isHidden());
    // The stacked fraction is written with a slash in the line that gives the correct answer.
    EXPECT_TRUE(panel.AnswerBox(1).toPlainText().contains(u"Correct Answer: 3/4"_qs));
    EXPECT_EQ(area.palette().color(QPalette::Window), QColor(128, 0, 0));
    Screenshot(panel, u"compact-panel-free-response-wrong"_qs);

    panel.DisplayFRQuestion(u"How long is the leaf?"_qs, u"<answerValue>3.25</answerValue> cm"_qs, {},
                            Mode::TypingOnly);
    // The instruction comes from the two decimals of 3.25, and the label must have dropped the one
    // about reduced form.
    EXPECT_TRUE(Child<QLabel>(area, u"lblExtraInfo"_qs).text().startsWith(u"Round your answer to 2"_qs));
    const auto& unit = Child<QLabel>(area, u"lblPlayer1InputDecor1"_qs);
    EXPECT_GT(unit.x(), Child<QLineEdit>(area, u"txtTypeMath1"_qs).geometry().right());
    // There is one box now, so the part after the comma has nowhere to go and is dropped.
    panel.SetText(u"3.2,extra"_qs);
    EXPECT_EQ(panel.TypedResponses(), QStringList{u"3.2"_qs});
    Screenshot(panel, u"compact-panel-free-response-units"_qs);

    panel.DisplayFRQuestion(u"Name the gas."_qs, u"oxygen"_qs, {}, Mode::CorrectAnswer);
    EXPECT_TRUE(area.isHidden());
    EXPECT_FALSE(panel.AnswerBox(1).isHidden());
    panel.DisplayFRQuestion(u"Name the gas."_qs, u"oxygen"_qs, {}, Mode::QuestionOnly);
    EXPECT_TRUE(area.isHidden() && panel.AnswerBox(1).isHidden());
    // Going back to multiple choice must put the typing area away and bring out the second answer
    // box, which the free responses did not use.
    panel.DisplayMCQuestion(u"Which?"_qs, {u"a"_qs, u"b"_qs}, 1, CompactQuestionPanel::Columns::One, false);
    EXPECT_TRUE(area.isHidden());
    EXPECT_FALSE(panel.AnswerBox(2).isHidden());
}

}  // namespace
