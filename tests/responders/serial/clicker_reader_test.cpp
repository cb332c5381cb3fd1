/*
 * Checks how ten-byte clicker packets are encoded, inspected and turned into presses. The fixture
 * ties a reader and a recording screen to one hub, so a press goes from reader through hub to
 * screen. The tests feed the reader a buffer, a decoded press or a single chunk, then compare what
 * the screen took as pairs of keypad and key number.
 */
#include "responders/serial/clicker_reader.h"

#include <gmock/gmock.h>

#include <QTest>

#include "responders/serial/clicker_packet.h"
#include "support/press_recorder.h"

namespace {

constexpr qint64 kTeacher = 777;

struct Fixture {
    ResponderHub Hub{[] { return 42u; }};
    PressRecorder Screen{Hub};
    ClickerReader Reader{Hub, kTeacher};

    std::vector<std::pair<int, int>> Delivered() {
        // The hub has to hand its presses on before Taken is read. The exchange empties the list,
        // so each call returns only the presses since the last one.
        EXPECT_TRUE(HandedOn(Hub));
        std::vector<std::pair<int, int>> result;
        for (const AnswerPress& press : std::exchange(Screen.Taken, {}))
            result.emplace_back(press.Keypad, static_cast<int>(press.Key));
        return result;
    }
};

}  // namespace

TEST(ClickerPacket, ChecksStartMarkerAndSum) {
    const QByteArray packet = ClickerPacket::Encode(0x01020304, 7, 9);
    const ClickerPacket::Result good = ClickerPacket::Inspect(packet);
    EXPECT_EQ(good.Outcome, ClickerPacket::Inspection::Packet);
    EXPECT_EQ(good.RemoteId, 0x01020304u);
    EXPECT_EQ(good.Button, 7);
    for (int i = 0; i < ClickerPacket::kSize; ++i) {
        QByteArray damaged = packet;
        // Flips one bit in each byte in turn, so damage at any position must make the packet
        // unreadable.
        damaged[i] = char(damaged[i] ^ 0x10);
        EXPECT_EQ(ClickerPacket::Inspect(damaged).Outcome, ClickerPacket::Inspection::Skip) << "byte " << i;
    }
    EXPECT_EQ(ClickerPacket::Inspect(packet.first(9)).Outcome, ClickerPacket::Inspection::Skip);
}

TEST(ClickerReader, TakesOnePacketOrOneStrayByteFromTheFront) {
    Fixture f;
    ClickerMap map;
    map[3] = u"1003"_qs;
    map[4] = u"1004"_qs;
    f.Reader.MapRemotes(map);
    // 25 bytes: the calls take 10, 10 and then nothing, leaving 15, 5 and 5.
    QByteArray buffer = ClickerPacket::Encode(1003, 1) + ClickerPacket::Encode(1004, 2) + "\x01\x02\x03\x04\x05";
    f.Reader.ProcessBuffer(buffer);
    EXPECT_EQ(buffer.size(), 15);
    f.Reader.ProcessBuffer(buffer);
    EXPECT_EQ(buffer.size(), 5);
    f.Reader.ProcessBuffer(buffer);
    EXPECT_EQ(buffer.size(), 5);  // fewer than a packet
    EXPECT_EQ(f.Delivered(), (std::vector<std::pair<int, int>>{{3, 321}, {4, 322}}));

    // The first call drops only the stray byte, 11 to 10, so the packet behind it survives for the
    // second.
    buffer = "\x07" + ClickerPacket::Encode(1003, 10);
    f.Reader.ProcessBuffer(buffer);
    EXPECT_EQ(buffer.size(), 10);
    f.Reader.ProcessBuffer(buffer);
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(f.Delivered(), (std::vector<std::pair<int, int>>{{3, 382}}));
}

TEST(ClickerReader, FindsTheKeypadOfARemote) {
    Fixture f;
    f.Reader.PhysicalKeyPressed(1003, 1);  // no class mapped yet
    f.Reader.PhysicalKeyPressed(kTeacher, 2);
    EXPECT_EQ(f.Delivered(), (std::vector<std::pair<int, int>>{{0, 322}}));

    ClickerMap map;
    // The teacher's remote is also mapped to keypad 5, yet its press must still come out as keypad
    // 0.
    map[5] = QString::number(kTeacher);
    map[6] = u"2000"_qs;
    map[9] = u"2000"_qs;
    f.Reader.MapRemotes(map);
    f.Reader.PhysicalKeyPressed(kTeacher, 1);
    // Remote 2000 stands under 6 and 9, and the later entry wins. Button 12 has no key but is
    // still delivered, as key 0.
    f.Reader.PhysicalKeyPressed(2000, 12);
    f.Reader.PhysicalKeyPressed(3000, 1);
    EXPECT_EQ(f.Delivered(), (std::vector<std::pair<int, int>>{{0, 321}, {9, 0}}));

    bool shown = true;
    f.Reader.OnScreenRemoteShown = [&] { return shown; };
    f.Reader.PhysicalKeyPressed(48, 3);
    f.Reader.PhysicalKeyPressed(50, 3);
    EXPECT_EQ(f.Delivered(), (std::vector<std::pair<int, int>>{{48, 323}}));
    EXPECT_EQ(f.Screen.Taken.size(), 0u);

    // A press that setup takes is not delivered, but the reader still remembers its id.
    f.Reader.TakenBySetup = [] { return true; };
    f.Reader.PhysicalKeyPressed(kTeacher, 1);
    EXPECT_TRUE(f.Delivered().empty());
    EXPECT_EQ(f.Reader.LastId(), kTeacher);
}

TEST(ClickerReader, ASingleChunkIsCheckedWithoutBuffering) {
    Fixture f;
    EXPECT_FALSE(f.Reader.SingleInputValid("\x01\x02"));
    EXPECT_EQ(f.Reader.LastInput(), QString());
    EXPECT_TRUE(f.Reader.SingleInputValid(ClickerPacket::Encode(4321, 5)));
    EXPECT_EQ(f.Reader.LastInput(), u"VIZE Remote #: 4321\r\nCode: 5");
    // A chunk one byte short is refused and leaves the last id as it was.
    EXPECT_FALSE(f.Reader.SingleInputValid(ClickerPacket::Encode(1, 5).first(9)));
    EXPECT_EQ(f.Reader.LastId(), 4321);
    EXPECT_TRUE(f.Delivered().empty());
}
