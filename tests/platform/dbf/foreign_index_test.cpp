/*
 * Runs the engine on a small index written byte by byte, to see that it is read unchanged, kept up
 * to date or rebuilt as needed. The constructor lets the engine make the table and lays the index
 * beside it. A test may alter the bytes first and then calls Open, which builds a file system from
 * them.
 */
#include "platform/dbf/memory_file_system.h"
#include "platform/dbf/table_fixture.h"

namespace dbf {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

/// An index put together by hand, with what other programs write and we do not: no seal, a list of tags padded with
/// zeros, two-byte leaf entries, and a key that shares the padding of the one before it.
class ForeignIndexTest : public testing::Test {
protected:
    static constexpr std::size_t kTagAt = 1536;

    ForeignIndexTest() {
        MemoryFileSystem files;
        Table table = Table::Create("t.dbf", {{"name", FieldType::Character, 5}}, {}, {.Files = &files});
        for (const char* name : {"Bo", "Al", "Al B"})
            (void)table.Append(table.NewRecord().SetText(0, name));
        contents_["t.dbf"] = files.Now().at("t.dbf");
        // Clears the header bytes that foreign::DataFile leaves zero as well.
        contents_["t.dbf"].replace(16, 12, 12, '\0');

        index_.assign(3072, '\0');
        Put(0, "\x00\x04\x00\x00\xFF\xFF\xFF\xFF\0\0\0\0\x0A\x00\xE0\x01"s);
        Put(1024,
            "\x03\x00\x01\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xDB\x01\xFF\xFF\0\0\x0F\x0F\x10\x04\x04\x03\x00\x06\x00"s);
        // The ten key bytes end with the page at 1535, so they start at 1526 and the six zeros
        // after the name belong to the key.
        Put(1526, "NAME");
        Put(kTagAt, "\x00\x0A\x00\x00\0\0\0\0\0\0\0\0\x05\x00\x60\x01"s);
        Put(kTagAt + 512, "name");
        Put(2560, "\x07\x00\x03\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xDD\x01\xFF\x03\0\0\x07\x07\x0A\x03\x03\x02"s);
        // Each entry has three bits of padding, three of shared length and ten of row number.
        // 0x6002 is row 2 with three blanks left out; 0x2C03 is row 3, which shares "Al " and
        // leaves out one blank.
        Put(2584, "\x02\x60\x03\x2C\x01\x60");
        // Read from the back: "Al", then the "B" that row 3 adds, then "Bo".
        Put(3067, "BoBAl");
    }

    void Put(std::size_t offset, const std::string& bytes) { index_.replace(offset, bytes.size(), bytes); }

    Table Open() { return Table::Open("t.dbf", {.Files = &files_.emplace(contents_)}); }

    MemoryFileSystem::Contents contents_;
    // Refers into contents_, so it must be declared after it.
    std::string& index_ = contents_["t.cdx"];
    std::optional<MemoryFileSystem> files_;
};

TEST_F(ForeignIndexTest, IsReadAsItIsAndKeptUpToDate) {
    Table table = Open();
    EXPECT_THAT(Numbers(table.Rows("name")), ElementsAre(2, 3, 1));
    EXPECT_TRUE(files_->Now() == contents_);
    ASSERT_DONE(table.Append(table.NewRecord().SetText(0, "Amy")));
    EXPECT_TRUE(Table::Open("t.dbf", {.Files = &*files_}).Verify());
    EXPECT_EQ(table.IndexRepairs(), 0);
}

TEST_F(ForeignIndexTest, IsRebuiltWhenItLacksTheNewestRow) {
    // Adds a row before the end mark and raises the row count by hand, while the index still knows
    // three rows.
    contents_["t.dbf"].insert(contents_["t.dbf"].size() - 1, " Abe  ")[4] = 4;
    EXPECT_THAT(Numbers(Open().Rows("name")), ElementsAre(4, 2, 3, 1));
}

TEST_F(ForeignIndexTest, ADescendingTagIsWalkedFromItsEnd) {
    // Marks the tag as descending but leaves the tree ascending, so the rows come out backwards,
    // equal prefixes included.
    Put(kTagAt + 502, "\x01");
    Table table = Open();
    EXPECT_THAT(Numbers(table.Matching("name", "Al")), ElementsAre(3, 2));
    table.Reindex();
    EXPECT_THAT(Numbers(table.Rows("name")), ElementsAre(1, 3, 2));
}

TEST_F(ForeignIndexTest, ATagWeCannotEvaluateIsReadButNeverLeftStale) {
    Put(kTagAt + 512, "PROPER(name)");
    Table table = Open();
    EXPECT_THAT(Numbers(table.Matching("name", "Al")), ElementsAre(2, 3));
    // Reading needs just the stored keys, but a new row needs a key computed from the expression.
    // Refusing the row keeps the index in step with the table.
    EXPECT_FAILS(table.Append(table.NewRecord()), Unsupported);
    table.Reindex({{"NAME", "name"}});
    ASSERT_DONE(table.Append(table.NewRecord()));
}

}  // namespace
}  // namespace dbf
