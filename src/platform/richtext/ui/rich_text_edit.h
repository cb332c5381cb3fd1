#pragma once

#include <QTextEdit>

#include "platform/richtext/text_document.h"

/// An editor of RichText. Every command is one step to undo, works on the selection or else on what is typed next,
/// and does nothing while the editor is read-only. Tab moves the focus.
class RichTextEdit : public QTextEdit {
public:
    explicit RichTextEdit(BaseFont base, QWidget* parent = nullptr);

    const BaseFont& Base() const { return base_; }

    RichText Content() const;
    RichText SelectedContent() const;
    /// Also when read-only. Leaves the caret at the start, nothing to undo and the document unmodified.
    void SetContent(const RichText& text);
    /// Replaces the selection and leaves the caret behind the text.
    void Insert(const RichText& text);

    /// The style of the selection's first character, or of what is typed next.
    TextStyle CurrentStyle() const;

    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    /// Text that is already in `position` goes back to the baseline; any other moves there.
    void ToggleSuperSubscript(Baseline position);
    void SetBaseline(Baseline position);
    /// Plain text in the base font. Signs keep their font, as they would otherwise turn into other characters.
    void ClearFormatting();
    /// RemoveLineBreaks, keeping doubled breaks, on the selection.
    void RemoveHardReturns();

    /// Sizes the editor to show this many lines at least.
    void SetVisibleLines(int lines);

protected:
    /// What is inserted for pasted or dropped text.
    virtual RichText Adopted(const RichText& pasted) const { return pasted; }

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void Restyle(const std::function<void(TextStyle&)>& change);
    void LeaveSignFont();

    BaseFont base_;
};
