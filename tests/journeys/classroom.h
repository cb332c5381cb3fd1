#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/installation.h"
#include "game/model/activity_kind.h"
#include "game/model/game_state.h"
#include "journeys/virtual_desktop.h"
#include "responders/answer_press.h"
#include "support/wand_receiver.h"

/// Quovlet's debug log, read as it grows. A wait looks only at what was written after the line it found last, so
/// that steps are awaited in their order.
class ProgramLog {
public:
    explicit ProgramLog(QString folder) : folder_(std::move(folder)) {}

    /// The first line after the last one found that holds `text`; throws when none comes in time.
    QString Await(const QString& text, int milliseconds = 60'000);
    /// Like Await, but gives an empty text when none came in time, and then finds nothing.
    QString Find(const QString& text, int milliseconds);
    /// The first line after the last one found that holds any of `texts`, empty when none came in time.
    QString FindAny(const QStringList& texts, int milliseconds);
    /// Passes every line written so far.
    void Skip();
    /// Where the next search begins, to come back to with ReadFrom: a search for one line passes those before it.
    [[nodiscard]] qsizetype Mark() const { return read_; }
    void ReadFrom(qsizetype mark) { read_ = mark; }
    /// The whole lines written from `mark` on.
    [[nodiscard]] QStringList WrittenSince(qsizetype mark) const;
    /// The whole log, for a failure's message.
    [[nodiscard]] QString All() const;

private:
    [[nodiscard]] QStringList Lines() const;

    QString folder_;
    qsizetype read_ = 0;
};

/// A teacher's classroom on a virtual desktop: a program folder of its own made from the defaults, a class of
/// students in the sample course, each with the wand of his number on the receiver, and Quovlet with its log on.
class Classroom {
public:
    /// Adds a class "Period 3" of `students` to the sample course, unless it is 0. A screen of another size than
    /// the usual one names every picture taken of it after its size.
    explicit Classroom(int students, QSize screen = VirtualDesktop::kUsualScreen,
                       VirtualDesktop::Manager manager = VirtualDesktop::Manager::Openbox);
    ~Classroom();

    [[nodiscard]] VirtualDesktop& Desktop() { return desktop_; }
    [[nodiscard]] const Installation& Home() const { return *home_; }
    [[nodiscard]] ProgramLog& Log() { return log_; }

    /// From now on the teacher's remote is `keypad`, as the receiver's settings store it, and the teacher's keys are
    /// sent from it; set before Quovlet starts.
    void HoldTheTeachersRemote(int keypad);

    /// From now on Quovlet asks at its start which wands the class has, as at its first start: the kind is not known.
    void AskForTheWandsAtTheStart();
    /// Starts Quovlet and signs the default teacher on at its login; goes on once the main menu shows.
    void StartQuovletAndSignIn();
    /// The same, but goes on as soon as the login is sent, for the windows that come before the main menu.
    void StartQuovletAndTypeTheLogin();
    /// What a journey looks at on its way to the on-screen wand, each called where the start then stands.
    struct OnScreenWandStart {
        /// The list of on-screen wands is up, the mouse and keyboard chosen at the detection.
        std::function<void()> AtTheListOfWands;
        /// The large wand has come up, before the main menu has the keyboard.
        std::function<void()> OnceTheWandShows;
    };
    /// A first start with no wands: Quovlet asks which wands the class has, the default teacher signs on, and takes
    /// the mouse and keyboard with the large on-screen wand, the first of the list; goes on once the main menu has the
    /// keyboard, the wand beside it.
    void StartWithTheOnScreenWand(const OnScreenWandStart& looks = {});
    /// From the main menu after sign-in: General Science from the library, then the activity selection.
    void OpenTheSampleCourse();
    /// The highlighted tile's saved activity, the only one listed, into the set-up.
    void OpenTheSavedActivity();
    /// From the activity selection, through the graded question wall's menu, its saved activity into the set-up:
    /// opened at the keyboard, or with the teacher's remote alone.
    void OpenTheSavedGradedWall(bool fromTheRemote = false);
    /// The same with the teacher's remote: the highlighted tile opens the saved activities, whose select key opens
    /// the only one listed into the set-up.
    void OpenTheSavedActivityFromTheRemote();
    /// From the course's activities, with the teacher's remote alone, into the race saved as the only one: the sample
    /// class, wands 1 and 2 on two teams, their cars chosen, until the race runs.
    void StartTheSavedRaceOfTwo();
    /// From the course's activities, with the teacher's remote alone, into the poll saved as the only one: two students
    /// checked in at the roll call, answering open on the first question and the first student's answer taken.
    void StartTheSavedPollOfTwo();
    /// From the activity selection, with the teacher's remote, into the polling menu, at Create Poll.
    void OpenThePollingMenu();
    /// From the activity selection, with the teacher's remote, into the menu of paper tests, at Create Exam.
    void OpenThePaperTestsMenu();
    /// From the main menu after a paper test, with the teacher's remote: its session opened again from Review Exam, as
    /// the teacher looks back on it, until all of its `students` are signed in; `picture` names a picture of it.
    void ReviewTheClassesPaperTest(int students, const QString& picture);
    /// From the activity selection, with the teacher's remote, down the games' menu through each of `tiles` and into
    /// the menu of the last, at Create. `picture` names a picture of the games' menu at that tile.
    void OpenTheGameMenu(const QStringList& tiles, const QString& picture = {});
    /// With the teacher's remote, down the activity menu `menu` through each of `items` in turn.
    void DownTheMenu(const QString& menu, const QStringList& items);
    /// From a team wall's Options page, with the teacher's remote: the class listed after the sample class, no host's
    /// voice and no animations, which hold the keys while they play; on Team Remotes the class's `joining` presses
    /// until `signedIn` are signed in; tokens at random, and on once the board's window is active. With `pictures`,
    /// keeps a picture of each page, named after it behind that prefix. `moreOptions` is what the teacher does on the
    /// More Options page.
    void SetUpTheWallForTeams(const std::vector<std::pair<int, ResponderKey>>& joining, int signedIn,
                              const QString& pictures = {}, const std::function<void()>& moreOptions = {});
    /// From a tug of war's Options page, with the teacher's remote: the class listed after the sample class, students
    /// 1 and 2 on the left and the right side, the teams at random, and on once the game has begun. `picture` names a
    /// picture of the sides.
    void SetUpTheTugOfWarForTwo(const QString& picture = {});
    /// From a poll's results, with the teacher's remote: done with them, the poll closed from its bar, Yes to leaving
    /// and Yes to saving, which keeps the results the end recorded; on once the main menu shows.
    void LeaveThePollFromTheRemote();
    /// From a set-up page before the roll call, with the teacher's remote: on to the roll call, where students 1 to
    /// `students` check in, each with the digit that `digitOf` gives him (1 where it is empty), and on once the game
    /// has begun. `picture` names a picture of the roll call.
    void CheckInAtTheRollCall(int students, const QString& picture = {},
                              const std::function<int(int keypad)>& digitOf = {});
    /// On a graded wall, with the teacher's remote: the question in `row` of the first column (Down to it after the
    /// first), its answers, answering opened, the answers of students 1 to `students` by `answerOf` until all are
    /// counted, the correct answer and the results, and back on the board. With `pictures`, keeps a picture of the
    /// answers and of the results, named after the row behind that prefix.
    void AnswerOnTheWall(int row, int students, const std::function<int(int keypad)>& answerOf,
                         const QString& pictures = {});
    /// Quits from the main menu; the program's exit code.
    int Quit();
    /// The teacher's wand, once Quovlet has taken the key before. Goes on once the press has reached a window and the
    /// window has told what it did with it, as it does once a window that the key opened has come.
    void Teacher(ResponderKey key);
    /// The teacher's key again until the log holds `effect`, as ReadPress decides: again where the program dropped or
    /// refused it, as during an animation, or where it brought a step of its own; not while an acted key's effect is
    /// only slow to come. None when the log holds it already. Throws where the hub never told what became of the key.
    void TeacherUntil(ResponderKey key, const QString& effect);
    /// The teacher's key again until it reaches the window named `window`, as a menu that is still opening; goes on
    /// once that window has told what it did with it.
    void TeacherTo(ResponderKey key, const QString& window);
    /// The teacher's click on `key` of the on-screen wand, again until it reaches the window named `window`: a press
    /// that comes while a window opens is dropped by it.
    void WandTo(ResponderKey key, const QString& window);
    /// The keyboard's `keys` once, as the teacher types them, which Quovlet takes as the remote's `key`; goes on once
    /// it has reached the window named `window`, and fails where it went elsewhere or nowhere.
    void KeyboardTo(const QString& keys, ResponderKey key, const QString& window);
    /// Pulls the receiver out: the device that the program reads goes away, as a USB receiver's does.
    void UnplugTheReceiver();
    /// Plugs a receiver in again where the program looks for it; the program finds it by itself.
    void PlugTheReceiverIn();
    /// Every student's key, all sent at once; waits until each has reached a window.
    void Students(const std::vector<std::pair<int, ResponderKey>>& presses);
    /// Every student's key sent at once, while the program may be away in a program of the desktop's and read none;
    /// waits for nothing.
    void SendOnly(const std::vector<std::pair<int, ResponderKey>>& presses) { receiver_->Send(presses); }
    /// Every key sent at once and only once, as a quick thumb presses twice; waits until the program has taken or
    /// dropped each.
    void PressOnce(const std::vector<std::pair<int, ResponderKey>>& presses);
    /// The same keys again until the log holds `effect`, for keys that count once however often they come.
    void StudentsUntil(const std::vector<std::pair<int, ResponderKey>>& presses, const QString& effect);

    /// Presses the keyboard's `keys` again until the log holds `effect`, by the same rule as TeacherUntil: a key that
    /// comes while a screen is still coming up is refused and goes again. None when the log holds it already.
    void KeysUntil(const QString& keys, const QString& effect);
    /// Presses the keyboard's `keys` again until a new window titled `title` has the keyboard; the same keys pressed
    /// next by KeysUntil or here come only after a teacher's look at that window.
    void KeysUntilWindow(const QString& keys, const QString& title);
    /// Waits for the question that the log names, and answers it with the keyboard's `keys`, again where the box
    /// dropped them as it came.
    void Answer(const QString& question, const QString& keys);

    /// Waits until a window titled `title` that has not had the keyboard before has it, and Quovlet says that it is on
    /// show with the keyboard: the window manager hands the keyboard over a moment before the program sees it, and
    /// what is typed sooner may go to the window before. Throws when either never comes.
    void AwaitNewWindowOnShow(const QString& title);

    /// In the save dialog, once it asks for the name: `name` typed and taken; goes on once it asks for a comment.
    void TypeTheName(const QString& name);
    /// Once Yes to resuming at a later time was pressed: keeps the game among the saved activities, in the database
    /// only, under `name`, back to the main menu; `picture` names the save dialog's picture.
    void KeepInTheDatabaseAs(const QString& name, const QString& picture);

    /// The game as Quovlet keeps it for a resume, once it is as `done` wants it: the file follows play a moment late.
    [[nodiscard]] GameState AwaitKeptGame(const std::function<bool(const GameState&)>& done);
    /// A poll's session once the course holds the answer of student `lastStudent` to the last of its `questions`;
    /// throws when it never does.
    [[nodiscard]] GameState AwaitKeptPoll(int questions, int lastStudent) const;
    /// The questions of the one session that the course holds, of a game of `kind`, as stored; adds a failure and
    /// gives none where the course holds another number of sessions or the session cannot be read.
    [[nodiscard]] std::vector<PlayQuestion> TheOnlySessionsQuestions(ActivityKind kind) const;
    /// The game as Quovlet keeps it for a resume, once the game is as `at` wants it and also at rest: no step of the
    /// teacher's holds its clocks, nor the class's answers unless the screen shows them locked (`answersLockShown`, as
    /// the race's strip does). Throws, naming the lock, when the game never comes to rest there.
    GameState AwaitAtRest(const std::function<bool(const GameState&)>& at, bool answersLockShown = false);

    /// The place at which `question` shows its correct answer, as the sample course stores it.
    [[nodiscard]] int CorrectPlaceOf(const PlayQuestion& question) const;
    /// The same for the question in `row` of the wall's first column, as the game kept for a resume stands; throws
    /// when none is kept.
    [[nodiscard]] int CorrectPlaceOnTheWall(int row) const;
    /// The same for question `n` of a sequence, once the game has come to it at rest, as AwaitAtRest waits.
    [[nodiscard]] int CorrectPlaceAtRest(int n, bool answersLockShown = false);

    /// Keeps a picture of the screen in $SCREENSHOT_DIR, when it is set, once the screen holds still or a second
    /// has passed.
    void Snap(const QString& name);

    /// Has Hennsvik, without a display, back the sample course up into `folder` and delete its tables, as it does
    /// before the programs are installed again.
    void RemoveTheCourseForReinstalling(const QString& folder);

private:
    enum class Fate { Taken, Dropped, Unknown };
    /// What became of the press: a window took it, the program dropped it, as a window that opens drops what was
    /// queued for another, or nothing was logged in time.
    Fate AwaitFate(int keypad, ResponderKey key, int milliseconds);
    /// Once the hub has given the teacher's press named `press` to a window: waits until that window has told what it
    /// did with it, and reads on from where the press was given.
    void AwaitOutcome(const QString& press);
    /// Before the teacher presses `key`: once he has pressed it just now, he looks at what it brought first, as the
    /// program takes the same key again too soon after one that turned its page as meant for the page before.
    void LookBeforePressingAgain(ResponderKey key);
    /// The same for the keyboard's `keys`, after those that KeysUntil or KeysUntilWindow pressed last.
    void LookBeforePressingAgain(const QString& keys);
    /// Waits on what the key named `press` (empty for the keyboard's) brought, from the log's line `mark`, taken before
    /// it went, and `pressedAt`, where its own lines begin; true once the log holds `effect`, false where the teacher
    /// presses again. Throws where the hub lost the key.
    bool AwaitWhatTheKeyBrought(qsizetype mark, qsizetype pressedAt, const QString& press, const QString& effect);
    /// The teacher's key last taken, and since when he has seen what it brought: since it was taken, or since its
    /// effect came, which on a loaded machine may be a good while later.
    ResponderKey lastTeachersKey_ = ResponderKey::NoButton;
    QElapsedTimer lastTeachersKeySeen_;
    /// The keyboard's keys that KeysUntil pressed last, or that KeysUntilWindow opened a window with, and likewise
    /// since when: since they went, or since their effect or window came.
    QString lastKeys_;
    QElapsedTimer lastKeysSeen_;

    VirtualDesktop desktop_;
    QString pictureSuffix_;
    std::unique_ptr<Installation> home_;
    /// The name under which the program finds the receiver, a link to the device of the one plugged in.
    QString receiverLink_;
    std::unique_ptr<WandReceiver> receiver_ = std::make_unique<WandReceiver>();
    ProgramLog log_;
    int teacherKeypad_ = 0;
};

/// The screens that a classroom's projector may have, from the smallest to the largest, for the journeys that play
/// on each.
inline constexpr QSize kProjectorScreens[] = {VirtualDesktop::kUsualScreen, {800, 600}, {1920, 1080}};

/// "800x600", a test's name for the screen it plays on.
[[nodiscard]] std::string ScreenName(const testing::TestParamInfo<QSize>& screen);

/// The digit key `n` (1 to 9) on a wand, which answers choice `n` or joins team `n`.
[[nodiscard]] ResponderKey AnswerKey(int n);
/// Students 1 to `students`, each joining the team after his number's, round `teams` teams.
[[nodiscard]] std::vector<std::pair<int, ResponderKey>> RoundTheTeams(int students, int teams);

/// The sample course's questions on cells, as they stand in it.
inline constexpr int kCellQuestions[] = {101, 102, 103, 104, 121};

/// Keeps a wall of one column, the questions on cells, among the teacher's saved activities: a whole wall played in
/// a minute.
void SaveCellsWall(const Installation& home, ActivityKind kind, const QString& name);
/// Keeps the questions on cells in order as a race, a tug of war or a timeline test among the saved activities.
void SaveCellsSequence(const Installation& home, ActivityKind kind, const QString& name);
/// The same, of two questions: first one whose answer the student would write, with no model answer, which has nothing
/// to choose from, then the second question on cells.
void SaveSequenceOpeningWithNoChoices(const Installation& home, ActivityKind kind, const QString& name);

/// What Quovlet's log tells of the presses from the first line that holds `from` to the first after it that holds
/// `to` (the log's end where none does). Each press given to a window is acted on unless the log says it was refused
/// or that the window said neither.
struct PressLedger {
    int Given = 0;
    int Refused = 0;
    /// The lines of presses that the hub dropped, each with its reason.
    QStringList Dropped;
    /// The lines of presses given to a window that said neither that it acted nor why it refused.
    QStringList Unreported;
    /// The owners of the responders' locks taken in the span and not handed back in it.
    QStringList LocksLeft;
};
[[nodiscard]] PressLedger LedgerOf(const QString& log, const QString& from, const QString& to);
/// A whole game from the remote, read in its log from the set-up to the first line after it that holds `until`:
/// presses were given, each acted on or refused with its reason, none dropped or left unreported, every lock of the
/// responders handed back, and nothing left locked at the main menu. Prints the count under the name `game`.
void ExpectEveryPressAccountedFor(const QString& log, const char* game, const QString& until = u"Main menu: "_qs);
/// What the log said was left locked when the main menu came last, "input gate open, 0 game holds, ..."; empty when
/// it never came.
[[nodiscard]] QString LeftAtTheMainMenu(const QString& log);
/// All that the log says when nothing is left locked.
inline constexpr char kNothingLocked[] = "input gate open, 0 game holds, responders at rest, locked by none";
