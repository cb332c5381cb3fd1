#include "platform/dbf/table_fixture.h"

namespace dbf {
namespace {

using TakeBackTest = TableFixture;

struct Change {
    const char* Name;
    void (*Run)(Table&);
    /// Whether it writes over little of the files, so that little is kept to take it back.
    bool WritesOverLittle = true;
};

const Change kChanges[] = {
    {"Append", [](Table& t) { (void)t.Append(SampleRecord(t, 777)); }},
    {"Update", [](Table& t) { (void)t.Update(t.Read(40).SetText("name", "Zed").SetInteger("score", -1)); }},
    {"LongerMemo", [](Table& t) { (void)t.Update(t.Read(7).SetText("notes", std::string(3000, '#'))); }},
    {"Delete", [](Table& t) { t.Delete(t.Read(100)); }},
    {"Pack",
     [](Table& t) {
         t.Delete(t.Read(3));
         t.Pack();
     },
     false},
    {"ManyAppends",
     [](Table& t) {
         for (int number = 200; number < 700; ++number)
             (void)t.Append(SampleRecord(t, number));
     }},
};

// A commit that stood is taken back with what it handed over, which is no more than it writes over, leaving the files
// as they were, byte for byte, and no journal; taking it back again, as after a death on the way, changes nothing more.
TEST_F(TakeBackTest, PutsTheFilesBackAsTheCommitFoundThem) {
    const std::vector<std::string> files = {"t.dbf", "t.fpt", "t.cdx"};
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.Name);
        for (const char* name : {"t.dbf", "t.fpt", "t.cdx", "t.jnl"})
            std::filesystem::remove(In(name));
        CreateSample(In("t.dbf"), 150).Checkpoint();
        const std::vector<std::string> rows = AllRows(Table::Open(In("t.dbf")));
        std::vector<std::string> bytes;
        for (const std::string& name : files)
            bytes.push_back(Bytes(name));

        std::string undo;
        {
            Table table = Table::Open(In("t.dbf"));
            Batch batch = table.BeginBatch();
            change.Run(table);
            batch.Commit([&](std::string_view kept) { undo = kept; });
            ASSERT_NE(AllRows(table), rows);
        }
        ASSERT_FALSE(undo.empty());
        if (change.WritesOverLittle) {
            EXPECT_LT(undo.size(), (bytes[0].size() + bytes[1].size() + bytes[2].size()) / 4);
        }
        for (int time = 0; time < 2; ++time) {
            Table::TakeBack(In("t.dbf"), undo);
            EXPECT_FALSE(std::filesystem::exists(In("t.jnl")));
            for (std::size_t file = 0; file < files.size(); ++file)
                EXPECT_EQ(Bytes(files[file]), bytes[file]) << files[file];
            const Table table = Table::Open(In("t.dbf"));
            EXPECT_EQ(AllRows(table), rows);
            EXPECT_TRUE(table.Verify());
        }
    }
}

TEST_F(TakeBackTest, ACommitThatKeepingRefusesWritesNothing) {
    Table table = CreateSample(In("t.dbf"), 20);
    const std::vector<std::string> rows = AllRows(table);
    Batch batch = table.BeginBatch();
    (void)table.Append(SampleRecord(table, 99));
    EXPECT_FAILS(batch.Commit([](std::string_view) { throw Error(ErrorKind::DiskFull, "keep", "full"); }), DiskFull);
    EXPECT_EQ(AllRows(table), rows);
    EXPECT_EQ(AllRows(Table::Open(In("t.dbf"))), rows);
}

}  // namespace
}  // namespace dbf
