#include <gmock/gmock.h>

#include <QTest>

#include "journeys/classroom.h"

// Keys pressed twice faster than anyone reads, as a key that bounces or a teacher's impatient double press, act once:
// the second was meant for what stood before the first brought its window.

namespace {

using enum ResponderKey;

// Enter twice 30 ms apart on Default Options in the settings: the first opens the options, which are on the screen
// within a few milliseconds, and the second does not answer them at once. A key of its own, later, works them.
TEST(QuickKeys, TwoEntersAtOnceOpenTheDefaultOptionsAndLeaveThemStanding) {
    Classroom room(0);
    VirtualDesktop& desktop = room.Desktop();
    try {
        room.StartWithTheOnScreenWand();
        room.WandTo(Down, u"frmMainMenu"_qs);
        room.WandTo(Down, u"frmMainMenu"_qs);
        room.WandTo(Enter, u"frmMainMenu"_qs);
        desktop.AwaitWindow(u"Quovlet! Settings"_qs);
        room.WandTo(Down, u"frmSettings"_qs);
        room.WandTo(Down, u"frmSettings"_qs);
        desktop.Activate(u"Quovlet! Settings"_qs);
        room.Log().Skip();
        desktop.Press(u"--delay 30 Return Return"_qs);
        desktop.AwaitWindow(u"The Quovlet! Options"_qs);
        // Dropped as a repeat of the key that opened the options, or, on a machine so busy that they came late, as
        // pressed before they were on the screen.
        const QString dropped = room.Log().Await(u"Dropped Input: Wand = 0, Key = 0 (Enter), it "_qs);
        EXPECT_THAT(
            dropped.toStdString(),
            testing::AnyOf(testing::HasSubstr("after frmOptions that the same key opened was on show, too soon"),
                           testing::HasSubstr("before frmOptions was on show")));
        EXPECT_THAT(dropped.toStdString(), testing::EndsWith("it was meant for what stood before"));
        // Standing, the options take the teacher's next key.
        room.WandTo(Down, u"frmOptions"_qs);
        room.Log().Await(u"Acted Input: Wand = 0, Key = 392 (Down) by frmOptions"_qs);
        EXPECT_EQ(desktop.ActiveWindowTitle(), u"The Quovlet! Options"_qs);
        room.Snap(u"options-after-a-double-enter"_qs);
    } catch (...) {
        room.Snap(u"options-after-a-double-enter-failed"_qs);
        throw;
    }
}

}  // namespace
