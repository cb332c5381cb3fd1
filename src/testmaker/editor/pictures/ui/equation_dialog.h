#pragma once

#include "platform/equations/equation.h"

class QWidget;

/// Lets the teacher type an equation and see it set as they go. What comes back can be typeset without a problem;
/// nothing when cancelled.
[[nodiscard]] std::optional<Equation> ShowEquationDialog(QWidget* parent, const Equation& start);
