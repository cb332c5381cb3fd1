#pragma once

#include <QColor>
#include <QString>

#include "game/board/board_stage.h"
#include "game/play/server_step.h"
#include "questions/display/panel/panel_status.h"

/// The panels that take turns in the game area.
enum class BoardPanel { None = 0, Board = 1, Question = 2 };
/// The strip along the bottom of the game area.
enum class BottomStrip : int { None = 0, Responders = 1, Status = 4 };

/// How a change of what the screen shows moves; the flags add up.
enum ScreenChangeFlag : int {
    ScreenMoveLeft = 0x1,  ///< The new panel enters from the right, the old one leaves to the left.
    ScreenMoveRight = 0x2,
    ScreenMoveUp = 0x4,  ///< The new panel enters from below, the old one leaves at the top.
    ScreenMoveDown = 0x8,
    ScreenPush = 0x10,           ///< The old panel slides out while the new one slides in.
    ScreenCover = 0x20,          ///< The new panel slides in over the old one, which is hidden at the end.
    ScreenUncover = 0x40,        ///< The new panel is put in place at once; the old one slides out above it.
    ScreenOldOut = 0x80,         ///< Only the old panel moves out.
    ScreenNewIn = 0x100,         ///< Only the new panel moves in.
    ScreenFlyButtons = 0x4000,   ///< The category heading and the point value fly to the question's header.
    ScreenCountScore = 0x8000,   ///< A team's small score counts to its new value.
    ScreenSwapBottom = 0x10000,  ///< The bottom strip changes.
    ScreenAtOnce = 0x20000,      ///< Everything stands in its end place at once, with nothing moving.
};

/// The flags that move a panel.
inline constexpr int kScreenMoves = ScreenMoveLeft | ScreenMoveRight | ScreenMoveUp | ScreenMoveDown;

/// The sums of flags that play uses.
inline constexpr int kScreenStartOfPlay = ScreenMoveLeft | ScreenMoveUp | ScreenNewIn;
inline constexpr int kScreenSlotChosen = ScreenMoveLeft | ScreenUncover | ScreenFlyButtons | ScreenSwapBottom;
inline constexpr int kScreenBackToBoard = ScreenMoveRight | ScreenCover | ScreenSwapBottom;

/// Milliseconds that every change of the screen takes; input waits meanwhile.
inline constexpr int kScreenChangeMilliseconds = 1000;

/// One change of what the board screen shows, as the engine decides it. The screen animates it within
/// kScreenChangeMilliseconds; the engine has already changed the game, so a counted score is stored before the
/// count is shown.
struct ScreenChange {
    int Flags = 0;
    BoardPanel New = BoardPanel::None;  ///< Brought to the front at once, whatever the flags.
    BoardPanel Old = BoardPanel::None;  ///< None: the panel on show.
    int Column = 0;                     ///< The slot whose heading and value fly, from 1.
    int Row = 0;
    QString Value;         ///< The value caption the question's header ends with: "400", doubled for a bonus.
    QColor ValueColour;    ///< Its background: the slot's, or the winner's colour when a won slot is reviewed.
    bool FlyValue = true;  ///< False for a bonus slot, whose captions appear only at the end.
    int Team = 0;          ///< The team whose small score counts, from 1.
    int FromScore = 0;     ///< The count runs from here to ToScore.
    int ToScore = 0;
    BottomStrip Bottom = BottomStrip::None;  ///< With ScreenSwapBottom: the strip wanted.
    BottomStrip PreviousBottom = BottomStrip::None;
};

/// What a team's status button shows.
enum class TeamButtonLook { Black = 0, TeamColour = 1 };
/// What the engine asks of the responders' status bar in the graded game.
enum class StatusBarStep {
    Omit,          ///< Shows who has not answered.
    Up,            ///< One face up; returns the face now shown (1 the cells).
    Down,          ///< One face down while the strip shows.
    Shares,        ///< Shows the answer shares (face 2) before the strip rises.
    Reset,         ///< Back to its first face.
    ResetColours,  ///< Every cell back to no answer.
    DrawBoard,     ///< Redraws its board of slots.
};
/// The status bar's faces, as StatusBarStep::Up and the view number them: the cells first, the cells by answer last.
constexpr int kFirstStatusBarFace = 1;
constexpr int kLastStatusBarFace = 3;
/// The token animations of the board.
enum class BoardAnimation { Win, Lose, Final };

/// The window side of the board game: everything the engine decides to show, play or ask goes through here. The
/// engine never touches a widget, and the screen never decides a score or a stage. Every call has a default that
/// does nothing, so that a test implements what it looks at. Calls come on the window thread, from the engine's own
/// handlers; the screen may show windows inside Confirm and OpenTeacherMenu but must not call the engine back from
/// inside another call unless said.
class BoardView {
public:
    virtual ~BoardView() = default;

    /// Every change of panels, flying captions, counted scores and bottom strips.
    virtual void ChangeScreen(const ScreenChange&) {}

    /// The question status line: text, background, text colour, and whether its pointer blinks. Empty text clears it.
    virtual void ShowQuestStatus(const QString&, const QColor&, const QColor&, bool) {}
    /// The small status caption beside the clock.
    virtual void ShowSmallStatus(const QString&) {}
    /// The countdown line while teams may buzz in: the seconds left, or -1 for no count.
    virtual void ShowBuzzInStatus(int) {}
    /// The line while the team whose turn it is chooses: the seconds left, 0 for no count, -1 for the chosen
    /// responder's own prompt.
    virtual void ShowChooseStatus(int) {}
    /// The teacher's advance button: its caption, or hidden for an empty one.
    virtual void ShowContinue(const QString&) {}
    /// The teacher's correct, incorrect and reveal buttons of a free-response question, in place of the advance.
    virtual void ShowVerifyButtons(bool) {}
    /// The pause button of timed play.
    virtual void ShowPauseButton(bool) {}
    /// The pause strip with its text ("- Paused -", "Paused by 7"), or hidden for an empty text.
    virtual void ShowPaused(const QString&) {}
    /// The pause button's caption, which says what a click on it does now ("Pause", or "Resume" while a pause stands),
    /// and whether a click does it: a pause made from a remote other than the teacher's ends only from that remote or
    /// the teacher's.
    virtual void ShowPauseAction(const QString&, bool) {}
    /// The bonus picture in front, centred; or gone.
    virtual void ShowBonus(bool) {}
    /// The question clock and the question-selection clock, whose counts the screen reads from the engine.
    virtual void ShowQuestionClock(bool) {}
    virtual void ShowWallClock(bool) {}
    /// The clock picture in front beside the question clock, while the graded game's reading time runs; it goes with
    /// the question clock.
    virtual void ShowReadingClockPicture() {}

    /// The current question in the question panel, as much of it as the status says, and how many answers show.
    virtual void ShowQuestion(PanelStatus, int) {}
    /// In place of the current question, the notice that the problem asked there was not kept.
    virtual void ShowNotKept() {}
    /// Empties the question panel before a new question is loaded.
    virtual void HideQuestionContent() {}
    /// Marks answer n (from 1) in the colour; a picture answer's caption box takes it for pictures.
    virtual void HighlightAnswer(int, const QColor&) {}
    /// Shows or hides the highlighted answer.
    virtual void ShowHighlight(bool) {}
    /// Hides and disables the answers after a wrong answer, sending the question part back.
    virtual void HideAnswers() {}
    /// The question panel's answer bars off.
    virtual void DisableAnswerBars() {}
    /// Scrolls the question: -1 up a step, 1 down a step, 2 to its end, 0 back to where it was remembered.
    virtual void ScrollQuestion(int) {}

    /// The board highlight moved to a slot (column, row from 1; 0 for none).
    virtual void HighlightSlot(int, int) {}
    /// The line that tells the team whose turn it is to pick a question.
    virtual void ShowPickMessage() {}
    /// The standings and whose turn it is; `final` after the game.
    virtual void RefreshStandings(bool) {}
    /// A team's status button.
    virtual void SetTeamButton(int, TeamButtonLook) {}
    /// A team locked for buzzing early shows the cross instead of its token, until unlocked.
    virtual void ShowTeamLocked(int, bool) {}
    /// The board button of a played slot takes its colours again: the winner's, or the graded percent's band.
    virtual void ShowSlotPlayed(int, int) {}

    /// A graded student's press was taken: keypad, the response (0 taken back, -1 not valid), and whether it
    /// stored, cleared or repeated an answer. The engine has recorded it in the game already; the status bar lights
    /// the cell.
    virtual void ShowStudentInput(int, int, int) {}
    /// A command for the responders' status bar; returns what the command says.
    virtual int StatusBarCommand(StatusBarStep) { return 0; }
    /// Marks the responder of the student that the board picked at random.
    virtual void ShowPickedStudent(int /*keypad*/) {}
    /// The status bar's face now shown, from kFirstStatusBarFace (the cells) to kLastStatusBarFace (the cells by
    /// answer).
    [[nodiscard]] virtual int StatusBarFace() const { return kFirstStatusBarFace; }
    /// Why StatusBarStep::Omit would change nothing the class could see, while it shows already; empty when it
    /// would.
    [[nodiscard]] virtual QString NotAnsweredUnchangedBecause() const { return {}; }

    /// Plays a token animation for a team at full or half size; false when animations are off. While it plays, the
    /// screen keeps the input gate closed, which also holds the question clock.
    virtual bool PlayAnimation(BoardAnimation, int, bool) { return false; }

    /// Asks a Yes/No question with the critical icon; true for Yes.
    virtual bool Confirm(const QString&) { return false; }
    /// While Confirm asks: the question in new words, as what it asks about has changed beneath it.
    virtual void RewordConfirm(const QString&) {}
    /// Tells the teacher something, with OK.
    virtual void Tell(const QString&) {}
    /// The teacher menu: shown, and its chosen action carried out, before it returns.
    virtual void OpenTeacherMenu() {}
    /// The teacher's close key: the screen asks and closes as its close button does. Why it could not ask now, empty
    /// once it asked, whatever the teacher answered.
    virtual QString RequestClose() { return {}; }
    /// The server's responders follow the game; nothing unless they are in use.
    virtual void TellServerResponders(ServerStep) {}
    /// The score adjuster, a window of the teacher's on the board, has opened (true) or gone (false): the program
    /// around the board holds the clocks for it as for his other windows, and the board follows that hold.
    virtual void TeacherWindowBeside(bool) {}
    /// The session's results after each question (nothing for the team game).
    virtual void SaveSession() {}
    /// Play came back to the board after a question: the autosave is written now.
    virtual void WriteAutosave() {}
    /// The board is used up; standings are final.
    virtual void ShowGameOver() {}
    /// The score-adjust prompt, the editor over a team's score (0 hides it), and its text.
    virtual void ShowScoreAdjust(bool, int, const QString&) {}
    /// A refused entry.
    virtual void Beep() {}
    /// What became of the score typed for `team`, in place of the prompt to type it: why it was refused, or how it
    /// was stored where that differs from what was typed. With `team` 0, before a team is picked: why the key picked
    /// none.
    virtual void ShowScoreAdjustNote(int, const QString&) {}
};
