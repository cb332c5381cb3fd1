/*
 * Checks the files against programs that do not share this code: Python scripts, dbf_dump and
 * index_dump must read the same rows, memos and keys that the table reports. Churn makes a large,
 * mixed batch of changes, and the ExpectSame helpers turn both sides into lines of text and
 * compare them. One test kills a writing process again and again and examines the files after each
 * death. The last goes the other way and lets a script write tables that are then read, changed
 * and read back by a script.
 */
#include <sys/mman.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <random>
#include <thread>

#include "platform/dbf/storage/bytes.h"
#include "platform/dbf/table_fixture.h"
#include "support/program_output.h"
#include "support/project_folders.h"

namespace dbf {
namespace {

using Lines = std::vector<std::string>;

Lines LinesPrintedBy(const QString& program, const Lines& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    Lines lines;
    std::istringstream output(RawOutputOf(program, list).toStdString());
    for (std::string line; std::getline(output, line);)
        lines.push_back(line);
    return lines;
}

// The arguments are taken by value because the script's own path has to go in front of them.
Lines RunScript(const std::string& script, Lines arguments) {
    arguments.insert(arguments.begin(), TestSourcePath(u"platform/dbf/"_qs).toStdString() + '/' + script);
    return LinesPrintedBy(u"/usr/bin/python3"_qs, arguments);
}

// Counts from 1 January 2000, which is day 2451545: 1 January 2024 is 8766 days later and gives
// 2460311.
std::string JulianDay(std::chrono::sys_days day) {
    return std::to_string(2451545 + (day - std::chrono::sys_days(std::chrono::January / 1 / 2000)).count());
}

class OutsideProgramsTest : public TableFixture {
protected:
    // Of every eight steps four append, three update and one deletes. Ids are drawn from 100,000,
    // so some appends and updates meet an id that is taken; their results are ignored, as the
    // outside programs are compared with whatever the table then holds.
    static void Churn(Table& table) {
        std::mt19937 random(7);
        Batch batch = table.BeginBatch();
        for (int i = 0; i < 4000; ++i) {
            Record fresh = SampleRecord(table, static_cast<int>(random() % 100'000));
            fresh.SetInteger("score", int(random() % 1999) - 999)
                .SetText("name", "\xC9" + std::to_string(random() % 900));
            // Needs at least one row, which the two appends that open each group of four provide
            // even for an empty table. The batch's own new rows must be counted for that.
            const auto anyRow = [&] { return table.Read(1 + static_cast<int>(random() % table.RecordCount())); };
            if (i % 4 < 2)
                (void)table.Append(fresh);
            else if (i % 8 < 7)
                (void)table.Update(anyRow().CopyFrom(fresh));
            else
                table.Delete(anyRow());
        }
        batch.Commit();
    }

    // Walks down from the page whose offset stands at byte 2048, taking one child of each page
    // until it meets one with bit 2 set in its first byte. A tree of a single page has depth 1.
    int DepthOfNameTag() const {
        const std::string index = Bytes("t.cdx");
        int depth = 1;
        for (std::size_t page = LoadLittle(&index[2048], 4); !(index[page] & 2); ++depth)
            page = LoadBig(&index[page + 12 + 64], 4);
        return depth;
    }

    void ExpectSameRows(const Table& table) const {
        Lines rows = AllRows(table);
        // The script's lines are expected with live rows first and deleted ones, marked by a star,
        // after them. Being stable, the partition keeps record order within both groups.
        std::ranges::stable_partition(rows, [](const std::string& row) { return !row.starts_with('*'); });
        EXPECT_TRUE(RunScript("read_table.py", {In("t.dbf")}) == rows);

        Lines live;
        for (const Cursor& row : table.Rows()) {
            // Built by hand rather than with Describe, because dbf_dump shows a logical as 1 or 0
            // and puts no separator after the last field.
            live.push_back(row.Text("id") + '|' + row.Text("name") + '|' + row.Text("score") + '|' + row.Text("day") +
                           (row.Logical("done") ? "|1|" : "|0|") + row.Text("notes"));
        }
        EXPECT_TRUE(LinesPrintedBy(u"dbf_dump"_qs, {"--fs=|", In("t.dbf")}) == live);
    }

    void ExpectSameKeys(const Table& table, const TagDefinition& tag, const std::string& type) const {
        Lines keys;
        // Deleted rows are included, since their keys stay in the tag until a pack.
        for (const Cursor& row : table.Rows(tag.Name, DeletedRows::Include)) {
            // Dates are expected from index_dump as day numbers, so the field must not be empty in
            // any row; SampleRecord always fills it.
            const std::string key = tag.Name == "DAY" ? JulianDay(*row.Date("day")) : row.Evaluate(tag.Expression);
            // A number may be padded on the left, but leading blanks in a character key belong to
            // the key, so there only the end is trimmed.
            keys.push_back(std::string(type == "num" ? Trim(key) : TrimEnd(key)) + ' ' + std::to_string(row.Number()));
        }
        EXPECT_EQ(LinesPrintedBy(u"index_dump"_qs, {"--type=" + type, In("t.cdx"), tag.Name}), keys) << tag.Name;
    }
};

TEST_F(OutsideProgramsTest, ReadEveryRowMemoAndKeyThatWeWrite) {
    Table table = CreateSample(In("t.dbf"), 0);
    Churn(table);
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "as changed");
        if (packed)
            table.Pack();
        // Makes sure that the tree has pages between root and leaves, so that the comparison
        // covers those too.
        EXPECT_GE(DepthOfNameTag(), 3);
        ExpectSameRows(table);
        for (const TagDefinition& tag : kSampleTags)
            ExpectSameKeys(table, tag, tag.Name == "SCORE" || tag.Name == "DAY" ? "num" : "char");
    }
    EXPECT_EQ(table.IndexRepairs(), 0);
}

// Without a tag that keeps only the first row of a key, a batch leaves the tags until they are read or it commits:
// with one that refuses duplicates, only for new rows; without, for changed rows too, and a tag in which most keys
// moved is then built again alone.
TEST_F(OutsideProgramsTest, ReadTheKeysThatABatchLeftWaiting) {
    for (const bool refusing : {true, false}) {
        SCOPED_TRACE(refusing ? "refusing duplicates" : "all plain");
        // Leaves out the last sample tag, the one that keeps only the first row of a key.
        std::vector<TagDefinition> tags(kSampleTags.begin(), kSampleTags.end() - 1);
        if (!refusing)
            tags.front().Unique = Uniqueness::Duplicates;
        std::filesystem::remove(In("t.dbf"));
        Table table = Table::Create(In("t.dbf"), kSampleFields, tags);
        {
            // Enough new rows to build the tags afresh, then fewer than a third as many to put into the trees, most
            // of them beyond the highest id.
            Batch batch = table.BeginBatch();
            for (int number = 1; number <= 12'000; ++number)
                (void)table.Append(SampleRecord(table, number));
            batch.Commit();
        }
        Churn(table);
        if (!refusing) {
            // Every row's score moves, so that tag alone is built again, at the end of the file.
            Batch batch = table.BeginBatch();
            for (int number = 1; number <= table.RecordCount(); ++number)
                ASSERT_EQ(table.Update(table.Read(number).SetInteger("score", number % 13)), WriteResult::Done);
            batch.Commit();
        }
        ExpectSameRows(table);
        for (const TagDefinition& tag : tags)
            ExpectSameKeys(table, tag, tag.Name == "SCORE" || tag.Name == "DAY" ? "num" : "char");
        EXPECT_TRUE(table.Verify());
        EXPECT_EQ(table.IndexRepairs(), 0);
    }
}

TEST_F(OutsideProgramsTest, AProgramKilledAmidCommitsLeavesEachWholeOrNotAtAll) {
    constexpr int kCommits = 1000;
    constexpr int kMostKills = 25;
    CreateSample(In("t.dbf"), 0);
    // Shared memory carries the count from child to parent and outlives a killed child; an
    // ordinary variable would be copied by fork.
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto* committed = new (shared) std::atomic<int>(0);
    std::mt19937 random(21);
    for (int kills = 0; *committed < kCommits;) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each commit is one row, its memo and six tags, synced as it would be on a real disk.
            Table table = Table::Open(In("t.dbf"));
            for (int id = table.RecordCount() + 1; id <= kCommits; ++id) {
                if (table.Append(SampleRecord(table, id)) != WriteResult::Done)
                    _exit(2);
                *committed = id;
            }
            // Leaves at once, without running the test program's own cleanup a second time in the
            // child.
            _exit(0);
        }
        // After 25 kills a child is left to finish, so the loop is sure to reach the last commit.
        if (kills < kMostKills) {
            std::this_thread::sleep_for(std::chrono::microseconds(300 + random() % 6000));
            kill(child, SIGKILL);
        }
        int status = -1;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        // A child that finished before the signal reached it does not count as killed.
        kills += WIFSIGNALED(status);

        const int done = *committed;
        SCOPED_TRACE("after " + std::to_string(done) + " commits");
        const Table table = Table::Open(In("t.dbf"));
        // The commit that was under way when the program died may be there, and nothing after it.
        ASSERT_THAT(table.RecordCount(), testing::AnyOf(done, done + 1));
        // Row n was made from number n and nothing is deleted, so a row's number tells what it
        // must contain.
        for (const Cursor& row : table.Rows("id"))
            ASSERT_EQ(Describe(table, row), Describe(table, SampleRecord(table, row.Number())));
        ASSERT_TRUE(table.Verify());
        ASSERT_EQ(table.IndexRepairs(), 0);
        // Not dbf_dump: it drops a memo that fills the last block of the file, which happens here now and then.
        EXPECT_TRUE(RunScript("read_table.py", {In("t.dbf")}) == AllRows(table));
        // Takes in a commit that was stored but not counted. With 10 counted and 11 stored, the
        // next child could store 12 and die before counting it, and 12 would then wrongly look
        // like two commits too many.
        for (const TagDefinition& tag : kSampleTags)
            ExpectSameKeys(table, tag, tag.Name == "SCORE" || tag.Name == "DAY" ? "num" : "char");
        *committed = table.RecordCount();
    }
    munmap(shared, sizeof(std::atomic<int>));
}

TEST_F(OutsideProgramsTest, WeReadAndChangeTheirTables) {
    for (const auto& [kind, version] : {std::pair<std::string, char>("db3", '\x03'), {"fp", '\xF5'}, {"vfp", '\x30'}}) {
        SCOPED_TRACE(kind);
        const std::string name = kind + ".dbf";
        RunScript("write_table.py", {In(name), kind});
        EXPECT_EQ(Bytes(name).at(0), version);

        Table table = Table::Open(In(name), {.FallbackTags = {{"PRICE", "price"}, {"COUNT", "count"}}});
        ASSERT_EQ(table.RecordCount(), 41);
        // The three kinds have different fields: only the latter two have the memo, and only the
        // last has the count. The checks below are skipped for a kind without the field.
        const std::string rest = kind == "db3" ? "" : kind == "fp" ? "end|" : "end|-1000|";
        EXPECT_EQ(AllRows(table)[0], "Caf\xE9 1|-0.25|19910203|F|" + rest);
        EXPECT_TRUE(table.Read(2).IsDeleted());
        EXPECT_EQ(table.Find("price", "-9.75")->Number(), 39);
        EXPECT_TRUE(kind == "db3" || table.Read(40).Text("notes").size() == 351 * 5 + 3);
        EXPECT_TRUE(kind != "vfp" || table.Find("count", -3000)->Number() == 3);

        // Record 2 is deleted, so the pack turns 42 records into 41: the old record 40 becomes 39
        // and its copy becomes 41, at indexes 38 and 40 of the script's lines.
        ASSERT_DONE(table.Append(table.Read(40)));
        table.Pack();
        EXPECT_TRUE(table.Verify());
        const Lines theirs = RunScript("read_table.py", {In(name)});
        ASSERT_EQ(theirs.size(), 41u);
        EXPECT_EQ(theirs[40], theirs[38]);
        EXPECT_EQ(theirs[0], AllRows(table)[0]);
    }
}

}  // namespace
}  // namespace dbf
