/*
 * Hands out keypads from a shuffled copy of the team's list, and spots a changed team by comparing
 * its list with the one last dealt from.
 */
#include "game/model/keypad_draw.h"

#include "platform/system/random_source.h"

int KeypadDraw::Next(const Team& team, RandomSource& random) {
    if (team.Keypads.empty())
        return 0;
    if (members_ != team.Keypads || next_ >= drawn_.size()) {
        members_ = team.Keypads;
        drawn_ = team.Keypads;
        random.Shuffle(drawn_);
        next_ = 0;
    }
    return drawn_[next_++];
}
