/*
 * Adds or removes a tag pair as literal text in the document. Removal is tried first and covers
 * the whole document; otherwise the selection is narrowed past its outer blanks and handed to
 * TagEditing for wrapping.
 */
#include "questions/editing/selection_tags.h"

#include <QTextDocument>

#include "questions/editing/tag_editing.h"

namespace {

bool IsBlankCharacter(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator;
}

/// Takes every `tag` out of the document, each removal searching again from the start.
void RemoveEverywhere(QTextDocument& document, const QString& tag) {
    QTextCursor found(&document);
    found.beginEditBlock();
    while (!(found = document.find(tag, 0, QTextDocument::FindCaseSensitively)).isNull()) {
        found.removeSelectedText();
    }
    found.endEditBlock();
}

}  // namespace

void ToggleTagOnSelection(QTextCursor& cursor, const BaseFont& base, const QString& tag, bool toggle) {
    if (!cursor.hasSelection()) {
        return;
    }
    const QString opening = u'<' + tag + u'>';
    const QString closing = tag == u"box2" ? u"</box>"_qs : u"</"_qs + tag + u'>';
    const QString selected = cursor.selectedText();
    if (toggle && selected.contains(opening) && selected.contains(closing)) {
        QTextDocument& document = *cursor.document();
        QTextCursor edit(&document);
        edit.beginEditBlock();
        RemoveEverywhere(document, opening);
        RemoveEverywhere(document, closing);
        edit.endEditBlock();
        return;
    }
    // In this text each paragraph break is one character, so cursor positions serve as indexes.
    const QString text = cursor.document()->toPlainText();
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    // A selection of " ab " from 5 to 9 shrinks to 6 to 8. One character is left even when all are
    // blank, so there is something to wrap.
    while (end - start > 1 && IsBlankCharacter(text.at(start))) {
        ++start;
    }
    while (end - start >= 2 && IsBlankCharacter(text.at(end - 1))) {
        --end;
    }
    // Sets the anchor at the start whichever way the selection was made.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    TagEditing tags(cursor, base);
    tags.WrapSelection(opening, closing);
    cursor = tags.Cursor();
}
