#pragma once

#include <vector>

#include "game/model/game_state.h"

class RandomSource;

/// Calls on a team's players in a random order that comes round to everyone before anyone is called again: a
/// shuffled list of the team's keypads, shuffled anew once used up or when the team has changed.
class KeypadDraw {
public:
    /// The next keypad of the team; 0 for a team without any.
    int Next(const Team& team, RandomSource& random);

private:
    std::vector<int> drawn_;
    std::vector<int> members_;
    size_t next_ = 0;
};
