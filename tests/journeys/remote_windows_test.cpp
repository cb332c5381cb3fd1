#include <gmock/gmock.h>

#include "journeys/classroom.h"
#include "responders/button_maps.h"

// A teacher who took the on-screen wand at the first start works the windows of the main menu by clicks on it alone.
// Each window that a click opens comes up with the keyboard, as it does from the keyboard, so that the focus it draws
// shows the teacher which of its controls the wand's next key works.

namespace {

using enum ResponderKey;

/// The middle of `key` on the large wand that stands at `wand`.
QPoint KeyOf(const QRect& wand, ResponderKey key) {
    for (const WandButton& button : LargeWandButtons()) {
        if (button.Key == key)
            return wand.topLeft() + QPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
    }
    throw std::runtime_error("no such key on the large wand");
}

class WindowsFromTheOnScreenWand : public testing::TestWithParam<QSize> {};

TEST_P(WindowsFromTheOnScreenWand, ComeUpWithTheKeyboard) {
    Classroom room(0, GetParam());
    room.AskForTheWandsAtTheStart();
    VirtualDesktop& desktop = room.Desktop();
    try {
        room.StartQuovletAndTypeTheLogin();
        desktop.AwaitWindow(u"Quovlet! Detect Wands"_qs);
        desktop.Press(u"alt+m"_qs);  // Use Mouse and Keyboard
        desktop.AwaitWindow(u"Virtual Wand"_qs);
        desktop.Press(u"Return"_qs);  // the large wand, the first
        room.Log().Await(u"Screen state 3"_qs);
        desktop.AwaitShown(u"Virtual Wand"_qs);
        desktop.AwaitWindow(u"Quovlet!"_qs);
        const auto click = [&](ResponderKey key, const QString& window) {
            const QRect wand = desktop.ShownWindowFrame(u"Virtual Wand"_qs);
            // A press that comes while a window opens is dropped by it: the teacher clicks again.
            for (int attempt = 0;; ++attempt) {
                desktop.Click(KeyOf(wand, key));
                const QString line = room.Log().FindAny(
                    {u"Recieved Input: Wand = 0, Key = %1 to %2"_qs.arg(static_cast<int>(key)).arg(window),
                     u"Dropped Input: Wand = 0, Key = %1 "_qs.arg(static_cast<int>(key))},
                    10'000);
                if (line.contains(u"Recieved"_qs))
                    break;
                if (attempt == 5)
                    throw std::runtime_error("the wand's key never reached " + window.toStdString());
            }
        };
        // A window of one right size has no handle along its foot to size it by, which would stand under it as a
        // strip of the window manager's: its frame there is no more than its border.
        const auto expectNoHandle = [&](const char* window) {
            const QMargins frame = desktop.ActiveWindowFrameExtents();
            EXPECT_LE(frame.bottom(), frame.left()) << window << " has a handle along its foot";
        };
        click(Down, u"frmMainMenu"_qs);
        click(Down, u"frmMainMenu"_qs);
        click(Enter, u"frmMainMenu"_qs);
        desktop.AwaitWindow(u"Quovlet! Settings"_qs);
        room.Snap(u"settings-from-the-wand"_qs);
        expectNoHandle("the settings");
        click(Down, u"frmSettings"_qs);
        click(Down, u"frmSettings"_qs);
        click(Enter, u"frmSettings"_qs);
        desktop.AwaitWindow(u"The Quovlet! Options"_qs);
        click(Down, u"frmOptions"_qs);
        room.Log().Await(u"Acted Input: Wand = 0, Key = 392 (Down) by frmOptions"_qs);
        room.Snap(u"options-from-the-wand"_qs);
        expectNoHandle("the default options");
        // Back at the menu, the box that asks before quitting comes up with the keyboard as well.
        desktop.Press(u"Escape"_qs);
        desktop.AwaitWindow(u"Quovlet! Settings"_qs);
        desktop.Press(u"Escape"_qs);
        desktop.AwaitWindow(u"Quovlet!"_qs);
        click(Down, u"frmMainMenu"_qs);
        click(Enter, u"frmMainMenu"_qs);
        room.Log().Await(u"Message: Are you sure you want to quit?"_qs);
        desktop.AwaitWindow(u"Quovlet!"_qs);
        room.Snap(u"quit-from-the-wand"_qs);
        desktop.Press(u"alt+n"_qs);
        desktop.AwaitWindow(u"Quovlet!"_qs);
    } catch (...) {
        room.Snap(u"windows-from-the-wand-failed"_qs);
        if (qEnvironmentVariableIsSet("DIAG"))
            QThread::sleep(120);
        throw;
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, WindowsFromTheOnScreenWand, testing::ValuesIn(kProjectorScreens), ScreenName);

}  // namespace
