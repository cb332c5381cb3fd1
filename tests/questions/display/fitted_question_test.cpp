/*
 * Writes questions and their answers as markup, fits them into text controls and checks the
 * laid-out result. The markup tests compare strings, the fitting test resizes one control, and the
 * panel tests look up where each answer landed in the document. Those positions then serve to aim
 * clicks and to judge whether the answer bars and the overlays for right and wrong answers stand
 * where they should. A display also records in the session whether it was a free response, which
 * is the case for a single answer or none.
 */
#include "questions/display/panel/ui/fitted_question.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "platform/richtext/text_document.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/question_panel.h"
#include "support/printers.h"
#include "support/windows.h"

namespace {

// Answers are numbered from 1, so with this list a correct answer of 2 means "green".
const QStringList kFour{u"red"_qs, u"green"_qs, u"blue"_qs, u"yellow"_qs};

TEST(FittedQuestionTest, WritesTheAnswersTwoToALine) {
    struct Case {
        const char* what;
        QString markup;
        QString expected;
    };
    // The first answer of a pair ends with a blank in the panel and a tab in the grid, the second
    // with <par>, so an odd last answer keeps its blank or tab. A single answer is a model answer,
    // left out until it is shown as correct. In the fifth-answer case both sides are cut to 17
    // characters: "<plain><answer5>pink " has 21, so "in><answer5>pink " is compared.
    const Case cases[] = {
        {"panel, correct shown", DisplayQuestionMarkup(u"Q"_qs, kFour, 2, true),
         u"Q<par><plain><answer1>red <plain><b><answer2>green<par><plain><answer3>blue <plain><answer4>yellow<par>"_qs},
        {"panel, fifth answer ends with a blank",
         DisplayQuestionMarkup(u"Q"_qs, kFour + QStringList{u"pink"_qs}, 2, false).right(17),
         u"<answer5>pink "_qs.prepend(u"<plain>"_qs).right(17)},
        {"panel, free response", DisplayQuestionMarkup(u"Q"_qs, {u"model"_qs}, 1, false), u"Q<par>"_qs},
        {"panel, one answer shown correct", DisplayQuestionMarkup(u"Q"_qs, {u"model"_qs}, 1, true),
         u"Q<par><plain><b><answer1>model "_qs},
        {"grid, three answers end with a tab", AnswerGridMarkup(u"T"_qs, kFour.mid(0, 3), 0),
         u"T<par><par><plain><answer1>red\t<plain><answer2>green<par><plain><answer3>blue\t"_qs},
        {"grid, highlighted in bold", AnswerGridMarkup(u"T"_qs, kFour.mid(0, 2), 2),
         u"T<par><par><plain><answer1>red\t<plain><b><answer2>green<par>"_qs},
        {"grid, no answers", AnswerGridMarkup(u"T"_qs, {}, 0), u"T<par><par><answer1> <par> <par>"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.markup, c.expected) << c.what;
}

TEST(FittedQuestionTest, FitsTheLargestSizeAndKeepsTheScroll) {
    QTextEdit control;
    // With the bar off, the viewport keeps its width whether or not the text overflows, so the
    // fits are measured on the same width.
    control.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const DisplayOptions options{.Size = 19};
    // 80 times 25 characters is 2,000, far more than a 400 by 200 box holds.
    const QString longText = QString(u"Many words fill the box. "_qs).repeated(80);
    control.resize(400, 200);
    EXPECT_EQ(FitQuestionFontSize(control, 60, longText, options), 19) << "the display size when nothing fits";
    control.verticalScrollBar()->setValue(120);
    // The text differs from the last by one word, so the control has to be filled anew, and
    // filling it would by itself lose the reader's place.
    FitQuestionFontSize(control, 60, longText + u"More."_qs, options);
    EXPECT_EQ(control.verticalScrollBar()->value(), 120);

    // The same question is fitted into two boxes: the larger box must give a larger size, and both
    // must beat the display size of 19, which is also what a failed fit returns.
    const int small = FitQuestionFontSize(control, 60, u"Which planet is largest?"_qs, options);
    control.resize(800, 400);
    const int large = FitQuestionFontSize(control, 60, u"Which planet is largest?"_qs, options);
    EXPECT_GT(small, 19);
    EXPECT_GT(large, small);
    EXPECT_LE(large, 60);
    EXPECT_LE(control.document()->size().height(), control.viewport()->height());
    // So short a text would fit at more than 30 in this box, so the result is the limit itself.
    EXPECT_EQ(FitQuestionFontSize(control, 30, u"Short."_qs, options), 30) << "never above the largest";
}

// Gives each test its own shown panel and a fresh session, so overlays, bars and the free-response
// flag do not carry over from one test to another.
class PanelDisplayTest : public ::testing::Test {
protected:
    PanelDisplayTest() {
        panel_.SetOptions({.Size = 19});
        panel_.resize(800, 600);
        panel_.show();
    }
    QuestionPanel panel_;
    PanelSession session_;
};

TEST_F(PanelDisplayTest, DisplayQuestionPutsTwoAnswersOnALineAndFindsThem) {
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        panel_.resize(screen);
        panel_.DisplayQuestion(session_, u"Which colour do plants use least for photosynthesis?"_qs, kFour, 2, true,
                               DisplayLabelStyle::Letter);
        const QTextDocument& document = *panel_.Text().document();
        const QPointF first = AnswerPoint(document, 1), second = AnswerPoint(document, 2),
                      third = AnswerPoint(document, 3);
        // Positions are fractions of a pixel, so a difference of up to 1 still counts as the same
        // line.
        EXPECT_NEAR(first.y(), second.y(), 1) << "answers 1 and 2 share a line";
        EXPECT_GT(second.x(), first.x());
        EXPECT_GT(third.y(), first.y());
        EXPECT_FALSE(panel_.Scrolls());
        EXPECT_LE(document.size().height(), panel_.height());
        // A size above the display's 19 shows that the text was enlarged to fill the panel, not
        // left at the fallback.
        EXPECT_GT(panel_.FontSize(), 19);
        EXPECT_TRUE(document.toPlainText().contains(u"B) green"_qs));
        // Five bars are enabled for four answers, so the count may exceed the answers shown.
        panel_.EnableAnswerBars(5);
        EXPECT_TRUE(panel_.AnswerBarsEnabled());
        const QWidget& left = Child(panel_, u"answerBar1"_qs);
        const QWidget& right = Child(panel_, u"answerBar2"_qs);
        EXPECT_EQ(left.y(), right.y());
        EXPECT_GT(right.x(), left.x() + 20) << "the left answer's bar shows beside the right one's";
        Screenshot(panel_, u"panel-display-question-%1"_qs.arg(screen.width()));
    }
    panel_.resize(800, 600);  // clicks land only on the screen
    panel_.DisableAnswerBars();
    const QTextDocument& document = *panel_.Text().document();
    QSignalSpy clicks(&panel_, &QuestionPanel::AnswerClicked);
    // AnswerRect is in document coordinates and is used as a viewport position, which works
    // because the text is not scrolled. The offset of (20, 10) moves the click from the
    // rectangle's corner onto the letters.
    for (int answer = 1; answer <= 4; ++answer)
        QTest::mouseClick(panel_.Text().viewport(), Qt::LeftButton, {},
                          AnswerRect(document, answer).topLeft().toPoint() + QPoint(20, 10));
    // The loop below indexes the recorded clicks, so a missing one has to stop the test here.
    ASSERT_EQ(clicks.size(), 4);
    for (int answer = 1; answer <= 4; ++answer)
        EXPECT_EQ(clicks[answer - 1].front().toInt(), answer) << "a click on the right one of two answers";
    // The right answer comes first and the chosen one second: 2 is right, 3 was chosen.
    panel_.HighlightRightWrong(2, 3);
    const auto& right = Child<QTextEdit>(panel_, u"highlightedAnswer"_qs);
    const auto& wrong = Child<QTextEdit>(panel_, u"wrongAnswer"_qs);
    EXPECT_EQ(right.toPlainText().trimmed(), u"B) green"_qs) << "only the answer, not its neighbour";
    EXPECT_EQ(wrong.toPlainText().trimmed(), u"C) blue"_qs);
    // Answer 2 ends the first line and answer 3 starts the second, so the right one's overlay
    // stands further to the right.
    EXPECT_GT(right.x(), wrong.x());
    // Marked where the answers were not revealed, the right one is bold beside its neighbour too, and its wider
    // letters keep to their line without covering the answer after it.
    panel_.DisplayQuestion(session_, u"Which colour do plants use least for photosynthesis?"_qs, kFour, 2, false,
                           DisplayLabelStyle::Letter);
    // 1 and 3 are the left answers of their lines, the ones with a neighbour that wider bold
    // letters could run into.
    for (const auto& [correct, chosen] : {std::pair(1, 2), std::pair(3, 4)}) {
        SCOPED_TRACE(correct);
        panel_.HighlightRightWrong(correct, chosen);
        // Goes through the runs of equal format in the overlay's first paragraph. Runs of blanks
        // are passed over, as their weight cannot be seen.
        for (auto it = right.document()->firstBlock().begin(); !it.atEnd(); ++it) {
            if (!it.fragment().text().trimmed().isEmpty()) {
                EXPECT_GE(it.fragment().charFormat().fontWeight(), QFont::Bold) << it.fragment().text().toStdString();
            }
        }
        // A second line would mean that the bold text had wrapped inside an overlay too narrow for
        // it.
        EXPECT_EQ(right.document()->firstBlock().layout()->lineCount(), 1);
        // The answer's position counts from the text control's left edge and the overlay's from
        // the panel's, so the control's own x is added before they are compared.
        const double next = AnswerPoint(document, correct + 1).x() + panel_.Text().x();
        EXPECT_LT(right.geometry().right(), next) << "clear of the answer beside it";
        Screenshot(panel_, u"panel-display-question-marked-%1"_qs.arg(correct));
    }
    Screenshot(panel_, u"panel-display-question-marked"_qs);
    EXPECT_FALSE(session_.FreeResponseDisplay);

    panel_.DisplayQuestion(session_, u"Explain why leaves are green."_qs, {u"chlorophyll"_qs}, 1, false,
                           DisplayLabelStyle::Number);
    // A single answer makes this a free response, and the flag must change from the false left by
    // the display before.
    EXPECT_TRUE(session_.FreeResponseDisplay);
    EXPECT_FALSE(panel_.Text().toPlainText().contains(u"chlorophyll"_qs));
    // No answer is marked in this text, so there is nothing for a bar to stand beside; the call
    // has to cope with that.
    panel_.EnableAnswerBars(5);
}

TEST_F(PanelDisplayTest, ShowQuestionAndAnswersSetsTheTabAtHalfTheWidth) {
    QTextEdit control;
    control.resize(640, 360);
    ShowQuestionAndAnswers(control, session_, u"Step 1: add the two fractions."_qs, kFour.mid(0, 3), 0, {.Size = 19});
    // The tab stop is a fractional distance and half the viewport a whole number of pixels, hence
    // the rounding.
    EXPECT_EQ(qRound(control.tabStopDistance()), control.viewport()->width() / 2);
    const QTextDocument& document = *control.document();
    EXPECT_NEAR(AnswerPoint(document, 1).y(), AnswerPoint(document, 2).y(), 1);
    // One pixel less than half is allowed for rounding in the layout.
    EXPECT_GE(AnswerPoint(document, 2).x(), control.viewport()->width() / 2 - 1) << "the second answer at the tab";
    EXPECT_FALSE(session_.FreeResponseDisplay);
    // The same session is used again, so an empty answer list must turn the flag from false to
    // true.
    ShowQuestionAndAnswers(control, session_, u"Step 2: reduce."_qs, {}, 0, {.Size = 19});
    EXPECT_TRUE(session_.FreeResponseDisplay);
}

}  // namespace
