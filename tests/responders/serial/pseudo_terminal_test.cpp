#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include "platform/system/ini_file.h"
#include "responders/responder_settings.h"
#include "responders/serial/clicker_reader.h"
#include "responders/serial/receiver_input.h"
#include "responders/serial/receiver_stream.h"
#include "responders/serial/system_serial_lines.h"
#include "support/press_recorder.h"

namespace {

/// The far end of a pseudo-terminal, which plays the receiver; the near end is the device that the program opens.
class FakeReceiver {
public:
    FakeReceiver() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            device_ = QString::fromLocal8Bit(ptsname(master_));
    }
    ~FakeReceiver() { HangUp(); }

    [[nodiscard]] const QString& Device() const { return device_; }

    void Send(const QByteArray& bytes) const { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), bytes.size()); }

    /// What the program has written to it so far.
    QByteArray Received() {
        char bytes[256];
        for (;;) {
            pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
            if (poll(&ready, 1, 0) <= 0 || !(ready.revents & POLLIN))
                break;
            const ssize_t got = ::read(master_, bytes, sizeof bytes);
            if (got <= 0)
                break;
            received_.append(bytes, got);
        }
        return received_;
    }

    /// Waits for the program's version query and answers it as a receiver does.
    [[nodiscard]] bool AnswerVersion() {
        if (!QTest::qWaitFor([this] { return Received().contains('V'); }, 5000))
            return false;
        Send("Receiver V3.0\r\n");
        return true;
    }

    void HangUp() {
        if (master_ >= 0)
            ::close(std::exchange(master_, -1));
    }

private:
    int master_ = -1;
    QString device_;
    QByteArray received_;
};

ClickerMap ClassMap() {
    ClickerMap map;
    for (int keypad = 1; keypad <= ClassStream::kRemotes; ++keypad)
        map[keypad] = QString::number(ClassStream::kFirstId + keypad - 1);
    return map;
}

struct Classroom {
    explicit Classroom(const FakeReceiver& receiver) : Classroom(receiver.Device()) {}
    /// With the receiver on COM3 found under `device`.
    explicit Classroom(const QString& device) : iniPath(NameDevice(folder, device)) {
        auto reader = std::make_unique<ClickerReader>(hub, 1);
        reader->MapRemotes(ClassMap());
        input.AddReader(std::move(reader));
        ports.Choose(3);
    }

    static QString NameDevice(const QTemporaryDir& folder, const QString& device) {
        const QString path = folder.filePath(u"quovlet.ini"_qs);
        WriteIniString(path, u"Ports"_qs, u"COM3"_qs, device);
        return path;
    }

    QTemporaryDir folder;
    QString iniPath;
    ResponderSettings settings{iniPath};
    SystemSerialLines lines{settings};
    qsizetype arrived = 0;
    ResponderHub hub{[this] { return quint32(arrived); }};
    PressRecorder screen{hub};
    ReceiverInput input{hub};
    ReceiverPorts ports{lines, [this](int port, const QByteArray& bytes) {
                            arrived += bytes.size();
                            input.Take(port, bytes);
                        }};
};

}  // namespace

TEST(PseudoTerminal, APacketSplitAtEveryPlaceReachesTheScreenOnceWithItsTime) {
    const ClassStream stream;
    for (int offset = 0; offset <= ClickerPacket::kSize; ++offset) {
        FakeReceiver receiver;
        ASSERT_FALSE(receiver.Device().isEmpty());
        Classroom room(receiver);
        ASSERT_TRUE(room.ports.IsOpen(3));
        std::vector<qsizetype> ends;
        for (const QByteArray& piece : stream.SplitInside(offset)) {
            const qsizetype before = room.arrived;
            receiver.Send(piece);
            ASSERT_TRUE(QTest::qWaitFor([&] { return room.arrived == before + piece.size(); }, 2000));
            ends.push_back(room.arrived);
        }
        ASSERT_TRUE(HandedOn(room.hub));
        ASSERT_EQ(room.screen.Taken.size(), stream.Presses.size()) << "split " << offset;
        for (std::size_t i = 0; i < stream.Presses.size(); ++i) {
            const ClassStream::Press& sent = stream.Presses[i];
            const AnswerPress& taken = room.screen.Taken[i];
            EXPECT_EQ(taken.Keypad, sent.Keypad);
            EXPECT_EQ(taken.Key, ClickerButtonKey(sent.Button));
            EXPECT_EQ(taken.Time, quint32(*std::lower_bound(ends.begin(), ends.end(), sent.End)));
        }
    }
}

// Reading the machine's serial devices walks every terminal device it has, which took most of Quovlet's start when
// each of the ports kept open read them for itself: the ports share one reading.
TEST(PseudoTerminal, EveryPortTriedAtOnceReadsTheMachinesDevicesOnce) {
    const FakeReceiver receiver;
    const QTemporaryDir folder;
    const ResponderSettings settings(folder.filePath(u"quovlet.ini"_qs));
    int readings = 0;
    SystemSerialLines lines(settings, [&] {
        ++readings;
        return QStringList{receiver.Device()};
    });
    ReceiverPorts ports(lines, [](int, const QByteArray&) {});
    ports.Choose(-2);
    EXPECT_TRUE(ports.IsOpen(1)) << "the first device found is COM1";
    for (int port = 2; port <= ReceiverPorts::kTablePorts; ++port)
        EXPECT_FALSE(ports.IsOpen(port)) << port;
    QTest::qWait(350);  // the keep-open timer tries the others again meanwhile
    EXPECT_EQ(readings, 1);
}

// The receiver is reached through a name of its own that goes when it is unplugged, as a USB receiver's does: the
// pseudo-terminal's own number may be handed to another program's at once.
TEST(PseudoTerminal, AHangUpClosesThePortOnce) {
    QTemporaryDir links;
    const QString link = links.filePath(u"receiver"_qs);
    FakeReceiver receiver;
    ASSERT_TRUE(QFile::link(receiver.Device(), link));
    Classroom room(link);
    ASSERT_TRUE(room.ports.IsOpen(3));
    receiver.Send(ClickerPacket::Encode(ClassStream::kFirstId, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return room.screen.Taken.size() == 1; }, 2000));
    ASSERT_TRUE(QFile::remove(link));
    receiver.HangUp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !room.ports.IsOpen(3); }, 2000));
    QTest::qWait(300);  // the keep-open timer tries again meanwhile
    EXPECT_EQ(room.ports.HangUps(), 1);
    EXPECT_FALSE(room.ports.IsOpen(3));
}

// The receiver comes back under the name that the settings give, as a USB receiver plugged in again does. Before it
// does, another program's pseudo-terminal takes that name and sends what would read as presses: none is taken, the
// teacher is not told that the receiver is back, and the port is closed again for not answering the version query.
// The receiver that then comes back answers it and is read again.
TEST(PseudoTerminal, AReceiverPluggedInAgainIsReadOnceItAnswersAndAnotherDeviceUnderItsNameIsNot) {
    QTemporaryDir links;
    const QString link = links.filePath(u"receiver"_qs);
    auto receiver = std::make_unique<FakeReceiver>();
    ASSERT_TRUE(QFile::link(receiver->Device(), link));
    Classroom room(link);
    ASSERT_TRUE(room.ports.IsOpen(3));
    // The teacher is told of both, once each.
    std::vector<std::pair<int, bool>> told;
    room.ports.PresenceChanged = [&told](int port, bool present) { told.emplace_back(port, present); };

    ASSERT_TRUE(QFile::remove(link));
    receiver->HangUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !room.ports.IsOpen(3); }, 2000));
    QTest::qWait(250);  // the keep-open timer tries meanwhile, in vain
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{3, false}}));

    {
        FakeReceiver other;
        ASSERT_TRUE(QFile::link(other.Device(), link));
        ASSERT_TRUE(QTest::qWaitFor([&] { return room.ports.IsOpen(3); }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return other.Received().contains('V'); }, 2000)) << "it is asked";
        other.Send(ClickerPacket::Encode(ClassStream::kFirstId, 1) + "Receiver V" +
                   ClickerPacket::Encode(ClassStream::kFirstId + 1, 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !room.ports.IsOpen(3); }, 4000)) << "closed again for not answering";
        EXPECT_TRUE(room.screen.Taken.empty());
        EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{3, false}}));
        ASSERT_TRUE(QFile::remove(link));
    }

    receiver = std::make_unique<FakeReceiver>();
    ASSERT_TRUE(QFile::link(receiver->Device(), link));
    ASSERT_TRUE(receiver->AnswerVersion());
    ASSERT_TRUE(QTest::qWaitFor([&] { return room.ports.IsOpen(3) && !room.ports.IsAsking(3); }, 2000));
    receiver->Send(ClickerPacket::Encode(ClassStream::kFirstId + 2, 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return room.screen.Taken.size() == 1; }, 2000));
    EXPECT_EQ(room.screen.Taken[0].Keypad, 3);
    EXPECT_EQ(room.ports.HangUps(), 1);
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{3, false}, {3, true}}));
}
