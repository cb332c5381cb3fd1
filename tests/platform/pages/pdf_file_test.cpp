/*
 * Checks the two low-level parts of PDF writing, numbers and packed streams, against independent
 * references. Numbers of ordinary size are compared with what std::to_chars makes of the same
 * double, huge and non-finite ones with fixed texts, and packed data is unpacked again by zlib.
 */
#include "platform/pages/pdf_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace {

/// Three decimals rounded from the exact value, without zeros at the end, as the standard library writes them.
QByteArray ExactNumber(double value) {
    // A negative value this small would come out as "-0.000" and be trimmed to "-0", so it is made
    // a plain zero first.
    if (std::abs(value) < 0.0005)
        value = 0;
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    QByteArray number(text, end - text);
    // The three decimals are still there, so the loop stops at the point at the latest: 720.000
    // becomes "720." and then "720", keeping its own zero.
    while (number.endsWith('0'))
        number.chop(1);
    if (number.endsWith('.'))
        number.chop(1);
    return number;
}

QByteArray Written(double value) {
    QByteArray out;
    AppendNumber(out, value);
    return out;
}

}  // namespace

TEST(PdfFile, NumbersAreWrittenAsTheirExactValueRounds) {
    // A decimal like 1.0005 has no exact double and lies a hair off the half, which decides its
    // rounding. 0.0625 is stored exactly and is a true tie between 0.062 and 0.063.
    for (const double value :
         {0.0,       -0.0,    1.0,   -1.0, 0.5,  0.0005, -0.0005, 0.0004999, 0.00050001, 1.0005,  2.0005,
          2.4995,    -2.4995, 0.001, 0.01, 0.1,  0.125,  0.0625,  1.0 / 3,   -2.0 / 3,   123.456, 999.9995,
          -999.9995, 5e11,    -5e11, 1e12, 3e15, 720.0,  11088.0, 0.05,      12.3456789}) {
        EXPECT_EQ(Written(value), ExactNumber(value)) << value;
    }
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> twips(-20000, 20000);
    std::uniform_int_distribution<int> whole(-20000, 20000);
    std::uniform_int_distribution<int> step(0, 3);
    for (int round = 0; round < 200'000; ++round) {
        const double anywhere = twips(random);
        // Sums of glyph advances, and values a hair from the halves between thousandths.
        const double sixtyFourths = whole(random) / 64.0;
        // The step of 0 to 3 shifts the half by -1.5e-15 to 1.5e-15, so values fall on both sides
        // of it.
        const double nearHalf = (whole(random) + 0.5) / 1000 + (step(random) - 1.5) * 1e-15;
        for (const double value : {anywhere, sixtyFourths, nearHalf})
            ASSERT_EQ(Written(value), ExactNumber(value)) << value;
    }
}

TEST(PdfFile, HugeNumbersAreWrittenInFullUpToTheLargestRealReadersTake) {
    // This is the largest float in full, as PDF numbers have no exponent form. Larger values and
    // the infinities are held to it with their sign, and NaN becomes 0.
    const QByteArray largest = "340282346638528859811704183484516925440";
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double Value;
        QByteArray Written;
    } cases[] = {
        {1e27, "1000000000000000013287555072"},
        {1e28, "9999999999999999583119736832"},
        {-1e28, "-9999999999999999583119736832"},
        {1.5e30, "1499999999999999889089448902656"},
        {1e35, "99999999999999996863366107917975552"},
        {double(std::numeric_limits<float>::max()), largest},
        {1e39, largest},
        {-1e300, '-' + largest},
        {infinity, largest},
        {-infinity, '-' + largest},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Written(value), expected) << value;
        QByteArray several;
        AppendNumbers(several, {value, value, 1.5}, "cm");
        EXPECT_EQ(several, expected + ' ' + expected + " 1.5 cm\n") << value;
    }
}

TEST(PdfFile, PackedStreamsInflateToWhatWasPacked) {
    std::mt19937 random(3);
    QByteArray large;
    for (int line = 0; line < 100'000; ++line)
        large +=
            "1 0 0 -1 " + QByteArray::number(random() % 12240) + ' ' + QByteArray::number(random() % 15840) + " Tm\n";
    for (const QByteArray& data : {QByteArray(), QByteArray("q"), large}) {
        const QByteArray packed = Compressed(data);
        // The spare byte gives empty data a real buffer and lets a stream that unpacks to one byte
        // too many show up in the size.
        QByteArray unpacked(data.size() + 1, Qt::Uninitialized);
        uLongf size = uLongf(unpacked.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                             reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())),
                  Z_OK);
        EXPECT_EQ(unpacked.left(qsizetype(size)), data);
        // For the large data this asks for less than half the size; the 16 leaves room for the
        // zlib header and checksum around empty or tiny data.
        EXPECT_LT(packed.size(), data.size() / 2 + 16);
    }
}
