#pragma once

#include <QStringList>

#include <optional>

/// The switches of Tovrel and Quovlet: `/ADMIN`, `/Brand=Zorvane`, `UserID=3`. Names are case-blind and are given
/// here without the slash.
class CommandSwitches {
public:
    /// `arguments` does not include the program's name.
    explicit CommandSwitches(QStringList arguments) : arguments_(std::move(arguments)) {}

    [[nodiscard]] bool Has(const QString& name) const { return Value(name).has_value(); }
    /// The text after "=", without enclosing quotes; empty for a bare switch; nothing when the switch is absent.
    [[nodiscard]] std::optional<QString> Value(const QString& name) const;

private:
    QStringList arguments_;
};
