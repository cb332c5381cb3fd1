#include <gtest/gtest.h>

#include <QProcess>

#include "journeys/classroom.h"

namespace {

// The program's window that stands all the while is found at every look, while windows of another program come and go
// as fast as menus and tooltips do on a busy screen: a look that one of them ends would otherwise find nothing, and a
// journey would fail on a window that never went.
TEST(VirtualDesktop, FindsAStandingWindowWhileOthersComeAndGo) {
    Classroom room(0, VirtualDesktop::kUsualScreen, VirtualDesktop::Manager::None);
    VirtualDesktop& desktop = room.Desktop();
    desktop.Start(u"quovlet"_qs, {u"/LOG"_qs});
    room.Log().Await(u"Login shown"_qs);
    QProcess others;
    // About twenty at a time: on a loaded machine they live longer than their second, and unbounded they would take
    // every slot the X server has for its clients.
    desktop.StartBeside(
        others, u"sh"_qs,
        {u"-c"_qs,
         u"while :; do for n in $(seq 20); do xmessage -timeout 1 gone soon & sleep 0.05; done; wait; done"_qs});
    int missed = 0;
    for (int look = 0; look < 150; ++look)
        missed += desktop.FrameIfShown(u"Quovlet!"_qs) ? 0 : 1;
    others.kill();
    others.waitForFinished();
    EXPECT_EQ(missed, 0) << "looks of 150 that missed the login";
}

}  // namespace
