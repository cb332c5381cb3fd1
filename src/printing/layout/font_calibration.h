#pragma once

#include <optional>
#include <vector>

#include "platform/pages/page_document.h"

// Sheets that show how the sign font lines up with Times New Roman when it is raised by an offset in twips.

/// -80 to 120 in steps of 10.
[[nodiscard]] std::vector<int> CalibrationOffsets();

/// One line for each of CalibrationOffsets().
[[nodiscard]] PageDocument CalibrationSample();
[[nodiscard]] PageDocument CalibrationCheck(int offset);

/// Nothing unless the text is a whole number from -32768 to 32767.
[[nodiscard]] std::optional<int> ParseFontOffset(QStringView text);
