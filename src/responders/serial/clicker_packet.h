#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// The clicker receiver's packet of ten bytes: a start byte 0xC5, the remote's ID in four bytes with the high byte
/// first, the button number, the remote's own counter, a byte of flags that nobody reads, 0x5C, and a check byte that
/// makes the sum of all ten bytes a multiple of 256.
struct ClickerPacket {
    static constexpr int kSize = 10;
    static constexpr char kStart = char(0xC5);
    static constexpr char kMarker = char(0x5C);

    /// 0: a packet starts at the front; 1: it does not, skip a byte. Other results are not given.
    enum class Inspection { Packet = 0, Skip = 1 };

    struct Result {
        Inspection Outcome = Inspection::Skip;
        quint32 RemoteId = 0;
        int Button = 0;
    };

    /// Looks at the first ten bytes only; fewer is no packet.
    [[nodiscard]] static Result Inspect(QByteArrayView bytes);

    /// The bytes a remote sends, for the on-screen remote's tests and the bench.
    [[nodiscard]] static QByteArray Encode(quint32 remoteId, int button, int counter = 0);
};
