#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "game/model/clock_holds.h"
#include "game/model/play_question.h"
#include "game/storage/session_results.h"
#include "responders/answer_press.h"
#include "responders/guide_keys.h"

class Game;

/// What the test needs to know of the questions it plays.
class TimelineQuestions {
public:
    virtual ~TimelineQuestions() = default;
    /// The answer choices a student may pick from, already limited by the game's most choices.
    [[nodiscard]] virtual int AnswerCount(const PlayQuestion& question) const = 0;
    [[nodiscard]] virtual bool IsFreeResponse(const PlayQuestion& question) const = 0;
    /// The place, from 1, at which the correct answer is shown; 10 for a question that is not scored.
    [[nodiscard]] virtual int CorrectPlace(const PlayQuestion& question) const = 0;
};

/// What the test shows and asks through its screen.
class TimelineView {
public:
    enum class EndChoice { ShowResults, Quit, Cancel };

    virtual ~TimelineView() = default;
    /// Draws the current view again.
    virtual void Redraw() = 0;
    /// The captions and keys of the teacher menu; the chosen item's number from 1, 0 for none.
    virtual int ShowMenu(const std::vector<std::pair<QString, ResponderKey>>& items) = 0;
    /// "Would you like to show the exam results before quitting?"
    virtual EndChoice AskShowResults() = 0;
    /// "Are you sure you want to exit?"
    virtual bool ConfirmExit() = 0;
    /// Writes the session; `force` writes the results whatever the game's mode.
    virtual void SaveSession(bool force) = 0;
    virtual void ShowGradeDistribution() = 0;
    virtual void CloseGradeDistribution() = 0;
    /// The screen is done; `lateSignIn` goes through the set-up and back.
    virtual void Close(bool lateSignIn) = 0;
    virtual void ShowGuide() {}
    /// A results view shown hides cells below the teacher's keys, which scrolling down would bring into sight.
    [[nodiscard]] virtual bool MoreResultsBelow() const { return true; }
};

/// The self-paced test: every student moves through the questions of his own version with his own keys, answering,
/// clearing and flagging, while the board shows who is where. The teacher ends it and looks at the results per
/// question or per student. Positions and flags live in the game's play state, answers in its questions, so that the
/// autosave and a late sign-in keep them; what is only shown (flashes, numbers being typed) lives here.
class TimelineTest {
public:
    enum class View { Board = 0, QuestionStatistics = 1, StudentStatistics = 2, Distribution = 3 };

    struct Services {
        Game& Played;
        const TimelineQuestions& Questions;
        TimelineView& Screen;
        std::function<int()> TeacherKeypad;
        /// The wireless server's responders are in use: a student moves on after each answer.
        std::function<bool()> ServerRunning = [] { return false; };
        /// The class uses mini wands, whose Enter with no number typed goes to the next flagged question.
        std::function<bool()> MiniWands = [] { return false; };
    };

    explicit TimelineTest(Services services);

    /// The screen is shown: every student keeps the question he reached, a new one starts at question 1; a version
    /// without questions takes the first version's (see FillUnkeyedVersions).
    void Activate();
    /// One key from one keypad (0 the keyboard, mouse and buttons): acted, or refused with why it changed nothing (a
    /// key the moment does not take, a keypad without a student, an answer the question cannot have).
    PressResult Press(int keypad, ResponderKey key);
    /// Why the teacher's key would change nothing now, or empty where the test takes it: what Press refuses of his
    /// keys on the board and over the results. His device's menu offers only the entries whose keys this takes.
    [[nodiscard]] QString TeacherKeyRefusal(ResponderKey key) const;
    /// What the teacher's keys do on the board, for the guide that he opens over it, each that the board takes now and
    /// none that it would refuse: Enter opens the menu and the arrows size and space the circles, as far as they go.
    [[nodiscard]] GuideMoves BoardGuideMoves() const;
    /// A click on the drawing surface: the teacher's menu on the board, else the results' close; logged with its
    /// outcome.
    PressResult Click();
    /// A click on a button of the screen that stands for a key of the teacher's: his press, logged with its outcome.
    PressResult ClickKey(ResponderKey key);
    /// The grade chart has closed by a key of its own, as at the keyboard: that key was the one that closes it, and
    /// the question statistics come back at once, as after any other.
    void ChartClosed();
    /// The window's close button, and Esc at the keyboard: on the board it asks to end the test, in the results whether
    /// to exit.
    PressResult CloseRequested();
    /// The screen goes: saves the results and marks them recorded, unless it goes for a late sign-in.
    void Unload();
    /// The minute's save.
    void AutosaveTick();
    /// One tick of the flash animation: acted when a circle changed; refused while nothing flashes, and while any hold
    /// stands on the test's clocks, which keeps every flash where it stood until the last hold is given back.
    PressResult FlashTick();
    /// Takes (true) or gives back (false) a hold on the test's clocks: a teacher's window stands over the screen, or
    /// the class's responders are lost. The students' keys are still taken and kept meanwhile, each at his own pace.
    void HoldClocks(ClockHold why, bool held);
    [[nodiscard]] bool ClocksHeld() const { return holds_.Any(); }

    // What the screen draws.
    [[nodiscard]] View Showing() const { return view_; }
    [[nodiscard]] int ScrolledRows() const { return scrolledRows_; }
    [[nodiscard]] int CircleDiameter() const { return circleDiameter_; }
    [[nodiscard]] int CircleGap() const { return circleGap_; }
    [[nodiscard]] int QuestionCount() const;  ///< Of version 1.
    [[nodiscard]] int QuestionCount(int version) const;
    [[nodiscard]] bool HasStudent(int keypad) const;
    [[nodiscard]] int VersionOf(int keypad) const;
    [[nodiscard]] int PositionOf(int keypad) const;
    [[nodiscard]] bool IsFlagged(int keypad, int question) const;
    [[nodiscard]] int AnswerOf(int keypad, int question) const;
    [[nodiscard]] bool HasFinished(int keypad) const;
    /// Every signed-in student has answered the question at place `question` of some version.
    [[nodiscard]] bool IsQuestionFinished(int question) const;
    /// The keypads on each question of the board, in ascending order.
    [[nodiscard]] std::vector<std::vector<int>> StudentsByQuestion() const;
    [[nodiscard]] QColor FillOf(int keypad) const;
    [[nodiscard]] QColor TextOf(int keypad) const;
    /// The colour the circle shows now, flashing or not.
    [[nodiscard]] QColor ShownFillOf(int keypad) const;
    [[nodiscard]] bool IsFlashing(int keypad) const { return Look(keypad).FlashCount > 0; }
    /// Digits typed so far, or nothing when the student is not typing a question number.
    [[nodiscard]] std::optional<QString> TypedOf(int keypad) const { return Look(keypad).Typed; }
    [[nodiscard]] int LastQuestionIndex() const { return lastQuestion_; }
    [[nodiscard]] bool IsFreeResponse(int question) const;  ///< Of version 1.
    /// Question `question` of version 1 is a place whose problem was not kept: it is left out of every count.
    [[nodiscard]] bool IsNotKept(int question) const;

    /// The keypads that hold a student, in order.
    [[nodiscard]] std::vector<int> SignedIn() const;
    /// Question `question` of version 1 over the whole class: each student counted on the same question of his own
    /// version. Nobody is counted on a place whose problem was not kept.
    [[nodiscard]] ResultCounts QuestionCounts(int question) const;
    /// One student over the scored questions of his version, which leave out places whose problem was not kept.
    [[nodiscard]] ResultCounts StudentCounts(int keypad) const;

    void ScrollDown();
    void ScrollUp();

private:
    struct StudentLook {
        QColor FlashColor;
        int FlashCount = 0;
        std::optional<QString> Typed;
    };

    /// A version that holds no questions, as a quick test's version whose key the teacher never typed, takes the
    /// first version's questions without their answers: its students answer the questions they are shown, which are
    /// the first version's, and their answers are kept under the version they checked in with.
    void FillUnkeyedVersions();
    PressResult TeacherBoardKey(ResponderKey key);
    PressResult StudentKey(int keypad, ResponderKey key);
    /// The teacher's key over the results.
    PressResult ResultsKey(ResponderKey key);
    PressResult OpenMenu();
    PressResult MenuAction(int action);
    PressResult Answer(int keypad, int digit);
    PressResult GoToTyped(int keypad);
    void MoveStudent(int keypad, int question);
    PressResult StepQuestion(int keypad, bool forward);
    PressResult NextUnanswered(int keypad);
    PressResult PreviousUnanswered(int keypad);
    PressResult NextFlagged(int keypad);
    [[nodiscard]] QString HeldWhy() const;
    void ToggleFlag(int keypad);
    void StartFlash(int keypad, int kind);
    void ShowView(View view);
    [[nodiscard]] const PlayQuestion* QuestionOf(int keypad, int question) const;
    [[nodiscard]] const StudentLook& Look(int keypad) const { return looks_[keypad - 1]; }
    [[nodiscard]] StudentLook& Look(int keypad) { return looks_[keypad - 1]; }

    Services s_;
    std::array<StudentLook, kResponderCount> looks_{};
    View view_ = View::Board;
    int scrolledRows_ = 0;
    int circleDiameter_ = 60;
    int circleGap_ = 4;
    int lastQuestion_ = 0;
    bool activated_ = false;
    bool unloading_ = false;
    ClockHolds holds_;
};
