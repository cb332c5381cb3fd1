#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QStringDecoder>
#include <QThread>

#include "common/installation.h"
#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "database/source/first_start.h"
#include "game/flow/autosave.h"
#include "game/model/game.h"
#include "game/storage/session_store.h"
#include "game/storage/user_questions.h"
#include "journeys/virtual_desktop.h"
#include "platform/system/files.h"
#include "support/sample_games.h"

// A timeline test cut off by a crash, resumed in Quovlet on a real X server and ended from the keyboard.

namespace {

QString AwaitLog(const Installation& home, const QString& line) {
    QElapsedTimer elapsed;
    elapsed.start();
    QString log;
    while (elapsed.elapsed() < 30'000) {
        log = QStringDecoder("windows-1252")(
            TryReadFileBytes(ListFiles(home.ProgramFile(u"logs"_qs)).value(0)).value_or(""));
        if (log.contains(line))
            break;
        QThread::msleep(50);
    }
    return log;
}

/// How a resumed test is ended, and by how many students on how many versions it was under way, on a screen of which
/// size.
struct Ending {
    const char* Name;
    int Students;
    int Versions;
    bool ShowResults;
    QSize Screen = VirtualDesktop::kUsualScreen;
    /// A quick test, whose questions are the course's stock questions of its key.
    bool Quick = false;
};

/// Students on a test of twelve questions, each somewhere along it with some answers given, every fourth with the
/// question he is on flagged, those from the eleventh on done with every question; on two versions, the second holds
/// the questions in reverse order and the students alternate between them.
/// A quick test's questions are the stock questions from `firstStock` on, each version with a key of its own.
GameState TestUnderWay(const Ending& ending, int firstStock = 0) {
    GameState game(ending.Quick ? ActivityKind::QuickTest : ActivityKind::Timeline);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    game.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    Sequence& sequence = *game.AsSequence();
    for (int v = 1; v <= ending.Versions; ++v)
        for (int q = 1; q <= 12; ++q)
            sequence.Version(v).Entries.push_back(
                {.Id = QuestionId(ending.Quick ? firstStock + (v == 1 ? q : 13 - q) % 5
                                  : v == 1     ? 100 + q
                                               : 113 - q)});
    auto& play = std::get<TimelinePlay>(game.Play);
    for (int keypad = 1; keypad <= ending.Students; ++keypad) {
        const int version = (keypad - 1) % ending.Versions + 1;
        game.Slots[keypad - 1] = {.Student = StudentId(1000 + keypad), .Version = version};
        play.Students[keypad - 1].Position = (keypad - 1) % 12 + 1;
        if (keypad % 4 == 0)
            play.Students[keypad - 1].Flags.assign(size_t(play.Students[keypad - 1].Position), true);
        for (int q = 1; q <= keypad + 1 && q <= 12; ++q)
            sequence.Version(version).Entries[q - 1].Responses[keypad - 1] = {.Answer = q % 4 + 1};
    }
    return game;
}

QString LogNow(const Installation& home) {
    return QStringDecoder("windows-1252")(
        TryReadFileBytes(ListFiles(home.ProgramFile(u"logs"_qs)).value(0)).value_or(""));
}

void EndResumedTest(VirtualDesktop& desktop, const Installation& home, const Ending& ending);

class QuovletTimelineTest : public testing::TestWithParam<Ending> {};

TEST_P(QuovletTimelineTest, ATestCutOffResumesWithEveryStudentWhereHeStoodAndEndsWithItsResults) {
    const Ending& ending = GetParam();
    VirtualDesktop desktop(ending.Screen);
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    QFile::remove(home.ProgramFile(u"WAND_DETECT.SWF"_qs));
    int firstStock = 0;
    {
        // The class, and what the autosave held when the program was killed.
        const OpenCourse course(home, *home.FindCourse(0, 0));
        AddSampleClass(course, kDefaultUserId, std::max(10, ending.Students));
        // Asking for a stock question makes the course's eight.
        firstStock = QuickTestQuestionId(course, QuickTestKind::MultipleChoice, 1).Number();
        AutosaveKeeper keeper(home);
        Game game(TestUnderWay(ending, firstStock));
        keeper.Watch(game);
        ASSERT_TRUE(keeper.SaveNow());
    }

    desktop.Start(u"quovlet"_qs, {u"/LOG"_qs});
    try {
        EndResumedTest(desktop, home, ending);
    } catch (...) {
        ADD_FAILURE() << LogNow(home).right(3000).toStdString();
        throw;
    }
    // The results are the course's session, each student's own answers.
    const OpenCourse course(home, *home.FindCourse(0, 0));
    std::vector<SessionRow> sessions;
    for (SessionRow& row : course.TableOf<SessionRow>().Rows())
        sessions.push_back(row);
    ASSERT_EQ(sessions.size(), 1u);
    GameState stored(ActivityKind::Timeline);
    ASSERT_TRUE(ReadSession(course, sessions[0].Id, stored));
    const GameState expected = TestUnderWay(ending, firstStock);
    ASSERT_EQ(stored.AsSequence()->Versions.size(), size_t(ending.Versions));
    for (int keypad = 1; keypad <= ending.Students; ++keypad) {
        const int version = expected.Slots[keypad - 1].Version;
        EXPECT_EQ(stored.Slots[keypad - 1].Version, version) << keypad;
        for (int q = 1; q <= 12; ++q) {
            EXPECT_EQ(stored.AsSequence()->Version(version).Entries[q - 1].Id,
                      expected.AsSequence()->Versions[version - 1].Entries[q - 1].Id)
                << keypad << " " << q;
            EXPECT_EQ(stored.AsSequence()->Version(version).Entries[q - 1].ResponseOf(keypad).Answer,
                      expected.AsSequence()->Versions[version - 1].Entries[q - 1].ResponseOf(keypad).Answer)
                << keypad << " " << q;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, QuovletTimelineTest,
    testing::Values(Ending{"TenOnOneVersionShownTheResults", 10, 1, true},
                    Ending{"FourOnTwoVersionsShownTheResults", 4, 2, true},
                    Ending{"FourOnTwoVersionsQuit", 4, 2, false}, Ending{"FiveOnAProjector", 5, 1, true, {1024, 768}},
                    Ending{"TwentyFiveOnAProjector", 25, 2, true, {1024, 768}},
                    Ending{"FortyNineOnAProjector", 49, 2, true, {1024, 768}},
                    Ending{"FiveOnAWideScreen", 5, 1, true, {1920, 1080}},
                    Ending{"TwentyFiveOnAWideScreen", 25, 2, true, {1920, 1080}},
                    Ending{"FortyNineOnAWideScreen", 49, 2, true, {1920, 1080}},
                    Ending{"AQuickTestOfTwoVersionsShownTheResults", 6, 2, true, VirtualDesktop::kUsualScreen, true},
                    Ending{"AQuickTestOfTwoVersionsQuit", 6, 2, false, VirtualDesktop::kUsualScreen, true}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.Name); });

/// A picture of the screen under SCREENSHOT_DIR, once two captures in a row agree, named after the ending.
void Snap(VirtualDesktop& desktop, const Ending& ending, const QString& what) {
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    const QString path = QDir(folder).filePath(u"timeline-%1-%2.png"_qs.arg(QString::fromLatin1(ending.Name), what));
    QImage before;
    for (const QDeadlineTimer deadline(3'000);; QThread::msleep(150)) {
        desktop.Capture(path);
        QImage now(path);
        if (now == before || deadline.hasExpired())
            return;
        before = std::move(now);
    }
}

void EndResumedTest(VirtualDesktop& desktop, const Installation& home, const Ending& ending) {
    desktop.AwaitWindow(u"Quovlet!"_qs);
    ASSERT_THAT(AwaitLog(home, u"Login shown"_qs).toStdString(), testing::HasSubstr("Login shown"));
    desktop.Type(u"VIOLIN"_qs);
    desktop.Press(u"Tab"_qs);
    desktop.Type(home.DefaultAccountPassword());
    desktop.Press(u"Return"_qs);
    desktop.AwaitWindow(u"Quovlet!"_qs);  // the question whether to resume
    desktop.Press(u"Return"_qs);
    desktop.AwaitWindow(u"Quovlet!"_qs);  // the main window, on the test's board
    const QString last = StudentId(1000 + ending.Students).Key();
    const QString log = AwaitLog(home, u"Initialized student: "_qs + last);
    ASSERT_THAT(log.toStdString(), testing::HasSubstr("Initialized student: " + last.toStdString()));
    Snap(desktop, ending, u"board"_qs);

    // The board comes up out of the black before it takes keys: the window's close button, until it asks whether
    // to show the results first.
    desktop.PressUntilNewWindow(u"Escape"_qs, u"Quovlet!"_qs);
    const auto menus = [&] { return LogNow(home).count(u"Screen state 3"_qs); };
    const qsizetype before = menus();
    desktop.Press(ending.ShowResults ? u"alt+y"_qs : u"alt+n"_qs);
    EXPECT_THAT(AwaitLog(home, u"FINISHED SAVING SESSION"_qs).toStdString(),
                testing::HasSubstr("FINISHED SAVING SESSION"));
    if (ending.ShowResults) {
        desktop.AwaitWindow(u"Quovlet!"_qs);  // the question statistics
        Snap(desktop, ending, u"questions"_qs);
    }
    // Enter closes the results once they take keys, and the main menu comes.
    for (int attempt = 0; menus() == before; ++attempt) {
        ASSERT_LT(attempt, 20) << "the results never closed";
        desktop.Press(u"Return"_qs);
        for (const QDeadlineTimer taken(1500); menus() == before && !taken.hasExpired();)
            QThread::msleep(50);
    }
    EXPECT_FALSE(QFile::exists(home.TempFile(u"AUTOSAVE.QVLS"_qs))) << "the test ended as meant";
    desktop.PressUntilNewWindow(u"alt+x"_qs, u"Quovlet!"_qs);
    desktop.Press(u"Return"_qs);
    EXPECT_EQ(desktop.AwaitExit(), 0);
}

}  // namespace
