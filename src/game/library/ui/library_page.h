#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "game/flow/screens.h"
#include "game/library/library_board.h"
#include "game/model/game_state.h"
#include "responders/answer_press.h"

class GameWorkspace;
class WindowStack;
class ChalkTile;
class LoggedClicks;
struct AreaRecord;

/// The subject library: the installed areas written in chalk on a board, then the courses of the chosen area on a
/// second board. Choosing a course opens it and goes on to the main menu. With exactly one area the teacher starts
/// on its courses; with none the subject download comes first.
class LibraryPage : public QWidget, public PressTarget {
public:
    /// The page's own windows stand on `windows`, worked by the teacher's remote.
    LibraryPage(GameWorkspace& workspace, WindowStack& windows, NextScreen next);

    /// Up and down move the marker, Enter and right choose, clear and left go back to the areas. Only the teacher's
    /// keypad counts, and after the first key the mouse no longer moves the marker.
    PressResult TakePress(const AnswerPress& press) override;
    /// The keyboard is the teacher's: its arrows, Enter and Space work the board as the remote's keys do, and Esc as
    /// Clear; every other key comes too, so that it is logged as one the board does not use.
    [[nodiscard]] int KeyboardPresses() const override {
        return KeyboardArrows | KeyboardEscapeClears | KeyboardEveryKey;
    }
    /// Moves on as the board turns from the areas to an area's courses and back.
    [[nodiscard]] int Moment() const override { return courseMode_ ? 1 : 0; }

    [[nodiscard]] bool ShowsCourses() const { return courseMode_; }
    [[nodiscard]] const LibraryBoard& Board() const { return courseMode_ ? courses_ : areas_; }

    /// Chooses tile `tile` of the board that shows; a hidden tile does nothing.
    void Choose(int tile);
    void BackToAreas();
    /// Subject download; when `required` and the teacher did not go to the page, offers to end the program.
    void LaunchSubjectDownload(bool required);

    /// The left edge and the width of the part of an area of the page, in its coordinates, that a window standing
    /// over it leaves free, such as the teacher's on-screen remote.
    using FreeRoom = std::function<std::pair<int, int>(const QRect& area)>;
    /// The names keep to the room that `free` leaves, from now on; unset, to the whole board. Whoever gives it calls
    /// `LayOut` whenever that room changes.
    void KeepToRoom(FreeRoom free);
    /// Writes the names on the board again, to its size and the room left free.
    void LayOut();
    /// `arrange` is done to each window that the page opens before it shows, as placing it beside the teacher's
    /// on-screen remote; unset, nothing.
    void ArrangeWindows(std::function<void(QWidget& window)> arrange) { arrangeWindows_ = std::move(arrange); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// A key of the teacher's, from the remote or the keyboard.
    void TeacherKey(ResponderKey key);
    void BuildAreaBoard();
    void BuildCourseBoard();
    void ShowMarker();
    void Hover(int tile);
    /// A click on the name of tile `at` of the board that shows, which the log calls `what`; `second` when it is the
    /// second click of a double click.
    void ClickTile(int at, const QString& what, bool second);
    [[nodiscard]] const std::vector<AreaRecord>& Areas() const;

    GameWorkspace& workspace_;
    WindowStack& windows_;
    NextScreen next_;
    bool offerAreas_ = true;
    bool courseMode_ = false;
    bool keysUsed_ = false;
    int area_ = -1;
    LibraryBoard areas_;
    LibraryBoard courses_;
    std::vector<ChalkTile*> areaTiles_;
    std::vector<ChalkTile*> courseTiles_;
    FreeRoom free_;
    std::function<void(QWidget& window)> arrangeWindows_;
    LoggedClicks* clicks_ = nullptr;
    /// When, by the hub's clock, the last click chose a name; empty once another has chosen nothing.
    std::optional<quint32> lastClickChose_;
};

/// What the program does to a library page it shows, as keeping its names beside the teacher's on-screen remote; empty
/// for nothing.
using LibraryArrangement = std::function<void(LibraryPage& page)>;

/// The subject library as a modal course chooser, for an activity of another course: the chosen course becomes the
/// open one, and the caller's screen goes on as it was. True when a course was chosen. `arrange` is done to its page
/// before it shows.
[[nodiscard]] bool ChooseCourseModally(GameWorkspace& workspace, WindowStack& stack, QWidget* parent,
                                       const LibraryArrangement& arrange = {});

/// Makes the course of `game`'s questions the open one: the open course when they are its own, else the one the
/// teacher chooses in the chooser, arranged by `arrange`. False when the teacher cancels it.
[[nodiscard]] bool OpenCourseOfActivity(GameWorkspace& workspace, const GameState& game, WindowStack& stack,
                                        QWidget* parent, const LibraryArrangement& arrange = {});
