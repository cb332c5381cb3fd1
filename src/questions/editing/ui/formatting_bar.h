#pragma once

#include <QPointer>
#include <QWidget>

#include "questions/editing/ui/markup_editor.h"

class QLabel;
class QToolButton;

/// The row of formatting buttons above an editor. The buttons act on the linked editor and leave the focus in it;
/// only the spell check, which covers all of a window's editors, is left to the host.
class FormattingBar : public QWidget {
    Q_OBJECT

public:
    explicit FormattingBar(const QString& description = {}, QWidget* parent = nullptr);

    /// A bar that serves several editors is linked anew when another of them takes the focus.
    void LinkTo(MarkupEditor* editor) { editor_ = editor; }

    /// The description stays readable.
    void SetButtonsEnabled(bool enabled);

signals:
    void SpellCheckRequested();

private:
    void RunOnEditor(EditorCommand command);
    void ShowMore();

    QPointer<MarkupEditor> editor_;
    QLabel* description_;
    QToolButton* more_;
};
