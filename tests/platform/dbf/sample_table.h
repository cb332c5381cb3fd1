/*
 * Defines the sample table that the tests share. Each record follows from its number alone, so a
 * test can make the expected row again at any time and compare it through Describe.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/dbf/table.h"

namespace dbf {

inline const std::vector<FieldDefinition> kSampleFields = {
    {"id", FieldType::Character, 7}, {"name", FieldType::Character, 60}, {"score", FieldType::Numeric, 6},
    {"day", FieldType::Date, 8},     {"done", FieldType::Logical, 1},    {"notes", FieldType::Memo, 254},
};

// Tests rely on the order: some change the first tag or leave out the last. Scores and days repeat
// together after 140 records, so record 141 has the SCORE_DAY key of record 1 and is not listed
// there.
inline const std::vector<TagDefinition> kSampleTags = {
    {"ID", "id", Uniqueness::Refuse},
    {"NAME", "name"},
    {"SCORE", "score"},
    {"DAY", "day"},
    {"DONE", "done"},
    {"SCORE_DAY", "STR(score,4,0)+DTOC(day,1)", Uniqueness::FirstOnly},
};

// The zeros make text order agree with number order: 42 gives 0000042. The number must be from 0
// to 9,999,999, as more digits would not fit.
inline std::string SampleId(int number) {
    const std::string digits = std::to_string(number);
    return std::string(7 - digits.size(), '0') + digits;
}

// Number 3 gives Pupil 757, score 3, 20240104, true and 111 times d. The day stays within 1 to 28,
// so it is a valid date, and every 200th record has an empty memo.
inline Record SampleRecord(const Table& table, int number) {
    Record record = table.NewRecord();
    record.SetText("id", SampleId(number))
        .SetText("name", "Pupil " + std::to_string(number * 7919 % 1000))
        .SetInteger("score", number % 10)
        .SetText("day", std::to_string(20240101 + number % 28))
        .SetLogical("done", number % 2)
        .SetText("notes", std::string(number * 37 % 200, static_cast<char>('a' + number % 26)));
    return record;
}

/// A new table with the sample records from 1 to `rows`.
inline Table CreateSample(const std::filesystem::path& path, int rows, const Options& options = {}) {
    Table table = Table::Create(path, kSampleFields, kSampleTags, options);
    Batch batch = table.BeginBatch();
    for (int number = 1; number <= rows; ++number)
        (void)table.Append(SampleRecord(table, number));
    batch.Commit();
    return table;
}

/// A row as one text, to compare by.
inline std::string Describe(const Table& table, const Row& row) {
    std::string text = row.IsDeleted() ? "*" : "";
    for (const FieldDefinition& field : table.Fields())
        text += row.Text(field.Name) + '|';
    return text;
}

// Without a tag the rows come in record order. Deleted ones are included.
inline std::vector<std::string> AllRows(const Table& table, std::string_view tag = {}) {
    std::vector<std::string> rows;
    for (const Cursor& row : table.Rows(tag, DeletedRows::Include))
        rows.push_back(Describe(table, row));
    return rows;
}

}  // namespace dbf
