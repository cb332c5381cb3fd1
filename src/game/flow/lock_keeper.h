#pragma once

#include "game/model/game.h"

/// Locks a game for a modal step: the responder lock (option 28) and the game lock (option 29) are set, and put back
/// as they were when it is unlocked. Only the last lock's values are kept, not a stack of them. Screens follow the two
/// options through `Game::OptionChanged`.
class LockKeeper {
public:
    void Lock(Game& game) {
        keptResponders_ = game.Option(kResponderLock);
        keptGame_ = game.Option(kGameLock);
        game.SetOption(kResponderLock, OptionValue::Boolean(true));
        game.SetOption(kGameLock, OptionValue::Boolean(true));
    }

    /// With `clear`, both locks end up off whatever they were before.
    void Unlock(Game& game, bool clear) {
        if (clear)
            keptResponders_ = keptGame_ = OptionValue::Boolean(false);
        game.SetOption(kResponderLock, keptResponders_);
        game.SetOption(kGameLock, keptGame_);
    }

private:
    static constexpr int kResponderLock = 28;
    static constexpr int kGameLock = 29;

    OptionValue keptResponders_ = OptionValue::Boolean(false);
    OptionValue keptGame_ = OptionValue::Boolean(false);
};
