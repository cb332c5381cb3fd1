#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/board/board_play.h"
#include "game/board/board_view.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/screens.h"
#include "game/play/token_sets.h"
#include "game/play/ui/status_bar.h"
#include "platform/system/random_source.h"
#include "questions/display/panel/panel_layout.h"
#include "responders/answer_press.h"
#include "responders/keyboard_players.h"
#include "responders/ui/kept_in_sight.h"
#include "responders/ui/message_box_presses.h"

class BoardButton;
class BoardWall;
class GameWorkspace;
class KeyHint;
class QLabel;
class QPushButton;
class QuestionDisplay;
class RoomBeside;
class ScreenAnimator;
class StatusStrip;
class TokenStage;
class TwipPanel;
struct QMenuItem;

/// The board game's window: the board with its standings, the question display, the status strip and the responders'
/// status bar in a game area of the design's shape, centred on a black page. It shows what its BoardPlay decides,
/// through one animated change of the screen for every change of what is shown, and hands every key, press and click
/// to it. The teacher's menu, pause, score editor and closing are here. It never decides a score or a stage.
class BoardScreen : public QWidget,
                    public PressTarget,
                    public StudentPressesBeneath,
                    public BoardView,
                    public StatusBarHost,
                    public KeptInSight {
    Q_OBJECT

public:
    /// What the screen asks of the program around it, beyond what every game's screen asks. Empty ones are skipped.
    struct Calls : GameScreenCalls {
        std::function<void()> ToggleOnScreenRemote;
        /// The wireless server's responders follow the game; empty when they are not in use.
        std::function<void(ServerStep)> TellServer;
    };

    /// Makes what reads the board's questions, with the screen's random source.
    using QuestionsMaker = std::function<std::unique_ptr<GameQuestions>(RandomSource&)>;

    /// The workspace and its game must outlive the screen.
    BoardScreen(GameWorkspace& workspace, const QuestionsMaker& questions, Calls calls, QWidget* parent = nullptr);
    ~BoardScreen() override;

    /// Starts play: a game not begun gets a fresh board; one in play, resumed or back from a late sign-in, comes back
    /// as it was left; a finished one is shown for review.
    void Start();
    [[nodiscard]] BoardPlay& Play() { return *play_; }
    /// What the question's advance button says to the class, as the teacher's device says it too; empty while it is
    /// not shown.
    [[nodiscard]] QString ContinueCaption() const;
    /// The calls, for those that need the screen made first.
    [[nodiscard]] Calls& Hooks() { return calls_; }
    /// Animations off: token movies are not played.
    void SetNoAnimations(bool off) { noFun_ = off; }
    /// The board stands beside `window`, such as the on-screen remote, wherever it stands over it; null for none.
    void MakeRoomFor(QWidget* window);

    /// The close button: leaves score adjustment, offers to show the leader while the game is in play, then closes.
    /// Why it asked nothing, as while the screen changes; empty once it asked, whatever the teacher answered.
    QString CloseClicked();
    /// Why a close asked now would be refused, as CloseClicked says it; empty when it would go ahead.
    [[nodiscard]] QString CloseRefusal() const;
    [[nodiscard]] bool IsClosed() const { return unloadDone_; }

    // PressTarget
    PressResult TakePress(const AnswerPress& press) override;
    /// Every key of the keyboard, which the class at it plays with.
    [[nodiscard]] int KeyboardPresses() const override { return keys_.Wanted(); }
    /// The keyboard is keypad 0: the teacher's only while his remote has number 0, though the teams' buzzer keys and
    /// answers at one keyboard stay theirs. The board's buttons are his whichever number his remote has.
    [[nodiscard]] DeskPresses ReadsDeskPressesAs() const override { return DeskPresses::KeypadZero; }
    /// A student's press while a window of the teacher's stands over the board: the board's, as any other.
    PressResult TakeStudentPress(const AnswerPress& press) override;
    [[nodiscard]] bool TakesKeyboardKey(int virtualKey) const override;

    // StatusBarHost
    [[nodiscard]] QuestionPanel* HostQuestionPanel() override;
    void StoreRespondersStayLit(bool stayLit) override;
    /// The question's clock and the board's choosing clock, the strip's line of what the class may do now, and the
    /// category and value of the question on show.
    [[nodiscard]] std::vector<const QWidget*> KeptInSightWidgets() const override;
    [[nodiscard]] std::vector<QRect> KeptInSightAreas() const override;
    /// The students' cells and the teams' buttons.
    [[nodiscard]] std::vector<const QWidget*> ShownToTheClass() const override;

    // BoardView
    void ChangeScreen(const ScreenChange& change) override;
    void ShowQuestStatus(const QString& text, const QColor& back, const QColor& textColor, bool blink) override;
    void ShowSmallStatus(const QString& text) override;
    void ShowBuzzInStatus(int seconds) override;
    void ShowChooseStatus(int seconds) override;
    void ShowContinue(const QString& caption) override;
    void ShowVerifyButtons(bool shown) override;
    void ShowPauseButton(bool shown) override;
    void ShowPaused(const QString& caption) override;
    void ShowPauseAction(const QString& caption, bool works) override;
    void ShowBonus(bool shown) override;
    void ShowQuestionClock(bool shown) override;
    void ShowReadingClockPicture() override;
    void ShowWallClock(bool shown) override;
    void ShowQuestion(PanelStatus status, int answers) override;
    void ShowNotKept() override;
    void HideQuestionContent() override;
    void HighlightAnswer(int answer, const QColor& color) override;
    void ShowHighlight(bool shown) override;
    void HideAnswers() override;
    void DisableAnswerBars() override;
    void ScrollQuestion(int step) override;
    void HighlightSlot(int column, int row) override;
    void ShowPickMessage() override;
    void RefreshStandings(bool final) override;
    void SetTeamButton(int team, TeamButtonLook look) override;
    void ShowTeamLocked(int team, bool locked) override;
    void ShowSlotPlayed(int column, int row) override;
    void ShowStudentInput(int keypad, int response, int change) override;
    int StatusBarCommand(StatusBarStep step) override;
    void ShowPickedStudent(int keypad) override;
    [[nodiscard]] QString NotAnsweredUnchangedBecause() const override;
    [[nodiscard]] int StatusBarFace() const override;
    bool PlayAnimation(BoardAnimation animation, int team, bool fullSize) override;
    /// The answers a verdict marks, the right one and the one chosen, in the game area's coordinates; empty
    /// while no question shows.
    [[nodiscard]] QRect VerdictAnswersArea() const;
    bool Confirm(const QString& question) override;
    void RewordConfirm(const QString& question) override;
    void Tell(const QString& text) override;
    void OpenTeacherMenu() override;
    QString RequestClose() override;
    void SaveSession() override;
    void WriteAutosave() override;
    void ShowGameOver() override;
    void ShowScoreAdjust(bool on, int team, const QString& text) override;
    void Beep() override;
    void ShowScoreAdjustNote(int team, const QString& note) override;
    void TellServerResponders(ServerStep step) override;
    void TeacherWindowBeside(bool shown) override;

    // What tests and screenshots look at.
    [[nodiscard]] BoardWall& Wall() const { return *wall_; }
    [[nodiscard]] QuestionDisplay& Display() const { return *display_; }
    [[nodiscard]] StatusStrip& Strip() const { return *strip_; }
    [[nodiscard]] StatusBar& Responders() const { return *statusBar_; }
    [[nodiscard]] TwipPanel& Area() const { return *area_; }
    [[nodiscard]] int BlinkingTeam() const { return blinkTeam_; }
    [[nodiscard]] bool IsChanging() const;
    [[nodiscard]] bool ChangePending() const override;
    [[nodiscard]] std::optional<bool> KeptShowing() const override;
    [[nodiscard]] TokenStage& Animations() const { return *stage_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Records the session's results in the course; false, after telling the teacher, when that failed.
    bool RecordSession();
    /// The question on show has no answer choices to show.
    [[nodiscard]] bool ShowsFreeResponse() const;
    void BuildArea();
    void Connect();
    void BindKeys();
    /// A click on one of the board's controls named `control`: `act` does what it does, and the debug log tells what
    /// became of it and the stage that the board was at when it was made. A click that puts up a box of the
    /// teacher's is logged as the box comes, as acted (asking him is what it does), so that the log tells the click
    /// before what the box asks.
    void Click(const QString& control, const std::function<PressResult()>& act);
    /// Logs the click being handled, if any is not logged yet, as a box of the teacher's is about to come over it.
    void LogClickBeforeBox();
    /// The debug log's word on a click made where the board stood as `at` says (BoardPlay::MomentWords), as the
    /// responder hub logs a press.
    void LogClick(const QString& control, const QString& at, const PressResult& result);
    /// The same of a key of the keyboard typed into the score editor.
    void LogEditorKey(const QKeyEvent& key, const PressResult& result);
    /// A key of the keyboard, as what it is bound to.
    PressResult KeyboardKey(const AnswerPress& press);
    void PlaceArea();
    void RunNextChange();
    /// Raises what must stand over the panels that a change of the screen brings up: the judging buttons, a token.
    void KeepInFrontOfTheChange();
    void ShowPauseOverTheBottom();
    /// Whether the close has a leader to show: not while every team stands at nothing, with no question played.
    [[nodiscard]] bool HasALeader() const;
    /// Puts every change asked for at its end now.
    void FinishChanges();

    // Drawing the board and the standings.
    void LoadCategoryButtons();
    void LoadTokenControls();
    void RefreshBoard(bool showTokens);
    void DrawSlot(int column, int row, bool showTokens);
    void ColourGradedSlots();
    /// A graded slot that was played: coloured by its share of right answers, or as asked where it has none.
    void ColourGradedSlot(int column, int row);
    void RestoreBoardAfterGame();
    void SetBlinkTeam(int team);
    void BlinkStep();
    void PlayNextFinal();
    [[nodiscard]] int QuestionsLeft() const;
    /// A place's point value as the board shows it before play and at the end; nothing for an empty place.
    [[nodiscard]] QString SlotCaption(int column, int row) const;
    [[nodiscard]] QString TokenName(int team) const;
    /// A token's picture at a size, or the locked one's for token -1, drawn once for the board: each return to the
    /// board showed every team unlocked again, and each redrawing of the board its winners' tokens, all drawn anew.
    [[nodiscard]] const QImage& TokenPictureOf(int token, int pixels);
    [[nodiscard]] int TokenOf(int team) const;
    /// What the standings stand on: the scheme's window background.
    [[nodiscard]] QColor StandingsBackground() const;
    [[nodiscard]] int TeamCount() const;
    [[nodiscard]] BoardButton* TeamButton(int team) const;
    void SlotPressed(int column, int row);
    void CategoryClicked(int column);

    // Score editing.
    /// A key of the keyboard typed into the score editor: Enter stores, Esc leaves, the rest are typed as the score's
    /// rules let them. Each is logged with what became of it. True: the editor has taken it.
    bool EditorKey(QKeyEvent& key);

    // Closing.
    void Unload();
    void TeacherMenuAction(int action);

    /// Loads the fonts of one more size that the question may be fitted at, from the largest down, while the board
    /// waits for its teacher and no change of the screen runs: the first use of a size cost most of choosing a slot.
    /// The first tick makes room for drawing the question's text instead. Once the fonts are loaded, each tick decodes
    /// the picture of one more slot still to be played, into the course's pictures, as decoding a large one cost most
    /// of choosing its slot.
    void WarmNextFonts();
    /// Decodes the picture of the next slot still to be played from `pictureSlot_` on; false when none is left.
    bool DecodeNextPicture(const OpenCourse& course);
    /// Takes the board's place in its window now and makes what its first paint would make first: the fonts of its
    /// captions and the faces of its buttons.
    void PrepareFirstPaint();

    GameWorkspace& workspace_;
    Game& game_;
    std::unique_ptr<GameQuestions> questions_;
    Calls calls_;
    RandomSource random_;
    TokenSets tokens_;
    std::unique_ptr<BoardPlay> play_;

    QWidget* page_ = nullptr;
    TwipPanel* area_ = nullptr;
    RoomBeside* room_ = nullptr;
    BoardWall* wall_ = nullptr;
    QuestionDisplay* display_ = nullptr;
    /// The not-kept notice's own, which the panel keeps for laying it out again as it resizes.
    PanelSession notice_;
    StatusStrip* strip_ = nullptr;
    QWidget* remoteStrip_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    QPushButton* close_ = nullptr;
    KeyHint* closeHint_ = nullptr;
    KeyHint* continueHint_ = nullptr;
    /// Beneath Correct, Incorrect and Reveal Answer, in that order.
    std::array<KeyHint*, 3> verifyHints_{};
    Timer fontWarmer_;
    int warmSize_ = 0;
    int pictureSlot_ = 0;  ///< The next slot, column by column, whose picture is decoded ahead.
    BoardButton* catFloater_ = nullptr;
    BoardButton* valueFloater_ = nullptr;
    QPushButton* correct_ = nullptr;
    QPushButton* incorrect_ = nullptr;
    QPushButton* reveal_ = nullptr;
    QLabel* bonus_ = nullptr;
    TokenStage* stage_ = nullptr;
    std::unique_ptr<ScreenAnimator> animator_;
    std::deque<ScreenChange> changes_;
    KeyboardPlayers keys_{KeyboardEveryKey, KeyboardPlayers::Bound::EachBinding};

    int selCat_ = -1;
    int selSlot_ = -1;
    int blinkTeam_ = 0;
    bool blinkOn_ = false;
    Timer blink_;
    bool finalShown_ = false;
    bool closing_ = false;
    bool unloadDone_ = false;
    /// While the score editor is given a key that EditorKey has read, which passes the filter again.
    bool givingEditorKey_ = false;
    /// The click being handled, until it is logged: the control clicked and where the board stood as it was clicked.
    struct ClickToLog {
        QString Control;
        QString At;
    };
    std::optional<ClickToLog> clickToLog_;
    QString pauseCaption_;  ///< What the pause strip reads; empty while it is put away.
    bool noFun_ = false;
    bool finalsPlaying_ = false;
    std::map<std::pair<int, int>, QImage> tokenPictures_;
    std::vector<int> finalWinners_;
    std::size_t finalNext_ = 0;
    std::function<void()> afterFinals_;
    /// The question that the box of Confirm asks now, while it stands.
    QString confirming_;
};
