#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "responders/answer_press.h"

/// What the teacher's number keys do at the moment a guide to his remote is shown, a line of the guide each: the keys
/// from `First` to `Last` (0 to 9) and what they do then. A game gives only what its moment takes, so that the guide
/// never names a key that would do nothing.
struct GuideNumberKeys {
    int First = 1;
    int Last = 1;
    QString Does;
    friend bool operator==(const GuideNumberKeys&, const GuideNumberKeys&) = default;
};

/// Asked as the guide opens; empty where the number keys do nothing that the guide passes on.
using GuideNumbers = std::function<std::vector<GuideNumberKeys>()>;

/// What some of the teacher's keys other than his number keys do at the moment a guide is shown, as one line of the
/// guide: the keys, drawn as his remote shows them, and what they do then, worded for the keys together ("move the
/// cursor up and down").
struct GuideMove {
    std::vector<ResponderKey> Keys;
    QString Does;
    /// Keys of the keyboard, by the names it shows ("Left"), that a screen binds to no key of the remote and that do
    /// this too: named after `Keys` in a guide to the keyboard, and in no guide to a remote.
    QStringList AtKeyboard;
    friend bool operator==(const GuideMove&, const GuideMove&) = default;
};

/// What the teacher's select key, arrows, menu key and others do, where a game reads them otherwise than to go on,
/// choose and move about: a line each, in the order shown. A key that the game would refuse now is in none of them. The
/// menu key opens the teacher's menu unless a line says what it does. A line that names no key tells what the class may
/// do beneath the guide, as answer the question asked; it stands after those of the keys. A line whose keys are only
/// the keyboard's stands in the keyboard's guide alone.
using GuideMoves = std::vector<GuideMove>;

/// What a guide over a game says of the moment it is opened at: what the teacher's number keys and his other keys do.
struct GuideLines {
    std::vector<GuideNumberKeys> Numbers;
    GuideMoves Moves;
};

/// Asked as the guide opens, so that it says what the keys do at that moment.
using GuideOfMoment = std::function<GuideLines()>;

/// A key of the keyboard as a teacher at it presses it for one of the remote's keys: its name as the keyboard shows it
/// ("Space", "Esc"), and the remote's key that the screen beneath reads it as.
struct KeyboardCap {
    QString Name;
    ResponderKey Gives = ResponderKey::NoButton;
    friend bool operator==(const KeyboardCap&, const KeyboardCap&) = default;
};

/// The keys of the keyboard by which the teacher works a screen, in the order a guide names them. A guide given them
/// names these in place of the remote's keys, and leaves out what only a key of the remote that the keyboard has not
/// would do.
using TeachersKeyboard = std::vector<KeyboardCap>;

/// The names of the keys of `keyboard` that give `key`, in its order: the keys that a guide, or the line under a
/// teacher's button, names for it at the keyboard. Empty where no key of the keyboard gives it.
[[nodiscard]] inline QStringList KeysGiving(const TeachersKeyboard& keyboard, ResponderKey key) {
    QStringList names;
    for (const KeyboardCap& cap : keyboard)
        if (cap.Gives == key)
            names << cap.Name;
    return names;
}
