#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/play/student_answers.h"
#include "game/play/team_turns.h"
#include "platform/system/scheduler.h"

class QPainter;

class Game;
class QuestionPanel;

/// What a screen that shows a status bar offers it: the question panel whose answers it highlights and whose answer
/// bars it switches. The host may answer null while it shows no question.
class StatusBarHost {
public:
    virtual ~StatusBarHost() = default;
    [[nodiscard]] virtual QuestionPanel* HostQuestionPanel() = 0;
    /// Keeps the teacher's choice that responders stay lit for the next time.
    virtual void StoreRespondersStayLit(bool stayLit) = 0;
    /// Whether the host reads the cell the teacher clicks (StatusBar::ClickedSlot) whenever a key comes, as the tug of
    /// war does to change a player's answer; false, the default, for one that reads it only while the bar corrects an
    /// answer. A host that is an object gives its name to the log of the bar's clicks.
    [[nodiscard]] virtual bool ReadsCellClicks() const { return false; }
};

/// The strip along the bottom of a play screen: one numbered cell per responder in use, coloured by what it last did
/// and flashing when a press arrives, and a box at the right end with the share that has answered. Hosts call it; it
/// raises nothing.
class StatusBar : public QWidget {
    Q_OBJECT

public:
    /// What a cell last showed. `Answered` and `Repeated` count as having answered.
    enum Status : int {
        Idle = 0,
        Cleared = 1,
        Answered = 2,
        Repeated = 3,
        Invalid = 4,
        Picked = 5,
        Highlight = 6,
        Settled = 7,
    };
    /// Which face shows beneath the question: the cells, the answer share, or the cells coloured by answer.
    enum Bottom : int { Nothing = 0, Cells = 1, Shares = 2, ByAnswer = 3 };

    StatusBar(Scheduler& scheduler, QWidget* parent = nullptr);
    ~StatusBar() override;

    /// Starts the bar for a game inside `rect` of its host; nothing is drawn before.
    void InitStatusBar(StatusBarHost& host, Game& game, const QRect& rect);
    /// The cells drawn larger, filling `size` as far as their shape lets them, in the rows that show those in use
    /// largest; a smaller size keeps the design's. The
    /// answer share, the players' lines and the messages over the cells grow with them. A tug of war's cells take
    /// `size` as it is, each cell drawn at `tugScale` times its design size, as its screen has grown.
    void SetCellsSize(const QSize& size, double tugScale = 1.0);
    /// From now on the cells leave, beneath them, the strip that the design's two rows leave at the bar's size, where
    /// the messages over the cells stand and hide none of them: however few the cells in use, they grow only within
    /// the height of the design's rows. Takes effect at the next `SetCellsSize`.
    void KeepMessageStrip() { messageStrip_ = true; }

    [[nodiscard]] int FlashStatus(int slot) const;
    /// Stores the status without drawing; while responders stay lit the cell remembers the colour of any status
    /// but `Idle` and `Settled`.
    void SetFlashStatus(int slot, int status);
    [[nodiscard]] QColor GetFlashStatusColor(int status) const;

    /// Draw the whole bar, one cell, and the count of who has not answered, as the game now stands.
    void DrawBoard();
    void DrawCell(int slot);
    void DrawOmitStatus();
    /// Runs or stops the flashes. They pause while the bar is put away, as on a page that another has replaced,
    /// which may outlive the game that it showed.
    void SetTimerEnabled(bool enabled);
    /// Every cell back to `Idle`.
    void ResetColors();
    /// While `shown`, as when a question is looked back on, and while responders stay lit, the cells lit are those of
    /// the responders that answered the current question, not those left from another, and the others go dark unless
    /// marked as not having answered: on the cells now and whenever the cells come back.
    void ShowAnswered(bool shown);
    /// `record` stores the setting for the next time.
    void SetFlashStatusStay(bool stayLit, bool record = false);
    [[nodiscard]] bool FlashStatusStayIsSet() const { return stayLit_; }
    /// Marks and flashes the responder of the student the game picked.
    void ShowPicked(int slot);

    /// Shows what the game made of a student's answer key (`answer` as the game took it, 0 for taken back): the cell
    /// flashes the change, or that it was no answer, and the shares and counts follow. Records nothing.
    void ShowStudentAnswer(int slot, int answer, const AnswerTaken& taken);
    /// Counts the answers again and redraws what shows them: the answer share, and the bars while they show. For a
    /// host that lights the cells itself.
    void RecountAnswers();
    /// Marks every responder in use that has not answered and shows how many for a while.
    void ShowOmitStatus();
    /// Whether how many have not answered shows, for that while.
    [[nodiscard]] bool OmitStatusShown() const { return omitState_ > 0; }
    /// Why marking who has not answered, or marking again while it shows, would change nothing the class could see:
    /// the answers' shares stand in place of the cells, it was marked in this very tick, every responder has answered,
    /// or the cells wait while nobody may answer yet. Empty when it would show the count, or keep it on screen longer,
    /// and mark afresh who has not answered.
    [[nodiscard]] QString OmitStatusUnchangedBecause() const;
    /// Marked again while it showed, the count stays past the tick at which the earlier marking would have taken it
    /// away: true until that tick has come.
    [[nodiscard]] bool OmitKeepPending() const { return omitKeptTicks_ > 0; }
    /// Marked while the faces slide, beneath which the box shows no number, the count shows once that slide has ended:
    /// true until then.
    [[nodiscard]] bool OmitShowPending() const {
        return omitState_ > 0 && Sliding() && omitMarkedInSlide_ == slidesBegun_;
    }
    /// Once that tick has come: whether the count was painted in the omit box then, as the earlier marking would not
    /// have left it. Empty when no marking again has come to that tick since the question began, or when the count did
    /// not show then and the faces had slid since the marking, which may have taken it out of sight.
    [[nodiscard]] std::optional<bool> OmitKeptShowing() const { return omitKept_; }

    [[nodiscard]] int GetCurrentBottom() const { return bottom_; }
    /// With `takePanel` its face shows at once, without a slide.
    void SetCurrentBottom(int bottom, bool takePanel);
    /// One face back with a slide of a second: from the share to the cells, from the cells by answer to the share.
    void TransBottomUp();
    /// One face on: from the cells to the share, from the share to the cells by answer. `answerBars` also puts
    /// the bars on the host's question panel.
    void TransBottomDown(bool answerBars = true);
    /// Back to the cells, shown unless `showRemotes` is false, and the board redrawn.
    void ResetBottom(bool showRemotes = true);
    /// Whether a face is sliding in; the omit box hides its number meanwhile.
    [[nodiscard]] bool Sliding() const { return slide_.IsActive(); }
    /// How many slides from one face to another have begun, so that a caller can tell whether its call began one.
    [[nodiscard]] int SlidesBegun() const { return slidesBegun_; }
    /// How often who has not answered has been marked, so that a caller can tell whether its call marked them.
    [[nodiscard]] int OmitMarkings() const { return omitMarkings_; }
    /// The text on bar n of the share, 0 for those without an answer; empty while the bar has no share.
    [[nodiscard]] QString ShareText(int n) const;
    [[nodiscard]] QRect ShareBar(int n) const;

    /// Asks the teacher for the correct answer of an impromptu question: on one line beneath the cells when the
    /// control has room for it there, else over them.
    void ShowCorrectAnswerMessage();
    void HideCorrectAnswerMessage();
    /// Marks answer `answer` with a check on its share bar when it fits there, else shows `message` beneath the cells
    /// when the control has room for it there, or else in the middle; `answer` 10 means that there is no correct
    /// answer.
    void ShowCorrectAnswerPopup(int answer, const QString& message);
    void HideCorrectAnswerPopup();
    [[nodiscard]] QLabel& CorrectAnswerMessage() const { return *message_; }
    [[nodiscard]] QLabel& CorrectAnswerPopup() const { return *popup_; }
    /// Whether the correct answer stands on the bar, as the message or as the check on its bar, which shows once a
    /// slide still under way has brought the answers' shares in.
    [[nodiscard]] bool CorrectAnswerShown() const;
    [[nodiscard]] QLabel& CheckMark() const { return *check_; }

    /// Shows the players' lines in front of the other faces; with one player, only its status across the width.
    void InitStudentInfo(int players);
    /// The status line of player 1 or 2.
    void SetStudentStatus(int player, const QString& text, const QColor& colour);
    [[nodiscard]] QLabel& StudentStatus(int player) const { return *playerStatus_[player == 2 ? 1 : 0]; }

    /// Whether the board is of a tug of war at one keyboard, whose teams answer by turns.
    [[nodiscard]] bool TeamTurnMode() const { return teamTurns_; }
    /// The turns that the game keeps, which the bar shows, and the host's two turn arrows, which blink on the side
    /// whose turn it is; while no side has it, on each side whose key `mayTake` (team 1 left, 2 right) says would take
    /// it now, none without one. The turns must outlive the bar, or be replaced.
    void ShowTurns(const TeamTurns* turns, QLabel* left, QLabel* right, std::function<bool(int team)> mayTake = {});
    /// The arrows stand still, both off.
    void SetArrowBlinkDisabled(bool disabled);
    /// The pictures of a turn arrow that is lit and one that is not.
    [[nodiscard]] static QPixmap ArrowPicture(bool on);

    /// The slot of the cell last clicked; 0 for none.
    [[nodiscard]] int ClickedSlot() const { return clicked_; }
    /// A new question: no cell is clicked.
    void ForgetClickedSlot();
    void SetCorrectingAnswer(bool correcting);
    /// A click on the cells at `pixel`, relative to the bar, logged with what became of it.
    void SendStatusClick(QPoint pixel);

    /// The answer tally: 0 the responders in use without an answer, 1 to 5 those of each answer.
    [[nodiscard]] const std::array<int, 6>& Tally() const { return tally_; }
    /// The cells as drawn, for screenshots and tests.
    [[nodiscard]] const QImage& Surface() const { return surface_; }
    /// The pixel rectangle of a slot's cell as last drawn; empty when none was.
    [[nodiscard]] QRect CellRect(int slot) const;
    /// The pixel rectangle of the answer share's box, the green and red bar, on the surface.
    [[nodiscard]] QRect AnswerShareRect() const;
    /// Where the drawn cells show, in the bar's pixels, grown as `SetCellsSize` let them.
    [[nodiscard]] QRect ShownCells() const;
    /// The room the cells of a game other than a tug of war are drawn in at the design size: two rows of 25 and the
    /// answer share beside the last. A host that gives the bar less width cuts them off; in a larger room the cells in
    /// use may be laid out in fewer columns, to show larger.
    [[nodiscard]] static QSize CellsDesignSize();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class CellView;
    /// How the tug of war's two teams stand in its strip: rows of `Columns` cells each side of the middle, `Gap`
    /// apart, from `Top` down.
    struct TeamRows {
        int Columns = 0;
        int Top = 0;
        int Gap = 0;
    };
    /// The rows in which every player of both teams shows on a surface `drawn` large; none when they do not fit.
    [[nodiscard]] std::optional<TeamRows> FitTeams(QSize drawn) const;
    /// The scale at which the tug's cells are drawn on a strip `size` large: `wanted`, or less where the teams would
    /// not fit at it.
    [[nodiscard]] double TugScaleFitting(QSize size, double wanted) const;
    void PlaceTeams(QSize drawn);
    /// Places slot after slot in rows of `columns`, the first row at `top` and the first column at `left`, a cell every
    /// `pitch` along a row (0: side by side).
    void PlaceCells(int columns, int top, int left = 0, int pitch = 0);
    /// Lays the cells in use out afresh for a view of `room`, in the rows that show them largest; a room no larger
    /// than the design's keeps its two rows of 25.
    void FlowCells(const QSize& room);
    /// Sets what stands over the cells to `scale` times its design size.
    void ScaleFaces(double scale);
    void PlacePlayers();
    [[nodiscard]] int Grown(int pixels) const;
    /// The bottom of the two rows of cells as they show, in the control's pixels.
    [[nodiscard]] int CellsFoot() const;
    void Tick();
    void BlinkTick();
    void SlideBottomPanel(int bottom);
    /// A face on show that a change of the bar's size has left running past its foot rests at its foot again.
    void KeepFaceInside();
    /// Brings `face` up over the other faces, beneath the messages that stand over them.
    void RaiseFace(QWidget& face);
    void DrawAnswerBars();
    [[nodiscard]] QWidget* PanelOf(int bottom) const;
    void CountAnswers();
    void MarkOmitted(int value);
    /// Paints the omit box at `at`, with the count of those who have not answered when `number`.
    void PaintOmitBox(QPainter& painter, QPoint at, bool number) const;
    /// Whether the cells show the count in the omit box now, as against the box without it.
    [[nodiscard]] bool OmitNumberPainted() const;
    void StartFlash(int slot);
    [[nodiscard]] bool InUse(int slot) const;
    /// Asked the current question, by the rule of every figure of it: the answers' shares and who has not answered
    /// count only those.
    [[nodiscard]] bool Asked(int slot) const;
    /// Gives every cell the status that shows whether its responder answered the current question.
    void LightAnswered();
    [[nodiscard]] int AnswerOf(int slot) const;
    [[nodiscard]] QColor StatusColourOf(int slot, int status) const;
    /// The number a slot's cell shows: a tug of war at one keyboard numbers each team's players from 1.
    [[nodiscard]] int NumberOf(int slot) const;

    /// How a cell looks: what fills it, the number on it, and whether it waits, dimmed, for answering to open.
    struct Look {
        QRgb Fill = 0;
        int Number = 0;
        bool Waiting = false;
        [[nodiscard]] quint64 Key() const { return (quint64(Fill) << 16) | (quint64(Number) << 1) | (Waiting ? 1 : 0); }
    };
    /// The picture of a cell of that look, drawn over black; a look that lasts (`keep`) is drawn once and kept, so
    /// that a board drawn again, as it is at each step of a poll, only lays its cells down. The picture lives until
    /// the next call.
    const QImage& CellPicture(const Look& look, bool keep);
    /// The looks that the next steps of the game will give the cells in use, queued to be drawn a few at each tick
    /// before they are wanted: the cells at rest, and as they show a question looked back on.
    void QueueLooks();
    void DrawQueuedLooks();

    Scheduler& scheduler_;
    StatusBarHost* host_ = nullptr;
    Game* game_ = nullptr;
    bool initialised_ = false;
    std::array<QColor, 7> palette_{};
    std::array<int, 50> status_{};
    std::array<double, 50> phase_{};
    std::array<QColor, 50> remembered_{};
    std::array<QPoint, 51> place_{};
    std::array<QRect, 51> hit_{};
    std::array<int, 6> tally_{};
    bool stayLit_ = false;
    bool hideCells_ = false;
    bool correcting_ = false;
    int clicked_ = 0;
    int bottom_ = Nothing;
    bool resetting_ = false;
    bool answeredShown_ = false;
    int omitState_ = 0;
    int omitCountdown_ = 0;
    /// The ticks until the count would have gone but for the last marking again, counted apart from the countdown; 0
    /// when none is to come.
    int omitKeptTicks_ = 0;
    std::optional<bool> omitKept_;
    /// The slides begun before the last marking again.
    int omitKeptSlides_ = 0;
    /// The slide that ran as who has not answered was last marked; -1 when none ran.
    int omitMarkedInSlide_ = -1;
    int omitMarkings_ = 0;
    QImage surface_;
    /// The answer share's box on the surface, where the cells were laid out anew; else it stands in its bottom right.
    std::optional<QRect> flowedShare_;
    bool messageStrip_ = false;
    /// The columns the cells stand in and the top of their first row, on the surface.
    int columns_ = 0;
    int cellsTop_ = 0;
    int cellsLeft_ = 0;
    int cellsPitch_ = 0;
    std::unordered_map<quint64, QImage> looks_;
    std::vector<Look> lookQueue_;
    QImage passingLook_;
    Timer update_;
    bool flashing_ = false;
    bool putAway_ = false;
    const TeamTurns* turns_ = nullptr;
    std::function<bool(int)> mayTakeTurn_;
    bool teamTurns_ = false;
    bool blinkOn_ = false;
    bool blinkDisabled_ = false;
    Timer blink_;
    QLabel* leftArrow_ = nullptr;
    QLabel* rightArrow_ = nullptr;
    Timer slide_;
    int slidesBegun_ = 0;
    Timer unhighlight_;
    QRect given_;
    double faceScale_ = 1;
    double tugScale_ = 1;
    CellView* cells_;
    QWidget* shares_;
    std::array<QWidget*, 6> bars_{};
    std::array<QLabel*, 6> barLabels_{};
    QWidget* students_;
    std::array<QLabel*, 2> players_{};
    std::array<QLabel*, 2> playerStatus_{};
    QLabel* message_;
    QLabel* popup_;
    QLabel* check_;
};
