/*
 * Rebuilds the red marks whenever the text changes, sparing the word at the caret until the caret
 * leaves it or the editor loses focus. Mark does the work for every trigger and records the spared
 * word and the text it checked, which the event handlers consult to decide whether a recheck is
 * due.
 */
#include "questions/editing/ui/spell_tracker.h"

#include <QEvent>

#include <algorithm>

#include "platform/richtext/ui/rich_text_edit.h"

namespace {

QTextEdit::ExtraSelection MarkOn(QTextDocument* document, WordSpan word) {
    QTextEdit::ExtraSelection mark{QTextCursor(document), {}};
    mark.cursor.setPosition(word.Start);
    mark.cursor.setPosition(word.End(), QTextCursor::KeepAnchor);
    mark.format.setForeground(Qt::red);
    return mark;
}

}  // namespace

SpellTracker::SpellTracker(const Speller& speller, RichTextEdit& editor)
    : QObject(&editor), speller_(speller), editor_(editor) {
    connect(&editor, &QTextEdit::textChanged, this, &SpellTracker::TextChanged);
    connect(&editor, &QTextEdit::cursorPositionChanged, this, &SpellTracker::CaretMoved);
    editor.installEventFilter(this);
    RecheckAll();
}

bool SpellTracker::eventFilter(QObject*, QEvent* event) {
    // Leaving the editor ends the typing, so the spared word is marked as well. The event itself
    // is always passed on.
    if (event->type() == QEvent::FocusOut && spared_)
        RecheckAll();
    return false;
}

void SpellTracker::TextChanged() {
    const int caret = editor_.textCursor().position();
    // A word already red stays red while it is being corrected. Mark cursors move with the text,
    // so a space typed at a word's end can fall inside its mark; the mark then no longer stands
    // for one word and does not count.
    const bool inMarkedWord = std::ranges::any_of(editor_.extraSelections(), [&](const auto& mark) {
        return mark.cursor.hasSelection() && mark.cursor.selectionStart() <= caret &&
               caret <= mark.cursor.selectionEnd() && !mark.cursor.selectedText().contains(u' ');
    });
    Mark(!inMarkedWord);
}

void SpellTracker::CaretMoved() {
    const int caret = editor_.textCursor().position();
    // Typing also moves the caret, and may say so before the text has been checked again.
    if (spared_ && (caret < spared_->Start || caret > spared_->End()) && checkedText_ == editor_.toPlainText())
        RecheckAll();
}

void SpellTracker::Mark(bool spareWordAtCaret) {
    checkedText_ = editor_.toPlainText();
    spared_.reset();
    const int caret = editor_.textCursor().position();
    QList<QTextEdit::ExtraSelection> marks;
    for (const WordSpan word : speller_.Misspellings(checkedText_)) {
        // A word from 4 to 7 is spared with the caret at 5, 6 or 7, but not at 4, where the caret
        // stands before it.
        if (spareWordAtCaret && word.Start < caret && caret <= word.End())
            spared_ = word;
        else
            marks << MarkOn(editor_.document(), word);
    }
    editor_.setExtraSelections(marks);
}
