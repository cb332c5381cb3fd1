#pragma once

#include <QStringList>

#include <array>

#include "printing/print_settings.h"

// How the print options depend on each other.

/// Draws the consequences of what the teacher has just changed: several versions need a key and a label in the footer,
/// the answer sheet brings its answer spaces, and all version labels have one style.
void FollowOptionChange(const PrintSettings& before, PrintSettings& settings);

/// Switches off all that reorders, so that an order which was printed before comes out again. Even best fit and
/// "multiple choice first" would not leave their own result alone.
void LeaveOrderAsIs(PrintSettings& settings);
/// One version, with the answer key as the teacher chose it before more versions forced it on.
void ReturnToOneVersion(PrintSettings& settings);

// The footer

inline const QString kPageNumberCell = u"Page "_qs + kPageNumberTag;
inline constexpr std::array kRunningTextCells{&RunningText::Left, &RunningText::Center, &RunningText::Right};

/// Gives every version label in the footer the chosen style.
void RestyleVersionLabels(PrintSettings& settings);

// Fonts

/// The fonts that one common test font stands for.
inline constexpr std::array kTestFonts{&PrintSettings::QuestFont, &PrintSettings::QuestNumberFont,
                                       &PrintSettings::AnswerFont, &PrintSettings::AnswerChoiceFont};

/// Whether they agree in name and size.
[[nodiscard]] bool UsesCommonFont(const PrintSettings& settings);
/// The typed size if it is from 8 to 32; else 8.
[[nodiscard]] double CheckedFontSize(const QString& text);
/// The installed fonts and the usual ones that we have a stand-in for, sorted.
[[nodiscard]] QStringList PrintFontNames();
/// A font that cannot be printed here becomes Times New Roman.
void ReplaceMissingFonts(PrintSettings& settings);
