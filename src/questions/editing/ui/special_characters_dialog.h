#pragma once

#include "questions/markup/editor_markup.h"

class QWidget;

/// Lets the user collect signs and typed text, and answers them for an editor. Empty when the user cancelled.
RichText AskForSpecialCharacters(QWidget* parent, const EditorSettings& settings);
