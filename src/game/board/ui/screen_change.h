#pragma once

#include <QPointer>
#include <QRectF>

#include <functional>

#include "game/board/board_view.h"
#include "platform/system/scheduler.h"

class BoardButton;
class QPushButton;
class TwipPanel;

/// The controls that a change of the board screen moves, all standing in the game area.
struct ScreenParts {
    TwipPanel* Area = nullptr;
    QWidget* Board = nullptr;
    QWidget* Question = nullptr;
    QWidget* StatusStrip = nullptr;
    QWidget* ResponderStrip = nullptr;
    QPushButton* Close = nullptr;
    BoardButton* CategoryFloater = nullptr;
    BoardButton* ValueFloater = nullptr;
    BoardButton* CategoryCaption = nullptr;
    BoardButton* ValueCaption = nullptr;
    std::function<BoardButton*(int column)> Category;
    std::function<BoardButton*(int column, int row)> Slot;
    std::function<BoardButton*(int team)> TeamButton;
    /// Where the chosen slot's panel lies in the area, to start the floaters from.
    std::function<QRectF(QWidget*)> PlaceInArea;
};

/// Animates each change of what the board screen shows for one second on the game's clock: the panels slide, the
/// chosen heading and value fly to the question's header, a team's small score counts, the bottom strip is swapped
/// and the close button eases into its corner. Every control ends exactly in its end place. Nothing blocks: `done`
/// runs when it is over.
class ScreenAnimator {
public:
    ScreenAnimator(Scheduler& time, ScreenParts parts);

    /// Starts a change; one still running is first put at its end. A change made ScreenAtOnce is at its end, and `done`
    /// has run, before this returns.
    void Run(const ScreenChange& change, bool inPlay, std::function<void()> done);
    [[nodiscard]] bool IsRunning() const { return step_.IsActive(); }
    /// Puts a running change at its end now.
    void Finish();

    [[nodiscard]] BoardPanel Current() const { return current_; }
    [[nodiscard]] BottomStrip Bottom() const { return bottom_; }
    /// Forgets the panels and strips on show, as a fresh showing of the screen does.
    void Reset();

private:
    struct Path {
        QWidget* Widget = nullptr;
        QRectF From;
        QRectF To;
    };
    [[nodiscard]] QWidget* PanelOf(BoardPanel panel) const;
    [[nodiscard]] QWidget* StripOf(BottomStrip strip) const;
    void Step();
    void MoveAlong(const Path& path, double t) const;
    void End();

    Scheduler& time_;
    ScreenParts parts_;
    ScreenChange change_;
    BoardPanel current_ = BoardPanel::None;
    BoardPanel previous_ = BoardPanel::None;
    BottomStrip bottom_ = BottomStrip::None;
    BottomStrip previousBottom_ = BottomStrip::None;
    QWidget* oldPanel_ = nullptr;
    QWidget* newPanel_ = nullptr;
    bool oldMoves_ = false;
    bool newMoves_ = false;
    Path oldPath_;
    Path newPath_;
    Path categoryPath_;
    Path valuePath_;
    Path sinking_;
    Path rising_;
    QRectF closeFrom_;
    bool closeMoves_ = false;
    qint64 started_ = 0;
    Timer step_;
    std::function<void()> done_;
};
