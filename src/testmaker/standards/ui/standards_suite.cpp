/*
 * Fills the callbacks of a Suites with functions that open the standards windows. They capture
 * nothing and take the course from the shell at each call. Most windows are modal and live on the
 * stack until exec() returns.
 */
#include "testmaker/standards/ui/standards_suite.h"

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "testmaker/shell/workspace.h"
#include "testmaker/standards/ui/auto_state_window.h"
#include "testmaker/standards/ui/orphans_window.h"
#include "testmaker/standards/ui/pattern_window.h"
#include "testmaker/standards/ui/templates_window.h"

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
    suites.ShowTemplates = [](QWidget* parent, Shell& shell) {
        const OpenCourse& course = shell.Work().Course;
        if (!IsMathActivityCourse(course))
            return MessageBox(parent, u"This is not a Math Activity Capable Course."_qs, Icon::Critical, u"Nope"_qs);
        // Must be on the heap, because show() returns at once; the window deletes itself when
        // closed. It keeps references to the course and the random source, so both have to outlive
        // it.
        auto* window = new TemplatesWindow(course, course.Home().Setting(u"InHouse"_qs, u"ActivitiesFolder"_qs),
                                           shell.Work().Random, parent);
        window->show();
    };
    suites.ShowOrphans = [](QWidget* parent, Shell& shell) {
        OrphansWindow window(parent, shell.Work().Course);
        window.exec();
    };
}
