#include "game/play/ui/game_statistics_menu.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

#include "common/debug_log.h"
#include "common/ui/message_window.h"
#include "database/accounts.h"
#include "database/open_course.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/question_results_window.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "platform/widgets/window_stack.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/read_only_folder.h"
#include "support/sample_games.h"
#include "support/windows.h"

namespace {

/// A race of twelve questions for twelve students, stopped in the second one's Get Ready: eight answered the first
/// one right, four wrong.
GameState RaceAfterItsFirstQuestion(const OpenCourse& course) {
    GameState game(ActivityKind::Race);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    game.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    Sequence& sequence = *game.AsSequence();
    for (int q = 0; q < 12; ++q)
        sequence.Versions[0].Entries.push_back(PlayQuestion{.Id = QuestionId(101 + q)});
    for (int keypad = 1; keypad <= 12; ++keypad)
        game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
    PlayQuestion& first = sequence.Versions[0].Entries[0];
    const int correct = CorrectPlace(course.Bank(), first);
    for (int keypad = 1; keypad <= 12; ++keypad)
        first.SetResponse(keypad, keypad <= 8 ? correct : correct % 4 + 1, keypad <= 8 ? 40 : -40);
    sequence.Current = 2;
    return game;
}

/// The window at the class's two usual screen sizes, for a person to look at.
void ScreenshotsOf(QWidget& window, const QString& name) {
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        Screenshot(window, u"%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
    }
}

template <typename Window>
Window* Shown() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

/// Works the statistics menu and its windows as the teacher would, a step each time the step's window shows.
class Teacher {
public:
    using Step = std::function<bool()>;  // true once done
    explicit Teacher(std::deque<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!steps_.empty() && steps_.front()())
                steps_.pop_front();
        });
        timer_.start(0);
    }
    [[nodiscard]] bool Done() const { return steps_.empty(); }

    static Step Choose(int item) {
        return [item] {
            QuestionMenu* menu = Shown<QuestionMenu>();
            if (menu)
                menu->Choose(item);
            return menu != nullptr;
        };
    }
    template <typename Window>
    static Step Look(std::function<void(Window&)> look) {
        return [look] {
            Window* window = Shown<Window>();
            if (window) {
                look(*window);
                window->close();
            }
            return window != nullptr;
        };
    }

private:
    std::deque<Step> steps_;
    QTimer timer_;
};

/// The sample course open in the fixture's workspace, with a class of twelve.
OpenCourse& OpenWithAClassOfTwelve(GameFixture& fixture) {
    GameWorkspace& workspace = fixture.Workspace();
    workspace.OpenCourseOf(fixture.Installation().Course().Record());
    OpenCourse& course = *workspace.Course();
    AddSampleClass(course, kDefaultUserId, 12);
    return course;
}

/// What the teacher sees of the statistics of `game`: the grade bands, the question rows shown and the students' lines,
/// each window pictured under `name`.
struct StatisticsSeen {
    std::array<GradeBand, 13> Bands{};
    int Rows = 0;
    QStringList Shares;
    QStringList Students;
};

StatisticsSeen LookThroughTheStatistics(GameWorkspace& workspace, OpenCourse& course, Game& game,
                                        const std::function<int()>& asked, const QString& name,
                                        const std::function<int()>& open = {}) {
    WindowStack windows;
    StatisticsSeen seen;
    Teacher teacher({Teacher::Choose(1), Teacher::Look<GradeDistributionWindow>([&](GradeDistributionWindow& chart) {
                         seen.Bands = chart.Bands();
                         ScreenshotsOf(chart, name + u"-grades"_qs);
                     }),
                     Teacher::Choose(2), Teacher::Look<QuestionResultsWindow>([&](QuestionResultsWindow& results) {
                         for (int row = 0; row < QuestionResultsWindow::kRows; ++row) {
                             seen.Rows += results.Row(row).isHidden() ? 0 : 1;
                             if (!results.Row(row).isHidden())
                                 seen.Shares << results.Percents(row).text();
                         }
                         EXPECT_TRUE(results.MoreLine().isHidden());
                         EXPECT_EQ(results.Percents(0).text(), u"67% Correct\n0% Omit"_qs);
                         ScreenshotsOf(results, name + u"-questions"_qs);
                     }),
                     Teacher::Choose(3), Teacher::Look<QuestionResultsWindow>([&](QuestionResultsWindow& results) {
                         seen.Students = results.StudentLines();
                         ScreenshotsOf(results, name + u"-students"_qs);
                     }),
                     Teacher::Choose(4)});
    EXPECT_FALSE(ShowGameStatisticsMenu(windows, nullptr, workspace, course, game, nullptr, asked, {}, 0, open));
    EXPECT_TRUE(teacher.Done());
    return seen;
}

/// The statistics of a race that has asked its first question, which eight of twelve answered right.
void ExpectTheFirstQuestionAlone(const StatisticsSeen& seen) {
    EXPECT_EQ(seen.Bands[0].Count, 4) << "the four who were wrong";
    EXPECT_EQ(seen.Bands[12].Count, 8) << "the eight who were right, at 100";
    EXPECT_EQ(seen.Rows, 1) << "the eleven questions still to come are not shown";
    ASSERT_EQ(seen.Students.size(), 12);
    EXPECT_TRUE(seen.Students.front().endsWith(u"  100%"_qs)) << seen.Students.front().toStdString();
    EXPECT_TRUE(seen.Students.back().endsWith(u"  0%"_qs)) << seen.Students.back().toStdString();
    EXPECT_EQ(seen.Students.filter(u"100%"_qs).size(), 8);
}

// Opened mid-game, the statistics count the questions asked and show no question still to come.
TEST(GameStatisticsMenu, MidGameTheyCountOnlyTheQuestionsAsked) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    OpenCourse& course = OpenWithAClassOfTwelve(fixture);
    Game game(RaceAfterItsFirstQuestion(course));
    ExpectTheFirstQuestionAlone(LookThroughTheStatistics(workspace, course, game, {}, u"statistics-mid-race"_qs));
}

// Opened while the class answers the second question, the statistics gave its share correct on the projector as it
// grew, which told each student whether the answer he had just given was right, and scored each student who had not
// answered it yet as wrong: they count it once its answering has closed.
TEST(GameStatisticsMenu, AQuestionStillOpenGivesNoResultUntilItCloses) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    OpenCourse& course = OpenWithAClassOfTwelve(fixture);
    GameState race = RaceAfterItsFirstQuestion(course);
    PlayQuestion& second = race.AsSequence()->Versions[0].Entries[1];
    for (int keypad = 1; keypad <= 3; ++keypad)
        second.SetResponse(keypad, CorrectPlace(course.Bank(), second), 30);
    Game game(std::move(race));
    int open = 2;
    const StatisticsSeen seen = LookThroughTheStatistics(
        workspace, course, game, [] { return 2; }, u"statistics-question-still-open"_qs, [&open] { return open; });
    EXPECT_THAT(seen.Shares, testing::ElementsAre(u"67% Correct\n0% Omit"_qs, u"Still open\n75% Omit"_qs));
    EXPECT_EQ(seen.Bands[12].Count, 8) << "the eight who were right, at 100";
    EXPECT_EQ(seen.Students.filter(u"100%"_qs).size(), 8) << seen.Students.join(u" | "_qs).toStdString();

    // Closed, it counts as any other: the nine who had not answered it have it wrong.
    open = 0;
    const StatisticsSeen closed = LookThroughTheStatistics(
        workspace, course, game, [] { return 2; }, u"statistics-question-closed"_qs);
    EXPECT_EQ(closed.Shares.value(1), u"25% Correct\n75% Omit"_qs);
    EXPECT_EQ(closed.Students.filter(u"100%"_qs).size(), 3) << closed.Students.join(u" | "_qs).toStdString();
}

// A race played on from an earlier lesson whose places still to come hold that lesson's answers: the rows went on to
// the last of them, and the chart and the students' scores counted every place that held answers. They count what the
// game's logic says it asked.
TEST(GameStatisticsMenu, AGamePlayedOnCountsWhatItsLogicAskedAndNotTheAnswersItCameWith) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    OpenCourse& course = OpenWithAClassOfTwelve(fixture);
    GameState race = RaceAfterItsFirstQuestion(course);
    std::vector<PlayQuestion>& places = race.AsSequence()->Versions[0].Entries;
    for (size_t place = 1; place < places.size(); ++place)
        for (int keypad = 1; keypad <= 12; ++keypad)
            places[place].SetResponse(keypad, CorrectPlace(course.Bank(), places[place]), 40);
    Game game(std::move(race));
    ExpectTheFirstQuestionAlone(LookThroughTheStatistics(
        workspace, course, game, [] { return 1; }, u"statistics-played-on-race"_qs));
}

// Opened at the end of a game that asked nothing, as a tug of war closed in its first Get Ready, the statistics
// recorded a session of nothing, which the gradebook then listed: they show nothing and keep nothing.
TEST(GameStatisticsMenu, AGameThatAskedNothingRecordsNoSession) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    OpenCourse& course = OpenWithAClassOfTwelve(fixture);
    GameState race = RaceAfterItsFirstQuestion(course);
    race.AsSequence()->Current = 1;
    for (int keypad = 1; keypad <= 12; ++keypad)
        race.AsSequence()->Versions[0].Entries[0].SetResponse(keypad, 0, 0);
    Game game(std::move(race));
    WindowStack windows;
    int rows = -1;
    Teacher teacher({Teacher::Choose(2), Teacher::Look<QuestionResultsWindow>([&](QuestionResultsWindow& results) {
                         rows = 0;
                         for (int row = 0; row < QuestionResultsWindow::kRows; ++row)
                             rows += results.Row(row).isHidden() ? 0 : 1;
                     }),
                     Teacher::Choose(4)});
    EXPECT_FALSE(ShowGameStatisticsMenu(windows, nullptr, workspace, course, game, nullptr, [] { return 0; }));
    EXPECT_TRUE(teacher.Done());
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(game.State().Session.Id.IsBlank());
    course.CloseTables();
    int sessions = 0;
    if (course.TableOf<SessionRow>().Exists())
        for ([[maybe_unused]] const SessionRow& row : course.TableOf<SessionRow>().Rows())
            ++sessions;
    EXPECT_EQ(sessions, 0);
}

// A click on the menu's "Done" left no line in the log, where every key's press says what became of it: it is logged
// as a press, the item named.
TEST(GameStatisticsMenu, AClickOnDoneIsLoggedAsAPressIs) {
    const QTemporaryDir folder;
    StartDebugLog(folder.path());
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.OpenCourseOf(fixture.Installation().Course().Record());
    OpenCourse& course = *workspace.Course();
    Game game(RaceAfterItsFirstQuestion(course));
    WindowStack windows;
    Teacher teacher({[] {
        QuestionMenu* menu = Shown<QuestionMenu>();
        if (!menu)
            return false;
        QTest::mouseClick(menu->findChild<QWidget*>(u"cmdItem3"_qs), Qt::LeftButton);
        return true;
    }});
    EXPECT_FALSE(ShowGameStatisticsMenu(windows, nullptr, workspace, course, game, nullptr, {}));
    EXPECT_TRUE(teacher.Done());
    const QStringList logs = QDir(folder.filePath(u"logs"_qs)).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile file(folder.filePath(u"logs/"_qs + logs[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_THAT(QString::fromLatin1(file.readAll()).toStdString(),
                testing::HasSubstr("Acted Input: a click on \"Done\" by frmQMenu"));
}

// The teacher's remote may be any of the receiver's numbers: the keyboard works the menu, the results and the chart as
// his remote does, where its presses came as keypad 0's, a student's, and were refused. A student's remote still is.
TEST(GameStatisticsMenu, TheKeyboardIsTheTeachersWhateverRemoteHeHolds) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    OpenCourse& course = OpenWithAClassOfTwelve(fixture);
    workspace.Responders.SetTeacherKeypad(7);
    Game game(RaceAfterItsFirstQuestion(course));
    WindowStack windows;
    std::vector<std::string> said;
    bool stayed = false;
    // A student's press, then the keyboard's, on the window of the kind shown: false while none is. A window that the
    // keys left standing is closed, and the menu ends, so that the test ends to say so.
    const auto pressOn = [&]<typename Window>(Window* window, std::vector<ResponderKey> keys) {
        if (stayed) {
            QuestionMenu* menu = Shown<QuestionMenu>();
            if (menu)
                menu->close();
            return menu != nullptr;
        }
        if (!window)
            return false;
        for (const AnswerPress& press :
             {AnswerPress{.Port = 1, .Keypad = 3, .Key = keys.front()},
              AnswerPress{.Keypad = 0, .Key = keys.front(), .Source = PressSource::Keyboard}}) {
            const PressResult result = window->TakePress(press);
            said.push_back(result.IsActed() ? "acted" : result.Reason().toStdString());
        }
        for (std::size_t k = 1; k < keys.size(); ++k)
            std::ignore = window->TakePress({.Keypad = 0, .Key = keys[k], .Source = PressSource::Keyboard});
        if (window->isVisible()) {
            stayed = true;
            window->close();
        }
        return true;
    };
    using enum ResponderKey;
    Teacher teacher({[&] {
                         return pressOn(Shown<QuestionMenu>(), {Down, Enter});
                     },                                                                // Question Results
                     [&] { return pressOn(Shown<QuestionResultsWindow>(), {Key1}); },  // the grade chart
                     [&] { return pressOn(Shown<GradeDistributionWindow>(), {Clear}); },
                     [&] {
                         return pressOn(Shown<QuestionMenu>(), {Up, Enter});
                     }});  // Done
    EXPECT_FALSE(ShowGameStatisticsMenu(windows, nullptr, workspace, course, game, nullptr, {}));
    EXPECT_TRUE(teacher.Done());
    const std::string student = "a student's key, where only the teacher's counts";
    EXPECT_THAT(said, testing::ElementsAre("a student's key on the teacher's menu", "acted", student, "acted", student,
                                           "acted", "a student's key on the teacher's menu", "acted"));
}

void InACourseMadeReadOnlyTheyOpen(GameWorkspace& workspace, OpenCourse& course, Game& game) {
    WindowStack windows;
    ReadOnlyFolderFiles readOnly(course.Folder().toStdString());
    const ScopedFileLayer inPlace(readOnly);

    QString told;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        told = dynamic_cast<MessageWindow&>(box).Text();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    bool charted = false;
    Teacher teacher({Teacher::Choose(1),
                     Teacher::Look<GradeDistributionWindow>([&](GradeDistributionWindow&) { charted = true; }),
                     Teacher::Choose(4)});
    EXPECT_FALSE(ShowGameStatisticsMenu(windows, nullptr, workspace, course, game, nullptr, {}));
    EXPECT_TRUE(teacher.Done());
    EXPECT_THAT(told.toStdString(),
                testing::AllOf(testing::StartsWith("The race's results were not kept in the course."),
                               testing::HasSubstr("Play goes on"), testing::EndsWith("as they were last kept.")));
    EXPECT_TRUE(charted);
}

// In a course made read-only mid-game, the save that the statistics start with is refused: the teacher is told that
// play goes on, and the statistics open all the same. With no table of the course open yet, they once stopped with the
// bare error of a table that could not be opened for writing, though they only read it.
TEST(GameStatisticsMenu, InACourseMadeReadOnlyTheyOpenAfterSayingThatPlayGoesOn) {
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "the session's tables open" : "no table open");
        GameFixture fixture;
        GameWorkspace& workspace = fixture.Workspace();
        OpenCourse& course = OpenWithAClassOfTwelve(fixture);
        Game game(RaceAfterItsFirstQuestion(course));
        if (opened)
            ASSERT_EQ(CheckSessionTables(course), QString());
        else
            course.CloseTables();
        InACourseMadeReadOnlyTheyOpen(workspace, course, game);
    }
}

}  // namespace
