/*
 * Tests how cursors find their place in a table and keep it. The first two tests seek by key, in a
 * character field and then in fields of other types. The later ones step off both ends, change the
 * key that a running loop depends on, and delete and pack under a moving cursor. Rows are told
 * apart by record number until a pack renumbers them, and from then on by what they contain.
 */
#include "platform/dbf/table_fixture.h"

namespace dbf {
namespace {

using testing::ElementsAre;
using CursorTest = TableFixture;

TEST_F(CursorTest, SeeksByPrefixExactlyAndSoftly) {
    Table table = Table::Create(In("t.dbf"), {{"name", FieldType::Character, 5}}, {{"NAME", "name"}});
    // The order of appending fixes the record numbers: Anne 1, Carl 2, Ann 3, Anne 4, Bob 5, Anna
    // 6. With Bob deleted, the order by key is 3, 6, 1, 4, 2, where the two equal keys follow
    // their record numbers.
    for (const char* name : {"Anne", "Carl", "Ann", "Anne", "Bob", "Anna"})
        ASSERT_DONE(table.Append(table.NewRecord().SetText(0, name)));
    table.Delete(table.Read(5));
    EXPECT_THAT(Numbers(table.Matching("name", "Ann")), ElementsAre(3, 6, 1, 4));
    EXPECT_THAT(Numbers(table.Matching("name", "")), ElementsAre(3, 6, 1, 4, 2));

    struct Case {
        const char* Key;
        RecordNumber Prefix, Exact, Soft, Last;
    };
    Cursor cursor = table.NewCursor("name");
    // Blanks in a sought key count. "Ann " fits row 3 alone, whose key is padded to five
    // characters, and "A " fits nothing, so the soft seek lands on 3 and the last seek finds
    // nothing before it. Bob is deleted, so the soft seek goes on to Carl and the last seek falls
    // back to the second Anne. A key longer than the field is cut to five characters and still
    // finds Carl.
    for (const Case& c : std::vector<Case>{{"An", 3, 0, 3, 4},
                                           {"Anne", 1, 1, 1, 4},
                                           {"Ann ", 3, 3, 3, 3},
                                           {"Bob", 0, 0, 2, 4},
                                           {"A ", 0, 0, 3, 0},
                                           {"Z", 0, 0, 0, 2},
                                           {"Carl too long", 2, 2, 2, 2}}) {
        SCOPED_TRACE(c.Key);
        // Soft and last seeks share the prefix column, because both report Found as soon as some
        // key starts with the sought text.
        const auto result = [&](RecordNumber at) {
            return c.Prefix ? SeekResult::Found : at ? SeekResult::Nearest : SeekResult::None;
        };
        EXPECT_EQ(cursor.Seek(c.Key), c.Prefix != 0);
        EXPECT_EQ(cursor.Number(), c.Prefix);
        EXPECT_EQ(cursor.SeekExact(c.Key), c.Exact != 0);
        EXPECT_EQ(cursor.Number(), c.Exact);
        EXPECT_EQ(cursor.SeekSoft(c.Key), result(c.Soft));
        EXPECT_EQ(cursor.Number(), c.Soft);
        EXPECT_EQ(cursor.SeekLast(c.Key), result(c.Last));
        EXPECT_EQ(cursor.Number(), c.Last);
    }
    EXPECT_FAILS(table.NewCursor().Seek("Ann"), NoSuchTag);
}

TEST_F(CursorTest, SeeksNumbersDatesAndLogicalsByText) {
    const Table table = CreateSample(In("t.dbf"), 30);
    for (const Key& key : {Key(7), Key("7"), Key("0000007"), Key("      7")})
        EXPECT_THAT(Numbers(table.Matching("score", key)), ElementsAre(7, 17, 27)) << key.Text();
    EXPECT_THAT(Numbers(table.Matching("day", "20240103")), ElementsAre(2, 30));
    EXPECT_EQ(Numbers(table.Matching("done", "T")).size(), 15u);
    // Scores repeat every ten rows, so rows 10, 20 and 30 have a score of 0 and the first of them
    // is found.
    EXPECT_EQ(table.Find("score", 0)->Number(), 10);
}

TEST_F(CursorTest, StepsOffAndBackOnAtBothEnds) {
    const Table table = CreateSample(In("t.dbf"), 5);
    for (const char* tag : {"", "id"}) {
        Cursor cursor = table.NewCursor(tag);
        std::vector<RecordNumber> visited;
        // Number 0 stands for both ends, yet the cursor knows which one it is at. After the step
        // of 9 it is past row 5, another step forward changes nothing, and one step back gives 5
        // however far it overshot.
        for (const int step : {-1, 2, 9, 1, -1, -2, -9, 1}) {
            cursor.Skip(step);
            visited.push_back(cursor.Number());
        }
        EXPECT_THAT(visited, ElementsAre(0, 2, 0, 0, 5, 3, 0, 1)) << tag;
        EXPECT_FALSE(cursor.Go(0) || cursor.Go(6));
        EXPECT_TRUE(cursor.Go(3) && cursor.Next());
        EXPECT_EQ(cursor.Number(), 4);
    }
}

TEST_F(CursorTest, GoesOnFromItsPlaceWhenItsRowGetsAnotherKey) {
    Table table = CreateSample(In("t.dbf"), 40);
    std::vector<RecordNumber> visited;
    for (const Cursor& row : table.Matching("score", 3)) {
        visited.push_back(row.Number());
        // The new key sorts before the old one, so a loop that looked up the row's new place would
        // go back and meet rows again or miss some.
        ASSERT_DONE(table.Update(row.Read().SetInteger("score", 1)));
    }
    EXPECT_THAT(visited, ElementsAre(3, 13, 23, 33));
}

TEST_F(CursorTest, VisitsEachRowOnceWhileDeletingAndPacking) {
    for (const std::string tag : {"", "done"}) {
        Table table = CreateSample(In(tag + "t.dbf"), 20);
        const std::vector<std::string> expected = AllRows(table, tag);
        std::vector<std::string> visited;
        for (const Cursor& row : table.Rows(tag)) {
            visited.push_back(Describe(table, row));
            // Ids 3, 6, 9, 12, 15 and 18 stay, which makes the six rows counted below. The pack in
            // each round renumbers the rows still to come.
            if (row.Integer("id") % 3 != 0)
                table.Delete(row);
            table.Pack();
        }
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(table.RecordCount(), 6);
    }
}

TEST_F(CursorTest, RowsAreFollowedThroughAPackByAnyone) {
    for (const bool byOther : {false, true}) {
        const auto path = In(byOther ? "a.dbf" : "b.dbf");
        Table table = CreateSample(path, 9);
        Cursor cursor = table.NewCursor();
        cursor.Go(6);
        // These records and cursors have to be taken before the pack, as they must later be traced
        // from their old numbers to the new ones.
        Record kept = table.Read(6).SetText("id", "changed");
        Record removed = table.Read(4);
        Cursor orphan = table.NewCursor();
        orphan.Go(4);

        Table packer = byOther ? Table::Open(path) : table;
        packer.Delete(packer.Read(1));
        packer.Delete(packer.Read(4));
        packer.Pack();

        EXPECT_EQ(cursor.Text("notes"), SampleRecord(table, 6).Text("notes"));
        EXPECT_TRUE(cursor.Next());
        EXPECT_EQ(cursor.Integer("id"), 7);
        ASSERT_DONE(table.Update(kept));
        EXPECT_EQ(packer.Find("id", "changed")->Integer("score"), 6);
        // Row 4 no longer exists, so writing through its record or its cursor must not hit the row
        // that has moved to that number. The orphaned cursor can still go on, without skipping row
        // 5.
        EXPECT_FAILS(table.Update(removed.SetText("name", "lost")), Conflict);
        EXPECT_FAILS(table.Delete(orphan), Conflict);
        EXPECT_TRUE(orphan.Next());
        EXPECT_LE(orphan.Integer("id"), 5);
    }
}

}  // namespace
}  // namespace dbf
