#include "responders/program/ui/responder_program.h"

#include <gmock/gmock.h>

#include <QLineEdit>

#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/responder_services.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

TEST(ResponderProgram, StartsUpWithTheDetectionAndItsWindowsStoreInTheProgramFolder) {
    const TestInstallation installed;
    ResponderHub hub;
    WindowStack stack(
        {.Opened = [&](QWidget& w) { hub.WindowOpened(w); }, .CameToTop = [&](QWidget& w) { hub.CameToTop(w); }});
    ResponderProgram program(installed.Home(), hub,
                             [&](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); });

    // A first start ships the marker that offers the detection.
    ExpectModal(u"frmDetect"_qs, [](QWidget& window) { Click(window, u"cmdCancel"_qs); });
    program.StartUp();
    EXPECT_FALSE(program.ServerInUse());

    ExpectModal(u"frmWands"_qs, [](QWidget& window) {
        TypeInto(window, u"txtTeacherRemote"_qs, u"12"_qs);
        Click(window, u"cmdSave"_qs);
    });
    program.OpenSettings();
    const QString ini = installed.Home().ProgramFile(u"quovlet.ini"_qs);
    EXPECT_EQ(IniFile::Load(ini).GetString(u"Wands"_qs, u"TeacherRemote"_qs), u"12");
    EXPECT_EQ(hub.TeacherKeypad(), 12);

    // The first wand record notes the keyboard layout of whoever signed on.
    const QString students = installed.ScratchPath(u"SETTINGS.INI"_qs);
    program.SignedOn(students, u"0000042"_qs);
    program.Services().Input.Take(1, "00121\r\n");
    EXPECT_EQ(IniFile::Load(students).GetString(u"StudentSettings:0000042"_qs, u"KeyboardLayout"_qs), u"WAND");

    ExpectModal(u"frmWandTester"_qs, [](QWidget& window) { Click(window, u"btnBack"_qs); });
    program.OpenTester();
    ExpectModal(u"frmRenHelp"_qs, [](QWidget& window) { Click(window, u"btnMenuBack"_qs); });
    program.OpenServerHelp();
}
