/*
 * Holds the activity menu as a fixed table of pages and a cursor that walks it. Tiles name the
 * page they lead to by its index and pages name their parent, so both numbers must agree when a
 * page is added or moved. Next either goes a page deeper, noting the tile in the trail, or turns a
 * leaf into an activity choice; Back uses the trail to mark that tile again. The wall chosen on
 * the way is remembered, because the classic and graded pages share the same leaf tiles.
 */
#include "game/library/activity_menu.h"

#include <algorithm>

namespace {

using enum TileAction;

ActivityTile Page(const QString& title, const QString& explanation, int next) {
    return {title, explanation, NextPage, TileGame::None, next};
}

// A leaf has no page to show: the -1 is not followed, since Next reads the page number only for
// NextPage, ChooseGraded and ChooseClassic.
ActivityTile Leaf(const QString& title, const QString& explanation, TileAction action, TileGame game) {
    return {title, explanation, action, game, -1};
}

std::vector<ActivityTile> GameTiles(TileGame game, const QString& name, const QString& random, const QString& resume) {
    return {Leaf(u"Create a New Game"_qs, u"Choose the questions of a new %1 yourself."_qs.arg(name), Start, game),
            Leaf(random, u"Fill a new %1 with random questions and start at once."_qs.arg(name), StartRandom, game),
            Leaf(u"Open a Saved Game"_qs, u"Play a %1 that you saved before."_qs.arg(name), Open, game),
            Leaf(resume, u"Go on with a %1 that was stopped before its end."_qs.arg(name), Resume, game)};
}

// Places 3, 4, 12 and 14 are not filled and stay without tiles; no tile leads to them.
std::array<ActivityPage, 15> BuildPages() {
    std::array<ActivityPage, 15> pages;
    pages[0] = {u"Select an Activity"_qs,
                {Page(u"Games"_qs, u"Teams play for points on a question wall, a race track or a rope."_qs, 1),
                 Page(u"Polling"_qs, u"Every student answers each question with a responder."_qs, 9),
                 Page(u"Hard Copy Testing"_qs, u"Students answer a printed test with their responders."_qs, 11),
                 Leaf(u"Create/Edit Questions"_qs, u"Write and change the questions of the course."_qs, CreateQuestions,
                      TileGame::PaperTest)},
                -1};
    pages[1] = {u"Select a Game"_qs,
                {Page(u"Question Wall"_qs, u"Five categories of five questions, worth more further down."_qs, 2),
                 Page(u"QylRace Challenge"_qs, u"Right answers drive each team's car round the track."_qs, 7),
                 Page(u"Tug of War"_qs, u"Two teams pull the rope with every right answer."_qs, 8)},
                0};
    // These tiles are written out because they need both an action of their own and a next page,
    // which neither Page nor Leaf can give.
    pages[2] = {
        u"Question Wall"_qs,
        {{u"Classic Question Wall"_qs, u"Teams buzz in and answer for points."_qs, ChooseClassic, TileGame::Board, 5},
         {u"Graded Question Wall"_qs, u"Every student answers; the results are kept as a grade."_qs, ChooseGraded,
          TileGame::Board, 6}},
        1};
    // Both wall pages get the same tiles with the game Board; whether a choice means classic or
    // graded comes from board_ in Next.
    const std::vector<ActivityTile> board =
        GameTiles(TileGame::Board, u"question wall"_qs, u"Quick Start"_qs, u"Resume Game"_qs);
    pages[5] = {u"Classic Question Wall"_qs, board, 2};
    pages[6] = {u"Graded Question Wall"_qs, board, 2};
    pages[7] = {u"QylRace Challenge"_qs,
                GameTiles(TileGame::Race, u"race"_qs, u"Random Selection"_qs, u"Resume Race"_qs), 1};
    pages[8] = {u"Tug of War"_qs, GameTiles(TileGame::Tug, u"tug of war"_qs, u"Random Selection"_qs, u"Resume Game"_qs),
                1};
    pages[9] = {u"Polling"_qs,
                {Page(u"Use Stored Questions"_qs, u"Poll the class with questions from the course."_qs, 10),
                 Leaf(u"Impromptu Polling Activity"_qs,
                      u"Ask questions of your own on the spot; each is captured from the screen."_qs, StartImpromptu,
                      TileGame::Poll)},
                0};
    pages[10] = {
        u"Polling Options"_qs,
        {Leaf(u"Create Poll"_qs, u"Choose the questions of a new poll."_qs, Start, TileGame::Poll),
         Leaf(u"Open a Saved Poll"_qs, u"Give a poll that you saved before."_qs, Open, TileGame::Poll),
         Leaf(u"Resume Poll"_qs, u"Go on with a poll that was stopped before its end."_qs, Resume, TileGame::Poll),
         Leaf(u"Review Poll"_qs, u"Look again at the results of a poll given before."_qs, Review, TileGame::Poll)},
        9};
    pages[11] = {
        u"Hard Copy Testing"_qs,
        {Page(u"Create Exam"_qs, u"Give a printed test and collect the answers."_qs, 13),
         Leaf(u"Open a Saved Exam"_qs, u"Give a test that you saved before."_qs, Open, TileGame::PaperTest),
         Leaf(u"Resume Exam in Progress"_qs, u"Go on with a test that was stopped before its end."_qs, Resume,
              TileGame::PaperTest),
         // A finished test is looked at through the poll's review, as both show their results alike.
         Leaf(u"Review Exam"_qs, u"Look again at the results of a test given before."_qs, Review, TileGame::Poll)},
        0};
    pages[13] = {u"Hard Copy Testing Question Selection"_qs,
                 {Leaf(u"Regular Hard-Copy Test"_qs, u"A printed test of questions from the course."_qs, Start,
                       TileGame::PaperTest),
                  Leaf(u"Vendrisk Test"_qs, u"A test that exists only on paper: type its answer key."_qs,
                       StartQuickTest, TileGame::PaperTest)},
                 11};
    return pages;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to pages and tiles stay
// valid while the menu moves on.
const std::array<ActivityPage, 15>& ActivityPages() {
    static const std::array<ActivityPage, 15> pages = BuildPages();
    return pages;
}

void ActivityMenu::Reset() {
    trail_.clear();
    Show(0);
    board_ = ActivityKind::TeamBoard;
}

void ActivityMenu::Show(int page) {
    page_ = page;
    marked_ = 0;
}

void ActivityMenu::Mark(int index) {
    if (index >= 0 && index < static_cast<int>(Page().Tiles.size()))
        marked_ = index;
}

void ActivityMenu::MoveMarker(int step) {
    const int count = static_cast<int>(Page().Tiles.size());
    // An empty page would make the remainder divide by zero. The second remainder brings a
    // negative result back into range: from tile 0 of 4, a step of -1 gives -1, then 3.
    if (count > 0)
        marked_ = ((marked_ + step) % count + count) % count;
}

bool ActivityMenu::Back() {
    const int parent = Page().Parent;
    if (parent < 0)
        return false;
    int from = 0;
    // The way back ends on the tile the teacher chose there, so that Back and Next again come to the same page.
    while (!trail_.empty()) {
        // Taken as a copy, because pop_back destroys the entry. With the trail (0,0), (1,0), (2,1)
        // on page 6, Back takes off (2,1), shows page 2 and marks tile 1.
        const auto [page, tile] = trail_.back();
        trail_.pop_back();
        if (page == parent) {
            from = tile;
            break;
        }
    }
    // Show comes first: it sets the marker to 0, and Mark tests its index against the page now
    // shown.
    Show(parent);
    Mark(from);
    return true;
}

std::optional<ActivityChoice> ActivityMenu::Next() {
    const auto& tiles = Page().Tiles;
    if (marked_ < 0 || marked_ >= static_cast<int>(tiles.size()))
        return std::nullopt;
    const ActivityTile tile = tiles[static_cast<size_t>(marked_)];
    // Noted before Show overwrites page_ and marked_. Leaves are not noted, as the menu stays on
    // their page.
    if (tile.Action == ChooseGraded || tile.Action == ChooseClassic || tile.Action == NextPage)
        trail_.emplace_back(page_, marked_);
    switch (tile.Action) {
        // The board stays set through Back and other pages until another wall is chosen or Reset
        // is called, so Graded Question Wall, then Create a New Game, gives Start with
        // GradedBoard.
        case ChooseGraded: board_ = ActivityKind::GradedBoard; return Show(tile.NextPage), std::nullopt;
        case ChooseClassic: board_ = ActivityKind::TeamBoard; return Show(tile.NextPage), std::nullopt;
        case NextPage: return Show(tile.NextPage), std::nullopt;
        default: break;
    }
    ActivityKind kind = ActivityKind::Poll;
    switch (tile.Game) {
        case TileGame::Board: kind = board_; break;
        case TileGame::Race: kind = ActivityKind::Race; break;
        case TileGame::Tug: kind = ActivityKind::Tug; break;
        case TileGame::Poll: kind = ActivityKind::Poll; break;
        case TileGame::PaperTest:
            // Only the typed-in key gives QuickTest; the other paper tiles, Create/Edit Questions
            // among them, give Timeline.
            kind = tile.Action == StartQuickTest ? ActivityKind::QuickTest : ActivityKind::Timeline;
            break;
        case TileGame::None: break;
    }
    return ActivityChoice{tile.Action, kind};
}
