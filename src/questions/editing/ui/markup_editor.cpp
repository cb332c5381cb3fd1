/*
 * Turns stored markup into editable rich text and back, and carries out the editing commands in
 * between. Keys, menus and formatting bars all end in Run, which handles styles, clipboard and
 * dialogs itself and leaves the visible tags to WriteTags. Tags are ordinary characters that the
 * user can also type, paste or damage, so ApplyIndentMarkers follows each path that may have
 * changed them. Work that needs the host, such as copying a whole question, leaves as a signal.
 */
#include "questions/editing/ui/markup_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QScreen>

#include "common/ui/message_box.h"
#include "platform/widgets/commands.h"
#include "questions/editing/tag_editing.h"
#include "questions/editing/ui/editor_actions.h"
#include "questions/editing/ui/fraction_dialog.h"
#include "questions/editing/ui/special_characters_dialog.h"
#include "questions/editing/ui/spell_tracker.h"

namespace {

/// Carries a selection between editors exactly, which RTF with its Unicode signs does not.
const QString kMarkupType = u"application/x-zorvane-markup"_qs;

const QString kOneColumn = u"<1column>"_qs;
// WriteTags picks these by index, so their order matters. All three close with kIndentEnd, which
// lets Toggle swap one for another by changing the opening tag alone.
const QStringList kIndentMarkers = {u"<INDENT>"_qs, u"<INDENT10>"_qs, u"<INDENTNUM>"_qs};
const QString kIndentEnd = u"</INDENT>"_qs;

constexpr int kBorderLength = 37;
constexpr char16_t kBorderCode = 253;
/// Print sizes are too small to edit in.
constexpr int kSmallestEditingSize = 12;

// A primary size of 9 is edited at 12, while 14 stays 14.
BaseFont BaseFontOf(const FontSlots& fonts) {
    return {fonts.Name(FontSlots::kPrimary), std::max(kSmallestEditingSize, fonts.Sizes[FontSlots::kPrimary]),
            BaseFont::ScriptSize::ThreePointsLess};
}

// The commands that a read-only editor still carries out; Run, Offers and event all ask here.
bool OnlyReads(EditorCommand command) {
    return command == EditorCommand::Copy || command == EditorCommand::CopyEntireQuestion;
}

// Key presses that are kept from the base editor when they are no command. The modifiers must
// match exactly and, with Ctrl+Shift, the key must be a letter, so Ctrl+Shift+Home still extends
// the selection.
bool IsSwallowed(const QKeyEvent& key) {
    const bool isLetter = key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
    return key.modifiers() == (Qt::ControlModifier | Qt::AltModifier) ||
           (isLetter && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
}

}  // namespace

// The base class is set up before settings_, so it reads the fonts from the parameter while that
// has not been moved from yet.
MarkupEditor::MarkupEditor(EditorSettings settings, QWidget* parent)
    : RichTextEdit(BaseFontOf(settings.Fonts), parent), settings_(std::move(settings)) {}

void MarkupEditor::SetMarkup(const QString& markup) {
    SetContent(EditorTextFromMarkup(markup, settings_));
    RecheckSpelling();
}

// The way through the editor and back may write the same text with other tags, which is why
// DraftTextEditor keeps the markup it was given.
QString MarkupEditor::Markup() const {
    return MarkupFromEditorText(Content(), settings_.Fonts);
}

// Cases that return are finished; those that break go on to ApplyIndentMarkers, because they may
// have changed markers or paragraphs. Read-only is checked here as well as in Offers, since keys
// and bar buttons call Run without asking Offers.
void MarkupEditor::Run(EditorCommand command) {
    if (isReadOnly() && !OnlyReads(command))
        return;
    // From a raised or lowered position both baseline commands lead back to normal, so going from
    // superscript to subscript takes two steps.
    const bool onBaseline = CurrentStyle().Position == Baseline::Normal;
    using enum EditorCommand;
    switch (command) {
        case Copy: return copy();
        // No margins to set afterwards: they were changed within the step that is undone, and go
        // back with it.
        case Undo: return undo();
        case CopyEntireQuestion: return emit CopyEntireQuestionRequested();
        case PasteEntireQuestion: return emit PasteEntireQuestionRequested(PasteAs::Formatted);
        case PasteEntireQuestionAsPlainText: return emit PasteEntireQuestionRequested(PasteAs::PlainText);
        case Bold: return ToggleBold();
        case Italic: return ToggleItalic();
        case Underline: return ToggleUnderline();
        case Superscript: return SetBaseline(onBaseline ? Baseline::Raised : Baseline::Normal);
        case Subscript: return SetBaseline(onBaseline ? Baseline::Lowered : Baseline::Normal);
        // The class name is needed here and for RemoveHardReturns, as the enumerators of the same
        // names hide the methods.
        case ClearFormatting: return RichTextEdit::ClearFormatting();
        case Cut: cut(); break;
        case Paste: PasteClipboard(); break;
        case RemoveHardReturns: RichTextEdit::RemoveHardReturns(); break;
        case AddBorderLine: InsertBorderLine(); break;
        // A window stood over the editor, and may have taken the focus with it: the typing goes on here.
        case InsertFraction:
            InsertUnlessEmpty(AskForFraction(this, settings_, dialogRun_));
            setFocus(Qt::OtherFocusReason);
            break;
        case SpecialCharacters:
            InsertUnlessEmpty(AskForSpecialCharacters(this, settings_, dialogRun_));
            setFocus(Qt::OtherFocusReason);
            break;
        default: WriteTags(command);
    }
    ApplyIndentMarkers(*document());
}

void MarkupEditor::WriteTags(EditorCommand command) {
    // This works on a copy of the editor's cursor, so the caret doesn't move on screen until
    // setTextCursor below.
    TagEditing tags(textCursor(), Base());
    using enum EditorCommand;
    switch (command) {
        case ForceOneColumn: tags.Prepend(kOneColumn); break;
        case InsertBox: tags.Wrap(u"<box>"_qs, u"</box>"_qs); break;
        case InsertDoubleBox: tags.Wrap(u"<box2>"_qs, u"</box>"_qs); break;
        case InsertSquare: tags.Insert(u"<square>"_qs); break;
        case Speak: tags.Wrap(u"<speak>"_qs, u"</speak>"_qs); break;
        case IndentFive: tags.Toggle(kIndentMarkers[0], kIndentMarkers, kIndentEnd); break;
        case IndentTen: tags.Toggle(kIndentMarkers[1], kIndentMarkers, kIndentEnd); break;
        case IndentNumbered: tags.Toggle(kIndentMarkers[2], kIndentMarkers, kIndentEnd); break;
        case Center: tags.Toggle(u"<center>"_qs, {u"<center>"_qs}, u"</center>"_qs); break;
        case KeepTogether: tags.WrapSelection(u"<keep>"_qs, u"</keep>"_qs); break;
        default: break;
    }
    setTextCursor(tags.Cursor());
}

void MarkupEditor::InsertBorderLine() {
    const RichText line(QString(kBorderLength, kBorderCode), {.Font = settings_.Fonts.Name(FontSlots::kSecondary)});
    QTextCursor cursor = textCursor();
    // The outer edit block makes the line and the column tag one step to undo.
    cursor.beginEditBlock();
    InsertRichText(cursor, RichText(line).Append(RichText::kParagraphBreak), Base());
    // One column tag is enough for the text, so a second border line doesn't add another.
    if (!toPlainText().contains(kOneColumn))
        TagEditing(cursor, Base()).Prepend(kOneColumn);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// A cancelled dialog answers an empty text; the selection is then left as it was.
void MarkupEditor::InsertUnlessEmpty(const RichText& text) {
    if (!text.IsEmpty())
        Insert(text);
}

void MarkupEditor::PasteClipboard() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // A picture goes to the host if one listens for it. Otherwise the clipboard is pasted in the
    // usual way, with whatever else it holds.
    if (data && data->hasImage() && isSignalConnected(QMetaMethod::fromSignal(&MarkupEditor::PastePictureRequested)))
        return emit PastePictureRequested();
    paste();
    // Judged by the document and not by the clipboard: the message appears when the editor is
    // empty after the paste.
    if (document()->isEmpty())
        MessageBox(this, u"Nothing to paste!"_qs, Icon::Information);
}

void MarkupEditor::TrackSpelling(const Speller* speller) {
    // The old tracker goes before a new one starts, and its marks are cleared separately because
    // the editor holds them as extra selections.
    delete tracker_;
    setExtraSelections({});
    tracker_ = speller ? new SpellTracker(*speller, *this) : nullptr;
}

void MarkupEditor::RecheckSpelling() {
    if (tracker_)
        tracker_->RecheckAll();
}

void MarkupEditor::ShowEntryCommands(const QPoint& position) {
    QMenu menu(u"&Entry Commands"_qs, this);
    menu.setObjectName(u"mnuPopup"_qs);
    // The target is this editor, whether or not it has the focus.
    AddFormattingActions(menu, [this] { return this; });
    // The host adds its items before the height is measured below, so that they count towards it.
    emit EntryCommandsOpening(&menu);
    // Opened under a bar near the foot of the screen, the menu rises until all of it is in view.
    QPoint shown = position;
    if (const QScreen* screen = QGuiApplication::screenAt(position)) {
        const QRect room = screen->availableGeometry();
        // QRect::bottom() is the last row inside, hence the + 1. If the last row is 1039 and the
        // menu 400 high, a wish for 900 becomes 1040 - 400 = 640. A menu taller than the screen
        // starts at the top.
        shown.setY(std::max(room.top(), std::min(position.y(), room.bottom() + 1 - menu.sizeHint().height())));
    }
    menu.exec(shown);
}

bool MarkupEditor::Offers(EditorCommand command) const {
    using enum EditorCommand;
    if (isReadOnly() && !OnlyReads(command))
        return false;
    switch (command) {
        case CopyEntireQuestion:
            // Without a connected host the signal would go nowhere, so the command is not offered.
            return isSignalConnected(QMetaMethod::fromSignal(&MarkupEditor::CopyEntireQuestionRequested));
        case PasteEntireQuestion:
        case PasteEntireQuestionAsPlainText:
            return isSignalConnected(QMetaMethod::fromSignal(&MarkupEditor::PasteEntireQuestionRequested));
        case Cut:
        case Copy:
        case KeepTogether:
        case RemoveHardReturns: return textCursor().hasSelection();
        case Undo: return document()->isUndoAvailable();
        default: return true;
    }
}

RichText MarkupEditor::Adopted(const RichText& pasted) const {
    return StorableText(pasted, settings_.Fonts);
}

bool MarkupEditor::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const std::optional<EditorCommand> command = EditorCommandOf(*static_cast<QKeyEvent*>(event));
        // Accepting the override makes Qt send the key here as a normal key press instead of
        // firing a shortcut. Keys that a read-only editor can't use are not claimed, so they stay
        // free for the window.
        if (command && (!isReadOnly() || OnlyReads(*command))) {
            event->accept();
            return true;
        }
    }
    return RichTextEdit::event(event);
}

void MarkupEditor::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<EditorCommand> command = EditorCommandOf(*event)) {
        RunCommand([&] { Run(*command); });
    } else if (!IsSwallowed(*event)) {
        RichTextEdit::keyPressEvent(event);
        // A single typed character can complete or break a marker, such as the last > of <INDENT>,
        // so the margins are checked after each key.
        ApplyIndentMarkers(*document());
    }
}

void MarkupEditor::contextMenuEvent(QContextMenuEvent* event) {
    if (!isReadOnly())
        ShowEntryCommands(event->globalPos());
}

QMimeData* MarkupEditor::createMimeDataFromSelection() const {
    QMimeData* data = RichTextEdit::createMimeDataFromSelection();
    // Added beside the formats of the base class, which other programs can still read.
    data->setData(kMarkupType, MarkupFromEditorText(SelectedContent(), settings_.Fonts).toUtf8());
    return data;
}

void MarkupEditor::insertFromMimeData(const QMimeData* source) {
    // The exact markup is preferred when the clipboard has it. Dropped text arrives here too,
    // without passing through Run, so the margins are set here as well.
    if (source->hasFormat(kMarkupType))
        Insert(EditorTextFromMarkup(QString::fromUtf8(source->data(kMarkupType)), {settings_.Fonts, false}));
    else
        RichTextEdit::insertFromMimeData(source);
    ApplyIndentMarkers(*document());
}
