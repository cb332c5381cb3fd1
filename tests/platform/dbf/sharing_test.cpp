/*
 * Tests what several users of one table see of each other, first as separate Table objects in one
 * process and then as separate processes. The early tests check who is kept out by record locks,
 * file locks and frozen files, and that cursors and readers pick up each commit. The last one
 * forks workers that append, count and pack at once, kills one of them and checks that each
 * finished round is there exactly once. Work does the rounds, and the parent derives from the same
 * constants and IdOf what must be found.
 */
#include <sys/mman.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "platform/dbf/storage/bytes.h"
#include "platform/dbf/table_fixture.h"
#include "support/faulty_file_system.h"

namespace dbf {
namespace {

using namespace std::chrono_literals;
using SharingTest = TableFixture;

// Refusals are expected here, and each costs the whole wait, so it is kept short.
const Options kImpatient = {.LockWait = 10ms};

TEST_F(SharingTest, LocksKeepOthersOutForABoundedWait) {
    Table mine = CreateSample(In("t.dbf"), 3);
    Table other = Table::Open(In("t.dbf"), kImpatient);
    std::optional<Lock> record = mine.LockRecord(2);
    EXPECT_FALSE(other.LockRecord(2));
    EXPECT_FALSE(other.LockFile());
    EXPECT_FAILS(other.Delete(other.Read(2)), Locked);
    EXPECT_FAILS(other.Pack(), Locked);
    // A lock on record 2 does not hinder changes to other records or appending.
    other.Delete(other.Read(1));
    ASSERT_DONE(other.Append(SampleRecord(other, 4)));
    {
        const std::optional<Lock> file = mine.LockFile();
        // The holder of the locks can still write, and the other table can still read what it
        // wrote.
        ASSERT_DONE(mine.Update(mine.Read(2).SetText("name", "Mine")));
        EXPECT_FAILS(other.Append(SampleRecord(other, 5)), Locked);
        EXPECT_FALSE(other.LockRecord(3));
        EXPECT_EQ(other.Read(2).Text("name"), "Mine");
    }
    // The lock obtained here is a temporary and is released at the end of the statement.
    EXPECT_TRUE(other.LockRecord(3));
    EXPECT_FALSE(other.LockRecord(2)) << "the record lock outlives the file lock";
    record.reset();
    EXPECT_TRUE(other.LockFile());
}

TEST_F(SharingTest, FrozenFilesHoldStill) {
    Table writer = CreateSample(In("t.dbf"), 3, kImpatient);
    const std::string bytes = Bytes("t.dbf");
    {
        // The table is a temporary too, so the lock alone has to keep the files frozen until the
        // block ends.
        const Lock frozen = Table::Open(In("t.dbf"), {.Mode = Access::ReadOnly}).Freeze();
        EXPECT_FAILS(writer.Append(SampleRecord(writer, 4)), Locked);
        EXPECT_EQ(writer.RecordCount(), 3);
        EXPECT_EQ(Bytes("t.dbf"), bytes);
    }
    ASSERT_DONE(writer.Append(SampleRecord(writer, 4)));
}

TEST_F(SharingTest, EveryMoveSeesWhatOthersHaveCommitted) {
    Table writer = CreateSample(In("t.dbf"), 3);
    // The cursor goes on working after the temporary table that made it is gone.
    Cursor cursor = Table::Open(In("t.dbf")).NewCursor("id");
    cursor.Top();
    ASSERT_DONE(writer.Update(writer.Read(2).SetText("notes", "changed")));
    cursor.Next();
    EXPECT_EQ(cursor.Text("notes"), "changed");
    // The tag moves to another place in the index while the cursor stands on it, and the cursor
    // must still go on to record 3.
    writer.Reindex({{"OTHER", "name"}, {"ID", "id"}});
    cursor.Next();
    EXPECT_EQ(cursor.Number(), 3);
}

// The journal's first sector is brought up to date only now and then, so a reader goes on from the entry that it names
// to the newest: it must find every commit, and read little of the journal to do so.
TEST_F(SharingTest, AReaderFindsEachCommitWithoutReadingTheWholeJournal) {
    Table writer = CreateSample(In("t.dbf"), 100);
    FaultyFileSystem counted;
    const Table reader = Table::Open(In("t.dbf"), {.Mode = Access::ReadOnly, .Files = &counted});
    std::uint64_t mostRead = 0;
    for (int id = 101; id <= 600; ++id) {
        ASSERT_DONE(writer.Append(SampleRecord(writer, id)));
        // Measured after the append, so only what the reader needs to catch up and fetch the row
        // is counted.
        const std::uint64_t before = counted.BytesRead();
        const std::optional<Record> row = reader.Find("id", SampleId(id));
        ASSERT_TRUE(row) << id;
        ASSERT_EQ(Describe(reader, *row), Describe(reader, SampleRecord(reader, id)));
        mostRead = std::max(mostRead, counted.BytesRead() - before);
    }
    const std::string journal = Bytes("t.jnl");
    ASSERT_TRUE(journal.starts_with("DBFJNL01"));
    // The journal must have passed 2 MiB, four times the limit of 512 KiB for one lookup;
    // otherwise a reader that went through all of it could pass unnoticed.
    EXPECT_GT(LoadLittle(&journal[8], 8), 4 * (std::uint64_t(512) << 10)) << "the journal holds too little to tell";
    EXPECT_LT(mostRead, std::uint64_t(512) << 10);
}

constexpr int kWorkers = 4;
constexpr int kRounds = 60;
constexpr int kCounterRow = 1;

// Worker 0 uses 1000 to 1059 and worker 3 uses 4000 to 4059, so no two workers share an id and
// none meets the sample rows 1 to 25.
int IdOf(int worker, int round) {
    return (worker + 1) * 1000 + round;
}

/// Each round appends a row and adds one to a shared counter; now and then a row is deleted and the table packed.
void Work(const std::filesystem::path& path, int worker, std::atomic<int>& roundsDone) {
    Table table = Table::Open(path, {.LockWait = 120s});
    for (int round = 0; round < kRounds; ++round) {
        if (table.Append(SampleRecord(table, IdOf(worker, round))) != WriteResult::Done)
            std::abort();
        {
            // The counter is read only once the lock is held. Two workers that read the same value
            // first would both write the same sum, and one round would be lost.
            const Lock lock = table.LockRecord(kCounterRow).value();
            Record counter = table.Read(kCounterRow);
            (void)table.Update(counter.SetInteger("score", counter.Integer("score") + 1));
        }
        if (round % 10 == 0) {
            Batch batch = table.BeginBatch();
            // Each worker has six rows of its own to delete: worker 0 has ids 2 to 7, worker 3 has
            // 20 to 25. They are found by id because packs change record numbers. The counter is
            // never deleted, so it remains record 1.
            table.Delete(table.Find("id", SampleId(2 + worker * kRounds / 10 + round / 10)).value());
            table.Pack();
            batch.Commit();
        }
        // Reported last, so that a counted round has its row and its addition stored.
        roundsDone = round + 1;
    }
}

TEST_F(SharingTest, FourProcessesOneKilledLoseAndDoubleNothing) {
    const Table table = CreateSample(In("t.dbf"), 1 + kWorkers * kRounds / 10, {.LockWait = 120s});
    const std::int64_t counterAtStart = table.Read(kCounterRow).Integer("score");
    void* shared = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // Four counters in shared memory, starting at 0, which the parent can still read after a
    // worker has died.
    auto* done = new (shared) std::atomic<int>[kWorkers] {};
    pid_t children[kWorkers];
    for (int worker = 0; worker < kWorkers; ++worker) {
        children[worker] = fork();
        ASSERT_GE(children[worker], 0);
        if (children[worker] == 0)
            _exit(FailureOf([&] { Work(In("t.dbf"), worker, done[worker]); }) ? 1 : 0);
    }

    // The parent reads all the while, and strikes during a commit.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    // Waits until worker 0 has done 20 rounds. The deadline keeps a stuck worker from holding the
    // test here forever.
    while (done[0] < kRounds / 3 && std::chrono::steady_clock::now() < deadline) {
        for (const Cursor& row : table.Rows("name"))
            EXPECT_EQ(row.Text("name"), SampleRecord(table, int(row.Integer("id"))).Text("name"));
        std::this_thread::sleep_for(1ms);
    }
    // Waits for a journal to appear, but gives up 5 rounds before the end so that worker 0 is
    // still likely to be running when it is killed.
    while (!std::filesystem::exists(In("t.jnl")) && done[0] < kRounds - 5 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    kill(children[0], SIGKILL);
    for (int worker = 0; worker < kWorkers; ++worker) {
        int status = -1;
        waitpid(children[worker], &status, 0);
        // Worker 0 may end by the signal; the others must finish all their rounds without an
        // error.
        EXPECT_TRUE(worker == 0 || status == 0) << "worker " << worker;
    }

    int rounds = 0;
    for (int worker = 0; worker < kWorkers; ++worker) {
        rounds += done[worker];
        for (int round = 0; round < done[worker]; ++round) {
            const int id = IdOf(worker, round);
            ASSERT_EQ(Numbers(table.Matching("id", SampleId(id))).size(), 1u) << id;
            EXPECT_EQ(Describe(table, *table.Find("id", SampleId(id))), Describe(table, SampleRecord(table, id)));
        }
    }
    // The killed worker may have added to the counter without reporting the round, which allows
    // for one more than the sum.
    EXPECT_THAT(table.Read(kCounterRow).Integer("score") - counterAtStart, testing::AnyOf(rounds, rounds + 1));
    EXPECT_TRUE(table.Verify());
    EXPECT_EQ(table.IndexRepairs(), 0);
    munmap(shared, 4096);
}

}  // namespace
}  // namespace dbf
