#include <QRegularExpression>

#include "backup/archive/auto_backup.h"
#include "backup/archive/backup_file.h"
#include "backup/archive/backup_folder.h"
#include "backup/transfer/transfer_fixture.h"
#include "database/database_folder.h"
#include "database/import_undo.h"
#include "database/schema/table_definition.h"
#include "database/table_files.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/each_failed_call.h"
#include "support/every_row.h"

// Every call of the file layer fails in turn, once for each, while the programs back up, restore, import and recover.
// A run that says it succeeded must have done all of it; one that failed must have lost nothing, leave every table
// and index readable, and leave the course such that doing it again gives what a run without the fault gave.

namespace {

using testing::IsEmpty;

/// Small, as every run goes over every table, but with a tree, a standard, an exam and a class of its own.
const char* const kSmallCourse = R"(course: Small
tree: 1 Science
# 2 Matter
tree: 401 Standards
# 2 Unit
question: 101 Which is a compound?
- O<sub>2</sub>
* CO<sub>2</sub>
question: 102 At what temperature does water boil?
answer: 100 degrees
exam: 20000 Quiz
questions: 101 102
class: 1 Period 2
student: Doe, Jane
)";

/// A writer's journal found in the course after a run that succeeded must be taken up by the next opening that may
/// write, and go with it, without changing a row.
void ExpectNoJournalOnceOpened(const Installation& installation, const QString& folder) {
    if (ListFiles(folder, {u"*.jnl"_qs}).isEmpty())
        return;
    const QStringList rows = EveryRow(installation, folder);
    {
        const DatabaseFolder tables(folder, DatabaseSettings(installation));
        for (const QString& path : ListFiles(folder, {u"*.jnl"_qs}))
            std::ignore = tables.OpenTable(QFileInfo(path).completeBaseName());
    }
    EXPECT_THAT(ListFiles(folder, {u"*.jnl"_qs}), IsEmpty());
    EXPECT_EQ(EveryRow(installation, folder), rows);
}

/// The bytes of every file in the folder, for work that must not change it.
QStringList Fingerprint(const QString& folder) {
    QStringList files;
    for (const QString& path : ListFiles(folder))
        files << path + u' ' + QString::number(qHash(ReadFileBytes(path)));
    return files;
}

class FaultTest : public TransferTest, public testing::WithParamInterface<int> {
protected:
    FaultTest() : TransferTest(QString::fromUtf8(kSmallCourse)) {
        home_.Course().CloseTables();
        CopyFolder(course_, pristine_);
    }

    void ResetCourse() const {
        home_.Course().CloseTables();
        DeleteFolderTree(course_);
        CopyFolder(pristine_, course_);
    }

    QStringList CourseRows() const {
        home_.Course().CloseTables();
        return EveryRow(home_.Home(), course_);
    }

    const QString course_ = home_.Course().Folder();
    const QString pristine_ = home_.ScratchPath(u"pristine"_qs);
    const QStringList rows_ = CourseRows();

    /// The calls of this test's third.
    static CallShare Share() { return {.Shard = GetParam(), .Of = 3}; }
};

TEST_P(FaultTest, ABackupFileIsWholeOrReportedAsFailed) {
    const QString file = home_.ScratchPath(u"backup.zip"_qs);
    QStringList packed;
    const QStringList course = Fingerprint(course_);
    FailEachCallInTurn(
        "backup to a file", [&] { DeleteFile(file); }, [&] { BackUp(); },
        [&](bool succeeded) {
            EXPECT_EQ(Fingerprint(course_), course);
            // A failed sync of its folder may come after the file took its place: then it must be whole.
            if (!succeeded && !PathExists(file))
                return;
            UnpackBackupFile(home_.Home(), file);
            const QStringList rows = EveryRow(home_.Home(), home_.Home().WorkFolder());
            if (packed.isEmpty())
                packed = rows;
            EXPECT_THAT(Missing(packed, rows), IsEmpty());
            EXPECT_THAT(Missing(rows, packed), IsEmpty());
        },
        Share());
}

TEST_P(FaultTest, ABackupIntoANewFolderIsWholeOrLeavesNoFolder) {
    const QString made = home_.ScratchPath(u"new"_qs);
    const QString folder = made + u"/backup"_qs;
    FailEachCallInTurn(
        "backup into a new folder", [&] { DeleteFolderTree(made); },
        [&] { TransferOf(home_, TransferSettings()).DoBackup(folder); },
        [&](bool succeeded) {
            // A failed sync of its folder may come after the backup took its place: then it is whole and stays.
            const bool whole = PathExists(folder + u"/HENNSVIK.INI"_qs);
            EXPECT_TRUE(whole || !succeeded);
            EXPECT_TRUE(whole || !PathExists(made));
        },
        Share());
}

TEST_P(FaultTest, ABackupThatRemovesTheCourseLeavesItWholeOrRestorable) {
    const QString folder = home_.ScratchPath(u"backup"_qs);
    FailEachCallInTurn(
        "backup that removes the course",
        [&] {
            ResetCourse();
            DeleteFolderTree(folder);
        },
        [&] {
            try {
                TransferOf(home_, TransferSettings()).BackUpAndRemoveTables(folder);
            } catch (const Failure& failure) {
                teacher_.Warned = {MessageOf(failure)};
                throw;
            }
        },
        [&](bool succeeded) {
            const bool restorable = !succeeded && teacher_.Warned.join(u"").contains(u"restore the course from it");
            if (!succeeded && !restorable) {
                EXPECT_EQ(CourseRows(), rows_) << teacher_.Warned.join(u"").toStdString();
                return;
            }
            EXPECT_FALSE(PathExists(course_ + u"/quests.dbf"_qs));
            for (const QString& path : ListFiles(course_, {u"*.dbf"_qs, u"*.cdx"_qs, u"*.fpt"_qs}))
                DeleteFile(path);
            EXPECT_EQ(TransferOf(home_, TransferSettings()).RestoreTables(folder), TransferOutcome::Done);
            EXPECT_EQ(CourseRows(), rows_);
        },
        Share());
}

TEST_P(FaultTest, ARestoreIsWholeOrCanBeRunAgain) {
    const QString folder = home_.ScratchPath(u"backup"_qs);
    TransferOf(home_, TransferSettings()).BackUpAndRemoveTables(folder);
    const QString emptied = home_.ScratchPath(u"emptied"_qs);
    CopyFolder(course_, emptied);
    // Opening a course for writing gives it the tables that it lacks, with their first rows: the rest is the backup's.
    QStringList emptiedRows = CourseRows();
    {
        const CourseDatabase blank(course_, DatabaseSettings(home_.Home()));
        for (const TableDefinition& table : TableDefinitions())
            std::ignore = blank.OpenTableIfPresent(table.FileName);
        blank.CloseTables();
        emptiedRows += CourseRows();
        DeleteFolderTree(course_);
        CopyFolder(emptied, course_);
    }
    const auto restore = [&] { return TransferOf(home_, TransferSettings()).RestoreTables(folder); };
    FailEachCallInTurn(
        "restore of a removed course",
        [&] {
            DeleteFolderTree(course_);
            CopyFolder(emptied, course_);
        },
        [&] { EXPECT_EQ(restore(), TransferOutcome::Done); },
        [&](bool succeeded) {
            if (!succeeded) {
                // Its later steps too, the tables outside the rows and the control table, are undone.
                EXPECT_THAT(Missing(CourseRows(), emptiedRows), IsEmpty());
                EXPECT_EQ(restore(), TransferOutcome::Done);
            }
            EXPECT_EQ(CourseRows(), rows_);
            ExpectNoJournalOnceOpened(home_.Home(), course_);
        },
        Share());
}

// A restore into a new course's empty folder leaves either the whole course or the folder empty: tables made on the
// way would otherwise stand as a course that the programs show.
TEST_P(FaultTest, ARestoreIntoANewCoursesFolderIsWholeOrLeavesItEmpty) {
    const QString file = BackUp();
    QStringList restored;
    FailEachCallInTurn(
        "restore into a new folder",
        [&] {
            home_.Course().CloseTables();
            ASSERT_TRUE(DeleteFolderTree(course_));
            CreateFolderPath(course_);
        },
        [&] { EXPECT_EQ(Import(home_, file), TransferOutcome::Done); },
        [&](bool succeeded) {
            if (!succeeded) {
                EXPECT_TRUE(IsMissingOrEmptyFolder(course_));
                return;
            }
            if (restored.isEmpty())
                restored = CourseRows();
            EXPECT_EQ(CourseRows(), restored);
            ExpectNoJournalOnceOpened(home_.Home(), course_);
        },
        Share());
}

TEST_P(FaultTest, AnImportIsWholeOrUndoneAndAddsNothingTwice) {
    const QString file = BackUp();
    QStringList imported;
    FailEachCallInTurn(
        "import of a backup file", [&] { ResetCourse(); }, [&] { std::ignore = Import(home_, file); },
        [&](bool succeeded) {
            if (!succeeded) {
                EXPECT_EQ(CourseRows(), rows_);
                std::ignore = Import(home_, file);
            }
            const QStringList rows = CourseRows();
            if (imported.isEmpty())
                imported = rows;
            EXPECT_EQ(rows, imported);
            EXPECT_THAT(BrokenReferences(home_.Course()), IsEmpty());
        },
        Share());
}

// The exam's print options were changed since the backup, and the teacher agrees to have it back as it was: its private
// scheme of since then, and that scheme's sign, go only with the rest of the import.
TEST_P(FaultTest, AnExamWrittenOverLosesItsSchemeOnlyWithTheImport) {
    const QString file = BackUp();
    teacher_.Agrees = {u"an exam with the name \"red exam\""_qs};
    const auto signs = [&] { return Fingerprint(course_).filter(QRegularExpression(u"/(GoOn|Stop)_"_qs)); };
    const auto prepare = [&] {
        ResetCourse();
        PrintSchemeRow scheme = home_.Course().PrintSchemes().Find(PrintSchemeId(2)).value();
        scheme.Xml = u"two columns"_qs;
        home_.Course().PrintSchemes().Update(scheme);
        home_.Course().CloseTables();
    };
    prepare();
    const QStringList changed = CourseRows();
    const QStringList signsBefore = signs();
    ASSERT_EQ(signsBefore.filter(u"GoOn_0000002"_qs).size(), 1);
    FailEachCallInTurn(
        "import that writes over an exam", prepare, [&] { std::ignore = Import(home_, file); },
        [&](bool succeeded) {
            if (!succeeded) {
                EXPECT_EQ(CourseRows(), changed);
                EXPECT_EQ(signs(), signsBefore);
                std::ignore = Import(home_, file);
            }
            EXPECT_FALSE(home_.Course().PrintSchemes().Contains(PrintSchemeId(2)));
            EXPECT_THAT(signs().filter(u"GoOn_0000002"_qs), IsEmpty());
            EXPECT_THAT(BrokenReferences(home_.Course()), IsEmpty());
        },
        Share());
}

TEST_P(FaultTest, ARecoveryIsWholeOrCanBeFinished) {
    const QString autoBackups = home_.ScratchPath(u"autoBackups"_qs);
    ASSERT_TRUE(AutoBackupCourse(course_, autoBackups, clock_));
    const auto recover = [&] { RecoverAutoBackup(home_.Home(), autoBackups + u"/1"_qs, course_); };
    FailEachCallInTurn(
        "recovery of an automatic backup",
        [&] {
            ResetCourse();
            home_.Course().Bank().Purge(QuestionId(20000));
            home_.Course().CloseTables();
        },
        recover,
        [&](bool succeeded) {
            if (!succeeded) {
                EXPECT_NO_THROW(CourseRows());
                recover();
            }
            EXPECT_EQ(CourseRows(), rows_);
        },
        Share());
}

TEST_P(FaultTest, ACutOffImportIsPutBackWhenTheCourseIsNextOpened) {
    const auto open = [&] { OpenCourse(home_.Home(), home_.Course().Record()).CloseTables(); };
    FailEachCallInTurn(
        "opening a course that a cut-off import changed",
        [&] {
            ResetCourse();
            // As a program that died while importing leaves it.
            ImportUndo undo(course_);
            for (const QString& table : TablesIn(course_))
                undo.KeepTable(TableFilePath(course_, table));
            undo.Seal();
            Question added;
            added.Text = u"Half imported"_qs;
            std::ignore = home_.Course().Bank().Add(added);
            home_.Course().CloseTables();
        },
        open,
        [&](bool succeeded) {
            if (!succeeded)
                open();
            EXPECT_EQ(CourseRows(), rows_);
        },
        Share());
}

// The game program hands its activity package to the import, which also renumbers the activity file inside it.
TEST_P(FaultTest, AGamePackageIsImportedWholeWithItsActivityFileOrNotAtAll) {
    const QString package = home_.ScratchPath(u"package"_qs);
    const QString packed = home_.ScratchPath(u"packed"_qs);
    // A teacher's own question, which the import renumbers.
    Question own;
    own.Text = u"Which is an element?"_qs;
    const QuestionId id = home_.Course().Bank().Add(own).Id;
    home_.Course().CloseTables();
    DeleteFolderTree(pristine_);
    CopyFolder(course_, pristine_);
    const QStringList before = CourseRows();
    Transfer backup = TransferOf(home_, TransferSettings());
    backup.Selection().SelectRecordId(TableCode::Questions, id.Number());
    backup.DoBackup(packed);
    const QString activity = u"<question_id>%1</question_id>\r\n"_qs.arg(id.Key());
    WriteTextFile(packed + u"/Quiz.qvla"_qs, activity);
    const auto prepare = [&] {
        ResetCourse();
        DeleteFolderTree(package);
        CopyFolder(packed, package);
    };
    const auto import = [&] {
        EXPECT_EQ(TransferOf(home_, TransferSettings{.IsGameImport = true}).DoRestore(package), TransferOutcome::Done);
    };
    prepare();
    import();
    const QStringList imported = CourseRows();
    const QString renumbered = ReadTextFile(package + u"/Quiz.qvla"_qs);
    ASSERT_NE(imported, before);
    ASSERT_NE(renumbered, activity);
    int halfRows = 0;
    FailEachCallInTurn(
        "import of a game package", prepare, import,
        [&](bool succeeded) {
            const QStringList rows = CourseRows();
            const QString file = ReadTextFile(package + u"/Quiz.qvla"_qs);
            EXPECT_EQ(rows, succeeded ? imported : before);
            EXPECT_EQ(file, succeeded ? renumbered : activity);
            halfRows += !(rows == imported && file == renumbered) && !(rows == before && file == activity);
        },
        Share());
    std::printf("import of a game package: %d runs left half rows\n", halfRows);
    EXPECT_EQ(halfRows, 0);
}

INSTANTIATE_TEST_SUITE_P(Thirds, FaultTest, testing::Range(0, 3));

}  // namespace
