#include "responders/responder_hub.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/widgets/window_stack.h"
#include "support/modal_script.h"

namespace {

/// A screen that notes the presses it is given, and what it may do inside the first one.
class Screen : public QWidget, public PressTarget {
public:
    explicit Screen(const QString& name) { setObjectName(name); }

    void TakePress(const AnswerPress& press) override {
        Taken.push_back(press);
        if (OnPress)
            std::exchange(OnPress, {})();
    }

    std::vector<AnswerPress> Taken;
    std::function<void()> OnPress;
};

AnswerPress Press(int keypad, ResponderKey key = ResponderKey::Key1) {
    return {.Port = 1, .Keypad = keypad, .Key = key, .Time = 7, .Source = PressSource::Responder};
}

std::vector<int> Keypads(const Screen& screen) {
    std::vector<int> result;
    for (const AnswerPress& press : screen.Taken)
        result.push_back(press.Keypad);
    return result;
}

WindowStack::Hooks HubHooks(ResponderHub& hub) {
    return {.Opened = [&hub](QWidget& w) { hub.WindowOpened(w); },
            .CameToTop = [&hub](QWidget& w) { hub.CameToTop(w); }};
}

/// Runs `window` on `stack` and, once it rests, calls `inside`, then closes it.
void RunWith(WindowStack& stack, QWidget& window, std::function<void()> inside) {
    ExpectModal(window.objectName(), [inside = std::move(inside)](QWidget& shown) {
        inside();
        shown.close();
    });
    stack.Run(window, WindowStack::Beneath::Disable);
}

void Settle(int milliseconds = 30) {
    QTest::qWait(milliseconds);
}

}  // namespace

TEST(ResponderHub, GivesEachPressOnceInOrderToTheWindowOnTop) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    Screen board(u"board"_qs);
    RunWith(stack, board, [&] {
        for (int keypad = 1; keypad <= 49; ++keypad)
            hub.Deliver(Press(keypad));
        Settle();
    });
    std::vector<int> expected(49);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(Keypads(board), expected);
    EXPECT_EQ(board.Taken.front(), Press(1));
    EXPECT_TRUE(hub.InputSeen());
}

TEST(ResponderHub, HoldsPressesWhileANestedLoopRunsAndDeliversThemAfter) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    Screen board(u"board"_qs);
    std::size_t takenInsideWait = 99;
    RunWith(stack, board, [&] {
        // A wait of the built half, such as for a child program: a loop nested inside the screen's.
        QEventLoop wait;
        QTimer::singleShot(0, [&] { hub.Deliver(Press(3)); });
        QTimer::singleShot(40, &wait, &QEventLoop::quit);
        wait.exec();
        takenInsideWait = board.Taken.size();
        Settle();
    });
    EXPECT_EQ(takenInsideWait, 0u);
    EXPECT_EQ(Keypads(board), std::vector<int>{3});
}

TEST(ResponderHub, DoesNotHandAPressToAHandlerThatSpinsEventsOfItsOwn) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    Screen board(u"board"_qs);
    std::size_t takenWhileBusy = 99;
    board.OnPress = [&] {
        hub.Deliver(Press(2));
        // Progress painting inside the handler.
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(5);
        }
        takenWhileBusy = board.Taken.size();
    };
    RunWith(stack, board, [&] {
        hub.Deliver(Press(1));
        Settle();
    });
    EXPECT_EQ(takenWhileBusy, 1u);
    EXPECT_EQ(Keypads(board), (std::vector<int>{1, 2}));
}

TEST(ResponderHub, AWindowOpenedAboveTakesPressesAndTheScreenGetsThemBackAfter) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    Screen board(u"board"_qs);
    Screen menu(u"menu"_qs);
    board.OnPress = [&] {
        RunWith(stack, menu, [&] {
            hub.Deliver(Press(5));
            Settle();
        });
    };
    RunWith(stack, board, [&] {
        hub.Deliver(Press(4));
        Settle();
        hub.Deliver(Press(6));
        Settle();
    });
    EXPECT_EQ(Keypads(board), (std::vector<int>{4, 6}));
    EXPECT_EQ(Keypads(menu), std::vector<int>{5});
}

TEST(ResponderHub, DropsWhatWasQueuedForAnotherWindowWhenOneOpens) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    Screen board(u"board"_qs);
    Screen menu(u"menu"_qs);
    RunWith(stack, board, [&] {
        hub.Deliver(Press(8));
        RunWith(stack, menu, [&] { Settle(); });
        Settle();
    });
    EXPECT_TRUE(board.Taken.empty());
    EXPECT_TRUE(menu.Taken.empty());
}

TEST(ResponderHub, KeepsPressesThroughAHoldAModalDialogAndALockWhichDropsWhatWasQueued) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    Screen board(u"board"_qs);
    RunWith(stack, board, [&] {
        {
            const ResponderHub::Hold hold(hub);
            hub.Deliver(Press(1));
            Settle();
            EXPECT_TRUE(board.Taken.empty());
        }
        Settle();
        QDialog box(&board);
        box.setObjectName(u"frmBox"_qs);
        ExpectModal(box.objectName(), [&](QWidget&) {
            hub.Deliver(Press(2));
            QTimer::singleShot(30, &box, &QDialog::accept);
        });
        box.exec();
        EXPECT_EQ(board.Taken.size(), 1u);
        Settle();
        hub.Deliver(Press(3));
        hub.Lock();
        hub.Deliver(Press(4));
        Settle();
        EXPECT_EQ(board.Taken.size(), 2u);
        hub.Unlock();
        Settle();
    });
    EXPECT_EQ(Keypads(board), (std::vector<int>{1, 2, 4}));
}

TEST(ResponderHub, TheProgramsOwnWindowTakesThePressesAgainOnceTheWindowAboveIsGone) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    Screen host(u"host"_qs);
    host.show();
    hub.SetTop(&host);
    {
        Screen dialog(u"dialog"_qs);
        RunWith(stack, dialog, [&] {
            hub.Deliver(Press(2));
            Settle();
        });
        EXPECT_EQ(Keypads(dialog), std::vector<int>{2});
    }
    hub.Deliver(Press(3));
    Settle();
    EXPECT_EQ(Keypads(host), std::vector<int>{3}) << "nothing was below the dialog in the stack";
    EXPECT_EQ(hub.Top(), &host);
}

TEST(ResponderHub, AWindowThatTakesNoPressesLosesThem) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    QWidget plain;
    plain.setObjectName(u"plain"_qs);
    RunWith(stack, plain, [&] {
        hub.Deliver(Press(1));
        Settle();
    });
    EXPECT_EQ(hub.Waiting(), 0u);

    ResponderHub nobody;
    nobody.Deliver(Press(1));
    Settle();
    EXPECT_EQ(nobody.Waiting(), 0u);
}

namespace {

TEST(ResponderHub, TheRegisteredWindowTakesThePressesWhileItOrOneOfItsOwnIsActive) {
    ResponderHub hub;
    Screen page(u"page"_qs);
    Screen bar(u"bar"_qs);
    Screen beside(u"beside"_qs);
    page.show();
    bar.show();
    beside.show();
    hub.SetTop(&page);
    hub.SetWandWindow(
        &bar, [&](const QWindow* window) { return window == bar.windowHandle() || window == beside.windowHandle(); });
    struct Case {
        const char* name;
        Screen* active;
        Screen* takes;
    };
    for (const Case& c : {Case{"the page itself", &page, &page}, Case{"the bar", &bar, &bar},
                          Case{"a window the bar shows", &beside, &bar}}) {
        SCOPED_TRACE(c.name);
        c.active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.active));
        const std::size_t before = c.takes->Taken.size();
        hub.Deliver(Press(3));
        Settle();
        EXPECT_EQ(c.takes->Taken.size(), before + 1);
    }
}

}  // namespace

namespace {

/// Leaves the program with no active window, as when the teacher has gone to another program.
void ActivateNothing() {
    auto gone = std::make_unique<QWidget>();
    gone->show();
    gone->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(gone.get()));
    gone.reset();
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
}

TEST(ResponderHub, AWindowOnTheStackTakesThePressesBeforeTheRegisteredOneWhereverTheFocusIs) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    Screen page(u"page"_qs);
    Screen bar(u"bar"_qs);
    page.show();
    bar.show();
    hub.SetTop(&page);
    hub.SetWandWindow(&bar, [&](const QWindow* window) { return window == bar.windowHandle(); });
    // The bar's own menu, standing over it.
    Screen menu(u"menu"_qs);
    menu.setParent(&bar, Qt::Window);
    RunWith(stack, menu, [&] {
        const std::function<void()> focus[] = {[&] { ActivateNothing(); },
                                               [&] {
                                                   bar.activateWindow();
                                                   ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
                                               },
                                               [&] {
                                                   menu.activateWindow();
                                                   ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
                                               }};
        for (const auto& giveFocus : focus) {
            giveFocus();
            hub.Deliver(Press(int(menu.Taken.size()) + 1));
            Settle();
        }
    });
    EXPECT_EQ(Keypads(menu), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(bar.Taken.empty()) << "the bar was handed presses beneath its own menu";

    // Once the menu has gone, the bar takes them again while nothing of the program is active.
    ActivateNothing();
    hub.Deliver(Press(4));
    Settle();
    EXPECT_EQ(Keypads(bar), std::vector<int>{4});
}

TEST(ResponderHub, NoWindowThatHasClosedTakesAPressFromTheOneOnShow) {
    ResponderHub hub;
    WindowStack stack(HubHooks(hub));
    Screen host(u"host"_qs);
    host.show();
    hub.SetTop(&host);
    // A dialog that has left the stack but is not destroyed yet.
    Screen dialog(u"dialog"_qs);
    RunWith(stack, dialog, [] {});
    hub.Deliver(Press(1));
    Settle();
    EXPECT_EQ(Keypads(host), std::vector<int>{1});
    EXPECT_EQ(hub.Top(), &host);

    // A registered window that has closed, while nothing of the program is active.
    Screen bar(u"bar"_qs);
    bar.show();
    hub.SetWandWindow(&bar);
    bar.close();
    ActivateNothing();
    hub.Deliver(Press(2));
    Settle();
    EXPECT_EQ(Keypads(host), (std::vector<int>{1, 2}));
    EXPECT_TRUE(bar.Taken.empty());
}

}  // namespace
