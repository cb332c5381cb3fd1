#pragma once

#include "platform/widgets/window_stack.h"
#include "responders/serial/ui/clicker_setup_windows.h"
#include "responders/serial/ui/detection_window.h"

class OnScreenRemote;
class ResponderServices;

/// What the responder set-up step before play needs of the program.
struct DetectionStep {
    ResponderServices& Services;
    RunWindow Run;
    QString ProgramFolder;
    /// The server's responders are used in this run: the step does nothing.
    bool ServerInUse = false;
    /// The database mode in which no detection is offered.
    bool StudentMode = false;
    DetectionWindow::Options Options;
    /// Shown when the teacher takes the on-screen remote; may be null.
    OnScreenRemote* Remote = nullptr;
    /// The answer that the teacher asked the settings to remember for the question whether to use an on-screen
    /// remote, which then is not asked: 1 the large wand, 2 the mini wand, 3 none; 0, or any other, asks.
    int RememberedWand = 0;
    QWidget* Parent = nullptr;
    /// Runs the list of the on-screen remote's styles: on the stack, where the teacher's remote works it. Unset, the
    /// list is modal.
    DialogRun RunChoice = {};
};

/// Shows the detection window on the stack and returns the port it heard from, -2 when cancelled.
int ShowDetectionWindow(DetectionStep& step);

/// Finds the responders before the class plays. Start-up runs it after sign-in; the set-up screen runs it with
/// `onScreenOnly` when the teacher picks the on-screen remote, and shows that remote itself. False when the teacher
/// cancelled the question which style of on-screen remote to show: the choice of the remote is to be undone.
bool PreDetect(DetectionStep& step, bool onScreenOnly);
