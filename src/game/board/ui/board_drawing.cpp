/*
 * Draws the board from the game's state: headings, slots, team buttons, standings and the turn
 * line. Little is kept here; the methods read the game and the play afresh and push captions,
 * colours and pictures into the wall and the strip. Team boards go through DrawSlot and graded
 * boards through ColourGradedSlot, with RefreshBoard and ShowSlotPlayed choosing between them.
 * RefreshStandings ranks the teams, sets the blinking entry in play and, the first time it finds
 * the game ended, starts the winners' animations that PlayNextFinal works through. Teams, columns
 * and rows are numbered from 1, so lookups subtract one.
 */
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "game/board/board_look.h"
#include "game/board/board_play.h"
#include "game/board/ui/board_button.h"
#include "game/board/ui/board_screen.h"
#include "game/board/ui/board_wall.h"
#include "game/board/ui/status_strip.h"
#include "game/board/ui/token_scene.h"
#include "game/flow/game_workspace.h"
#include "game/model/board_columns.h"
#include "game/model/game.h"
#include "game/sound/sound_handler.h"
#include "platform/widgets/theme.h"

namespace {

/// The largest size from 14 points down to 8 at which the heading's title fits its button on two lines. It is
/// measured at the design's scale, from the heading's place in the design, which it has before the wall is laid out
/// at the screen's size; a grown wall grows the text with the button.
double FittedHeadingPoints(const TwipPanel& wall, const BoardButton& heading, const QString& title) {
    // A point is 20 twips and a design pixel 15, so 14 points give 14 * 20 / 15 = 18.67, cut to 18
    // pixels.
    constexpr double kDesignScale = 1.0 / 15;
    const QRectF twips = wall.PlaceOf(&heading);
    const QRect room =
        QRect(0, 0, static_cast<int>(twips.width() * kDesignScale), static_cast<int>(twips.height() * kDesignScale))
            .adjusted(4, 2, -4, -2);
    // Tries 14 down to 9. Eight points is never measured: it is the floor, returned even when the
    // title does not fit at that size either.
    for (double points = 14; points > 8; points -= 1) {
        QFont font = heading.font();
        font.setPixelSize(std::max(6, static_cast<int>(points * 20 * kDesignScale)));
        // Wrapping happens only between words, so a long title shows up as too much height and a
        // single long word as too much width; hence both are tested.
        const QRect needed = QFontMetrics(font).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, title);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return points;
    }
    return 8;
}

}  // namespace

int BoardScreen::TeamCount() const {
    return static_cast<int>(game_.State().Teams.size());
}

// Gives 0 for a number that is no team's, so callers may pass a slot's status or a missing turn
// without testing it first.
int BoardScreen::TokenOf(int team) const {
    return team >= 1 && team <= TeamCount() ? game_.State().Teams.at(static_cast<size_t>(team - 1)).Token : 0;
}

QString BoardScreen::TokenName(int team) const {
    return tokens_.TokenName(TokenOf(team));
}

// Null for a number outside the teams or above 10; callers must test the result before using it.
BoardButton* BoardScreen::TeamButton(int team) const {
    return team >= 1 && team <= std::min(10, TeamCount()) ? &strip_->TeamButton(team) : nullptr;
}

void BoardScreen::LoadCategoryButtons() {
    const Board* board = game_.State().AsBoard();
    // Without a board the count is 0, which hides each heading and slot in the loops below.
    const int columns = board ? board->CategoryCount() : 0;
    const ColorScheme& colors = workspace_.Colors;
    wall_->SetColumnCount(columns);
    for (int c = 1; c <= 5; ++c) {
        BoardButton& heading = wall_->Category(c);
        heading.setVisible(c <= columns);
        if (c <= columns) {
            const QString title = board->Columns.at(static_cast<size_t>(c - 1)).Title.trimmed();
            heading.SetCaption(title);
            heading.SetColors(colors.Back(ColorScheme::CategoryButtons), colors.Text(ColorScheme::CategoryButtons));
            wall_->SetFontPoints(&heading, FittedHeadingPoints(*wall_, heading, title));
        }
        for (int r = 1; r <= 5; ++r) {
            BoardButton& slot = wall_->Slot(c, r);
            slot.setVisible(c <= columns);
            // Each row has its own entry in the colour scheme, following on from PointButtons: row
            // 1 takes that entry itself, row 5 the one four places on.
            slot.SetColors(colors.Back(ColorScheme::PointButtons + r - 1),
                           colors.Text(ColorScheme::PointButtons + r - 1));
            slot.SetCaption(SlotCaption(c, r));
        }
    }
}

// A slot whose question is blank gets no caption, so it offers no value; otherwise the value
// follows from the row alone, row 3 giving 300.
QString BoardScreen::SlotCaption(int column, int row) const {
    const Board* board = game_.State().AsBoard();
    const bool empty =
        board &&
        board->Columns.at(static_cast<size_t>(column - 1)).Slots.at(static_cast<size_t>(row - 1)).Question.IsBlank();
    return empty ? QString() : GameNumber(row * 100);
}

void BoardScreen::LoadTokenControls() {
    const int teams = TeamCount();
    // Up to five teams the first five entries are visited, beyond that ten: with 7 teams, entries
    // 8 to 10 are passed over. Teams after the tenth have no entry here.
    for (int t = 1; t <= (teams > 5 ? 10 : 5); ++t) {
        BoardButton* button = t <= teams ? TeamButton(t) : nullptr;
        StandingsEntry& entry = wall_->Entry(t);
        if (t > teams)
            continue;
        entry.Token->setPixmap(QPixmap::fromImage(TokenPictureOf(TokenOf(t), 128)));
        if (button) {
            button->SetPicture(TokenPictureOf(TokenOf(t), 64));
            button->SetColors(Qt::black, Qt::white);
            button->SetCaption(GameNumber(game_.State().Teams.at(static_cast<size_t>(t - 1)).Score));
        }
    }
}

// Draws a picture once for each pair of token and size and keeps it, so repeated refreshes cost
// only a lookup. A negative token gets the locked picture. The reference points into the cache and
// holds only as long as that entry does.
const QImage& BoardScreen::TokenPictureOf(int token, int pixels) {
    auto kept = tokenPictures_.find({token, pixels});
    if (kept == tokenPictures_.end())
        kept = tokenPictures_
                   .emplace(std::pair(token, pixels),
                            token < 0 ? LockedTokenPicture(&tokens_, pixels) : TokenPicture(&tokens_, token, pixels))
                   .first;
    return kept->second;
}

// Column and row are not checked here: RefreshBoard keeps to the board's own columns, and
// ShowSlotPlayed tests the range first.
void BoardScreen::DrawSlot(int column, int row, bool showTokens) {
    const Board* board = game_.State().AsBoard();
    if (!board)
        return;
    const BoardSlot& slot = board->Columns.at(static_cast<size_t>(column - 1)).Slots.at(static_cast<size_t>(row - 1));
    BoardButton& button = wall_->Slot(column, row);
    const SlotFace face = TeamSlotFace(slot, row, showTokens, TokenOf(slot.Status));
    // A slot won by a team takes the team's colour, under text that reads on it.
    if (face.Back)
        button.SetColors(*face.Back, ReadableTextOn(*face.Back));
    button.SetCaption(face.Text);
    // An empty picture is passed when no team's token belongs on the slot, rather than leaving the
    // call out, so that a token drawn earlier does not stay.
    button.SetPicture(face.TokenOfTeam > 0 ? TokenPictureOf(TokenOf(face.TokenOfTeam), 96) : QImage());
    if (slot.Status == 0 || game_.State().Options.Mode() == GameMode::InPlay)
        button.SetFlag(false);
}

void BoardScreen::ColourGradedSlots() {
    const Board* board = game_.State().AsBoard();
    if (!board)
        return;
    for (int c = 1; c <= board->CategoryCount(); ++c)
        for (int r = 1; r <= 5; ++r)
            ColourGradedSlot(c, r);
}

// Reads the board without testing for null, so a caller must know that there is one:
// ColourGradedSlots looks first, and ShowSlotPlayed comes here only for a graded board.
void BoardScreen::ColourGradedSlot(int column, int row) {
    const BoardSlot& slot =
        game_.State().AsBoard()->Columns.at(static_cast<size_t>(column - 1)).Slots.at(static_cast<size_t>(row - 1));
    std::optional<QColor> back;
    // The test is whether there is a percentage, not whether it is above zero: a question that 0
    // percent got right is coloured by its result too.
    if (const std::optional<int> percent = play_->QuestionPercent(column, row))
        back = PercentColour(*percent);
    else if (slot.Status != 0 && slot.Question.NotKept)
        // Asked, though it has no share of right answers: it must not look as if it were still to be played.
        back = kUnscoredSlotColor;
    // A slot with no result and nothing to mark keeps the colours and caption it already has.
    if (!back)
        return;
    BoardButton& button = wall_->Slot(column, row);
    button.SetColors(*back, ReadableTextOn(*back));
    // In play the slot keeps its value, which flew off it with its question; at the end only the colours speak.
    button.SetCaption(game_.State().Options.Mode() == GameMode::Recording ? QString() : SlotCaption(column, row));
}

void BoardScreen::RefreshBoard(bool showTokens) {
    const Board* board = game_.State().AsBoard();
    if (!board)
        return;
    const bool finished = game_.State().Options.Mode() == GameMode::Recording;
    if (game_.Kind() == ActivityKind::GradedBoard) {
        // The entry that blinks is the team the turn line names, never simply the last team coloured.
        if (!finished)
            SetBlinkTeam(game_.State().Options.Mode() == GameMode::InPlay ? play_->Turn() : 0);
        ColourGradedSlots();
        return;
    }
    // Once the game has ended a team board's slots stay as they were last drawn; only a graded
    // board, handled above, is coloured again.
    if (finished)
        return;
    for (int c = 1; c <= board->CategoryCount(); ++c)
        for (int r = 1; r <= 5; ++r)
            DrawSlot(c, r, showTokens);
}

// Redraws just the one slot. A position off the board, such as 0 when nothing is picked, is
// ignored.
void BoardScreen::ShowSlotPlayed(int column, int row) {
    if (column < 1 || column > 5 || row < 1 || row > 5)
        return;
    if (game_.Kind() == ActivityKind::GradedBoard)
        return ColourGradedSlot(column, row);
    DrawSlot(column, row, true);
}

void BoardScreen::RestoreBoardAfterGame() {
    if (game_.State().Options.Mode() != GameMode::Recording)
        return;
    RefreshBoard(false);
    SetBlinkTeam(0);
}

void BoardScreen::HighlightSlot(int column, int row) {
    if (column == selCat_ && row == selSlot_)
        return;
    // Inverting twice gives the first colour back: a red of 200 becomes 55, then 200 again. The
    // highlight can therefore be taken off without keeping a copy of the heading's colours.
    const auto complement = [](BoardButton& heading) {
        const QColor back = heading.Back();
        const QColor text = heading.TextColor();
        heading.SetColors(QColor(255 - back.red(), 255 - back.green(), 255 - back.blue()),
                          QColor(255 - text.red(), 255 - text.green(), 255 - text.blue()));
    };
    if (selSlot_ > 0 && selCat_ > 0) {
        complement(wall_->Category(selCat_));
        wall_->Slot(selCat_, selSlot_).SetBorder(-1, Qt::black);
    }
    // A position off the board only clears the highlight. The stored -1 then keeps the next call
    // from inverting a heading that is no longer highlighted.
    if (column < 1 || column > 5 || row < 1 || row > 5) {
        selCat_ = selSlot_ = -1;
        return;
    }
    wall_->Slot(column, row).SetBorder(3, Qt::white);
    // This must come after the old heading has been put back: when only the row changes, the same
    // heading is inverted twice and ends highlighted, as it should.
    complement(wall_->Category(column));
    selCat_ = column;
    selSlot_ = row;
}

void BoardScreen::SlotPressed(int column, int row) {
    {
        // Both coordinates are set under one edit, and the braces end it before the highlight is
        // drawn.
        GameEdit edit = game_.Edit(GamePart::Play);
        edit->AsBoard()->Column = column;
        edit->AsBoard()->Row = row;
    }
    HighlightSlot(column, row);
}

// Only the column is set, as no value is picked yet. Refreshing the standings also rewrites the
// turn line while the game is in play.
void BoardScreen::CategoryClicked(int column) {
    game_.Edit(GamePart::Play)->AsBoard()->Column = column;
    RefreshStandings(false);
}

// Leaves the turn line as it is when no team has the turn or the game is not in play.
void BoardScreen::ShowPickMessage() {
    const int team = play_->Turn();
    if (team < 1 || game_.State().Options.Mode() != GameMode::InPlay)
        return;
    // At one keyboard the class picks a question with the mouse; with responders a category, then a value.
    const TurnLine line = WhoseTurnLine(TokenName(team), QuestionsLeft(), TeamCount(),
                                        game_.Options().Device() != PressSource::Keyboard, play_->Column() != 0);
    wall_->SetTurnLine(
        line.Text, line.InTeamColor ? TeamColor(TokenOf(team)) : workspace_.Colors.Text(ColorScheme::WindowBackground));
}

int BoardScreen::QuestionsLeft() const {
    const Board* board = game_.State().AsBoard();
    // The leading colons reach the free function; without them the name would mean this method,
    // which takes no board.
    return board ? ::QuestionsLeft(*board) : 0;
}

QColor BoardScreen::StandingsBackground() const {
    return workspace_.Colors.Back(ColorScheme::WindowBackground);
}

// Puts each entry back to its resting colour and its token down before the change, so the team
// that blinked until now is not left halfway through a blink. Team 0 stops the blinking.
void BoardScreen::SetBlinkTeam(int team) {
    const int teams = TeamCount();
    for (int b = 1; b <= std::min(teams, 10); ++b) {
        StandingsEntry& entry = wall_->Entry(b);
        entry.Rank->SetColors(TeamColor(TokenOf(b)), StandingsBackground());
        wall_->HopToken(b, 0);
    }
    blinkTeam_ = team;
    blink_.Stop();
    if (team != 0)
        blink_ = workspace_.Time.Every(445, [this] { BlinkStep(); });
}

void BoardScreen::BlinkStep() {
    if (blinkTeam_ == 0 || blinkTeam_ > std::min(TeamCount(), 10))
        return;
    blinkOn_ = !blinkOn_;
    StandingsEntry& entry = wall_->Entry(blinkTeam_);
    entry.Rank->SetColors(
        blinkOn_ ? workspace_.Colors.Text(ColorScheme::WindowBackground) : TeamColor(TokenOf(blinkTeam_)),
        StandingsBackground());
    // The token hops 8 pixels of the design, or half that in the two-row standings.
    const double hop = blinkOn_ ? 8 * 15 : 0;
    wall_->HopToken(blinkTeam_, wall_->TwoRows() ? hop / 2 : hop);
}

void BoardScreen::RefreshStandings(bool final) {
    if (closing_)
        return;
    const int teams = std::min(TeamCount(), 10);
    const GameMode mode = game_.State().Options.Mode();
    // The final standings are the end's: a graded question that the end counts is in them, as in the session kept.
    std::vector<int> scores;
    if (final || mode == GameMode::Recording)
        scores = play_->ScoresAtEnd();
    else
        for (const Team& team : game_.State().Teams)
            scores.push_back(team.Score);
    // Cuts the scores to the teams that have an entry: of 12 teams only the first 10 are ranked.
    scores.resize(static_cast<size_t>(teams));
    const Standings standings = RankTeams(scores);
    const QColor schemeText = workspace_.Colors.Text(ColorScheme::WindowBackground);
    for (size_t i = 0; i < standings.Order.size(); ++i) {
        // Order holds team numbers by place, so the rank is looked up by place i but the score by
        // team t.
        const int t = standings.Order.at(i);
        StandingsEntry& entry = wall_->Entry(t);
        entry.Rank->SetColors(TeamColor(TokenOf(t)), StandingsBackground());
        entry.Rank->setText(GameNumber(standings.Rank.at(i)));
        const QString score = GameNumber(scores.at(static_cast<size_t>(t - 1)));
        entry.Score->setText(score);
        if (BoardButton* button = TeamButton(t))
            button->SetCaption(score);
        if (mode == GameMode::InPlay && t == play_->Turn()) {
            const TurnLine line =
                WhoseTurnLine(TokenName(t), QuestionsLeft(), teams, game_.Options().Device() != PressSource::Keyboard,
                              play_->Column() != 0);
            wall_->SetTurnLine(line.Text, line.InTeamColor ? TeamColor(TokenOf(t)) : schemeText);
            SetBlinkTeam(t);
        }
    }
    // In play the work ends here, with the blinking that was started above still running.
    if (!final && mode != GameMode::Recording)
        return;
    // finalShown_ lets the ending happen once; later refreshes after the end only update the
    // figures and stop the blinking.
    if (!finalShown_ && !HasALeader()) {
        // A board ended with every team at nothing has no winner to name: the line that said whose turn it was goes.
        workspace_.Sound.StopMidi();
        finalShown_ = true;
        wall_->SetTurnLine({}, schemeText);
    } else if (!finalShown_) {
        workspace_.Sound.StopMidi();
        finalShown_ = true;
        QStringList names;
        std::vector<int> winners;
        // The first TiedForFirst places of Order are the winners: with 2, both names are
        // congratulated, "tovrels" is queued instead of "tovrel", and both tokens get their turn.
        for (int i = 0; i < standings.TiedForFirst; ++i) {
            winners.push_back(standings.Order.at(static_cast<size_t>(i)));
            names << TokenName(winners.back());
        }
        wall_->SetTurnLine(CongratulationText(names), schemeText);
        workspace_.Sound.QueueWave(u"congrats"_qs, true);
        workspace_.Sound.QueueWave(winners.size() == 1 ? u"tovrel"_qs : u"tovrels"_qs, false);
        // The list, the position and the flag must be set before PlayNextFinal, which reads them
        // at once and may clear the flag again before it returns if no animation starts.
        finalWinners_ = std::move(winners);
        finalNext_ = 0;
        finalsPlaying_ = true;
        PlayNextFinal();
    }
    SetBlinkTeam(0);
}

void BoardScreen::PlayNextFinal() {
    // Each winner's token plays in turn, the next once the one before has ended.
    while (finalNext_ < finalWinners_.size()) {
        // The position moves on before the animation starts, so the next call takes the following
        // winner. If PlayAnimation returns false, the loop goes straight on to that winner, so one
        // token that cannot play does not hold up the rest.
        const int team = finalWinners_.at(finalNext_++);
        if (PlayAnimation(BoardAnimation::Final, team, true))
            return;
    }
    finalsPlaying_ = false;
    // The stored call is taken out before it runs, so it runs once and may itself store a new one.
    // The flag is already down by then, so the call finds the finals over.
    if (std::function<void()> after = std::exchange(afterFinals_, {}))
        after();
}
