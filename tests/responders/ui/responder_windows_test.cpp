#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <tuple>

#include "common/ui/message_window.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/routing_diagnostics.h"
#include "responders/serial/responder_services.h"
#include "responders/serial/ui/detection_window.h"
#include "responders/serial/ui/responder_settings_window.h"
#include "responders/server/ui/server_help_window.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/joke_mode.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/routing_diagnostics_window.h"
#include "responders/ui/stack_top_windows.h"
#include "responders/ui/wand_guide_window.h"
#include "responders/ui/wand_tester_window.h"
#include "support/debug_log_file.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/scripted_serial_lines.h"
#include "support/windows.h"

namespace {

/// A program folder with receivers on COM3 and COM5, and the responders of a run over it.
struct Classroom {
    QTemporaryDir folder;
    QString ini = folder.filePath(u"quovlet.ini"_qs);
    std::unique_ptr<ResponderSettings> settings;
    ScriptedSerialLines lines;
    ResponderHub hub;
    std::unique_ptr<ResponderServices> services;

    explicit Classroom(const QString& text = u"[Wands]\r\nType=1\r\nComPort=-3\r\nTeacherRemote=0\r\n"_qs) {
        IniFile::Parse(text).Save(ini);
        lines.Plug(3);
        lines.Plug(5);
        Restart();
    }

    /// As the program does at start-up.
    void Restart() {
        services.reset();
        settings = std::make_unique<ResponderSettings>(ini);
        services = std::make_unique<ResponderServices>(*settings, hub, lines);
    }

    [[nodiscard]] QString Stored(const QString& key) const { return IniFile::Load(ini).GetString(u"Wands"_qs, key); }
};

/// The program's window beneath the start-up windows, which takes the teacher's keys as presses.
class ProgramWindow : public QWidget, public PressTarget {
public:
    ProgramWindow() { setObjectName(u"frmMain"_qs); }
    PressResult TakePress(const AnswerPress& press) override {
        Taken.push_back(press);
        return PressResult::Acted();
    }
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardDigits | KeyboardArrows; }
    std::vector<AnswerPress> Taken;
};

AnswerPress Teacher(ResponderKey key, int keypad = 0) {
    return {.Port = 3, .Keypad = keypad, .Key = key};
}

}  // namespace

TEST(ResponderSettingsWindow, ShowsTheStoredChoicesAndTheOpenPorts) {
    Classroom room(u"[Wands]\r\nType=2\r\nComPort=4\r\nTeacherRemote=7\r\n"_qs);
    ResponderSettingsWindow window(*room.services, {});
    ShowWindow(window);
    Screenshot(window, u"frmWands"_qs);
    const auto& ports = Child<QComboBox>(window, u"cboSerialPort"_qs);
    {
        // The longest hint takes no room from the rows above it.
        const int portHeight = ports.height();
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(&Child<QPushButton>(window, u"cmdDetectComPort"_qs), &focus);
        QCoreApplication::processEvents();
        EXPECT_THAT(Child<QLabel>(window, u"lblToolTip"_qs).text().toStdString(), testing::StartsWith("Auto Detect"));
        EXPECT_EQ(ports.height(), portHeight);
        Screenshot(window, u"frmWands-hint"_qs);
    }
    EXPECT_EQ(ports.count(), 2);  // Auto, and COM5, which is open; COM3 is not kept open
    EXPECT_EQ(ports.currentText(), u"COM5");
    EXPECT_EQ(Child<QLineEdit>(window, u"txtTeacherRemote"_qs).text(), u"7");
    EXPECT_TRUE(Child<QRadioButton>(window, u"optType1"_qs).isChecked());
    EXPECT_FALSE(Child(window, u"cmdRenPWD"_qs).isVisibleTo(&window));

    Click(window, u"optVirtualWand"_qs);
    EXPECT_FALSE(Child(window, u"cboSerialPort"_qs).isEnabled());
    EXPECT_FALSE(Child(window, u"txtTeacherRemote"_qs).isEnabled());
}

TEST(ResponderSettingsWindow, ChecksTheTeacherRemoteAndStoresWhatSurvivesARestart) {
    struct Entry {
        QString Typed;
        std::optional<int> Stored;
    };
    const std::vector<Entry> entries{{u"07"_qs, {}}, {u"7."_qs, {}}, {u"50"_qs, {}}, {u"-1"_qs, {}}, {u""_qs, {}},
                                     {u"49"_qs, 49}, {u" 5"_qs, 5},  {u"t"_qs, 0},   {u"0"_qs, 0}};
    for (const Entry& entry : entries) {
        Classroom room;
        ResponderSettingsWindow window(*room.services, {});
        ShowWindow(window);
        TypeInto(window, u"txtTeacherRemote"_qs, entry.Typed);
        Child<QRadioButton>(window, u"optType2"_qs).setChecked(true);
        if (!entry.Stored)
            ExpectMessage(u"Please enter a valid teacher remote number or 'T'."_qs);
        QTest::keyClick(&Child(window, u"txtTeacherRemote"_qs), Qt::Key_Return);
        EXPECT_EQ(window.Saved(), entry.Stored.has_value()) << qPrintable(entry.Typed);
        if (!entry.Stored) {
            EXPECT_EQ(room.Stored(u"TeacherRemote"_qs), u"0") << qPrintable(entry.Typed);
            continue;
        }
        EXPECT_EQ(room.Stored(u"TeacherRemote"_qs), QString::number(*entry.Stored));
        EXPECT_EQ(room.Stored(u"ComPort"_qs), u"-3");  // Auto
        EXPECT_EQ(room.Stored(u"Type"_qs), u"1");      // the server's responder is stored as the large wand
        room.Restart();
        EXPECT_EQ(room.settings->TeacherKeypad(), *entry.Stored);
        EXPECT_EQ(room.hub.TeacherKeypad(), *entry.Stored);
        ResponderSettingsWindow again(*room.services, {});
        EXPECT_EQ(Child<QLineEdit>(again, u"txtTeacherRemote"_qs).text(),
                  *entry.Stored == 0 ? u"T"_qs : QString::number(*entry.Stored));
        EXPECT_TRUE(Child<QRadioButton>(again, u"optType0"_qs).isChecked());
    }
}

TEST(ResponderSettingsWindow, TheTeachersRemoteSavesOrCancelsAndAVirtualWandNeedsNoTeacher) {
    Classroom room;
    ResponderSettingsWindow window(*room.services, {});
    ShowWindow(window);
    TypeInto(window, u"txtTeacherRemote"_qs, u"zz"_qs);
    Click(window, u"optVirtualWand"_qs);
    std::ignore = window.TakePress(Teacher(ResponderKey::Key1, 3));  // a student's remote
    EXPECT_FALSE(window.Saved());
    std::ignore = window.TakePress(Teacher(ResponderKey::Key1));
    EXPECT_TRUE(window.Saved());
    EXPECT_EQ(room.Stored(u"ComPort"_qs), u"-2");
    EXPECT_EQ(room.Stored(u"TeacherRemote"_qs), u"0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
}

TEST(ResponderSettingsWindow, ACancelledDetectionKeepsTheStoredKind) {
    Classroom room(u"[Wands]\r\nType=2\r\n"_qs);
    int detections = 0;
    ResponderSettingsWindow window(*room.services, {.Detect = [&] {
        ++detections;
        EXPECT_EQ(room.Stored(u"Type"_qs), u"-1");
        return -2;
    }});
    ShowWindow(window);
    Click(window, u"cmdDetectComPort"_qs);
    EXPECT_EQ(detections, 1);
    EXPECT_EQ(room.Stored(u"Type"_qs), u"2");
    EXPECT_EQ(room.settings->Kind(), ResponderKind::MiniWand);

    // A receiver heard, but the window closed at "Which wands do you have?": the kind and the window stay as they
    // were, and so does what Cancel leaves stored.
    {
        Classroom mini(u"[Wands]\r\nType=2\r\nComPort=4\r\n"_qs);
        ResponderSettingsWindow unfinished(*mini.services, {.Detect = [] { return 3; }});
        ShowWindow(unfinished);
        Click(unfinished, u"cmdDetectComPort"_qs);
        const auto& port = Child<QComboBox>(unfinished, u"cboSerialPort"_qs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return port.currentText() == u"COM5"; }));
        EXPECT_EQ(mini.Stored(u"Type"_qs), u"2");
        EXPECT_TRUE(Child<QRadioButton>(unfinished, u"optType1"_qs).isChecked());
        Click(unfinished, u"cmdCancel"_qs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !unfinished.isVisible(); }));
        EXPECT_EQ(mini.Stored(u"Type"_qs), u"2");
        EXPECT_EQ(mini.Stored(u"ComPort"_qs), u"4");
    }

    ResponderSettingsWindow found(*room.services, {.Detect = [&] {
        room.settings->SetKind(ResponderKind::LargeWand);  // the teacher told the kind
        return 5;
    }});
    ShowWindow(found);
    Click(found, u"cmdDetectComPort"_qs);
    const auto& port = Child<QComboBox>(found, u"cboSerialPort"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return port.currentText() == u"COM5"; }));
    EXPECT_TRUE(Child<QRadioButton>(found, u"optType0"_qs).isChecked());
}

TEST(DetectionWindow, HearsAKeyThenTellsTheWandByTheNextOne) {
    Classroom room;
    room.services->Ports.Choose(5);
    DetectionWindow window(*room.services, {.PicturePanel = true, .Screen = {800, 600}});
    ShowWindow(window);
    Screenshot(window, u"frmDetect"_qs);
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "a fixed border, with no frame to drag at its foot";
    {
        // On a projected screen it is as much larger, the wands filling it and the prompt grown with them, and it
        // stays whole on the screen.
        const QSize screen(1920, 1050);
        DetectionWindow projected(*room.services, {.PicturePanel = true, .Screen = screen});
        ShowWindow(projected);
        Screenshot(projected, u"frmDetect-1920x1080"_qs);
        EXPECT_GT(projected.width(), window.width() * 3 / 2);
        EXPECT_LE(projected.height(), screen.height() - 40);
        EXPECT_GE(projected.height(), (screen.height() - 80) * 9 / 10) << "no small box in the middle of the screen";
        EXPECT_GT(Child(projected, u"imgWandDetect"_qs).height(), Child(window, u"imgWandDetect"_qs).height() * 3 / 2);
        EXPECT_GT(Child<QLabel>(projected, u"lblInstructions"_qs).font().pointSizeF(),
                  Child<QLabel>(window, u"lblInstructions"_qs).font().pointSizeF() * 1.5);
        for (const auto* button : projected.findChildren<QPushButton*>()) {
            if (!button->isVisible())
                continue;
            EXPECT_TRUE(projected.rect().contains(QRect(button->mapTo(&projected, QPoint()), button->size())))
                << button->objectName().toStdString();
        }
        // The taller page of the wands' kind stays on the screen as well.
        ExpectMessage(u"Receiver successfully detected"_qs, {});
        std::ignore = projected.TakePress({.Port = 3, .Keypad = 9, .Key = ResponderKey::Key1});
        ASSERT_TRUE(projected.TypeChoiceShown());
        Screenshot(projected, u"frmDetect-type-1920x1080"_qs);
        EXPECT_LE(projected.height(), screen.height() - 40);
        EXPECT_GT(projected.height(), window.height() * 3 / 2);
        projected.close();
    }
    EXPECT_TRUE(room.services->Ports.IsOpen(3));  // every port, while it looks
    std::ignore = window.TakePress({.Port = 3, .Keypad = 9, .Key = static_cast<ResponderKey>(300)});
    std::ignore = window.TakePress({.Port = 3, .Keypad = 256, .Key = ResponderKey::Key1});
    EXPECT_FALSE(window.TypeChoiceShown());

    ExpectMessage(u"Receiver successfully detected on COM port 3."_qs, {});
    std::ignore = window.TakePress({.Port = 3, .Keypad = 9, .Key = ResponderKey::Key1});
    EXPECT_TRUE(window.TypeChoiceShown());
    EXPECT_EQ(room.services->DetectedPort, 3);
    Screenshot(window, u"frmDetect-type"_qs);
    EXPECT_TRUE(Child<QPushButton>(window, u"cmdCancelType"_qs).isVisible()) << "the kind's question can be cancelled";
    std::ignore = window.TakePress({.Port = 3, .Keypad = 9, .Key = ResponderKey::Key1});  // names no wand: start again
    EXPECT_FALSE(window.TypeChoiceShown());

    ExpectMessage(u"Receiver successfully detected on COM port 3."_qs, {});
    std::ignore = window.TakePress({.Port = 3, .Keypad = 9, .Key = ResponderKey::Key1});
    ExpectMessage(u"video tutorial"_qs, u"No"_qs);
    std::ignore = window.TakePress({.Port = 3, .Keypad = 9, .Key = ResponderKey::Question});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 2000));
    EXPECT_EQ(room.settings->Kind(), ResponderKind::MiniWand);
    EXPECT_EQ(room.services->Ports.Chosen(), 5);
}

TEST(DetectionWindow, EscCancelsAndTheMouseIsNoted) {
    Classroom room;
    {
        DetectionWindow window(*room.services, {});
        ShowWindow(window);
        Screenshot(window, u"frmDetect-plain"_qs);
        std::ignore = window.TakePress({.Key = ResponderKey::Clear, .Source = PressSource::Keyboard, .VirtualKey = 27});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
        EXPECT_EQ(room.services->DetectedPort, -2);
    }
    DetectionWindow window(*room.services, {.PicturePanel = true});
    ShowWindow(window);
    Click(window, u"btnUseMouse"_qs);
    EXPECT_TRUE(window.UseMouse());
    EXPECT_TRUE(room.services->MouseChosenAtDetection);
    {
        // Cancelled at the question of the wands' kind, detection ends as from its first page.
        DetectionWindow asking(*room.services, {.PicturePanel = true});
        ShowWindow(asking);
        ExpectMessage(u"Receiver successfully detected"_qs, {});
        std::ignore = asking.TakePress({.Port = 3, .Keypad = 9, .Key = ResponderKey::Key1});
        ASSERT_TRUE(asking.TypeChoiceShown());
        Click(asking, u"cmdCancelType"_qs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !asking.isVisible(); }));
        EXPECT_EQ(room.services->DetectedPort, -2);
    }
}

TEST(WandTesterWindow, LightsTheTileOfEachRemoteAndTheTeacherClearsOrCloses) {
    Classroom room(u"[Wands]\r\nType=2\r\n"_qs);
    WandTesterWindow window(room.hub, *room.settings);
    ShowWindow(window);
    std::ignore = window.TakePress({.Keypad = 7, .Key = ResponderKey::Key2});
    std::ignore = window.TakePress({.Keypad = 50, .Key = ResponderKey::Key2});
    std::ignore = window.TakePress({.Keypad = 51, .Key = ResponderKey::Key2});
    EXPECT_TRUE(window.IsLit(7));
    EXPECT_TRUE(window.IsLit(50));
    Screenshot(window, u"frmWandTester"_qs);
    std::ignore = window.TakePress(Teacher(ResponderKey::Key3));  // the mini wand's C
    EXPECT_FALSE(window.IsLit(7));
    EXPECT_TRUE(window.IsLit(0));
    std::ignore = window.TakePress(Teacher(ResponderKey::Left));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
}

TEST(RoutingDiagnosticsWindow, ListsThePressesItTakesAndTheReceiversTextUntilCleared) {
    Classroom room;
    RoutingDiagnostics diagnostics;
    room.services->Input.TextRead = [&](const QString& text) { diagnostics.NoteReceiverText(text); };
    bool opened = false;
    ResponderSettingsWindow settings(*room.services, {.OpenDiagnostics = [&] { opened = true; }});
    ShowWindow(settings);
    settings.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    QTest::keyClick(&settings, Qt::Key_D, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(opened) << "the developer keys of the receiver settings open it";

    RoutingDiagnosticsWindow window(diagnostics);
    ShowWindow(window);
    for (const ResponderKey key : {ResponderKey::Up, ResponderKey::Left, ResponderKey::Key1, ResponderKey::Down})
        std::ignore = window.TakePress(Teacher(key, 4));
    room.services->Input.Take(3, "0AB21\r\n0AC");
    const auto lines = [&](const QString& name) {
        QStringList texts;
        const auto& list = Child<QListWidget>(window, name);
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text();
        return texts;
    };
    EXPECT_EQ(lines(u"lstDebug"_qs), (QStringList{u"UP"_qs, u"LEFT"_qs, u"OTHER"_qs, u"DOWN"_qs}));
    EXPECT_EQ(Child<QLabel>(window, u"debugLabel1"_qs).text(), u"4");
    EXPECT_EQ(lines(u"lstDebug2"_qs), QStringList{u"0AB21\\r\\n0AC"_qs});
    Screenshot(window, u"frmHiddenControls"_qs);
    Click(window, u"cmdClear"_qs);
    EXPECT_TRUE(lines(u"lstDebug"_qs).isEmpty());
    EXPECT_TRUE(lines(u"lstDebug2"_qs).isEmpty());
    EXPECT_EQ(Child<QLabel>(window, u"debugLabel1"_qs).text(), u"0");
}

// The teacher's press that closes it goes on, and the guide says what the screen beneath made of it, a refusal too.
TEST(WandGuideWindow, OnlyTheTeachersPressClosesItAndGoesOn) {
    std::vector<AnswerPress> passed;
    WandGuideWindow window(
        {.Kind = ResponderKind::LargeWand, .TeacherKeypad = 4, .PassOn = [&](const AnswerPress& press) {
             passed.push_back(press);
             return PressResult::Refused(u"the game is over"_qs);
         }});
    ShowWindow(window);
    Screenshot(window, u"frmWandGuide"_qs);
    EXPECT_TRUE(window.TakePress({.Keypad = 0, .Key = ResponderKey::Enter}).IsRefused());
    EXPECT_TRUE(passed.empty());
    EXPECT_EQ(window.TakePress({.Keypad = 4, .Key = ResponderKey::Enter}),
              PressResult::Refused(u"the game is over"_qs));
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].Key, ResponderKey::Enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
}

// The guide's own buttons log the mouse's clicks, as the teacher's presses are logged.
TEST(WandGuideWindow, ItsCloseButtonsClickIsLogged) {
    const DebugLogFile log;
    WandGuideWindow window({.Kind = ResponderKind::LargeWand});
    ShowWindow(window);
    QTest::mouseClick(&Child<QAbstractButton>(window, u"btnClose"_qs), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    EXPECT_THAT(log.LinesWith({u"a click on"_qs}),
                testing::ElementsAre("Acted Input: a click on btnClose by frmWandGuide"));
}

// The drawn guide's page of the teacher's remote says what its keys do now: over a game that takes the teacher's press
// as his own, what they do there, his number keys as the game says they do at its moment (by the mini wand's letters
// on a mini wand), and none where the game names none; over one whose guide passes nothing on, as the race and the tug
// of war, first that a key of his only closes the guide, then what his keys do once it has closed, and what the class
// may do beneath it where the game says so. A key that his remote lacks is named nowhere.
TEST(WandGuideWindow, TheTeachersPageSaysWhatItsKeysDoNow) {
    using enum ResponderKey;
    struct Case {
        ResponderKind Kind;
        bool PassesOn;
        std::vector<GuideNumberKeys> Numbers;
        QStringList Named;  ///< The number keys' lines.
        std::optional<GuideMoves> Moves{};
        QStringList Lines{};  ///< Other lines that it shows, in their order.
    };
    const std::vector<GuideNumberKeys> choices{{1, 4, u"answer"_qs}};
    const std::vector<GuideNumberKeys> judging{{1, 1, u"right"_qs}, {2, 2, u"wrong"_qs}, {3, 3, u"shows it"_qs}};
    const std::vector<GuideNumberKeys> scores{{0, 9, u"type a score"_qs}};
    const std::vector<GuideNumberKeys> tokens{{4, 4, u"token 4"_qs}, {5, 9, u"tokens"_qs}, {0, 0, u"token 10"_qs}};
    const GuideMoves race{{{Enter, Right}, u"shows the answers"_qs},
                          {{UpperLeft}, u"sets the caution flag"_qs},
                          {{Minus}, u"marks who has not answered"_qs},
                          {{Question}, u"opens the teacher's menu"_qs},
                          {{}, u"a player's answer counts"_qs}};
    const QString closesOnly = u"each key only closes this guide; once it has closed:"_qs;
    for (const Case& c :
         {Case{ResponderKind::LargeWand, true, choices, {u"1 to 4  answer"_qs}},
          Case{ResponderKind::MiniWand, true, choices, {u"A to D  answer"_qs}},
          Case{ResponderKind::Clicker, true, judging, {u"1  right"_qs, u"2  wrong"_qs, u"3  shows it"_qs}},
          // Keys the teacher's remote lacks go unnamed: the mini wand has four number keys, the clicker six.
          Case{ResponderKind::MiniWand, true, scores, {u"A to D  type a score"_qs}},
          Case{ResponderKind::Clicker, true, scores, {u"1 to 6  type a score"_qs}},
          Case{ResponderKind::LargeWand, true, scores, {u"0 to 9  type a score"_qs}},
          Case{ResponderKind::MiniWand, true, tokens, {u"D  token 4"_qs}},
          Case{ResponderKind::Clicker, true, tokens, {u"4  token 4"_qs, u"5 to 6  tokens"_qs}},
          Case{ResponderKind::LargeWand, true, {}, {}},
          // Passing nothing on, with nothing to say of the moment, it says only that its keys close it.
          Case{ResponderKind::MiniWand, false, {}, {}, {}, {u"any of its keys only closes this guide"_qs}},
          Case{ResponderKind::LargeWand,
               false,
               choices,
               {u"1 to 4  answer"_qs},
               race,
               {closesOnly, u"\u25CF  \u25B6  shows the answers"_qs, u"[upper left]  sets the caution flag"_qs,
                u"\u2212  marks who has not answered"_qs, u"?  opens the teacher's menu"_qs,
                u"a player's answer counts"_qs}},
          // The mini wand has no corner keys nor minus: those lines go; the class's line stays.
          Case{ResponderKind::MiniWand,
               false,
               {},
               {},
               race,
               {closesOnly, u"\u26A1  \u25B6  shows the answers"_qs, u"\u2605  opens the teacher's menu"_qs,
                u"a player's answer counts"_qs}}}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.Kind) << (c.PassesOn ? ", passed on" : "")
                                        << ", " << c.Numbers.size() << " number lines");
        WandGuideWindow::Guide guide{.Kind = c.Kind, .Numbers = c.Numbers, .Moves = c.Moves};
        if (c.PassesOn)
            guide.PassOn = [](const AnswerPress&) { return PressResult::Acted(); };
        WandGuideWindow window(std::move(guide));
        Screenshot(window, u"frmWandGuide_%1%2_%3%4"_qs.arg(static_cast<int>(c.Kind))
                               .arg(c.PassesOn ? "_on" : "")
                               .arg(c.Numbers.size())
                               .arg(c.Moves ? "_moves" : ""));
        const QStringList keys = Child<QLabel>(window, u"imgGuide"_qs).accessibleDescription().split(u'\n');
        const QString all = keys.join(u" / "_qs);
        if (c.PassesOn) {
            EXPECT_EQ(keys.contains(u"?  opens the teacher's menu"_qs), c.Kind == ResponderKind::LargeWand)
                << all.toStdString();
            EXPECT_TRUE(all.contains(u"move left and right"_qs)) << all.toStdString();
            EXPECT_EQ(keys.back(), u"each key also closes this guide"_qs) << all.toStdString();
        } else {
            EXPECT_FALSE(all.contains(u"also closes"_qs)) << all.toStdString();
            QStringList others = keys;
            others.removeIf([&c](const QString& line) { return c.Named.contains(line); });
            EXPECT_EQ(others, c.Lines) << all.toStdString();
        }
        QStringList named;
        for (const QString& line : keys)
            if (!line.isEmpty() && (line[0].isDigit() || (line[0] >= u'A' && line[0] <= u'D' && line[1] == u' ')))
                named << line;
        EXPECT_EQ(named, c.Named) << all.toStdString();
    }
}

// Shown on a class's large screen, the guide is as much larger as the pages are, and stays whole on the screen; on the
// least screen it keeps its design size.
TEST(WandGuideWindow, GrowsWithTheScreenAndStaysWholeOnIt) {
    QTemporaryDir folder;
    const QString stored = folder.filePath(u"guide.png"_qs);
    QPixmap tall(689, 900);  // taller than the screen leaves room for, however large
    tall.fill(Qt::darkCyan);
    ASSERT_TRUE(tall.save(stored));
    const auto open = [](QSize screen, const QString& picture) {
        auto window =
            std::make_unique<WandGuideWindow>(WandGuideWindow::Guide{.PicturePath = picture,
                                                                     .Kind = ResponderKind::LargeWand,
                                                                     .VideoAddress = u"https://example.org"_qs,
                                                                     .Screen = screen});
        ShowWindow(*window);
        return window;
    };
    const auto small = open({800, 600}, {});
    const auto large = open({1920, 1050}, {});
    Screenshot(*small, u"frmWandGuide-800x600"_qs);
    Screenshot(*large, u"frmWandGuide-1920x1080"_qs);
    const auto& smallPicture = Child<QLabel>(*small, u"imgGuide"_qs);
    const auto& largePicture = Child<QLabel>(*large, u"imgGuide"_qs);
    EXPECT_EQ(smallPicture.pixmap().size(), QSize(640, 400));
    EXPECT_GT(largePicture.pixmap().width(), smallPicture.pixmap().width() * 3 / 2);
    EXPECT_GT(Child(*large, u"btnFlash"_qs).font().pointSizeF(),
              Child(*small, u"btnFlash"_qs).font().pointSizeF() * 1.5);
    EXPECT_GT(Child<QToolButton>(*large, u"btnClose"_qs).iconSize().width(),
              Child<QToolButton>(*small, u"btnClose"_qs).iconSize().width() * 3 / 2);
    for (const auto& [window, screen] :
         {std::pair(large.get(), QSize(1920, 1050)), std::pair(small.get(), QSize(800, 600))}) {
        EXPECT_LE(window->width(), screen.width());
        EXPECT_LE(window->height(), screen.height());
    }
    // A stored picture grows too, but keeps its shape and no more than the screen has room for.
    const auto stretched = open({1920, 1050}, stored);
    const QSize shown = Child<QLabel>(*stretched, u"imgGuide"_qs).pixmap().size();
    EXPECT_LE(stretched->height(), 1050);
    EXPECT_NEAR(double(shown.width()) / shown.height(), 689.0 / 900, 0.01);
}

// On the class's screen the set-up windows read from across the room as the screens behind them do, and stand whole on
// it; on the least screen they keep their design.
class ResponderWindowsOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(ResponderWindowsOnScreen, GrowWithTheClasssScreenAndStayWholeOnIt) {
    const QSize size = GetParam();
    if (!OnScreenOf(size))
        return;
    const bool grown = size.width() > 800;
    const int least = grown ? 20 : 12;
    const QString at = u"%1x%2"_qs.arg(size.width()).arg(size.height());
    Classroom room;
    RoutingDiagnostics diagnostics;
    // Every button of the settings shows, the row that holds them at its widest.
    ResponderSettingsWindow settings(*room.services, {.SetUpTeacherPin = [] {}, .SetUpClickers = [] {}});
    WandTesterWindow tester(room.hub, *room.settings);
    std::ignore = tester.TakePress({.Keypad = 7, .Key = ResponderKey::Key2});
    RoutingDiagnosticsWindow routing(diagnostics);
    for (QWidget* window : std::initializer_list<QWidget*>{&settings, &tester, &routing}) {
        ShowWindow(*window);
        EXPECT_TRUE(ReadsWholeOnItsScreen(*window, least));
        if (!grown) {
            EXPECT_EQ(PageScaleOf(*window), 1.0) << qPrintable(window->objectName());
            EXPECT_TRUE(FitsSmallScreen(*window));
        } else {
            EXPECT_GT(window->width(), size.width() / 3) << qPrintable(window->objectName());
        }
        Screenshot(*window, u"%1-%2"_qs.arg(window->objectName(), at));
    }
    // The tiles grow with the line above them.
    EXPECT_GE(Child(tester, u"vseTester7"_qs).width(), grown ? 79 : 44);
}

INSTANTIATE_TEST_SUITE_P(Projectors, ResponderWindowsOnScreen, testing::Values(QSize(800, 600), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST(JokeMode, CaptionsRunLeftAndButtonsRight) {
    QWidget window;
    auto* label = new QLabel(u"Abc"_qs, &window);
    auto* button = new QPushButton(u"Go!"_qs, &window);
    auto* option = new QRadioButton(u"xy"_qs, &window);
    auto* single = new QLabel(u"T"_qs, &window);
    RandomSource random(7);
    JokeMode joke([&] { return &window; }, random);
    joke.ScrollCaptions();
    EXPECT_EQ(label->text(), u"bcA");
    EXPECT_EQ(button->text(), u"!Go");
    EXPECT_EQ(option->text(), u"yx");
    EXPECT_EQ(single->text(), u"T");
}

// The keyboard and the mouse are the teacher's whichever remote number he has set, as his remote is; another keypad's
// press stays a student's. Each window is worked by the teacher's remote 7 from the receiver, at the keyboard and with
// the mouse; remote 3's press leaves it standing, refused but where the tester lights remote 3's tile.
TEST(TeachersWindows, TakeTheKeyboardAndTheMouseAsTheTeachersRemote) {
    constexpr int kTeacher = 7;
    Classroom room(u"[Wands]\r\nType=1\r\nComPort=-3\r\nTeacherRemote=7\r\n"_qs);
    room.hub.SetTeacherKeypad(kTeacher);
    std::vector<AnswerPress> passedOn;
    struct Window {
        std::unique_ptr<QWidget> Widget;
        PressTarget* Target = nullptr;
    };
    const auto guide = [&] {
        auto window = std::make_unique<WandGuideWindow>(WandGuideWindow::Guide{
            .Kind = ResponderKind::LargeWand, .TeacherKeypad = kTeacher, .PassOn = [&](const AnswerPress& press) {
                passedOn.push_back(press);
                return PressResult::Acted();
            }});
        PressTarget* target = window.get();
        return Window{std::move(window), target};
    };
    const auto dialog = [&] {
        auto window = std::make_unique<QDialog>();
        PressTarget* target = new DialogPresses(*window, kTeacher);
        return Window{std::move(window), target};
    };
    const auto messageBox = [&] {
        auto window =
            std::make_unique<MessageWindow>(nullptr, MessageRequest{.Text = u"Saved."_qs, .Captions = {u"OK"_qs}});
        PressTarget* target = new MessageBoxPresses(*window, [] { return kTeacher; });
        return Window{std::move(window), target};
    };
    const auto tester = [&] {
        auto window = std::make_unique<WandTesterWindow>(room.hub, *room.settings);
        PressTarget* target = window.get();
        return Window{std::move(window), target};
    };
    const auto settings = [&] {
        auto window = std::make_unique<ResponderSettingsWindow>(*room.services, ResponderSettingsWindow::Actions{});
        PressTarget* target = window.get();
        return Window{std::move(window), target};
    };
    const struct {
        const char* Name;
        std::function<Window()> Make;
        ResponderKey Key;
        bool StudentsTaken = false;
    } windows[] = {
        {"frmWandGuide", guide, ResponderKey::Right},       {"a dialog", dialog, ResponderKey::Clear},
        {"a message box", messageBox, ResponderKey::Enter}, {"frmWandTester", tester, ResponderKey::Left, true},
        {"frmWands", settings, ResponderKey::Key2},
    };
    for (const auto& window : windows) {
        for (const auto& [source, keypad, teachers] :
             {std::tuple{PressSource::Responder, kTeacher, true}, std::tuple{PressSource::Keyboard, 0, true},
              std::tuple{PressSource::Mouse, 0, true}, std::tuple{PressSource::OnScreenRemote, kTeacher, true},
              std::tuple{PressSource::Responder, 3, false}}) {
            SCOPED_TRACE(testing::Message()
                         << window.Name << ", keypad " << keypad << " from source " << static_cast<int>(source));
            passedOn.clear();
            Window shown = window.Make();
            ShowWindow(*shown.Widget);
            const PressResult result = shown.Target->TakePress({.Keypad = keypad, .Key = window.Key, .Source = source});
            EXPECT_EQ(result.IsRefused(), !teachers && !window.StudentsTaken) << result.Reason().toStdString();
            if (teachers)
                EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.Widget->isVisible(); }));
            else
                EXPECT_TRUE(shown.Widget->isVisible());
        }
    }
    // The guide's press goes on to the screen beneath as it came, a key of the keyboard as keypad 0's, for the screen
    // to read by its own rule: a game's screen takes it as the teacher's only while his remote has number 0.
    Window shown = guide();
    ShowWindow(*shown.Widget);
    EXPECT_TRUE(shown.Target->TakePress({.Key = ResponderKey::Right, .Source = PressSource::Keyboard}).IsActed());
    ASSERT_EQ(passedOn.size(), 1u);
    EXPECT_EQ(passedOn[0].Keypad, 0);
    EXPECT_EQ(passedOn[0].Source, PressSource::Keyboard);
}

// Esc, which these windows of the teacher's take to close, or to cancel, comes by the keyboard's one road and is logged
// by its name with what it did; it does only that, and no other key of the keyboard reaches them as a remote's would:
// Enter lights no teacher's tile, and Esc detects no receiver.
TEST(TeachersWindows, TakeEscFromTheKeyboardByTheOneRoadAndNoOtherKey) {
    Classroom room;
    const DebugLogFile log;
    const KeyboardPresses keyboard(room.hub);
    RoutingDiagnostics diagnostics;
    std::vector<AnswerPress> passedOn;
    const struct {
        const char* Name;
        std::function<std::unique_ptr<QWidget>()> Make;
    } windows[] = {
        {"frmWandGuide",
         [&] {
             return std::make_unique<WandGuideWindow>(
                 WandGuideWindow::Guide{.Kind = ResponderKind::LargeWand, .PassOn = [&](const AnswerPress& press) {
                                            passedOn.push_back(press);
                                            return PressResult::Acted();
                                        }});
         }},
        {"frmWandTester", [&] { return std::make_unique<WandTesterWindow>(room.hub, *room.settings); }},
        {"frmHiddenControls", [&] { return std::make_unique<RoutingDiagnosticsWindow>(diagnostics); }},
        {"frmRenHelp", [] { return std::make_unique<ServerHelpWindow>(u"/nowhere"_qs, [] { return 0; }); }},
        {"frmDetect", [&] { return std::make_unique<DetectionWindow>(*room.services, DetectionWindow::Options{}); }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.Name);
        const std::unique_ptr<QWidget> shown = window.Make();
        ASSERT_EQ(shown->objectName(), QLatin1String(window.Name));
        room.hub.SetTop(shown.get());
        ShowWindow(*shown);
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.get()));
        const auto settled = [&] { return room.hub.Waiting() == 0 && room.hub.AtRest(); };
        // As typed: on the control that has the focus.
        const auto type = [&](Qt::Key key) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == shown.get() ? focus : shown.get(), key);
        };
        if (auto* help = dynamic_cast<ServerHelpWindow*>(shown.get())) {
            help->ShowPage(u"guide_login"_qs);
            type(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor(settled));
            EXPECT_TRUE(help->MenuShown()) << "from a page, back to the menu";
        }
        // Where no button has the focus to press, as a native control would.
        if (std::string_view(window.Name) == "frmWandTester" || std::string_view(window.Name) == "frmHiddenControls") {
            type(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor(settled));
            EXPECT_TRUE(shown->isVisible());
        }
        type(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown->isVisible(); }));
        EXPECT_TRUE(log.Text().contains(u"Acted Input: Wand = 0, Key = 351 (Esc) by %1"_qs.arg(window.Name)))
            << log.Text().toStdString();
        room.hub.SetTop(nullptr);
    }
    EXPECT_TRUE(passedOn.empty()) << "Esc closes the guide, and goes on to no screen beneath";
    EXPECT_EQ(room.services->DetectedPort, -2) << "cancelled, and no receiver detected";
    EXPECT_FALSE(log.Text().contains(u"Key = 382"_qs)) << log.Text().toStdString();
}

// The keys of the keyboard that a message box reads itself, its buttons' letters and digits, Enter, Space and Esc, are
// logged with the button each pressed, and a letter that no button answers to as refused; each named as every other
// window's keys are, Enter as "Enter".
TEST(MessageBoxPresses, TheKeysTheBoxReadsItselfAreLoggedWithWhatTheyPressed) {
    const DebugLogFile log;
    const struct {
        std::vector<Qt::Key> Keys;
        int Answer;
        const char* Logged;
    } cases[] = {
        {{Qt::Key_Q, Qt::Key_N}, 2, "Acted Input: Wand = 0, Key = 0 (N) on btnButton2 by frmMsgBox"},
        {{Qt::Key_Return}, 1, "Acted Input: Wand = 0, Key = 0 (Enter) on btnButton1 by frmMsgBox"},
        {{Qt::Key_Space}, 1, "Acted Input: Wand = 0, Key = 0 (Space) on btnButton1 by frmMsgBox"},
        {{Qt::Key_Escape}, 2, "Acted Input: Wand = 0, Key = 0 (Esc) on btnButton2 by frmMsgBox"},
    };
    for (const auto& [keys, answer, logged] : cases) {
        SCOPED_TRACE(logged);
        MessageWindow box(nullptr, {.Text = u"Save?"_qs, .Captions = {u"Yes"_qs, u"No"_qs}, .EscapeButton = 2});
        const MessageBoxPresses presses(box, [] { return 0; });
        ShowWindow(box);
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        for (const Qt::Key key : keys)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
        EXPECT_EQ(box.result(), answer);
        EXPECT_TRUE(log.Text().contains(QLatin1String(logged))) << log.Text().toStdString();
    }
    EXPECT_TRUE(log.Text().contains(
        u"Refused Input: Wand = 0, Key = 0 (Q) by frmMsgBox, no button of the box answers to it"_qs))
        << log.Text().toStdString();
    // A digit of the number pad that no button answers is refused aloud as well.
    MessageWindow box(nullptr, {.Text = u"Wait."_qs, .Captions = {u"OK"_qs}, .EscapeButton = 1});
    const MessageBoxPresses presses(box, [] { return 0; });
    ShowWindow(box);
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(log.Text().contains(
        u"Refused Input: Wand = 0, Key = 0 (Pad 5) by frmMsgBox, no button of the box answers to it"_qs))
        << log.Text().toStdString();
}

// The keys of the keyboard that a message box has no use for and does not log itself, and Tab, which moves its focus,
// are logged once each with what became of them; the letters it reads are logged by the box alone.
// A notice without buttons, as detection's "Receiver successfully detected", which closes by itself, is put away by the
// teacher's Enter, from the wand or the keyboard, as a box of one button is answered, and logged so.
TEST(MessageBoxPresses, ANoticeWithoutButtonsIsPutAwayByTheTeachersEnter) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    for (const bool atTheKeyboard : {false, true}) {
        SCOPED_TRACE(atTheKeyboard ? "the keyboard's" : "the wand's");
        MessageWindow box(nullptr, {.Text = u"Receiver successfully detected on COM port 3."_qs});
        MessageBoxPresses presses(box, [] { return 0; });
        hub.SetTop(&presses);
        ShowWindow(box);
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        if (atTheKeyboard)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Return);
        else
            hub.Deliver({.Port = 3, .Keypad = 0, .Key = ResponderKey::Enter});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
        EXPECT_THAT(log.LastLineWith(u" Input: "_qs).toStdString(),
                    testing::HasSubstr(atTheKeyboard ? "Acted Input: Wand = 0, Key = 0 (Enter) by frmMsgBox"
                                                     : "Acted Input: Wand = 0, Key = 382 (Enter) by "));
        hub.SetTop(nullptr);
    }
}

TEST(MessageBoxPresses, TheKeysTheBoxLeavesAreLoggedOnceWithWhatBecameOfThem) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    MessageWindow box(nullptr, {.Text = u"Save?"_qs, .Captions = {u"Yes"_qs, u"No"_qs}, .EscapeButton = 2});
    MessageBoxPresses presses(box, [] { return 0; });
    hub.SetTop(&presses);
    ShowWindow(box);
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    const struct {
        Qt::Key Key;
        const char* Logged;
    } cases[] = {
        {Qt::Key_Tab, "Acted Input: Wand = 0, Key = 0 (Tab) moving the focus to btnButton2 by frmMsgBox"},
        {Qt::Key_F5, "Refused Input: Wand = 0, Key = 0 (F5) by frmMsgBox, a key this window does not use"},
        {Qt::Key_Comma, "Refused Input: Wand = 0, Key = 0 (,) by frmMsgBox, a key this window does not use"},
        // The question key is named as typed, not as the slash that it shares a key with.
        {Qt::Key_Question, "Refused Input: Wand = 0, Key = 0 (?) by frmMsgBox, a key this window does not use"},
        {Qt::Key_Backspace,
         "Refused Input: Wand = 0, Key = 0 (Backspace) by frmMsgBox, a key this window does not use"},
        {Qt::Key_Q, "Refused Input: Wand = 0, Key = 0 (Q) by frmMsgBox, no button of the box answers to it"},
    };
    for (const auto& [key, logged] : cases) {
        SCOPED_TRACE(logged);
        const qsizetype before = log.Text().count(u" Input: "_qs);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, key);
        EXPECT_EQ(log.Text().count(u" Input: "_qs), before + 1) << log.Text().toStdString();
        EXPECT_THAT(log.LastLineWith(u" Input: "_qs).toStdString(), testing::HasSubstr(logged));
    }
    // A digit of the number pad, which the box reads as it reads the row's.
    const qsizetype before = log.Text().count(u" Input: "_qs);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(log.Text().count(u" Input: "_qs), before + 1) << log.Text().toStdString();
    EXPECT_THAT(
        log.LastLineWith(u" Input: "_qs).toStdString(),
        testing::HasSubstr("Refused Input: Wand = 0, Key = 0 (Pad 5) by frmMsgBox, no button of the box answers"));
    EXPECT_TRUE(box.isVisible()) << "none of them answered it";
}

// The teacher's Alt key chooses the mouse, and his Enter comes before the window has gone, or a moment after: the
// button acts once, and the Enter, meant for what stands after the window, never presses it again.
TEST(DetectionWindow, AKeyTypedAsItClosesOnTheMouseDoesNotPressItsButtonAgain) {
    const struct {
        int Later;
        bool AtTheWindowBeneath;  ///< The Alt key typed as the window manager has yet to hand the keyboard on.
    } cases[] = {{0, false}, {15, false}, {0, true}};
    for (const auto& [later, atTheWindowBeneath] : cases) {
        SCOPED_TRACE(testing::Message() << later << (atTheWindowBeneath ? " beneath" : ""));
        const DebugLogFile log;
        Classroom room;
        WindowStack stack;
        ProgramWindow host;
        room.hub.SetTop(&host);
        const StackTopWindows onTop(room.hub, stack, &host);
        const KeyboardPresses keyboard(room.hub);
        ShowWindow(host);
        DetectionWindow window(*room.services, {.PicturePanel = true}, &host);
        ExpectModal(u"frmDetect"_qs, [&](QWidget& shown) {
            shown.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &shown && shown.focusWidget(); }));
            if (atTheWindowBeneath) {
                host.activateWindow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &host; }));
                QTest::keyClick(&host, Qt::Key_M, Qt::AltModifier);
            } else {
                QTest::keyClick(shown.focusWidget(), Qt::Key_M, Qt::AltModifier);
            }
            if (later > 0)
                QTest::qWait(later);
            // Where the system gives it: the window still there, or the one that the keyboard goes back to.
            QWidget* active = shown.isVisible() ? &shown : &host;
            QTest::keyClick(active->focusWidget() ? active->focusWidget() : active, Qt::Key_Return);
        });
        stack.Run(window, WindowStack::Beneath::Disable);
        ASSERT_TRUE(HandedOn(room.hub));
        // Long enough for the button's own pressed look to have ended, and a click that came with it.
        QTest::qWait(300);
        EXPECT_TRUE(window.UseMouse());
        EXPECT_EQ(log.Text().count(u"btnUseMouse"_qs), 1) << log.Text().toStdString();
        EXPECT_TRUE(log.Text().contains(u"Acted Input: Alt+M on btnUseMouse by frmDetect"_qs));
        // Once, to the program's window, or dropped with why as the window it was typed at goes.
        const QStringList enter = log.Text().split(u'\n').filter(u"(Enter)"_qs);
        ASSERT_EQ(enter.size(), 1) << log.Text().toStdString();
        EXPECT_THAT(enter.front().toStdString(),
                    testing::AnyOf(testing::HasSubstr("Acted Input: Wand = 0, Key = 382 (Enter) by frmMain"),
                                   testing::HasSubstr("Dropped Input: Wand = 0, Key = 0 (Enter), the window that the "
                                                      "key was typed on has gone")));
        EXPECT_EQ(host.Taken.size(), enter.front().contains(u"frmMain"_qs) ? 1U : 0U);
    }
}
