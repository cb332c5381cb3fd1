#include "testmaker/standards/ui/standards_suite.h"

#include "testmaker/shell/workspace.h"
#include "testmaker/standards/ui/auto_state_window.h"
#include "testmaker/standards/ui/orphans_window.h"
#include "testmaker/standards/ui/pattern_window.h"

void AddStandardsSuites(Suites& suites) {
    suites.ShowPatternMatching = [](QWidget* parent, Shell& shell) {
        PatternWindow window(parent, shell.Work().Course);
        window.exec();
    };
    suites.ShowAutoStateClassify = [](QWidget* parent, Shell& shell) {
        AutoStateWindow window(parent, shell.Work().Course, shell.Work().Printing);
        window.exec();
    };
    suites.ShowCleanDatabase = [](QWidget* parent, Shell& shell) {
        CleanWindow window(parent, shell.Work().Course);
        window.exec();
    };
    suites.ShowOrphans = [](QWidget* parent, Shell& shell) {
        OrphansWindow window(parent, shell.Work().Course);
        window.exec();
    };
}
