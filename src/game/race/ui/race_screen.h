#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "game/flow/game_screen_calls.h"
#include "game/flow/screens.h"
#include "game/flow/ui/answers_standby.h"
#include "game/flow/ui/play_question_display.h"
#include "game/play/game_questions.h"
#include "game/play/ui/status_bar.h"
#include "game/play/ui/wait_notice.h"
#include "game/race/race_cycle.h"
#include "platform/system/random_source.h"
#include "questions/display/panel/panel_layout.h"
#include "responders/answer_press.h"
#include "responders/ui/kept_in_sight.h"
#include "responders/ui/message_box_presses.h"

class GameWorkspace;
class QFrame;
class QLabel;
class QPushButton;
class QuestionPanel;
class RaceScene;
class RoomBeside;
class ScenePlayer;
class SceneView;
class SpeedAdjuster;
class TimeAdjuster;
struct QMenuItem;

/// The racing game's window: the race clock, the speed a right answer earns, the question's count, the traffic light
/// and the close button along the top; the question in its frame; the race itself, in the shape of the screen, between
/// questions; the step's name and clock; and the responders' status bar at the foot. It shows what its RaceCycle
/// decides and hands every key and press to it.
class RaceScreen : public QWidget,
                   public PressTarget,
                   public StudentPressesBeneath,
                   public StatusBarHost,
                   public KeptInSight {
    Q_OBJECT

public:
    /// What the screen asks of the program around it, beyond what every game's screen asks. Empty ones are skipped.
    struct Calls : GameScreenCalls {
        /// The game statistics; true when a question was opened for review from them.
        std::function<bool()> ShowStatistics;
        std::function<void()> ToggleOnScreenRemote;
        /// The responder server's steps: the game begins; a question is shown (1), opened (2) and closed (3).
        std::function<void()> ServerBeginGame;
        std::function<void(ServerStep step)> TellServer;
        /// Asks, with Yes and No; true for Yes.
        std::function<bool(const QString&)> Confirm;
    };

    /// Makes what reads the race's questions, with the screen's random source.
    using QuestionsMaker = std::function<std::unique_ptr<GameQuestions>(RandomSource&)>;

    /// The workspace and its game must outlive the screen.
    RaceScreen(GameWorkspace& workspace, const QuestionsMaker& questions, Calls calls, QWidget* parent = nullptr);
    ~RaceScreen() override;

    void Start();
    /// The close button: the save question, then back to the main menu; Cancel goes on racing.
    void CloseClicked();
    [[nodiscard]] bool IsClosed() const { return closed_; }
    /// A question of the finished race shown again with its answer, from the question results, until the next
    /// teacher key; the close button is hidden meanwhile.
    void ShowSpecificQuestion(int index);
    /// Whether a question was reviewed since the statistics were last shown: the teacher's key that ended the review
    /// goes back to the question results it came from. Asking clears it.
    [[nodiscard]] bool BackFromReview();
    [[nodiscard]] RaceCycle& Cycle() { return *cycle_; }
    /// The adjuster that takes the teacher's keys now, as his device shows it; none while no adjuster is open.
    [[nodiscard]] std::optional<DevicePanel> AdjusterOnDevice() const;
    [[nodiscard]] Calls& Hooks() { return calls_; }
    [[nodiscard]] ScenePlayer& Movie() { return *player_; }
    [[nodiscard]] StatusBar& Responders() { return *statusBar_; }
    [[nodiscard]] QLabel& StepName() { return *stepName_; }
    /// What the class is told beneath the question in place of answering it.
    [[nodiscard]] QLabel& Notice() { return *classNotice_; }
    [[nodiscard]] QWidget& TimePanel() { return *timePanel_; }
    [[nodiscard]] QPushButton& CloseButton() { return *close_; }

    PressResult TakePress(const AnswerPress& press) override;
    /// A student's press while the teacher's box stands over the race: the question may still be open.
    PressResult TakeStudentPress(const AnswerPress& press) override;
    /// Every key, so that those the race has no use for, as Tab, are refused by the race rather than moving the focus
    /// into the question's text; Esc is the teacher's Clear, which ends a question looked back on.
    [[nodiscard]] int KeyboardPresses() const override {
        return KeyboardDigits | KeyboardArrows | KeyboardNumberEntry | KeyboardEscapeClears | KeyboardEveryKey;
    }
    /// The keyboard is keypad 0, beside the class's remotes: the teacher's only while his remote has number 0.
    [[nodiscard]] DeskPresses ReadsDeskPressesAs() const override { return DeskPresses::KeypadZero; }
    QuestionPanel* HostQuestionPanel() override { return panel_; }
    /// The step's name, or "LOCKED" in its place, with the step's and the race's clocks.
    [[nodiscard]] std::vector<const QWidget*> KeptInSightWidgets() const override {
        return {stepName_, stepClock_, lock_, raceClock_};
    }
    [[nodiscard]] std::vector<QRect> KeptInSightAreas() const override;
    /// The students' cells.
    [[nodiscard]] std::vector<const QWidget*> ShownToTheClass() const override;
    void StoreRespondersStayLit(bool stayLit) override;
    /// While a count of who has not answered, marked again, has yet to outstay the marking before.
    [[nodiscard]] bool ChangePending() const override;
    [[nodiscard]] std::optional<bool> KeptShowing() const override;
    /// Keeps the question, the race, the step's name and the status strip beside `window`, a window over the screen
    /// such as the on-screen remote, wherever it stands or is dragged. Null gives the whole width back.
    void MakeRoomFor(QWidget* window);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Tab moves the focus nowhere: no control of the race takes typing, and the key comes to the race by the
    /// keyboard's road, which refuses it with why.
    bool focusNextPrevChild(bool) override { return true; }

private:
    RaceCycle::Calls CycleCalls();
    void LayOut();
    void ShowQuestion(PanelStatus status);
    /// Draws over the question on show what the race's moment gives it beyond its text, which a question laid out
    /// again has lost: the answer bars while the strip shows the answers' shares, and the answer marked right once
    /// the correct one is shown.
    void DrawOverTheQuestion();
    void RunRace(const RaceRun& run, std::function<void()> done);
    void ShowLight(bool green);
    void ShowAdjuster(QWidget& panel);
    /// Hides the adjuster, a window of the teacher's on the screen, which the program holds the clocks for while it
    /// shows.
    void HideAdjuster(QWidget& panel);

    GameWorkspace& workspace_;
    Game& game_;
    Calls calls_;
    RandomSource random_;
    std::unique_ptr<GameQuestions> questions_;
    /// The next question, made ready while the cars race.
    QuestionAhead ahead_;
    /// The question with its answers, made ready while Get Ready stands.
    AnswersStandby answersAhead_;
    std::unique_ptr<ScenePlayer> player_;
    std::unique_ptr<RaceCycle> cycle_;
    QLabel* raceTime_ = nullptr;
    QLabel* raceClock_ = nullptr;
    QLabel* points_ = nullptr;
    QLabel* questCount_ = nullptr;
    QLabel* lock_ = nullptr;
    QLabel* caution_ = nullptr;
    QLabel* light_ = nullptr;
    QLabel* stepName_ = nullptr;
    QLabel* stepClock_ = nullptr;
    QPushButton* close_ = nullptr;
    QFrame* frame_ = nullptr;
    /// The panel on show, and the other one, which stands by hidden.
    QuestionPanel* panel_ = nullptr;
    QuestionPanel* standby_ = nullptr;
    /// The not-kept notice's own, which the panel keeps for laying it out again as it resizes.
    PanelSession notice_;
    WaitNotice* classNotice_ = nullptr;
    SceneView* movie_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    std::unique_ptr<TimeAdjuster> timeAdjuster_;
    std::unique_ptr<SpeedAdjuster> speedAdjuster_;
    QWidget* timePanel_ = nullptr;
    QWidget* speedPanel_ = nullptr;
    RoomBeside* room_ = nullptr;
    bool closed_ = false;
    /// The program has been told that an adjuster stands, and not yet that it has gone.
    bool adjusterTold_ = false;
    bool reviewed_ = false;
    bool compact_ = false;
    bool green_ = false;
    /// The growth of the question's text with the screen, as last laid out.
    double textGrowth_ = 1;
};

/// Plays the workspace's race in `host`, with the save question, the session's results, the teacher menu on the
/// window stack and the responders' guide and on-screen remote; then goes on to the main menu, or to the set-up for a
/// late sign-in. `responders` may be null.
class ResponderProgram;
class ScreenHost;
class WindowStack;
void ShowRaceScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                    SaveActivityCall saveActivity, NextScreen next);
