/*
 * Builds the window's actions, buttons, menus and layout, and ties them to the commands of
 * ReorderWindow. The constructor calls BuildActions first, then BuildLayout, which also makes the
 * menu bar, and BuildRowMenu last. Actions kept in fields are shared objects: edit_ and deselect_
 * stand in both the menu bar and the row menu, so a change to their state shows in both. Commands
 * such as Insert Instruction have no field and get a separate button and menu entry.
 */
#include <QMenuBar>

#include "common/ui/help_window.h"
#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/flowing_columns.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "testmaker/reorder/ui/reorder_grid.h"
#include "testmaker/reorder/ui/reorder_window.h"
#include "testmaker/shell/hints.h"
#include "testmaker/shell/ui/suites.h"
#include "testmaker/shell/ui/support_windows.h"
#include "testmaker/shell/ui/title_banner.h"
#include "testmaker/shell/workspace.h"

void ReorderWindow::BuildActions() {
    edit_ = MakeAction(
        this, u"mnuEditQuestion"_qs, u"&Edit Question"_qs, [this] { EditQuestion(); }, u"document-edit"_qs);
    // Runs the same command as edit_, but needs its own object because the Goto menu shows it
    // under another text.
    goToEditor_ = MakeAction(this, u"mnugotoedit"_qs, u"Editing Suite"_qs, [this] { EditQuestion(); });
    deselect_ = MakeAction(
        this, u"mnuDeleteQuestion"_qs, u"&Deselect Question"_qs, [this] { Deselect(); }, u"list-remove"_qs);
    shortAnswer_ =
        MakeAction(this, u"mnuShortAnswer"_qs, u"Change to Short Answer"_qs, [this] { ToggleShortAnswer(); });
    shortAnswer_->setCheckable(true);
    setSpace_ = MakeAction(this, u"mnusetspace"_qs, u"Set Space"_qs, [this] { SetSpace(); });
    preview_ = MakeAction(this, u"mnupreviewquestion"_qs, u"Preview Question"_qs, [this] { PreviewQuestion(); });
}

void ReorderWindow::BuildLayout() {
    SetTextColor(groupMark_, Theme::Success);
    QPushButton* move = MakeButton(u"cmdMoveQuestion"_qs, u"&Move Question"_qs, u"transform-move-vertical"_qs,
                                   [this] { MoveByNumber(); });
    QPushButton* choiceFirst = MakeButton(u"cmdMCFirst"_qs, u"Multiple &Choice First"_qs, u"view-sort-ascending"_qs,
                                          [this] { PutMultipleChoiceFirst(); });
    QPushButton* instruction =
        MakeButton(u"btnInstruct"_qs, u"Insert &Instruction"_qs, u"insert-text"_qs, [this] { AddInstruction(); });
    QPushButton* pageBreak =
        MakeButton(u"vaPageBreak"_qs, u"Insert &Page Break"_qs, u"insert-page-break"_qs, [this] { AddPageBreak(); });
    QPushButton* sectionBreak = MakeButton(u"vaSectionBreak"_qs, u"&Section Break"_qs, u"insert-horizontal-rule"_qs,
                                           [this] { MessageBox(this, u"Not implemented!"_qs); });
    // In one row where the screen has room for it, and in two on a small one, so that none runs off its edge.
    auto* commands = new FlowingColumns({{{move}}, {{choiceFirst}}, {{instruction}}, {{pageBreak}}, {{sectionBreak}}},
                                        {{{move}, {pageBreak}}, {{choiceFirst}, {sectionBreak}}, {{instruction}}}, 0,
                                        FlowingColumns::Spread::KeepRight);
    // The grid takes the height that is left between the type line and the buttons.
    const Column page{
        Row{u"Question Type:"_qs, typeName_, Space{}, groupMark_, Stretch{}},
        Grow(grid_),
        Row{Aligned(MakeButton(u"cmdSelect"_qs, u"&Back"_qs, u"go-previous"_qs, [this] { accept(); }), Qt::AlignBottom),
            commands},
    };
    // The margin belongs to the page alone; the outer column has none, so the banner reaches the
    // window's edges.
    Column{banner_, Grow(page.ToWidget(kWindowMargin))}.Spacing(0).AttachTo(this, 0);
    // Has to follow AttachTo, as layout() is null until the window has been given a layout.
    layout()->setMenuBar(BuildMenuBar());

    // Enter in the grid must not press Back.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // Belongs here, before the window is shown: changing a flag on a visible window makes Qt hide
    // it.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The size that the window falls back to when the teacher leaves the maximized state.
    resize(1000, 720);
    setWindowState(Qt::WindowMaximized);
}

QMenuBar* ReorderWindow::BuildMenuBar() {
    auto* bar = new QMenuBar(this);
    bar->addMenu(u"&File"_qs)
        ->addActions({
            MakeAction(
                this, u"mnuSaveExam"_qs, u"&Save Exam"_qs, [this] { SaveExam(); }, u"document-save"_qs,
                QKeySequence::Save),
            MakeAction(this, u"mnuExit"_qs, u"Close Reorder Suite"_qs, [this] { accept(); }),
        });

    // Ends with Accepted, just as Back and Close do, and ShowReorderSuite then opens nothing
    // further.
    QAction* select = MakeAction(this, u"mnuselect"_qs, u"Select Questions Suite"_qs, [this] { accept(); });
    // The result travels through exec to ShowReorderSuite, which opens the Printing Suite only
    // after this window has closed.
    QAction* print = MakeAction(this, u"mnuprint"_qs, u"Printing Suite"_qs, [this] { done(kGoToPrinting); });
    // ShowPrinting is a callback that may be unset; without it the entry stays greyed out.
    print->setEnabled(bool(shell_.Windows().ShowPrinting));
    bar->addMenu(u"&Goto"_qs)->addActions({goToEditor_, select, print});
    bar->addMenu(u"&Edit"_qs)->addActions({edit_, deselect_});
    FillHelpMenu(*bar->addMenu(u"&Help"_qs));
    return bar;
}

void ReorderWindow::FillHelpMenu(QMenu& menu) {
    // The lambdas below keep this reference as long as their actions live, so the shell must hold
    // on to the same object until the window is gone.
    Hints& state = shell_.HintState();
    QAction* hints =
        MakeAction(this, u"mnuShowHints"_qs, u"Show &Hints"_qs, [&state] { state.SetEnabled(!state.Enabled()); });
    hints->setCheckable(true);
    // The mark is read anew whenever the menu opens, so it is right even if hints were switched
    // outside this menu. With the action as context, the connection ends when the action is
    // destroyed.
    connect(&menu, &QMenu::aboutToShow, hints, [hints, &state] { hints->setChecked(state.Enabled()); });

    menu.addAction(MakeAction(
        this, u"mnuHelpContents"_qs, u"&Contents"_qs, [this] { ShowHelp(this, u"reorder"_qs); }, u"help-contents"_qs,
        Qt::Key_F1));
    menu.addAction(hints);
    menu.addSeparator();
    menu.addAction(MakeAction(
        this, u"mnuAbout"_qs, u"&About"_qs, [this] { ShowAbout(this, work_.Home); }, u"help-about"_qs));
}

void ReorderWindow::BuildRowMenu() {
    // Only built here; the grid's RowMenuRequested signal makes it pop up at the point it passes
    // along.
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(u"mnurightclick"_qs);
    rowMenu_->addActions({
        MakeAction(this, u"mnumovequestion"_qs, u"&Move Question"_qs, [this] { MoveByNumber(); }),
        edit_,
        deselect_,
    });
    rowMenu_->addSeparator();
    rowMenu_->addActions({
        MakeAction(this, u"mnuInstruct"_qs, u"Insert &Instruction"_qs, [this] { AddInstruction(); }),
        MakeAction(this, u"mnuPageBreak"_qs, u"Insert &Page Break"_qs, [this] { AddPageBreak(); }),
        MakeAction(this, u"mnuMCFirst"_qs, u"Multiple &Choice First"_qs, [this] { PutMultipleChoiceFirst(); }),
    });
    rowMenu_->addSeparator();
    // These three act on the current row, and ShowCurrentRow enables them for it: on a page break,
    // for instance, Set Space and Preview are off.
    rowMenu_->addActions({shortAnswer_, setSpace_, preview_});
}
