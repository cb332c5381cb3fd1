/*
 * Exercises the typed tables of a course: key searches, updates, unique keys, new ids, value
 * limits and access rights. Several tests open a second CourseDatabase on the same folder to play
 * another program, since rows and ids must stay right when others write in between. Tables are
 * opened or created on use, so a handle may be taken before its file exists and has to survive the
 * file being closed or deleted. Snapshots of the folder show that refused or read-only work leaves
 * the files as they were.
 */
#include <gmock/gmock.h>

#include <QSet>

#include <thread>

#include "database/blank_database.h"
#include "scratch_database.h"
#include "support/read_only_folder.h"

namespace {

using TableTest = ScratchDatabase;
using testing::ElementsAre;

// Keeps the order in which the range delivers its rows, so the callers can check sorting as well
// as selection.
std::vector<int> NodesOf(RowRange<StandardRow> rows) {
    std::vector<int> nodes;
    for (const StandardRow& row : rows)
        nodes.push_back(row.Key.Node);
    return nodes;
}

// A key may give just the first fields of an index, but each given field must match whole. Tree 1
// therefore leaves out tree 11, and parent 1 leaves out parent 10, although their digits begin
// alike.
TEST_F(TableTest, KeysMatchWholeLeadingFields) {
    const Table<StandardRow> nodes = course_.Standards();
    nodes.Append({{1, 10}, 1, 2});
    nodes.Append({{1, 11}, 1, 1});
    nodes.Append({{1, 12}, 10, 1});
    nodes.Append({{11, 13}, 1, 1});

    // Within one parent the last number decides the order: node 11 has 1 and node 10 has 2, so 11
    // comes first.
    EXPECT_THAT(NodesOf(nodes.Rows(StandardRow::ByParent, StandardKey{1, 1})), ElementsAre(11, 10));
    // Only the tree is given, so all parents count. Read backward, parent 10 with node 12 comes
    // before parent 1 with nodes 10 and 11.
    EXPECT_THAT(NodesOf(nodes.RowsBackward(StandardRow::ByParent, 1)), ElementsAre(12, 10, 11));
    EXPECT_THAT(NodesOf(nodes.Rows(StandardRow::ByTree, 1)), ElementsAre(10, 11, 12));
    EXPECT_THAT(NodesOf(nodes.RowsBackward(StandardRow::ByNodeNumber)), ElementsAre(13, 12, 11, 10));
    EXPECT_THAT(NodesOf(nodes.RowsBackward(StandardRow::ByTree, 2)), ElementsAre());

    const QDate day(2024, 5, 17);
    const Table<ExamRow> exams = course_.Exams();
    exams.Append({.Id = ExamId(1234567), .Name = u"Final exam"_qs, .Date = day});
    EXPECT_FALSE(exams.Contains(ExamRow::ByName, u"Final"_qs));
    EXPECT_TRUE(exams.Contains(ExamRow::ByNameAndDate, u"Final exam"_qs, day));
    EXPECT_TRUE(exams.Contains(ExamRow::ByDate, day));
    // An id of eight digits must not be cut to the seven digits of the stored one and then be
    // found.
    EXPECT_FALSE(exams.Contains(ExamId(12345678)));
}

TEST_F(TableTest, UpdateFindsItsRowAfterAnotherProgramPacked) {
    const Table<StandardRow> nodes = course_.Standards();
    const StandardRow first = nodes.Append({.Key = {1, 1}});
    StandardRow second = nodes.Append({.Key = {1, 2}});
    nodes.Append({.Key = {1, 3}, .Text = u"third"_qs});

    const CourseDatabase other(folder_, settings_);
    // Packing closes the gap, so the second row moves to record 1 and the third to record 2. An
    // update that trusted the old record number would overwrite the third row.
    other.Standards().Delete(first);
    other.Standards().Pack();

    second.Text = u"second"_qs;
    nodes.Update(second);
    // Deleting a row that is already gone is accepted silently, whereas updating it, as in the
    // last line, is an error.
    nodes.Delete(first);
    EXPECT_EQ(nodes.Find(StandardRow::ByKey, 1, 2)->Text, u"second"_qs);
    EXPECT_EQ(nodes.Find(StandardRow::ByKey, 1, 3)->Text, u"third"_qs);
    EXPECT_THROW(nodes.Update(StandardRow(first)), DatabaseError);
}

TEST_F(TableTest, UniqueKeyIsRefusedUntilItsRowIsDeleted) {
    const ClassificationRow row{{1, 5}, QuestionId(7)};
    course_.Classifications().Append(row);
    EXPECT_EQ(ErrorOf([&] { course_.Classifications().Append(row); }).Reason(), DatabaseError::Kind::Duplicate);

    // Deleting frees the key at once, without a pack, and the count leaves out the deleted row.
    EXPECT_EQ(course_.Classifications().DeleteAll(ClassificationRow::ByQuestion, QuestionId(7)), 1);
    course_.Classifications().Append(row);
    EXPECT_EQ(course_.Classifications().Rows().Count(), 1);
}

TEST_F(TableTest, NewIdsFillTheRangeAndThenFail) {
    const Table<ExamRow> exams = course_.Exams();
    exams.Append({.Id = ExamId(5)});
    exams.Append({.Id = ExamId(30000)});
    // Ids outside the default range do not influence the next one: neither 5 nor 30000 keeps it
    // from being 20000.
    EXPECT_EQ(exams.NextId().Number(), 20000);

    // The highest id in use within 3 to 6 is 5, so 6 comes first. With the top reached, the gaps
    // are filled from the bottom with 3 and 4, after which all four are taken and the next request
    // fails.
    const IdRange range{3, 6};
    std::vector<int> ids;
    for (int count = 0; count < 3; ++count)
        ids.push_back(exams.AppendWithNewId({}, range).Id.Number());
    EXPECT_THAT(ids, ElementsAre(6, 3, 4));
    EXPECT_EQ(ErrorOf([&] { exams.AppendWithNewId({}, range); }).Reason(), DatabaseError::Kind::IdRangeFull);

    exams.DeleteAll(ExamRow::ById, ExamId(3));
    EXPECT_EQ(exams.NextId(range).Number(), 3);
}

TEST_F(TableTest, ProgramsWritingAtOnceNeverShareAnId) {
    constexpr int kWriters = 3;
    constexpr int kQuestionsEach = 25;
    // The tables are made beforehand, so the writers compete for ids and not for creating the
    // files.
    CreateMissingTables(folder_, TableLocation::CourseFolder, settings_);
    {
        // Leaving the block destroys the threads, and a jthread joins when destroyed, so the rows
        // are read after the last write.
        std::vector<std::jthread> writers;
        for (int writer = 0; writer < kWriters; ++writer) {
            writers.emplace_back([this] {
                // Each thread opens its own database, as separate programs would, instead of
                // sharing the fixture's.
                const CourseDatabase own(folder_, settings_);
                for (int count = 0; count < kQuestionsEach; ++count)
                    own.Bank().Add(MultipleChoice(u"Which?"_qs));
            });
        }
    }
    QSet<QuestionId> ids;
    QSet<DescriptionId> groups;
    for (const QuestionHeadRow& head : course_.QuestionHeads().Rows()) {
        ids.insert(head.Id);
        groups.insert(head.Group);
    }
    // A set drops repeats, so 75 distinct ids show that no id was given twice and no question was
    // lost.
    EXPECT_EQ(ids.size(), kWriters * kQuestionsEach);
    EXPECT_EQ(groups.size(), kWriters * kQuestionsEach);
}

TEST_F(TableTest, ValuesThatDoNotFitAreRefusedButLongTextIsCut) {
    EXPECT_THAT(ErrorOf([&] { course_.Exams().Append({.Name = u"Ohm Ω"_qs}); }).what(), testing::HasSubstr("Ω"));
    EXPECT_THROW(course_.ExamQuestions().Append({.Number = 1000}), DatabaseError);
    EXPECT_THROW(course_.Questions().Append({.Difficulty = 10}), DatabaseError);
    // The refusal has to come before anything is stored, so no half-filled rows may remain.
    EXPECT_EQ(
        course_.Exams().Rows().Count() + course_.ExamQuestions().Rows().Count() + course_.Questions().Rows().Count(),
        0);

    // The text has 301 characters and is cut to 253, the É and 252 times x. The accented letter
    // must count as one; counted as two UTF-8 bytes, it would cost an x.
    const QString longText = u"É"_qs + QString(300, u'x');
    course_.Standards().Append({.Text = longText});
    EXPECT_EQ(course_.Standards().Rows().Next()->Text, longText.left(253));
}

TEST_F(TableTest, ReadingCreatesNeitherOptionalTablesNorAnyInAReadOnlyFolder) {
    EXPECT_FALSE(course_.PValues().Find(PValueRow::ByQuestion, QuestionId(1)));
    const CourseDatabase readOnly(folder_, settings_.ReadOnly());
    EXPECT_FALSE(readOnly.Bank().Find(QuestionId(1)));
    EXPECT_THROW(readOnly.Exams().Append({}), DatabaseError);
    EXPECT_TRUE(Snapshot().isEmpty());

    // The first write creates the optional table, and the read-only course, opened earlier, must
    // notice it.
    course_.PValues().Append({QuestionId(1), 80});
    EXPECT_EQ(readOnly.PValues().Find(PValueRow::ByQuestion, QuestionId(1))->PValue, 80);
}

// A course made read-only while the program runs: a table not yet open failed to read, because it was opened for
// writing. It reads; a write says why it cannot be made and changes nothing; once the folder may be written again, the
// same handle writes.
TEST_F(TableTest, ATableFirstOpenedInAFolderMadeReadOnlyReadsAndWritesOnceItMayAgain) {
    course_.Exams().Append({.Id = ExamId(1234567), .Name = u"Final exam"_qs});
    course_.Standards().Append({.Key = {1, 10}});
    // Closing makes the next access open the files anew, this time inside the read-only folder.
    course_.CloseTables();
    const QMap<QString, QByteArray> before = Snapshot();
    const Table<ExamRow> exams = course_.Exams();
    const Table<StandardRow> nodes = course_.Standards();
    {
        ReadOnlyFolderFiles readOnly(folder_.toStdString());
        // Declared after the layer it installs, so it is destroyed first and the layer is out of
        // use before it goes away.
        const ScopedFileLayer inPlace(readOnly);
        ASSERT_TRUE(exams.Find(ExamId(1234567)));
        EXPECT_EQ(exams.Find(ExamId(1234567))->Name, u"Final exam"_qs);
        EXPECT_EQ(nodes.Rows().Count(), 1);
        EXPECT_FALSE(course_.PValues().Find(PValueRow::ByQuestion, QuestionId(1))) << "a table not there reads empty";
        EXPECT_EQ(ErrorOf([&] { exams.Append({.Id = ExamId(1234568)}); }).Reason(), DatabaseError::Kind::NoAccess);
        EXPECT_EQ(ErrorOf([&] { nodes.Delete(*nodes.Rows().Next()); }).Reason(), DatabaseError::Kind::NoAccess);
        EXPECT_EQ(Snapshot(), before) << "nothing changed";
    }
    exams.Append({.Id = ExamId(1234568)});
    nodes.Delete(*nodes.Rows().Next());
    EXPECT_EQ(exams.Rows().Count(), 2);
    EXPECT_EQ(nodes.Rows().Count(), 0);
}

TEST_F(TableTest, HandlesOutliveCloseTables) {
    const Table<ExamRow> exams = course_.Exams();
    exams.AppendWithNewId({});
    course_.CloseTables();
    // The handle must not answer from what it read earlier: with the files gone, the count is 0
    // and not the 1 from before.
    for (const QString& file : TableFiles(folder_, u"exams"_qs))
        DeleteFile(file);
    EXPECT_EQ(exams.Rows().Count(), 0);
}

}  // namespace
