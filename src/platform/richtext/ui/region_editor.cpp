/*
 * Puts a regions handler in charge of the document that an inner text editor shows. Key presses
 * are caught by an event filter before the editor sees them; the handler changes the document, and
 * the caret is then placed here to match. Keys that are not carried out go on to the inner editor,
 * which moves the caret and selects. Font setters take the format of the selection, change one
 * field and apply the result through the handler.
 */
#include "platform/richtext/ui/region_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/richtext/ui/rich_text_edit.h"

RegionEditor::RegionEditor(QWidget* parent) : QWidget(parent) {
    edit_ = new RichTextEdit(BaseFont{u"Arial"_qs, 8}, this);
    edit_->setObjectName(u"regionText"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    handler_.Attach(*edit_->document());
    edit_->installEventFilter(this);
    // The member is 0 already, but the inner editor still has to be switched to match.
    SetWriteProtect(0);
}

RegionEditor::~RegionEditor() = default;

QString RegionEditor::Text() const {
    return edit_->toPlainText();
}

void RegionEditor::SetText(const QString& text) {
    handler_.Clear();
    handler_.InsertFormattedText(0, text, handler_.DefaultFormat());
}

void RegionEditor::SetWriteProtect(int value) {
    writeProtect_ = value;
    // While the handler edits, the inner editor only shows the caret and the selection; the handler writes.
    edit_->setReadOnly(value == 0);
    // Must follow setReadOnly, which resets the interaction flags. Without the keyboard flag the
    // caret could not be moved by the arrow keys.
    if (value == 0) {
        edit_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    }
}

int RegionEditor::SelStart() const {
    return edit_->textCursor().selectionStart();
}

int RegionEditor::SelLength() const {
    const QTextCursor cursor = edit_->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

// The anchor is at the start and the caret at the end. Both ends must lie within the text, as a
// cursor does not move to a position outside it.
void RegionEditor::Select(int start, int length) {
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

RegionFormat RegionEditor::SelFormat() const {
    return handler_.FormatOfRange(SelStart(), SelStart() + SelLength());
}

void RegionEditor::SetSelFormat(const RegionFormat& format) {
    // In a text of 5 characters, a caret at 0 or 5 changes only the default format, while a caret
    // at 3 passes the empty range 3 to 3 to the handler. In an empty text both ends are 0.
    if (SelLength() == 0 && (SelStart() == 0 || SelStart() == Text().size())) {
        handler_.SetDefaultFormat(format);
        return;
    }
    FormatSelection(format);
}

void RegionEditor::FormatSelection(const RegionFormat& format) {
    // Start and length are read before the handler touches the document, so that the same
    // selection can be put back afterwards.
    const int start = SelStart();
    const int length = SelLength();
    handler_.SetFormatOfRange(start, start + length, format);
    Select(start, length);
}

// The whole format is written back, not just the changed field, so all of the selection ends up
// with the other fields as SelFormat gave them.
void RegionEditor::ChangeField(const std::function<void(RegionFormat&)>& change) {
    RegionFormat format = SelFormat();
    change(format);
    SetSelFormat(format);
}

void RegionEditor::SetFontBold(bool on) {
    ChangeField([&](RegionFormat& f) { f.Bold = on; });
}
void RegionEditor::SetFontItalic(bool on) {
    ChangeField([&](RegionFormat& f) { f.Italic = on; });
}
void RegionEditor::SetFontUnder(bool on) {
    ChangeField([&](RegionFormat& f) { f.Underline = on; });
}
void RegionEditor::SetFontColor(const QColor& colour) {
    ChangeField([&](RegionFormat& f) { f.Color = colour; });
}
void RegionEditor::SetFontSize(int points) {
    ChangeField([&](RegionFormat& f) { f.Size = points; });
}
void RegionEditor::SetFontName(const QString& name) {
    ChangeField([&](RegionFormat& f) { f.FontName = name; });
}

bool RegionEditor::HandleKey(const QKeyEvent& key) {
    const int caret = SelStart();
    const int length = SelLength();
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) {
        const bool handled = handler_.DeleteKey(caret, length, key.key() == Qt::Key_Delete);
        if (handled) {
            // Only Backspace without a selection moves the caret: from 5 to 4, and from 0 not at
            // all. Delete, or removing a selection, leaves it at the start of what went.
            const int after = key.key() == Qt::Key_Backspace && length == 0 ? std::max(caret - 1, 0) : caret;
            Select(std::min(after, static_cast<int>(Text().size())), 0);
        }
        return handled;
    }
    if (key.matches(QKeySequence::Paste)) {
        // Takes the clipboard as plain text, so formatting from elsewhere does not come in.
        const QString pasted = QApplication::clipboard()->text();
        handler_.InsertTextIntoRegion(caret, pasted);
        Select(caret + static_cast<int>(pasted.size()), 0);
        return true;
    }
    QString typed = key.text();
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // The Return key reports a carriage return, which the test below would refuse as a control
        // character.
        typed = u"\n"_qs;
    }
    // Arrow keys have no text and Ctrl+C gives a control character, so both are left to the inner
    // editor.
    if (typed.size() != 1 || (typed[0].category() == QChar::Other_Control && typed[0] != u'\n' && typed[0] != u'\t')) {
        return false;
    }
    const int before = static_cast<int>(Text().size());
    handler_.TypeCharacter(caret, length, typed[0]);
    if (Text().size() > before) {
        Select(caret + 1, 0);
    }
    return true;
}

bool RegionEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool handled = writeProtect_ == 0 && HandleKey(key);
        // Sent for every key press in the inner editor, also while the handler is switched off. An
        // unhandled key has not reached the inner editor yet at this point.
        emit KeyPressed(key.key(), key.modifiers(), handled);
        // True stops the key here; otherwise the inner editor would act on it as well.
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}
