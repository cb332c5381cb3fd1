/*
 * Drives the window for generated questions by its named controls and checks what reaches the
 * exam, the stored questions and the labels. The fixture holds an installed course, a seeded
 * random source and a simple list in place of the exam; Open builds a window on these. Problems
 * are made on opening, by Generate or in batches, and Select or a batch stores them and adds their
 * ids to the list. Later tests file an activity with very few problems to force repeats, page
 * through stored questions, and open nodes without activities or with pictures.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "database/rows/math_rows.h"
#include "database/rows/tree_rows.h"
#include "platform/system/random_source.h"
#include "questions/display/course_display.h"
#include "questions/generated/template_xml.h"
#include "questions/generated/ui/generated_questions_window.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

// Activities 1 and 2 are filed under this node, which the batch test relies on.
constexpr StandardKey kEquations{kClassificationTree, 63};
// No activity is filed under this node at first; the test about repeats adds one.
constexpr StandardKey kCell{kClassificationTree, 5};

TemplateVariable Numeric(const QString& name, const QString& expression) {
    return {.Name = name, .Kind = VariableKind::Numeric, .Round = u"1"_qs, .Expression = expression};
}

/// Files under `node` an activity whose one template can make only four problems: the same question and answers,
/// sorted, with the correct one at each of the four places. Its sort value is drawn among the three of the wrong
/// answers, so that a problem is kept only when it falls where the correct answer was to go.
void FileFourProblemActivity(const CourseDatabase& course, StandardKey node) {
    // Variable _x is the answer shown and _s the value it is sorted by, here the same number.
    const auto wrong = [](const QString& value) {
        return TemplateDistracter{{Numeric(u"_x"_qs, value), Numeric(u"_s"_qs, value)}};
    };
    // The wrong answers sort at 1, 3 and 5, so s = 0, 2, 4 or 6 puts the correct 100 first,
    // second, third or fourth. For s = 4 the order is 1, 3, 100, 5.
    const ProblemTemplate few{.Name = u"The largest"_qs,
                              .Variables = {Numeric(u"s"_qs, u"@choose(0,2,4,6)"_qs), Numeric(u"x"_qs, u"100"_qs)},
                              .Distracters = {wrong(u"1"_qs), wrong(u"3"_qs), wrong(u"5"_qs)},
                              .Question = u"Which is the largest?"_qs,
                              .Answer = u"[x]"_qs,
                              .SortByVar = u"s"_qs};
    const MathActivityId id(90);
    course.TableOf<MathActivityRow>().Append(
        {id, u"Counting"_qs, ActivityToXml({.Name = u"Counting"_qs, .Templates = {few}})});
    // Ties the activity to the node; the row above does not say where it is filed.
    course.TableOf<ActivityClassificationRow>().Append({id, node});
}

/// Stands in for the exam: an exam of one ordinary question to begin with.
class ListTarget : public GeneratedQuestionsTarget {
public:
    bool Contains(QuestionId id) const override { return std::ranges::count(Ids, id) > 0; }
    void Add(QuestionId id) override { Ids.push_back(id); }
    void Remove(QuestionId id) override { std::erase(Ids, id); }
    std::vector<QuestionId> Questions() const override { return Ids; }

    // Question 101 is there from the start, so generated questions begin at index 1 and the exam's
    // size is one more than the number added.
    std::vector<QuestionId> Ids{QuestionId(101)};
};

class GeneratedWindowTest : public testing::Test {
protected:
    // Replaces the window of an earlier call, so references to that one end here, while the exam
    // and the stored questions carry over. A test that needs a certain series of problems passes
    // its own random source.
    GeneratedQuestionsWindow& Open(MathActivityId activity = {}, RandomSource* random = nullptr,
                                   StandardKey node = kEquations) {
        window_ = std::make_unique<GeneratedQuestionsWindow>(
            nullptr, GeneratedQuestionsRequest{.Course = Installed.Course(),
                                               .Node = node,
                                               .Category = u"Equations & Order"_qs,
                                               .Range = kUserMadeIdRange,
                                               .Random = random ? *random : Random,
                                               .Target = Exam,
                                               .Activity = activity});
        ShowWindow(*window_);
        return *window_;
    }

    QString Text(const QString& name) const { return Child<QLabel>(*window_, name).text(); }
    int Listed() const { return Child<QListWidget>(*window_, u"tlstSelected"_qs).count(); }
    bool IsShown(const QString& name) const { return Child(*window_, name).isVisible(); }

    TestInstallation Installed;
    RandomSource Random{5};
    ListTarget Exam;

private:
    // Declared after the course, the random source and the exam that it is given, so it is
    // destroyed before them.
    std::unique_ptr<GeneratedQuestionsWindow> window_;
};

TEST_F(GeneratedWindowTest, ShowsTheActivitiesOfTheNodeAndTheirTemplates) {
    GeneratedQuestionsWindow& window = Open();
    // The root stands for the category, its children for activities and their children for
    // templates.
    const QTreeWidgetItem* root = Child<QTreeWidget>(window, u"tlstTemplates"_qs).topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->text(0), u"Equations & Order"_qs);
    EXPECT_EQ(root->child(0)->text(0), u"Linear Equations"_qs);
    EXPECT_EQ(root->child(1)->childCount(), 2);
    // The column beside the preview cuts long names short; pointing at one shows it whole.
    EXPECT_EQ(root->child(0)->toolTip(0), root->child(0)->text(0));
    EXPECT_EQ(root->child(1)->child(1)->toolTip(0), root->child(1)->child(1)->text(0));
    // Nothing is stored for the node yet; the 1 in txtNumSel is the ordinary question that the
    // exam began with.
    EXPECT_EQ(Text(u"lblInfo"_qs), u"None"_qs);
    EXPECT_FALSE(Child(window, u"btnNext"_qs).isEnabled());
    EXPECT_EQ(Text(u"txtNumSel"_qs), u"1"_qs);

    Click(window, u"cmdGenerate"_qs);
    EXPECT_EQ(window.CurrentProblem().Answers.size(), 4);
    EXPECT_TRUE(IsShown(u"cmdSelect"_qs));
    Screenshot(window, u"generated-questions"_qs);
}

TEST_F(GeneratedWindowTest, SelectStoresTheProblemOnceAndDeselectTakesItOut) {
    GeneratedQuestionsWindow& window = Open(MathActivityId(2));
    // A problem is made on opening, so there is one to select without Generate. It is copied
    // because the clicks below change what the window shows.
    const GeneratedProblem shown = window.CurrentProblem();
    ASSERT_FALSE(shown.Question.isEmpty());

    Click(window, u"cmdSelect"_qs);
    // Read after Select, which is what stores the problem and gives it an id.
    const QuestionId id = window.CurrentProblem().Id;
    ASSERT_EQ(Exam.Ids, (std::vector{QuestionId(101), id}));
    EXPECT_TRUE(kUserMadeIdRange.Contains(id.Number()));
    EXPECT_EQ(ReadGeneratedQuestion(Installed.Course().Bank(), id).Answers, shown.Answers);
    EXPECT_EQ(ActivityOfQuestion(Installed.Course(), id), MathActivityId(2));
    EXPECT_EQ(Listed(), 1);
    EXPECT_EQ(Text(u"txtNumSel"_qs), u"2"_qs);
    EXPECT_EQ(Text(u"lblInfo"_qs), u"1 of 1"_qs);
    EXPECT_TRUE(IsShown(u"cmdDeselect"_qs));
    EXPECT_FALSE(IsShown(u"cmdSelect"_qs));

    // The same problem again is the same stored question, which the exam holds already.
    EXPECT_EQ(CreateGeneratedQuestion(Installed.Course(), {}, shown, kEquations.Node, kUserMadeIdRange), id);

    Click(window, u"cmdDeselect"_qs);
    EXPECT_EQ(Exam.Ids, std::vector{QuestionId(101)});
    EXPECT_EQ(Listed(), 0);
    // The question before it is shown in its place, an ordinary one, and Select now concerns it.
    EXPECT_EQ(window.CurrentProblem().Id, QuestionId(101));
    EXPECT_TRUE(IsShown(u"cmdDeselect"_qs));
}

TEST_F(GeneratedWindowTest, SelectingAStoredProblemThatTheExamHoldsIsRefused) {
    RandomSource first(9);
    // Stores the problem and puts it in the exam. The window is replaced below, but the course and
    // the exam keep both.
    Click(Open(MathActivityId(1), &first), u"cmdSelect"_qs);
    const std::vector<QuestionId> before = Exam.Ids;
    // The same seed makes the same problem, which is found stored and in the exam.
    RandomSource again(9);
    GeneratedQuestionsWindow& window = Open(MathActivityId(1), &again);
    // Announced before the click, since the message comes up while the click is being handled.
    ExpectMessage(u"This question already exists within the current exam. Cannot add."_qs);
    Click(window, u"cmdSelect"_qs);
    EXPECT_EQ(Exam.Ids, before);
    // After the refusal the window shows the stored question, under the id it got the first time.
    EXPECT_EQ(window.CurrentProblem().Id, before.back());
}

TEST_F(GeneratedWindowTest, ABatchAddsEachNewProblemUnderItsOwnActivity) {
    GeneratedQuestionsWindow& window = Open();
    Click(window, u"btnGenMultiple"_qs);
    EXPECT_TRUE(IsShown(u"c1Random"_qs));
    EXPECT_EQ(Text(u"lblCat"_qs), u"Equations & Order"_qs);
    // Zero, a word, a negative number and one past the top of the range are each refused, and the
    // exam keeps its single question.
    for (const QString& wrong : {u"0"_qs, u"abc"_qs, u"-3"_qs, u"101"_qs}) {
        TypeInto(window, u"txtNumGen"_qs, wrong);
        ExpectMessage(u"You must enter a number between 1 and 100."_qs);
        Click(window, u"btnAddRandom"_qs);
    }
    EXPECT_EQ(Exam.Ids.size(), 1U);

    TypeInto(window, u"txtNumGen"_qs, u"12.5"_qs);
    // Return in the number field starts the batch as the button does. 12.5 counts as 12, which
    // makes 13 with question 101.
    QTest::keyClick(&Child(window, u"txtNumGen"_qs), Qt::Key_Return);
    ASSERT_EQ(Exam.Ids.size(), 13U);
    EXPECT_EQ(Listed(), 12);
    // Collects the activity of each new question, to show that a batch with no activity chosen
    // draws on both of the node's and records which one a question came from.
    std::set<int> activities;
    for (size_t n = 1; n < Exam.Ids.size(); ++n) {
        activities.insert(ActivityOfQuestion(Installed.Course(), Exam.Ids[n]).Number());
        EXPECT_TRUE(IsGeneratedQuestion(Installed.Course().Bank(), Exam.Ids[n]));
    }
    EXPECT_EQ(activities, (std::set<int>{1, 2}));
    // The last problem of the batch is the one shown, and it is in the exam.
    EXPECT_EQ(window.CurrentProblem().Id, Exam.Ids.back());
    EXPECT_TRUE(IsShown(u"cmdDeselect"_qs));
    EXPECT_TRUE(Child(window, u"btnAddRandom"_qs).isEnabled());
    EXPECT_FALSE(IsShown(u"c1Progress"_qs));
    Screenshot(window, u"generated-questions-batch"_qs);
}

TEST_F(GeneratedWindowTest, OtherWindowsCanAskForABatchWithoutTheStrip) {
    GeneratedQuestionsWindow& window = Open();
    // These calls announce no message, unlike the tests that type a wrong number into the strip.
    window.GenerateRandom(0);
    window.GenerateRandom(101);
    EXPECT_EQ(Exam.Ids.size(), 1U) << "a count outside 1 to 100 makes nothing";
    window.GenerateRandom(3);
    ASSERT_EQ(Exam.Ids.size(), 4U);
    EXPECT_EQ(Listed(), 3);
    for (size_t n = 1; n < Exam.Ids.size(); ++n)
        EXPECT_TRUE(IsGeneratedQuestion(Installed.Course().Bank(), Exam.Ids[n]));
    EXPECT_FALSE(IsShown(u"c1Progress"_qs));
}

TEST_F(GeneratedWindowTest, ABatchDrawsAgainForRepeatsAndSaysHowManyItCouldAdd) {
    FileFourProblemActivity(Installed.Course(), kCell);
    {
        // The seed's first four draws hold a repeat, so a batch of four must draw again to get four.
        RandomSource same(5);
        // The question text is the same in each draw, so the order of the answers is what tells
        // two problems apart.
        std::set<QString> drawn;
        for (const PreviewProblem& made :
             ProblemPreview(LoadNodeActivities(Installed.Course(), kCell), same).Generate({}, 4))
            drawn.insert(made.Problem.Answers.join(u'|'));
        // Guards the premise: if four draws ever gave four different problems, the first case
        // below would no longer need to draw again.
        ASSERT_LT(drawn.size(), 4U);
    }
    // Four problems exist in all, so asking for 6 adds 4. With one of them in the exam already,
    // asking for 4 adds 3.
    const struct {
        bool FirstSelected;  ///< One of the three is in the exam already.
        const char* Asked;
        size_t Added;
        const char* Message;  ///< Empty when all were added.
    } cases[] = {
        {false, "4", 4, ""},
        {false, "6", 4, "Only 4 of the 6 questions asked for could be added"},
        {true, "4", 3, "Only 3 of the 4 questions asked for could be added"},
    };
    for (const auto& [firstSelected, asked, added, message] : cases) {
        SCOPED_TRACE(asked);
        // Only the exam starts over; problems stored by an earlier case stay in the course and are
        // found again by content.
        Exam.Ids = {QuestionId(101)};
        RandomSource random(5);
        GeneratedQuestionsWindow& window = Open({}, &random, kCell);
        if (firstSelected) {
            Click(window, u"cmdGenerate"_qs);
            Click(window, u"cmdSelect"_qs);
        }
        // Counted after the optional Select, so that the difference covers the batch alone.
        const size_t before = Exam.Ids.size();
        Click(window, u"btnGenMultiple"_qs);
        TypeInto(window, u"txtNumGen"_qs, QString::fromUtf8(asked));
        if (*message)
            ExpectMessage(QString::fromUtf8(message));
        Click(window, u"btnAddRandom"_qs);

        ASSERT_EQ(Exam.Ids.size(), before + added);
        const std::set<QuestionId> distinct(Exam.Ids.begin() + 1, Exam.Ids.end());
        // A set drops repeats, so this shows that no problem was added twice. With one selected
        // beforehand, that one and the three new ones make 4.
        EXPECT_EQ(distinct.size(), firstSelected ? 4U : added);
        for (const QuestionId id : distinct)
            EXPECT_EQ(ActivityOfQuestion(Installed.Course(), id), MathActivityId(90));
        EXPECT_EQ(Listed(), static_cast<int>(distinct.size()));
        // The window stays as usable as after any batch.
        EXPECT_EQ(window.CurrentProblem().Id, Exam.Ids.back());
        EXPECT_TRUE(Child(window, u"btnAddRandom"_qs).isEnabled());
        EXPECT_FALSE(IsShown(u"c1Progress"_qs));
    }
}

TEST_F(GeneratedWindowTest, PagesThroughTheQuestionsStoredForTheNode) {
    // The seed differs from the fixture's, so that the window opens with a problem that is not
    // among the three stored here.
    RandomSource random(4);
    ProblemPreview maker(LoadNodeActivities(Installed.Course(), kEquations), random);
    for (const PreviewProblem& made : maker.Generate({}, 3))
        CreateGeneratedQuestion(Installed.Course(), {}, made.Problem, kEquations.Node, kUserMadeIdRange);
    GeneratedQuestionsWindow& window = Open();
    EXPECT_EQ(Text(u"lblInfo"_qs), u"\u2013 of 3"_qs) << "the problem made on opening is none of the stored";
    EXPECT_FALSE(Child(window, u"btnPrevious"_qs).isEnabled());
    // A fresh problem leaves the place in the list alone. On opening that place is the first, so
    // two clicks lead over the second to 3 of 3. In the same way, Previous after Generate goes
    // from the third to 2 of 3.
    Click(window, u"btnNext"_qs);
    Click(window, u"btnNext"_qs);
    EXPECT_EQ(Text(u"lblInfo"_qs), u"3 of 3"_qs);
    EXPECT_FALSE(Child(window, u"btnNext"_qs).isEnabled());
    EXPECT_TRUE(Child(window, u"btnPrevious"_qs).isEnabled());
    // A stored question is selected as it is, without storing it again.
    const QuestionId shown = window.CurrentProblem().Id;
    Click(window, u"cmdSelect"_qs);
    EXPECT_EQ(Exam.Ids.back(), shown);
    // The total is still 3, which shows that selecting stored nothing new.
    EXPECT_EQ(Text(u"lblInfo"_qs), u"3 of 3"_qs);
    // A problem just made is none of those stored, and is not counted as one of them.
    Click(window, u"cmdGenerate"_qs);
    EXPECT_EQ(Text(u"lblInfo"_qs), u"\u2013 of 3"_qs);
    Click(window, u"btnPrevious"_qs);
    EXPECT_EQ(Text(u"lblInfo"_qs), u"2 of 3"_qs);
}

TEST_F(GeneratedWindowTest, ANodeWithoutActivitiesSaysSoInsteadOfGenerating) {
    // Built directly and not through Open, whose category is fixed. Node 5 is empty here because
    // the fixture, and with it the course, is set up anew for each test.
    GeneratedQuestionsWindow window(nullptr, GeneratedQuestionsRequest{.Course = Installed.Course(),
                                                                       .Node = {kClassificationTree, 5},
                                                                       .Category = u"Parts of a Cell"_qs,
                                                                       .Range = kUserMadeIdRange,
                                                                       .Random = Random,
                                                                       .Target = Exam});
    ShowWindow(window);
    ExpectMessage(u"No math activities are filed under this topic."_qs);
    Click(window, u"cmdGenerate"_qs);
    // Neither opening the window nor the click made a problem, so there is nothing that Select
    // could store.
    EXPECT_TRUE(window.CurrentProblem().Question.isEmpty());
    EXPECT_FALSE(Child(window, u"cmdSelect"_qs).isEnabled());
}

TEST_F(GeneratedWindowTest, AProblemShowsThePicturesThatItNames) {
    // Built directly to pass display options, which Open does not set, along with the node and
    // category of the shapes.
    GeneratedQuestionsWindow window(nullptr,
                                    GeneratedQuestionsRequest{.Course = Installed.Course(),
                                                              .Node = {kClassificationTree, 65},
                                                              .Category = u"Shapes and Angles"_qs,
                                                              .Range = kUserMadeIdRange,
                                                              .Random = Random,
                                                              .Target = Exam,
                                                              .Display = DisplayOptionsOf(Installed.Course())});
    window.resize(1024, 640);
    ShowWindow(window);
    // Each problem is drawn at random, so several are made and the picture is checked in each.
    for (int problem = 0; problem < 4; ++problem) {
        Click(window, u"cmdGenerate"_qs);
        ASSERT_TRUE(window.CurrentProblem().Question.startsWith(u"<img name="_qs));
        const QTextDocument& question = *Child<QTextEdit>(window, u"atxQuestion"_qs).document();
        // In the problem the picture is a tag; in the shown document one picture character takes
        // its place, and nothing of the tag may remain as text.
        EXPECT_TRUE(question.toPlainText().startsWith(RichText::kPictureCharacter))
            << question.toPlainText().toStdString();
        EXPECT_FALSE(question.toPlainText().contains(u"<img"_qs));
    }
    Screenshot(window, u"generated_with_picture"_qs);
}

}  // namespace
