#include "platform/dbf/engine/pack_history.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dbf {
namespace {

TEST(RowNumbersTest, AnswersAlikeFromMemoryAndFromBlocksInTheFile) {
    // Every third row and a long stretch, in blocks of three: most of them wait in the file.
    std::vector<RecordNumber> expected;
    for (RecordNumber number = 2; number < 60; number += 3)
        expected.push_back(number);
    for (RecordNumber number = 61; number < 75; ++number)
        expected.push_back(number);
    for (const std::size_t block : {std::size_t(3), RowNumbers::kBlock}) {
        SCOPED_TRACE(block);
        RowNumbers numbers(NativeFileSystem(), block);
        EXPECT_TRUE(numbers.Empty());
        EXPECT_EQ(numbers.CountUpTo(100), 0u);
        for (const RecordNumber number : expected)
            numbers.Add(number);
        EXPECT_FALSE(numbers.Empty());
        // Back and forth, so that blocks are read again after others.
        for (const RecordNumber number : {80, 1, 74, 2, 3, 47, 48, 59, 60, 61, 5, 73}) {
            SCOPED_TRACE(number);
            EXPECT_EQ(numbers.Contains(number), std::ranges::binary_search(expected, number));
            EXPECT_EQ(numbers.CountUpTo(number),
                      static_cast<std::size_t>(std::ranges::upper_bound(expected, number) - expected.begin()));
        }
    }
}

}  // namespace
}  // namespace dbf
