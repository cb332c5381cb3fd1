/*
 * Reads the document out as a RichText value, changes that value, and writes it back through a
 * QTextCursor with formats made from base_. Typed line breaks, pasted text and joined lines all
 * end in Insert, and the formatting commands end in Restyle; both check for read-only themselves.
 * Other typing goes to QTextEdit, after LeaveSignFont has taken a sign font out of the style.
 */
#include "platform/richtext/ui/rich_text_edit.h"

#include <QKeyEvent>
#include <QTextBlock>

#include <cmath>

#include "platform/fonts/font_maps.h"
#include "platform/richtext/clipboard.h"

RichTextEdit::RichTextEdit(BaseFont base, QWidget* parent) : QTextEdit(parent), base_(std::move(base)) {
    setTabChangesFocus(true);
    SetContent({});
}

RichText RichTextEdit::Content() const {
    return RichTextOf(*document());
}

RichText RichTextEdit::SelectedContent() const {
    // Document positions serve as offsets into the RichText, so a paragraph break has to count as
    // one character in both.
    return Content().Slice(textCursor().selectionStart(), textCursor().selectionEnd());
}

void RichTextEdit::SetContent(const RichText& text) {
    SetRichText(*document(), text, base_);
    setTextCursor(QTextCursor(document()));
    // Filling the document counts as a change, so the flag is cleared last.
    document()->setModified(false);
}

void RichTextEdit::Insert(const RichText& text) {
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    InsertRichText(cursor, text, base_);
    // textCursor() gave a copy; the widget's own caret moves only when the copy is set back.
    setTextCursor(cursor);
}

TextStyle RichTextEdit::CurrentStyle() const {
    QTextCursor cursor = textCursor();
    // charFormat() describes the character before the cursor, so for a selection from 3 to 7 the
    // copy moves to 4 to read the character at 3.
    if (cursor.hasSelection())
        cursor.setPosition(cursor.selectionStart() + 1);
    return StyleOf(cursor.charFormat());
}

void RichTextEdit::ToggleBold() {
    // The new value is fixed once, before any run changes, so a mix of bold and plain becomes
    // uniform instead of being inverted run by run.
    Restyle([on = !CurrentStyle().Bold](TextStyle& style) { style.Bold = on; });
}

void RichTextEdit::ToggleItalic() {
    Restyle([on = !CurrentStyle().Italic](TextStyle& style) { style.Italic = on; });
}

void RichTextEdit::ToggleUnderline() {
    Restyle([on = !CurrentStyle().Underline](TextStyle& style) { style.Underline = on; });
}

void RichTextEdit::ToggleSuperSubscript(Baseline position) {
    SetBaseline(CurrentStyle().Position == position ? Baseline::Normal : position);
}

void RichTextEdit::SetBaseline(Baseline position) {
    Restyle([position](TextStyle& style) { style.Position = position; });
}

void RichTextEdit::ClearFormatting() {
    Restyle([](TextStyle& style) { style = {.Font = IsSignFont(style.Font) ? style.Font : QString()}; });
}

void RichTextEdit::RemoveHardReturns() {
    const RichText selected = SelectedContent();
    if (selected.IsBlank())
        return;
    // White space that ends the selection still separates it from the text behind.
    const bool textFollows = textCursor().selectionEnd() < document()->characterCount() - 1;
    RichText joined = RemoveLineBreaks(selected, true);
    if (textFollows && selected.Text().back().isSpace())
        joined.Append(selected.Slice(selected.Length() - 1, selected.Length()));
    Insert(joined);
}

void RichTextEdit::SetVisibleLines(int lines) {
    ensurePolished();
    const double lineHeight = QFontMetricsF(document()->defaultFont()).lineSpacing();
    // Line height is rounded up to whole pixels: 3 lines of 16.3 with a document margin of 4 need
    // 3 * 17 + 2 * 4 = 59, before the widget's own margins.
    const double height = lines * std::ceil(lineHeight) + 2 * document()->documentMargin();
    setMinimumHeight(qRound(height) + contentsMargins().top() + contentsMargins().bottom() + 2);
}

void RichTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool breaksLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Arrows, Backspace and the like give no printable text and leave the style alone. Return is
    // tested by key, as its text is a control character.
    if (breaksLine || (!event->text().isEmpty() && event->text()[0].isPrint()))
        LeaveSignFont();
    // Qt would clear the style on an empty line instead of breaking it, and has a second kind of break for Shift.
    if (breaksLine && !isReadOnly() && !event->modifiers().testFlag(Qt::ControlModifier))
        Insert(RichText().Append(RichText::kParagraphBreak, CurrentStyle()));
    else
        QTextEdit::keyPressEvent(event);
}

void RichTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Text still being composed is not typed yet; only a commit counts.
    if (!event->commitString().isEmpty())
        LeaveSignFont();
    QTextEdit::inputMethodEvent(event);
}

QMimeData* RichTextEdit::createMimeDataFromSelection() const {
    return MimeDataOf(SelectedContent(), base_.Name).release();
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return HasRichText(*source);
}

void RichTextEdit::insertFromMimeData(const QMimeData* source) {
    const RichText pasted = Adopted(RichTextOf(*source));
    // Insert replaces the selection, so empty text would merely delete it.
    if (!pasted.IsEmpty())
        Insert(pasted);
}

void RichTextEdit::Restyle(const std::function<void(TextStyle&)>& change) {
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        TextStyle style = CurrentStyle();
        change(style);
        setCurrentCharFormat(CharFormatOf(style, base_));
        return;
    }
    const std::vector<RichText::Run> runs = SelectedContent().Restyle(change).Runs();
    // This collapses the local copy only; it is never set back, so the user's selection survives.
    cursor.setPosition(cursor.selectionStart());
    cursor.beginEditBlock();
    for (const RichText::Run& run : runs) {
        // Runs lie end to end: from position 10, runs of 3 and 5 characters select 10 to 13,
        // collapse at 13, then select 13 to 18.
        cursor.setPosition(cursor.position() + static_cast<int>(run.Text.size()), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(CharFormatOf(run.Style, base_));
        cursor.clearSelection();
    }
    cursor.endEditBlock();
}

/// A letter typed behind a sign is an ordinary letter, not the sign of that code.
void RichTextEdit::LeaveSignFont() {
    // Read before the selection is removed, because the style comes from its first character.
    TextStyle style = CurrentStyle();
    if (isReadOnly() || !IsSignFont(style.Font))
        return;
    style.Font.clear();
    QTextCursor cursor = textCursor();
    // With a selection, setCharFormat would restyle the selected signs; without one it sets the
    // format of what is typed next.
    cursor.removeSelectedText();
    cursor.setCharFormat(CharFormatOf(style, base_));
    setTextCursor(cursor);
}
