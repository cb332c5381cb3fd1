/*
 * Gathers the keypads of slots that hold a student, then draws among those alone, so blank slots
 * between them leave the odds equal.
 */
#include "game/play/random_student.h"

#include <vector>

#include "game/model/game.h"
#include "platform/system/random_source.h"

int PickRandomStudent(const Game& game, RandomSource& random) {
    std::vector<int> signedIn;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (!game.State().Slots[keypad - 1].Student.IsBlank())
            signedIn.push_back(keypad);
    if (signedIn.empty())
        return 0;
    return signedIn[random.Integer(1, static_cast<int>(signedIn.size())) - 1];
}
