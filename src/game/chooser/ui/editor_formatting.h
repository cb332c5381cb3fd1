#pragma once

#include <functional>

#include "questions/editing/ui/editor_actions.h"

// The "&Formatting" menu of the game's question editor: the editor's styles and tags, and the characters and fonts
// that teachers use most.

struct GameFormattingCalls {
    EditorTarget Target;
    /// "Paste Entire Question".
    std::function<void()> PasteQuestion;
    /// One of the two fonts was chosen to type in: FontSlots::kPrimary or kSymbol.
    std::function<void(int slot)> ChooseFont;
};

/// Fills the menu. Every command acts on the editor that the target gives.
void AddGameFormattingActions(QMenu& menu, const GameFormattingCalls& calls);

/// Types the characters in place of the selection, in the editor's present style or, with a font given, in that
/// font and the primary size; what is typed next keeps the editor's style.
void InsertCharacters(MarkupEditor& editor, const QString& characters, const QString& font = {});

/// Makes `slot` of the editor's fonts the one that is typed next, in its size; raised and lowered text keeps its size.
void ChooseFontSlot(MarkupEditor& editor, int slot);
