#pragma once

#include "printing/schemes/ui/option_controls.h"

// The pages of the Printing Suite, and the parts of them that the game's layout uses too.

[[nodiscard]] QWidget* MakeGeneralPage(const OptionControls& controls);
/// `hasVersions`: version labels make sense whatever the number of versions in the settings is.
[[nodiscard]] QWidget* MakeHeaderFooterPage(const OptionControls& controls, bool hasVersions, QString& imageFolder);
[[nodiscard]] QWidget* MakeQuestionsPage(const OptionControls& controls, const LayoutItem& answerLimit);
[[nodiscard]] QWidget* MakeFontsPage(const OptionControls& controls);

/// The choice of printer is stored at once.
[[nodiscard]] QComboBox* MakePrinterBox(const OptionControls& controls, const QString& name);
[[nodiscard]] QComboBox* MakePaperBox(const OptionControls& controls, const QString& name);
/// The columns of the answer key and the answer sheet.
[[nodiscard]] QWidget* MakeAnswerColumns(const OptionControls& controls, const QString& name);
