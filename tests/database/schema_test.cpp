/*
 * Checks the table definitions from three sides: lookup by name, the folder that the blank builder
 * makes from them, and the rows and keys that pass through real tables. The fixture gives each
 * test a fresh empty folder and a course opened on it before any table exists, so tests either
 * build the blank database first or let tables appear on use. Deliberately altered copies of a
 * definition show which differences the structure check tolerates. One test hands the files to
 * separate programs, so that the format is not judged by the code that wrote it.
 */
#include <gmock/gmock.h>

#include <QStandardPaths>

#include "database/accounts.h"
#include "database/blank_database.h"
#include "database/rows/classroom_rows.h"
#include "database/rows/math_rows.h"
#include "database/schema/structure_check.h"
#include "scratch_database.h"
#include "support/program_output.h"

namespace {

using SchemaTest = ScratchDatabase;

// The row is compared as the last of all rows read back, which relies on Append placing it after
// the default or earlier ones. A column that is missing, too narrow or read into another member
// makes the comparison fail.
template <class Row>
void ExpectRoundTrip(const DatabaseFolder& folder, const Row& row) {
    folder.TableOf<Row>().Append(row);
    EXPECT_TRUE(folder.TableOf<Row>().Rows().ToVector().back() == row) << Row::TableName;
}

// The fold over the comma operator runs the checks from left to right, each with its own row type
// and therefore its own table.
template <class... Rows>
void ExpectRoundTrips(const DatabaseFolder& folder, const Rows&... rows) {
    (ExpectRoundTrip(folder, rows), ...);
}

// Lookup ignores case but returns the definition's own spelling, and it still finds retired
// tables, so callers must look at Retired themselves. An unknown or empty name gives a null
// pointer.
TEST_F(SchemaTest, FindsDefinitionsByFileNameOnly) {
    EXPECT_EQ(FindTableDefinition(u"STANQUES")->FileName, u"StanQues"_qs);
    EXPECT_TRUE(FindTableDefinition(u"unit")->Retired);
    for (const char16_t* name : {u"sesquest", u"", u"actclass"})
        EXPECT_EQ(FindTableDefinition(name), nullptr);

    EXPECT_TRUE(IsListedCourse(u"Honors Physics"));
    EXPECT_FALSE(IsListedCourse(u"Mathematics"));
}

TEST_F(SchemaTest, BlankFolderHoldsEveryLiveTableAndOnlyTheDefaultRows) {
    // The build has to cope with a folder in use: a bogus table and a stray file go, while a
    // subfolder stays.
    WriteFileBytes(Path(u"USERS.DBF"_qs), "left over");
    WriteFileBytes(Path(u"notes.txt"_qs), "left over");
    CreateFolderPath(Path(u"kept"_qs));

    BuildBlankDatabase(folder_, settings_);

    EXPECT_EQ(ListFiles(folder_, {u"*.dbf"_qs}).size(), 27);
    EXPECT_FALSE(QFileInfo::exists(Path(u"notes.txt"_qs)));
    EXPECT_TRUE(QFileInfo::exists(Path(u"kept"_qs)));
    for (const TableDefinition& definition : TableDefinitions()) {
        SCOPED_TRACE(definition.FileName.toStdString());
        if (definition.Location == TableLocation::DatabasesFolder)
            continue;  // shared by every course, beside their folders
        // One comparison covers both directions: a live table must be there and a retired one must
        // not. It is an ASSERT because the lines below go on to open the table.
        ASSERT_EQ(course_.HasTable(definition.FileName), !definition.Retired);
        if (definition.Retired)
            continue;
        const dbf::Table& table = course_.OpenTable(definition.FileName);
        EXPECT_TRUE(TableMatchesDefinition(table, definition));
        // Tables that are not in this map get the default of QMap::value, 0, so a row that turns
        // up in any other table fails the test.
        const QMap<QString, int> defaultRows{{u"users"_qs, 2}, {u"printopt"_qs, 1}};
        EXPECT_EQ(table.RecordCount(), defaultRows.value(definition.FileName));
    }

    const PrintSchemeRow scheme = course_.PrintSchemes().Find(kDefaultPrintSchemeId).value();
    EXPECT_EQ(scheme.Owner, kSharedOwnerId);
    EXPECT_TRUE(scheme.Xml.startsWith(u"<printopt><print_exam>True</print_exam><exam_columns>0</exam_columns>"));
    EXPECT_TRUE(scheme.Xml.contains(u"<footer><left></left><center></center><right></right></footer>"));
    EXPECT_TRUE(scheme.Xml.endsWith(u"<header_font_bold>True</header_font_bold></printopt>"));
}

TEST_F(SchemaTest, OutsideReadersReadTheBlankFolderAndOurRows) {
    if (QStandardPaths::findExecutable(u"index_dump"_qs).isEmpty())
        GTEST_SKIP() << "the outside readers are not installed";
    BuildBlankDatabase(folder_, settings_);
    course_.Bank().Add(MultipleChoice(u"Which planet is ours?"_qs));

    // Every table file in the folder must have a definition, because the result of the lookup is
    // dereferenced unchecked. The dump is put in lower case to match the spelling of the field
    // names.
    for (const QString& file : ListFiles(folder_, {u"*.dbf"_qs})) {
        const QString info = OutputOf(u"dbf_dump"_qs, {u"--info"_qs, file}).toLower();
        for (const FieldDefinition& field : FindTableDefinition(QFileInfo(file).baseName())->Fields)
            EXPECT_THAT(info.toStdString(), testing::HasSubstr(field.Name)) << file.toStdString();
    }
    // The tag lists its keys in ascending order, not in record order: 0000001 comes first though
    // it belongs to record 2, and 0001001 follows with record 1.
    EXPECT_EQ(OutputOf(u"index_dump"_qs, {u"--type=char"_qs, Path(u"users.cdx"_qs), u"USER_ID"_qs}).simplified(),
              u"0000001 2 0001001 1"_qs);
    // The script adds up the rows of all tables. The blank folder brings 2 users and 1 print
    // scheme, so the single question accounts for the other 3 of the 6.
    const QString countRows = u"import dbfread, sys; print(sum(len(list(dbfread.DBF(f))) for f in sys.argv[1:]))"_qs;
    EXPECT_EQ(
        OutputOf(u"/usr/bin/python3"_qs, QStringList{u"-c"_qs, countRows} + ListFiles(folder_, {u"*.dbf"_qs})).toInt(),
        6);
}

// Neighbouring numbers differ, as in the exam question's 1, 2, 3 and 4, so two swapped columns
// would not compare equal. The accented letter tests the text encoding, and 29 February tests the
// dates.
TEST_F(SchemaTest, EveryRowTypeFitsItsTable) {
    const QString text = u"Café"_qs;
    ExpectRoundTrips(
        course_, ReferenceTableRow{ReferenceTableId(1), PictureId(2), text}, PValueRow{QuestionId(1), 75, 200},
        StandardRow{{1, 2}, 3, 4, text}, FullStandardRow{{400, 2}, text}, ClassificationRow{{1, 2}, QuestionId(3)},
        ExamRow{ExamId(1), UserId(2), text, QDate(2024, 2, 29), PrintSchemeId(3), 4},
        ExamQuestionRow{ExamQuestionId(1), ExamId(2), QuestionId(3), 4, u"2143"_qs, u"-*3"_qs, 1},
        PrintSchemeRow{PrintSchemeId(2), UserId(1), text, true, text}, ClassRow{ClassId(1), UserId(2), text, text},
        StudentRow{StudentId(1), ClassId(2), text, text, text, 3, text},
        SessionRow{SessionId(1), text, u"202402291200"_qs, 1, 2, 3},
        SessionQuestionRow{SessionQuestionId(1), SessionId(2), QuestionId(3), u"1234"_qs, 1, 2},
        SessionResultRow{SessionQuestionId(1), StudentId(2), 3, 4},
        ActivityTemplateRow{ActivityTemplateId(1), text, 2, 3, UserId(4), text, text},
        MathTemplateRow{MathTemplateId(1), text, 2, text}, MathActivityRow{MathActivityId(1), text, text},
        ActivityClassificationRow{MathActivityId(1), {2, 3}});
}

TEST_F(SchemaTest, StructureCheckNoticesEveryKindOfDifference) {
    struct Case {
        // Serves as the file name of the altered table as well as the failure message, so it must
        // be unique among the cases.
        const char* Change;
        void (*Apply)(TableDefinition&);
        bool Matches;
    };
    // Order and additional tags do not matter, since fields and tags are found by name. An
    // additional field does count as a difference, as does any change of name, type or width.
    const Case cases[] = {
        {"other order", [](TableDefinition& table) { std::ranges::reverse(table.Fields); }, true},
        {"extra tag",
         [](TableDefinition& table) {
             table.Tags.push_back({"MINE", "image_id"});
         },
         true},
        {"extra field",
         [](TableDefinition& table) {
             table.Fields.push_back({"mine", 'C', 1});
         },
         false},
        {"missing field", [](TableDefinition& table) { table.Fields.pop_back(); }, false},
        {"renamed field", [](TableDefinition& table) { table.Fields.back().Name = "mine"; }, false},
        {"other type", [](TableDefinition& table) { table.Fields.back().Type = 'C'; }, false},
        {"wider text", [](TableDefinition& table) { table.Fields[2].Width = 8; }, false},
        {"other memo width", [](TableDefinition& table) { table.Fields[1].Width = 4; }, false},
        {"missing tag", [](TableDefinition& table) { table.Tags.front().Name = "MINE"; }, false},
    };
    // The cases with fixed indexes depend on the field order of this definition: index 1 has to be
    // the memo and index 2 a text field.
    const TableDefinition& definition = *FindTableDefinition(u"descript");
    for (const Case& each : cases) {
        // Each case starts from a fresh copy, so changes do not add up.
        TableDefinition changed = definition;
        changed.FileName = QString::fromLatin1(each.Change);
        each.Apply(changed);
        EXPECT_EQ(TableMatchesDefinition(CreateTableFromDefinition(folder_, changed), definition), each.Matches)
            << each.Change;
    }
}

// Numbers are right-aligned in the key: for tree 1 and node 25 the 1 stands at the third character
// and the 25 ends at the tenth. Trimming would yield a different key.
TEST_F(SchemaTest, KeyTextKeepsItsPadding) {
    course_.Standards().Append({.Key = {1, 25}});
    const dbf::Record row = course_.OpenTable(u"standard"_qs).Read(1);
    EXPECT_EQ(KeyTextOfRecord(*FindTableDefinition(u"standard"), row), "  1     25");
    // The fallback does not replace every missing key: with the same record, exiles returns it,
    // while exams returns an empty text.
    EXPECT_EQ(KeyTextOfRecord(*FindTableDefinition(u"exiles"), row, "none"), "none");
    EXPECT_EQ(KeyTextOfRecord(*FindTableDefinition(u"exams"), row, "none"), "");
}

TEST_F(SchemaTest, MissingFieldOrTagIsReportedByName) {
    // Names are matched exactly against fields and tags alike. Lower-case picturepos takes out a
    // field, whereas upper-case USER_ID further down takes out the tag.
    CreateTableWithout(u"descript"_qs, {"picturepos"});
    const DatabaseError field = ErrorOf([&] { course_.Descriptions().Rows(); });
    EXPECT_TRUE(field.IsFatal());
    EXPECT_THAT(field.what(), testing::StartsWith("It appears your databases are not up to date. Please call"));
    EXPECT_THAT(field.what(), testing::EndsWith("\n\nTable: DESCRIPT does not have the field picturepos."));
    // The details hold the path, a line break and then the fields that the file does have, each
    // followed by a bar. Path only joins texts, so the rest can be passed along with the file
    // name.
    EXPECT_EQ(field.Details(), Path(u"descript.dbf\nDESCRIPTID|DESCRIPT|IMAGE_ID|"_qs));

    CreateTableWithout(u"exams"_qs, {"USER_ID"});
    const DatabaseError tag = ErrorOf([&] { course_.Exams().Find(ExamRow::ByOwner, UserId(1)); });
    EXPECT_TRUE(tag.IsFatal());
    EXPECT_THAT(tag.what(), testing::EndsWith("Table: EXAMS does not have the tag USER_ID."));
    EXPECT_TRUE(tag.Details().isEmpty());
}

}  // namespace
