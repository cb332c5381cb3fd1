#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>

#include "platform/system/scheduler.h"

class Game;
class QuestionPanel;
class RandomSource;

/// What a screen that shows a status bar offers it: the question panel whose answers it highlights and whose answer
/// bars it switches. The host may answer null while it shows no question.
class StatusBarHost {
public:
    virtual ~StatusBarHost() = default;
    [[nodiscard]] virtual QuestionPanel* HostQuestionPanel() = 0;
    /// Keeps the teacher's choice that responders stay lit for the next time.
    virtual void StoreRespondersStayLit(bool stayLit) = 0;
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
    enum Bottom : int { Cells = 1, Shares = 2, ByAnswer = 3 };

    StatusBar(Scheduler& scheduler, RandomSource& random, QWidget* parent = nullptr);
    ~StatusBar() override;

    /// Starts the bar for a game inside `rect` of its host; nothing is drawn before.
    void InitStatusBar(StatusBarHost& host, Game& game, const QRect& rect);

    [[nodiscard]] int FlashStatus(int slot) const;
    /// Stores the status without drawing; while responders stay lit the cell remembers the colour of any status
    /// but `Idle` and `Settled`.
    void SetFlashStatus(int slot, int status);
    [[nodiscard]] QColor GetFlashStatusColor(int status) const;

    void PollingDrawBoard();
    void PollingDrawCell(int slot);
    void PollingDrawOmitStatus();
    /// Runs or stops the flashes.
    void SetTimerEnabled(bool enabled);
    /// Every cell back to `Idle`.
    void ResetColors();
    /// `record` stores the setting for the next time.
    void SetFlashStatusStay(bool stayLit, bool record = false);
    [[nodiscard]] bool FlashStatusStayIsSet() const { return stayLit_; }
    /// Picks a responder in use at random, marks and flashes it; its slot, or 0 when no slot is in use.
    int FlashRandomRemote();

    /// A press that the host has turned into an answer number (0 clears), recorded on the game's current question;
    /// answers above `count` are no answer.
    void HandleStudentInput(int slot, int answer, int count, int time);
    /// Marks every responder in use that has not answered and shows how many for a while.
    void ShowOmitStatus();

    [[nodiscard]] int GetCurrentBottom() const { return bottom_; }
    void SetCurrentBottom(int bottom);
    /// Back to the cells, shown unless `showRemotes` is false, and the board redrawn.
    void ResetBottom(bool showRemotes = true);

    /// The slot of the cell last clicked; 0 for none.
    [[nodiscard]] int ClickedSlot() const { return clicked_; }
    void SetCorrectingAnswer(bool correcting);
    /// A click on the cells at `pixel`, relative to the bar.
    void SendStatusClick(QPoint pixel);

    /// The answer tally: 0 the responders in use without an answer, 1 to 5 those of each answer.
    [[nodiscard]] const std::array<int, 6>& Tally() const { return tally_; }
    /// The cells as drawn, for screenshots and tests.
    [[nodiscard]] const QImage& Surface() const { return surface_; }
    /// The pixel rectangle of a slot's cell as last drawn; empty when none was.
    [[nodiscard]] QRect CellRect(int slot) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Tick();
    void CountAnswers();
    void MarkOmitted(int value);
    void StartFlash(int slot);
    [[nodiscard]] bool InUse(int slot) const;
    [[nodiscard]] int AnswerOf(int slot) const;
    [[nodiscard]] QColor StatusColourOf(int slot, int status) const;

    Scheduler& scheduler_;
    RandomSource& random_;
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
    int bottom_ = Cells;
    int omitState_ = 0;
    int omitCountdown_ = 0;
    QImage surface_;
    Timer update_;
};
