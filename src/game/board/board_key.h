#pragma once

#include <optional>
#include <variant>

#include "responders/answer_press.h"

/// A key of the keyboard as it was typed, which the board reads by its virtual-key code: a team's buzzer key, a digit
/// typed as the answer of the team that buzzed in, or a key that the board may read as a responder's (the arrows,
/// Enter and Space, the digits between questions).
struct KeyboardKey {
    int VirtualKey = 0;
    friend bool operator==(const KeyboardKey&, const KeyboardKey&) = default;
};

/// A press of a mouse button on the board's screen, its status strip or the question's captions.
enum class MouseClick { Left, Right };

/// An answer clicked in the question panel: its place as shown, from 1.
struct AnswerClick {
    int Answer = 0;
    friend bool operator==(const AnswerClick&, const AnswerClick&) = default;
};

/// A key that reaches the board, as what it is: a responder's key (a remote's, the on-screen remote's, a server
/// device's, the teacher's buttons', or one that the keyboard's reader gave as a responder's), a key of the keyboard,
/// a click of the mouse, or a clicked answer.
using BoardKey = std::variant<ResponderKey, KeyboardKey, MouseClick, AnswerClick>;

/// The key of a press as the board reads it. The board's keyboard bindings give a key of the keyboard as its
/// virtual-key code in the press's key, below the responders' numbers; every other press is a responder's key.
[[nodiscard]] constexpr BoardKey BoardKeyOf(const AnswerPress& press) {
    const int code = static_cast<int>(press.Key);
    if (press.Source == PressSource::Keyboard && code > 0 && code < static_cast<int>(ResponderKey::NoButton))
        return KeyboardKey{code};
    return press.Key;
}

/// The responder's key that `key` is, or nothing for a key of the keyboard or a click.
[[nodiscard]] constexpr std::optional<ResponderKey> ResponderKeyOf(const BoardKey& key) {
    if (const ResponderKey* responder = std::get_if<ResponderKey>(&key))
        return *responder;
    return std::nullopt;
}
