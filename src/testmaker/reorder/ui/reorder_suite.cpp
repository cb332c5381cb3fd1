/*
 * Enters the reorder window and the exile dialog in the table of suites through which windows open
 * one another.
 */
#include "testmaker/reorder/ui/reorder_suite.h"

#include "common/ui/message_box.h"
#include "testmaker/reorder/ui/exile_dialog.h"
#include "testmaker/reorder/ui/reorder_window.h"
#include "testmaker/shell/ui/suites.h"
#include "testmaker/shell/workspace.h"

namespace {

void ShowReorderSuite(QWidget* parent, Shell& shell) {
    CurrentExam& exam = shell.Work().Exam;
    if (exam.IsEmpty())
        return MessageBox(parent, u"You Must First Select Some Questions"_qs);

    exam.GatherGroups();
    const int outcome = ReorderWindow(parent, shell).exec();
    // Runs whichever way the window was closed, so that the numbers match the order the teacher
    // left.
    exam.Renumber();

    // The one modal window that leads here is the Printing Suite, which is still open.
    const bool cameFromPrinting = parent && parent->window()->isModal();
    // Coming from the Printing Suite, returning is enough; showing it here would put a second one
    // on top.
    if (outcome == ReorderWindow::kGoToPrinting && !cameFromPrinting)
        shell.Windows().ShowPrinting(parent, shell, 0);
}

}  // namespace

void AddReorderSuites(Suites& suites) {
    suites.ShowReorder = ShowReorderSuite;
    suites.ShowExiles = [](QWidget* parent, Shell& shell) { ShowExileDialog(parent, shell.Work().Exams); };
}
