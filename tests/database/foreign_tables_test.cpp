/*
 * Tables are written byte by byte as another program would leave them, then read, extended and
 * repaired through the ordinary course code. WriteTypes replaces the data file and its index
 * together, so each test varies only the index expression or the bytes after the last row.
 */
#include "database/repair/table_repair.h"
#include "platform/dbf/foreign_files.h"
#include "scratch_database.h"

namespace {

using namespace std::string_literals;

/// A table of question types as another program left it.
class ForeignTablesTest : public ScratchDatabase {
protected:
    // The tables are closed first so that the course opens the new files and not its old ones.
    // Each row is a blank deletion flag, the key, a four-byte little-endian type, three
    // two-character numbers and a byte of null flags. The first row's flag is set, so its blank
    // MEDIA_TYPE is null.
    void WriteTypes(const std::string& ending, const foreign::Tag& tag) const {
        course_.CloseTables();
        const std::vector<foreign::Field> fields = {
            {"QUEST_ID", 'C', 7}, {"TYPE", 'I', 4},   {"MEDIA_TYPE", 'N', 2, foreign::kNullable},
            {"TAXONOMY", 'F', 2}, {"WEIGHT", 'F', 2}, {"_NullFlags", '0', 1, 5}};
        const std::vector<std::string> rows = {" 0000002" + foreign::Little(1, 4) + "   3 1\1",
                                               " 0000001" + foreign::Little(5, 4) + " 0 4 1\0"s};
        WriteFileBytes(Path(u"QUESTYPE.DBF"_qs), foreign::DataFile(foreign::kVisual, fields, rows, ending));
        WriteFileBytes(Path(u"QUESTYPE.CDX"_qs), foreign::IndexFile("QUEST_ID", tag));
    }

    // Entries are in key order and name record numbers: key 0000001 is in record 2.
    const std::vector<foreign::Entry> ids_ = {{"0000001", 2}, {"0000002", 1}};
};

TEST_F(ForeignTablesTest, RowsAreFoundAndAddedWhateverTheirTagIsLike) {
    const foreign::Tag tags[] = {{"questype.quest_id", ids_}, {"A->Quest_Id", ids_}, {"ALLTRIM(quest_id)", ids_}};
    for (const foreign::Tag& tag : tags) {
        SCOPED_TRACE(tag.Expression);
        WriteTypes("\x1A", tag);
        course_.QuestionTypes().Append({.Id = QuestionId(3), .Type = QuestionType::ShortAnswer});
        EXPECT_EQ(course_.Bank().TypeOf(QuestionId(1)), QuestionType::TrueFalse);
        EXPECT_EQ(course_.Bank().TypeOf(QuestionId(3)), QuestionType::ShortAnswer);
    }
}

TEST_F(ForeignTablesTest, RepairKeepsEveryRowAndInventsNone) {
    // A row takes 19 bytes, so 60 stray bytes have room for three false rows.
    for (const std::string& ending : {""s, "\x1A"s + std::string(60, '7'), std::string(60, '\0')}) {
        SCOPED_TRACE(testing::PrintToString(ending));
        WriteTypes(ending, {"quest_id", ids_});
        RepairTable(folder_, u"questype"_qs, settings_);
        const std::vector<QuestionTypeRow> rows = course_.QuestionTypes().Rows().ToVector();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].Type, QuestionType::TrueFalse);
        EXPECT_EQ(rows[1].Taxonomy, 4);
    }
}

}  // namespace
