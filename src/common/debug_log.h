#pragma once

#include <QString>

/// Switches logging on: lines go to `logs/debuglog_YYYY_MM_DD.txt` under the program folder.
void StartDebugLog(const QString& programFolder);

/// Whether lines are written: a program that starts another passes its log switch on.
[[nodiscard]] bool IsDebugLogOn();

/// Appends one timed line while logging is on. Never fails. Passwords do not belong here.
void WriteDebugLog(const QString& text);
