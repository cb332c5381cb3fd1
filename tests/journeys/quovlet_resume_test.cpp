#include <gmock/gmock.h>

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <random>

#include "common/installation.h"
#include "database/open_course.h"
#include "database/source/first_start.h"
#include "game/board/board_stage.h"
#include "game/flow/autosave.h"
#include "journeys/virtual_desktop.h"
#include "platform/system/files.h"
#include "support/killed_game.h"

// A game killed in the middle, and Quovlet started again on a real X server, from the keyboard.

namespace {

QString ReadLog(const Installation& home) {
    return QStringDecoder("windows-1252")(
        TryReadFileBytes(ListFiles(home.ProgramFile(u"logs"_qs)).value(0)).value_or(""));
}

/// Waits for the debug log to hold `line`, and gives the whole log.
QString AwaitLog(const Installation& home, const QString& line) {
    QElapsedTimer elapsed;
    elapsed.start();
    QString log;
    while (elapsed.elapsed() < 30'000) {
        log = ReadLog(home);
        if (log.contains(line))
            break;
        QThread::msleep(50);
    }
    return log;
}

/// Waits, at most `milliseconds`, for the debug log to hold `line` after the last `mark`, and gives the log from there.
QString AwaitLogAfter(const Installation& home, const QString& mark, const QString& line, int milliseconds = 30'000) {
    QElapsedTimer elapsed;
    elapsed.start();
    QString since;
    for (;;) {
        const QString log = ReadLog(home);
        since = log.mid(std::max(log.lastIndexOf(mark), qsizetype(0)));
        if (since.contains(line) || elapsed.elapsed() >= milliseconds)
            return since;
        QThread::msleep(50);
    }
}

/// Answers No with Alt+N to the box that asks `question`, once the box has the keyboard, and waits until it is
/// answered so: a key pressed before would reach the window beneath, and one pressed again the box after it.
void AnswerNo(VirtualDesktop& desktop, const Installation& home, const QString& question) {
    const QString shown = AwaitLogAfter(home, u"Message: "_qs + question, u"Message: "_qs + question, 60'000);
    ASSERT_THAT(shown.toStdString(), testing::HasSubstr(question.toStdString())) << "never asked";
    ASSERT_TRUE(desktop.AwaitNewWindow(u"Quovlet!"_qs, 30'000))
        << "the box never had the keyboard: " << question.toStdString();
    desktop.Press(u"alt+n"_qs);
    const QString answered = AwaitLogAfter(home, u"Message: "_qs + question, u"Message answered: "_qs);
    ASSERT_THAT(answered.toStdString(), testing::HasSubstr("Acted Input: Alt+N on btnButton2 by frmMsgBox"))
        << "the box did not take the Alt+N";
    ASSERT_THAT(answered.toStdString(), testing::HasSubstr("Message answered: 2"));
}

/// How the program describes the game after `step` moves.
QString Described(int step) {
    const GameState game = KilledGameStateAfter(step);
    const Board& board = *game.AsBoard();
    return u"Team board game · category %1, row %2 · scores %3, %4, %5"_qs.arg(board.Column)
        .arg(board.Row)
        .arg(game.Teams[0].Score)
        .arg(game.Teams[1].Score)
        .arg(game.Teams[2].Score);
}

TEST(QuovletResumeTest, PlaysUntilKilled) {
    if (!IsChildOfKilledGameTest())
        GTEST_SKIP() << "runs only as the child of the test below";
    PlayUntilKilled();
}

TEST(QuovletResumeTest, AGameKilledMidwayIsOfferedAtTheNextStartAndResumesWhereItStood) {
    if (IsChildOfKilledGameTest())
        GTEST_SKIP();
    VirtualDesktop desktop;
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    // This class answers with mouse and keyboard: no receiver is looked for after the sign-on.
    QFile::remove(home.ProgramFile(u"WAND_DETECT.SWF"_qs));
    std::mt19937 random(std::random_device{}());
    const int wait = std::uniform_int_distribution(200, 900)(random);
    const int told =
        PlayAndKill(home.ProgramFolder(), home.TempFolder(), u"QuovletResumeTest.PlaysUntilKilled"_qs, wait);
    ASSERT_GT(told, 0);

    desktop.Start(u"quovlet"_qs, {u"/LOG"_qs});
    desktop.AwaitWindow(u"Quovlet!"_qs);
    ASSERT_THAT(AwaitLog(home, u"Login shown"_qs).toStdString(), testing::HasSubstr("Login shown"));
    desktop.Type(u"VIOLIN"_qs);
    desktop.Press(u"Tab"_qs);
    desktop.Type(home.DefaultAccountPassword());
    desktop.Press(u"Return"_qs);
    try {
        // The question whether to resume, not the main window that has the keyboard for a moment before it.
        ASSERT_TRUE(desktop.AwaitNewWindow(u"Quovlet!"_qs, 90'000)) << "no question whether to resume";
    } catch (...) {
        ADD_FAILURE() << AwaitLog(home, u"Resumed"_qs).toStdString();
        throw;
    }
    desktop.Press(u"Return"_qs);
    desktop.AwaitWindow(u"Quovlet!"_qs);  // the main window again
    const QString log = AwaitLog(home, u"Screen state 7"_qs);
    const bool isLastTold = log.contains(Described(told));
    EXPECT_TRUE(isLastTold || log.contains(Described(told + 1)))
        << "killed after " << wait << " ms at move " << told << "; the log:\n"
        << log.toStdString();

    // The board's close key. While the board slides in, the key waits for it, and is pressed once more only if the
    // board did not have it: one pressed again after it was taken would answer the box that it opened.
    (void)AwaitLog(home, u"frmGame activated"_qs);
    const QString leader = u"Would you like to show the leader before quitting?"_qs;
    for (int attempt = 0;; ++attempt) {
        ASSERT_LT(attempt, 10) << "the board never took Escape:\n"
                               << AwaitLogAfter(home, u"frmGame activated"_qs, leader, 0).toStdString();
        desktop.Press(u"Escape"_qs);
        // "Held Input: … (Esc) by frmGame, it waits for the screen", or acted at once.
        static const QRegularExpression taken(u"(Held|Acted) Input: [^\\n]*\\(Esc\\)[^\\n]* by frmGame"_qs);
        const QString since = AwaitLogAfter(home, u"frmGame activated"_qs, leader, 3000);
        if (since.contains(taken) || since.contains(leader))
            break;
    }
    ASSERT_NO_FATAL_FAILURE(AnswerNo(desktop, home, leader));
    // Then whether to keep the game to resume later.
    ASSERT_NO_FATAL_FAILURE(AnswerNo(desktop, home, u"Would you like to save the game to resume at a later time?"_qs));
    desktop.AwaitWindow(u"Quovlet!"_qs);  // the main window again, now on the main menu
    ASSERT_THAT(AwaitLog(home, u"Screen state 3"_qs).toStdString(), testing::HasSubstr("Screen state 3"));
    EXPECT_FALSE(QFile::exists(home.TempFile(u"AUTOSAVE.QVLS"_qs))) << "the game ended as meant";
    // The menu comes up out of the black before it takes keys.
    desktop.PressUntilNewWindow(u"alt+x"_qs, u"Quovlet!"_qs);
    desktop.Press(u"Return"_qs);
    EXPECT_EQ(desktop.AwaitExit(), 0);
}

/// Saves the picture of the screen, when the run asks for pictures.
void Snap(VirtualDesktop& desktop, const QString& name) {
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        desktop.Capture(QDir(folder).filePath(name + u".png"_qs));
}

/// Starts Quovlet with its log and signs on as the default account.
void StartAndSignOn(VirtualDesktop& desktop, const Installation& home) {
    desktop.Start(u"quovlet"_qs, {u"/LOG"_qs});
    desktop.AwaitWindow(u"Quovlet!"_qs);
    (void)AwaitLog(home, u"Login shown"_qs);
    desktop.Type(u"VIOLIN"_qs);
    desktop.Press(u"Tab"_qs);
    desktop.Type(home.DefaultAccountPassword());
    desktop.Press(u"Return"_qs);
}

/// Leaves `left` as the autosave that a kill in the middle of it leaves, starts Quovlet, signs on, passes the look for
/// the receiver and resumes the game.
void ResumeLeft(VirtualDesktop& desktop, const Installation& home, const GameState& left) {
    {
        AutosaveKeeper keeper(home);
        Game game(left);
        keeper.Watch(game);
        ASSERT_TRUE(keeper.SaveNow());
    }
    StartAndSignOn(desktop, home);
    desktop.AwaitWindow(u"Quovlet! Detect Wands"_qs);
    desktop.Press(u"Escape"_qs);
    ASSERT_TRUE(desktop.AwaitNewWindow(u"Quovlet!"_qs, 90'000)) << "no question whether to resume";
    desktop.Press(u"Return"_qs);
}

// Looking for the receiver and offering the game left behind come one after the other, each with the keyboard: the
// receiver first, so that the game resumes on what was found.
TEST(QuovletResumeTest, TheReceiverIsLookedForFirstThenTheGameLeftBehindIsOffered) {
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        VirtualDesktop desktop(screen);
        CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
        const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
        {
            AutosaveKeeper keeper(home);
            Game game(KilledGameStateAfter(2));
            keeper.Watch(game);
            ASSERT_TRUE(keeper.SaveNow());
        }
        const QString size = u"%1x%2"_qs.arg(screen.width()).arg(screen.height());
        StartAndSignOn(desktop, home);
        desktop.AwaitWindow(u"Quovlet! Detect Wands"_qs);
        Snap(desktop, u"start-detection-"_qs + size);
        const QString question = u"Message: The last time the Quovlet! was run"_qs;
        EXPECT_FALSE(ReadLog(home).contains(question)) << "not yet asked";
        desktop.Press(u"Escape"_qs);
        // The question whether to resume, not the main window that has the keyboard for a moment before it.
        ASSERT_TRUE(desktop.AwaitNewWindow(u"Quovlet!"_qs, 90'000)) << "no question whether to resume";
        EXPECT_THAT(AwaitLog(home, question).toStdString(), testing::HasSubstr(question.toStdString()));
        Snap(desktop, u"start-resume-question-"_qs + size);
        desktop.Press(u"alt+n"_qs);
        EXPECT_THAT(AwaitLog(home, u"Screen state 3"_qs).toStdString(), testing::HasSubstr("Screen state 3"));
        EXPECT_FALSE(QFile::exists(home.TempFile(u"AUTOSAVE.QVLS"_qs))) << "No lets go of the game";
        desktop.AwaitWindow(u"Quovlet!"_qs);  // the main window, on the main menu
        desktop.PressUntilNewWindow(u"alt+x"_qs, u"Quovlet!"_qs);
        desktop.Press(u"Return"_qs);
        EXPECT_EQ(desktop.AwaitExit(), 0);
    }
}

// A game whose course is no longer installed once resumed with no course onto a page that could not show it, where No
// to keeping it deleted the file. It is refused at the start with why and where it is kept, and the program goes on to
// its main menu.
TEST(QuovletResumeTest, AGameWhoseCourseIsNotInstalledIsRefusedWithWhyAndKept) {
    VirtualDesktop desktop;
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    GameState left = KilledGameStateAfter(2);
    left.Options.Set(Opt::AreaAndCourse, OptionValue::Integer(CourseKey(7, 42)));
    {
        AutosaveKeeper keeper(home);
        Game game(left);
        keeper.Watch(game);
        ASSERT_TRUE(keeper.SaveNow());
    }
    const QString autosave = home.TempFile(u"AUTOSAVE.QVLS"_qs);
    const QByteArray saved = ReadFileBytes(autosave);
    StartAndSignOn(desktop, home);
    desktop.AwaitWindow(u"Quovlet! Detect Wands"_qs);
    desktop.Press(u"Escape"_qs);
    ASSERT_TRUE(desktop.AwaitNewWindow(u"Quovlet!"_qs, 90'000)) << "nothing said about the game left behind";
    const QString told = AwaitLog(home, u"cannot be resumed"_qs);
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("played in course 42 of area 7, which is not installed"));
    EXPECT_FALSE(told.contains(u"Would you like to resume"_qs)) << "offered a game that cannot come back";
    Snap(desktop, u"start-resume-course-not-installed"_qs);
    desktop.Press(u"Return"_qs);
    EXPECT_THAT(AwaitLog(home, u"Screen state 3"_qs).toStdString(), testing::HasSubstr("Screen state 3"));
    EXPECT_FALSE(QFile::exists(autosave)) << "not offered again";
    EXPECT_TRUE(ReadFileBytes(autosave + u".unreadable"_qs) == saved) << "the game was not kept as it was";
    desktop.AwaitWindow(u"Quovlet!"_qs);
    desktop.PressUntilNewWindow(u"alt+x"_qs, u"Quovlet!"_qs);
    desktop.Press(u"Return"_qs);
    EXPECT_EQ(desktop.AwaitExit(), 0);
}

// A timed poll ended by a crash in its review came back at its question's Get Ready, where the teacher's Next opened
// the question again. It comes back to the review, and the teacher's Next goes on to the next question.
TEST(QuovletResumeTest, ATimedPollKilledInItsReviewComesBackToIt) {
    VirtualDesktop desktop;
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    GameState left(ActivityKind::Poll);
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    left.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    // As the poll keeps it while a question stands in review.
    left.Options.Set(Opt::RemoteLock, OptionValue::Boolean(true));
    Sequence& sequence = *left.AsSequence();
    // Answering, opened again, would last longer than the wait for the next question below.
    for (int q = 1; q <= 3; ++q)
        sequence.Version(1).Entries.push_back(PlayQuestion{.Id = QuestionId(100 + q), .Times = {1, 1, 60}});
    sequence.Current = 2;
    left.Slots[0].Student = StudentId(1001);
    sequence.Version(1).Entries[0].Responses[0] = {.Answer = 2, .Time = 30};
    sequence.Version(1).Entries[1].Responses[0] = {.Answer = 3, .Time = 40};
    ASSERT_NO_FATAL_FAILURE(ResumeLeft(desktop, home, left));
    ASSERT_THAT(AwaitLog(home, u"Play: question 2"_qs).toStdString(), testing::HasSubstr("Play: question 2"));
    ASSERT_THAT(AwaitLog(home, u"Play: answers 1:3"_qs).toStdString(), testing::HasSubstr("Play: answers 1:3"));
    Snap(desktop, u"start-resume-timed-poll-review"_qs);
    // The bar's main button, "Next" in review, at the bar's left on a screen of 1024x768, clicked until it takes a
    // click, once the page has come in out of the black.
    const auto clicksTaken = [&home] {
        int taken = 0;
        for (const QString& line : ReadLog(home).split(u'\n'))
            taken += line.contains(u"Acted Input: "_qs) && line.contains(u"(a click on btnMain)"_qs);
        return taken;
    };
    QElapsedTimer waited;
    waited.start();
    do {
        desktop.Click({222, 640});
        QThread::msleep(100);
    } while (clicksTaken() == 0 && waited.elapsed() < 30'000);
    const QString log = AwaitLog(home, u"Play: question 3"_qs);
    EXPECT_TRUE(log.contains(u"Play: question 3"_qs)) << "Next did not go on from a review:\n" << log.toStdString();
    const std::optional<GameState> kept = AutosaveKeeper(home).Left();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->AsSequence()->Versions[0].Entries[1].ResponseOf(1).Answer, 3) << "its answer was lost";
}

/// A poll of three questions, each shown to its one student and answered, ended by a crash while its question `at`
/// stood in review.
GameState PollLeftInReviewAt(int at) {
    GameState left(ActivityKind::Poll);
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    left.Options.Set(Opt::RemoteLock, OptionValue::Boolean(true));
    Sequence& sequence = *left.AsSequence();
    for (int q = 1; q <= 3; ++q) {
        sequence.Version(1).Entries.push_back(PlayQuestion{.Id = QuestionId(100 + q), .Times = {1, 1, 60}});
        sequence.Version(1).Entries.back().Status = PanelStatus::AllAnswers();
        sequence.Version(1).Entries.back().Asked = true;
        sequence.Version(1).Entries.back().Responses[0] = {.Answer = q, .Time = 30};
    }
    sequence.Current = at;
    left.Slots[0].Student = StudentId(1001);
    return left;
}

/// Once the resumed poll's bar shows, the keyboard's `keys` typed on it.
void TypeOnTheBar(VirtualDesktop& desktop, const QString& keys, const QString& window) {
    desktop.AwaitShown(u"Quovlet! Answer Bar"_qs);
    desktop.Activate(u"Quovlet! Answer Bar"_qs);
    desktop.PressUntilNewWindow(keys, window);
}

// A poll that had asked its third question, gone back to its second and been ended there by a crash: resumed, its
// Item Analysis listed the questions only up to the one it came back to. It lists each one the class was shown.
TEST(QuovletResumeTest, APollKilledAfterGoingBackListsTheQuestionsItHadAsked) {
    VirtualDesktop desktop;
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    ASSERT_NO_FATAL_FAILURE(ResumeLeft(desktop, home, PollLeftInReviewAt(2)));
    ASSERT_THAT(AwaitLog(home, u"Play: question 2"_qs).toStdString(), testing::HasSubstr("Play: question 2"));
    // The keyboard's "?" opens the bar's question menu, whose 3 is Item Analysis.
    TypeOnTheBar(desktop, u"question"_qs, u"Make a Selection:"_qs);
    desktop.Press(u"3"_qs);
    const QString log = AwaitLog(home, u"Results: "_qs);
    Snap(desktop, u"resume-poll-gone-back-item-analysis"_qs);
    EXPECT_TRUE(log.contains(u"Results: 3 questions listed"_qs)) << log.toStdString();
}

// A poll ended by a crash in the review of its last question comes back to that review, and the teacher's next key
// ends the poll with its statistics, rather than asking its first question again.
TEST(QuovletResumeTest, APollKilledInItsLastReviewComesBackToItAndEndsFromThere) {
    VirtualDesktop desktop;
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    ASSERT_NO_FATAL_FAILURE(ResumeLeft(desktop, home, PollLeftInReviewAt(3)));
    ASSERT_THAT(AwaitLog(home, u"Play: question 3"_qs).toStdString(), testing::HasSubstr("Play: question 3"));
    Snap(desktop, u"resume-poll-last-review"_qs);
    TypeOnTheBar(desktop, u"1"_qs, u"Game Statistics"_qs);
    const QString log = AwaitLog(home, u"Poll statistics menu"_qs);
    Snap(desktop, u"resume-poll-last-review-ended"_qs);
    EXPECT_TRUE(log.contains(u"Poll statistics menu"_qs)) << log.toStdString();
    EXPECT_FALSE(log.contains(u"Play: question 1"_qs)) << log.toStdString();
}

namespace {

/// A tug of war of two a side left at its second question of `ids`, the questions before it and it answered (keypad k
/// chose k) with `status`, kept as the match keeps `play`.
GameState TugLeftAtItsSecondQuestion(const std::vector<int>& ids, PanelStatus status, TugPlay play) {
    GameState left(ActivityKind::Tug);
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    left.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
    left.Options.Set(Opt::VictoryCondition, OptionValue::Integer(0));
    left.Options.Set(Opt::VictoryValue, OptionValue::Integer(3));
    left.Options.Set(Opt::MudBathQuestions, OptionValue::Integer(2));
    Sequence& sequence = *left.AsSequence();
    for (const int id : ids)
        sequence.Version(1).Entries.push_back(PlayQuestion{.Id = QuestionId(id)});
    sequence.Current = 2;
    left.Teams.resize(2);
    left.Teams[0].Keypads = {1, 2};
    left.Teams[1].Keypads = {3, 4};
    for (int keypad = 1; keypad <= 4; ++keypad) {
        left.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        for (int q = 0; q < 2; ++q)
            sequence.Version(1).Entries[q].Responses[keypad - 1] = {.Answer = keypad, .Time = 30};
    }
    sequence.Version(1).Entries[0].Status = PanelStatus::CorrectMarked();
    sequence.Version(1).Entries[1].Status = status;
    left.Play = play;
    return left;
}

/// Resumes `left`, left behind by a kill: the first step the tug of war logs.
QString ResumeTheTugOfWar(VirtualDesktop& desktop, const Installation& home, const GameState& left) {
    ResumeLeft(desktop, home, left);
    const QString resumed = AwaitLog(home, u"Tug of war step = "_qs);
    return resumed.mid(resumed.indexOf(u"Tug of war step = "_qs)).section(u'\n', 0, 0).trimmed();
}

/// The teacher's clicks on the score board, his Advance, once the screen has come in and takes clicks, until the log
/// holds `line`; the whole log.
QString AdvanceUntil(VirtualDesktop& desktop, const Installation& home, const QString& line) {
    QElapsedTimer waited;
    waited.start();
    while (!ReadLog(home).contains(line) && waited.elapsed() < 30'000) {
        desktop.Click({512, 70});
        QThread::msleep(300);
    }
    return ReadLog(home);
}

}  // namespace

// A tug of war ended by a crash in its review, before its correct answer was shown, came back at its question's Get
// Ready, where the class answered it again. It comes back to the review with its answers kept, and waits there for the
// teacher: his Right shows the correct answer, and the next one each side's share.
TEST(QuovletResumeTest, ATugOfWarKilledInItsReviewComesBackToIt) {
    VirtualDesktop desktop;
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    // As the match keeps it while the second question stands in its review, the first one pulled.
    const GameState left =
        TugLeftAtItsSecondQuestion({101, 102, 103}, PanelStatus::AllAnswers(), {.Pulled = 1, .Closed = 2});
    EXPECT_EQ(ResumeTheTugOfWar(desktop, home, left), u"Tug of war step = 6"_qs) << "not back in its review";
    // Its picture once the screen has come in out of the black.
    QThread::msleep(1500);
    Snap(desktop, u"start-resume-tug-review"_qs);
    const QString log = AdvanceUntil(desktop, home, u"Tug of war step = 3"_qs);
    EXPECT_TRUE(log.contains(u"Tug of war step = 3"_qs)) << log.toStdString();
    EXPECT_FALSE(log.contains(u"Tug of war step = 2"_qs)) << "the question was asked again";
    const std::optional<GameState> kept = AutosaveKeeper(home).Left();
    ASSERT_TRUE(kept);
    const PlayQuestion& second = kept->AsSequence()->Versions[0].Entries[1];
    EXPECT_EQ(second.Status, PanelStatus::CorrectMarked());
    for (int keypad = 1; keypad <= 4; ++keypad)
        EXPECT_EQ(second.ResponseOf(keypad).Answer, keypad) << "an answer was lost";
}

// A tug of war ended by a crash once an impromptu question, asked after its first question, had joined the game and
// pulled the rope: kept as the match keeps it there, it comes back to that question's arena and goes on with the
// teacher's next question, the rope pulled no further and the impromptu question not asked again.
TEST(QuovletResumeTest, ATugOfWarKilledAfterAnImpromptuQuestionGoesOnAfterIt) {
    VirtualDesktop desktop;
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    // Question 103 asked in between: each side pulled once, and the rope stands in the middle.
    const GameState left = TugLeftAtItsSecondQuestion({101, 103, 102}, PanelStatus::CorrectMarked(),
                                                      {.RopeMiddle = 0, .Pulled = 2, .Closed = 2});
    EXPECT_EQ(ResumeTheTugOfWar(desktop, home, left), u"Tug of war step = 4"_qs) << "not back in its arena";
    QThread::msleep(1500);
    Snap(desktop, u"start-resume-tug-after-impromptu"_qs);
    const QString log = AdvanceUntil(desktop, home, u"Tug of war step = 0"_qs);
    EXPECT_TRUE(log.contains(u"Tug of war step = 0"_qs)) << log.toStdString();
    const std::optional<GameState> kept = AutosaveKeeper(home).Left();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->AsSequence()->Current, 3) << "the teacher's next question";
    EXPECT_DOUBLE_EQ(std::get<TugPlay>(kept->Play).RopeMiddle, 0) << "pulled again";
    EXPECT_EQ(kept->AsSequence()->Versions[0].Entries[1].ResponseOf(1).Answer, 1) << "its answers kept";
}

// A team board ended by a crash while a team had buzzed in came back to the board, the question left to be played,
// and the team had to buzz again. It comes back to that question with the team still holding it: another team's
// buzzer key typed at the keyboard is refused with who has the question.
TEST(QuovletResumeTest, ATeamBoardKilledMidQuestionComesBackWithTheTeamThatBuzzedHoldingIt) {
    VirtualDesktop desktop;
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    GameState left = KilledGameStateAfter(5);  // the first category's second row
    Board& board = *left.AsBoard();
    board.Stage = static_cast<int>(BoardStage::BuzzedIn);
    board.Turn = 2;
    board.Current()->Question.Id = QuestionId(108);  // one with answers to choose from
    left.Teams[2].BuzzerKey = 'B';
    for (int team = 0; team < 3; ++team)
        left.Teams[team].Token = team + 1;
    ASSERT_NO_FATAL_FAILURE(ResumeLeft(desktop, home, left));
    (void)AwaitLog(home, u"frmGame activated"_qs);
    const QString holds = u"Team 2 buzzed in and has the question"_qs;
    QElapsedTimer waited;
    waited.start();
    while (!ReadLog(home).contains(holds) && waited.elapsed() < 30'000) {
        desktop.Press(u"b"_qs);
        QThread::msleep(300);
    }
    const QString log = ReadLog(home);
    EXPECT_TRUE(log.contains(holds)) << log.toStdString();
    Snap(desktop, u"start-resume-board-buzzed"_qs);
    const std::optional<GameState> kept = AutosaveKeeper(home).Left();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->AsBoard()->Stage, static_cast<int>(BoardStage::BuzzedIn));
    EXPECT_EQ(kept->AsBoard()->Column, board.Column);
    EXPECT_EQ(kept->AsBoard()->Row, board.Row);
    EXPECT_EQ(kept->AsBoard()->Turn, 2);
}

// A graded board killed at a question judged before a student signed in late: resumed, it scores that question over
// the students it asked, and his missing answer does not pull his team's average down.
TEST(QuovletResumeTest, AGradedBoardKilledAtAQuestionClosedBeforeALateSignInScoresItOverThoseItAsked) {
    VirtualDesktop desktop;
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    constexpr int kLate = 5;
    GameState left(ActivityKind::GradedBoard);
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    left.Teams = {{.Token = 1}, {.Token = 2}};
    for (int keypad = 1; keypad <= kLate; ++keypad) {
        left.Slots[size_t(keypad - 1)].Student = StudentId(1000 + keypad);
        left.Teams[size_t(keypad % 2)].Keypads.push_back(keypad);
    }
    Board& board = *left.AsBoard();
    board.Columns[0].Title = u"Cells"_qs;
    // The sample course's questions on cells.
    const int questions[] = {101, 102, 103, 104, 121};
    for (int row = 0; row < 5; ++row)
        board.Columns[0].Slots[size_t(row)].Question = {.Id = QuestionId(questions[row]), .AnswerOrder = u"12345"_qs};
    board.Column = 1;
    board.Row = 1;
    board.Stage = static_cast<int>(BoardStage::Judged);
    board.Turn = 1;
    BoardSlot& judged = board.Columns[0].Slots[0];
    judged.Status = 2;
    judged.Question.Status = PanelStatus::CorrectMarked();
    judged.Question.AskedStudents = {{1}, {2}, {3}, {4}};
    const int correct = [&] {
        const OpenCourse course(home, *home.FindCourse(0, 0));
        return judged.Question.PlaceOfStored(course.Bank().Find(judged.Question.Id).value().CorrectIndex.value() + 1);
    }();
    for (int keypad = 1; keypad < kLate; ++keypad)
        judged.Question.Responses[size_t(keypad - 1)] = {.Answer = correct, .Time = 20};

    ASSERT_NO_FATAL_FAILURE(ResumeLeft(desktop, home, left));
    (void)AwaitLog(home, u"frmGame activated"_qs);
    std::optional<GameState> kept;
    QElapsedTimer waited;
    waited.start();
    do {
        QThread::msleep(100);
        kept = AutosaveKeeper(home).Left();
    } while ((!kept || kept->Teams[0].Score == 0) && waited.elapsed() < 30'000);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Teams[0].Score, 100);
    EXPECT_EQ(kept->Teams[1].Score, 100) << "the late student, never asked, counts against his team";
    const PlayQuestion& scored = kept->AsBoard()->Columns[0].Slots[0].Question;
    EXPECT_TRUE(scored.Asks(4));
    EXPECT_FALSE(scored.Asks(kLate)) << "who it asked is kept as the game goes on";
}

// The teacher closes the program during its start-up: while it looks for the receiver, where the close waits for the
// look to end, or while it asks whether to resume. What the start-up had still to ask went unanswered, and the game
// waits for the next start.
TEST(QuovletResumeTest, ClosingTheProgramDuringItsStartUpKeepsTheGameForTheNextStart) {
    const QString question = u"Message: The last time the Quovlet! was run"_qs;
    for (const bool underTheQuestion : {false, true}) {
        SCOPED_TRACE(underTheQuestion ? "under the question" : "while the receiver is looked for");
        VirtualDesktop desktop;
        CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
        const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
        QFile::remove(home.ProgramFile(u"WAND_DETECT.SWF"_qs));
        const GameState left = KilledGameStateAfter(2);
        {
            AutosaveKeeper keeper(home);
            Game game(left);
            keeper.Watch(game);
            ASSERT_TRUE(keeper.SaveNow());
        }
        StartAndSignOn(desktop, home);
        // With no receiver to answer, the program waits for one for a second and a half after the sign-on.
        if (underTheQuestion) {
            ASSERT_THAT(AwaitLog(home, question).toStdString(), testing::HasSubstr(question.toStdString()));
            ASSERT_TRUE(desktop.AwaitNewWindow(u"Quovlet!"_qs, 60'000)) << "no question whether to resume";
            desktop.CloseLargestWindow(u"Quovlet!"_qs);
        } else {
            // The main window has the keyboard still, as the login stood in it.
            QThread::msleep(200);
            desktop.Press(u"alt+F4"_qs);
        }
        EXPECT_EQ(desktop.AwaitExit(), 0);
        const QString log = ReadLog(home);
        EXPECT_FALSE(log.contains(u"Screen state"_qs)) << "the start-up went on after the close:\n"
                                                       << log.toStdString();
        const std::optional<GameState> kept = AutosaveKeeper(home).Left();
        ASSERT_TRUE(kept) << "the game left behind was deleted";
        EXPECT_EQ(kept->Teams, left.Teams);
    }
}

}  // namespace
