#pragma once

#include <QStringList>

class StringCipher;

/// The lines of one of the suite's text files. When the first is "#ZORVANE" it is dropped and the others are
/// deciphered. Throws a Failure when the file cannot be read.
[[nodiscard]] QStringList ReadTextLines(const QString& path, const StringCipher& cipher);
