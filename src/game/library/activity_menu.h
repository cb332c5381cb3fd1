#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "game/model/activity_kind.h"

/// What choosing a tile does once the teacher presses Next.
enum class TileAction {
    NextPage,         ///< Shows the tile's page.
    ChooseGraded,     ///< The graded board, then the tile's page.
    ChooseClassic,    ///< The classic team board, then the tile's page.
    Start,            ///< A new activity, through its question editor.
    StartRandom,      ///< A new activity filled with random questions, straight to its set-up.
    StartImpromptu,   ///< A poll without stored questions, straight to its set-up.
    StartQuickTest,   ///< A paper test of which only the key is typed in.
    Open,             ///< A saved activity.
    Resume,           ///< A saved activity or stored session, back in play.
    Review,           ///< A finished session, opened to look at its results.
    CreateQuestions,  ///< The question editor without a game.
};

/// The game a leaf tile is about: a board's kind follows from the board chosen before.
enum class TileGame { None, Board, Race, Tug, Poll, PaperTest };

/// One tile of a page: the picture's title and the lines under it, and what Next does with it.
struct ActivityTile {
    QString Title;
    QString Explanation;
    TileAction Action = TileAction::NextPage;
    TileGame Game = TileGame::None;
    int NextPage = -1;
};

/// One page of the menu: its heading, its tiles (at most four) and the page Back returns to (-1 for the first).
struct ActivityPage {
    QString Heading;
    std::vector<ActivityTile> Tiles;
    int Parent = -1;
};

/// What the teacher chose at a leaf: the kind of game object to make and what to do with it.
struct ActivityChoice {
    TileAction Action = TileAction::Start;
    ActivityKind Kind = ActivityKind::Poll;
};

/// The pages of the activity selection screen, from 0, some of them empty.
[[nodiscard]] const std::array<ActivityPage, 15>& ActivityPages();

/// Where the teacher stands in the menu. It outlives the screen's widgets, so that coming back to the screen shows the
/// same page with the same tile marked; `Reset` starts again at the first page.
class ActivityMenu {
public:
    void Reset();

    [[nodiscard]] int PageNumber() const { return page_; }
    [[nodiscard]] const ActivityPage& Page() const { return ActivityPages()[static_cast<size_t>(page_)]; }
    [[nodiscard]] int Marked() const { return marked_; }

    /// Marks tile `index` of the page; an index with no tile is ignored.
    void Mark(int index);
    /// The marker one tile up or down, wrapping round.
    void MoveMarker(int step);

    /// Back: the parent page with the tile marked that led from it, or its first tile when it was not reached from
    /// there; false on the first page, which has none.
    bool Back();

    /// Next on the marked tile: a page is shown and nothing is returned, or the leaf's choice is returned.
    [[nodiscard]] std::optional<ActivityChoice> Next();

    /// The board chosen on the board page: classic team play or graded.
    [[nodiscard]] ActivityKind BoardKind() const { return board_; }

private:
    void Show(int page);

    int page_ = 0;
    int marked_ = 0;
    /// The pages passed on the way to this one, each with the tile that led on from it.
    std::vector<std::pair<int, int>> trail_;
    ActivityKind board_ = ActivityKind::TeamBoard;
};
