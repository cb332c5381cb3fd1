#include <gmock/gmock.h>

#include "journeys/classroom.h"
#include "platform/system/ini_file.h"

// A race or a tug of war filled at random opens the random selection from the teacher's remote. On a projector's screen
// under a window manager it stands whole within the screen, its frame too, and goes away on the remote's Left.

namespace {

using enum ResponderKey;

class RandomSelectionOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(RandomSelectionOnScreen, StandsWholeWithItsFrame) {
    Classroom room(0, GetParam());
    try {
        room.StartQuovletAndSignIn();
        room.OpenTheSampleCourse();
        for (const QString& game : {u"QylRace Challenge"_qs, u"Tug of War"_qs}) {
            SCOPED_TRACE(game.toStdString());
            room.OpenTheGameMenu({game});
            room.DownTheMenu(game, {u"Random Selection"_qs});
            room.TeacherTo(Enter, u"frmActivitySelection"_qs);
            room.Desktop().AwaitWindow(u"Random Question Selection"_qs);
            const QRect screen(QPoint(0, 0), room.Desktop().ScreenSize());
            const auto expectWhole = [&](const char* when) {
                const QRect frame = room.Desktop().ActiveWindowFrame();
                EXPECT_TRUE(screen.contains(frame))
                    << when << ": " << frame.width() << "x" << frame.height() << "+" << frame.x() << "+" << frame.y()
                    << " on a screen of " << screen.width() << "x" << screen.height();
            };
            room.Snap(u"random-selection-"_qs + QString(game).remove(u' '));
            expectWhole("opened");
            // A topic ticked as a category, and a count for it: the properties take their room.
            room.TeacherTo(Down, u"frmRandom"_qs);
            room.TeacherTo(Enter, u"frmRandom"_qs);
            room.TeacherTo(Key5, u"frmRandom"_qs);
            room.Snap(u"random-selection-chosen-"_qs + QString(game).remove(u' '));
            expectWhole("with a category");
            room.TeacherTo(Left, u"frmRandom"_qs);
            room.TeacherUntil(Left, u"Activity menu: Select an Activity at Games"_qs);
        }
    } catch (...) {
        room.Snap(u"random-selection-failed"_qs);
        throw;
    }
}

// With the on-screen wand up, which the teacher took at the first start, the random selection narrows to the room
// beside it, borders and all, and its frame stays on the screen.
TEST_P(RandomSelectionOnScreen, StandsBesideTheOnScreenWand) {
    Classroom room(0, GetParam());
    const QString ini = room.Home().ProgramFile(u"QUOVLET.INI"_qs);
    WriteIniString(ini, u"Wands"_qs, u"Type"_qs, u"-1"_qs);
    QFile marker(room.Home().ProgramFile(u"WAND_DETECT.SWF"_qs));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    try {
        room.StartQuovletAndTypeTheLogin();
        room.Desktop().AwaitWindow(u"Quovlet! Detect Wands"_qs);
        room.Desktop().Press(u"alt+m"_qs);  // Use Mouse and Keyboard
        room.Desktop().AwaitWindow(u"Virtual Wand"_qs);
        room.Desktop().Press(u"Return"_qs);  // the large wand, the first
        room.Log().Await(u"Screen state 3"_qs);
        room.Desktop().AwaitShown(u"Virtual Wand"_qs);
        room.Desktop().AwaitWindow(u"Quovlet!"_qs);
        room.OpenTheSampleCourse();
        room.OpenTheGameMenu({u"QylRace Challenge"_qs});
        room.DownTheMenu(u"QylRace Challenge"_qs, {u"Random Selection"_qs});
        room.TeacherTo(Enter, u"frmActivitySelection"_qs);
        room.Desktop().AwaitWindow(u"Random Question Selection"_qs);
        room.Snap(u"random-selection-beside-wand"_qs);
        const QRect frame = room.Desktop().ActiveWindowFrame();
        const QRect screen(QPoint(0, 0), room.Desktop().ScreenSize());
        EXPECT_TRUE(screen.contains(frame))
            << frame.width() << "x" << frame.height() << "+" << frame.x() << "+" << frame.y() << " on a screen of "
            << screen.width() << "x" << screen.height();
        const QRect remote = room.Desktop().ShownWindowFrame(u"Virtual Wand"_qs);
        EXPECT_FALSE(frame.intersects(remote)) << "beside the remote at " << remote.x() << "+" << remote.y();
    } catch (...) {
        room.Snap(u"random-selection-beside-wand-failed"_qs);
        throw;
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, RandomSelectionOnScreen, testing::ValuesIn(kProjectorScreens), ScreenName);

}  // namespace
