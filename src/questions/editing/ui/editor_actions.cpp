/*
 * Joins each editor command to its caption, key and icon in one table, from which both the menu
 * items and the key lookup are made. A menu item doesn't hold an editor: it asks its EditorTarget
 * when the menu opens, to show its state, and again when it is chosen, to run the command. Keys
 * take another path, from the editor's key events through EditorCommandOf to Run. A change to a
 * key in the table therefore changes what the menu shows and what the editor answers together.
 */
#include "questions/editing/ui/editor_actions.h"

#include <QApplication>

#include <algorithm>

#include "platform/widgets/commands.h"
#include "questions/editing/tag_editing.h"
#include "questions/markup/markup_tokens.h"

namespace {

using enum EditorCommand;

// An empty Key means that the command has no key of its own, an empty IconName that it has no
// icon.
struct CommandItem {
    EditorCommand Which;
    const char* Name;
    const char* Caption;
    const char* Key = "";
    const char* IconName = "";
};

// Each EditorCommand needs a row, since AddEditorAction uses the row it finds without a check.
// Keys are compared as text, so they must be spelt and ordered as QKeySequence writes them:
// "Ctrl+Shift+C", not "Shift+Ctrl+C".
constexpr CommandItem kItems[] = {
    {Bold, "mnuBold", "&Bold", "Ctrl+B", "format-text-bold"},
    {Italic, "mnuItalic", "&Italic", "Ctrl+I", "format-text-italic"},
    {Underline, "mnuUnderline", "&Underline", "Ctrl+U", "format-text-underline"},
    {Superscript, "mnuSuperscript", "Su&perscript", "Ctrl+P", "format-text-superscript"},
    {Subscript, "mnuSubscript", "Subsc&ript", "Ctrl+O", "format-text-subscript"},
    {ClearFormatting, "mnuClearFormatting", "Clear Formatting", "", "edit-clear-all"},
    {Cut, "mnuCut", "Cut", "Ctrl+X", "edit-cut"},
    {Copy, "mnuCopy", "Copy", "Ctrl+C", "edit-copy"},
    {Paste, "mnuPaste", "Paste", "Ctrl+V", "edit-paste"},
    {Undo, "mnuUndo", "Undo", "Ctrl+Z", "edit-undo"},
    {EditorCommand::CopyEntireQuestion, "mnuCopyQuestion", "Copy Entire Question", "Ctrl+Shift+C"},
    {EditorCommand::PasteEntireQuestion, "mnuPasteQuestion", "Paste Entire Question", "Ctrl+Shift+V"},
    {PasteEntireQuestionAsPlainText, "mnuPasteQuestionPlain", "Paste Entire Question (plain text)", "Ctrl+Alt+V"},
    {RemoveHardReturns, "mnuRemoveHardReturns", "Remove Hard Returns", "Ctrl+R"},
    {ForceOneColumn, "mnuOneCol", "Force One Column", "Ctrl+N"},
    {AddBorderLine, "mnuBorder", "Add Border Line", "Ctrl+L"},
    {KeepTogether, "mnuKeep", "Keep Together (For Equations)", "Ctrl+K"},
    {InsertFraction, "mnuFrac", "Insert Fraction", "Ctrl+F"},
    {InsertBox, "mnuBox", "Insert Box", "Ctrl+E"},
    {InsertDoubleBox, "mnuDoubleBox", "Insert Double Box", "Ctrl+D"},
    {InsertSquare, "mnuSquare", "Insert Square", "Ctrl+["},
    {Speak, "mnuSpeak", "Speak (Teacher Dictation)", "Ctrl+T"},
    {SpecialCharacters, "mnuFontMapper", "Font Mapper", "Ctrl+M", "format-text-symbol"},
    {IndentFive, "mnuIndent5", "5 characters"},
    {IndentTen, "mnuIndent10", "10 characters"},
    {IndentNumbered, "mnuIndentNumbered", "with line numbering"},
    {Center, "mnuCenter", "Center"},
};

// Further keys for commands that have another one in kItems; menus don't show these.
constexpr std::pair<QKeyCombination, EditorCommand> kSecondKeys[] = {
    {Qt::SHIFT | Qt::Key_Insert, Paste}, {Qt::SHIFT | Qt::Key_Delete, Cut}, {Qt::CTRL | Qt::Key_Insert, Copy}};

/// Nothing for a command that has no check mark.
std::optional<bool> IsInEffect(EditorCommand command, const MarkupEditor& editor) {
    // Indents are read from the paragraph's margin, which ApplyIndentMarkers has set, and not from
    // the tags. The margin is in pixels, so it is rounded to whole twips before it is compared.
    const int indent = qRound(editor.textCursor().blockFormat().leftMargin() * kTwipsPerScreenPixel);
    switch (command) {
        case IndentFive: return indent == kShortIndent;
        case IndentTen: return indent == kLongIndent;
        case IndentNumbered: return indent == kNumberedIndent;
        case Center: return IsCentred(editor.textCursor());
        default: return std::nullopt;
    }
}

// Choosing a checkable action flips its check mark, whatever the command did, so the mark is set
// from the text anew each time the menu opens. With no editor the action is disabled and
// unchecked.
void ShowState(QAction& action, EditorCommand command, const MarkupEditor* editor) {
    action.setEnabled(editor && editor->Offers(command));
    const std::optional<bool> inEffect = editor ? IsInEffect(command, *editor) : std::nullopt;
    action.setCheckable(inEffect.has_value());
    action.setChecked(inEffect.value_or(false));
}

void AddGroup(QMenu& menu, std::initializer_list<EditorCommand> commands, const EditorTarget& target) {
    menu.addSeparator();
    for (const EditorCommand command : commands)
        AddEditorAction(menu, command, target);
}

}  // namespace

MarkupEditor* FocusedEditor() {
    // While a menu is open the focus is the menu's, but the window remembers whose it was.
    const QWidget* window = QApplication::activeWindow();
    return window ? qobject_cast<MarkupEditor*>(window->focusWidget()) : nullptr;
}

QAction* AddEditorAction(QMenu& menu, EditorCommand command, const EditorTarget& target) {
    const CommandItem& item = *std::ranges::find(kItems, command, &CommandItem::Which);
    // The key is only shown: the editor answers it, and outside an editor it stays free for the window.
    const QString caption = QString::fromLatin1(item.Caption) + u'\t' + QString::fromLatin1(item.Key);
    // The target is asked at the time of the click, so one menu can serve whichever editor is
    // focused then. The lambda holds copies, as it outlives this call.
    const auto run = [command, target] {
        if (MarkupEditor* editor = target())
            editor->Run(command);
    };
    // QMenu shows what follows the tab in the key column. For a command without a key, trimmed()
    // takes off the tab that is left at the end.
    QAction* action =
        MakeAction(&menu, QString::fromLatin1(item.Name), caption.trimmed(), run, QString::fromLatin1(item.IconName));
    menu.addAction(action);
    QObject::connect(&menu, &QMenu::aboutToShow, action, [=] { ShowState(*action, command, target()); });
    return action;
}

// ClearFormatting, AddBorderLine and PasteEntireQuestionAsPlainText get no item here; the last two
// can still be reached by their keys.
void AddFormattingActions(QMenu& menu, const EditorTarget& target) {
    AddGroup(menu, {Bold, Italic, Underline, Superscript, Subscript}, target);
    AddGroup(menu, {Cut, Copy, Paste, EditorCommand::CopyEntireQuestion, EditorCommand::PasteEntireQuestion, Undo},
             target);
    AddGroup(menu, {InsertFraction, InsertBox, InsertDoubleBox, InsertSquare, SpecialCharacters}, target);
    AddGroup(menu, {RemoveHardReturns, ForceOneColumn, KeepTogether, Speak, Center}, target);

    QMenu* indents = menu.addMenu(u"Indent Highlighted Section"_qs);
    indents->menuAction()->setObjectName(u"mnuInd"_qs);
    AddGroup(*indents, {IndentFive, IndentTen, IndentNumbered}, target);
    // Asked at each opening, since an editor may stop offering indents after the menu was built.
    // Without an editor the submenu stays, with its items disabled.
    QObject::connect(&menu, &QMenu::aboutToShow, indents, [indents, target] {
        const MarkupEditor* editor = target();
        indents->menuAction()->setVisible(!editor || editor->IsIndentOffered());
    });
}

std::optional<EditorCommand> EditorCommandOf(const QKeyEvent& key) {
    // The keypad flag is dropped, so that Ctrl+Insert on the keypad matches as well.
    const QKeyCombination pressed(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key.key()));
    for (const auto& [combination, command] : kSecondKeys) {
        if (combination == pressed)
            return command;
    }
    // Each key in kItems holds Ctrl, so ordinary typing ends here and needs no key name. The
    // second keys are looked up before this, as two of them have Shift alone.
    if (!key.modifiers().testFlag(Qt::ControlModifier))
        return std::nullopt;
    const QString name = QKeySequence(pressed).toString();
    for (const CommandItem& item : kItems) {
        // The whole name has to match, so Ctrl+Shift+B is not taken for Ctrl+B. Rows without a key
        // are passed over.
        if (*item.Key && name == QLatin1String(item.Key))
            return item.Which;
    }
    return std::nullopt;
}
