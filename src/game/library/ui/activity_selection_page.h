#pragma once

#include <QFont>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "game/flow/screens.h"
#include "game/library/activity_menu.h"
#include "game/model/game_state.h"
#include "responders/answer_press.h"

class Game;
class GameWorkspace;
class QLabel;
class QPushButton;
class ActivityTileButton;
class LoggedClicks;

/// Where a tile of `size` on a page whose text is `font` writes its explanation, beneath its title, and in what font.
struct ActivityTileText {
    QFont Font;
    QRectF Room;
};
[[nodiscard]] ActivityTileText TileTextPlace(const QFont& font, QSizeF size);

/// What the selection screen asks of the windows it opens.
struct ActivitySelectionCalls {
    NextScreen Next;
    /// The saved activities of a kind, for opening or resuming one: the game chosen, or nothing.
    std::function<std::optional<GameState>(ActivityKind kind, bool resume)> ChooseSavedActivity;
    /// The stored sessions, for resuming a paper test or reviewing: the game read, or nothing.
    std::function<std::optional<GameState>(ActivityKind kind)> ChooseSession;
    /// Fills a new game with random questions; false when it could not, after telling the teacher why.
    std::function<bool(Game& game)> FillRandomly;
    /// Asks whether to keep the current game, a list of questions just drawn at random, among the saved activities,
    /// and keeps it on Yes; the set-up follows whatever the answer.
    std::function<void()> OfferToKeep = {};
};

/// The activity selection screen: pages of up to four picture tiles, walked with the mouse or the teacher's remote,
/// down to the tile that makes the game object. What page is shown lives in the `ActivityMenu`, which outlives the
/// page.
class ActivitySelectionPage : public QWidget, public PressTarget {
public:
    ActivitySelectionPage(GameWorkspace& workspace, ActivityMenu& menu, ActivitySelectionCalls calls);

    /// Up and down move the marker round the tiles, left is Back, Enter and right are Next; only the teacher's keypad
    /// counts. The keyboard's arrows, Enter and Space do the same.
    PressResult TakePress(const AnswerPress& press) override;
    /// Every other key of the keyboard comes too, so that it is logged as one the page does not use.
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardArrows | KeyboardEveryKey; }
    /// Moves on with each page of tiles shown.
    [[nodiscard]] int Moment() const override { return moment_; }
    /// From the choice that leaves for another screen until that screen replaces the page, which it does from the
    /// event loop; the page takes no more presses meanwhile.
    [[nodiscard]] bool ChangePending() const override { return leaving_; }

    void PressBack();
    void PressNext();
    void MainMenu() { calls_.Next(Screen::MainMenu); }

    /// The left edge and the width of the part of an area of the page, in its coordinates, that a window standing
    /// over it leaves free, such as the teacher's on-screen remote.
    using FreeRoom = std::function<std::pair<int, int>(const QRect& area)>;
    /// The heading keeps to the room that `free` leaves, breaking onto a second line where it has too little; unset,
    /// it has the page's width. Whoever gives it calls `LayOut` whenever that room changes.
    void KeepToRoom(FreeRoom free);
    /// Fits the heading to the page's width and the room left free.
    void LayOut();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TeacherKey(ResponderKey key);
    void ShowPage();
    void Act(const ActivityChoice& choice);
    void StartGame(GameState state, Screen next, bool writesQuestions = false);

    GameWorkspace& workspace_;
    ActivityMenu& menu_;
    ActivitySelectionCalls calls_;
    QLabel* heading_;
    FreeRoom free_;
    std::vector<ActivityTileButton*> tiles_;
    LoggedClicks* clicks_ = nullptr;
    int moment_ = 0;
    bool leaving_ = false;
};
