#pragma once

#include "game/model/game_options.h"

class IniFile;

enum class DefaultsSource { TeacherDefaults = 0, BuiltIn = 1 };

/// Fills the options from the teacher's defaults in the program's INI (section "DefaultOptions", keys "Opt"n, older
/// keys there or in "Timing") or from the built-in ones. Options 9, 13, 21 and 30 always take the built-in value;
/// options with no default and no stored value keep theirs, and so does option 35, the activity's area and course.
void LoadDefaultOptions(GameOptions& options, const IniFile& ini, DefaultsSource source);

/// Writes all forty options as the teacher's defaults, in their stored form.
void SaveDefaultOptions(const GameOptions& options, IniFile& ini);

/// Whether poll responders stay lit after answering ("RespondersStayLit" of "PollOptions" is exactly "TRUE").
[[nodiscard]] bool RespondersStayLit(const IniFile& ini);
void SetRespondersStayLit(IniFile& ini, bool stayLit);
