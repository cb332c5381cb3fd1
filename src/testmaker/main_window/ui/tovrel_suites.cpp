/*
 * Fills the table of suites through which the shell opens its pages and windows, so that the shell
 * itself need not know them.
 */
#include "testmaker/main_window/ui/tovrel_suites.h"

#include "printing/reports/ui/tree_report_preview.h"
#include "testmaker/editor/ui/editor_suite.h"
#include "testmaker/main_window/ui/printing_suite.h"
#include "testmaker/reorder/ui/reorder_suite.h"
#include "testmaker/selection/ui/selection_suite.h"
#include "testmaker/shell/workspace.h"
#include "testmaker/standards/ui/standards_suite.h"
#include "testmaker/vault/ui/vault_suite.h"

Suites TovrelSuites() {
    Suites suites;
    AddSelectionSuites(suites);
    AddVaultSuites(suites);
    AddEditorSuites(suites);
    AddReorderSuites(suites);
    AddStandardsSuites(suites);
    suites.ShowPrinting = ShowPrintingSuite;
    // The workspace is looked up at each call, not when the table is built, as no course is open
    // then.
    suites.ShowTreeReport = [](QWidget* parent, Shell& shell, int tree, const QString& title) {
        PreviewTreeReport(parent, shell.Work().Course, shell.Work().Printing, tree, title);
    };
    return suites;
}
