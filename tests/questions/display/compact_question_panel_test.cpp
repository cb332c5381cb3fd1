#include "questions/display/panel/ui/compact_question_panel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "support/windows.h"

namespace {

QColor ColourOf(const QTextEdit& box) {
    QTextCursor cursor(box.document());
    cursor.setPosition(1);
    return cursor.charFormat().foreground().color();
}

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
    EXPECT_EQ(panel.AnswerBox(2).toPlainText(), u"22"_qs);
    EXPECT_TRUE(panel.AnswerBox(4).toPlainText().isEmpty());
    EXPECT_EQ(panel.QuestionSize(), panel.AnswerSize());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_GE(panel.AnswerBox(i).y(), panel.QuestionBox().geometry().bottom()) << i;
        EXPECT_LE(panel.AnswerBox(i).geometry().bottom(), panel.height()) << i;
    }
    EXPECT_EQ(ColourOf(panel.AnswerBox(1)), QColor(0, 147, 14));
    Screenshot(panel, u"compact-panel"_qs);

    QString longQuestion;
    for (int i = 0; i < 36; ++i)
        longQuestion += u"A question that runs on and on. "_qs;
    panel.DisplayMCQuestion(longQuestion, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}, 2, CompactQuestionPanel::Columns::One,
                            false);
    EXPECT_EQ(panel.AnswerColumns(), CompactQuestionPanel::Columns::Two);
    EXPECT_GT(panel.AnswerBox(3).x(), panel.AnswerBox(1).x());
    Screenshot(panel, u"compact-panel-two-columns"_qs);

    panel.DisplayMCQuestion(u"Nothing to choose"_qs, {}, 0, CompactQuestionPanel::Columns::One, false);
    EXPECT_TRUE(panel.AnswerBox(1).isHidden());
    EXPECT_EQ(panel.QuestionBox().height(), std::min(panel.height(), panel.QuestionBox().height()));
}

TEST(CompactQuestionPanel, MarksAResponseAndReportsClicks) {
    CompactQuestionPanel panel({.Size = 12});
    panel.resize(500, 400);
    panel.show();
    panel.HighlightRightWrongMC(1);  // nothing shown yet
    panel.DisplayMCQuestion(u"Which?"_qs, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}, 4, CompactQuestionPanel::Columns::One,
                            true);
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
            EXPECT_EQ(ColourOf(panel.AnswerBox(i)), c.Colours[static_cast<size_t>(i - 1)]) << c.Chosen << " " << i;
            EXPECT_EQ(IsBold(panel.AnswerBox(i)), c.Colours[static_cast<size_t>(i - 1)] != Qt::black);
        }
    }
    QSignalSpy clicks(&panel, &CompactQuestionPanel::AnswerClicked);
    QTest::mouseClick(panel.AnswerBox(3).viewport(), Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.front().front().toInt(), 3);
}

}  // namespace
