// The table engine beside SQLite, which is only a yardstick: the same rows, the same four indexes, the same work.

#include <sqlite3.h>

#include <cstdlib>
#include <numeric>
#include <random>
#include <stdexcept>

#include "measure.h"
#include "platform/dbf/table.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRowCount = 200'000;
constexpr int kRuns = 3;

struct Sample {
    std::string Id;
    std::string Name;
    int Tree = 0;
    int Node = 0;
    std::string Text;
};

std::vector<Sample> MakeSamples(std::mt19937& random) {
    const auto letters = [&](int count) {
        std::string text(count, ' ');
        std::ranges::generate(text, [&] { return static_cast<char>('a' + random() % 26); });
        return text;
    };
    std::vector<Sample> samples;
    for (int i = 1; i <= kRowCount; ++i) {
        samples.push_back({std::to_string(10'000'000 + i).substr(1), letters(20), static_cast<int>(random() % 50),
                           static_cast<int>(random() % 20'000), letters(96)});
    }
    return samples;
}

void Require(bool success, const char* what) {
    if (!success)
        throw std::runtime_error(what);
}

/// Seek and Scan return a sum over what they read, so that the two sides can be seen to have done the same.
class Ours {
public:
    explicit Ours(const fs::path& stem)
        : table_(dbf::Table::Create(
              stem.string() + ".dbf",
              {{"id", dbf::FieldType::Character, 7},
               {"name", dbf::FieldType::Character, 20},
               {"tree", dbf::FieldType::Numeric, 8},
               {"node", dbf::FieldType::Numeric, 8},
               {"text", dbf::FieldType::Character, 96}},
              {{"ID", "id"}, {"NAME", "name"}, {"NODE", "node"}, {"TREE_NODE", "STR(tree,3,0)+STR(node,7,0)"}})) {}

    void Append(const std::vector<Sample>& samples) {
        dbf::Batch batch = table_.BeginBatch();
        for (const Sample& sample : samples) {
            dbf::Record record = table_.NewRecord();
            record.SetText(0, sample.Id).SetText(1, sample.Name).SetText(4, sample.Text);
            record.SetInteger(2, sample.Tree).SetInteger(3, sample.Node);
            Require(table_.Append(record) == dbf::WriteResult::Done, "append");
        }
        batch.Commit();
    }

    std::int64_t Seek(const std::vector<std::string>& ids) const {
        std::int64_t sum = 0;
        dbf::Cursor cursor = table_.NewCursor("ID");
        for (const std::string& id : ids) {
            Require(cursor.Seek(id), "seek");
            sum += Digest(cursor);
        }
        return sum;
    }

    std::int64_t Scan() const {
        std::int64_t sum = 0;
        for (const dbf::Cursor& row : table_.Rows("NAME"))
            sum += Digest(row);
        return sum;
    }

    dbf::Table& Table() { return table_; }

private:
    static std::int64_t Digest(const dbf::Row& row) { return row.Raw(1)[0] + row.Integer(3) + row.Raw(4)[0]; }

    dbf::Table table_;
};

class Yardstick {
public:
    explicit Yardstick(const fs::path& stem) {
        Require(sqlite3_open((stem.string() + ".db").c_str(), &db_) == SQLITE_OK, "open");
        Execute(
            "PRAGMA journal_mode=WAL; PRAGMA cache_size=-131072;"
            "CREATE TABLE t(id TEXT, name TEXT, tree INTEGER, node INTEGER, text TEXT);"
            "CREATE INDEX a ON t(id); CREATE INDEX b ON t(name);"
            "CREATE INDEX c ON t(node); CREATE INDEX d ON t(tree, node)");
    }
    Yardstick(const Yardstick&) = delete;
    ~Yardstick() { sqlite3_close(db_); }

    void Append(const std::vector<Sample>& samples) {
        const Statement insert = Prepare("INSERT INTO t VALUES(?, ?, ?, ?, ?)");
        Execute("BEGIN");
        for (const Sample& sample : samples) {
            Bind(insert, 1, sample.Id);
            Bind(insert, 2, sample.Name);
            sqlite3_bind_int(insert.get(), 3, sample.Tree);
            sqlite3_bind_int(insert.get(), 4, sample.Node);
            Bind(insert, 5, sample.Text);
            Require(sqlite3_step(insert.get()) == SQLITE_DONE, "insert");
            sqlite3_reset(insert.get());
        }
        Execute("COMMIT");
    }

    std::int64_t Seek(const std::vector<std::string>& ids) const {
        std::int64_t sum = 0;
        const Statement select = Prepare("SELECT name, node, text FROM t WHERE id = ?");
        for (const std::string& id : ids) {
            Bind(select, 1, id);
            Require(sqlite3_step(select.get()) == SQLITE_ROW, "select");
            sum += Digest(select);
            sqlite3_reset(select.get());
        }
        return sum;
    }

    std::int64_t Scan() const {
        std::int64_t sum = 0;
        const Statement select = Prepare("SELECT name, node, text FROM t ORDER BY name");
        while (sqlite3_step(select.get()) == SQLITE_ROW)
            sum += Digest(select);
        return sum;
    }

    void Execute(const char* sql) { Require(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    Statement Prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        Require(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK, sql);
        return {statement, sqlite3_finalize};
    }

    static void Bind(const Statement& statement, int place, const std::string& text) {
        sqlite3_bind_text(statement.get(), place, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }

    static std::int64_t Digest(const Statement& row) {
        return sqlite3_column_text(row.get(), 0)[0] + sqlite3_column_int(row.get(), 1) +
               sqlite3_column_text(row.get(), 2)[0];
    }

    sqlite3* db_ = nullptr;
};

void Compare(const std::string& name, auto ours, auto yardstick) {
    std::int64_t sums[2] = {};
    const double oursTime = MedianMilliseconds(kRuns, [&] { sums[0] = ours(); });
    const double yardstickTime = MedianMilliseconds(kRuns, [&] { sums[1] = yardstick(); });
    Require(sums[0] == sums[1], "the two sides read different rows");
    Report(("dbf_" + name).c_str(), oursTime, "ms");
    Report(("sqlite_" + name).c_str(), yardstickTime, "ms");
    Report(("dbf_" + name + "_ratio").c_str(), oursTime / yardstickTime, "x");
}

void Run(const fs::path& folder) {
    std::mt19937 random(1);
    const std::vector<Sample> samples = MakeSamples(random);
    std::vector<std::string> ids;
    for (int i = 0; i < kRowCount; ++i)
        ids.push_back(samples[random() % kRowCount].Id);

    std::optional<Ours> ours;
    std::optional<Yardstick> yardstick;
    int files = 0;
    const auto fill = [&](auto& side) {
        side.emplace(folder / std::to_string(++files)).Append(samples);
        return 0;
    };
    Compare(
        "append", [&] { return fill(ours); }, [&] { return fill(yardstick); });
    Compare(
        "seek", [&] { return ours->Seek(ids); }, [&] { return yardstick->Seek(ids); });
    Compare(
        "scan", [&] { return ours->Scan(); }, [&] { return yardstick->Scan(); });

    // Each side at its fastest: all the seeks under one read lock.
    dbf::Table& table = ours->Table();
    yardstick->Execute("BEGIN");
    std::optional<dbf::Lock> frozen = table.Freeze();
    Compare(
        "locked_seek", [&] { return ours->Seek(ids); }, [&] { return yardstick->Seek(ids); });
    frozen.reset();

    Report("dbf_open", MedianMilliseconds(21, [&] { dbf::Table::Open(table.Path()); }), "ms");
    dbf::RecordNumber next = 0;
    Report("dbf_synced_delete", MedianMilliseconds(21, [&] { table.Delete(table.Read(++next)); }), "ms");
    Report("dbf_pack", MedianMilliseconds(1, [&] { table.Pack(); }), "ms");
}

}  // namespace

int main() {
    std::string folder = (fs::temp_directory_path() / "dbf-bench-XXXXXX").string();
    Require(mkdtemp(folder.data()), "no temporary folder");
    Run(folder);
    fs::remove_all(folder);
}
