/*
 * Drives tables through their public calls on real files, then compares what the same handle, a
 * second handle or the raw bytes show. A record is read or made new, changed in memory, and
 * reaches the table when it is handed to Append or Update. Duplicate keys come back as a write
 * result, checked with ASSERT_DONE, while other refusals are thrown and checked with EXPECT_FAILS.
 * Whole rows are compared as text with a bar after each field, such as
 * "0000001|Ann|99|20240102|T|new|". Batches hold writes back from other handles until the
 * outermost one commits.
 */
#include "platform/dbf/format/values.h"
#include "platform/dbf/table_fixture.h"
#include "support/faulty_file_system.h"

namespace dbf {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using TableTest = TableFixture;

TEST_F(TableTest, ReportsTheDefinitionItWasCreatedFrom) {
    Table::Create(In("t.dbf"),
                  {{"a", FieldType::Memo, 4},
                   {"b", FieldType::Memo, 10},
                   {"c", FieldType::Memo, 254},
                   {"Order", FieldType::Numeric, 4}},
                  {{"SesVerQuest", "STR(order,3)", Uniqueness::Refuse}, {"Order", "order", Uniqueness::FirstOnly}});
    const Table table = Table::Open(In("t.dbf"));
    EXPECT_THAT(
        table.Fields(),
        ElementsAre(FieldDefinition{"A", FieldType::Memo, 4}, FieldDefinition{"B", FieldType::Memo, 10},
                    FieldDefinition{"C", FieldType::Memo, 254}, FieldDefinition{"ORDER", FieldType::Numeric, 4}));
    // Names come back in upper case, and a tag name is cut to ten characters: "SesVerQuest" has
    // eleven and loses its last. The expression keeps its spelling.
    EXPECT_THAT(table.Tags(), ElementsAre(TagDefinition{"SESVERQUES", "STR(order,3)", Uniqueness::Refuse},
                                          TagDefinition{"ORDER", "order", Uniqueness::FirstOnly}));
    // The name asked for is cut in the same way, so the full eleven letters still find the tag. A
    // shorter beginning such as "SESVER" is no match.
    EXPECT_TRUE(table.HasTag("SESVERQUEST"));
    EXPECT_FALSE(table.HasTag("SESVER"));
    EXPECT_FALSE(table.HasTag(""));
    EXPECT_FAILS(table.NewCursor("none"), NoSuchTag);
    EXPECT_FAILS(table.NewRecord().Text("none"), NoSuchField);
    EXPECT_FAILS(table.Read(1), NoSuchRecord);
    // The name differs from the existing file only in letter case, and that is enough to count as
    // taken, even where the file system tells the two apart.
    EXPECT_FAILS(CreateSample(In("T.DBF"), 0), AlreadyExists);
    EXPECT_FAILS(Table::Open(In("nowhere/t.dbf")), NotFound);
}

TEST_F(TableTest, RefusesDefinitionsThatCannotBeStored) {
    // The bad field comes second, after a valid one, so the check has to go past the first field.
    // "eleven_long" is one character over the ten that a name can have.
    for (const FieldDefinition& field : std::vector<FieldDefinition>{{"ID", FieldType::Character, 1},
                                                                     {"eleven_long", FieldType::Character, 1},
                                                                     {"a b", FieldType::Character, 1},
                                                                     {"a", FieldType::Character, 255},
                                                                     {"a", FieldType::Date, 6}})
        EXPECT_FAILS(Table::Create(In("t.dbf"), {kSampleFields[0], field}, {}), BadDefinition) << field.Name;
    for (const char* expression :
         {"", "none", "notes", "id+score", "id+", "STR(id,3)", "STR(score,0)", "DTOC(day)", "id)", "STR(score,241)"})
        EXPECT_FAILS(Table::Create(In("t.dbf"), kSampleFields, {{"T", expression}}), BadDefinition) << expression;
    // The refused definitions all aim at the same path, so a file left behind by one of them would
    // show here. Definitions have to be checked before anything is created, or the files removed
    // again.
    EXPECT_TRUE(std::filesystem::is_empty(In("")));
}

TEST_F(TableTest, StoresEveryKindOfValue) {
    Table table = Table::Create(In("t.dbf"),
                                {{"c", FieldType::Character, 4},
                                 {"n", FieldType::Numeric, 20},
                                 {"r", FieldType::Numeric, 6, 2},
                                 {"d", FieldType::Date, 8},
                                 {"l", FieldType::Logical, 1},
                                 {"m", FieldType::Memo, 10}},
                                {});
    // The explicit length of 5 keeps the zero byte at the start, where a plain C string would end.
    // The length above 65,535 and the two blanks at the end show that a memo is neither cut nor
    // trimmed.
    const std::string memo = std::string("\0\x1A\xFF\r\n", 5) + std::string(70'000, 'x') + "  ";
    Record record = table.NewRecord();
    // The text is six characters for a field of four, so " \xE9tu" is kept. The number is 2^53 +
    // 1, which a double cannot hold, so passing it through floating point would change its last
    // digit. With two decimals, -1.125 is rounded away from zero to -1.13.
    record.SetText("c", " \xE9tude").SetText("n", "09007199254740993").SetReal("r", -1.125);
    record.SetDate("d", 2024y / 2 / 29).SetLogical("l", true).SetText("m", memo);
    // With two decimals this would be "1000.00", seven characters for a field of six. Numbers that
    // do not fit are refused, unlike text, which is cut.
    EXPECT_FAILS(record.SetInteger("r", 1000), BadValue);
    // 2023 is no leap year, so the day does not exist.
    EXPECT_FAILS(record.SetText("d", "20230229"), BadValue);
    ASSERT_DONE(table.Append(record));
    ASSERT_DONE(table.Append(table.NewRecord()));

    const Record read = Table::Open(In("t.dbf")).Read(1);
    EXPECT_EQ(read.Text("c"), " \xE9tu");
    EXPECT_EQ(read.Integer("n"), 9007199254740993);
    EXPECT_EQ(read.Raw("r"), " -1.13");
    EXPECT_EQ(read.Date("d"), 2024y / 2 / 29);
    EXPECT_TRUE(read.Logical("l"));
    EXPECT_TRUE(read.Text("m") == memo);
    // The pieces are " \xC9TU", then " -1.1" in five places, " -1" in three, "**" because the
    // sixteen digits of n do not fit in two, and "20240229". Function and field names are found in
    // either letter case.
    EXPECT_EQ(read.Evaluate("upper(c) + STR(r,5,1)+STR(r, 3)+Str(n,2,0)+DTOC(d,1)"), " \xC9TU -1.1 -1**20240229");
    // A record with nothing set is stored blank: six fields give six bars with nothing between
    // them.
    EXPECT_EQ(Describe(table, table.Read(2)), "||||||");
}

TEST_F(TableTest, CopiesRowsBetweenTables) {
    const Table source = CreateSample(In("a.dbf"), 3);
    std::filesystem::create_directory(In("other"));
    Table twin = CreateSample(In("other/a.dbf"), 1);
    ASSERT_DONE(twin.Append(source.Read(3)));
    EXPECT_EQ(AllRows(twin).back(), AllRows(source).back());

    Table other = Table::Create(In("b.dbf"), {{"notes", FieldType::Character, 3}, {"ID", FieldType::Numeric, 4}}, {});
    // A record can be appended directly to a table with the same fields, as to the twin above.
    // Here the fields differ, so the record is refused until CopyFrom has carried it over.
    EXPECT_FAILS(other.Append(source.Read(3)), BadValue);
    ASSERT_DONE(other.Append(other.NewRecord().CopyFrom(source.Read(3))));
    // CopyFrom matches fields by name, whatever their order, and converts them: the memo is cut to
    // three characters, and the text "0000003" becomes the number 3.
    EXPECT_THAT(AllRows(other), ElementsAre("ddd|3|"));
}

TEST_F(TableTest, FindsItsFilesInAnyLetterCase) {
    const auto rows = AllRows(CreateSample(In("t.dbf"), 5));
    for (const auto& [from, to] : {std::pair("t.dbf", "Quests.DBF"), {"t.cdx", "QUESTS.cdx"}, {"t.fpt", "quests.Fpt"}})
        std::filesystem::rename(In(from), In(to));
    {
        Table table = Table::Open(In("quests.dbf"));
        table.Reindex();
        EXPECT_EQ(AllRows(table, "id"), rows);
    }
    // Still three files: rebuilding the index wrote to the renamed one and did not put a second
    // beside it under another spelling.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(In("")), {}), 3);
}

TEST_F(TableTest, FirstOnlyTagAlwaysListsTheLowestRowOfEachKey) {
    Table table = Table::Create(In("t.dbf"), {{"k", FieldType::Character, 1}}, {{"K", "k", Uniqueness::FirstOnly}});
    for (const char* key : {"b", "a", "b", "b"})
        ASSERT_DONE(table.Append(table.NewRecord().SetText(0, key)));
    // Entries come in key order: "a" is in row 2, and of rows 1, 3 and 4, which hold "b", the
    // lowest is listed.
    EXPECT_THAT(Numbers(table.Rows("K")), ElementsAre(2, 1));
    ASSERT_DONE(table.Update(table.Read(1).SetText(0, "a")));
    // Row 1 now has the key "a" and takes the place of row 2. The entry for "b" lost its row, so
    // row 3, which was not listed before, has to be found and put in.
    EXPECT_THAT(Numbers(table.Rows("K")), ElementsAre(1, 3));
}

TEST_F(TableTest, UpdateWritesOnlyTheFieldsThatWereSet) {
    Table table = CreateSample(In("t.dbf"), 1);
    Record first = table.Read(1);
    // Both records are read before either is written, so this one still holds the old name and
    // notes. Writing it whole would undo the first update; since only the score was set, "Ann" and
    // "new" stay.
    Record second = table.Read(1);
    ASSERT_DONE(table.Update(first.SetText("name", "Ann").SetText("notes", "new")));
    ASSERT_DONE(table.Update(second.SetInteger("score", 99)));
    EXPECT_THAT(AllRows(table), ElementsAre("0000001|Ann|99|20240102|T|new|"));
}

TEST_F(TableTest, ARecordReadAgainHoldsWhatAFreshReadGives) {
    Table table = CreateSample(In("t.dbf"), 30);
    ASSERT_DONE(table.Update(table.Read(5).SetText("notes", "")));
    ASSERT_DONE(table.Update(table.Read(6).SetText("notes", std::string(70'000, 'z'))));
    // One record is used for the reads below, so its old text, memo and marks of change must not
    // show through. The values set here are there to be dropped by the first read.
    Record reused = table.NewRecord();
    reused.SetText("name", "Ann").SetText("notes", "set before the read");
    // Shorter memos after longer ones, an empty one, and the same row twice.
    for (const RecordNumber number : {6, 3, 5, 30, 6, 1}) {
        table.Read(number, reused);
        EXPECT_EQ(reused.Number(), number);
        EXPECT_EQ(Describe(table, reused), Describe(table, table.Read(number))) << number;
        EXPECT_FALSE(reused.IsChanged()) << number;
        EXPECT_EQ(reused.TextView("notes"), reused.Text("notes"));
        EXPECT_EQ(reused.TextView("name"), reused.Text("name"));
    }
    // A view is offered for the text fields above; the score gives none, rather than an empty
    // text.
    EXPECT_EQ(reused.TextView("score"), std::nullopt);
    // Only what is set after the read is written.
    ASSERT_DONE(table.Update(table.Read(1).SetText("name", "Bo")));
    ASSERT_DONE(table.Update(reused.SetInteger("score", 9)));
    // The reused record was read before "Bo" was written, and writes only its score, so "Bo"
    // stays. The "Ann" it was given before its first read does not come back either.
    EXPECT_EQ(AllRows(table)[0], "0000001|Bo|9|20240102|T|" + std::string(37, 'b') + '|');

    Table other = Table::Create(In("other.dbf"), {{"x", FieldType::Character, 3}}, {});
    Record foreign = other.NewRecord();
    // The record was made for a table with one field, and reading into it has to give it the
    // fields of this table as well as the values.
    table.Read(4, foreign);
    EXPECT_EQ(Describe(table, foreign), Describe(table, table.Read(4)));
    EXPECT_FAILS(table.Read(31, reused), NoSuchRecord);
}

TEST(LeadingInteger, ReadsTheNumberThatATextStartsWithAfterItsBlanks) {
    // Reading stops at the first character that is no digit, and a text without a leading number
    // gives 0. A plus may come before a minus, so "+-5" is -5, but two minus signs or a blank
    // after the sign give 0. A zero byte ends the number and is not skipped as a blank in front.
    // Leading zeros do not count towards overflow. INT64_MIN and INT64_MAX are read exactly, while
    // one more than the maximum gives 0 and not the nearest limit.
    const std::vector<std::pair<std::string_view, std::int64_t>> cases{
        {"0000998", 998},
        {"     42", 42},
        {std::string_view("  42  \0", 7), 42},
        {"+17", 17},
        {"-0000998", -998},
        {"+-5", -5},
        {"--5", 0},
        {"- 5", 0},
        {"+ 5", 0},
        {"12ab", 12},
        {"1e5", 1},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {std::string_view("\0 5", 3), 0},
        {"999999999999999999", 999'999'999'999'999'999},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", 0},
        {"0000000000000000000000012", 12},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(LeadingInteger(text), number) << text;
}

TEST_F(TableTest, CopyingChangesSetsOnlyTheFieldsThatDiffer) {
    Table table = CreateSample(In("t.dbf"), 3);
    Table other = Table::Create(In("other.dbf"), kSampleFields, {});
    ASSERT_DONE(other.Append(other.NewRecord().CopyFrom(table.Read(2))));
    // Row 1 of the other table is a copy of row 2 here, so no field differs and none is marked as
    // set.
    EXPECT_FALSE(table.Read(2).CopyChangesFrom(other.Read(1)).IsChanged());

    Record source = other.Read(1);
    ASSERT_DONE(other.Update(source.SetText("name", "Ann").SetText("notes", "new")));
    // Name and notes differ and are set; the score is equal and left alone. This copy has to be
    // taken before the score is changed below, so that its own value for the score is out of date
    // when it is written.
    Record copy = table.Read(2).CopyChangesFrom(other.Read(1));
    EXPECT_TRUE(copy.IsChanged());
    // A field that the copy left alone keeps what the table holds by the time it is written.
    ASSERT_DONE(table.Update(table.Read(2).SetInteger("score", 99)));
    ASSERT_DONE(table.Update(copy));
    EXPECT_EQ(AllRows(table)[1], "0000002|Ann|99|20240103|F|new|");
    EXPECT_TRUE(table.NewRecord().CopyChangesFrom(other.Read(1)).IsChanged()) << "a new row";
}

TEST_F(TableTest, PackReclaimsRowsAndMemos) {
    Table table = CreateSample(In("t.dbf"), 50);
    ASSERT_DONE(table.Update(table.Read(1).SetText("notes", "secret")));
    ASSERT_DONE(table.Update(table.Read(1).SetText("notes", "")));
    table.Pack();
    // The row was given an empty memo before the pack, so no row refers to the old text any
    // longer, and a pack has to leave it out of the memo file.
    EXPECT_EQ(Bytes("t.fpt").find("secret"), std::string::npos);
    // Deleting the row that the cursor stands on must not disturb the walk to the next one.
    for (const Cursor& row : table.Rows())
        table.Delete(row);
    table.Pack();
    CreateSample(In("empty.dbf"), 0);
    // With its rows gone, a packed table takes as much room as one that never had any, in all
    // three files.
    for (const std::string extension : {".dbf", ".cdx", ".fpt"})
        EXPECT_EQ(Bytes("t" + extension).size(), Bytes("empty" + extension).size()) << extension;
}

TEST_F(TableTest, OnlyTheOutermostBatchCommits) {
    Table table = CreateSample(In("t.dbf"), 0);
    const Table other = Table::Open(In("t.dbf"));
    // The round without an inner commit has to leave nothing behind, or the same record would be a
    // duplicate in the second round.
    for (const bool innerCommits : {false, true}) {
        Batch outer = table.BeginBatch();
        {
            Batch inner = table.BeginBatch();
            ASSERT_DONE(table.Append(SampleRecord(table, 1)));
            // A refused duplicate does not spoil the batch: the second round still commits
            // afterwards.
            EXPECT_EQ(table.Append(SampleRecord(table, 1)), WriteResult::DuplicateKey);
            if (innerCommits)
                inner.Commit();
        }
        EXPECT_EQ(other.RecordCount(), 0);
        // An inner batch that ends without a commit dooms the outer one: its commit throws
        // Conflict and the append is taken back. When both commit, the row counts once.
        EXPECT_EQ(FailureOf([&] { outer.Commit(); }), innerCommits ? std::nullopt : std::optional(ErrorKind::Conflict));
        EXPECT_EQ(table.RecordCount(), innerCommits ? 1 : 0);
    }
    EXPECT_EQ(other.RecordCount(), 1);
}

// What rests on this: a table that a batch only read or was refused by needs no copy to be undone.
TEST_F(TableTest, ABatchKnowsWhetherItHoldsWrites) {
    Table table = CreateSample(In("t.dbf"), 1);
    Batch batch = table.BeginBatch();
    EXPECT_EQ(table.Append(SampleRecord(table, 1)), WriteResult::DuplicateKey);
    EXPECT_TRUE(table.Find("ID", SampleRecord(table, 1).Text("id")));
    // A refused append and a seek are not writes.
    EXPECT_FALSE(batch.HasWrites());
    {
        Batch inner = table.BeginBatch();
        ASSERT_DONE(table.Update(table.Read(1).SetText("name", "Zed")));
        inner.Commit();
    }
    // The inner commit hands its write up to the outer batch instead of ending it.
    EXPECT_TRUE(batch.HasWrites());
    batch.Commit();
    EXPECT_FALSE(batch.HasWrites());
}

TEST_F(TableTest, ABatchSeesTheRowsWhoseKeysWait) {
    std::vector<TagDefinition> tags(kSampleTags.begin(), kSampleTags.end() - 1);
    Table table = Table::Create(In("t.dbf"), kSampleFields, tags);
    Batch batch = table.BeginBatch();
    for (int number = 1; number <= 50; ++number)
        ASSERT_DONE(table.Append(SampleRecord(table, number)));
    // The tag that refuses duplicates knows the waiting keys, and a seek puts them in.
    EXPECT_EQ(table.Append(SampleRecord(table, 7)), WriteResult::DuplicateKey);
    // This seek comes while rows are waiting, and has to find row 30 by a key added in the same
    // batch.
    EXPECT_EQ(table.Find("ID", SampleRecord(table, 30).Text("id"))->Number(), 30);
    ASSERT_DONE(table.Update(table.Read(30).SetText("name", "Zed")));
    for (int number = 51; number <= 60; ++number)
        ASSERT_DONE(table.Append(SampleRecord(table, number)));
    // Row 30 was changed after its first keys went into the index, so its old name has to be
    // replaced and not just a new one added.
    EXPECT_EQ(table.Find("NAME", "Zed")->Number(), 30);
    EXPECT_EQ(table.Find("ID", SampleRecord(table, 55).Text("id"))->Number(), 55);
    // A pack renumbers the rows that wait.
    table.Delete(table.Read(2));
    for (int number = 61; number <= 63; ++number)
        ASSERT_DONE(table.Append(SampleRecord(table, number)));
    table.Pack();
    // Record 63 was appended as row 63. Row 2 was deleted, so the pack moves the later rows down
    // by one and 63 becomes 62, which the waiting keys have to follow.
    EXPECT_EQ(table.Find("ID", SampleRecord(table, 63).Text("id"))->Number(), 62);
    batch.Commit();
    EXPECT_TRUE(table.Verify());
    EXPECT_EQ(table.IndexRepairs(), 0);
}

// A batch that changes every row puts into the index only the tags whose keys moved, and the pages that a tag built
// again leaves behind are taken back before the file holds as many unused as used. Changed rows wait for their keys
// only where no tag refuses duplicates.
TEST_F(TableTest, ABatchOfManyChangesWritesOnlyTheTagsWhoseKeysMoved) {
    std::vector<TagDefinition> tags(kSampleTags.begin(), kSampleTags.end() - 1);
    tags.front().Unique = Uniqueness::Duplicates;
    Table table = Table::Create(In("t.dbf"), kSampleFields, tags);
    constexpr int kRows = 3000;
    {
        Batch batch = table.BeginBatch();
        for (int number = 1; number <= kRows; ++number)
            ASSERT_DONE(table.Append(SampleRecord(table, number)));
        batch.Commit();
    }
    // The size of an index built by one batch of appends is the measure for the growth allowed
    // further down.
    const std::size_t built = Bytes("t.cdx").size();
    const auto changeEveryRow = [&](const auto& change) {
        Batch batch = table.BeginBatch();
        for (int number = 1; number <= kRows; ++number) {
            Record record = table.Read(number);
            change(record, number);
            ASSERT_DONE(table.Update(record));
        }
        batch.Commit();
    };
    // The bytes of the index that are not the copy of the table's header that it keeps, and how many differ.
    const auto changedBytes = [](const std::string& before, const std::string& after) {
        // Leaves out the 36 bytes from 256 to 291, which hold the header copy. Only the length of
        // the earlier text is compared, so pages added at the end do not count; the later text
        // must be at least as long, or the index would run past its end.
        std::size_t changed = 0;
        for (std::size_t at = 0; at < before.size(); ++at)
            changed += (at < 256 || at >= 256 + 4 + 32) && before[at] != after[at];
        return changed;
    };

    std::string before = Bytes("t.cdx");
    changeEveryRow([](Record& record, int number) { record.SetText("notes", "seen " + std::to_string(number)); });
    EXPECT_EQ(Bytes("t.cdx").size(), before.size()) << "a field that no tag uses";
    EXPECT_EQ(changedBytes(before, Bytes("t.cdx")), 0u);

    before = Bytes("t.cdx");
    // The scores become 20 to 26. The tag's tree is written anew behind the old pages, which are
    // left as they are, so the file grows while its earlier bytes hardly change.
    changeEveryRow([](Record& record, int number) { record.SetInteger("score", number % 7 + 20); });
    EXPECT_GT(Bytes("t.cdx").size(), before.size()) << "one tag's keys";
    EXPECT_LE(changedBytes(before, Bytes("t.cdx")), 4u) << "only the pointer to the new tree";
    EXPECT_TRUE(table.Verify());

    std::size_t largest = 0;
    for (int round = 0; round < 20; ++round) {
        // The remainder moves on by one in each round, so all rows get another key every time: row
        // 1 goes from 1 to 2, and after 8 comes 0.
        changeEveryRow([&](Record& record, int number) { record.SetInteger("score", (number + round) % 9); });
        largest = std::max(largest, Bytes("t.cdx").size());
    }
    // Twenty rebuilt trees would pile up if the pages of the old ones were not used again, so the
    // largest size seen along the way is kept and not just the last.
    EXPECT_LE(largest, 3 * built);
    EXPECT_TRUE(table.Verify());
    EXPECT_EQ(table.Find("SCORE", 8)->Integer("score"), 8);
    EXPECT_EQ(table.IndexRepairs(), 0);
}

TEST_F(TableTest, CopiesItselfAsLastCommitted) {
    Table table = CreateSample(In("t.dbf"), 120);
    ASSERT_DONE(table.Update(table.Read(3).SetText("notes", std::string(2000, 'n'))));
    table.Delete(table.Read(4));
    // A reader's view, journal and all.
    const Table reader = Table::Open(In("t.dbf"), {.Mode = Access::ReadOnly});
    reader.CopyTo(In("copy.dbf"));
    const Table copy = Table::Open(In("copy.dbf"));
    EXPECT_TRUE(AllRows(copy) == AllRows(table));
    EXPECT_TRUE(copy.Verify());
    EXPECT_EQ(copy.IndexRepairs(), 0);
    EXPECT_FAILS(reader.CopyTo(In("COPY.DBF")), AlreadyExists);
    Batch batch = table.BeginBatch();
    // An open batch is enough for the refusal, even though it has written nothing yet.
    EXPECT_FAILS(table.CopyTo(In("other.dbf")), Conflict);
}

TEST_F(TableTest, RefusesToWriteToAFileThatWasReplaced) {
    Table table = CreateSample(In("t.dbf"), 1);
    std::filesystem::copy_file(In("t.dbf"), In("copy"));
    // The rename puts another file, with equal content, under the name, while the table still has
    // the first one open. An append through that handle would go to a file that the name no longer
    // leads to, so it has to be refused.
    std::filesystem::rename(In("copy"), In("t.dbf"));
    EXPECT_FAILS(table.Append(SampleRecord(table, 2)), Conflict);
}

TEST_F(TableTest, OpeningAndSeekingReadLittle) {
    CreateSample(In("t.dbf"), 20'000);
    FaultyFileSystem files;
    EXPECT_TRUE(Table::Open(In("t.dbf"), {.Files = &files}).Find("id", "0012345"));
    // Row 12345 lies more than halfway through the 20,000 rows, so searching them in order would
    // read far over a tenth of the table. The count covers opening as well as the seek through the
    // index.
    EXPECT_LT(files.BytesRead(), Bytes("t.dbf").size() / 10);
}

}  // namespace
}  // namespace dbf
