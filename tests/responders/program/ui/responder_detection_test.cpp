/*
 * Drives PreDetect through scripted windows and checks what it leaves behind: the kind in the
 * settings, the on-screen remote's visibility and the services' flag for the mouse. Each test
 * builds a StartUp, takes a DetectionStep from it, and queues its answers with ExpectModal before
 * calling PreDetect, because the windows are worked while that call runs. The step points into the
 * StartUp, so the StartUp has to outlive it.
 */
#include "responders/program/ui/responder_detection.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/responder_services.h"
#include "support/modal_script.h"
#include "support/scripted_serial_lines.h"
#include "support/windows.h"

namespace {

// The order of the members matters: ini needs folder, and services and remote are built on the
// members above them. Destruction runs in reverse, so the remote goes before the services its
// callback reads.
struct StartUp {
    QTemporaryDir folder;
    QString ini = folder.filePath(u"quovlet.ini"_qs);
    std::unique_ptr<ResponderSettings> settings;
    ScriptedSerialLines lines;
    ResponderHub hub;
    std::unique_ptr<ResponderServices> services;
    WindowStack stack;
    std::unique_ptr<OnScreenRemote> remote;

    StartUp() {
        // Written before the settings are built from this file. Only Type is stored, without
        // ComPort, so PreDetect still opens frmDetect, as the tests that script that window rely
        // on.
        WriteIniString(ini, u"Wands"_qs, u"Type"_qs, u"1"_qs);
        // Opening for writing is enough to create the file, which stays empty; the marker has to
        // be in the folder that Step hands over as ProgramFolder.
        QFile marker(folder.filePath(u"WAND_DETECT.SWF"_qs));
        EXPECT_TRUE(marker.open(QIODevice::WriteOnly));
        settings = std::make_unique<ResponderSettings>(ini);
        services = std::make_unique<ResponderServices>(*settings, hub, lines);
        remote = std::make_unique<OnScreenRemote>(
            hub, *settings, [this] { return services->Input.FirstReader(); }, nullptr);
    }

    // ServerInUse and RememberedWand keep their defaults here; a test sets them on the returned
    // step before calling PreDetect.
    DetectionStep Step() {
        return {.Services = *services,
                .Run = [this](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); },
                .ProgramFolder = folder.path(),
                .Remote = remote.get()};
    }
};

// The row is captured by value, since the script runs after Choose has returned. Rows count from
// 0: 1 gives MiniWand and 2 gives Clicker.
std::function<void(QWidget&)> Choose(int row) {
    return [row](QWidget& menu) {
        Child<QListWidget>(menu, u"lstMenu"_qs).setCurrentRow(row);
        Click(menu, u"btnOK"_qs);
    };
}

}  // namespace

TEST(PreDetect, TheMouseLeadsToTheOnScreenRemoteOfTheKindChosen) {
    StartUp start;
    DetectionStep step = start.Step();
    ExpectModal(u"frmDetect"_qs, [](QWidget& window) { Click(window, u"btnUseMouse"_qs); });
    ExpectModal(u"frmQMenu"_qs, Choose(2));  // H-ITT Remote
    PreDetect(step, false);
    EXPECT_EQ(start.settings->Kind(), ResponderKind::Clicker);
    EXPECT_NE(start.services->Input.FirstReader(), nullptr);
    EXPECT_FALSE(start.services->MouseChosenAtDetection);
    EXPECT_TRUE(start.remote->isVisible());
    EXPECT_EQ(start.remote->ShownKind(), ResponderKind::Clicker);
}

TEST(PreDetect, NoWandShowsNothingAndTheServersResponderSkipsTheStep) {
    StartUp start;
    DetectionStep step = start.Step();
    ExpectModal(u"frmDetect"_qs, [](QWidget& window) { Click(window, u"btnUseMouse"_qs); });
    ExpectModal(u"frmQMenu"_qs, Choose(3));  // No Wand
    PreDetect(step, false);
    EXPECT_FALSE(start.remote->isVisible());
    EXPECT_TRUE(start.services->MouseChosenAtDetection);

    step.ServerInUse = true;
    PreDetect(step, false);  // no window is expected
    PreDetect(step, true);

    // With true as the second argument PreDetect goes straight to the list, so only frmQMenu is
    // scripted from here on.
    step.ServerInUse = false;
    ExpectModal(u"frmQMenu"_qs, Choose(1));
    EXPECT_TRUE(PreDetect(step, true));
    EXPECT_EQ(start.settings->Kind(), ResponderKind::MiniWand);
    ExpectModal(u"frmQMenu"_qs, [](QWidget& menu) { menu.close(); });  // Cancel
    EXPECT_FALSE(PreDetect(step, true)) << "the set-up undoes the choice of the on-screen remote";
    EXPECT_EQ(start.settings->Kind(), ResponderKind::MiniWand);
    EXPECT_FALSE(start.remote->isVisible());  // the set-up screen shows it itself
}

// The kind that the teacher asked the settings to remember is taken without asking him again; no remote is taken as
// No Wand is.
TEST(PreDetect, TheRememberedWandIsTakenWithoutAsking) {
    struct Case {
        // Not a row of frmQMenu: 2 stands for MiniWand here, while in the list row 1 chooses it.
        int Remembered;
        ResponderKind Kind;
        bool Shown;
    };
    for (const Case& c : {Case{1, ResponderKind::LargeWand, true}, Case{2, ResponderKind::MiniWand, true},
                          Case{3, ResponderKind::LargeWand, false}}) {
        SCOPED_TRACE(c.Remembered);
        StartUp start;
        // The other kind of wand stands before, so that the one remembered is seen to be taken.
        start.settings->SetKind(c.Kind == ResponderKind::LargeWand ? ResponderKind::MiniWand
                                                                   : ResponderKind::LargeWand);
        // For the remembered 3 this is MiniWand, and it must still be MiniWand afterwards; for 1
        // it is MiniWand too, but must become LargeWand.
        const ResponderKind before = start.settings->Kind();
        DetectionStep step = start.Step();
        step.RememberedWand = c.Remembered;
        ExpectModal(u"frmDetect"_qs, [](QWidget& window) { Click(window, u"btnUseMouse"_qs); });
        PreDetect(step, false);  // no list is expected
        EXPECT_EQ(start.remote->isVisible(), c.Shown);
        EXPECT_EQ(start.settings->Kind(), c.Shown ? c.Kind : before);
    }
}

namespace {

// The kind and the port that QUOVLET.INI holds from the last run are taken as they stand: no detection, and so no
// question about the tutorial, at each start; without either, the teacher is asked.
TEST(PreDetect, AStoredKindAndPortNeedNoDetection) {
    struct Case {
        QString Type, ComPort;
        bool Detects;
    };
    // Port 0 counts as stored, so 2 with 0 skips the detection; a negative value in either place,
    // as -1 with 2 or 1 with -3, brings up frmDetect.
    for (const Case& c : {Case{u"1"_qs, u"2"_qs, false}, Case{u"2"_qs, u"0"_qs, false}, Case{u"-1"_qs, u"2"_qs, true},
                          Case{u"1"_qs, u"-3"_qs, true}}) {
        SCOPED_TRACE(qPrintable(c.Type + u" "_qs + c.ComPort));
        StartUp start;
        WriteIniString(start.ini, u"Wands"_qs, u"Type"_qs, c.Type);
        WriteIniString(start.ini, u"Wands"_qs, u"ComPort"_qs, c.ComPort);
        // The remote and the services were built on the old settings, so both go before those are
        // replaced. The remote is not rebuilt, which leaves the step's Remote null.
        start.remote.reset();
        start.services.reset();
        start.settings = std::make_unique<ResponderSettings>(start.ini);
        start.services = std::make_unique<ResponderServices>(*start.settings, start.hub, start.lines);
        QStringList shown;
        // Taken only now, because Step dereferences services, which was empty a moment ago.
        DetectionStep step = start.Step();
        // Notes the window's name and returns without showing it, so no script is needed and
        // nothing is chosen in it.
        step.Run = [&shown](QWidget& window) { shown << window.objectName(); };
        PreDetect(step, false);
        EXPECT_EQ(shown.contains(u"frmDetect"_qs), c.Detects) << shown.join(u", "_qs).toStdString();
        // The file keeps its Type even where frmDetect came up: -1 is still -1.
        EXPECT_EQ(IniFile::Load(start.ini).GetString(u"Wands"_qs, u"Type"_qs), c.Type);
    }
}

}  // namespace
