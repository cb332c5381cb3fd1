#pragma once

#include <QString>

#include <vector>

/// The keys of players who answer at one keyboard: each key, by its virtual-key code, stands for a player and a command
/// of the screen's. The screen asks the hub for every key (KeyboardEveryKey) and looks up what a press stands for here.
class KeyboardPlayers {
public:
    struct Binding {
        int Key = 0;
        int Player = 0;
        /// Empty for the key's own character.
        QString Command;
    };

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

private:
    std::vector<Binding> bindings_;
};
