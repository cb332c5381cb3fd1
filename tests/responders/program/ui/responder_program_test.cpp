#include "responders/program/ui/responder_program.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/responder_services.h"
#include "responders/server/activity_screens.h"
#include "responders/server/server_link.h"
#include "responders/server/stand_in_server.h"
#include "responders/server/teacher_pin.h"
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

namespace {

/// A pop-up menu as the game shows it, keeping the presses it takes.
class MenuWindow final : public QWidget, public PressTarget {
public:
    MenuWindow() { setObjectName(u"frmQMenu"_qs); }
    void TakePress(const AnswerPress& press) override { Taken.push_back(press.Key); }
    std::vector<ResponderKey> Taken;
};

}  // namespace

TEST(ResponderProgram, AMenuOnTopGoesToTheTeachersDeviceAndIsAnsweredFromIt) {
    const TestInstallation installed;
    const QString ini = installed.Home().ProgramFile(u"QUOVLET.INI"_qs);
    StandInServer server(QFileInfo(ini).dir().filePath(u"server_settings.xml"_qs));
    TeacherPin(installed.Home().SettingsFile(), installed.Home().Cipher()).Write(4321);
    ResponderHub hub;
    WindowStack stack(
        {.Opened = [&](QWidget& w) { hub.WindowOpened(w); }, .CameToTop = [&](QWidget& w) { hub.CameToTop(w); }});
    ResponderProgram program(installed.Home(), hub,
                             [&](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); });
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) { Click(box, u"btnButton1"_qs); });  // the server's responders: Yes
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) { Click(box, u"btnButton1"_qs); });  // what comes later
    program.StartUp();
    ASSERT_TRUE(program.ServerInUse());
    program.Screens().Bind(u"game"_qs, [] { return ServerActivity{.ClassId = 100001}; });
    const auto teacherTypes = [&](const QString& typed) {
        const std::size_t before = server.Screens().size();
        server.Send({{u"teacher"_qs, typed, {}}});
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Screens().size() > before; }, 5000));
        QTest::qWait(5);
        return server.LastScreen(u"teacher"_qs).toStdString();
    };
    EXPECT_THAT(teacherTypes(u"4321"_qs), testing::HasSubstr("--== Teacher  ==--"));

    MenuWindow menu;
    menu.show();
    const std::size_t before = server.Screens().size();
    hub.CameToTop(menu);
    EXPECT_EQ(program.Link().State(), ActivityState::Modal);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Screens().size() > before; }, 5000)) << "pushed at once";
    EXPECT_THAT(server.LastScreen(u"teacher"_qs).toStdString(), testing::HasSubstr("Make your selection"));
    std::ignore = teacherTypes(u"23"_qs);  // only the first key counts
    std::ignore = teacherTypes({});        // an empty answer asks for the menu's keys
    EXPECT_EQ(menu.Taken, (std::vector{ResponderKey::Key2, ResponderKey::Question}));
    menu.hide();

    // A statistics window opened from the menu gives the teacher the statistics menu until it closes.
    {
        QWidget statistics;
        statistics.setObjectName(u"GradeDistribution"_qs);
        const std::size_t shown = server.Screens().size();
        hub.CameToTop(statistics);
        EXPECT_EQ(program.Link().State(), ActivityState::Statistics);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Screens().size() > shown; }, 5000));
        EXPECT_THAT(server.LastScreen(u"teacher"_qs).toStdString(), testing::HasSubstr("Question Statistics"));
    }
    EXPECT_EQ(program.Link().State(), ActivityState::QuestionEnded);
}
