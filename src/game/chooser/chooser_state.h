#pragma once

#include <QObject>

#include <functional>
#include <vector>

#include "game/model/game_state.h"

class Game;

/// A board place: column and row, both 1 to 5. Its index on screen is column x 10 + row (11 to 55).
struct SlotPlace {
    int Column = 0;
    int Row = 0;

    [[nodiscard]] static SlotPlace FromIndex(int index) { return {index / 10, index % 10}; }
    [[nodiscard]] int Index() const { return Column * 10 + Row; }
    [[nodiscard]] bool IsValid() const { return Column >= 1 && Column <= 5 && Row >= 1 && Row <= 5; }
    friend bool operator==(SlotPlace, SlotPlace) = default;
};

/// What a question of the timeline is refused for.
enum class TimelineChange { Done, Full, AlreadyListed, Blank };

/// A version that is shorter than the longest one, and the longest one's questions that it lacks.
struct VersionShortfall {
    int Version = 0;
    int Longest = 0;
    std::vector<PlayQuestion> Missing;
};

/// What the question chooser holds while the teacher fills an activity. It outlives the chooser's window: its
/// widgets mirror it and change the activity only through it.
///
/// A board is changed in the game itself, at once. A sequence is edited as a timeline, the working copy of the
/// version shown, and is written back into that version by `StoreListInVersion`; a question that stays keeps its
/// answer order. Every change is signalled.
class ChooserState : public QObject {
    Q_OBJECT

public:
    /// `game` must outlive the state.
    explicit ChooserState(Game& game, QObject* parent = nullptr);

    [[nodiscard]] Game& Activity() { return game_; }
    [[nodiscard]] const Game& Activity() const { return game_; }
    [[nodiscard]] bool IsBoard() const;

    /// Starts a showing of the window: the first column and version, no question shown, the timeline read from
    /// version 1, nothing changed.
    void Restart();

    // The question shown in the preview; a blank id for none.
    [[nodiscard]] const PlayQuestion& Shown() const { return shown_; }
    /// Shows the question; signals `ShownChanged` when it is another one, or always with `force`.
    void Show(const PlayQuestion& question, bool force = false);

    // The board. Ids compare as numbers; a blank id is "on the board" so that nothing assigns it.
    [[nodiscard]] int CurrentColumn() const { return column_; }
    void SetCurrentColumn(int column);
    [[nodiscard]] int CurrentSlot() const { return slot_; }
    void SetCurrentSlot(int slot) { slot_ = slot; }
    [[nodiscard]] int ColumnCount() const;
    [[nodiscard]] const Category& Column(int column) const;
    [[nodiscard]] const BoardSlot& Slot(SlotPlace place) const;
    [[nodiscard]] bool IsOnBoard(QuestionId question) const;
    /// Where the question stands on the board first, column by column; invalid when nowhere.
    [[nodiscard]] SlotPlace PlaceOf(QuestionId question) const;
    void AssignToSlot(SlotPlace place, QuestionId question);
    /// Empties every place that holds the question; a blank id changes nothing.
    void RemoveFromBoard(QuestionId question);
    /// Exchanges the questions of two places; their bonus marks stay where they are.
    void SwapSlots(SlotPlace a, SlotPlace b);
    void ToggleBonus(SlotPlace place);
    [[nodiscard]] bool BoardHasBonus() const;
    [[nodiscard]] int BlankSlotCount() const;
    [[nodiscard]] bool BoardComplete() const { return BlankSlotCount() == 0; }

    // The timeline, positions from 1.
    static constexpr int kTimelineLimit = 100;
    [[nodiscard]] const std::vector<PlayQuestion>& Timeline() const { return timeline_; }
    [[nodiscard]] int TimelineCount() const { return static_cast<int>(timeline_.size()); }
    /// The position of the question on the timeline, 0 when it is not there.
    [[nodiscard]] int TimelinePosition(QuestionId question) const;
    /// Appends the question; one already listed moves to the end. Refused when blank or when the list is full.
    TimelineChange Append(QuestionId question);
    /// Puts another question at `position`; refused when another position holds it.
    TimelineChange SetAt(int position, QuestionId question);
    void RemoveAt(int position);
    /// Moves the question at `from` to just before the one at `to`; `to` = count + 1 moves it to the end.
    void Move(int from, int to);
    void SwapPositions(int a, int b);

    // Versions of a timeline test, from 1.
    [[nodiscard]] int CurrentVersion() const { return version_; }
    [[nodiscard]] int VersionCount() const;
    /// Writes the timeline into the version shown, keeping the answer order of each question that stays.
    void StoreListInVersion();
    /// Stores the timeline, then shows version `version`.
    void SwitchVersion(int version);
    /// Shows version `version` as it is stored, dropping what the timeline held; for after the versions were remade.
    void ShowVersion(int version);
    /// Reads the timeline again from the version shown.
    void ReloadTimeline();
    /// Appends the questions of the version shown beyond the timeline's end to the timeline.
    void AddNewQuests();
    /// The versions shorter than the longest (the first of the longest), in order, with what they lack.
    [[nodiscard]] std::vector<VersionShortfall> VersionShortfalls() const;
    /// Appends the questions to the version, each once, with their answer orders.
    void AddToVersion(int version, const std::vector<PlayQuestion>& questions);
    /// Appends the timeline's questions from position `first` on to every other version, each once.
    void AddToAllVersions(int first);
    /// Takes the question out of the timeline and out of every stored version; the board's places too.
    void RemoveEverywhere(QuestionId question);

    /// Whether the board or the timeline changed since the showing began or the activity was saved.
    [[nodiscard]] bool HasChanges() const { return changed_; }
    void MarkSaved() { changed_ = false; }
    void MarkChanged() { changed_ = true; }

    /// Whether the teacher's remote browses the bank rather than answering; kept from one showing to the next.
    bool RemoteNavigation = false;

signals:
    void ShownChanged();
    void BoardChanged();
    void TimelineChanged();
    void VersionsChanged();

private:
    [[nodiscard]] const Board& BoardOf() const;
    void EditSequence(const std::function<void(Sequence&)>& change);
    void StoreInto(QuestionGroup& group) const;
    [[nodiscard]] const Sequence& SequenceOf() const;
    void TimelineEdited();

    Game& game_;
    PlayQuestion shown_{};
    int column_ = 1;
    int slot_ = 0;
    int version_ = 1;
    std::vector<PlayQuestion> timeline_;
    bool changed_ = false;
};
