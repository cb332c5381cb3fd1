#include "responders/responder_hub.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "common/debug_log.h"
#include "platform/widgets/window_stack.h"
#include "responders/button_maps.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_settings.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "responders/ui/wand_picture.h"
#include "support/debug_log_file.h"
#include "support/modal_script.h"
#include "support/press_log.h"
#include "support/press_recorder.h"

namespace {

/// A screen that notes the presses it is given, and what it may do inside the first one.
class Screen : public QWidget, public PressTarget {
public:
    explicit Screen(const QString& name) { setObjectName(name); }

    PressResult TakePress(const AnswerPress& press) override {
        Taken.push_back(press);
        if (OnPress)
            std::exchange(OnPress, {})();
        return PressResult::Acted();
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
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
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

// Only a receiver's remote tells detection that a receiver answers in this run: a class at one keyboard, or on the
// on-screen remote, is still asked to press a key on a remote.
TEST(ResponderHub, OnlyAReceiversPressIsInputSeen) {
    for (const PressSource source : {PressSource::Keyboard, PressSource::Mouse, PressSource::OnScreenRemote}) {
        ResponderHub hub;
        WindowStack stack;
        const StackTopWindows onTop(hub, stack);
        Screen board(u"board"_qs);
        RunWith(stack, board, [&] {
            hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter, .Source = source});
            EXPECT_TRUE(QTest::qWaitFor([&] { return !board.Taken.empty(); }));
            hub.Deliver({.Port = 1, .Keypad = 0, .Key = ResponderKey::Key1, .Source = source});
            EXPECT_TRUE(QTest::qWaitFor([&] { return board.Taken.size() == 2; }));
        });
        EXPECT_EQ(board.Taken.size(), 2U) << int(source);
        EXPECT_FALSE(hub.InputSeen()) << int(source);
    }
}

TEST(ResponderHub, HoldsPressesWhileANestedLoopRunsAndDeliversThemAfter) {
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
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
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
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
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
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

// A press that comes as the window on top closes, before its loop has returned, is the one's beneath: there is no
// moment with no window to take it.
TEST(ResponderHub, APressAsTheWindowOnTopClosesWaitsForTheOneBeneath) {
    const DebugLogFile log;
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
    Screen board(u"board"_qs);
    Screen menu(u"menu"_qs);
    RunWith(stack, board, [&] {
        RunWith(stack, menu, [&] {
            menu.hide();
            hub.Deliver(Press(5));
            Settle(100);
        });
        EXPECT_TRUE(HandedOn(hub));
    });
    EXPECT_EQ(Keypads(board), std::vector<int>{5});
    EXPECT_FALSE(log.Text().contains(u"Dropped"_qs)) << log.Text().toStdString();
}

TEST(ResponderHub, DropsWhatWasQueuedForAnotherWindowWhenOneOpens) {
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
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
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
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
        // Work that the stack holds on its top, such as printing, which goes on in this loop while its progress
        // window shows: the board beneath takes neither presses nor clicks until it is done.
        QDialog progress(&board);
        progress.setObjectName(u"frmProgress"_qs);
        progress.setModal(true);
        stack.Hold(progress, [&] {
            progress.show();
            hub.Deliver(Press(5));
            Settle();
            EXPECT_EQ(board.Taken.size(), 1u) << "given beneath the held work";
            EXPECT_TRUE(WindowStack::IsCovered(board));
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "modal beside the stack";
            progress.hide();
        });
        EXPECT_FALSE(WindowStack::IsCovered(board));
        EXPECT_TRUE(progress.isModal()) << "the window is not given back as it asked to be";
        Settle();
        hub.Deliver(Press(3));
        hub.Lock();
        hub.Deliver(Press(4));
        Settle();
        EXPECT_EQ(board.Taken.size(), 3u);
        hub.Unlock();
        Settle();
    });
    EXPECT_EQ(Keypads(board), (std::vector<int>{1, 2, 5, 4}));
}

// A question that held work asks, such as whether printing may shuffle, stands above it and takes the presses, the
// teacher's answer among them; the work's own window takes none.
TEST(ResponderHub, AWindowThatHeldWorkOpensTakesThePresses) {
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
    Screen board(u"board"_qs);
    Screen question(u"question"_qs);
    RunWith(stack, board, [&] {
        QDialog progress(&board);
        progress.setObjectName(u"frmProgress"_qs);
        progress.setModal(true);
        stack.Hold(progress, [&] {
            progress.show();
            RunWith(stack, question, [&] {
                EXPECT_FALSE(onTop.HeldOff());
                hub.Deliver(Press(9));
                Settle();
            });
            EXPECT_TRUE(onTop.HeldOff());
            progress.hide();
        });
        EXPECT_FALSE(onTop.HeldOff());
    });
    EXPECT_EQ(Keypads(question), std::vector<int>{9});
    EXPECT_TRUE(board.Taken.empty());
}

TEST(ResponderHub, TheProgramsOwnWindowTakesThePressesAgainOnceTheWindowAboveIsGone) {
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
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
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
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

// The window standing in for the program's own takes the presses wherever the keyboard is, the program's own window
// among them, and gives them back once it is hidden: the window system's hand-over of the keyboard plays no part.
TEST(ResponderHub, TheWindowStandingInTakesThePressesWhileItShowsWhereverTheKeyboardIs) {
    ResponderHub hub;
    Screen page(u"page"_qs);
    Screen bar(u"bar"_qs);
    Screen beside(u"beside"_qs);
    page.show();
    bar.show();
    beside.show();
    hub.SetTop(&page);
    hub.SetStandIn(&bar);
    for (Screen* active : {&page, &bar, &beside}) {
        SCOPED_TRACE(active->objectName().toStdString());
        active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(active));
        const std::size_t before = bar.Taken.size();
        hub.Deliver(Press(3));
        Settle();
        EXPECT_EQ(bar.Taken.size(), before + 1);
    }
    // A window closed with the keyboard leaves none active: the press does not wait for the next to have it.
    {
        auto closing = std::make_unique<Screen>(u"results"_qs);
        closing->show();
        closing->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(closing.get()));
    }
    hub.Deliver(Press(4));
    Settle();
    EXPECT_EQ(Keypads(bar), (std::vector<int>{3, 3, 3, 4}));
    bar.hide();
    hub.Deliver(Press(5));
    Settle();
    EXPECT_EQ(Keypads(page), std::vector<int>{5});
    EXPECT_TRUE(beside.Taken.empty());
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

TEST(ResponderHub, AWindowOnTheStackTakesThePressesBeforeTheOneStandingInWhereverTheFocusIs) {
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
    Screen page(u"page"_qs);
    Screen bar(u"bar"_qs);
    page.show();
    bar.show();
    hub.SetTop(&page);
    hub.SetStandIn(&bar);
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

    // Once the menu has gone, the bar takes them again, as soon as the stack has let the menu go.
    ActivateNothing();
    hub.Deliver(Press(4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.Taken.size() == 1; }, 5000));
    EXPECT_EQ(Keypads(bar), std::vector<int>{4});
}

TEST(ResponderHub, NoWindowThatHasClosedTakesAPressFromTheOneOnShow) {
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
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

    // A window standing in for the program's own that has closed, while nothing of the program is active.
    Screen bar(u"bar"_qs);
    bar.show();
    hub.SetStandIn(&bar);
    bar.close();
    ActivateNothing();
    hub.Deliver(Press(2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.Taken.size() == 2; }, 5000));
    EXPECT_EQ(Keypads(host), (std::vector<int>{1, 2}));
    EXPECT_TRUE(bar.Taken.empty());
}

}  // namespace

namespace {

/// What the hub told of each press that left its queue.
struct Account {
    AnswerPress Press;
    QString Window;
    PressOutcome Outcome;
    QString Reason;
};

class Accounts {
public:
    explicit Accounts(ResponderHub& hub) {
        QObject::connect(
            &hub, &ResponderHub::Accounted, &hub,
            [this](const AnswerPress& press, const QString& window, PressOutcome outcome, const QString& reason) {
                List.push_back({press, window, outcome, reason});
            });
    }
    std::vector<Account> List;
};

/// A main window that shows one page at a time and passes its presses on to it, as the program's does.
class Host : public Screen {
public:
    Host() : Screen(u"frmMain"_qs) {}
    QObject* PassesPressesTo() const override { return Page; }
    QObject* Page = nullptr;
};

/// Shows `page` in `host`, which takes the hub's presses as the program's own window.
void ShowPageIn(Host& host, QWidget& page, ResponderHub& hub) {
    page.setParent(&host);
    host.Page = &page;
    host.show();
    hub.SetTop(&host);
}

/// A screen that refuses the students' keys, and is not ready while it moves.
class Page : public Screen {
public:
    using Screen::Screen;
    PressResult TakePress(const AnswerPress& press) override {
        std::ignore = Screen::TakePress(press);
        if (press.Keypad != 0)
            return PressResult::Refused(u"a student's key"_qs);
        return PressResult::Acted();
    }
    bool ReadyForPresses() const override { return !Moving; }
    bool Moving = false;
};

/// A page that Right turns to the next, as a menu of pages does.
class TurningPage : public Page {
public:
    using Page::Page;
    PressResult TakePress(const AnswerPress& press) override {
        if (press.Key == ResponderKey::Right)
            ++turned;
        return Page::TakePress(press);
    }
    int Moment() const override { return turned; }
    int turned = 0;
};

}  // namespace

// The page shown in the main window is the target, not the window around it; what it refuses is told with the reason,
// and a page that takes no presses loses them with a reason too.
TEST(ResponderHub, GivesThePressToThePageShownAndAccountsForEach) {
    ResponderHub hub;
    Accounts accounts(hub);
    Host host;
    Page page(u"frmSetUp"_qs);
    page.setParent(&host);
    host.Page = &page;
    host.show();
    hub.SetTop(&host);
    hub.Deliver(Press(0, ResponderKey::Right));
    hub.Deliver(Press(7));
    Settle();
    EXPECT_TRUE(host.Taken.empty()) << "the main window was handed its page's press";
    EXPECT_EQ(Keypads(page), (std::vector<int>{0, 7}));
    ASSERT_EQ(accounts.List.size(), 2u);
    EXPECT_EQ(accounts.List[0].Window, u"frmSetUp"_qs);
    EXPECT_EQ(accounts.List[0].Outcome, PressOutcome::Acted);
    EXPECT_EQ(accounts.List[1].Outcome, PressOutcome::Refused);
    EXPECT_EQ(accounts.List[1].Reason, u"a student's key"_qs);

    QWidget login(&host);
    login.setObjectName(u"frmLogin"_qs);
    host.Page = &login;
    login.show();
    hub.Deliver(Press(0));
    Settle();
    ASSERT_EQ(accounts.List.size(), 3u);
    EXPECT_EQ(accounts.List[2].Outcome, PressOutcome::Refused);
    EXPECT_EQ(accounts.List[2].Reason, u"frmLogin takes no presses"_qs);
    EXPECT_EQ(hub.Waiting(), 0u);
}

// A page that slides in keeps the teacher's first key for when it stands, rather than losing it.
TEST(ResponderHub, KeepsPressesForAPageThatIsNotReadyYet) {
    ResponderHub hub;
    Host host;
    Page page(u"frmSetUp"_qs);
    page.setParent(&host);
    host.Page = &page;
    host.show();
    hub.SetTop(&host);
    page.Moving = true;
    hub.Deliver(Press(0, ResponderKey::Right));
    Settle();
    EXPECT_TRUE(page.Taken.empty());
    EXPECT_EQ(hub.Waiting(), 1u);
    page.Moving = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.Taken.size() == 1; }, 2000));
    EXPECT_EQ(hub.Waiting(), 0u);
}

// A window that passes its presses on may hold them for the page it names, as the main window does while the page
// fades in: the page is given them once the window is ready, not before.
TEST(ResponderHub, KeepsPressesWhileTheWindowThatPassesThemOnIsNotReady) {
    ResponderHub hub;
    class FadingHost : public Host {
    public:
        bool ReadyForPresses() const override { return !Fading; }
        bool Fading = true;
    } host;
    Page page(u"frmMainMenu"_qs);
    page.setParent(&host);
    host.Page = &page;
    host.show();
    hub.SetTop(&host);
    hub.Deliver(Press(0, ResponderKey::Enter));
    Settle();
    EXPECT_TRUE(page.Taken.empty());
    EXPECT_EQ(hub.Waiting(), 1u);
    host.Fading = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.Taken.size() == 1; }, 2000));
    EXPECT_TRUE(host.Taken.empty());
}

// Two quick presses on a page that the first turns, as two Rights on a page of tiles: the second was pressed before the
// page it would act on was on show, and is dropped with why. A press made once it showed is the new page's, and a
// burst on a page that stays goes through whole.
TEST(ResponderHub, APressMadeBeforeWhatItWouldActOnShowedIsDropped) {
    quint32 now = 100;
    ResponderHub hub([&now] { return now; });
    Accounts accounts(hub);
    Host host;
    TurningPage page(u"frmActivities"_qs);
    ShowPageIn(host, page, hub);
    const auto pressed = [&hub](ResponderKey key, quint32 at) {
        hub.Deliver({.Keypad = 0, .Key = key, .Time = at, .Source = PressSource::Keyboard});
    };
    pressed(ResponderKey::Down, 96);
    pressed(ResponderKey::Down, 97);
    pressed(ResponderKey::Right, 98);
    pressed(ResponderKey::Right, 99);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == 4; }, 2000));
    ASSERT_EQ(page.Taken.size(), 3u) << "the bursts' Downs and the first Right";
    EXPECT_EQ(page.turned, 1);
    EXPECT_EQ(accounts.List[3].Outcome, PressOutcome::Refused);
    EXPECT_EQ(accounts.List[3].Reason, u"it was pressed before what frmActivities shows now was on show"_qs);
    // Later than a repeat of the key that turned the page could be (another test tells of that).
    now = 1000;
    pressed(ResponderKey::Right, 950);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == 5; }, 2000));
    EXPECT_EQ(page.turned, 2) << "pressed once the page showed";
    // Two records of one read from the receiver carry the same time, which the clock still reads as the new page shows:
    // the second was waiting when the first turned the page. With the clock standing, a press given once the page
    // showed is still the new page's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub.AtRest(); }, 2000));
    now = 2000;
    pressed(ResponderKey::Right, 2000);
    pressed(ResponderKey::Down, 2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == 7; }, 2000));
    EXPECT_EQ(page.turned, 3);
    EXPECT_EQ(accounts.List[6].Outcome, PressOutcome::Refused);
    EXPECT_EQ(accounts.List[6].Reason, u"it was pressed before what frmActivities shows now was on show"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub.AtRest(); }, 2000));
    pressed(ResponderKey::Down, 2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == 8; }, 2000));
    EXPECT_EQ(accounts.List[7].Outcome, PressOutcome::Acted);
}

// A key that turned the page, pressed again too soon for anyone to have read the new page, was a double press or a
// bounce meant for the page before: dropped, with why. Another key, or the same key of another remote, is the new
// page's, and so is the same key once the page could be read.
TEST(ResponderHub, TheKeyThatTurnedThePageAgainTooSoonAfterIsDroppedAndAnotherKeyActs) {
    quint32 now = 1000;
    ResponderHub hub([&now] { return now; });
    Accounts accounts(hub);
    Host host;
    TurningPage page(u"frmActivities"_qs);
    ShowPageIn(host, page, hub);
    // Each press once what the one before did has been drawn, as in the room: the hub's clock stands at the press.
    const auto pressed = [&](AnswerPress press) {
        now = press.Time;
        const size_t before = accounts.List.size();
        hub.Deliver(press);
        EXPECT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == before + 1 && hub.AtRest(); }, 2000));
        return accounts.List.back();
    };
    const AnswerPress right{.Port = 1, .Keypad = 0, .Key = ResponderKey::Right, .Source = PressSource::Responder};
    const auto at = [](AnswerPress press, quint32 time) {
        press.Time = time;
        return press;
    };
    struct Case {
        const char* What;
        AnswerPress Press;
        bool Acts;
    };
    AnswerPress enter = right;
    enter.Key = ResponderKey::Enter;
    AnswerPress keyboard = right;
    keyboard.Port = 0;
    keyboard.Source = PressSource::Keyboard;
    AnswerPress student = right;
    student.Keypad = 5;
    const Case cases[] = {
        {"the same key at once", right, false},
        {"the same key 60 ms after", at(right, 60), false},
        {"the same key 249 ms after", at(right, 249), false},
        {"the same key 250 ms after", at(right, 250), true},
        {"another key 60 ms after", at(enter, 60), true},
        {"the keyboard's 60 ms after the remote's", at(keyboard, 60), true},
        {"a student's 60 ms after the teacher's", at(student, 60), true},
    };
    quint32 turnedAt = 10'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_EQ(pressed(at(right, turnedAt)).Outcome, PressOutcome::Acted);
        const int turned = page.turned;
        const size_t taken = page.Taken.size();
        const Account account = pressed(at(c.Press, turnedAt + c.Press.Time));
        EXPECT_EQ(page.Taken.size(), taken + (c.Acts ? 1 : 0)) << "given to the page";
        if (!c.Acts) {
            EXPECT_EQ(account.Outcome, PressOutcome::Refused);
            EXPECT_EQ(page.turned, turned);
            EXPECT_EQ(account.Reason,
                      u"it came %1 ms after the same key turned frmActivities to what it shows now, too "
                      u"soon to be meant for that: it was meant for what stood before"_qs.arg(c.Press.Time));
        }
        turnedAt += 10'000;
    }
    // A key that turned nothing is no page's turn: Down twice at once both act. Nor is the same key a repeat once
    // another of that remote came between, read from the new page.
    const size_t taken = page.Taken.size();
    AnswerPress down = right;
    down.Key = ResponderKey::Down;
    EXPECT_EQ(pressed(at(down, turnedAt)).Outcome, PressOutcome::Acted);
    EXPECT_EQ(pressed(at(down, turnedAt + 20)).Outcome, PressOutcome::Acted);
    EXPECT_EQ(pressed(at(right, turnedAt + 40)).Outcome, PressOutcome::Acted);
    EXPECT_EQ(pressed(at(down, turnedAt + 60)).Outcome, PressOutcome::Acted);
    EXPECT_EQ(pressed(at(right, turnedAt + 80)).Outcome, PressOutcome::Acted);
    EXPECT_EQ(page.Taken.size(), taken + 5);
}

// Whatever window of the teacher's stands over a game whose class goes on answering, a student's press is the game's,
// as the game says; the teacher's remote and the keyboard work the window. Over a page that takes no students' presses
// the window on top has them, as before.
TEST(ResponderHub, AStudentsPressUnderAnyWindowOfTheTeachersIsTheGamesBeneath) {
    ResponderHub hub;
    hub.SetTeacherKeypad(3);
    Accounts accounts(hub);
    WindowStack stack;
    class Game : public Page, public StudentPressesBeneath {
    public:
        using Page::Page;
        PressResult TakeStudentPress(const AnswerPress& press) override {
            Answers.push_back(press.Keypad);
            return press.Keypad == 9 ? PressResult::Refused(u"the class is locked"_qs) : PressResult::Held(u"read"_qs);
        }
        std::vector<int> Answers;
    };
    Host host;
    Game game(u"frmGame"_qs);
    game.setParent(&host);
    host.Page = &game;
    host.show();
    const StackTopWindows onTop(hub, stack, &host);
    Screen options(u"frmOptions"_qs);  // a window with no thought of the class beneath
    RunWith(stack, options, [&] {
        hub.Deliver(Press(5));
        hub.Deliver(Press(9));
        hub.Deliver(Press(3, ResponderKey::Enter));
        hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter, .Source = PressSource::Keyboard});
        ASSERT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == 4; }, 2000));
    });
    EXPECT_EQ(game.Answers, (std::vector<int>{5, 9}));
    EXPECT_EQ(Keypads(options), (std::vector<int>{3, 0}));
    EXPECT_EQ(accounts.List[0].Outcome, PressOutcome::Held) << "held by the game is told held, as the game holds it";
    EXPECT_EQ(accounts.List[1].Reason, u"the class is locked"_qs);

    host.Page = nullptr;
    Screen menu(u"frmMainMenu"_qs);
    menu.setParent(&host);
    host.Page = &menu;
    Screen box(u"frmMsgBox"_qs);
    RunWith(stack, box, [&] {
        hub.Deliver(Press(5));
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.Taken.size() == 1; }, 2000));
    });
    EXPECT_EQ(game.Answers.size(), 2u);
}

// Presses dropped from the queue, as when a window opens or the hub is locked, are told with the reason.
TEST(ResponderHub, TellsWhyQueuedPressesWereDropped) {
    ResponderHub hub;
    Accounts accounts(hub);
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
    Screen board(u"board"_qs);
    Screen menu(u"frmQMenu"_qs);
    RunWith(stack, board, [&] {
        hub.Deliver(Press(8));
        RunWith(stack, menu, [&] { Settle(); });
        hub.Deliver(Press(9));
        const ResponderHub::Locked locked(hub, u"the race"_qs, &board);
        Settle();
    });
    ASSERT_EQ(accounts.List.size(), 2u);
    EXPECT_EQ(accounts.List[0].Reason, u"frmQMenu opened"_qs);
    EXPECT_EQ(accounts.List[1].Reason, u"the responders were locked by the race"_qs);
    for (const Account& account : accounts.List)
        EXPECT_EQ(account.Outcome, PressOutcome::Refused);
}

// While a window of another program stands in place of the board, as the desktop's volume controls do while the
// program waits for them, the teacher works that window: his keys pressed meanwhile, from his remote or the keyboard,
// are dropped as the board comes back, with why, and so is his key that still waited behind the one that opened it. A
// student's answer is kept for the question that stood meanwhile, whenever it came.
TEST(ResponderHub, TheTeachersKeysPressedWhileAnotherProgramStoodInPlaceOfTheWindowAreDropped) {
    ResponderHub hub;
    Accounts accounts(hub);
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
    Screen board(u"frmRacingGame"_qs);
    bool heldMeanwhile = false;
    board.OnPress = [&] {
        const ResponderHub::StandingAside aside(u"the volume controls"_qs, board.objectName());
        board.hide();
        QEventLoop wait;
        QTimer::singleShot(0, [&] {
            heldMeanwhile = hub.StandsAside() && hub.PressesAhead();
            hub.Deliver(Press(2));
            hub.Deliver(Press(0, ResponderKey::Right));
            hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter, .Time = 7, .Source = PressSource::Keyboard});
            hub.Deliver(Press(3));
            QTimer::singleShot(20, &wait, &QEventLoop::quit);
        });
        wait.exec();
        board.show();
    };
    RunWith(stack, board, [&] {
        // Read together from the receiver: the key that opens the other program's window, and two behind it.
        hub.Deliver(Press(0, ResponderKey::Key5));
        hub.Deliver(Press(4));
        hub.Deliver(Press(0, ResponderKey::Up));
        ASSERT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == 7; }, 2000));
        EXPECT_FALSE(hub.StandsAside());
        hub.Deliver(Press(0, ResponderKey::Right));
        ASSERT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == 8; }, 2000));
    });
    EXPECT_TRUE(heldMeanwhile) << "nothing is given while the other program's window stands";
    EXPECT_EQ(Keypads(board), (std::vector<int>{0, 4, 2, 3, 0}))
        << "the 5, the class's answers, the Right pressed after";
    std::vector<std::pair<ResponderKey, QString>> dropped;
    for (const Account& account : accounts.List)
        if (account.Outcome == PressOutcome::Refused)
            dropped.emplace_back(account.Press.Key, account.Reason);
    const QString stood = u"it was pressed while the volume controls stood in place of frmRacingGame"_qs;
    EXPECT_EQ(dropped, (std::vector<std::pair<ResponderKey, QString>>{
                           {ResponderKey::Up,
                            u"it still waited as the volume controls came in place of frmRacingGame: it was meant "
                            u"for what stood before"_qs},
                           {ResponderKey::Right, stood},
                           {ResponderKey::Enter, stood}}));
}

// The on-screen remote stays in sight while another program's window stands in place of the board, but the toolkit
// holds back the clicks on it until the program takes input again, once that window has gone. They take the rule of
// the remote's keys all the same: the teacher's is dropped, a student's answer kept. His click once he can have seen
// the board again is his.
TEST(ResponderHub, ClicksOnTheOnScreenRemoteWhileAnotherProgramStoodTakeTheRuleOfTheRemotesKeys) {
    quint32 now = 1000;
    ResponderHub hub([&now] { return now; });
    Accounts accounts(hub);
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
    const QTemporaryDir folder;
    ResponderSettings settings(QDir(folder.path()).filePath(u"QUOVLET.INI"_qs));
    settings.SetKind(ResponderKind::LargeWand);
    OnScreenRemote remote(
        hub, settings, [] { return nullptr; }, nullptr);
    remote.ShowRemote();
    WandPicture& wand = remote.Wand();
    // A click on the key of the remote numbered `keypad`, as the toolkit gives it once it takes input again.
    const auto clickHeldBack = [&wand](int keypad, ResponderKey key) {
        QMetaObject::invokeMethod(
            &wand, [&wand, keypad] { wand.ShowRemote(keypad); }, Qt::QueuedConnection);
        for (const WandButton& button : LargeWandButtons()) {
            if (button.Key != key)
                continue;
            const QPointF at((button.Left + button.Right) / 2.0, (button.Top + button.Bottom) / 2.0);
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    &wand,
                    new QMouseEvent(type, at, wand.mapToGlobal(at), Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        }
    };
    Screen board(u"frmRacingGame"_qs);
    board.OnPress = [&] {
        const ResponderHub::StandingAside aside(u"the volume controls"_qs, board.objectName());
        board.hide();
        QEventLoop wait;
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        clickHeldBack(0, ResponderKey::Right);
        clickHeldBack(3, ResponderKey::Key2);
        board.show();
    };
    RunWith(stack, board, [&] {
        hub.Deliver(Press(0, ResponderKey::Key5));
        ASSERT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == 3; }, 2000));
        now += ResponderHub::kTurnRepeatMilliseconds;
        clickHeldBack(0, ResponderKey::Right);
        ASSERT_TRUE(QTest::qWaitFor([&] { return accounts.List.size() == 4; }, 2000));
    });
    ASSERT_EQ(board.Taken.size(), 3u);
    EXPECT_EQ(board.Taken[2].Key, ResponderKey::Right) << "the teacher's click once the board was back";
    EXPECT_EQ(board.Taken[1].Keypad, 3);
    EXPECT_EQ(board.Taken[1].Key, ResponderKey::Key2);
    EXPECT_EQ(board.Taken[1].Source, PressSource::OnScreenRemote);
    const auto dropped = std::ranges::find(accounts.List, PressOutcome::Refused, &Account::Outcome);
    ASSERT_NE(dropped, accounts.List.end());
    EXPECT_EQ(dropped->Press.Key, ResponderKey::Right);
    EXPECT_EQ(dropped->Press.Source, PressSource::OnScreenRemote);
    EXPECT_EQ(dropped->Reason, u"it was pressed while the volume controls stood in place of frmRacingGame"_qs);
}

// Where the window system stamps its input as it is made, the stamp tells what the toolkit held back while another
// program's window stood in place of the program's: made before its end, it is dropped however late it comes; made
// after, it is taken however soon. The server's clock starts again after about 49 days, and an event that none stamped
// was not held back. Where the clock gives no time, what comes is told by when it comes, as without one.
TEST(ResponderHub, TheWindowSystemsStampTellsTheInputThatTheToolkitHeldBackWhateverTimeItComes) {
    quint32 now = 1000;
    ResponderHub hub([&now] { return now; });
    std::optional<quint32> server;
    hub.UseInputClock([&server] { return server; });
    struct Case {
        std::optional<quint32> EndedAt;
        quint64 MadeAt;
        quint32 ComesAfter;
        bool Dropped;
    };
    constexpr quint32 kLate = 60'000;
    constexpr quint32 kSoon = 10;
    constexpr quint32 kWrapsSoon = 0xFFFF'FF00;
    const Case cases[] = {
        {90'000, 89'990, kLate, true},
        {90'000, 90'010, kSoon, false},
        {90'000, 90'000, kSoon, false},
        {90'000, 0, kSoon, false},
        {kWrapsSoon, kWrapsSoon - 100, kLate, true},
        {kWrapsSoon, 0x10, kSoon, false},
        {std::nullopt, 89'990, kSoon, true},
        {std::nullopt, 89'990, ResponderHub::kTurnRepeatMilliseconds, false},
    };
    const QString stood = u"it was pressed while the volume controls stood in place of frmGame"_qs;
    for (const Case& test : cases) {
        server = test.EndedAt;
        { const ResponderHub::StandingAside aside(u"the volume controls"_qs, u"frmGame"_qs); }
        now += test.ComesAfter;
        EXPECT_EQ(hub.HeldBackByTheToolkit(test.MadeAt), test.Dropped ? stood : QString())
            << "made at " << test.MadeAt << ", the end at " << test.EndedAt.value_or(0) << ", given " << test.ComesAfter
            << " ms after it";
    }
}

// A lock is owned: it ends with its owner, and one that stands at rest with no window showing it breaks a rule, as a
// hold kept at rest does.
TEST(ResponderHub, ALockEndsWithItsOwnerAndOneThatNoWindowShowsIsReported) {
    ResponderHub hub;
    Screen board(u"board"_qs);
    board.show();
    hub.SetTop(&board);
    {
        std::optional<ResponderHub::Locked> shown(std::in_place, hub, u"the race"_qs, &board);
        hub.Deliver(Press(1));
        Settle();
        EXPECT_TRUE(board.Taken.empty());
        EXPECT_TRUE(hub.IsLocked());
        EXPECT_EQ(hub.LockOwners(), QStringList{u"the race"_qs});
        EXPECT_TRUE(hub.BrokenRules().isEmpty()) << hub.BrokenRules().join(u'\n').toStdString();
        // Moved into a member, it is still the one lock.
        std::optional<ResponderHub::Locked> kept(std::move(*shown));
        shown.reset();
        EXPECT_TRUE(hub.IsLocked());
        board.hide();
        EXPECT_THAT(hub.BrokenRules().join(u'\n').toStdString(),
                    testing::HasSubstr("lock of the race stands while board that showed it has gone"));
        board.show();
    }
    EXPECT_FALSE(hub.IsLocked());
    EXPECT_TRUE(hub.BrokenRules().isEmpty());
    {
        const ResponderHub::Locked unseen(hub, u"the guide"_qs);
        const ResponderHub::Hold hold(hub);
        const QStringList broken = hub.BrokenRules();
        EXPECT_EQ(broken.size(), 2) << broken.join(u'\n').toStdString();
    }
    hub.Deliver(Press(2));
    Settle();
    EXPECT_EQ(Keypads(board), std::vector<int>{2});
}

// The first window of the stack shields its owner; while it is hidden without closing, the owner takes no presses.
TEST(ResponderHub, GivesNoPressToAWindowThatAStackedOneCovers) {
    ResponderHub hub;
    Accounts accounts(hub);
    WindowStack stack;
    const StackTopWindows onTop(hub, stack);
    Screen host(u"frmMain"_qs);
    host.show();
    hub.SetTop(&host);
    Screen side(u"side"_qs);
    side.setParent(&host, Qt::Window);
    ExpectModal(u"side"_qs, [&](QWidget& shown) {
        // Minimised, say: it stays on the stack and its owner stays shielded.
        shown.showMinimized();
        hub.Deliver(Press(0));
        Settle();
        EXPECT_FALSE(hub.BrokenRules().isEmpty());
        shown.close();
    });
    stack.Run(side, WindowStack::Beneath::Disable);
    EXPECT_TRUE(host.Taken.empty());
    ASSERT_EQ(accounts.List.size(), 1u);
    EXPECT_EQ(accounts.List[0].Reason, u"frmMain is covered by another window"_qs);
}

namespace {

/// A window that its opener asks first, as a statistics window is asked by the bar: it hands the presses that are not
/// its own back to the opener.
class HandsBack : public PressTarget {
public:
    explicit HandsBack(PressTarget& opener) : opener_(opener) {}
    PressResult TakePress(const AnswerPress& press) override { return PassOn(opener_, press); }

private:
    PressTarget& opener_;
};

/// Asks its window first; given the press back, it closes that window.
class Opener : public PressTarget {
public:
    PressResult TakePress(const AnswerPress& press) override {
        if (std::exchange(asking_, true)) {
            Close();
            return PressResult::Acted();
        }
        PressResult result = PassOn(*window_, press);
        asking_ = false;
        return result;
    }
    void Open() { window_ = new (storage_) HandsBack(*this); }

private:
    void Close() {
        window_->~HandsBack();
        // What the window held is gone: anything that still reads or writes it is found at once.
        std::memset(storage_, 0xA5, sizeof storage_);
        window_ = nullptr;
    }

    alignas(HandsBack) unsigned char storage_[sizeof(HandsBack)];
    HandsBack* window_ = nullptr;
    bool asking_ = false;
};

// A press that a window hands back to its opener, which closes the window on it, leaves nothing of the window to be
// touched on the way back: the window's going was what the press did.
TEST(PressTarget, APressHandedBackToTheOpenerMayCloseTheWindowThatPassedIt) {
    Opener opener;
    opener.Open();
    EXPECT_EQ(opener.TakePress(Press(0, ResponderKey::Question)), PressResult::Acted());
}

/// A window that passes every press on to its page, as a results window passes the bar's keys to the bar.
class PassingWindow : public QWidget, public PressTarget {
public:
    explicit PassingWindow(PressTarget& inner) : inner_(inner) { setObjectName(u"frmResults"_qs); }
    PressResult TakePress(const AnswerPress& press) override { return PassOn(inner_, press); }

private:
    PressTarget& inner_;
};

}  // namespace

// A reader of the log tells what became of each press: refused with its reason, and by which window when the one given
// it passed it on.
TEST(ResponderHub, TheLogNamesTheWindowThatRefusedAPressPassedOn) {
    QTemporaryDir folder;
    StartDebugLog(folder.path());
    ResponderHub hub;
    Host host;
    Page page(u"frmSetUp"_qs);
    page.setParent(&host);
    host.Page = &page;
    host.show();
    hub.SetTop(&host);
    hub.Deliver(Press(0, ResponderKey::Enter));
    hub.Deliver(Press(7));
    // A key of the keyboard that no responder key stands for is named as the keyboard names it.
    hub.Deliver({.Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = 'Q'});
    // Space, which a window reads as Enter, is named as it was pressed.
    hub.Deliver({.Key = ResponderKey::Enter, .Source = PressSource::Keyboard, .VirtualKey = ' '});
    Settle();
    host.Page = nullptr;
    PassingWindow results(page);
    results.show();
    hub.SetTop(&results);
    hub.Deliver(Press(9));
    Settle();
    ASSERT_EQ(page.Taken.size(), 5u);
    const QStringList logs = QDir(folder.filePath(u"logs"_qs)).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile file(folder.filePath(u"logs/"_qs + logs[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(file.readAll());
    // Each press is logged as it is given, as the receivers' log always said, and then with its key's name and what
    // became of it.
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Recieved Input: Wand = 0, Key = 382 to frmSetUp"));
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Acted Input: Wand = 0, Key = 382 (Enter) by frmSetUp"));
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Recieved Input: Wand = 0, Key = 0 (Q) to frmSetUp"));
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Acted Input: Wand = 0, Key = 0 (Q) by frmSetUp"));
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Acted Input: Wand = 0, Key = 382 (Space) by frmSetUp"));
    EXPECT_THAT(log.toStdString(),
                testing::HasSubstr("Refused Input: Wand = 7, Key = 321 (1) by frmSetUp, a student's key"));
    EXPECT_THAT(
        log.toStdString(),
        testing::HasSubstr("Refused Input: Wand = 9, Key = 321 (1) by frmResults to frmSetUp, a student's key"));
    EXPECT_EQ(log.count(u"Refused Input"_qs), 2) << "the teacher's Enter was acted on";
    EXPECT_EQ(log.count(u"Acted Input"_qs), 3);
}

// The random runs read the log back for every press the hub gave a window: each is told with its outcome, and an
// outcome names the window that took it. A press with none, and an outcome by no window, are told as faults.
TEST(PressLogTest, APressWithNoOutcomeAnOutcomeByNoWindowAndASecondOutcomeAreFaults) {
    const PressLog log;
    ResponderHub hub;
    PressRecorder recorder(hub);
    hub.Deliver({.Keypad = 3, .Key = ResponderKey::Key1, .Time = hub.PressTime()});
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_THAT(log.Faults(), testing::IsEmpty());
    const QStringList faults = PressLog::FaultsOf(
        u"10:00:00.000 Recieved Input: Wand = 3, Key = 321 to frmGame\r\n"
        "10:00:00.001 Recieved Input: Wand = 4, Key = 322 to frmGame\r\n"
        "10:00:00.002 Acted Input: Wand = 4, Key = 322 (2) by frmGame\r\n"
        "10:00:00.003 Acted Input: Wand = 7, Key = 391 (?) by \r\n"_qs);
    ASSERT_EQ(faults.size(), 2) << faults.join(u'\n').toStdString();
    EXPECT_THAT(faults[0].toStdString(), testing::StartsWith("An outcome that names no window"));
    EXPECT_THAT(faults[1].toStdString(), testing::HasSubstr("> 10:00:00.000 Recieved Input: Wand = 3, Key = 321"));

    // A game's word on a press is its outcome while the press is taken, and later for one that it held (each of the
    // game's commands that a key stands for and that waited) or whose handling opened a window; after an outcome that
    // decided it, it is a second one.
    const QStringList decided = PressLog::FaultsOf(
        u"10:00:01.000 Recieved Input: Wand = 3, Key = 321 to frmGame\r\n"
        "10:00:01.000 frmGame: the press of key 321 on keypad 3 acted at stage 3\r\n"
        "10:00:01.000 Acted Input: Wand = 3, Key = 321 (1) by frmGame\r\n"
        "10:00:01.100 Recieved Input: Wand = 5, Key = 382 to frmMsgBox\r\n"
        "10:00:01.100 Held Input: Wand = 5, Key = 382 (Enter) by frmMsgBox to frmGame, it waits\r\n"
        "10:00:01.200 Recieved Input: Wand = 0, Key = 385 to frmGame\r\n"
        "10:00:01.200 Acted Input: Wand = 0, Key = 385 (Close) by frmGame, which opened frmMsgBox\r\n"
        "10:00:01.300 frmGame: the press of key 385 on keypad 0 acted at stage 3\r\n"
        "10:00:01.300 frmGame: the press of key 382 on keypad 5 is refused: the question moved on while it waited\r\n"
        "10:00:01.350 Recieved Input: Wand = 0, Key = 0 to frmGame\r\n"
        "10:00:01.350 frmGame: the press of key 37 on keypad 0 waits behind others\r\n"
        "10:00:01.350 frmGame: the press of key 46 on keypad 0 waits behind others\r\n"
        "10:00:01.350 Held Input: Wand = 0, Key = 0 (Left) by frmGame, it waits behind presses\r\n"
        "10:00:01.360 frmGame: the press of key 37 on keypad 0 is refused: it does nothing at stage 1\r\n"
        "10:00:01.360 frmGame: the press of key 46 on keypad 0 is refused: it does nothing at stage 1\r\n"
        "10:00:01.400 Recieved Input: Wand = 6, Key = 382 to frmMsgBox\r\n"
        "10:00:01.400 Acted Input: Wand = 6, Key = 382 (Enter) by frmMsgBox to frmGame\r\n"
        "10:00:01.500 frmGame: the press of key 382 on keypad 6 is refused: the question moved on while it waited\r\n"_qs);
    ASSERT_EQ(decided.size(), 1) << decided.join(u'\n').toStdString();
    EXPECT_THAT(decided[0].toStdString(),
                testing::HasSubstr("> 10:00:01.500 frmGame: the press of key 382 on keypad 6"));
}
