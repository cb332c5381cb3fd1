#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "game/model/game_options.h"

class Game;

/// One named choice of a list row.
struct OptionChoice {
    QString Text;
    OptionValue Value;
    /// Shown under the list while the choice is selected; may hold line breaks.
    QString Description;
};

/// The scroll bar of a range row. `From` is its left end and `To` its right end; either may be the larger. The row's
/// bounds are the smaller and the larger of the two, and one click or page moves by `Step`.
struct OptionRange {
    int From = 0;
    int To = 0;
    int Step = 1;
    QString Unit;
    /// Shown in place of the value at the upper bound, when not empty.
    QString EndText;
    /// Reported in place of the upper bound, and shown at the upper bound, unless it is -1.
    int EndValue = -1;

    [[nodiscard]] int Lower() const { return std::min(From, To); }
    [[nodiscard]] int Upper() const { return std::max(From, To); }
    /// Where the bar stands for an option's value: the upper bound for the end value, else the value kept within
    /// the bounds.
    [[nodiscard]] int Position(int value) const;
    /// The value the row reports with the bar at `position`.
    [[nodiscard]] int ValueAt(int position) const;
    /// The text beside the bar at `position`: "15 seconds", "1 second", or the end text at the upper bound.
    [[nodiscard]] QString TextAt(int position) const;
    /// The position that the bar takes when moved from `from` to `position`: the bounds and the steps from the lower
    /// bound stand; a single step goes to the next of them that way, a longer move to the nearest.
    [[nodiscard]] int Snap(int position, int from) const;
};

enum class OptionRowKind { List, Range, CheckBox };

/// What a row of an option shows: its caption and its kind, with the choices of a list or the range of a bar.
struct OptionRowPlan {
    Opt Option = Opt::Unused;
    QString Caption;
    OptionRowKind Kind = OptionRowKind::List;
    std::vector<OptionChoice> Choices;
    OptionRange Range;
};

/// What the table of rows needs from outside the game object.
struct OptionRowSources {
    /// The display names of the installed token sets, in folder order.
    QStringList TokenSets;
    /// The most answer choices among the game's questions under its current answer limit; 5 without questions, and
    /// at most 4 with the mini responders.
    int MostAnswers = 5;
};

/// The row of option `option` for `game`, or nothing for an option that has no row.
[[nodiscard]] std::optional<OptionRowPlan> OptionRowPlanOf(Opt option, const Game& game,
                                                           const OptionRowSources& sources = {});

/// A control that shows one option as a row: the set-up screens and the default-timing window hold them. Built by
/// `SetUpOptionRow`, it keeps its own value until the screen reads it back with `Value`.
class OptionRow {
public:
    virtual ~OptionRow() = default;

    /// Remembers the option and shows the caption (with the key number that selects the row, when not 0), and the
    /// list, the check box or the bar.
    virtual void InitOption(Opt option, int key, const QString& caption, OptionRowKind kind) = 0;
    /// Adds a list entry; choosing it shows its description, and the row's value is then the entry's.
    virtual void AddChoice(const OptionChoice& choice) = 0;
    virtual void SetUpRange(const OptionRange& range) = 0;
    /// Shows `value`: a list selects the entry of that value, a bar takes it within its bounds, a check box is
    /// ticked when it is set.
    virtual void ShowValue(const OptionValue& value) = 0;
    /// Shows the game's current value of the row's option.
    void UpdateOption(const Game& game);

    [[nodiscard]] virtual Opt Option() const = 0;
    /// What the row holds now, as the game stores it: a list the chosen entry's value, a bar the reported value,
    /// a check box -1 or 0 (as a flag).
    [[nodiscard]] virtual OptionValue Value() const = 0;
};

/// Turns an empty row into the row of `option` for `game`, with `key` as the number that selects it, and shows the
/// game's value. An option without a row of its own is only shown.
void SetUpOptionRow(const Game& game, OptionRow& row, int key, Opt option, const OptionRowSources& sources = {});

/// The victory value's row as the victory condition makes it, for the race and the tug of war: its caption and
/// bounds, and the value to show (the tug of war's conditions give option 14 a value of their own first); hidden for a
/// race to the last question. Nothing when the row stays as it is: another game, or a condition it does not know.
struct VictoryValueRow {
    QString Caption;
    OptionRange Range;
    int Value = 0;
    bool Shown = true;
};
[[nodiscard]] std::optional<VictoryValueRow> VictoryValueFor(Game& game, int condition);

/// The caption of a reading-speed bar standing at `value` whose right end is `max`: "Unlimited time" at the end when
/// `unlimited`, else the reading rate and a speed word, as "1 sec / 8 chars: Normal".
[[nodiscard]] QString ReadingSpeedCaption(int value, int max, bool unlimited);
