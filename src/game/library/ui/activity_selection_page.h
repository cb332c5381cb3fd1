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

    /// The left edge and the width of the part of a rectangle of the page that a window standing over it leaves free.
    using FreeRoom = std::function<std::pair<int, int>(const QRect& area)>;
    /// From now on the heading, the tiles and the buttons keep to the room that `free` gives, as beside the teacher's
    /// on-screen remote; call `LayOut` whenever that room changes.
    void KeepToRoom(FreeRoom free);
    void LayOut();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TeacherKey(ResponderKey key);
    /// A click on the way-on button `button`, or its Alt key, which `go` acts on: refused, with why, when it comes as
    /// the double of the one that turned the page just now.
    void ClickWayOn(const QString& button, void (ActivitySelectionPage::*go)());
    /// A double click on tile `index`, which goes on from it, unless it is the double of a click that turned the page.
    void DoubleClickTile(int index);
    void ShowPage();
    void Act(const ActivityChoice& choice);
    void StartGame(GameState state, Screen next, bool writesQuestions = false);

    GameWorkspace& workspace_;
    ActivityMenu& menu_;
    ActivitySelectionCalls calls_;
    QLabel* heading_;
    std::vector<ActivityTileButton*> tiles_;
    LoggedClicks* clicks_ = nullptr;
    FreeRoom free_;
    int moment_ = 0;
    /// The click on Back or Next that last turned the page: which button, when by the hub's clock, and the page it
    /// showed.
    struct ClickTurn {
        QString Button;
        quint32 At = 0;
        int Moment = 0;
    };
    std::optional<ClickTurn> clickTurn_;
    bool leaving_ = false;
};
