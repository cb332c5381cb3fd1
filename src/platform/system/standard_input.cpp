/*
 * Reads a single line from standard input, but gives up at once when that is a terminal.
 */
#include "platform/system/standard_input.h"

#include <unistd.h>

#include <iostream>
#include <string>

std::optional<QString> ReadHandedOverLine() {
    if (isatty(STDIN_FILENO))
        return std::nullopt;
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    // getline takes off only the LF; this drops each CR, wherever it stands.
    return QString::fromStdString(line).remove(u'\r');
}
