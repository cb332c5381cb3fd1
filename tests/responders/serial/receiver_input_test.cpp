/*
 * Follows received bytes through ReceiverInput to the presses on the screen, and checks how
 * ReceiverPorts opens, closes and reopens the lines that supply them. Bytes go to a registered
 * reader, to a setup or assignment window, or, with no reader, are read as text records of wand
 * receivers. Most tests call Take directly, while those that need ports use scripted lines that
 * can be plugged, unplugged and made to speak. Presses reach the recorder only after HandedOn, so
 * it comes before each look at Taken.
 */
#include "responders/serial/receiver_input.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>
#include <QTest>

#include "responders/responder_settings.h"
#include "responders/serial/clicker_reader.h"
#include "responders/serial/receiver_stream.h"
#include "responders/serial/responder_services.h"
#include "support/press_recorder.h"
#include "support/scripted_serial_lines.h"

namespace {

// Keypads count from 1 and remote ids from kFirstId, so keypad 1 has kFirstId itself and keypad 3
// has kFirstId + 2. The ids are stored as decimal text.
ClickerMap ClassMap() {
    ClickerMap map;
    for (int keypad = 1; keypad <= ClassStream::kRemotes; ++keypad)
        map[keypad] = QString::number(ClassStream::kFirstId + keypad - 1);
    return map;
}

/// A receiver's input with the clicker reader of a class registered, its presses stamped with the bytes so far.
struct ClickerClass {
    qsizetype Arrived = 0;
    // The clock is the count of bytes so far, which makes the time of a press exact and
    // independent of the machine's speed.
    ResponderHub Hub{[this] { return quint32(Arrived); }};
    PressRecorder Screen{Hub};
    ReceiverInput Input{Hub};

    ClickerClass() {
        auto reader = std::make_unique<ClickerReader>(Hub, 1);
        reader->MapRemotes(ClassMap());
        Input.AddReader(std::move(reader));
    }

    void Take(int port, const QByteArray& bytes) {
        // The count must grow before the bytes are taken, or a press would be stamped with the end
        // of the piece before its own.
        Arrived += bytes.size();
        Input.Take(port, bytes);
    }
};

/// Each press once, in order, stamped with the end of the piece that completed it.
void ExpectClass(const std::vector<AnswerPress>& taken, const ClassStream& stream,
                 const std::vector<QByteArray>& pieces, const std::string& what) {
    std::vector<qsizetype> ends;
    qsizetype end = 0;
    // Running totals: pieces of 4 and 10 bytes give the ends 4 and 14.
    for (const QByteArray& piece : pieces)
        ends.push_back(end += piece.size());
    // Guards the indexing below, as both lists are read with the same index. A failure here leaves
    // only this helper, not the test that called it.
    ASSERT_EQ(taken.size(), stream.Presses.size()) << what;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const ClassStream::Press& sent = stream.Presses[i];
        EXPECT_EQ(taken[i].Keypad, sent.Keypad) << what;
        EXPECT_EQ(taken[i].Key, ClickerButtonKey(sent.Button)) << what;
        // Finds the first piece that ends at or after the last byte of the press: with the ends 4
        // and 14, a press ending at byte 10 is stamped 14, and one ending at 4 is stamped 4. The
        // pieces must cover the whole stream, or there would be no such end to read.
        EXPECT_EQ(taken[i].Time, quint32(*std::lower_bound(ends.begin(), ends.end(), sent.End))) << what;
    }
}

/// A reader that never takes a byte.
class StuckReader final : public ResponderReader {
public:
    ResponderKind Kind() const override { return ResponderKind::Clicker; }
    int MinBufferSize() const override { return 2; }
    // Leaves the buffer as it is and counts the call, so any progress must come from the input
    // itself.
    void ProcessBuffer(QByteArray&) override { ++Calls; }
    bool SingleInputValid(QByteArrayView) override { return false; }
    void PhysicalKeyPressed(qint64, int, quint64) override {}
    qint64 LastId() const override { return 0; }
    int LastButton() const override { return 0; }
    QString LastInput() const override { return {}; }
    int Calls = 0;
};

}  // namespace

TEST(ReceiverInput, EveryPressOfAClassArrivesOnceWhereverTheBytesAreSplit) {
    const ClassStream stream;
    for (int offset = 0; offset <= ClickerPacket::kSize; ++offset) {
        // A new class for each offset, so that no leftover bytes or time carry over from the split
        // before.
        ClickerClass school;
        const std::vector<QByteArray> pieces = stream.SplitInside(offset);
        for (const QByteArray& piece : pieces)
            school.Take(3, piece);
        ASSERT_TRUE(HandedOn(school.Hub));
        ExpectClass(school.Screen.Taken, stream, pieces, "split " + std::to_string(offset));
    }
    // With pieces of one byte, each press must carry exactly the position of its own last byte.
    ClickerClass oneByOne;
    std::vector<QByteArray> bytes;
    for (const char byte : stream.Bytes)
        bytes.emplace_back(1, byte);
    for (const QByteArray& byte : bytes)
        oneByOne.Take(3, byte);
    ASSERT_TRUE(HandedOn(oneByOne.Hub));
    ExpectClass(oneByOne.Screen.Taken, stream, bytes, "byte by byte");
}

TEST(ReceiverInput, AReaderThatTakesNothingCannotHoldUpTheBuffer) {
    ResponderHub hub;
    ReceiverInput input(hub);
    auto stuck = std::make_unique<StuckReader>();
    // The reference is taken before the pointer is moved away, since the input owns the reader
    // from then on.
    StuckReader& reader = *stuck;
    input.AddReader(std::move(stuck));
    input.Take(1, "abcdef");
    // The input drops a byte itself after each call that took none: calls are made with 6, 5, 4, 3
    // and 2 bytes left.
    EXPECT_EQ(reader.Calls, 5);  // until fewer than two bytes are left
}

TEST(ReceiverInput, WithoutAReaderTheWandReceiversRecordsArePresses) {
    ResponderHub hub;
    PressRecorder screen(hub);
    ReceiverInput input(hub);
    int layouts = 0;
    input.FirstWandRecord = [&] { ++layouts; };
    // A record is three hexadecimal digits for the wand, two for the key and a line break: 02B is
    // keypad 43 and 21 is Key1. The trailing 02 has to wait for the C of the next piece to become
    // 02C, keypad 44.
    input.Take(2, "02B21\r\n02");
    input.Take(2, "C33\r\n");
    // The overlong line is dropped up to its line break, and the record after it still counts.
    input.Take(2, "garbage longer than eight\r\n00392\r\n");
    ASSERT_TRUE(HandedOn(hub));
    ASSERT_EQ(screen.Taken.size(), 3u);
    // The time is compared with itself, so it is left out of the check.
    EXPECT_EQ(screen.Taken[0], (AnswerPress{2, 43, ResponderKey::Key1, screen.Taken[0].Time, PressSource::Responder}));
    EXPECT_EQ(screen.Taken[1].Keypad, 44);
    EXPECT_EQ(screen.Taken[2].Key, ResponderKey::Down);
    EXPECT_EQ(layouts, 1);
}

TEST(ReceiverInput, TwoReceiversWhoseRecordsArriveInterleavedLoseNoPress) {
    ResponderHub hub;
    PressRecorder screen(hub);
    ReceiverInput input(hub);
    // Each port needs a buffer of its own: port 1 completes 00121 and port 2 completes 00232,
    // though their halves arrive in turn.
    input.Take(1, "001");
    input.Take(2, "00");
    input.Take(1, "21\r\n");
    input.Take(2, "232\r\n");
    ASSERT_TRUE(HandedOn(hub));
    ASSERT_EQ(screen.Taken.size(), 2u);
    EXPECT_EQ(screen.Taken[0].Port, 1);
    EXPECT_EQ(screen.Taken[0].Keypad, 1);
    EXPECT_EQ(screen.Taken[0].Key, ResponderKey::Key1);
    EXPECT_EQ(screen.Taken[1].Port, 2);
    EXPECT_EQ(screen.Taken[1].Keypad, 2);
    EXPECT_EQ(screen.Taken[1].Key, ResponderKey::Key5);
}

TEST(ReceiverInput, TheSetupAndTheAssignmentWindowsTakeWholePacketsInstead) {
    ResponderHub hub;
    PressRecorder screen(hub);
    ReceiverInput input(hub);
    ClickerReader finder(hub, 1);
    std::vector<int> found;
    // The window keeps a pointer to the finder, which therefore has to live until the window is
    // taken away.
    input.SetSetupWindow(ReceiverInput::SetupWindow{&finder, [&](int port) { found.push_back(port); }});
    input.Take(4, ClickerPacket::Encode(99, 3));
    input.Take(5, "noise");
    EXPECT_EQ(found, std::vector<int>{4});
    EXPECT_TRUE(input.IsDetected(4));
    EXPECT_FALSE(input.IsDetected(5));
    EXPECT_EQ(finder.LastInput(), u"VIZE Remote #: 99\r\nCode: 3");
    input.Undetect(4);
    EXPECT_FALSE(input.IsDetected(4));
    input.SetSetupWindow(std::nullopt);

    input.AddReader(std::make_unique<ClickerReader>(hub, 1));
    std::vector<std::pair<QString, int>> typed;
    input.SetAssignmentWindow([&](const QString& id, int button) { typed.emplace_back(id, button); });
    // Id 1 is the reader's teacher and 123456 is mapped to no keypad, yet both go to the window as
    // typed ids and neither becomes a press.
    input.Take(1, ClickerPacket::Encode(1, 1));
    input.Take(1, ClickerPacket::Encode(123456, 2));
    input.SetAssignmentWindow({});
    input.Take(1, ClickerPacket::Encode(1, 1));
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_EQ(typed, (std::vector<std::pair<QString, int>>{{u"1"_qs, 1}, {u"123456"_qs, 2}}));
    EXPECT_EQ(screen.Taken.size(), 1u);  // only the one after the window closed
}

TEST(ReceiverInput, AsksTheReceiversWhichTheyAre) {
    ResponderHub hub;
    ReceiverInput input(hub);
    ScriptedSerialLines lines;
    ReceiverPorts ports(lines, [&](int port, const QByteArray& bytes) { input.Take(port, bytes); });
    lines.Plug(2);
    lines.Plug(5);
    // The answer comes from a timer, so it can arrive only because AskVersion runs the event loop
    // while it waits.
    QTimer::singleShot(20, [&] { lines[2].Arrive("Receiver V4.0\r\n"); });
    const ReceiverInput::VersionAnswer mini = input.AskVersion(ports, true);
    EXPECT_EQ(mini.Port, 2);
    EXPECT_TRUE(mini.Mini);
    EXPECT_EQ(lines[2].Written, "V");
    // Port 5 is asked as well, although the answer comes from port 2.
    EXPECT_EQ(lines[5].Written, "V");
    EXPECT_EQ(lines[1].Written, "");

    QTimer::singleShot(20, [&] { lines[5].Arrive("Receiver V3.0\r\n"); });
    const ReceiverInput::VersionAnswer large = input.AskVersion(ports, true);
    EXPECT_EQ(large.Port, 5);
    EXPECT_FALSE(large.Mini);

    lines.Unplug(2);
    lines.Unplug(5);
    EXPECT_EQ(input.AskVersion(ports, false).Port, -1);
}

// Half a record in flight as its port closed once joined the first bytes of the port opened after it: "01E", closed,
// opened, "21" and a line break gave wand 30 the key 321, a press that nobody made.
TEST(ReceiverPorts, HalfARecordFromBeforeAPortClosedNeverJoinsWhatArrivesAfter) {
    ScriptedSerialLines lines;
    lines.Plug(3);
    const QTemporaryDir folder;
    ResponderSettings settings(folder.filePath(u"QUOVLET.INI"_qs));
    ResponderHub hub;
    PressRecorder screen(hub);
    ResponderServices services(settings, hub, lines);
    services.Ports.Choose(3);
    ASSERT_TRUE(services.Ports.IsOpen(3));
    const struct {
        const char* Name;
        std::function<void()> Between;
    } cases[] = {
        {"closed and opened", [&] { services.Ports.Close(3), services.Ports.Open(3); }},
        {"unplugged and plugged in, and answered as a receiver",
         [&] {
             // The line goes before the hang-up is reported and is back before the port is opened.
             // A port opened again after a hang-up asks for the version, and what it sends counts
             // as presses only once that is answered.
             lines.Unplug(3), lines[3].HungUp(), lines.Plug(3), services.Ports.Open(3);
             EXPECT_TRUE(lines[3].Written.endsWith("V"));
             lines[3].Arrive("Receiver V3.0\r\n");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        lines[3].Arrive("01E");
        c.Between();
        ASSERT_TRUE(services.Ports.IsOpen(3));
        // This tail must be dropped. The whole record after it has key 22, Key2, so it can't be
        // mistaken for the joined 01E21, which would be Key1.
        lines[3].Arrive("21\r\n");
        lines[3].Arrive("01E22\r\n");
        ASSERT_TRUE(HandedOn(hub));
        ASSERT_EQ(screen.Taken.size(), 1u) << "only the whole record after the open is a press";
        EXPECT_EQ(screen.Taken.front().Keypad, 30);
        EXPECT_EQ(screen.Taken.front().Key, ResponderKey::Key2);
        // Both cases share one screen, so the count for the next one has to start from zero.
        screen.Taken.clear();
    }
}

TEST(ReceiverPorts, KeepsTheChosenPortOpenAndOpensOneThatIsPluggedInLater) {
    ScriptedSerialLines lines;
    std::vector<std::pair<int, QByteArray>> arrived;
    ReceiverPorts ports(lines, [&](int port, const QByteArray& bytes) { arrived.emplace_back(port, bytes); });
    ports.Choose(-2);
    EXPECT_FALSE(ports.IsOpen(3));
    lines.Plug(3);
    lines.Plug(9);  // beyond the ports that Auto tries
    EXPECT_TRUE(QTest::qWaitFor([&] { return ports.IsOpen(3); }));
    EXPECT_FALSE(ports.IsOpen(9));
    lines[3].Arrive("x");
    EXPECT_EQ(arrived, (std::vector<std::pair<int, QByteArray>>{{3, "x"}}));

    // The choice is withdrawn before the ports are closed, because a port still chosen would be
    // opened again by the timer.
    ports.Choose(-1);
    ports.CloseAll();
    QTest::qWait(250);  // the keep-open timer would have opened it again meanwhile
    EXPECT_FALSE(ports.IsOpen(3));

    ports.Choose(9);
    EXPECT_FALSE(ports.IsOpen(9));  // the table holds the first eight
    ports.Choose(3);
    EXPECT_TRUE(ports.IsOpen(3));
    EXPECT_FALSE(ports.IsOpen(1));
}
