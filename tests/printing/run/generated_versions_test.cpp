/*
 * Follows generated problems from creation to paper: they are stored as questions, added to an
 * exam, planned into versions and laid out. The printed choices and key are then compared with
 * what the bank holds for the same question. A second test checks that a picture named inside a
 * problem's text is drawn rather than printed as a tag.
 */
#include <gtest/gtest.h>

#include "database/rows/tree_rows.h"
#include "printing/schemes/exam_versions.h"
#include "questions/generated/generated_questions.h"
#include "questions/generated/problem_preview.h"
#include "support/page_marks.h"
#include "support/test_print.h"

// Generated questions are ordinary questions once stored: they print in versions, their answers shuffled, and the
// key of each version names the choice that holds the correct answer.

namespace {

constexpr StandardKey kEquations{kClassificationTree, 63};
constexpr int kVersions = 4;

TEST(GeneratedVersionsTest, PrintInFourVersionsWithKeysThatMatch) {
    TestPrint print;
    ProblemPreview preview(LoadNodeActivities(print.Course(), kEquations), print.Random);
    CurrentExam exam;
    QStringList texts;
    for (const PreviewProblem& made : preview.Generate({}, 6)) {
        // The problem refers to its activity by position in the preview's list, and the position
        // is turned into that activity's ID here.
        const QuestionId id = CreateGeneratedQuestion(print.Course(), preview.Activities()[made.Activity].Id,
                                                      made.Problem, kEquations.Node, kUserMadeIdRange);
        ASSERT_EQ(exam.Add(id, print.Course().Bank()), AddResult::Added);
        texts << made.Problem.Question;
    }
    // A set drops duplicates, so equal sizes mean that no two questions have the same text.
    ASSERT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), texts.size()) << "Each question has its own numbers";

    print.Settings.Versions = kVersions;
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.Settings.Order = QuestionOrder::Scramble;
    print.Settings.TeacherAnswerKey = true;
    const std::vector<PrintRequest> versions = PlanExamVersions(print.Course(), exam, print.Settings);
    ASSERT_EQ(versions.size(), size_t{kVersions});

    std::set<QStringList> orders;
    for (const PrintRequest& version : versions) {
        // The planned request replaces the whole request, while the settings made above stay in
        // force for each version.
        print.Request = version;
        const PrintResult result = print.LayOut();
        ASSERT_TRUE(result) << result.Error.toStdString();
        // Versions count from 0, so number 1 is version B.
        if (version.Version == 1)
            KeepPages(result.Document, u"generated-version-b"_qs);
        // Keeps only what follows the heading, so that a number and letter in the test itself
        // cannot pass for an entry of the key.
        const QString key = FlatText(result.Document).section(u"Answer Key"_qs, 1);
        QStringList order;
        int number = 0;
        for (const PrintItem& item : result.Items) {
            SCOPED_TRACE(item.Text.toStdString());
            const GeneratedProblem stored = ReadGeneratedQuestion(print.Course().Bank(), item.Entry.Id);
            ASSERT_EQ(item.Choices.size(), 4);
            // The printed choices are in shuffled order and CorrectChoice counts from 0, but the
            // stored CorrectAnswer counts from 1. Comparing the texts shows that the shuffle
            // carried the right answer along: a stored 2 means Answers[1].
            EXPECT_EQ(item.Choices[item.CorrectChoice], stored.Answers[stored.CorrectAnswer - 1]);
            // The number goes up in the first test only. That test is evaluated first, so the
            // second one looks for the same number.
            EXPECT_TRUE(key.contains(u" %1. %2 "_qs.arg(++number).arg(item.CorrectLabel())) ||
                        key.contains(u" %1. %2"_qs.arg(number).arg(item.CorrectLabel())))
                << key.toStdString();
            // Joins the question's ID and the order of its answers, so two versions also count as
            // different when only their answers are shuffled differently.
            order << item.Entry.Id.Key() + item.Entry.AnswerOrder;
        }
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), size_t{kVersions}) << "The versions should differ";
}

TEST(GeneratedVersionsTest, APictureThatAProblemNamesIsPrinted) {
    TestPrint print;
    // CorrectAnswer counts from 1 here too, so 2 stands for 18 cm.
    const GeneratedProblem problem{.Question = u"<img name=\"hexagon\"/><par>What is the perimeter?"_qs,
                                   .Answers = {u"12 cm"_qs, u"18 cm"_qs, u"24 cm"_qs, u"30 cm"_qs},
                                   .CorrectAnswer = 2};
    CurrentExam exam;
    ASSERT_EQ(exam.Add(CreateGeneratedQuestion(print.Course(), MathActivityId(4), problem, 65, kUserMadeIdRange),
                       print.Course().Bank()),
              AddResult::Added);
    // Only the first planned version is needed, as the picture does not depend on the shuffle.
    print.Request = PlanExamVersions(print.Course(), exam, print.Settings).front();
    const PrintResult result = print.LayOut();
    ASSERT_TRUE(result) << result.Error.toStdString();
    KeepPages(result.Document, u"generated-picture"_qs);
    // The tag must be used up by the layout and must not show as text.
    EXPECT_FALSE(FlatText(result.Document).contains(u"img"_qs));
    std::vector<QSize> pictures;
    for (const Page& page : result.Document.Pages) {
        for (const PictureMark& mark : MarksOf<PictureMark>(page))
            pictures.push_back(mark.Picture.size());
    }
    // The sample's drawing, made for print: half an inch and a little more.
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_GT(pictures.front().width(), 300);
}

}  // namespace
