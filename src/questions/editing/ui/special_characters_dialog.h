#pragma once

#include "platform/widgets/window_stack.h"
#include "questions/markup/editor_markup.h"

class QWidget;

/// Lets the user collect signs and typed text, and answers them for an editor. Empty when the user cancelled. The
/// window runs as `run` runs it, modally when unset.
RichText AskForSpecialCharacters(QWidget* parent, const EditorSettings& settings, const DialogRun& run = {});
