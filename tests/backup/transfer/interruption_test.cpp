/*
 * Checks that backing up, importing, restoring and recovering a course leave usable data when the
 * work is cut off. Survives runs the work in a forked child under one Mishap. ForEveryMishap
 * repeats prepare, work and check, first undisturbed and then once per mishap. What the work
 * changes in memory dies with the child, so the checks, which run in the parent, judge what
 * reached the disk. One test forks nothing and injects faults beneath the table engine instead.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>

#include <csignal>

#include "backup/archive/auto_backup.h"
#include "backup/archive/backup_file.h"
#include "backup/archive/backup_folder.h"
#include "backup/transfer/transfer_fixture.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/failing_files.h"
#include "support/faulty_file_system.h"

namespace {

using testing::AnyOf;
using testing::Eq;
using testing::IsEmpty;

/// What stops a child process: a disk on which no file grows beyond a size, or death at a call of the file layer.
struct Mishap {
    // With no size limit and a negative call number, a default Mishap disturbs nothing; the
    // undisturbed run relies on that.
    rlim_t LargestFile = RLIM_INFINITY;
    int DieAtCall = -1;
};

/// Whether `work` reported success. A child that ran to its end writes how many calls of the file layer it made.
bool Survives(Mishap mishap, const std::function<void()>& work, int* calls = nullptr) {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // With the signal ignored, a write past the limit fails with EFBIG and the work meets an
        // ordinary error; by default the signal would kill the child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{mishap.LargestFile, mishap.LargestFile};
        setrlimit(RLIMIT_FSIZE, &limit);
        FailingFiles files;
        const ScopedFileLayer inPlace(files);
        if (mishap.DieAtCall >= 0)
            files.DieAtCall(mishap.DieAtCall);
        int status = 0;
        try {
            work();
        } catch (const Failure&) {
            // A Failure is an accepted way to end, told by status 1; anything else thrown gives 2,
            // which the parent rejects.
            status = 1;
        } catch (...) {
            status = 2;
        }
        const int made = files.Calls();
        std::ignore = write(channel[1], &made, sizeof made);
        _exit(status);
    }
    // The parent must give up its own writing end, or the read below would wait for ever when a
    // killed child has written nothing. As it is, the read meets the end of the pipe and the count
    // stays 0.
    close(channel[1]);
    int made = 0;
    std::ignore = read(channel[0], &made, sizeof made);
    close(channel[0]);
    if (calls)
        *calls = made;
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) ? WEXITSTATUS(status) < 2 : WTERMSIG(status) == SIGKILL) << status;
    return status == 0;
}

/// Runs `work` undisturbed, on ever larger disks, and killed at calls of the file layer spread over those that it
/// makes undisturbed.
void ForEveryMishap(const std::function<void()>& prepare, const std::function<void()>& work,
                    const std::function<void(bool succeeded)>& check) {
    // The undisturbed run has to come first: it yields the call count over which the kills are
    // spread, and some checks keep its result to compare later runs with.
    prepare();
    int calls = 0;
    ASSERT_TRUE(Survives({}, work, &calls));
    check(true);

    std::vector<Mishap> mishaps;
    for (rlim_t size = 40; size < 400'000; size *= 3)
        mishaps.push_back({.LargestFile = size});
    // With 100 calls the kills fall at 0, 8, 16, 25 and so on up to 91. Multiplying before
    // dividing keeps the spread even for fewer than 12 calls, where some numbers repeat.
    for (int twelfth = 0; twelfth < 12; ++twelfth)
        mishaps.push_back({.DieAtCall = calls * twelfth / 12});
    int failures = 0;
    for (const Mishap mishap : mishaps) {
        SCOPED_TRACE(testing::Message() << mishap.LargestFile << " bytes, killed at call " << mishap.DieAtCall);
        prepare();
        const bool succeeded = Survives(mishap, work);
        failures += !succeeded;
        check(succeeded);
    }
    // At least four of the 21 mishaps must have stopped the work; otherwise the checks could pass
    // with hardly an interruption tried.
    EXPECT_GT(failures, 3);
}

/// Every live row, as the programs read it after they have settled what was cut off.
QStringList Rows(const Installation& installation, const QString& folder) {
    const DatabaseFolder tables(folder, installation);
    QStringList rows;
    for (const QString& name : TablesIn(folder)) {
        const dbf::Table& table = tables.OpenTable(name);
        for (const dbf::Cursor& row : table.Rows()) {
            // A row of QUESTS with the texts 7 and abc becomes quests|7|abc, which is why the
            // tests can filter on sesresults| to count one table's rows. SUBTOPICID is left out,
            // so rows that differ in it alone compare as equal.
            std::string text;
            for (const dbf::FieldDefinition& field : table.Fields())
                text += field.Name == "SUBTOPICID" ? "" : '|' + row.Text(field.Name);
            rows << name.toLower() + QString::fromLatin1(text);
        }
    }
    rows.sort();
    return rows;
}

class InterruptionTest : public TransferTest {
protected:
    InterruptionTest() {
        home_.Course().CloseTables();
        CopyFolder(course_, pristine_);
    }

    // Deletes the folder before copying, so that files a mishap left behind, such as .import-undo,
    // do not reach the next run.
    void ResetCourse() const {
        home_.Course().CloseTables();
        DeleteFolderTree(course_);
        CopyFolder(pristine_, course_);
    }

    QStringList CourseRows() const { return Rows(home_.Home(), course_); }

    /// A backup of the course, which then moves on, so that importing it brings each record as a second one.
    QString BackUpAndMoveOn() {
        // The backup is taken before the course changes. Afterwards pristine_ and rows_ are both
        // replaced, so ResetCourse returns to the course that has moved on and the checks expect
        // its rows.
        const QString file = BackUp();
        MoveOnSinceBackup(home_.Course());
        home_.Course().CloseTables();
        DeleteFolderTree(pristine_);
        CopyFolder(course_, pristine_);
        rows_ = CourseRows();
        return file;
    }

    const QString course_ = home_.Course().Folder();
    const QString pristine_ = home_.ScratchPath(u"pristine"_qs);
    // Has to stay below course_, which its initialiser reads through CourseRows.
    QStringList rows_ = CourseRows();
};

TEST_F(InterruptionTest, ABackupFileIsAlwaysTheOldOneOrTheNewOne) {
    const QString file = home_.ScratchPath(u"backup.zip"_qs);
    ForEveryMishap([&] { WriteFileBytes(file, "last week's"); }, [&] { BackUp(); },
                   [&](bool succeeded) {
                       EXPECT_EQ(CourseRows(), rows_);
                       // After a failure the old bytes are accepted as they are. Anything else
                       // must unpack as a whole backup, which covers a child killed once the new
                       // file was in place.
                       if (!succeeded && ReadFileBytes(file) == "last week's")
                           return;
                       UnpackBackupFile(home_.Home(), file);
                       EXPECT_EQ(Rows(home_.Home(), home_.Home().WorkFolder()).filter(u"sesresults|"_qs).size(), 1);
                   });
}

TEST_F(InterruptionTest, TablesAreRemovedOnlyOnceTheBackupCanBringThemBack) {
    const QString folder = home_.ScratchPath(u"backup"_qs);
    const auto prepare = [&] {
        ResetCourse();
        DeleteFolderTree(folder);
    };
    ForEveryMishap(
        prepare, [&] { TransferOf(home_, TransferSettings()).BackUpAndRemoveTables(folder); },
        [&](bool succeeded) {
            // A missing quests.dbf is taken as the sign that removal had begun. The remaining
            // tables, indexes and memos then go too, so that the rows can come from the backup
            // alone. While quests.dbf is there, the course itself must still hold every row.
            if (succeeded || !PathExists(course_ + u"/quests.dbf"_qs)) {
                for (const QString& path : ListFiles(course_, {u"*.dbf"_qs, u"*.cdx"_qs, u"*.fpt"_qs}))
                    DeleteFile(path);
                EXPECT_EQ(TransferOf(home_, TransferSettings()).RestoreTables(folder), TransferOutcome::Done);
            }
            EXPECT_THAT(Missing(rows_, CourseRows()), IsEmpty());
        });
}

TEST_F(InterruptionTest, AnImportLosesNothingAndBreaksNoReference) {
    const QString file = BackUpAndMoveOn();
    ForEveryMishap([&] { ResetCourse(); }, [&] { std::ignore = Import(home_, file); },
                   [&](bool succeeded) {
                       // Some imported rows may remain after a failure; what counts is that no
                       // earlier row is gone and no reference is broken.
                       EXPECT_THAT(Missing(rows_, CourseRows()), IsEmpty());
                       EXPECT_THAT(BrokenReferences(home_.Course()), IsEmpty());
                       EXPECT_TRUE(!succeeded || CourseRows().filter(u"sesresults|"_qs).size() == 2);
                   });
}

TEST_F(InterruptionTest, ACourseOpenedAfterAKilledImportIsAsItWasBefore) {
    const QString file = BackUp();
    QStringList imported;
    ForEveryMishap([&] { ResetCourse(); }, [&] { std::ignore = Import(home_, file); },
                   [&](bool succeeded) {
                       if (succeeded) {
                           imported = CourseRows();
                           return;
                       }
                       // As the programs open it, before Hennsvik runs again. A kill after the import stood, while it
                       // cleared up, leaves it imported.
                       OpenCourse(home_.Home(), home_.Course().Record()).CloseTables();
                       EXPECT_THAT(CourseRows(), AnyOf(Eq(rows_), Eq(imported)));
                       // Were the two equal, the comparison above could not tell an undone import
                       // from a finished one.
                       EXPECT_NE(imported, rows_);
                       EXPECT_FALSE(PathExists(course_ + u"/.import-undo"_qs));
                   });
}

TEST_F(InterruptionTest, ARestoreThatPutsBackWholeTablesLeavesThemBeforeOrAfterAtEveryKill) {
    const QString file = BackUp();
    // Changed in place since the backup, so that the restore puts back the backup's files of the question tables.
    Question changed = home_.Course().Bank().Get(QuestionId(20000));
    changed.Text = u"changed since"_qs;
    home_.Course().Bank().Update(changed);
    home_.Course().CloseTables();
    DeleteFolderTree(pristine_);
    CopyFolder(course_, pristine_);
    // rows_ dates from before the question was changed, so the state to return to is read anew.
    const QStringList before = CourseRows();
    settings_.Interactive = false;
    settings_.Remap = RemapMode::Nothing;
    QStringList restored;
    ForEveryMishap([&] { ResetCourse(); }, [&] { std::ignore = Import(home_, file); },
                   [&](bool succeeded) {
                       // As the programs open it, before Hennsvik runs again.
                       OpenCourse(home_.Home(), home_.Course().Record()).CloseTables();
                       if (succeeded)
                           restored = CourseRows();
                       EXPECT_THAT(CourseRows(), AnyOf(Eq(before), Eq(restored)));
                       EXPECT_NE(restored, before);
                       EXPECT_TRUE(home_.Course().OpenTable(u"quests"_qs).Verify());
                       home_.Course().CloseTables();
                       EXPECT_FALSE(PathExists(course_ + u"/.import-undo"_qs));
                   });
}

TEST_F(InterruptionTest, ARestoreOverChangedPicturesLeavesThemAllBeforeOrAllAfterAtEveryKill) {
    const QString file = BackUp();
    // Each is written over, after the tables, and kept before.
    const QStringList pictures{course_ + u"/0020001.png"_qs, course_ + u"/0020003.png"_qs};
    const auto bytes = [&] {
        QByteArrayList all;
        for (const QString& picture : pictures)
            all << ReadFileBytes(picture);
        return all;
    };
    const QByteArrayList backedUp = bytes();
    for (const QString& picture : pictures)
        WriteFileBytes(picture, "changed since the backup");
    home_.Course().CloseTables();
    DeleteFolderTree(pristine_);
    CopyFolder(course_, pristine_);
    const QByteArrayList changed = bytes();
    settings_.Interactive = false;
    settings_.Remap = RemapMode::Nothing;
    ForEveryMishap([&] { ResetCourse(); }, [&] { std::ignore = Import(home_, file); },
                   [&](bool succeeded) {
                       // As the programs open it, before Hennsvik runs again.
                       OpenCourse(home_.Home(), home_.Course().Record()).CloseTables();
                       // The lists are compared whole: one picture restored and the other still
                       // changed matches neither, so a mixture fails.
                       if (succeeded)
                           EXPECT_EQ(bytes(), backedUp);
                       else
                           EXPECT_THAT(bytes(), AnyOf(Eq(changed), Eq(backedUp)));
                       EXPECT_FALSE(PathExists(course_ + u"/.import-undo"_qs));
                   });
}

TEST_F(InterruptionTest, NoFailedTableWriteOfAnImportGoesUnnoticed) {
    const QString file = BackUpAndMoveOn();
    FaultyFileSystem files;
    settings_.Tables = DatabaseSettings(home_.Home());
    settings_.Tables->Engine.Files = &files;
    // No upper bound is needed: once step lies beyond what the import does, no fault strikes,
    // HasFailed is false and the loop ends after an undisturbed import. Steps of 7 alternate
    // between even and odd, so 0 gets DiskFull, 7 Stop and 14 DiskFull.
    for (int step = 0;; step += 7) {
        SCOPED_TRACE(step);
        ResetCourse();
        files.FailAt(step, step % 2 ? FaultyFileSystem::Fault::Stop : FaultyFileSystem::Fault::DiskFull);
        teacher_.Told.clear();
        try {
            std::ignore = Import(home_, file);
            // An import that returns must really have brought the note; one that throws must have
            // told the teacher nothing.
            EXPECT_EQ(home_.Course().Attributes().Get(u"exams"_qs, 20003, u"note"_qs), u"red note");
        } catch (const Failure&) {
            EXPECT_THAT(teacher_.Told, IsEmpty());
        }
        EXPECT_THAT(Missing(rows_, CourseRows()), IsEmpty());
        EXPECT_THAT(BrokenReferences(home_.Course()), IsEmpty());
        if (!files.HasFailed())
            break;
    }
}

TEST_F(InterruptionTest, AnUnfinishedAutomaticBackupIsNeverOffered) {
    const QString folder = home_.ScratchPath(u"slots"_qs);
    for (int slot = 0; slot < 5; ++slot) {
        ASSERT_TRUE(AutoBackupCourse(course_, folder, clock_));
        clock_.AdvanceDays(4);
    }
    // The clock is moved on in the parent, where the change lasts. The slots are not reset, so
    // each run meets what the ones before it left.
    ForEveryMishap([&] { clock_.AdvanceDays(4); }, [&] { AutoBackupCourse(course_, folder, clock_); },
                   [&](bool) {
                       const std::vector<AutoBackupSlot> offered = ListAutoBackups(folder);
                       EXPECT_GE(offered.size(), 4u);
                       for (const AutoBackupSlot& slot : offered)
                           EXPECT_EQ(Rows(home_.Home(), slot.Folder), rows_);
                   });
}

TEST_F(InterruptionTest, ARecoveryCanAlwaysBeFinished) {
    const QString folder = home_.ScratchPath(u"slots"_qs);
    ASSERT_TRUE(AutoBackupCourse(course_, folder, clock_));
    const auto recover = [&] { RecoverAutoBackup(home_.Home(), folder + u"/1"_qs, course_); };
    // Purging a question makes the course differ from its backup, so a recovery that did nothing
    // would fail the comparison with rows_.
    const auto prepare = [&] {
        home_.Course().Bank().Purge(QuestionId(20000));
        home_.Course().CloseTables();
    };
    ForEveryMishap(prepare, recover, [&](bool succeeded) {
        if (!succeeded) {
            // A recovery cut short must leave tables that can still be read, and repeating it
            // undisturbed, in the parent, must complete it.
            EXPECT_NO_THROW(CourseRows());
            recover();
        }
        EXPECT_EQ(CourseRows(), rows_);
    });
}

}  // namespace
