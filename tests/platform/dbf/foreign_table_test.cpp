/*
 * Opens tables made by the builders in namespace foreign and goes on working with them. The first
 * test varies version, file ending and memo block size, and checks old and new memos after a pack.
 * The fixture after it pairs one fixed table of three rows with a different index each time. Its
 * tests seek in the index as it stands, append to it, or expect it to be rebuilt or replaced.
 * Table and index must agree on row numbers and key values, so a change to the rows affects the
 * keys written out below.
 */
#include "platform/dbf/foreign_files.h"
#include "platform/dbf/memory_file_system.h"
#include "platform/dbf/table_fixture.h"

namespace dbf {
namespace {

using namespace std::string_literals;
using foreign::Big;
using foreign::Little;
using testing::ElementsAre;

TEST(ForeignTableTest, EveryKindOfHeaderEndingAndMemoBlockIsReadAndAddedTo) {
    for (const char version : {foreign::kFoxPro2, foreign::kVisual}) {
        // The rows may be followed by an end mark, by nothing, by a mark and junk, or by zeros, so
        // the new row has to go where the row count says and not at the end of the file.
        for (const std::string& ending : {"\x1A"s, ""s, "\x1A"s + std::string(40, 'x'), std::string(40, '\0')}) {
            for (const int blockSize : {1, 33, 64, 512, 2048}) {
                SCOPED_TRACE(testing::PrintToString(std::tuple(version, ending, blockSize)));
                const int block = foreign::FirstMemoBlock(blockSize);
                // A kVisual table points to a memo with four binary bytes, the other with ten
                // digits. Adding ten thousand million and dropping the leading 1 keeps the zeros:
                // block 512 becomes 0000000512.
                const std::string pointer =
                    version == foreign::kVisual ? Little(block, 4) : std::to_string(10'000'000'000 + block).substr(1);
                // A field name ends at its first zero, whatever follows it. The string suffix is
                // needed to get the zero and the junk into the name at all.
                const std::vector<foreign::Field> fields = {{"Name\0junk"s, 'C', 5},
                                                            {"NOTE", 'M', char(pointer.size())}};
                const std::string noMemo(pointer.size(), '\0');
                MemoryFileSystem files(MemoryFileSystem::Contents{
                    {"t.dbf", foreign::DataFile(version, fields, {"*Bo   " + noMemo, " Al\0\0\0"s + pointer}, ending)},
                    {"t.fpt", foreign::MemoFile(blockSize, "old memo")}});

                Table table = Table::Open("t.dbf", {.Files = &files});
                ASSERT_DONE(table.Append(table.NewRecord().SetText("note", "new memo")));
                EXPECT_EQ(table.Read(1).Text("note"), "");
                EXPECT_EQ(table.Read(2).Text("name"), "Al");
                // Removes the deleted row 1, so the old memo moves to row 1 and the new one to row
                // 2.
                table.Pack();

                const Table reopened = Table::Open("t.dbf", {.Files = &files});
                EXPECT_EQ(reopened.Read(1).Text("note"), "old memo");
                EXPECT_EQ(reopened.Read(2).Text("note"), "new memo");
            }
        }
    }
}

/// Three rows. The name and the mark may be null, and in the second row the mark is.
class ForeignTagTest : public testing::Test {
protected:
    Table Open(const foreign::Tag& tag, std::vector<TagDefinition> fallback = {}) {
        const std::vector<foreign::Field> fields = {{"NAME", 'C', 4, foreign::kNullable},
                                                    {"MARK", 'N', 3, foreign::kNullable},
                                                    {"ID", 'I', 4},
                                                    {"DAY", 'D', 8},
                                                    {"_NullFlags", '0', 1, 5}};
        // The last byte has one bit for each field that can be null, in field order: NAME is 1 and
        // MARK is 2. The second row has 2 there, so its mark is null and not just blank.
        const std::vector<std::string> rows = {" Bo    2" + Little(256, 4) + "20000101\0"s,
                                               " Al     " + Little(-1, 4) + "        \2",
                                               " Al   -1" + Little(7, 4) + "19700101\0"s};
        contents_ = {{"t.dbf", foreign::DataFile(foreign::kVisual, fields, rows)},
                     {"t.cdx", foreign::IndexFile("KEY", tag)}};
        // Replaces the file system of an earlier call, so a table opened before must not be used
        // any more.
        return Table::Open("t.dbf", {.FallbackTags = std::move(fallback), .Files = &files_.emplace(contents_)});
    }

    const std::vector<foreign::Entry> byName_ = {{"Al  ", 2}, {"Al  ", 3}, {"Bo  ", 1}};
    MemoryFileSystem::Contents contents_;
    std::optional<MemoryFileSystem> files_;
};

TEST_F(ForeignTagTest, TagsAreSoughtAsTheyAreAndKeptUpToDate) {
    const auto number = [](std::uint64_t bits) { return Big(bits, 8); };
    // Keys compare as plain bytes. Integers therefore have their sign bit flipped, which turns 256
    // into 0x80000100 and -1 into 0x7FFFFFFF. Other numbers are doubles, with the sign bit flipped
    // if positive and all bits if negative: 2 becomes 0xC000000000000000 and -1 becomes
    // 0x400FFFFFFFFFFFFF. The null mark and the blank day have the key of zero. The tag with
    // option 1 holds each key once and so leaves out row 3, whose name repeats that of row 2.
    const struct {
        foreign::Tag Tag;
        const char* Sought;
        RecordNumber Found;
    } cases[] = {
        {{"Name", byName_, ' ', 0, 10, 3}, "Bo", 1},
        {{"pupils.name", byName_, ' ', 0, 24, 4}, "Al", 2},
        {{"Pupils->NAME", byName_, ' ', 0, 32, 8}, "Al", 2},
        {{"name", {{"Al  ", 2}, {"Bo  ", 1}}, ' ', 1}, "Al", 2},
        {{"upper( a.name ) + Str( a->mark, 2 )", {{"AL   0", 2}, {"AL  -1", 3}, {"BO   2", 1}}}, "AL  -", 3},
        {{"id", {{Big(0x7FFFFFFF, 4), 2}, {Big(0x80000007, 4), 3}, {Big(0x80000100, 4), 1}}, '\0', 4}, "256", 1},
        {{"mark", {{number(0x400FFFFFFFFFFFFF), 3}, {number(1ull << 63), 2}, {number(3ull << 62), 1}}, '\0'}, "-1", 3},
        {{"day", {{number(1ull << 63), 2}, {number(0xC1429EC600000000), 3}, {number(0xC142B42C80000000), 1}}, '\0'},
         "20000101",
         1},
    };
    for (const auto& [tag, sought, found] : cases) {
        SCOPED_TRACE(tag.Expression);
        Table table = Open(tag);
        Cursor cursor = table.NewCursor("key");
        EXPECT_TRUE(cursor.Seek(sought));
        EXPECT_EQ(cursor.Number(), found);
        EXPECT_TRUE(table.Verify());
        // Checked before the appends: opening, seeking and verifying must not write to a foreign
        // index.
        EXPECT_TRUE(files_->Now() == contents_);

        // The 200 new keys have to go into the foreign tree itself, whatever its entry widths,
        // because the repair count must stay 0.
        for (int id = 1000; id < 1200; ++id)
            ASSERT_DONE(table.Append(table.NewRecord().SetInteger("name", id).SetInteger("id", id)));
        EXPECT_TRUE(Table::Open("t.dbf", {.Files = &*files_}).Verify());
        EXPECT_EQ(table.IndexRepairs(), 0);
    }
}

TEST_F(ForeignTagTest, AnIndexOfMoreOrFewerRowsIsRebuilt) {
    // The index lists a row 4 that the table does not have.
    EXPECT_THAT(Numbers(Open({"name", {{"Al  ", 2}, {"Al  ", 3}, {"Al  ", 4}, {"Bo  ", 1}}}).Rows("key")),
                ElementsAre(2, 3, 1));
    // Row 3 is missing although no other row has its id of 7, so keeping each key once does not
    // explain the gap.
    const foreign::Tag unique = {"id", {{Big(0x7FFFFFFF, 4), 2}, {Big(0x80000100, 4), 1}}, '\0', 1};
    EXPECT_THAT(Numbers(Open(unique).Rows("key")), ElementsAre(2, 3, 1));
}

TEST_F(ForeignTagTest, KeysThatCanBeNullAreSoughtByValue) {
    const Table table =
        Open({"mark",
              {{std::string(9, '\0'), 2}, {"\x80" + Big(0x400FFFFFFFFFFFFF, 8), 3}, {"\x80" + Big(3ull << 62, 8), 1}},
              '\0'});
    EXPECT_THAT(Numbers(table.Rows("key")), ElementsAre(2, 3, 1));
    EXPECT_THAT(Numbers(table.Matching("key", "2")), ElementsAre(1));
}

TEST_F(ForeignTagTest, FallbackTagsReplaceThoseThatCannotBeKept) {
    // The first tag has option 8 and lacks row 2, the second orders its keys by a collation
    // instead of by their characters, and the third has an expression that cannot be computed for
    // new rows. The last one could still be read, but the caller's definition takes its place too.
    const foreign::Tag tags[] = {
        {"name", {{"Al  ", 3}, {"Bo  ", 1}}, ' ', 8},
        {"name", {{"`m\0\0"s, 2}, {"`m\0\0"s, 3}, {"ar\0\0"s, 1}}, '\0', 0, 16, 4, "GENERAL"},
        {"PROPER(name)", byName_},
    };
    for (const foreign::Tag& tag : tags) {
        Table table = Open(tag, {{"KEY", "name"}});
        ASSERT_DONE(table.Append(table.NewRecord().SetText("name", "Al")));
        EXPECT_THAT(Numbers(table.Matching("key", "Al")), ElementsAre(2, 3, 4));
    }
}

TEST_F(ForeignTagTest, AFieldThatIsSetIsNoLongerNull) {
    Table table = Open({"name", byName_});
    Record row = table.Read(2);
    ASSERT_DONE(table.Update(row.SetText("name", "Amy")));
    // Setting the name leaves the mark's bit alone; setting the mark clears it.
    EXPECT_EQ(table.Read(2).Raw("_NullFlags"), "\2");
    ASSERT_DONE(table.Update(row.SetInteger("mark", 5)));
    // The suffix keeps the zero byte, as a plain literal would compare as an empty string.
    EXPECT_EQ(table.Read(2).Raw("_NullFlags"), "\0"s);
}

}  // namespace
}  // namespace dbf
