#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "game/flow/lock_keeper.h"
#include "game/model/clock_holds.h"
#include "game/model/game_state.h"
#include "game/model/menu_entries.h"
#include "game/play/countdown_clock.h"
#include "game/play/pace_adjusters.h"
#include "game/play/student_answers.h"
#include "game/play/team_turns.h"
#include "game/tug/standing_call.h"
#include "platform/system/scheduler.h"
#include "questions/display/panel/panel_status.h"
#include "responders/answer_press.h"
#include "responders/guide_keys.h"

class GameQuestions;
class Game;
class ImpromptuQuestions;
class RandomSource;
struct PlayQuestion;

/// The steps of one question of the tug of war.
enum class TugStep {
    Ready = 0,      ///< The question is read; Advance reveals its answers.
    Answering = 2,  ///< The students answer.
    Percent = 3,    ///< Each team's share of right answers.
    Arena = 4,      ///< The rope is pulled.
    Standings = 5,  ///< The best players of each team, after the game.
    Review = 6,     ///< Answering has ended; the correct answer is shown next.
    Paused = 7,
    Winner = 8,
};

/// What the tug of war shows in its game area; `Cleared` nothing, once its end has been shown.
enum class TugPanel { Question, Percent, Arena, Standings, Winner, Cleared };

/// How a finished tug of war came out.
enum class TugEnd {
    Won,
    Draw,
    /// No question was asked: there is nothing to win.
    NothingAsked,
};

/// What ends a tug of war (option 13), by its stored values.
enum class TugVictory { Questions = 0, TimeLimit = 1, Points = 2 };

/// The teacher menu's actions.
enum class TugAction {
    AdjustTime,
    AdjustSpeed,
    ToggleLighting,
    LateSignIn,
    PlayersPerSide,
    Statistics,
    EndGame,
    Close,
    WandGuide,
    AddImpromptu,
    UseSelected,
};

/// An entry of the teacher's menu: its caption, what it does, and why the options or the moment leave it out, if they
/// do. Its key is its place among them all.
using TugMenuItem = MenuEntry<TugAction>;

/// The teacher's adjusters of a game under way, which stand over the game and take the teacher's keys while open.
enum class TugAdjuster { None, Time, Speed };

/// The window side of the tug of war. Every call has a default that does nothing, so that a test implements what it
/// looks at. Calls come from the match's own handlers on the window thread.
class TugView {
public:
    virtual ~TugView() = default;
    /// The current question, as much of it as the status says.
    virtual void ShowQuestion(PanelStatus) {}
    virtual void ShowStatus(const QString&) {}
    /// What the class is told beneath the question in place of answering it, as while no key answers the question
    /// asked; empty tells nothing.
    virtual void ShowNotice(const QString&) {}
    /// The line above the question: "Question 3 of 10", or empty.
    virtual void ShowCount(const QString&) {}
    virtual void ShowAdvanceCaption(const QString&) {}
    virtual void ShowQuestionClock(bool) {}
    virtual void ShowPanel(TugPanel) {}
    /// Percent right of the left and right team.
    virtual void ShowPercent(int, int) {}
    /// The pull from one rope position to another; the screen calls `PullShown` once it has been shown.
    virtual void ShowPull(double, double) {}
    /// Questions won by each team, and the rope.
    virtual void ShowScoreBoard(int, int, double) {}
    virtual void ShowStandings(const QStringList&, const QStringList&) {}
    /// The end's picture: the winning team, 1 left or 2 right; on a draw each team in turn under "Draw"; 0 with
    /// neither when no question was asked, which names no winner.
    virtual void ShowWinner(int /*team*/, TugEnd) {}
    /// What the match made of a student's answer key, which it has recorded already: the keypad, the answer (0 taken
    /// back) and whether it was taken.
    virtual void ShowAnswer(int, int, const AnswerTaken&) {}
    virtual void PlayVoice(const QString&) {}
    /// Reads the current question aloud when the game has speech on: its text, its answers, or both.
    virtual void SpeakQuestion(bool /*text*/, bool /*answers*/) {}
    /// The faces of the status bar beneath the question: its cells, the share of each answer, the cells by answer.
    /// Turns one face on (`down`) or back; false when there is none that way.
    virtual bool TurnStatusFace(bool /*down*/) { return false; }
    /// Whether the status bar shows its first face, the cells.
    virtual bool StatusShowsCells() { return true; }
    /// Whether the status bar shows its last face, past which Down turns no further.
    virtual bool StatusShowsLastFace() { return false; }
    /// Scrolls the question on show a step down or up, for a question too long for its panel; false when it did not
    /// move.
    virtual bool ScrollQuestion(bool /*down*/) { return false; }
    /// Whether ScrollQuestion would move the question that way now.
    virtual bool CanScrollQuestion(bool /*down*/) { return false; }
    /// Marks the players who have not answered yet and shows how many, for a while, or again for its whole while when
    /// it shows already; why not when that would change nothing, empty when it marked them.
    virtual QString ShowUnanswered() { return {}; }
    virtual bool AskTopPlayers() { return false; }
    virtual void Message(const QString&) {}
    virtual void SaveSession() {}
    /// The statistics menu; true when the teacher opened a question of it again for review.
    virtual bool ShowStatistics() { return false; }
    /// The screen closes.
    virtual void Unload() {}

    // The teacher's menu and what it opens.
    /// Shows the menu's items; the chosen one's place from 1, 0 for none.
    virtual int ShowMenu(const std::vector<TugMenuItem>&) { return 0; }
    /// Whether the responders stay lit after an answer, rather than flash; and the teacher's change of it.
    virtual bool RespondersStayLit() { return false; }
    virtual void SetRespondersStayLit(bool) {}
    /// Asks a whole number, offering `current`; nothing when the screen cannot ask.
    virtual std::optional<int> AskNumber(const QString&, int /*current*/) { return std::nullopt; }
    /// The sides were made again: the screen lays out the players' cells anew.
    virtual void ShowSides() {}
    virtual void ShowGuide() {}
    /// The menu of the kinds of impromptu question; the one chosen, or 0.
    virtual int ShowImpromptuMenu() { return 0; }
    /// The teacher asked to end the game: the screen asks whether to keep it, and ends it by `EndByTeacher`.
    virtual void RequestClose() {}
    /// The adjuster in front now, or None once both have closed; the other stays open behind it.
    virtual void ShowAdjuster(TugAdjuster) {}
    /// Whether the class is locked out, its answers refused, while the teacher adjusts the game: the screen says so.
    virtual void ShowLocked(bool) {}
    /// The adjusters, windows of the teacher's on the screen, have opened (true) or gone (false): the program around
    /// the screen holds the clocks for them as for his other windows, and the match follows that hold.
    virtual void TeacherWindowBeside(bool) {}
};

/// The play of a tug of war apart from its window: the steps of each question, the keys, the rope and the points,
/// the game-over test, the winner and the standings. Team 1 pulls to the left (rope -1), team 2 to the right (+1).
/// One decisive question moves the rope by 1 / option 36; a team that brings it to its end scores a point, and the
/// rope returns to the middle when the next question starts. Keypad `TeacherKeypad` is the teacher: Right advances, "?"
/// opens the teacher's menu, Upper Left asks to close, Down pauses answering and, with Up, turns the status bar's
/// faces; Up brings answering back once the cells show again. While the class answers, Enter and Minus mark the players
/// who have not answered. The adjusters that the menu opens lock the class out through the workspace's locks.
/// Every key, answer and teacher's step comes back as a PressResult, refused with why where it did nothing.
/// While any hold is taken on its clocks (`HoldClocks`: a teacher's window over the screen, the responders lost) no
/// clock or timed step of the match runs and nothing is decided: the class's answers to an open question still count,
/// and the steps go on from where they stood once the last hold is given back. The end counts only the questions
/// asked, those whose answering opened.
class TugMatch : public QObject {
    Q_OBJECT

public:
    struct Services {
        Game& Played;
        TugView& View;
        GameQuestions& Questions;
        Scheduler& Time;
        RandomSource& Random;
        /// The workspace's: the adjusters lock the class's answers out, and the game's clocks, through it.
        LockKeeper& Locks;
        std::function<int()> TeacherKeypad = [] { return 0; };
        /// A student's name by keypad, for the standings.
        std::function<QString(int)> StudentName = [](int) { return QString(); };
    };
    explicit TugMatch(Services services, QObject* parent = nullptr);
    ~TugMatch() override;

    /// The game is in play: a match set up, or back from a late sign-in.
    void EnterPlay();
    /// Whether the game comes back to where it stood, back from a late sign-in or taken up again after a kill or a
    /// keep, rather than beginning: it then takes up the teacher's own questions that it kept.
    [[nodiscard]] bool TakesUpWhereItStood() const;
    /// Starts or resumes: a game at question 0 starts at 1, the rope keeps its place unless it is at an end. A game
    /// taken up again (after a kill, or kept and reopened) stands where it came back, its clocks and timed steps held,
    /// until the teacher's first key to the game.
    void Start();
    /// The screen is going: clocks and timers stop.
    void Stop();

    /// A key of `keypad`: the teacher's go to the menu, to the adjuster in front, or to the step; the students' are
    /// their answers. Refused with why where it did nothing.
    PressResult HandleKey(int keypad, ResponderKey key);
    /// Whether the teacher's key would be acted on now, as HandleKey would take it from the teacher's keypad: why not,
    /// or empty. It changes nothing, so that what the teacher is offered (his device's menu) is what the match takes.
    [[nodiscard]] QString TeacherKeyRefusal(ResponderKey key) const;
    /// What the teacher's keys do at the match's step, for the guide that he opens from the menu: what each key that
    /// the match takes does once the guide has gone, none that it would refuse; and whether a player's answer counts
    /// meanwhile.
    [[nodiscard]] GuideLines GuideLinesNow() const;
    /// The pull has been shown: Advance follows shortly.
    void PullShown();
    /// The teacher ended the game (close confirmed, "End Game"). A game `kept` to go on with later is not over: after
    /// the arena it closes without naming a winner or showing the standings. Any other ends at the last question asked,
    /// which its end shows and counts: one ended while its question is only read goes back to the question before it.
    /// Refused once the game is over.
    PressResult EndByTeacher(bool kept = false);

    /// Takes (`held`) or gives back a hold on the match's clocks, counted for each reason: while any stands the
    /// question's clock, the time limit and the timed steps stand still, and a student's answer opens no answering.
    void HoldClocks(ClockHold why, bool held);
    /// Whether a window of the teacher's or lost responders hold the clocks; a match taken up again that waits for
    /// the teacher to go on is not held so, though its clocks stand.
    [[nodiscard]] bool ClocksHeld() const {
        return holds_.Has(ClockHold::TeacherWindow) || holds_.Has(ClockHold::RespondersLost);
    }
    /// Whether the question stands with every answer on screen, before answering opens.
    [[nodiscard]] bool AnswersAllShown() const;
    /// Whether a student's answer would open answering now and count: every answer is on screen (Get Set) and nothing
    /// holds the game.
    [[nodiscard]] bool InvitesAnswers() const { return AnswersAllShown() && !ClocksHeld(); }
    /// Whether a student's answer would count now: the class answers, or is invited to, and no adjuster of the
    /// teacher's locks its answers out.
    [[nodiscard]] bool TakesAnswers() const;
    /// The choices of the current question that a student's digit may answer with; 0 for none, as for a question of
    /// the bank that has no answers, which takes no key.
    [[nodiscard]] int AnswerCount() const;
    /// The questions asked so far, in order from the first: those whose answering opened, or that have an answer where
    /// the match came back to play. While a finished game's question is looked back on, those asked before it was.
    [[nodiscard]] int QuestionsAsked() const;
    /// The place of the question asked whose answering has not closed, 0 when none. Its answers so far are no result
    /// yet.
    [[nodiscard]] int PlaceStillOpen() const;
    /// Opens a question of the finished game again (from the statistics menu).
    void ShowSpecificQuestion(int number);
    /// The time-limit adjuster's answer: the game's remaining time restarts, unless it is 0.
    void SetTimeLeft(int seconds);

    /// Opens the teacher's menu through the view and acts on its choice. The clocks stand while the menu and the
    /// windows it opens stand over the game, and the class's answers to an open question still count.
    void OpenMenu();
    /// One item of the menu, as chosen from it.
    void RunMenuAction(TugAction action);
    [[nodiscard]] TimeAdjuster& TimeAdjust() { return timeAdjust_; }
    [[nodiscard]] SpeedAdjuster& SpeedAdjust() { return speedAdjust_; }
    [[nodiscard]] const TimeAdjuster& TimeAdjust() const { return timeAdjust_; }
    [[nodiscard]] const SpeedAdjuster& SpeedAdjust() const { return speedAdjust_; }
    /// The adjuster that takes the teacher's keys now: the one opened last of those open.
    [[nodiscard]] TugAdjuster FrontAdjuster() const;
    /// Simulated answers, for trying the game without a class: one signed-in keypad every 100 ms answers while the
    /// class answers, the left team right as often as a share drawn for each round, the right team the rest.
    void StartAutoplay();
    [[nodiscard]] bool IsAutoplaying() const { return autoplay_.IsActive(); }

    /// The teacher's menu: every entry in its place, with why the options or the moment leave some out now.
    [[nodiscard]] std::vector<TugMenuItem> BuildMenu(bool respondersStayLit) const;

    /// The teacher's own questions, asked between the selected ones; the game runs without them too.
    void SetImpromptu(ImpromptuQuestions* impromptu) { impromptu_ = impromptu; }
    /// Impromptu questions began or ended: the question now in play is read. Those included in the game on the way
    /// stand just before the question play goes on with. Taken up with the game as Start brings them back, they come
    /// back to the step they stood at instead.
    void ImpromptuModeChanged();

    [[nodiscard]] TugStep Step() const { return step_; }
    [[nodiscard]] TugVictory Victory() const;
    [[nodiscard]] double Rope() const;
    /// The game has come to its end: its winner, or that nobody won, is shown or has been.
    [[nodiscard]] bool IsOver() const { return gameOver_; }
    /// The teacher kept the game to go on with later: it closes after the arena of the question it stands at, and
    /// is not over, as the resumed game goes on from there.
    [[nodiscard]] bool IsKept() const { return keptForLater_; }
    /// Whether the teacher has ended the game, not to be kept, and its end still plays out towards the winner.
    [[nodiscard]] bool EndingByTheTeacher() const { return endedByTeacher_ && !keptForLater_ && !gameOver_; }
    [[nodiscard]] bool TimeIsUp() const { return timeIsUp_; }
    /// The share (0 to 1) of a team's signed-in responders that answered question `index` right; 0 for a place whose
    /// problem was not kept, which no team wins.
    [[nodiscard]] double TeamFraction(int team, int index) const;
    /// 1 left, 2 right, 0 a draw.
    [[nodiscard]] int DecideWinner() const;
    [[nodiscard]] bool IsGameOver() const;
    /// The question that the next question's Ready step will show, as far as is known while the rope is pulled; null
    /// when the game ends there, or an impromptu question comes.
    [[nodiscard]] const PlayQuestion* Upcoming() const;
    /// Questions won by the left and right team up to the highest answered one.
    [[nodiscard]] std::pair<int, int> QuestionsWon(int upTo) const;
    /// A team's standings lines, best first, at most five.
    [[nodiscard]] QStringList StandingsLines(int team) const;
    /// A responder's percent right over the questions asked, leaving out places whose problem was not kept, and the
    /// current question while it was only read.
    [[nodiscard]] double ResponderPercent(int keypad) const;
    [[nodiscard]] CountdownClock& QuestionClock() { return clock_; }
    [[nodiscard]] CountdownClock& TimeLimit() { return total_; }
    /// Whether every player at the keyboard has answered the current question.
    [[nodiscard]] bool AllAnswered() const;
    /// Whether the question on show has no answers to choose from, so that no key answers it.
    [[nodiscard]] bool NothingToChoose() const;

    /// Whether the two teams share one keyboard (option 16 at 1), and so take turns.
    [[nodiscard]] bool SharesOneKeyboard() const { return KeyboardMode(); }
    /// Whose turn it is at the shared keyboard. The first question's starting team is drawn, each question starts
    /// with the other, and option 38 gives the order.
    [[nodiscard]] const TeamTurns& Turns() const { return turns_; }
    /// The teacher gives the turn to team 1 (left) or 2 (right), refused with why where the order leaves no choice.
    PressResult GiveTurn(int team);
    /// Whether a digit of team `team`'s keys (1 left, 2 right) would take the turn now that neither side has it, as
    /// where the teacher gives the turns and has not yet: the class may answer, and the side has a player still to.
    [[nodiscard]] bool SideMayTakeTheTurn(int team) const;
    /// Whether the keyboard's Left and Right arrows give the turn now: while a question is read or answered. Past
    /// that the Right arrow is the teacher's key that goes on.
    [[nodiscard]] bool ArrowsGiveTurn() const;
    /// Why the teacher gives neither side the turn at this keyboard, whatever the step; empty where the order lets him.
    [[nodiscard]] QString TurnRefusal() const;
    /// A digit pressed on team 1's (left) or team 2's (right) keys of the shared keyboard: the answer of that team's
    /// player whose turn it is, or of the player at `correcting` whose answer the teacher corrects (0 for none). A
    /// key never answers for a player of the other team. Refused with why where it answered nothing.
    PressResult TeamKey(int team, int digit, int correcting);
    /// The sides are made again, of `left` and `right` players (from 1 to 24), from the signed-in responders; the
    /// turns start afresh over them, with the team that started this question, as a turn kept from the old sides
    /// would give a side's key to a player of the other.
    void SetSides(int left, int right);
    /// The game leaves for the set-up to sign in a late student, and comes back where it stood: a question whose class
    /// answered, or whose answering the teacher had paused, is answered on with the clock where it stood, a question
    /// of the teacher's own as much as one of the game's.
    void LeaveForLateSignIn();

signals:
    void StepChanged(TugStep step);

private:
    void Enter(TugStep step);
    void EnterReady();
    void EnterAnswering();
    /// Answering opens again where the match left it for a late sign-in: the answers given kept, the clock where it
    /// stood, and paused where the teacher had paused it.
    void ComeBackAnswering(const TugPlay::LeftAnswering& left);
    /// A match that comes back takes up the teacher's own question that its game kept, not yet over: answered on where
    /// it left for a late sign-in while the class answered, else at its Get Ready with the answers it had, its
    /// capture or made problem kept, to be asked again.
    void ComeBackToOwnQuestion(const TugPlay::LeftAnswering& left);
    /// The header over a question at its Get Ready: its place among the game's, or that it is the teacher's own.
    [[nodiscard]] QString ReadyHeader() const;
    void EnterPercent();
    void EnterArena();
    /// The teacher goes on with a game taken up again: its clocks run from where they stand.
    void TeacherGoesOn();
    void EnterReview();
    void EnterWinner();
    /// What the class is told beneath the question while it answers: how to answer one that shows no choices.
    [[nodiscard]] QString AnsweringNotice() const;
    /// The teacher's key in the step the match stands at, once the menu, the adjusters and Close have passed it by.
    PressResult TeacherKey(ResponderKey key);
    /// Whether Down and Up turn the faces of the status bar in this step.
    [[nodiscard]] bool FacesTurn() const;
    /// A student's key: their answer to the question asked, refused with why where it is not taken.
    PressResult StudentKey(int keypad, ResponderKey key);
    void OpenAnsweringForAnswer(ResponderKey key);
    void RevealNextAnswer();
    /// Shows the current question at a display status; a free-response question's only answer is its correct one,
    /// so it stays hidden until the correct answer is shown.
    void ShowQuestion(PanelStatus status);
    /// The review's correct answer, marked on the question and on screen.
    void ShowCorrectAnswer();
    void AfterArena();
    void NextQuestion();
    void EndOfGame();
    void EndingTick();
    void PullRope();
    void UpdateScoreBoard();
    /// The teacher's Advance, as a clock or a timed step gives it: the log says why where it did nothing.
    void Advance();
    /// The answering clock ran out.
    void AnswerTimeUp();
    /// Starts the question's clock, or for answering that comes back goes on from the count it had; one started under
    /// a hold on the clocks stands until the last is given back.
    void StartClock(int start, CountdownClock::Direction direction, CountdownClock::TickUnit unit);
    /// Stands a clock that runs while a hold is taken, marking it in `standing` to run on once the last is given back.
    void StandWhileHeld(CountdownClock& clock, bool& standing);
    /// The end cuts short the answering of an impromptu question (open or paused): it closes, the class told so, and
    /// then joins the game with the class's answers as its review would have had it join.
    void FinishImpromptuCutShort();
    /// Ends the impromptu question on show; one that the teacher includes counts as asked at its place, which is kept
    /// among the places of the teacher's own questions.
    void FinishImpromptu();
    /// Whether the place, from 1, was taken by a question of the teacher's own that he included.
    [[nodiscard]] bool IsImpromptuPlace(int place) const;
    /// The game ends at the last question asked, which the header shows: one ended at a question's Get Ready goes back
    /// to the question before it.
    void EndAtLastAsked();
    /// Takes back, in every version, the answers and the shown answer that the place on show came with from an
    /// earlier lesson: it has not been asked in this game. For a place the match moves on to, never for one it came
    /// back to.
    void ForgetWhatThePlaceCameWith();
    /// Shows the header and keeps what it says.
    void ShowCount(const QString& text);
    /// The review's line over the question, as the status bar's face stands.
    void ShowReviewPrompt();
    /// The question in play counts among those asked, and the game keeps it as the last asked, which the recorded
    /// session holds as the end's count does. Not for a question looked back on.
    void MarkCurrentAsked();
    /// The match's end is decided: the game keeps it, so that one taken up from here comes back to it.
    void MarkOver();
    /// Whether any question was asked, of the game's own or an impromptu one.
    [[nodiscard]] bool AnythingAsked() const;
    /// Whether the game has a question for its session to hold: one of its own asked, or an impromptu one that the
    /// teacher included in it.
    [[nodiscard]] bool AnythingToRecord() const;
    /// Whether the question in play came to its review: its answering closed there rather than being cut short.
    [[nodiscard]] bool CurrentReviewed() const;
    void AutoplayTick();
    void AskPlayersPerSide();
    /// The game stands still, and takes no answers, while an adjuster is open.
    void OpenAdjuster(TugAdjuster adjuster);
    void CloseAdjusters();
    /// The teacher's key goes to the adjuster in front, which tells why it refused it; nothing when none is open.
    std::optional<QString> AdjusterTakesKey(ResponderKey key);

    [[nodiscard]] bool Timed() const;
    [[nodiscard]] bool InImpromptu() const;
    [[nodiscard]] bool KeyboardMode() const;
    [[nodiscard]] int QuestionCount() const;
    [[nodiscard]] int CurrentIndex() const;
    /// The place of question `index` among the teacher's own questions.
    [[nodiscard]] int SelectedPlace(int index) const;
    [[nodiscard]] const PlayQuestion* QuestionAt(int index) const;
    /// The team's share of right answers to `question`: at the game's `place` (from 1), each answer read under the
    /// version it was given to and judged by that version's question; `place` 0 reads an impromptu question alone.
    [[nodiscard]] double FractionOf(int team, const PlayQuestion* question, int place) const;
    /// Whether the question at `index` was put to the class in any version: answered, or its answer shown. Its answers
    /// stay under the version each was given in, where the shares, the statistics and the session read each of them.
    [[nodiscard]] bool PlayedAt(int index) const;
    [[nodiscard]] int HighestAnswered() const;
    /// The last place whose question counts for the score board and the winner: the highest answered, never past the
    /// place the game stands at.
    [[nodiscard]] int LastCounted() const;
    void SetCurrentIndex(int index);
    void EditCurrent(const std::function<void(PlayQuestion&)>& change);

    void ResetTurns();
    void RestartTurns();
    [[nodiscard]] std::pair<int, int> TeamSizes() const;

    Game& game_;
    TugView& view_;
    GameQuestions& questions_;
    Scheduler& time_;
    RandomSource& random_;
    LockKeeper& locks_;
    std::function<int()> teacherKeypad_;
    std::function<QString(int)> studentName_;

    CountdownClock clock_;
    CountdownClock total_;
    StandingCall percent_;
    StandingCall delay_;
    StandingCall ending_;
    Timer autoplay_;
    ClockHolds holds_;
    /// The clocks that a hold stood still, to run on once the last is given back.
    bool heldQuestionClock_ = false;
    bool heldTimeLimit_ = false;
    /// Where answering stood as the match left it, while it opens again there.
    std::optional<TugPlay::LeftAnswering> comingBack_;
    int autoplayAccuracy_ = 0;
    int autoplayKeypad_ = 0;
    TugStep step_ = TugStep::Ready;
    bool askingTopPlayers_ = false;
    bool started_ = false;
    bool stopped_ = false;
    /// Taken up again, the match holds its clocks until the teacher goes on.
    bool waitingForTeacher_ = false;
    /// The game came into play back from a late sign-in (EnterPlay), which it goes on from as the sign-in left it.
    bool backFromSignIn_ = false;
    bool timeIsUp_ = false;
    bool endedByTeacher_ = false;
    bool keptForLater_ = false;
    bool gameOver_ = false;
    bool reviewing_ = false;
    /// Where the match stood, and the header it showed, before a question was looked back on: the review gives them
    /// back when it closes.
    int placeBeforeReview_ = 0;
    bool askedBeforeReview_ = false;
    QString countBeforeReview_;
    /// The header last shown.
    QString countShown_;
    bool statisticsShown_ = false;
    /// The current question was opened for answers, so it counts among those asked.
    bool currentAsked_ = false;
    /// The place at which the match came back to play: the answers it came with there were given to its question.
    int cameBackTo_ = 0;
    /// An impromptu question was opened for answers this game.
    bool impromptuAsked_ = false;
    bool ropeResetPending_ = false;
    bool drawSecondPending_ = false;
    double lastRope_ = 0;
    ImpromptuQuestions* impromptu_ = nullptr;
    bool impromptuPulled_ = false;
    /// The impromptu question in play has come to its review.
    bool impromptuReviewed_ = false;
    TeamTurns turns_;
    /// The teacher's own questions are being taken up with the game: their mode coming back reads nothing afresh.
    bool takingUpOwn_ = false;
    TimeAdjuster timeAdjust_;
    SpeedAdjuster speedAdjust_;
    bool timeOpen_ = false;
    bool speedOpen_ = false;
    TugAdjuster front_ = TugAdjuster::None;
    GameLock adjusterLock_;
};

/// Halves to the even whole number, as every percent of the game is rounded.
[[nodiscard]] int RoundHalfEven(double value);
