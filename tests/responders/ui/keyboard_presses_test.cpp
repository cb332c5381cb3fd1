#include "responders/ui/keyboard_presses.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

#include "common/ui/message_window.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/top_windows.h"
#include "responders/ui/logged_clicks.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "responders/ui/wand_guide_window.h"
#include "support/debug_log_file.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/windows.h"

namespace {

class Screen : public QWidget, public PressTarget {
public:
    Screen() {
        setObjectName(u"frmGame"_qs);
        button->move(0, 0);
        field->move(0, 40);
    }
    PressResult TakePress(const AnswerPress& press) override {
        Taken.push_back(press);
        if (OnPress)
            std::exchange(OnPress, {})();
        return PressResult::Acted();
    }
    int KeyboardPresses() const override { return Wanted; }
    int KeyboardPressesIn(const QObject&) const override { return FieldWanted; }
    bool LeavesKeyboardKey(int virtualKey) const override { return Leaves && Leaves(virtualKey); }
    bool LogsKeysItReads() const override { return LogsItsKeys; }

    QPushButton* button = new QPushButton(u"Go"_qs, this);
    QLineEdit* field = new QLineEdit(this);
    int Wanted = KeyboardDigits | KeyboardArrows;
    int FieldWanted = 0;
    /// The keys it has no use for now.
    std::function<bool(int)> Leaves;
    std::vector<AnswerPress> Taken;
    /// What the screen does inside the next press it takes.
    std::function<void()> OnPress;
    bool LogsItsKeys = false;
};

/// Takes every key typed into `field` and logs it itself, as a box that takes any key as a team's buzzer does.
class KeysLoggedByTheField : public QObject {
public:
    explicit KeysLoggedByTheField(QLineEdit& field) { field.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() != QEvent::KeyPress || key->key() == Qt::Key_Control)
            return false;
        ResponderHub::LogOutcome(u"%1 typed into %2"_qs.arg(QKeySequence(key->key()).toString(), watched->objectName()),
                                 u"frmGame"_qs, PressResult::Acted());
        return true;
    }
};

/// A window of the teacher's standing over a game whose class answers beneath it: the keys of the keyboard that
/// `takenBeneath` names are a player's there, and those given beneath are kept in `Beneath`.
class WindowOverAGame : public TopWindows {
public:
    explicit WindowOverAGame(std::function<bool(int virtualKey)> takenBeneath)
        : takenBeneath_(std::move(takenBeneath)) {}
    [[nodiscard]] QObject* Stacked() const override { return Top; }
    [[nodiscard]] int StackedLoopLevel() const override { return 1; }
    [[nodiscard]] QObject* Base() const override { return Game; }
    [[nodiscard]] int BaseLoopLevel() const override { return 1; }
    void SetBase(QObject*, int) override {}
    [[nodiscard]] QObject* StandIn() const override { return nullptr; }
    void SetStandIn(QObject*) override {}
    [[nodiscard]] bool Covered(const QObject& target) const override { return &target == Game; }
    [[nodiscard]] bool HeldOff() const override { return false; }
    [[nodiscard]] std::optional<PressResult> GiveBeneath(const AnswerPress& press) const override {
        Beneath.push_back(press.VirtualKey);
        return PressResult::Acted();
    }
    [[nodiscard]] bool TakesKeyboardKeyBeneath(int virtualKey) const override { return takenBeneath_(virtualKey); }
    QObject* Top = nullptr;
    QObject* Game = nullptr;
    mutable std::vector<int> Beneath;

private:
    std::function<bool(int)> takenBeneath_;
};

std::vector<ResponderKey> Keys(const ResponderHub& hub, Screen& screen) {
    EXPECT_TRUE(HandedOn(hub));
    std::vector<ResponderKey> keys;
    for (const AnswerPress& press : std::exchange(screen.Taken, {})) {
        EXPECT_EQ(press.Keypad, 0);
        EXPECT_EQ(press.Source, PressSource::Keyboard);
        keys.push_back(press.Key);
    }
    return keys;
}

}  // namespace

TEST(KeyboardPresses, KeysReleasedOnTheScreenOnTopArePressesOfKeypadZero) {
    ResponderHub hub;
    KeyboardPresses keyboard(hub);
    Screen screen;
    hub.SetTop(&screen);
    ShowWindow(screen);
    screen.button->setFocus();
    QTest::keyClick(screen.button, Qt::Key_1);
    QTest::keyClick(screen.button, Qt::Key_Left);
    QTest::keyClick(screen.button, Qt::Key_A);  // no responder key
    QTest::keyClick(screen.button, Qt::Key_2, Qt::ControlModifier);
    // "?" is the question key, which the teacher's menus answer to. (Left moved the focus on.)
    screen.button->setFocus();
    QTest::keyClick(screen.button, Qt::Key_Question, Qt::ShiftModifier);
    EXPECT_EQ(Keys(hub, screen),
              (std::vector<ResponderKey>{ResponderKey::Key1, ResponderKey::Left, ResponderKey::Question}));

    screen.field->setFocus();
    QTest::keyClick(screen.field, Qt::Key_3);  // typed into a text field
    EXPECT_TRUE(Keys(hub, screen).empty());
    // A field whose window asks for the arrows in it, as a number box that the page's arrows work, gives those and
    // Enter as presses, and keeps the digits and "?" typed into it.
    screen.FieldWanted = KeyboardArrows;
    QTest::keyClick(screen.field, Qt::Key_Question, Qt::ShiftModifier);
    QTest::keyClick(screen.field, Qt::Key_Left);
    QTest::keyClick(screen.field, Qt::Key_Return);
    EXPECT_EQ(Keys(hub, screen), (std::vector<ResponderKey>{ResponderKey::Left, ResponderKey::Enter}));
    EXPECT_EQ(screen.field->text(), u"3?"_qs);
    screen.FieldWanted = 0;

    screen.Wanted = 0;
    screen.button->setFocus();
    QTest::keyClick(screen.button, Qt::Key_Return);
    EXPECT_TRUE(Keys(hub, screen).empty());

    screen.Wanted = KeyboardNumberEntry;
    QTest::keyClick(screen.button, Qt::Key_Minus);
    QTest::keyClick(screen.button, Qt::Key_Left);  // clears a number when arrows are not asked for
    EXPECT_EQ(Keys(hub, screen), (std::vector<ResponderKey>{ResponderKey::Minus, ResponderKey::Clear}));

    QDialog above(&screen);
    auto* other = new QPushButton(u"OK"_qs, &above);
    ShowWindow(above);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_1);  // another window than the one on top
    EXPECT_TRUE(Keys(hub, screen).empty());
}

// A Ctrl key that no shortcut takes is never a press: it goes its own way and is logged once by its name, with what
// became of it, as a field's command or refused; one that a shortcut takes is the shortcut's. Under presses still to
// be given it keeps its place behind them. A label's Alt key, which no key of this reader's is, is logged too.
TEST(KeyboardPresses, ACtrlKeyThatNoShortcutTakesIsLoggedOnceWithWhatBecameOfIt) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Screen screen;
    screen.button->setObjectName(u"btnGo"_qs);
    screen.field->setObjectName(u"txtName"_qs);
    int saved = 0;
    const QShortcut save(QKeySequence(Qt::CTRL | Qt::Key_S), &screen, [&saved] { ++saved; });
    hub.SetTop(&screen);
    ShowWindow(screen);
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.button->setFocus();
    QTest::keyClick(screen.button, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(screen.button, Qt::Key_S, Qt::ControlModifier);
    screen.field->setText(u"typed"_qs);
    screen.field->setFocus();
    QTest::keyClick(screen.field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(screen.field->selectedText(), u"typed"_qs);
    // Ctrl with Alt that types a character, as AltGr does on some systems, types it, the field's as any typed key.
    QTest::keyClick(screen.field, '@', Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(screen.field->text(), u"@"_qs);
    // Behind a press that waits, it goes once that has acted.
    screen.button->setFocus();
    hub.Deliver({.Keypad = 0, .Key = ResponderKey::Key1, .Time = hub.PressTime(), .Source = PressSource::Keyboard});
    QTest::keyClick(screen.button, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(Keys(hub, screen), std::vector<ResponderKey>{ResponderKey::Key1});
    // A label's Alt key, which the toolkit takes as the label's shortcut, moves the focus to the field it names.
    QLabel name(u"&Name"_qs, &screen);
    name.setBuddy(screen.field);
    name.show();
    screen.button->setFocus();
    QTest::keyClick(&screen, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), screen.field);
    // A field whose window logs every key typed into it, Ctrl's too, logs them alone.
    screen.LogsItsKeys = true;
    {
        const KeysLoggedByTheField taking(*screen.field);
        QTest::keyClick(screen.field, Qt::Key_E, Qt::ControlModifier);
    }
    EXPECT_EQ(log.LinesWith({u"Input: "_qs}),
              (std::vector<std::string>{
                  "Refused Input: Wand = 0, Key = 0 (Ctrl+Q) by frmGame, a key this window does not use",
                  "Acted Input: Wand = 0, Key = 0 (Ctrl+A) on txtName by frmGame",
                  "Recieved Input: Wand = 0, Key = 321 to frmGame", "Acted Input: Wand = 0, Key = 321 (1) by frmGame",
                  "Refused Input: Wand = 0, Key = 0 (Ctrl+W) by frmGame, a key this window does not use",
                  "Acted Input: Alt+N moving the focus to txtName by frmGame",
                  "Acted Input: E typed into txtName by frmGame"}));
}

// A window of its own that stands beside the one on top, as the poll's question and statistics beside its bar, gives
// its keys to that one, read as it asks for them, whichever number the teacher's remote has: the keyboard is his.
// Beside another window its keys stay its own.
TEST(KeyboardPresses, KeysOnAWindowBesideTheTopGoToTheTop) {
    class Beside : public QWidget, public PressTarget {
    public:
        PressResult TakePress(const AnswerPress&) override { return PressResult::Refused(u"not on top"_qs); }
        int KeyboardPresses() const override { return KeyboardDigits; }
        QObject* StandsBeside() const override { return Of; }
        QObject* Of = nullptr;
    };
    ResponderHub hub;
    KeyboardPresses keyboard(hub);
    Screen screen;
    hub.SetTop(&screen);
    ShowWindow(screen);
    Beside beside;
    ShowWindow(beside);
    beside.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&beside));
    const struct {
        QObject* Of;
        int TeacherKeypad;
        bool Given;
    } cases[] = {{&screen, 0, true}, {nullptr, 0, false}, {&beside, 0, false}, {&screen, 7, true}};
    for (const auto& [of, teacher, given] : cases) {
        beside.Of = of;
        hub.SetTeacherKeypad(teacher);
        QTest::keyClick(&beside, Qt::Key_4);
        QTest::keyClick(&beside, Qt::Key_Left);  // not asked for by the window beside
        EXPECT_EQ(Keys(hub, screen), given ? std::vector{ResponderKey::Key4} : std::vector<ResponderKey>{})
            << "teacher " << teacher;
    }
}

// A key that went down on a window which closed on it is not given, as it comes up, to the window beneath.
TEST(KeyboardPresses, AKeyThatClosedItsWindowDoesNotReachTheOneBeneath) {
    ResponderHub hub;
    KeyboardPresses keyboard(hub);
    Screen beneath;
    hub.SetTop(&beneath);
    ShowWindow(beneath);
    Screen guide;
    guide.setObjectName(u"frmWandGuide"_qs);
    ShowWindow(guide);
    hub.SetTop(&guide);
    guide.button->setFocus();
    QTest::keyPress(guide.button, Qt::Key_Return);
    // The guide closes on the key going down; the screen beneath takes the presses again.
    guide.hide();
    hub.SetTop(&beneath);
    QTest::keyRelease(&beneath, Qt::Key_Return);
    EXPECT_TRUE(Keys(hub, beneath).empty());
    EXPECT_TRUE(Keys(hub, guide).empty());

    // A key that goes down and up on the same window is its press, as before.
    beneath.button->setFocus();
    QTest::keyClick(beneath.button, Qt::Key_Return);
    EXPECT_EQ(Keys(hub, beneath), std::vector<ResponderKey>{ResponderKey::Enter});
}

// Two quick keys, the first of which opens a window: the second, pressed before that window was on show, was meant for
// what stood before, and acts on nothing of the new window, whether the window takes it as a press or lets a field take
// it. Told by the time the system stamped on each key; a key without one, or one pressed once the window showed, is
// the window's.
TEST(KeyboardPresses, AKeyPressedBeforeTheWindowOnTopWasOnShowIsDropped) {
    quint32 now = 1000;
    ResponderHub hub([&now] { return now; });
    KeyboardPresses keyboard(hub);
    const DebugLogFile log;
    const auto send = [](QWidget& at, Qt::Key key, const QString& text, quint64 stamp) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(stamp);
            QSpontaneKeyEvent::setSpontaneous(&event);
            qApp->notify(&at, &event);
        }
    };
    Screen before;
    before.setObjectName(u"frmActivities"_qs);
    hub.SetTop(&before);
    ShowWindow(before);
    before.button->setFocus();
    // Read as it came: the stamps run 500 ms behind the hub's clock.
    send(*before.button, Qt::Key_Right, {}, 500);
    EXPECT_EQ(Keys(hub, before), std::vector<ResponderKey>{ResponderKey::Right});

    Screen opened;
    opened.setObjectName(u"frmSelect"_qs);
    now = 1100;
    ShowWindow(opened);
    hub.SetTop(&opened);
    struct Case {
        const char* Name;
        quint64 Stamp;
        bool Counts;
    };
    for (const Case& key :
         {Case{"pressed 80 ms before the window showed", 520, false}, Case{"pressed as it showed", 598, true},
          Case{"pressed once it showed", 700, true}, Case{"without a stamp", 0, true}}) {
        SCOPED_TRACE(key.Name);
        now += 200;
        opened.button->setFocus();
        send(*opened.button, Qt::Key_Left, {}, key.Stamp);
        EXPECT_EQ(Keys(hub, opened).size(), key.Counts ? 1U : 0U) << "a press the window takes";
        opened.field->clear();
        opened.field->setFocus();
        send(*opened.field, Qt::Key_X, u"x"_qs, key.Stamp);
        EXPECT_EQ(opened.field->text(), key.Counts ? u"x"_qs : QString()) << "a key typed into its field";
    }
    EXPECT_THAT(log.LinesWith({u"Dropped Input"_qs}),
                testing::ElementsAre("Dropped Input: Wand = 0, Key = 0 (Left), it was pressed 80 ms before frmSelect "
                                     "was on show: it was meant for what stood before",
                                     "Dropped Input: Wand = 0, Key = 0 (X), it was pressed 80 ms before frmSelect was "
                                     "on show: it was meant for what stood before"));
    // The window that stood before keeps its keys.
    hub.SetTop(&before);
    before.button->setFocus();
    send(*before.button, Qt::Key_Right, {}, 600);
    EXPECT_EQ(Keys(hub, before), std::vector<ResponderKey>{ResponderKey::Right});

    // A box of the teacher's that has just come over a game whose players answer beneath it: a player's key pressed
    // before the box showed is his all the same; the box's own keys pressed then are not the box's.
    Screen box;
    box.setObjectName(u"frmMsgBox"_qs);
    box.Leaves = [](int virtualKey) { return virtualKey == '1'; };
    now = 2000;
    ShowWindow(box);
    WindowOverAGame windows([](int virtualKey) { return virtualKey == '1'; });
    windows.Top = &box;
    windows.Game = &before;
    hub.UseWindows(&windows);
    now = 2100;
    box.button->setFocus();
    send(*box.button, Qt::Key_1, u"1"_qs, 1400);
    send(*box.button, Qt::Key_Left, {}, 1400);
    EXPECT_TRUE(Keys(hub, box).empty());
    EXPECT_EQ(windows.Beneath, std::vector<int>{'1'});
    EXPECT_THAT(log.LastLineWith(u"Dropped Input"_qs).toStdString(),
                testing::EndsWith("(Left), it was pressed 100 ms before frmMsgBox was on show: it was meant for what "
                                  "stood before"));
    hub.UseWindows(nullptr);
}

// The key that opened a window, again sooner after that window came on show than anyone reads it, as a double press,
// a key that bounced or one held down, was meant for what stood before: dropped, and logged with its key and why, on
// the keyboard and the remotes, whether the window would take it as a press or let it go to the control with the
// focus. Another key, a student's remote, the same key once the window could be read, and a key of the server's
// device, sent from the page that the first one brought, are the window's.
TEST(KeyboardPresses, TheKeyThatOpenedTheWindowOnTopAgainBeforeItCouldBeReadIsDropped) {
    const DebugLogFile log;
    quint32 now = 1000;
    ResponderHub hub([&now] { return now; });
    WindowStack stack;
    Screen settings;
    settings.setObjectName(u"frmSettings"_qs);
    const StackTopWindows onTop(hub, stack, &settings);
    const KeyboardPresses keyboard(hub);
    ShowWindow(settings);
    // The keyboard's stamps run 500 ms behind the hub's clock.
    const auto type = [&now](QWidget& at, Qt::Key key) {
        for (const QEvent::Type kind : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(kind, key, Qt::NoModifier);
            event.setTimestamp(now - 500);
            QSpontaneKeyEvent::setSpontaneous(&event);
            qApp->notify(&at, &event);
        }
    };
    enum class Road { KeyboardPress, KeyboardToTheButton, Remote, StudentsRemote, TeachersDevice };
    const auto remote = [](Road road, ResponderKey key, quint32 time) {
        return AnswerPress{.Port = 1,
                           .Keypad = road == Road::StudentsRemote ? 7 : 0,
                           .Key = key,
                           .Time = time,
                           .Source = PressSource::Responder,
                           .FromDevicesPage = road == Road::TeachersDevice};
    };
    const struct {
        const char* Name;
        Road By;
        bool SameKey;
        quint32 After;
        bool Taken;
    } cases[] = {
        {"the keyboard's Enter as a press, 30 ms after", Road::KeyboardPress, true, 30, false},
        {"the keyboard's Enter to the button with the focus, 30 ms after", Road::KeyboardToTheButton, true, 30, false},
        {"the remote's Enter, 30 ms after", Road::Remote, true, 30, false},
        {"the keyboard's Enter once the window could be read", Road::KeyboardPress, true, 260, true},
        {"the remote's Enter once the window could be read", Road::Remote, true, 260, true},
        {"the keyboard's Down at once", Road::KeyboardPress, false, 30, true},
        {"the remote's Down at once", Road::Remote, false, 30, true},
        {"a student's Enter at once", Road::StudentsRemote, true, 30, true},
        // The wireless server's device sends its key from the page that the first one brought.
        {"the teacher's device's Enter at once", Road::TeachersDevice, true, 30, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        Screen options;
        options.setObjectName(u"frmOptions"_qs);
        options.setParent(&settings, Qt::Window);
        options.Wanted = test.By == Road::KeyboardToTheButton ? 0 : KeyboardDigits | KeyboardArrows;
        int clicked = 0;
        QObject::connect(options.button, &QPushButton::clicked, [&clicked] { ++clicked; });
        const bool keyboard = test.By == Road::KeyboardPress || test.By == Road::KeyboardToTheButton;
        ExpectModal(u"frmOptions"_qs, [&](QWidget&) {
            options.activateWindow();
            options.button->setFocus();
            now += test.After;
            if (keyboard)
                type(*options.button, test.SameKey ? Qt::Key_Return : Qt::Key_Down);
            else
                hub.Deliver(remote(test.By, test.SameKey ? ResponderKey::Enter : ResponderKey::Down, now));
            EXPECT_TRUE(HandedOn(hub));
            options.hide();
        });
        // The same key, from the same road, opens the window; the stack runs it inside that press.
        now += 1000;
        settings.OnPress = [&] { stack.Run(options, WindowStack::Beneath::Disable); };
        const qsizetype before = log.Text().size();
        if (keyboard) {
            settings.button->setFocus();
            type(*settings.button, Qt::Key_Return);
        } else {
            hub.Deliver(remote(test.By == Road::TeachersDevice ? Road::TeachersDevice : Road::Remote,
                               ResponderKey::Enter, now));
        }
        ASSERT_TRUE(HandedOn(hub));
        ASSERT_FALSE(settings.OnPress) << "the window was opened";
        EXPECT_EQ(options.Taken.size() + static_cast<std::size_t>(clicked), test.Taken ? 1U : 0U);
        const QString told = log.Text().mid(before);
        const QString why =
            u"it came %1 ms after frmOptions that the same key opened was on show, too soon to be "
            u"meant for that: it was meant for what stood before"_qs.arg(test.After);
        EXPECT_EQ(told.contains(why), !test.Taken) << told.toStdString();
        if (!test.Taken) {
            // Named as the window would have read it: a press of the select key, or a key for its controls.
            EXPECT_TRUE(told.contains(test.By == Road::KeyboardToTheButton
                                          ? u"Dropped Input: Wand = 0, Key = 0 (Enter), "_qs + why
                                          : u"Dropped Input: Wand = 0, Key = 382 (Enter), "_qs + why))
                << told.toStdString();
        }
    }
}

// One Clear that closes the window on top, as the question viewer over Question Results, and bounces: the second
// closes nothing beneath it, whichever road it came by. Read a moment later, the window beneath takes the same key.
TEST(KeyboardPresses, TheKeyThatClosedTheWindowOnTopAgainAtOnceLeavesTheWindowBeneath) {
    const DebugLogFile log;
    quint32 now = 1000;
    ResponderHub hub([&now] { return now; });
    WindowStack stack;
    Screen game;
    const StackTopWindows onTop(hub, stack, &game);
    const KeyboardPresses keyboard(hub);
    ShowWindow(game);
    for (const auto& [road, after, taken] :
         {std::tuple("the keyboard's Esc", 30U, false), std::tuple("the remote's Clear", 30U, false),
          std::tuple("the remote's Clear once read", 260U, true)}) {
        SCOPED_TRACE(road);
        const bool atTheKeyboard = std::string_view(road).starts_with("the keyboard");
        const auto clear = [&](QWidget& at) {
            if (atTheKeyboard) {
                at.activateWindow();
                QTest::keyClick(&at, Qt::Key_Escape);
            } else {
                hub.Deliver({.Port = 1, .Key = ResponderKey::Clear, .Time = now, .Source = PressSource::Responder});
            }
        };
        Screen results;
        results.setObjectName(u"frmResults"_qs);
        results.setParent(&game, Qt::Window);
        results.Wanted = KeyboardEscapeClears;
        Screen viewer;
        viewer.setObjectName(u"frmViewer"_qs);
        viewer.setParent(&results, Qt::Window);
        viewer.Wanted = KeyboardEscapeClears;
        viewer.OnPress = [&viewer] { viewer.hide(); };
        bool closedBoth = false;
        ExpectModal(u"frmResults"_qs, [&](QWidget&) {
            ExpectModal(u"frmViewer"_qs, [&](QWidget&) {
                clear(viewer);
                EXPECT_TRUE(QTest::qWaitFor([&viewer] { return !viewer.isVisible(); }));
            });
            stack.Run(viewer, WindowStack::Beneath::Disable);
            ASSERT_TRUE(viewer.Taken.size() == 1) << "the viewer closed on the first";
            now += after;
            results.OnPress = [&] {
                closedBoth = true;
                results.hide();
            };
            clear(results);
            // Closed on it, its loop returns once this has.
            EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && (closedBoth || hub.AtRest()); }));
            if (!closedBoth)
                results.hide();
        });
        now += 1000;
        const qsizetype before = log.Text().size();
        stack.Run(results, WindowStack::Beneath::Disable);
        EXPECT_EQ(closedBoth, taken);
        const QString told = log.Text().mid(before);
        EXPECT_EQ(told.contains(u"Dropped Input: Wand = 0, Key = 351 (%1), it came 30 ms after the same key closed "
                                u"frmViewer, too soon to be meant for frmResults beneath it: it was meant for the "
                                u"window that closed"_qs.arg(atTheKeyboard ? u"Esc"_qs : u"Clear"_qs)),
                  !taken)
            << told.toStdString();
    }
}

// At one keyboard the players' keys come with the key as the keyboard reads it; "?" is the question key there too, so
// that the teacher's menu opens from the keyboard in every game, while a player bound to the slash still has it.
TEST(KeyboardPresses, AtOneKeyboardEveryKeyComesAndTheQuestionMarkIsTheQuestionKey) {
    ResponderHub hub;
    KeyboardPresses keyboard(hub);
    Screen screen;
    screen.Wanted = KeyboardEveryKey;
    hub.SetTop(&screen);
    ShowWindow(screen);
    screen.button->setFocus();
    QTest::keyClick(screen.button, Qt::Key_Q);
    QTest::keyClick(screen.button, Qt::Key_Question, Qt::ShiftModifier);
    QTest::keyClick(screen.button, Qt::Key_Slash);
    ASSERT_TRUE(HandedOn(hub));
    ASSERT_EQ(screen.Taken.size(), 3u);
    EXPECT_EQ(screen.Taken[0].Key, ResponderKey::Unknown);
    EXPECT_EQ(screen.Taken[0].VirtualKey, 'Q');
    EXPECT_EQ(screen.Taken[1].Key, ResponderKey::Question);
    EXPECT_EQ(screen.Taken[1].VirtualKey, 191);
    EXPECT_EQ(screen.Taken[2].Key, ResponderKey::Unknown);
    EXPECT_EQ(screen.Taken[2].VirtualKey, 191);
}

// A press is logged by the key that made it, though the window reads it as a responder's key and, where it asks for no
// codes, is given none: Space is the select key, and Left a number's Clear where the arrows are not asked for.
TEST(KeyboardPresses, APressIsLoggedByTheKeyThatMadeItAndTheWindowGetsNoCodeItDidNotAskFor) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Screen screen;
    hub.SetTop(&screen);
    ShowWindow(screen);
    const struct {
        int wanted;
        Qt::Key key;
        ResponderKey read;
        int code;
        const char* logged;
    } cases[] = {
        {KeyboardDigits, Qt::Key_Space, ResponderKey::Enter, 0, "Wand = 0, Key = 382 (Space)"},
        {KeyboardDigits, Qt::Key_Return, ResponderKey::Enter, 0, "Wand = 0, Key = 382 (Enter)"},
        {KeyboardDigits, Qt::Key_7, ResponderKey::Key7, 0, "Wand = 0, Key = 341 (7)"},
        {KeyboardNumberEntry, Qt::Key_Left, ResponderKey::Clear, 0, "Wand = 0, Key = 351 (Left)"},
        {KeyboardDigits | KeyboardKeyCodes, Qt::Key_Space, ResponderKey::Enter, 32, "Wand = 0, Key = 382 (Space)"},
        {KeyboardEscapeClears, Qt::Key_Escape, ResponderKey::Clear, 27, "Wand = 0, Key = 351 (Esc)"},
    };
    for (const auto& pressed : cases) {
        SCOPED_TRACE(pressed.logged);
        screen.Wanted = pressed.wanted;
        screen.button->setFocus();
        QTest::keyClick(screen.button, pressed.key);
        ASSERT_TRUE(HandedOn(hub));
        ASSERT_EQ(screen.Taken.size(), 1u);
        EXPECT_EQ(screen.Taken[0].Key, pressed.read);
        EXPECT_EQ(screen.Taken[0].VirtualKey, pressed.code);
        screen.Taken.clear();
        EXPECT_THAT(log.LastLineWith(u"Acted Input:"_qs).toStdString(),
                    testing::EndsWith(std::string("Acted Input: ") + pressed.logged + " by frmGame"));
    }
}

// At one keyboard a teacher's menu over a game that the class goes on answering under it: the number pad is the right
// side's, whose digits answer beneath the menu as a student's keypad does; the row of digits stays the teacher's, who
// works the menu with it, as do its other keys.
TEST(KeyboardPresses, ANumberPadDigitThatAPlayerBeneathAnswersWithIsHisUnderATeachersMenu) {
    ResponderHub hub;
    KeyboardPresses keyboard(hub);
    Screen game;
    ShowWindow(game);
    Screen menu;
    menu.setObjectName(u"frmQMenu"_qs);
    menu.Wanted = KeyboardDigits | KeyboardArrows | KeyboardPadDigits;
    ShowWindow(menu);
    WindowOverAGame windows([](int virtualKey) {
        return (virtualKey >= '1' && virtualKey <= '4') || (virtualKey >= 97 && virtualKey <= 100);
    });
    windows.Top = &menu;
    windows.Game = &game;
    hub.UseWindows(&windows);
    menu.button->setFocus();
    QTest::keyClick(menu.button, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(menu.button, Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(menu.button, Qt::Key_9, Qt::KeypadModifier);  // no player's: the menu's
    QTest::keyClick(menu.button, Qt::Key_2);
    QTest::keyClick(menu.button, Qt::Key_Down);
    EXPECT_EQ(Keys(hub, menu), (std::vector<ResponderKey>{ResponderKey::Key5, ResponderKey::Key9, ResponderKey::Key2,
                                                          ResponderKey::Down}));
    EXPECT_EQ(windows.Beneath, std::vector<int>{97});
    EXPECT_TRUE(game.Taken.empty());

    hub.UseWindows(nullptr);
}

// A digit of the row that the menu shows nothing for now is the player's beneath too, who answers on that row, as a
// side of a tug of war does at one keyboard; one that the menu shows stays the teacher's.
TEST(KeyboardPresses, ARowDigitThatTheMenuShowsNothingForIsThePlayersBeneath) {
    ResponderHub hub;
    KeyboardPresses keyboard(hub);
    Screen game;
    ShowWindow(game);
    Screen menu;
    menu.setObjectName(u"frmQMenu"_qs);
    menu.Leaves = [](int virtualKey) { return virtualKey == '1' || virtualKey == '2'; };
    ShowWindow(menu);
    WindowOverAGame windows([](int virtualKey) { return virtualKey >= '1' && virtualKey <= '4'; });
    windows.Top = &menu;
    windows.Game = &game;
    hub.UseWindows(&windows);
    menu.button->setFocus();
    QTest::keyClick(menu.button, Qt::Key_2);
    QTest::keyClick(menu.button, Qt::Key_3);
    QTest::keyClick(menu.button, Qt::Key_5);  // the menu's, though nobody beneath takes it
    EXPECT_EQ(Keys(hub, menu), (std::vector<ResponderKey>{ResponderKey::Key3, ResponderKey::Key5}));
    EXPECT_EQ(windows.Beneath, std::vector<int>{'2'});
    EXPECT_TRUE(game.Taken.empty());
    hub.UseWindows(nullptr);
}

// At one keyboard the Wand Guide over a game whose players answer on the row of digits. Where the guide passes the key
// that closes it on (the board), the screen is given it as the keyboard's key, to read by its own bindings, as the
// digit a team answers with. Where it passes nothing on (the tug of war), a digit that the game takes as a player's is
// his, beneath, and leaves the guide up; another only closes it.
TEST(KeyboardPresses, UnderTheWandGuideTheKeyPassedOnKeepsItsCodeAndAPlayersDigitIsNotLost) {
    for (const bool passesOn : {true, false}) {
        SCOPED_TRACE(passesOn ? "passed on" : "closes only");
        ResponderHub hub;
        KeyboardPresses keyboard(hub);
        Screen game;
        ShowWindow(game);
        std::vector<AnswerPress> passed;
        WandGuideWindow::Guide shown{.Kind = ResponderKind::LargeWand};
        if (passesOn)
            shown.PassOn = [&passed](const AnswerPress& press) {
                passed.push_back(press);
                return PressResult::Acted();
            };
        WandGuideWindow guide(std::move(shown));
        ShowWindow(guide);
        WindowOverAGame windows([](int virtualKey) { return virtualKey == '1' || virtualKey == '2'; });
        windows.Top = &guide;
        windows.Game = &game;
        hub.UseWindows(&windows);
        const auto type = [&guide](Qt::Key key) {
            QTest::keyClick(guide.focusWidget() ? guide.focusWidget() : &guide, key);
        };
        type(Qt::Key_1);
        ASSERT_TRUE(HandedOn(hub));
        if (passesOn) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !guide.isVisible(); }));
            EXPECT_TRUE(windows.Beneath.empty()) << "the key went to the screen twice";
            ASSERT_EQ(passed.size(), 1u);
            EXPECT_EQ(passed[0].Key, ResponderKey::Key1);
            EXPECT_EQ(passed[0].VirtualKey, '1') << "the screen would read the remote's key, not the keyboard's";
            EXPECT_EQ(passed[0].Source, PressSource::Keyboard);
        } else {
            EXPECT_EQ(windows.Beneath, std::vector<int>{'1'});
            EXPECT_TRUE(guide.isVisible()) << "a player's digit closed the guide";
            type(Qt::Key_3);
            ASSERT_TRUE(HandedOn(hub));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !guide.isVisible(); }));
            EXPECT_EQ(windows.Beneath, std::vector<int>{'1'});
        }
        EXPECT_TRUE(game.Taken.empty());
        hub.UseWindows(nullptr);
    }
}

// At one keyboard a box over a question that the class goes on answering, as "All students must answer.": a player's
// digit beneath is his, though it would press the box's button; the letters of the box's captions stay the teacher's.
TEST(KeyboardPresses, APlayersKeyBeneathABoxIsHisThoughItWouldPressTheBoxsButton) {
    ResponderHub hub;
    KeyboardPresses keyboard(hub);
    Screen game;
    ShowWindow(game);
    MessageWindow box(nullptr, {.Text = u"All students must answer."_qs, .Captions = {u"&OK"_qs}, .EscapeButton = 1});
    MessageBoxPresses presses(box, [] { return 0; });
    WindowOverAGame windows([](int virtualKey) { return virtualKey == '1' || virtualKey == 'O'; });
    windows.Top = &presses;
    windows.Game = &game;
    hub.UseWindows(&windows);
    ShowWindow(box);
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    const auto type = [&box](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, key);
    };
    type(Qt::Key_1);
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_EQ(windows.Beneath, (std::vector<int>{'1'}));
    EXPECT_TRUE(box.isVisible()) << "a player's key answered the box";
    type(Qt::Key_O);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
    EXPECT_EQ(windows.Beneath, (std::vector<int>{'1'})) << "the box's own letter went beneath";
    EXPECT_EQ(box.result(), 1);
    hub.UseWindows(nullptr);
}

// A press whose window opens a box is logged as the box opens, before the box's own lines and the presses it takes,
// and once: the log reads in the order the teacher pressed. So is a key that the window does not ask for, which goes
// its own way to the control with the focus, as Enter to a button that asks a question; one typed into a field is its
// window's to log, as the sign-in logs its Enter before what it opens, and is not logged again.
TEST(KeyboardPresses, APressThatOpensABoxIsLoggedBeforeWhatTheBoxTakes) {
    const DebugLogFile log;
    ResponderHub hub;
    WindowStack stack;
    Screen host;
    host.setObjectName(u"frmMain"_qs);
    host.button->setObjectName(u"cmdGo"_qs);
    host.button->setText(u"&Go"_qs);
    host.button->setAutoDefault(true);
    host.field->setObjectName(u"txtName"_qs);
    const StackTopWindows onTop(hub, stack, &host);
    const KeyboardPresses keyboard(hub);
    ShowWindow(host);
    const auto runBox = [&] {
        Screen box;
        box.setObjectName(u"frmMsgBox"_qs);
        box.setParent(&host, Qt::Window);
        box.OnPress = [&box] { box.hide(); };
        ExpectModal(u"frmMsgBox"_qs,
                    [&](QWidget&) { hub.Deliver({.Key = ResponderKey::Enter, .Time = hub.PressTime()}); });
        stack.Run(box, WindowStack::Beneath::Disable);
    };
    QObject::connect(host.button, &QPushButton::clicked, runBox);
    // A button whose window logs its clicks, as the detection window's, which Enter clicks as it goes down.
    auto* ask = new QPushButton(u"Ask"_qs, &host);
    ask->setObjectName(u"cmdAsk"_qs);
    ask->setAutoDefault(true);
    ask->move(0, 80);
    ask->show();
    auto* clicks = new LoggedClicks(host);
    clicks->Watch(*ask, false);
    QObject::connect(ask, &QPushButton::clicked, clicks->Logging(u"cmdAsk"_qs, runBox));
    QObject::connect(host.field, &QLineEdit::returnPressed, [&] {
        ResponderHub::LogOutcome(u"Wand = 0, Key = 0 (Enter) on txtName"_qs, u"frmMain"_qs, PressResult::Acted());
        runBox();
    });
    // A control whose window logs its click, as what made it, once the box that the click opened has gone, as the
    // set-up's choice of the on-screen remote asks for the remote's style first.
    auto* option = new QPushButton(u"&Virtual"_qs, &host);
    option->setObjectName(u"optVirtual"_qs);
    option->move(0, 120);
    option->show();
    QObject::connect(option, &QPushButton::clicked, [&] {
        runBox();
        ResponderHub::LogOutcome(LoggedClicks::ClickOn(*option), u"frmMain"_qs, PressResult::Acted());
    });
    const struct {
        const char* Road;
        std::function<void()> Press;
        const char* Logged;
        const char* Named;
    } roads[] = {
        {"a press given by the hub",
         [&] {
             host.OnPress = runBox;
             hub.Deliver({.Key = ResponderKey::Right, .Time = hub.PressTime()});
         },
         "Acted Input: Wand = 0, Key = 383 (Right) by frmMain, which opened frmMsgBox", "(Right) by frmMain"},
        {"a key given its own way",
         [&] {
             host.Wanted = 0;
             host.button->setFocus();
             QTest::keyClick(host.button, Qt::Key_Return);
         },
         "Acted Input: Wand = 0, Key = 0 (Enter) on cmdGo by frmMain, which opened frmMsgBox", "(Enter) on cmdGo"},
        {"a key given its own way to a button that logs its clicks",
         [&] {
             ask->setFocus();
             QTest::keyClick(ask, Qt::Key_Return);
         },
         "Acted Input: Wand = 0, Key = 0 (Enter) on cmdAsk by frmMain", "on cmdAsk"},
        {"Space, which clicks that button as it comes up",
         [&] {
             ask->setFocus();
             QTest::keyClick(ask, Qt::Key_Space);
         },
         "Acted Input: Wand = 0, Key = 0 (Space) on cmdAsk by frmMain", "on cmdAsk"},
        {"a key typed into a field",
         [&] {
             host.field->setFocus();
             QTest::keyClick(host.field, Qt::Key_Return);
         },
         "Acted Input: Wand = 0, Key = 0 (Enter) on txtName by frmMain", "(Enter) on txtName"},
        {"the Alt key of a button whose window logs none, which clicks it a moment later",
         [&] {
             host.Wanted = 0;
             host.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
             QTest::keyClick(&host, Qt::Key_G, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([&] { return log.Text().contains(u"Alt+G on cmdGo"_qs); }));
         },
         "Acted Input: Alt+G on cmdGo by frmMain, which opened frmMsgBox", "Alt+G on cmdGo"},
        {"the Alt key of a control whose window logs the click after the box it opened",
         [&] {
             host.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
             QTest::keyClick(&host, Qt::Key_V, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([&] { return log.Text().contains(u"Alt+V on optVirtual"_qs); }));
         },
         "Acted Input: Alt+V on optVirtual by frmMain, which opened frmMsgBox", "Alt+V on optVirtual"},
    };
    for (const auto& [road, press, logged, named] : roads) {
        SCOPED_TRACE(road);
        const qsizetype before = log.Text().size();
        press();
        ASSERT_TRUE(HandedOn(hub));
        const QString told = log.Text().mid(before);
        const qsizetype opened = told.indexOf(QLatin1String(logged));
        ASSERT_GE(opened, 0) << told.toStdString();
        EXPECT_LT(opened, told.indexOf(u"(Enter) by frmMsgBox"_qs)) << told.toStdString();
        EXPECT_EQ(told.count(QLatin1String(named)), 1) << told.toStdString();
    }
}

// A click that a window takes as a key, as the poll bar's "?" that opens its menu, is told as the menu opens; the
// remote's "?" given inside that menu, which closes it, is another press of the same name, and is told too.
TEST(KeyboardPresses, APressGivenInsideTheWindowThatAClickOpenedIsToldThoughItIsNamedAsTheClick) {
    const DebugLogFile log;
    ResponderHub hub;
    WindowStack stack;
    Screen host;
    host.setObjectName(u"frmActivityBar"_qs);
    const StackTopWindows onTop(hub, stack, &host);
    ShowWindow(host);
    const AnswerPress question{.Key = ResponderKey::Question, .Source = PressSource::Mouse};
    ResponderHub::TakeClick(&hub, question, u"btnMenu"_qs, [&] {
        Screen menu;
        menu.setObjectName(u"frmQMenu"_qs);
        menu.setParent(&host, Qt::Window);
        menu.OnPress = [&menu] { menu.hide(); };
        ExpectModal(u"frmQMenu"_qs,
                    [&](QWidget&) { hub.Deliver({.Key = ResponderKey::Question, .Time = hub.PressTime()}); });
        stack.Run(menu, WindowStack::Beneath::Disable);
        return PressResult::Acted();
    });
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_THAT(log.LinesWith({u" Input: "_qs}),
                testing::ElementsAre("Acted Input: Wand = 0, Key = 391 (?) by btnMenu, which opened frmQMenu",
                                     "Recieved Input: Wand = 0, Key = 391 to frmQMenu",
                                     "Acted Input: Wand = 0, Key = 391 (?) by frmQMenu"));
}

// A key typed at a window that a window of the stack covers, the program's or a menu under a box, as the window manager
// hands the keyboard on a moment late, is read as every key is, for what the teacher sees: the box that has just
// opened, or, in the moment that box closes and before the loop that ran it has returned, what stands after the close,
// the program's window or the window beneath the box. It waits for that loop, and is logged once with what became of
// it.
TEST(KeyboardPresses, AKeyTypedAtACoveredWindowGoesToTheWindowTheTeacherSees) {
    const DebugLogFile log;
    ResponderHub hub;
    WindowStack stack;
    Screen host;
    host.setObjectName(u"frmMain"_qs);
    const StackTopWindows onTop(hub, stack, &host);
    const KeyboardPresses keyboard(hub);
    ShowWindow(host);
    host.button->setFocus();
    enum Taker { Box, Main, Menu };
    enum Stack { OverMain, OverMenu, AtMenu };
    const struct {
        const char* Case;
        bool Closing;
        Stack Stands;
        Taker TakenBy;
        Qt::Key Typed;
        const char* Logged;
    } cases[] = {
        {"as the box opens", false, OverMain, Box, Qt::Key_Right,
         "Acted Input: Wand = 0, Key = 383 (Right) by frmMsgBox"},
        {"at the window the box opened over", false, AtMenu, Box, Qt::Key_Right,
         "Acted Input: Wand = 0, Key = 383 (Right) by frmMsgBox"},
        {"as it closes", true, OverMain, Main, Qt::Key_Right, "Acted Input: Wand = 0, Key = 383 (Right) by frmMain"},
        {"a key the window does not use", true, OverMain, Main, Qt::Key_A,
         "Refused Input: Wand = 0, Key = 0 (A) by frmMain, a key this window does not use"},
        {"over a window beneath", true, OverMenu, Menu, Qt::Key_Right,
         "Acted Input: Wand = 0, Key = 383 (Right) by frmQMenu"},
    };
    for (const auto& [name, closing, stands, takenBy, typed, logged] : cases) {
        SCOPED_TRACE(name);
        const qsizetype loggedBefore = log.Text().count(QLatin1String(logged));
        Screen menu;
        menu.setObjectName(u"frmQMenu"_qs);
        menu.setParent(&host, Qt::Window);
        Screen box;
        box.setObjectName(u"frmMsgBox"_qs);
        box.setParent(stands == OverMain ? &host : &menu, Qt::Window);
        menu.button->setFocus();
        // Where the system gives the key: the control with the focus in the window typed at, else that window.
        const auto typedAt = [&]() -> QWidget* {
            QWidget& window = stands == AtMenu ? static_cast<QWidget&>(menu) : host;
            return window.focusWidget() ? window.focusWidget() : &window;
        };
        // The box closes on the teacher's key; one typed as it closes comes before its loop has returned.
        box.OnPress = [&] {
            box.hide();
            if (closing)
                QTest::keyClick(typedAt(), typed);
        };
        const auto runBox = [&] {
            ExpectModal(u"frmMsgBox"_qs, [&](QWidget&) {
                if (closing)
                    hub.Deliver({.Key = ResponderKey::Enter, .Time = hub.PressTime()});
                else
                    QTest::keyClick(typedAt(), typed);
            });
            stack.Run(box, WindowStack::Beneath::Disable);
        };
        if (stands != OverMain) {
            // The menu takes the key, or the teacher's Enter, and closes on it.
            menu.OnPress = [&] { menu.hide(); };
            ExpectModal(u"frmQMenu"_qs, [&](QWidget&) {
                runBox();
                if (stands == AtMenu)
                    hub.Deliver({.Key = ResponderKey::Enter, .Time = hub.PressTime()});
            });
            stack.Run(menu, WindowStack::Beneath::Disable);
        } else {
            runBox();
        }
        ASSERT_TRUE(HandedOn(hub));
        Screen& taker = takenBy == Box ? box : takenBy == Menu ? menu : host;
        const std::vector<ResponderKey> keys = Keys(hub, taker);
        EXPECT_EQ(std::count(keys.begin(), keys.end(), ResponderKey::Right), typed == Qt::Key_Right ? 1 : 0);
        EXPECT_EQ(log.Text().count(QLatin1String(logged)), loggedBefore + 1) << log.Text().toStdString();
    }
}

// A click at a window that the stack's windows, or work that it holds, stand over does nothing there, and is logged
// once, refused for the window that stands over it, at the control it was aimed at.
TEST(CoveredWindows, AClickAtOneIsRefusedForTheWindowOverIt) {
    const DebugLogFile log;
    ResponderHub hub;
    WindowStack stack;
    Screen host;
    host.setObjectName(u"frmMain"_qs);
    host.button->setObjectName(u"cmdGo"_qs);
    const StackTopWindows onTop(hub, stack, &host);
    ShowWindow(host);
    int clicks = 0;
    QObject::connect(host.button, &QPushButton::clicked, [&clicks] { ++clicks; });
    const auto clickAtHost = [&] {
        QTest::mouseClick(host.button, Qt::LeftButton);
        // On no control of a name of its own: the window's.
        QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(host.width() - 2, host.height() - 2));
    };
    Screen box;
    box.setObjectName(u"frmMsgBox"_qs);
    box.setParent(&host, Qt::Window);
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& shown) {
        clickAtHost();
        shown.hide();
    });
    stack.Run(box, WindowStack::Beneath::Disable);
    QWidget progress;
    progress.setObjectName(u"frmProgress"_qs);
    stack.Hold(progress, clickAtHost);
    EXPECT_EQ(clicks, 0);
    for (const QString& over : {u"frmMsgBox"_qs, u"frmProgress"_qs}) {
        SCOPED_TRACE(over.toStdString());
        for (const QString& control : {u"cmdGo"_qs, u"frmMain"_qs})
            EXPECT_EQ(
                log.Text().count(u"Refused Input: a click on %1 by frmMain, %2 stands over it"_qs.arg(control, over)),
                1)
                << log.Text().toStdString();
    }
    // Once the stack has gone, the click is the button's again.
    QTest::mouseClick(host.button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Text().count(u"a click on"_qs), 4);
}

// A box's Alt key is logged once, with the button it pressed, whether the toolkit gave it to the button as its shortcut
// or, the box not having the keyboard yet, to the box as a plain key; one that no button has is refused once.
TEST(KeyboardPresses, ABoxsAltAndCtrlKeysAreLoggedOnceWhicheverWayTheyReachTheBox) {
    const DebugLogFile log;
    ResponderHub hub;
    KeyboardPresses keyboard(hub);
    Screen game;
    ShowWindow(game);
    WindowOverAGame windows([](int) { return false; });
    windows.Game = &game;
    hub.UseWindows(&windows);
    for (const bool boxActive : {true, false}) {
        SCOPED_TRACE(boxActive ? "as the button's shortcut" : "as a plain key");
        MessageWindow box(nullptr, {.Text = u"Sure?"_qs, .Captions = {u"&Yes"_qs, u"&No"_qs}, .EscapeButton = 2});
        MessageBoxPresses presses(box, [] { return 0; });
        windows.Top = &presses;
        ShowWindow(box);
        QWidget& active = boxActive ? static_cast<QWidget&>(box) : game;
        active.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
        const qsizetype before = log.Text().size();
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_J, Qt::AltModifier);
        // Its Ctrl keys, which it does not log itself: Ctrl+C copies its text.
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
        ASSERT_TRUE(HandedOn(hub));
        EXPECT_EQ(box.result(), 2);
        QStringList told;
        for (const QString& line : log.Text().mid(before).split(u'\n', Qt::SkipEmptyParts))
            if (line.contains(u"Input: "_qs))
                told << line.section(u' ', 1).trimmed();
        EXPECT_THAT(told,
                    testing::ElementsAre(
                        u"Refused Input: Wand = 0, Key = 0 (Alt+J) by frmMsgBox, a key this window does not use"_qs,
                        u"Refused Input: Wand = 0, Key = 0 (Ctrl+Q) by frmMsgBox, a key this window does not use"_qs,
                        u"Acted Input: Wand = 0, Key = 0 (Ctrl+C) on btnButton1 by frmMsgBox"_qs,
                        u"Acted Input: Alt+N on btnButton2 by frmMsgBox"_qs));
    }
    hub.UseWindows(nullptr);
}

// A click on a button is logged once, named by what made it: the mouse, the button's Alt key, or Space, which presses
// the button down and clicks it as it comes up, whether the window logs the click itself, with what it did, or leaves
// it to the keyboard's reader. A Space whose button lost the focus before the key came up clicked nothing: refused.
TEST(KeyboardPresses, AClickIsLoggedOnceAsTheKeyOrTheMouseThatMadeIt) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Screen screen;
    screen.Wanted = 0;
    screen.button->setObjectName(u"btnGo"_qs);
    int quits = 0;
    auto* quit = new QPushButton(u"&Quit"_qs, &screen);
    quit->setObjectName(u"btnClose"_qs);
    quit->move(0, 80);
    QObject::connect(quit, &QPushButton::clicked, [&] {
        ++quits;
        ResponderHub::LogOutcome(LoggedClicks::ClickOn(*quit), u"frmGame"_qs,
                                 PressResult::Refused(u"asked already"_qs));
    });
    int starts = 0;
    auto* start = new QPushButton(u"&Start"_qs, &screen);
    start->setObjectName(u"btnStart"_qs);
    start->move(0, 120);
    QObject::connect(start, &QPushButton::clicked, [&] { ++starts; });
    hub.SetTop(&screen);
    ShowWindow(screen);
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    const auto lines = [&](qsizetype from) {
        std::vector<std::string> told;
        for (const QString& line : log.Text().mid(from).split(u'\n', Qt::SkipEmptyParts))
            if (line.contains(u"Input: "_qs))
                told.push_back(line.section(u' ', 1).trimmed().toStdString());
        return told;
    };
    const struct {
        const char* Way;
        std::function<void()> Click;
        int Quits;
        const char* Logged;
    } ways[] = {
        {"the mouse", [&] { QTest::mouseClick(quit, Qt::LeftButton); }, 1,
         "Refused Input: a click on btnClose by frmGame, asked already"},
        {"its Alt key",
         [&] {
             screen.button->setFocus();
             QTest::keyClick(&screen, Qt::Key_Q, Qt::AltModifier);
         },
         1, "Refused Input: Alt+Q on btnClose by frmGame, asked already"},
        {"the Alt key of a button whose window logs none",
         [&] {
             screen.button->setFocus();
             QTest::keyClick(&screen, Qt::Key_S, Qt::AltModifier);
         },
         0, "Acted Input: Alt+S on btnStart by frmGame"},
        {"Space at the button whose window logs its clicks",
         [&] {
             quit->setFocus();
             QTest::keyClick(quit, Qt::Key_Space);
         },
         1, "Refused Input: Wand = 0, Key = 0 (Space) on btnClose by frmGame, asked already"},
        {"Space at a button whose window logs none",
         [&] {
             screen.button->setFocus();
             QTest::keyClick(screen.button, Qt::Key_Space);
         },
         0, "Acted Input: Wand = 0, Key = 0 (Space) on btnGo by frmGame"},
        {"Space whose button lost the focus before it came up",
         [&] {
             screen.button->setFocus();
             QTest::keyPress(screen.button, Qt::Key_Space);
             screen.field->setFocus();
             QTest::keyRelease(screen.field, Qt::Key_Space);
         },
         0,
         "Refused Input: Wand = 0, Key = 0 (Space) on btnGo by frmGame, the focus left btnGo before the key came up"},
    };
    for (const auto& [way, click, clicks, logged] : ways) {
        SCOPED_TRACE(way);
        const qsizetype before = log.Text().size();
        quits = 0;
        starts = 0;
        click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lines(before).empty() && quits == clicks; }));
        ASSERT_TRUE(HandedOn(hub));
        EXPECT_EQ(lines(before), std::vector<std::string>{logged});
    }
}

// A key that moves through a list, a box of choices, a bar or a field, pressed where it stands at that end already,
// changes nothing: refused, saying so, whether or not the control took it; one that moves it is the control's.
TEST(KeyboardPresses, AKeyThatMovesNothingAtTheEndOfAListIsRefusedSayingSo) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Screen screen;
    screen.Wanted = 0;
    auto* list = new QListWidget(&screen);
    list->setObjectName(u"lstMenu"_qs);
    list->addItems({u"Large"_qs, u"Mini"_qs, u"None"_qs});
    list->setCurrentRow(0);
    list->setGeometry(0, 80, 120, 90);
    auto* choices = new QComboBox(&screen);
    choices->setObjectName(u"cboWand"_qs);
    choices->addItems({u"Large"_qs, u"Mini"_qs});
    choices->move(0, 180);
    auto* bar = new QSlider(Qt::Horizontal, &screen);
    bar->setObjectName(u"barTime"_qs);
    bar->setRange(0, 10);
    bar->move(0, 220);
    screen.field->setObjectName(u"txtName"_qs);
    screen.field->setText(u"ab"_qs);
    auto* count = new QSpinBox(&screen);
    count->setObjectName(u"txtMaxTeams"_qs);
    count->setRange(2, 10);
    count->setValue(10);
    count->move(0, 300);
    auto* adjust = new QLineEdit(u"50"_qs, &screen);
    adjust->setObjectName(u"txtAdjust"_qs);
    adjust->move(0, 260);
    QObject::connect(adjust, &QLineEdit::cursorPositionChanged, [] {
        ResponderHub::LogOutcome(u"Wand = 0, Key = 0 (Home) on txtAdjust"_qs, u"frmGame"_qs, PressResult::Acted());
    });
    auto* tree = new QTreeWidget(&screen);
    tree->setObjectName(u"tlstSessions"_qs);
    tree->setGeometry(150, 80, 120, 90);
    auto* course = new QTreeWidgetItem(tree, {u"Science"_qs});
    new QTreeWidgetItem(course, {u"Period 2"_qs});
    auto* lone = new QTreeWidgetItem(tree, {u"Nothing beneath"_qs});
    tree->setCurrentItem(course);
    hub.SetTop(&screen);
    ShowWindow(screen);
    const auto current = [tree](QTreeWidgetItem* row) { tree->setCurrentItem(row); };
    const struct {
        QWidget* At;
        Qt::Key Key;
        const char* Logged;
        std::function<void()> First = {};
    } keys[] = {
        {list, Qt::Key_Home, "Refused Input: Wand = 0, Key = 0 (Home) by frmGame, already at the top of the list"},
        {list, Qt::Key_End, "Acted Input: Wand = 0, Key = 0 (End) on lstMenu by frmGame"},
        {list, Qt::Key_End, "Refused Input: Wand = 0, Key = 0 (End) by frmGame, already at the bottom of the list"},
        {list, Qt::Key_PageDown,
         "Refused Input: Wand = 0, Key = 0 (Page Down) by frmGame, already at the bottom of the list"},
        {choices, Qt::Key_Up, "Refused Input: Wand = 0, Key = 0 (Up) by frmGame, already at the top of the list"},
        {choices, Qt::Key_End, "Acted Input: Wand = 0, Key = 0 (End) on cboWand by frmGame"},
        // A letter goes to the entry that it begins, if another does.
        {choices, Qt::Key_L, "Acted Input: Wand = 0, Key = 0 (L) on cboWand by frmGame"},
        {choices, Qt::Key_Z,
         "Refused Input: Wand = 0, Key = 0 (Z) by frmGame, no other entry of cboWand begins with z"},
        {list, Qt::Key_7, "Refused Input: Wand = 0, Key = 0 (7) by frmGame, no other entry of lstMenu begins with 7"},
        {bar, Qt::Key_Home, "Refused Input: Wand = 0, Key = 0 (Home) by frmGame, already at the start of barTime"},
        {bar, Qt::Key_End, "Acted Input: Wand = 0, Key = 0 (End) on barTime by frmGame"},
        {bar, Qt::Key_Right, "Refused Input: Wand = 0, Key = 0 (Right) by frmGame, already at the end of barTime"},
        // In a field, which logs what is typed into it as its change, the keys that only move its cursor.
        {screen.field, Qt::Key_Home, "Acted Input: Wand = 0, Key = 0 (Home) on txtName by frmGame"},
        {screen.field, Qt::Key_Left,
         "Refused Input: Wand = 0, Key = 0 (Left) by frmGame, already at the start of txtName"},
        {screen.field, Qt::Key_End, "Acted Input: Wand = 0, Key = 0 (End) on txtName by frmGame"},
        {screen.field, Qt::Key_End, "Refused Input: Wand = 0, Key = 0 (End) by frmGame, already at the end of txtName"},
        // And in a number box's.
        {count, Qt::Key_End, "Acted Input: Wand = 0, Key = 0 (End) on txtMaxTeams by frmGame"},
        {count, Qt::Key_End, "Refused Input: Wand = 0, Key = 0 (End) by frmGame, already at the end of txtMaxTeams"},
        // A field whose window logs the keys it reads there, as the board's score editor, logs them alone.
        {adjust, Qt::Key_Home, "Acted Input: Wand = 0, Key = 0 (Home) on txtAdjust by frmGame"},
        // In a tree the sideways arrows open and close the current row's branch, which moves nothing.
        {tree, Qt::Key_Right, "Acted Input: Wand = 0, Key = 0 (Right) on tlstSessions by frmGame"},
        {tree, Qt::Key_Left, "Acted Input: Wand = 0, Key = 0 (Left) on tlstSessions by frmGame"},
        {tree, Qt::Key_Left, "Refused Input: Wand = 0, Key = 0 (Left) by frmGame, the row's branch is closed already"},
        {tree, Qt::Key_Right, "Refused Input: Wand = 0, Key = 0 (Right) by frmGame, the row has no branch to open",
         [&] { current(lone); }},
    };
    for (const auto& [at, key, logged, first] : keys) {
        if (first)
            first();
        at->setFocus();
        const qsizetype before = log.Text().size();
        QTest::keyClick(at, key);
        ASSERT_TRUE(HandedOn(hub));
        std::vector<std::string> told;
        for (const QString& line : log.Text().mid(before).split(u'\n', Qt::SkipEmptyParts))
            told.push_back(line.section(u' ', 1).trimmed().toStdString());
        EXPECT_EQ(told, std::vector<std::string>{logged});
    }
}

// Ctrl+Tab turns the tabs that the control with the focus stands on, or the window's one set of tabs, though the
// control takes the key for itself, as a box of choices searching its entries does; in a window without tabs it did
// nothing, and is refused saying so.
TEST(KeyboardPresses, CtrlTabTurnsTheTabsOfTheWindowOrIsRefusedWhereItHasNone) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Screen screen;
    screen.Wanted = 0;
    auto* choices = new QComboBox(&screen);
    choices->setObjectName(u"cboOptions0"_qs);
    choices->addItems({u"Ask me each time"_qs, u"Yes"_qs});
    choices->move(0, 80);
    auto* tabs = new QTabWidget(&screen);
    tabs->setObjectName(u"tabOptions"_qs);
    tabs->setGeometry(150, 0, 200, 150);
    auto* first = new QWidget;
    auto* onTab = new QComboBox(first);
    onTab->setObjectName(u"cboMode"_qs);
    onTab->addItems({u"Classic"_qs, u"Timed"_qs});
    tabs->addTab(first, u"&Common"_qs);
    auto* second = new QWidget;
    auto* ok = new QPushButton(u"OK"_qs, second);
    ok->setObjectName(u"cmdOK"_qs);
    tabs->addTab(second, u"Question &Wall"_qs);
    hub.SetTop(&screen);
    ShowWindow(screen);
    tabs->hide();
    const struct {
        QWidget* At;
        Qt::KeyboardModifiers With;
        const char* Logged;
    } keys[] = {
        {choices, Qt::ControlModifier,
         "Refused Input: Wand = 0, Key = 0 (Ctrl+Tab) by frmGame, the window has no tabs to turn"},
        {choices, Qt::ControlModifier,
         "Acted Input: Wand = 0, Key = 0 (Ctrl+Tab) turning tabOptions to Question Wall by frmGame"},
        // A button leaves the key to the tabs, which turn once.
        {ok, Qt::ControlModifier | Qt::ShiftModifier,
         "Acted Input: Wand = 0, Key = 0 (Ctrl+Shift+Tab) turning tabOptions to Common by frmGame"},
        {onTab, Qt::ControlModifier,
         "Acted Input: Wand = 0, Key = 0 (Ctrl+Tab) turning tabOptions to Question Wall by frmGame"},
    };
    for (const auto& [at, with, logged] : keys) {
        at->setFocus();
        const qsizetype before = log.Text().size();
        QTest::keyClick(at, with.testFlag(Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab, with);
        ASSERT_TRUE(HandedOn(hub));
        std::vector<std::string> told;
        for (const QString& line : log.Text().mid(before).split(u'\n', Qt::SkipEmptyParts))
            told.push_back(line.section(u' ', 1).trimmed().toStdString());
        EXPECT_EQ(told, std::vector<std::string>{logged});
        tabs->show();
    }
    EXPECT_EQ(tabs->currentIndex(), 1) << "each Ctrl+Tab turned the tabs once";
    // Greyed, as beneath a panel of the window's, they turn for no key.
    tabs->setEnabled(false);
    choices->setFocus();
    QTest::keyClick(choices, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_EQ(log.LinesWith({u"Ctrl+Tab"_qs}).back(),
              "Refused Input: Wand = 0, Key = 0 (Ctrl+Tab) by frmGame, tabOptions takes no keys now");
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// An arrow at a button moves the focus on to the next control, as Tab does; where there is none to go to, as on a
// window whose one button is Cancel, it did nothing, and is refused so, not told as acted on the button.
TEST(KeyboardPresses, AnArrowAtAButtonWithNowhereToMoveTheFocusIsRefused) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Screen screen;
    screen.Wanted = 0;
    screen.field->setFocusPolicy(Qt::NoFocus);
    hub.SetTop(&screen);
    ShowWindow(screen);
    screen.button->setObjectName(u"cmdCancel"_qs);
    screen.button->setFocus();
    QTest::keyClick(screen.button, Qt::Key_Down);
    QTest::keyClick(screen.button, Qt::Key_Left, Qt::AltModifier);
    auto* other = new QPushButton(u"Go"_qs, &screen);
    other->setObjectName(u"cmdGo"_qs);
    other->move(0, 80);
    other->show();
    QTest::keyClick(screen.button, Qt::Key_Down);
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_TRUE(other->hasFocus());
    EXPECT_THAT(
        log.LinesWith({u" Input: "_qs}),
        testing::ElementsAre(
            "Refused Input: Wand = 0, Key = 0 (Down) by frmGame, the focus has nowhere to go from cmdCancel",
            "Refused Input: Wand = 0, Key = 0 (Alt+Left) by frmGame, the focus has nowhere to go from cmdCancel",
            "Acted Input: Wand = 0, Key = 0 (Down) moving the focus to cmdGo by frmGame"));
}

// Esc and Enter typed into a dialog's field are the dialog's, which closes on them: each is logged once as the key,
// and once only where the dialog logs it its own way, as a box that names the button the key pressed.
// A character that a field will not take, as a digit that would carry a number box beyond its range or a letter in it,
// changes nothing: it is refused, where it left no line at all. One it takes is its window's to log as the change it
// made; a password's keys are never told.
TEST(KeyboardPresses, ACharacterThatAFieldWillNotTakeIsRefusedSayingSo) {
    class Window : public QWidget, public PressTarget {
    public:
        Window() {
            setObjectName(u"frmSetUp"_qs);
            box->setObjectName(u"txtTeams"_qs);
            box->setRange(1, 10);
            box->setValue(3);
            password->setObjectName(u"txtPassword"_qs);
            password->setEchoMode(QLineEdit::Password);
            password->setMaxLength(2);
            password->setText(u"ab"_qs);
            password->move(0, 40);
        }
        PressResult TakePress(const AnswerPress&) override { return PressResult::Acted(); }
        QSpinBox* box = new QSpinBox(this);
        QLineEdit* password = new QLineEdit(this);
    };
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Window window;
    hub.SetTop(&window);
    ShowWindow(window);
    window.box->setFocus();
    window.box->selectAll();
    QTest::keyClick(window.box, Qt::Key_End);
    for (const Qt::Key key : {Qt::Key_2, Qt::Key_Q})
        QTest::keyClick(window.box, key);
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_EQ(window.box->value(), 3);
    EXPECT_THAT(log.Text().toStdString(),
                testing::HasSubstr("Refused Input: Wand = 0, Key = 0 (2) by frmSetUp, txtTeams would not take it"));
    EXPECT_THAT(log.Text().toStdString(),
                testing::HasSubstr("Refused Input: Wand = 0, Key = 0 (Q) by frmSetUp, txtTeams would not take it"));
    // Typed over itself, selected, the number stands as it was, and was taken.
    qsizetype before = log.Text().size();
    window.box->selectAll();
    QTest::keyClick(window.box, Qt::Key_3);
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_THAT(log.Text().mid(before).toStdString(), testing::Not(testing::HasSubstr("Refused")));
    before = log.Text().size();
    window.password->setFocus();
    QTest::keyClick(window.password, Qt::Key_End);
    QTest::keyClick(window.password, Qt::Key_Z);
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_EQ(window.password->text(), u"ab"_qs);
    EXPECT_THAT(log.Text().mid(before).toStdString(), testing::Not(testing::HasSubstr("(Z)")));
}

TEST(KeyboardPresses, EscAndEnterTypedIntoADialogsFieldAreLoggedOnce) {
    class Dialog : public QDialog, public PressTarget {
    public:
        Dialog() {
            setObjectName(u"frmUser"_qs);
            field->setObjectName(u"txtName"_qs);
            save->setObjectName(u"cmdSave"_qs);
            save->setDefault(true);
            save->move(0, 40);
            connect(save, &QPushButton::clicked, this, [this] {
                if (LogsItsEnter)
                    ResponderHub::LogOutcome(u"Wand = 0, Key = 0 (Enter) on cmdSave"_qs, objectName(),
                                             PressResult::Acted());
                accept();
            });
        }
        PressResult TakePress(const AnswerPress&) override { return PressResult::Acted(); }
        QLineEdit* field = new QLineEdit(this);
        QPushButton* save = new QPushButton(u"Save"_qs, this);
        bool LogsItsEnter = false;
    };
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    const struct {
        Qt::Key Key;
        bool LogsItsEnter;
        const char* Logged;
    } cases[] = {
        {Qt::Key_Escape, false, "Acted Input: Wand = 0, Key = 0 (Esc) on txtName by frmUser"},
        {Qt::Key_Return, false, "Acted Input: Wand = 0, Key = 0 (Enter) on txtName by frmUser"},
        {Qt::Key_Return, true, "Acted Input: Wand = 0, Key = 0 (Enter) on cmdSave by frmUser"},
    };
    for (const auto& [key, logsItsEnter, logged] : cases) {
        SCOPED_TRACE(logged);
        Dialog dialog;
        dialog.LogsItsEnter = logsItsEnter;
        hub.SetTop(&dialog);
        ShowWindow(dialog);
        dialog.field->setFocus();
        const qsizetype before = log.Text().size();
        QTest::keyClick(dialog.field, key);
        ASSERT_TRUE(HandedOn(hub));
        EXPECT_FALSE(dialog.isVisible());
        std::vector<std::string> told;
        for (const QString& line : log.Text().mid(before).split(u'\n', Qt::SkipEmptyParts))
            told.push_back(line.section(u' ', 1).trimmed().toStdString());
        EXPECT_EQ(told, std::vector<std::string>{logged});
        hub.SetTop(nullptr);
    }
}

// The list that a combo box opens is a window of its own, which the keys work as ever, though the window on top asks
// for them as presses: each is logged once as that box's, with what it did.
TEST(KeyboardPresses, TheKeysOfAComboBoxsOpenListAreLoggedAsThatBoxs) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Screen screen;
    auto* choices = new QComboBox(&screen);
    choices->setObjectName(u"cboWand"_qs);
    choices->addItems({u"Ask"_qs, u"Large"_qs, u"Mini"_qs});
    choices->move(0, 80);
    hub.SetTop(&screen);
    ShowWindow(screen);
    const auto typeInList = [&](Qt::Key key) {
        QWidget* list = QApplication::activePopupWidget();
        ASSERT_NE(list, nullptr);
        const qsizetype before = log.Text().size();
        QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, key);
        ASSERT_TRUE(HandedOn(hub));
        EXPECT_THAT(log.Text().mid(before).toStdString(), testing::Not(testing::HasSubstr("Recieved Input")));
    };
    choices->showPopup();
    typeInList(Qt::Key_Down);
    typeInList(Qt::Key_Return);
    EXPECT_EQ(choices->currentIndex(), 1);
    choices->showPopup();
    typeInList(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(screen.Taken.empty()) << "the arrows and Enter in the list are no presses of the screen";
    EXPECT_THAT(log.LinesWith({u" Input: "_qs}),
                testing::ElementsAre("Acted Input: Wand = 0, Key = 0 (Down) on cboWand's list by frmGame",
                                     "Acted Input: Wand = 0, Key = 0 (Enter) on cboWand's list by frmGame",
                                     "Acted Input: Wand = 0, Key = 0 (Esc) on cboWand's list by frmGame"));
}

// A key that the window takes as a press, as Space or Enter, is that press alone: the button with the focus does not
// click as well, which would close a guide and give the press to the game beneath it.
TEST(KeyboardPresses, AKeyTakenAsAPressDoesNotClickTheButtonWithTheFocusToo) {
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Screen screen;
    auto* close = new QToolButton(&screen);
    close->setObjectName(u"btnClose"_qs);
    close->setFocusPolicy(Qt::StrongFocus);
    close->move(0, 120);
    screen.button->setAutoDefault(true);
    int clicks = 0;
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{close, screen.button})
        QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    hub.SetTop(&screen);
    ShowWindow(screen);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{close, screen.button}) {
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            button->setFocus();
            QTest::keyClick(button, key);
            EXPECT_EQ(Keys(hub, screen), std::vector<ResponderKey>{ResponderKey::Enter});
        }
    }
    EXPECT_EQ(clicks, 0);
}
