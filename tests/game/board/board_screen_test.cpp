#include "game/board/ui/board_screen.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGraphicsEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

#include "common/ui/message_window.h"
#include "database/rows/classroom_rows.h"
#include "database/rows/math_rows.h"
#include "database/rows/question_rows.h"
#include "game/board/board_look.h"
#include "game/board/ui/board_button.h"
#include "game/board/ui/board_wall.h"
#include "game/board/ui/question_display.h"
#include "game/board/ui/status_strip.h"
#include "game/board/ui/token_scene.h"
#include "game/board/ui/twip_panel.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/color_scheme.h"
#include "game/look/ui/drawing.h"
#include "game/look/ui/question_menu.h"
#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/ui/status_bar.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/storage/activity_text.h"
#include "game/storage/session_store.h"
#include "platform/images/picture_file_cache.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/generated/generated_questions.h"
#include "questions/media/course_pictures.h"
#include "responders/key_codes.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/ui/message_box_presses.h"
#include "support/cut_texts.h"
#include "support/debug_log_file.h"
#include "support/game_fixture.h"
#include "support/game_screen_test.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/project_folders.h"
#include "support/read_only_folder.h"
#include "support/shown_texts.h"
#include "support/teachers_windows.h"
#include "support/windows.h"

namespace {

/// The last is the window of a wide screen beneath its title bar and a task bar.
const std::array<QSize, 5> kScreenSizes{QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080),
                                        QSize(1920, 1020)};

/// A team board of the sample course's questions, not begun: `columns` filled, each team with its own token.
GameState FreshBoard(ActivityKind kind, int teams, int columns = 5) {
    GameState game(kind);
    game.Options.Set(Opt::TokenSet, OptionValue::Integer(1));  // the set-up keeps the token set by its number
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
    game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(4));
    for (int t = 1; t <= teams; ++t)
        game.Teams.push_back({.Score = 0, .Token = t, .BuzzerKey = 0, .Keypads = {}});
    const QStringList titles{u"Forces and Motion"_qs, u"Cells"_qs, u"The Solar System"_qs, u"Weather"_qs, u"Matter"_qs};
    Board& board = *game.AsBoard();
    for (int c = 0; c < columns; ++c) {
        board.Columns.at(c).Title = titles.at(c);
        for (int r = 0; r < 5; ++r)
            board.Columns.at(c).Slots.at(r).Question.Id = QuestionId(101 + c * 5 + r);
    }
    board.Columns.at(2).Slots.at(3).Bonus = 1;
    return game;
}

/// `game` played on the class's remotes.
GameState OnRemotes(GameState game) {
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    return game;
}

/// Three teams that buzz at one keyboard, with Q, B and N.
GameState ThreeTeamsAtOneKeyboard() {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 3);
    const std::array<int, 3> keys{'Q', 'B', 'N'};
    for (int t = 0; t < 3; ++t)
        game.Teams.at(t).BuzzerKey = keys.at(t);
    return game;
}

class BoardScreenTest : public GameScreenTest<BoardScreen> {
protected:
    BoardScreen& Open(GameState game) {
        BoardScreen::Calls calls = NotingCalls();
        calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
        calls.DropSession = [this] { DropSessionNow(*workspace_.Course(), *workspace_.CurrentGame); };
        return StartScreen(std::move(game), std::move(calls));
    }

    /// Lets every change and animation run to its end.
    void Settle() {
        for (int i = 0; i < 12 || (i < 40 && (screen_->IsChanging() || !workspace_.Input.IsOpen())); ++i)
            time_.Advance(250);
        QCoreApplication::processEvents();
    }

    void ScreenshotAtEverySize(const QString& name) {
        for (const QSize size : kScreenSizes) {
            screen_->resize(size);
            QCoreApplication::processEvents();
            Screenshot(*screen_, u"%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
            // Nothing of the game area may stand outside the window, and it takes the whole of it, with no empty
            // bars beside or above it on a wide screen or a 5:4 one.
            const QRect area = screen_->Area().geometry();
            EXPECT_TRUE(screen_->rect().contains(area)) << name.toStdString();
            EXPECT_EQ(area.size(), size) << name.toStdString();
            // Round things stay round.
            for (const QLabel* token : screen_->findChildren<QLabel*>(QRegularExpression(u"^imgStandingsToken"_qs))) {
                if (token->isVisible()) {
                    EXPECT_NEAR(token->width(), token->height(), 1) << token->objectName().toStdString();
                }
            }
            // Nor of the responders' strip, whose omit box stands at its far right.
            const auto& strip = Child<QWidget>(*screen_, u"vseRemoteStatus"_qs);
            if (strip.isVisible()) {
                EXPECT_TRUE(screen_->Area().rect().contains(strip.geometry()))
                    << name.toStdString() << " at " << size.width() << "x" << size.height();
            }
        }
        screen_->resize(1024, 768);
        QCoreApplication::processEvents();
    }

    void ClickSlot(int column, int row) {
        BoardButton& slot = screen_->Wall().Slot(column, row);
        QTest::mouseClick(&slot, Qt::LeftButton, {}, slot.rect().center());
    }

    /// Opens the slot and moves it on with the advance button to where the class may buzz or answer.
    void OpenToBuzzIn(int column, int row) {
        ClickSlot(column, row);
        Settle();
        for (int step = 0; step < 6 && screen_->Play().Stage() != BoardStage::BuzzIn; ++step) {
            QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(screen_->Play().Stage(), BoardStage::BuzzIn);
    }

    /// Plays the slot through to the board again with no team buzzing in, and no more time given.
    void MissSlot(int column, int row) {
        OpenToBuzzIn(column, row);
        if (HasFatalFailure())
            return;
        ExpectMessage(u"No teams have buzzed in yet"_qs, u"No"_qs);
        for (int step = 0; step < 6 && screen_->Play().Stage() != BoardStage::Board; ++step) {
            QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(screen_->Play().Stage(), BoardStage::Board);
    }

    /// Plays the slot through to the board again, each student pressing the answer that `answers` gives.
    void PlayGradedSlot(int column, int row, const std::function<int(int keypad)>& answers) {
        OpenToBuzzIn(column, row);
        if (HasFatalFailure())
            return;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            std::ignore = screen_->Play().TakePress({.Keypad = keypad, .Key = DigitKey(answers(keypad)).value()});
        Settle();
        for (int step = 0; step < 12 && screen_->Play().Stage() != BoardStage::Board; ++step) {
            QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(screen_->Play().Stage(), BoardStage::Board);
    }

    /// The answers kept in the course's session tables: question, then student, then answer.
    std::map<QuestionId, std::map<StudentId, int>> StoredAnswers() {
        const OpenCourse& course = *workspace_.Course();
        const SessionId session = workspace_.CurrentGame->State().Session.Id;
        std::map<QuestionId, std::map<StudentId, int>> stored;
        if (session.IsBlank() || !course.TableOf<SessionRow>().Contains(session))
            return stored;
        std::map<SessionQuestionId, QuestionId> places;
        for (const SessionQuestionRow& place : course.TableOf<SessionQuestionRow>().Rows())
            if (place.Session == session)
                places[place.Id] = place.Question;
        for (const SessionResultRow& result : course.TableOf<SessionResultRow>().Rows())
            if (places.contains(result.SessionQuestion))
                stored[places[result.SessionQuestion]][result.Student] = result.Answer;
        return stored;
    }

    /// A generated question of the course, once every number the course gives made questions is taken: each problem
    /// made from it for a place goes under the question that the next such problem overwrites.
    QuestionId GeneratedQuestionWithNoNumberLeft() {
        const OpenCourse& course = *workspace_.Course();
        QFile file(TestSourcePath(u"../data/courses/general-science/math/1.xml"_qs));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        course.TableOf<MathActivityRow>().Append(
            {MathActivityId(1), u"Linear Equations"_qs, QString::fromUtf8(file.readAll())});
        const GeneratedProblem placed{
            .Question = u"Solve 2x + 1 = 5"_qs, .Answers = {u"2"_qs, u"3"_qs, u"4"_qs, u"1"_qs}, .CorrectAnswer = 1};
        const QuestionId generated = CreateGeneratedQuestion(course, MathActivityId(1), placed, 63, kUserMadeIdRange);
        const Table<QuestionRow> questions = course.TableOf<QuestionRow>();
        std::set<int> taken;
        for (const QuestionRow& row : questions.Rows())
            taken.insert(row.Id.Number());
        TableBatch batch = questions.BeginBatch();
        for (int number = kUserMadeIdRange.First; number <= kUserMadeIdRange.Last; ++number)
            if (!taken.contains(number))
                questions.Append({.Id = QuestionId(number), .Text = u"Made long ago"_qs});
        batch.Commit();
        return generated;
    }

    static constexpr int kStudents = 6;

    /// A graded board of one column for `kStudents` students on responders.
    static GameState GradedColumn() {
        GameState graded = FreshBoard(ActivityKind::GradedBoard, 2, 1);
        graded.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        for (int keypad = 1; keypad <= kStudents; ++keypad) {
            graded.Slots.at(keypad - 1).Student = StudentId(1000 + keypad);
            graded.Teams.at(keypad % 2).Keypads.push_back(keypad);
        }
        return graded;
    }
};

// The titles are what the class reads to choose from across the room: each as large as its button lets it be.
// A scheme changed in the settings file while the program runs is the one that the next board shows.
TEST_F(BoardScreenTest, EachBoardShowsTheColourSchemeAsTheSettingsFileHoldsItNow) {
    ColorScheme changed;
    changed[ColorScheme::WindowBackground] = {QColor(0x20, 0x40, 0x60), QColor(0xFF, 0xEE, 0xDD)};
    changed[ColorScheme::CategoryButtons] = {QColor(0x80, 0x00, 0x40), QColor(0x00, 0xFF, 0x00)};
    ASSERT_NE(workspace_.Colors, changed);
    changed.Save(workspace_.Home.ProgramFile(u"QUOVLET.INI"_qs));
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    EXPECT_EQ(screen.Area().palette().color(QPalette::Window), QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(screen.Wall().Category(2).Back(), QColor(0x80, 0x00, 0x40)) << "a heading not highlighted";
    ScreenshotAtEverySize(u"board-changed-scheme"_qs);
}

// A closed screen is deleted once back in the event loop, and the next game may be made before that: the board
// deleted in the middle of its changes leaves the input gate open and reads nothing of the game that was.
TEST_F(BoardScreenTest, ABoardDeletedAfterItsGameEndsItsChangesWithoutIt) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 2));
    ASSERT_TRUE(screen.IsChanging()) << "the board slides in";
    static_cast<BoardView&>(screen).ChangeScreen({.Flags = ScreenSwapBottom, .Bottom = BottomStrip::Responders});
    workspace_.CurrentGame.reset();
    screen_.reset();
    EXPECT_TRUE(workspace_.Input.IsOpen());
}

TEST_F(BoardScreenTest, EachCategoryTitleTakesTheLargestTextThatFitsItsButton) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 4));
    Settle();
    BoardWall& wall = screen.Wall();
    EXPECT_EQ(wall.FontPoints(&wall.Category(2)), 14) << "Cells, the largest";
    EXPECT_EQ(wall.FontPoints(&wall.Category(4)), 14) << "Weather";
    for (int c = 1; c <= 5; ++c) {
        const BoardButton& heading = wall.Category(c);
        EXPECT_GE(wall.FontPoints(&heading), 11) << heading.Caption().toStdString() << " on two lines";
        const QRect needed = QFontMetrics(heading.font())
                                 .boundingRect(heading.rect().adjusted(4, 2, -4, -2),
                                               Qt::AlignCenter | Qt::TextWordWrap, heading.Caption());
        EXPECT_LE(needed.height(), heading.height()) << heading.Caption().toStdString() << " fits";
    }
}

TEST_F(BoardScreenTest, TheBoardSlidesInWhileInputWaitsAndShowsOnlyTheFilledColumns) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 4, 3));
    EXPECT_FALSE(workspace_.Input.IsOpen()) << "keys wait while the board moves in";
    time_.Advance(500);
    const QRectF halfWay = screen.Area().PlaceOf(&screen.Wall());
    EXPECT_GT(halfWay.left(), 0);
    EXPECT_GT(halfWay.top(), 15);
    Settle();
    EXPECT_TRUE(workspace_.Input.IsOpen());
    EXPECT_EQ(screen.Area().PlaceOf(&screen.Wall()), QRectF(0, 15, 12000, 9000));
    const QRectF close = screen.Area().PlaceOf(&Child<QPushButton>(screen, u"btnClose"_qs));
    EXPECT_EQ(close.width(), 1740);
    EXPECT_EQ(close.right(), 12015 - 120) << "8 pixels inside the corner";
    EXPECT_EQ(Child<QPushButton>(screen, u"btnClose"_qs).text(), u"Save and Quit"_qs);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(screen.Wall().Category(c).isVisible(), c <= 3);
        EXPECT_EQ(screen.Wall().Slot(c, 5).isVisible(), c <= 3);
    }
    EXPECT_EQ(screen.Wall().Category(3).Caption(), u"The Solar System"_qs);
    EXPECT_EQ(screen.Wall().Slot(1, 1).BorderWidth(), 3) << "the highlight starts on the first slot";
    const int turn = screen.Play().Turn();
    ASSERT_GE(turn, 1);
    EXPECT_EQ(screen.Wall().TurnLine().text(),
              u"It's your turn, %1!  Pick a question!"_qs.arg(
                  QStringList{"Red Star", "Yellow Diamond", "Green Triangle", "Cyan Sparkle"}[turn - 1]));
    EXPECT_EQ(screen.BlinkingTeam(), turn);
    ScreenshotAtEverySize(u"board-three-columns"_qs);
}

// The team's colour says whose turn it is: in the letters where it reads on the line's box, else as the box itself
// under black or white letters, never as red letters on the dark red.
// A team that buzzes in while the question is paused has its "Choose" line under "- Paused -", and once the teacher
// goes on the line is there to read; it once stayed hidden, as the strip brought back what it showed when it paused.
TEST_F(BoardScreenTest, ATeamThatBuzzesWhilePausedIsNamedOnTheStripOnceItGoesOn) {
    Open(FreshBoard(ActivityKind::TeamBoard, 2));
    Settle();
    OpenToBuzzIn(1, 1);
    BoardPlay& play = screen_->Play();
    play.PauseGame(PressSource::Keyboard, 0);
    const StatusStrip& strip = screen_->Strip();
    ASSERT_TRUE(strip.PausedCaption().isVisible());
    ASSERT_TRUE(play.ClickTeamButton(1).IsActed());
    Settle();
    ASSERT_EQ(play.Stage(), BoardStage::BuzzedIn);
    EXPECT_TRUE(strip.PausedCaption().isVisible()) << "still paused";
    EXPECT_FALSE(strip.BuzzedInStatus().isVisible()) << "the pause stands over the team's line";
    play.ResumeGame(PressSource::Keyboard, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(strip.PausedCaption().isVisible());
    EXPECT_TRUE(strip.BuzzedInStatus().isVisible());
    EXPECT_TRUE(strip.BuzzedInStatus().text().contains(u"Choose, "_qs)) << strip.BuzzedInStatus().text().toStdString();
    Screenshot(*screen_, u"board-buzzed-while-paused-resumed"_qs);
    // Paused and resumed once more, the line comes back as it stood.
    play.PauseGame(PressSource::Keyboard, 0);
    play.ResumeGame(PressSource::Keyboard, 0);
    EXPECT_TRUE(strip.BuzzedInStatus().isVisible());
}

TEST_F(BoardScreenTest, EveryTeamsWhoseTurnLineKeepsItsColourAndCanBeRead) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 4, 3));
    Settle();
    screen.resize(800, 600);
    QCoreApplication::processEvents();
    // The one-row standings' line and the two-row standings' own, each on its box.
    for (const auto& [lineName, boxName] :
         {std::pair{u"lblWhoseTurn"_qs, u"picWhoseTurn"_qs}, std::pair{u"lblWhoseTurn10"_qs, u"picWhoseTurn10"_qs}}) {
        const auto& boxWidget = Child<QWidget>(screen.Wall(), boxName);
        // The box's own colour, under a line that reads on it: the board opened on a random team's turn, whose dark
        // colour may have filled the box.
        screen.Wall().SetTurnLine(u"Get ready..."_qs, Qt::white);
        const QColor box = boxWidget.palette().color(QPalette::Window);
        auto& line = Child<ReadableLabel>(screen.Wall(), lineName);
        line.parentWidget()->show();
        int filled = 0;
        for (int token = 1; token <= 11; ++token) {
            SCOPED_TRACE(token);
            const QColor team = TeamColor(token);
            screen.Wall().SetTurnLine(u"It's your turn, Green Triangle!  Pick a question!"_qs, team);
            const QColor ground = boxWidget.palette().color(QPalette::Window);
            EXPECT_TRUE(line.TextColor() == team || ground == team) << lineName.toStdString() << " keeps the colour";
            EXPECT_TRUE(ground == box || ground == team);
            EXPECT_EQ(line.Ground(), ground);
            EXPECT_FALSE(line.OnPlate()) << "no plate inside the box";
            EXPECT_FALSE(line.graphicsEffect()) << "no glow, which blurs on a projector";
            EXPECT_GE(ContrastRatio(line.TextColor(), ground), kReadableContrast)
                << "hard to read on " << boxName.toStdString();
            filled += ground == team ? 1 : 0;
        }
        EXPECT_GT(filled, 0) << "red on the dark red fills the box";
        screen.Wall().SetTurnLine(u"It's your turn, Red Star!  Pick a question!"_qs, TeamColor(1));
        EXPECT_EQ(boxWidget.palette().color(QPalette::Window), TeamColor(1));
        screen.Wall().SetTurnLine(u"It's your turn, Yellow Diamond!  Pick a question!"_qs, TeamColor(2));
        EXPECT_EQ(line.TextColor(), TeamColor(2)) << "a light colour stands by itself";
        EXPECT_EQ(boxWidget.palette().color(QPalette::Window), box);
    }
    Child<QWidget>(screen.Wall(), u"vseStandings10"_qs).hide();
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        screen.resize(size);
        QCoreApplication::processEvents();
        screen.Wall().SetTurnLine(u"It's your turn, Green Triangle!  Pick a question!"_qs, TeamColor(9));
        Screenshot(screen, u"board-turn-dark-green-%1x%2"_qs.arg(size.width()).arg(size.height()));
        screen.Wall().SetTurnLine(u"It's your turn, Red Star!  Pick a question!"_qs, TeamColor(1));
        Screenshot(screen, u"board-turn-red-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
}

// A place played before and looked at again in play shows on its way back what became of it, as it did before: its
// face goes with its question as that opens.
TEST_F(BoardScreenTest, APlacePlayedAndLookedAtAgainKeepsItsFaceOnTheBoard) {
    struct Case {
        const char* Name;
        ActivityKind Kind;
        int Status;
    };
    for (const Case& c : {Case{"no winner", ActivityKind::TeamBoard, -1}, Case{"won", ActivityKind::TeamBoard, 2},
                          Case{"graded", ActivityKind::GradedBoard, 2}}) {
        SCOPED_TRACE(c.Name);
        GameState played = FreshBoard(c.Kind, 2);
        BoardSlot& slot = played.AsBoard()->Columns.at(0).Slots.at(1);
        slot.Status = c.Status;
        slot.Question.Responses.at(0) = {.Answer = 1, .Time = 12};
        played.Slots.at(0).Student = StudentId(1001);
        played.Teams.at(0).Keypads.push_back(1);
        played.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        BoardScreen& screen = Open(std::move(played));
        Settle();
        const BoardButton& button = screen.Wall().Slot(1, 2);
        const QString caption = button.Caption();
        const QColor back = button.Back();
        if (c.Status < 0) {
            ASSERT_EQ(caption, u"No winner"_qs);
        }
        ClickSlot(1, 2);
        Settle();
        ASSERT_EQ(screen.Play().Stage(), BoardStage::Done);
        QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
        Settle();
        ASSERT_EQ(screen.Play().Stage(), BoardStage::Board);
        EXPECT_EQ(button.Caption(), caption);
        EXPECT_EQ(button.Back(), back);
    }
}

TEST_F(BoardScreenTest, EveryTextOnTheBoardReadsWhateverTeamsTurnItIs) {
    GameState played = FreshBoard(ActivityKind::TeamBoard, 8, 3);
    played.AsBoard()->Columns.at(0).Slots.at(1).Status = -1;
    played.AsBoard()->Columns.at(1).Slots.at(0).Status = 2;
    played.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));  // resumed in play
    BoardScreen& screen = Open(std::move(played));
    Settle();
    // A slot played without a winner looks neither unplayed nor won.
    const BoardButton& noWinner = screen.Wall().Slot(1, 2);
    EXPECT_EQ(noWinner.Caption(), u"No winner"_qs);
    EXPECT_EQ(noWinner.Back(), kClosedSlotColor);
    EXPECT_NE(noWinner.Back(), screen.Wall().Slot(1, 1).Back());
    EXPECT_NE(noWinner.Back(), screen.Wall().Slot(2, 1).Back());
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        screen.resize(size);
        QCoreApplication::processEvents();
        for (int token = 1; token <= 11; ++token) {
            SCOPED_TRACE(token);
            screen.Wall().SetTurnLine(u"It's your turn, Green Triangle!  Pick a question!"_qs, TeamColor(token));
            EXPECT_TRUE(EveryTextReads(screen));
        }
        Screenshot(screen, u"board-every-text-reads-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
}

TEST_F(BoardScreenTest, EveryTeamsChooseLineShowsItsColourAndCanBeRead) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 5));
    Settle();
    QLabel& line = screen.Strip().BuzzedInStatus();
    for (int token = 1; token <= 11; ++token) {
        SCOPED_TRACE(token);
        screen.Strip().ShowBuzzedInStatus(u"Choose, Blue Hexagon!"_qs, Qt::black, TeamColor(token), false);
        const QColor text = line.palette().color(QPalette::WindowText);
        const QColor ground = line.palette().color(QPalette::Window);
        EXPECT_GE(ContrastRatio(text, ground), kReadableContrast);
        EXPECT_TRUE(text == TeamColor(token) || ground == TeamColor(token)) << "the team's colour stays on its line";
    }
    // So does each team's button lit in its colour beneath the question.
    for (int team = 1; team <= 5; ++team) {
        screen.SetTeamButton(team, TeamButtonLook::TeamColour);
        const BoardButton& button = screen.Strip().TeamButton(team);
        EXPECT_EQ(button.Back(), TeamColor(team));
        EXPECT_GE(ContrastRatio(button.TextColor(), button.Back()), kReadableContrast) << "team " << team;
    }
    screen.resize(1920, 1080);
    QCoreApplication::processEvents();
    screen.Strip().ShowBuzzedInStatus(u"Choose, Blue Hexagon!"_qs, Qt::black, TeamColor(5), false);
    Screenshot(screen.Strip(), u"board-choose-blue"_qs);
}

TEST_F(BoardScreenTest, AQuestionIsPlayedThroughEveryStageAndScoresTheTeamThatAnsweredRight) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 4));
    Settle();
    ScreenshotAtEverySize(u"board-stage-0"_qs);
    BoardPlay& play = screen.Play();
    const int team = play.Turn();
    ClickSlot(2, 3);
    Settle();
    EXPECT_TRUE(screen.Display().isVisible());
    EXPECT_FALSE(screen.Wall().isVisible());
    EXPECT_EQ(screen.Display().CategoryCaption().Caption(), u"Cells"_qs) << "the heading flew to the header";
    EXPECT_EQ(screen.Display().ValueCaption().Caption(), u"300"_qs);
    EXPECT_TRUE(screen.Strip().isVisible());

    RandomSource random;
    const BankGameQuestions bank(*workspace_.Course(), random);
    const int correct = bank.CorrectAnswer(*workspace_.CurrentGame->Current());
    std::set<BoardStage> seen{BoardStage::Board};
    for (int step = 0; step < 24 && play.Stage() != BoardStage::Board; ++step) {
        const BoardStage stage = play.Stage();
        if (seen.insert(stage).second)
            ScreenshotAtEverySize(u"board-stage-%1"_qs.arg(static_cast<int>(stage)));
        if (stage == BoardStage::BuzzIn)
            EXPECT_TRUE(play.ClickTeamButton(team).IsActed());
        else if (stage == BoardStage::BuzzedIn)
            std::ignore = play.ClickAnswer(correct);
        else
            QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(play.Stage(), BoardStage::Board);
    EXPECT_TRUE(seen.contains(BoardStage::BuzzIn));
    EXPECT_TRUE(seen.contains(BoardStage::BuzzedIn));
    EXPECT_TRUE(screen.Wall().isVisible());
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(team - 1).Score, 300);
    EXPECT_EQ(screen.Wall().Entry(team).Score->text(), u"300"_qs);
    EXPECT_EQ(workspace_.CurrentGame->State().AsBoard()->Columns.at(1).Slots.at(2).Status, team);
    EXPECT_TRUE(screen.Wall().Slot(2, 3).HasPicture()) << "a won slot shows its winner's token";
    EXPECT_EQ(screen.Wall().Slot(2, 3).Back(), screen.Wall().Slot(2, 3).Back());
    ScreenshotAtEverySize(u"board-after-question"_qs);
}

TEST_F(BoardScreenTest, TheBoardItsQuestionAndTheRespondersStripStandBesideTheOnScreenRemote) {
    BoardScreen& screen = Open(GradedColumn());
    Settle();
    // A stand-in of the on-screen remote, the size of the large wand, at the screen's bottom left.
    QWidget remote(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    remote.resize(150, 343);
    remote.setStyleSheet(u"background: darkred;"_qs);
    ShowWindow(remote);
    screen.MakeRoomFor(&remote);
    const auto onScreen = [](const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint()), widget.size()); };
    const auto place = [&](QSize size) {
        screen.resize(size);
        remote.move(screen.mapToGlobal(QPoint(0, screen.height() - remote.height())));
        QCoreApplication::processEvents();
    };
    const auto expectBeside = [&](const std::string& when) {
        const QRect area = onScreen(screen.Area());
        EXPECT_FALSE(area.intersects(remote.frameGeometry())) << when;
        EXPECT_TRUE(onScreen(screen).contains(area)) << when;
        EXPECT_GE(area.width(), std::min(screen.width() - remote.width(), screen.height() * 4 / 3) * 9 / 10)
            << when << ": as large as the room lets it be";
    };
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        place(size);
        expectBeside("the board at " + std::to_string(size.width()));
    }
    ClickSlot(1, 1);
    Settle();
    for (int step = 0; step < 6 && screen.Play().Stage() != BoardStage::BuzzIn; ++step) {
        QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_TRUE(screen.Display().isVisible());
    ASSERT_TRUE(screen.Responders().isVisible()) << "the graded game's strip of the students' cells";
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        place(size);
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        expectBeside("the question at " + at);
        ScreenshotWithWindowOver(screen, remote, QString::fromStdString("board-beside-remote-" + at));
    }
    // Dragged to the right, the remote takes the board's room on that side.
    remote.move(screen.mapToGlobal(QPoint(screen.width() - remote.width(), 200)));
    QCoreApplication::processEvents();
    expectBeside("the remote on the right");
    remote.hide();
    QCoreApplication::processEvents();
    EXPECT_NEAR(screen.Area().geometry().center().x(), screen.width() / 2, 1) << "without it, in the middle again";
}

// Played in the program with the on-screen remote that the program puts up, on a projector of 1280 by 900: the board
// and then its question stand beside the remote from the first, as the screen shows.
TEST_F(BoardScreenTest, InTheProgramTheBoardStandsBesideTheRemoteItPutsUp) {
    if (!OnScreenOf(QSize(1280, 900)))
        return;
    GameState game = FreshBoard(ActivityKind::TeamBoard, 2);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::OnScreenRemote));
    game.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    workspace_.CurrentGame = std::make_unique<Game>(std::move(game));
    const ProgramPlayWithRemote play(fixture_);
    auto* screen = play.Shown<BoardScreen>();
    ASSERT_NE(screen, nullptr);
    const OnScreenRemote& remote = play.Remote();
    ASSERT_TRUE(remote.isVisible());
    const auto settle = [&] {
        for (int i = 0; i < 12 || (i < 40 && (screen->IsChanging() || !workspace_.Input.IsOpen())); ++i)
            time_.Advance(250);
        QCoreApplication::processEvents();
    };
    settle();
    const auto expectBeside = [&](const char* when) {
        const QRect area(screen->Area().mapToGlobal(QPoint()), screen->Area().size());
        EXPECT_FALSE(area.intersects(remote.frameGeometry())) << when;
        EXPECT_THAT(CutTexts(*screen), testing::IsEmpty()) << when;
        ScreenshotOfScreen(*play.host.screen(), u"board-in-the-program-%1"_qs.arg(QString::fromLatin1(when)));
    };
    expectBeside("board");
    screen->Play().ChooseSlot(1, 1);
    settle();
    for (int step = 0; step < 6 && screen->Play().Stage() != BoardStage::BuzzIn; ++step) {
        std::ignore = screen->Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
        settle();
    }
    ASSERT_EQ(screen->Play().Stage(), BoardStage::BuzzIn);
    expectBeside("question");
}

// The board's Wand Guide, opened in the program as the teacher's menu opens it, names the teacher's number keys as the
// board takes them at that moment: at the board 1 adjusts the scores; while the teams buzz they name nothing. So it
// names what his Enter and arrows do then.
TEST_F(BoardScreenTest, InTheProgramTheWandGuideNamesTheNumberKeysOfTheMoment) {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 2);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::OnScreenRemote));
    game.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    workspace_.CurrentGame = std::make_unique<Game>(std::move(game));
    const ProgramPlayWithRemote play(fixture_);
    auto* screen = play.Shown<BoardScreen>();
    ASSERT_NE(screen, nullptr);
    const auto settle = [&] {
        for (int i = 0; i < 12 || (i < 40 && (screen->IsChanging() || !workspace_.Input.IsOpen())); ++i)
            time_.Advance(250);
        QCoreApplication::processEvents();
    };
    // What the guide says as it stands, read as it is answered, and closed.
    const auto guideSays = [&] {
        QString said;
        ExpectModal(u"frmWandGuide"_qs, [&said](QWidget& guide) {
            said = Child<QLabel>(guide, u"imgGuide"_qs).accessibleDescription();
            guide.close();
        });
        screen->Hooks().ShowGuide();
        return said;
    };
    settle();
    EXPECT_THAT(guideSays().toStdString(), testing::HasSubstr("\n1  adjusts the scores\n"));
    screen->Play().ChooseSlot(1, 1);
    settle();
    for (int step = 0; step < 6 && screen->Play().Stage() != BoardStage::BuzzIn; ++step) {
        std::ignore = screen->Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
        settle();
    }
    ASSERT_EQ(screen->Play().Stage(), BoardStage::BuzzIn);
    const QString buzzing = guideSays();
    EXPECT_THAT(buzzing.toStdString(), testing::HasSubstr("opens the teacher's menu"));
    EXPECT_THAT(buzzing.toStdString(), testing::Not(testing::ContainsRegex("\n[0-9]")));
    // Nor does it say that his Enter goes on while the teams buzz, where it does nothing and Right ends the question.
    EXPECT_THAT(buzzing.toStdString(), testing::Not(testing::HasSubstr("\u25CF ")));
    EXPECT_THAT(buzzing.toStdString(), testing::Not(testing::HasSubstr("\u25C0")));
    EXPECT_THAT(buzzing.toStdString(), testing::HasSubstr("\u25B6  ends the question\n"));
    EXPECT_THAT(buzzing.toStdString(), testing::Not(testing::HasSubstr("goes on, and chooses")));
}

TEST_F(BoardScreenTest, ABonusSlotFliesNothingButItsHeaderReadsDoubleAndItsPictureShows) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 2));
    Settle();
    EXPECT_EQ(screen.Wall().Slot(3, 4).Caption(), u"400"_qs) << "the bonus is not revealed on the board";
    ClickSlot(3, 4);
    time_.Advance(400);
    EXPECT_FALSE(Child<QWidget>(screen, u"btnQuestFloater"_qs).isVisible());
    EXPECT_TRUE(Child<QWidget>(screen, u"vseBonus"_qs).isVisible());
    time_.Advance(4000);
    Settle();
    EXPECT_FALSE(Child<QWidget>(screen, u"vseBonus"_qs).isVisible());
    EXPECT_EQ(screen.Display().ValueCaption().Caption(), u"800"_qs);
    EXPECT_TRUE(screen.Display().ValueCaption().isVisible());
}

// Decoding a large picture took most of the choice of its slot: while the class reads the board, the pictures of the
// slots still to be played are decoded into the course's pictures, so that the one chosen is ready.
TEST_F(BoardScreenTest, ThePicturesOfTheSlotsStillToPlayAreDecodedWhileTheClassReadsTheBoard) {
    const OpenCourse& course = *workspace_.Course();
    const CoursePictures pictures(course);
    GameState game = FreshBoard(ActivityKind::TeamBoard, 2, 1);
    std::vector<QString> files;
    for (int number = 101; number < 1000 && files.size() < 3; ++number) {
        const std::optional<Question> question = course.Bank().Find(QuestionId(number));
        if (!question || question->Description.Picture.IsBlank())
            continue;
        if (const std::optional<PictureFile> file = pictures.FindImageFile(question->Description.Picture)) {
            game.AsBoard()->Columns.at(1).Slots.at(files.size() + 1).Question.Id = QuestionId(number);
            files.push_back(file->Path);
        }
    }
    ASSERT_EQ(files.size(), 3U) << "the course has questions with pictures";
    for (const QString& file : files)
        ASSERT_FALSE(course.DecodedPictures()->Holds(file));
    Open(std::move(game));
    Settle();
    for (const QString& file : files)
        EXPECT_TRUE(course.DecodedPictures()->Holds(file)) << file.toStdString();
}

// A team that buzzed too early shows a cross in place of its token until its lock runs out.
TEST_F(BoardScreenTest, ATeamLockedForBuzzingEarlyShowsTheCross) {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 2);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    game.Teams.at(0).Keypads = {1};
    game.Teams.at(1).Keypads = {2};
    BoardScreen& screen = Open(std::move(game));
    Settle();
    const QImage token = screen.Strip().TeamButton(1).Picture();
    ClickSlot(1, 1);
    Settle();
    ASSERT_EQ(screen.Play().Stage(), BoardStage::GetReady);
    std::ignore = screen.Play().TakePress({.Keypad = 1, .Key = ResponderKey::Enter});
    time_.Advance(300);
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen.Play().IsTeamLocked(1));
    const QImage shown = screen.Strip().TeamButton(1).Picture();
    EXPECT_EQ(shown, LockedTokenPicture(nullptr, 64)) << "the cross";
    EXPECT_NE(shown, TokenPicture(nullptr, 0, 64)) << "not the empty ring of no token";
    const QColor middle = shown.pixelColor(shown.width() / 2 + shown.width() / 5, shown.height() / 2);
    EXPECT_GT(middle.red(), 150) << "the cross's red badge";
    Screenshot(screen.Strip(), u"board-strip-early-buzz-lock"_qs);
    time_.Advance(3500);
    EXPECT_FALSE(screen.Play().IsTeamLocked(1));
    EXPECT_EQ(screen.Strip().TeamButton(1).Picture(), token) << "the token comes back";
    // The same picture, not one drawn again, so that the button's face is not drawn again either.
    EXPECT_EQ(screen.Strip().TeamButton(1).Picture().cacheKey(), token.cacheKey());
}

TEST_F(BoardScreenTest, ASmallScoreCountsInItalicsAndEndsUpright) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 2));
    Settle();
    screen.ChangeScreen({.Flags = ScreenCountScore, .Team = 1, .FromScore = 200, .ToScore = 500});
    time_.Advance(500);
    BoardButton& button = screen.Strip().TeamButton(1);
    EXPECT_TRUE(button.font().italic());
    EXPECT_GT(button.Caption().toInt(), 200);
    EXPECT_LT(button.Caption().toInt(), 500);
    EXPECT_FALSE(workspace_.Input.IsOpen());
    Settle();
    EXPECT_EQ(button.Caption(), u"500"_qs);
    EXPECT_FALSE(button.font().italic());
    screen.ChangeScreen({.Flags = ScreenCountScore, .Team = 1, .FromScore = 500, .ToScore = -9999});
    Settle();
    EXPECT_EQ(button.Caption(), u"-9999"_qs);
    Screenshot(button, u"board-strip-lowest-score"_qs);
}

TEST_F(BoardScreenTest, TheTeacherTypesANewScoreIntoTheStandings) {
    const DebugLogFile log;
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    Click(screen, u"btnAdjust"_qs);
    EXPECT_EQ(screen.Wall().TurnLine().text(), u"Click the number of the player whose score you wish to adjust..."_qs);
    QTest::mouseClick(screen.Wall().Entry(2).Rank, Qt::LeftButton);
    QLineEdit& editor = screen.Wall().AdjustEditor();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.geometry().center().x(),
              screen.Wall().Entry(2).Score->mapTo(&screen.Wall(), screen.Wall().Entry(2).Score->rect().center()).x());
    EXPECT_EQ(editor.selectedText(), u"0"_qs);
    EXPECT_EQ(screen.Wall().TurnLine().text(), u"Enter Yellow Diamond's new score and press Enter..."_qs);
    ScreenshotAtEverySize(u"board-score-adjust"_qs);
    QTest::keyClicks(&editor, u"99999"_qs);
    EXPECT_EQ(editor.text(), u"9999"_qs) << "a fifth digit is dropped";
    editor.selectAll();
    QTest::keyClicks(&editor, u"007"_qs);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible()) << "a leading zero is refused";
    editor.selectAll();
    QTest::keyClicks(&editor, u"-45"_qs);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(1).Score, -45);
    EXPECT_EQ(screen.Wall().Entry(2).Score->text(), u"-45"_qs);
    EXPECT_TRUE(log.Text().contains(u"Acted Input: Wand = 0, Key = 0 (Enter) on txtAdjust by frmGame"_qs))
        << log.Text().toStdString();

    // The Enter that stored the score acts once: its release does not open the highlighted slot. The board's keys
    // go on: the next arrow moves the highlight.
    ASSERT_EQ(screen.Play().Column(), 1);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &screen, Qt::Key_Right);
    QTRY_VERIFY(screen.Play().Column() != 1 || screen.Play().Stage() != BoardStage::Board);
    EXPECT_EQ(screen.Play().Stage(), BoardStage::Board);
    EXPECT_EQ(screen.Play().Column(), 2);
}

// Each key typed into the score editor is logged as it is taken, in the order typed and among the remote's presses,
// with its name and what became of it: typed, or refused with why. The editor types as ever: a second "-" goes in and
// Enter refuses the entry, a fifth digit is dropped, "12.5" is stored as 12.
TEST_F(BoardScreenTest, EveryKeyTypedIntoTheScoreEditorIsLoggedInTurnWithWhatBecameOfIt) {
    const DebugLogFile log;
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    Click(screen, u"btnAdjust"_qs);
    QTest::mouseClick(screen.Wall().Entry(2).Rank, Qt::LeftButton);
    QLineEdit& editor = screen.Wall().AdjustEditor();
    ASSERT_TRUE(editor.isVisible());
    ASSERT_TRUE(editor.hasFocus());
    const auto type = [&editor](std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys)
            QTest::keyClick(&editor, key);
    };
    type({Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace});
    type({Qt::Key_9, Qt::Key_9, Qt::Key_9, Qt::Key_9, Qt::Key_9, Qt::Key_Period, Qt::Key_Return, Qt::Key_Tab});
    EXPECT_EQ(editor.text(), u"9999."_qs);
    ResponderHub& hub = workspace_.Responders;
    hub.Deliver({.Keypad = 0, .Key = ResponderKey::Minus, .Source = PressSource::Responder});
    QTRY_COMPARE(hub.Waiting(), 0u);
    EXPECT_EQ(editor.text(), u"9999."_qs) << "no sign that the editor would cut the text short for";
    hub.Deliver({.Keypad = 0, .Key = ResponderKey::Key1, .Source = PressSource::Responder});
    QTRY_COMPARE(hub.Waiting(), 0u);
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    type({Qt::Key_1, Qt::Key_2, Qt::Key_Period, Qt::Key_5, Qt::Key_Return});
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(1).Score, 12);

    const auto acted = [](const char* key) {
        return "Acted Input: Wand = 0, Key = 0 (" + std::string(key) + ") on txtAdjust by frmGame";
    };
    const auto refused = [](const char* key, const QString& why) {
        return "Refused Input: Wand = 0, Key = 0 (" + std::string(key) + ") on txtAdjust by frmGame, " +
               why.toStdString();
    };
    EXPECT_THAT(
        log.LinesWith({u"on txtAdjust"_qs, u"Key = 353 ("_qs, u"Key = 321 ("_qs}),
        testing::ElementsAre(
            acted("-"), acted("-"), refused("Enter", ScoreEntryRefusal(u"--"_qs)), acted("Backspace"),
            acted("Backspace"), refused("Backspace", u"there is nothing before the caret to delete"_qs), acted("9"),
            acted("9"), acted("9"), acted("9"), refused("9", u"\"99999\" would take the score past 9999"_qs),
            acted("."), refused("Enter", ScoreEntryRefusal(u"9999."_qs)),
            refused("Tab", u"the score editor keeps the focus while it is open"_qs),
            "Refused Input: Wand = 0, Key = 353 (-) by frmGame, the score editor holds 5 characters at most",
            "Refused Input: Wand = 0, Key = 321 (1) by frmGame, a fifth digit would take the score past 9999",
            acted("Ctrl+A"), acted("1"), acted("2"), acted("."), acted("5"), acted("Enter")));
}

// Before a team is picked, the teacher's digit of a team that does not play was refused in the log alone, the board
// standing as it was: the board says which digits pick a team, until one does.
TEST_F(BoardScreenTest, ADigitOfNoTeamWhileTheScoresAreAdjustedSaysWhichDigitsPickATeam) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    ResponderHub& hub = workspace_.Responders;
    const auto remote = [&hub](ResponderKey key) {
        hub.Deliver({.Keypad = 0, .Key = key, .Source = PressSource::Responder});
        QTRY_COMPARE(hub.Waiting(), 0u);
    };
    remote(ResponderKey::Key1);
    ASSERT_TRUE(screen.Play().IsAdjusting());
    remote(ResponderKey::Key7);
    EXPECT_EQ(screen.Play().AdjustTeam(), 0);
    EXPECT_EQ(screen.Wall().TurnLine().text(), u"No team 7 plays: press 1 to 3 to pick a team..."_qs);
    Screenshot(screen, u"board-score-adjust-no-such-team"_qs);
    remote(ResponderKey::Key3);
    EXPECT_EQ(screen.Play().AdjustTeam(), 3);
    EXPECT_TRUE(screen.Wall().TurnLine().text().startsWith(u"Enter "_qs))
        << screen.Wall().TurnLine().text().toStdString();
}

// The score editor takes as they are typed only the characters a score is written with; any other, "?" (the teacher's
// menu key) among them, stays out of the text and is logged refused as it is typed, so that Enter stores the digits
// typed around it. No menu opens over the adjustment.
TEST_F(BoardScreenTest, TheScoreEditorRefusesACharacterNoScoreIsWrittenWithAsItIsTyped) {
    const DebugLogFile log;
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    Click(screen, u"btnAdjust"_qs);
    QTest::mouseClick(screen.Wall().Entry(2).Rank, Qt::LeftButton);
    QLineEdit& editor = screen.Wall().AdjustEditor();
    ASSERT_TRUE(editor.hasFocus());
    QTest::keyClicks(&editor, u"-?4a 5+"_qs);
    EXPECT_EQ(editor.text(), u"-45"_qs);
    QApplication::clipboard()->setText(u"7b"_qs);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), u"-45"_qs) << "nor is it pasted";
    EXPECT_TRUE(menus_.empty()) << "the teacher's menu opened over the adjustment";
    const QString refusal = u"txtAdjust would not take it: a score is typed in digits, with \"-\" and \".\" only"_qs;
    for (const char* typed : {"?", "A", "Space", "+", "Ctrl+V"})
        EXPECT_THAT(log.Text().toStdString(),
                    testing::HasSubstr("Refused Input: Wand = 0, Key = 0 (" + std::string(typed) +
                                       ") on txtAdjust by frmGame, " + refusal.toStdString()));
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(1).Score, -45);
}

// A teacher away from the mouse reads under Adjust Scores and Save and Quit which key does the same, at the keyboard
// or on the remote; the key named for Adjust Scores starts the adjustment.
TEST_F(BoardScreenTest, TheTeachersButtonsNameTheirKeys) {
    for (const auto& [source, close] : {std::pair{PressSource::Keyboard, u"Keyboard: Esc"_qs},
                                        std::pair{PressSource::Responder, u"Remote: Upper Left"_qs}}) {
        SCOPED_TRACE(close.toStdString());
        GameState game = FreshBoard(ActivityKind::TeamBoard, 3);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(source));
        BoardScreen& screen = Open(std::move(game));
        Settle();
        const auto& closeHint = Child<QLabel>(screen, u"lblCloseKey"_qs);
        const auto& adjustHint = Child<QLabel>(screen, u"lblAdjustKey"_qs);
        EXPECT_EQ(closeHint.text(), close);
        EXPECT_EQ(adjustHint.text(), source == PressSource::Keyboard ? u"Keyboard: 1"_qs : u"Remote: 1"_qs);
        // Read from the back of the class on every projector the game is played on, and whole.
        for (const QSize size : kScreenSizes) {
            screen.resize(size);
            QCoreApplication::processEvents();
            SCOPED_TRACE(u"%1x%2"_qs.arg(size.width()).arg(size.height()).toStdString());
            for (const auto& [hint, button] :
                 {std::pair{&closeHint, u"btnClose"_qs}, std::pair{&adjustHint, u"btnAdjust"_qs}}) {
                const auto& named = Child<QWidget>(screen, button);
                EXPECT_TRUE(hint->isVisible()) << button.toStdString();
                const QRect under = hint->geometry().translated(hint->parentWidget()->mapTo(&screen, QPoint()));
                const QRect above = named.geometry().translated(named.parentWidget()->mapTo(&screen, QPoint()));
                EXPECT_GE(under.top(), above.bottom()) << button.toStdString() << " stands under its button";
                const QFontMetrics letters(hint->font());
                EXPECT_LE(letters.horizontalAdvance(hint->text()), hint->width()) << "not cut";
                EXPECT_GE(QFontInfo(hint->font()).pixelSize(), 12) << button.toStdString() << " readable";
                EXPECT_LE(letters.height(), hint->height()) << button.toStdString() << " not cut below";
                // Nothing drawn after it covers it, as the board would once it has slid in.
                const QObjectList siblings = hint->parentWidget()->children();
                for (qsizetype k = siblings.indexOf(hint) + 1; k < siblings.size(); ++k) {
                    const auto* above = qobject_cast<const QWidget*>(siblings.at(k));
                    EXPECT_FALSE(above && above->isVisible() && above->geometry().intersects(hint->geometry()))
                        << button.toStdString() << " under " << above->objectName().toStdString();
                }
                EXPECT_LE(under.bottom(), Child<QWidget>(screen, u"btnCat1"_qs).mapTo(&screen, QPoint()).y())
                    << "clear of the headings";
            }
        }
        if (source == PressSource::Responder) {
            ScreenshotAtEverySize(u"board-key-hints"_qs);
            std::ignore = screen.TakePress({.Keypad = 0, .Key = ResponderKey::Key1, .Source = source});
            EXPECT_EQ(screen.Wall().TurnLine().text(),
                      u"Click the number of the player whose score you wish to adjust..."_qs);
        }
    }
}

// The token of the team whose turn it is hops as it blinks, and stays clear of its rank above it or beside it, in one
// row of teams and in two, on a small screen and a wide one; it came down over the foot of the rank's number.
TEST_F(BoardScreenTest, ATokenThatHopsStaysClearOfItsRank) {
    for (const int teams : {3, 8}) {
        SCOPED_TRACE(teams);
        BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, teams));
        Settle();
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            SCOPED_TRACE(size.width());
            screen.resize(size);
            QCoreApplication::processEvents();
            std::map<int, std::set<int>> tops;
            for (int blink = 0; blink < 4; ++blink) {
                time_.Advance(445);
                QCoreApplication::processEvents();
                for (int team = 1; team <= teams; ++team) {
                    const StandingsEntry& entry = screen.Wall().Entry(team);
                    tops[team].insert(entry.Token->y());
                    EXPECT_FALSE(entry.Token->geometry().intersects(entry.Rank->geometry()))
                        << "team " << team << ": token " << testing::PrintToString(entry.Token->geometry()) << ", rank "
                        << testing::PrintToString(entry.Rank->geometry());
                }
            }
            EXPECT_TRUE(std::ranges::any_of(tops, [](const auto& team) { return team.second.size() > 1; }))
                << "a token hopped";
            Screenshot(screen, u"board-token-hop-%1-teams-%2x%3"_qs.arg(teams).arg(size.width()).arg(size.height()));
        }
    }
}

// The number beside each team is its rank, drawn the same at the start as once an adjustment redraws the standings:
// teams level on 0 all rank 1, and a team put ahead ranks alone.
TEST_F(BoardScreenTest, TheRanksReadTheSameFromTheStartAsAfterAnAdjustment) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    const auto ranks = [this] {
        QStringList shown;
        for (int team = 1; team <= 3; ++team)
            shown << screen_->Wall().Entry(team).Rank->text();
        return shown;
    };
    EXPECT_EQ(ranks(), (QStringList{u"1"_qs, u"1"_qs, u"1"_qs}));
    const auto adjust = [&screen](int team, const QString& score) {
        Click(screen, u"btnAdjust"_qs);
        QTest::mouseClick(screen.Wall().Entry(team).Rank, Qt::LeftButton);
        QLineEdit& editor = screen.Wall().AdjustEditor();
        editor.selectAll();
        QTest::keyClicks(&editor, score);
        QTest::keyClick(&editor, Qt::Key_Return);
    };
    adjust(2, u"0"_qs);
    EXPECT_EQ(ranks(), (QStringList{u"1"_qs, u"1"_qs, u"1"_qs})) << "the same scores, the same ranks";
    adjust(2, u"100"_qs);
    EXPECT_EQ(ranks(), (QStringList{u"2"_qs, u"1"_qs, u"2"_qs}));
    Screenshot(screen, u"board-ranks-after-adjustment"_qs);
    // The same state, opened anew, reads the same.
    GameState again = ReadActivityText(WriteActivityText(workspace_.CurrentGame->State())).Game.value();
    again.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    Open(std::move(again));
    Settle();
    EXPECT_EQ(ranks(), (QStringList{u"2"_qs, u"1"_qs, u"2"_qs}));
}

// While a team is being picked, the number beside each team is the key that picks it, not its rank; once the
// adjustment ends the ranks stand again, and the board's keys reach it without a click.
TEST_F(BoardScreenTest, TheNumberBesideATeamPicksItWhileScoresAreAdjusted) {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 3);
    game.Teams.at(1).Score = 100;
    BoardScreen& screen = Open(std::move(game));
    Settle();
    const auto ranks = [&screen] {
        QStringList shown;
        for (int team = 1; team <= 3; ++team)
            shown << screen.Wall().Entry(team).Rank->text();
        return shown;
    };
    ASSERT_EQ(ranks(), (QStringList{u"2"_qs, u"1"_qs, u"2"_qs}));
    Click(screen, u"btnAdjust"_qs);
    EXPECT_EQ(ranks(), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    Screenshot(screen, u"board-adjust-pick-team"_qs);
    std::ignore = screen.TakePress({.Keypad = 0, .Key = ResponderKey::Key2, .Source = PressSource::Responder});
    QLineEdit& editor = screen.Wall().AdjustEditor();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.text(), u"100"_qs) << "key 2 picked the team shown as 2";
    QTest::keyClicks(&editor, u"007"_qs);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(screen.Wall().TurnLine().text().startsWith(u"\"007\" is no score."_qs))
        << screen.Wall().TurnLine().text().toStdString();
    Screenshot(screen, u"board-adjust-refused"_qs);
    editor.selectAll();
    QTest::keyClicks(&editor, u"-50"_qs);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(1).Score, -50);
    EXPECT_EQ(ranks(), (QStringList{u"1"_qs, u"3"_qs, u"1"_qs}));
    EXPECT_EQ(QApplication::focusWidget(), &screen) << "the keys go back to the board, not to a hidden editor";
}

// The graded wall's question stays open under the teacher's "No students have answered yet" box: a student's answer
// pressed while it stands is the game's, and is kept after No. The box says what is true when the teacher answers it:
// its question follows the answers given beneath it, and taken back.
TEST_F(BoardScreenTest, AStudentsAnswerUnderTheEndQuestionBoxIsTakenAndKept) {
    BoardScreen& screen = Open(GradedColumn());
    Settle();
    OpenToBuzzIn(1, 1);
    // The box as the program shows it, on the window stack over the board: the teacher's remote answers it, and the
    // hub gives the students' presses to the board it stands over.
    TeachersWindows windows(fixture_.Hub(), screen);
    const auto asInTheProgram = AsInTheProgram(windows);
    std::optional<PressResult> student;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& shown) {
        auto& box = dynamic_cast<MessageWindow&>(shown);
        ASSERT_TRUE(box.Text().startsWith(u"No students have answered yet."_qs));
        student = windows.Given({.Keypad = 3, .Key = ResponderKey::Key2});
        EXPECT_TRUE(screen.Play().AreClocksHeld());
        const QString sure = u"Are you sure you want to end the question?"_qs;
        EXPECT_EQ(box.Text(), u"1 student has answered. "_qs + sure);
        EXPECT_TRUE(windows.Given({.Keypad = 4, .Key = ResponderKey::Key1}).IsActed());
        EXPECT_EQ(box.Text(), u"2 students have answered. "_qs + sure);
        EXPECT_EQ(Child<QLabel>(box, u"lblMessage"_qs).text(), box.Text()) << "as the box shows it";
        ScreenshotWithWindowOver(screen, box, u"board-end-question-box-after-answers"_qs);
        EXPECT_TRUE(windows.Given({.Keypad = 4, .Key = ResponderKey::Clear}).IsActed());
        EXPECT_EQ(box.Text(), u"1 student has answered. "_qs + sure) << "an answer taken back";
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text().remove(u'&') == u"No")
                return button->click();
        ADD_FAILURE() << "no No";
    });
    QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
    EXPECT_EQ(student, PressResult::Acted());
    EXPECT_EQ(screen.Play().Stage(), BoardStage::BuzzIn) << "No keeps the question open";
    EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(3).Answer, 2) << "with the answer given under the box";
}

// At one keyboard a team's buzzer key typed under End Question's box is that team's buzz, as under the teacher's menu:
// kept while the box stands and counting once it has gone, and logged held, then acted. The letters that the box's
// captions mark stay the box's, even where a team buzzes with one of them.
TEST_F(BoardScreenTest, ABuzzerKeyTypedUnderTheEndQuestionBoxIsKeptAndTheBoxKeepsItsOwnKeys) {
    const DebugLogFile log;
    BoardScreen& screen = Open(ThreeTeamsAtOneKeyboard());
    Settle();
    OpenToBuzzIn(1, 2);
    TeachersWindows windows(fixture_.Hub(), screen);
    const auto asInTheProgram = AsInTheProgram(windows);
    bool asked = false;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        asked = true;
        EXPECT_TRUE(dynamic_cast<MessageWindow&>(box).Text().startsWith(u"No teams have buzzed in yet."_qs));
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == &box;
        })) << "the box has the keyboard, as the teacher's box does";
        QWidget* typedOn = QApplication::focusWidget();
        QTest::keyClick(typedOn, Qt::Key_B);
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen.Play().HeldPresses() == 1; }, 2000))
            << "B is team 2's buzz, kept beneath the box";
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(screen.Play().Stage(), BoardStage::BuzzIn) << "nothing is decided beneath the box";
        ScreenshotWithWindowOver(screen, box, u"board-buzz-under-end-question-box"_qs);
        QTest::keyClick(typedOn, Qt::Key_N);  // the box's No, though team 3 buzzes with N
    });
    QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
    ASSERT_TRUE(asked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.Play().AreClocksHeld(); }, 2000));
    Settle();
    EXPECT_EQ(screen.Play().Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(screen.Play().Turn(), 2) << "the buzz kept beneath the box has the question";
    EXPECT_EQ(screen.Play().HeldPresses(), 0);
    // Held while the box stood, and given its one outcome once the board took it.
    const std::string held = "the teams buzz and answer once the teacher's window over the board has closed";
    EXPECT_EQ(log.LinesWith({u"(B) by"_qs, u"on keypad 0"_qs}),
              (std::vector<std::string>{"frmGame: the press of key 66 on keypad 0 waits: " + held,
                                        "Held Input: Wand = 0, Key = 0 (B) by frmMsgBox to frmGame, " + held,
                                        "frmGame: the press of key 66 on keypad 0 acted at stage 3"}));
}

// Each teacher's button of the board names beneath it the key that does the same, as the board takes that key: the
// advance under End Question, and the verdicts on a free-response answer: 1 to 3 on the remote, and at one keyboard,
// whose digits are the teams', Up, Down and Left.
TEST_F(BoardScreenTest, EachTeachersButtonNamesTheKeyThatDoesTheSame) {
    for (const bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "at one keyboard" : "on the remote");
        GameState game = FreshBoard(ActivityKind::TeamBoard, 2);
        if (!keyboard)
            game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        GameState judged = game;
        BoardScreen& screen = Open(std::move(game));
        Settle();
        const auto hint = [&](const char* name) -> const QLabel& {
            return Child<QLabel>(screen, QString::fromLatin1(name));
        };
        const QString where = keyboard ? u"Keyboard: "_qs : u"Remote: "_qs;
        OpenToBuzzIn(1, 2);
        ASSERT_EQ(screen.Display().Continue().text(), u"End Question"_qs);
        EXPECT_TRUE(hint("lblContinueKey").isVisible());
        EXPECT_EQ(hint("lblContinueKey").text(), where + u"Right"_qs);
        EXPECT_EQ(hint("lblCloseKey").text(), where + (keyboard ? u"Esc"_qs : u"Upper Left"_qs));
        if (keyboard) {
            Screenshot(screen, u"board-end-question-key"_qs);
            // The key named does what the button does.
            ExpectMessage(u"No teams have buzzed in yet"_qs, u"No"_qs);
            QTest::keyClick(&screen, Qt::Key_Right);
            Settle();
            EXPECT_EQ(screen.Play().Stage(), BoardStage::Done);
            EXPECT_EQ(hint("lblContinueKey").isVisible(), screen.Display().Continue().isVisible());
        }

        RandomSource random(1);
        const BankGameQuestions bank(*workspace_.Course(), random);
        std::optional<QuestionId> freeResponse;
        for (int id = 101; id < 400 && !freeResponse; ++id) {
            if (workspace_.Course()->Bank().Find(QuestionId(id)) && bank.IsFreeResponse({.Id = QuestionId(id)}))
                freeResponse = QuestionId(id);
        }
        ASSERT_TRUE(freeResponse);
        Open(std::move(judged));
        workspace_.CurrentGame->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[0].Question.Id = *freeResponse;
        Settle();
        ClickSlot(1, 1);
        Settle();
        for (int step = 0; step < 2; ++step) {
            Child<QPushButton>(*screen_, u"btnContinue"_qs).click();
            Settle();
        }
        QTest::mouseClick(&screen_->Strip().TeamButton(1), Qt::LeftButton);
        Settle();
        ASSERT_EQ(screen_->Play().Stage(), BoardStage::BuzzedIn);
        ASSERT_TRUE(Child<QPushButton>(*screen_, u"btnCorrect"_qs).isVisible());
        const QStringList verdicts{u"btnCorrectKey"_qs, u"btnIncorrectKey"_qs, u"btnRevealAnswerKey"_qs};
        // At one keyboard the digits are the teams', and the verdicts are arrows, which no team buzzes with.
        const QStringList keys =
            keyboard ? QStringList{u"Up"_qs, u"Down"_qs, u"Left"_qs} : QStringList{u"1"_qs, u"2"_qs, u"3"_qs};
        for (int n = 0; n < 3; ++n) {
            const auto& line = Child<QLabel>(*screen_, verdicts[n]);
            EXPECT_TRUE(line.isVisible()) << verdicts[n].toStdString();
            EXPECT_EQ(line.text(), where + keys[n]);
        }
        Screenshot(*screen_, keyboard ? u"board-verdict-keyboard-keys"_qs : u"board-verdict-keys"_qs);
        if (keyboard) {
            // The keys named do what the buttons do: the answer shown, then the team judged right. Team 2's buzzer,
            // a digit, is no verdict.
            QTest::keyClick(screen_.get(), Qt::Key_2);
            QTest::keyClick(screen_.get(), Qt::Key_Left);
            Settle();
            EXPECT_TRUE(screen_->Play().IsAnswerShown());
            EXPECT_EQ(screen_->Play().Stage(), BoardStage::BuzzedIn);
            QTest::keyClick(screen_.get(), Qt::Key_Up);
            Settle();
            EXPECT_EQ(workspace_.CurrentGame->State().Teams[0].Score, 100);
            EXPECT_EQ(screen_->Play().Stage(), BoardStage::Judged);
            for (int step = 0; step < 3 && screen_->Play().Stage() != BoardStage::Board; ++step) {
                QTest::keyClick(screen_.get(), Qt::Key_Right);
                Settle();
            }
            ASSERT_EQ(screen_->Play().Stage(), BoardStage::Board);
        }
    }
}

// At one keyboard the team that buzzed in types its answer's digit under a teacher's box that the digit would press a
// button of (the leader question of Esc, whose 1 is Yes and would end the game): the digit is the team's answer, kept
// while the box stands and taken once it has gone, and the box keeps its own keys.
TEST_F(BoardScreenTest, AtOneKeyboardTheAnswerOfTheTeamThatBuzzedTypedUnderATeachersBoxIsItsAnswer) {
    const DebugLogFile log;
    GameState game = ThreeTeamsAtOneKeyboard();
    game.Teams.at(0).Score = 100;  // a leader to show
    BoardScreen& screen = Open(std::move(game));
    Settle();
    OpenToBuzzIn(1, 2);
    QTest::keyClick(&screen, Qt::Key_B);
    Settle();
    ASSERT_EQ(screen.Play().Stage(), BoardStage::BuzzedIn);
    ASSERT_EQ(screen.Play().Turn(), 2);
    TeachersWindows windows(fixture_.Hub(), screen);
    const auto asInTheProgram = AsInTheProgram(windows);
    bool asked = false;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        asked = true;
        EXPECT_TRUE(dynamic_cast<MessageWindow&>(box).Text().startsWith(u"Would you like to show the leader"_qs));
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == &box;
        })) << "the box has the keyboard, as the teacher's box does";
        QWidget* typedOn = QApplication::focusWidget();
        QTest::keyClick(typedOn, Qt::Key_1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen.Play().HeldPresses() == 1; }, 2000))
            << "1 is team 2's answer, kept beneath the box";
        EXPECT_TRUE(box.isVisible()) << "and presses none of the box's buttons";
        EXPECT_EQ(screen.Play().Stage(), BoardStage::BuzzedIn) << "nothing is decided beneath the box";
        ScreenshotWithWindowOver(screen, box, u"board-answer-under-leader-box"_qs);
        // The box's own key, once the teacher has read the box that the same key opened: not now.
        fixture_.AdvancePressClock(ResponderHub::kTurnRepeatMilliseconds);
        QTest::keyClick(typedOn, Qt::Key_Escape);
    });
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    QTest::keyClick(&screen, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked && !screen.Play().AreClocksHeld(); }, 2000));
    Settle();
    EXPECT_EQ(screen.Play().HeldPresses(), 0);
    EXPECT_GE(screen.Play().Stage(), BoardStage::Final) << "the answer kept beneath the box is the team's";
    // Held while the box stood, and given its one outcome once the board took it.
    const std::string held = "the teams buzz and answer once the teacher's window over the board has closed";
    EXPECT_EQ(log.LinesWith({u"key 49 on keypad 0"_qs, u"(1) by"_qs}),
              (std::vector<std::string>{"frmGame: the press of key 49 on keypad 0 waits: " + held,
                                        "Held Input: Wand = 0, Key = 0 (1) by frmMsgBox to frmGame, " + held,
                                        "frmGame: the press of key 49 on keypad 0 acted at stage 4"}));
}

// A press that the board held comes to an end that is told as every press's is, so that the device that pressed it
// hears why it was refused: two teams' buzzes that reach the board together, and two made beneath End Question's box.
// Each time the earlier has the question, and the later is refused with why.
TEST_F(BoardScreenTest, EachPressTheBoardHeldIsToldItsEndAsTheHubTellsEveryPresss) {
    const auto buzz = [](int keypad, quint32 time) {
        return AnswerPress{.Keypad = keypad, .Key = ResponderKey::Enter, .Time = time};
    };
    struct Road {
        std::string Name;
        std::function<void(BoardScreen&, const std::vector<std::pair<int, PressResult>>& ended)> Buzz;
    };
    const std::vector<Road> roads{
        {"buzzes that come together",
         [&](BoardScreen& screen, const auto&) {
             EXPECT_TRUE(screen.Play().TakePress(buzz(2, 20)).IsHeld());
             EXPECT_TRUE(screen.Play().TakePress(buzz(1, 10)).IsHeld());
         }},
        {"buzzes beneath End Question's box", [&](BoardScreen& screen, const auto& ended) {
             TeachersWindows windows(fixture_.Hub(), screen);
             const auto asInTheProgram = AsInTheProgram(windows);
             ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
                 ASSERT_TRUE(dynamic_cast<MessageWindow&>(box).Text().startsWith(u"No teams have buzzed in yet."_qs));
                 EXPECT_TRUE(windows.Given(buzz(1, fixture_.Hub().PressTime())).IsHeld());
                 EXPECT_TRUE(windows.Given(buzz(2, fixture_.Hub().PressTime() + 1)).IsHeld());
                 EXPECT_TRUE(ended.empty()) << "nothing is decided beneath the box";
                 Click(box, u"btnButton2"_qs);  // No
             });
             QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
         }}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        GameState game = FreshBoard(ActivityKind::TeamBoard, 2);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        for (int keypad = 1; keypad <= 2; ++keypad) {
            game.Slots.at(keypad - 1).Student = StudentId(1000 + keypad);
            game.Teams.at(keypad - 1).Keypads = {keypad};
        }
        BoardScreen& screen = Open(std::move(game));
        Settle();
        std::vector<std::pair<int, PressResult>> ended;
        QObject::connect(
            &fixture_.Hub(), &ResponderHub::Settled, &screen,
            [&](const AnswerPress& press, const QString& window, PressOutcome outcome, const QString& why) {
                EXPECT_EQ(window, u"frmGame"_qs);
                ended.emplace_back(press.Keypad,
                                   outcome == PressOutcome::Acted ? PressResult::Acted() : PressResult::Refused(why));
            });
        OpenToBuzzIn(1, 1);
        road.Buzz(screen, ended);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                Settle();
                return ended.size() == 2;
            },
            2000));
        EXPECT_EQ(screen.Play().Turn(), 1);
        EXPECT_EQ(ended, (std::vector<std::pair<int, PressResult>>{
                             {1, PressResult::Acted()},
                             {2, PressResult::Refused(u"Team 1 buzzed in and has the question"_qs)}}));
    }
}

// In timed play the pause button reads what a click on it does: "Resume" while the question is paused, and "Pause"
// again once it goes on; each click is logged with what it did.
TEST_F(BoardScreenTest, ThePauseButtonReadsResumeWhileTheQuestionIsPaused) {
    const DebugLogFile log;
    GameState game = FreshBoard(ActivityKind::TeamBoard, 2);
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    BoardScreen& screen = Open(std::move(game));
    Settle();
    OpenToBuzzIn(1, 2);
    QPushButton& pause = screen.Display().Pause();
    ASSERT_TRUE(pause.isVisible());
    EXPECT_EQ(pause.text(), u"Pause"_qs);
    QTest::mouseClick(&pause, Qt::LeftButton);
    EXPECT_TRUE(screen.Play().IsPaused());
    EXPECT_EQ(pause.text(), u"Resume"_qs);
    EXPECT_TRUE(log.Text().contains(u"Acted Input: a click on btnPause0 while the teams buzz in by frmGame"_qs))
        << log.Text().toStdString();
    Screenshot(screen, u"board-paused-resume-button"_qs);
    QTest::mouseClick(&pause, Qt::LeftButton);
    EXPECT_FALSE(screen.Play().IsPaused());
    EXPECT_EQ(pause.text(), u"Pause"_qs);
}

// In timed play the clock to choose a question waits under the quit questions, and the game goes on as it stood.
TEST_F(BoardScreenTest, TheGamesClocksWaitWhileTheTeachersQuitQuestionsStand) {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 3);
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    game.Options.Set(Opt::ChoosingSeconds, OptionValue::Integer(10));
    game.Teams.at(0).Score = 100;  // a leader to show
    BoardScreen& screen = Open(std::move(game));
    Settle();
    time_.Advance(1000);
    const int turn = screen.Play().Turn();
    const int left = screen.Play().WallClock().Value();
    ASSERT_GT(left, 2);
    TeachersWindows windows(fixture_.Hub(), screen);
    const auto asInTheProgram = AsInTheProgram(windows);
    const auto standing = [&](const QString& text, const QString& answer) {
        ExpectModal(u"frmMsgBox"_qs, [&, text, answer](QWidget& box) {
            EXPECT_TRUE(Child<QLabel>(box, u"lblMessage"_qs).text().contains(text));
            EXPECT_TRUE(screen.Play().AreClocksHeld()) << text.toStdString();
            EXPECT_TRUE(screen.Play().WallClock().Paused()) << text.toStdString();
            for (QPushButton* button : box.findChildren<QPushButton*>())
                if (button->text().remove(u'&') == answer)
                    return button->click();
            ADD_FAILURE() << "no " << answer.toStdString();
        });
    };
    standing(u"show the leader"_qs, u"No"_qs);
    standing(u"resume at a later time"_qs, u"Cancel"_qs);
    screen.CloseClicked();
    EXPECT_TRUE(next_.empty()) << "Cancel keeps playing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.Play().AreClocksHeld(); }, 2000))
        << "given back once the program is back in its loop";
    time_.Advance((left - 1) * 1000);
    EXPECT_EQ(screen.Play().Turn(), turn) << "the clock goes on from where it stood";
    time_.Advance(1500);
    EXPECT_NE(screen.Play().Turn(), turn);
}

// The bonus picture holds the board's keys back, its close key among them, until the question it opens is on show; a
// click on Save and Quit meanwhile is refused too, since the question would open beneath the save question.
TEST_F(BoardScreenTest, SaveAndQuitWaitsForTheBonusPictureAsTheKeysDo) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 2));
    Settle();
    ClickSlot(3, 4);
    time_.Advance(500);
    ASSERT_TRUE(screen.Play().IsBonusShowing());
    EXPECT_EQ(screen.CloseClicked(), u"the bonus picture shows"_qs);
    time_.Advance(4000);
    Settle();
    EXPECT_EQ(screen.Play().Stage(), BoardStage::GetReady) << "the question opened, with nothing asked over it";
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    EXPECT_EQ(screen.CloseClicked(), QString()) << "once it is on show";
}

TEST_F(BoardScreenTest, TheTeacherMenuSwitchesToManualPlayAndLateSignInLeavesForTheSetUp) {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 2);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    BoardScreen& screen = Open(std::move(game));
    Settle();
    menuChoice_ = 3;
    screen.OpenTeacherMenu();
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_.back().at(2).Caption, u"Manual Mode"_qs);
    EXPECT_FALSE(workspace_.CurrentGame->Option(Opt::TimedMode).IsSet());
    menuChoice_ = 1;
    screen.OpenTeacherMenu();
    EXPECT_EQ(menus_.back().at(2).Caption, u"Timed Mode"_qs);
    EXPECT_THAT(next_, testing::ElementsAre(Screen::SetUp)) << "no question is asked for a late sign-in";
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::LateSignIn);
}

// At one keyboard the teams play on their keys and nobody holds a remote: the late sign-in opened a page where no
// student could sign in. The menu leaves it out, its key refused, and the board plays on.
TEST_F(BoardScreenTest, AtOneKeyboardTheTeacherMenuOffersNoLateSignIn) {
    BoardScreen& screen = Open(ThreeTeamsAtOneKeyboard());
    Settle();
    menuChoice_ = 1;
    screen.OpenTeacherMenu();
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_.back().at(0).Caption, u"Late Student Sign-in"_qs);
    EXPECT_FALSE(menus_.back().at(0).LeftOut.isEmpty());
    EXPECT_TRUE(next_.empty());
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::InPlay);
}

// A late sign-in chosen from the teacher's menu in the middle of a question brings the board back to that question
// once the late students have signed in, not to the board with the question thrown away: the set-up puts the game back
// in play as it ends, and a question that had taken nothing yet was thrown away then. So does the file kept meanwhile.
TEST_F(BoardScreenTest, ALateSignInMidQuestionComesBackToTheQuestion) {
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "read back from its file" : "as the set-up left it");
        next_.clear();
        BoardScreen& screen = Open(OnRemotes(FreshBoard(ActivityKind::TeamBoard, 2)));
        Settle();
        OpenToBuzzIn(2, 3);
        menuChoice_ = 1;
        screen.OpenTeacherMenu();
        ASSERT_THAT(next_, testing::ElementsAre(Screen::SetUp));
        GameState signedIn = workspace_.CurrentGame->State();
        if (kept)
            signedIn = ReadActivityText(WriteActivityText(signedIn)).Game.value();
        signedIn.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        BoardScreen& back = Open(std::move(signedIn));
        Settle();
        EXPECT_EQ(back.Play().Stage(), BoardStage::BuzzIn);
        EXPECT_EQ(back.Play().Column(), 2);
        EXPECT_EQ(back.Play().Row(), 3);
        EXPECT_EQ(workspace_.CurrentGame->State().AsBoard()->Columns.at(1).Slots.at(2).Status, 0);
        EXPECT_TRUE(back.Display().isVisible());
        EXPECT_FALSE(workspace_.CurrentGame->State().AsBoard()->LeftForSignIn) << "once back, a kill is a kill";
        if (!kept)
            Screenshot(back, u"board-back-from-late-sign-in"_qs);
    }
}

// A team that had chosen its answer before a late sign-in comes back to it: the answer stands marked on the question,
// waiting to be checked, and is not asked for again.
TEST_F(BoardScreenTest, ALateSignInAfterATeamChoseComesBackWithItsAnswerMarked) {
    GameState game = OnRemotes(FreshBoard(ActivityKind::TeamBoard, 2));
    for (int keypad = 1; keypad <= 2; ++keypad) {
        game.Slots.at(keypad - 1).Student = StudentId(1000 + keypad);
        game.Teams.at(keypad - 1).Keypads.push_back(keypad);
    }
    BoardScreen& screen = Open(std::move(game));
    Settle();
    OpenToBuzzIn(1, 1);
    ASSERT_TRUE(screen.Play().ClickTeamButton(1).IsActed());
    Settle();
    ASSERT_TRUE(screen.Play().ClickAnswer(2).IsActed());
    Settle();
    ASSERT_EQ(screen.Play().Stage(), BoardStage::Final);
    ASSERT_EQ(screen.Display().Panel().HighlightedAnswer(), 2);
    menuChoice_ = 1;
    screen.OpenTeacherMenu();
    ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::LateSignIn);

    BoardScreen& back = Open(workspace_.CurrentGame->State());
    Settle();
    EXPECT_EQ(back.Play().Stage(), BoardStage::Final);
    EXPECT_EQ(back.Play().SelectedAnswer(), 2);
    EXPECT_EQ(back.Display().Panel().HighlightedAnswer(), 2) << "the chosen answer stands marked";
    EXPECT_EQ(back.Display().Continue().text().remove(u'&'), u"Check Answer"_qs);
    Screenshot(back, u"board-back-from-late-sign-in-answer-chosen"_qs);
}

// A timed team board left for a late sign-in while the team that buzzed chooses, paused, comes back choosing, paused,
// its answer clock at what it had left: once the teacher goes on, the team has the rest of it.
TEST_F(BoardScreenTest, ATimedBoardBackFromALateSignInGivesTheTeamThatBuzzedTheTimeItHadLeft) {
    GameState game = OnRemotes(FreshBoard(ActivityKind::TeamBoard, 2));
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    game.Options.Set(Opt::BuzzInSeconds, OptionValue::Integer(10));
    game.Options.Set(Opt::BuzzedInSeconds, OptionValue::Integer(10));
    for (int keypad = 1; keypad <= 2; ++keypad) {
        game.Slots.at(keypad - 1).Student = StudentId(1000 + keypad);
        game.Teams.at(keypad - 1).Keypads.push_back(keypad);
    }
    BoardScreen& screen = Open(std::move(game));
    Settle();
    OpenToBuzzIn(1, 1);
    ASSERT_FALSE(screen.Play().TakePress({.Keypad = 1, .Key = ResponderKey::Enter}).IsRefused());
    for (int step = 0; step < 40 && screen.Play().QuestionClock().Value() > 6; ++step)
        time_.Advance(250);
    ASSERT_EQ(screen.Play().Stage(), BoardStage::BuzzedIn);
    ASSERT_TRUE(screen.Play().ClickPause().IsActed());
    const int left = screen.Play().QuestionClock().Value();
    ASSERT_GT(left, 0);
    ASSERT_LT(left, 10);
    menuChoice_ = 1;
    screen.OpenTeacherMenu();
    ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::LateSignIn);

    BoardScreen& back = Open(workspace_.CurrentGame->State());
    Settle();
    ASSERT_EQ(back.Play().Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(back.Play().Turn(), 1);
    EXPECT_TRUE(back.Play().IsPaused()) << "it waits for the teacher";
    EXPECT_EQ(back.Play().QuestionClock().Value(), left);
    Screenshot(back, u"board-back-from-late-sign-in-choosing-timed"_qs);
    ASSERT_TRUE(back.Play().ClickPause().IsActed());
    for (int step = 0; step < 4 * (left - 1); ++step)
        time_.Advance(250);
    EXPECT_EQ(back.Play().Stage(), BoardStage::BuzzedIn) << "not yet its time";
    for (int step = 0; step < 12 && back.Play().Stage() == BoardStage::BuzzedIn; ++step)
        time_.Advance(250);
    EXPECT_NE(back.Play().Stage(), BoardStage::BuzzedIn) << "its time ran out where it had stood";
}

// A graded question judged before a late sign-in comes back judged, its results still to be shown to the class (or on
// show, as they stood), and scored once, over the students it asked: one who signed in after it closed was not asked,
// and his missing answer does not pull his team's average down.
TEST_F(BoardScreenTest, AGradedQuestionJudgedBeforeALateSignInComesBackToItsResultsScoredOverThoseAsked) {
    struct Case {
        const char* Name;
        BoardStage Left;
        QString Continue;
    };
    for (const Case& c : {Case{"judged", BoardStage::Judged, u"Review"_qs},
                          Case{"its results on show", BoardStage::Done, u"Next Question"_qs}}) {
        BoardScreen& screen = Open(GradedColumn());
        Settle();
        OpenToBuzzIn(1, 1);
        RandomSource random;
        const BankGameQuestions bank(*workspace_.Course(), random);
        const int correct = bank.CorrectAnswer(*workspace_.CurrentGame->Current());
        // Team 2 (the odd keypads) all right, team 1 all wrong.
        for (int keypad = 1; keypad <= kStudents; ++keypad) {
            const int answer = keypad % 2 == 1 ? correct : correct % 4 + 1;
            ASSERT_TRUE(screen.Play().TakePress({.Keypad = keypad, .Key = DigitKey(answer).value()}).IsActed());
        }
        for (int step = 0; step < 4 && screen.Play().Stage() != c.Left; ++step) {
            QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(screen.Play().Stage(), c.Left) << c.Name;
        const std::vector<Team> before = workspace_.CurrentGame->State().Teams;
        menuChoice_ = 1;
        screen.OpenTeacherMenu();
        ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::LateSignIn) << c.Name;
        GameState signedIn = workspace_.CurrentGame->State();
        signedIn.Slots.at(kStudents).Student = StudentId(1000 + kStudents + 1);
        signedIn.Teams.at(1).Keypads.push_back(kStudents + 1);

        BoardScreen& back = Open(std::move(signedIn));
        Settle();
        EXPECT_EQ(back.Play().Stage(), c.Left) << c.Name << ": not the board, skipping the results";
        EXPECT_EQ(back.Play().Column(), 1) << c.Name;
        EXPECT_EQ(back.Play().Row(), 1) << c.Name;
        EXPECT_TRUE(back.Display().isVisible()) << c.Name;
        EXPECT_EQ(back.Display().Continue().text().remove(u'&'), c.Continue) << c.Name;
        EXPECT_EQ(workspace_.CurrentGame->State().Teams,
                  [&] {
                      std::vector<Team> teams = before;
                      teams.at(1).Keypads.push_back(kStudents + 1);
                      return teams;
                  }())
            << c.Name << ": nothing scored on the way back";
        if (c.Left == BoardStage::Judged)
            Screenshot(back, u"board-graded-judged-back-from-late-sign-in"_qs);
        for (int step = 0; step < 4 && back.Play().Stage() != BoardStage::Board; ++step) {
            QTest::mouseClick(&back.Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(back.Play().Stage(), BoardStage::Board) << c.Name;
        const std::vector<Team>& teams = workspace_.CurrentGame->State().Teams;
        EXPECT_EQ(teams.at(1).Score, 100)
            << c.Name << ": the three asked were right, the one signed in later not asked";
        EXPECT_EQ(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(0).Status, 2) << c.Name;
    }
}

// A student who signs in late was never asked the questions closed before he came: the percent that colours each on
// the board, his team's average, the answers' shares on the strip and the session count him in none of them, while the
// next question asks him with the others. So does the game kept as it stood and read back, as after a kill.
TEST_F(BoardScreenTest, AStudentWhoSignedInLateCountsInNoFigureOfTheQuestionsClosedBeforeHeCame) {
    constexpr int kLate = kStudents + 1;
    const StudentId late(1000 + kLate);
    const auto keptAndReadBack = [](const GameState& game) {
        std::optional<GameState> read = ReadActivityText(WriteActivityText(game)).Game;
        EXPECT_TRUE(read);
        return read.value_or(game);
    };
    enum class Way { FromTheSignIn, FromTheSignInAsKept, KilledOnceBack };
    for (const Way way : {Way::FromTheSignIn, Way::FromTheSignInAsKept, Way::KilledOnceBack}) {
        SCOPED_TRACE(static_cast<int>(way));
        BoardScreen& screen = Open(GradedColumn());
        Settle();
        RandomSource random;
        const BankGameQuestions bank(*workspace_.Course(), random);
        const auto correctAt = [&](int row) {
            return bank.CorrectAnswer(
                workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(row - 1).Question);
        };
        // Everyone right on the first question; the second judged, its results still to show, as he signs in.
        PlayGradedSlot(1, 1, [&](int) { return correctAt(1); });
        OpenToBuzzIn(1, 2);
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            ASSERT_TRUE(screen.Play().TakePress({.Keypad = keypad, .Key = DigitKey(correctAt(2)).value()}).IsActed());
        QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
        Settle();
        ASSERT_EQ(screen.Play().Stage(), BoardStage::Judged);
        menuChoice_ = 1;
        screen.OpenTeacherMenu();
        ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::LateSignIn);
        GameState signedIn = workspace_.CurrentGame->State();
        signedIn.Slots.at(kLate - 1).Student = late;
        signedIn.Teams.at(1).Keypads.push_back(kLate);
        if (way == Way::FromTheSignInAsKept)
            signedIn = keptAndReadBack(signedIn);

        BoardScreen* back = &Open(std::move(signedIn));
        Settle();
        ASSERT_EQ(back->Play().Stage(), BoardStage::Judged);
        if (way == Way::KilledOnceBack) {
            // Resumed, a question judged is scored as it comes back, and the board stands.
            back = &Open(keptAndReadBack(workspace_.CurrentGame->State()));
            Settle();
        } else {
            QTest::mouseClick(&back->Display().Continue(), Qt::LeftButton);
            Settle();
            ASSERT_EQ(back->Play().Stage(), BoardStage::Done);
            ASSERT_TRUE(back->Play().TakePress({.Keypad = 0, .Key = ResponderKey::Down}).IsActed());
            Settle();
            EXPECT_EQ(back->Responders().Tally()[0], 0) << "nobody asked it left it unanswered";
            if (way == Way::FromTheSignIn)
                Screenshot(*back, u"board-graded-results-after-a-late-sign-in"_qs);
            for (int step = 0; step < 4 && back->Play().Stage() != BoardStage::Board; ++step) {
                QTest::mouseClick(&back->Display().Continue(), Qt::LeftButton);
                Settle();
            }
        }
        ASSERT_EQ(back->Play().Stage(), BoardStage::Board);
        for (const int row : {1, 2}) {
            EXPECT_EQ(back->Play().QuestionPercent(1, row), 100) << "row " << row;
            EXPECT_EQ(back->Wall().Slot(1, row).Back(), PercentColour(100)) << "row " << row;
        }
        EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(1).Score, 300) << "two questions right, on average";
        if (way == Way::FromTheSignIn)
            Screenshot(*back, u"board-graded-board-after-a-late-sign-in"_qs);

        // The next question asks him: unanswered, he counts against his team's average and the percent. No penalty is
        // set, so his missing answer earns nothing.
        PlayGradedSlot(1, 3, [&](int) { return correctAt(3); });
        EXPECT_EQ(back->Play().QuestionPercent(1, 3), 86);
        EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(1).Score, 300 + 3 * 300 / 4);
        PlayGradedSlot(1, 4, [&](int) { return correctAt(4); });
        PlayGradedSlot(1, 5, [&](int) { return correctAt(5); });
        ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording);
        const auto stored = StoredAnswers();
        for (int row = 1; row <= 5; ++row) {
            const QuestionId question(101 + row - 1);
            ASSERT_TRUE(stored.contains(question)) << row;
            EXPECT_EQ(stored.at(question).contains(late), row >= 3) << "row " << row;
            EXPECT_EQ(stored.at(question).size(), size_t(row >= 3 ? kLate : kStudents)) << "row " << row;
        }
    }
}

// A student signed out at a late sign-in (Clear on Team Remotes) had answered the questions that asked him before: they
// go on counting his answers, in their percents, the strip's shares and the session, and the questions after ask him
// no more. So does the game kept as it stood and read back, as after a kill.
TEST_F(BoardScreenTest, AStudentSignedOutAtALateSignInKeepsHisAnswersToTheQuestionsThatAskedHim) {
    constexpr int kLeaving = kStudents;
    const StudentId leaving(1000 + kLeaving);
    for (const bool keptAndReadBack : {false, true}) {
        SCOPED_TRACE(keptAndReadBack);
        BoardScreen& screen = Open(GradedColumn());
        Settle();
        RandomSource random;
        const BankGameQuestions bank(*workspace_.Course(), random);
        const auto correctAt = [&](int row) {
            return bank.CorrectAnswer(
                workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(row - 1).Question);
        };
        const auto wrongAt = [&](int row) { return correctAt(row) % 4 + 1; };
        // He alone is wrong on the first two; the second's results are on show as he leaves.
        const auto answers = [&](int row) {
            return [&, row](int keypad) { return keypad == kLeaving ? wrongAt(row) : correctAt(row); };
        };
        PlayGradedSlot(1, 1, answers(1));
        OpenToBuzzIn(1, 2);
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            ASSERT_TRUE(
                screen.Play().TakePress({.Keypad = keypad, .Key = DigitKey(answers(2)(keypad)).value()}).IsActed());
        for (int step = 0; step < 4 && screen.Play().Stage() != BoardStage::Done; ++step) {
            QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(screen.Play().Stage(), BoardStage::Done);
        const std::vector<Team> scored = workspace_.CurrentGame->State().Teams;
        menuChoice_ = 1;
        screen.OpenTeacherMenu();
        ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::LateSignIn);
        // As the set-up's Clear leaves him: off his team, his keypad free, and who he was kept.
        GameState signedIn = workspace_.CurrentGame->State();
        ResponderSlot& slot = signedIn.Slots.at(kLeaving - 1);
        slot.SignedOut = std::exchange(slot.Student, StudentId());
        signedIn.Teams.at(kLeaving % 2).RemoveKeypad(kLeaving);
        if (keptAndReadBack)
            signedIn = ReadActivityText(WriteActivityText(signedIn)).Game.value_or(GameState());
        ASSERT_EQ(signedIn.Slots.at(kLeaving - 1).SignedOut, leaving);

        BoardScreen& back = Open(std::move(signedIn));
        Settle();
        ASSERT_EQ(back.Play().Stage(), BoardStage::Done);
        ASSERT_TRUE(back.Play().TakePress({.Keypad = 0, .Key = ResponderKey::Down}).IsActed());
        Settle();
        EXPECT_EQ(back.Responders().Tally().at(size_t(wrongAt(2))), 1) << "his answer stays among the shares";
        QTest::mouseClick(&back.Display().Continue(), Qt::LeftButton);
        Settle();
        ASSERT_EQ(back.Play().Stage(), BoardStage::Board);
        for (const int row : {1, 2}) {
            EXPECT_EQ(back.Play().QuestionPercent(1, row), 83) << "row " << row << ": five of six, his answer too";
            EXPECT_EQ(back.Wall().Slot(1, row).Back(), PercentColour(83)) << "row " << row;
        }
        std::vector<Team> teamsNow = scored;
        teamsNow.at(kLeaving % 2).RemoveKeypad(kLeaving);
        EXPECT_EQ(workspace_.CurrentGame->State().Teams, teamsNow) << "nothing scored again on the way back";

        for (const int row : {3, 4, 5})
            PlayGradedSlot(1, row, answers(row));
        EXPECT_EQ(back.Play().QuestionPercent(1, 3), 100) << "the questions after did not ask him";
        ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording);
        const auto stored = StoredAnswers();
        for (int row = 1; row <= 5; ++row) {
            const QuestionId question(101 + row - 1);
            ASSERT_TRUE(stored.contains(question)) << row;
            EXPECT_EQ(stored.at(question).contains(leaving), row <= 2) << "row " << row;
            EXPECT_EQ(stored.at(question).size(), size_t(row <= 2 ? kStudents : kStudents - 1)) << "row " << row;
        }
    }
}

// A student signed out at a late sign-in while a graded question waits to be scored, judged or still open to answers,
// answered it for his team: its average counts him as it would have had he stayed. Here he alone of his team is right.
TEST_F(BoardScreenTest, AStudentSignedOutBeforeAGradedQuestionIsScoredCountsInHisTeamsAverageOnIt) {
    constexpr int kLeaving = kStudents;  // of team 1, with keypads 2 and 4
    for (const BoardStage left : {BoardStage::BuzzIn, BoardStage::Judged}) {
        SCOPED_TRACE(static_cast<int>(left));
        BoardScreen& screen = Open(GradedColumn());
        Settle();
        OpenToBuzzIn(1, 1);
        RandomSource random;
        const BankGameQuestions bank(*workspace_.Course(), random);
        const int correct = bank.CorrectAnswer(*workspace_.CurrentGame->Current());
        for (int keypad = 1; keypad <= kStudents; ++keypad) {
            const int answer = keypad % 2 == 1 || keypad == kLeaving ? correct : correct % 4 + 1;
            ASSERT_TRUE(screen.Play().TakePress({.Keypad = keypad, .Key = DigitKey(answer).value()}).IsActed());
        }
        for (int step = 0; step < 4 && screen.Play().Stage() != left; ++step) {
            QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(screen.Play().Stage(), left);
        menuChoice_ = 1;
        screen.OpenTeacherMenu();
        ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::LateSignIn);
        // As the set-up's Clear leaves him: signed out from his keypad, then off his team.
        GameState signedIn = workspace_.CurrentGame->State();
        SeatAtKeypad(signedIn, kLeaving, StudentId());
        signedIn.Teams.at(0).RemoveKeypad(kLeaving);

        BoardScreen& back = Open(std::move(signedIn));
        Settle();
        for (int step = 0; step < 6 && back.Play().Stage() != BoardStage::Board; ++step) {
            QTest::mouseClick(&back.Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(back.Play().Stage(), BoardStage::Board);
        const std::vector<Team>& teams = workspace_.CurrentGame->State().Teams;
        EXPECT_EQ(teams.at(0).Score, 33) << "one of three right: his answer counts for the team he answered for";
        EXPECT_EQ(teams.at(1).Score, 100);
        EXPECT_EQ(back.Play().QuestionPercent(1, 1), 67);
    }
}

// A student checked in on no team answers with the class: the question's percent counts him as the strip's shares and
// the session do, while no team's average takes his points.
TEST_F(BoardScreenTest, AStudentOnNoTeamCountsInThePercentAsInTheStripsShares) {
    constexpr int kAlone = kStudents + 1;
    GameState game = GradedColumn();
    game.Slots.at(kAlone - 1).Student = StudentId(1000 + kAlone);
    BoardScreen& screen = Open(std::move(game));
    Settle();
    OpenToBuzzIn(1, 1);
    RandomSource random;
    const BankGameQuestions bank(*workspace_.Course(), random);
    const int correct = bank.CorrectAnswer(*workspace_.CurrentGame->Current());
    const int wrong = correct % 4 + 1;
    for (int keypad = 1; keypad <= kAlone; ++keypad)
        ASSERT_TRUE(screen.Play()
                        .TakePress({.Keypad = keypad, .Key = DigitKey(keypad == kAlone ? wrong : correct).value()})
                        .IsActed());
    for (int step = 0; step < 4 && screen.Play().Stage() != BoardStage::Done; ++step) {
        QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(screen.Play().Stage(), BoardStage::Done);
    ASSERT_TRUE(screen.Play().TakePress({.Keypad = 0, .Key = ResponderKey::Down}).IsActed());
    Settle();
    EXPECT_EQ(screen.Responders().Tally().at(size_t(wrong)), 1);
    EXPECT_EQ(screen.Responders().Tally().at(size_t(correct)), kStudents);
    EXPECT_EQ(screen.Play().QuestionPercent(1, 1), 86) << "six of the seven who answered";
    for (const Team& team : workspace_.CurrentGame->State().Teams)
        EXPECT_EQ(team.Score, 100) << "every member right";
}

// The clocks stand from the teacher's menu to the window chosen from it and back, with no moment between them.
TEST_F(BoardScreenTest, TheClocksStandFromTheTeachersMenuToTheWindowItOpens) {
    BoardScreen::Calls calls = NotingCalls();
    std::vector<std::pair<QString, bool>> heldAsOpened;
    BoardScreen* shown = nullptr;
    calls.ShowGuide = [&] { heldAsOpened.emplace_back(u"guide"_qs, shown->Play().AreClocksHeld()); };
    // The volume controls, a program of the desktop's, stand in place of the board in a loop of their own while the
    // board waits for them: the hold stands through it.
    calls.OpenVolumeControls = [&] {
        const ResponderHub::StandingAside aside(u"the volume controls"_qs, shown->objectName());
        heldAsOpened.emplace_back(u"volume"_qs, shown->Play().AreClocksHeld());
        QTest::qWait(100);
        heldAsOpened.emplace_back(u"volume, waited for"_qs, shown->Play().AreClocksHeld());
    };
    BoardScreen& screen = StartScreen(GradedColumn(), std::move(calls));
    shown = &screen;
    TeachersWindows windows(fixture_.Hub(), screen);
    const auto asInTheProgram = AsInTheProgram(windows);
    screen.Hooks().ShowMenu = MenuOnTheStack(windows, [this](const auto&) { return menuChoice_; });
    Settle();
    OpenToBuzzIn(1, 1);
    for (const int item : {3, 5}) {
        menuChoice_ = item;
        screen.OpenTeacherMenu();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.Play().AreClocksHeld(); }, 2000))
            << "given back once the walk is over";
    }
    EXPECT_EQ(heldAsOpened, (std::vector<std::pair<QString, bool>>{
                                {u"volume"_qs, true}, {u"volume, waited for"_qs, true}, {u"guide"_qs, true}}));
    EXPECT_EQ(screen.Play().Stage(), BoardStage::BuzzIn);
}

// A team's question won before a late sign-in comes back won, as the class last saw it, and its points count once; it
// did not ask the student who joined a team, then or once resumed after a kill.
TEST_F(BoardScreenTest, ATeamsQuestionWonBeforeALateSignInComesBackWonAndCountsOnce) {
    GameState game = OnRemotes(FreshBoard(ActivityKind::TeamBoard, 2));
    for (int keypad = 1; keypad <= 4; ++keypad) {
        game.Slots.at(keypad - 1).Student = StudentId(1000 + keypad);
        game.Teams.at(keypad % 2).Keypads.push_back(keypad);
    }
    BoardScreen& screen = Open(std::move(game));
    Settle();
    OpenToBuzzIn(1, 1);
    RandomSource random;
    const BankGameQuestions bank(*workspace_.Course(), random);
    const int correct = bank.CorrectAnswer(*workspace_.CurrentGame->Current());
    ASSERT_TRUE(screen.Play().ClickTeamButton(1).IsActed());
    std::ignore = screen.Play().ClickAnswer(correct);
    Settle();
    for (int step = 0; step < 4 && screen.Play().Stage() != BoardStage::Done; ++step) {
        QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(screen.Play().Stage(), BoardStage::Done);
    ASSERT_EQ(workspace_.CurrentGame->State().Teams.at(0).Score, 100);
    menuChoice_ = 1;
    screen.OpenTeacherMenu();
    ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::LateSignIn);

    // A student joins the second team.
    GameState signedIn = workspace_.CurrentGame->State();
    signedIn.Slots.at(4).Student = StudentId(1005);
    signedIn.Teams.at(1).Keypads.push_back(5);
    BoardScreen& back = Open(std::move(signedIn));
    Settle();
    EXPECT_EQ(back.Play().Stage(), BoardStage::Done);
    EXPECT_EQ(back.Display().Continue().text().remove(u'&'), u"Next Question"_qs);
    EXPECT_EQ(back.Strip().QuestStatus().text(), u"Correct!"_qs);
    for (int step = 0; step < 4 && back.Play().Stage() != BoardStage::Board; ++step) {
        QTest::mouseClick(&back.Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(back.Play().Stage(), BoardStage::Board);
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(0).Score, 100);
    EXPECT_EQ(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(0).Status, 1);
    EXPECT_TRUE(back.Wall().Slot(1, 1).HasPicture()) << "the won slot shows its winner's token";
    EXPECT_THAT(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(0).Question.KeypadsAsked(),
                testing::ElementsAre(1, 2, 3, 4))
        << "the late student was not asked it";

    // Killed then, and resumed from what was kept, it stands won, counted once, and still did not ask him.
    BoardScreen& resumed = Open(ReadActivityText(WriteActivityText(workspace_.CurrentGame->State())).Game.value());
    Settle();
    ASSERT_EQ(resumed.Play().Stage(), BoardStage::Board);
    const BoardSlot& won = workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(0);
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(0).Score, 100);
    EXPECT_EQ(won.Status, 1);
    EXPECT_FALSE(won.Question.Asks(5));
    EXPECT_TRUE(won.Question.Asks(4));
}

// A question brought back, back from a late sign-in or resumed from the kept game, is on show at once where it stood,
// waiting for the teacher: the board does not slide in first, and the strip shows none of the question's earlier
// stages on the way ("...Get set..." on the graded board's status strip, which the responders' strip then replaced).
TEST_F(BoardScreenTest, AQuestionBroughtBackStandsAtOnceWhereItWasLeft) {
    struct Case {
        const char* Name;
        bool Graded;
        bool SignIn;
        bool Timed = false;
        bool Buzzed = false;
    };
    for (const Case& c :
         {Case{"graded, back from a late sign-in", true, true}, Case{"graded, resumed", true, false},
          Case{"graded, timed, back from a late sign-in", true, true, true},
          Case{"graded, timed, resumed", true, false, true}, Case{"team, back from a late sign-in", false, true},
          Case{"team, timed, resumed after a buzz", false, false, true, true}}) {
        GameState game = c.Graded ? GradedColumn() : FreshBoard(ActivityKind::TeamBoard, 2, 1);
        // A late student signs in with a remote, which nobody holds at one keyboard.
        if (c.SignIn)
            game = OnRemotes(std::move(game));
        game.Options.Set(Opt::TimedMode, OptionValue::Boolean(c.Timed));
        BoardScreen& screen = Open(std::move(game));
        Settle();
        OpenToBuzzIn(1, 2);
        if (c.Graded) {
            ASSERT_TRUE(screen.Play().TakePress({.Keypad = 3, .Key = ResponderKey::Key2}).IsActed()) << c.Name;
        }
        if (c.Buzzed) {
            ASSERT_TRUE(screen.Play().ClickTeamButton(2).IsActed()) << c.Name;
            ASSERT_EQ(screen.Play().Stage(), BoardStage::BuzzedIn) << c.Name;
        }
        if (c.SignIn) {
            menuChoice_ = 1;
            screen.OpenTeacherMenu();
            ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::LateSignIn) << c.Name;
        }
        GameState left = workspace_.CurrentGame->State();

        BoardScreen& back = Open(std::move(left));
        // Nothing of the game's clock has passed.
        const BoardStage stage = c.Buzzed ? BoardStage::BuzzedIn : BoardStage::BuzzIn;
        EXPECT_FALSE(back.IsChanging()) << c.Name;
        EXPECT_TRUE(workspace_.Input.IsOpen()) << c.Name;
        EXPECT_EQ(back.Play().Stage(), stage) << c.Name;
        EXPECT_EQ(back.Play().Row(), 2) << c.Name;
        EXPECT_TRUE(back.Display().isVisible()) << c.Name;
        EXPECT_FALSE(back.Wall().isVisible()) << c.Name;
        EXPECT_EQ(back.Display().Continue().text().remove(u'&'), c.Buzzed ? u"No Guess"_qs : u"End Question"_qs)
            << c.Name;
        const auto& responders = Child<QWidget>(back, u"vseRemoteStatus"_qs);
        EXPECT_EQ(responders.isVisible(), c.Graded) << c.Name;
        EXPECT_EQ(back.Strip().isVisible(), !c.Graded) << c.Name;
        // The pause that waits for the teacher is seen: on the status strip, or above the responders' bar that
        // stands in its place, clear of it and of the question.
        const QLabel& paused = c.Graded ? back.Display().PauseBand() : back.Strip().PausedCaption();
        EXPECT_EQ(paused.isVisible(), c.Timed) << c.Name << ": it waits for the teacher";
        EXPECT_FALSE(back.Display().PauseBand().isVisible() && !c.Graded) << c.Name;
        if (c.Timed) {
            EXPECT_EQ(paused.text(), u"- Paused -"_qs) << c.Name;
            if (c.Graded) {
                const QRect band(paused.mapTo(&back, QPoint()), paused.size());
                EXPECT_FALSE(band.intersects(QRect(responders.mapTo(&back, QPoint()), responders.size()))) << c.Name;
                const QWidget& question = back.Display().Panel();
                EXPECT_FALSE(band.intersects(QRect(question.mapTo(&back, QPoint()), question.size()))) << c.Name;
            }
        }
        if (back.Strip().isVisible() && !c.Timed) {
            EXPECT_FALSE(back.Strip().QuestStatus().text().contains(u"Get"_qs))
                << c.Name << ": " << back.Strip().QuestStatus().text().toStdString();
        }
        ScreenshotAtEverySize(
            u"board-brought-back-%1"_qs.arg(QString::fromUtf8(c.Name).replace(u", "_qs, u"-"_qs).replace(u' ', u'-')));
        // And it stays there: the class's next press is the question's.
        Settle();
        EXPECT_EQ(back.Play().Stage(), stage) << c.Name;
    }
}

// A game killed with a question open is resumed from what was kept on disk at that moment: a question that had taken
// a buzz or an answer comes back at its stage, and a team that had buzzed in still holds it, without buzzing again; one
// that had taken nothing is left on the board to be played.
TEST_F(BoardScreenTest, AGameKilledMidQuestionResumesAtThatQuestionOnceItHadTakenSomething) {
    struct Case {
        const char* Name;
        bool Graded;
        BoardStage Left;
        BoardStage Back;
    };
    for (const Case& c : {Case{"team, read", false, BoardStage::GetReady, BoardStage::Board},
                          Case{"team, answers shown", false, BoardStage::GetSet, BoardStage::Board},
                          Case{"team, buzzing open", false, BoardStage::BuzzIn, BoardStage::Board},
                          Case{"team, buzzed", false, BoardStage::BuzzedIn, BoardStage::BuzzedIn},
                          Case{"graded, answering open", true, BoardStage::BuzzIn, BoardStage::BuzzIn}}) {
        GameState game = c.Graded ? GradedColumn() : FreshBoard(ActivityKind::TeamBoard, 3);
        Open(std::move(game));
        Settle();
        const int column = c.Graded ? 1 : 2;
        ClickSlot(column, 4);
        Settle();
        for (int step = 0; step < 6 && screen_->Play().Stage() < std::min(c.Left, BoardStage::BuzzIn); ++step) {
            QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
            Settle();
        }
        if (c.Left == BoardStage::BuzzedIn) {
            ASSERT_TRUE(screen_->Play().ClickTeamButton(3).IsActed()) << c.Name;
        }
        if (c.Graded) {
            ASSERT_TRUE(screen_->Play().TakePress({.Keypad = 3, .Key = ResponderKey::Key2}).IsActed()) << c.Name;
        }
        ASSERT_EQ(screen_->Play().Stage(), c.Left) << c.Name;

        // What the autosave holds at this moment, read back as the next start of the program reads it.
        ActivityTextResult kept = ReadActivityText(WriteActivityText(workspace_.CurrentGame->State()));
        ASSERT_TRUE(kept.Game) << c.Name;
        BoardScreen& back = Open(std::move(*kept.Game));
        Settle();
        EXPECT_EQ(back.Play().Stage(), c.Back) << c.Name;
        if (c.Back == BoardStage::Board)
            continue;
        EXPECT_EQ(back.Play().Column(), column) << c.Name;
        EXPECT_EQ(back.Play().Row(), 4) << c.Name;
        EXPECT_TRUE(back.Display().isVisible()) << c.Name;
        if (c.Left == BoardStage::BuzzedIn) {
            EXPECT_EQ(back.Play().Turn(), 3) << c.Name << ": the team that buzzed still has the question";
            EXPECT_EQ(back.Display().Continue().text().remove(u'&'), u"No Guess"_qs) << c.Name;
            ScreenshotAtEverySize(u"board-resumed-after-a-kill-buzzed"_qs);
        }
        // It waits there for the teacher.
        Settle();
        EXPECT_EQ(back.Play().Stage(), c.Back) << c.Name;
    }
}

// A buzz that cannot be taken says why: who has the question, or that the team has had its turn at it.
TEST_F(BoardScreenTest, ABuzzRefusedSaysWhoHasTheQuestionOrWhyTheTeamCannotBuzz) {
    BoardScreen& screen = Open(ThreeTeamsAtOneKeyboard());
    Settle();
    OpenToBuzzIn(1, 2);
    const auto typed = [&screen](char key) {
        return screen.TakePress(
            {.Keypad = 0, .Key = static_cast<ResponderKey>(key), .Source = PressSource::Keyboard, .VirtualKey = key});
    };
    ASSERT_TRUE(screen.Play().ClickTeamButton(1).IsActed());
    EXPECT_EQ(typed('B').Reason(), u"Team 1 buzzed in and has the question"_qs) << "the second of two buzzes";
    EXPECT_EQ(screen.Play().ClickTeamButton(3).Reason(), u"Team 1 buzzed in and has the question"_qs);
    EXPECT_EQ(typed('Q').Reason(), u"Team 1 has the question: it answers with a key from 1 to 4"_qs);
    EXPECT_EQ(screen.Play().Turn(), 1);
    QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);  // No Guess
    Settle();
    ASSERT_EQ(screen.Play().Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(screen.Play().ClickTeamButton(1).Reason(), u"Team 1 has had its turn at this question"_qs);
}

// At one keyboard a team's buzzer key typed while the question is still read is that team's buzz, too early, as a
// responder's press is then, whatever number the teacher's remote has; it is no key of the teacher's. By Lightning
// Bolt locks the team out, and a second buzz of it, or a buzz in another mode, is refused with why.
TEST_F(BoardScreenTest, ABuzzerKeyTypedBeforeBuzzingOpensIsThatTeamsEarlyBuzz) {
    ResponderHub& hub = workspace_.Responders;
    const auto keypadBack = qScopeGuard([&hub] { hub.SetTeacherKeypad(0); });
    struct Case {
        int Mode, Teacher;
        BoardStage At;
    };
    for (const Case c : {Case{0, 0, BoardStage::GetReady}, Case{0, 7, BoardStage::GetSet},
                         Case{1, 0, BoardStage::GetReady}, Case{3, 7, BoardStage::GetSet}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << ", remote " << c.Teacher << ", stage "
                                        << static_cast<int>(c.At));
        hub.SetTeacherKeypad(0);
        GameState game = ThreeTeamsAtOneKeyboard();
        game.Options.Set(Opt::BuzzInMode, OptionValue::Integer(c.Mode));
        BoardScreen& screen = Open(std::move(game));
        Settle();
        ClickSlot(1, 1);
        Settle();
        if (c.At == BoardStage::GetSet) {
            QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(screen.Play().Stage(), c.At);
        hub.SetTeacherKeypad(c.Teacher);
        const auto typed = [&screen](char key) {
            return screen.TakePress({.Keypad = 0,
                                     .Key = static_cast<ResponderKey>(key),
                                     .Source = PressSource::Keyboard,
                                     .VirtualKey = key});
        };
        const PressResult first = typed('B');
        if (c.Mode == 0) {
            EXPECT_TRUE(first.IsActed()) << first.Reason().toStdString();
            EXPECT_TRUE(screen.Play().IsTeamLocked(2));
            EXPECT_EQ(typed('B').Reason(), u"Team 2 buzzed in too early and must wait"_qs);
        } else {
            EXPECT_EQ(first.Reason(), u"buzzing opens once the answers are shown"_qs);
            EXPECT_FALSE(screen.Play().IsTeamLocked(2));
        }
        EXPECT_FALSE(screen.Play().IsTeamLocked(1));
        EXPECT_FALSE(screen.Play().IsTeamLocked(3));
        EXPECT_EQ(screen.Play().Stage(), c.At);
    }
}

// A key typed at the keyboard while the board still slides in waits for it, as a responder's press does, and is then
// taken, rather than lost.
TEST_F(BoardScreenTest, AKeyTypedWhileTheScreenChangesWaitsAndIsTaken) {
    const DebugLogFile log;
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 2));
    ASSERT_TRUE(screen.IsChanging());
    const PressResult typed = screen.TakePress({.Keypad = 0,
                                                .Key = ResponderKey::Down,
                                                .Source = PressSource::Keyboard,
                                                .VirtualKey = VirtualKeys::DownArrow});
    EXPECT_TRUE(typed.IsHeld()) << typed.Reason().toStdString();
    Settle();
    EXPECT_EQ(screen.Play().Row(), 2) << "the Down typed during the change moved the highlight";

    // A click on the board's controls is told in the log with what became of it, as a key is.
    ClickSlot(1, 2);
    EXPECT_TRUE(log.Text().contains(u"Acted Input: a click on btnQuest12 at the board by frmGame"_qs))
        << log.Text().toStdString();
    Settle();
    QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
    EXPECT_TRUE(log.Text().contains(u"Acted Input: a click on btnContinue while the question is read by frmGame"_qs))
        << log.Text().toStdString();
}

// Esc typed again and again while the question slides in is one request to close the board: once the teacher has
// cancelled it, the Escs typed with it do not ask again.
TEST_F(BoardScreenTest, EscTypedOverAndOverWhileTheScreenChangesAsksToCloseOnce) {
    const DebugLogFile log;
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 2));
    Settle();
    ClickSlot(1, 2);
    ASSERT_TRUE(screen.IsChanging());
    const auto esc = [&screen] {
        return screen.TakePress({.Keypad = 0,
                                 .Key = ResponderKey::UpperLeft,
                                 .Source = PressSource::Keyboard,
                                 .VirtualKey = VirtualKeys::Escape});
    };
    for (int typed = 0; typed < 3; ++typed)
        EXPECT_TRUE(esc().IsHeld());
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    Settle();
    EXPECT_TRUE(next_.empty()) << "Cancel keeps playing";
    EXPECT_NE(screen.Play().Stage(), BoardStage::Board);
    EXPECT_EQ(screen.Play().HeldPresses(), 0);
    EXPECT_EQ(log.Text().count(u"which the teacher answered already"_qs), 2) << log.Text().toStdString();
    // A new Esc is a new request.
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    EXPECT_TRUE(esc().IsActed());
}

// A board button that holds the focus takes no key of its own: the teacher's Enter reaches the board by the keyboard's
// road, opens the highlighted slot once and is logged with its name and what it did; a click on a team's button while
// no one may buzz says why it did nothing.
TEST_F(BoardScreenTest, AKeyOnAFocusedBoardButtonTakesTheKeyboardsRoadOnce) {
    const DebugLogFile log;
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 2));
    Settle();
    ASSERT_EQ(screen.Play().Column(), 1);
    ASSERT_EQ(screen.Play().Row(), 1);
    BoardButton& slot = screen.Wall().Slot(1, 1);
    slot.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &slot);
    QTest::keyPress(&slot, Qt::Key_Return);
    EXPECT_EQ(screen.Play().Stage(), BoardStage::Board) << "the key acts as it comes up, as every key of the keyboard";
    QTest::keyRelease(&slot, Qt::Key_Return);
    Settle();
    EXPECT_NE(screen.Play().Stage(), BoardStage::Board);
    const QStringList lines = log.Text().split(u'\n');
    EXPECT_EQ(lines.filter(u"Recieved Input: Wand = 0"_qs).size(), 1) << log.Text().toStdString();
    EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0"_qs).toStdString(),
                testing::HasSubstr("Acted Input: Wand = 0, Key = "));
    EXPECT_THAT(log.LastLineWith(u"Input: Wand = 0"_qs).toStdString(), testing::HasSubstr("(Enter) by frmGame"));
    EXPECT_FALSE(log.Text().contains(u"a click on btnQuest11"_qs)) << "no click is made of a key";

    QTest::mouseClick(&screen.Strip().TeamButton(1), Qt::LeftButton);
    EXPECT_TRUE(log.Text().contains(
        u"Refused Input: a click on team 1's button while the question is read by frmGame, buzzing is not open"_qs))
        << log.Text().toStdString();
}

// At one keyboard the teacher's "?" opens the teacher menu, as the remote's question-mark key does.
TEST_F(BoardScreenTest, TheKeyboardsQuestionMarkOpensTheTeacherMenu) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 2));
    Settle();
    menuChoice_ = 5;  // Cancel
    const PressResult opened = screen.TakePress(
        {.Keypad = 0, .Key = ResponderKey::Question, .Source = PressSource::Keyboard, .VirtualKey = 191});
    EXPECT_TRUE(opened.IsActed()) << opened.Reason().toStdString();
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_.back().at(0).Caption, u"Late Student Sign-in"_qs);
}

// At one keyboard each team's button says which key buzzes for it, and the key does.
TEST_F(BoardScreenTest, EachTeamsButtonShowsTheKeyItBuzzesWithAtOneKeyboard) {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 3);
    const std::array<int, 3> keys{'Q', 'B', 'P'};
    for (int t = 0; t < 3; ++t)
        game.Teams.at(t).BuzzerKey = keys.at(t);
    game.Teams.at(1).Score = -1000;  // the widest score beside its key
    BoardScreen& screen = Open(std::move(game));
    Settle();
    OpenToBuzzIn(1, 2);
    for (int t = 1; t <= 3; ++t) {
        QLabel* key = screen.Strip().BuzzerKeyLabel(t);
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(key->isVisible()) << t;
        EXPECT_EQ(key->text(), QString(QChar(keys.at(t - 1)))) << t;
        EXPECT_TRUE(screen.Strip().TeamButton(t).geometry().contains(key->geometry())) << t;
    }
    EXPECT_FALSE(screen.Strip().BuzzerKeyLabel(4)->isVisible());
    ScreenshotAtEverySize(u"board-buzzer-keys"_qs);
    std::ignore = screen.TakePress(
        {.Keypad = 0, .Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = 'B'});
    Settle();
    EXPECT_EQ(screen.Play().Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(screen.Play().Turn(), 2);
}

// Six to ten teams stand in a row of narrow buttons; at one keyboard each of them shows its key all the same, as
// the teacher who enters whose turn it is would otherwise count the buttons from the left.
TEST_F(BoardScreenTest, EachOfTenTeamsNarrowButtonsShowsItsKeyAtOneKeyboard) {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 10);
    for (int t = 1; t <= 10; ++t)
        game.Teams.at(t - 1).BuzzerKey = '0' + t % 10;  // the set-up's teacher mode: the digits, the tenth 0
    game.Teams.at(9).Score = -1000;
    BoardScreen& screen = Open(std::move(game));
    Settle();
    OpenToBuzzIn(1, 2);
    for (int t = 1; t <= 10; ++t) {
        QLabel* key = screen.Strip().BuzzerKeyLabel(t);
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(key->isVisible()) << t;
        EXPECT_EQ(key->text(), QString::number(t % 10)) << t;
        EXPECT_TRUE(screen.Strip().TeamButton(t).geometry().contains(key->geometry())) << t;
    }
    ScreenshotAtEverySize(u"board-buzzer-keys-ten-teams"_qs);
    std::ignore = screen.TakePress(
        {.Keypad = 0, .Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = '0'});
    Settle();
    EXPECT_EQ(screen.Play().Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(screen.Play().Turn(), 10);
}

TEST_F(BoardScreenTest, ClosingWaitsForAScreenChangeAndCancelKeepsPlaying) {
    const DebugLogFile log;
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 2));
    screen.CloseClicked();
    EXPECT_TRUE(next_.empty()) << "a close during the change does nothing";
    Settle();
    ClickSlot(1, 2);
    Settle();
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    screen.CloseClicked();
    EXPECT_TRUE(next_.empty());
    EXPECT_FALSE(screen.IsClosed());
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::InPlay);
    EXPECT_FALSE(log.Text().contains(u"frmGame closing"_qs)) << "the log says the board closes only once it does";
    EXPECT_TRUE(log.Text().contains(u"frmGame: the close was cancelled, the game goes on"_qs));
    QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(screen.Play().Stage(), BoardStage::GetSet) << "nothing was stopped by the close that was cancelled";

    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    ShowWindow(screen);
    QTest::keyClick(&screen, Qt::Key_Escape);
    (void)QTest::qWaitFor([this] { return !next_.empty(); });
    Settle();
    EXPECT_THAT(next_, testing::ElementsAre(Screen::MainMenu)) << "Esc is the close button";
    EXPECT_TRUE(log.Text().contains(u"frmGame closing"_qs));
    const GameState& state = workspace_.CurrentGame->State();
    EXPECT_EQ(state.Options.Mode(), GameMode::Recording);
    EXPECT_EQ(state.AsBoard()->Columns.at(0).Slots.at(1).Status, -1) << "the open question counts as played";
}

// Esc at the keyboard is the close button, by the keyboard's road as the teacher's close key: logged with its name and
// what it did, and, as the keyboard's other keys, the teacher's only while his remote has number 0. A close the screen
// cannot ask now waits for the screen, where the key was once lost unsaid.
TEST_F(BoardScreenTest, EscIsTheCloseButtonByTheKeyboardsRoadAndSaysWhatItDid) {
    const DebugLogFile log;
    ResponderHub& hub = workspace_.Responders;
    const auto keypadBack = qScopeGuard([&hub] { hub.SetTeacherKeypad(0); });
    const auto esc = [&] {
        const QString before = log.Text();
        QTest::keyClick(&*screen_, Qt::Key_Escape);
        const QString line = u"Input: Wand = 0, Key = 0 (Esc) by frmGame"_qs;
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.Text().count(line) > before.count(line); })) << "Esc unsaid";
        return log.LastLineWith(line).toStdString();
    };
    GameState game = FreshBoard(ActivityKind::TeamBoard, 2);
    game.Teams.at(0).Score = 100;  // a leader to show
    BoardScreen& screen = Open(std::move(game));
    Settle();
    // Asked, and the teacher plays on: the key did what it is for.
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    EXPECT_THAT(esc(), testing::HasSubstr("Acted Input"));
    EXPECT_FALSE(screen.IsClosed());
    // With the teacher's remote at another number the keyboard answers for nobody.
    hub.SetTeacherKeypad(7);
    EXPECT_THAT(esc(), testing::HasSubstr(DeskPressRefusal(7).toStdString()));
    EXPECT_TRUE(next_.empty());
    hub.SetTeacherKeypad(0);
    // Where it waited for the screen, it closes once the screen stands.
    ClickSlot(1, 2);
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    esc();
    Settle();
    EXPECT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
}

// A board closed with every team at 0 offered to show the leader, and then congratulated every team: level at nothing,
// nobody leads, whether nothing was played, a question is open, or the questions played were all missed. Once a team
// has a score, the close asks.
TEST_F(BoardScreenTest, ABoardClosedWithEveryTeamAtNothingHasNoLeaderToShow) {
    enum class Played { Nothing, AQuestionOpen, AQuestionMissed };
    struct Case {
        const char* Name;
        Played At;
        int Score;
    };
    for (const Case c :
         {Case{"nothing played", Played::Nothing, 0}, Case{"a question open", Played::AQuestionOpen, 0},
          Case{"a question missed", Played::AQuestionMissed, 0}, Case{"a score given", Played::Nothing, 100},
          Case{"a team at 10, a question missed", Played::AQuestionMissed, 10}}) {
        SCOPED_TRACE(c.Name);
        GameState game = FreshBoard(ActivityKind::TeamBoard, 3);
        game.Teams.at(1).Score = c.Score;
        BoardScreen& screen = Open(std::move(game));
        Settle();
        if (c.At == Played::AQuestionOpen)
            OpenToBuzzIn(1, 2);
        if (c.At == Played::AQuestionMissed) {
            MissSlot(1, 2);
            ASSERT_EQ(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(1).Status, -1);
        }
        const DebugLogFile log;
        if (c.Score != 0)
            ExpectMessage(u"show the leader"_qs, u"No"_qs);
        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        screen.CloseClicked();
        Settle();
        EXPECT_EQ(log.Text().contains(u"show the leader"_qs), c.Score != 0) << log.Text().toStdString();
        EXPECT_FALSE(screen.Wall().TurnLine().text().contains(u"Congratulations"_qs));
        EXPECT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
        next_.clear();
    }
}

// A board played to its last slot congratulated every team when all had missed every question. With a score the
// leader is named; with none, nobody is, and no winner's sound plays.
TEST_F(BoardScreenTest, ABoardPlayedToItsEndWithEveryTeamAtNothingNamesNoWinner) {
    for (const int score : {0, 10}) {
        SCOPED_TRACE(score);
        GameState game = FreshBoard(ActivityKind::TeamBoard, 3, 1);
        game.Teams.at(1).Score = score;
        game.Options.Set(Opt::EnableVoice, OptionValue::Boolean(true));
        fixture_.AddWaves({u"congrats"_qs, u"tovrel"_qs, u"tovrels"_qs});
        BoardScreen& screen = Open(std::move(game));
        Settle();
        for (int row = 1; row <= 5; ++row)
            MissSlot(1, row);
        ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording) << "the board is used up";
        const QString line = screen.Wall().TurnLine().text();
        if (score == 0) {
            EXPECT_FALSE(line.contains(u"Congratulations"_qs)) << line.toStdString();
            EXPECT_FALSE(workspace_.Sound.Queue().contains(u"congrats"_qs));
        } else {
            EXPECT_EQ(line, u"Congratulations, Yellow Diamond!  You are a tovrel!"_qs);
        }
        if (score == 0)
            ScreenshotAtEverySize(u"board-ended-with-no-winner"_qs);
        ExpectMessage(u"save this activity for review?"_qs, u"No"_qs);
        screen.CloseClicked();
        Settle();
        next_.clear();
    }
}

// A board played out shows each place as it was played, won in its team's colour or closed in grey, under the points
// it was worth: a place played must not look like one still to play, at its end nor once the board kept for review is
// opened again.
TEST_F(BoardScreenTest, APlayedOutBoardShowsEachPlaceAsItWasPlayed) {
    struct Face {
        QString Caption;
        QColor Back;
        bool Picture = false;
        bool operator==(const Face&) const = default;
    };
    const auto faces = [this] {
        std::vector<Face> all;
        for (int row = 1; row <= 5; ++row) {
            const BoardButton& slot = screen_->Wall().Slot(1, row);
            all.push_back({slot.Caption(), slot.Back(), slot.HasPicture()});
        }
        return all;
    };
    BoardScreen::Calls calls = NotingCalls();
    calls.SaveActivity = KeepingForResume();
    StartScreen(FreshBoard(ActivityKind::TeamBoard, 2, 1), std::move(calls));
    Settle();
    const std::vector<Face> unplayed = faces();
    RandomSource random;
    const BankGameQuestions bank(*workspace_.Course(), random);
    for (const int row : {1, 3}) {
        OpenToBuzzIn(1, row);
        ASSERT_TRUE(screen_->Play().ClickTeamButton(1).IsActed());
        Settle();
        std::ignore = screen_->Play().ClickAnswer(bank.CorrectAnswer(*workspace_.CurrentGame->Current()));
        Settle();
        for (int step = 0; step < 6 && screen_->Play().Stage() != BoardStage::Board; ++step) {
            QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ASSERT_EQ(screen_->Play().Stage(), BoardStage::Board);
    }
    for (const int row : {2, 4, 5})
        MissSlot(1, row);
    ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording) << "the board is used up";
    const std::vector<Face> ended = faces();
    Screenshot(*screen_, u"board-played-out"_qs);
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const bool won = row == 1 || row == 3;
        EXPECT_EQ(ended.at(row - 1).Back, won ? TeamColor(1) : kClosedSlotColor);
        EXPECT_NE(ended.at(row - 1).Back, unplayed.at(row - 1).Back);
    }
    ExpectMessage(u"save this activity for review?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->CloseClicked();
    Settle();
    ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    Open(Resumed());
    Settle();
    EXPECT_EQ(faces(), ended) << "opened again, the board shows its end";
    Screenshot(*screen_, u"board-played-out-opened-again"_qs);
    ExpectMessage(u"save this activity for review?"_qs, u"No"_qs);
    screen_->CloseClicked();
    Settle();
}

TEST_F(BoardScreenTest, ShowingTheLeaderPlaysEachWinnerThenCloses) {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 3);
    game.Teams.at(0).Score = 400;
    game.Teams.at(2).Score = 400;
    game.Options.Set(Opt::EnableVoice, OptionValue::Boolean(true));
    game.Options.Set(Opt::EnableMusic, OptionValue::Boolean(true));
    fixture_.AddWaves({u"congrats"_qs, u"tovrel"_qs, u"tovrels"_qs});
    BoardScreen& screen = Open(std::move(game));
    Settle();
    EXPECT_TRUE(workspace_.Sound.IsMusicPlaying());
    ExpectMessage(u"show the leader"_qs, u"Yes"_qs);
    screen.CloseClicked();
    EXPECT_EQ(screen.Wall().TurnLine().text(),
              u"Congratulations, Red Star and Green Triangle!  You are all tovrels!"_qs);
    EXPECT_THAT(workspace_.Sound.Queue(), testing::ElementsAre(u"congrats", u"tovrels"));
    EXPECT_FALSE(workspace_.Sound.IsMusicPlaying()) << "the music gives way to the winners";
    EXPECT_TRUE(next_.empty()) << "the board waits for the winners' tokens";
    time_.Advance(300);
    ScreenshotAtEverySize(u"board-final"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    Settle();
    Settle();
    EXPECT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
}

// A close cancelled once the leader had been shown goes on with the game: the standings and the line say whose turn
// it is again, and the board played out afterwards congratulates its winner, as it would have without the close.
TEST_F(BoardScreenTest, ABoardPlayedOnAfterACancelledCloseCongratulatesItsWinnerAtItsEnd) {
    GameState game = FreshBoard(ActivityKind::TeamBoard, 2, 1);
    game.Teams.at(0).Score = 400;
    BoardScreen& screen = Open(std::move(game));
    Settle();
    ExpectMessage(u"show the leader"_qs, u"Yes"_qs);
    screen.CloseClicked();
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    for (int i = 0; i < 4 && screen.Wall().TurnLine().text().startsWith(u"Congratulations"_qs); ++i) {
        time_.Advance(300);
        Settle();
    }
    ASSERT_TRUE(next_.empty()) << "the close was cancelled";
    EXPECT_TRUE(screen.Wall().TurnLine().text().startsWith(u"It's your turn"_qs))
        << screen.Wall().TurnLine().text().toStdString();
    for (int row = 1; row <= 5; ++row)
        MissSlot(1, row);
    ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording) << "the board is used up";
    EXPECT_EQ(screen.Wall().TurnLine().text(), u"Congratulations, Red Star!  You are a tovrel!"_qs);
    ExpectMessage(u"save this activity for review?"_qs, u"No"_qs);
    screen.CloseClicked();
    Settle();
}

// Keys the teacher typed while the leader was shown waited for the screen, and acted after the save question's Cancel
// on a moment he had not pressed them for. Once the close's questions open over the board they are refused saying
// why, and the board goes on as it stood.
TEST_F(BoardScreenTest, TheTeachersKeysTypedWhileTheLeaderShowsAreRefusedOnceTheCloseAsks) {
    const DebugLogFile log;
    GameState game = FreshBoard(ActivityKind::TeamBoard, 3);
    game.Teams.at(0).Score = 400;
    BoardScreen& screen = Open(std::move(game));
    Settle();
    ExpectMessage(u"show the leader"_qs, u"Yes"_qs);
    screen.CloseClicked();
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_Right})
        QTest::keyClick(&screen, key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.LastLineWith(u"(Right) by frmGame"_qs).contains(u"Held Input"_qs); }))
        << "the keys wait for the leader's screen";
    ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
    time_.Advance(300);
    Settle();
    Settle();
    EXPECT_TRUE(next_.empty()) << "the close was cancelled";
    // A held press's outcome is the board's own line, once for each of the two.
    EXPECT_EQ(log.Text().count(
                  u"on keypad 0 is refused: the teacher was asked about closing the board after it was typed"_qs),
              2)
        << log.Text().toStdString();
    EXPECT_FALSE(screen.Play().IsAdjusting()) << "the 1 typed under the leader adjusts no score";
    EXPECT_EQ(screen.Play().Stage(), BoardStage::Board);
}

TEST_F(BoardScreenTest, TenTeamsStandInTwoRowsAndTheGradedGameShowsTheResponders) {
    GameState many = FreshBoard(ActivityKind::TeamBoard, 8);
    BoardScreen& screen = Open(std::move(many));
    Settle();
    EXPECT_TRUE(screen.Wall().TwoRows());
    EXPECT_TRUE(Child<QWidget>(screen, u"vseStandings10"_qs).isVisible());
    EXPECT_EQ(Child<QLabel>(screen, u"lblWhoseTurn10"_qs).text(), screen.Wall().TurnLine().text())
        << "the two-row standings say whose turn it is too";
    // Each rank is written in its team's colour; the dark ones, maroon and blue, stand on plates, and so does olive,
    // which only just reads on the navy ground.
    int olive = 0;
    for (int team = 1; team <= 8; ++team) {
        const ReadableLabel& rank = *screen.Wall().Entry(team).Rank;
        if (rank.TextColor() == TeamColor(8)) {
            ++olive;
            EXPECT_TRUE(rank.OnPlate()) << "olive";
        }
        if (rank.OnPlate()) {
            // A halo about the letters, not a box behind them, which would read as the mark of whose turn it is.
            const QImage shown = screen.Wall().Entry(team).Rank->grab().toImage();
            const QColor plate = PlateBehind(rank.TextColor());
            int plated = 0, letters = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    plated += shown.pixelColor(x, y).rgb() == plate.rgb() ? 1 : 0;
                    letters += shown.pixelColor(x, y).rgb() == rank.TextColor().rgb() ? 1 : 0;
                }
            EXPECT_GT(letters, 0) << "team " << team;
            EXPECT_LT(plated, 2 * letters) << "team " << team << ": its rank stands on a box";
        }
        EXPECT_EQ(rank.Ground(), workspace_.Colors.Back(ColorScheme::WindowBackground));
        EXPECT_TRUE(ContrastRatio(rank.TextColor(), rank.Ground()) >= kProjectedContrast || rank.OnPlate())
            << "team " << team << ": dim from the back of the room";
    }
    EXPECT_EQ(olive, 1);
    ScreenshotAtEverySize(u"board-eight-teams"_qs);

    GameState graded = FreshBoard(ActivityKind::GradedBoard, 2);
    graded.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    for (int keypad = 1; keypad <= 30; ++keypad) {
        graded.Slots.at(keypad - 1).Student = StudentId(1000 + keypad);
        graded.Teams.at(keypad % 2).Keypads.push_back(keypad);
    }
    screen_.reset();
    BoardScreen& gradedScreen = Open(std::move(graded));
    Settle();
    ClickSlot(1, 1);
    Settle();
    for (int step = 0; step < 6 && gradedScreen.Play().Stage() != BoardStage::BuzzIn; ++step) {
        QTest::mouseClick(&gradedScreen.Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(gradedScreen.Play().Stage(), BoardStage::BuzzIn);
    EXPECT_TRUE(Child<QWidget>(gradedScreen, u"vseRemoteStatus"_qs).isVisible()) << "students answer on the strip";
    for (int keypad = 1; keypad <= 20; ++keypad)
        std::ignore = gradedScreen.Play().TakePress(
            {.Keypad = keypad, .Key = keypad % 3 ? ResponderKey::Key2 : ResponderKey::Key1});
    Settle();
    ScreenshotAtEverySize(u"board-graded-answering"_qs);
    for (int step = 0; step < 12 && gradedScreen.Play().Stage() != BoardStage::Board; ++step) {
        if (gradedScreen.Play().Stage() == BoardStage::Done)
            ScreenshotAtEverySize(u"board-graded-results"_qs);
        QTest::mouseClick(&gradedScreen.Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(gradedScreen.Play().Stage(), BoardStage::Board);
    const std::optional<int> percent = gradedScreen.Play().QuestionPercent(1, 1);
    ASSERT_TRUE(percent);
    EXPECT_EQ(gradedScreen.Wall().Slot(1, 1).Back(), PercentColour(*percent)) << "the slot takes its percent's band";
    ScreenshotAtEverySize(u"board-graded-board"_qs);
}

TEST_F(BoardScreenTest, AGradedBoardPlayedToItsEndRecordsEveryStudentsAnswers) {
    Open(GradedColumn());
    Settle();
    const auto answer = [](int row) { return [row](int keypad) { return 1 + (keypad + row) % 2; }; };
    for (int row = 1; row <= 5; ++row) {
        PlayGradedSlot(1, row, answer(row));
        if (row < 5) {
            EXPECT_TRUE(StoredAnswers().empty()) << "nothing is recorded while the game is in play, row " << row;
        }
    }
    ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording);
    const auto stored = StoredAnswers();
    ASSERT_EQ(stored.size(), 5U) << "every question of the board reaches the sessions";
    for (int row = 1; row <= 5; ++row) {
        const QuestionId question(101 + row - 1);
        ASSERT_TRUE(stored.contains(question)) << row;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(stored.at(question).at(StudentId(1000 + keypad)), answer(row)(keypad)) << row << " " << keypad;
    }

    // Yes to recording the finished game writes it again, and adds nothing.
    const qsizetype results = workspace_.Course()->TableOf<SessionResultRow>().Rows().Count();
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->CloseClicked();
    EXPECT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    EXPECT_EQ(workspace_.Course()->TableOf<SessionResultRow>().Rows().Count(), results);
    EXPECT_EQ(StoredAnswers(), stored);
}

// A course made read-only as the class plays: the save at the board's end is refused, and the teacher is told that the
// game goes on and what is kept. Every answer stays in the game, and the course takes them all once it can be written.
TEST_F(BoardScreenTest, AGradedBoardWhoseCourseTurnsReadOnlyGoesOnAndKeepsItsAnswers) {
    Open(GradedColumn());
    Settle();
    const auto answer = [](int keypad) { return 1 + keypad % 2; };
    for (int row = 1; row <= 4; ++row)
        PlayGradedSlot(1, row, answer);
    {
        ReadOnlyFolderFiles readOnly(workspace_.Course()->Folder().toStdString());
        const ScopedFileLayer inPlace(readOnly);
        QString told;
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
            told = dynamic_cast<MessageWindow&>(box).Text();
            Screenshot(box, u"board-results-not-kept"_qs);
            QTest::keyClick(&box, Qt::Key_Return);
        });
        PlayGradedSlot(1, 5, answer);
        EXPECT_THAT(told.toStdString(),
                    testing::AllOf(testing::StartsWith("The game's results were not kept in the course."),
                                   testing::HasSubstr("could not be written"),
                                   testing::HasSubstr("Play goes on, and every answer the class has given is kept")));
        EXPECT_TRUE(StoredAnswers().empty());
    }
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->CloseClicked();
    const auto stored = StoredAnswers();
    ASSERT_EQ(stored.size(), 5U);
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(stored.at(QuestionId(105)).at(StudentId(1000 + keypad)), answer(keypad)) << keypad;
}

// The end of the board records its results; No to recording them as it closes takes them back out.
// The entry that hops and flashes is the team the turn line names, on the graded board as on the team board: from
// the first board on, and after each question, when the turn has passed on.
TEST_F(BoardScreenTest, TheGradedBoardMarksTheTeamWhoseTurnTheLineNames) {
    GameState graded = FreshBoard(ActivityKind::GradedBoard, 3, 1);
    graded.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    for (int keypad = 1; keypad <= kStudents; ++keypad) {
        graded.Slots.at(keypad - 1).Student = StudentId(1000 + keypad);
        graded.Teams.at(keypad % 3).Keypads.push_back(keypad);
    }
    BoardScreen& screen = Open(std::move(graded));
    Settle();
    const QStringList names{"Red Star", "Yellow Diamond", "Green Triangle"};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const int turn = screen.Play().Turn();
        ASSERT_GE(turn, 1);
        EXPECT_THAT(screen.Wall().TurnLine().text().toStdString(), testing::HasSubstr(names[turn - 1].toStdString()));
        EXPECT_EQ(screen.BlinkingTeam(), turn);
        PlayGradedSlot(1, row, [](int keypad) { return 1 + keypad % 2; });
        if (HasFatalFailure())
            return;
        EXPECT_NE(screen.Play().Turn(), turn) << "the turn passes on";
    }
}

TEST_F(BoardScreenTest, NoToRecordingAFinishedBoardKeepsItsResultsOut) {
    Open(GradedColumn());
    Settle();
    for (int row = 1; row <= 5; ++row)
        PlayGradedSlot(1, row, [](int keypad) { return 1 + keypad % 2; });
    ASSERT_EQ(StoredAnswers().size(), 5U);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"No"_qs);
    screen_->CloseClicked();
    EXPECT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(StoredAnswers().empty());
    EXPECT_EQ(workspace_.Course()->TableOf<SessionRow>().Rows().Count(), 0);
    EXPECT_EQ(workspace_.Course()->TableOf<SessionResultRow>().Rows().Count(), 0);
}

// A board killed at any step of a question comes back with what that step took: the answers, the judging, the scores.
TEST_F(BoardScreenTest, TheAutosaveFollowsAnOpenQuestionStepByStep) {
    Open(GradedColumn());
    workspace_.Autosave.Watch(*workspace_.CurrentGame);
    Settle();
    const auto kept = [this] {
        QCoreApplication::processEvents();
        std::optional<GameState> left = workspace_.Autosave.Left();
        EXPECT_TRUE(left);
        return left ? *left : GameState(ActivityKind::GradedBoard);
    };
    ClickSlot(1, 2);
    Settle();
    for (int step = 0; step < 6 && screen_->Play().Stage() != BoardStage::BuzzIn; ++step) {
        QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::BuzzIn);
    std::ignore = screen_->Play().TakePress({.Keypad = 3, .Key = ResponderKey::Key2});
    EXPECT_EQ(kept().AsBoard()->Columns.at(0).Slots.at(1).Question.ResponseOf(3).Answer, 2) << "an answer taken";
    QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::Judged);
    EXPECT_EQ(kept().AsBoard()->Columns.at(0).Slots.at(1).Status, 2) << "the judging";
    QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::Done);
    const GameState shown = kept();
    EXPECT_EQ(shown.AsBoard()->Stage, static_cast<int>(BoardStage::Done)) << "the results screen";
    for (int team = 0; team < 2; ++team)
        EXPECT_EQ(shown.Teams.at(team).Score, workspace_.CurrentGame->State().Teams.at(team).Score) << team;
    workspace_.Autosave.Discard();
}

// A game resumed with a question that had taken answers opens it again on the screen where it stood, answering open
// and its answers kept and shown.
TEST_F(BoardScreenTest, AResumedQuestionThatHadTakenAnswersOpensAgain) {
    GameState left = GradedColumn();
    left.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    Board& board = *left.AsBoard();
    board.Column = 1;
    board.Row = 2;
    board.Stage = static_cast<int>(BoardStage::BuzzIn);
    board.Columns.at(0).Slots.at(1).Question.Responses.at(2) = {.Answer = 2, .Time = 0};
    Open(std::move(left));
    Settle();
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::BuzzIn);
    EXPECT_EQ(screen_->Play().Row(), 2);
    EXPECT_TRUE(screen_->Display().isVisible());
    EXPECT_EQ(screen_->Display().Continue().text().remove(u'&'), u"End Question"_qs);
    EXPECT_EQ(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(1).Question.ResponseOf(3).Answer, 2);
    Screenshot(*screen_, u"board-resumed-question"_qs);
}

// A graded board closed midway and not kept asks about what the class answered, as its end asks; Yes records it.
TEST_F(BoardScreenTest, AGradedBoardClosedMidwayRecordsWhatWasAnsweredOnYes) {
    Open(GradedColumn());
    Settle();
    const auto answer = [](int keypad) { return 1 + keypad % 2; };
    PlayGradedSlot(1, 1, answer);
    PlayGradedSlot(1, 2, answer);
    ClickSlot(1, 3);
    Settle();
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->CloseClicked();
    ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    const GameState& state = workspace_.CurrentGame->State();
    EXPECT_EQ(state.Options.Mode(), GameMode::Recording);
    EXPECT_EQ(state.AsBoard()->Columns.at(0).Slots.at(2).Status, -1) << "the open question counts as played";
    EXPECT_EQ(state.AsBoard()->Columns.at(0).Slots.at(3).Status, 0);
    const auto stored = StoredAnswers();
    for (const QuestionId question : {QuestionId(101), QuestionId(102)}) {
        ASSERT_TRUE(stored.contains(question));
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(stored.at(question).at(StudentId(1000 + keypad)), answer(keypad)) << keypad;
    }
    // The open question, which nobody had answered, and the ones never played would count against every student.
    for (const QuestionId question : {QuestionId(103), QuestionId(104), QuestionId(105)})
        EXPECT_FALSE(stored.contains(question)) << question.Number();
}

// A graded board ended from its teacher's menu while a question is open, and recorded: the question counts for the
// students who had answered it, as the race's open question does, and those who had not are recorded as omitting it,
// not as wrong. Kept to go on with instead, the board comes back to that question with its answers, and records it
// once.
TEST_F(BoardScreenTest, AGradedQuestionEndedWithTheGameCountsForThoseWhoHadAnsweredIt) {
    const auto answer = [](int keypad) { return 1 + keypad % 2; };
    const auto answerTheOpenQuestion = [this, &answer] {
        for (int keypad = 1; keypad <= 4; ++keypad)
            EXPECT_TRUE(
                screen_->Play().TakePress({.Keypad = keypad, .Key = DigitKey(answer(keypad)).value()}).IsActed());
        Settle();
    };
    const auto expectTheOpenQuestionOnce = [this, &answer] {
        const auto stored = StoredAnswers();
        ASSERT_TRUE(stored.contains(QuestionId(102))) << "the question cut short is recorded";
        const std::map<StudentId, int>& kept = stored.at(QuestionId(102));
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(kept.at(StudentId(1000 + keypad)), keypad <= 4 ? answer(keypad) : 0) << keypad;
        EXPECT_FALSE(stored.contains(QuestionId(103))) << "a question never asked is not";
        EXPECT_EQ(QuestionsOfTheLastSession(), 2) << "each question asked once";
    };

    Open(GradedColumn());
    Settle();
    PlayGradedSlot(1, 1, answer);
    OpenToBuzzIn(1, 2);
    answerTheOpenQuestion();
    menuChoice_ = 6;  // End Game
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->OpenTeacherMenu();
    ASSERT_EQ(menus_.back().at(5).Caption, u"End Game"_qs);
    ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    expectTheOpenQuestionOnce();

    // Kept instead, and resumed: the question comes back open with what it had taken, and counts once at the end.
    next_.clear();
    BoardScreen::Calls calls = NotingCalls();
    calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
    calls.SaveActivity = KeepingForResume();
    StartScreen(GradedColumn(), std::move(calls));
    Settle();
    PlayGradedSlot(1, 1, answer);
    OpenToBuzzIn(1, 2);
    answerTheOpenQuestion();
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->CloseClicked();
    ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    Open(Resumed());
    Settle();
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::BuzzIn) << "the question kept open comes back open";
    QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::Judged);
    menuChoice_ = 6;
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->OpenTeacherMenu();
    expectTheOpenQuestionOnce();
}

// A graded board closed midway and not kept has its open question closed before it asks about the results: an answer
// pressed beneath that question is refused, and the session records what the class had answered when the teacher
// chose to end, whatever he answers.
TEST_F(BoardScreenTest, NoAnswerIsTakenBeneathTheQuestionOfRecordingABoardClosedMidway) {
    for (const QString& reply : {u"Yes"_qs, u"No"_qs}) {
        SCOPED_TRACE(reply.toStdString());
        Open(GradedColumn());
        Settle();
        OpenToBuzzIn(1, 1);
        for (int keypad = 1; keypad <= 2; ++keypad)
            ASSERT_TRUE(screen_->Play().TakePress({.Keypad = keypad, .Key = ResponderKey::Key1}).IsActed());
        Settle();
        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        PressResult beneath = PressResult::Acted();
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
            EXPECT_THAT(dynamic_cast<MessageWindow&>(box).Text().toStdString(),
                        testing::HasSubstr("record its results to the gradebook?"));
            beneath = screen_->Play().TakePress({.Keypad = 3, .Key = ResponderKey::Key2});
            for (QPushButton* button : box.findChildren<QPushButton*>())
                if (button->text().remove(u'&') == reply)
                    return button->click();
        });
        if (reply == u"Yes"_qs)
            ExpectMessage(u"Activity saved!"_qs);
        screen_->CloseClicked();
        ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
        // It waits for the board coming back on, and is refused as the board closes.
        EXPECT_FALSE(beneath.IsActed()) << "the question was closed before the box asked";
        EXPECT_EQ(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(0).Question.ResponseOf(3).Answer,
                  0);
        if (reply == u"Yes"_qs) {
            const auto stored = StoredAnswers();
            ASSERT_TRUE(stored.contains(QuestionId(101)));
            EXPECT_EQ(stored.at(QuestionId(101)).at(StudentId(1001)), 1);
            EXPECT_EQ(stored.at(QuestionId(101)).at(StudentId(1003)), 0) << "recorded as not answered";
        } else {
            EXPECT_TRUE(StoredAnswers().empty());
        }
        next_.clear();
    }
}

// A graded question judged, its right answer on show, when the board is ended: the teams' scores take it as its
// results would have, so that the teams' standing agrees with the students' results recorded for it.
TEST_F(BoardScreenTest, AGradedQuestionJudgedAsTheGameEndsAddsToTheTeamsScores) {
    RandomSource random;
    const auto everyoneRight = [&](int) {
        const BankGameQuestions bank(*workspace_.Course(), random);
        return bank.CorrectAnswer(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(0).Question);
    };
    const auto scores = [this] {
        std::vector<int> all;
        for (const Team& team : workspace_.CurrentGame->State().Teams)
            all.push_back(team.Score);
        return all;
    };
    Open(GradedColumn());
    Settle();
    PlayGradedSlot(1, 1, everyoneRight);
    const std::vector<int> played = scores();
    ASSERT_NE(played, std::vector<int>(played.size(), 0)) << "the question played through scores";

    Open(GradedColumn());
    Settle();
    OpenToBuzzIn(1, 1);
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        std::ignore = screen_->Play().TakePress({.Keypad = keypad, .Key = DigitKey(everyoneRight(keypad)).value()});
    Settle();
    for (int step = 0; step < 6 && screen_->Play().Stage() != BoardStage::Judged; ++step) {
        QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::Judged);
    menuChoice_ = 6;  // End Game
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->OpenTeacherMenu();
    EXPECT_EQ(scores(), played);
}

// A graded question open as the board closes counts at its end: it decides whether there is a leader to show, and who
// it is, as it does the scores kept with the session. Read from the scores before it, the board asked nothing where
// every team had been at nothing, and named the team that the question put behind.
TEST_F(BoardScreenTest, AGradedQuestionOpenAsTheBoardClosesCountsForItsLeader) {
    enum class Answers { Team1RightTeam2Wrong, Nobody, AllWrong };
    struct Case {
        const char* Name;
        std::array<int, 2> Before;
        Answers Given;
        int Penalty;
        QString Leader;  ///< Empty where there is none to show.
        std::array<int, 2> After;
    };
    for (const Case& c :
         {Case{"all at nothing, one team right",
               {0, 0},
               Answers::Team1RightTeam2Wrong,
               100,
               u"Red Star"_qs,
               {100, -100}},
          Case{"the question turns the lead", {50, 100}, Answers::Team1RightTeam2Wrong, 100, u"Red Star"_qs, {150, 0}},
          Case{"all at nothing, nobody answers", {0, 0}, Answers::Nobody, 100, {}, {0, 0}},
          Case{"all at nothing, all wrong at no cost", {0, 0}, Answers::AllWrong, 0, {}, {0, 0}}}) {
        SCOPED_TRACE(c.Name);
        const DebugLogFile log;
        next_.clear();
        GameState game = GradedColumn();
        for (size_t t = 0; t < 2; ++t)
            game.Teams.at(t).Score = c.Before.at(t);
        game.Options.Set(Opt::WrongAnswerPenalty, OptionValue::Integer(c.Penalty));
        BoardScreen& screen = Open(std::move(game));
        Settle();
        OpenToBuzzIn(1, 1);
        RandomSource random;
        const BankGameQuestions bank(*workspace_.Course(), random);
        const int right = bank.CorrectAnswer(*workspace_.CurrentGame->Current());
        // Team 1 holds the even keypads.
        for (int keypad = 1; keypad <= kStudents && c.Given != Answers::Nobody; ++keypad) {
            const bool isRight = c.Given == Answers::Team1RightTeam2Wrong && keypad % 2 == 0;
            const int answer = isRight ? right : right % 4 + 1;
            EXPECT_TRUE(screen.Play().TakePress({.Keypad = keypad, .Key = DigitKey(answer).value()}).IsActed());
        }
        Settle();
        ASSERT_EQ(screen.Play().Stage(), BoardStage::BuzzIn);
        if (!c.Leader.isEmpty())
            ExpectMessage(u"show the leader"_qs, u"Yes"_qs);
        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        if (c.Given != Answers::Nobody) {
            ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
            ExpectMessage(u"Activity saved!"_qs);
        }
        screen.CloseClicked();
        if (!c.Leader.isEmpty()) {
            EXPECT_EQ(screen.Wall().TurnLine().text(), u"Congratulations, %1!  You are a tovrel!"_qs.arg(c.Leader));
            time_.Advance(300);
            Screenshot(screen, u"board-leader-over-open-question"_qs);
        }
        EXPECT_EQ(log.Text().contains(u"show the leader"_qs), !c.Leader.isEmpty()) << log.Text().toStdString();
        for (int i = 0; i < 4 && next_.empty(); ++i) {
            time_.Advance(300);
            Settle();
        }
        ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
        const std::vector<Team>& teams = workspace_.CurrentGame->State().Teams;
        EXPECT_EQ((std::array{teams.at(0).Score, teams.at(1).Score}), c.After) << "the scores kept";
    }
}

// Once the leader is shown over a graded question still open, the end is decided: the question is scored with the
// answers given until then, those beneath the box that asked too, and closed to any after. The save question that
// follows finds the game kept with the scores the leader was drawn from, the session records those, a game kept there
// comes back with the question scored once, and so does a close cancelled there go on.
TEST_F(BoardScreenTest, TheLeaderShownOverAnOpenGradedQuestionIsTheEndTheGameKeeps) {
    for (const QString& reply : {u"No"_qs, u"Yes"_qs, u"Cancel"_qs}) {
        SCOPED_TRACE(reply.toStdString());
        next_.clear();
        BoardScreen::Calls calls = NotingCalls();
        calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
        calls.SaveActivity = KeepingForResume();
        BoardScreen& screen = StartScreen(GradedColumn(), std::move(calls));
        Settle();
        OpenToBuzzIn(1, 1);
        RandomSource random;
        const BankGameQuestions bank(*workspace_.Course(), random);
        const ResponderKey right = DigitKey(bank.CorrectAnswer(*workspace_.CurrentGame->Current())).value();
        // Team 1 holds the even keypads, team 2 the odd ones.
        for (const int keypad : {2, 4})
            ASSERT_TRUE(screen.Play().TakePress({.Keypad = keypad, .Key = right}).IsActed());
        Settle();
        const auto teams = [this] {
            std::vector<int> scores;
            for (const Team& team : workspace_.CurrentGame->State().Teams)
                scores.push_back(team.Score);
            return scores;
        };
        const auto click = [](QWidget& box, const QString& caption) {
            for (QPushButton* button : box.findChildren<QPushButton*>())
                if (button->text().remove(u'&') == caption)
                    return button->click();
            ADD_FAILURE() << "no " << caption.toStdString();
        };
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
            ASSERT_TRUE(dynamic_cast<MessageWindow&>(box).Text().contains(u"show the leader"_qs));
            EXPECT_TRUE(screen.Play().TakePress({.Keypad = 1, .Key = right}).IsActed()) << "shown is taken";
            click(box, u"Yes"_qs);
        });
        std::vector<int> atTheSave;
        PressResult beneath = PressResult::Acted();
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
            ASSERT_TRUE(dynamic_cast<MessageWindow&>(box).Text().contains(u"resume at a later time"_qs));
            atTheSave = teams();
            beneath = screen.Play().TakePress({.Keypad = 3, .Key = right});
            click(box, reply);
        });
        if (reply == u"No"_qs)
            ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
        if (reply != u"Cancel"_qs)
            ExpectMessage(u"Activity saved!"_qs);
        screen.CloseClicked();
        ASSERT_TRUE(screen.Wall().TurnLine().text().startsWith(u"Congratulations"_qs));
        const std::vector<int> leader = screen.Play().ScoresAtEnd();
        ASSERT_NE(leader, std::vector<int>(leader.size(), 0));
        for (int i = 0; i < 6 && atTheSave.empty(); ++i) {
            time_.Advance(300);
            Settle();
        }
        EXPECT_EQ(atTheSave, leader) << "the game kept beneath the save question is the end the leader was drawn from";
        EXPECT_FALSE(beneath.IsActed()) << "the question took no answer once the end was decided";
        EXPECT_EQ(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(0).Question.ResponseOf(3).Answer,
                  0);
        if (reply == u"No"_qs) {
            ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
            EXPECT_EQ(teams(), leader) << "the scores recorded";
            EXPECT_EQ(StoredAnswers().at(QuestionId(101)).at(StudentId(1003)), 0) << "recorded as not answered";
            continue;
        }
        if (reply == u"Yes"_qs) {
            ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
            Open(Resumed());
            Settle();
            EXPECT_EQ(screen_->Play().Stage(), BoardStage::Board);
            EXPECT_NE(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(0).Status, 0);
            EXPECT_EQ(teams(), leader) << "kept and taken up, the question counts once";
            continue;
        }
        ASSERT_TRUE(next_.empty()) << "the close was cancelled";
        for (int step = 0; step < 6 && screen.Play().Stage() != BoardStage::Board; ++step) {
            QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
            Settle();
        }
        EXPECT_EQ(screen.Play().Stage(), BoardStage::Board);
        EXPECT_EQ(teams(), leader) << "the question counts once";
    }
}

// A graded board kept to go on with later leaves nothing in the gradebook as it closes: the board resumed from it
// records every question in one session, the first ones too, once.
// The box that asks whether to keep the board stands the open question's clock still: what it had left is kept with
// the game, and the question brought back shows and runs on from there.
TEST_F(BoardScreenTest, ABoardKeptFromItsCloseBoxKeepsTheTimeItsOpenQuestionHadLeft) {
    GameState game = GradedColumn();
    game.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(20));
    BoardScreen::Calls calls = NotingCalls();
    calls.SaveActivity = KeepingForResume();
    StartScreen(std::move(game), std::move(calls));
    Settle();
    OpenToBuzzIn(1, 2);
    ASSERT_TRUE(screen_->Play().TakePress({.Keypad = 1, .Key = ResponderKey::Key2}).IsActed());
    time_.Advance(5000);
    const int left = screen_->Play().QuestionClock().Value();
    ASSERT_LT(left, 200);
    ASSERT_GT(left, 50);
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->CloseClicked();
    ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(kept_.contains(u"<time_left>%1</time_left>"_qs.arg(left))) << kept_.toStdString();
    Open(Resumed());
    Settle();
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::BuzzIn);
    // Untimed, the graded wall's clock runs as the question comes back, from where it stood, not from its whole time.
    EXPECT_LE(screen_->Play().QuestionClock().Value(), left) << "it runs on from where it stood";
}

TEST_F(BoardScreenTest, AGradedBoardKeptMidwayAndResumedRecordsOneSessionOfEveryQuestion) {
    const auto open = [this](GameState game) {
        BoardScreen::Calls calls = NotingCalls();
        calls.SaveSession = [this] { SaveSessionNow(workspace_, *workspace_.Course(), *workspace_.CurrentGame); };
        calls.SaveActivity = KeepingForResume();
        StartScreen(std::move(game), std::move(calls));
        Settle();
    };
    const auto answer = [](int keypad) { return 1 + keypad % 2; };
    open(GradedColumn());
    PlayGradedSlot(1, 1, answer);
    PlayGradedSlot(1, 2, answer);
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->CloseClicked();
    ASSERT_THAT(next_, testing::ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(RecordedSessions().empty()) << "a board kept to go on with is not the gradebook's yet";

    open(Resumed());
    for (int row = 3; row <= 5; ++row)
        PlayGradedSlot(1, row, answer);
    ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording) << "the board is used up";
    const std::vector<std::map<StudentId, int>> sessions = RecordedSessions();
    ASSERT_EQ(sessions.size(), 1U);
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(sessions[0].at(StudentId(1000 + keypad)), 5) << "every question once, keypad " << keypad;
}

TEST_F(BoardScreenTest, ABoardWithEmptyPlacesShowsNoValueThereAndEndsWhenItsQuestionsArePlayed) {
    GameState graded = GradedColumn();
    for (const int row : {4, 5})
        graded.AsBoard()->Columns.at(0).Slots.at(row - 1).Question = {};
    Open(std::move(graded));
    Settle();
    for (const int row : {4, 5})
        EXPECT_EQ(screen_->Wall().Slot(1, row).Caption(), QString()) << row;
    EXPECT_EQ(screen_->Wall().Slot(1, 3).Caption(), u"300"_qs);
    ClickSlot(1, 5);
    Settle();
    EXPECT_EQ(screen_->Play().Stage(), BoardStage::Board) << "an empty place opens nothing";

    const auto answer = [](int keypad) { return 1 + keypad % 2; };
    for (int row = 1; row <= 3; ++row)
        PlayGradedSlot(1, row, answer);
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording) << "the board is used up";
    const auto stored = StoredAnswers();
    EXPECT_EQ(stored.size(), 3U);
    EXPECT_EQ(screen_->Wall().Slot(1, 4).Caption(), QString());
    ScreenshotAtEverySize(u"board-empty-places"_qs);
}

TEST_F(BoardScreenTest, EveryPlayedGeneratedQuestionIsReviewedAsItWasAsked) {
    const OpenCourse& course = *workspace_.Course();
    QFile file(TestSourcePath(u"../data/courses/general-science/math/1.xml"_qs));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    course.TableOf<MathActivityRow>().Append(
        {MathActivityId(1), u"Linear Equations"_qs, QString::fromUtf8(file.readAll())});
    const GeneratedProblem placed{
        .Question = u"Solve 2x + 1 = 5"_qs, .Answers = {u"2"_qs, u"3"_qs, u"4"_qs, u"1"_qs}, .CorrectAnswer = 1};
    const QuestionId generated = CreateGeneratedQuestion(course, MathActivityId(1), placed, 63, kUserMadeIdRange);
    const auto answer = [](int keypad) { return 1 + keypad % 2; };
    const auto slotQuestion = [this](int row) {
        return workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(row - 1).Question.Id;
    };
    const auto shown = [this] { return screen_->Display().Panel().Text().toPlainText(); };
    const auto closeBoard = [this] {
        // The problems are drawn afresh, so whether the class scored, and so has a leader to show, is left to chance.
        const std::vector<Team>& teams = workspace_.CurrentGame->State().Teams;
        if (std::ranges::any_of(teams, [](const Team& team) { return team.Score != 0; }))
            ExpectMessage(u"show the leader"_qs, u"No"_qs);
        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
        ExpectMessage(u"Activity saved!"_qs);
        screen_->CloseClicked();
        return workspace_.CurrentGame->State().Session.Id;
    };
    const auto generatedBoard = [&](int rows) {
        GameState graded = GradedColumn();
        for (int row = 1; row <= rows; ++row)
            graded.AsBoard()->Columns.at(0).Slots.at(row - 1).Question.Id = generated;
        return graded;
    };

    // The first board asks one problem of the activity.
    Open(generatedBoard(1));
    Settle();
    PlayGradedSlot(1, 1, answer);
    const QuestionId firstId = slotQuestion(1);
    const QString firstAsked = ReadGeneratedQuestion(course.Bank(), firstId).Question;
    ASSERT_TRUE(IsGeneratedQuestion(course.Bank(), firstId));
    EXPECT_NE(firstAsked, placed.Question) << "a generated place is played as a fresh problem";
    const SessionId first = closeBoard();
    ASSERT_FALSE(first.IsBlank());

    // The second asks two more; going back to the first place of it shows that place's own problem.
    Open(generatedBoard(2));
    Settle();
    PlayGradedSlot(1, 1, answer);
    const QString shownFirst = shown();
    ASSERT_FALSE(shownFirst.isEmpty());
    PlayGradedSlot(1, 2, answer);
    ClickSlot(1, 1);
    Settle();
    EXPECT_EQ(shown(), shownFirst) << "the second problem has not taken the first one's place";
    const SessionId second = closeBoard();
    ASSERT_NE(first, second);

    // The first session still holds the problem that its class was asked.
    GameState review(ActivityKind::GradedBoard);
    ASSERT_TRUE(ReadSession(course, first, review));
    const QuestionId reviewed = review.AsBoard()->Columns.at(0).Slots.at(0).Question.Id;
    EXPECT_EQ(reviewed, firstId);
    EXPECT_EQ(ReadGeneratedQuestion(course.Bank(), reviewed).Question, firstAsked);
    EXPECT_EQ(ReadGeneratedQuestion(course.Bank(), generated).Question, placed.Question) << "the placed one is kept";
}

TEST_F(BoardScreenTest, AGeneratedPlaceThatCannotBeKeptIsAskedAndThenNeverShowsAnotherPlacesProblem) {
    const OpenCourse& course = *workspace_.Course();
    const QuestionId generated = GeneratedQuestionWithNoNumberLeft();
    const auto slot = [this](int row) -> const PlayQuestion& {
        return workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(row - 1).Question;
    };
    const auto shown = [this] { return screen_->Display().Panel().Text().toPlainText().trimmed(); };
    // A played place looked at again from the board, as the teacher clicks it.
    const auto review = [this, &shown](int row) {
        if (screen_->Play().Stage() != BoardStage::Board) {
            QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
            Settle();
        }
        ClickSlot(1, row);
        Settle();
        return shown();
    };
    const QString notice = QString::fromUtf16(kNotKeptNotice);
    const auto answer = [](int keypad) { return 1 + keypad % 2; };
    GameState graded = GradedColumn();
    for (int row = 1; row <= 2; ++row)
        graded.AsBoard()->Columns.at(0).Slots.at(row - 1).Question.Id = generated;
    Open(std::move(graded));
    Settle();

    // Both generated places are asked, and the teacher is told after each that it was not kept; a plain one is not.
    std::vector<QString> asked;
    for (int row = 1; row <= 3; ++row) {
        if (row <= 2)
            ExpectMessage(u"This problem could not be kept: the course has no number left"_qs);
        PlayGradedSlot(1, row, answer);
        asked.push_back(shown());
        EXPECT_EQ(slot(row).NotKept, row <= 2) << row;
    }
    EXPECT_NE(asked[0], notice) << "the class reads the problem while it is asked";
    EXPECT_NE(asked[0], asked[1]);
    // Its answers get no share on the board, since what was right there is no longer known.
    EXPECT_EQ(screen_->Play().QuestionPercent(1, 1), std::nullopt);
    EXPECT_NE(screen_->Play().QuestionPercent(1, 3), std::nullopt);

    // Going back to the first place shows that its problem is gone, not the second place's.
    EXPECT_EQ(review(1), notice);
    EXPECT_TRUE(screen_->Display().Panel().findChild<QLabel*>(u"questionId"_qs)->isHidden())
        << "nor does it name a question";
    ScreenshotAtEverySize(u"board-not-kept"_qs);
    EXPECT_EQ(review(3), asked[2]) << "a kept place shows its own question";

    // Resumed from its saved activity, the board shows the notice too.
    ActivityTextResult resumed = ReadActivityText(WriteActivityText(workspace_.CurrentGame->State()));
    ASSERT_TRUE(resumed.Game);
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    ExpectMessage(u"record its results to the gradebook?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen_->CloseClicked();
    const SessionId session = workspace_.CurrentGame->State().Session.Id;
    Open(std::move(*resumed.Game));
    Settle();
    EXPECT_EQ(review(2), notice);

    // The session it recorded names both places as not kept, and keeps the plain one.
    GameState recorded(ActivityKind::GradedBoard);
    ASSERT_TRUE(ReadSession(course, session, recorded));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(recorded.AsBoard()->Columns.at(0).Slots.at(row - 1).Question.NotKept, row <= 2) << row;
}

// Once asked, a graded place whose problem was not kept looks played, and the class's answers there earn the teams
// nothing, during the game and at its end, as the session's results leave them out.
TEST_F(BoardScreenTest, AGradedPlaceWhoseProblemWasNotKeptLooksAskedAndScoresNothing) {
    const QuestionId generated = GeneratedQuestionWithNoNumberLeft();
    GameState graded = GradedColumn();
    graded.AsBoard()->Columns.at(0).Slots.at(0).Question.Id = generated;
    Open(std::move(graded));
    Settle();
    RandomSource random(1);
    const BankGameQuestions questions(*workspace_.Course(), random);
    const auto right = [this, &questions](int) { return questions.CorrectAnswer(*workspace_.CurrentGame->Current()); };
    const auto score = [this](int team) { return workspace_.CurrentGame->State().Teams.at(team - 1).Score; };
    const BoardButton& lost = screen_->Wall().Slot(1, 1);
    const QColor unplayed = lost.Back();

    ExpectMessage(u"This problem could not be kept"_qs);
    PlayGradedSlot(1, 1, right);
    ASSERT_TRUE(workspace_.CurrentGame->State().AsBoard()->Columns.at(0).Slots.at(0).Question.NotKept);
    EXPECT_NE(lost.Back(), unplayed) << "asked, it does not look as if it were still to be played";
    EXPECT_EQ(lost.Back(), kUnscoredSlotColor);
    for (int team = 1; team <= 2; ++team) {
        EXPECT_EQ(score(team), 0) << "every answer was right, yet nothing is known to score: team " << team;
        EXPECT_EQ(screen_->Wall().Entry(team).Score->text(), u"0"_qs);
    }
    PlayGradedSlot(1, 2, right);
    EXPECT_EQ(screen_->Wall().Entry(1).Score->text(), u"200"_qs) << "a kept place scores as before";
    ScreenshotAtEverySize(u"board-graded-not-kept"_qs);

    for (int row = 3; row <= 5; ++row)
        PlayGradedSlot(1, row, right);
    ASSERT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording);
    EXPECT_EQ(lost.Back(), kUnscoredSlotColor) << "nor at the end";
    for (int team = 1; team <= 2; ++team) {
        EXPECT_EQ(score(team), 200 + 300 + 400 + 500) << "team " << team;
        EXPECT_EQ(screen_->Wall().Entry(team).Score->text(), u"1400"_qs) << "team " << team;
    }
}

// A played slot looks in play as it looks once the game is resumed: one look for one state. A team slot nobody won
// reads "No winner" in sand; a graded slot keeps its value on its share's colour.
TEST_F(BoardScreenTest, APlayedSlotLooksInPlayAsItDoesOnceTheGameIsResumed) {
    struct Face {
        QString Caption;
        QColor Back;
        bool Picture = false;
        bool operator==(const Face&) const = default;
    };
    const auto faceOf = [this](int column, int row) {
        const BoardButton& slot = screen_->Wall().Slot(column, row);
        return Face{slot.Caption(), slot.Back(), slot.HasPicture()};
    };
    for (const ActivityKind kind : {ActivityKind::TeamBoard, ActivityKind::GradedBoard}) {
        SCOPED_TRACE(static_cast<int>(kind));
        if (kind == ActivityKind::TeamBoard) {
            Open(FreshBoard(kind, 2));
            Settle();
            // Both teams buzz in and answer wrong.
            BoardPlay& play = screen_->Play();
            RandomSource random;
            const BankGameQuestions bank(*workspace_.Course(), random);
            ClickSlot(2, 3);
            Settle();
            const int wrong = bank.CorrectAnswer(*workspace_.CurrentGame->Current()) % 4 + 1;
            int buzzed = 0;
            for (int step = 0; step < 30 && play.Stage() != BoardStage::Board; ++step) {
                if (play.Stage() == BoardStage::BuzzIn && buzzed < 2)
                    EXPECT_TRUE(play.ClickTeamButton(++buzzed).IsActed());
                else if (play.Stage() == BoardStage::BuzzedIn)
                    std::ignore = play.ClickAnswer(wrong);
                else
                    QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
                Settle();
            }
            ASSERT_EQ(play.Stage(), BoardStage::Board);
            ASSERT_LT(workspace_.CurrentGame->State().AsBoard()->Columns.at(1).Slots.at(2).Status, 0);
            EXPECT_EQ(faceOf(2, 3), (Face{u"No winner"_qs, kClosedSlotColor, false}));
        } else {
            GameState graded = GradedColumn();
            graded.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
            Open(std::move(graded));
            Settle();
            PlayGradedSlot(1, 3, [](int keypad) { return keypad % 4 + 1; });
            EXPECT_EQ(faceOf(1, 3).Caption, u"300"_qs);
        }
        const int column = kind == ActivityKind::TeamBoard ? 2 : 1;
        const Face inPlay = faceOf(column, 3);
        Screenshot(*screen_, u"board-played-slot-in-play-%1"_qs.arg(static_cast<int>(kind)));
        GameState resumed = ReadActivityText(WriteActivityText(workspace_.CurrentGame->State())).Game.value();
        resumed.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        Open(std::move(resumed));
        Settle();
        EXPECT_EQ(faceOf(column, 3), inPlay);
        Screenshot(*screen_, u"board-played-slot-resumed-%1"_qs.arg(static_cast<int>(kind)));
    }
}

// The teacher's remote types a team's new score: each key that the score takes is told as acted, and one that leaves
// it as it stands as refused with why, so that the log tells a typed score from a lost press; a student's key meanwhile
// is refused as coming while the teacher adjusts the scores.
TEST_F(BoardScreenTest, EachKeyOfAScoreTypedFromTheRemoteIsToldAsItIsTaken) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    struct Step {
        ResponderKey Key;
        const char* Text;     ///< What the editor reads after it.
        const char* Refusal;  ///< Empty when the key acted.
    };
    const Step steps[] = {
        {ResponderKey::Key1, "", ""},  // adjusting the scores
        {ResponderKey::Key9, "", "no team 9 plays"},
        {ResponderKey::Enter, "", "a team is picked first, by its number"},
        {ResponderKey::Key1, "0", ""},  // the first team's score, selected
        {ResponderKey::Minus, "-", ""},
        {ResponderKey::Minus, "0", ""},
        {ResponderKey::Minus, "0", "a score of 0 takes no sign"},
        {ResponderKey::Key0, "0", "the score reads 0 already"},
        {ResponderKey::Point, "0", "scores are whole numbers, typed from the remote without a point"},
        {ResponderKey::Key5, "5", ""},
        {ResponderKey::Key4, "54", ""},
        {ResponderKey::Key3, "543", ""},
        {ResponderKey::Key2, "5432", ""},
        {ResponderKey::Key1, "5432", "a fifth digit would take the score past 9999"},
        {ResponderKey::Up, "5432", "it does nothing to the score being adjusted"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(ResponderKeyName(step.Key).toStdString() + " to " + step.Text);
        LastSaid() = screen.TakePress({.Keypad = 0, .Key = step.Key});
        EXPECT_EQ(LastSaid()->IsRefused() ? LastSaid()->Reason() : QString(), QString::fromUtf8(step.Refusal));
        if (*step.Text) {
            EXPECT_EQ(screen.Wall().AdjustEditor().text(), QString::fromUtf8(step.Text));
        }
        if (step.Key == ResponderKey::Point) {
            EXPECT_EQ(screen.Wall().TurnLine().text(), u"Scores are whole numbers: type them without a point."_qs)
                << "the refused point is told on the screen";
        }
    }
    LastSaid() = screen.TakePress({.Keypad = 3, .Key = ResponderKey::Key1});
    EXPECT_EQ(LastSaid()->Reason(), u"the teacher is adjusting the scores"_qs) << "a student's key";
    EXPECT_EQ(screen.Wall().AdjustEditor().text(), u"5432"_qs);
    Screenshot(screen, u"board-score-typed-from-the-remote"_qs);
}

// The teacher's close key while the scores are adjusted closes nothing: the keyboard's Esc leaves the adjustment, as
// it does in the editor, and asks nothing; the remote's upper-left key is refused with the way out. A box that came
// would fail the test as unexpected.
TEST_F(BoardScreenTest, TheCloseKeyWhileScoresAreAdjustedLeavesTheAdjustmentAndAsksNothing) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    const AnswerPress esc{.Keypad = 0,
                          .Key = ResponderKey::UpperLeft,
                          .Source = PressSource::Keyboard,
                          .VirtualKey = VirtualKeys::Escape};
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "a team picked" : "no team picked yet");
        Click(screen, u"btnAdjust"_qs);
        if (picked) {
            LastSaid() = screen.TakePress({.Keypad = 0, .Key = ResponderKey::Key2});
            ASSERT_EQ(screen.Play().AdjustTeam(), 2);
        }
        LastSaid() = screen.TakePress({.Keypad = 0, .Key = ResponderKey::UpperLeft});
        EXPECT_EQ(LastSaid()->Reason(), u"the scores are being adjusted: Clear leaves the adjustment"_qs);
        EXPECT_TRUE(screen.Play().IsAdjusting());
        LastSaid() = screen.TakePress(esc);
        EXPECT_TRUE(LastSaid()->IsActed());
        EXPECT_FALSE(screen.Play().IsAdjusting());
        EXPECT_NE(screen.Wall().TurnLine().text(),
                  u"Click the number of the player whose score you wish to adjust..."_qs);
        EXPECT_TRUE(next_.empty()) << "the game goes on";
    }
}

// A score stored from the remote ends the adjustment on screen as in the game: the prompt to pick a team goes, and
// the teacher's next 1 starts a new adjustment, so that the score typed next goes to the team then picked.
TEST_F(BoardScreenTest, AScoreStoredFromTheRemoteEndsTheAdjustmentOnScreenToo) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    const auto teacher = [&screen](std::initializer_list<ResponderKey> keys) {
        for (const ResponderKey key : keys)
            LastSaid() = screen.TakePress({.Keypad = 0, .Key = key});
    };
    const QString prompt = u"Click the number of the player whose score you wish to adjust..."_qs;
    teacher({ResponderKey::Key1, ResponderKey::Key1, ResponderKey::Key0, ResponderKey::Key0, ResponderKey::Key7,
             ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Point, ResponderKey::Key5, ResponderKey::Enter});
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(0).Score, 7125);
    EXPECT_FALSE(screen.Wall().AdjustEditor().isVisible());
    EXPECT_NE(screen.Wall().TurnLine().text(), prompt) << "the adjustment is over";
    teacher({ResponderKey::Key1});
    EXPECT_EQ(screen.Wall().TurnLine().text(), prompt);
    teacher({ResponderKey::Key2, ResponderKey::Key9, ResponderKey::Key9, ResponderKey::Key0, ResponderKey::Key0,
             ResponderKey::Enter});
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(0).Score, 7125);
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(1).Score, 9900);

    // What is typed into the editor is what the remote's Enter stores; a refused entry leaves the editor open.
    teacher({ResponderKey::Key1, ResponderKey::Key3});
    QLineEdit& editor = screen.Wall().AdjustEditor();
    ASSERT_TRUE(editor.isVisible());
    editor.selectAll();
    QTest::keyClicks(&editor, u"007"_qs);
    teacher({ResponderKey::Enter});
    EXPECT_TRUE(editor.isVisible()) << "a leading zero is refused";
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(2).Score, 0);
    editor.selectAll();
    QTest::keyClicks(&editor, u"12.5"_qs);
    teacher({ResponderKey::Enter});
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(workspace_.CurrentGame->State().Teams.at(2).Score, 12);
}

// Choosing a place turns the board to its question on the game's clock: until that has run, the screen says that a
// press's change is still to show, so that a check of what a press did waits for it.
TEST_F(BoardScreenTest, ThePlaceChosenShowsOnlyAsTheClockGoesOnWhichTheScreenSays) {
    BoardScreen& screen = Open(FreshBoard(ActivityKind::TeamBoard, 3));
    Settle();
    EXPECT_FALSE(screen.ChangePending());
    LastSaid() = screen.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
    EXPECT_TRUE(screen.ChangePending());
    Settle();
    EXPECT_FALSE(screen.ChangePending());
    EXPECT_NE(screen.Play().Stage(), BoardStage::Board);
}

// In a graded question the teacher's keys work the status bar: Enter or "-" shows for a while who has not answered,
// "/" picks a student at random, the arrows step through its faces (Down pausing the game). A key that would change
// nothing there says so: who has not answered asked again in the moment it was shown, an arrow at either end, "/" with
// no student.
TEST_F(BoardScreenTest, TheTeachersKeyThatChangesNothingOnTheStatusBarIsRefusedWithItsReason) {
    const auto teacher = [this](ResponderKey key) {
        LastSaid() = screen_->TakePress({.Keypad = 0, .Key = key});
        return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason() : QString();
    };
    const auto answering = [this](GameState game) {
        screen_.reset();
        Open(std::move(game));
        Settle();
        ClickSlot(1, 1);
        Settle();
        for (int step = 0; step < 6 && screen_->Play().Stage() != BoardStage::BuzzIn; ++step) {
            QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
            Settle();
        }
        return screen_->Play().Stage() == BoardStage::BuzzIn;
    };
    ASSERT_TRUE(answering(GradedColumn()));
    EXPECT_EQ(teacher(ResponderKey::Enter), QString());
    EXPECT_TRUE(screen_->Responders().OmitStatusShown());
    EXPECT_EQ(teacher(ResponderKey::Enter), u"who has not answered was shown in this very moment"_qs);
    // Asked again later, the count stays on screen past the moment the first would have taken it away.
    time_.Advance(1500);
    ASSERT_TRUE(screen_->Responders().OmitStatusShown());
    EXPECT_EQ(teacher(ResponderKey::Minus), QString());
    EXPECT_TRUE(screen_->ChangePending()) << "what it changes shows only once the first count would have gone";
    time_.Advance(1000);
    EXPECT_TRUE(screen_->Responders().OmitStatusShown()) << "the first would have gone by now";
    EXPECT_FALSE(screen_->ChangePending());
    EXPECT_EQ(screen_->KeptShowing(), true) << "the count is painted in the box as the first would have gone";
    Screenshot(*screen_, u"board-graded-not-answered"_qs);
    Settle();
    ASSERT_FALSE(screen_->Responders().OmitStatusShown());
    EXPECT_EQ(teacher(ResponderKey::Minus), QString()) << "once it has gone, it is shown again";
    EXPECT_EQ(teacher(ResponderKey::Slash), QString()) << "a student is picked";

    const QString first = u"the status bar shows its first face already"_qs;
    const QString last = u"the status bar shows its last face already"_qs;
    const struct {
        ResponderKey Key;
        QString Refused;
        int Face;
        bool Paused;
    } steps[] = {
        {ResponderKey::Up, first, 1, false}, {ResponderKey::Down, {}, 2, true}, {ResponderKey::Down, {}, 3, true},
        {ResponderKey::Down, last, 3, true}, {ResponderKey::Up, {}, 2, true},   {ResponderKey::Up, {}, 1, false},
        {ResponderKey::Down, {}, 2, true},   {ResponderKey::Up, {}, 1, false},  {ResponderKey::Up, first, 1, false},
    };
    for (const auto& step : steps) {
        Settle();
        EXPECT_EQ(teacher(step.Key), step.Refused) << static_cast<int>(step.Key);
        EXPECT_EQ(screen_->Responders().GetCurrentBottom(), step.Face) << static_cast<int>(step.Key);
        EXPECT_EQ(screen_->Play().IsPaused(), step.Paused) << static_cast<int>(step.Key);
    }
    EXPECT_EQ(screen_->Play().Stage(), BoardStage::BuzzIn);

    // With no student signed in there is no one to pick.
    ASSERT_TRUE(answering(FreshBoard(ActivityKind::GradedBoard, 2, 1)));
    EXPECT_EQ(teacher(ResponderKey::Slash), u"no student is signed in to be picked"_qs);
}

}  // namespace

// Every click on the board's controls is logged once, with what became of it and the stage the board was at when it
// was made, not the one it led to; the close's before the questions it asks.
TEST_F(BoardScreenTest, EveryClickOnTheBoardsControlsIsLoggedWithTheStageItWasMadeAt) {
    const DebugLogFile log;
    GameState game = FreshBoard(ActivityKind::TeamBoard, 2);
    game.Teams.at(1).Score = 100;  // a leader to show
    BoardScreen& screen = Open(std::move(game));
    Settle();
    RandomSource random(1);
    const BankGameQuestions bank(*workspace_.Course(), random);
    std::optional<QuestionId> freeResponse;
    for (int id = 101; id < 400 && !freeResponse; ++id) {
        if (workspace_.Course()->Bank().Find(QuestionId(id)) && bank.IsFreeResponse({.Id = QuestionId(id)}))
            freeResponse = QuestionId(id);
    }
    ASSERT_TRUE(freeResponse);
    workspace_.CurrentGame->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[0].Question.Id = *freeResponse;

    const auto button = [&screen](const char* name) {
        return [&screen, name] { Child<QPushButton>(screen, QString::fromLatin1(name)).click(); };
    };
    const QString category = screen.Wall().Category(2).objectName();
    struct Step {
        std::function<void()> Click;
        QString Logged;
        /// A right click is the screen's press too, which it logs first.
        int Lines = 1;
    };
    const std::vector<Step> steps{
        {[&] { QTest::mouseClick(&screen.Wall().Category(2), Qt::LeftButton); },
         u"Acted Input: a click on %1 at the board by frmGame"_qs.arg(category)},
        {[&] { QTest::mouseClick(&screen.Strip().TeamButton(1), Qt::LeftButton); },
         u"Refused Input: a click on team 1's button at the board by frmGame, buzzing is not open"_qs},
        {[&] { QTest::mouseClick(screen.Wall().Entry(2).Rank, Qt::LeftButton); },
         u"Refused Input: a click on team 2's score at the board by frmGame, the scores are not being adjusted"_qs},
        {[this] { ClickSlot(1, 1); }, u"Acted Input: a click on btnQuest11 at the board by frmGame"_qs},
        {button("btnContinue"), u"Acted Input: a click on btnContinue while the question is read by frmGame"_qs},
        {[&] {
             ExpectMessage(u"You are currently viewing Question #"_qs);
             QTest::mouseClick(&screen.Display(), Qt::RightButton, {}, QPoint(40, 40));
         },
         u"Acted Input: a click on the question with the right button while the answers are shown by frmGame"_qs, 2},
        {button("btnContinue"), u"Acted Input: a click on btnContinue while the answers are shown by frmGame"_qs},
        {[&] { QTest::mouseClick(&screen.Strip().TeamButton(1), Qt::LeftButton); },
         u"Acted Input: a click on team 1's button while the teams buzz in by frmGame"_qs},
        {button("btnRevealAnswer"),
         u"Acted Input: a click on btnRevealAnswer while the teacher judges Team 1's answer by frmGame"_qs},
        {button("btnRevealAnswer"),
         u"Refused Input: a click on btnRevealAnswer while the teacher judges Team 1's answer by frmGame, the answer is on show already"_qs},
        {button("btnIncorrect"),
         u"Acted Input: a click on btnIncorrect while the teacher judges Team 1's answer by frmGame"_qs},
        {[&] {
             ExpectMessage(u"show the leader"_qs, u"No"_qs);
             ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
             button("btnClose")();
         },
         u"Acted Input: a click on btnClose once the question is judged by frmGame"_qs},
    };
    QStringList expected;
    for (const Step& step : steps) {
        const qsizetype before = log.Text().count(u"a click on"_qs);
        step.Click();
        Settle();
        expected << step.Logged;
        EXPECT_EQ(log.Text().count(u"a click on"_qs), before + step.Lines) << step.Logged.toStdString();
        EXPECT_EQ(log.LastLineWith(u"a click on"_qs).section(u' ', 1), expected.back());
    }
    EXPECT_THAT(log.LinesWith({u"a click on btnClose"_qs, u"Message: Would"_qs}),
                testing::ElementsAre(expected.back().toStdString(),
                                     "Message: Would you like to show the leader before quitting?",
                                     "Message: Would you like to save the game to resume at a later time?"));
}

// A team board resumed while a team that buzzed in answers a free-response question comes back with the teacher's
// Correct, Incorrect and Reveal Answer in front, as it stood: at one keyboard they are his only way to judge it.
TEST_F(BoardScreenTest, AFreeResponseQuestionResumedWhileATeamAnswersKeepsTheJudgingButtonsInFront) {
    Open(FreshBoard(ActivityKind::TeamBoard, 2));
    Settle();
    RandomSource random(1);
    const BankGameQuestions bank(*workspace_.Course(), random);
    std::optional<QuestionId> freeResponse;
    for (int id = 101; id < 400 && !freeResponse; ++id) {
        if (workspace_.Course()->Bank().Find(QuestionId(id)) && bank.IsFreeResponse({.Id = QuestionId(id)}))
            freeResponse = QuestionId(id);
    }
    ASSERT_TRUE(freeResponse);
    workspace_.CurrentGame->Edit(GamePart::Content)->AsBoard()->Columns[0].Slots[0].Question.Id = *freeResponse;
    ClickSlot(1, 1);
    Settle();
    for (int step = 0; step < 2; ++step) {
        Child<QPushButton>(*screen_, u"btnContinue"_qs).click();
        Settle();
    }
    QTest::mouseClick(&screen_->Strip().TeamButton(1), Qt::LeftButton);
    Settle();
    const auto inFront = [this](const char* name) {
        const auto& button = Child<QPushButton>(*screen_, QString::fromLatin1(name));
        const QWidget* at = screen_->childAt(button.mapTo(screen_.get(), button.rect().center()));
        return button.isVisible() && (at == &button || button.isAncestorOf(at));
    };
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::BuzzedIn);
    ASSERT_TRUE(inFront("btnCorrect"));

    GameState resumed = ReadActivityText(WriteActivityText(workspace_.CurrentGame->State())).Game.value();
    resumed.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    Open(std::move(resumed));
    Settle();
    ASSERT_EQ(screen_->Play().Stage(), BoardStage::BuzzedIn);
    for (const char* name : {"btnCorrect", "btnIncorrect", "btnRevealAnswer"})
        EXPECT_TRUE(inFront(name)) << name;
    Screenshot(*screen_, u"board-free-response-resumed"_qs);
}

// Continue on a question that nobody has answered puts up the teacher's box: the click is logged, as acted, before the
// box asks, whatever he answers, and once only.
class BoardContinueBoxTest : public BoardScreenTest, public testing::WithParamInterface<ActivityKind> {};

TEST_P(BoardContinueBoxTest, AClickOnContinueThatPutsUpABoxIsLoggedBeforeTheBox) {
    const bool graded = GetParam() == ActivityKind::GradedBoard;
    const QString box = graded ? u"No students have answered yet"_qs : u"No teams have buzzed in yet"_qs;
    const DebugLogFile log;
    Open(FreshBoard(GetParam(), 2));
    Settle();
    OpenToBuzzIn(1, 1);
    ExpectMessage(box, u"No"_qs);
    QTest::mouseClick(&screen_->Display().Continue(), Qt::LeftButton);
    Settle();
    const std::string answering = graded ? "while the class answers" : "while the teams buzz in";
    EXPECT_THAT(log.LinesWith({u"a click on btnContinue "_qs + QString::fromStdString(answering), u"Message: "_qs}),
                testing::ElementsAre("Acted Input: a click on btnContinue " + answering + " by frmGame",
                                     testing::StartsWith("Message: " + box.toStdString())));
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardContinueBoxTest,
                         testing::Values(ActivityKind::GradedBoard, ActivityKind::TeamBoard));

// A click on the responders' status beneath a graded question is logged once, by the board, with what became of it:
// the board reads no cell clicked.
TEST_F(BoardScreenTest, AClickOnTheRespondersStatusIsLoggedByTheBoardWithWhatBecameOfIt) {
    const DebugLogFile log;
    GameState graded = FreshBoard(ActivityKind::GradedBoard, 2);
    graded.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    for (int keypad = 1; keypad <= 4; ++keypad) {
        graded.Slots.at(keypad - 1).Student = StudentId(1000 + keypad);
        graded.Teams.at(keypad % 2).Keypads.push_back(keypad);
    }
    BoardScreen& screen = Open(std::move(graded));
    Settle();
    ClickSlot(1, 1);
    Settle();
    for (int step = 0; step < 6 && screen.Play().Stage() != BoardStage::BuzzIn; ++step) {
        QTest::mouseClick(&screen.Display().Continue(), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(screen.Play().Stage(), BoardStage::BuzzIn);
    auto& bar = Child<StatusBar>(Child<QWidget>(screen, u"vseRemoteStatus"_qs), u"StatusBar"_qs);
    ASSERT_TRUE(bar.isVisible());
    const qsizetype before = log.Text().count(u"Input: a click on StatusBar"_qs);
    QTest::mouseClick(bar.findChild<QWidget*>(), Qt::LeftButton, {}, bar.CellRect(2).center());
    EXPECT_EQ(log.Text().count(u"Input: a click on StatusBar"_qs), before + 1);
    EXPECT_EQ(log.LastLineWith(u"Input: a click on StatusBar"_qs).section(u' ', 1),
              u"Refused Input: a click on StatusBar at responder 2 by frmGame, a click on a responder's cell does "
              "nothing in this game"_qs);
}
