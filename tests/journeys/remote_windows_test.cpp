#include <gmock/gmock.h>

#include <QTest>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "database/accounts.h"
#include "database/open_course.h"
#include "game/model/game_state.h"
#include "game/model/option_value.h"
#include "game/storage/saved_activities.h"
#include "game/storage/user_questions.h"
#include "journeys/classroom.h"
#include "platform/system/ini_file.h"

// A teacher who took the on-screen wand at the first start works the windows of the main menu, and those that he opens
// over a game, by clicks on it alone. Each window that a click opens comes up with the keyboard, as it does from the
// keyboard, so that the focus it draws shows the teacher which of its controls the wand's next key works, and his
// keyboard goes on where the wand left off.

namespace {

using enum ResponderKey;

class WindowsFromTheOnScreenWand : public testing::TestWithParam<QSize> {};

TEST_P(WindowsFromTheOnScreenWand, ComeUpWithTheKeyboard) {
    Classroom room(0, GetParam());
    VirtualDesktop& desktop = room.Desktop();
    try {
        room.StartWithTheOnScreenWand();
        // A window of one right size has no handle along its foot to size it by, which would stand under it as a
        // strip of the window manager's: its frame there is no more than its border.
        const auto expectNoHandle = [&](const char* window) {
            const QMargins frame = desktop.ActiveWindowFrameExtents();
            EXPECT_LE(frame.bottom(), frame.left()) << window << " has a handle along its foot";
        };
        room.WandTo(Down, u"frmMainMenu"_qs);
        room.WandTo(Down, u"frmMainMenu"_qs);
        room.WandTo(Enter, u"frmMainMenu"_qs);
        desktop.AwaitWindow(u"Quovlet! Settings"_qs);
        room.Snap(u"settings-from-the-wand"_qs);
        expectNoHandle("the settings");
        room.WandTo(Down, u"frmSettings"_qs);
        room.WandTo(Down, u"frmSettings"_qs);
        room.WandTo(Enter, u"frmSettings"_qs);
        desktop.AwaitWindow(u"The Quovlet! Options"_qs);
        // The options stand beside the wand, on the smallest screen narrowed to the room it leaves, and the wand
        // works them.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<QRect> wand = desktop.FrameIfShown(u"Virtual Wand"_qs);
                const std::optional<QRect> options = desktop.FrameIfShown(u"The Quovlet! Options"_qs);
                return wand && options && !wand->intersects(*options);
            },
            10000))
            << "the wand gave way to the default options, or stands over them";
        room.WandTo(Down, u"frmOptions"_qs);
        room.Log().Await(u"Acted Input: Wand = 0, Key = 392 (Down) by frmOptions"_qs);
        room.Snap(u"options-from-the-wand"_qs);
        expectNoHandle("the default options");
        // Back at the menu, the box that asks before quitting comes up with the keyboard as well.
        desktop.Press(u"Escape"_qs);
        desktop.AwaitWindow(u"Quovlet! Settings"_qs);
        desktop.Press(u"Escape"_qs);
        desktop.AwaitWindow(u"Quovlet!"_qs);
        room.WandTo(Down, u"frmMainMenu"_qs);
        room.WandTo(Enter, u"frmMainMenu"_qs);
        room.Log().Await(u"Message: Are you sure you want to quit?"_qs);
        desktop.AwaitWindow(u"Quovlet!"_qs);
        room.Snap(u"quit-from-the-wand"_qs);
        desktop.Press(u"alt+n"_qs);
        desktop.AwaitWindow(u"Quovlet!"_qs);
    } catch (...) {
        room.Snap(u"windows-from-the-wand-failed"_qs);
        if (qEnvironmentVariableIsSet("DIAG"))
            QThread::sleep(120);
        throw;
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, WindowsFromTheOnScreenWand, testing::ValuesIn(kProjectorScreens), ScreenName);

/// The games that the class plays: the race and the tug of war among the saved activities, the wall of teams too.
void SaveTheGames(const Installation& home) {
    SaveCellsSequence(home, ActivityKind::Race, u"Cells race"_qs);
    SaveCellsSequence(home, ActivityKind::Tug, u"Cells tug"_qs);
    SaveCellsWall(home, ActivityKind::TeamBoard, u"Cells quiz"_qs);
}

/// The paper tests and the poll, each alone in its list of saved activities, as the teacher opens the only one listed.
void SaveThePoll(const Installation& home) {
    SaveCellsSequence(home, ActivityKind::Poll, u"Cells poll"_qs);
}

void SaveTheTimelineTest(const Installation& home) {
    SaveCellsSequence(home, ActivityKind::Timeline, u"Cells test"_qs);
}

/// A quick test of three questions, whose key is the course's stock questions.
void SaveTheQuickTest(const Installation& home) {
    const OpenCourse course(home, *home.FindCourse(0, 0));
    GameState test(ActivityKind::QuickTest);
    for (const int answer : {1, 2, 3})
        test.AsSequence()->Version(1).Entries.push_back(
            {.Id = QuickTestQuestionId(course, QuickTestKind::MultipleChoice, answer)});
    std::ignore = SaveActivityToDatabase(course, test, kDefaultUserId, {.Name = u"Cells key"_qs});
}

/// A click on a key of the on-screen wand, and the window that is to take it.
struct WandClick {
    ResponderKey Key;
    const char* To;
};

/// A window of a game that the teacher opens from the on-screen wand alone.
struct SideWindow {
    const char* Name;
    /// The clicks that open it.
    std::vector<WandClick> Open;
    /// Its title, for one that comes up as a window of its own; empty for a panel over the game's screen or a page of
    /// its window, where the keyboard stays.
    const char* Title;
    /// What takes its presses.
    const char* Takes;
    /// A key of the wand that it takes.
    ResponderKey Wand;
    /// A key of the keyboard that it takes, by its X name, and as the remote's key it comes as; or, for a box whose
    /// buttons take their keys themselves, the log's line of what the key did.
    const char* Keyboard;
    ResponderKey KeyboardAs = ResponderKey::NoButton;
    const char* KeyboardDid = "";
    /// Where either key closes it, the keyboard's is tried on a second opening.
    bool KeyCloses = false;
    /// A panel shows that it stands there by acting on the wand's key; a window refuses a key that it has no use for.
    bool Acts = false;
    /// For a panel that comes only once the screen has turned to it, the log's line that says it stands: a key
    /// pressed before then was meant for the screen beneath, and is dropped.
    const char* OpenedSays = "";
    /// The clicks that close it, back to the game.
    std::vector<WandClick> Close = {};
    /// A window that fills the room above the poll's bar, as the poll's question does, keeps what it shows clear of
    /// the wand within its frame, which the wand stands over.
    bool FrameClearOfTheWand = true;
};

struct GameOfWindows {
    const char* Name;
    /// From the main menu, the saved game of the class through its set-up, by the teacher's receiver, into play.
    std::function<void(Classroom&)> Start;
    std::vector<SideWindow> Windows;
    /// What the class plays, kept among the saved activities before the program starts.
    std::function<void(const Installation&)> Save = SaveTheGames;
    /// Once every window has closed: the game stands where Start left it and goes on from there.
    std::function<void(Classroom&)> StillWhereItWas = {};
};

/// The teacher's defaults time a new game: its reading speed may then be adjusted while it runs.
void TimeTheGames(const Classroom& room) {
    WriteIniString(room.Home().ProgramFile(u"QUOVLET.INI"_qs), u"DefaultOptions"_qs, u"Opt2"_qs,
                   OptionValue::Boolean(true).Stored());
}

void StartTheRace(Classroom& room) {
    room.StartTheSavedRaceOfTwo();
}

void StartTheTugOfWar(Classroom& room) {
    TimeTheGames(room);
    room.OpenTheSampleCourse();
    room.OpenTheGameMenu({u"QylRace Challenge"_qs, u"Tug of War"_qs});
    room.DownTheMenu(u"Tug of War"_qs, {u"Random Selection"_qs, u"Open"_qs});
    room.OpenTheSavedActivityFromTheRemote();
    room.SetUpTheTugOfWarForTwo();
    room.Log().Await(u"Tug of war step = 0"_qs);
}

void StartTheWall(Classroom& room) {
    room.OpenTheSampleCourse();
    room.TeacherUntil(Enter, u"Activity menu: Select a Game at Question Wall"_qs);
    room.TeacherUntil(Enter, u"Activity menu: Question Wall at Classic"_qs);
    room.TeacherUntil(Enter, u"Activity menu: Classic Question Wall at Create"_qs);
    room.TeacherUntil(Down, u"Activity menu: Classic Question Wall at Quick Start"_qs);
    room.TeacherUntil(Down, u"Activity menu: Classic Question Wall at Open"_qs);
    room.OpenTheSavedActivityFromTheRemote();
    room.SetUpTheWallForTeams(RoundTheTeams(2, 2), 2);
}

/// From the activity selection, the only saved poll into play, the class checked in and answering open on the first
/// question.
void StartThePoll(Classroom& room) {
    room.StartTheSavedPollOfTwo();
}

/// From the activity selection, the only saved paper test into play, the class checked in and the first student's
/// answer to the first question given.
void StartThePaperTest(Classroom& room) {
    room.OpenTheSampleCourse();
    room.OpenThePaperTestsMenu();
    room.DownTheMenu(u"Hard Copy Testing"_qs, {u"Open"_qs});
    room.OpenTheSavedActivityFromTheRemote();
    room.Log().Await(u"Set-up page: Options"_qs);
    room.Teacher(Up);  // the class, after the sample class
    room.CheckInAtTheRollCall(2);
    room.Log().Await(u"Initialized student: 0001002"_qs);
    room.StudentsUntil({{1, Key1}, {1, Right}}, u"Play: student 1 on question 2"_qs);
}

/// The poll at its first question, the first student's answer kept, and the next one's taken.
void PollStillWhereItWas(Classroom& room) {
    const GameState poll = room.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; });
    EXPECT_EQ(poll.Current()->ResponseOf(1).Answer, 1) << "the first student's answer was lost";
    room.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens, where it had closed
    room.StudentsUntil({{2, Key2}}, u"Play: 2 answered"_qs);
}

/// Each student on the question he had come to with his answers kept, and on from there with his own keys.
void TestStillWhereItWas(Classroom& room) {
    const GameState test = room.AwaitAtRest(
        [](const GameState& game) { return std::get<TimelinePlay>(game.Play).Students[0].Position == 2; });
    EXPECT_EQ(test.AsSequence()->Versions[0].Entries[0].ResponseOf(1).Answer, 1) << "the first student's answer";
    room.StudentsUntil({{2, Key2}, {2, Right}}, u"Play: student 2 on question 2"_qs);
}

// The windows that every game opens the same way, from its page `page`: most from its teacher's menu by the key
// `item`. Keys that a window passes on to the game beneath as it closes are keys that the game refuses where it stands.

SideWindow TeachersMenu(const char* page) {
    return {.Name = "the teacher's menu",
            .Open = {{Question, page}},
            .Title = "Make a Selection:",
            .Takes = "frmQMenu",
            .Wand = Down,
            .Keyboard = "Up",
            .KeyboardAs = Up,
            .Close = {{Question, "frmQMenu"}}};
}

SideWindow SpeedAdjuster(const char* page, ResponderKey item) {
    return {.Name = "the speed adjuster",
            .Open = {{Question, page}, {item, "frmQMenu"}},
            .Title = "",
            .Takes = page,
            .Wand = Down,
            .Keyboard = "Up",
            .KeyboardAs = Up,
            .Acts = true,
            .Close = {{Enter, page}}};
}

SideWindow Statistics(const char* page, ResponderKey item) {
    return {.Name = "the statistics",
            .Open = {{Question, page}, {item, "frmQMenu"}},
            .Title = "Game Statistics",
            .Takes = "frmQMenu",
            .Wand = Down,
            .Keyboard = "Up",
            .KeyboardAs = Up,
            .Close = {{Up, "frmQMenu"}, {Enter, "frmQMenu"}}};  // round to Done
}

SideWindow WandGuide(const char* page, ResponderKey item) {
    return {.Name = "the Wand Guide",
            .Open = {{Question, page}, {item, "frmQMenu"}},
            .Title = "Wand Guide",
            .Takes = "frmWandGuide",
            .Wand = Key0,
            .Keyboard = "0",
            .KeyboardAs = Key0,
            .KeyCloses = true};
}

SideWindow LateSignIn(const char* page, ResponderKey item) {
    return {.Name = "the late sign-in",
            .Open = {{Question, page}, {item, "frmQMenu"}},
            .Title = "",
            .Takes = "frmGameOptions",
            .Wand = Down,
            .Keyboard = "Up",
            .KeyboardAs = Up,
            .Close = {{Right, "frmGameOptions"}}};
}

/// A box that asks the teacher, opened by `open`; the keyboard's Esc answers it, as its Cancel or No, back to the game.
SideWindow AskingBox(const char* name, std::vector<WandClick> open) {
    return {.Name = name,
            .Open = std::move(open),
            .Title = "Quovlet!",
            .Takes = "frmMsgBox",
            .Wand = Right,
            .Keyboard = "Escape",
            .KeyboardDid = "Message answered: "};
}

/// The timeline test's and the quick test's, which share their screen.
std::vector<SideWindow> PaperTestWindows() {
    return {TeachersMenu("frmTimelineTest"), LateSignIn("frmTimelineTest", Key1),
            AskingBox("the end question", {{Question, "frmTimelineTest"}, {Key2, "frmQMenu"}})};
}

const std::vector<GameOfWindows>& Games() {
    static const std::vector<GameOfWindows> games{
        {.Name = "race",
         .Start = StartTheRace,
         .Windows = {SpeedAdjuster("frmRacingGame", Key2), TeachersMenu("frmRacingGame"),
                     Statistics("frmRacingGame", Key6), WandGuide("frmRacingGame", Key7),
                     LateSignIn("frmRacingGame", Key4),
                     AskingBox("the exit question", {{Question, "frmRacingGame"}, {Key8, "frmQMenu"}}),
                     AskingBox("the save question", {{UpperRight, "frmRacingGame"}})}},
        {.Name = "tug",
         .Start = StartTheTugOfWar,
         .Windows = {SpeedAdjuster("frmTugOfWar", Key2), TeachersMenu("frmTugOfWar"), Statistics("frmTugOfWar", Key5),
                     WandGuide("frmTugOfWar", Key6), LateSignIn("frmTugOfWar", Key4),
                     // End Game keeps its key, whatever the menu offers before it.
                     AskingBox("the exit question", {{Question, "frmTugOfWar"}, {Key9, "frmQMenu"}}),
                     AskingBox("the save question", {{UpperLeft, "frmTugOfWar"}})}},
        {.Name = "wall",
         .Start = StartTheWall,
         .Windows = {{.Name = "the score adjuster",
                      .Open = {{Key1, "frmGame"}},
                      .Title = "",
                      .Takes = "frmGame",
                      .Wand = Key2,  // the second team
                      .Keyboard = "5 Return",
                      .KeyboardDid = " = 5",
                      .Acts = true,
                      .OpenedSays = "frmGame: adjusting the scores"},
                     TeachersMenu("frmGame"),
                     WandGuide("frmGame", Key4),
                     LateSignIn("frmGame", Key1),
                     AskingBox("the save question", {{UpperLeft, "frmGame"}})}},
        {.Name = "poll",
         .Start = StartThePoll,
         .Windows = {TeachersMenu("frmActivityBar"),
                     // The bar takes the wand's keys while it shows, and moves through its results.
                     {.Name = "the item analysis",
                      .Open = {{Question, "frmActivityBar"}, {Key3, "frmQMenu"}},
                      .Title = "Session Results",
                      .Takes = "frmActivityBar",
                      .Wand = Down,
                      .Keyboard = "Up",
                      .KeyboardAs = Up,
                      .Close = {{Enter, "frmActivityBar"}},
                      .FrameClearOfTheWand = false},
                     Statistics("frmActivityBar", Key4),
                     WandGuide("frmActivityBar", Key6),
                     LateSignIn("frmActivityBar", Key2),
                     AskingBox("the exit question", {{UpperLeft, "frmActivityBar"}})},
         .Save = SaveThePoll,
         .StillWhereItWas = PollStillWhereItWas},
        {.Name = "timeline",
         .Start = StartThePaperTest,
         .Windows = PaperTestWindows(),
         .Save = SaveTheTimelineTest,
         .StillWhereItWas = TestStillWhereItWas},
        {.Name = "quick",
         .Start = StartThePaperTest,
         .Windows = PaperTestWindows(),
         .Save = SaveTheQuickTest,
         .StillWhereItWas = TestStillWhereItWas},
    };
    return games;
}

struct GameAt {
    int Game;
    QSize Screen;
    VirtualDesktop::Manager Manager;
};

void PrintTo(const GameAt& at, std::ostream* out) {
    *out << Games()[size_t(at.Game)].Name << " at " << at.Screen.width() << "x" << at.Screen.height()
         << (at.Manager == VirtualDesktop::Manager::None ? " without a window manager" : "");
}

class GameWindowsFromTheOnScreenWand : public testing::TestWithParam<GameAt> {};

// In each game, the windows that the teacher opens over it with clicks on the on-screen wand come up with the
// keyboard, their focus drawn, and take the wand's next key and the keyboard's, under a window manager and without one.
TEST_P(GameWindowsFromTheOnScreenWand, ComeUpWithTheKeyboard) {
    const GameOfWindows& game = Games()[size_t(GetParam().Game)];
    Classroom room(2, GetParam().Screen, GetParam().Manager);
    game.Save(room.Home());
    VirtualDesktop& desktop = room.Desktop();
    const QString prefix = u"%1-windows-%2"_qs.arg(QString::fromLatin1(game.Name))
                               .arg(GetParam().Manager == VirtualDesktop::Manager::None ? u"bare-"_qs : QString());
    try {
        room.StartWithTheOnScreenWand();
        game.Start(room);
        for (const SideWindow& window : game.Windows) {
            SCOPED_TRACE(window.Name);
            const auto open = [&] {
                for (const WandClick& click : window.Open)
                    room.WandTo(click.Key, QString::fromLatin1(click.To));
                if (*window.OpenedSays)
                    room.Log().Await(QString::fromLatin1(window.OpenedSays), 10'000);
                if (*window.Title && !desktop.AwaitNewWindow(QString::fromLatin1(window.Title), 10'000))
                    throw std::runtime_error(std::string(window.Name) +
                                             " came up without the keyboard, which is in \"" +
                                             desktop.ActiveWindowTitle().toStdString() + "\"");
            };
            const QString takes = QString::fromLatin1(window.Takes);
            open();
            room.Snap(prefix + QString::fromLatin1(window.Name).remove(u"the "_qs).replace(u' ', u'-'));
            // Where the screen has room beside the wand, a window of its own stands clear of it, whole in sight.
            if (*window.Title && window.FrameClearOfTheWand && desktop.ScreenSize().width() >= 1024) {
                // The window manager may frame and place it a moment after it has the keyboard.
                EXPECT_TRUE(desktop.AwaitClearOfActiveWindow(u"Virtual Wand"_qs))
                    << window.Name << " stands under the on-screen wand";
                EXPECT_TRUE(desktop.FrameIfShown(u"Virtual Wand"_qs)) << "the wand gave way to " << window.Name;
            }
            room.WandTo(window.Wand, takes);
            if (window.Acts) {
                // A press may wait for the screen a moment, and then acts.
                const QString key = u"Input: Wand = 0, Key = %1 ("_qs.arg(static_cast<int>(window.Wand));
                const QString outcome = room.Log().FindAny({u"Acted "_qs + key, u"Refused "_qs + key}, 10'000);
                EXPECT_TRUE(outcome.contains(u"Acted Input"_qs))
                    << window.Name << " did not act on the wand's key: " << outcome.toStdString();
            }
            if (window.KeyCloses)
                open();
            if (*window.KeyboardDid) {
                room.Log().Skip();
                desktop.Press(QString::fromLatin1(window.Keyboard));
                room.Log().Await(QString::fromLatin1(window.KeyboardDid), 10'000);
            } else {
                room.KeyboardTo(QString::fromLatin1(window.Keyboard), window.KeyboardAs, takes);
            }
            for (const WandClick& click : window.Close)
                room.WandTo(click.Key, QString::fromLatin1(click.To));
        }
        if (game.StillWhereItWas)
            game.StillWhereItWas(room);
    } catch (...) {
        room.Snap(prefix + u"failed"_qs);
        throw;
    }
}

std::vector<GameAt> GameCases() {
    std::vector<GameAt> cases;
    for (int game = 0; game < int(Games().size()); ++game) {
        cases.push_back({game, {800, 600}, VirtualDesktop::Manager::Openbox});
        cases.push_back({game, {1024, 768}, VirtualDesktop::Manager::Openbox});
        cases.push_back({game, {1920, 1080}, VirtualDesktop::Manager::Openbox});
        cases.push_back({game, {1024, 768}, VirtualDesktop::Manager::None});
    }
    return cases;
}

std::string GameCaseName(const testing::TestParamInfo<GameAt>& at) {
    return std::string(Games()[size_t(at.param.Game)].Name) + "_" + std::to_string(at.param.Screen.width()) + "x" +
           std::to_string(at.param.Screen.height()) +
           (at.param.Manager == VirtualDesktop::Manager::None ? "_bare" : "");
}

INSTANTIATE_TEST_SUITE_P(Games, GameWindowsFromTheOnScreenWand, testing::ValuesIn(GameCases()), GameCaseName);

}  // namespace
