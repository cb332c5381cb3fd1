#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "responders/answer_press.h"

/// The virtual-key codes of the keyboard's keys that screens bind by name, as AnswerPress::VirtualKey gives them.
namespace VirtualKeys {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
/// Shift+Tab, which steps back where Tab steps on: a code of its own beside the system's, which have none for it and
/// all stand below 256.
inline constexpr int ShiftTab = 256 + Tab;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int LeftArrow = 37;
inline constexpr int UpArrow = 38;
inline constexpr int RightArrow = 39;
inline constexpr int DownArrow = 40;
inline constexpr int Delete = 46;
/// The main keyboard's digits are Digit0 + 0 to 9, the number pad's Pad0 + 0 to 9.
inline constexpr int Digit0 = 48;
inline constexpr int Pad0 = 96;
inline constexpr int PadMinus = 109;
inline constexpr int PadPoint = 110;
inline constexpr int PadSlash = 111;
inline constexpr int Minus = 189;
inline constexpr int Point = 190;
inline constexpr int Slash = 191;
inline constexpr int Backslash = 220;
}  // namespace VirtualKeys

/// The keys of players who answer at one keyboard: each key, by its virtual-key code, stands for a player and a command
/// of the screen's. The screen asks the hub for the keys these need (`Wanted`, which its KeyboardPresses returns) and
/// gives each press of the keyboard to `Take`, which looks up what it stands for here.
class KeyboardPlayers {
public:
    struct Binding {
        int Key = 0;
        int Player = 0;
        /// Empty for the key's own character.
        QString Command;
    };

    /// How a key bound more than once acts.
    enum class Bound {
        UntilOneActs,  ///< Its bindings are tried in binding order until one acts.
        EachBinding,   ///< Every binding acts, in binding order.
    };

    /// `wanted`: the keys the screen asks the hub for, a bitwise or of KeyboardPressKeys; every key, by default.
    explicit KeyboardPlayers(int wanted = KeyboardEveryKey, Bound bound = Bound::UntilOneActs)
        : wanted_(wanted), bound_(bound) {}

    [[nodiscard]] int Wanted() const { return wanted_; }

    void Clear() { bindings_.clear(); }
    /// The same key may be bound more than once; each binding counts, in binding order.
    void Bind(int virtualKey, int player, const QString& command = {}) {
        bindings_.push_back({virtualKey, player, command.isEmpty() ? QString(QChar(virtualKey)) : command});
    }
    /// What `virtualKey` stands for, in binding order; none for a key that is not bound.
    [[nodiscard]] std::vector<Binding> Of(int virtualKey) const {
        std::vector<Binding> found;
        for (const Binding& binding : bindings_)
            if (binding.Key == virtualKey)
                found.push_back(binding);
        return found;
    }

    /// Gives a key of the keyboard to `act` for what it is bound to, as the screen's Bound says, while `stillHere`
    /// holds (a binding may close the screen). `act` returns why the binding did nothing, empty when it acted. Acted
    /// once a binding acted; otherwise refused for the last binding's reason, or because the game does not use the key.
    [[nodiscard]] PressResult Take(int virtualKey, const std::function<QString(const Binding&)>& act,
                                   const std::function<bool()>& stillHere) const {
        const std::vector<Binding> bound = Of(virtualKey);
        if (bound.empty())
            return PressResult::Refused(u"a key of the keyboard that the game does not use"_qs);
        bool acted = false;
        QString refused;
        for (const Binding& binding : bound) {
            if (!stillHere())
                break;
            const QString why = act(binding);
            acted = acted || why.isEmpty();
            if (!why.isEmpty())
                refused = why;
            if (acted && bound_ == Bound::UntilOneActs)
                break;
        }
        return acted ? PressResult::Acted() : PressResult::Refused(refused);
    }

private:
    std::vector<Binding> bindings_;
    int wanted_;
    Bound bound_;
};
