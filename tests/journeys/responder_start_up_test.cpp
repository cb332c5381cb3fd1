#include <gmock/gmock.h>

#include "journeys/classroom.h"
#include "platform/system/ini_file.h"

// A teacher's first start with a receiver: after the login, the program asks for a key on any remote, finds the
// receiver by it and learns the kind of wand from the next key; then the teacher's wand works the main menu.

namespace {

using enum ResponderKey;

class ResponderStartUp : public testing::TestWithParam<QSize> {};

TEST_P(ResponderStartUp, FindsTheReceiverByAKeyAndTheKindOfWandByTheNext) {
    Classroom room(0, GetParam());
    const QString ini = room.Home().ProgramFile(u"QUOVLET.INI"_qs);
    // As a new installation has it: the receiver is still to be found, on any port, and the wand is not known.
    room.AskForTheWandsAtTheStart();
    WriteIniString(ini, u"Wands"_qs, u"ComPort"_qs, u"-3"_qs);
    try {
        room.StartQuovletAndTypeTheLogin();
        room.Desktop().AwaitWindow(u"Quovlet! Detect Wands"_qs);  // the window manager drops the blank after it
        room.Snap(u"start-up-detect"_qs);
        room.TeacherTo(Key1, u"frmDetect"_qs);
        room.Log().Await(u"Message: Receiver successfully detected on COM port 1."_qs);
        // The notice is given no title, and shows the program's while it stands.
        EXPECT_TRUE(room.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 1900));
        room.Snap(u"start-up-detected"_qs);
        // The notice goes by itself; an Enter while it stands would put it away instead of naming the wand.
        room.Log().Await(u"Message answered: "_qs);
        room.TeacherTo(Enter, u"frmDetect"_qs);
        room.Snap(u"start-up-wand-kind"_qs);
        room.Answer(u"Would you like to watch a video tutorial"_qs, u"alt+n"_qs);
        room.Log().Await(u"Screen state 3"_qs);
        room.TeacherTo(Down, u"frmMainMenu"_qs);  // the wand works the main menu
        room.Snap(u"start-up-main-menu"_qs);
        ASSERT_EQ(room.Quit(), 0);
    } catch (...) {
        room.Snap(u"start-up-failed"_qs);
        throw;
    }
    EXPECT_EQ(IniFile::Load(ini).GetString(u"Wands"_qs, u"Type"_qs), u"1"_qs) << "a large wand";
}

TEST_P(ResponderStartUp, WithoutWandsTheTeacherTakesTheOnScreenWandAndTheKeyboard) {
    Classroom room(0, GetParam());
    const QString ini = room.Home().ProgramFile(u"QUOVLET.INI"_qs);
    try {
        room.StartWithTheOnScreenWand({
            .AtTheListOfWands = [&] { room.Snap(u"start-up-virtual-wand-choice"_qs); },
            .OnceTheWandShows = [&] { room.Snap(u"start-up-on-screen-wand"_qs); },  // beside the menu
        });
        // The keyboard's Enter opens the library, once the menu has come up.
        bool opened = false;
        for (int attempt = 0; attempt < 10 && !opened; ++attempt) {
            room.Desktop().Press(u"Return"_qs);
            opened = !room.Log().Find(u"Screen state 2"_qs, 1500).isEmpty();
        }
        if (!opened)
            throw std::runtime_error("the keyboard's Enter never opened the library");
    } catch (...) {
        room.Snap(u"start-up-failed"_qs);
        throw;
    }
    EXPECT_EQ(IniFile::Load(ini).GetString(u"Wands"_qs, u"Type"_qs), u"1"_qs) << "a large wand";
}

INSTANTIATE_TEST_SUITE_P(Projectors, ResponderStartUp, testing::Values(QSize(800, 600), QSize(1920, 1080)), ScreenName);

}  // namespace
