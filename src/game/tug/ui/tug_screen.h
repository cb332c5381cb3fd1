#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/flow/game_screen_calls.h"
#include "game/flow/lock_keeper.h"
#include "game/flow/screens.h"
#include "game/flow/ui/answers_standby.h"
#include "game/flow/ui/play_question_display.h"
#include "game/play/impromptu_questions.h"
#include "game/play/pace_adjusters.h"
#include "game/play/ui/status_bar.h"
#include "game/play/ui/wait_notice.h"
#include "game/tug/tug_match.h"
#include "platform/system/random_source.h"
#include "questions/display/panel/panel_layout.h"
#include "responders/answer_press.h"
#include "responders/keyboard_players.h"
#include "responders/ui/kept_in_sight.h"
#include "responders/ui/message_box_presses.h"

class GameQuestions;
class GameWorkspace;
class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QuestionPanel;
class RoomBeside;
class ScenePlayer;
class SceneView;
struct QMenuItem;

/// The tug of war's window: the question panel, the score board above it, the percent, arena, standings and winner
/// pictures in its place by turns, and the responders' status bar beneath. It shows what its TugMatch decides and
/// hands every key, press and click to it. The teacher's menu and adjusters are the match's; the screen shows them, and
/// closing is here.
class TugScreen : public QWidget,
                  public PressTarget,
                  public StudentPressesBeneath,
                  public TugView,
                  public StatusBarHost,
                  public KeptInSight {
    Q_OBJECT

public:
    /// What the screen asks of the program around it, beyond what every game's screen asks. Empty ones are skipped.
    struct Calls : GameScreenCalls {
        /// The game statistics menu; true when a question was opened again from it for review.
        std::function<bool()> ShowStatistics;
        /// The names of the teams' tokens.
        std::function<QString(int token)> TeamName;
        /// Asks a whole number with a default; used for the players per side.
        std::function<std::optional<int>(const QString&, int)> AskNumber;
        /// Where impromptu questions come from; the menu of their kinds, which gives the one chosen or 0.
        ImpromptuCalls Impromptu;
        std::function<int()> ShowImpromptuMenu;
    };
    using QuestionsMaker = std::function<std::unique_ptr<GameQuestions>(RandomSource&)>;

    TugScreen(GameWorkspace& workspace, const QuestionsMaker& questions, Calls calls, QWidget* parent = nullptr);
    ~TugScreen() override;

    void Start();
    [[nodiscard]] TugMatch& Match() { return *match_; }
    /// The teacher's own questions; null before Start.
    [[nodiscard]] ImpromptuQuestions* Impromptu() const { return impromptu_.get(); }
    [[nodiscard]] Calls& Hooks() { return calls_; }
    void CloseClicked();
    /// Simulated answers, for trying the game without a class, once the teacher has been told.
    PressResult StartAutoplay();
    /// A question of the finished game shown again with its answer, from the question results, until the next
    /// teacher key; the close button is hidden meanwhile.
    void ShowSpecificQuestion(int number);
    /// While a count of who has not answered, marked again, has yet to outstay the marking before.
    [[nodiscard]] bool ChangePending() const override;
    [[nodiscard]] std::optional<bool> KeptShowing() const override;
    /// Keeps the question, the scenes and the status strip beside `window`, a window over the screen such as the
    /// on-screen remote, wherever it stands or is dragged. Null gives the whole width back.
    void MakeRoomFor(QWidget* window);

protected:
    void resizeEvent(QResizeEvent* event) override;

public:
    [[nodiscard]] bool IsClosed() const { return unloaded_; }
    [[nodiscard]] QString TeamName(int team) const;
    [[nodiscard]] QLabel& StatusLabel() const { return *status_; }
    /// What the class is told beneath the question in place of answering it.
    [[nodiscard]] QLabel& Notice() const { return *classNotice_; }
    [[nodiscard]] QPushButton& CloseButton() const { return *close_; }
    [[nodiscard]] StatusBar& Responders() const { return *statusBar_; }

    // PressTarget
    PressResult TakePress(const AnswerPress& press) override;
    /// Every key of the keyboard: the teacher's Space, Enter, "?", Up and Down, and at one keyboard the players'
    /// digits, the number pad's with Num Lock off too.
    [[nodiscard]] int KeyboardPresses() const override { return keys_.Wanted(); }
    /// The teacher's keys of the keyboard are keypad 0's, his only while his remote has number 0; the players' keys at
    /// one keyboard stay theirs. The screen's buttons are his whichever number his remote has.
    [[nodiscard]] DeskPresses ReadsDeskPressesAs() const override { return DeskPresses::KeypadZero; }
    /// A student's press while the teacher's menu or a box stands over the game: the question may still be open.
    PressResult TakeStudentPress(const AnswerPress& press) override;
    /// At one keyboard, a player's digit while the class answers: a window of the teacher's that has no use for it
    /// leaves it to the match, as a responder's answer under that window is.
    [[nodiscard]] bool TakesKeyboardKey(int virtualKey) const override;

    // StatusBarHost
    [[nodiscard]] QuestionPanel* HostQuestionPanel() override { return panel_; }
    void StoreRespondersStayLit(bool stayLit) override;
    /// A player's cell clicked before his team's key says whose answer that key changes.
    [[nodiscard]] bool ReadsCellClicks() const override { return true; }
    /// The step, or "LOCKED" in its place, the clocks beside or below it, and the score board with the rope's marker.
    [[nodiscard]] std::vector<const QWidget*> KeptInSightWidgets() const override;
    [[nodiscard]] std::vector<QRect> KeptInSightAreas() const override;
    /// The students' cells.
    [[nodiscard]] std::vector<const QWidget*> ShownToTheClass() const override;

    // TugView
    void ShowQuestion(PanelStatus status) override;
    void ShowStatus(const QString& text) override;
    void ShowNotice(const QString& text) override;
    void ShowCount(const QString& text) override;
    void ShowAdvanceCaption(const QString& caption) override;
    void ShowQuestionClock(bool shown) override;
    void ShowPanel(TugPanel panel) override;
    void ShowPercent(int left, int right) override;
    void ShowPull(double from, double to) override;
    void ShowScoreBoard(int leftWon, int rightWon, double rope) override;
    void ShowStandings(const QStringList& left, const QStringList& right) override;
    void ShowWinner(int team, TugEnd end) override;
    void ShowAnswer(int keypad, int answer, const AnswerTaken& taken) override;
    void PlayVoice(const QString& wave) override;
    void SpeakQuestion(bool text, bool answers) override;
    bool TurnStatusFace(bool down) override;
    bool StatusShowsCells() override;
    bool StatusShowsLastFace() override;
    bool ScrollQuestion(bool down) override;
    bool CanScrollQuestion(bool down) override;
    QString ShowUnanswered() override;
    bool AskTopPlayers() override;
    void Message(const QString& text) override;
    void SaveSession() override;
    bool ShowStatistics() override;
    void Unload() override;
    int ShowMenu(const std::vector<TugMenuItem>& items) override;
    bool RespondersStayLit() override;
    void SetRespondersStayLit(bool stayLit) override;
    std::optional<int> AskNumber(const QString& question, int current) override;
    void ShowSides() override;
    void ShowGuide() override;
    int ShowImpromptuMenu() override;
    void RequestClose() override { CloseClicked(); }
    void ShowAdjuster(TugAdjuster adjuster) override;
    void ShowLocked(bool locked) override;
    void TeacherWindowBeside(bool shown) override;

private:
    /// Narrows the play to the room that a window over the screen leaves.
    void MakeRoom();
    /// Puts the clocks where the top strip reads without crowding, at its width now.
    void ArrangeTopStrip();
    void BindKeys();
    /// A key of the keyboard, as what it is bound to: why it did nothing, empty when it acted.
    [[nodiscard]] QString KeyboardKey(int player, const QString& command);
    /// Gives a key to the match, which says what it made of it.
    PressResult Key(int keypad, ResponderKey key);
    /// Why the teacher's `key` in hand is no longer meant for the step it would act on: pressed before that step came
    /// on show, as a Right pressed as the percentages end by themselves and come after them, it was meant for the step
    /// before. Empty when it acts; the menu and Close act alike at every step, and keys of an adjuster are its own.
    [[nodiscard]] QString MeantForTheStepBefore(int keypad, ResponderKey key) const;
    /// A click on one of the screen's controls, given to the match as `key` of `keypad`, and logged with its outcome.
    void Clicked(const QString& what, int keypad, ResponderKey key);
    /// A click on the question or one of its answers: the teacher's Advance, but while the class answers.
    void QuestionClicked(const QString& what);
    [[nodiscard]] QString MoviePath(const QString& name) const;

    GameWorkspace& workspace_;
    Game& game_;
    Calls calls_;
    RandomSource random_;
    std::unique_ptr<GameQuestions> questions_;
    std::unique_ptr<ImpromptuQuestions> impromptu_;
    std::unique_ptr<TugMatch> match_;
    std::unique_ptr<ScenePlayer> scoreBoard_;
    std::unique_ptr<ScenePlayer> percent_;
    std::unique_ptr<ScenePlayer> flash_;
    std::unique_ptr<ScenePlayer> standings_;
    /// The digits and arrows come as the remote's keys too, for the teacher's keys that no player's binding takes.
    KeyboardPlayers keys_{KeyboardEveryKey | KeyboardPadDigits | KeyboardDigits | KeyboardArrows};
    QWidget* timePanel_ = nullptr;
    QWidget* speedPanel_ = nullptr;

    QLabel* count_ = nullptr;
    QLabel* status_ = nullptr;
    /// The step's name, which "LOCKED" stands in for while the class is locked out.
    QString step_;
    bool locked_ = false;
    QLabel* timeCaption_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* timeLeft_ = nullptr;
    /// The question's clock and the game's time limit, which stand together: beside the step where the top strip has
    /// room for them, else under the count of questions.
    QWidget* clocks_ = nullptr;
    QBoxLayout* countColumn_ = nullptr;
    QBoxLayout* rightOfStep_ = nullptr;
    bool clocksUnderCount_ = false;
    QPushButton* changeAnswer_ = nullptr;
    QPushButton* advance_ = nullptr;
    QPushButton* tools_ = nullptr;
    /// The factor the top strip was last grown by.
    double stripScale_ = 1;
    QPushButton* close_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    /// The panel on show, and the other one, which stands by hidden over it.
    QuestionPanel* panel_ = nullptr;
    QuestionPanel* standby_ = nullptr;
    /// The not-kept notice's own, which the panel keeps for laying it out again as it resizes.
    PanelSession notice_;
    WaitNotice* classNotice_ = nullptr;
    SceneView* percentView_ = nullptr;
    SceneView* flashView_ = nullptr;
    SceneView* standingsView_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    std::array<QLabel*, 2> turnArrows_{};
    QWidget* strip_ = nullptr;
    /// The question, the scenes and the status strip, the top strip and the score board's row between them, which
    /// stand beside a window over the screen.
    QBoxLayout* play_ = nullptr;
    QBoxLayout* top_ = nullptr;
    QBoxLayout* scoreRow_ = nullptr;
    RoomBeside* room_ = nullptr;
    Timer pull_;
    double pullProgress_ = 0;
    /// The score board's marker follows the pull being drawn.
    bool boardGlides_ = false;
    /// The next question, made ready while the rope is pulled.
    QuestionAhead ahead_;
    /// The question with its answers, made ready while Get Ready stands.
    AnswersStandby answersAhead_;
    bool unloaded_ = false;
    bool closing_ = false;
    /// The press clock's time as the match last came to a step, and the time of the press in hand, 0 for none.
    quint32 stepShownAt_ = 0;
    quint32 pressMadeAt_ = 0;
    /// The teacher answered No to recording the session's results as he closed the game: the end that follows
    /// records nothing.
    bool resultsRefused_ = false;
};
