#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>

#include "database/accounts.h"
#include "database/rows/tree_rows.h"
#include "game/flow/screens.h"
#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/play/ui/question_results_window.h"
#include "game/play/ui/question_viewer.h"
#include "game/polls/ui/activity_bar.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "game/storage/user_questions.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/generated/generated_questions.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/sample_games.h"
#include "support/windows.h"

// A session stored by an older build, which kept each problem made for a board under one question that the next such
// problem overwrote: its review must not show that later problem as the one the class was asked.

namespace {

constexpr int kStudents = 6;
constexpr int kNode = 63;

GeneratedProblem Problem(const QString& text, int correct) {
    return {.Question = text, .Answers = {u"5"_qs, u"6"_qs, u"7"_qs, u"4"_qs}, .CorrectAnswer = correct};
}

/// Students 1 to 4 answer right where there is a right answer among the four shown, 5 and 6 answer the first.
int AnswerOf(int keypad, int correct) {
    return keypad <= 4 && correct <= 4 ? correct : 1;
}

class SessionReviewTest : public testing::Test {
protected:
    void SetUp() override {
        const OpenCourse& course = fixture_.Installation().Course();
        AddSampleClass(course, kDefaultUserId, kStudents);
        // The problem the class answered, kept where the older build kept it.
        (void)CreateGeneratedQuestion(course, MathActivityId(1), Problem(u"What is 3 + 4?"_qs, 3), kNode,
                                      kUserMadeIdRange, kImpromptuQuestionId);
        GameState played(ActivityKind::Poll);
        for (const int id : {101, kImpromptuQuestionId.Number(), 102})
            played.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            played.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        for (PlayQuestion& question : played.AsSequence()->Version(1).Entries) {
            question.AnswerOrder = u"1234"_qs;
            question.Asked = true;
            for (int keypad = 1; keypad <= kStudents; ++keypad)
                (void)question.SetResponse(keypad, AnswerOf(keypad, CorrectPlace(course.Bank(), question)), 30);
        }
        WriteSession(course, played, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        session_ = played.Session.Id;
        // A later game played another problem in the same place.
        (void)CreateGeneratedQuestion(course, MathActivityId(1), Problem(u"What is 9 - 5?"_qs, 4), kNode,
                                      kUserMadeIdRange, kImpromptuQuestionId);
    }

    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ActivityBar*>(window) || qobject_cast<QuestionViewer*>(window) ||
                qobject_cast<QuestionResultsWindow*>(window))
                window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    [[nodiscard]] GameState Read() {
        GameState read(ActivityKind::Poll);
        EXPECT_TRUE(ReadSession(fixture_.Installation().Course(), session_, read));
        return read;
    }

    GameFixture fixture_;
    SessionId session_;
};

TEST_F(SessionReviewTest, APlaceWhoseProblemWasNotKeptIsReadSoWithItsAnswersAndLeftOutOfTheScores) {
    const GameState read = Read();
    const std::vector<PlayQuestion>& entries = read.AsSequence()->Versions.at(0).Entries;
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_FALSE(entries[0].NotKept);
    EXPECT_TRUE(entries[1].NotKept);
    EXPECT_FALSE(entries[2].NotKept);
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(entries[1].ResponseOf(keypad).Answer, AnswerOf(keypad, 3)) << "the presses stay with the place";

    const OpenCourse& course = fixture_.Installation().Course();
    EXPECT_EQ(CorrectPlace(course.Bank(), entries[1]), 10) << "no right answer is known";
    EXPECT_EQ(QuestionsGiven(read), 2) << "only the kept questions were given, as far as scores go";
    // Each student's score counts the kept questions alone, whatever the question now holds.
    Game game(Read());
    for (int keypad = 1; keypad <= kStudents; ++keypad) {
        ResultCounts expected;
        for (const size_t kept : {0U, 2U}) {
            const int correct = CorrectPlace(course.Bank(), entries[kept]);
            if (correct == 10 || course.Bank().Find(entries[kept].Id)->IsFreeResponse())
                continue;
            ++(AnswerOf(keypad, correct) == correct ? expected.Correct : expected.Incorrect);
        }
        EXPECT_EQ(CountStudentResults(course, game.State(), keypad), expected) << "keypad " << keypad;
    }
}

TEST_F(SessionReviewTest, TheReviewSaysPlainlyThatTheProblemWasNotKeptAndOffersNothingToPlayThere) {
    GameWorkspace& workspace = fixture_.Workspace();
    const OpenCourse& course = fixture_.Installation().Course();
    workspace.OpenCourseOf(course.Record());
    GameState read = Read();
    read.Session.Reviewing = true;
    workspace.CurrentGame = std::make_unique<Game>(std::move(read));
    workspace.Activity.Load = ActivityRecord::LoadType::Reviewed;
    ScreenHost host(workspace.Colors);
    WindowStack windows;
    const Screens screens = QuovletScreens(host, windows, nullptr);
    ShowWindow(host);
    screens.Play(workspace, [](Screen) {});
    ActivityBar* bar = ShownTopLevel<ActivityBar>();
    QuestionViewer* viewer = ShownTopLevel<QuestionViewer>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(viewer, nullptr);
    const auto teacher = [bar](ResponderKey key) { std::ignore = bar->TakePress({.Keypad = 0, .Key = key}); };
    const auto shownText = [viewer] { return viewer->CurQuestPanel().Text().toPlainText(); };
    const Game& game = *workspace.CurrentGame;

    EXPECT_EQ(bar->Caption(), u"Review"_qs);
    const QString first = shownText();
    EXPECT_FALSE(first.isEmpty());

    // The lost problem: neither the later one nor the question before stands in for it, and nothing asks it again.
    teacher(ResponderKey::Right);
    fixture_.Scheduler().Advance(2000);
    ASSERT_EQ(game.CurrentIndex(), 2);
    EXPECT_EQ(bar->Caption(), u"Review"_qs);
    EXPECT_THAT(shownText().toStdString(), testing::HasSubstr("was not kept"));
    EXPECT_THAT(shownText().toStdString(), testing::Not(testing::HasSubstr("9 - 5")));
    EXPECT_NE(shownText(), first);
    const QString size = u"%1x%2"_qs.arg(bar->screen()->size().width()).arg(bar->screen()->size().height());
    Screenshot(*viewer, u"review-not-kept-"_qs + size);
    Screenshot(*bar, u"review-not-kept-bar-"_qs + size);
    // Its window made smaller, the notice is laid out again.
    viewer->resize(viewer->width() * 3 / 4, viewer->height() * 3 / 4);
    QCoreApplication::processEvents();
    EXPECT_THAT(shownText().toStdString(), testing::HasSubstr("was not kept"));
    for (const ResponderKey key : {ResponderKey::Key3, ResponderKey::Clear, ResponderKey::Key2}) {
        teacher(key);
        EXPECT_EQ(bar->Caption(), u"Review"_qs) << "key " << static_cast<int>(key) << " opens no answering";
    }
    teacher(ResponderKey::Enter);
    EXPECT_FALSE(bar->Cells().CorrectAnswerPopup().isVisible()) << "no right answer is claimed";

    // The rest of the session reviews as before.
    teacher(ResponderKey::Right);
    fixture_.Scheduler().Advance(2000);
    ASSERT_EQ(game.CurrentIndex(), 3);
    EXPECT_THAT(shownText().toStdString(), testing::Not(testing::HasSubstr("was not kept")));
    teacher(ResponderKey::Key3);
    EXPECT_EQ(bar->Caption(), u"Answer now!"_qs);
    teacher(ResponderKey::Key2);
    EXPECT_EQ(bar->Caption(), u"Review"_qs);

    // So does its item analysis, where the lost problem has a row of its own without shares.
    bar->HandleQuestionMenuKey(3);
    auto* results = qobject_cast<QuestionResultsWindow*>(bar->StatisticsWindow());
    ASSERT_NE(results, nullptr);
    EXPECT_THAT(results->Percents(0).text().toStdString(), testing::HasSubstr("% Correct"));
    EXPECT_EQ(results->Percents(1).text(), u"Not kept"_qs);
    EXPECT_THAT(results->Text(1).text().toStdString(), testing::HasSubstr("was not kept"));
    EXPECT_THAT(results->Percents(2).text().toStdString(), testing::HasSubstr("% Correct"));
    Screenshot(*results, u"review-not-kept-results-"_qs + size);

    // Leaving the review asks nothing, and nor does the page behind once the bar has gone.
    bar->Close();
    EXPECT_FALSE(bar->isVisible());
    host.close();
}

}  // namespace

namespace {

// Review Exam reads a stored test back as a poll, with each version's answers under that version's own places. Its
// question statistics once counted only version 1's students at version 1's places, and counted a place by its
// question, which a quick test's key shares from place to place: a quick test showed question 1's figures in every
// cell. Each place counts every student at his own version's place that stands for it.
TEST(ReviewedSessionTest, QuestionResultsCountEachPlaceWithEveryStudentAtHisOwnVersionsPlace) {
    GameFixture fixture;
    const OpenCourse& course = fixture.Installation().Course();
    AddSampleClass(course, kDefaultUserId, 4);
    const QuestionId a = QuickTestQuestionId(course, QuickTestKind::MultipleChoice, 1);
    const QuestionId b = QuickTestQuestionId(course, QuickTestKind::MultipleChoice, 2);
    ASSERT_FALSE(a.IsBlank());
    const struct {
        std::string Name;
        ActivityKind Kind;
        std::vector<std::vector<QuestionId>> Versions;
        /// Keypads 1 and 2 take version 1, 3 and 4 version 2: Right, Wrong or Omitted at each of their own places.
        std::array<std::string, 4> Answers;
        std::vector<ResultCounts> Expected;
    } cases[] = {
        {"a quick test, whose second version is a key of its own",
         ActivityKind::QuickTest,
         {{a, a, b}, {b, a, a}},
         {"RRR", "RRW", "RRR", "WRO"},
         {{3, 0, 1}, {4, 0, 0}, {2, 1, 1}}},
        {"a timeline test, whose second version reorders the first and asks one question twice",
         ActivityKind::Timeline,
         {{QuestionId(101), QuestionId(102), QuestionId(103), QuestionId(102)},
          {QuestionId(102), QuestionId(103), QuestionId(101), QuestionId(102)}},
         {"RRWR", "RWRO", "WRRR", "RRWW"},
         {{3, 0, 1}, {2, 0, 2}, {3, 0, 1}, {2, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        GameState played(c.Kind);
        for (size_t v = 0; v < c.Versions.size(); ++v)
            for (const QuestionId id : c.Versions[v])
                played.AsSequence()->Version(int(v) + 1).Entries.push_back({.Id = id, .AnswerOrder = u"12345"_qs});
        for (int keypad = 1; keypad <= 4; ++keypad) {
            played.Slots[keypad - 1] = {.Student = StudentId(1000 + keypad), .Version = keypad <= 2 ? 1 : 2};
            std::vector<PlayQuestion>& own = played.AsSequence()->Version(keypad <= 2 ? 1 : 2).Entries;
            for (size_t p = 0; p < own.size(); ++p) {
                const int correct = CorrectPlace(course.Bank(), own[p]);
                ASSERT_LT(correct, 10);
                const char given = c.Answers[size_t(keypad - 1)][p];
                (void)own[p].SetResponse(keypad, given == 'R' ? correct : given == 'W' ? correct % 4 + 1 : 0, 30);
            }
        }
        WriteSession(course, played, QDateTime(QDate(2026, 3, 3), QTime(10, 0)));

        // As Review Exam reads it.
        GameState read(ActivityKind::Poll);
        ASSERT_TRUE(ReadSession(course, played.Session.Id, read));
        read.Session.Reviewing = true;
        Game reviewed(std::move(read));
        std::vector<ResultCounts> counted;
        for (int place = 1; place <= int(c.Expected.size()); ++place)
            counted.push_back(CountPlaceResults(course, reviewed.State(), place));
        EXPECT_EQ(counted, c.Expected);

        QuestionResultsWindow window(course, reviewed, 0, nullptr);
        window.ShowQuestionResults(false, false);
        for (size_t row = 0; row < c.Expected.size(); ++row) {
            const ResultCounts& e = c.Expected[row];
            EXPECT_EQ(window.Percents(int(row)).text(),
                      u"%1% Correct\n%2% Omit"_qs.arg(e.Correct * 25).arg(e.Omitted * 25))
                << "row " << row;
        }
        Screenshot(window, u"reviewed-%1-question-results"_qs.arg(c.Kind == ActivityKind::QuickTest ? u"quick-test"_qs
                                                                                                    : u"timeline"_qs));
    }
}

}  // namespace

namespace {

// Review Poll and Review Exam list every stored session and look back on each in the poll's bar; once a reviewed
// session is over, the page behind the bar once said "The poll is over." of a test or a tug of war too.
TEST(ReviewedSessionTest, ThePageBehindTheBarSaysThatWhatWasPlayedIsOver) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    const OpenCourse& course = fixture.Installation().Course();
    AddSampleClass(course, kDefaultUserId, 2);
    workspace.OpenCourseOf(course.Record());
    const struct {
        ActivityKind Kind;
        QString Over;
    } cases[] = {
        {ActivityKind::Poll, u"The poll is over."_qs},
        {ActivityKind::QuickTest, u"The test is over."_qs},
        {ActivityKind::Timeline, u"The test is over."_qs},
        {ActivityKind::Tug, u"The tug of war is over."_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(KindName(c.Kind).toStdString());
        GameState played(c.Kind);
        PlayQuestion question{.Id = QuestionId(101), .AnswerOrder = u"1234"_qs};
        question.Asked = true;
        (void)question.SetResponse(1, 1, 30);
        played.AsSequence()->Version(1).Entries.push_back(question);
        played.Slots[0].Student = StudentId(1001);
        WriteSession(course, played, QDateTime(QDate(2026, 3, 4), QTime(11, 0)));

        // As Review Exam and Review Poll read it.
        GameState read(ActivityKind::Poll);
        ASSERT_TRUE(ReadSession(course, played.Session.Id, read));
        read.Session.Reviewing = true;
        workspace.CurrentGame = std::make_unique<Game>(std::move(read));
        workspace.Activity.Load = ActivityRecord::LoadType::Reviewed;
        ScreenHost host(workspace.Colors);
        WindowStack windows;
        const Screens screens = QuovletScreens(host, windows, nullptr);
        ShowWindow(host);
        screens.Play(workspace, [](Screen) {});
        ActivityBar* bar = ShownTopLevel<ActivityBar>();
        ASSERT_NE(bar, nullptr);
        workspace.CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
        const auto& over = Child<QLabel>(*host.Page(), u"lblPollOver"_qs);
        EXPECT_TRUE(over.isVisibleTo(host.Page()));
        EXPECT_EQ(over.text(), c.Over);
        Screenshot(host, u"reviewed-over-"_qs + KindName(c.Kind).replace(u' ', u'-').toLower());
        // Leaving a review asks nothing.
        bar->Close();
        host.close();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ActivityBar*>(window) || qobject_cast<QuestionViewer*>(window))
                window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
