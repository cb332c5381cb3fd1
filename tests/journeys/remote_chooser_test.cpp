#include <gmock/gmock.h>

#include <QTest>

#include "journeys/classroom.h"

// The teacher opens the question chooser of a paper test from the on-screen wand on a projector of each size. On one
// just large enough the chooser fills the screen; on a larger one it has a title bar of its own, and stands beside the
// wand so that its close button is in reach; on either the wand stays where the teacher had it. So does the board's
// category editor.

namespace {

using enum ResponderKey;

constexpr const char* kWand = "Virtual Wand";
constexpr const char* kChooser = "Quovlet! Question Selection";

class ChooserBesideTheOnScreenWand : public testing::TestWithParam<QSize> {};

TEST_P(ChooserBesideTheOnScreenWand, LeavesItsTitleBarClearAndTheWandWhereItStood) {
    Classroom room(0, GetParam());
    VirtualDesktop& desktop = room.Desktop();
    try {
        room.StartWithTheOnScreenWand();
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

// The board's category editor, which does not fill the screen either, stands beside the wand as well, narrowed to the
// room it leaves, and the wand is where it stood once the teacher goes back.
TEST_P(ChooserBesideTheOnScreenWand, TheBoardsCategoryEditorStandsBesideIt) {
    Classroom room(0, GetParam());
    VirtualDesktop& desktop = room.Desktop();
    try {
        room.StartWithTheOnScreenWand();
        room.OpenTheSampleCourse();
        room.TeacherUntil(Enter, u"Activity menu: Select a Game at Question Wall"_qs);
        room.TeacherUntil(Enter, u"Activity menu: Question Wall at Classic Question Wall"_qs);
        room.TeacherUntil(Enter, u"Activity menu: Classic Question Wall at Create"_qs);
        const QRect stood = desktop.ShownWindowFrame(QString::fromLatin1(kWand));
        room.Teacher(Enter);
        desktop.AwaitWindow(u"Quovlet! General Science Category Selection"_qs);
        EXPECT_TRUE(desktop.AwaitClearOfActiveWindow(QString::fromLatin1(kWand)))
            << "the category editor stands under the wand";
        EXPECT_TRUE(QRect(QPoint(0, 0), desktop.ScreenSize()).contains(desktop.ActiveWindowFrame()))
            << "the category editor is cut by the screen's edge";
        EXPECT_TRUE(desktop.AwaitShownWindowAt(QString::fromLatin1(kWand), stood)) << "the wand moved";
        room.Snap(u"category-editor-beside-the-wand"_qs);
        desktop.Press(u"alt+b"_qs);
        room.Log().Await(u"Activity menu: Classic Question Wall at Create"_qs);
        EXPECT_TRUE(desktop.AwaitShownWindowAt(QString::fromLatin1(kWand), stood)) << "the wand is not where it stood";
    } catch (...) {
        room.Snap(u"category-editor-beside-the-wand-failed"_qs);
        throw;
    }
}

// So it does on a machine too busy to give the window manager a turn as the editor opens: the manager takes the window
// in only after the program has placed it, and the editor still ends beside the wand, whole on the screen.
TEST_P(ChooserBesideTheOnScreenWand, TheBoardsCategoryEditorStandsBesideItThoughTheWindowManagerTakesItInLate) {
    Classroom room(0, GetParam());
    VirtualDesktop& desktop = room.Desktop();
    try {
        room.StartWithTheOnScreenWand();
        room.OpenTheSampleCourse();
        room.TeacherUntil(Enter, u"Activity menu: Select a Game at Question Wall"_qs);
        room.TeacherUntil(Enter, u"Activity menu: Question Wall at Classic Question Wall"_qs);
        room.TeacherUntil(Enter, u"Activity menu: Classic Question Wall at Create"_qs);
        desktop.PauseTheWindowManager();
        room.Teacher(Enter);
        // A key that the editor does not use reaches it once it runs, and has been placed.
        room.TeacherTo(Key9, u"frmCats"_qs);
        desktop.ResumeTheWindowManager();
        desktop.AwaitWindow(u"Quovlet! General Science Category Selection"_qs);
        EXPECT_TRUE(desktop.AwaitClearOfActiveWindow(QString::fromLatin1(kWand)))
            << "the category editor stands under the wand";
        EXPECT_TRUE(QRect(QPoint(0, 0), desktop.ScreenSize()).contains(desktop.ActiveWindowFrame()))
            << "the category editor is cut by the screen's edge";
        room.Snap(u"category-editor-beside-the-wand-placed-late"_qs);
    } catch (...) {
        room.Snap(u"category-editor-beside-the-wand-placed-late-failed"_qs);
        throw;
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, ChooserBesideTheOnScreenWand,
                         testing::Values(QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)), ScreenName);

}  // namespace
