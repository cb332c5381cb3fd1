#pragma once

#include <QString>

/// Switches logging on: lines go to `logs/debuglog_YYYY_MM_DD.txt` under the program folder.
void StartDebugLog(const QString& programFolder);

/// Whether lines are written: a program that starts another passes its log switch on.
[[nodiscard]] bool IsDebugLogOn();

/// Appends one timed line while logging is on, in the suite's 8-bit text with CR LF; a character that it cannot hold,
/// as a Greek letter of a question, is written as its number ("<U+03C0>"). Never fails. Passwords do not belong here.
void WriteDebugLog(const QString& text);
