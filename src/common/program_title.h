#pragma once

#include <QString>

/// The name the running program goes by: the caption of untitled boxes and the title of what it prints.
void SetProgramTitle(const QString& title);

/// Empty before the program has set it.
[[nodiscard]] QString ProgramTitle();
