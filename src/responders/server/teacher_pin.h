#pragma once

#include <QString>

#include "common/cipher.h"

/// The PIN with which the teacher's device logs in, kept enciphered in tovrel.ini. Never logged.
class TeacherPin {
public:
    TeacherPin(QString iniPath, StringCipher cipher) : iniPath_(std::move(iniPath)), cipher_(std::move(cipher)) {}

    /// Empty when none is stored.
    [[nodiscard]] QString Read() const;
    /// Stores the number without leading zeros; throws a Failure.
    void Write(qint64 pin) const;

    /// Whether a typed entry can be a PIN; `value` gets its whole number.
    enum class Entry { Valid, NotNumeric, NotPositive };
    [[nodiscard]] static Entry Check(const QString& entry, qint64* value);

private:
    QString iniPath_;
    StringCipher cipher_;
};
