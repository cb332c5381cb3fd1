#pragma once

#include "platform/equations/equation_parser.h"
#include "platform/equations/equation_shapes.h"

/// Sets the equation as a printer would: variables in italics, room by the role of each sign, smaller scripts, and
/// brackets and roots that fit what they hold. Needs a QGuiApplication for the fonts.
[[nodiscard]] EquationBox LayOutEquation(const EquationNode& equation);
