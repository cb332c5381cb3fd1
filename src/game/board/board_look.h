#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct BoardSlot;
struct Team;

// How the board and its standings look, worked out apart from the widgets that show them.

/// The colour of a team's token number (1 to 11); black for any other.
[[nodiscard]] QColor TeamColor(int token);

/// A slot of the team game played without a winner: a sand colour that no point value's grey and no team's colour
/// takes, so that it looks neither unplayed nor won.
inline const QColor kClosedSlotColor{0xd8, 0xcf, 0xb8};
/// What a slot played without a winner says in play, where a won slot shows its winner's token.
inline constexpr const char16_t* kNoWinnerText = u"No winner";
/// A played slot of the graded game that has no share of right answers to be coloured by, as the timeline test's
/// results show a question without one.
inline const QColor kUnscoredSlotColor{200, 200, 255};

/// How one board button shows its slot in the team game.
struct SlotFace {
    QString Text;
    /// The background to take; nothing keeps the button's own.
    std::optional<QColor> Back;
    /// The team whose token the button shows instead of a text; 0 for none.
    int TokenOfTeam = 0;
};

/// A team-game slot's face from its status (0 not played, 1 to 10 won by that team, below 0 closed). `showTokens`
/// puts a won slot's token in place of its value; an unplayed bonus slot is never revealed. `winnerToken` is the
/// token number of the team that won it. An empty place (no question) shows nothing.
[[nodiscard]] SlotFace TeamSlotFace(const BoardSlot& slot, int row, bool showTokens, int winnerToken);

/// The order and ranks of the standings.
struct Standings {
    std::vector<int> Order;  ///< Team numbers from 1, first place first; equal scores keep their team order.
    std::vector<int> Rank;   ///< Per place in `Order`: its rank, shared by equal scores (80, 80, 50 rank 1, 1, 3).
    int TiedForFirst = 0;    ///< How many share rank 1.
};
[[nodiscard]] Standings RankTeams(const std::vector<int>& scores);

/// "Congratulations, A, B and C!  You are all tovrels!" for the winners' token names.
[[nodiscard]] QString CongratulationText(const QStringList& winners);

/// The whose-turn line of the standings while a game is in play.
struct TurnLine {
    QString Text;
    bool InTeamColor = true;  ///< Otherwise in the scheme's text colour.
};
/// `questionsLeft` counts unplayed slots; `pickByKeys` is play with responders, where a team picks a category first
/// (`categoryChosen` once it has).
[[nodiscard]] TurnLine WhoseTurnLine(const QString& tokenName, int questionsLeft, int teams, bool pickByKeys,
                                     bool categoryChosen);
/// The line while a team picks with responder keys.
[[nodiscard]] QString PickLine(const QString& tokenName, bool categoryChosen);

/// The point size of a team's small score: 14 below 1000 in absolute value, else 12.
[[nodiscard]] int SmallScorePointSize(int score);

/// A number as the game screens write it: plain digits, "-" for negatives.
[[nodiscard]] inline QString GameNumber(int value) {
    return QString::number(value);
}

/// A key of the keyboard as the board reads it: the Windows virtual-key code, the player it stands for (1 the class
/// at the keyboard, else a team's buzzer) and the command reported for it.
struct BoardKeyBinding {
    int Key = 0;
    int Player = 1;
    int Command = 0;
    friend bool operator==(const BoardKeyBinding&, const BoardKeyBinding&) = default;
};
/// The board's keys in binding order: arrows, digits, keypad digits, point, slash, minus, the delete keys, Enter and
/// Space; then, in the team game, each team's buzzer, except where its key is already bound to the same command,
/// which would report one release twice.
[[nodiscard]] std::vector<BoardKeyBinding> BoardKeyBindings(const std::vector<Team>& teams, bool teamGame);
