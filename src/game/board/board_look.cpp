/*
 * Turns plain game values into what the board shows and which keys it listens to: slot faces, team
 * colours, standings, lines of text and key bindings. The functions keep no state between calls,
 * so they can be called in any order. TeamSlotFace takes a won slot's colour from TeamColor, and
 * WhoseTurnLine borrows its wording from PickLine when teams pick by keys. Team numbers count from
 * 1 while the vectors count from 0, so RankTeams and BoardKeyBindings shift by one between the
 * two.
 */
#include "game/board/board_look.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/board/board_play.h"
#include "game/model/game_state.h"
#include "game/play/token_art.h"
#include "responders/keyboard_players.h"

QColor TeamColor(int token) {
    // TokenColor is asked only for 1 to 10; token 11 gets its blue here, and any other number
    // falls through to black.
    if (token >= 1 && token <= 10)
        return TokenColor(token);
    return token == 11 ? QColor(Qt::blue) : QColor(Qt::black);
}

SlotFace TeamSlotFace(const BoardSlot& slot, int row, bool showTokens, int winnerToken) {
    // An empty place offers nothing to play, so it shows no value.
    if (slot.Question.IsBlank())
        return {QString(), std::nullopt, 0};
    // Holds the bonus value if the slot has one, so it may be used only for slots already played.
    const QString value = GameNumber(SlotPoints(row, slot.Bonus == 1));
    if (slot.Status >= 1) {
        // Two different numbers meet here: the colour comes from the winner's token number, while
        // Status is the winning team's number.
        if (showTokens)
            return {{}, TeamColor(winnerToken), slot.Status};
        return {value, TeamColor(winnerToken), 0};
    }
    // Passes false whatever slot.Bonus says, since using the value above would give a bonus slot
    // away before it is played.
    if (slot.Status == 0)
        return {GameNumber(SlotPoints(row, false)), std::nullopt, 0};
    return {showTokens ? QString::fromUtf16(kNoWinnerText) : value, kClosedSlotColor, 0};
}

// Picks the best remaining score once per place, then walks that order to give ranks. Scores 50,
// 80, 80 give Order 2, 3, 1, Rank 1, 1, 3 and TiedForFirst 2.
Standings RankTeams(const std::vector<int>& scores) {
    Standings standings;
    std::vector<bool> picked(scores.size(), false);
    for (size_t place = 0; place < scores.size(); ++place) {
        int best = -1;
        // The strict comparison lets the earlier team keep its place on a tie. Each pass starts
        // with at least one team unpicked, so best is a valid index afterwards.
        for (size_t t = 0; t < scores.size(); ++t)
            if (!picked[t] && (best < 0 || scores[t] > scores[static_cast<size_t>(best)]))
                best = static_cast<int>(t);
        picked[static_cast<size_t>(best)] = true;
        standings.Order.push_back(best + 1);
    }
    int rank = 1;
    standings.TiedForFirst = scores.empty() ? 0 : 1;
    for (size_t i = 0; i < standings.Order.size(); ++i) {
        if (i > 0) {
            const int score = scores[static_cast<size_t>(standings.Order[i] - 1)];
            const int before = scores[static_cast<size_t>(standings.Order[i - 1] - 1)];
            // A lower score takes its place number as rank, which skips the ranks used up by a
            // tie; an equal score keeps the rank before it. While that rank is still 1, the tie
            // for first grows.
            if (score < before)
                rank = static_cast<int>(i) + 1;
            else if (rank == 1)
                standings.TiedForFirst = static_cast<int>(i) + 1;
        }
        standings.Rank.push_back(rank);
    }
    return standings;
}

QString CongratulationText(const QStringList& winners) {
    QString text = u"Congratulations, "_qs;
    for (int i = 0; i < winners.size(); ++i) {
        // With three names, the second is preceded by a comma and the third by "and"; with two,
        // only "and" is used.
        if (i >= 1)
            text += i < winners.size() - 1 ? u", "_qs : u" and "_qs;
        text += winners.at(i);
    }
    return text + u"!  You are "_qs + (winners.size() == 1 ? u"a tovrel!"_qs : u"all tovrels!"_qs);
}

QString PickLine(const QString& tokenName, bool categoryChosen) {
    return u"It's your turn, "_qs + tokenName +
           (categoryChosen ? u"!  Pick a point value!"_qs : u"!  Pick a category!"_qs);
}

TurnLine WhoseTurnLine(const QString& tokenName, int questionsLeft, int teams, bool pickByKeys, bool categoryChosen) {
    // Tested first, so the last question replaces the turn line however teams pick, and it is the
    // one line not in the team's colour.
    if (questionsLeft < 2)
        return {teams == 1 ? u"Last question... good luck!"_qs : u"Last question... good luck, teams!"_qs, false};
    if (!pickByKeys)
        return {u"It's your turn, "_qs + tokenName + u"!  Pick a question!"_qs, true};
    return {PickLine(tokenName, categoryChosen), true};
}

int SmallScorePointSize(int score) {
    // The sign takes no part in the limit: -999 still gets 14, and -1000 gets 12.
    return std::abs(score) < 1000 ? 14 : 12;
}

std::vector<BoardKeyBinding> BoardKeyBindings(const std::vector<Team>& teams, bool teamGame) {
    using namespace VirtualKeys;
    std::vector<BoardKeyBinding> bindings{
        {UpArrow, 1, UpArrow}, {DownArrow, 1, DownArrow}, {LeftArrow, 1, LeftArrow}, {RightArrow, 1, RightArrow}};
    for (int digit = 0; digit <= 9; ++digit)
        bindings.push_back({Digit0 + digit, 1, Digit0 + digit});
    // Keypad digits report the top-row digit as their command, so a reader of commands need not
    // tell the two apart.
    for (int digit = 0; digit <= 9; ++digit)
        bindings.push_back({Pad0 + digit, 1, Digit0 + digit});
    for (const auto& [key, command] :
         std::initializer_list<std::pair<int, int>>{{PadPoint, PadPoint},
                                                    {Point, PadPoint},
                                                    {Slash, Slash},
                                                    {PadSlash, Slash},
                                                    {Backslash, Slash},
                                                    {PadMinus, PadMinus},
                                                    {Minus, PadMinus},
                                                    {Backspace, Delete},
                                                    {LeftArrow, Delete},
                                                    {Delete, Delete},
                                                    {Enter, Enter},
                                                    {Space, Enter},
                                                    // Esc is the close button.
                                                    {Escape, int(ResponderKey::UpperLeft)}})
        bindings.push_back({key, 1, command});
    if (!teamGame)
        return bindings;
    for (size_t t = 0; t < teams.size(); ++t) {
        const int buzzer = teams[t].BuzzerKey;
        // Both key and command must match. A buzzer on a top-row digit is therefore skipped and
        // stays with player 1, while one on a keypad digit is added, because its existing binding
        // reports another command. If two teams share a buzzer, the first team's binding stands.
        const bool bound = std::any_of(bindings.begin(), bindings.end(), [buzzer](const BoardKeyBinding& binding) {
            return binding.Key == buzzer && binding.Command == buzzer;
        });
        if (buzzer > 0 && !bound)
            bindings.push_back({buzzer, static_cast<int>(t) + 1, buzzer});
    }
    return bindings;
}
