#include <gmock/gmock.h>

#include <QDir>
#include <QRegularExpression>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/autosave.h"
#include "game/model/board_columns.h"
#include "game/storage/activity_file.h"
#include "game/storage/saved_activities.h"
#include "journeys/classroom.h"
#include "support/press_log.h"

// A teacher without responders plays the sample course's review board at the keyboard alone: the keys move through
// the menus and the set-up, the teams buzz in with their keys and answer with digits, and the teacher judges with
// Enter.

namespace {

class KeyboardBoard : public testing::TestWithParam<QSize> {
protected:
    /// The team with buzzer `team` buzzes in first on the question in `row` and types its answer, right or wrong;
    /// the teacher judges it with Enter and goes back to the board.
    void PlayAQuestion(int row, int team, bool right) { PlayAQuestion(row, QString::number(team), right); }
    /// The same, the team buzzing with the key `buzzer`.
    void PlayAQuestion(int row, const QString& buzzer, bool right) {
        if (row > 1)
            room_.KeysUntil(u"Down"_qs, u"Play: board column 1, row %1, stage 0"_qs.arg(row));
        room_.Snap(u"keyboard-board-%1"_qs.arg(row));
        const int correct = room_.CorrectPlaceOnTheWall(row);
        room_.KeysUntil(u"Return"_qs, u", stage 1"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 2"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 3"_qs);  // buzzing opens
        room_.KeysUntil(buzzer, u", stage 4"_qs);
        room_.Snap(u"keyboard-buzzed-%1"_qs.arg(row));
        room_.KeysUntil(QString::number(right ? correct : correct % 2 + 1), u", stage 5"_qs);
        room_.KeysUntil(u"Return"_qs, right ? u", stage 8"_qs : u", stage 3"_qs);
        if (!right)
            room_.KeysUntil(u"Right"_qs, u", stage 8"_qs);
        room_.Snap(u"keyboard-result-%1"_qs.arg(row));
        room_.KeysUntil(u"Return"_qs, u", stage 0"_qs);
    }

    /// From the start, without a receiver, through the set-up at the keyboard, to the review board in play; with
    /// `studentBuzzers` the teams buzz with the keys of Student Mode, and with `timed` the clocks move the game on.
    /// With `lastListed` the board opened is the last of the saved activities listed, not the first.
    void OpenTheReviewBoard(bool studentBuzzers = false, bool timed = false, bool lastListed = false) {
        room_.UnplugTheReceiver();
        room_.StartQuovletAndTypeTheLogin();
        room_.Log().Await(u"Screen state 3"_qs);
        room_.KeysUntil(u"Return"_qs, u"Screen state 2"_qs);
        room_.KeysUntil(u"Return"_qs, u"Activity menu: Select an Activity at Games"_qs);
        room_.KeysUntil(u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs);
        room_.KeysUntil(u"Return"_qs, u"Activity menu: Question Wall at Classic"_qs);
        room_.KeysUntil(u"Return"_qs, u"Activity menu: Classic Question Wall at Create"_qs);
        room_.KeysUntil(u"Down"_qs, u"Activity menu: Classic Question Wall at Quick Start"_qs);
        room_.KeysUntil(u"Down"_qs, u"Activity menu: Classic Question Wall at Open"_qs);
        room_.Desktop().PressUntilNewWindow(u"Return"_qs, u"Quovlet! Load Activity"_qs);
        room_.Snap(u"keyboard-load-activity"_qs);
        if (lastListed)
            room_.Desktop().Press(u"End"_qs);
        room_.Desktop().Press(u"alt+s"_qs);
        room_.Log().Await(u"Set-up page: Options"_qs);
        // The class plays at this keyboard, without the host's voice or the animations.
        room_.Desktop().Press(u"alt+k"_qs);
        room_.Desktop().Press(u"alt+h"_qs);
        room_.Desktop().Press(u"alt+f"_qs);
        // A mnemonic acts a moment late: the three choices, in their order.
        room_.Log().Await(u"Set-up: plays with mouse and keyboard"_qs);
        room_.Log().Await(u"Set-up media: "_qs);
        room_.Log().Await(u"Set-up media: "_qs);
        room_.Snap(u"keyboard-options"_qs);
        room_.KeysUntil(u"Right"_qs, u"Set-up page: More Options"_qs);
        if (timed) {
            // The first row is the pacing: its number, then Down to the timed mode.
            room_.Desktop().Press(u"1"_qs);
            room_.Desktop().Press(u"Down"_qs);
        }
        room_.Snap(timed ? u"keyboard-more-options-timed"_qs : u"keyboard-more-options"_qs);
        room_.KeysUntil(u"Right"_qs, u"Set-up page: Team Tokens"_qs);
        // Three teams play at this keyboard.
        room_.Desktop().Press(u"alt+n"_qs);
        room_.Desktop().Type(u"3"_qs);
        room_.Log().Await(u"Set-up teams: 3"_qs);
        room_.KeysUntil(u"alt+i"_qs, u"(token "_qs);  // tokens at random
        room_.Snap(u"keyboard-tokens"_qs);
        room_.KeysUntil(u"Right"_qs, u"Set-up page: Team Buzzers"_qs);
        EXPECT_FALSE(room_.Log().All().contains(u"; 4 (token "_qs)) << "the log names the three teams that play";
        // The radio button's mnemonic clicks a moment after the key: the next page waits for the keys it chose.
        if (studentBuzzers)
            room_.KeysUntil(u"alt+s"_qs, u"Set-up buzzers: Student Mode"_qs);
        room_.Snap(studentBuzzers ? u"keyboard-student-buzzers"_qs : u"keyboard-buzzers"_qs);
        room_.KeysUntil(u"Right"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"frmGame activated"_qs);
    }

    /// Once the game kept for a resume shows the slot of column 1 and `row` played and the board back: closes it
    /// with Escape, keeps it for no later resume, and quits from the main menu. The game as kept then.
    std::optional<GameState> CloseOnceRowIsPlayed(int row) {
        GameState played = room_.AwaitKeptGame([row](const GameState& game) {
            return game.AsBoard()->Columns[0].Slots[size_t(row - 1)].Status != 0 && game.AsBoard()->Stage == 0;
        });
        CloseKeepingNothing();
        return played;
    }

    /// With the Student Mode's buzzers (or the Teacher Mode's digits), opens the first question to its buzzing, lets
    /// `underTheWindow` open a window of the teacher's over it and buzz there until a team has the question, which the
    /// team answers right; then closes the board as CloseOnceRowIsPlayed does. The game as kept, pictured as
    /// `name`-failed where a step fails.
    std::optional<GameState> BuzzUnderAWindow(const QString& name, const std::function<void()>& underTheWindow,
                                              bool studentBuzzers = true) {
        try {
            OpenTheReviewBoard(studentBuzzers);
            const int correct = room_.CorrectPlaceOnTheWall(1);
            room_.KeysUntil(u"Return"_qs, u", stage 1"_qs);
            room_.KeysUntil(u"Return"_qs, u", stage 2"_qs);
            room_.KeysUntil(u"Return"_qs, u", stage 3"_qs);
            underTheWindow();
            room_.KeysUntil(QString::number(correct), u", stage 5"_qs);
            room_.KeysUntil(u"Return"_qs, u", stage 8"_qs);
            room_.KeysUntil(u"Return"_qs, u", stage 0"_qs);
            return CloseOnceRowIsPlayed(1);
        } catch (...) {
            room_.Snap(name + u"-failed"_qs);
            throw;
        }
    }

    /// Keeps the sample course's review board with three questions of its first column left, listed after it: the rest
    /// are empty places, which do not count as questions to play.
    void SaveTheThreeQuestionBoard() {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::optional<GameState> board;
        for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
            if (row.Name == u"General Science Review")
                board = LoadSavedActivity(course, row.Id);
        ASSERT_TRUE(board);
        for (size_t column = 0; column < board->AsBoard()->Columns.size(); ++column)
            for (size_t row = 0; row < 5; ++row)
                if (column > 0 || row > 2)
                    board->AsBoard()->Columns[column].Slots[row].Question = {};
        std::ignore = SaveActivityToDatabase(course, *board, kDefaultUserId, {.Name = u"Three Questions Review"_qs});
    }

    /// Closes the board with Escape, keeps it for no later resume, and quits from the main menu.
    void CloseKeepingNothing() {
        room_.Desktop().PressUntilNewWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save the game to resume"_qs);
        room_.Desktop().Press(u"alt+n"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        EXPECT_EQ(room_.Quit(), 0);
    }

    /// What the course keeps of a team board played at the keyboard and closed: the review board as it came, to be
    /// played again from the start; no session, as a team board keeps no results; and no game to resume.
    void ExpectTheReviewBoardKeptAsItCame() {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::optional<GameState> board;
        for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
            if (row.Name == u"General Science Review")
                board = LoadSavedActivity(course, row.Id);
        ASSERT_TRUE(board);
        EXPECT_TRUE(board->Teams.empty() ||
                    std::ranges::all_of(board->Teams, [](const Team& t) { return t.Score == 0; }));
        for (const Category& column : board->AsBoard()->Columns)
            for (const auto& slot : column.Slots)
                EXPECT_EQ(slot.Status, 0) << column.Title.toStdString();
        int sessions = 0;
        for ([[maybe_unused]] const SessionRow& row : course.TableOf<SessionRow>().Rows())
            ++sessions;
        EXPECT_EQ(sessions, 0);
        EXPECT_FALSE(AutosaveKeeper(room_.Home()).HasLeft());
    }

    /// Every key the board was given at the keyboard, from its start to the main menu after it, was logged with its
    /// name and what became of it, and none was dropped; and so was every key from the first main menu on, through
    /// the menus and the set-up: one outcome each, by the window that took it, named by the key.
    void ExpectEveryKeyAccountedFor() {
        const QString log = room_.Log().All();
        const PressLedger ledger = LedgerOf(log, u"frmGame activated"_qs, u"Screen state 3"_qs);
        EXPECT_GT(ledger.Given, 0);
        EXPECT_THAT(ledger.Unreported, testing::IsEmpty());
        EXPECT_THAT(ledger.Dropped, testing::IsEmpty());
        EXPECT_THAT(ledger.LocksLeft, testing::IsEmpty());
        const PressLedger lesson = LedgerOf(log, u"Screen state 3"_qs, u"Message: Are you sure you want to quit?"_qs);
        EXPECT_THAT(lesson.Dropped, testing::IsEmpty()) << "a key the journey pressed sooner than a teacher would";
        EXPECT_THAT(PressLog::FaultsOf(log), testing::IsEmpty());
        static const QRegularExpression unnamed(
            uR"( (?:Acted|Refused|Held|Dropped) Input: Wand = 0, Key = -?\d+ (?!\())"_qs);
        QStringList withoutName;
        for (const QString& line : log.split(u'\n'))
            if (unnamed.match(line).hasMatch())
                withoutName << line.trimmed();
        EXPECT_THAT(withoutName, testing::IsEmpty()) << "a key of the keyboard logged without its name";
    }

    Classroom room_{0, GetParam()};
};

TEST_P(KeyboardBoard, TheReviewBoardIsPlayedAtTheKeyboardAlone) {
    std::optional<GameState> played;
    try {
        OpenTheReviewBoard();
        PlayAQuestion(1, 1, true);
        PlayAQuestion(2, 2, false);
        PlayAQuestion(3, 3, true);
        played = CloseOnceRowIsPlayed(3);
    } catch (...) {
        room_.Snap(u"keyboard-failed"_qs);
        throw;
    }

    // Played at the keyboard: the first team right, the second wrong, the third right.
    ASSERT_TRUE(played);
    ASSERT_EQ(played->Teams.size(), 3u) << "the three teams chosen on Team Tokens";
    EXPECT_EQ(played->Teams[0].Score, 100);
    EXPECT_EQ(played->Teams[1].Score, -200);
    EXPECT_EQ(played->Teams[2].Score, 300);
    EXPECT_EQ(played->Options.Device(), PressSource::Keyboard);
    EXPECT_FALSE(played->Options.Get(Opt::EnableVoice) == true) << "the host's voice was turned off at the keyboard";

    ExpectTheReviewBoardKeptAsItCame();
}

// A whole lesson at one keyboard: three teams buzz with their own keys, Q, B and P, the teacher adjusts a score from
// the keyboard and plays on with the keys alone, and the game ends kept as it was played.
TEST_P(KeyboardBoard, ThreeTeamsBuzzOnTheirKeysAndAScoreIsAdjustedFromTheKeyboard) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    std::optional<GameState> played;
    try {
        OpenTheReviewBoard(true);
        PlayAQuestion(1, u"q"_qs, true);
        PlayAQuestion(2, u"b"_qs, false);
        PlayAQuestion(3, u"p"_qs, true);
        room_.Desktop().Press(u"1"_qs);
        room_.Log().Await(u"frmGame: adjusting the scores"_qs);
        room_.Desktop().Press(u"2"_qs);
        room_.Log().Await(u"frmGame: adjusting team 2's score"_qs);
        room_.Desktop().Type(u"-50"_qs);
        room_.Snap(u"keyboard-adjusting"_qs);
        room_.Desktop().Press(u"Return"_qs);
        room_.Log().Await(u" = -50"_qs);
        room_.Snap(u"keyboard-adjusted"_qs);
        // The board's keys reach it again at once, with no click.
        PlayAQuestion(4, u"q"_qs, true);
        // The teacher's "?" opens the teacher's menu at the keyboard, and closes it again as its Cancel says.
        room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.Snap(u"keyboard-teacher-menu"_qs);
        room_.KeysUntil(u"question"_qs, u"Acted Input: Wand = 0, Key = 391 (?) by frmQMenu"_qs);
        room_.KeysUntil(u"Down"_qs, u"Play: board column 1, row 5, stage 0"_qs);
        played = CloseOnceRowIsPlayed(4);
    } catch (...) {
        room_.Snap(u"keyboard-buzzers-failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    ASSERT_EQ(played->Teams.size(), 3u);
    EXPECT_EQ(played->Teams[0].BuzzerKey, 'Q');
    EXPECT_EQ(played->Teams[1].BuzzerKey, 'B');
    EXPECT_EQ(played->Teams[2].BuzzerKey, 'P');
    EXPECT_EQ(played->Teams[0].Score, 500);
    EXPECT_EQ(played->Teams[1].Score, -50) << "the score typed at the keyboard";
    EXPECT_EQ(played->Teams[2].Score, 300);
    ExpectTheReviewBoardKeptAsItCame();
    ExpectEveryKeyAccountedFor();
}

// The whole lesson at one keyboard, to its stored end: a board of three questions, three teams buzzing on Q, B and P
// (two of them at once, and one early, while the question is still read), a score adjusted from the keyboard after a
// "-" it refuses, the teacher's menu, and the last question played; the board ends with its winner, and the teacher
// keeps it for review, in a file and among the course's saved activities, both holding the game as it ended.
TEST_P(KeyboardBoard, ABoardPlayedToItsEndIsKeptForReviewInAFileAndInTheCourse) {
    if (GetParam().width() > VirtualDesktop::kUsualScreen.width())
        GTEST_SKIP() << "the usual projector and the small one are enough";
    SaveTheThreeQuestionBoard();
    const QString file = QDir(room_.Desktop().ProgramFolder()).filePath(u"SAVES/Kept.qvla"_qs);
    try {
        OpenTheReviewBoard(true, false, true);
        const GameState opened = room_.AwaitKeptGame([](const GameState&) { return true; });
        ASSERT_EQ(QuestionsLeft(*opened.AsBoard()), 3) << "the board of three questions";
        // The first question: B and P buzz at once, and B, the first, has it.
        room_.KeysUntil(u"Return"_qs, u", stage 1"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 2"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 3"_qs);
        room_.Desktop().Press(u"b p"_qs);
        room_.Log().Await(u", stage 4"_qs);
        room_.Log().Await(u"Refused Input: Wand = 0, Key = 0 (P) by frmGame, Team 2 buzzed in and has the question"_qs);
        room_.KeysUntil(QString::number(room_.CorrectPlaceOnTheWall(1)), u", stage 5"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 8"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 0"_qs);
        // The second: Q buzzes while the question is still read, and is told so by its lock; P then has it.
        room_.KeysUntil(u"Down"_qs, u"Play: board column 1, row 2, stage 0"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 1"_qs);
        room_.Desktop().Press(u"q"_qs);
        room_.Log().Await(u"frmGame: the press of key 81 on keypad 0 acted at stage 1"_qs);
        room_.Snap(u"keyboard-early-buzz"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 2"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 3"_qs);
        room_.KeysUntil(u"p"_qs, u", stage 4"_qs);
        room_.KeysUntil(QString::number(room_.CorrectPlaceOnTheWall(2)), u", stage 5"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 8"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 0"_qs);
        // Team 1's score from the keyboard: a "-" alone is refused with why, then -50 is taken.
        room_.Desktop().Press(u"1"_qs);
        room_.Log().Await(u"frmGame: adjusting the scores"_qs);
        room_.Desktop().Press(u"1"_qs);
        room_.Log().Await(u"frmGame: adjusting team 1's score"_qs);
        room_.Desktop().Press(u"minus Return"_qs);
        room_.Log().Await(u"(Enter) on txtAdjust by frmGame, \"-\" is no score."_qs);
        room_.Desktop().Press(u"BackSpace"_qs);
        room_.Desktop().Type(u"-50"_qs);
        room_.Desktop().Press(u"Return"_qs);
        room_.Log().Await(u" = -50"_qs);
        // The teacher's menu opens and closes on "?", and the last question is played.
        room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.KeysUntil(u"question"_qs, u"Acted Input: Wand = 0, Key = 391 (?) by frmQMenu"_qs);
        PlayAQuestion(3, u"q"_qs, true);
        // The host's voice is off, so the board's end says itself only on the screen and in the game kept.
        std::ignore = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Ended; });
        room_.Snap(u"keyboard-board-won"_qs);
        // Kept for review: in a file and in the course, under the name typed.
        room_.Desktop().PressUntilNewWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save this activity for review?"_qs);
        room_.Desktop().Press(u"alt+y"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))
            throw std::runtime_error("the save dialog never had the keyboard");
        room_.Snap(u"keyboard-board-save"_qs);
        room_.Desktop().Press(u"alt+n"_qs);
        room_.TypeTheName(u"Kept"_qs);
        room_.Desktop().Type(u"At one keyboard"_qs);
        room_.Desktop().Press(u"Return"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Save Activity"_qs, 60'000))
            throw std::runtime_error("the file to save to was never asked");
        room_.Snap(u"keyboard-board-save-file"_qs);
        // The file is offered under the activity's name, in the program's folder of saves.
        room_.Desktop().Press(u"Return"_qs);
        room_.Answer(u"Activity saved!"_qs, u"Return"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        EXPECT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"keyboard-board-end-failed"_qs);
        throw;
    }
    const auto expectAsPlayed = [](const GameState& game, const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_EQ(game.Teams.size(), 3u);
        EXPECT_EQ(game.Teams[0].BuzzerKey, 'Q');
        EXPECT_EQ(game.Teams[0].Score, 250) << "-50 typed, then the last question's 300";
        EXPECT_EQ(game.Teams[1].Score, 100) << "B buzzed first of two";
        EXPECT_EQ(game.Teams[2].Score, 200);
        const Board& board = *game.AsBoard();
        EXPECT_TRUE(board.Ended);
        EXPECT_EQ(QuestionsLeft(board), 0);
        for (size_t row = 0; row < 3; ++row)
            EXPECT_NE(board.Columns[0].Slots[row].Status, 0) << row + 1;
        EXPECT_EQ(game.Options.Mode(), GameMode::Recording);
    };
    const LoadedActivity inFile = LoadActivityFile(file, room_.Home().Cipher());
    ASSERT_TRUE(inFile.Game) << file.toStdString();
    expectAsPlayed(*inFile.Game, "the file");
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    std::optional<GameState> kept;
    for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
        if (row.Name == u"Kept")
            kept = LoadSavedActivity(course, row.Id);
    ASSERT_TRUE(kept) << "among the saved activities";
    expectAsPlayed(*kept, "the course");
    EXPECT_FALSE(AutosaveKeeper(room_.Home()).HasLeft()) << "nothing left to resume after a save at the end";
    ExpectEveryKeyAccountedFor();
}

// The teams' buzzer keys typed under the teacher's menu over an open question are kept as the class's devices' buzzes
// are, while the menu keeps its own keys: once it has closed, the team that buzzed first has the question.
TEST_P(KeyboardBoard, ABuzzerKeyUnderTheTeachersMenuCountsOnceItHasClosed) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    const std::optional<GameState> played = BuzzUnderAWindow(u"keyboard-buzz-under-menu"_qs, [this] {
        room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.Desktop().Press(u"b"_qs);
        room_.Log().Await(u"waits: the teams buzz and answer once the teacher's window over the board has closed"_qs);
        room_.Desktop().Press(u"q"_qs);
        room_.Log().Await(u"Held Input: Wand = 0, Key = 0 (Q) by frmQMenu to frmGame"_qs);
        room_.Snap(u"keyboard-buzz-under-menu"_qs);
        EXPECT_EQ(room_.Log().Find(u", stage 4"_qs, 500), QString()) << "a buzz acted beneath the menu";
        room_.KeysUntil(u"question"_qs, u", stage 4"_qs);
        room_.Snap(u"keyboard-buzz-after-menu"_qs);
    });
    ASSERT_TRUE(played);
    ASSERT_EQ(played->Teams.size(), 3u);
    EXPECT_EQ(played->Teams[0].Score, 0) << "Q came second";
    EXPECT_EQ(played->Teams[1].Score, 100) << "B buzzed first, under the menu";
    ExpectEveryKeyAccountedFor();
}

// In Teacher Mode the teams' buzzer keys are the digits. The board's guide passes on the key that closes it, as the
// board reads it from the keyboard: the teacher's "2" typed under it closes the guide and is team 2's buzz.
TEST_P(KeyboardBoard, ATeamsDigitUnderTheWandGuideClosesItAndIsItsBuzz) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    const std::optional<GameState> played = BuzzUnderAWindow(
        u"keyboard-buzz-under-guide"_qs,
        [this] {
            room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
            room_.Desktop().Press(u"4"_qs);
            if (!room_.Desktop().AwaitNewWindow(u"Wand Guide"_qs, 60'000))
                throw std::runtime_error("the menu's 4 did not open the guide");
            room_.Snap(u"keyboard-buzz-under-guide"_qs);
            room_.KeysUntil(u"2"_qs, u", stage 4"_qs);
        },
        false);
    ASSERT_TRUE(played);
    ASSERT_EQ(played->Teams.size(), 3u);
    EXPECT_EQ(played->Teams[1].Score, 100) << "team 2 buzzed under the guide and answered right";
    ExpectEveryKeyAccountedFor();
}

// The same under End Question's box: with nobody buzzing, the teacher's Right asks whether to give more time. A team's
// buzzer key typed while the box stands is kept; the box's own No, typed after it, ends the box, and the team that
// buzzed has the question rather than the question ending with nobody buzzing.
TEST_P(KeyboardBoard, ABuzzerKeyUnderEndQuestionsBoxCountsOnceItHasClosed) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    const std::optional<GameState> played = BuzzUnderAWindow(u"keyboard-buzz-under-end-question-box"_qs, [this] {
        room_.Desktop().PressUntilNewWindow(u"Right"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: No teams have buzzed in yet."_qs);
        room_.Desktop().Press(u"b"_qs);
        room_.Log().Await(u"waits: the teams buzz and answer once the teacher's window over the board has closed"_qs);
        room_.Snap(u"keyboard-buzz-under-end-question-box"_qs);
        room_.Desktop().Press(u"n"_qs);
        room_.Log().Await(u"Message answered: 2"_qs);
        room_.Log().Await(u", stage 4"_qs);
        room_.Snap(u"keyboard-buzz-after-end-question-box"_qs);
    });
    ASSERT_TRUE(played);
    ASSERT_EQ(played->Teams.size(), 3u);
    EXPECT_EQ(played->Teams[1].Score, 100) << "B buzzed under the box and answered right";
    ExpectEveryKeyAccountedFor();
}

// The Wand Guide opened from the teacher's menu while a team chooses: the team's answer digit closes it and is the
// team's answer, as it is without the guide, for the guide passes the key on as the keyboard's.
TEST_P(KeyboardBoard, ATeamsAnswerTypedUnderTheWandGuideIsItsAnswer) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    try {
        OpenTheReviewBoard(true);
        const int correct = room_.CorrectPlaceOnTheWall(1);
        room_.KeysUntil(u"Return"_qs, u", stage 1"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 2"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 3"_qs);
        room_.KeysUntil(u"q"_qs, u", stage 4"_qs);
        room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.Desktop().PressUntilNewWindow(u"4"_qs, u"Wand Guide"_qs);
        room_.Snap(u"keyboard-guide-over-choosing"_qs);
        // Once, as a team types it: a second try would reach the board with the guide gone.
        room_.Desktop().Press(QString::number(correct));
        room_.Log().Await(u", stage 5"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 8"_qs);
        room_.KeysUntil(u"Return"_qs, u", stage 0"_qs);
    } catch (...) {
        room_.Snap(u"keyboard-answer-under-guide-failed"_qs);
        throw;
    }
    const std::optional<GameState> played = CloseOnceRowIsPlayed(1);
    ASSERT_TRUE(played);
    ASSERT_EQ(played->Teams.size(), 3u);
    EXPECT_EQ(played->Teams[0].Score, 100) << "Q's answer, typed under the guide, was right";
    ExpectEveryKeyAccountedFor();
}

// In timed play the teacher's menu pauses the open question as it closes. The teams may still buzz then, and the
// pause strip invites them as it stands over the buzz-in line; once a team has the question it says the pause alone.
TEST_P(KeyboardBoard, ThePauseStripInvitesTheBuzzesThatItTakes) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    try {
        OpenTheReviewBoard(false, true);
        room_.KeysUntil(u"Return"_qs, u", stage 1"_qs);
        room_.Log().Await(u", stage 3"_qs, 40'000);
        room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.KeysUntil(u"question"_qs, u"Acted Input: Wand = 0, Key = 391 (?) by frmQMenu"_qs);
        room_.Log().Await(u"frmGame: the pause strip reads \"- Paused -  Buzz in!\""_qs);
        room_.Snap(u"keyboard-paused-buzz-in"_qs);
        room_.KeysUntil(u"2"_qs, u", stage 4"_qs);
        room_.Log().Await(u"frmGame: the pause strip reads \"- Paused -\""_qs);
        room_.Snap(u"keyboard-paused-buzzed"_qs);
        CloseKeepingNothing();
    } catch (...) {
        room_.Snap(u"keyboard-paused-failed"_qs);
        throw;
    }
    ExpectEveryKeyAccountedFor();
}

// A timed board at one keyboard: while the teacher adjusts a score, typed as the keys come (1 for the adjuster, 1 for
// the team labelled 1, "007" refused with why, then "-50"), the time to choose a question stands and no turn passes;
// once the score is stored the clock goes on and passes the turn.
TEST_P(KeyboardBoard, TheTimeToChooseStandsWhileAScoreIsAdjustedAtTheKeyboard) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    std::optional<GameState> played;
    try {
        OpenTheReviewBoard(false, true);
        const GameState started = room_.AwaitKeptGame([](const GameState& game) { return game.Options.Timed(); });
        // The clock to choose runs on the board.
        room_.Log().Await(u"the time to choose a question ran out"_qs, 40'000);
        room_.Desktop().Press(u"1"_qs);
        room_.Log().Await(u"frmGame: adjusting the scores"_qs);
        room_.Desktop().Press(u"1"_qs);
        room_.Log().Await(u"frmGame: adjusting team 1's score"_qs);
        const GameState adjusting = room_.AwaitKeptGame([](const GameState&) { return true; });
        // Longer than the whole time to choose: the clock stands under the adjuster.
        EXPECT_EQ(room_.Log().Find(u"the time to choose a question ran out"_qs, 20'000), QString())
            << "the turn passed while the teacher adjusted a score";
        room_.Snap(u"keyboard-timed-adjusting"_qs);
        // A score not written plainly is refused with why, and nothing is stored.
        room_.Desktop().Type(u"007"_qs);
        room_.Desktop().Press(u"Return"_qs);
        room_.Snap(u"keyboard-timed-refused"_qs);
        EXPECT_FALSE(room_.Log().All().contains(QRegularExpression(u"Play: teams 1 \\(token \\d+\\):  = 7;"_qs)))
            << "007 was stored as 7";
        room_.Desktop().Press(u"BackSpace BackSpace BackSpace"_qs);
        room_.Desktop().Type(u"-50"_qs);
        room_.Desktop().Press(u"Return"_qs);
        room_.Log().Await(u"1 (token "_qs);
        room_.Snap(u"keyboard-timed-adjusted"_qs);
        played = room_.AwaitKeptGame([](const GameState& game) { return game.Teams[0].Score == -50; });
        EXPECT_EQ(played->AsBoard()->Turn, adjusting.AsBoard()->Turn) << "no turn passed beneath the adjuster";
        // Once the adjuster has gone, the clock goes on.
        room_.Log().Await(u"the time to choose a question ran out"_qs, 40'000);
        room_.Desktop().PressUntilNewWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save the game to resume"_qs);
        room_.Desktop().Press(u"alt+n"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        EXPECT_EQ(room_.Quit(), 0);
        EXPECT_TRUE(started.Options.Timed());
    } catch (...) {
        room_.Snap(u"keyboard-timed-failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    EXPECT_EQ(played->Teams[0].Score, -50) << "the score typed, not a sign turned over or digits added";
    ExpectTheReviewBoardKeptAsItCame();
    ExpectEveryKeyAccountedFor();
}

// Closed from the window manager in the middle of a question, the class's window asks as the game's own close does,
// and stays: the game takes no presses unseen.
TEST_P(KeyboardBoard, ClosingTheWindowFromTheWindowManagerAsksAndTheWindowStays) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    try {
        OpenTheReviewBoard();
        room_.KeysUntil(u"Return"_qs, u", stage 1"_qs);
        room_.Desktop().CloseLargestWindow(u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save the game"_qs, 20'000);
        // A key pressed before the window manager gives the question the keyboard would go to the window beneath it.
        ASSERT_TRUE(room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000)) << "the question never had the keyboard";
        room_.Snap(u"keyboard-closed-by-the-window-manager"_qs);
        room_.Desktop().Press(u"Escape"_qs);
        room_.Log().Await(u"Message answered"_qs);
        // The game goes on where it was, in its window.
        room_.KeysUntil(u"Return"_qs, u", stage 2"_qs);
    } catch (...) {
        room_.Snap(u"keyboard-close-failed"_qs);
        throw;
    }
}

// A whole lesson at one keyboard, in one sitting: the board of three questions played to its end, three teams buzzing
// on Q, B and P and a score adjusted from the keyboard; then, from the main menu, a tug of war of two a side, ended
// after its first question with the players' answers kept in the course. The second game takes the keyboard as the
// first left it.
TEST_P(KeyboardBoard, ABoardAndThenATugOfWarAreAWholeLessonAtOneKeyboard) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    SaveTheThreeQuestionBoard();
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    std::optional<GameState> board;
    try {
        OpenTheReviewBoard(true, false, true);
        PlayAQuestion(1, u"q"_qs, true);
        PlayAQuestion(2, u"b"_qs, false);
        room_.Desktop().Press(u"1"_qs);
        room_.Log().Await(u"frmGame: adjusting the scores"_qs);
        room_.Desktop().Press(u"2"_qs);
        room_.Log().Await(u"frmGame: adjusting team 2's score"_qs);
        room_.Desktop().Type(u"-50"_qs);
        room_.Desktop().Press(u"Return"_qs);
        room_.Log().Await(u" = -50"_qs);
        PlayAQuestion(3, u"p"_qs, true);
        board = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Ended; });
        room_.Desktop().PressUntilNewWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save this activity for review?"_qs);
        room_.Desktop().Press(u"alt+n"_qs);
        room_.Log().Await(u"Screen state 3"_qs);

        // The tug of war, from the main menu at the keyboard.
        room_.KeysUntil(u"Return"_qs, u"Activity menu: Select an Activity at Games"_qs);
        room_.KeysUntil(u"Return"_qs, u"Activity menu: Select a Game at Question Wall"_qs);
        room_.KeysUntil(u"Down"_qs, u"Activity menu: Select a Game at QylRace Challenge"_qs);
        room_.KeysUntil(u"Down"_qs, u"Activity menu: Select a Game at Tug of War"_qs);
        room_.KeysUntil(u"Return"_qs, u"Activity menu: Tug of War at Create a New Game"_qs);
        room_.KeysUntil(u"Down"_qs, u"Activity menu: Tug of War at Random Selection"_qs);
        room_.KeysUntil(u"Down"_qs, u"Activity menu: Tug of War at Open a Saved Game"_qs);
        room_.Desktop().PressUntilNewWindow(u"Return"_qs, u"Quovlet! Load Activity"_qs);
        room_.Desktop().Press(u"alt+s"_qs);
        room_.Log().Await(u"Set-up page: Options"_qs);
        // Each activity comes with its own options: the class plays this one at the keyboard too.
        room_.Desktop().Press(u"alt+k"_qs);
        room_.Log().Await(u"Set-up: plays with mouse and keyboard"_qs);
        room_.KeysUntil(u"Right"_qs, u"Set-up page: More Options"_qs);
        room_.KeysUntil(u"Right"_qs, u"Set-up page: Tug of War Team Tokens"_qs);
        room_.KeysUntil(u"2"_qs, u"Play: teams 1 (token "_qs);  // "Random Team"
        room_.KeysUntil(u"Right"_qs, u"Screen state 7"_qs);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        // Two players a side, from the teacher's menu.
        room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.Desktop().PressUntilNewWindow(u"4"_qs, u"Quovlet!"_qs);
        room_.Desktop().Type(u"2"_qs);
        room_.Desktop().PressUntilNewWindow(u"Return"_qs, u"Quovlet!"_qs);
        room_.Desktop().Type(u"2"_qs);
        room_.Desktop().Press(u"Return"_qs);
        room_.Log().Await(u"Play: 4 signed in"_qs);
        const GameState tug = room_.AwaitKeptGame([](const GameState& game) {
            return game.Kind == ActivityKind::Tug && game.AsSequence()->Current == 1 && game.Current();
        });
        const int correct = room_.CorrectPlaceOf(*tug.Current());
        // The teacher gives the turns: his Right while the question is read says whose it is now.
        room_.KeysUntil(u"Right"_qs, u"Tug of war: the right side's turn, its player 1 of 2"_qs);
        room_.KeysUntil(u"space"_qs, u"Tug of war step = 2"_qs);
        // The left side right, on the main keys; the right side wrong, on the number pad.
        const QString wrong = QString::number(correct % 2 + 1);
        const QStringList keys{QString::number(correct), u"KP_"_qs + wrong, QString::number(correct),
                               u"KP_"_qs + wrong};
        for (int count = 1; count <= std::ssize(keys); ++count) {
            room_.Desktop().Press(keys[count - 1]);
            room_.Log().Await(u"Play: %1 answered"_qs.arg(count));
        }
        room_.Snap(u"keyboard-lesson-tug-answered"_qs);
        room_.Desktop().Press(u"Left"_qs);
        room_.Log().Await(u"(Left) by frmTugOfWar, every player has answered"_qs);
        room_.Desktop().PressUntilNewWindow(u"alt+q"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.Desktop().Press(u"alt+n"_qs);
        room_.Answer(u"Would you like to show the top players?"_qs, u"alt+n"_qs);
        room_.Log().Await(u"Tug of war: the end names the left side"_qs);
        room_.Snap(u"keyboard-lesson-tug-winner"_qs);
        room_.KeysUntil(u"Return"_qs, u"Screen state 3"_qs);
        EXPECT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"keyboard-lesson-failed"_qs);
        throw;
    }
    ASSERT_TRUE(board);
    ASSERT_EQ(board->Teams.size(), 3u);
    EXPECT_EQ(board->Teams[0].Score, 100);
    EXPECT_EQ(board->Teams[1].Score, -50) << "the score typed at the keyboard";
    EXPECT_EQ(board->Teams[2].Score, 300);
    // The board, a team game, records no session; the tug of war records one, with each of its four players' answers.
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    std::vector<SessionId> sessions;
    for (const SessionRow& row : course.TableOf<SessionRow>().Rows())
        sessions.push_back(row.Id);
    ASSERT_EQ(sessions.size(), 1U);
    int answers = 0;
    for (const SessionQuestionRow& place :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, sessions[0]).ToVector())
        for (const SessionResultRow& result :
             course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, place.Id))
            answers += result.Answer != 0 ? 1 : 0;
    EXPECT_EQ(answers, 4);
    ExpectEveryPressAccountedFor(room_.Log().All(), "a lesson at one keyboard",
                                 u"Message: Are you sure you want to quit?"_qs);
}

INSTANTIATE_TEST_SUITE_P(Projectors, KeyboardBoard, testing::ValuesIn(kProjectorScreens), ScreenName);

}  // namespace
