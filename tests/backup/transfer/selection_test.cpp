#include "backup/transfer/transfer_fixture.h"
#include "database/rows/classroom_rows.h"

namespace {

using testing::ElementsAre;

class SelectionTest : public TransferTest {};

/// Selecting everything at once reads each table in one walk; it must take the same records in the same order as
/// selecting each stored record in turn, which searches for every one.
TEST_F(SelectionTest, EverythingIsWhatSelectingEachStoredRecordTakes) {
    const OpenCourse& course = home_.Course();
    // Rows whose record order differs from that of their questions, a question that was deleted, a description and
    // a scheme that nothing uses, a class of the gradebook's and one that is missing.
    course.Standards().Append({.Key = {1, 20003}, .Parent = 20001, .Order = 2, .Text = u"third"_qs});
    course.Standards().Append({.Key = {1, 20004}, .Parent = 20001, .Order = 3, .Text = u"fourth"_qs});
    course.Classifications().Append({.Key = {1, 20004}, .Question = QuestionId(20002)});
    course.Classifications().Append({.Key = {1, 20003}, .Question = QuestionId(20000)});
    Question extra;
    extra.Text = u"Gone?"_qs;
    extra.Answers = {{{u"yes"_qs}, {u"no"_qs}}};
    extra.Type = QuestionType::MultipleChoice;
    course.Bank().Purge(course.Bank().Add(extra).Id);
    course.Descriptions().Append({.Id = DescriptionId(5), .Text = u"unused"_qs});
    course.TableOf<ClassRow>().Append({.Id = ClassId(100005), .Teacher = UserId(1), .Section = u"grades"_qs});
    course.TableOf<StudentRow>().Append({.Id = StudentId(101), .Class = ClassId(7), .LastName = u"Lost"_qs});

    Transfer transfer = TransferOf(home_);
    TransferSelection& everything = transfer.Selection();
    everything.SelectAllRecords();

    using enum TableCode;
    TransferSelection each(transfer.Source(), settings_);
    for (const TableCode table :
         {Questions, Descriptions, ReferenceTables, Exams, Sessions, Classes, Students, Templates, PrintSchemes}) {
        for (const int id : StoredIds(transfer.Source(), table))
            each.SelectRecordId(table, id);
    }
    for (const TransferTable& table : TransferTables()) {
        if (table.Code != Classes) {
            EXPECT_EQ(everything.Ids(table.Code), each.Ids(table.Code)) << table.Name.toStdString();
        }
    }
    EXPECT_TRUE(std::ranges::is_sorted(everything.Ids(Questions)));
    EXPECT_EQ(everything.Ids(Questions).back(), 20002);
    EXPECT_EQ(everything.Ids(Descriptions).back(), 5);
    // The gradebook's classes go first.
    EXPECT_THAT(everything.Ids(Classes), ElementsAre(100005, 1, 2));
    // Question by question, each with its nodes as they were filed, and every node before its ancestors.
    EXPECT_THAT(everything.Nodes(), ElementsAre(StandardKey{1, 20002}, StandardKey{1, 20001}, StandardKey{1, 20003},
                                                StandardKey{1, 20004}));
}

}  // namespace
