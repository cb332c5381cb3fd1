/*
 * Lets tests reach the editor's text boxes by name, type into them and ask whether a question is
 * being edited.
 */
#pragma once

#include <QPushButton>
#include <QTest>

#include "questions/editing/ui/markup_editor.h"
#include "support/modal_script.h"
#include "support/windows.h"

inline MarkupEditor& EditorOf(QWidget& window, const QString& name) {
    return Child<MarkupEditor>(window, name);
}

inline void Write(QWidget& window, const QString& editor, const QString& text) {
    EditorOf(window, editor).setFocus();
    /* Typing goes after the text already there. */
    EditorOf(window, editor).moveCursor(QTextCursor::End);
    QTest::keyClicks(&EditorOf(window, editor), text);
}

/* Takes an enabled Save button as the sign of editing. */
inline bool IsEditing(QWidget& window) {
    return Child<QPushButton>(window, u"btnSave"_qs).isEnabled();
}
