/*
 * Recognises a packet at the front of some bytes, and builds one. A failed test returns the
 * default result, Skip, which lets the caller drop one byte and try again until it meets a packet.
 */
#include "responders/serial/clicker_packet.h"

namespace {

// A plain char may be negative, and its sign would spill into the higher bytes of the ID.
quint8 Byte(QByteArrayView bytes, int index) {
    return static_cast<quint8>(bytes[index]);
}

}  // namespace

ClickerPacket::Result ClickerPacket::Inspect(QByteArrayView bytes) {
    if (bytes.size() < kSize || bytes[0] != kStart || bytes[8] != kMarker)
        return {};
    quint8 sum = 0;
    for (int i = 0; i < kSize; ++i)
        sum = static_cast<quint8>(sum + Byte(bytes, i));
    if (sum != 0)
        return {};
    const quint32 id = quint32(Byte(bytes, 1)) << 24 | quint32(Byte(bytes, 2)) << 16 | quint32(Byte(bytes, 3)) << 8 |
                       quint32(Byte(bytes, 4));
    return {Inspection::Packet, id, Byte(bytes, 5)};
}

QByteArray ClickerPacket::Encode(quint32 remoteId, int button, int counter) {
    QByteArray bytes(kSize, '\0');
    bytes[0] = kStart;
    bytes[1] = char(remoteId >> 24);
    bytes[2] = char(remoteId >> 16);
    bytes[3] = char(remoteId >> 8);
    bytes[4] = char(remoteId);
    bytes[5] = char(button);
    bytes[6] = char(counter);
    bytes[7] = 0;
    bytes[8] = kMarker;
    quint8 sum = 0;
    for (int i = 0; i < kSize - 1; ++i)
        sum = static_cast<quint8>(sum + static_cast<quint8>(bytes[i]));
    // For ID 1, button 2 and counter 0 the nine bytes sum to 0x24 modulo 256, so the check byte is
    // 0xDC.
    bytes[9] = char(quint8(0x100 - sum));
    return bytes;
}
