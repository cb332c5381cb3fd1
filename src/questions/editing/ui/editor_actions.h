#pragma once

#include <QKeyEvent>
#include <QMenu>

#include <functional>
#include <optional>

#include "questions/editing/ui/markup_editor.h"

/// Gives the editor that a command is meant for, or null for none.
using EditorTarget = std::function<MarkupEditor*()>;

/// The editor that has the keyboard focus, or null.
MarkupEditor* FocusedEditor();

/// Adds an item with the command's caption, key and object name.
QAction* AddEditorAction(QMenu& menu, EditorCommand command, const EditorTarget& target = FocusedEditor);

/// Fills a "Formatting" menu: styles, clipboard, undo, the layout tags, indents and special characters.
void AddFormattingActions(QMenu& menu, const EditorTarget& target = FocusedEditor);

/// The command of a key press in an editor.
std::optional<EditorCommand> EditorCommandOf(const QKeyEvent& key);
