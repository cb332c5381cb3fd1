#pragma once

#include <QByteArray>
#include <QStringList>

class StringCipher;

/// The lines of one of the suite's text files. When the first is "#ZORVANE" it is dropped and the others are
/// deciphered, and so is a closing seal line. Throws a Failure when the file cannot be read.
[[nodiscard]] QStringList ReadTextLines(const QString& path, const StringCipher& cipher);

// A file that must be taken whole or not at all ends in a seal line, written last: "#ZORVANE-END", the number of
// bytes before the line and their CRC-32 in eight hexadecimal digits, then CR LF. A file cut anywhere lacks the seal
// or disagrees with it.

inline constexpr char kSealPrefix[] = "#ZORVANE-END ";

/// `bytes`, which end in a line break, with their seal line after them.
[[nodiscard]] QByteArray WithSeal(const QByteArray& bytes);

struct SealCheck {
    enum class State { Sealed, Unsealed, Broken };
    State Found = State::Unsealed;
    QByteArray Body;  ///< What stands before the seal line; with Unsealed the whole.
    QString Problem;  ///< With Broken, how the bytes disagree with the seal, in the teacher's words.
};

/// Splits off and checks the seal line; a file without one is Unsealed, as files written before seals were.
[[nodiscard]] SealCheck CheckSeal(const QByteArray& bytes);
