#pragma once

#include "platform/widgets/window_stack.h"
#include "questions/markup/editor_markup.h"

class QWidget;

/// Asks for a numerator and a denominator, and answers the fraction as an editor shows it, tags included. Empty when
/// the user cancelled or entered neither. The window runs as `run` runs it, modally when unset.
RichText AskForFraction(QWidget* parent, const EditorSettings& settings, const DialogRun& run = {});
