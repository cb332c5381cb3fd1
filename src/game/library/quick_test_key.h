#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "game/model/game_state.h"

/// The kinds of entry of a quick test's key, in the order the window lists them.
enum class KeyEntryKind { MultipleChoice = 0, TrueFalse = 1, ShortAnswer = 2 };

/// One row of the key: its kind and the chosen answer, from 0 (for true/false 0 is True); -1 for none chosen.
struct KeyEntry {
    KeyEntryKind Kind = KeyEntryKind::MultipleChoice;
    int Answer = 0;
    friend bool operator==(const KeyEntry&, const KeyEntry&) = default;
};

/// The labels of a row's answers: five for multiple choice in the style of option 22 (2 letters, else numerals), True
/// and False, none for short answer.
[[nodiscard]] QStringList KeyAnswerLabels(KeyEntryKind kind, int labelStyle);

/// The stock question that scores an entry, as an offset from the first of the course's eight.
[[nodiscard]] int StockOffsetOf(const KeyEntry& entry);
/// The entry a stock question stands for; short answer for an id outside the set.
[[nodiscard]] KeyEntry EntryOfStockOffset(int offset);

/// The key shown on the quick-test window, and the versions of the activity it is stored into. The activity's
/// questions point to the stock questions, `first` being the id of the first of them.
class QuickTestKey {
public:
    QuickTestKey(GameState& game, int firstStock) : game_(game), first_(firstStock) {}

    [[nodiscard]] const std::vector<KeyEntry>& Rows() const { return rows_; }
    [[nodiscard]] int Version() const { return version_; }
    [[nodiscard]] int VersionCount() const;
    /// How many questions a version holds.
    [[nodiscard]] int StoredCount(int version) const;

    void SetVersionCount(int count);
    /// Grows or shrinks the rows; rows that stay keep their kind and answer, new ones are multiple choice with the
    /// first answer.
    void SetRowCount(int count);
    void SetEntry(int row, KeyEntry entry);

    /// Writes the rows into the current version, resized to their number; nothing while no version is current.
    void Store();
    /// Shows version `version`: the rows take its key; rows past its stored questions keep what they show.
    void Load(int version);
    /// Stores the current version, then shows `version`.
    void SwitchTo(int version);
    /// No version current: nothing is stored until one is loaded, as while a stored key is being read.
    void Detach() { version_ = 0; }

    /// The first row (from 0) whose answer is not one of its labels; nothing when all are valid.
    [[nodiscard]] std::optional<int> FindInvalidAnswer() const;

private:
    GameState& game_;
    int first_;
    int version_ = 0;
    std::vector<KeyEntry> rows_;
};
