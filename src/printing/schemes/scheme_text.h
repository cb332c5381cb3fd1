#pragma once

#include "printing/print_settings.h"

// The text in which a print scheme holds its settings; see docs/print-schemes.md.

inline constexpr int kMaxVersions = 26;
inline constexpr int kMaxCopies = 100;
inline constexpr int kMaxFirstNumber = 9999;
inline constexpr int kMaxAnswerLines = 99;

[[nodiscard]] QString FormatPrintScheme(const PrintSettings& settings);

/// `settings` with all that a scheme stores taken from `text`. What is missing there gets its default, a choice that
/// does not exist stays as it was, and numbers are held to their limits, so any text gives settings that print.
[[nodiscard]] PrintSettings ParsePrintScheme(const QString& text, PrintSettings settings = {});
