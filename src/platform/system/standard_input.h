#pragma once

#include <QString>

#include <optional>

/// One line of standard input, without its line end, as another program of the suite hands over a password. Nothing
/// when standard input is a terminal, so that a program started by hand does not wait, or when it is at its end.
[[nodiscard]] std::optional<QString> ReadHandedOverLine();
