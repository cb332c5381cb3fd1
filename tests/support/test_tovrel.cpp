/*
 * Brings a main window to the point where a test can begin: hints off before it is first shown,
 * then signed on, and last the installation's course looked up and entered.
 */
#include "support/test_tovrel.h"

#include "database/accounts.h"
#include "support/windows.h"

TestTovrel::TestTovrel(const TestInstallation& installation, Suites suites)
    : window_({.Home = installation.Home(), .Time = clock_, .Windows = std::move(suites), .BackupProgram = {}}) {
    window_.HintState().SetEnabled(false);
    window_.resize(1280, 800);
    ShowWindow(window_);
    window_.SignOn(SignedOnAs(Accounts(installation.Home()).Find(kDefaultUserId).value()));
    const CourseRecord& course = installation.Course().Record();
    window_.EnterCourse(*installation.Home().FindCourse(course.AreaId, course.CourseId));
}
