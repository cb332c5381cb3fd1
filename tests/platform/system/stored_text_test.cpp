/*
 * Checks the conversion between Windows-1252 and Unicode, and the lenient reading of a number at
 * the start of a text. The conversion is compared with Qt's own decoder and must lose no byte.
 */
#include <gtest/gtest.h>

#include <QStringDecoder>

#include "platform/system/numbers.h"
#include "platform/system/text_encoding.h"

namespace {

TEST(Windows1252, EveryByteRoundTripsAndAgreesWithQt) {
    QByteArray bytes;
    // An int counter, since one of a single byte could not reach 256.
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    EXPECT_EQ(FromWindows1252(bytes), QString(QStringDecoder("windows-1252")(bytes)));
    EXPECT_EQ(ToWindows1252(FromWindows1252(bytes)), bytes);
}

TEST(Windows1252, NamesEachCharacterThatDoesNotFitOnce) {
    // Both é and € have a place in Windows-1252. The second π is not named again, and the emoji,
    // two UTF-16 units, comes out whole.
    EXPECT_EQ(CharactersOutsideWindows1252(u"é€ π≤π 😀"), u"π≤😀"_qs);
}

TEST(Numbers, LeadingIntegerStopsAtTheFirstStrangerAndRoundsHalvesToEven) {
    // An exponent counts only with digits after it: "1e2x" gives 100 but "7eA" gives 7. Halves go
    // to the even neighbour, and 1e30 is held at the largest int.
    const std::pair<QStringView, int> cases[] = {{u"75%", 75},
                                                 {u"  0000998", 998},
                                                 {u"-5678*6", -5678},
                                                 {u"+3", 3},
                                                 {u"2.5", 2},
                                                 {u"3.5", 4},
                                                 {u"", 0},
                                                 {u"x1", 0},
                                                 {u"nan", 0},
                                                 {u"1e2x", 100},
                                                 {u"7eA", 7},
                                                 {u"1,000", 1},
                                                 {u"1e30", 2147483647}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LeadingInteger(text), value) << text.toString().toStdString();
}

}  // namespace
