#include "responders/program/ui/on_screen_remote.h"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "platform/widgets/x11_link.h"
#include "responders/button_maps.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/clicker_reader.h"
#include "responders/server/activity_screens.h"
#include "responders/server/stand_in_server.h"
#include "responders/server/ui/server_responder_picture.h"
#include "responders/ui/clicker_picture.h"
#include "responders/ui/remote_pictures.h"
#include "responders/ui/stack_top_windows.h"
#include "responders/ui/wand_picture.h"
#include "support/modal_script.h"
#include "support/own_x_server.h"
#include "support/press_recorder.h"
#include "support/windows.h"

namespace {

class Screen : public QWidget, public PressTarget {
public:
    explicit Screen(const QString& name) {
        setObjectName(name);
        resize(300, 200);
    }
    PressResult TakePress(const AnswerPress& press) override {
        Taken.push_back(press);
        return PressResult::Acted();
    }
    std::vector<AnswerPress> Taken;
};

QPoint Centre(ResponderKey key, std::span<const WandButton> buttons) {
    for (const WandButton& b : buttons) {
        if (b.Key == key)
            return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }
    throw std::runtime_error("no such key");
}

struct Room {
    QTemporaryDir folder;
    QString ini = folder.filePath(u"quovlet.ini"_qs);
    std::unique_ptr<ResponderSettings> settings;
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows stackOnTop{hub, stack};
    ClickerReader clicker{hub, 777};
    std::unique_ptr<OnScreenRemote> remote;

    explicit Room(ResponderKind kind, int teacherKeypad = 0, ServerLink* link = nullptr) {
        WriteIniString(ini, u"Wands"_qs, u"Type"_qs, QString::number(int(kind)));
        WriteIniString(ini, u"Wands"_qs, u"TeacherRemote"_qs, QString::number(teacherKeypad));
        settings = std::make_unique<ResponderSettings>(ini);
        clicker.OnScreenRemoteShown = [this] { return remote && remote->isVisible(); };
        remote = std::make_unique<OnScreenRemote>(
            hub, *settings, [this] { return &clicker; }, link);
        remote->ShowRemote();
    }

    /// Runs `screen` on the stack as a modal screen and calls `inside` from its own loop.
    void RunModal(Screen& screen, std::function<void()> inside) {
        ExpectModal(screen.objectName(), [this, inside = std::move(inside)](QWidget& shown) {
            inside();
            EXPECT_TRUE(HandedOn(hub));
            shown.close();
        });
        stack.Run(screen, WindowStack::Beneath::Disable);
    }
};

}  // namespace

TEST(OnScreenRemote, AWandAnswersWhileAModalScreenRunsItsOwnLoop) {
    Room room(ResponderKind::LargeWand);
    Screen board(u"frmGame"_qs);
    Screen menu(u"frmQMenu"_qs);
    WandPicture& wand = room.remote->Wand();
    room.RunModal(board, [&] {
        QTest::mouseClick(&wand, Qt::LeftButton, {}, Centre(ResponderKey::Key1, LargeWandButtons()));
        EXPECT_TRUE(HandedOn(room.hub));
        Click(*room.remote, u"btnNextVirtualRemote"_qs);
        Click(*room.remote, u"btnNextVirtualRemote"_qs);
        room.RunModal(menu, [&] {
            Screenshot(*room.remote, u"frmVirtualWand-large"_qs);
            QTest::mouseClick(&wand, Qt::LeftButton, {}, Centre(ResponderKey::Enter, LargeWandButtons()));
        });
    });
    ASSERT_EQ(board.Taken.size(), 1u);
    // Stamped by the hub's press clock as it was pressed, and with the stamp of the click; the set-up's tests show
    // what the first is for.
    EXPECT_EQ(board.Taken[0], (AnswerPress{.Port = 4,
                                           .Keypad = 0,
                                           .Key = ResponderKey::Key1,
                                           .Time = board.Taken[0].Time,
                                           .Source = PressSource::OnScreenRemote,
                                           .MadeAt = board.Taken[0].MadeAt}));
    EXPECT_NE(board.Taken[0].MadeAt, 0u);
    ASSERT_EQ(menu.Taken.size(), 1u);
    EXPECT_EQ(menu.Taken[0].Keypad, 2);
    EXPECT_EQ(menu.Taken[0].Key, ResponderKey::Enter);
}

// Where no compositing manager draws the windows the remote takes its picture's outline as its shape, as its clear
// corners would show black: the outline holds the picture's keys and leaves its rounded corners out.
TEST(OnScreenRemote, ItsPicturesOutlineHoldsItsKeysAndLeavesItsCornersOut) {
    for (const ResponderKind kind : {ResponderKind::LargeWand, ResponderKind::MiniWand}) {
        SCOPED_TRACE(int(kind));
        Room room(kind);
        const QRegion outline = room.remote->PictureOutline();
        const QRect window = room.remote->rect();
        for (const QPoint corner : {window.topLeft(), window.topRight(), window.bottomLeft(), window.bottomRight()})
            EXPECT_FALSE(outline.contains(corner)) << corner.x() << "," << corner.y();
        const auto keys = kind == ResponderKind::LargeWand ? LargeWandButtons() : MiniWandButtons();
        for (const ResponderKey key : {ResponderKey::Up, ResponderKey::Down, ResponderKey::Left, ResponderKey::Right})
            EXPECT_TRUE(outline.contains(room.remote->Wand().mapTo(room.remote.get(), Centre(key, keys))))
                << ResponderKeyName(key).toStdString();
        EXPECT_TRUE(outline.contains(window.center()));
        // On an X server with no compositing manager, as a bare one, that is its shape.
        if (!WindowsAreComposited()) {
            EXPECT_EQ(room.remote->mask(), outline);
        }
    }
}

// With No Wand chosen as the program started, the teacher's key that turns the remote on shows no empty window.
TEST(OnScreenRemote, TheTeachersKeyShowsOnlyARemoteThatHasAPicture) {
    for (const auto& [kind, picture] : {std::pair{ResponderKind::None, false},
                                        {ResponderKind::Unknown, false},
                                        {ResponderKind::MiniWand, true},
                                        {ResponderKind::Clicker, true}}) {
        Room room(kind);
        room.remote->hide();
        EXPECT_EQ(room.remote->HasPicture(), picture) << int(kind);
        room.remote->ToggleShown();
        EXPECT_EQ(room.remote->isVisible(), picture) << int(kind);
    }
}

TEST(OnScreenRemote, APressCountsOnlyWhenReleasedOverItsKeyAndDraggingMovesTheWindow) {
    Room room(ResponderKind::MiniWand, 5);
    Screen board(u"frmGame"_qs);
    WandPicture& wand = room.remote->Wand();
    EXPECT_EQ(room.remote->size(), QSize(kMiniWandWidth, kMiniWandHeight));
    EXPECT_EQ(Child<QLabel>(*room.remote, u"txtVirtualRemoteNum"_qs).text(), u"5");
    room.RunModal(board, [&] {
        const QPoint key = Centre(ResponderKey::Up, MiniWandButtons());
        QTest::mousePress(&wand, Qt::LeftButton, {}, key);
        QTest::mouseRelease(&wand, Qt::LeftButton, {}, key + QPoint(40, 0));
        QTest::mousePress(&wand, Qt::LeftButton, {}, key);
        QTest::mouseRelease(&wand, Qt::LeftButton, {}, key);
        const QPoint before = room.remote->pos();
        QTest::mousePress(&wand, Qt::LeftButton, {}, {4, 150});
        // The second step comes before the window has moved for the first, as under a window manager: within the
        // picture it seems to have come twice as far.
        const QPointF start = wand.mapToGlobal(QPointF(4, 150));
        for (const QPointF step : {QPointF(10, 5), QPointF(20, 10)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(4, 150) + step, start + step, Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(&wand, &move);
        }
        QTest::mouseRelease(&wand, Qt::LeftButton, {}, {24, 160});
        EXPECT_EQ(room.remote->pos() - before, QPoint(20, 10));
        Screenshot(*room.remote, u"frmVirtualWand-mini"_qs);
    });
    ASSERT_EQ(board.Taken.size(), 1u);
    EXPECT_EQ(board.Taken[0].Keypad, 5);
    EXPECT_EQ(board.Taken[0].Key, ResponderKey::Up);
}

TEST(OnScreenRemote, TheClickerPressesThroughItsReaderAsItsOwnNumber) {
    Room room(ResponderKind::Clicker);
    Screen board(u"frmGame"_qs);
    ClickerPicture& clicker = room.remote->Clicker();
    EXPECT_EQ(room.remote->size(), QSize(175, 427));
    room.RunModal(board, [&] {
        for (int i = 0; i < 7; ++i)
            Click(*room.remote, u"btnNext"_qs);
        EXPECT_EQ(clicker.Shown(), u"Remote 7");
        const RemotePictures::ClickerKey& j = RemotePictures::ClickerKeys()[9];
        QTest::mouseClick(&clicker, Qt::LeftButton, {}, j.Area.center());
        QTest::mouseClick(&clicker, Qt::LeftButton, {}, j.Area.topLeft());  // on the edge: no key
        Screenshot(*room.remote, u"frmVirtualWand-clicker"_qs);
    });
    ASSERT_EQ(board.Taken.size(), 1u);
    EXPECT_EQ(board.Taken[0].Keypad, 7);
    EXPECT_EQ(board.Taken[0].Key, ResponderKey::Enter);
}

// The on-screen clicker's presses come as a receiver's, through its reader, but are clicks on the program's window all
// the same, which the toolkit holds back while another program's window stands in place of the game: the teacher's
// click made meanwhile does nothing as it comes, however late, where a student's is his answer, and the teacher's
// click once the game is back is his.
TEST(OnScreenRemote, TheTeachersClickOnTheClickerWhileAnotherProgramStoodIsDropped) {
    Room room(ResponderKind::Clicker);
    quint32 server = 90'000;
    room.hub.UseInputClock([&server] { return std::optional(server); });
    Screen board(u"frmGame"_qs);
    ClickerPicture& clicker = room.remote->Clicker();
    const auto click = [&clicker](int remote, quint64 stamp) {
        clicker.ShowRemote(remote);
        const QPointF at = RemotePictures::ClickerKeys()[0].Area.center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, clicker.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            event.setTimestamp(stamp);
            QCoreApplication::sendEvent(&clicker, &event);
        }
    };
    room.RunModal(board, [&] {
        { const ResponderHub::StandingAside aside(u"the volume controls"_qs, board.objectName()); }
        click(0, 89'990);
        click(7, 89'991);
        ASSERT_TRUE(HandedOn(room.hub));
        click(0, 90'010);
    });
    ASSERT_EQ(board.Taken.size(), 2u);
    EXPECT_EQ(board.Taken[0].Keypad, 7);
    EXPECT_EQ(board.Taken[1].Keypad, 0) << "the teacher's click once the game was back";
}

namespace {

/// The on-screen server responder of a room whose link is registered with a stand-in server, for `activity`; the
/// teacher's PIN is 35.
struct ServedRoom {
    struct NoPrompts final : LinkPrompts {
        void ShowConnecting(bool) override {}
        bool AskServerStarted() override { return false; }
    };
    QTemporaryDir folder;
    QString preferences = folder.filePath(u"server.xml"_qs);
    StandInServer server{preferences};
    NoPrompts prompts;
    ServerLink link{preferences, prompts};
    Room room{ResponderKind::ServerResponder, 0, &link};
    ActivityScreens screens{link, room.hub, [] { return u"35"_qs; }, [] { return 0; }};
    ServerResponderPicture& responder = room.remote->ServerResponder();
    /// What the devices are shown; a test may change it and refresh the screens.
    ServerActivity activity;

    explicit ServedRoom(ServerActivity shown) : activity(std::move(shown)) {
        screens.Bind(u"game"_qs, [this] { return activity; });
        link.Initialize(screens);
    }
};

}  // namespace

TEST(OnScreenRemote, TheServersResponderLogsTheTeacherInThroughTheLink) {
    ServedRoom served(ServerActivity{.ClassId = 100001});
    Room& room = served.room;
    ServerResponderPicture& responder = served.responder;
    // The remote takes the device's size on the screen it stands on; a screen shorter than the device has it drawn
    // smaller, in three quarters of its height, with its keys still under the mouse.
    EXPECT_EQ(room.remote->size(), ServerResponderPicture::SizeFor(room.remote->screen()->availableGeometry().size()));
    responder.FitTo({800, 600});
    EXPECT_EQ(responder.height(), 450);
    EXPECT_NEAR(double(responder.width()) / responder.height(), double(kServerResponderWidth) / kServerResponderHeight,
                0.01);
    for (const WandButton& button : ServerResponderButtons()) {
        if (button.Key != ResponderKey::Key3 && button.Key != ResponderKey::Key5)
            continue;
        const QPointF middle((button.Left + button.Right) / 2.0, (button.Top + button.Bottom) / 2.0);
        QTest::mouseClick(&responder, Qt::LeftButton, {}, (middle * responder.Scale()).toPoint());
    }
    EXPECT_EQ(responder.Response(), u"35");
    responder.ApplyKey(ResponderKey::Clear);
    for (ResponderKey key : {ResponderKey::Key3, ResponderKey::Key5})
        responder.ApplyKey(key);
    EXPECT_EQ(responder.Response(), u"35");
    responder.ApplyKey(ResponderKey::Minus);
    EXPECT_EQ(responder.Response(), u"-35");
    responder.ApplyKey(ResponderKey::Minus);
    responder.ApplyKey(ResponderKey::Enter);
    EXPECT_EQ(responder.Response(), QString());
    EXPECT_EQ(responder.Title(), u"--== Teacher  ==--");
    EXPECT_THAT(responder.ScreenText().toStdString(), testing::HasSubstr("Press Green to go back"));
    Screenshot(responder, u"frmVirtualWand-server-600"_qs);
    // Reset View puts a control that was moved back in its place.
    auto& display = Child<QWidget>(responder, u"txtDisplay"_qs);
    const QRect place = display.geometry();
    EXPECT_LT(place.bottom(), responder.height());
    display.setGeometry(0, 300, 40, 20);
    Click(responder, u"btnResetView"_qs);
    EXPECT_EQ(display.geometry(), place);
    // Where the screen holds it, the device is drawn at its own size.
    responder.FitTo({1280, 1024});
    EXPECT_EQ(responder.size(), QSize(kServerResponderWidth, kServerResponderHeight));
    EXPECT_EQ(display.geometry(), QRect(22, 62, 236, 105));
    // Only the key press after the log-in reaches the screen.
    Screen board(u"frmGame"_qs);
    room.RunModal(board, [&] {
        responder.ApplyKey(ResponderKey::False);
        responder.ApplyKey(ResponderKey::Enter);
    });
    ASSERT_EQ(board.Taken.size(), 1u);
    EXPECT_EQ(board.Taken[0].Key, ResponderKey::Right);
}

// Before anyone has typed on it, a device shows the log-in prompt the server gives a device turned on: the teacher's
// says to type the PIN, a student's, once the class is chosen, his ID number. A device already logged in keeps what the
// game sent it; logged out by the next game, it asks for the PIN again rather than show the last game's screen.
TEST(OnScreenRemote, TheServersDevicesShowTheirLogInPromptBeforeAnythingIsTyped) {
    ServedRoom served(ServerActivity{});
    ServerResponderPicture& responder = served.responder;
    served.room.remote->ShowRemote();
    EXPECT_THAT(responder.ScreenText().toStdString(),
                testing::HasSubstr("Teachers, please enter the teacher PIN to log in."));
    Screenshot(*served.room.remote, u"frmVirtualWand-server-before-the-pin"_qs);
    for (ResponderKey key : {ResponderKey::Key3, ResponderKey::Key5, ResponderKey::Enter})
        responder.ApplyKey(key);
    EXPECT_EQ(responder.Title(), u"--== Teacher  ==--");
    const QString teachers = responder.ScreenText();
    served.activity.ClassId = 100001;
    Click(responder, u"btnStudent"_qs);
    EXPECT_THAT(responder.ScreenText().toStdString(), testing::HasSubstr("Please type in a number from 1 to 48"));
    Click(responder, u"btnVirtualTeacherWand"_qs);
    EXPECT_EQ(responder.ScreenText(), teachers);
    served.activity.ClassId = 0;
    served.screens.Bind(u"next game"_qs, [&served] { return served.activity; });
    served.room.remote->ShowRemote();
    EXPECT_THAT(responder.ScreenText().toStdString(),
                testing::HasSubstr("Teachers, please enter the teacher PIN to log in."));
}

// The teacher's device on the screen is his remote too: what he sent on it while another program's window stood in
// place of the game, which the toolkit gives only once the program takes input again, does nothing as it comes; what he
// sends once the game is back acts.
TEST(OnScreenRemote, TheTeachersDeviceSendsNothingThatTheToolkitHeldBackUnderAnotherProgram) {
    ServedRoom served(ServerActivity{.ClassId = 100001});
    Room& room = served.room;
    ServerResponderPicture& responder = served.responder;
    for (ResponderKey key : {ResponderKey::Key3, ResponderKey::Key5, ResponderKey::Enter})
        responder.ApplyKey(key);
    ASSERT_EQ(responder.Title(), u"--== Teacher  ==--");
    quint32 server = 90'000;
    room.hub.UseInputClock([&server] { return std::optional(server); });
    const auto click = [&responder](ResponderKey key, quint64 stamp) {
        for (const WandButton& button : ServerResponderButtons()) {
            if (button.Key != key)
                continue;
            const QPointF at =
                QPointF((button.Left + button.Right) / 2.0, (button.Top + button.Bottom) / 2.0) * responder.Scale();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, at, responder.mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                event.setTimestamp(stamp);
                QCoreApplication::sendEvent(&responder, &event);
            }
        }
    };
    Screen board(u"frmGame"_qs);
    room.RunModal(board, [&] {
        { const ResponderHub::StandingAside aside(u"the volume controls"_qs, board.objectName()); }
        click(ResponderKey::False, 89'990);
        click(ResponderKey::Enter, 89'991);
        ASSERT_TRUE(HandedOn(room.hub));
        EXPECT_TRUE(board.Taken.empty());
        click(ResponderKey::False, 90'010);
        click(ResponderKey::Enter, 90'011);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !board.Taken.empty(); }, 5000));
    });
    ASSERT_EQ(board.Taken.size(), 1u);
    EXPECT_EQ(board.Taken[0].Key, ResponderKey::Right);
}

// A student's device shows the question asked with each of its choices, however many it has: one of four showed only
// "Type in your response", as only a question of five was read as having choices to show.
TEST(OnScreenRemote, AStudentsDeviceShowsEveryChoiceOfTheQuestionAsked) {
    for (int choices = 1; choices <= 5; ++choices) {
        SCOPED_TRACE(choices);
        ServedRoom served(ServerActivity{
            .Activity = ServerActivity::Kind::Race,
            .ClassId = 100001,
            .Students = {
                {.StudentId = u"0000007"_qs, .IdNumber = u"77"_qs, .RemoteNumber = 7, .Name = u"Kim Ames"_qs}}});
        served.activity.CurrentQuestion = [choices]() -> std::optional<ActivityDocument::Question> {
            ActivityDocument::Question question{.QuestionId = u"0000101"_qs, .Number = 1, .Total = 3};
            for (int choice = 1; choice <= choices; ++choice)
                question.ChoiceLabels << u"%1) "_qs.arg(choice);
            return question;
        };
        ServerResponderPicture& responder = served.responder;
        served.room.remote->ShowRemote();
        Click(responder, u"btnStudent"_qs);
        for (ResponderKey key : {ResponderKey::Key7, ResponderKey::Key7, ResponderKey::Enter})
            responder.ApplyKey(key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return responder.Title().contains(u"WAND #7"_qs); }, 5000))
            << responder.Title().toStdString();
        served.screens.OnBeginGame(false);
        served.screens.OnBeginQuestion();
        const QString last = u"%1.) "_qs.arg(QChar(u'A' + choices - 1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return responder.ScreenText().contains(last); }, 5000))
            << responder.ScreenText().toStdString();
        EXPECT_FALSE(responder.ScreenText().contains(u"%1.) "_qs.arg(QChar(u'A' + choices))));
    }
}

constexpr auto kOnX11 = "ZORVANE_REMOTE_ON_X11";

// On an X server, where a shown window takes a new size some time after it was asked for: the server's device drawn
// smaller to stand on a poll's bar, and then at its own size again for the next game, shows whole; its shape was cut
// to the smaller size. Run inside an X server of its own (the test below).
TEST(OnScreenRemote, OnX11TheServersDeviceDrawnAtAnotherSizeShowsWhole) {
    if (QGuiApplication::platformName() != u"xcb")
        GTEST_SKIP() << "needs an X server: run by the test below";
    ServedRoom served(ServerActivity{});
    OnScreenRemote& remote = *served.room.remote;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&remote));
    const QSize whole = remote.size();
    const QRect screen = remote.screen()->availableGeometry();
    remote.StandOn(QRect(screen.left(), screen.top() + whole.height() / 2, screen.width(), 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return remote.height() < whole.height(); }));
    remote.ShowRemote();
    ASSERT_TRUE(QTest::qWaitFor([&] { return remote.size() == whole; }));
    const auto shapeIsWhole = [&] {
        QCoreApplication::processEvents();
        return remote.mask().isEmpty() || remote.mask().boundingRect().bottom() >= whole.height() - 2;
    };
    EXPECT_TRUE(QTest::qWaitFor(shapeIsWhole, 2000))
        << "the shape ends at " << remote.mask().boundingRect().bottom() << " of " << whole.height();
}

TEST(OnScreenRemote, OnX11TheServersDeviceDrawnAtAnotherSizeShowsWholeOnAServerOfItsOwn) {
    if (qEnvironmentVariableIsSet(kOnX11))
        GTEST_SKIP() << "the run inside";
    RunOnOwnXServer(kOnX11, u"OnScreenRemote.OnX11TheServersDeviceDrawnAtAnotherSizeShowsWhole"_qs, u"1024x768"_qs);
}

// A poll's menu has more entries than the device has letters: the on-screen device's Red key turns to its second
// page and Green back, on the device alone, and the letters of each page are its own.
TEST(OnScreenRemote, TheServersResponderTurnsTheTeachersLongMenuWithRedAndGreen) {
    ServedRoom served(ServerActivity{.Activity = ServerActivity::Kind::Poll, .ClassId = 100001});
    Room& room = served.room;
    ActivityScreens& screens = served.screens;
    ServerResponderPicture& responder = served.responder;
    screens.OnBeginGame(false);
    screens.OnEndQuestion();
    for (ResponderKey key : {ResponderKey::Key3, ResponderKey::Key5, ResponderKey::Enter})
        responder.ApplyKey(key);
    const auto shows = [&](const char* text) {
        return QTest::qWaitFor([&] { return responder.ScreenText().contains(QString::fromLatin1(text)); }, 5000);
    };
    ASSERT_TRUE(shows("A.) Continue")) << responder.ScreenText().toStdString();
    Screen board(u"frmGame"_qs);
    room.RunModal(board, [&] {
        EXPECT_TRUE(shows("Make your selection (Red: more):\nA.) Continue"));
        EXPECT_TRUE(shows("E.) Show Statistics"));
        Screenshot(*room.remote, u"frmVirtualWand-server-first-page"_qs);
        responder.ApplyKey(ResponderKey::False);
        responder.ApplyKey(ResponderKey::Enter);
        EXPECT_TRUE(shows("Make your selection (Green: back):\nA.) Options\nB.) Next Slide (not now)\n"))
            << responder.ScreenText().toStdString();
        Screenshot(*room.remote, u"frmVirtualWand-server-second-page"_qs);
        responder.ApplyKey(ResponderKey::True);
        responder.ApplyKey(ResponderKey::Enter);
        EXPECT_TRUE(shows("A.) Continue"));
        responder.ApplyKey(ResponderKey::D);
        responder.ApplyKey(ResponderKey::Enter);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !board.Taken.empty(); }, 5000));
    });
    ASSERT_EQ(board.Taken.size(), 1u) << "the pages turn on the device alone";
    EXPECT_EQ(board.Taken[0].Key, ResponderKey::Enter) << "d of the first page is Show Correct";
}

// Each page of the teacher's menu shows whole on the on-screen device, its prompt and every entry to its last letter,
// without scrolling: at each size the device is drawn at, for every game at each of its moments, and also where
// nearly every entry says that it is not offered now.
TEST(OnScreenRemote, EveryPageOfTheTeachersMenuShowsWholeOnTheServersResponder) {
    using Kind = ServerActivity::Kind;
    ServedRoom served(ServerActivity{.ClassId = 100001, .TeamCount = 2});
    ServerActivity& activity = served.activity;
    ServerResponderPicture& responder = served.responder;
    const auto& display = Child<QPlainTextEdit>(responder, u"txtDisplay"_qs);
    for (ResponderKey key : {ResponderKey::Key3, ResponderKey::Key5, ResponderKey::Enter})
        responder.ApplyKey(key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return responder.Title().contains(u"Teacher"_qs); }, 5000));
    QStringList cut;
    int pagesSeen = 0;
    const auto lookAtThePage = [&](const QString& moment) {
        ++pagesSeen;
        for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
            responder.FitTo(size);
            const QString at = u"%1 at %2x%3: "_qs.arg(moment).arg(size.width()).arg(size.height());
            if (display.toPlainText() != responder.ScreenText())
                cut << at + u"the display does not hold the screen"_qs;
            // Its lines wrap to it: nothing scrolls sideways, and no scroll bar stands over its last lines.
            QCoreApplication::processEvents();
            if (display.horizontalScrollBar()->maximum() > 0 || display.horizontalScrollBar()->isVisibleTo(&display))
                cut << at + u"a scroll bar across the display"_qs;
            // Both ends of every line of the screen stand within the display's visible part.
            const QRect visible = display.viewport()->rect();
            for (QTextBlock line = display.document()->begin(); line.isValid(); line = line.next()) {
                QTextCursor cursor(line);
                const QRect start = display.cursorRect(cursor);
                cursor.movePosition(QTextCursor::EndOfBlock);
                const QRect end = display.cursorRect(cursor);
                if (!visible.contains(start) || !visible.contains(end))
                    cut << at + line.text();
            }
            if (moment.endsWith(u"options alone, open"_qs))
                Screenshot(responder,
                           u"frmVirtualWand-server-menu-%1-%2x%3"_qs.arg(moment.section(u',', 0, 0).replace(u' ', u'-'))
                               .arg(size.width())
                               .arg(size.height()));
        }
    };
    int screensSent = 0;
    QObject::connect(&served.link, &ServerLink::ScreenSent, &responder, [&] { ++screensSent; });
    // Turns the page on the device and waits for the screen that answers it.
    const auto turn = [&](ResponderKey colour) {
        const int before = screensSent;
        for (ResponderKey key : {colour, ResponderKey::Enter})
            responder.ApplyKey(key);
        return QTest::qWaitFor([&] { return screensSent > before; }, 5000);
    };
    const auto lookAtEveryPage = [&](const QString& moment) {
        served.screens.Refresh();
        if (!responder.ScreenText().startsWith(u"Make your selection"_qs))
            return;
        lookAtThePage(moment);
        if (!responder.ScreenText().startsWith(u"Make your selection (Red: more):"_qs))
            return;
        ASSERT_TRUE(turn(ResponderKey::False)) << moment.toStdString();
        // A page that offers nothing now is not shown.
        if (!responder.ScreenText().startsWith(u"Make your selection (Green: back):"_qs))
            return;
        lookAtThePage(moment + u", second page"_qs);
        ASSERT_TRUE(turn(ResponderKey::True)) << moment.toStdString();
    };
    Screen board(u"frmGame"_qs);
    served.room.RunModal(board, [&] {
        for (const Kind game : {Kind::Board, Kind::Race, Kind::Tug, Kind::Timeline, Kind::Poll}) {
            for (const bool takesAll : {true, false}) {
                activity = ServerActivity{.Activity = game, .ClassId = 100001, .TeamCount = 2};
                // Where the game takes only its options, every other entry says so, in the longest captions.
                if (!takesAll)
                    activity.TeacherTakes = [](ResponderKey key) { return key == ResponderKey::Question; };
                const QString played = u"game %1%2"_qs.arg(int(game)).arg(takesAll ? u"" : u", options alone");
                served.screens.OnBeginGame(false);
                lookAtEveryPage(played + u", begun"_qs);
                activity.SlidesShown = game == Kind::Poll;
                served.screens.OnNewQuestion();
                lookAtEveryPage(played + u", ahead"_qs);
                served.screens.OnBeginQuestion();
                lookAtEveryPage(played + u", open"_qs);
                activity.AdvanceCaption = u"Check Answer"_qs;
                lookAtEveryPage(played + u", a team has buzzed"_qs);
                activity.AdvanceCaption.clear();
                served.screens.OnEndQuestion();
                lookAtEveryPage(played + u", ended"_qs);
                served.screens.OnShowStats();
                lookAtEveryPage(played + u", statistics"_qs);
                served.screens.OnStatisticsClosed();
                activity.Over = true;
                lookAtEveryPage(played + u", over"_qs);
            }
        }
    });
    EXPECT_THAT(cut, testing::IsEmpty());
    EXPECT_GE(pagesSeen, 50) << "the menus were shown";

    // A screen longer than the display scrolls a line at each Down, as far as ten lines.
    QStringList lines;
    for (int line = 1; line <= 30; ++line)
        lines << u"Line %1"_qs.arg(line);
    responder.TakeScreen(
        u"<xml><activity><actions><message>%1</message></actions></activity></xml>"_qs.arg(lines.join(u"\n"_qs)),
        u"0"_qs, u"900"_qs);
    ASSERT_TRUE(responder.ScreenText().startsWith(u"Line 1\n"_qs));
    const QScrollBar& scroll = *display.verticalScrollBar();
    EXPECT_EQ(scroll.value(), 0);
    responder.ApplyKey(ResponderKey::Down);
    EXPECT_EQ(scroll.value(), 1);
    for (int i = 0; i < 11; ++i)
        responder.ApplyKey(ResponderKey::Down);
    EXPECT_EQ(scroll.value(), 10);
}

TEST(OnScreenRemote, StandsInTheCornerAskedUnlessItWouldHideAControlThere) {
    Room room(ResponderKind::MiniWand);
    const QRect area = room.remote->screen()->availableGeometry();
    QWidget window;
    window.setGeometry(area);
    auto* mainMenu = new QPushButton(u"Main Menu"_qs, &window);
    mainMenu->setGeometry(10, area.height() - 60, 160, 40);
    ShowWindow(window);
    const QSize size = room.remote->frameGeometry().size();
    const auto hides = [&](const QPushButton& button) {
        return QRect(button.mapToGlobal(QPoint(0, 0)), button.size()).intersects(room.remote->frameGeometry());
    };

    room.remote->StandClearOf(window, Qt::TopLeftCorner);
    EXPECT_EQ(room.remote->frameGeometry().topLeft(), area.topLeft()) << "nothing there to hide";
    room.remote->StandClearOf(window, Qt::BottomLeftCorner);
    EXPECT_FALSE(hides(*mainMenu));
    EXPECT_EQ(room.remote->frameGeometry().topLeft(),
              QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height()))
        << "the other bottom corner";

    // With a control in every corner, the corner asked for it is.
    for (const QPoint at :
         {QPoint(area.width() - 170, area.height() - 60), QPoint(10, 10), QPoint(area.width() - 170, 10)})
        (new QPushButton(u"Other"_qs, &window))->setGeometry(QRect(at, QSize(160, 40)));
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->show();
    room.remote->StandClearOf(window, Qt::BottomLeftCorner);
    EXPECT_EQ(room.remote->frameGeometry().topLeft(), QPoint(area.left(), area.bottom() + 1 - size.height()));
}

TEST(OnScreenRemote, MovesOffAControlThatComesBeneathItAndOtherwiseStays) {
    // A page of the set-up comes to rest with its Back button where the remote was placed for the page before.
    Room room(ResponderKind::MiniWand);
    const QRect area = room.remote->screen()->availableGeometry();
    QWidget window;
    window.setGeometry(area);
    // The page takes the keys for its controls, so it takes the focus, but it is no control itself.
    auto* page = new QWidget(&window);
    page->setFocusPolicy(Qt::StrongFocus);
    page->setGeometry(QRect(QPoint(0, 0), area.size()));
    (new QPushButton(u"Main Menu"_qs, page))->setGeometry(area.width() - 170, 10, 160, 40);
    ShowWindow(window);
    room.remote->StandClearOf(window, Qt::BottomLeftCorner);
    const QRect placed = room.remote->frameGeometry();
    room.remote->KeepClearOf(window);
    EXPECT_EQ(room.remote->frameGeometry(), placed) << "nothing beneath it: it stays";

    auto* back = new QPushButton(u"< Back"_qs, page);
    back->setGeometry(QRect(window.mapFromGlobal(placed.center()), QSize(120, 40)));
    back->show();
    room.remote->KeepClearOf(window);
    EXPECT_FALSE(QRect(back->mapToGlobal(QPoint(0, 0)), back->size()).intersects(room.remote->frameGeometry()));
    EXPECT_EQ(room.remote->frameGeometry().bottom(), area.bottom()) << "the other bottom corner";
}

TEST(OnScreenRemote, ADialogItStandsOverMovesIntoTheRoomBesideIt) {
    Room room(ResponderKind::LargeWand);
    const QRect area = room.remote->screen()->availableGeometry();
    room.remote->StandAt(Qt::TopRightCorner);
    EXPECT_EQ(room.remote->frameGeometry().topRight(), area.topRight());
    QWidget dialog;
    dialog.resize(area.width() / 2, area.height() / 2);
    dialog.move(area.left(), area.bottom() - dialog.height());
    ShowWindow(dialog);
    const QRect before = dialog.frameGeometry();
    EXPECT_TRUE(room.remote->MoveBeside(dialog));
    EXPECT_EQ(dialog.frameGeometry(), before) << "not beneath it: it stays";
    dialog.move(area.right() - dialog.width(), area.top());
    EXPECT_TRUE(room.remote->MoveBeside(dialog));
    EXPECT_FALSE(dialog.frameGeometry().intersects(room.remote->frameGeometry()));
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
    EXPECT_EQ(dialog.frameGeometry().top(), area.top()) << "only across";
    // Wider than the room beside the remote, it narrows to it; one that cannot be so narrow stays.
    dialog.setGeometry(area);
    EXPECT_TRUE(room.remote->MoveBeside(dialog));
    EXPECT_FALSE(dialog.frameGeometry().intersects(room.remote->frameGeometry()));
    EXPECT_EQ(dialog.frameGeometry().left(), area.left());
    EXPECT_EQ(dialog.frameGeometry().height(), area.height());
    dialog.setGeometry(area);
    dialog.setMinimumWidth(area.width() - 20);
    const QRect whole = dialog.frameGeometry();
    EXPECT_FALSE(room.remote->MoveBeside(dialog)) << "still beneath it";
    EXPECT_EQ(dialog.frameGeometry(), whole);
    // One that stands taller than the screen, as one grown for a frame that proved taller than was thought, comes back
    // within it as it narrows.
    dialog.setMinimumWidth(0);
    dialog.setGeometry(area.adjusted(0, 0, 0, 40));
    EXPECT_TRUE(room.remote->MoveBeside(dialog));
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
}

// A remote past an edge of the screen, as one placed for a larger screen, has keys the teacher cannot reach: it comes
// back whole by as little as it must, wholly off to the bottom right corner, and whole it stays where it is.
TEST(OnScreenRemote, ComesBackWholeOntoTheFreePartOfTheScreen) {
    Room room(ResponderKind::LargeWand);
    OnScreenRemote& remote = *room.remote;
    const QRect area = remote.screen()->availableGeometry();
    const QSize size = remote.frameGeometry().size();
    const int right = area.right() + 1 - size.width();
    const int bottom = area.bottom() + 1 - size.height();
    struct Case {
        const char* Where;
        QPoint At;
        QPoint Comes;
    };
    const Case cases[] = {
        {"whole", {area.left() + 40, area.top() + 30}, {area.left() + 40, area.top() + 30}},
        {"its foot past the bottom", {area.left() + 40, bottom + 100}, {area.left() + 40, bottom}},
        {"its head above the top", {area.left() + 40, area.top() - 100}, {area.left() + 40, area.top()}},
        {"past the right and the bottom", {right + 60, bottom + 60}, {right, bottom}},
        {"past the left", {area.left() - 60, area.top() + 30}, {area.left(), area.top() + 30}},
        {"wholly off", {area.right() + 500, area.top() + 30}, {right, bottom}},
    };
    for (const Case& c : cases) {
        remote.move(c.At);
        remote.FixPosition();
        EXPECT_EQ(remote.frameGeometry().topLeft(), c.Comes) << c.Where;
        EXPECT_TRUE(area.contains(remote.frameGeometry())) << c.Where;
    }
}
