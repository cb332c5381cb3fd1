/*
 * Runs the Printing Suite as a modal window on the open course's workspace, and first hooks the
 * exam store up to the workspace's print settings.
 */
#include "testmaker/main_window/ui/printing_suite.h"

#include "printing/schemes/scheme_store.h"
#include "printing/schemes/scheme_text.h"
#include "printing/schemes/ui/printing_window.h"
#include "testmaker/shell/ui/suites.h"
#include "testmaker/shell/workspace.h"

void ShowPrintingSuite(QWidget* parent, Shell& shell, int stateTreeId) {
    Workspace& work = shell.Work();
    // Zero keeps the tree chosen earlier.
    if (stateTreeId != 0)
        work.Printing.SelectedStateTree = stateTreeId;

    // Until now the settings were nobody's choice, and a saved exam was better served by the default scheme.
    work.PrintingSuiteVisited = true;
    // Both callbacks stay set after the window closes and read work.Printing when called, so a
    // later save gets the settings of that moment.
    work.Exams.PrintSchemeXml = [&work] { return FormatPrintScheme(work.Printing); };
    work.Exams.PrintSchemeStored = [&work](PrintSchemeId id) {
        PrintSchemeStore(work.Course).StorePictures(id, work.Printing);
    };

    PrintingWindow::ReorderCommand reorder;
    if (shell.Windows().ShowReorder)
        reorder = [&shell](QWidget* window) { shell.Windows().ShowReorder(window, shell); };
    PrintingWindow(parent, work.Exams, work.Printing, work.Random, work.ImageFolder, reorder).exec();
}
