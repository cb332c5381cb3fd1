#pragma once

#include "platform/widgets/commands.h"

class Shell;

/// The office edition's column of staff tools. The windows that it opens belong to `study`.
[[nodiscard]] QWidget* MakeOfficePanel(QWidget* study, Shell& shell, Command toggleClassification);
