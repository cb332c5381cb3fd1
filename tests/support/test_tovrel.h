#pragma once

#include "support/driven_clock.h"
#include "support/test_installation.h"
#include "testmaker/main_window/ui/main_window.h"
#include "testmaker/main_window/ui/tovrel_suites.h"
#include "testmaker/shell/workspace.h"

/// Tovrel's real main window on a throw-away installation, shown at 1280 by 800 with hints off. It starts no other
/// program.
///
///     TestInstallation installation;
///     TestTovrel tovrel(installation);
///     tovrel.Window().ShowVault();
class TestTovrel {
public:
    /// Signed on as the default administrator, in the Study of the installation's course.
    explicit TestTovrel(const TestInstallation& installation, Suites suites = TovrelSuites());

    MainWindow& Window() { return window_; }
    Workspace& Work() { return window_.Work(); }
    DrivenClock& Time() { return clock_; }

private:
    DrivenClock clock_;
    MainWindow window_;
};
