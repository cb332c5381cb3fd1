/*
 * Finds the shown tile a marker lands on, scanning one way and wrapping at the ends: on three
 * shown tiles, Move(1) from 2 asks for 3 and lands on 0.
 */
#include "game/library/library_board.h"

void LibraryBoard::Mark(int tile, int step) {
    if (tile < 0) {
        tile = Count() - 1;
        step = -1;
    } else if (tile >= Count()) {
        tile = 0;
        step = 1;
    }
    for (int at = tile; at >= 0 && at < Count(); at += step) {
        if (IsShown(at)) {
            marked_ = at;
            return;
        }
    }
    marked_ = -1;
    for (int at = 0; at < Count(); ++at) {
        if (IsShown(at)) {
            marked_ = at;
            return;
        }
    }
}
