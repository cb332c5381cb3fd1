/*
 * Covers the order, number, timing and revealing of a question's answers during play. The fixture
 * stores one question with five answers in the bank, and the tests refer to it by id through a
 * PlayQuestion. Texts come from the bank, while the order and the number of answers shown so far
 * belong to the PlayQuestion, which some calls change.
 */
#include "game/storage/question_answers.h"

#include <gmock/gmock.h>

#include "platform/system/random_source.h"
#include "support/test_installation.h"

namespace {

class QuestionAnswersTest : public testing::Test {
protected:
    QuestionAnswersTest() {
        Question question;
        question.Text = u"Which planet is known as the red planet, the fourth from the sun?"_qs;
        const QString answers[] = {u"Venus"_qs, u"Mars"_qs, u"Jupiter"_qs, u"Saturn"_qs, u"Mercury"_qs};
        for (size_t answer = 0; answer < 5; ++answer)
            question.Answers[answer].Text = answers[answer];
        // Counted from 0, so this is Mars. AnswerOrder counts answers from 1, which makes the same
        // answer the digit 2 there.
        question.CorrectIndex = 1;
        id_ = place_.Course().Bank().Add(question, kUserMadeIdRange).Id;
    }
    const QuestionBank& Bank() const { return place_.Course().Bank(); }

    TestInstallation place_;
    QuestionId id_;
};

TEST_F(QuestionAnswersTest, AnswersInTheOrderShown) {
    // Each digit names the answer shown at that place: Mars first, then Mercury, Venus, Jupiter
    // and Saturn.
    PlayQuestion question{.Id = id_, .AnswerOrder = u"25134"_qs};
    EXPECT_EQ(ShownAnswerCount(Bank(), question), 5);
    EXPECT_EQ(ShownAnswerCount(Bank(), question, 3), 3);
    EXPECT_EQ(ShownAnswerText(Bank(), question, 1), u"Mars");
    EXPECT_EQ(ShownAnswerText(Bank(), question, 0), u"Mars");
    EXPECT_EQ(ShownAnswerText(Bank(), question, 2), u"Mercury");

    RandomSource random(3);
    // Which wrong answers go is left to chance, but Mars stood first and must therefore still be
    // first among the three. A count of 0, tried afterwards, changes nothing.
    SetShownAnswerCount(Bank(), question, 3, random);
    ASSERT_EQ(question.AnswerOrder.size(), 3);
    EXPECT_TRUE(question.AnswerOrder.contains(u'2')) << "the correct answer stays";
    EXPECT_EQ(question.AnswerOrder[0], u'2') << "in the order it was shown";
    SetShownAnswerCount(Bank(), question, 0, random);
    EXPECT_EQ(question.AnswerOrder.size(), 3);
}

TEST_F(QuestionAnswersTest, ReadingTimesAndRevealing) {
    const PlayQuestion question{.Id = id_};
    GameOptions options;
    EXPECT_EQ(CalculateReadingTimes(Bank(), question, options), ReadingTimes{}) << "not timed";
    options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    options.Set(Opt::AnswerSeconds, OptionValue::Integer(30));
    options.Set(Opt::ReadingSpeed, OptionValue::Integer(4));
    options.Set(Opt::AnswerSpeed, OptionValue::Integer(16));
    const ReadingTimes times = CalculateReadingTimes(Bank(), question, options);
    // 65 / 4 is 16.25, and the fraction is dropped.
    EXPECT_EQ(times.Question, 16) << "65 characters at 4 a second";
    EXPECT_EQ(times.Answers, 10) << "two seconds for each of five answers";
    EXPECT_EQ(times.Answer, 30);
    // At this setting the question gets no reading time at all, although 65 / 64 would still make
    // one second.
    options.Set(Opt::ReadingSpeed, OptionValue::Integer(64));
    options.Set(Opt::AnswerSeconds, OptionValue::Integer(100));
    EXPECT_EQ(CalculateReadingTimes(Bank(), question, options).Question, 0);
    EXPECT_EQ(CalculateReadingTimes(Bank(), question, options).Answer, 0) << "no limit";

    PlayQuestion shown = question;
    EXPECT_EQ(ShowNextAnswer(shown, 4, options), AnswerReveal::LastShown) << "all at once";
    EXPECT_EQ(ShowNextAnswer(shown, 4, options), AnswerReveal::AllShownAlready);
    options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(true));
    // Starts the reveal over; with the count left as it was, the next call would report that
    // everything is shown already.
    shown.AnswersShown = 0;
    EXPECT_EQ(ShowNextAnswer(shown, 2, options), AnswerReveal::MoreToCome);
    EXPECT_EQ(ShowNextAnswer(shown, 2, options), AnswerReveal::LastShown);
}

}  // namespace
