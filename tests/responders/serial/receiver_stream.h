#pragma once

#include <QByteArray>

#include <vector>

#include "responders/serial/clicker_packet.h"

/// What a clicker receiver sends when a class of 49 presses: one packet for each remote with noise between, part of
/// which looks like the start of a packet.
struct ClassStream {
    static constexpr quint32 kFirstId = 5001;
    static constexpr int kRemotes = 49;

    struct Press {
        int Keypad;
        int Button;
        qsizetype End;  ///< Where its packet ends in the stream.
    };

    QByteArray Bytes;
    std::vector<Press> Presses;

    ClassStream() {
        static const QByteArray noise("\xC5\x00\x13", 3);
        for (int keypad = 1; keypad <= kRemotes; ++keypad) {
            const int button = keypad % 12;
            Bytes += ClickerPacket::Encode(kFirstId + keypad - 1, button, keypad);
            Presses.push_back({keypad, button, Bytes.size()});
            Bytes += noise.first(keypad % 4);
        }
    }

    /// Cut so that every packet is split `offset` bytes in, measured from its own start.
    [[nodiscard]] std::vector<QByteArray> SplitInside(int offset) const {
        std::vector<QByteArray> pieces;
        qsizetype from = 0;
        for (const Press& press : Presses) {
            const qsizetype cut = press.End - ClickerPacket::kSize + offset;
            if (cut > from) {
                pieces.push_back(Bytes.mid(from, cut - from));
                from = cut;
            }
        }
        pieces.push_back(Bytes.mid(from));
        return pieces;
    }
};
