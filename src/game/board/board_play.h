#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/board/board_key.h"
#include "game/board/board_stage.h"
#include "game/board/board_view.h"
#include "game/model/clock_holds.h"
#include "game/model/game_options.h"
#include "game/model/menu_entries.h"
#include "game/play/countdown_clock.h"
#include "platform/system/scheduler.h"
#include "responders/answer_press.h"
#include "responders/guide_keys.h"

class GameQuestions;
class Game;
class InputGate;
class RandomSource;
class SoundHandler;
struct Board;
struct BoardSlot;
struct PlayQuestion;

/// What an entry of the board's teacher menu does.
enum class TeacherMenuAction {
    LateSignIn = 1,
    Guide = 2,
    Cancel = 3,
    RespondersStayLit = 4,
    VolumeControls = 5,
    TimedMode = 6,
    EndGame = 7
};
using BoardMenuEntry = MenuEntry<TeacherMenuAction>;

/// The play of a board game, team or graded, apart from its window: the stages of each question, the keys and
/// buzz-ins, judging and scoring, the graded results, the teacher's score adjustment, pause, the computer player and
/// the return to the board. It changes the game and tells its BoardView what to show. Every key, press and click
/// enters through HandleKey, as what it is (BoardKey), and acts by stage; a stage change in progress, the bonus picture
/// and a closed input gate (screen changes, animations, modal steps) hold keys back. The question clock reaching zero
/// is the teacher's advance key, so timed and teacher-driven play share one path.
///
/// Keypad 0 is the keyboard and the mouse; the teacher's keys are those of the teacher's keypad.
class BoardPlay : public QObject {
    Q_OBJECT

public:
    struct Services {
        Game& Played;
        BoardView& View;
        GameQuestions& Questions;
        Scheduler& Time;
        SoundHandler& Sound;
        InputGate& Input;
        RandomSource& Random;
        /// The teacher's keypad now: 0 for the teacher's remote, which the keyboard and mouse stand for.
        std::function<int()> TeacherKeypad = [] { return 0; };
    };
    explicit BoardPlay(Services services, QObject* parent = nullptr);
    ~BoardPlay() override;

    /// How the game came to the board. A resumed game comes back as the game changed last: a question that was
    /// judged counts as played, with its scores; one that had taken answers, a buzz or a wrong answer's cost comes back
    /// to where it stood (answering open, or the team that buzzed choosing), with them kept; one that had taken nothing
    /// is left to be played. Back from a late sign-in, the question that was open comes back to where it stood,
    /// whatever it had taken. A question brought back waits there for the teacher: in timed play it stands paused.
    enum class Opening { New, Resumed, BackFromSignIn };
    /// Brings the board on and starts the question-selection clock when timed. The game must be kept after every
    /// change (the autosave does), since play changes it at every step that a resumed game comes back to.
    void Start(Opening opening);
    /// The game is in play: a board set up is played from its first question, with every place open; one back
    /// from a late sign-in goes on; a finished one is played anew. How the board is to open.
    [[nodiscard]] Opening EnterPlay();
    /// The screen is certainly going: clocks and the computer player stop, and nothing more is shown.
    void Stop();
    /// Closing with a question open: the slot counts as played, and play returns to the board so that the autosave
    /// holds it. A graded question that had taken answers keeps them, as though the teacher had ended it; any other
    /// counts with nobody right.
    void CloseOpenQuestion();
    /// The board closes: its sitting is over, and a question still open counts as played.
    void EndPlay();
    /// Each team's score, from team 1, as the board's end leaves it: a graded question still open that the end counts
    /// (CloseOpenQuestion) is in it, as it is in the session recorded. Whether there is a leader, and who, is read
    /// from these before the end has changed anything, so that a close cancelled leaves the question open.
    [[nodiscard]] std::vector<int> ScoresAtEnd() const;
    /// The board's end is decided, as its leader is shown: a graded question that the end counts (ScoresAtEnd) closes
    /// to answers and is scored now, as the end would score it, so that the leader shown, the game kept beneath the
    /// save question and the session recorded count the same answers, and a close cancelled then goes on with it
    /// scored once. Nothing for any other question: the end decides what a team's counts for.
    void SettleOpenQuestionForTheEnd();
    /// The board leaves for the set-up to sign in a late student, and comes back where it stood. Each question
    /// closed to answers keeps who it asked: a student who signs in now counts in none of its figures.
    void LeaveForLateSignIn();

    // Input. Each says what became of the key: acted, refused with why, or held back (a change of the screen, the
    /// bonus picture or a closed input gate) with why.
    /// One key from any source. A key of the keyboard is read as a responder's where the stage reads it so: the
    /// arrows, Enter and Space always, the digits except while the class buzzes or answers.
    PressResult HandleKey(PressSource source, int keypad, BoardKey key);
    /// A press from the responder hub (or a key read from the keyboard, as keypad 0). Buzzes that arrive together
    /// are taken in the order of their press times. A press that comes while the screen holds keys back (a change
    /// of the screen, an animation) waits and is taken as soon as the screen is free, if the question is still where
    /// it was when it was pressed; otherwise it is refused, which the debug log says. Acted, refused with why, or held
    /// with why.
    PressResult TakePress(const AnswerPress& press);
    /// Why the board would refuse the teacher's key `key` at its stage now, or empty when it takes it. The board's key
    /// handling asks it first, and the teacher's device offers only what it takes, so the two cannot part. While the
    /// scores are adjusted the editor answers for the keys, and every key is taken.
    [[nodiscard]] QString TeacherKeyRefusal(ResponderKey key) const;
    /// Whether the teacher's device may offer `key` now: the board takes it, and Down is offered, as statistics, only
    /// where it steps through them, as on the graded board's status bar; elsewhere Down pauses the board or goes back
    /// to it, which the menu does not offer.
    [[nodiscard]] bool TeacherMenuOffers(ResponderKey key) const;
    /// The teacher's menu of the team game or the graded one, every entry in its one order, so that each keeps its key
    /// (its place): the other mode than the game's, and the other lighting than `respondersStayLit`. An entry that the
    /// board would refuse now is left out with why: no late student can sign in at one keyboard, where the teams play
    /// on their keys and nobody holds a remote, nor once every question is played.
    [[nodiscard]] std::vector<BoardMenuEntry> TeacherMenu(bool respondersStayLit) const;
    /// The teacher's buttons of the board that a key of his does the same as.
    enum class TeacherButton { Continue, Correct, Incorrect, Reveal, Close, AdjustScores };
    /// The key of the teacher's remote, or of the keyboard at one keyboard, that does what `button` does; none where
    /// no key of his does. At the keyboard the digits are the teams' (their buzzers, or the answer of the team that
    /// buzzed in), so a free-response answer is judged with the arrows that its moment leaves free
    /// (KeyboardVerdictKey).
    [[nodiscard]] std::optional<ResponderKey> KeyOfButton(TeacherButton button) const;
    /// What the teacher's number keys do now, as his remote's guide names them: 1 adjusts the scores at the board; with
    /// the scores adjusted, a team's number picks it and then types its score; a free-response answer is judged by 1
    /// to 3; at one keyboard the team that buzzed in answers with the question's choices. Nothing where they do
    /// nothing.
    [[nodiscard]] std::vector<GuideNumberKeys> GuideNumbers() const;
    /// What the teacher's key that goes on (Enter), his arrows, Left and Right, and Up and Down do now, as his remote's
    /// guide names them: drawn from the rule that refuses his keys, so that the guide never says a key does something
    /// the board then refuses, nor that it goes on where it ends a team's turn.
    [[nodiscard]] GuideMoves GuideKeyMoves() const;
    /// Presses waiting for the screen to be free.
    [[nodiscard]] int HeldPresses() const { return static_cast<int>(heldPresses_.size()); }
    /// The close's questions open over the board: the teacher's presses still waiting for the screen were typed for a
    /// moment the box ends, and are refused saying so; the class's are taken now where the board can take them (as
    /// the leader has played, say), so that the game kept or recorded beneath the box holds them, and otherwise keep
    /// their place.
    void SettleHeldPressesForClose();
    /// Whether a key is taken as it comes, rather than held for the end of a change of the screen, an animation or a
    /// box of the teacher's.
    [[nodiscard]] bool TakesKeys() const;
    /// Opens or reviews the slot (column, row from 1), as the teacher's choice of it does; the debug log says why
    /// when it does not.
    void ChooseSlot(int column, int row);
    /// A click on the board button of the slot that the screen reports pressed, and what became of it, told as a
    /// key's is: acted when it changed what the board shows, else refused with why.
    PressResult ClickSlot(int column, int row);
    /// A click on a team's small status button: that team's buzzer while buzzing is open.
    PressResult ClickTeamButton(int team);
    /// An answer (from 1) clicked in the question panel; the mouse press on the panel elsewhere.
    PressResult ClickAnswer(int answer);
    PressResult PressQuestionPanel();
    /// The teacher's advance button.
    PressResult Continue();
    /// The teacher's correct and incorrect buttons of a free-response question, and the reveal button.
    PressResult JudgeByTeacher(bool correct);
    void RevealCorrectAnswer();
    /// A click on the reveal button: refused when no question is open or its answer is on show already.
    PressResult ClickRevealAnswer();
    /// A mouse press on the status strip or the question's captions, or on the screen elsewhere.
    PressResult PressStatusStrip(MouseClick click = MouseClick::Left);

    // Pause.
    [[nodiscard]] bool IsPaused() const { return paused_; }
    [[nodiscard]] int PausedBy() const { return pausedBy_; }
    /// Whether the open question plays timed: as the game is, unless timed play was switched on while it was open.
    /// Its clock and pause were laid out, or not, as it opened; it goes on as it began, also when the game is kept and
    /// brought back, and the next one is timed.
    [[nodiscard]] bool QuestionTimed() const;
    /// Whether a graded question brought back in play that the teacher moves on stands with its answer time, until his
    /// key that goes on (Enter or Right, or the advance button) lets the time run; that key does only that. The class
    /// answers meanwhile.
    [[nodiscard]] bool AnswerTimeWaitsForTeacher() const { return answerTimeWaits_; }
    void PauseGame(PressSource source, int keypad);
    void ResumeGame(PressSource source, int keypad);
    void TogglePause(PressSource source, int keypad);
    /// A click on the pause button, which is the keyboard's and the mouse's (keypad 0): pauses, or ends a pause made
    /// from keypad 0 or, with the teacher's remote at 0, any pause; refused with why for a pause it cannot end.
    PressResult ClickPause();
    /// The teacher menu's switch between timed and teacher-driven play.
    void ToggleTimedMode();
    /// A hold on the game's clocks is taken (a window of the teacher's stands over the game, or the class's responders
    /// are lost) or given back. While any is taken every clock of the game waits (the question's, the
    /// question-selection clock and the early-buzz locks), and each goes on from where it stood once the last is given
    /// back. A graded question's answers are still taken beneath a teacher's window; the team game's buzzes wait for it
    /// to go, since a buzz decides who answers. Holds nest.
    void HoldClocks(ClockHold why, bool held);
    [[nodiscard]] bool AreClocksHeld() const { return clockHolds_.Any(); }
    [[nodiscard]] const ClockHolds& ClocksHeld() const { return clockHolds_; }
    /// Why a student's press is kept while a window of the teacher's stands over the board, to act once it has gone:
    /// in the team game a buzz or a team's answer decides who has the question, so nothing of it is decided beneath
    /// the window, but what the class pressed there is not lost (the earliest buzz wins as the window goes). Empty
    /// where the class's presses act beneath it, as the graded game's answers do.
    [[nodiscard]] QString StudentPressWaitsUnderWindow() const;
    /// Whether the key of the keyboard `virtualKey` is a team's that the board keeps beneath a window of the teacher's,
    /// as it keeps a device's: its buzzer key, or at one keyboard the digit of an answer of the team that buzzed in.
    /// Where the window does not use the key, it is the board's.
    [[nodiscard]] bool TakesKeyboardKeyUnderWindow(int virtualKey) const;

    // Score adjustment, by the teacher only.
    [[nodiscard]] bool IsAdjusting() const { return adjusting_; }
    /// The team whose score is being edited, from 1; 0 while none is picked.
    [[nodiscard]] int AdjustTeam() const { return adjustTeam_; }
    [[nodiscard]] const QString& AdjustText() const { return adjustText_; }
    /// The adjust button: enters the mode on the board between questions, or leaves it; refused with why over a
    /// question.
    PressResult ToggleScoreAdjust();
    /// A click on the adjust button, told as a key's is: refused with why while a question is on, or while the screen
    /// holds keys back.
    PressResult ClickAdjustScores();
    /// Opens the editor over a team's score (a click on its standings entry); refused while the scores are not
    /// adjusted.
    PressResult BeginScoreEdit(int team);
    /// What the editor holds, as the teacher typed it at the keyboard (see ScoreEditTakesKey).
    void SetAdjustText(const QString& text, bool allSelected);
    /// Stores the editor's text as the team's score; false (with a beep) when it is not a plain number in range.
    bool CommitScoreEdit();
    /// Leaves the mode without a change; `stayPaused` keeps timed play held.
    void EndScoreAdjust(bool stayPaused);

    // The computer player.
    void ToggleComputerPlayer();
    [[nodiscard]] bool IsComputerPlaying() const;

    // What the screen shows.
    [[nodiscard]] BoardStage Stage() const;
    [[nodiscard]] bool IsTeamGame() const;
    [[nodiscard]] int Column() const;
    [[nodiscard]] int Row() const;
    /// The team whose turn it is, from 1; 0 for none.
    [[nodiscard]] int Turn() const;
    /// The current question's points: row x 100, doubled for a bonus slot.
    [[nodiscard]] int PointValue() const;
    [[nodiscard]] int SelectedAnswer() const { return selAnswer_; }
    /// The correct answer's place as shown, from 1; 10 while no question or a blank one is open.
    [[nodiscard]] int CorrectAnswer() const;
    [[nodiscard]] bool IsBonusShowing() const { return bonus_.IsActive(); }
    [[nodiscard]] bool IsAnswerShown() const { return answerShown_; }
    /// A team buzzed too early and waits.
    [[nodiscard]] bool IsTeamLocked(int team) const;
    /// What a student's device asks of him while a question of the team game is open: to buzz, to answer for his
    /// team, or to wait for the team that does; beneath a window of the teacher's, once his team's buzz or answer is
    /// kept there, that it is in; nothing outside the team game's open question.
    struct DevicePrompt {
        QString Text;
        bool EnterBuzzes = false;
        int Choices = 0;  ///< The answers he may type.
    };
    [[nodiscard]] std::optional<DevicePrompt> StudentDevicePrompt(int keypad) const;
    /// The share of a given graded question answered right, from the saved responses; nothing before it is given.
    [[nodiscard]] std::optional<int> QuestionPercent(int column, int row) const;
    /// Where the board stands, in the teacher's words, for the log's line on a key or click that did nothing there:
    /// "at the board", "while the teams buzz in", "while Team 2 chooses its answer"…
    [[nodiscard]] QString MomentWords() const;
    /// The clock of the current question and the board's question-selection clock.
    [[nodiscard]] CountdownClock& QuestionClock() { return questClock_; }
    /// Keeps with the game what the clock of the moment has left now, as the game is kept to go on with later: the open
    /// question's, or at the board the time that the team whose turn it is has left to choose.
    void KeepOpenClock() { KeepClockLeft(); }
    [[nodiscard]] CountdownClock& WallClock() { return wallClock_; }

signals:
    /// The stage changed; the screen may follow it.
    void StageChanged(BoardStage stage);
    /// A press that TakePress held has been acted on or refused in the end, as the debug log says: whoever was told it
    /// was held (the device that pressed it) is told this too.
    void HeldPressSettled(const AnswerPress& press, const PressResult& result);

private:
    struct Slot {
        int Column = 0;
        int Row = 0;
        friend bool operator==(const Slot&, const Slot&) = default;
    };
    /// A responder that a sequential or random buzz-in names: its team, and its keypad (0 for a team without one).
    struct Wand {
        int Team = 0;
        int Keypad = 0;
    };

    // Reading the game.
    [[nodiscard]] const Board& TheBoard() const;
    [[nodiscard]] const BoardSlot* CurrentSlot() const;
    [[nodiscard]] const PlayQuestion* Question() const;
    [[nodiscard]] int TeamCount() const;
    [[nodiscard]] bool Timed() const;
    [[nodiscard]] int BuzzMode() const;
    [[nodiscard]] GameMode Mode() const;
    [[nodiscard]] bool IsTeacher(int keypad) const;
    /// Whether `press` is a student's: from a keypad other than the teacher's, or a team's own key at the keyboard
    /// (IsPlayersKeyboardKey). The keyboard's other keys are no student's, whichever number the teacher's remote has.
    [[nodiscard]] bool IsStudentPress(const AnswerPress& press) const;
    /// Whether the key of the keyboard `virtualKey` (the number pad's digits as the row's) is a team's own now.
    [[nodiscard]] bool IsPlayersKeyboardKey(int virtualKey) const;
    /// Whether a student's buzz at the open question is kept, to count once the teacher's window has gone.
    [[nodiscard]] bool HoldsStudentBuzz() const;
    /// The pause strip as the pause and the stage have it, or hidden while not paused, and the pause button's caption.
    void ShowPauseStrip();
    /// Whether the pause button ends the pause that stands: one made from keypad 0, or any while that is the teacher's.
    [[nodiscard]] bool PauseButtonResumes() const;
    [[nodiscard]] bool IsFreeResponse() const;
    [[nodiscard]] int AnswerCount() const;
    [[nodiscard]] int TeamResult(int team) const;
    [[nodiscard]] int TeamsLeft() const;
    [[nodiscard]] int QuestsLeft() const;
    [[nodiscard]] bool InputOpen() const;
    [[nodiscard]] int ComputerTeamsFrom() const;

    // Changing it.
    void SetStage(BoardStage stage);
    void SetSlotStatus(int status);
    void SetTeamResult(int team, int result);
    void SetTurn(int team);
    void SetCurrent(int column, int row);
    void SetGameMode(GameMode mode);
    /// Whether the open question goes on untimed in timed play (the board's OpenUntimed).
    void SetOpenUntimed(bool untimed);
    /// The answer that the team that buzzed in chose, kept with the game until it is checked (0 for none), and shown.
    void SetChosenAnswer(int answer);

    // Showing.
    void Change(ScreenChange change);
    /// Adds a change to those gathered while ShowAtOnce runs.
    void Gather(const ScreenChange& change);
    /// Runs `steps` and shows the changes of the screen that they ask for as one, at once, with no key held back for
    /// it: a question brought back stands where it was left, with none of the stages it is walked through on show or
    /// heard. Their sounds and speech are dropped; only the music that goes on under the stage it stands at plays.
    void ShowAtOnce(const std::function<void()>& steps);
    /// The board's sounds and music, which ShowAtOnce holds back.
    void QueueSound(const QString& name, bool interrupt);
    void PlayMusic(const QString& name, bool loop);
    void ShowQuestion(PanelStatus status, int answers);
    void SetQuestStatus(const QString& text, const QColor& back, const QColor& fore, bool blink);
    void SwapBottom(BottomStrip strip);
    void Speak(const QString& text);

    // The stages of a question.
    void OpenSlot();
    /// Opens the current slot again after a resume or a late sign-in, keeping what it had taken, and brings it on
    /// to the stage it stood at (`left`): buzzing or answering open, or the team that buzzed choosing.
    void ReopenSlot(BoardStage left);
    /// Opens the current slot again after a late sign-in that left it judged (`left`): the correct answer on show,
    /// and its results to come or shown as they stood.
    void ReopenJudged(BoardStage left);
    /// A question brought back stands paused in timed play, until the teacher goes on; a graded one that the teacher
    /// moves on stands with its answer time (AnswerTimeWaitsForTeacher).
    void WaitForTeacher();
    /// The teacher's key that goes on, at a graded question whose answer time stands for him: the time runs from where
    /// it stood.
    PressResult LetAnswerTimeRun();
    /// The teacher's first key after a resume between questions: the time to choose runs from where it stood. Whether
    /// that key ended the wait.
    bool TeacherGoesOn();
    void PlaySlot();
    void ReviewSlot();
    /// The strip's word on the current slot as judged: who won it, all wrong, or the graded percent correct.
    void ShowVerdict();
    /// The change that brings the current slot's question in from the board, its value flying unless it is a bonus.
    [[nodiscard]] ScreenChange SlotOpening(int team, BottomStrip bottom) const;
    void SetQuestionStage(BoardStage stage);
    bool RevealNextAnswer();
    /// Shows the question with its answer marked; refused when it is on show so already.
    PressResult ShowWholeQuestion();
    void CloseQuestionAllWrong(const QString& message);
    void PassTurn();
    void QuestionClockTicked();
    void WallClockTicked();
    void StartWallTimer();
    /// Counts the question clock down from `start`; while the input gate is closed (an animation, a modal step) it
    /// waits, so that no team loses its time to it.
    void RunQuestionClock(int start, CountdownClock::TickUnit unit = CountdownClock::TickUnit::Seconds);
    /// Stops it as play wants, or lets it run on (once the gate opens).
    void StopQuestionClock();
    /// A stage that gives nobody a time of its own: the clock stands at nothing, so that the count of the stage before
    /// (the reading time, the time to buzz in) neither runs on into it, as the end of a pause would let it, nor is kept
    /// with the game as a time left.
    void ClearQuestionClock();
    /// Keeps with the game what the clock of the moment has left (the open question's, or at the board the time to
    /// choose), as it stands still and at each whole second as it runs; nothing for a clock that is whole or not used.
    void KeepClockLeft();
    /// At the board in timed play, the team whose turn it is has a time to choose a question.
    [[nodiscard]] bool ChoosingIsTimed() const;
    void RunOnQuestionClock();
    void GateChanged(bool open);
    /// The question clock may run: the input gate is open and no teacher's box stands.
    [[nodiscard]] bool ClocksMayRun() const;
    /// The question clock waits, or goes on when it was held, as ClocksMayRun says.
    void FollowClockHolds();
    void AdvanceFromClock();
    void EndQuestion();
    /// What the graded game asks before it ends a question that nobody had answered, in words that follow the answers
    /// given beneath the box since.
    [[nodiscard]] QString EndQuestionQuestion() const;
    /// What the team game's End Question asks while no team has buzzed: whether to give more time, or, once a team
    /// has buzzed beneath the box, that it has the question whatever the answer.
    [[nodiscard]] QString MoreTimeQuestion() const;
    /// Rewords that box, while it stands, as the teams buzz beneath it.
    void FollowTheBoxOverTheBuzzing();

    // Keys and buzz-ins.
    /// The keys that the teacher's buttons are taken as: the advance, and the verdicts on a free-response answer.
    static constexpr ResponderKey kContinueKey = ResponderKey::Right;
    static constexpr ResponderKey kCorrectKey = ResponderKey::Key1;
    static constexpr ResponderKey kIncorrectKey = ResponderKey::Key2;
    static constexpr ResponderKey kRevealKey = ResponderKey::Key3;
    /// A key that a click of the teacher's stands for: as HandleKey, but refused where that would hold it back, since
    /// nothing keeps a click for later.
    PressResult ClickKey(PressSource source, int keypad, BoardKey key);
    /// HandleKey's work: what became of the key, or nothing when it is held back.
    std::optional<PressResult> TakeKeyNow(PressSource source, int keypad, const BoardKey& pressed);
    /// The stage's handlers read a key as the responder's key that it is, or none (a key of the keyboard that the
    /// stage does not read as one, or a click), and the answer that it gives, from 0, or -1 for none.
    /// Each handler says what became of the key: acted, refused with why, or Unused where the stage does not use
    /// it.
    PressResult HandleStageKey(PressSource source, int keypad, std::optional<ResponderKey> key, int answer);
    PressResult TeacherKey(PressSource source, std::optional<ResponderKey> key, int answer);
    PressResult StudentKey(PressSource source, int keypad, std::optional<ResponderKey> key, int answer);
    PressResult GradedResponse(int keypad, std::optional<ResponderKey> key, int answer);
    /// Why a student's key `key` (none for a key of the keyboard that is no responder's) does nothing at the stage now:
    /// no question chosen, buzzing or answering not open yet, another team holding the question, or the question
    /// closed. Empty where no better word than the stage's is known.
    [[nodiscard]] QString StudentKeyRefusal(int keypad, std::optional<ResponderKey> key) const;
    /// A buzz of `wand`'s team, from its responder or, with keypad 0, from its key at the keyboard; the buzz's sound
    /// names the keypad, or the team at the keyboard. Acted when the team has the question, or, too early, is locked
    /// out for it.
    PressResult OnBuzzIn(Wand wand);
    /// The buzzer of a press from `source`: at the keyboard, the team numbered `keypad`; else the responder's.
    [[nodiscard]] Wand BuzzerOf(PressSource source, int keypad) const;
    /// The teacher's press asks to close the board (his Esc).
    [[nodiscard]] bool IsCloseRequest(const AnswerPress& press) const;
    /// The teacher's press asks for his menu (his "?").
    [[nodiscard]] bool IsMenuRequest(const AnswerPress& press) const;
    /// Why a press of team `pressing` (0 for none) changes nothing while the team that buzzed in has the question.
    [[nodiscard]] QString BuzzedTeamHolds(int pressing) const;
    void TeamBuzzedIn(int team, bool early);
    void EarlyBuzzTicked(int team);
    PressResult BuzzKeyboardTeam(int team);
    /// The first team whose buzzer is the keyboard's `virtualKey`; 0 for none.
    [[nodiscard]] int TeamOfBuzzerKey(int virtualKey) const;
    Wand NextRandomWand();
    void FlushBuzzes();
    /// Whether a press of one of the team's students waits to be taken.
    [[nodiscard]] bool HoldsPressOfTeam(int team) const;
    /// Takes the press now, or keeps it until the screen is free (held). The debug log says which, and whether a
    /// press taken acted or was refused.
    PressResult TakeOrHold(const AnswerPress& press, BoardStage pressedAt);
    /// What a press may change, to check in the log that a handler said rightly whether it acted.
    struct Footprint {
        int Stage = 0, Column = 0, Row = 0, Changes = 0, Actions = 0, Held = 0;
        bool Adjusting = false, Paused = false, Stopped = false;
        /// The score being typed while adjusting, and whose.
        int AdjustTeam = 0;
        QString AdjustText;
        friend bool operator==(const Footprint&, const Footprint&) = default;
    };
    [[nodiscard]] Footprint FootprintNow() const;
    /// The debug log's word on a key whose handler said acted and changed nothing, or refused and changed the board:
    /// a check of the handlers, not what the key is said to have done.
    void CheckFootprint(const Footprint& before, const PressResult& result) const;
    /// A key that the stage does not use, where no better reason is known: refused with no reason yet, which HandleKey
    /// and Worded give it.
    [[nodiscard]] static PressResult Unused();
    /// `result`, with the stage's reason given to a key refused as Unused.
    [[nodiscard]] PressResult Worded(PressResult result) const;
    void ReplayHeldPresses();
    /// Tells what became of a press held before, unless it is held again.
    void Settle(const AnswerPress& press, const PressResult& result);
    /// Refuses a press held before for `reason`, as the debug log and HeldPressSettled tell it.
    void RefuseHeld(const AnswerPress& press, const QString& reason);
    void StatusBarStepDown();
    /// A command of the responders' status bar that a key gave.
    int ShownStatusBarCommand(StatusBarStep step);

    // Judging and scoring.
    /// `then` runs once the judging is over, after the queued sounds have played.
    void JudgeCorrect(std::function<void()> then = {});
    void JudgeWrong(const QString& message);
    void ChangeTeamScore(int team, int points);
    /// Runs `then` once the queued sounds have played, at once when none are queued. Meanwhile the stage is scoring,
    /// in which keys do nothing.
    void AfterSounds(std::function<void()> then);
    /// Runs `then` once a wrong answer's verdict has been on the strip while the score counted, at once when none
    /// is showing: buzzing opens again meanwhile, but the class first reads why the turn moved.
    void AfterVerdict(std::function<void()> then);
    /// The rest of judging a team wrong, once its sounds have played.
    void ContinueAfterWrong(int team);
    void ScoreGradedQuestion();
    /// The graded points of the current question, to each team's score.
    void AddGradedScores(bool counted);
    /// What the current graded question gives each team, from team 1: nothing for a team none of whose students it
    /// counts, and for every team where the question was not kept.
    [[nodiscard]] std::vector<std::optional<int>> GradedPoints() const;
    /// Whether the end of the board scores the open graded question: one played that took answers, whose results the
    /// teams have not yet been given.
    [[nodiscard]] bool EndScoresOpenQuestion() const;
    void AnimateNextTeam();

    // Who each question asked.
    /// Each question closed to answers that keeps no list of who it asked is given the keypads in the game now.
    void NoteWhoWasAsked();
    /// Drops the lists that name exactly those in the game, as after a late sign-in at which nobody came or left.
    void ForgetNobodyUnasked();

    // Back to the board.
    void ReturnToBoard();
    /// The board has no question left: the game is over, and the graded game's results are recorded.
    void EndIfBoardUsedUp();
    /// A resumed game whose open question was judged: it counts as played, scored once.
    void FinishJudgedQuestion(BoardStage stage);
    PressResult HandleBoardKey(int keypad, std::optional<ResponderKey> key);
    /// ChooseSlot's work.
    PressResult PickSlot(int column, int row);
    [[nodiscard]] int TopSlot(int column) const;

    // Score adjustment and the computer player.
    PressResult ScoreAdjustKey(std::optional<ResponderKey> key, int digit);
    void ComputerTick();
    /// The debug log's word on a key of the computer player's that did not act.
    void LogComputerKey(const PressResult& result);
    [[nodiscard]] Slot ComputerTarget();
    [[nodiscard]] Slot RandomOpenSlot();

    Game& game_;
    BoardView& view_;
    GameQuestions& questions_;
    Scheduler& time_;
    SoundHandler& sound_;
    InputGate& input_;
    RandomSource& random_;
    std::function<int()> teacherKeypad_;

    CountdownClock questClock_;
    CountdownClock wallClock_;
    std::vector<std::unique_ptr<CountdownClock>> earlyClocks_;
    /// Whether the answer clock was started when the team buzzed in, so that checking the answer runs it on.
    bool answerClockArmed_ = false;
    /// Whether the question clock ran when play was paused, and whether the closed input gate holds it.
    bool clockRanBeforePause_ = false;
    bool clockHeldByGate_ = false;
    ClockHolds clockHolds_;
    /// The clocks that a teacher's box stopped, to go on when it goes.
    bool wallHeldByBox_ = false;
    /// A board resumed between questions: the time to choose waits for the teacher's first key.
    bool wallWaitsForTeacher_ = false;
    /// A graded question brought back in play that the teacher moves on: its answer time waits for his key.
    bool answerTimeWaits_ = false;
    std::vector<int> earlyHeldByBox_;
    Timer bonus_;
    Timer busy_;
    qint64 busyUntil_ = 0;
    Timer computer_;
    Timer buzzFlush_;
    std::vector<AnswerPress> pendingBuzzes_;
    /// A press that waits for the screen, with the stage it was pressed in.
    struct HeldPress {
        AnswerPress Press;
        BoardStage Stage;
    };
    std::vector<HeldPress> heldPresses_;
    /// Counts the close's questions asked over the board, so that a replay under way can tell one opened inside it.
    int closeQuestions_ = 0;
    Timer heldRetry_;
    /// Changes of the game, and what keys did that only the screen shows, as a press's footprint counts them for the
    /// handlers' check.
    int gameChanges_ = 0;
    /// What the open question's clock had left in the game as it came in, for the question brought back.
    int clockLeftAtStart_ = 0;
    int shownActions_ = 0;
    /// While the teacher is asked whether to end a graded question that nobody had answered.
    bool askingToEnd_ = false;
    bool askingMoreTime_ = false;
    bool advancePending_ = false;
    /// What waits for the input gate to open again, as an animation ends.
    std::function<void()> afterGate_;

    int stageChanges_ = 0;
    bool stopped_ = false;
    /// Checks, while judging waits for the queued sounds, whether they have played.
    Timer soundWait_;
    /// Until when the last wrong answer's verdict holds the strip, and what shows after it.
    qint64 verdictUntil_ = 0;
    Timer verdict_;
    bool playing_ = false;  ///< The open slot is being played, not reviewed.
    bool resultsShown_ = false;
    bool answerShown_ = false;
    int selAnswer_ = 0;
    BoardPanel panel_ = BoardPanel::None;
    /// The changes of the screen gathered to be shown at once; nothing while they are shown as they come.
    std::optional<ScreenChange> gathered_;
    /// The music that ShowAtOnce plays once its steps have run.
    QString musicAtOnce_;
    BottomStrip bottom_ = BottomStrip::None;

    std::vector<Wand> wandOrder_;
    Wand currentWand_;
    std::vector<int> animTeams_;

    bool paused_ = false;
    int pausedBy_ = 0;
    QString pauseCaption_;  ///< Who paused: "- Paused -" or "Paused by" a keypad.

    bool adjusting_ = false;
    int adjustTeam_ = 0;
    QString adjustText_;
    bool adjustAllSelected_ = false;

    int computerDelay_ = 0;
    Slot computerTarget_;
};

/// The arrow of the keyboard, read as the responders' key, with which the teacher gives the verdict of `button`
/// (Correct, Incorrect or Reveal) on a free-response answer of a team: Up right, Down wrong, Left the correct answer
/// shown. None for another button.
[[nodiscard]] std::optional<ResponderKey> KeyboardVerdictKey(BoardPlay::TeacherButton button);
/// The points of a slot: row x 100, doubled for a bonus.
[[nodiscard]] int SlotPoints(int row, bool bonus);
/// The most characters that the score editor holds.
inline constexpr int kScoreEntryLength = 5;
/// Whether the score editor takes a typed character: not when the number would then pass 9999 in size, unless it
/// types over a selection.
[[nodiscard]] bool ScoreEditTakesKey(const QString& text, QChar typed, bool hasSelection);
/// Whether a character is one that a score is written with, and so one the score editor takes as it is typed: a digit,
/// the minus sign or the point of a fraction (which Enter rounds to a whole number). Any other is refused as typed.
[[nodiscard]] bool IsScoreCharacter(QChar typed);
/// The score an editor's text stands for, rounded halves to even; nothing when the text is not the number written
/// plainly ("7", "-45", ".5"; not "007", "+3", "12a", "0.5") or lies beyond 9999 in size.
[[nodiscard]] std::optional<int> ParseScoreEntry(const QString& text);
/// What the teacher is told of an entry that ParseScoreEntry refuses.
[[nodiscard]] QString ScoreEntryRefusal(const QString& text);
/// The colour of a graded question's percent: red below 60, orange to 74, yellow to 89, green from 90.
[[nodiscard]] QColor PercentColour(int percent);
