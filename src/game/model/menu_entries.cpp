#include "game/model/menu_entries.h"

// The last place is tested before the digits, so the third of three entries gets the question key,
// not 3.
ResponderKey MenuEntryKey(int place, int count) {
    if (place == count)
        return ResponderKey::Question;
    return place >= 1 ? DigitKey(place).value_or(ResponderKey::NoButton) : ResponderKey::NoButton;
}
