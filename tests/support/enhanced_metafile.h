#pragma once

#include <QByteArray>

#include <initializer_list>

/// An enhanced metafile one inch wide and half an inch high: a red rectangle with a white margin all round.
inline QByteArray EnhancedMetafile() {
    QByteArray bytes;
    const auto put = [&](std::initializer_list<qint32> values) {
        for (const qint32 value : values)
            bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    constexpr qint32 kHeader = 1, kBrush = 39, kSelect = 37, kRectangle = 43, kEnd = 14;
    constexpr qint32 kHeaderSize = 88, kSize = kHeaderSize + 24 + 12 + 24 + 20;
    // Device of 1000 pixels to 254 mm; bounds in pixels, frame in hundredths of a millimetre.
    put({kHeader, kHeaderSize, 0, 0, 100, 50, 0, 0, 2540, 1270, 0x464D4520, 0x10000, kSize, 5});
    put({2, 0, 0, 0, 1000, 1000, 254, 254});
    put({kBrush, 24, 1, 0, 0x0000FF, 0});
    put({kSelect, 12, 1});
    put({kRectangle, 24, 10, 5, 90, 45});
    put({kEnd, 20, 0, 16, 20});
    return bytes;
}
