/*
 * Table files are damaged on purpose, and opening them must either mend them with every live row
 * or refuse and leave all bytes alone. Most tests never call the repair themselves: the first
 * access through the course sets it off. ExpectQuestions then checks rows, index, structure and
 * leftover folders, and closes the tables so that the files can be damaged again. The later tests
 * drive the same repair from its window, and the last one covers an index that lacks a tag, which
 * is reported as outdated.
 */
#include <gmock/gmock.h>

#include <QFile>
#include <QListWidget>

#include "database/blank_database.h"
#include "database/open_course.h"
#include "database/repair/table_repair.h"
#include "database/schema/structure_check.h"
#include "database/table_files.h"
#include "database/ui/repair_window.h"
#include "platform/system/ini_file.h"
#include "scratch_database.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

using testing::HasSubstr;

class RepairTest : public ScratchDatabase {
protected:
    /// Five questions, of which the first is deleted.
    RepairTest() {
        // The questions get numbers 20000 to 20004. Purging the first only marks its record, so
        // the file holds five records while live_ has four, and a repair must not bring the fifth
        // back.
        for (int number = 1; number <= 5; ++number)
            course_.Bank().Add(MultipleChoice(u"Question %1 "_qs.arg(number).repeated(40)));
        course_.Bank().Purge(QuestionId(20000));
        live_ = course_.Questions().Rows().ToVector();
        course_.CloseTables();
    }

    // Replaces bytes in place without changing the file's length, so a damaged header is the only
    // difference.
    void Overwrite(const QString& name, qsizetype offset, const QByteArray& bytes) const {
        WriteFileBytes(Path(name), ReadFileBytes(Path(name)).replace(offset, bytes.size(), bytes));
    }
    void Cut(const QString& name, qsizetype bytes) const {
        WriteFileBytes(Path(name), ReadFileBytes(Path(name)).chopped(bytes));
    }

    void ExpectQuestions(const std::vector<QuestionRow>& expected) const {
        EXPECT_TRUE(course_.Questions().Rows(QuestionRow::ById).ToVector() == expected);
        EXPECT_TRUE(course_.OpenTable(u"quests"_qs).Verify());
        EXPECT_TRUE(TableMatchesDefinition(course_.OpenTable(u"quests"_qs), *FindTableDefinition(u"quests")));
        EXPECT_TRUE(ListFolders(folder_).isEmpty());
        course_.CloseTables();
    }

    std::vector<QuestionRow> live_;
};

TEST_F(RepairTest, DamageIsMendedOnOpeningWithEveryLiveRow) {
    // In a DBF header, bytes 4 to 7 hold the record count, lowest byte first, and bytes 8 to 11
    // the header and record lengths. "\x02" therefore changes one byte and claims two records of
    // the five.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"zeroed count", [&] { Overwrite(u"quests.dbf"_qs, 4, QByteArray(4, 0)); }},
        {"low count", [&] { Overwrite(u"quests.dbf"_qs, 4, "\x02"); }},
        {"wild count", [&] { Overwrite(u"quests.dbf"_qs, 4, "\xff\xff\xff\xff"); }},
        {"zeroed lengths", [&] { Overwrite(u"quests.dbf"_qs, 8, QByteArray(4, 0)); }},
        {"lost index", [&] { DeleteFile(Path(u"quests.cdx"_qs)); }},
        {"garbled index", [&] { WriteFileBytes(Path(u"quests.cdx"_qs), QByteArray(3000, 'x')); }},
    };
    const QMap<QString, QByteArray> sound = Snapshot();
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Every file is put back first, so each kind of damage is tested alone.
        for (const auto& [file, bytes] : sound.asKeyValueRange())
            WriteFileBytes(Path(file), bytes);
        damage();
        ExpectQuestions(live_);
    }
}

TEST_F(RepairTest, CutLastRecordCostsOnlyThatRecord) {
    Cut(u"quests.dbf"_qs, 3);
    live_.pop_back();
    ExpectQuestions(live_);
}

TEST_F(RepairTest, CountBeyondSixteenBitsIsRecovered) {
    // More than 65535 rows are needed: a count kept in sixteen bits would come back as 66000 -
    // 65536 = 464.
    constexpr int kRows = 66'000;
    {
        // The block closes the table before its header is overwritten; otherwise closing could
        // write the right count back.
        dbf::Table table = CreateTableFromDefinition(folder_, *FindTableDefinition(u"racesettings"), settings_.Engine);
        dbf::Batch batch = table.BeginBatch();
        for (int row = 0; row < kRows; ++row)
            ASSERT_EQ(table.Append(table.NewRecord()), dbf::WriteResult::Done);
        batch.Commit();
    }
    Overwrite(u"racesettings.dbf"_qs, 4, QByteArray(4, 0));
    EXPECT_EQ(course_.OpenTable(u"racesettings"_qs).RecordCount(), kRows);
}

TEST_F(RepairTest, FieldsAndTablesOutsideTheSchemaSurvive) {
    // One table has a column more than its definition, the other is not in the schema at all. Both
    // survive only if the repair takes the layout from the damaged file.
    TableDefinition classes = *FindTableDefinition(u"classes");
    classes.Fields.push_back({"period", 'C', 9});
    TableDefinition foreign = classes;
    foreign.FileName = u"Foreign"_qs;
    for (const TableDefinition& definition : {classes, foreign}) {
        {
            dbf::Table table = CreateTableFromDefinition(folder_, definition);
            ASSERT_EQ(table.Append(table.NewRecord().SetText("class_id", "0000004").SetText("period", "third")),
                      dbf::WriteResult::Done);
        }
        Overwrite(definition.FileName + u".dbf"_qs, 4, QByteArray(4, 0));
        EXPECT_EQ(course_.OpenTable(definition.FileName).Find("class_id", "0000004").value().Text("period"), "third");
    }
}

TEST_F(RepairTest, UnrepairableTableIsNamedAndLeftAlone) {
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"quests.fpt", [&] { DeleteFile(Path(u"quests.fpt"_qs)); }},
        {"Could not determine record count",
         [&] { Cut(u"quests.dbf"_qs, 4 * QFileInfo(Path(u"quests.dbf"_qs)).size() / 9); }},
        {"Can't determine record width", [&] { Overwrite(u"quests.dbf"_qs, 0, QByteArray(200, 0)); }},
    };
    // Nothing is put back between rounds, so the damages add up: the memo file is still missing in
    // the second and third. The reasons expected there show that the record count and width are
    // judged before the memo file.
    for (const auto& [reason, damage] : damages) {
        damage();
        const QMap<QString, QByteArray> before = Snapshot();
        const DatabaseError error = ErrorOf([&] { course_.Questions().Rows(); });
        EXPECT_TRUE(error.IsFatal());
        EXPECT_THAT(error.what(), HasSubstr("quests.dbf could not be opened. An attempt to automatically correct"));
        EXPECT_THAT(error.what(), HasSubstr(reason));
        EXPECT_TRUE(Snapshot() == before) << reason;
    }
}

TEST_F(RepairTest, RowsAreNeverCopiedOutOfStep) {
    const QByteArray sound = ReadFileBytes(Path(u"questype.dbf"_qs));
    // The DBF header takes 32 bytes and a field's length is byte 16 of its own entry, so offset 48
    // is the length of the first field. Making it 5 would shift every later column.
    const qsizetype firstFieldLength = 32 + 16;
    // The star marks the purged record. Replaced by "\x05" it is neither a star nor a blank, so
    // the row can be called neither deleted nor live.
    const qsizetype firstFlag = sound.indexOf("*0020000");
    for (const qsizetype offset : {firstFieldLength, firstFlag}) {
        WriteFileBytes(Path(u"questype.dbf"_qs), QByteArray(sound).replace(offset, 1, "\x05"));
        const QMap<QString, QByteArray> before = Snapshot();
        EXPECT_THROW(RepairTable(folder_, u"questype"_qs, settings_), DatabaseError) << offset;
        EXPECT_TRUE(Snapshot() == before) << offset;
    }
}

TEST_F(RepairTest, MemosOfEveryDefinedWidthSurvive) {
    const QString text(300, u'x');
    course_.FullStandards().Append({{1, 2}, text});
    course_.Attributes().Define(u"notes"_qs, u"Notes"_qs, AttributeType::Memo);
    course_.Attributes().Set(u"exams"_qs, 1, u"notes"_qs, text);
    course_.CloseTables();
    for (const QString& file : {u"fullstandards.dbf"_qs, u"memoattributes.dbf"_qs})
        Overwrite(file, 4, QByteArray(4, 0));

    // Reading the whole text back shows that each rebuilt row still points to its own memo.
    EXPECT_EQ(course_.FullStandards().Find(FullStandardRow::ByKey, 1, 2).value().Text, text);
    EXPECT_EQ(course_.Attributes().Get(u"exams"_qs, 1, u"notes"_qs), text);
}

TEST_F(RepairTest, RepairCutOffWhileReplacingFilesIsUndone) {
    // Sets up what a repair leaves when it stops halfway: the originals kept aside, and one file
    // already replaced. The next opening has to prefer the originals and remove the folder, or the
    // old rows would be read with the wrong memos.
    const QString originals = CreateFolderPath(Path(u"quests.repair/originals"_qs));
    for (const QString& file : TableFiles(folder_, u"quests"_qs))
        CopyFileReplacing(file, originals + u'/' + QFileInfo(file).fileName());
    WriteFileBytes(Path(u"quests.fpt"_qs), "the memos of the rebuilt table");
    ExpectQuestions(live_);
}

TEST_F(RepairTest, WriteToTheReplacedFilesIsRefusedRatherThanLost) {
    QuestionRow question = course_.Questions().Find(QuestionId(20003)).value();
    // The course still has the old files open here. An update through them would go to files that
    // are no longer the table, so it must throw until the tables are closed and opened again.
    RepairTable(folder_, u"quests"_qs, settings_);
    // live_ begins at question 20001, so index 2 is question 20003, the one being changed.
    question.Text = live_[2].Text = u"Changed"_qs;
    EXPECT_THROW(course_.Questions().Update(question), DatabaseError);

    course_.CloseTables();
    course_.Questions().Update(question);
    ExpectQuestions(live_);
}

TEST_F(RepairTest, ReadOnlyFolderIsNotRepaired) {
    Overwrite(u"quests.dbf"_qs, 4, QByteArray(4, 0));
    const QMap<QString, QByteArray> before = Snapshot();
    // Read-only settings must turn the usual mending into an error, because a repair would write
    // to the folder.
    EXPECT_THROW(CourseDatabase(folder_, settings_.ReadOnly()).Questions().Rows(), DatabaseError);
    EXPECT_TRUE(Snapshot() == before);
}

class RepairWindowTest : public RepairTest {
protected:
    // Moves the scratch course into an area folder where the installation can find it. The ini
    // files and the rename come before ReloadAreas, which would otherwise miss the course, and
    // folder_ is changed along with the rename so that Path still leads to the files.
    RepairWindowTest() {
        const QString area = CreateFolderPath(installation_.BrandFolder() + u"/Science"_qs);
        WriteIniString(area + u"/area.ini"_qs, u"General"_qs, u"AreaID"_qs, u"1"_qs);
        CreateMissingTables(folder_, TableLocation::CourseFolder, settings_);
        WriteIniString(Path(u"course.ini"_qs), u"General"_qs, u"CourseID"_qs, u"0"_qs);
        RenameFolder(folder_, area + u"/Astronomy"_qs);
        folder_ = area + u"/Astronomy"_qs;
        installation_.ReloadAreas();
    }

    static void Choose(RepairWindow& window, const QString& list, const QString& text) {
        auto& items = Child<QListWidget>(window, list);
        items.setCurrentItem(items.findItems(text, Qt::MatchExactly).value(0));
    }
};

TEST_F(RepairWindowTest, RepairsTheSelectedTablesOrAll) {
    RepairWindow window(installation_);
    ShowWindow(window);
    // The expected message is set up before the click, because a modal box keeps the click from
    // returning until it is answered.
    ExpectMessage(u"Please select one or more files."_qs);
    Click(window, u"cmdRepair"_qs);

    Choose(window, u"lstDBLoc"_qs, u"Science\\Astronomy"_qs);
    EXPECT_EQ(Child<QListWidget>(window, u"lstDatabaseFiles"_qs).count(), 25);
    Choose(window, u"lstDatabaseFiles"_qs, u"descript.dbf"_qs);
    Screenshot(window, u"repair"_qs);
    const CourseDatabase course(folder_, settings_);
    ExpectMessage(u"Finished processing selected tables."_qs);
    Click(window, u"cmdRepair"_qs);
    // Repairing drops deleted records, so the count tells which tables were rebuilt: descript
    // falls from five to four, while the unselected quests still has five.
    EXPECT_EQ(course.OpenTable(u"descript"_qs).RecordCount(), 4);
    EXPECT_EQ(course.OpenTable(u"quests"_qs).RecordCount(), 5);
    // The window is about to replace these files, and tables left open would go on using the old
    // ones.
    course.CloseTables();

    ExpectMessage(u"Finished processing selected tables."_qs);
    Click(window, u"cmdRepairAll"_qs);
    EXPECT_EQ(course.OpenTable(u"quests"_qs).RecordCount(), 4);
    EXPECT_TRUE(course.Questions().Rows().ToVector() == live_);
    EXPECT_EQ(course.PrintSchemes().Rows().Count(), 1);
}

TEST_F(RepairWindowTest, ClosesWhenATableCannotBeRepaired) {
    WriteFileBytes(Path(u"exams.dbf"_qs), "no table");
    RepairWindow window(installation_);
    ShowWindow(window);
    Choose(window, u"lstDBLoc"_qs, u"Science\\Astronomy"_qs);
    ExpectMessage(u"exams.dbf could not be opened"_qs);
    Click(window, u"cmdRepairAll"_qs);
    // A table beyond repair ends the window's work: it records the failure for its caller and
    // closes itself.
    EXPECT_TRUE(window.FailedFatally());
    EXPECT_FALSE(window.isVisible());
}

TEST(OpeningACourse, RefusesAnIndexThatLacksATag) {
    const TestInstallation installed;
    const QString folder = installed.Course().Folder();
    installed.Course().CloseTables();
    {
        // The table is opened directly through the engine, and leaving the block closes it before
        // the course is opened. Only one tag is removed, so the index itself is sound and the
        // missing name is the sole reason to refuse.
        dbf::Table standard = dbf::Table::Open(EnginePath(TableFilePath(folder, u"standard"_qs)));
        std::vector<dbf::TagDefinition> tags = standard.Tags();
        ASSERT_GT(tags.size(), 1);
        std::erase_if(tags, [](const dbf::TagDefinition& tag) { return tag.Name == "TREEPRNTID"; });
        standard.Reindex(tags);
    }
    try {
        OpenCourse(installed.Home(), installed.Course().Record());
        // Reached only if opening did not throw, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Reason(), DatabaseError::Kind::Outdated);
        EXPECT_TRUE(error.IsFatal());
        EXPECT_THAT(error.what(), testing::StartsWith("It appears your databases are not up to date. Please call "));
        EXPECT_THAT(error.what(), testing::EndsWith("\n\nTable: STANDARD does not have the tag TREEPRNTID."));
        EXPECT_THAT(error.Details().toStdString(), HasSubstr("standard"));
    }
}

}  // namespace
