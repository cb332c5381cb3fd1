/*
 * Breaks the writing of a table at one file step after another and checks that its rows are then
 * either those before the change or those after it. CrashTest prepares the starting files and both
 * sets of rows for each operation. A test copies the files, sets a fault at `step`, runs the
 * operation and compares what reopening finds. The step grows until a run ends without meeting its
 * fault, so the loops need no count of an operation's file accesses. Two further tests do the same
 * for temporary files and for the creation of a table.
 */
#include "platform/dbf/memory_file_system.h"
#include "platform/dbf/table_fixture.h"
#include "support/faulty_file_system.h"

namespace dbf {
namespace {

using Fault = FaultyFileSystem::Fault;
using Rows = std::vector<std::string>;

// One change to a table, run with each test of CrashTest. Run is a plain function pointer, so its
// lambda can capture nothing and has to do the whole change through the table it is given.
struct Operation {
    const char* Name;
    void (*Run)(Table&);
    /// Of the writer: one byte makes every changed page but the latest wait in a temporary file.
    std::size_t ChangesInMemory = Options().ChangesInMemory;
};

// The records picked here must be live in the fixture's table, where 2, 5, 8 and so on up to 89
// are deleted: 40 and 7 are not in that series, and 100 lies beyond it.
const Operation kOperations[] = {
    {"Append", [](Table& t) { (void)t.Append(SampleRecord(t, 777)); }},
    {"Update", [](Table& t) { (void)t.Update(t.Read(40).SetText("name", "Zed").SetInteger("score", -1)); }},
    {"MemoChange", [](Table& t) { (void)t.Update(t.Read(7).SetText("notes", std::string(3000, '#'))); }},
    {"Delete", [](Table& t) { t.Delete(t.Read(100)); }},
    {"Pack", [](Table& t) { t.Pack(); }},
    {"Batch",
     [](Table& t) {
         Batch batch = t.BeginBatch();
         t.Pack();
         for (int number = 200; number < 300; ++number)
             (void)t.Append(SampleRecord(t, number));
         batch.Commit();
     }},
    {"SpilledBatch",
     [](Table& t) {
         // Here 500 rows are appended before the pack, so the pack has to work on changes of its
         // own batch that are not committed yet.
         Batch batch = t.BeginBatch();
         for (int number = 200; number < 700; ++number)
             (void)t.Append(SampleRecord(t, number));
         t.Pack();
         batch.Commit();
     },
     1},
};

class CrashTest : public testing::TestWithParam<Operation> {
protected:
    CrashTest() {
        MemoryFileSystem files;
        Table table = CreateSample("t.dbf", 150, {.Files = &files});
        // Deletes 30 of the 150 records, so that a pack has something to remove.
        for (int number = 2; number < 90; number += 3)
            table.Delete(table.Read(number));
        // The files have to be copied before the operation runs, because the same table then goes
        // on to produce `after_`.
        start_ = files.Now();
        before_ = AllRows(table);
        // Made with every change in memory, so that it also checks a writer whose changes wait on the disk.
        GetParam().Run(table);
        after_ = AllRows(table);
    }

    static Options Writer(FileSystem& files) {
        return {.ChangesInMemory = GetParam().ChangesInMemory, .Files = &files};
    }

    static Rows SoundRows(const Table& table) {
        const Rows rows = AllRows(table);
        // Verify and the repair count follow the reading of the rows, so an index that had to be
        // mended on the way fails the test even when the rows are right.
        EXPECT_TRUE(table.Verify());
        EXPECT_EQ(table.IndexRepairs(), 0);
        return rows;
    }

    // Gives the rows that a program finds on opening these files, working on a copy so that the
    // caller's contents stay as they are. The read-only opening comes first: it must show the
    // recovered rows without changing a file, which could not be checked once a writer had opened
    // them. The writer must then find the same rows and, when closed, leave three files, so a
    // leftover one fails too.
    static Rows Reopened(const MemoryFileSystem::Contents& contents) {
        MemoryFileSystem files(contents);
        const Rows readOnly = SoundRows(Table::Open("t.dbf", {.Mode = Access::ReadOnly, .Files = &files}));
        EXPECT_TRUE(files.Now() == contents);
        EXPECT_TRUE(SoundRows(Table::Open("t.dbf", {.Files = &files})) == readOnly);
        EXPECT_EQ(files.Now().size(), 3u);
        return readOnly;
    }

    MemoryFileSystem::Contents start_;
    Rows before_;
    Rows after_;
};

TEST_P(CrashTest, AFailureAtAnyStepIsReportedAndChangesNothing) {
    for (const Fault fault : {Fault::Once, Fault::DiskFull}) {
        for (int step = 0;; ++step) {
            SCOPED_TRACE(step);
            MemoryFileSystem memory(start_);
            FaultyFileSystem files(memory);
            Table table = Table::Open("t.dbf", Writer(files));
            // Set after the table is open, so that the steps of opening it are not counted.
            files.FailAt(step, fault);
            const auto failure = FailureOf([&] { GetParam().Run(table); });
            if (!files.HasFailed())
                break;
            // A fault may go unreported, but the operation then counts as done, and the files must
            // hold `after_` below.
            EXPECT_TRUE(!failure || failure == (fault == Fault::Once ? ErrorKind::InputOutput : ErrorKind::DiskFull));

            const Rows found = Reopened(memory.Now());
            ASSERT_TRUE(found == (failure ? before_ : after_));
            files.Heal();
            // The table that met the fault must itself agree with the files, not only one opened
            // afresh.
            ASSERT_TRUE(SoundRows(table) == found);
            // Repeated only after a failure, to show that the table is still usable; a second run
            // after a success would apply the change twice.
            if (failure)
                GetParam().Run(table);
            ASSERT_TRUE(Reopened(memory.Now()) == after_);
        }
    }
}

// Whoever copies a table's files leaves its journal behind. A write of the files that failed after the commit must be
// made good by the checkpoint before, or by the sync of a table whose commits are not synced one by one; and either
// must say so when it could not do its work.
TEST_P(CrashTest, FilesCheckpointedOrSyncedAfterAFailureNeedNoJournal) {
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "synced" : "checkpointed");
        std::mt19937 random(2);
        for (int step = 0;; ++step) {
            SCOPED_TRACE(step);
            MemoryFileSystem memory(start_);
            FaultyFileSystem files(memory);
            Options options = Writer(files);
            options.Commits = deferred ? Durability::Deferred : Durability::Synced;
            Table table = Table::Open("t.dbf", options);
            files.FailAt(step, Fault::Once);
            const bool done = !FailureOf([&] { GetParam().Run(table); });
            // The fault can strike here as well as in the operation, since the steps count on
            // through both.
            const bool ready = !FailureOf([&] { deferred ? table.Sync() : table.Checkpoint(); });
            if (!files.HasFailed())
                break;
            // A checkpoint or sync that reported failure has promised nothing about the files
            // without their journal.
            if (!ready)
                continue;
            for (MemoryFileSystem::Contents contents : {memory.Now(), memory.AfterPowerCut(random)}) {
                // A checkpoint must have removed the journal itself; after a sync it may still be
                // there, and is erased to show that the files do without it.
                EXPECT_TRUE(deferred || !contents.contains("t.jnl"));
                contents.erase("t.jnl");
                ASSERT_TRUE(Reopened(contents) == (done ? after_ : before_));
            }
        }
    }
}

TEST_P(CrashTest, DeathOrPowerCutAtAnyStepLeavesAllOrNothing) {
    std::mt19937 random(1);
    for (int step = 0;; ++step) {
        SCOPED_TRACE(step);
        MemoryFileSystem memory(start_);
        // Another user of the same files, opened before the crash and not subject to the fault. It
        // must later find the same rows as a fresh opening.
        const Table bystander = Table::Open("t.dbf", {.Files = &memory});
        FaultyFileSystem files(memory);
        Table table = Table::Open("t.dbf", Writer(files));
        files.FailAt(step, Fault::Stop);
        const bool done = !FailureOf([&] { GetParam().Run(table); });
        // An operation that returned must be there in full. One that was cut short may show either
        // state, since it can die after its commit took hold but before it returned.
        const auto acceptable = [&](const Rows& rows) { return rows == after_ || (!done && rows == before_); };

        // What a power cut leaves is drawn at random, so several outcomes are tried at each step;
        // the fixed seed repeats them from run to run.
        for (int cut = 0; cut < 8; ++cut)
            ASSERT_TRUE(acceptable(Reopened(memory.AfterPowerCut(random))));
        const Rows found = Reopened(memory.Now());
        ASSERT_TRUE(acceptable(found));
        ASSERT_TRUE(SoundRows(bystander) == found);
        // Stands after the checks, so that the run without a fault is checked too.
        if (!files.HasFailed())
            break;
    }
}

TEST_P(CrashTest, DeathWhileRecoveringIsRecoveredFrom) {
    MemoryFileSystem memory(start_);
    FaultyFileSystem files(memory);
    Table table = Table::Open("t.dbf", Writer(files));
    files.FailAt(1, Fault::Stop, ".dbf");
    const bool done = !FailureOf([&] { GetParam().Run(table); });
    ASSERT_TRUE(files.HasFailed());

    for (int step = 0;; ++step) {
        // Each step starts from a new copy of the same crashed files, so one interrupted recovery
        // does not help the next.
        MemoryFileSystem crashed(memory.Now());
        FaultyFileSystem again(crashed);
        again.FailAt(step, Fault::Stop);
        FailureOf([&] { Table::Open("t.dbf", {.Files = &again}); });
        ASSERT_TRUE(Reopened(crashed.Now()) == (done ? after_ : before_)) << step;
        if (!again.HasFailed())
            break;
    }

    // A table restored over the crashed one is not undone by the journal that still lies there.
    MemoryFileSystem backup;
    const Rows restored = AllRows(CreateSample("t.dbf", 20, {.Files = &backup}));
    MemoryFileSystem::Contents mixed = backup.Now();
    // `at` throws when there is no journal, so this also makes sure that the crash left one.
    mixed["t.jnl"] = memory.Now().at("t.jnl");
    EXPECT_TRUE(Reopened(mixed) == restored);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Writes, CrashTest, testing::ValuesIn(kOperations),
                         [](const auto& info) { return info.param.Name; });

TEST(SpillCrashTest, ATemporaryFileThatFailsFailsTheBatchOrComesAfterItsCommit) {
    MemoryFileSystem memory;
    const Rows before = AllRows(CreateSample("t.dbf", 150, {.Files = &memory}));
    const MemoryFileSystem::Contents start = memory.Now();
    const auto appendMany = [](Table& table) {
        Batch batch = table.BeginBatch();
        for (int number = 200; number < 300; ++number)
            (void)table.Append(SampleRecord(table, number));
        batch.Commit();
    };
    int failures = 0;
    for (int step = 0;; ++step) {
        SCOPED_TRACE(step);
        MemoryFileSystem copy(start);
        FaultyFileSystem files(copy);
        Table table = Table::Open("t.dbf", {.ChangesInMemory = 1, .Files = &files});
        files.FailAt(step, Fault::DiskFull, FaultyFileSystem::kScratch);
        const auto failure = FailureOf([&] { appendMany(table); });
        if (!files.HasFailed())
            break;
        // Opened on `copy` directly, past the faulty layer, while the writer is still open.
        const Rows found = AllRows(Table::Open("t.dbf", {.Mode = Access::ReadOnly, .Files = &copy}));
        if (failure) {
            ++failures;
            EXPECT_EQ(failure, ErrorKind::DiskFull);
            ASSERT_TRUE(found == before);
        } else {
            // The numbers 200 to 299 make 100 rows, so 150 become 250 when the fault came too late
            // to stop the commit.
            ASSERT_EQ(found.size(), before.size() + 100);
        }
    }
    // Making the file, and writing to it more than once.
    EXPECT_GT(failures, 2);
}

TEST(CreationCrashTest, LeavesAWholeTableOrNone) {
    std::mt19937 random(1);
    for (int step = 0;; ++step) {
        MemoryFileSystem memory;
        FaultyFileSystem files(memory);
        files.FailAt(step, Fault::Stop);
        const bool done = !FailureOf([&] { Table::Create("t.dbf", kSampleFields, kSampleTags, {.Files = &files}); });
        MemoryFileSystem left(memory.AfterPowerCut(random));
        ASSERT_TRUE(left.Exists("t.dbf") || !done);
        const Options options = {.Files = &left};
        // A table file that exists must open. Without one, creating the table again must succeed
        // over whatever else the cut left behind.
        const Table table = left.Exists("t.dbf") ? Table::Open("t.dbf", options) : CreateSample("t.dbf", 0, options);
        EXPECT_EQ(table.Tags().size(), kSampleTags.size());
        if (done)
            break;
    }
}

}  // namespace
}  // namespace dbf
