/*
 * Fills the table of entries through which the suites open each other's windows. Four suites add
 * their own entries, while printing and the tree report are set here directly.
 */
#include "testmaker/shell/ui/suites.h"

#include "printing/reports/ui/tree_report_preview.h"
#include "testmaker/editor/ui/editor_suite.h"
#include "testmaker/reorder/ui/reorder_suite.h"
#include "testmaker/selection/ui/selection_suite.h"
#include "testmaker/shell/ui/printing_suite.h"
#include "testmaker/shell/workspace.h"
#include "testmaker/vault/ui/vault_suite.h"

Suites TovrelSuites() {
    Suites suites;
    // The Select Questions Suite
    AddSelectionSuites(suites);

    // The Vault
    AddVaultSuites(suites);

    // The Editing Suite
    AddEditorSuites(suites);

    // The Reorder Suite
    AddReorderSuites(suites);

    // The Printing Suite
    suites.ShowPrinting = ShowPrintingSuite;

    // Reports
    suites.ShowTreeReport = [](QWidget* parent, Shell& shell, int tree, const QString& title) {
        // Course and printing state are fetched at each call, so the entry serves whichever course
        // is open then.
        PreviewTreeReport(parent, shell.Work().Course, shell.Work().Printing, tree, title);
    };
    return suites;
}
