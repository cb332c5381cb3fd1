/*
 * Builds a row of buttons that pass their commands to whichever editor was linked last. A click
 * goes through RunOnEditor, or ShowMore for the menu, and both do nothing while no editor is
 * linked. The spell check goes out as a signal instead. Since the editor is held by a QPointer, a
 * bar may outlive it.
 */
#include "questions/editing/ui/formatting_bar.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

// The tip is HTML, so a title or tip with < or & in it would have to be escaped first.
QToolButton* MakeBarButton(const QString& name, const QString& icon, const QString& title, const QString& tip,
                           Command onClick) {
    QToolButton* button = MakeIconButton(name, title, icon, std::move(onClick));
    button->setToolTip(u"<b>%1</b><br>%2"_qs.arg(title, tip));
    button->setToolTipDuration(5000);
    // Every button has a key or a menu item, and the selection must stay where it is.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

FormattingBar::FormattingBar(const QString& description, QWidget* parent)
    : QWidget(parent), description_(MakeSubheading(description, u"lblDescription"_qs)) {
    setObjectName(u"ctlEditor"_qs);
    using enum EditorCommand;
    // Makes the click handler for one command. The handlers hold `this` and the command by value,
    // because `run` itself is gone when the constructor returns.
    const auto run = [this](EditorCommand command) { return [this, command] { RunOnEditor(command); }; };

    QToolButton* spelling = MakeBarButton(u"btnSpellCheck"_qs, u"tools-check-spelling"_qs, u"Spell Check"_qs,
                                          u"Spell Checks your text."_qs, [this] { emit SpellCheckRequested(); });
    // The spell check is no EditorCommand, so the editor's own key table doesn't reach it.
    // TabFocus lets the keyboard get to it, while a click still leaves the focus where it was.
    spelling->setFocusPolicy(Qt::TabFocus);
    more_ = MakeBarButton(u"btnMore"_qs, u"overflow-menu"_qs, u"More Options"_qs,
                          u"Displays a list of options to manipulate the text."_qs, [this] { ShowMore(); });
    more_->setText(u"More"_qs);
    more_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    Row{
        description_,
        Stretch{},
        MakeBarButton(u"btnBold"_qs, u"format-text-bold"_qs, u"Bold"_qs, u"Sets the selected text as bold."_qs,
                      run(Bold)),
        MakeBarButton(u"btnItalic"_qs, u"format-text-italic"_qs, u"Italic"_qs, u"Sets the selected text as Italic."_qs,
                      run(Italic)),
        MakeBarButton(u"btnUnderline"_qs, u"format-text-underline"_qs, u"Underline"_qs,
                      u"Sets the selected text as Underline."_qs, run(Underline)),
        MakeBarButton(u"btnSubscript"_qs, u"format-text-subscript"_qs, u"Subscript"_qs,
                      u"Sets the selected text as Subscript."_qs, run(Subscript)),
        MakeBarButton(u"btnSuperscript"_qs, u"format-text-superscript"_qs, u"Superscript"_qs,
                      u"Sets the selected text as Superscript."_qs, run(Superscript)),
        MakeBarButton(u"btnFont"_qs, u"edit-clear-all"_qs, u"Clear Formatting"_qs,
                      u"This will clear any text formatting in the selected box."_qs, run(ClearFormatting)),
        Space{},
        spelling,
        MakeBarButton(u"btnSymbol"_qs, u"format-text-symbol"_qs, u"Font Mapper"_qs,
                      u"Insert Special Characters: gives you a list of symbols."_qs, run(SpecialCharacters)),
        more_,
    }
        .Spacing(0)
        .AttachTo(this, 0);
}

// The spell check button is recognised by its object name, so a new name has to be changed here
// too.
void FormattingBar::SetButtonsEnabled(bool enabled) {
    // Misspelt words are marked in a question that is only shown, too, so the check that lists them stays at hand.
    for (QToolButton* button : findChildren<QToolButton*>())
        button->setEnabled(enabled || button->objectName() == u"btnSpellCheck");
}

void FormattingBar::RunOnEditor(EditorCommand command) {
    if (!editor_)
        return;
    // The bar may be clicked while the focus is elsewhere in the window; taking it to the editor
    // lets typing go on there.
    editor_->setFocus();
    editor_->Run(command);
}

void FormattingBar::ShowMore() {
    if (!editor_)
        return;
    editor_->setFocus();
    // The menu expects a screen position, hence the mapping; it opens at the button's lower left
    // corner. The call returns when the menu has closed.
    editor_->ShowEntryCommands(more_->mapToGlobal(more_->rect().bottomLeft()));
}
