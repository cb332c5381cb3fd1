#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "game/flow/lock_keeper.h"
#include "game/model/clock_holds.h"
#include "game/model/game_options.h"
#include "game/model/menu_entries.h"
#include "game/play/countdown_clock.h"
#include "game/play/server_step.h"
#include "game/play/student_answers.h"
#include "game/race/race_rules.h"
#include "platform/system/scheduler.h"
#include "questions/display/panel/panel_status.h"
#include "responders/answer_press.h"
#include "responders/guide_keys.h"

class GameQuestions;
class Game;
class RandomSource;

/// What an item of the race's teacher menu does.
enum class RaceMenuAction {
    AdjustTime = 1,
    AdjustSpeed = 2,
    StayLit = 5,
    Close = 6,
    LateSignIn = 7,
    Volume = 8,
    EndRace = 9,
    Statistics = 10,
    Guide = 11
};

/// An item of the teacher menu: its caption, what it does, and why the options leave it out, if they do. Its key is its
/// place among them all.
using RaceMenuItem = MenuEntry<RaceMenuAction>;

/// One race between two questions, as the race scene is to play it.
struct RaceRun {
    struct Car {
        int Token = 0;       ///< The team's car.
        double From = 0;     ///< Where it stood after the last run, as a fraction of the race.
        double To = 0;       ///< Where it stands now.
        int AverageMph = 0;  ///< Its average speed so far, as shown.
        int QuestionMph = 0;
        friend bool operator==(const Car&, const Car&) = default;
    };
    int HazardTeam = 0;  ///< The team hit by a hazard, from 1; 0 for none.
    double HazardLoss = 0;
    std::vector<Car> Cars;
    bool Caution = false;  ///< The race is ending: the caution flag shows first.
    int Laps = 0;
    int Questions = 0;
};

/// The racing game apart from its window: the steps of each question, the step timer and the race clock, the speeds,
/// distances, ranks and hazards, the end of the race, the teacher's keys and menu. It changes the game and asks the
/// screen, through `Calls`, to show what it decides; a run of the race is handed to the screen, which reports when it
/// is over, so nothing here waits. Every key and press enters through `TakePress`, the two hidden keys of the keyboard
/// through `TakeHiddenKey`, and each comes back as what the race made of it.
///
/// Keypad 0 is the keyboard and the mouse, whose keys arrive as the remote's; the teacher's keys are those of the
/// teacher's keypad. While any hold is taken on its clocks (`HoldClocks`), neither the step's clock nor the race's
/// runs; the race's teacher menu and every window it opens, and the question of more time, lock the class's answers
/// too, which the screen shows ("LOCKED").
class RaceCycle : public QObject {
    Q_OBJECT

public:
    /// The steps of one question; NotStarted until the first question is shown. The log writes their numbers.
    enum Step : int { NotStarted = 0, GetReady = 1, GetSet = 2, Answering = 3, Closed = 4, AnswerShown = 5 };

    /// What the cycle asks of the screen. Empty ones are skipped.
    struct Calls {
        /// The question on the panel, as much of it as the status says.
        std::function<void(PanelStatus status)> ShowQuestion;
        /// The right answer highlighted among the shown ones.
        std::function<void(int correct)> MarkCorrectAnswer;
        std::function<void(bool shown)> ShowQuestionFrame;
        /// The step's name (empty keeps the one shown) and the traffic light.
        std::function<void(const QString& step, bool green)> ShowStep;
        /// What the class is told beneath the question in place of answering it, as while no key answers the
        /// question asked; empty tells nothing.
        std::function<void(const QString& text)> ShowNotice;
        /// The speed a right answer earns now, in mph; 0 hides it.
        std::function<void(int mph)> ShowSpeed;
        std::function<void(const QString& text)> ShowQuestionCount;
        std::function<void(const QString& text)> ShowRaceTime;
        /// The "LOCKED" label in place of the step's name.
        std::function<void(bool locked)> ShowLock;
        /// The caution flag on the screen, from the teacher's key that sets it until the run after the question.
        std::function<void(bool shown)> ShowCaution;
        /// Shows what the cycle made of a student's answer key (0 taken back), which it has recorded already.
        std::function<void(int keypad, int answer, const AnswerTaken& taken)> ShowAnswer;
        /// The status bar's steps: the omit status, the face up or down, back to the cells; the face now.
        std::function<void()> ShowOmitStatus;
        /// Why marking who has not answered would change nothing that the class sees now; empty when it would.
        std::function<QString()> OmitStatusUnchangedBecause;
        std::function<void(bool down)> TurnBottom;
        std::function<void(bool showCells)> ResetBottom;
        std::function<int()> CurrentBottom;
        /// Marks the responder of the student picked at random.
        std::function<void(int keypad)> ShowPicked;
        /// The strip marks who answered the question shown, while a finished race's question is looked back on.
        std::function<void(bool shown)> ShowAnswered;
        std::function<void(const QString& text)> Speak;
        std::function<void(int step)> ScrollQuestion;
        /// Whether a step of ScrollQuestion, -1 up or 1 down, would move the question shown now.
        std::function<bool(int step)> CanScrollQuestion;
        /// Plays one race; `done` runs once it is over, or once the scene gave up.
        std::function<void(const RaceRun& run, std::function<void()> done)> RunRace;
        /// "Fewer than 3/4 ..." asked; true for Yes (more time).
        std::function<bool()> GiveMoreTime;
        /// The track as the race's last run left it, in place of the question, once the race is over.
        std::function<void()> ShowFinish;
        /// The game statistics menu, modal; true when a question was opened for review from it.
        std::function<bool()> ShowStatistics;
        std::function<int(const std::vector<RaceMenuItem>& items)> ShowMenu;
        std::function<void()> ShowTimeAdjust;
        std::function<void()> ShowSpeedAdjust;
        std::function<void()> OpenVolumeControls;
        std::function<void()> ShowGuide;
        /// Shows or hides the on-screen remote; false, doing nothing, where there is none to show.
        std::function<bool()> ShowOnScreenRemote;
        std::function<bool()> StayLit;
        std::function<void(bool stayLit)> SetStayLit;
        /// Writes the session's results.
        std::function<void()> SaveSession;
        /// The screen is to close (the close button, the end of the race, a late sign-in).
        std::function<void()> Close;
        /// The responder server's question steps: a new question, answering open, answering closed.
        std::function<void(ServerStep step)> TellServer;
        std::function<void(const QString& line)> Log;
    };

    struct Services {
        Game& Played;
        Scheduler& Time;
        GameQuestions& Questions;
        RandomSource& Random;
        LockKeeper& Locks;
        std::function<int()> TeacherKeypad = [] { return 0; };
    };

    RaceCycle(Services services, Calls calls, QObject* parent = nullptr);
    ~RaceCycle() override;

    /// The game is in play: a race set up, back from a late sign-in, or played again after it ended (but for a review
    /// of its session, which stays as it was recorded).
    void EnterPlay(bool reviewed);
    /// The race closes: its sitting is over.
    void EndPlay();
    /// The race ends midway, not kept: a question still open for answers closes, as its own end would close it, and
    /// its devices hear that it has ended, before the teacher is asked about its results.
    void EndAnswering();
    /// The race ends at the last question it asked: a question on show that the class was not asked keeps no answers
    /// nor shown answer that came with it, which would count it in the session as asked, and the header names the one
    /// before. Ended while a question is looked back on, it stands again where it was before the look back.
    void EndAtLastAsked();
    /// While the teacher is asked, as the race closes, whether to keep it or record it (`asking`), the header names the
    /// last question the class was asked, where the race would end: not a place on show that nobody was asked yet.
    /// Not asking, as after Cancel, the place on show has its own header back. Changes nothing of the game.
    void ShowCountForClosing(bool asking);
    /// Sets the race up and shows the current question (the first for a new race or a review).
    void Start(bool reviewed);
    /// The screen is certainly going: clocks stop and nothing more is shown.
    void Stop();

    /// One press of a responder, the keyboard or the on-screen remote: the teacher's key or a student's answer. Acted,
    /// or refused with why. A key that opens the teacher menu returns once the menu and the windows it opened have
    /// closed.
    PressResult TakePress(const AnswerPress& press);
    /// The keyboard's two hidden keys, with Shift, Ctrl and Alt held.
    enum class HiddenKey {
        OnScreenRemote,  ///< W: shows the on-screen remote.
        Autoplay,        ///< A: the program answers for the class, for trying a race out.
    };
    PressResult TakeHiddenKey(HiddenKey key);
    /// Takes (true) or gives back (false) a hold on the race's clocks for `why`: while any is taken the step's clock
    /// and the race's stand where they are, and the class may still answer an open question. A run of the cars that
    /// ends beneath a teacher's window does not go on to the next question until the window has gone; one that ends
    /// while the responders alone are lost goes on, and the next question's clocks stand until they are back. Holds
    /// are counted for each reason; one given back that was never taken changes nothing.
    void HoldClocks(ClockHold why, bool held);
    [[nodiscard]] bool ClocksHeld() const { return holds_.Any(); }
    /// A click on the question panel's text: the next answer, while the question's answers are still being shown.
    PressResult ClickQuestion();

    /// An earlier question shown again for review, until the next teacher key.
    void ShowSpecificQuestion(int index);

    /// Whether the teacher's key would be acted on now, as TakePress would take it from the teacher's keypad: why not,
    /// or empty. It changes nothing, so that what the teacher is offered (his device's menu) is what the race takes.
    [[nodiscard]] QString TeacherKeyRefusal(ResponderKey key) const;
    /// What the teacher's keys do at the race's step, for the guide that he opens from the menu: what each key that
    /// the race takes does once the menu's windows have gone, none that it would refuse; and whether the class may
    /// answer meanwhile.
    [[nodiscard]] GuideLines GuideLinesNow() const;
    /// Whether the teacher's device offers `key` now. Over and its cars stopped, the race shows its end, whose menu
    /// is the end's own; until then, while the last lap is still run too, the keys the race takes now.
    [[nodiscard]] bool TeacherMenuOffers(ResponderKey key) const;

    // The teacher menu, which the teacher's menu key opens.
    [[nodiscard]] std::vector<RaceMenuItem> MenuItems() const;
    /// The adjusters' answers: a race time (0:00 leaves it), a reading speed, or Cancel.
    void AdjustTime(int minutes, int seconds);
    void AdjustSpeed(int speed);
    void AdjusterClosed();
    /// While an adjuster is open the teacher's keys go to it, which tells why it refused one, or nothing.
    std::function<QString(ResponderKey key)> AdjusterKey;

    /// Ends the race screen: the statistics, then closing unless a question is under review.
    void EndRace();

    [[nodiscard]] Step State() const { return state_; }
    /// Whether a student's answer counts now: answering is not closed and no cars are running. Given more time, the
    /// answer step still takes them.
    [[nodiscard]] bool TakesAnswers() const;
    /// Whether the race asks the teacher whether to give the class more time, its question still open behind the box
    /// with the answers locked.
    [[nodiscard]] bool AsksForMoreTime() const { return askingMoreTime_; }
    /// Whether the class was given more time at the answer step, its question open until the teacher shows its
    /// answer or goes on, even while a window of his locks the answers.
    [[nodiscard]] bool GivenMoreTime() const { return givenMoreTime_; }
    /// The choices of the question on show that an answer may name; 0 where it has none to choose from.
    [[nodiscard]] int AnswerCount() const;
    /// Whether the cars drive, between two questions; while they do, no question is on screen.
    [[nodiscard]] bool CarsDriving() const { return carsDriving_; }
    [[nodiscard]] bool Ending() const { return ending_; }
    [[nodiscard]] bool Reviewing() const { return reviewing_; }
    [[nodiscard]] bool IsOver() const;
    /// What ends the race, all questions for a condition the race does not name; how its teams earn their speeds,
    /// by speed for a method it does not name.
    [[nodiscard]] Victory EndsBy() const;
    [[nodiscard]] RaceScoring Scoring() const;
    /// The question that comes after the one in play, which the race goes on to once its cars have run; null when
    /// none does.
    [[nodiscard]] const PlayQuestion* Upcoming() const;
    /// How many places, from the first, the class has been asked in order: those before the one in play, and that one
    /// once it was asked (CurrentAsked). A question looked back on counts what the race had asked as the look back
    /// began; a stored session reviewed counts all of its places. Answers at places not yet reached, which came with
    /// a race played on from an earlier lesson, count for nothing.
    [[nodiscard]] int QuestionsAsked() const;
    /// The place of the question asked whose answering has not closed, 0 when none: it is read, answered, or held
    /// open behind the teacher's box or menu. Its answers so far are no result yet.
    [[nodiscard]] int PlaceStillOpen() const;
    [[nodiscard]] int CorrectPosition() const { return correct_; }
    /// The place of the answer that the class is shown marked right over the question's answers now, from 1: the
    /// correct one once it is shown, until the next question. 0 while it is not shown, during a run of the cars, on
    /// a look back, and where no answer of the question is marked so (a free response, which shows its answer in the
    /// question, a problem that was not kept, a question with no correct answer).
    [[nodiscard]] int MarkedAnswer() const;
    [[nodiscard]] bool AutoplayOn() const { return autoplay_.IsActive(); }
    [[nodiscard]] CountdownClock& StepClock() { return step_; }
    [[nodiscard]] CountdownClock& RaceClock() { return race_; }
    /// Track positions last sent to the scene, per team.
    [[nodiscard]] const std::vector<double>& TrackPositions() const { return positions_; }
    /// Where team t (from 1) stands now, as a fraction of the race.
    [[nodiscard]] double TeamTrackPosition(int team) const { return TeamTrackPosition(team, CurrentIndex()); }

signals:
    /// The question has entered `step`, told as it enters it, before the step shows anything; a step that runs out at
    /// once, as the answering of a race whose time is up, is told all the same.
    void StepChanged(RaceCycle::Step step);

private:
    /// Why the race's step refuses the teacher's key, as TeacherKeyRefusal says once the menu and the windows it
    /// opened have gone; empty where the step takes it.
    [[nodiscard]] QString StepKeyRefusal(ResponderKey key) const;
    void ShowRaceQuestion(int index);
    void SetRaceState(Step state);
    void ShowNextAnswer();
    /// Shows the current question as `Calls::ShowQuestion` says, as much of it as the class may see.
    void ShowQuestion(PanelStatus status);
    void ShowCorrectAnswer();
    /// The answer step's end: answering closes, its devices are told, and the correct answer shows.
    void CloseWithTheAnswer();
    /// Answering closes on the place shown: the class is locked, its devices are told, and the step's clock stands
    /// ready for the teacher's next key, or in a timed race runs down to the next question.
    void CloseAnswering();
    /// On a place whose problem was not kept: answers closed, the notice on show, waiting to go on.
    void PassUnkeptQuestion();
    /// Shows the header and keeps what it says.
    void ShowCount(const QString& text);
    /// The header that names the place (from 1) as the question the race is at; empty for none.
    [[nodiscard]] QString CountOf(int place) const;
    /// A resumed question whose correct answer had been shown stands showing it again, its answering closed.
    void ComeBackWithTheAnswerShown();
    /// Keeps, as the race leaves for a late sign-in, where the class's answering stood, if it was open.
    void KeepAnsweringForSignIn();
    /// Back from a late sign-in left while the class answered: the question open again with all its answers, the
    /// answers given kept and the answer clock at `clock`, where it stood.
    void ComeBackAnswering(int clock);
    /// A race that came back holds the clocks that run, the step's and the race's own, until the teacher goes on.
    void WaitForTeacher();
    /// The teacher's first key at a race that waited for him: the clocks it held run on.
    void TeacherGoesOn();
    void FinishQuestion();
    /// Stops the race's clock at the end, showing its count.
    void StopRaceClock();
    void AnimateRace(std::function<void()> after);
    void StepTicked();
    void RaceTicked();
    [[nodiscard]] PressResult TeacherKey(ResponderKey key);
    [[nodiscard]] PressResult StudentKey(int keypad, ResponderKey key);
    [[nodiscard]] PressResult OpenMenu();
    void AutoplayTick();
    void ShowQuestionSpeed(int speed);
    void ShowLockState();
    [[nodiscard]] bool CheckRaceOver();
    /// Whether the class has been asked the current question: answering opened, or its answer shown, in this game (a
    /// race opened anew after a late sign-in too); or it holds answers, or its answer is marked shown, where the race
    /// came back to play from a kept lesson.
    [[nodiscard]] bool CurrentAsked() const;
    /// Notes in the game that the class is being asked the question on show, so that a race opened anew over the same
    /// game knows it was asked, answered or not.
    void NoteAsked();
    /// Where the class has not been asked the question on show, takes back the answers and the shown answer that came
    /// with it, in every version, so that nothing counts it as asked; true then. False, changing nothing, where it was
    /// asked, on a look back, or where no place is on show.
    bool ForgetTheUnaskedQuestion();
    /// The race clock ran out before the class was asked the question on show: the race ends at the one before.
    void EndBeforeTheQuestion();
    /// Leaves the question looked back on: the race stands at its place before the look back, and the header names it.
    void EndReview();
    [[nodiscard]] bool Timed() const;
    [[nodiscard]] bool MostHaveAnswered() const;
    [[nodiscard]] int QuestionCount() const;
    [[nodiscard]] int CurrentIndex() const;
    /// Where team t (from 1) stands once the question at `index` (from 1) has been run.
    [[nodiscard]] double TeamTrackPosition(int team, int index) const;
    /// Whether the question at `index` (from 1) has been scored already: every scored question has its ranks.
    [[nodiscard]] bool Scored(int index) const;
    /// The team that a hazard hits on the question in play, from 1; 0 for none. It takes its draws from the random
    /// source and changes nothing else: a team it names is spared from then on by the run that scores the question.
    [[nodiscard]] int PickHazard();
    /// What the class is told beneath the question while it answers: to wait, on one with nothing to choose from, or
    /// the one key of a free-response question shown without its answer; nothing on a question of choices.
    [[nodiscard]] QString AnsweringNotice() const;
    /// How many more questions a hazard spares team t (from 1), as the game keeps it, so that a race resumed or back
    /// from a late sign-in spares the same team.
    [[nodiscard]] int SparedFor(int team) const;
    void SetMode(GameMode mode);
    /// Runs the menu's item at `position` from 1 under `hold`, the menu's lock, which an adjuster keeps until it
    /// closes; 0 (closed without a choice) does what "Close" does. The lock is handed back once the item's window has
    /// closed, and the screen shows the locks as they are then.
    void RunMenuItem(int position, GameLock hold);
    void RunMenuAction(int position, GameLock& hold);
    /// Hands a hold back and shows the locks as they are then.
    void HandBack(GameLock& hold);
    void Log(const QString& line) const;

    Services services_;
    Game& game_;
    Calls calls_;
    CountdownClock step_;
    CountdownClock race_;
    Timer autoplay_;
    Timer unload_;
    /// What follows a run of the cars, or the end of a look back, that came due beneath a teacher's window: nothing
    /// moves on beneath it, so it waits for the window to go, and then goes on from the event loop, after the caller
    /// that gave the hold back has done (a close that went through stops it).
    std::function<void()> afterHeldRun_;
    Timer runGoesOn_;
    /// The menu's lock, kept by an adjuster while it is open.
    GameLock adjusterLock_;
    Step state_ = NotStarted;
    bool carsDriving_ = false;
    int correct_ = 10;
    int advance_ = 0;
    int shownSpeed_ = 0;
    int leader_ = 1;
    int last_ = 1;
    int hazardLoss_ = 0;
    /// The place at which the race came back to play; 0 for a new race or a review.
    int cameBackTo_ = 0;
    /// The clocks that stand as the race came back, until the teacher's first key.
    struct Waiting {
        bool Step = false;
        bool Race = false;
    };
    Waiting waitingForTeacher_;
    bool answerStarted_ = false;
    bool answerShown_ = false;
    bool ending_ = false;
    bool reviewing_ = false;
    /// Where the race stood, and the header it showed, before a question was looked back on: the review gives both
    /// back when it closes.
    int placeBeforeReview_ = 0;
    int askedBeforeReview_ = 0;
    QString countBeforeReview_;
    /// A stored session opened to be looked back on, every place of which was asked.
    bool reviewedSession_ = false;
    /// The header last shown.
    QString countShown_;
    bool timeUpInRace_ = false;
    bool stopped_ = false;
    /// The teacher menu, or a window it opened, stands over the race.
    int menuDepth_ = 0;
    /// The teacher is asked whether the class is to have more time.
    bool askingMoreTime_ = false;
    /// The teacher gave the class more time once the answer step began: the question stays open, its devices asking
    /// for answers, until he shows its answer or goes on.
    bool givenMoreTime_ = false;
    ClockHolds holds_;
    /// The hold on the game's clocks while any of `holds_` is taken.
    GameLock heldClocks_;
    std::vector<int> speeds_;
    std::vector<double> positions_;
    struct Times {
        int Question = 5;
        int Answers = 5;
        int Answer = 20;
    } times_;
};
