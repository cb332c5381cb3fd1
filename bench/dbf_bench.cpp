// The table engine beside SQLite (WAL, synchronous FULL, a 128 MiB cache) on the workload of a question bank: 200,000
// rows of 141 bytes with scattered 7-character keys, a unique key tag and three more, whole rows read back, and rows
// committed one at a time, each durable, then a tenth as many again in one batch. Both sides run in this process and in
// the same rounds, so a busy machine weighs on both alike: each ratio is the median of the rounds' own ratios.
//
// With the arguments `pack FOLDER`, it packs the table left there in a process of its own and prints its peak memory.

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <stdexcept>

#include "measure.h"
#include "platform/dbf/table.h"

namespace {

namespace fs = std::filesystem;

const int kRowCount = Sized(200'000, 2'000);
const int kCommitCount = Sized(200, 10);
/// A merge of rows fewer than a third of the table, whose keys go into the trees rather than rebuild them.
const int kMergeCount = kRowCount / 10;
const int kRounds = Sized(5, 1);

// One row as both sides take it and give it back. MakeQuestions fills the texts to the widths of
// the table's fields: 7, 12, 20 and 100 characters, with a level of one digit. The whole-row
// comparison lets a seek check all that it read, not the key alone.
struct Question {
    std::string Key, Topic, Author;
    int Level = 0;
    std::string Text;

    bool operator==(const Question&) const = default;
};

// Nothing here catches the exception, so a failed check ends the program. In the pack's own
// process that shows as a child that did not exit normally, which MeasurePack turns into a failure
// of its own.
void Require(bool success, const char* what) {
    if (!success)
        throw std::runtime_error(what);
}

std::string Padded(std::uint64_t number, int width) {
    // Padded(42, 7) gives "0000042", so texts of one width sort as their numbers do. The number
    // must have no more digits than the width, since the subtraction is unsigned and would wrap.
    const std::string digits = std::to_string(number);
    return std::string(width - digits.size(), '0') + digits;
}

/// Keys are unique and scattered: the multiplier shares no factor with the modulus.
std::vector<Question> MakeQuestions(int count) {
    // A fixed seed gives the same rows on each call, whatever the round.
    std::mt19937 random(1);
    std::vector<Question> questions;
    for (int i = 0; i < count; ++i) {
        // Row 1 gets key 6180339 and row 2 gets 2360678, which is 12360678 without its leading
        // digit. Keys repeat only after 10,000,000 rows, far above the 800,000 of the largest
        // table. The ULL keeps the product from overflowing an int, which it would from row 348
        // on. Braces evaluate from left to right, so the draws for topic, author and level keep
        // their order.
        questions.push_back({Padded(i * 6'180'339ULL % 10'000'000, 7), Padded(random() % 2000, 12),
                             Padded(random() % 300, 20), static_cast<int>(random() % 5), Padded(i, 100)});
    }
    return questions;
}

// The table engine's side. It has the same Append, Commit, SeekAll and ScanAll as Peer, so that
// one template can time either, and both check the rows they read in the same way.
class Ours {
public:
    // The LEVEL tag joins the digit and the key, so level 3 with key 6180339 is filed under
    // "36180339". That orders rows by level and then key, as the peer's two-column index does.
    explicit Ours(const fs::path& path)
        : table_(dbf::Table::Create(path,
                                    {{"key", dbf::FieldType::Character, 7},
                                     {"topic", dbf::FieldType::Character, 12},
                                     {"author", dbf::FieldType::Character, 20},
                                     {"level", dbf::FieldType::Numeric, 1},
                                     {"text", dbf::FieldType::Character, 100}},
                                    {{"KEY", "key", dbf::Uniqueness::Refuse},
                                     {"TOPIC", "topic"},
                                     {"AUTHOR", "author"},
                                     {"LEVEL", "STR(level,1,0)+key"}})) {}

    void Append(const std::vector<Question>& questions) {
        // Commit knows nothing of the batch: the same call that is timed as a durable commit of
        // its own joins the batch while one is open.
        dbf::Batch batch = table_.BeginBatch();
        for (const Question& question : questions)
            Commit(question);
        batch.Commit();
    }

    void Commit(const Question& question) {
        dbf::Record record = table_.NewRecord();
        // The field numbers follow the order of the fields given to Create. Whole reads by the
        // same numbers, so a change to one needs the other two.
        record.SetText(0, question.Key).SetText(1, question.Topic).SetText(2, question.Author);
        record.SetInteger(3, question.Level).SetText(4, question.Text);
        Require(table_.Append(record) == dbf::WriteResult::Done, "append failed");
    }

    void SeekAll(const std::vector<Question>& wanted) const {
        dbf::Cursor cursor = table_.NewCursor("KEY");
        for (const Question& question : wanted)
            Require(cursor.Seek(question.Key) && Whole(cursor) == question, "seek returned the wrong row");
    }

    void ScanAll() const {
        std::string previousKey;
        int count = 0;
        for (const dbf::Cursor& row : table_.Rows("KEY")) {
            const Question question = Whole(row);
            // The strict comparison refuses a repeated key as well as a misplaced one. The empty
            // text before the first row sorts below any key.
            Require(previousKey < question.Key, "scan is out of order");
            previousKey = question.Key;
            ++count;
        }
        Require(count >= kRowCount, "scan missed rows");
    }

    dbf::Table& Table() { return table_; }

private:
    static Question Whole(const dbf::Row& row) {
        return {row.Text(0), row.Text(1), row.Text(2), static_cast<int>(row.Integer(3)), row.Text(4)};
    }

    dbf::Table table_;
};

// The SQLite side, with one connection and three statements prepared once and reused, so that
// parsing SQL is not part of the insert, seek and scan figures.
class Peer {
public:
    explicit Peer(const fs::path& path) {
        Require(sqlite3_open(path.c_str(), &db_) == SQLITE_OK, "cannot create the database");
        // A negative cache size is in KiB: 131072 of them are 128 MiB. With WAL, FULL syncs the
        // log at each commit, which makes the single inserts durable like those of the other side.
        Execute(
            "PRAGMA synchronous=FULL; PRAGMA journal_mode=WAL; PRAGMA cache_size=-131072;"
            "CREATE TABLE question(key TEXT, topic TEXT, author TEXT, level INT, text TEXT);"
            "CREATE UNIQUE INDEX by_key ON question(key);"
            "CREATE INDEX by_topic ON question(topic);"
            "CREATE INDEX by_author ON question(author);"
            "CREATE INDEX by_level ON question(level, key);");
        // Preparing needs the table and its indexes to exist, so it follows their creation.
        insert_ = Prepare("INSERT INTO question VALUES(?, ?, ?, ?, ?)");
        seek_ = Prepare("SELECT * FROM question WHERE key = ?");
        // Naming the index makes SQLite walk it and fetch each row through it, as the other side's
        // scan by its KEY tag does, rather than read the table and sort.
        scan_ = Prepare("SELECT * FROM question INDEXED BY by_key ORDER BY key");
    }
    // A copy would finalize the same statements and close the same connection a second time.
    Peer(const Peer&) = delete;
    ~Peer() {
        // The statements go first, because sqlite3_close refuses to close a connection that still
        // has some.
        for (sqlite3_stmt* statement : {insert_, seek_, scan_})
            sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    void Append(const std::vector<Question>& questions) {
        // Without this transaction each insert would be one of its own, which is how Commit is
        // timed when called alone.
        Execute("BEGIN");
        for (const Question& question : questions)
            Commit(question);
        Execute("COMMIT");
    }

    void Commit(const Question& question) {
        Bind(insert_, 1, question.Key);
        Bind(insert_, 2, question.Topic);
        Bind(insert_, 3, question.Author);
        sqlite3_bind_int(insert_, 4, question.Level);
        Bind(insert_, 5, question.Text);
        Require(sqlite3_step(insert_) == SQLITE_DONE, "insert failed");
        // A statement that has been stepped takes no new bindings until it is reset.
        sqlite3_reset(insert_);
    }

    void SeekAll(const std::vector<Question>& wanted) const {
        for (const Question& question : wanted) {
            Bind(seek_, 1, question.Key);
            // The row is read only if one was found, and before the reset. Keys are unique, so one
            // step is enough, and the reset then ends a read that has not run to its end.
            Require(sqlite3_step(seek_) == SQLITE_ROW && Whole(seek_) == question, "seek returned the wrong row");
            sqlite3_reset(seek_);
        }
    }

    void ScanAll() const {
        std::string previousKey;
        int count = 0;
        // An error ends the loop just as the last row does; the count below then tells a scan that
        // was cut short.
        for (; sqlite3_step(scan_) == SQLITE_ROW; ++count) {
            const Question question = Whole(scan_);
            Require(previousKey < question.Key, "scan is out of order");
            previousKey = question.Key;
        }
        sqlite3_reset(scan_);
        Require(count >= kRowCount, "scan missed rows");
    }

    void Execute(const char* sql) const {
        Require(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sqlite3_errmsg(db_));
    }

private:
    sqlite3_stmt* Prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        Require(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK, sqlite3_errmsg(db_));
        return statement;
    }

    static void Bind(sqlite3_stmt* statement, int place, const std::string& text) {
        // SQLITE_STATIC makes SQLite keep the pointer and copy nothing, so the text must outlive
        // the step that uses it. The callers bind from a question that lasts for the whole call.
        sqlite3_bind_text(statement, place, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }

    static Question Whole(sqlite3_stmt* row) {
        const auto text = [&](int column) { return reinterpret_cast<const char*>(sqlite3_column_text(row, column)); };
        // The strings copy the column texts, which SQLite may free at the next step or reset.
        return {text(0), text(1), text(2), sqlite3_column_int(row, 3), text(4)};
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* seek_ = nullptr;
    sqlite3_stmt* scan_ = nullptr;
};

/// The figures of one side in one round, in milliseconds.
using Figures = std::map<std::string, double>;

template <class Side>
Figures MeasureReading(Side& side, const std::vector<Question>& questions, const std::vector<Question>& shuffled) {
    // The append comes first, since the seeks and the scan need its rows. `shuffled` holds the
    // same questions in another order, so each seek must find its row.
    Figures figures;
    figures["append"] = MedianMilliseconds(1, [&] { side.Append(questions); });
    figures["seek"] = MedianMilliseconds(1, [&] { side.SeekAll(shuffled); });
    figures["scan"] = MedianMilliseconds(1, [&] { side.ScanAll(); });
    return figures;
}

/// Packs the table in a process of its own, so that its peak memory is the pack's alone.
void MeasurePack(const fs::path& folder, const char* name) {
    {
        // The block closes the table, with its deletions committed, before the other process opens
        // it.
        dbf::Table table = dbf::Table::Open(folder / "ours.dbf");
        dbf::Batch batch = table.BeginBatch();
        // Marks records 1, 11, 21 and so on: 20,000 of 200,000.
        for (dbf::RecordNumber number = 1; number <= table.RecordCount(); number += 10)
            table.Delete(table.Read(number));
        batch.Commit();
    }
    const pid_t child = fork();
    Require(child >= 0, "cannot start the pack");
    if (child == 0) {
        // Starting the program anew drops the memory copied by the fork. The four arguments are
        // those that main looks for.
        execl("/proc/self/exe", "dbf_bench", "pack", folder.c_str(), name, nullptr);
        // Reached only if the program could not be started. _exit leaves alone any output buffered
        // by the parent, which would otherwise be written twice.
        _exit(127);
    }
    int status = -1;
    Require(waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0, "the pack failed");
}

void Run(const fs::path& folder) {
    // All rows come from one call, so that no key is shared between the first load, the single
    // commits and the merge: 200,000, 200 and 20,000 rows. The later parts are copied out before
    // the resize cuts them off.
    std::vector<Question> questions = MakeQuestions(kRowCount + kCommitCount + kMergeCount);
    const std::vector<Question> latecomers(questions.begin() + kRowCount, questions.begin() + kRowCount + kCommitCount);
    const std::vector<Question> merged(questions.begin() + kRowCount + kCommitCount, questions.end());
    questions.resize(kRowCount);
    std::vector<Question> shuffled = questions;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(2));

    std::map<std::string, std::vector<double>> ours, peers, ratios;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path place = folder / std::to_string(round);
        fs::create_directory(place);
        Figures mine, theirs;
        {
            // Both sides live in this inner block, so they are closed before their folder is
            // removed or the table is opened again.
            Ours ourSide(place / "ours.dbf");
            Peer peerSide(place / "peer.db");
            // Each side goes first in turn, so neither always meets a warmer or a busier machine.
            if (round % 2 == 0) {
                mine = MeasureReading(ourSide, questions, shuffled);
                theirs = MeasureReading(peerSide, questions, shuffled);
            } else {
                theirs = MeasureReading(peerSide, questions, shuffled);
                mine = MeasureReading(ourSide, questions, shuffled);
            }
            // Commits take turns one by one, so that both meet the disk as busy as it is.
            std::vector<double> ourCommits, peerCommits;
            for (std::size_t i = 0; i < latecomers.size(); ++i) {
                const auto ourTurn = [&] {
                    ourCommits.push_back(MedianMilliseconds(1, [&] { ourSide.Commit(latecomers[i]); }));
                };
                const auto peerTurn = [&] {
                    peerCommits.push_back(MedianMilliseconds(1, [&] { peerSide.Commit(latecomers[i]); }));
                };
                if (i % 2 == 0) {
                    ourTurn();
                    peerTurn();
                } else {
                    peerTurn();
                    ourTurn();
                }
            }
            // A round's commit figure is itself a median over its single commits, while its other
            // figures are one run each.
            mine["commit"] = Median(ourCommits);
            theirs["commit"] = Median(peerCommits);
            // The merge follows the commits, so it meets a table that already holds them.
            const auto ourMerge = [&] { mine["merge"] = MedianMilliseconds(1, [&] { ourSide.Append(merged); }); };
            const auto peerMerge = [&] { theirs["merge"] = MedianMilliseconds(1, [&] { peerSide.Append(merged); }); };
            if (round % 2 == 0) {
                ourMerge();
                peerMerge();
            } else {
                peerMerge();
                ourMerge();
            }
        }
        for (const auto& [name, value] : mine) {
            ours[name].push_back(value);
            // Both sides must fill the same names: indexing the map with a name it lacks would add
            // a zero and spoil the ratio.
            peers[name].push_back(theirs[name]);
            // Above 1 the table engine is the slower: 30 ms against 20 ms gives 1.5.
            ratios[name].push_back(value / theirs[name]);
        }
        // The last round's folder stays for the timing of dbf_open below.
        if (round + 1 < kRounds)
            fs::remove_all(place);
    }
    for (const auto& [name, values] : ours) {
        Report(("dbf_" + name).c_str(), Median(values), "ms");
        Report(("sqlite_wal_" + name).c_str(), Median(peers[name]), "ms");
        Report(("dbf_" + name + "_ratio").c_str(), Median(ratios[name]), "x");
    }

    const fs::path last = folder / std::to_string(kRounds - 1);
    Report("dbf_open", MedianMilliseconds(21, [&] { dbf::Table::Open(last / "ours.dbf"); }), "ms");

    // A table of the bench's size and one four times as large: a pack whose memory is bounded needs no more for it.
    for (const auto& [name, count] : {std::pair("dbf_pack", kRowCount), {"dbf_pack_large", 4 * kRowCount}}) {
        const fs::path place = folder / name;
        fs::create_directory(place);
        // The temporary closes the table at the end of this statement, before MeasurePack opens
        // it.
        Ours(place / "ours.dbf").Append(MakeQuestions(count));
        MeasurePack(place, name);
        fs::remove_all(place);
    }
}

void Pack(const fs::path& folder, const std::string& name) {
    dbf::Table table = dbf::Table::Open(folder / "ours.dbf");
    // The peak reached by opening the table is taken off below, so the figure is what the pack
    // added to it.
    const double before = PeakMegabytes(getpid());
    const int rows = table.RecordCount();
    Report(name.c_str(), MedianMilliseconds(1, [&] { table.Pack(); }), "ms");
    // Deleted rows still count until the pack: 200,000 before it, 180,000 after. Dividing by ten
    // matches the deletions exactly because the row counts are multiples of ten.
    Require(table.RecordCount() == rows - rows / 10, "the pack kept the wrong rows");
    Report((name + "_rows").c_str(), rows, "rows");
    Report((name + "_peak_memory").c_str(), PeakMegabytes(getpid()) - before, "MB");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "pack") {
        Pack(argv[2], argv[3]);
        return 0;
    }
    std::string folder = (fs::temp_directory_path() / "dbf-bench-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so it needs the string's own buffer.
    Require(mkdtemp(folder.data()), "no temporary folder");
    Run(folder);
    fs::remove_all(folder);
}
