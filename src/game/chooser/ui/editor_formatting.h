#pragma once

#include <functional>

#include "questions/editing/ui/editor_actions.h"

// The "&Formatting" menu of the game's question editor: the editor's styles and tags, and the characters and fonts
// that teachers use most.

/// Fills the menu. Every command acts on the editor that `target` gives; "Paste Entire Question" runs `pasteQuestion`.
void AddGameFormattingActions(QMenu& menu, const EditorTarget& target, const std::function<void()>& pasteQuestion);

/// Types the characters in place of the selection, in the editor's present style or, with a font given, in that
/// font and the primary size; what is typed next keeps the editor's style.
void InsertCharacters(MarkupEditor& editor, const QString& characters, const QString& font = {});

/// Makes `slot` of the editor's fonts the one that is typed next, in its size.
void ChooseFontSlot(MarkupEditor& editor, int slot);
