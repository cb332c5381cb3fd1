/*
 * Damages the bytes of a sound table in memory and checks what the engine does on opening and
 * using it. The fixture builds the sound files once per test, along with an index that is one row
 * behind and the expected rows by name. Damage to rows or memos must end in an error, while damage
 * to the index must lead to a rebuild with the same rows. ExpectRebuilt holds the common checks
 * for the latter. The byte offsets below depend on the layout of the sample table.
 */
#include "platform/dbf/memory_file_system.h"
#include "platform/dbf/storage/bytes.h"
#include "platform/dbf/table_fixture.h"
#include "support/faulty_file_system.h"

namespace dbf {
namespace {

struct Damage {
    const char* Name;
    const char* File;
    void (*Apply)(std::string& bytes);
};

// A header of 32 bytes, six field descriptors of 32 and one closing byte put the first row at 225.
// These constants must change with the sample's fields, or the damage hits other bytes than
// intended.
constexpr std::size_t kRowsAt = 32 + 6 * 32 + 1;
constexpr std::size_t kRowLength = 93;
constexpr std::size_t kNameTagAt = 2048;

std::size_t NameRoot(const std::string& index) {
    return LoadLittle(&index[kNameTagAt], 4);
}

// Goes down the first child of each branch until a page has the leaf bit, 2. A branch entry starts
// after 12 bytes of page head and has the key and its row number, together 64 bytes, before the
// child's big-endian offset. Needs a sound index, since a cycle would keep it going forever.
std::size_t FirstNameLeaf(const std::string& index) {
    std::size_t page = NameRoot(index);
    while (!(index[page] & 2))
        page = LoadBig(&index[page + 12 + 64], 4);
    return page;
}

class DamageTest : public testing::Test {
protected:
    DamageTest() {
        MemoryFileSystem files;
        Table table = CreateSample("t.dbf", 299, {.Files = &files});
        // Copied before row 300 is appended, so it is a well-formed index that lacks the newest
        // row.
        olderIndex_ = files.Now().at("t.cdx");
        (void)table.Append(SampleRecord(table, 300));
        sound_ = files.Now();
        byName_ = AllRows(table, "name");
    }

    // Works on a copy, so that one case does not carry its damage into the next.
    MemoryFileSystem::Contents With(const Damage& damage) const {
        MemoryFileSystem::Contents contents = sound_;
        damage.Apply(contents.at(damage.File));
        return contents;
    }

    // The read-only pass comes first, and the comparison at the start of the second pass proves
    // that it wrote nothing. That is why both passes count a repair. The last opening gets no
    // fallback tags and counts none, so the read-write pass must have stored both the tree and its
    // tags.
    void ExpectRebuilt(const MemoryFileSystem::Contents& contents, const std::vector<TagDefinition>& fallback = {}) {
        MemoryFileSystem files(contents);
        for (const Access mode : {Access::ReadOnly, Access::ReadWrite}) {
            EXPECT_TRUE(files.Now() == contents);
            const Table table = Table::Open("t.dbf", {.Mode = mode, .FallbackTags = fallback, .Files = &files});
            EXPECT_TRUE(AllRows(table, "name") == byName_);
            EXPECT_EQ(table.IndexRepairs(), 1);
        }
        const Table repaired = Table::Open("t.dbf", {.Files = &files});
        EXPECT_TRUE(repaired.Verify());
        EXPECT_EQ(repaired.IndexRepairs(), 0);
        EXPECT_THAT(repaired.Tags(), testing::UnorderedElementsAreArray(kSampleTags));
    }

    MemoryFileSystem::Contents sound_;
    std::string olderIndex_;
    std::vector<std::string> byName_;
};

TEST_F(DamageTest, DamagedRowsAndMemosGiveAnErrorThatNamesTheFile) {
    // In t.dbf the row count is at byte 4, the header length at 8, the row length at 10 and the
    // first field's length at 32 + 16. In t.fpt the block size is at byte 6, and the first memo
    // starts at 512 with its length at 516.
    const Damage cases[] = {
        {"empty", "t.dbf", [](std::string& b) { b.clear(); }},
        {"cut in the fields", "t.dbf", [](std::string& b) { b.resize(100); }},
        {"cut in the rows", "t.dbf", [](std::string& b) { b.resize(b.size() - 50); }},
        {"no table", "t.dbf", [](std::string& b) { b[0] = 'P'; }},
        {"huge count", "t.dbf", [](std::string& b) { StoreLittle(&b[4], 4, 0xFFFFFFFF); }},
        {"low count", "t.dbf", [](std::string& b) { StoreLittle(&b[4], 4, 7); }},
        {"wild header length", "t.dbf", [](std::string& b) { StoreLittle(&b[8], 2, 3); }},
        {"no row length", "t.dbf", [](std::string& b) { StoreLittle(&b[10], 2, 0); }},
        {"wild field length", "t.dbf", [](std::string& b) { b[32 + 16] = '\xFF'; }},
        {"empty", "t.fpt", [](std::string& b) { b.clear(); }},
        {"cut", "t.fpt", [](std::string& b) { b.resize(b.size() / 2); }},
        {"no block size", "t.fpt", [](std::string& b) { StoreBig(&b[6], 2, 0); }},
        {"huge memo", "t.fpt", [](std::string& b) { StoreBig(&b[516], 4, 0xFFFFFFF0); }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.Name);
        MemoryFileSystem files(With(damage));
        try {
            // Opening alone need not notice the damage; reading the rows with their memos counts
            // as well.
            AllRows(Table::Open("t.dbf", {.Files = &files}));
            ADD_FAILURE() << "not noticed";
        } catch (const Error& error) {
            EXPECT_EQ(error.Kind(), ErrorKind::Damaged);
            EXPECT_THAT(error.what(), testing::StartsWith(damage.File));
        }
    }
}

TEST_F(DamageTest, AWildMemoPointerFailsOnlyThatMemo) {
    // The memo pointer is the last ten bytes of a row, here bytes 308 to 317 of the file.
    sound_["t.dbf"].replace(kRowsAt + kRowLength - 10, 10, "9999999999");
    MemoryFileSystem files(sound_);
    Table table = Table::Open("t.dbf", {.Files = &files});
    EXPECT_EQ(Numbers(table.Rows("name")).size(), 300u);
    EXPECT_FAILS(table.Read(1), Damaged);
    // A pack has to carry over the memos of the rows it keeps, so it fails until row 1 is deleted.
    // The deletion goes through a cursor because reading the row as a record fails.
    EXPECT_FAILS(table.Pack(), Damaged);
    Cursor first = table.NewCursor();
    first.Top();
    table.Delete(first);
    table.Pack();
    EXPECT_TRUE(table.Verify());
}

TEST_F(DamageTest, SalvageReadsEveryWholeRow) {
    // Overwrites the row count, header length and row length, bytes 4 to 11, and leaves 200 whole
    // rows and 40 bytes of another. The 200 rows expected below can therefore not come from the
    // header's count. The cut memo file still has the memo of row 2 but not that of row 199.
    sound_["t.dbf"].replace(4, 8, 8, '\xEE').resize(kRowsAt + 200 * kRowLength + 40);
    sound_["t.fpt"].resize(2000);
    MemoryFileSystem files(sound_);
    Table table = Table::Open("t.dbf", {.Mode = Access::Salvage, .Files = &files});
    EXPECT_EQ(table.RecordCount(), 200);
    EXPECT_EQ(Describe(table, table.Read(2)), Describe(table, SampleRecord(table, 2)));
    EXPECT_FAILS(table.Read(199), Damaged);
    EXPECT_FAILS(table.Pack(), AccessDenied);
}

TEST_F(DamageTest, ADamagedTreeIsRebuilt) {
    // In a page the entry count is at byte 2 and the right neighbour at 8. Leaf entries start at
    // 24 with the row number in their low bits, so flipping bit 0 names another row. Key text is
    // filled in from the end, so byte 511 is the last stored character of the first key. The wild
    // root is a multiple of 512, and thus looks like a page offset, but lies far beyond the file.
    const Damage cases[] = {
        {"cut", "t.cdx", [](std::string& b) { b.resize(NameRoot(b)); }},
        {"wild root", "t.cdx", [](std::string& b) { StoreLittle(&b[kNameTagAt], 4, 0x7FFFFE00); }},
        {"branch cycle", "t.cdx", [](std::string& b) { StoreBig(&b[NameRoot(b) + 12 + 64], 4, NameRoot(b)); }},
        {"leaf cycle", "t.cdx", [](std::string& b) { StoreLittle(&b[FirstNameLeaf(b) + 8], 4, FirstNameLeaf(b)); }},
        {"chain ends early", "t.cdx", [](std::string& b) { StoreLittle(&b[FirstNameLeaf(b) + 8], 4, 0xFFFFFFFF); }},
        {"huge count", "t.cdx", [](std::string& b) { StoreLittle(&b[FirstNameLeaf(b) + 2], 2, 0xFFFF); }},
        {"low count", "t.cdx", [](std::string& b) { StoreLittle(&b[FirstNameLeaf(b) + 2], 2, 5); }},
        {"no count", "t.cdx", [](std::string& b) { StoreLittle(&b[FirstNameLeaf(b) + 2], 2, 0); }},
        {"zeroed page", "t.cdx", [](std::string& b) { b.replace(FirstNameLeaf(b), 512, 512, '\0'); }},
        {"wrong row", "t.cdx", [](std::string& b) { b[FirstNameLeaf(b) + 24] ^= 1; }},
        {"wrong key", "t.cdx", [](std::string& b) { b[FirstNameLeaf(b) + 511] = '!'; }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.Name);
        ExpectRebuilt(With(damage));
    }
}

TEST_F(DamageTest, AStaleIndexIsRebuilt) {
    sound_["t.cdx"] = olderIndex_;
    ExpectRebuilt(sound_);
}

TEST_F(DamageTest, AnIndexThatCannotTellItsTagsNeedsTheCallers) {
    // The first four bytes of the index lead to the list of tags, and a tag's expression starts
    // 512 bytes after its header. With either unreadable, the index cannot say what to rebuild, so
    // opening fails unless the caller supplies the tags.
    const Damage cases[] = {
        {"cut", "t.cdx", [](std::string& b) { b.resize(700); }},
        {"garbled expression", "t.cdx", [](std::string& b) { b[kNameTagAt + 513] = '?'; }},
        {"garbled list", "t.cdx", [](std::string& b) { StoreLittle(&b[LoadLittle(&b[0], 4) + 2], 2, 2); }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.Name);
        MemoryFileSystem files(With(damage));
        EXPECT_FAILS(Table::Open("t.dbf", {.Files = &files}), Damaged);
        ExpectRebuilt(With(damage), kSampleTags);
    }
    sound_.erase("t.cdx");
    ExpectRebuilt(sound_, kSampleTags);
}

TEST_F(DamageTest, DamageMetInTheMiddleOfABatchLosesNothing) {
    // The page head is zeroed too, so the page no longer says that it is a leaf.
    sound_["t.cdx"].replace(FirstNameLeaf(sound_["t.cdx"]), 512, 512, '\0');
    MemoryFileSystem files(sound_);
    Table table = Table::Open("t.dbf", {.Files = &files});
    Batch batch = table.BeginBatch();
    ASSERT_DONE(table.Append(SampleRecord(table, 301).SetText("name", "Zed")));
    ASSERT_DONE(table.Append(SampleRecord(table, 302).SetText("name", "Abe")));
    batch.Commit();
    // One repair serves the whole batch, and both new rows outlive it: 300 and 2 make the 302
    // found on reopening.
    EXPECT_EQ(table.IndexRepairs(), 1);
    const Table reopened = Table::Open("t.dbf", {.Files = &files});
    EXPECT_TRUE(reopened.Verify());
    EXPECT_EQ(reopened.RecordCount(), 302);
}

TEST_F(DamageTest, ARebuiltIndexServesFromMemoryWhenTheDiskIsFull) {
    sound_["t.cdx"] = olderIndex_;
    MemoryFileSystem memory(sound_);
    FaultyFileSystem files(memory);
    // The stale index has to be rebuilt on opening, but the result cannot be stored.
    files.FailAt(0, FaultyFileSystem::Fault::DiskFull);
    Table table = Table::Open("t.dbf", {.Files = &files});
    EXPECT_TRUE(AllRows(table, "name") == byName_);
    files.Heal();
    // This append must also bring the index on disk up to date, as the fresh opening below finds
    // nothing to repair.
    ASSERT_DONE(table.Append(SampleRecord(table, 301)));
    EXPECT_EQ(Table::Open("t.dbf", {.Files = &files}).IndexRepairs(), 0);
}

}  // namespace
}  // namespace dbf
