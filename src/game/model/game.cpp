/*
 * Wraps a game's state so that changes made through it set the dirty flag first and signal
 * afterwards, letting a listener already see the new state. Reads and answers look for an
 * impromptu question before the activity's own. Free-form changes go through the guard from Edit,
 * whose destructor calls Finish.
 */
#include "game/model/game.h"

Game::Game(ActivityKind kind, QObject* parent) : Game(GameState(kind), parent) {}

Game::Game(GameState state, QObject* parent) : QObject(parent), state_(std::move(state)) {}

// Null on a board, without a source, or when the source has nothing to give; callers then fall
// back on the state's current question.
PlayQuestion* Game::Impromptu() const {
    return impromptu_ && !IsBoard(state_.Kind) ? impromptu_() : nullptr;
}

const PlayQuestion* Game::Current() const {
    if (const PlayQuestion* question = Impromptu())
        return question;
    return state_.Current();
}

int Game::CurrentIndex() const {
    if (const PlayQuestion* question = Impromptu())
        return question->IsBlank() ? 0 : 100;
    if (const Board* board = state_.AsBoard())
        return board->Current() ? (board->Column - 1) * 5 + board->Row : 0;
    return state_.Current() ? state_.AsSequence()->Current : 0;
}

void Game::SetOption(Opt option, OptionValue value) {
    if (!state_.Options.Set(option, std::move(value)))
        return;
    dirty_ = true;
    emit OptionChanged(OptionNumber(option));
    emit Changed(GamePart::Options);
}

ResponseChange Game::SetResponse(int keypad, int answer, int time) {
    // The class answers the question it is shown: an impromptu one is not the activity's own.
    PlayQuestion* question = Impromptu();
    if (!question)
        question = state_.Current();
    if (!question)
        return ResponseChange::Unchanged;
    const ResponseChange change = question->SetResponse(keypad, answer, time);
    if (change != ResponseChange::Unchanged) {
        dirty_ = true;
        emit ResponsesChanged();
        emit Changed(GamePart::Content);
    }
    return change;
}

// The impromptu source stays set, since it is not part of the state.
void Game::Replace(GameState state) {
    state_ = std::move(state);
    dirty_ = false;
    emit Changed(GamePart::All);
}

GameEdit Game::Edit(GamePart part) {
    return GameEdit(*this, part);
}

// Runs even when the guard was never used to change anything, so an edit always leaves the game
// dirty.
void Game::Finish(GamePart part) {
    dirty_ = true;
    emit Changed(part);
}
