#include <gmock/gmock.h>

#include "journeys/classroom.h"
#include "platform/system/ini_file.h"

// A teacher with the wireless server's responders: at the first start the program asks whether to use them, which
// Alt+Y answers, has a secret PIN chosen for the teacher's device and keeps it enciphered, and goes on to the main
// menu.

namespace {

class ServerStartUp : public testing::TestWithParam<QSize> {};

TEST_P(ServerStartUp, TheTeacherChoosesTheServersRespondersAndSetsASecretPin) {
    Classroom room(0, GetParam());
    // Our own server stands in for the real one, so that the program finds one installed.
    WriteIniString(room.Home().ProgramFile(u"QUOVLET.INI"_qs), u"Server"_qs, u"StandIn"_qs, u"True"_qs);
    const auto awaitBox = [&](const QString& title) {
        if (!room.Desktop().AwaitNewWindow(title, 60'000))
            throw std::runtime_error("no window " + title.toStdString());
    };
    try {
        room.StartQuovletAndTypeTheLogin();
        room.Log().Await(u"Message: The Quovlet! has detected that a Renaissance Wireless Server"_qs);
        awaitBox(u"Quovlet!"_qs);
        room.Snap(u"server-question"_qs);
        room.Desktop().Press(u"alt+y"_qs);
        awaitBox(u"Quovlet!"_qs);
        room.Snap(u"server-pin"_qs);
        // The PIN is chosen from across the room: its box takes as much of the large screen as of the small one.
        EXPECT_GE(room.Desktop().ActiveWindowSize().width(), GetParam().width() * 2 / 7);
        room.Desktop().Type(u"4711"_qs);
        room.Desktop().Press(u"Return"_qs);
        awaitBox(u"Quovlet!"_qs);
        room.Desktop().Type(u"4711"_qs);
        room.Desktop().Press(u"Return"_qs);
        room.Answer(u"The teacher PIN has been set"_qs, u"Return"_qs);
        room.Log().Await(u"Message: Once you have begun an activity for your class"_qs);
        awaitBox(u"Renaissance Responders"_qs);
        room.Snap(u"server-more-later"_qs);
        room.Desktop().Press(u"Return"_qs);
        room.Log().Await(u"Screen state 3"_qs);
        room.Snap(u"server-main-menu"_qs);
        ASSERT_EQ(room.Quit(), 0);
    } catch (...) {
        room.Snap(u"server-failed"_qs);
        throw;
    }
    const QString kept = IniFile::Load(room.Home().SettingsFile()).GetString(u"General"_qs, u"PWD"_qs);
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_FALSE(kept.contains(u"4711"_qs)) << "enciphered";
}

INSTANTIATE_TEST_SUITE_P(Projectors, ServerStartUp, testing::Values(QSize(800, 600), QSize(1920, 1080)), ScreenName);

}  // namespace
