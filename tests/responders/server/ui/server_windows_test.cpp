#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <set>

#include "common/cipher.h"
#include "platform/system/ini_file.h"
#include "responders/server/server_link.h"
#include "responders/server/server_responders.h"
#include "responders/server/stand_in_server.h"
#include "responders/server/teacher_pin.h"
#include "responders/server/ui/link_prompts.h"
#include "responders/server/ui/server_help_window.h"
#include "responders/server/ui/server_responder_picture.h"
#include "responders/server/ui/teacher_pin_setup.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

struct NoPrompts final : LinkPrompts {
    void ShowConnecting(bool) override {}
    bool AskServerStarted() override { return false; }
};

struct Program {
    QTemporaryDir folder;
    QString tovrelIni = folder.filePath(u"tovrel.ini"_qs);
    TeacherPin pin{tovrelIni, StringCipher(u"key word"_qs)};
    NoPrompts prompts;
    QString preferences = folder.filePath(u"server.xml"_qs);
    ServerLink link{preferences, prompts};
};

/// A screen's size as a test's name ends: "800x600".
std::string SizeName(const testing::TestParamInfo<QSize>& info) {
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

}  // namespace

TEST(TeacherPinSetup, AsksAgainUntilTwoEqualNumbersAndCancelKeepsTheStoredPin) {
    Program program;
    ExpectInput(u"choose a secret PIN"_qs, u"abc"_qs);
    ExpectMessage(u"PIN must be numeric"_qs);
    ExpectInput(u"choose a secret PIN"_qs, u"0"_qs);
    ExpectInput(u"choose a secret PIN"_qs, u"5"_qs);
    ExpectInput(u"verify"_qs, u"6"_qs);
    ExpectInput(u"choose a secret PIN"_qs, u"0123"_qs);
    ExpectInput(u"verify"_qs, u"123"_qs);
    ExpectMessage(u"The teacher PIN has been set"_qs);
    EXPECT_TRUE(SetUpTeacherPin(nullptr, program.pin));
    EXPECT_EQ(program.pin.Read(), u"123");
    EXPECT_NE(IniFile::Load(program.tovrelIni).GetString(u"General"_qs, u"PWD"_qs), u"123");  // kept enciphered

    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_FALSE(SetUpTeacherPin(nullptr, program.pin));
    EXPECT_EQ(program.pin.Read(), u"123");
}

TEST(TeacherPinSetup, WithoutAPinAtStartUpTheRunGoesOnWithoutTheServer) {
    Program program;
    EXPECT_FALSE(AskUseServerResponders(nullptr, program.link, program.pin, {}));  // not installed: nothing asked
    StandInServer server(program.preferences);
    ExpectMessage(u"Renaissance Wireless Server has been installed"_qs, u"Yes"_qs);
    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_FALSE(AskUseServerResponders(nullptr, program.link, program.pin, {}));
    EXPECT_FALSE(program.link.Active());

    program.pin.Write(42);
    program.link.SetActive(true);
    ExpectMessage(u"Renaissance Wireless Server has been installed"_qs, u"Yes"_qs);
    ExpectMessage(u"you will recieve more information"_qs);
    EXPECT_TRUE(AskUseServerResponders(nullptr, program.link, program.pin, {}));
    EXPECT_TRUE(program.link.Active());
}

/// The contrast of two colours, from 1 (the same) to 21 (black and white).
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The number of the device shown was the theme's dark text straight on the see-through strip above the device, where
// it could hardly be read over the dark page behind: it stands on a screen of its own, whatever is behind it.
TEST(ServerResponderPicture, TheDeviceShownIsNamedOnAScreenOfItsOwn) {
    ServerResponderPicture picture([](const QString&, quint64) {}, [] { return 0; });
    picture.FitTo({1920, 1080});
    ShowWindow(picture);
    const auto& number = Child<QLabel>(picture, u"lblVirtualRemoteNum"_qs);
    EXPECT_EQ(number.text(), u"T");
    EXPECT_TRUE(number.autoFillBackground()) << "drawn straight on what stands behind the device";
    EXPECT_GE(Contrast(number.palette().color(QPalette::Window), number.palette().color(QPalette::WindowText)), 4.5);
    for (const char* button : {"btnVirtualTeacherWand", "btnStudent"})
        EXPECT_FALSE(number.geometry().intersects(Child<QWidget>(picture, QString::fromLatin1(button)).geometry()))
            << button;
    picture.ShowRemote(12);
    EXPECT_EQ(number.text(), u"12");
}

TEST(ServerHelpWindow, TheTeachersRemoteTurnsThePages) {
    ServerHelpWindow window(u"/nowhere"_qs, [] { return 0; });
    ShowWindow(window);
    Screenshot(window, u"frmRenHelp"_qs);
    std::ignore = window.TakePress({.Keypad = 3, .Key = ResponderKey::Key2});
    EXPECT_TRUE(window.MenuShown());
    std::ignore = window.TakePress({.Keypad = 0, .Key = ResponderKey::Key2});
    EXPECT_EQ(window.Page(), u"guide_rec");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto& page = Child<QLabel>(window, u"imgHelp"_qs);
    EXPECT_GE(page.contentsRect().width(), page.pixmap().width()) << "the page is not cut at its sides";
    EXPECT_GE(page.contentsRect().height(), page.pixmap().height());
    Screenshot(window, u"frmRenHelp-page"_qs);
    std::ignore = window.TakePress({.Keypad = 0, .Key = ResponderKey::Key1});  // pages take no number keys
    EXPECT_EQ(window.Page(), u"guide_rec");
    std::ignore = window.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
    EXPECT_TRUE(window.MenuShown());
    Click(window, u"btnLogin"_qs);
    EXPECT_EQ(window.Page(), u"guide_login");
    // Esc, as the keyboard gives it, goes back as Clear does.
    std::ignore = window.TakePress({.Key = ResponderKey::Clear, .Source = PressSource::Keyboard, .VirtualKey = 27});
    EXPECT_TRUE(window.MenuShown());
    std::ignore = window.TakePress({.Keypad = 0, .Key = ResponderKey::UpperLeft});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
}

// The teacher's server device lists the keys of the menu or page shown: each one it offers is taken, every other key
// of the device is refused, and Clear is the way back out of a page and then out of the help.
TEST(ServerHelpWindow, TheTeachersDeviceIsOfferedTheKeysOfWhatIsShownAndAWayOut) {
    ServerHelpWindow window(u"/nowhere"_qs, [] { return 0; });
    ShowWindow(window);
    const auto expectOffered = [&window](const char* shown) {
        SCOPED_TRACE(shown);
        const DeviceChoices offered = window.ChoicesForDevice();
        ASSERT_FALSE(offered.Choices.empty());
        std::set<ResponderKey> keys;
        for (const DeviceChoices::Choice& choice : offered.Choices)
            keys.insert(KeyFromResponse(choice.Typed));
        EXPECT_FALSE(keys.contains(ResponderKey::Unknown)) << "every choice is typed on the device";
        EXPECT_TRUE(keys.contains(ResponderKey::Clear)) << "a way out";
        const bool menu = window.MenuShown();
        for (ResponderKey key :
             {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4, ResponderKey::Key5,
              ResponderKey::Key0, ResponderKey::Enter, ResponderKey::Up, ResponderKey::Down, ResponderKey::Question}) {
            EXPECT_EQ(window.TakePress({.Keypad = 0, .Key = key}).IsActed(), keys.contains(key))
                << TypedForKey(key).toStdString();
            if (!window.MenuShown() && menu)
                window.ShowMenu();
        }
    };
    expectOffered("the menu");
    ASSERT_TRUE(window.TakePress({.Keypad = 0, .Key = ResponderKey::Key4}).IsActed());
    EXPECT_EQ(window.Page(), u"guide_login");
    EXPECT_EQ(window.ChoicesForDevice().Text, u"Signing In");
    expectOffered("a page");
    ASSERT_TRUE(window.TakePress({.Keypad = 0, .Key = ResponderKey::Clear}).IsActed());
    EXPECT_TRUE(window.MenuShown());
    ASSERT_TRUE(window.TakePress({.Keypad = 0, .Key = ResponderKey::Clear}).IsActed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
}

// On a class's large screen the menu and its pages, drawn or stored, grow as the screens behind them do, whole on it.
class ServerHelpOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(ServerHelpOnScreen, TheMenuAndItsPagesGrowWithTheClasssScreen) {
    const QSize screen = GetParam();
    if (!OnScreenOf(screen))
        return;
    // The least screen shows the design's sizes; the usual projector's a little larger, a large screen's much larger.
    const bool grown = screen.width() > 1024;
    const QString size = u"-%1x%2"_qs.arg(screen.width()).arg(screen.height());
    QTemporaryDir folder;
    QPixmap stored(700, 500);
    stored.fill(Qt::darkCyan);
    ASSERT_TRUE(stored.save(folder.filePath(u"guide_login.png"_qs)));
    ServerHelpWindow window(folder.path(), [] { return 0; });
    ShowWindow(window);
    EXPECT_TRUE(ReadsWholeOnItsScreen(window, grown ? 20 : 12));
    Screenshot(window, u"frmRenHelp"_qs + size);
    const auto& page = Child<QLabel>(window, u"imgHelp"_qs);
    for (const QString& shown : {u"guide_general"_qs, u"guide_rec"_qs, u"guide_start"_qs, u"guide_login"_qs}) {
        window.ShowPage(shown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_TRUE(ReadsWholeOnItsScreen(window, grown ? 20 : 12)) << qPrintable(shown);
        EXPECT_GE(page.contentsRect().width(), page.pixmap().width()) << qPrintable(shown);
        EXPECT_GE(page.contentsRect().height(), page.pixmap().height()) << qPrintable(shown);
        Screenshot(window, u"frmRenHelp-%1%2"_qs.arg(shown, size));
    }
    // The stored picture keeps its shape; on the least screen it is shown smaller, never larger, and on the others
    // never smaller.
    EXPECT_NEAR(double(page.pixmap().width()) / page.pixmap().height(), 700.0 / 500, 0.01);
    if (grown)
        EXPECT_GT(page.pixmap().width(), 700 * 5 / 4);
    else if (screen.width() > 800)
        EXPECT_GE(page.pixmap().width(), 700);
    else
        EXPECT_LE(page.pixmap().width(), 700);
}

INSTANTIATE_TEST_SUITE_P(Projectors, ServerHelpOnScreen,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)), SizeName);

// The teacher's PIN is chosen on the class's screen, the least one too: each box of it reads whole there, its prompt
// and buttons at their full size.
class TeacherPinOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(TeacherPinOnScreen, EachBoxReadsWhole) {
    const QSize screen = GetParam();
    if (!OnScreenOf(screen))
        return;
    const QString size = u"-%1x%2"_qs.arg(screen.width()).arg(screen.height());
    const auto whole = [&](const QString& name) {
        return [name, size](QWidget& box) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_TRUE(ReadsWholeOnItsScreen(box, 12)) << qPrintable(name);
            for (const QWidget* shown : box.findChildren<QWidget*>()) {
                if ((qobject_cast<const QLabel*>(shown) || qobject_cast<const QAbstractButton*>(shown)) &&
                    shown->isVisible()) {
                    const QSize needs = shown->minimumSizeHint();
                    const int tall =
                        shown->hasHeightForWidth() ? shown->heightForWidth(shown->width()) : needs.height();
                    EXPECT_GE(shown->width(), needs.width()) << qPrintable(name + u": "_qs + shown->objectName());
                    EXPECT_GE(shown->height(), tall) << qPrintable(name + u": "_qs + shown->objectName());
                }
            }
            Screenshot(box, name + size);
        };
    };
    Program program;
    ExpectModal(u"frmInputBox"_qs, [answer = whole(u"frmInputBox-choose"_qs)](QWidget& box) {
        answer(box);
        TypeInto(box, u"txtInput"_qs, u"12x"_qs);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    ExpectModal(u"frmMsgBox"_qs, [answer = whole(u"frmMsgBox-numeric"_qs)](QWidget& box) {
        answer(box);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    ExpectInput(u"choose a secret PIN"_qs, u"4321"_qs);
    ExpectModal(u"frmInputBox"_qs, [answer = whole(u"frmInputBox-verify"_qs)](QWidget& box) {
        answer(box);
        TypeInto(box, u"txtInput"_qs, u"4321"_qs);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    ExpectMessage(u"The teacher PIN has been set"_qs);
    EXPECT_TRUE(SetUpTeacherPin(nullptr, program.pin));
    EXPECT_EQ(program.pin.Read(), u"4321");
}

INSTANTIATE_TEST_SUITE_P(Projectors, TeacherPinOnScreen, testing::Values(QSize(800, 600), QSize(1024, 768)), SizeName);

TEST(WindowLinkPrompts, TellTheTeacherWhileTheServerDoesNotAnswerAndCancelGoesOnWithoutIt) {
    QTemporaryDir folder;
    const QString preferences = folder.filePath(u"server.xml"_qs);
    quint16 unused = 0;
    {
        StandInServer gone(preferences);  // writes the file with a port, then stops listening
        unused = gone.Port();
    }
    ASSERT_NE(unused, 0);
    WindowLinkPrompts prompts;
    ServerLink link(preferences, prompts);
    // A box says so from a second on, for as long as the program waits for the server, however late a loaded machine
    // shows it.
    bool connectingShown = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&connectingShown] {
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->objectName() == u"frmMsgBox")
                for (const QLabel* label : window->findChildren<QLabel*>())
                    connectingShown |= label->text().contains(u"Connecting, please wait"_qs);
    });
    look.start(50);
    ExpectMessage(u"It does not appear that the Renaissance Wireless Server has been started."_qs, u"Cancel"_qs);
    link.SendData(u"x"_qs, false, {}, {}, {});
    EXPECT_TRUE(connectingShown);
    // The activity goes on without the devices, and the server is looked for in the background.
    EXPECT_TRUE(link.Declined());
    EXPECT_FALSE(link.IsRunning());
}
