#include <gmock/gmock.h>

#include <QTest>

#include "journeys/classroom.h"

// The teacher opens the question chooser of a paper test from the on-screen wand on a projector of each size. On one
// just large enough the chooser fills the screen; on a larger one it has a title bar of its own, and stands beside the
// wand so that its close button is in reach; on either the wand stays where the teacher had it.

namespace {

using enum ResponderKey;

constexpr const char* kWand = "Virtual Wand";
constexpr const char* kChooser = "Quovlet! Question Selection";

class ChooserBesideTheOnScreenWand : public testing::TestWithParam<QSize> {};

TEST_P(ChooserBesideTheOnScreenWand, LeavesItsTitleBarClearAndTheWandWhereItStood) {
    Classroom room(0, GetParam());
    room.AskForTheWandsAtTheStart();
    VirtualDesktop& desktop = room.Desktop();
    try {
        room.StartQuovletAndTypeTheLogin();
        room.TakeTheOnScreenWand();
        room.OpenTheSampleCourse();
        room.OpenThePaperTestsMenu();
        room.TeacherUntil(Enter, u"Activity menu: Hard Copy Testing Question Selection at Regular Hard-Copy Test"_qs);
        const QRect stood = desktop.ShownWindowFrame(QString::fromLatin1(kWand));
        room.Teacher(Enter);
        desktop.AwaitWindow(QString::fromLatin1(kChooser));
        const QRect screen(QPoint(0, 0), desktop.ScreenSize());
        const bool fills = desktop.ActiveWindowSize() == desktop.ScreenSize() ||
                           desktop.ActiveWindowFrame().size() == desktop.ScreenSize();
        if (!fills) {
            EXPECT_TRUE(desktop.AwaitClearOfActiveWindow(QString::fromLatin1(kWand)))
                << "the chooser's title bar stands under the wand";
        }
        EXPECT_TRUE(screen.contains(desktop.ActiveWindowFrame())) << "the chooser is cut by the screen's edge";
        EXPECT_TRUE(desktop.AwaitShownWindowAt(QString::fromLatin1(kWand), stood)) << "the wand moved";
        room.Snap(u"chooser-beside-the-wand"_qs);
    } catch (...) {
        room.Snap(u"chooser-beside-the-wand-failed"_qs);
        throw;
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, ChooserBesideTheOnScreenWand,
                         testing::Values(QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)), ScreenName);

}  // namespace
