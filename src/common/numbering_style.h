#pragma once

#include <QString>

// An outline level is numbered in a style named by its first label: "1", "I", "i", "A" or "a".

/// The label of `number` followed by `suffix`. An unknown style is returned as it is, with neither.
[[nodiscard]] QString FormatNumberByStyle(const QString& style, int number, const QString& suffix = {});

/// The number that `label` stands for: 0 when it is no label of the style, -1 for several letters in a letter style.
[[nodiscard]] int ParseNumberByStyle(const QString& style, const QString& label);

/// 1 is "A", 26 is "Z" and 27 is "A" again. Empty below 1.
[[nodiscard]] QString NumberToLetter(int number);
/// "A" and "a" are 1; 0 for anything but a letter of the alphabet.
[[nodiscard]] int LetterToNumber(QChar letter);
