/*
 * Sorts the keys of one table once in memory and once through runs on the disk, and expects the
 * same sequence from both. For each sample tag, two sorted readers are built from the same rule
 * and rows, and each is drained by asking for the next entry until none is left.
 */
#include "platform/dbf/index/tag.h"
#include "platform/dbf/table_fixture.h"

namespace dbf {
namespace {

using SortedEntriesTest = TableFixture;

std::vector<std::string> AllOf(SortedEntries& entries) {
    std::vector<std::string> all;
    while (const auto entry = entries.Next())
        all.emplace_back(*entry);
    return all;
}

TEST_F(SortedEntriesTest, RunsOnTheDiskGiveWhatOneSortInMemoryGives) {
    CreateSample(In("t.dbf"), 700);
    CachedFile file(In("t.dbf"));
    file.Attach(In("t.dbf"), NativeFileSystem().Open(In("t.dbf"), OpenMode::Read));
    file.Reset();
    DataFile rows(file);
    rows.Load(false);
    for (const TagDefinition& definition : kSampleTags) {
        SCOPED_TRACE(definition.Name);
        const TagRule rule = *TagRule::Define(definition, *rows.Fields());
        SortedEntries inMemory(rule, rows);
        // A budget of a few entries makes hundreds of runs.
        SortedEntries inRuns(rule, rows, 3 * (rule.Key->KeyLength() + 4));
        const std::vector<std::string> expected = AllOf(inMemory);
        EXPECT_TRUE(std::ranges::is_sorted(expected));
        // A tag that lists the first row of a key drops repeated keys, so it gives fewer than 700
        // entries; other tags keep one entry for each row.
        EXPECT_TRUE(definition.Unique == Uniqueness::FirstOnly ? expected.size() < 700 : expected.size() == 700);
        EXPECT_TRUE(AllOf(inRuns) == expected);
    }
}

}  // namespace
}  // namespace dbf
