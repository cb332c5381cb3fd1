#include "responders/ui/held_back_clicks.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>

#include "platform/widgets/window_system_clock.h"
#include "responders/button_maps.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_settings.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/wand_picture.h"
#include "support/debug_log_file.h"
#include "support/own_x_server.h"
#include "support/press_recorder.h"
#include "support/windows.h"

namespace {

/// The middle of the large wand's `key`, where a click presses it.
QPoint KeyOnWand(ResponderKey key) {
    for (const WandButton& button : LargeWandButtons())
        if (button.Key == key)
            return {(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
    return {};
}

/// A game's page that takes the keyboard's digits as presses, with a button that takes a click itself.
class Page : public QWidget, public PressTarget {
public:
    Page() {
        setObjectName(u"frmGame"_qs);
        close->setObjectName(u"btnClose"_qs);
        QObject::connect(close, &QPushButton::clicked, [this] { ++Closed; });
    }
    PressResult TakePress(const AnswerPress& press) override {
        Taken.push_back(press);
        return PressResult::Acted();
    }
    int KeyboardPresses() const override { return KeyboardDigits; }

    QPushButton* close = new QPushButton(u"Close"_qs, this);
    std::vector<AnswerPress> Taken;
    int Closed = 0;
};

/// A press and release of the mouse's left button at `at` on `receiver`, as the window system gives it, stamped
/// `stamp`.
void ClickStamped(QObject& receiver, QPointF at, QPointF global, quint64 stamp) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(&receiver, &event);
    }
}

}  // namespace

// The toolkit holds back the clicks and keys made on the program's windows while another program's window stands in
// place of one, and hands them over once the program takes input again: the teacher's, made on the place of a hidden
// page or on a window that the other program covered, were meant for that program. A page's button and list row, which
// take a click with no press between, a box of choices that the wheel steps, and a button's Alt key, which clicks it,
// do not act on them. A student's click on the on-screen remote is still his answer, and the teacher's click once he
// can have seen the page again is his.
TEST(HeldBackClicks, ThePagesControlsDoNotActOnTheTeachersClicksAndAltKeysThatTheToolkitHeldBack) {
    quint32 now = 1000;
    ResponderHub hub([&now] { return now; });
    PressRecorder game(hub, u"frmGame"_qs);
    const DebugLogFile log;
    QWidget page;
    page.setObjectName(u"frmGame"_qs);
    auto* close = new QPushButton(u"Close"_qs, &page);
    close->setObjectName(u"btnClose"_qs);
    auto* next = new QPushButton(u"&Next"_qs, &page);
    next->setObjectName(u"btnNext"_qs);
    next->move(100, 0);
    auto* rows = new QListWidget(&page);
    rows->setObjectName(u"lstActivities"_qs);
    rows->setGeometry(0, 40, 200, 120);
    rows->addItems({u"Solar System"_qs, u"Cells"_qs});
    auto* choices = new QComboBox(&page);
    choices->setObjectName(u"cboTimedMode"_qs);
    choices->addItems({u"User-Controlled"_qs, u"Timed"_qs});
    choices->move(0, 170);
    int closed = 0;
    int nexts = 0;
    int chosen = 0;
    QObject::connect(close, &QPushButton::clicked, [&closed] { ++closed; });
    QObject::connect(next, &QPushButton::clicked, [&nexts] { ++nexts; });
    QObject::connect(rows, &QListWidget::itemClicked, [&chosen] { ++chosen; });
    QObject::connect(rows, &QListWidget::itemDoubleClicked, [&chosen] { ++chosen; });
    const QTemporaryDir folder;
    ResponderSettings settings(QDir(folder.path()).filePath(u"QUOVLET.INI"_qs));
    settings.SetKind(ResponderKind::LargeWand);
    OnScreenRemote remote(
        hub, settings, [] { return nullptr; }, nullptr);
    remote.ShowRemote();
    // The page has the keyboard, as on the teacher's desktop, where the remote takes none.
    ShowWindow(page);
    next->setFocus();
    const HeldBackClicks heldBack(hub, remote);
    const KeyboardPresses keyboard(hub);

    { const ResponderHub::StandingAside aside(u"the volume controls"_qs, page.objectName()); }
    // As the window system hands them over to the windows.
    QWindow& shown = *page.windowHandle();
    const auto clickAt = [&shown](const QWidget& control, QPoint at, bool twice = false) {
        const QPoint place = control.mapTo(control.window(), at);
        QTest::mouseClick(&shown, Qt::LeftButton, {}, place);
        if (twice)
            QTest::mouseDClick(&shown, Qt::LeftButton, {}, place);
    };
    clickAt(*close, close->rect().center());
    clickAt(*rows->viewport(), rows->visualItemRect(rows->item(1)).center(), true);
    const QPoint onChoices = choices->geometry().center();
    QWheelEvent wheel(onChoices, page.mapToGlobal(onChoices), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    // As the toolkit gives what the window system sent, the way the test's own clicks come.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(&shown, &wheel);
    QTest::keyClick(&page, Qt::Key_N, Qt::AltModifier);
    remote.Wand().ShowRemote(3);
    QTest::mouseClick(remote.windowHandle(), Qt::LeftButton, {},
                      remote.Wand().mapTo(&remote, KeyOnWand(ResponderKey::Key2)));
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(nexts, 0);
    EXPECT_EQ(choices->currentIndex(), 0);
    EXPECT_EQ(page.focusWidget(), next) << "the teacher's select key would press what the click chose";
    ASSERT_EQ(game.Taken.size(), 1u) << "the student's answer";
    EXPECT_EQ(game.Taken[0].Keypad, 3);
    EXPECT_EQ(game.Taken[0].Key, ResponderKey::Key2);
    const std::string stood = "it was pressed while the volume controls stood in place of frmGame";
    const std::string onRows = "Dropped Input: a click on lstActivities by frmGame, " + stood;
    EXPECT_THAT(log.LinesWith({u"Dropped Input"_qs}),
                testing::ElementsAre("Dropped Input: a click on btnClose by frmGame, " + stood, onRows, onRows, onRows,
                                     "Dropped Input: a turn of the wheel on cboTimedMode by frmGame, " + stood,
                                     "Dropped Input: Alt+N on btnNext, " + stood))
        << "a click, then a double click, on the rows";

    now += ResponderHub::kTurnRepeatMilliseconds;
    // The offscreen platform gave the remote the keyboard with the click on it.
    ShowWindow(page);
    clickAt(*close, close->rect().center());
    EXPECT_EQ(closed, 1) << "the teacher's click once the page was back";
    QTest::keyClick(&page, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&nexts] { return nexts == 1; })) << "and his Alt key";
}

// Where the window system stamps its input as it is made, the stamp tells what the toolkit held back while another
// program's window stood in place of the page, however late the toolkit gives it: on a loaded machine, far past the
// moment that anyone reads the page back. The teacher's click on a page's button, his key of the keyboard and his
// click on the on-screen remote, made before the end, do nothing; a student's click on the remote is his answer; and
// what the teacher does once the page is back is his, however soon.
TEST(HeldBackClicks, TheWindowSystemsStampTellsWhatTheToolkitHeldBackHoweverLateItComes) {
    quint32 now = 1000;
    ResponderHub hub([&now] { return now; });
    quint32 server = 90'000;
    hub.UseInputClock([&server] { return std::optional(server); });
    const DebugLogFile log;
    Page page;
    hub.SetTop(&page);
    const QTemporaryDir folder;
    ResponderSettings settings(QDir(folder.path()).filePath(u"QUOVLET.INI"_qs));
    settings.SetKind(ResponderKind::LargeWand);
    OnScreenRemote remote(
        hub, settings, [] { return nullptr; }, nullptr);
    remote.ShowRemote();
    ShowWindow(page);
    page.close->setFocus();
    const HeldBackClicks heldBack(hub, remote);
    const KeyboardPresses keyboard(hub);
    const auto clickClose = [&page](quint64 stamp) {
        const QPointF at = page.close->geometry().center();
        ClickStamped(*page.windowHandle(), at, page.mapToGlobal(at), stamp);
    };
    const auto typeDigit = [&page](quint64 stamp) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_2, Qt::NoModifier, u"2"_qs);
            event.setTimestamp(stamp);
            QSpontaneKeyEvent::setSpontaneous(&event);
            qApp->notify(page.close, &event);
        }
    };
    WandPicture& wand = remote.Wand();
    const auto clickRemote = [&wand](int keypad, quint64 stamp) {
        wand.ShowRemote(keypad);
        const QPointF at = KeyOnWand(ResponderKey::Key3);
        ClickStamped(wand, at, wand.mapToGlobal(at), stamp);
    };

    { const ResponderHub::StandingAside aside(u"the volume controls"_qs, page.objectName()); }
    now += 60'000;
    clickClose(89'990);
    typeDigit(89'991);
    clickRemote(0, 89'992);
    clickRemote(4, 89'993);
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_EQ(page.Closed, 0);
    ASSERT_EQ(page.Taken.size(), 1u) << "the student's answer";
    EXPECT_EQ(page.Taken[0].Keypad, 4);
    EXPECT_EQ(page.Taken[0].MadeAt, 89'993u);
    const std::string stood = "it was pressed while the volume controls stood in place of frmGame";
    EXPECT_THAT(log.LinesWith({u"Dropped Input"_qs}),
                testing::ElementsAre("Dropped Input: a click on btnClose by frmGame, " + stood,
                                     "Dropped Input: Wand = 0, Key = 322 (2), " + stood,
                                     "Dropped Input: Wand = 0, Key = 323 (3), " + stood));

    page.Taken.clear();
    server = 200'000;
    { const ResponderHub::StandingAside aside(u"the volume controls"_qs, page.objectName()); }
    now += 10;
    clickClose(200'001);
    typeDigit(200'002);
    clickRemote(0, 200'003);
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_EQ(page.Closed, 1);
    std::vector<std::pair<int, ResponderKey>> taken;
    for (const AnswerPress& press : page.Taken)
        taken.emplace_back(press.Keypad, press.Key);
    EXPECT_EQ(taken, (std::vector<std::pair<int, ResponderKey>>{{0, ResponderKey::Key2}, {0, ResponderKey::Key3}}));
}

constexpr auto kOnX11 = "ZORVANE_HELD_BACK_ON_X11";

/// Has the X server of the display make `input` (xdotool's words: "key 2", "click 1") as the teacher's keyboard and
/// mouse would, and returns once it has, whether or not the program has taken it.
void MakeInput(const QString& input) {
    ASSERT_EQ(QProcess::execute(u"xdotool"_qs, input.split(u' ')), 0) << input.toStdString();
}

// On an X server: the server's clock, read on the link of its own, is the one that stamps the keys and clicks it
// makes. A key, an Alt key and a click made while another program's window stood in place of the page, which the
// toolkit gives only once the program takes input again, and that on a machine too busy to take it for a while, do
// nothing, as long after as they come; the same made once the page is back act, as soon as they come. Run inside an X
// server of its own (the test below).
TEST(HeldBackClicks, OnX11TheInputMadeWhileAnotherProgramStoodIsDroppedHoweverLateItComes) {
    if (QGuiApplication::platformName() != u"xcb")
        GTEST_SKIP() << "needs an X server: run by the test below";
    ResponderHub hub;
    WindowSystemClock clock;
    hub.UseInputClock([&clock] { return clock.Now(); });
    const DebugLogFile log;
    Page page;
    auto* next = new QPushButton(u"&Next"_qs, &page);
    next->move(100, 0);
    int nexts = 0;
    QObject::connect(next, &QPushButton::clicked, [&nexts] { ++nexts; });
    hub.SetTop(&page);
    page.resize(300, 200);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.close->setFocus();
    const QWidget remote;
    const HeldBackClicks heldBack(hub, remote);
    const KeyboardPresses keyboard(hub);
    const QPoint onClose = page.close->mapToGlobal(page.close->rect().center());
    MakeInput(u"mousemove %1 %2"_qs.arg(onClose.x()).arg(onClose.y()));

    const std::optional<quint32> before = clock.Now();
    ASSERT_TRUE(before);
    MakeInput(u"key 1"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&page] { return page.Taken.size() == 1; }));
    const std::optional<quint32> after = clock.Now();
    ASSERT_TRUE(after);
    EXPECT_GE(page.Taken[0].MadeAt, *before);
    EXPECT_LE(page.Taken[0].MadeAt, *after);
    page.Taken.clear();

    {
        const ResponderHub::StandingAside aside(u"the volume controls"_qs, page.objectName());
        MakeInput(u"key 2"_qs);
        MakeInput(u"key alt+n"_qs);
        MakeInput(u"click 1"_qs);
    }
    // A fixed wait, as the fault is one of time: the program is too busy to take input for longer than anyone takes to
    // read the page back.
    QThread::msleep(2 * ResponderHub::kTurnRepeatMilliseconds);
    ASSERT_TRUE(QTest::qWaitFor([&log] { return log.LinesWith({u"Dropped Input"_qs}).size() == 3; }))
        << log.Text().toStdString();
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_TRUE(page.Taken.empty());
    EXPECT_EQ(page.Closed, 0);
    EXPECT_EQ(nexts, 0);

    { const ResponderHub::StandingAside aside(u"the volume controls"_qs, page.objectName()); }
    MakeInput(u"key 3"_qs);
    MakeInput(u"click 1"_qs);
    MakeInput(u"key alt+n"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.Taken.size() == 1 && page.Closed == 1 && nexts == 1; }))
        << testing::PrintToString(log.LinesWith({u"Dropped Input"_qs}));
    ASSERT_EQ(page.Taken.size(), 1u);
    EXPECT_EQ(page.Taken[0].Key, ResponderKey::Key3);
}

TEST(HeldBackClicks, OnX11TheInputMadeWhileAnotherProgramStoodIsDroppedHoweverLateItComesOnAServerOfItsOwn) {
    if (qEnvironmentVariableIsSet(kOnX11))
        GTEST_SKIP() << "the run inside";
    if (QStandardPaths::findExecutable(u"xdotool"_qs).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    RunOnOwnXServer(kOnX11, u"HeldBackClicks.OnX11TheInputMadeWhileAnotherProgramStoodIsDroppedHoweverLateItComes"_qs,
                    u"800x600"_qs);
}
