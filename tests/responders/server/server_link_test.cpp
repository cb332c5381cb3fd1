#include "responders/server/server_link.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <optional>
#include <set>

#include "common/ui/input_box.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/server/activity_screens.h"
#include "responders/server/stand_in_server.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/debug_log_file.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using Delivery = StandInServer::Delivery;
const QString kPin = u"4321"_qs;

class Prompts final : public LinkPrompts {
public:
    void ShowConnecting(bool shown) override {
        Connecting += shown ? 1 : 0;
        if (shown && WhileConnecting)
            WhileConnecting();
    }
    bool AskServerStarted() override {
        ++Asked;
        WaitingWhileAsked = Link && Link->Waiting();
        return Started;
    }
    int Connecting = 0;
    int Asked = 0;
    const ServerLink* Link = nullptr;
    bool WaitingWhileAsked = false;
    /// The teacher's answer: he has started the server.
    bool Started = false;
    /// Runs as the wait for the server shows that it connects.
    std::function<void()> WhileConnecting;
};

/// A class of 49 known by number, the program registered with a stand-in server.
struct Lesson {
    QTemporaryDir folder;
    QString preferences = folder.filePath(u"server_settings.xml"_qs);
    StandInServer server{preferences};
    Prompts prompts;
    ServerLink link{preferences, prompts};
    ResponderHub hub;
    PressRecorder screen{hub};
    std::chrono::milliseconds clockRefresh;
    ActivityScreens screens{link, hub, [] { return kPin; }, [] { return 0; }, clockRefresh};
    ServerActivity activity;

    /// `clockRefresh`: how often the devices' screens are compared with the activity for what changes by the clock.
    explicit Lesson(int classId = 100001, std::chrono::milliseconds clockRefresh = ActivityScreens::kClockRefresh)
        : clockRefresh(clockRefresh) {
        activity.ClassId = classId;
        activity.SessionId = u"77"_qs;
        for (int n = 1; n <= 49; ++n)
            activity.Students.push_back(
                {QString::number(1000 + n), QString::number(5000 + n), n, u"Pupil %1"_qs.arg(n)});
        screens.Bind(u"game"_qs, [this] { return activity; });
    }

    /// Sends and waits until every device has its screen back and the hub has handed on what they pressed, unless it
    /// is held.
    void Send(const std::vector<StandInServer::DeviceRequest>& requests, Delivery delivery = Delivery::Whole) {
        const std::vector<QString> ids = server.Send(requests, delivery);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Answered(ids); }, 5000));
        EXPECT_TRUE(HandedOnOrHeld(hub));
    }

    std::vector<std::pair<int, ResponderKey>> Taken() {
        std::vector<std::pair<int, ResponderKey>> taken;
        for (const AnswerPress& press : std::exchange(screen.Taken, {}))
            taken.emplace_back(press.Keypad, press.Key);
        return taken;
    }
};

using Keys = std::vector<std::pair<int, ResponderKey>>;

std::vector<StandInServer::DeviceRequest> EveryDevice(const std::function<QString(int)>& typed) {
    std::vector<StandInServer::DeviceRequest> requests;
    for (int n = 1; n <= 49; ++n)
        requests.push_back({u"dev%1"_qs.arg(n), typed(n), {}});
    return requests;
}

}  // namespace

// The server keeps a request ID for messages of its own, which the program answers for nobody: the practice server
// gave it to a device's request all the same, the 4314th of a lesson, whose device then waited for good.
TEST(ServerLink, EveryRequestOfALongLessonIsAnsweredThoughTheServerKeepsAnIdForItself) {
    Lesson lesson;
    while (lesson.server.LastRequestId() < 4400) {
        const std::vector<QString> ids = lesson.server.Send(EveryDevice([](int) { return QString(); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.server.Answered(ids); }, 5000))
            << "requests " << ids.front().toStdString() << " to " << ids.back().toStdString();
    }
}

TEST(ServerLink, RegistersAndLogsInTheTeacherAndAStudent) {
    Lesson lesson;
    EXPECT_TRUE(lesson.link.IsRegistered());
    EXPECT_EQ(lesson.server.Registrations(), 1);
    EXPECT_EQ(lesson.link.State(), ActivityState::Waiting);

    lesson.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_THAT(lesson.server.LastScreen(u"teacher"_qs).toStdString(),
                testing::HasSubstr("Please type in a number from 1 to 48"));
    EXPECT_THAT(lesson.server.LastScreen(u"teacher"_qs).toStdString(), testing::HasSubstr("--== Quovlet!  ==--"));

    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    EXPECT_THAT(lesson.server.LastScreen(u"teacher"_qs).toStdString(), testing::HasSubstr("--== Teacher  ==--"));
    EXPECT_THAT(lesson.server.LastScreen(u"pupil"_qs).toStdString(), testing::HasSubstr("--== WAND #12 ==--"));
    EXPECT_THAT(lesson.server.LastScreen(u"pupil"_qs).toStdString(),
                testing::HasSubstr("Welcome to the Quovlet, Pupil 12"));
    // The typed log-in is not a key.
    EXPECT_EQ(lesson.Taken(), Keys{});

    // The teacher's keys through the screen's map: t goes back, f forward.
    lesson.Send({{u"teacher"_qs, u"f"_qs, {}}, {u"pupil"_qs, u"b"_qs, {}}});
    EXPECT_EQ(lesson.Taken(), (Keys{{0, ResponderKey::Right}, {12, ResponderKey::Key2}}));
}

TEST(ServerLink, ADeviceThatHasNotLoggedInIsAnsweredButDeliversNothing) {
    Lesson lesson;  // known by number: 912 is no student, though 12 is, and 14321 is not the PIN
    lesson.Send({{u"stranger"_qs, u"912"_qs, {}},
                 {u"stranger"_qs, {}, u"back=true forward=true question=12"_qs},
                 {u"stranger"_qs, u"14321"_qs, {}}});
    EXPECT_EQ(lesson.Taken(), Keys{});
    EXPECT_THAT(lesson.server.LastScreen(u"stranger"_qs).toStdString(),
                testing::HasSubstr("type in a number from 1 to 48"));
    EXPECT_FALSE(lesson.link.Responders().ByDevice(u"stranger"_qs).Assigned);
}

TEST(ServerLink, FortyNineDevicesAnswerOnceEachHoweverTheMessagesAreCut) {
    for (const Delivery delivery : {Delivery::Whole, Delivery::Joined, Delivery::Split, Delivery::ByteByByte}) {
        Lesson lesson;
        lesson.Send(EveryDevice([](int n) { return QString::number(n); }), delivery);
        ASSERT_EQ(lesson.Taken(), Keys{}) << int(delivery);
        lesson.link.SetState(ActivityState::QuestionOpen);
        lesson.Send(EveryDevice([](int n) { return u"abcde"_qs.mid(n % 5, 1); }), delivery);
        Keys expected;
        for (int n = 1; n <= 49; ++n)
            expected.emplace_back(n, KeyFromResponse(u"abcde"_qs.mid(n % 5, 1)));
        EXPECT_EQ(lesson.Taken(), expected) << int(delivery);
        EXPECT_THAT(lesson.server.LastScreen(u"dev49"_qs).toStdString(),
                    testing::HasSubstr("Type in your response and then press enter"));
    }
}

TEST(ServerLink, NavigationAndAQuestionJumpBecomeKeys) {
    Lesson lesson;
    lesson.Send({{u"pupil"_qs, u"3"_qs, {}}});
    lesson.link.SetState(ActivityState::QuestionOpen);
    lesson.Send({{u"pupil"_qs, {}, u"back=True forward=true question=12"_qs}});
    // The jump goes at once; the forward key waits for the request to be answered.
    EXPECT_EQ(lesson.Taken(), (Keys{{3, ResponderKey::LowerRight},
                                    {3, ResponderKey::Key1},
                                    {3, ResponderKey::Key2},
                                    {3, ResponderKey::Enter},
                                    {3, ResponderKey::Right}}));
}

TEST(ServerLink, InANamedClassTheStudentsRowDecidesWhetherThePlaceIsTaken) {
    Lesson lesson(42);
    // Student 5007 has remote number 7; another student's ID number is 7's remote number elsewhere.
    lesson.activity.Students.push_back({u"9999"_qs, u"7"_qs, 30, u"Seven"_qs});
    lesson.Send({{u"first"_qs, u"5007"_qs, {}}});
    lesson.Send({{u"second"_qs, u"5007"_qs, {}}, {u"third"_qs, u"7"_qs, {}}});
    EXPECT_TRUE(lesson.link.Responders().ByDevice(u"first"_qs).Assigned);
    EXPECT_FALSE(lesson.link.Responders().ByDevice(u"second"_qs).Assigned);
    const ServerResponder& third = lesson.link.Responders().ByDevice(u"third"_qs);
    EXPECT_TRUE(third.Assigned);
    EXPECT_EQ(third.RemoteNumber, 30);
}

// A game left while the server was gone stopped looking for it: the devices never heard that the game had ended, and
// the next game's registration waited five seconds for it before asking the teacher.
TEST(ServerLink, AGameLeftWhileTheServerIsGoneGoesOnLookingForItAndTheNextGameFindsItOrAsksAtOnce) {
    for (const bool backBetweenGames : {true, false}) {
        SCOPED_TRACE(backBetweenGames ? "back between the games" : "still gone at the next game");
        Lesson lesson;
        std::vector<bool> away;
        QObject::connect(&lesson.link, &ServerLink::AwayChanged, [&](bool gone) { away.push_back(gone); });
        lesson.Send({{u"pupil"_qs, u"5"_qs, {}}});
        lesson.server.Stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.link.Lost(); }, 5000));
        // Sent while the server is gone: dropped, with no wait and no question to the teacher.
        lesson.link.SendData(u"x"_qs, false, {}, {}, {});
        lesson.link.Uninitialize();
        EXPECT_FALSE(lesson.link.IsRegistered());
        EXPECT_TRUE(lesson.link.Lost()) << "still looked for";
        EXPECT_FALSE(lesson.link.WentAway()) << "no game is left to hold for it";
        EXPECT_EQ(away, (std::vector{true, false}));
        EXPECT_EQ(lesson.prompts.Asked + lesson.prompts.Connecting, 0);

        if (backBetweenGames) {
            ASSERT_TRUE(lesson.server.Restart());
            ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.link.IsRegistered(); }, 5000));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return lesson.server.LastScreen(u"pupil"_qs).contains(u"The activity has ended."_qs); }, 5000))
                << lesson.server.LastScreen(u"pupil"_qs).toStdString();
        }
        QElapsedTimer clock;
        clock.start();
        lesson.screens.Bind(u"the next game"_qs, [&lesson] { return lesson.activity; });
        EXPECT_LT(clock.elapsed(), 1000) << "nothing waits for a server that has been looked for all along";
        EXPECT_EQ(lesson.prompts.Connecting, 0);
        EXPECT_EQ(lesson.prompts.Asked, backBetweenGames ? 0 : 1);
        EXPECT_EQ(lesson.link.IsRegistered(), backBetweenGames);
        EXPECT_EQ(lesson.link.Declined(), !backBetweenGames) << "the teacher's Cancel goes on without it";
        EXPECT_FALSE(lesson.link.WentAway());
        if (!backBetweenGames) {
            ASSERT_TRUE(lesson.server.Restart());
            EXPECT_TRUE(QTest::qWaitFor([&] { return lesson.link.IsRegistered(); }, 5000));
            EXPECT_EQ(lesson.prompts.Asked, 1);
        }
        EXPECT_EQ(away, (std::vector{true, false}));
    }
}

namespace {

/// Another process of the machine that connects to the server and tries to become its handler.
struct Stranger {
    QTcpSocket socket;
    QByteArray received;

    explicit Stranger(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(socket.waitForConnected(5000));
    }
    void Send(const QByteArray& bytes) {
        socket.write(bytes);
        socket.flush();
    }
    [[nodiscard]] bool Closed() const { return socket.state() == QAbstractSocket::UnconnectedState; }
};

QByteArray Registration(const QByteArray& extraHeader) {
    const QByteArray body =
        R"(<data><connect_handler service="64"><application id="{X}" name="Quovlet"/></connect_handler></data>)";
    return "POST /Services/ConnectServiceHandler HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeader +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

// The file was once opened as it stood, anyone's to read, and narrowed only then: a process that held it open from
// before read the secret that was written next.
TEST(ServerLink, TheStandInServersSecretNeverReachesAFileThatOthersCouldOpen) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"server_settings.xml"_qs);
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadWrite, QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(earlier.setPermissions(QFileDevice::Permissions(0x6666)));
    earlier.write("<preferences/>");
    earlier.flush();
    const StandInServer server(path);
    earlier.seek(0);
    EXPECT_THAT(earlier.readAll().toStdString(), testing::Not(testing::HasSubstr("service_key")));
    QFile made(path);
    EXPECT_EQ(made.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_THAT(made.readAll().toStdString(), testing::HasSubstr("service_key=\""));
}

TEST(ServerLink, TheStandInServerTakesOnlyTheHandlerThatKnowsItsSecret) {
    Lesson lesson;
    ASSERT_EQ(lesson.server.Registrations(), 1);
    QFile preferences(lesson.preferences);
    EXPECT_EQ(preferences.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    const QByteArray written = preferences.readAll();
    EXPECT_THAT(written.toStdString(), testing::HasSubstr("service_key=\""));

    // A registration without the secret, with a wrong one, or anything else first: refused, closed, and the
    // program's link stays the handler.
    const QByteArray attempts[] = {
        Registration({}),
        Registration("Service-Key: 00000000000000000000000000000000\r\n"),
        "HTTP/1.1 200 OK\r\nRequest-URL: /x\r\nDevice-Address: teacher\r\nContent-Length: 0\r\n\r\n",
        "POST /Services/ConnectServiceHandler HTTP/1.1\r\nContent-Length: 2000000000\r\n\r\n" +
            QByteArray(3 << 20, 'x'),
        QByteArray(3 << 20, 'x'),
    };
    for (const QByteArray& attempt : attempts) {
        Stranger stranger(lesson.server.Port());
        const int refusals = lesson.server.Refusals();
        stranger.Send(attempt);
        EXPECT_TRUE(QTest::qWaitFor([&] { return stranger.Closed(); }, 5000)) << attempt.left(60).toStdString();
        EXPECT_FALSE(stranger.received.contains("200")) << attempt.left(60).toStdString();
        EXPECT_EQ(lesson.server.Refusals(), refusals + 1);
        EXPECT_EQ(lesson.server.Registrations(), 1);
        EXPECT_TRUE(lesson.server.HandlerConnected());
    }
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    EXPECT_THAT(lesson.server.LastScreen(u"pupil"_qs).toStdString(), testing::HasSubstr("--== WAND #12 ==--"))
        << "the devices still reach the program";

    // No more than a few connections may wait to register, and idle ones do not keep the program out.
    std::vector<std::unique_ptr<Stranger>> crowd;
    for (int i = 0; i < 8; ++i)
        crowd.push_back(std::make_unique<Stranger>(lesson.server.Port()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return crowd[3]->Closed(); }, 5000)) << "the oldest make room";
    EXPECT_FALSE(crowd[7]->Closed());
    lesson.link.Uninitialize();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lesson.server.HandlerConnected(); }, 5000)) << "the server let it go";
    lesson.link.Initialize(lesson.screens);
    EXPECT_TRUE(lesson.link.IsRegistered());
    EXPECT_EQ(lesson.server.Registrations(), 2);
}

// The server's replies to the program's own requests come from no device: they leave no record among the devices'.
TEST(ServerLink, TheServersOwnRepliesMakeNoDeviceRecord) {
    Lesson lesson;
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    lesson.link.Feed(u"HTTP/1.1 200 OK\r\nRequest-ID: 5\r\nContent-Length: 2\r\n\r\nok"_qs);
    const auto addresses = [&lesson] {
        std::vector<QString> all;
        for (const ServerResponder* responder : lesson.link.Responders().All())
            all.push_back(responder->DeviceAddress);
        return all;
    };
    EXPECT_THAT(addresses(), testing::UnorderedElementsAre(u"teacher"_qs, u"pupil"_qs));
    // A device new after them has a record of its own, with nothing of a reply's in it.
    lesson.Send({{u"late"_qs, u"13"_qs, {}}});
    EXPECT_THAT(addresses(), testing::UnorderedElementsAre(u"teacher"_qs, u"pupil"_qs, u"late"_qs));
    EXPECT_THAT(lesson.server.LastScreen(u"late"_qs).toStdString(), testing::HasSubstr("--== WAND #13 ==--"));
}

TEST(ServerLink, TextBeyondWhatAMessageMayHoldIsDroppedAndTheLinkGoesOn) {
    Lesson lesson;
    lesson.link.Feed(
        u"HTTP/1.1 200 OK\r\nRequest-URL: /servicehandler/64/GetLiveActivity\r\nDevice-Address: x\r\n"
        "Content-Length: 2000000000\r\n\r\n"_qs);
    for (int i = 0; i < 3; ++i)
        lesson.link.Feed(QString(1 << 19, u'x'));
    lesson.link.Feed(u"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999\r\n\r\n"_qs + QString(1 << 20, u'y'));
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    EXPECT_THAT(lesson.server.LastScreen(u"pupil"_qs).toStdString(), testing::HasSubstr("--== WAND #12 ==--"));
    EXPECT_TRUE(lesson.link.Responders().ByDevice(u"pupil"_qs).Assigned);
}

TEST(ServerLink, ASecondDeviceTypingANumberThatIsLoggedInIsToldWhyItStaysOutButNotOneTypingThePin) {
    Lesson lesson;
    lesson.Send({{u"first"_qs, u"12"_qs, {}}, {u"teacher"_qs, kPin, {}}});
    lesson.Send({{u"second"_qs, u"12"_qs, {}}, {u"another"_qs, kPin, {}}});
    const ServerResponder& second = lesson.link.Responders().ByDevice(u"second"_qs);
    EXPECT_FALSE(second.Assigned);
    EXPECT_THAT(lesson.server.LastScreen(u"second"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr("already logged in on another device"),
                               testing::HasSubstr("type in a number from 1 to 48")));
    EXPECT_FALSE(lesson.link.Responders().ByDevice(u"another"_qs).Assigned);
    // The PIN is a secret: the device that typed it is told what a wrong number is told.
    lesson.Send({{u"wrong"_qs, u"99"_qs, {}}});
    EXPECT_EQ(lesson.server.LastScreen(u"another"_qs).section(u"<prompt>"_qs, 1),
              lesson.server.LastScreen(u"wrong"_qs).section(u"<prompt>"_qs, 1));
    EXPECT_THAT(lesson.server.LastScreen(u"another"_qs).toStdString(),
                testing::AllOf(testing::Not(testing::HasSubstr("already logged in")),
                               testing::Not(testing::HasSubstr("Teacher"))));
    EXPECT_EQ(lesson.link.Responders().ByDevice(u"first"_qs).RemoteNumber, 12);
    lesson.Send({{u"second"_qs, {}, {}}});
    EXPECT_THAT(lesson.server.LastScreen(u"second"_qs).toStdString(), HasSubstr("already logged in"))
        << "told while the seat is taken";
    // Once the teacher has freed the seat, the device is asked for its number again, not told that it is taken.
    ASSERT_TRUE(lesson.link.Responders().LogOut(12));
    lesson.Send({{u"second"_qs, {}, {}}});
    EXPECT_THAT(lesson.server.LastScreen(u"second"_qs).toStdString(),
                testing::AllOf(Not(HasSubstr("already logged in")), HasSubstr("type in a number from 1 to 48")));

    // A number that is free logs the same device in, and the reason goes.
    lesson.Send({{u"second"_qs, u"13"_qs, {}}});
    EXPECT_TRUE(lesson.link.Responders().ByDevice(u"second"_qs).Assigned);
    EXPECT_THAT(lesson.server.LastScreen(u"second"_qs).toStdString(),
                testing::Not(testing::HasSubstr("already logged in")));
}

TEST(ServerLink, ATextThatLogsNobodyInIsRefusedWithItsReasonOnTheDeviceAndInTheLog) {
    const DebugLogFile log;
    struct Case {
        int ClassId;
        QString Typed;
        const char* Reason;
    };
    // 99 is no student's in either class; in the named class 12 is a remote number but no ID number.
    for (const Case& c : {Case{100001, u"99"_qs, "No student of this class has that number."},
                          Case{100001, u"a"_qs, "No student of this class has that number."},
                          Case{7, u"12"_qs, "No student of this class has that ID number."},
                          Case{7, u"a"_qs, "No student of this class has that ID number."}}) {
        Lesson lesson(c.ClassId);
        lesson.Send({{u"stranger"_qs, c.Typed, {}}});
        EXPECT_FALSE(lesson.link.Responders().ByDevice(u"stranger"_qs).Assigned);
        EXPECT_THAT(lesson.server.LastScreen(u"stranger"_qs).toStdString(), testing::HasSubstr(c.Reason))
            << c.Typed.toStdString();
        const QString line = log.LastLineWith(u"Device stranger stays logged out"_qs);
        EXPECT_THAT(line.toStdString(), testing::HasSubstr("of the class"));
        // Nor what was typed, which may be a mistyped PIN.
        if (c.Typed.front().isDigit()) {
            EXPECT_FALSE(line.section(u"logged out"_qs, 1).contains(c.Typed)) << line.toStdString();
        }
        // The number that belongs to a student logs the same device in, and the reason goes.
        lesson.Send({{u"stranger"_qs, c.ClassId == 7 ? u"5005"_qs : u"5"_qs, {}}});
        EXPECT_TRUE(lesson.link.Responders().ByDevice(u"stranger"_qs).Assigned);
        EXPECT_THAT(lesson.server.LastScreen(u"stranger"_qs).toStdString(),
                    testing::Not(testing::HasSubstr("No student")));
    }

    // On the set-up's first page, before the teacher has chosen the class, a student's own ID number is not called
    // unknown: he is told that students cannot log in yet, and logs in by it once the class is chosen.
    Lesson lesson(0);
    lesson.Send({{u"early"_qs, u"5005"_qs, {}}});
    EXPECT_FALSE(lesson.link.Responders().ByDevice(u"early"_qs).Assigned);
    EXPECT_THAT(lesson.server.LastScreen(u"early"_qs).toStdString(),
                testing::AllOf(testing::HasSubstr("Students cannot log in yet: your teacher has not chosen the class."),
                               testing::Not(testing::HasSubstr("No student"))));
    EXPECT_THAT(log.LastLineWith(u"Device early stays logged out"_qs).toStdString(),
                testing::HasSubstr("no class is chosen yet"));
    lesson.activity.ClassId = 7;
    lesson.Send({{u"early"_qs, u"5005"_qs, {}}});
    EXPECT_TRUE(lesson.link.Responders().ByDevice(u"early"_qs).Assigned);
}

TEST(ServerLink, AServerStartedAgainOnItsPortIsFoundAndRegisteredWithAnew) {
    Lesson lesson;
    std::vector<bool> told;
    lesson.link.PresenceChanged = [&](bool present) { told.push_back(present); };
    // What a game's clocks stand by while the class's presses cannot arrive.
    std::vector<bool> away;
    QObject::connect(&lesson.link, &ServerLink::AwayChanged, [&](bool gone) { away.push_back(gone); });
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    lesson.link.SetState(ActivityState::QuestionOpen);

    lesson.server.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return told == std::vector{false}; }, 5000));
    EXPECT_TRUE(lesson.link.Lost());
    EXPECT_TRUE(lesson.link.WentAway());
    EXPECT_EQ(away, std::vector{true});
    // A screen pushed while the server is gone waits for nothing and asks nothing of the teacher.
    lesson.link.OnModalMessage(nullptr);
    EXPECT_EQ(lesson.prompts.Connecting + lesson.prompts.Asked, 0);

    ASSERT_TRUE(lesson.server.Restart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return told == std::vector{false, true}; }, 5000));
    EXPECT_EQ(lesson.server.Registrations(), 2);
    EXPECT_TRUE(lesson.link.IsRegistered());
    EXPECT_FALSE(lesson.link.Lost());
    EXPECT_EQ(away, (std::vector{true, false}));
    EXPECT_EQ(lesson.prompts.Connecting + lesson.prompts.Asked, 0);

    // The devices stay logged in and the game goes on.
    lesson.Send({{u"pupil"_qs, u"b"_qs, {}}});
    EXPECT_EQ(lesson.Taken(), (Keys{{12, ResponderKey::Key2}}));
}

// A question closed as the server went: its push went nowhere, and once the server was back the devices were never sent
// the screen again, as it had been built already, so the class kept answering a question that had closed.
TEST(ServerLink, OnceTheServerIsBackEveryDeviceIsSentItsScreenAgain) {
    Lesson lesson;
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"pupil"_qs, {}, {}}});
    ASSERT_THAT(lesson.server.LastScreen(u"pupil"_qs).toStdString(), HasSubstr("Type in your response"));

    // The server goes before the link has heard of it: the screen of the closed question is pushed into nothing.
    lesson.server.Stop();
    lesson.screens.OnEndQuestion();
    lesson.screens.Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.link.Lost(); }, 5000));
    ASSERT_TRUE(lesson.server.Restart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lesson.link.Lost(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lesson.server.LastScreen(u"pupil"_qs).contains(u"Get Ready!"_qs); }, 5000))
        << lesson.server.LastScreen(u"pupil"_qs).toStdString();
}

// The server stopped just before a late sign-in bound the game again, and the link heard of it only beneath the
// registration's own wait: the screen pushed in between went nowhere, and the registration, which had to connect anew,
// took the server for the one it had always been. The device kept the question that had closed, its screen built
// already.
TEST(ServerLink, ARegistrationThatHadToConnectAnewSendsEveryDeviceItsScreenAgain) {
    Lesson lesson;
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"pupil"_qs, {}, {}}});
    ASSERT_THAT(lesson.server.LastScreen(u"pupil"_qs).toStdString(), HasSubstr("Type in your response"));

    lesson.server.Stop();
    lesson.screens.OnEndQuestion();
    lesson.screens.Refresh();
    lesson.prompts.Started = true;
    lesson.prompts.WhileConnecting = [&lesson] {
        lesson.screens.OnEndQuestion();
        ASSERT_TRUE(lesson.server.Restart());
    };
    lesson.screens.Bind(
        u"game"_qs, [&lesson] { return lesson.activity; }, true);
    ASSERT_TRUE(lesson.link.IsRegistered());
    EXPECT_FALSE(lesson.link.Lost());
    EXPECT_TRUE(QTest::qWaitFor([&] { return lesson.server.LastScreen(u"pupil"_qs).contains(u"Get Ready!"_qs); }, 5000))
        << lesson.server.LastScreen(u"pupil"_qs).toStdString();
}

// A device's request that came in the same read as the server's answer to the program's registration, as when the
// class types while a game binds, ended the wait for that answer and cleared it: the program took its registration as
// unanswered and connected anew, dropping the connection that the server had just taken and what came over it.
TEST(ServerLink, ARequestThatComesBehindTheAnswerToTheRegistrationLeavesTheRegistrationStanding) {
    Lesson lesson;
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    std::vector<QString> typed;
    QObject::connect(&lesson.server, &StandInServer::Registered, &lesson.server, [&] {
        if (typed.empty())
            typed = lesson.server.Send({{u"teacher"_qs, u"f"_qs, {}}, {u"pupil"_qs, u"12"_qs, {}}}, Delivery::Joined);
    });
    lesson.screens.Bind(
        u"game"_qs, [&lesson] { return lesson.activity; }, true);
    ASSERT_EQ(typed.size(), 2U);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lesson.server.Answered(typed); }, 5000));
    EXPECT_TRUE(lesson.link.IsRegistered());
    EXPECT_EQ(lesson.server.Registrations(), 2) << "the program connected anew";
    EXPECT_TRUE(lesson.server.HandlerConnected());
    EXPECT_THAT(lesson.server.LastScreen(u"pupil"_qs).toStdString(), HasSubstr("--== WAND #12 ==--"));
}

// The server went, the game's registration found it gone and the teacher went on without it. A screen built for the
// teacher's device meanwhile, as the statistics, was never sent once the server was back, and a game left meanwhile
// never told the devices it had ended: the teacher's device kept the board's wall under the settings.
TEST(ServerLink, WhatTheDevicesMissedAfterTheTeacherWentOnWithoutTheServerIsSentOnceItIsBack) {
    const std::vector<std::tuple<const char*, std::function<void(Lesson&)>, QString>> cases{
        {"statistics opened", [](Lesson& lesson) { lesson.screens.OnShowStats(); }, u"Question Statistics"_qs},
        {"game left", [](Lesson& lesson) { lesson.link.Uninitialize(); }, u"The activity has ended."_qs}};
    for (const auto& [what, step, expected] : cases) {
        SCOPED_TRACE(what);
        Lesson lesson;
        lesson.Send({{u"teacher"_qs, kPin, {}}});
        lesson.screens.OnBeginGame(false);
        lesson.Send({{u"teacher"_qs, {}, {}}});
        ASSERT_THAT(lesson.server.LastScreen(u"teacher"_qs).toStdString(), Not(HasSubstr(expected.toStdString())));

        lesson.server.Stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.link.Lost(); }, 5000));
        // A registration anew finds it gone, and the teacher goes on without it.
        lesson.link.Initialize(lesson.screens);
        ASSERT_TRUE(lesson.link.Declined());
        step(lesson);

        ASSERT_TRUE(lesson.server.Restart());
        ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.link.IsRegistered(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return lesson.server.LastScreen(u"teacher"_qs).contains(expected); }, 5000))
            << lesson.server.LastScreen(u"teacher"_qs).toStdString();
    }
}

// The server went away in the middle of a poll, and the teacher opened a late sign-in: its set-up asked him whether the
// server had been started, and his Cancel left the poll played on without its devices, so that once the server was
// back they were told to wait for a game that asked for answers. The same game bound and begun again goes on holding
// for the server, asks nothing, and its devices follow it once it is back.
TEST(ServerLink, TheGameTheServerWentAwayFromIsBoundAndBegunAgainWithoutAskingAndFollowedOnceItIsBack) {
    Lesson lesson;
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    lesson.screens.OnBeginGame(false);
    lesson.server.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.link.WentAway(); }, 5000));
    QElapsedTimer clock;
    clock.start();
    lesson.screens.Bind(
        u"game"_qs, [&lesson] { return lesson.activity; }, true);
    lesson.screens.OnRollCall();
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(lesson.prompts.Asked + lesson.prompts.Connecting, 0);
    EXPECT_TRUE(lesson.link.WentAway()) << "the game holds for the server still";
    EXPECT_FALSE(lesson.link.Declined());

    ASSERT_TRUE(lesson.server.Restart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.link.IsRegistered(); }, 5000));
    EXPECT_FALSE(lesson.link.WentAway());
    EXPECT_EQ(lesson.link.State(), ActivityState::QuestionOpen);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return lesson.server.LastScreen(u"pupil"_qs).contains(u"Type in your response"_qs); }, 5000))
        << lesson.server.LastScreen(u"pupil"_qs).toStdString();
}

// A game ended as the lesson did, and the teacher closed the server: the next box of the menus, pushed to his device,
// connected anew and waited five seconds for the server before it asked him whether it had been started.
TEST(ServerLink, ABoxAfterTheGameHasLetGoOfTheServerWaitsForNoServer) {
    Lesson lesson;
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    lesson.link.Uninitialize();
    lesson.server.Stop();
    QObject box;
    QElapsedTimer clock;
    clock.start();
    lesson.link.OnModalMessage(&box);
    lesson.screens.OnShowStats();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(lesson.prompts.Connecting + lesson.prompts.Asked, 0);
    EXPECT_FALSE(lesson.link.IsRunning());
}

// A game whose question opened while its registration waited for the server, as a poll's clock opens it, left the
// devices told to wait for the game: the link was off while it connected, and the registration set the waiting last.
TEST(ServerLink, AStageToldWhileTheRegistrationWaitsForTheServerIsTheOneTheDevicesShow) {
    const std::vector<std::pair<const char*, std::function<void(Lesson&)>>> cases{
        {"the game begins", [](Lesson& lesson) { lesson.screens.OnBeginGame(false); }},
        {"the game is bound again", [](Lesson& lesson) {
             lesson.screens.Bind(
                 u"game"_qs, [&lesson] { return lesson.activity; }, true);
         }}};
    for (const auto& [what, registerAnew] : cases) {
        SCOPED_TRACE(what);
        Lesson lesson;
        lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
        lesson.server.Stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.link.Lost(); }, 5000));
        // Left while the server is gone, the game is played again: its registration waits for the server.
        lesson.link.Uninitialize();
        lesson.prompts.Started = true;
        lesson.prompts.WhileConnecting = [&lesson] {
            lesson.screens.OnBeginQuestion();
            ASSERT_TRUE(lesson.server.Restart());
        };
        registerAnew(lesson);
        ASSERT_TRUE(lesson.link.IsRegistered());
        EXPECT_EQ(lesson.prompts.Connecting, 1);
        EXPECT_EQ(lesson.link.State(), ActivityState::QuestionOpen);
        lesson.Send({{u"pupil"_qs, {}, {}}});
        EXPECT_THAT(lesson.server.LastScreen(u"pupil"_qs).toStdString(), HasSubstr("Type in your response"));
    }
}

TEST(ServerLink, APushedScreenCarriesTheIdOfTheDevicesOwnLastRequest) {
    Lesson lesson;
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    const QString teachersRequest = lesson.server.Screens().back().RequestId;
    // A student's request comes after the teacher's, and is the last that the link answered.
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    ASSERT_NE(lesson.server.Screens().back().RequestId, teachersRequest);

    const auto pushedToTeacher = [&](const std::function<void()>& push) {
        const std::size_t before = lesson.server.Screens().size();
        push();
        EXPECT_TRUE(QTest::qWaitFor([&] { return lesson.server.Screens().size() == before + 1; }, 5000));
        return lesson.server.Screens().back();
    };
    QObject menu;
    for (const auto& push : std::vector<std::function<void()>>{[&] { lesson.link.OnModalMessage(&menu); },
                                                               [&] { lesson.screens.OnShowStats(); }}) {
        const StandInServer::Screen pushed = pushedToTeacher(push);
        EXPECT_EQ(pushed.DeviceAddress, u"teacher"_qs);
        EXPECT_EQ(pushed.RequestId, teachersRequest);
    }
}

// The preferences named a server that was not running: the teacher was asked twice and then left with a set-up that
// waited for it. Cancel now goes on without it, once, and the server is registered with as soon as it runs.
TEST(ServerLink, CancelInTheWaitForAServerThatDoesNotRunGoesOnWithoutItAndFindsItLater) {
    QTemporaryDir folder;
    const QString preferences = folder.filePath(u"server_settings.xml"_qs);
    auto server = std::make_unique<StandInServer>(preferences);
    server->Stop();
    Prompts prompts;
    ServerLink link{preferences, prompts};
    prompts.Link = &link;
    std::vector<bool> told;
    link.PresenceChanged = [&](bool present) { told.push_back(present); };
    ResponderHub hub;
    ActivityScreens screens{link, hub, [] { return kPin; }, [] { return 0; }};
    ServerActivity activity;
    activity.ClassId = 100001;
    activity.Students.push_back({u"1001"_qs, u"5001"_qs, 1, u"Pupil 1"_qs});

    std::vector<bool> away;
    QObject::connect(&link, &ServerLink::AwayChanged, [&](bool gone) { away.push_back(gone); });

    screens.Bind(u"game"_qs, [&] { return activity; });
    EXPECT_EQ(prompts.Asked, 1);
    EXPECT_FALSE(prompts.WaitingWhileAsked) << "the box that asks takes the teacher's answer, as no wait does";
    EXPECT_TRUE(link.Declined());
    EXPECT_FALSE(link.IsRegistered());
    EXPECT_FALSE(link.WentAway()) << "a game played without the server holds no clock for it";
    // Every later step of the game neither waits nor asks.
    QElapsedTimer clock;
    clock.start();
    screens.OnBeginGame(false);
    link.OnModalMessage(nullptr);
    screens.Bind(u"another game"_qs, [&] { return activity; });
    link.Uninitialize();
    screens.Bind(u"a third game"_qs, [&] { return activity; });
    EXPECT_EQ(prompts.Asked, 1);
    EXPECT_LT(clock.elapsed(), 1000);

    ASSERT_TRUE(server->Restart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.IsRegistered(); }, 5000));
    EXPECT_FALSE(link.Declined());
    EXPECT_EQ(away, std::vector<bool>{});
    EXPECT_EQ(told, std::vector{true});
    EXPECT_EQ(server->Registrations(), 1);
    server->Send({{u"pupil"_qs, u"1"_qs, {}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server->LastScreen(u"pupil"_qs).isEmpty(); }, 5000));
    EXPECT_TRUE(link.Responders().ByDevice(u"pupil"_qs).Assigned);
}

namespace {

/// A question of a game in small: the teacher's Right opens it and then ends it, and a student's key answers it only
/// while it is open; every other key is refused with its reason.
class SmallGame final : public QObject, public PressTarget {
public:
    explicit SmallGame(Lesson& lesson) : lesson_(lesson) {
        setObjectName(u"frmSmallGame"_qs);
        lesson.hub.SetTop(this);
    }
    ~SmallGame() override { lesson_.hub.SetTop(&lesson_.screen); }

    PressResult TakePress(const AnswerPress& press) override {
        Taken.emplace_back(press.Keypad, press.Key);
        const ActivityState state = lesson_.link.State();
        if (press.Keypad == 0 && press.Key == ResponderKey::Question) {
            // A window of the game's own comes to top and runs its loop inside the press until it closes; without a
            // window stack the hub is told of it as the program's own window.
            QObject window;
            window.setObjectName(u"frmSettings"_qs);
            lesson_.hub.SetTop(&window);
            QEventLoop loop;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, &loop, [&] {
                if (!WindowStands())
                    loop.quit();
            });
            look.start(5);
            loop.exec();
            lesson_.hub.SetTop(this);
            return AfterWindow;
        }
        if (press.Keypad == 0) {
            if (press.Key != ResponderKey::Right)
                return PressResult::Refused(u"the teacher's key does nothing here"_qs);
            if (state == ActivityState::QuestionAhead)
                lesson_.screens.OnBeginQuestion();
            else
                lesson_.screens.OnEndQuestion();
            return PressResult::Acted();
        }
        if (state != ActivityState::QuestionOpen)
            return PressResult::Refused(u"the class is not answering"_qs);
        return PressResult::Acted();
    }

    Keys Taken;
    /// Whether the window that the teacher's Options key opens stands still.
    std::function<bool()> WindowStands = [] { return false; };
    /// What became of the Options key, once its window has closed.
    PressResult AfterWindow = PressResult::Acted();

private:
    Lesson& lesson_;
};

std::string Shown(const Lesson& lesson, const QString& device) {
    return lesson.server.LastScreen(device).toStdString();
}

}  // namespace

TEST(ServerLink, AReplyShowsTheScreenThatThePressLedToAndTheNextKeyIsReadAgainstIt) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Show Answer Choices"));

    // The teacher's a opens the question: his reply is the open question's menu, and the class is sent its screen.
    lesson.Send({{u"teacher"_qs, u"a"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("End Question"));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), Not(HasSubstr("Show Answer Choices")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(lesson, u"pupil"_qs).find("Type in your response") != std::string::npos; }, 5000));
    // c of that menu is Show Unanswered, not the third entry of the menu before.
    lesson.Send({{u"teacher"_qs, u"c"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Right}, {0, ResponderKey::Minus}}));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Your key was not taken: the teacher's key does nothing here."));

    // Ended from the game itself, the question's new screen reaches every device without a request of its own.
    lesson.screens.OnEndQuestion();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shown(lesson, u"pupil"_qs).find("Get Ready!") != std::string::npos; }, 5000));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Show Correct Answer"));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), Not(HasSubstr("not taken"))) << "the refusal told once is not told again";
}

TEST(ServerLink, AKeyThatIsNotTakenIsToldOnTheDeviceWithItsReason) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.activity.CurrentQuestion = [] {
        return ActivityDocument::Question{.QuestionId = u"0000104"_qs,
                                          .ChoiceLabels = {u"A) "_qs, u"B) "_qs, u"C) "_qs, u"D) "_qs},
                                          .Number = 3,
                                          .Total = 5};
    };
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    lesson.Send({{u"pupil"_qs, u"b"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Your key was not taken: the class is not answering."));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Get Ready!"));

    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"pupil"_qs, {}, {}}});
    // The open question shows its number and choices above the answer prompt.
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("number=\"3\" total_questions=\"5\""));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Choice D) "));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Type in your response and then press enter"));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), Not(HasSubstr("not taken")));
    // E names no choice of a four-choice question: it is refused at the device and reaches no window.
    game.Taken.clear();
    lesson.Send({{u"pupil"_qs, u"e"_qs, {}}});
    EXPECT_EQ(game.Taken, Keys{});
    EXPECT_THAT(Shown(lesson, u"pupil"_qs),
                HasSubstr("Your key was not taken: the question has only 4 answer choices."));
    lesson.Send({{u"pupil"_qs, u"d"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{12, ResponderKey::Key4}}));
}

// A student who typed his true-or-false answer as the word had it read letter by letter: "false" answered False with
// its f and then True with its a. The words, as the short ones, are the answer they name; another text is read letter
// by letter as before.
TEST(ServerLink, AStudentWhoTypesTrueOrFalseWholeAnswersWhatTheWordSays) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.activity.CurrentQuestion = [] {
        return ActivityDocument::Question{.QuestionId = u"0000105"_qs, .ChoiceLabels = {u"A) "_qs, u"B) "_qs}};
    };
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    const std::pair<const char*, ResponderKey> words[] = {{"false", ResponderKey::Key2},
                                                          {"True", ResponderKey::Key1},
                                                          {" FALSE ", ResponderKey::Key2},
                                                          {"fal", ResponderKey::Key2}};
    for (const auto& [typed, key] : words) {
        game.Taken.clear();
        lesson.Send({{u"pupil"_qs, QString::fromLatin1(typed), {}}});
        EXPECT_EQ(game.Taken, (Keys{{12, key}})) << typed;
    }
    game.Taken.clear();
    lesson.Send({{u"pupil"_qs, u"ba"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{12, ResponderKey::Key2}, {12, ResponderKey::Key1}})) << "letter by letter";
}

TEST(ServerLink, AfterTheTeachersMenuTheDevicesShowTheStateItOpenedOver) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    // The question is ended at the desk, after the devices' last requests; then the menu opens and closes.
    lesson.screens.OnEndQuestion();
    QObject menu;
    menu.setProperty("visible", true);
    lesson.link.OnModalMessage(&menu);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Shown(lesson, u"teacher"_qs).find("Make your selection\r\nType the number of a choice") !=
                   std::string::npos;
        },
        5000));
    // A menu whose choices have no key of their own is worked by the keys' names, each typed whole.
    game.Taken.clear();
    lesson.Send({{u"teacher"_qs, u"dwn"_qs, {}}});
    lesson.Send({{u"teacher"_qs, u"Up"_qs, {}}});
    lesson.Send({{u"teacher"_qs, u"ent"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Down}, {0, ResponderKey::Up}, {0, ResponderKey::Enter}}));
    menu.setProperty("visible", false);
    lesson.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Show Correct Answer"));
    EXPECT_EQ(lesson.link.State(), ActivityState::QuestionEnded);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shown(lesson, u"pupil"_qs).find("Get Ready!") != std::string::npos; }, 5000));
}

// The game moving on beneath a box that the teacher answers from his device, as its clock brings the next question,
// leaves his device on the box, whose keys are what he types, and the devices go to the new stage once it has gone.
TEST(ServerLink, TheGameMovingOnBeneathABoxLeavesTheTeachersDeviceOnTheBox) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    QObject box;
    box.setProperty("visible", true);
    lesson.link.OnModalMessage(&box);
    lesson.screens.OnNewQuestion();
    EXPECT_EQ(lesson.link.State(), ActivityState::Modal);
    lesson.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Make your selection\r\nType the number of a choice"));
    box.setProperty("visible", false);
    lesson.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_EQ(lesson.link.State(), ActivityState::QuestionAhead) << "the stage the game told under the box";
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), Not(HasSubstr("Make your selection\r\n")));
}

TEST(ServerLink, WhenTheLinkLetsGoEveryDeviceIsToldThatTheActivityHasEnded) {
    Lesson lesson;
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    const std::size_t before = lesson.server.Screens().size();
    lesson.link.Uninitialize();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.server.Screens().size() >= before + 2; }, 5000));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("The activity has ended."));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("The activity has ended."));
}

// The teacher's key that ends the game lets go of the server while its own request waits for it: that request is
// answered with the end, not left without a reply.
TEST(ServerLink, TheKeyThatEndsTheActivityIsAnsweredWithTheEnd) {
    struct Ending final : QObject, PressTarget {
        ServerLink* Link = nullptr;
        PressResult TakePress(const AnswerPress&) override {
            Link->Uninitialize();
            return PressResult::Acted();
        }
    };
    Lesson lesson;
    Ending game;
    game.Link = &lesson.link;
    lesson.hub.SetTop(&game);
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    const std::vector<QString> quit = lesson.server.Send({{u"teacher"_qs, u"e"_qs, {}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.server.Answered(quit); }, 5000));
    EXPECT_THAT(lesson.server.ReplyTo(quit[0]).toStdString(), HasSubstr("The activity has ended."));
    lesson.hub.SetTop(&lesson.screen);
}

// A letter of the teacher's menu typed twice chose its entry and gave the second letter, read as the remote's key 1, to
// whatever the entry opened: End Question and then the Yes of the box that it asked. A text of several characters on
// the menu is refused whole, and so is one for the correct answer of a question of his own; a key's name typed whole is
// that key, as before.
TEST(ServerLink, TheTeachersMenuTakesOneLetterAndRefusesATextOfSeveralWhole) {
    using K = ResponderKey;
    const struct {
        QString Typed;
        Keys Delivered;
    } cases[] = {
        {u"a"_qs, {{0, K::Right}}},
        {u"aa"_qs, {}},
        {u"ab"_qs, {}},
        {u"dwn"_qs, {{0, K::Down}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Lesson lesson;
        SmallGame game(lesson);
        lesson.activity.Activity = ServerActivity::Kind::Race;
        lesson.screens.OnBeginGame(false);
        lesson.screens.OnBeginQuestion();
        lesson.Send({{u"teacher"_qs, kPin, {}}});
        ASSERT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractor>End Question</distractor>"));
        lesson.Send({{u"teacher"_qs, c.Typed, {}}});
        EXPECT_EQ(game.Taken, c.Delivered);
        if (c.Delivered.empty()) {
            EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Your text was not taken: type one letter"));
        }
    }
    // So the correct answer of a question of his own: one answer, one character.
    for (const auto& [typed, delivered] : {std::pair{u"b"_qs, Keys{{0, K::Key2}}}, std::pair{u"bb"_qs, Keys{}}}) {
        SCOPED_TRACE(typed.toStdString());
        Lesson lesson;
        SmallGame game(lesson);
        lesson.activity.Activity = ServerActivity::Kind::Poll;
        lesson.screens.OnBeginGame(false);
        lesson.screens.OnSelectImpromptuAnswer();
        lesson.Send({{u"teacher"_qs, kPin, {}}});
        ASSERT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Select the correct answer to the question."));
        lesson.Send({{u"teacher"_qs, typed, {}}});
        EXPECT_EQ(game.Taken, delivered);
    }
}

// On the question wall the teacher's device read only the first character of a text through the wall's own keys: "a1",
// category A and its first point value typed in one go, had its 1 read as the remote's key 1, which opened the scores'
// adjustment. Every character of the text is read as the wall's key, and a text of several with one that the wall has
// no key for is refused whole; a key typed alone, as ? for the teacher's menu, is the remote's as before.
TEST(ServerLink, TheQuestionWallReadsEveryCharacterTypedAsItsOwnKey) {
    using K = ResponderKey;
    const struct {
        QString Typed;
        Keys Delivered;
    } cases[] = {
        {u"a1"_qs, {{0, K::CategoryA}, {0, K::PointValue1}}},
        {u"C5"_qs, {{0, static_cast<K>(1002)}, {0, static_cast<K>(1009)}}},
        {u"3"_qs, {{0, static_cast<K>(1007)}}},
        {u"s"_qs, {{0, K::Key1}}},
        {u"?"_qs, {{0, K::Question}}},
        {u"a6"_qs, {}},
        {u"b 2"_qs, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Lesson lesson;
        SmallGame game(lesson);
        lesson.activity.Activity = ServerActivity::Kind::Board;
        lesson.activity.TeamCount = 2;
        lesson.screens.OnBeginGame(false);
        lesson.screens.OnQuestionWall();
        lesson.Send({{u"teacher"_qs, kPin, {}}});
        lesson.Send({{u"teacher"_qs, c.Typed, {}}});
        EXPECT_EQ(game.Taken, c.Delivered);
        if (c.Delivered.empty()) {
            EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Your text was not taken: "));
        }
    }
}

TEST(ServerLink, AUsedUpBoardTellsTheDevicesThatTheGameIsOverAndLeavesTheTeacherItsScores) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.activity.Activity = ServerActivity::Kind::Board;
    lesson.activity.TeamCount = 2;
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnQuestionWall();
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Press A-E"));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Get ready . . ."));
    // Between questions the teacher may begin to correct the scores from his device.
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Type s and then press Enter to adjust the teams' scores"));
    lesson.Send({{u"teacher"_qs, u"s"_qs, {}}});
    EXPECT_EQ(std::exchange(game.Taken, {}), (Keys{{0, ResponderKey::Key1}}));

    lesson.activity.Over = true;
    lesson.screens.Refresh();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(lesson, u"pupil"_qs).find("The game is over.") != std::string::npos; }, 5000));
    // Options and Save and Quit keep the letters they have at every question; the scores are on the second page.
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractor>Options</distractor><distractor>Save and Quit"
                                                        "</distractor></distractors>"));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), Not(HasSubstr("Press A-E")));
    lesson.Send({{u"teacher"_qs, u"f"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractors><distractor>Adjust Scores</distractor>"));
    lesson.Send({{u"teacher"_qs, u"a"_qs, {}}});
    lesson.Send({{u"teacher"_qs, u"t"_qs, {}}});
    lesson.Send({{u"teacher"_qs, u"e"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Key1}, {0, ResponderKey::UpperLeft}}));
}

TEST(ServerLink, AStudentAskedForHisTeamsAnswerSeesTheChoicesAndIsToldOfOneItLacks) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.activity.Activity = ServerActivity::Kind::Board;
    lesson.activity.CurrentQuestion = [] {
        return ActivityDocument::Question{.QuestionId = u"0000104"_qs,
                                          .ChoiceLabels = {u"A) "_qs, u"B) "_qs, u"C) "_qs}};
    };
    lesson.activity.OpenQuestionPrompt = [](int remote) {
        return remote == 12
                   ? ServerActivity::StudentPrompt{.Text = u"You buzzed in! Type in your answer"_qs, .Choices = 3}
                   : ServerActivity::StudentPrompt{.Text = u"Team 1 buzzed in."_qs};
    };
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}, {u"other"_qs, u"13"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("<prompt>You buzzed in! Type in your answer</prompt>"));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("<distractor>Choice C) </distractor>"));
    EXPECT_THAT(Shown(lesson, u"other"_qs), HasSubstr("Team 1 buzzed in."));
    EXPECT_THAT(Shown(lesson, u"other"_qs), Not(HasSubstr("distractor")));
    lesson.Send({{u"pupil"_qs, u"d"_qs, {}}});
    EXPECT_EQ(game.Taken, Keys{});
    EXPECT_THAT(Shown(lesson, u"pupil"_qs),
                HasSubstr("Your key was not taken: the question has only 3 answer choices."));
    // Another team's student, whose screen asks for no answer, was told only that his key did nothing at a stage of
    // the board: he is told that his screen says why, which it says once, beneath.
    lesson.Send({{u"other"_qs, u"b"_qs, {}}});
    EXPECT_EQ(game.Taken, Keys{});
    EXPECT_THAT(Shown(lesson, u"other"_qs),
                HasSubstr("<prompt>Your key was not taken: your screen asks for no answer now.\r\n\r\nTeam 1 "
                          "buzzed in.</prompt>"));
}

// A box or menu over the game is listed on the teacher's device, each choice with what to type for it and the one
// that Enter takes marked, the mark following the menu's moves; one that tells nothing says only how to choose.
TEST(ServerLink, TheTeachersDeviceListsTheMenuOverTheGameAndMarksTheChoiceThatEnterTakes) {
    Lesson lesson;
    SmallGame game(lesson);
    std::optional<DeviceChoices> offered = DeviceChoices{
        .Text = u"Game Statistics"_qs,
        .Choices = {{.Typed = {}, .Caption = u"Grade Distribution"_qs}, {.Typed = {}, .Caption = u"Done"_qs}},
        .Highlighted = 0};
    lesson.screens.ReadModalChoices([&offered] { return offered; });
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    QObject menu;
    menu.setProperty("visible", true);
    lesson.link.OnModalMessage(&menu);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(lesson, u"teacher"_qs).find("&gt; Grade Distribution") != std::string::npos; }, 5000));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("<prompt>Make your selection\r\nGame Statistics\r\n&gt; Grade Distribution\r\n   Done\r\n"
                          "Type up or dwn to move to a choice and ent to take it, and then press Enter</prompt>"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(lesson, u"pupil"_qs).find(". . .") != std::string::npos; }, 5000));
    offered->Highlighted = 1;
    lesson.Send({{u"teacher"_qs, u"dwn"_qs, {}}});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shown(lesson, u"teacher"_qs).find("&gt; Done") != std::string::npos; }, 5000));
    // Choices with keys of their own say which.
    offered =
        DeviceChoices{.Text = u"Would you like to save this activity for review?"_qs,
                      .Choices = {{.Typed = u"a"_qs, .Caption = u"Yes"_qs}, {.Typed = u"b"_qs, .Caption = u"No"_qs}},
                      .Highlighted = 0};
    lesson.Send({{u"teacher"_qs, u"dwn"_qs, {}}});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shown(lesson, u"teacher"_qs).find("b = No") != std::string::npos; }, 5000));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("for review?\r\n&gt; a = Yes\r\n   b = No\r\nType what stands"));
    offered.reset();
    lesson.Send({{u"teacher"_qs, u"dwn"_qs, {}}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Shown(lesson, u"teacher"_qs).find("Make your selection\r\nType the number of a choice") !=
                   std::string::npos;
        },
        5000));
}

// An input box over the game is shown on the teacher's device with its prompt and what it holds; what he types there
// fills it as it stands, even a letter or digit that is a key elsewhere, ent answers OK,
// clr cancels, and a student's text never reaches it.
TEST(ServerLink, TheTeacherFillsAnInputBoxFromHisDeviceAndAnswersItWithEntOrClr) {
    Lesson lesson;
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    InputBoxPresses* presses = nullptr;
    lesson.screens.ReadModalChoices([&]() -> std::optional<DeviceChoices> {
        return presses ? std::optional(presses->ChoicesForDevice()) : std::nullopt;
    });
    lesson.screens.TypeInModal([&](const QString& text) {
        return presses ? presses->TakeTypedText(text) : PressResult::Refused(u"no box"_qs);
    });
    const auto teacherSees = [&](const char* text) {
        return QTest::qWaitFor([&] { return Shown(lesson, u"teacher"_qs).find(text) != std::string::npos; }, 5000);
    };
    std::function<void()> answer;
    SetInputBoxRun([&](QDialog& box) {
        InputBoxPresses own(box, 0);
        presses = &own;
        lesson.hub.SetTop(&own);
        box.show();
        lesson.link.OnModalMessage(&box);
        answer();
        lesson.hub.SetTop(&lesson.screen);
        presses = nullptr;
    });
    const auto removeRun = qScopeGuard([] { SetInputBoxRun({}); });

    answer = [&] {
        ASSERT_TRUE(teacherSees("Enter a name for this activity:\r\n(nothing typed yet)"));
        EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("then ent = OK, clr = Cancel, and press Enter"));
        lesson.Send({{u"teacher"_qs, u"Cells review"_qs, {}}, {u"pupil"_qs, u"b"_qs, {}}});
        ASSERT_TRUE(teacherSees("Typed: Cells review\r\n"));
        lesson.Send({{u"teacher"_qs, u"ent"_qs, {}}});
    };
    EXPECT_EQ(InputBox(nullptr, u"Enter a name for this activity:"_qs, {}, {.Refusal = UnstorableTextRefusal}),
              u"Cells review"_qs);

    answer = [&] {
        lesson.Send({{u"teacher"_qs, u"a"_qs, {}}});
        ASSERT_TRUE(teacherSees("Typed: a\r\n"));
        lesson.Send({{u"teacher"_qs, u"clr"_qs, {}}});
    };
    EXPECT_EQ(InputBox(nullptr, u"Enter a comment to describe this activity:"_qs), std::nullopt);
}

// A student of a test at his own pace who has nothing of it to answer is told so, not asked for a response.
TEST(ServerLink, AStudentWithNoQuestionOfATestAtHisOwnPaceIsToldSoAndAskedForNoAnswer) {
    Lesson lesson;
    lesson.activity.Activity = ServerActivity::Kind::Timeline;
    lesson.activity.QuestionCount = 3;
    lesson.activity.StudentQuestion = [](int remote) -> std::optional<ActivityDocument::Question> {
        if (remote != 12)
            return std::nullopt;
        return ActivityDocument::Question{
            .QuestionId = u"0000104"_qs, .ChoiceLabels = {u"A) "_qs, u"B) "_qs}, .Number = 2, .Total = 3};
    };
    lesson.screens.OnBeginGame(true);
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}, {u"other"_qs, u"13"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("number=\"2\" total_questions=\"3\""));
    EXPECT_THAT(Shown(lesson, u"other"_qs), HasSubstr("<message id=\"5\" exit=\"true\"><prompt>There is no question of "
                                                      "this test for you to answer."));
    EXPECT_THAT(Shown(lesson, u"other"_qs), Not(HasSubstr("Type in your response")));
}

// A device logged in for a remote whose seat holds no student of the game is told that nothing of his can count, and is
// offered no answer, where its answers were refused one by one; a seated student is asked for his.
TEST(ServerLink, ADeviceWhoseRemoteHoldsNoStudentIsToldSoAndAskedForNoAnswer) {
    Lesson lesson;
    lesson.activity.Activity = ServerActivity::Kind::Poll;
    lesson.activity.SlotHoldsStudent = [](int remote) { return remote == 12; };
    lesson.activity.CurrentQuestion = [] {
        return std::optional(ActivityDocument::Question{
            .QuestionId = u"0000104"_qs, .ChoiceLabels = {u"A) "_qs, u"B) "_qs}, .Number = 1, .Total = 3});
    };
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}, {u"other"_qs, u"13"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Choice B)"));
    EXPECT_THAT(Shown(lesson, u"other"_qs), HasSubstr("<message id=\"5\" exit=\"true\"><prompt>You have no seat"));
    EXPECT_THAT(Shown(lesson, u"other"_qs), Not(HasSubstr("Choice")));
    std::ignore = lesson.Taken();
    lesson.Send({{u"other"_qs, u"b"_qs, {}}});
    EXPECT_THAT(lesson.Taken(), testing::IsEmpty()) << "a key of the device without a seat reached the game";
    EXPECT_THAT(Shown(lesson, u"other"_qs),
                HasSubstr("Your key was not taken: your screen asks for no answer now.\r\n\r\nYou have no seat"));
}

// A statistics window closed while the class still answered left the devices saying to get ready: they now go back to
// the stage the game told last, unless it told another while the window stood.
TEST(ServerLink, AStatisticsWindowThatClosesLeavesTheDevicesAtTheGamesStage) {
    struct Case {
        const char* Name;
        std::function<void(ActivityScreens&)> Before, While;
        ActivityState After;
        const char* PupilSees;
    };
    const Case cases[] = {
        {"over an open question",
         [](ActivityScreens& s) { s.OnBeginQuestion(); },
         {},
         ActivityState::QuestionOpen,
         "Type in your response"},
        {"over an ended question",
         [](ActivityScreens& s) { s.OnEndQuestion(); },
         {},
         ActivityState::QuestionEnded,
         "Get Ready!"},
        {"while the game moved on", [](ActivityScreens& s) { s.OnBeginQuestion(); },
         [](ActivityScreens& s) { s.OnNewQuestion(); }, ActivityState::QuestionAhead, "Get Ready!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Lesson lesson;
        SmallGame game(lesson);
        lesson.screens.OnBeginGame(false);
        lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
        c.Before(lesson.screens);
        lesson.screens.OnShowStats();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Shown(lesson, u"teacher"_qs).find("Grade Distribution") != std::string::npos; }, 5000));
        if (c.While)
            c.While(lesson.screens);
        lesson.screens.OnStatisticsClosed();
        EXPECT_EQ(lesson.link.State(), c.After);
        lesson.Send({{u"pupil"_qs, {}, {}}});
        EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr(c.PupilSees));
    }
}

// A key that opened a window was taken only as the window closed, so its reply, and those of the keys after it, waited
// their longest while the window stood: the reply now shows the window as soon as it is on top.
TEST(ServerLink, AKeyThatOpensAWindowIsAnsweredWhileTheWindowStands) {
    const DebugLogFile log;
    Lesson lesson;
    SmallGame game(lesson);
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    ASSERT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractor>Options</distractor>"));
    const std::size_t before = lesson.server.Screens().size();
    bool answeredWhileItStood = false;
    game.WindowStands = [&] {
        answeredWhileItStood = lesson.server.Screens().size() > before;
        return !answeredWhileItStood;
    };
    lesson.Send({{u"teacher"_qs, u"d"_qs, {}}});
    EXPECT_TRUE(answeredWhileItStood);
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Question}}));
    EXPECT_THAT(log.Text().toStdString(), Not(HasSubstr("not acted on in time")));
}

// Answered as its window came to top, a key that the window then left to nothing was never explained on the device: its
// next screen now comes with the reason, once, as a key refused at once does.
TEST(ServerLink, AKeyRefusedOnceTheWindowItOpenedHasClosedIsExplainedOnTheDevice) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    game.AfterWindow = PressResult::Refused(u"the settings were left as they were"_qs);
    const std::size_t before = lesson.server.Screens().size();
    game.WindowStands = [&] { return lesson.server.Screens().size() == before; };
    lesson.Send({{u"teacher"_qs, u"d"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Question}}));
    const auto told = [&] {
        return Shown(lesson, u"teacher"_qs).find("Your key was not taken: the settings were left as they were.") !=
               std::string::npos;
    };
    ASSERT_TRUE(QTest::qWaitFor(told, 5000)) << Shown(lesson, u"teacher"_qs);
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractor>Options</distractor>")) << "over the same menu";

    // Told once: the next key's reply no longer carries it.
    lesson.Send({{u"teacher"_qs, u"a"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("End Question"));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), Not(HasSubstr("not taken")));
}

// A key that the hub could not give before its reply had waited its longest, as while a window's page slides, was
// answered with the screen as it stood: the device offered keys that would be read against the screen the key led to,
// and the key's refusal, once it came, was told nowhere. Meanwhile the device is now offered nothing, and then shown
// the refusal over the screen that the game gives it.
TEST(ServerLink, AKeyActedOnOnlyAfterItsReplyWaitedItsLongestLeavesItsDeviceOfferedNothingUntilThen) {
    const DebugLogFile log;
    Lesson lesson;
    SmallGame game(lesson);
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    ASSERT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractor>Options</distractor>"));
    std::optional<ResponderHub::Hold> held(std::in_place, lesson.hub);
    lesson.Send({{u"teacher"_qs, u"e"_qs, {}}, {u"pupil"_qs, u"1"_qs, {}}});  // Save and Quit
    ASSERT_THAT(log.Text().toStdString(), HasSubstr("not acted on in time"));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Please wait: the game takes no choice just now."));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), Not(HasSubstr("<distractor>")));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Get ready . . ."));
    held.reset();
    const auto told = [&](const QString& device, const std::string& why) {
        return QTest::qWaitFor(
            [&] { return Shown(lesson, device).find("Your key was not taken: " + why) != std::string::npos; }, 5000);
    };
    EXPECT_TRUE(told(u"teacher"_qs, "the teacher's key does nothing here.")) << Shown(lesson, u"teacher"_qs);
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractor>Options</distractor>"));
    EXPECT_TRUE(told(u"pupil"_qs, "the class is not answering.")) << Shown(lesson, u"pupil"_qs);
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Get Ready!"));
    EXPECT_EQ(game.Taken.size(), 2U);
}

namespace {

/// A game that holds every student's key to act on later, as the board holds a buzz beneath the teacher's window.
class HoldingGame final : public QObject, public PressTarget {
public:
    explicit HoldingGame(Lesson& lesson) : lesson_(lesson) {
        setObjectName(u"frmHoldingGame"_qs);
        lesson.hub.SetTop(this);
    }
    ~HoldingGame() override { lesson_.hub.SetTop(&lesson_.screen); }

    PressResult TakePress(const AnswerPress& press) override {
        Held.push_back(press);
        return PressResult::Held(u"it waits for the teacher's window to close"_qs);
    }

    std::vector<AnswerPress> Held;

private:
    Lesson& lesson_;
};

}  // namespace

// A key that the game held as it was given it is answered with the screen as it stands; what becomes of it later is
// told too, as every key's end is: refused, its device shows why on its next screen; taken, nothing is said.
TEST(ServerLink, AKeyThatTheGameHeldAndRefusedLaterIsToldOnItsDevice) {
    Lesson lesson;
    HoldingGame game(lesson);
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}, {u"other"_qs, u"13"_qs, {}}});
    lesson.Send({{u"pupil"_qs, u"a"_qs, {}}, {u"other"_qs, u"b"_qs, {}}});
    ASSERT_EQ(game.Held.size(), 2U);
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), Not(HasSubstr("not taken")));
    const AnswerPress pupils = game.Held.at(game.Held.at(0).Keypad == 12 ? 0 : 1);
    const AnswerPress others = game.Held.at(game.Held.at(0).Keypad == 12 ? 1 : 0);
    lesson.hub.Settle(pupils, game.objectName(), PressResult::Refused(u"team 2 buzzed in before it"_qs));
    lesson.hub.Settle(others, game.objectName(), PressResult::Acted());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Shown(lesson, u"pupil"_qs).find("Your key was not taken: team 2 buzzed in before it.") !=
                   std::string::npos;
        },
        5000))
        << Shown(lesson, u"pupil"_qs);
    EXPECT_THAT(Shown(lesson, u"other"_qs), Not(HasSubstr("not taken")));
    // Told once: the next key's reply no longer carries it.
    lesson.Send({{u"pupil"_qs, u"b"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), Not(HasSubstr("not taken")));
}

namespace {

/// A game on the program's window stack whose teacher corrects a score digit by digit, each digit telling his device
/// at once, and whose Options key saves the activity: a dialog that asks for a name and then at once for a comment,
/// after which the game spins its events a while and leaves for the roll call.
class SavingGame final : public QObject, public PressTarget {
public:
    explicit SavingGame(Lesson& lesson) : lesson_(lesson), onTop_(lesson.hub, windows_, this) {
        setObjectName(u"frmSavingGame"_qs);
        SetInputBoxRun([this](QDialog& box) {
            const QPointer<InputBoxPresses> presses = new InputBoxPresses(box, 0);
            windows_.Run(box, WindowStack::Beneath::Disable);
            delete presses.data();
        });
        // As the program tells the link of the boxes that come to top, and lists them on the teacher's device.
        QObject::connect(&lesson.hub, &ResponderHub::TopChanged, this, [this](QObject* window) {
            if (window && (window->objectName() == u"frmInputBox" || window->objectName() == u"frmSaveActivity"))
                lesson_.link.OnModalMessage(window);
        });
        lesson.screens.ReadModalChoices([this]() -> std::optional<DeviceChoices> {
            auto* window = qobject_cast<QWidget*>(lesson_.link.MessageForm());
            if (const auto* offers =
                    window ? dynamic_cast<const OffersDeviceChoices*>(&WindowStack::AnsweringFor(*window)) : nullptr)
                return offers->ChoicesForDevice();
            return DeviceChoices{.Text = u"Save the activity"_qs};
        });
    }
    ~SavingGame() override { SetInputBoxRun({}); }

    PressResult TakePress(const AnswerPress& press) override {
        if (const int digit = KeyDigit(press.Key); digit >= 0 && digit <= 9) {
            lesson_.activity.AdjustText += QString::number(digit);
            lesson_.screens.OnScoreAdjust();
            return PressResult::Acted();
        }
        if (press.Key != ResponderKey::Question)
            return PressResult::Refused(u"the game takes digits and Options"_qs);
        QDialog dialog;
        dialog.setObjectName(u"frmSaveActivity"_qs);
        QTimer::singleShot(0, &dialog, [&dialog] {
            (void)InputBox(&dialog, u"Enter a name for this activity:"_qs);
            (void)InputBox(&dialog, u"Enter a comment to describe this activity:"_qs);
            dialog.accept();
        });
        windows_.Run(dialog, WindowStack::Beneath::Disable);
        QEventLoop screenChange;
        QTimer::singleShot(40, &screenChange, &QEventLoop::quit);
        screenChange.exec();
        lesson_.screens.OnRollCall();
        Done = true;
        return PressResult::Acted();
    }

    bool Done = false;

private:
    Lesson& lesson_;
    WindowStack windows_;
    StackTopWindows onTop_;
};

}  // namespace

// Replies came a screen behind: a push made while a request's keys were being acted on carried that request's ID, so
// that the server took it for the reply, and a reply went as soon as the key's box had closed, before what came after
// it. Each reply now shows where the keys typed led: the score as typed whole, the box that followed, the page that the
// game went on to once its box had closed.
TEST(ServerLink, EachReplyShowsWhereTheTextJustTypedLed) {
    SuspendModalScript();  // the teacher's device answers the boxes
    Lesson lesson;
    lesson.activity.Adjusting = ServerActivity::ScoreAdjust::TypingScore;
    lesson.activity.AdjustTeam = 3;
    lesson.activity.Over = true;
    SavingGame game(lesson);
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    const std::vector<QString> score = lesson.server.Send({{u"teacher"_qs, u"450"_qs, {}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lesson.server.Answered(score); }, 5000));
    EXPECT_THAT(lesson.server.ReplyTo(score[0]).toStdString(), HasSubstr("Team 3's score: 450"));

    lesson.activity.Adjusting = ServerActivity::ScoreAdjust::None;
    lesson.activity.Over = false;
    lesson.screens.Refresh();
    // The teacher answers each box as it reaches his device, from the loop in which it stands.
    std::vector<QString> enters;
    QObject::connect(&lesson.server, &StandInServer::ScreenArrived, &game, [&](const StandInServer::Screen& screen) {
        if (screen.DeviceAddress == u"teacher" && screen.Xml.contains(u"Enter a") && enters.size() < 2 &&
            !screen.Xml.contains(u"Typed:"))
            QTimer::singleShot(0, &game, [&] {
                if (enters.size() < 2)
                    enters.push_back(lesson.server.Send({{u"teacher"_qs, u"ent"_qs, {}}}).at(0));
            });
    });
    const std::vector<QString> options = lesson.server.Send({{u"teacher"_qs, u"?"_qs, {}}});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return game.Done && enters.size() == 2 && lesson.server.Answered(enters); }, 10'000));
    EXPECT_THAT(lesson.server.ReplyTo(options[0]).toStdString(), HasSubstr("Enter a name for this activity:"));
    EXPECT_THAT(lesson.server.ReplyTo(enters[0]).toStdString(), HasSubstr("Enter a comment to describe"));
    EXPECT_THAT(lesson.server.ReplyTo(enters[1]).toStdString(), HasSubstr("Press Green to go back"));
}

// While the board's score is adjusted, Enter alone stores the text shown, which the board takes only as a score: with
// letters typed at the keyboard in its place, the device asks for a score or c, and offers no Enter that the board
// would refuse.
TEST(ServerLink, TheScoreAdjusterOffersEnterAloneOnlyOverAScore) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.activity.Adjusting = ServerActivity::ScoreAdjust::TypingScore;
    lesson.activity.AdjustTeam = 2;
    lesson.activity.AdjustText = u"cell"_qs;
    lesson.activity.AdjustTextIsScore = false;
    lesson.activity.Over = true;
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Team 2's score: cell"));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), Not(HasSubstr("Press Enter alone")));
    lesson.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_TRUE(game.Taken.empty()) << "the device takes no Enter alone";

    lesson.activity.AdjustText = u"150"_qs;
    lesson.activity.AdjustTextIsScore = true;
    lesson.screens.Refresh();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(lesson, u"teacher"_qs).find("Press Enter alone") != std::string::npos; }, 5000));
    lesson.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Enter}}));
}

// A text typed on the teacher's device while he corrects a score is one entry, but its characters went on one by one:
// "12.5" had its point refused and its 5 taken, so that the score read 125 and Enter kept it, and "10" typed for the
// tenth team picked team 1 and typed 0 as its score. A text that is no score, or no team's number, is refused whole.
TEST(ServerLink, TheScoreAdjusterTakesWhatIsTypedWholeOrNotAtAll) {
    using K = ResponderKey;
    const struct {
        ServerActivity::ScoreAdjust Step;
        QString Typed;
        Keys Delivered;
    } cases[] = {
        {ServerActivity::ScoreAdjust::TypingScore, u"12.5"_qs, {}},
        {ServerActivity::ScoreAdjust::TypingScore, u"1e5"_qs, {}},
        {ServerActivity::ScoreAdjust::TypingScore, u"125"_qs, {{0, K::Key1}, {0, K::Key2}, {0, K::Key5}}},
        {ServerActivity::ScoreAdjust::TypingScore, u"50-"_qs, {{0, K::Key5}, {0, K::Key0}, {0, K::Minus}}},
        {ServerActivity::ScoreAdjust::TypingScore, u"c"_qs, {{0, K::Clear}}},
        {ServerActivity::ScoreAdjust::ChoosingTeam, u"10"_qs, {}},
        {ServerActivity::ScoreAdjust::ChoosingTeam, u"2"_qs, {{0, K::Key2}}},
        {ServerActivity::ScoreAdjust::ChoosingTeam, u"0"_qs, {{0, K::Key0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Lesson lesson;
        SmallGame game(lesson);
        lesson.activity.Adjusting = c.Step;
        lesson.activity.AdjustTeam = c.Step == ServerActivity::ScoreAdjust::TypingScore ? 2 : 0;
        lesson.activity.TeamCount = 10;
        lesson.activity.Over = true;
        lesson.screens.OnBeginGame(false);
        lesson.Send({{u"teacher"_qs, kPin, {}}});
        lesson.Send({{u"teacher"_qs, c.Typed, {}}});
        EXPECT_EQ(game.Taken, c.Delivered);
        if (c.Delivered.empty()) {
            EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Your text was not taken: "));
        }
    }
}

// At a tug of war's winner the teacher may still open its reading-speed adjuster from the menu, which then takes his
// keys: his device went on showing the game's menu, whose letters the adjuster refused. The adjuster stands in place of
// the menu at a game's end too, as during play.
TEST(ServerLink, AnAdjusterOpenedAtTheGamesEndIsWhatTheTeachersDeviceShows) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.activity.Over = true;
    lesson.screens.OnBeginGame(false);
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    ASSERT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractor>"));

    lesson.activity.TeacherPanel = [] {
        return std::optional(DevicePanel{.Text = u"Reading speed: 12"_qs,
                                         .Keys = {{u"f"_qs, ResponderKey::Right}, {u"s"_qs, ResponderKey::Left}}});
    };
    lesson.screens.Refresh();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(lesson, u"teacher"_qs).find("Reading speed: 12") != std::string::npos; }, 5000))
        << Shown(lesson, u"teacher"_qs);
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), Not(HasSubstr("<distractor>")));
    lesson.Send({{u"teacher"_qs, u"ff"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Right}, {0, ResponderKey::Right}})) << "each letter is a step";
}

// A team that buzzed in on a question with no answers to choose from has its answer judged by the teacher, Yes or No:
// his device said so, but named no key for either, as a device has no Yes or No. It offers a for Yes and b for No, the
// keys that the board takes for them.
TEST(ServerLink, TheTeachersDeviceNamesTheKeysOfYesAndNoForAnAnswerHeJudges) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.activity.FreeResponseShown = true;
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnSelectImpromptuAnswer();
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Press Yes or No to determine if the student should get points for the answer "
                          "given</prompt><question type=\"abcde\"><distractors><distractor>Yes</distractor>"
                          "<distractor>No</distractor></distractors>"));
    lesson.Send({{u"teacher"_qs, u"b"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Key2}})) << "b is No";
}

// The poll's teacher's device offered Show Unanswered in the moment after it had been shown, which the poll refused,
// and its menu followed the moment's passing only at the devices' next comparison by the clock, half a second on. The
// menu follows what the game takes as that changes, with no press or stage to tell of it; here the devices compare
// their screens by the clock only once an hour.
TEST(ServerLink, TheTeachersMenuFollowsWhatTheGameTakesAsItChangesWithNoPressOrStageToTellOfIt) {
    Lesson lesson(100001, std::chrono::hours(1));
    SmallGame game(lesson);
    bool unansweredTaken = true;
    lesson.activity.TeacherTakes = [&](ResponderKey key) { return key != ResponderKey::Minus || unansweredTaken; };
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    const auto offers = [&](const char* entry) {
        return lesson.server.LastScreen(u"teacher"_qs).contains(u"<distractor>%1</distractor>"_qs.arg(entry));
    };
    ASSERT_TRUE(offers("Show Unanswered")) << Shown(lesson, u"teacher"_qs);

    for (const bool taken : {false, true, false}) {
        unansweredTaken = taken;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return offers(taken ? "Show Unanswered" : "Show Unanswered (not now)"); }, 5000))
            << taken << ": " << Shown(lesson, u"teacher"_qs);
    }
    // c is refused on the device itself, its entry not offered, and reaches no window.
    lesson.Send({{u"teacher"_qs, u"c"_qs, {}}});
    EXPECT_TRUE(game.Taken.empty());
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("c is for Show Unanswered"));
}

namespace {

/// The teacher's menu as his device shows it, each entry by its place ("c", or "2a" for a of the second page) and its
/// caption without "(not now)", seen at the present moment. Red turns to the second page and Green back.
std::set<std::pair<QString, QString>> MenuPlaces(Lesson& lesson) {
    static const QRegularExpression entry(u"<distractor>([^<]*)</distractor>"_qs);
    std::set<std::pair<QString, QString>> places;
    const auto read = [&] {
        const QString screen = lesson.server.LastScreen(u"teacher"_qs);
        const QString page = screen.contains(u"Make your selection (Green: back):"_qs) ||
                                     screen.contains(u"Make your selection (page 2):"_qs)
                                 ? u"2"_qs
                                 : QString();
        char16_t letter = u'a';
        for (const QRegularExpressionMatch& match : entry.globalMatch(screen))
            places.emplace(page + QChar(letter++), match.captured(1).remove(u" (not now)"_qs));
        return screen;
    };
    lesson.Send({{u"teacher"_qs, {}, {}}});
    if (read().contains(u"Make your selection (Red: more):"_qs)) {
        lesson.Send({{u"teacher"_qs, u"f"_qs, {}}});
        read();
    }
    if (lesson.server.LastScreen(u"teacher"_qs).contains(u"(Green: back)"_qs)) {
        lesson.Send({{u"teacher"_qs, u"t"_qs, {}}});
        read();
    }
    return places;
}

}  // namespace

// The teacher's device offered what the game refused or read as something else; leaving such an entry out, or an entry
// that the moment or the options do without, moved the letters of those after it, so that a teacher's habit picked the
// wrong one: the poll's Options was c, d or e. Each game's menu now gives every entry one place for the whole game, a
// menu longer than the device's five letters turning its second page with Red; an entry not offered now keeps its
// place, says that it is not for now, and its letter reaches no window but is refused with why.
TEST(ServerLink, TheTeachersMenuKeepsEachLetterForItsEntryAtEveryMomentAndRefusesOneNotOfferedWithWhy) {
    using Kind = ServerActivity::Kind;
    using Places = std::set<std::pair<QString, QString>>;
    const QString step = u"the next step"_qs;
    const Places aRowOfQuestions{{u"a"_qs, step},
                                 {u"b"_qs, u"Show Statistics"_qs},
                                 {u"c"_qs, u"Show Unanswered"_qs},
                                 {u"d"_qs, u"Options"_qs},
                                 {u"e"_qs, u"Save and Quit"_qs}};
    Places board = aRowOfQuestions;
    board.emplace(u"2a"_qs, u"Adjust Scores"_qs);
    const struct {
        Kind Game;
        Places Expected;
    } games[] = {
        {Kind::Board, board},
        {Kind::Race, aRowOfQuestions},
        {Kind::Tug, aRowOfQuestions},
        {Kind::Timeline,
         {{u"a"_qs, step},
          {u"b"_qs, u"Options"_qs},
          {u"c"_qs, u"Save and Quit"_qs},
          {u"d"_qs, u"Help"_qs},
          {u"e"_qs, u"Show Statistics"_qs}}},
        {Kind::Poll,
         {{u"a"_qs, u"Continue"_qs},
          {u"b"_qs, u"End Question"_qs},
          {u"c"_qs, u"Show Unanswered"_qs},
          {u"d"_qs, u"Show Correct"_qs},
          {u"e"_qs, u"Show Statistics"_qs},
          {u"2a"_qs, u"Options"_qs},
          {u"2b"_qs, u"Next Slide"_qs},
          {u"2c"_qs, u"Previous Slide"_qs}}},
    };
    for (const auto& game : games) {
        Lesson lesson;
        SmallGame played(lesson);
        std::set<ResponderKey> refused;
        lesson.activity.Activity = game.Game;
        lesson.activity.TeamCount = 2;
        lesson.activity.TeacherTakes = [&refused](ResponderKey key) { return !refused.contains(key); };
        lesson.screens.OnBeginGame(false);
        lesson.Send({{u"teacher"_qs, kPin, {}}});
        // The captions that one entry takes as the moment names what it does now.
        const auto named = [&](const QString& caption) {
            static const QSet<QString> steps{
                u"Show Answer Choices"_qs, u"Allow Student Responses"_qs, u"Continue"_qs, u"End Question"_qs,
                u"Check Answer"_qs,        u"Show Correct Answer"_qs};
            if (game.Game != Kind::Poll && steps.contains(caption))
                return step;
            return caption == u"Show Next Statistics" ? u"Show Statistics"_qs
                   : caption == u"Test Options"       ? u"Options"_qs
                                                      : caption;
        };
        Places seen;
        const auto look = [&](const char* moment) {
            lesson.screens.Refresh();
            for (const auto& [place, caption] : MenuPlaces(lesson))
                seen.emplace(place, named(caption));
            EXPECT_EQ(played.Taken, Keys{}) << moment << ": turning the pages reaches no window";
            played.Taken.clear();
        };
        for (const bool slides : {false, true}) {
            lesson.activity.SlidesShown = slides;
            lesson.activity.QuestionStatus = PanelStatus::QuestionAlone();
            lesson.screens.OnNewQuestion();
            look("ahead");
            lesson.activity.QuestionStatus = PanelStatus::AllAnswers();
            lesson.activity.FreeResponse = true;
            look("ahead, free response");
            lesson.activity.FreeResponse = false;
            lesson.screens.OnBeginQuestion();
            look("open");
            lesson.activity.AdvanceCaption = u"Check Answer"_qs;
            refused = {ResponderKey::Down, ResponderKey::Minus};
            look("open, a team has buzzed");
            lesson.activity.AdvanceCaption.clear();
            lesson.screens.OnEndQuestion();
            look("ended, no answer shown by Enter");
            refused.clear();
            look("ended");
        }
        lesson.activity.Over = true;
        look("over");
        EXPECT_EQ(seen, game.Expected) << static_cast<int>(game.Game);
    }
}

// The statistics menu of a poll put its way back first while the poll was played and last at its end, so that every
// other entry moved by a letter between the two and a teacher's habit opened the wrong window: each entry keeps its
// letter in every game and at every moment, the way back first.
TEST(ServerLink, TheStatisticsMenuKeepsItsLettersInEveryGameAndMode) {
    using Kind = ServerActivity::Kind;
    for (const auto& [game, mode] :
         {std::pair{Kind::Poll, 1}, std::pair{Kind::Poll, 2}, std::pair{Kind::Race, 1}, std::pair{Kind::Race, 2}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(game) << " in mode " << mode);
        Lesson lesson;
        lesson.activity.Activity = game;
        lesson.activity.GameMode = mode;
        lesson.screens.OnBeginGame(false);
        lesson.Send({{u"teacher"_qs, kPin, {}}});
        lesson.screens.OnShowStats();
        lesson.Send({{u"teacher"_qs, {}, {}}});
        EXPECT_THAT(
            Shown(lesson, u"teacher"_qs),
            HasSubstr("<distractor>Go back</distractor><distractor>Grade Distribution</distractor>"
                      "<distractor>Question Statistics</distractor><distractor>Student Statistics</distractor>"));
        lesson.Taken();
        lesson.Send({{u"teacher"_qs, u"b"_qs, {}}});
        EXPECT_EQ(lesson.Taken(), (Keys{{0, ResponderKey::Key1}})) << "b is the grade distribution";
    }
}

// Where an entry is not offered its letter is refused with why, and the letters after it stay theirs; Red and Green,
// which turn the pages of a long menu, are refused where there is no page to turn to.
TEST(ServerLink, ALetterNotOfferedNowAndAPageBeyondTheMenusAreRefusedWithWhy) {
    Lesson lesson;
    SmallGame game(lesson);
    std::set<ResponderKey> refused{ResponderKey::Down};
    lesson.activity.Activity = ServerActivity::Kind::Race;
    lesson.activity.TeacherTakes = [&refused](ResponderKey key) { return !refused.contains(key); };
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
    lesson.Send({{u"teacher"_qs, u"b"_qs, {}}});
    EXPECT_TRUE(game.Taken.empty()) << "b reaches no window, where it would be read as the key of a 2";
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Your key was not taken: b is for Show Statistics, which the game does not take at this "
                          "moment."));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("<distractor>End Question</distractor><distractor>Show Statistics (not now)</distractor>"
                          "<distractor>Show Unanswered</distractor><distractor>Options</distractor>"));
    lesson.Send({{u"teacher"_qs, u"c"_qs, {}}});
    lesson.Send({{u"teacher"_qs, u"d"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Minus}, {0, ResponderKey::Question}}));

    // A poll's menu has two pages; each page's letters are its own, and neither page turns past the end.
    game.Taken.clear();
    lesson.activity.Activity = ServerActivity::Kind::Poll;
    refused = {ResponderKey::Key2};
    lesson.screens.OnEndQuestion();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(lesson, u"teacher"_qs).find("End Question (not now)") != std::string::npos; }, 5000));
    lesson.Send({{u"teacher"_qs, u"t"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Your key was not taken: this is the first page of your choices."));
    lesson.Send({{u"teacher"_qs, u"b"_qs, {}}});
    lesson.Send({{u"teacher"_qs, u"d"_qs, {}}});
    lesson.Send({{u"teacher"_qs, u"f"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<prompt>Make your selection (Green: back):</prompt>"));
    lesson.Send({{u"teacher"_qs, u"f"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Your key was not taken: this is the last page of your choices."));
    lesson.Send({{u"teacher"_qs, u"a"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Enter}, {0, ResponderKey::Question}}))
        << "d is Show Correct whatever is offered before it, and a of the second page Options";

    // The prompt points to the other page only while that page offers something now: with only the poll's options
    // taken, its second page stands alone, and Green is refused with why, as is Red on a board whose scores'
    // adjustment waits for the end.
    game.Taken.clear();
    refused = {ResponderKey::Key1, ResponderKey::Key2,  ResponderKey::Minus, ResponderKey::Enter,
               ResponderKey::Down, ResponderKey::Right, ResponderKey::Left};
    lesson.screens.Refresh();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Shown(lesson, u"teacher"_qs).find("<prompt>Make your selection (page 2):</prompt>") !=
                   std::string::npos;
        },
        5000));
    lesson.Send({{u"teacher"_qs, u"t"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Your key was not taken: the other page of your choices offers nothing now."));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractors><distractor>Options</distractor>"));
    refused.clear();
    lesson.activity.Activity = ServerActivity::Kind::Board;
    lesson.activity.TeamCount = 2;
    lesson.screens.OnBeginQuestion();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(lesson, u"teacher"_qs).find("<prompt>Make your selection:</prompt>") != std::string::npos; },
        5000));
    lesson.Send({{u"teacher"_qs, u"f"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Your key was not taken: the other page of your choices offers nothing now."));
    EXPECT_TRUE(game.Taken.empty()) << "neither colour reaches a window";
    lesson.activity.Activity = ServerActivity::Kind::Poll;
    lesson.screens.OnEndQuestion();

    // A game at its end is over on every device, the statistics shown over it keeping their own menu.
    refused.clear();
    lesson.activity.Over = true;
    lesson.screens.Refresh();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(lesson, u"pupil"_qs).find("The game is over.") != std::string::npos; }, 5000));
    lesson.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("<distractors><distractor>Options</distractor>"));
    lesson.screens.OnShowStats();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(lesson, u"teacher"_qs).find("Grade Distribution") != std::string::npos; }, 5000));
    lesson.Send({{u"pupil"_qs, {}, {}}});
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("The game is over."));
}

// A tug of war whose answering was paused offered "Show Correct Answer", which it takes no Enter for, and a race whose
// cars ran offered a menu of nothing it would take: the advance stands in for an answer the game cannot show now, and a
// game that takes no key asks the teacher to wait, its letters still refused with why.
TEST(ServerLink, TheTeachersMenuGoesOnWhereTheGameShowsNoAnswerAndWaitsWhereItTakesNothing) {
    Lesson lesson;
    SmallGame game(lesson);
    lesson.activity.Activity = ServerActivity::Kind::Tug;
    lesson.activity.TeacherTakes = [](ResponderKey key) {
        return key != ResponderKey::Enter && key != ResponderKey::Down;
    };
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnEndQuestion();
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("<distractors><distractor>Continue</distractor><distractor>Show Next Statistics (not now)"
                          "</distractor><distractor>Show Unanswered (not now)</distractor><distractor>Options"
                          "</distractor>"));
    lesson.Send({{u"teacher"_qs, u"a"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Right}}));

    lesson.activity.Activity = ServerActivity::Kind::Race;
    lesson.activity.TeacherTakes = [](ResponderKey) { return false; };
    lesson.screens.Refresh();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shown(lesson, u"teacher"_qs).find("Please wait") != std::string::npos; }, 5000));
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), testing::Not(HasSubstr("<distractor>")));
    lesson.Send({{u"teacher"_qs, u"a"_qs, {}}});
    EXPECT_EQ(game.Taken, (Keys{{0, ResponderKey::Right}})) << "a reaches no window while nothing is taken";
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Your key was not taken: a is for Continue, which the game does not take"));

    // The wait says why, where the game gives one reason for all it refuses; else, or with none, the device's words.
    const struct {
        std::function<QString(ResponderKey)> Why;
        const char* Said;
    } waits[] = {
        {[](ResponderKey) { return u"the cars are running"_qs; }, "Please wait: the cars are running."},
        {[](ResponderKey key) {
             return key == ResponderKey::Right ? u"the cars are running"_qs : u"the key has no use in this step"_qs;
         },
         "Please wait: the game takes no choice just now."},
        {[](ResponderKey) { return u"the race is not under way"_qs; }, "Please wait: the race is not under way."},
    };
    for (const auto& [why, said] : waits) {
        lesson.activity.RefuseTeacherKeysBy(why);
        lesson.screens.Refresh();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(lesson, u"teacher"_qs).find(said) != std::string::npos; }, 5000))
            << said << "\n"
            << Shown(lesson, u"teacher"_qs);
    }
}

// A student who had joined a team was asked again which team he would join, and could not tell that his choice was
// taken: his device now says which he joined and how to change it, while those on none are still asked. At a late
// sign-in, which keeps everyone on his team, it offered a change that the set-up refused: it offers none there.
TEST(ServerLink, AStudentWhoJoinedATeamIsToldWhichAndHowToChange) {
    struct Case {
        bool Tug;
        int GameMode;
        int Team;
        const char* Joined;
        const char* Asked;
    };
    for (const Case c : {Case{false, 1, 3, "You have joined team 3. To join another team, type its number",
                              "Which team would you like to join?"},
                         Case{false, 3, 3, "You have joined team 3. Please wait for your teacher to go on",
                              "Which team would you like to join?"},
                         Case{true, 1, 1, "You have joined the left team. To change sides, press 2",
                              "Press 1 to join the left team and 2 to join the right team."},
                         Case{true, 3, 1, "You have joined the left team. To change sides, press 2",
                              "Press 1 to join the left team and 2 to join the right team."}}) {
        SCOPED_TRACE(testing::Message() << c.Tug << " in mode " << c.GameMode);
        Lesson lesson;
        lesson.activity.GameMode = c.GameMode;
        lesson.activity.TeamOf = [&c](int remote) { return remote == 12 ? c.Team : 0; };
        lesson.Send({{u"pupil"_qs, u"12"_qs, {}}, {u"other"_qs, u"13"_qs, {}}});
        lesson.screens.PromptTeamChoice(c.Tug);
        lesson.Send({{u"pupil"_qs, {}, {}}, {u"other"_qs, {}, {}}});
        EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Welcome to the Quovlet, Pupil 12!\r\n"));
        EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr(c.Joined));
        EXPECT_THAT(Shown(lesson, u"pupil"_qs), Not(HasSubstr(c.Asked)));
        EXPECT_THAT(Shown(lesson, u"other"_qs), HasSubstr(c.Asked));
        // The tokens are chosen by another prompt, which asks as it did.
        lesson.screens.PromptTokenChoice(false);
        lesson.Send({{u"pupil"_qs, {}, {}}});
        EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Choose your token:"));
    }
}

// Enters with nothing typed that pressed nothing left no line in the log and no word on the device, on an open
// question and on a device not logged in alike: each is now logged, and the device is told what to do instead.
TEST(ServerLink, AnEnterThatPressesNothingIsLoggedAndToldOnTheDevice) {
    const DebugLogFile log;
    Lesson lesson;
    lesson.Send({{u"stranger"_qs, {}, {}}});
    EXPECT_THAT(log.LastLineWith(u"Device stranger"_qs).toStdString(),
                HasSubstr("is not logged in: an Enter with nothing typed logs nobody in"));
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnBeginQuestion();
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    lesson.Send({{u"pupil"_qs, {}, {}}});
    EXPECT_EQ(lesson.Taken(), Keys{});
    EXPECT_THAT(log.LastLineWith(u"device pupil"_qs).toStdString(),
                HasSubstr("Refused Input: Wand = 12, an Enter with nothing typed"));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Enter alone does nothing here: type what your screen asks for"));
    // What Enter alone means on a screen is taken as before, and says nothing.
    lesson.screens.OnNewQuestion();
    lesson.Send({{u"pupil"_qs, {}, {}}});
    EXPECT_EQ(lesson.Taken(), (Keys{{12, ResponderKey::Enter}}));
    EXPECT_THAT(Shown(lesson, u"pupil"_qs), Not(HasSubstr("Enter alone")));
}

// On the question wall a category typed again was refused only as doing nothing at a stage of the board: the teacher's
// device now says that the category is chosen already and what comes next.
TEST(ServerLink, ACategoryChosenAlreadyIsToldAsSuchOnTheTeachersDevice) {
    struct Wall final : QObject, PressTarget {
        PressResult TakePress(const AnswerPress&) override {
            return PressResult::Refused(u"it does nothing at stage 0"_qs);
        }
    };
    Lesson lesson;
    Wall wall;
    lesson.hub.SetTop(&wall);
    lesson.activity.TeamCount = 2;
    lesson.screens.OnBeginGame(false);
    lesson.screens.OnQuestionWall();
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    lesson.Send({{u"teacher"_qs, u"c"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Your key was not taken: category C is chosen already: type its point value, 1 to 5, and "
                          "then press Enter."));
    // A letter past the board's categories is told so; other keys keep the game's own words.
    lesson.activity.Categories = 3;
    lesson.Send({{u"teacher"_qs, u"e"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs),
                HasSubstr("Your key was not taken: the board has only 3 categories, A to C."));
    lesson.Send({{u"teacher"_qs, u"s"_qs, {}}});
    EXPECT_THAT(Shown(lesson, u"teacher"_qs), HasSubstr("Your key was not taken: it does nothing at stage 0."));
    lesson.hub.SetTop(&lesson.screen);
}

// A menu opened while the teacher's device was not logged in, as one opened from the keyboard before he took up his
// device, left the link at the game's step: the device he logged in then showed the game's menu beneath it, and its
// letters reached the menu as the game's keys.
TEST(ServerLink, AMenuOpenedBeforeTheTeachersDeviceLogsInIsWhatTheDeviceShows) {
    Lesson lesson;
    lesson.Send({{u"pupil"_qs, u"12"_qs, {}}});
    lesson.link.SetState(ActivityState::QuestionOpen);
    QWidget menu;
    menu.show();
    lesson.link.OnModalMessage(&menu);
    EXPECT_EQ(lesson.link.State(), ActivityState::Modal);
    lesson.Send({{u"teacher"_qs, kPin, {}}});
    EXPECT_THAT(lesson.server.LastScreen(u"teacher"_qs).toStdString(),
                testing::HasSubstr("Type the number of a choice"));
    // Once it has gone, the game's step comes back.
    menu.hide();
    lesson.link.SettleModal();
    EXPECT_EQ(lesson.link.State(), ActivityState::QuestionOpen);
}

namespace {

/// The teacher's key asks him a box that runs its loop inside the key, as the race asks whether the class is to have
/// more time: the game either ends its question first or keeps it open with its answers locked while the box stands.
class AskingGame final : public QObject, public PressTarget {
public:
    explicit AskingGame(Lesson& lesson) : lesson_(lesson) { lesson.hub.SetTop(this); }
    ~AskingGame() override { lesson_.hub.SetTop(&lesson_.screen); }

    PressResult TakePress(const AnswerPress& press) override {
        if (press.Keypad != 0)
            return PressResult::Refused(u"the class is not answering"_qs);
        if (EndsQuestionFirst)
            lesson_.screens.OnEndQuestion();
        else
            lesson_.activity.AnswersLocked = true;
        QWidget box;
        box.setObjectName(u"frmMsgBox"_qs);
        box.setProperty("visible", true);
        lesson_.hub.SetTop(&box);
        lesson_.link.OnModalMessage(&box);
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (!WhileItStands())
                loop.quit();
        });
        look.start(5);
        loop.exec();
        box.setProperty("visible", false);
        lesson_.hub.SetTop(this);
        lesson_.activity.AnswersLocked = false;
        return PressResult::Acted();
    }

    bool EndsQuestionFirst = false;
    /// Asked again and again while the box stands; false closes it.
    std::function<bool()> WhileItStands = [] { return false; };

private:
    Lesson& lesson_;
};

}  // namespace

// The key from the teacher's device that opened a box goes on inside the box's loop until the box has closed; his
// request is answered with the box as it comes to top, and the class's devices are sent their screen under the box
// then, at once, not only once the box has gone: the open question locked, or nothing to answer over one ended.
TEST(ServerLink, UnderABoxOpenedFromTheTeachersDeviceTheClassIsSentItsScreenAtOnce) {
    struct Case {
        bool EndsQuestionFirst;
        std::string UnderTheBox;
    };
    for (const Case& c : {Case{true, "<prompt>. . .</prompt>"},
                          Case{false, "<prompt>Your teacher has locked the answers for now. Please wait.</prompt>"}}) {
        SCOPED_TRACE(c.UnderTheBox);
        // No refresh by the clock: the screens follow what happened, not a look now and then.
        Lesson lesson(100001, std::chrono::hours(1));
        AskingGame game(lesson);
        game.EndsQuestionFirst = c.EndsQuestionFirst;
        lesson.screens.OnBeginGame(false);
        lesson.screens.OnBeginQuestion();
        lesson.Send({{u"teacher"_qs, kPin, {}}, {u"pupil"_qs, u"12"_qs, {}}});
        ASSERT_THAT(Shown(lesson, u"pupil"_qs), HasSubstr("Type in your response"));
        QElapsedTimer clock;
        clock.start();
        bool followed = false;
        game.WhileItStands = [&] {
            followed = Shown(lesson, u"pupil"_qs).find(c.UnderTheBox) != std::string::npos &&
                       Shown(lesson, u"teacher"_qs).find("Make your selection\r\n") != std::string::npos;
            return !followed && clock.elapsed() < 5000;
        };
        lesson.Send({{u"teacher"_qs, u"a"_qs, {}}});
        EXPECT_TRUE(followed) << Shown(lesson, u"pupil"_qs);
        // Once the box has gone the teacher's reply shows the game beneath, and the class follows it.
        const std::string after = c.EndsQuestionFirst ? "Get Ready!" : "Type in your response";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return Shown(lesson, u"teacher"_qs).find("Make your selection\r\n") == std::string::npos &&
                       Shown(lesson, u"pupil"_qs).find(after) != std::string::npos;
            },
            5000))
            << Shown(lesson, u"teacher"_qs) << Shown(lesson, u"pupil"_qs);
    }
}
