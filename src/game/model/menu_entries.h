#pragma once

#include <QString>

#include "responders/key_codes.h"

/// An entry of a game's teacher's menu. A game lists every entry that its menu can hold, always in the same order,
/// whatever its options and the moment leave out: an entry's key is its place in that list, so that a teacher who
/// knows that a key opens the statistics finds them on it every time. An entry left out says why; its key stays unused
/// and is refused with that reason.
template <typename Act>
struct MenuEntry {
    QString Caption;
    Act Action{};
    /// Why the entry is not on the menu now; empty while it is.
    QString LeftOut;
};

/// The key of the entry at `place`, from 1, in a menu of `count` entries: its digit, and "?" (the menu key itself) for
/// the last, which closes the menu. Past nine numbered entries there is no key.
[[nodiscard]] ResponderKey MenuEntryKey(int place, int count);
