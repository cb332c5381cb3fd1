/*
 * Checks that record keys are padded to seven characters, with a minus sign counting as one and
 * larger numbers growing beyond seven.
 */
#include "database/ids.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordKeyTest, KeysHaveSevenDigitsAndReadBack) {
    const std::pair<int, const char16_t*> cases[] = {{0, u"0000000"},         {7, u"0000007"},
                                                     {20017, u"0020017"},     {9999999, u"9999999"},
                                                     {12345678, u"12345678"}, {-5, u"-000005"}};
    for (const auto& [number, key] : cases) {
        EXPECT_EQ(FormatRecordKey(number), QString::fromUtf16(key)) << number;
        // Negative numbers are formatted but not read back here.
        if (number >= 0) {
            EXPECT_EQ(ParseRecordKey(FormatRecordKey(number)), number);
        }
    }
}

}  // namespace
