#include <QTemporaryDir>

#include <string>
#include <vector>

#include "backup/transfer/transfer_tables.h"

namespace {

/// The row that a fresh cursor finds, as a number; 0 for none.
dbf::RecordNumber Sought(const dbf::Table& table, const std::string& key, bool exact) {
    dbf::Cursor cursor = table.NewCursor("id");
    return (exact ? cursor.SeekExact(key) : cursor.Seek(key)) ? cursor.Number() : 0;
}

// Keys that are not seven digits, repeated keys and deleted rows must be found as a seek of the index finds them,
// whatever order the ids are asked for in.
TEST(StoredRowsTest, FindsWhatASeekFinds) {
    const QTemporaryDir folder;
    dbf::Table table =
        dbf::Table::Create((folder.path() + u"/t.dbf"_qs).toStdString(),
                           {{"id", dbf::FieldType::Character, 7}, {"n", dbf::FieldType::Numeric, 3}}, {{"ID", "id"}});
    const std::vector<std::pair<const char*, bool>> rows{{"0000003", true}, {"0000001", false}, {"0000003", false},
                                                         {"12", false},     {"0000005", false}, {"0000005", false},
                                                         {"0000007", true}, {"0000012", false}, {"abc", false},
                                                         {"0000008", true}, {"0000008", true}};
    for (const auto& [key, deleted] : rows) {
        dbf::Record row = table.NewRecord();
        ASSERT_EQ(table.Append(row.SetText("id", key)), dbf::WriteResult::Done);
        if (deleted)
            table.Delete(row);
    }

    StoredRows byId(table, "id");
    for (const int id : {1, 2, 3, 3, 5, 7, 8, 12, 13, 3, 1, 12, 4, 5, 5, 6, 0, 12, 5}) {
        const dbf::Cursor* found = byId.Find(id);
        EXPECT_EQ(found ? found->Number() : 0, Sought(table, StoredKey(id), false)) << id;
    }
    StoredRows byKey(table, "id", true);
    for (const std::string key : {"0000001", "0000003", "12", "0000005", "0000012", "abc", "0000005", "1", "zzz"}) {
        const dbf::Cursor* found = byKey.Find(key);
        EXPECT_EQ(found ? found->Number() : 0, Sought(table, key, true)) << key;
    }
    EXPECT_EQ(byKey.Find("12")->Number(), 4);
    EXPECT_EQ(byId.Find(3)->Number(), 3);
}

// The quick test must agree with the key that StoredKey makes, for ids of every width and for texts that only nearly
// hold it.
TEST(StoredRowsTest, AKeyIsToldAsStoredKeyWritesIt) {
    const std::vector<int> ids{0, 7, 12, 1234567, 9999999, 10000000, 123456789, -1, -42};
    std::vector<std::string> texts{"", "12", "000001", "0000012 ", "00000120", "0000013", " 000012", "-1"};
    for (const int id : ids) {
        texts.push_back(StoredKey(id));
        texts.push_back(StoredKey(id) + "9");
    }
    for (const int id : ids) {
        for (const std::string& text : texts)
            EXPECT_EQ(StartsWithStoredKey(text, id), text.starts_with(StoredKey(id))) << id << " '" << text << "'";
    }
}

}  // namespace
