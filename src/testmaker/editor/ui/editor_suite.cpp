/*
 * Hooks the editor and grouping windows into the shell's table of suites. The editor runs modally,
 * so its outcome is read after it has closed.
 */
#include "testmaker/editor/ui/editor_suite.h"

#include "testmaker/editor/ui/editor_window.h"
#include "testmaker/editor/ui/grouping_window.h"
#include "testmaker/shell/workspace.h"

void AddEditorSuites(Suites& suites) {
    suites.ShowEditor = [](QWidget* parent, Shell& shell, const EditRequest& request) {
        EditorWindow window(parent, shell.Work(), request);
        window.exec();
        return window.Outcome();
    };
    suites.ShowGrouping = [](QWidget* parent, Shell& shell) { ShowGroupingSuite(parent, shell.Work().Course); };
}
