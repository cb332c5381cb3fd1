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
                const bool whole = room.Desktop().AwaitActiveWindowOnScreen();
                const QRect frame = room.Desktop().ActiveWindowFrame();
                EXPECT_TRUE(whole) << when << ": " << frame.width() << "x" << frame.height() << "+" << frame.x() << "+"
                                   << frame.y() << " on a screen of " << screen.width() << "x" << screen.height();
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
// beside it, borders and all, and its frame stays on the screen; where the teacher has dragged the wand to the middle,
// the wand gives way to it, and comes back where the teacher left it.
TEST_P(RandomSelectionOnScreen, StandsBesideTheOnScreenWand) {
    Classroom room(0, GetParam());
    try {
        const QRect screen(QPoint(0, 0), room.Desktop().ScreenSize());
        const auto text = [](const QRect& place) {
            return u"%1x%2+%3+%4"_qs.arg(place.width()).arg(place.height()).arg(place.x()).arg(place.y()).toStdString();
        };
        room.StartWithTheOnScreenWand({
            // The list of wands stands in the middle of the screen, whether or not the main window has filled it yet;
            // its title bar may take it a little off.
            .AtTheListOfWands =
                [&] {
                    const QRect list = room.Desktop().ActiveWindowFrame();
                    const QPoint off = list.center() - screen.center();
                    EXPECT_TRUE(std::abs(off.x()) <= 4 && std::abs(off.y()) <= 24) << "the list at " << text(list);
                },
            // Shown and placed at once, near the top right corner: the window manager's own placing does not win.
            .OnceTheWandShows =
                [&] {
                    const QRect remote = room.Desktop().ShownWindowFrame(u"Virtual Wand"_qs);
                    const QRect placed(QPoint(screen.right() - 32 - remote.width() + 1, 32), remote.size());
                    EXPECT_TRUE(room.Desktop().AwaitShownWindowAt(u"Virtual Wand"_qs, placed))
                        << "placed at " << text(remote);
                },
        });
        room.OpenTheSampleCourse();
        room.OpenTheGameMenu({u"QylRace Challenge"_qs});
        room.DownTheMenu(u"QylRace Challenge"_qs, {u"Random Selection"_qs});
        // The teacher drags the remote by its body, off its keys, to the middle of the screen.
        const QRect remote = room.Desktop().ShownWindowFrame(u"Virtual Wand"_qs);
        const QPoint grip = remote.topLeft() + QPoint(10, remote.height() / 2);
        const QPoint moved = screen.center() - remote.center();
        room.Desktop().Drag(grip, grip + moved);
        // It goes as far as the mouse, no further, though it moves a moment after each step of the mouse.
        const QRect stood = remote.translated(moved);
        ASSERT_TRUE(room.Desktop().AwaitShownWindowAt(u"Virtual Wand"_qs, stood))
            << "dragged to " << text(room.Desktop().FrameIfShown(u"Virtual Wand"_qs).value_or(QRect()));
        room.TeacherTo(Enter, u"frmActivitySelection"_qs);
        room.Desktop().AwaitWindow(u"Random Question Selection"_qs);
        // Beside the remote, or with the remote out of its way while it stands.
        EXPECT_TRUE(room.Desktop().AwaitClearOfActiveWindow(u"Virtual Wand"_qs));
        room.Snap(u"random-selection-beside-wand"_qs);
        const QRect frame = room.Desktop().ActiveWindowFrame();
        EXPECT_TRUE(screen.contains(frame)) << text(frame) << " on a screen of " << text(screen);
        if (const std::optional<QRect> beside = room.Desktop().FrameIfShown(u"Virtual Wand"_qs)) {
            EXPECT_FALSE(frame.intersects(*beside)) << "beside the remote at " << text(*beside);
        }
        // Closed, the selection leaves the remote where the teacher left it.
        room.TeacherTo(Left, u"frmRandom"_qs);
        room.TeacherUntil(Left, u"Activity menu: Select an Activity at Games"_qs);
        EXPECT_TRUE(room.Desktop().AwaitShownWindowAt(u"Virtual Wand"_qs, stood))
            << "left at " << text(stood) << ", now at "
            << text(room.Desktop().FrameIfShown(u"Virtual Wand"_qs).value_or(QRect()));
    } catch (...) {
        room.Snap(u"random-selection-beside-wand-failed"_qs);
        throw;
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, RandomSelectionOnScreen, testing::ValuesIn(kProjectorScreens), ScreenName);

}  // namespace
