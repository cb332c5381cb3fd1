#pragma once

#include <QPointer>

#include <utility>

#include "game/model/game.h"

class LockKeeper;

/// One hold on a game's locks, for as long as a modal step of the teacher's stands over the game: a menu, an adjuster,
/// a question or a side window. It is taken by `LockKeeper::Lock` and handed back when it is released or destroyed,
/// once. Move it to whatever outlives the step (an adjuster that stays open after its menu has closed).
class [[nodiscard]] GameLock {
public:
    GameLock() = default;
    GameLock(GameLock&& other) noexcept;
    GameLock& operator=(GameLock&& other) noexcept;
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;
    ~GameLock() { Release(); }

    /// Hands the hold back; nothing when it was handed back already.
    void Release();
    [[nodiscard]] bool Held() const { return keeper_ != nullptr; }

private:
    friend class LockKeeper;
    GameLock(LockKeeper& keeper, Game& game, bool answers) : keeper_(&keeper), game_(&game), answers_(answers) {}

    LockKeeper* keeper_ = nullptr;
    QPointer<Game> game_;
    bool answers_ = true;
};

/// Locks a game for the teacher's modal steps: the game lock (option 29) stands the clocks still, and the responder
/// lock (option 28) holds the class's answers back too. Holds may overlap and end in any order: while any hold is
/// kept its options stay set, and when the last one goes each option is put back as the first hold found it, so no
/// side window leaves the game locked or unlocks it under another one. Screens follow the two options through
/// `Game::OptionChanged`.
class LockKeeper {
public:
    enum class Hold {
        AnswersAndClocks,  ///< Nothing moves and no answer counts.
        ClocksOnly,        ///< The clocks stand still, and the class's answers to an open question still count.
    };

    GameLock Lock(Game& game, Hold hold = Hold::AnswersAndClocks);

    /// The holds kept now; none at rest.
    [[nodiscard]] int Holds() const { return clockHolds_; }

private:
    friend class GameLock;
    void Release(Game* game, bool answers);

    int clockHolds_ = 0;
    int answerHolds_ = 0;
    OptionValue foundResponders_ = OptionValue::Boolean(false);
    OptionValue foundGame_ = OptionValue::Boolean(false);
};

inline GameLock::GameLock(GameLock&& other) noexcept
    : keeper_(std::exchange(other.keeper_, nullptr)), game_(other.game_), answers_(other.answers_) {}

inline GameLock& GameLock::operator=(GameLock&& other) noexcept {
    if (this != &other) {
        Release();
        keeper_ = std::exchange(other.keeper_, nullptr);
        game_ = other.game_;
        answers_ = other.answers_;
    }
    return *this;
}

inline void GameLock::Release() {
    if (LockKeeper* keeper = std::exchange(keeper_, nullptr))
        keeper->Release(game_.data(), answers_);
}

inline GameLock LockKeeper::Lock(Game& game, Hold hold) {
    const bool answers = hold == Hold::AnswersAndClocks;
    // The values found are kept as they stand, whatever their type, to be put back unchanged.
    if (clockHolds_++ == 0)
        foundGame_ = game.Option(Opt::GameLock);
    if (answers && answerHolds_++ == 0)
        foundResponders_ = game.Option(Opt::RemoteLock);
    if (answers)
        game.SetOption(Opt::RemoteLock, OptionValue::Boolean(true));
    game.SetOption(Opt::GameLock, OptionValue::Boolean(true));
    return GameLock(*this, game, answers);
}

inline void LockKeeper::Release(Game* game, bool answers) {
    const bool lastClock = --clockHolds_ == 0;
    const bool lastAnswer = answers && --answerHolds_ == 0;
    if (!game)
        return;
    if (lastAnswer)
        game->SetOption(Opt::RemoteLock, foundResponders_);
    if (lastClock)
        game->SetOption(Opt::GameLock, foundGame_);
}
