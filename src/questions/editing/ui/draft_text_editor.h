#pragma once

#include <QApplication>

#include "questions/editing/ui/markup_editor.h"

/// An editor that gives a text back to the letter unless the teacher changed it, although the editor would write the
/// same text with other tags.
class DraftTextEditor : public MarkupEditor {
public:
    DraftTextEditor(const QString& name, const QString& description, const EditorSettings& settings)
        : MarkupEditor(settings) {
        setObjectName(name);
        setAccessibleName(description);
        SetVisibleLines(1);
    }

    void ShowText(const QString& markup) {
        const QSignalBlocker quiet(this);
        SetMarkup(markup);
        given_ = markup;
        givenAsEdited_ = Markup();
    }

    [[nodiscard]] QString Text() const {
        const QString markup = Markup();
        return markup == givenAsEdited_ ? given_ : markup;
    }

    /// A locked editor is tinted, so that nobody wonders why typing does nothing.
    void SetEditable(bool editable) {
        setReadOnly(!editable);
        QPalette colors = palette();
        colors.setColor(QPalette::Base, QApplication::palette().color(editable ? QPalette::Base : QPalette::Window));
        setPalette(colors);
    }

private:
    QString given_;
    QString givenAsEdited_;
};
