/*
 * Runs the same random operations on a table and on a plain vector, then checks that rows, tag
 * orders and seeks agree. ChangeSomething predicts from the vector whether the table must refuse a
 * duplicate id, and changes the vector only as the table should have changed. Compare then reads
 * everything back, either through the table that wrote or through a second, read-only one. A
 * second test moves wide keys from one end of a tree to the other. All choices come from one
 * seeded generator, so an added or removed draw changes everything that follows it.
 */
#include <algorithm>
#include <numeric>
#include <random>

#include "platform/dbf/memory_file_system.h"
#include "platform/dbf/table_fixture.h"

namespace dbf {
namespace {

struct ModelRow {
    std::string Id;
    std::string Name;
    int Score = 0;
    std::string Notes;
    bool Deleted = false;

    bool operator==(const ModelRow&) const = default;
};

/// Applies random operations both to a table and to a vector of rows. The second parameter is how many bytes of
/// changes each file holds in memory before the rest wait in a temporary file.
class ModelTest : public testing::TestWithParam<std::tuple<int, std::size_t, bool>> {
protected:
    // Gives 0 to limit - 1, so the limit must not be 0.
    int Below(std::size_t limit) { return static_cast<int>(random_() % limit); }

    std::string RandomText(int longest) {
        std::string text(Below(longest), ' ');
        // Four characters make many common prefixes. The closing z keeps a text from ending in a
        // blank, which could not be told from a field's padding.
        std::ranges::generate(text, [&] { return "ab \xE9"[Below(4)]; });
        return text + 'z';
    }

    // Short names have at most three characters, so only 21 differ (1 + 4 + 16) and many rows
    // share a name. Long ones can fill all 60 places of the field.
    ModelRow RandomRow() {
        return {SampleId(Below(4000)), RandomText(Below(2) ? 60 : 3), Below(300) - 150, RandomText(150)};
    }

    // A deleted row does not hold its id. `except` is compared by address, so it must point into
    // rows_.
    bool IsTaken(const std::string& id, const ModelRow* except = nullptr) const {
        return std::ranges::any_of(rows_, [&](const ModelRow& r) { return &r != except && !r.Deleted && r.Id == id; });
    }

    static Record Filled(Record record, const ModelRow& row) {
        record.SetText("id", row.Id).SetText("name", row.Name).SetInteger("score", row.Score);
        return record.SetText("notes", row.Notes);
    }

    void ChangeSomething() {
        // An empty table can only be appended to. Otherwise 55% of the steps append, 30% update,
        // 10% delete, 4.9% recall and 0.1% pack.
        const int choice = rows_.empty() ? 0 : Below(1000);
        ModelRow fresh = RandomRow();
        if (choice < 550) {
            const bool refused = IsTaken(fresh.Id);
            ASSERT_EQ(table_.Append(Filled(table_.NewRecord(), fresh)) == WriteResult::DuplicateKey, refused);
            if (!refused)
                rows_.push_back(fresh);
            return;
        }
        // rows_[slot] stands for record slot + 1; this holds through a pack because both sides
        // drop deleted rows and keep the order of the rest.
        const int slot = Below(rows_.size());
        ModelRow& row = rows_[slot];
        if (choice < 850) {
            fresh.Deleted = row.Deleted;
            // A deleted row may take an id that is in use; the clash comes up only when it is
            // recalled.
            const bool refused = !row.Deleted && IsTaken(fresh.Id, &row);
            ASSERT_EQ(table_.Update(Filled(table_.Read(slot + 1), fresh)) == WriteResult::DuplicateKey, refused);
            row = refused ? row : fresh;
        } else if (choice < 950) {
            table_.Delete(table_.Read(slot + 1));
            row.Deleted = true;
        } else if (choice < 999) {
            // The row stays deleted only if a live row has its id by now, and that is just when
            // Recall must refuse. Recalling a live row changes nothing.
            row.Deleted = row.Deleted && IsTaken(row.Id);
            ASSERT_EQ(table_.Recall(table_.Read(slot + 1)) == WriteResult::DuplicateKey, row.Deleted);
        } else {
            table_.Pack();
            std::erase_if(rows_, [](const ModelRow& r) { return r.Deleted; });
        }
    }

    std::vector<RecordNumber> OrderBy(auto member) const {
        std::vector<RecordNumber> order(rows_.size());
        std::iota(order.begin(), order.end(), 1);
        // Starting from ascending numbers, a stable sort leaves equal keys in record order, as the
        // tags must: scores 5, 3, 5 give 2, 1, 3.
        std::ranges::stable_sort(
            order, {}, [&](RecordNumber n) -> const auto& { return rows_[n - 1].*member; });
        return order;
    }

    void Compare(const Table& table) {
        std::vector<ModelRow> stored;
        for (const Cursor& r : table.Rows({}, DeletedRows::Include))
            stored.push_back({r.Text("id"), r.Text("name"), int(r.Integer("score")), r.Text("notes"), r.IsDeleted()});
        ASSERT_TRUE(stored == rows_);
        ASSERT_TRUE(table.Verify());
        EXPECT_EQ(Numbers(table.Rows("ID", DeletedRows::Include)), OrderBy(&ModelRow::Id));
        EXPECT_EQ(Numbers(table.Rows("NAME", DeletedRows::Include)), OrderBy(&ModelRow::Name));

        const std::vector<RecordNumber> byScore = OrderBy(&ModelRow::Score);
        Cursor cursor = table.NewCursor("SCORE", DeletedRows::Include);
        std::vector<RecordNumber> backwards;
        for (cursor.Bottom(); cursor; cursor.Previous())
            backwards.push_back(cursor.Number());
        EXPECT_EQ(backwards, std::vector(byScore.rbegin(), byScore.rend()));

        for (int i = 0; i < 20; ++i) {
            // Rows score from -150 to 149, so these seeks also fall before the first key and after
            // the last. A miss must stop at the next higher score, or at number 0 past the end.
            const int score = Below(320) - 160;
            const auto first =
                std::ranges::find_if(byScore, [&](RecordNumber n) { return rows_[n - 1].Score >= score; });
            const SeekResult result = cursor.SeekSoft(score);
            EXPECT_EQ(cursor.Number(), first == byScore.end() ? 0 : *first);
            EXPECT_EQ(result == SeekResult::Found, first != byScore.end() && rows_[*first - 1].Score == score);
        }
    }

    // The order of these members matters: options_ points to files_, and table_ is created from
    // both and destroyed before them.
    std::mt19937 random_{static_cast<unsigned>(std::get<0>(GetParam()))};
    MemoryFileSystem files_;
    Options options_ = {.Commits = Durability::Deferred, .ChangesInMemory = std::get<1>(GetParam()), .Files = &files_};
    /// Without the tag that lists only the first row of a key, new rows in a batch wait for their keys.
    Table table_ = Table::Create(
        "t.dbf", kSampleFields,
        std::get<2>(GetParam()) ? kSampleTags : std::vector(kSampleTags.begin(), kSampleTags.end() - 1), options_);
    std::vector<ModelRow> rows_;
};

TEST_P(ModelTest, RandomOperationsAgreeWithAVectorOfRows) {
    const Table observer = Table::Open("t.dbf", {.Mode = Access::ReadOnly, .Files = &files_});
    for (int round = 0; round < 16; ++round) {
        const std::vector<ModelRow> committed = rows_;
        std::optional<Batch> batch;
        if (round % 2)
            batch.emplace(table_.BeginBatch());
        for (int i = 0; i < 200; ++i)
            ASSERT_NO_FATAL_FAILURE(ChangeSomething());
        // About a third of the batches are dropped without Commit, and the table must then be back
        // at the rows from before the round.
        if (batch && Below(3) == 0)
            rows_ = committed;
        else if (batch)
            batch->Commit();
        // The batch has to end before the comparison, since the observer sees only what is
        // committed and an abandoned batch is undone here.
        batch.reset();
        ASSERT_NO_FATAL_FAILURE(Compare(round % 3 ? observer : table_)) << "round " << round;
        if (round % 5 == 4)
            table_ = Table::Open("t.dbf", options_);
    }
    EXPECT_EQ(table_.IndexRepairs() + observer.IndexRepairs(), 0);
}

TEST_P(ModelTest, TreesSurviveBeingDrainedFromAnySide) {
    Table wide = Table::Create("w.dbf", {{"key", FieldType::Character, 240}}, {{"KEY", "key"}}, options_);
    Batch batch = wide.BeginBatch();
    for (int i = 0; i < 200; ++i)
        ASSERT_DONE(wide.Append(wide.NewRecord().SetText(0, RandomText(240))));
    batch.Commit();
    // As 77 and 200 have no common factor, each pass visits every row once, in the order 1, 78,
    // 155, 32 and so on. The first pass moves all keys to the high end of the tree, the second
    // moves them to the low end, so pages empty from changing places.
    for (int i = 0; i < 400; ++i)
        ASSERT_DONE(wide.Update(wide.Read(1 + i * 77 % 200).SetText(0, i < 200 ? "\xFF" : "")));
    EXPECT_TRUE(Table::Open("w.dbf", options_).Verify());
    EXPECT_EQ(wide.IndexRepairs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelTest,
                         testing::Combine(testing::Values(1, 2, 3), testing::Values(Options().ChangesInMemory, 16384),
                                          testing::Bool()));

}  // namespace
}  // namespace dbf
