#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include "game/flow/input_gate.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/color_scheme.h"
#include "platform/widgets/transition_cover.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/logged_clicks.h"
#include "support/debug_log_file.h"
#include "support/driven_scheduler.h"
#include "support/press_recorder.h"
#include "support/windows.h"

namespace {

/// A page that counts the presses it is given.
class CountingPage : public QLabel, public PressTarget {
public:
    using QLabel::QLabel;
    PressResult TakePress(const AnswerPress&) override {
        ++Taken;
        return PressResult::Acted();
    }
    int Taken = 0;
};

/// A page that takes the keyboard's arrows as presses.
class ArrowsPage : public CountingPage {
public:
    using CountingPage::CountingPage;
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardArrows; }
};

// A press while the black between two pages hides the new one waits for the page to come up, rather than acting on
// what the class cannot see; it is then given once, to the new page.
TEST(ScreenTransitionTest, APressDuringTheFadeWaitsForThePageThatComesIn) {
    DrivenScheduler time;
    const ColorScheme colors;
    ScreenHost host(colors);
    host.EnableTransitions(time);
    host.resize(640, 480);
    host.show();
    ResponderHub hub;
    hub.SetTop(&host);
    auto* first = new CountingPage(u"first"_qs);
    host.ShowPage(first);
    auto* next = new CountingPage(u"next"_qs);
    next->setObjectName(u"frmNext"_qs);
    host.ShowPage(next);
    ASSERT_TRUE(host.Transition()->IsPlaying());
    EXPECT_FALSE(host.ReadyForPresses());
    hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter});
    for (int step = 0; step < 2 * TransitionCover::kSteps - 1; ++step) {
        time.Advance(TransitionCover::kStepMilliseconds);
        QTest::qWait(10);
        ASSERT_EQ(next->Taken, 0) << "given under the black, at step " << step;
        EXPECT_EQ(hub.Waiting(), 1u);
    }
    time.Advance(TransitionCover::kStepMilliseconds);
    EXPECT_TRUE(host.ReadyForPresses());
    EXPECT_TRUE(QTest::qWaitFor([&] { return next->Taken == 1; }, 2000));
    EXPECT_EQ(hub.Waiting(), 0u);
}

// At one keyboard the teacher's keys are presses too: one pressed under the black is kept from the window's controls
// and still waits for the new page, which it then reaches once.
TEST(ScreenTransitionTest, AKeyboardPressDuringTheFadeWaitsForThePageThatComesIn) {
    DrivenScheduler time;
    const ColorScheme colors;
    ScreenHost host(colors);
    host.EnableTransitions(time);
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    host.Transition()->SetTakenAsPress([&keyboard](const QKeyEvent& key) { return keyboard.TakenAsPress(key); });
    host.resize(640, 480);
    host.show();
    hub.SetTop(&host);
    host.ShowPage(new QLabel(u"first"_qs));
    auto* next = new ArrowsPage(u"next"_qs);
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    host.ShowPage(next);
    ASSERT_TRUE(host.Transition()->IsPlaying());
    QSignalSpy refused(host.Transition(), &TransitionCover::Refused);
    QTest::keyClick(&host, Qt::Key_Right);
    EXPECT_EQ(next->Taken, 0) << "given under the black";
    EXPECT_EQ(hub.Waiting(), 1u) << "the key made no press";
    // Its press is logged by the page it reaches, and so is a Ctrl key, which is none but waits for the page too.
    QTest::keyClick(&host, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(refused.size(), 0);
    time.Advance(1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return next->Taken == 1; }, 2000));
    EXPECT_EQ(hub.Waiting(), 0u);
}

// A key that goes its own way, to a control, waits for the page too, and is logged once, with what it did there: a
// button's Alt key typed under the black, which no shortcut may take then, clicks its button once the page is up; an
// Alt key that no button has, a Ctrl key and a Tab act on the page or are refused as any key is after the black. So on
// a page that takes presses, and on one that takes none, whose keys the main window names.
TEST(ScreenTransitionTest, AKeyOfAControlTypedUnderTheBlackActsOnThePageOnceItIsUp) {
    const DebugLogFile log;
    DrivenScheduler time;
    const ColorScheme colors;
    ScreenHost host(colors);
    host.EnableTransitions(time);
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    host.Transition()->SetTakenAsPress([&keyboard](const QKeyEvent& key) { return keyboard.TakenAsPress(key); });
    host.resize(640, 480);
    host.show();
    hub.SetTop(&host);
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    for (const bool takesPresses : {true, false}) {
        SCOPED_TRACE(takesPresses ? "a page that takes presses" : "a page that takes none");
        host.ShowPage(new QLabel(u"first"_qs));
        time.Advance(1000);
        QWidget* page = takesPresses ? new ArrowsPage : new QWidget;
        page->setObjectName(u"frmMainMenu"_qs);
        auto* go = new QPushButton(u"&Go"_qs, page);
        go->setObjectName(u"cmdGo"_qs);
        auto* exit = new QPushButton(u"E&xit"_qs, page);
        exit->setObjectName(u"cmdExit"_qs);
        exit->move(0, 40);
        auto* clicks = new LoggedClicks(*page);
        clicks->Watch(*exit);
        int exits = 0;
        QObject::connect(exit, &QPushButton::clicked, clicks->Logging(u"cmdExit"_qs, [&exits] { ++exits; }));
        host.ShowPage(page);
        ASSERT_TRUE(host.Transition()->IsPlaying());
        ASSERT_EQ(QApplication::focusWidget(), go);
        const qsizetype before = log.Text().size();
        QTest::keyClick(go, Qt::Key_X, Qt::AltModifier);
        QTest::keyClick(go, Qt::Key_J, Qt::AltModifier);
        QTest::keyClick(go, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(go, Qt::Key_Tab);
        // The event loop turns while the black plays, as it does in a lesson.
        QTest::qWait(150);
        EXPECT_EQ(exits, 0) << "clicked under the black";
        time.Advance(1000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return exits == 1 && HandedOn(hub); }));
        QTest::qWait(200);  // past the moment in which the toolkit would have clicked it once more
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(QApplication::focusWidget(), exit);
        std::vector<std::string> told;
        for (const QString& line : log.Text().mid(before).split(u'\n', Qt::SkipEmptyParts))
            if (line.contains(u"Input: "_qs))
                told.push_back(line.section(u' ', 1).trimmed().toStdString());
        const std::string by = takesPresses ? "frmMainMenu" : "frmMain";
        EXPECT_THAT(told, testing::ElementsAre(
                              "Acted Input: Alt+X on cmdExit by frmMainMenu",
                              "Refused Input: Wand = 0, Key = 0 (Alt+J) by " + by + ", a key this window does not use",
                              "Refused Input: Wand = 0, Key = 0 (Ctrl+Q) by " + by + ", a key this window does not use",
                              "Acted Input: Wand = 0, Key = 0 (Tab) moving the focus to cmdExit by " + by));
    }
}

TEST(ScreenTransitionTest, TheOldScreenFadesToBlackAndTheNewOneComesUpWhileLive) {
    DrivenScheduler time;
    const ColorScheme colors;
    ScreenHost host(colors);
    host.EnableTransitions(time);
    host.resize(640, 480);
    host.show();
    host.ShowPage(new QLabel(u"first"_qs));
    ASSERT_FALSE(host.Transition()->isVisible()) << "the first page needs no transition";

    auto* next = new QPushButton(u"Next"_qs);
    host.ShowPage(next);
    EXPECT_EQ(host.Page(), next) << "the new page is in place at once";
    TransitionCover& cover = *host.Transition();
    ASSERT_TRUE(cover.isVisible());
    EXPECT_EQ(cover.geometry(), host.rect());
    std::vector<int> darkness{cover.Darkness()};
    for (int step = 0; step < 2 * TransitionCover::kSteps; ++step) {
        time.Advance(TransitionCover::kStepMilliseconds);
        darkness.push_back(cover.Darkness());
        if (step == TransitionCover::kSteps - 1)
            Screenshot(host, u"screen-transition-black"_qs);
    }
    EXPECT_EQ(darkness.front(), 0);
    EXPECT_EQ(darkness[TransitionCover::kSteps], 255);
    EXPECT_TRUE(std::is_sorted(darkness.begin(), darkness.begin() + TransitionCover::kSteps + 1));
    EXPECT_TRUE(std::is_sorted(darkness.rbegin(), darkness.rend() - TransitionCover::kSteps));
    EXPECT_FALSE(cover.isVisible());
    EXPECT_FALSE(cover.IsPlaying());

    // The next page is where the clicks land once the black has gone.
    host.ShowPage(new QLabel(u"third"_qs));
    auto* button = new QPushButton(u"Go"_qs);
    host.ShowPage(button);
    ASSERT_TRUE(cover.isVisible());
    EXPECT_EQ(host.childAt(button->geometry().center()), button);
    time.Advance(1000);
    EXPECT_FALSE(cover.isVisible());
}

// Keys and clicks that the controls take themselves, not through the hub, act on what the class sees: under the
// black they are refused, each once with its name, shortcuts too; once the black has gone, a key reaches the new page,
// once.
TEST(ScreenTransitionTest, KeysAndClicksUnderTheBlackAreRefused) {
    DrivenScheduler time;
    const ColorScheme colors;
    ScreenHost host(colors);
    host.EnableTransitions(time);
    host.resize(640, 480);
    host.show();
    host.ShowPage(new QLabel(u"first"_qs));
    auto* page = new QWidget;
    auto* button = new QPushButton(u"&Go"_qs, page);
    button->setObjectName(u"btnGo"_qs);
    int clicks = 0;
    int escapes = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QObject::connect(new QShortcut(QKeySequence::Cancel, page), &QShortcut::activated, [&escapes] { ++escapes; });
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QSignalSpy refused(host.Transition(), &TransitionCover::Refused);
    host.ShowPage(page);
    ASSERT_TRUE(host.Transition()->IsPlaying());
    ASSERT_EQ(QApplication::focusWidget(), button);
    // Their releases go elsewhere, as when the teacher lets go over another window.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::keyPress(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Escape);
    QTest::keyClick(button, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks, 0) << "the button was pressed under the black";
    EXPECT_EQ(escapes, 0) << "a shortcut acted under the black";
    ASSERT_EQ(refused.size(), 4);
    EXPECT_EQ(refused[0][0].toString(), u"a click on btnGo"_qs);
    EXPECT_EQ(refused[1][0].toString(), u"the key Space on btnGo"_qs);

    time.Advance(1000);
    ASSERT_FALSE(host.Transition()->isVisible());
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(refused.size(), 4) << "a key after the black was refused";
}

}  // namespace

namespace {

// The page's way out that the window's close runs may show the next page, with a way out of its own, and go on with
// what it holds, as a question left standing over the game does.
TEST(ScreenHostClose, AWayOutThatShowsTheNextPageRunsToItsEnd) {
    const ColorScheme colors;
    ScreenHost host(colors);
    host.show();
    std::vector<QString> left;
    const QString held = u"the first page's way out"_qs;
    host.ShowPage(new QLabel(u"first"_qs), [&host, &left, held] {
        host.ShowPage(new QLabel(u"second"_qs), [&left] { left.push_back(u"second"_qs); });
        left.push_back(held);
    });
    host.close();
    EXPECT_TRUE(host.isVisible()) << "the window closed without its page's word";
    host.close();
    EXPECT_EQ(left, (std::vector<QString>{held, u"second"_qs}));
}

}  // namespace

namespace {

// A close that comes while the game takes no input is put to the page once it does, once.
TEST(ScreenHostClose, ACloseWhileTheGameTakesNoInputWaitsForIt) {
    const ColorScheme colors;
    ScreenHost host(colors);
    InputGate gate;
    host.KeepClosesFor(gate);
    host.show();
    int asked = 0;
    host.ShowPage(new QLabel(u"board"_qs), [&asked] { ++asked; });
    {
        const InputGate::Closed busy(gate);
        host.close();
        host.close();
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(host.isVisible());
    }
    EXPECT_EQ(asked, 1) << "the close was dropped, or put twice";
    host.close();
    EXPECT_EQ(asked, 2);
}

}  // namespace
