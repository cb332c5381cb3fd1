/*
 * Checks which items a print job yields, in what order, and with which numbers, labels and answer
 * orders, by laying out a small course written as text. Each test changes the settings or request
 * of the fixture's TestPrint, calls LayOut and reads the items, status or error that come back.
 * Where the job may ask or warn, a Listener goes along to answer and to keep the messages. The
 * fixture is built anew for each test, so changes carry over within a test but not between tests.
 */
#include <gmock/gmock.h>

#include <set>

#include "printing/run/genealogy_line.h"
#include "support/test_print.h"

namespace {

using testing::ElementsAre;

// The questions differ on purpose: 1 and 4 have no choices, 3 forbids shuffling, 5 asks first, 6
// and 7 share a passage, 8 is an instruction, and 10002 is the second-language text of 2.
const QString kCourse =
    uR"(
tree: 1 Science
# 2 Everything
## 3 Anything
question: 1 First essay
answer: One
question: 2 Second
- a
- b
- c
- d
* e
question: 3 Third
* a
- b
- c
shuffle: never
question: 4 Second essay
question: 5 Fifth
- a
* b
- c
- d
shuffle: prompt
question: 6 Sixth
passage: the text.
* a
- b
question: 7 Grouped essay
group: 6
question: 8 Read carefully.
type: instruction
question: 10002 Segunda
- uno
- dos
- tres
- cuatro
* cinco
exam: 20000 Stored
questions: 5 2
)"_qs;

std::vector<int> IdsOf(const PrintResult& result) {
    std::vector<int> ids;
    for (const PrintItem& item : result.Items)
        ids.push_back(item.Entry.Id.Number());
    return ids;
}

struct Listener : PrintMonitor {
    bool MayShuffle(int count) override {
        Asked.push_back(count);
        return Permits;
    }
    void Warn(const QString& message) override { Warnings << message; }

    bool Permits = true;
    std::vector<int> Asked;
    QStringList Warnings;
};

class PrintList : public testing::Test {
protected:
    TestPrint print_{kCourse};
    Listener listener_;
};

TEST_F(PrintList, MultipleChoiceFirstExchangesSinglesAndLeavesGroups) {
    print_.Settings.MultipleChoiceFirst = true;
    print_.Choose({1, 2, 3, 4, 5});
    // The first essay trades places with the last multiple-choice question, 1 with 5. Essay 4
    // already follows 2 and 3, so it stays.
    EXPECT_THAT(IdsOf(print_.LayOut()), ElementsAre(5, 2, 3, 4, 1));

    print_.Choose({7, 2, 3, 6});
    // As a short answer, 2 counts as an essay and trades places with 3. The group of 7 and 6 is
    // gathered where 7 stands and is not moved, though 7 is an essay.
    print_.Request.ShortAnswers = {{.Question = QuestionId(2)}};
    EXPECT_THAT(IdsOf(print_.LayOut()), ElementsAre(7, 6, 3, 2));
}

TEST_F(PrintList, OnlyQuestionsTakeNumbersAndAdvanceTheLabels) {
    print_.Settings.LabelStyle = AnswerLabelStyle::AlternateFGHJK;
    print_.Settings.FirstQuestionNumber = 10;
    print_.Choose({3, 8, 19000, 2, 5});
    const PrintItems items = print_.LayOut().Items;
    ASSERT_EQ(items.size(), 5);
    EXPECT_FALSE(items[1].Number || items[2].Number);
    EXPECT_EQ(items[3].Number, 11);
    // K is the fifth of F, G, H, J, K: question 11 takes the second set of labels, while 10 and 12
    // take A to E.
    EXPECT_EQ(items[0].CorrectLabel() + items[3].CorrectLabel() + items[4].CorrectLabel(), u"AKB"_qs);
}

TEST_F(PrintList, PrintsTheStoredAnswerOrderOrASoundOne) {
    const struct {
        QString Stored;
        int Limit;
        QString Printed;
    } cases[] = {
        {u"35142"_qs, 5, u"35142"_qs}, {u""_qs, 5, u"12345"_qs}, {u"9x0"_qs, 5, u"12345"_qs},
        {u" 521 "_qs, 5, u"521"_qs},   {u""_qs, 3, u"125"_qs},   {u"54321"_qs, 2, u"54"_qs},
    };
    // The correct choice, e, is the fifth and must survive the limit: with no stored order and
    // room for 3, the list is 125 instead of 123. The text 9x0 names no choice at all, so it
    // counts as no order.
    for (const auto& [stored, limit, printed] : cases) {
        print_.Request.Entries = {{.Id = QuestionId(2), .AnswerOrder = stored}};
        print_.Settings.MaxAnswerChoices = limit;
        const PrintItem item = print_.LayOut().Items.at(0);
        EXPECT_EQ(item.Entry.AnswerOrder, printed);
        EXPECT_EQ(item.Choices.value(item.CorrectChoice), u"e"_qs);
    }

    // The stored 54321 and the limit of 2 still hold from the last case. Reset passes over the
    // stored order and keeps choice 1 and the correct 5.
    print_.Settings.Answers = AnswerOrdering::Reset;
    EXPECT_EQ(print_.LayOut().Items.at(0).Entry.AnswerOrder, u"15"_qs);
}

TEST_F(PrintList, ShufflesOnlyWhatMayBeShuffled) {
    print_.Settings.Answers = AnswerOrdering::Scramble;
    print_.Choose({2, 3, 5});
    for (const bool permits : {false, true}) {
        listener_.Permits = permits;
        std::array<std::set<QString>, 3> seen;
        for (int round = 0; round < 10; ++round) {
            const PrintItems items = print_.LayOut(&listener_).Items;
            for (size_t index = 0; index < seen.size(); ++index)
                seen[index].insert(items.at(index).Entry.AnswerOrder);
        }
        EXPECT_GT(seen[0].size(), 5);
        EXPECT_THAT(seen[1], ElementsAre(u"123"_qs));
        EXPECT_EQ(seen[2].size() > 1, permits);
    }
    // Two times ten layouts each ask once, about the single question marked prompt, even after an
    // earlier refusal.
    EXPECT_EQ(listener_.Asked, std::vector(20, 1));
}

TEST_F(PrintList, SwitchedQuestionsKeepTheirPlaceInTheExam) {
    print_.Settings.Language = LanguageSwitch::Second;
    print_.Request.Entries = {{.Id = QuestionId(3)}, {.Id = QuestionId(2), .AnswerOrder = u"51234"_qs}};
    const PrintResult result = print_.LayOut(&listener_);
    // The items keep the IDs that were asked for, not 10002. Question 3 has no second text, so it
    // stays in the list and causes the warning.
    EXPECT_THAT(IdsOf(result), ElementsAre(3, 2));
    EXPECT_TRUE(FlatText(result.Document).contains(u"2. Segunda A) cinco"));
    ASSERT_EQ(listener_.Warnings.size(), 1);
    EXPECT_TRUE(listener_.Warnings[0].endsWith(u"version of question 3 in the database."));
}

TEST_F(PrintList, NamesWhatIsMissing) {
    print_.Choose({2, 777});
    EXPECT_THAT(IdsOf(print_.LayOut(&listener_)), ElementsAre(2));
    EXPECT_TRUE(listener_.Warnings.value(0).contains(u"777"));

    print_.Choose({});
    print_.Request.Exam = ExamId(20000);
    EXPECT_THAT(IdsOf(print_.LayOut()), ElementsAre(5, 2));
    print_.Request.Exam = ExamId(20001);
    EXPECT_EQ(print_.LayOut().Error, u"Unable to locate exam_ID 0020001 in table ExamQues."_qs);

    const OpenCourse& course = print_.Course();
    // An unknown question is left out with a warning, but a group whose passage is gone fails the
    // whole job and leaves no pages.
    course.Descriptions().Delete(course.Descriptions().Find(course.Bank().GroupOf(QuestionId(6))).value());
    print_.Choose({2, 6});
    const PrintResult result = print_.LayOut();
    EXPECT_EQ(result.Status, PrintStatus::Failed);
    EXPECT_TRUE(result.Error.startsWith(u"There was an error finding the Desription ID"));
    EXPECT_EQ(result.Document.PageCount(), 0);
}

TEST_F(PrintList, TheGenealogyLineRunsFromTheUnitDown) {
    EXPECT_EQ(QuestionGenealogyLine(print_.Course(), QuestionId(2)), u" (Everything) - (Anything) - [0000002]"_qs);
    EXPECT_EQ(QuestionGenealogyLine(print_.Course(), QuestionId(777)), QString());
}

}  // namespace
