#pragma once

#include <QObject>

#include <functional>

#include "game/model/game_state.h"

/// What part of a game changed, for those who show it.
enum class GamePart { Options = 1, Session = 2, Slots = 4, Teams = 8, Content = 16, Play = 32, All = 63 };

class GameEdit;

/// The game object: the workspace owns one for a game, and screens take it by reference. It holds a `GameState` and
/// signals each change, so that no screen has to be told to look again.
class Game : public QObject {
    Q_OBJECT

public:
    explicit Game(ActivityKind kind, QObject* parent = nullptr);
    explicit Game(GameState state, QObject* parent = nullptr);

    [[nodiscard]] const GameState& State() const { return state_; }
    [[nodiscard]] ActivityKind Kind() const { return state_.Kind; }
    [[nodiscard]] OptionValue Option(Opt option) const { return state_.Options.Get(option); }
    [[nodiscard]] const GameOptions& Options() const { return state_.Options; }
    /// The question in play: the impromptu one while its source gives one, else the activity's current question.
    [[nodiscard]] const PlayQuestion* Current() const;
    /// The current question's place from 1 (column by column on a board); 100 for an impromptu question that is
    /// stored in the bank; 0 for none.
    [[nodiscard]] int CurrentIndex() const;

    /// Where an impromptu question comes from, such as a capture of the screen; null while there is none. A sequence
    /// game plays it in place of its own.
    void SetImpromptuSource(std::function<PlayQuestion*()> source) { impromptu_ = std::move(source); }

    /// Sets the option; signals `OptionChanged` when the value changed.
    void SetOption(Opt option, OptionValue value);
    /// Records a press on the current question, the impromptu one while there is one; signals `ResponsesChanged` unless
    /// it changed nothing.
    ResponseChange SetResponse(int keypad, int answer, int time);
    /// Replaces the whole state (a loaded activity) and signals every part.
    void Replace(GameState state);

    /// Changes any part by hand: `game.Edit(GamePart::Teams)->Teams[0].Score += 100;`. `Changed` is signalled when
    /// the returned guard goes, once however much was changed.
    [[nodiscard]] GameEdit Edit(GamePart part);

    /// Made for writing the teacher's own questions, not to be played: the chooser opens on its editor and goes back
    /// to the activity selection when the teacher is done.
    bool WritesQuestions = false;

    /// Whether it changed since it was last saved or loaded.
    [[nodiscard]] bool IsDirty() const { return dirty_; }
    void MarkSaved() { dirty_ = false; }

signals:
    void Changed(GamePart part);
    /// The option stored under `number` (`OptionNumber`) changed.
    void OptionChanged(int number);
    void ResponsesChanged();

private:
    friend class GameEdit;
    void Finish(GamePart part);

    GameState state_;
    bool dirty_ = false;
    [[nodiscard]] PlayQuestion* Impromptu() const;

    std::function<PlayQuestion*()> impromptu_;
};

/// A change under way; see `Game::Edit`.
class GameEdit {
public:
    GameEdit(const GameEdit&) = delete;
    GameEdit& operator=(const GameEdit&) = delete;
    ~GameEdit() { game_.Finish(part_); }

    GameState* operator->() { return &game_.state_; }
    GameState& operator*() { return game_.state_; }

private:
    friend class Game;
    GameEdit(Game& game, GamePart part) : game_(game), part_(part) {}

    Game& game_;
    GamePart part_;
};
