#include "responders/ui/held_back_clicks.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "responders/button_maps.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_settings.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/wand_picture.h"
#include "support/debug_log_file.h"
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
