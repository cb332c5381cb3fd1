#pragma once

#include "platform/richtext/clipboard.h"
#include "platform/richtext/ui/rich_text_edit.h"
#include "platform/widgets/window_stack.h"
#include "questions/markup/editor_markup.h"

class QMenu;
class Speller;
class SpellTracker;

enum class EditorCommand {
    Bold,
    Italic,
    Underline,
    Superscript,
    Subscript,
    ClearFormatting,
    Cut,
    Copy,
    Paste,
    Undo,
    CopyEntireQuestion,
    PasteEntireQuestion,
    PasteEntireQuestionAsPlainText,
    RemoveHardReturns,
    ForceOneColumn,
    AddBorderLine,
    KeepTogether,
    InsertFraction,
    InsertBox,
    InsertDoubleBox,
    InsertSquare,
    Speak,
    SpecialCharacters,
    IndentFive,
    IndentTen,
    IndentNumbered,
    Center,
};

/// Edits one text of question markup.
///
/// It answers the keys of all its commands itself and keeps them from the window's shortcuts, so a menu may show the
/// same keys (see editor_actions.h) without a command running twice. A right click opens the entry commands unless
/// the editor is read-only. Only the user's edits set document()->isModified().
class MarkupEditor : public RichTextEdit {
    Q_OBJECT

public:
    explicit MarkupEditor(EditorSettings settings, QWidget* parent = nullptr);

    const EditorSettings& Settings() const { return settings_; }

    /// See SetContent.
    void SetMarkup(const QString& markup);
    /// May hold characters that tables cannot store; check with CharactersOutsideWindows1252.
    QString Markup() const;

    /// A read-only editor only copies.
    void Run(EditorCommand command);
    /// Whether the command would do anything now.
    bool Offers(EditorCommand command) const;

    /// Marks misspelled words while the user types; null ends that. The speller must outlive the editor.
    void TrackSpelling(const Speller* speller);
    void RecheckSpelling();

    /// Opens "Entry Commands" at a screen position and returns when it has closed.
    void ShowEntryCommands(const QPoint& position);
    /// Whether that menu offers to indent. It does at first.
    void SetIndentOffered(bool offered) { indentOffered_ = offered; }
    bool IsIndentOffered() const { return indentOffered_; }
    /// How the windows that ask for a fraction or special characters run; unset, modally.
    void SetDialogRun(DialogRun run) { dialogRun_ = std::move(run); }

signals:
    /// The whole-question commands, which only the host of all of a question's editors can carry out.
    void CopyEntireQuestionRequested();
    void PasteEntireQuestionRequested(PasteAs as);
    /// Paste with a picture on the clipboard, for a host that takes pictures; without one, a text box has nothing to
    /// paste.
    void PastePictureRequested();
    /// Lets the host add commands of its own, such as "Expand", to the menu that is about to open.
    void EntryCommandsOpening(QMenu* menu);

protected:
    RichText Adopted(const RichText& pasted) const override;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void WriteTags(EditorCommand command);
    void InsertBorderLine();
    void InsertUnlessEmpty(const RichText& text);
    void PasteClipboard();

    EditorSettings settings_;
    SpellTracker* tracker_ = nullptr;
    bool indentOffered_ = true;
    DialogRun dialogRun_;
};
