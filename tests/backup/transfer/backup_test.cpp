#include <sys/stat.h>

#include "backup/archive/backup_file.h"
#include "backup/archive/backup_folder.h"
#include "backup/archive/picture_store.h"
#include "backup/transfer/transfer_fixture.h"
#include "database/accounts.h"
#include "database/generator_images.h"
#include "database/rows/classroom_rows.h"
#include "database/schema/construction.h"
#include "database/table_files.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/processes.h"
#include "platform/system/zip_archive.h"
#include "support/failing_files.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;
using BackupTest = TransferTest;

// A dump line begins with its table's name, so the first word decides whether it goes. The dump is
// taken by value, which leaves the caller's list whole.
QStringList Without(QStringList dump, const QStringList& tables) {
    dump.removeIf([&](const QString& line) { return tables.contains(line.section(u' ', 0, 0)); });
    return dump;
}

TEST_F(BackupTest, EveryRowAndPictureComesBackFromABackupFile) {
    const QStringList before = DumpCourse(home_.Course().Folder());
    const QString file = BackUp();
    // Making a backup must not change the course it reads.
    EXPECT_EQ(DumpCourse(home_.Course().Folder()), before);

    const TestInstallation elsewhere(u"tree: 1 Empty"_qs);
    // Ids stay as they are, since the dumps of the two courses are compared line by line.
    settings_.Remap = RemapMode::Nothing;
    ASSERT_EQ(Import(elsewhere, file), TransferOutcome::Done);

    // The published trees, statistics and math activities come with the course, not with a teacher's backup.
    const QStringList published{u"standard"_qs, u"fullstandards"_qs, u"quespval"_qs, u"mathactivities"_qs,
                                u"actclass"_qs};
    const QStringList after = DumpCourse(elsewhere.Course().Folder());
    // Compared in both directions: this finds rows that were lost, the next line finds rows that
    // came from nowhere. Picture lines are left out of the second, because pictures from the image
    // archive arrive as separate files.
    EXPECT_THAT(Missing(Without(before, published), after), IsEmpty());
    EXPECT_THAT(Missing(Without(Without(after, published), {u"picture"_qs}), before), IsEmpty());
    EXPECT_EQ(elsewhere.Course().FullStandards().Find(FullStandardRow::ByKey, StandardKey{1, 20002})->Text,
              u"red topic in full");
    EXPECT_TRUE(PathExists(elsewhere.Course().Folder() + u"/0000002.png"_qs)) << "from the image archive";
    EXPECT_EQ(elsewhere.Course().Bank().Get(QuestionId(20000)).SourceCode, u"S000016");
    EXPECT_EQ(teacher_.Told, QStringList{u"Zorvane Backup Folder restored from \"%1\"!"_qs.arg(file)});
}

TEST_F(BackupTest, ARestoreFromAFileWritesOnlyThePicturesThatDiffer) {
    const QString course = home_.Course().Folder();
    // Seven characters that begin with 00, with or without an L behind them. Three such files are
    // needed: one to change, one to delete and one to leave alone.
    const QStringList pictures = ListFiles(course, {u"00?????.*"_qs, u"00?????L.*"_qs});
    ASSERT_GE(pictures.size(), 3);
    const auto bytes = [](const QStringList& paths) {
        QByteArrayList all;
        for (const QString& path : paths)
            all << ReadFileBytes(path);
        return all;
    };
    const QByteArrayList backedUp = bytes(pictures);
    const QString file = BackUp();
    // Of the same size, so that only its checksum tells it apart; and one gone.
    WriteFileBytes(pictures[0], QByteArray(backedUp[0]).replace(backedUp[0].size() / 2, 1, "\x7f"));
    // Makes sure that the byte in the middle was not 0x7f already, in which case nothing would
    // have been changed.
    ASSERT_NE(ReadFileBytes(pictures[0]), backedUp[0]);
    ASSERT_TRUE(DeleteFile(pictures[1]));
    home_.Course().CloseTables();
    // The inode number tells whether a path still leads to the same file: a new file put in its
    // place gets another number, even with equal bytes. A file that is not there gives 0.
    const auto identity = [](const QString& path) {
        struct stat info {};
        return stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_ino : 0;
    };
    const ino_t untouched = identity(pictures[2]);

    UnpackBackupFile(home_.Home(), file);
    EXPECT_THAT(ListFiles(home_.Home().WorkFolder(), {u"00?????*"_qs}), IsEmpty()) << "read from the file instead";
    settings_.Interactive = false;
    settings_.Remap = RemapMode::Nothing;
    // The work folder holds the tables but no pictures, so the pictures have to be fetched from
    // the backup file while the restore runs.
    ASSERT_EQ(TransferOf(home_).RestoreTables(home_.Home().WorkFolder()), TransferOutcome::Done);
    EXPECT_EQ(bytes(pictures), backedUp);
    EXPECT_EQ(identity(pictures[2]), untouched) << "written over with the same bytes";
}

/// The course's own large files are read as a restore unpacks over it; one that cannot be read is named, rather than
/// the backup file, which is whole.
TEST_F(BackupTest, ACourseFileThatCannotBeReadAsTheBackupIsUnpackedIsNamed) {
    // A question text of 100'000 characters makes the memo file of this table large, so that it is
    // among the files read during unpacking.
    dbf::Table& questions = home_.Course().OpenTable(u"quests"_qs);
    ASSERT_EQ(questions.Update(questions.Read(1).SetText("question", std::string(100'000, 'x'))),
              dbf::WriteResult::Done);
    const QString file = BackUp();
    home_.Course().CloseTables();
    FailingFiles files;
    // File calls go through the failing layer from here to the end of the test.
    const ScopedFileLayer inPlace(files);
    std::string failedCall;
    QString message;
    // Lets call 0 fail, then call 1, and so on, until the one that fails is the opening of the
    // course's quests.fpt. Failures at other calls are passed over. If a round ends with no failed
    // call, the number has passed the last call made, and the ASSERT ends the search.
    for (int call = 0; message.isEmpty(); ++call) {
        files.FailCall(call);
        try {
            UnpackBackupFile(home_.Home(), file, home_.Course().Folder());
        } catch (const Failure& failure) {
            if (files.FailedCall().starts_with("open ") &&
                QString::fromStdString(files.FailedCall()).endsWith(u"/quests.fpt", Qt::CaseInsensitive)) {
                failedCall = files.FailedCall();
                message = MessageOf(failure);
            }
        }
        ASSERT_TRUE(files.HasFailed()) << "the course's file was never read";
    }
    // Turns the failures off before the results are checked.
    files.FailCall(-1);
    // The failed call reads "open " and then the path, so dropping 5 characters leaves the path
    // that the message has to name.
    EXPECT_THAT(message.toStdString(), HasSubstr("The file " + failedCall.substr(5) + " could not be read"));
    EXPECT_THAT(message.toStdString(), Not(HasSubstr("not a valid")));
}

TEST_F(BackupTest, ABackupFileThatChangedOrWentSinceItWasUnpackedIsRefusedBeforeTheCourseIsTouched) {
    const QString file = BackUp();
    const QByteArray good = ReadFileBytes(file);
    const QStringList before = DumpCourse(home_.Course().Folder());
    for (const auto& [name, spoil] : std::map<std::string, std::function<void()>>{
             {"gone", [&] { DeleteFile(file); }},
             {"rewritten", [&] { WriteFileBytes(file, good + "more"); }},
         }) {
        // Each round starts from the whole file again, since the round before may have deleted or
        // lengthened it.
        WriteFileBytes(file, good);
        // Unpacked while the file is still good. The restore then gets the work folder together
        // with the file's path, and must notice that the two no longer belong together.
        UnpackBackupFile(home_.Home(), file);
        spoil();
        EXPECT_THAT([&] { std::ignore = TransferOf(home_).DoRestore(home_.Home().WorkFolder(), file); },
                    ThrowsMessage<Failure>(HasSubstr("has changed or gone since it was opened")))
            << name;
        EXPECT_EQ(DumpCourse(home_.Course().Folder()), before) << name;
    }
}

// A table whose every row a backup takes goes as a copy of its files, which must hold what a copy row by row would.
TEST_F(BackupTest, ACompleteBackupTakesWholeTablesWithTheirChangesAndWithoutDeletedRows) {
    dbf::Table& types = home_.Course().OpenTable(u"questype"_qs);
    dbf::Table& questions = home_.Course().OpenTable(u"quests"_qs);
    const int typesKept = types.RecordCount();
    (void)types.Append(types.Read(1));
    // Appends a copy of the first row and deletes it again. A deleted row stays in a dbf file with
    // a mark on it, so a plain copy of the file would carry one row more than typesKept.
    types.Delete(types.Read(types.RecordCount()));
    const int questionCount = questions.RecordCount();
    home_.Course().CloseTables();

    settings_.Interactive = false;
    // The file itself is not needed: the tables that went into it are still in the work folder,
    // where they are opened below.
    std::ignore = BackUp();
    const DatabaseFolder backup(home_.Home().WorkFolder(), DatabaseSettings(home_.Home()).ReadOnly());
    const dbf::Table& copiedTypes = backup.OpenTable(u"questype"_qs);
    EXPECT_EQ(copiedTypes.RecordCount(), typesKept);
    const dbf::Table& copiedQuestions = backup.OpenTable(u"quests"_qs);
    EXPECT_EQ(copiedQuestions.RecordCount(), questionCount);
    // Goes through the copy by its own tag, so a tag that did not come along would fail here as
    // well.
    for (const dbf::Cursor& question : copiedQuestions.Rows(u"SUBTOPICID"_qs.toStdString()))
        EXPECT_TRUE(question.Text("subtopicid").starts_with('S')) << question.Text("quest_id");
    EXPECT_TRUE(copiedQuestions.Verify());
    EXPECT_TRUE(copiedTypes.Verify());
}

TEST_F(BackupTest, TablesThatWereRemovedAreRestoredToTheLastRow) {
    const QString course = home_.Course().Folder();
    // Adds rows that a copy guided by what belongs together could easily miss: an exile, a
    // standard with nothing filed under it and a student without a class.
    home_.Course().TableOf<ExileRow>().Append({.Id = ExileId(1), .User = UserId(1), .Question = QuestionId(101)});
    home_.Course().Standards().Append({.Key = {1, 20009}, .Parent = 1, .Text = u"Still empty"_qs});
    home_.Course().TableOf<StudentRow>().Append({.Id = StudentId(200), .LastName = u"Classless"_qs});
    const QStringList before = DumpCourse(course);
    home_.Course().CloseTables();
    // Seven bytes that are no table, in a file with a table's name. It has to be moved away and
    // brought back byte for byte.
    WriteFileBytes(course + u"/control2.dbf"_qs, "control");
    const QString folder = home_.ScratchPath(u"backup"_qs);

    TransferOf(home_, TransferSettings()).BackUpAndRemoveTables(folder);
    EXPECT_THAT(ListFiles(course, {u"*.dbf"_qs, u"*.cdx"_qs, u"*.fpt"_qs}), IsEmpty());
    EXPECT_EQ(ReadBackupInfo(folder).AreaId, -1);
    // The folder now holds the tables that were removed, so doing it again must fail and not write
    // over them.
    EXPECT_THROW(TransferOf(home_, TransferSettings()).BackUpAndRemoveTables(folder), Failure);

    // Restores first into a course without tables and then over the course just restored. Both
    // have to end with the same rows, so the second run may not double anything.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(TransferOf(home_, TransferSettings()).RestoreTables(folder), TransferOutcome::Done);
        if (run == 0) {
            EXPECT_EQ(ReadFileBytes(course + u"/control2.dbf"_qs), "control");
            // The first dump was taken before this file existed, so it goes before the next one is
            // taken.
            DeleteFile(course + u"/control2.dbf"_qs);
        }
        const QStringList after = DumpCourse(course);
        EXPECT_THAT(Missing(before, after), IsEmpty());
        EXPECT_THAT(Missing(after, before), IsEmpty());
    }
}

// A restore over the course that it came from offers the course mostly what it holds already: that stays single, and
// what differs is still put back.
TEST_F(BackupTest, ARestoreOverItsCoursePutsBackWhatChangedAndDoublesNothing) {
    const OpenCourse& course = home_.Course();
    const QString file = BackUp();
    // Lists the standards that a question is filed under, which shows both a lost filing and a
    // doubled one.
    const auto filed = [&](int question) {
        std::vector<StandardKey> nodes;
        for (const ClassificationRow& row :
             course.Classifications().Rows(ClassificationRow::ByQuestion, QuestionId(question)))
            nodes.push_back(row.Key);
        return nodes;
    };
    const std::vector<StandardKey> topic{{1, 20002}};
    ASSERT_EQ(filed(20001), topic);
    const int classifications = course.Classifications().Rows().Count();
    // Takes away the one filing of 20001 and, in the next line, gives 20000 a second. The number
    // of rows is the same as before, so the total alone would not show the change.
    course.Classifications().DeleteAll(ClassificationRow::ByQuestion, QuestionId(20001));
    course.Classifications().Append({.Key = {1, 20001}, .Question = QuestionId(20000)});
    Question unstamped = course.Bank().Get(QuestionId(20000));
    unstamped.SourceCode = u"S990000"_qs;
    course.Bank().Update(unstamped);
    course.CloseTables();

    settings_.Interactive = false;
    settings_.Remap = RemapMode::Nothing;
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);
    EXPECT_EQ(filed(20001), topic);
    EXPECT_EQ(filed(20000), (std::vector<StandardKey>{{1, 20002}, {1, 20001}})) << "what the course added stays";
    // The restore brings back the filing of 20001 and leaves the added one: the old number, plus
    // one.
    EXPECT_EQ(course.Classifications().Rows().Count(), classifications + 1);
    EXPECT_EQ(course.Bank().Get(QuestionId(20000)).SourceCode, u"S000016");
    EXPECT_TRUE(course.OpenTable(u"stanques"_qs).Verify());
}

/// Every live row of the folder's tables, memos and all, sorted, and each table's tags, as our engine reads them once
/// it has checked that every tag agrees with the rows.
QStringList TablesAndTags(const Installation& installation, const QString& folder) {
    const DatabaseFolder tables(folder, installation);
    QStringList lines;
    // Each table gives one line for each tag and one for each row, with the table's name in front
    // so that equal rows of different tables stay apart.
    for (const QString& name : TablesIn(folder)) {
        const dbf::Table& table = tables.OpenTable(name);
        EXPECT_TRUE(table.Verify()) << name.toStdString();
        for (const dbf::TagDefinition& tag : table.Tags())
            lines << name.toLower() + u" tag "_qs + QString::fromStdString(tag.Name + ' ' + tag.Expression);
        for (const dbf::Cursor& row : table.Rows()) {
            std::string text;
            for (const dbf::FieldDefinition& field : table.Fields())
                text += '|' + row.Text(field.Name);
            lines << name.toLower() + QString::fromLatin1(text);
        }
    }
    // Sorted, because two courses with the same rows may hold them in a different order.
    lines.sort();
    return lines;
}

// Restores the same backup twice into the same changed course, once so that whole tables can be
// put back and once so that they cannot, and compares the two results.
TEST_F(BackupTest, ARestoreThatPutsBackWholeTablesGivesWhatWritingEachRowGives) {
    const OpenCourse& course = home_.Course();
    const QString file = BackUp();
    // Since the backup the teacher changed a question and deleted another, and restores to undo that.
    Question changed = course.Bank().Get(QuestionId(20000));
    const QString original = changed.Text;
    changed.Text = u"changed since"_qs;
    course.Bank().Update(changed);
    course.Bank().Purge(QuestionId(20002));
    course.CloseTables();
    // Keeps the course as it is after the teacher's changes, so that the second half can start
    // from the same state.
    const QString pristine = home_.ScratchPath(u"pristine"_qs);
    CopyFolder(course.Folder(), pristine);
    settings_.Interactive = false;
    settings_.Remap = RemapMode::Nothing;
    const QString work = home_.Home().WorkFolder();
    // A table that was put back whole has the very bytes of the one in the work folder. Tables
    // written row by row are expected to differ.
    const auto isBackupsOwn = [&](const QString& table) {
        return ReadFileBytes(TableFilePath(course.Folder(), table)) == ReadFileBytes(TableFilePath(work, table));
    };

    // A program that has the course open meanwhile reads the restored rows, as after any commit.
    const OpenCourse other(home_.Home(), course.Record());
    // Reads the question before the restore, so that this second user of the course has the old
    // rows at hand and must notice the new ones.
    ASSERT_EQ(other.Bank().Get(QuestionId(20000)).Text, u"changed since"_qs);
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);
    EXPECT_EQ(other.Bank().Get(QuestionId(20000)).Text, original);
    EXPECT_TRUE(other.Bank().Contains(QuestionId(20002)));
    other.CloseTables();
    course.CloseTables();
    for (const QString& table : {u"quests"_qs, u"questype"_qs, u"descript"_qs})
        EXPECT_TRUE(isBackupsOwn(table)) << table.toStdString() << " was put back whole";
    const QStringList whole = TablesAndTags(home_.Home(), course.Folder());
    EXPECT_EQ(course.Bank().Get(QuestionId(20000)).Text, original);
    EXPECT_TRUE(course.Bank().Contains(QuestionId(20002)));
    course.CloseTables();

    // A question that the backup lacks is the course's own, so those tables are written row by row instead.
    DeleteFolderTree(course.Folder());
    CopyFolder(pristine, course.Folder());
    Question added = course.Bank().Get(QuestionId(20001));
    added.Id = QuestionId(20050);
    // The question that Add returns is kept, because its id is the one the lines are searched for
    // below.
    added = course.Bank().Add(added);
    course.CloseTables();
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);
    course.CloseTables();
    EXPECT_FALSE(isBackupsOwn(u"quests"_qs));
    EXPECT_FALSE(isBackupsOwn(u"questype"_qs));
    QStringList rowByRow = TablesAndTags(home_.Home(), course.Folder());
    // Takes the added question out of the comparison. More than one line must go, since the
    // question has rows in more than one table.
    EXPECT_GT(rowByRow.removeIf([&](const QString& line) { return line.contains(added.Id.Key()); }), 1);
    EXPECT_EQ(rowByRow, whole);
}

TEST_F(BackupTest, AWholeCourseTakesAlongThePicturesOfGeneratedQuestions) {
    const QString shared = home_.Home().DatabasesFolder();
    // Bytes that are no picture will do, as they are to be carried along and not looked at. The
    // number that Add gives must still lead to them after the restore.
    const int dot = GeneratorImageTable(shared, home_.Home()).Add(u"dot"_qs, "not even a picture");
    home_.Course().CloseTables();
    const QString folder = home_.ScratchPath(u"backup"_qs);
    TransferOf(home_, TransferSettings()).BackUpAndRemoveTables(folder);
    EXPECT_TRUE(PathExists(TableFilePath(folder, u"images"_qs)));
    EXPECT_TRUE(GeneratorImageTable(shared, home_.Home()).FindByName(u"dot"_qs)) << "Other courses still use them";

    // They come back where the databases folder has none, and never into the course.
    for (const QString& file : TableFiles(shared, u"images"_qs))
        ASSERT_TRUE(DeleteFile(file));
    ASSERT_EQ(TransferOf(home_, TransferSettings()).RestoreTables(folder), TransferOutcome::Done);
    EXPECT_EQ(GeneratorImageTable(shared, home_.Home()).Data(dot), QByteArray("not even a picture"));
    EXPECT_FALSE(PathExists(TableFilePath(home_.Course().Folder(), u"images"_qs)));

    // Pictures that are there already stay as they are.
    GeneratorImageTable(shared, home_.Home()).Add(u"other"_qs, "kept");
    ASSERT_EQ(TransferOf(home_, TransferSettings()).RestoreTables(folder), TransferOutcome::Done);
    // The backup's table holds just "dot". Had it replaced the one in the databases folder,
    // "other" would be gone.
    EXPECT_TRUE(GeneratorImageTable(shared, home_.Home()).FindByName(u"other"_qs));
}

TEST_F(BackupTest, RowsThatBelongToNothingAreSavedBeforeTheirTablesAreRemoved) {
    // There is no exam 777 for this entry to belong to. A backup that goes from exams to their
    // entries would not meet it, and removing the tables would then lose it.
    home_.Course().ExamQuestions().AppendWithNewId({.Exam = ExamId(777), .Question = QuestionId(101)});
    const std::vector<int> entries = StoredIds(home_.Course(), TableCode::ExamQuestions);
    home_.Course().CloseTables();
    const QString folder = home_.ScratchPath(u"backup"_qs);
    TransferOf(home_, TransferSettings()).BackUpAndRemoveTables(folder);
    EXPECT_EQ(StoredIds(CourseDatabase(folder, home_.Home()), TableCode::ExamQuestions), entries);
    // Like the backup that a teacher asks for, it holds no table without rows.
    for (const QString& name : {u"exiles"_qs, u"racesettings"_qs, u"mathanswers"_qs})
        EXPECT_FALSE(PathExists(folder + u'/' + name + u".dbf"_qs)) << name.toStdString();
}

TEST_F(BackupTest, PicturesThatCannotBeReadAreNeverPassedOverInSilence) {
    const QString file = BackUp();
    const QByteArray complete = ReadFileBytes(file);
    const QString archive = home_.Course().Folder() + u"/imarc.eia"_qs;
    const QByteArray good = ReadFileBytes(archive);
    // Damages the image archive in two ways: 40 bytes overwritten from position 200, and the file
    // cut off after 500 bytes.
    for (const QByteArray& damaged : {QByteArray(good).replace(200, 40, QByteArray(40, 'x')), good.left(500)}) {
        WriteFileBytes(archive, damaged);
        // The round before ended by writing an incomplete backup over this file, so the complete
        // one is put back first.
        WriteFileBytes(file, complete);
        // Forgets the consent and the messages of the last round. Without consent the backup has
        // to fail and leave the earlier file as it was.
        teacher_ = {};
        EXPECT_THAT([&] { BackUp(); }, ThrowsMessage<Failure>(HasSubstr("could not be read")));
        EXPECT_TRUE(ReadFileBytes(file) == complete);
        // Removing the tables is refused too, since what could not be saved would be lost with
        // them.
        EXPECT_THROW(TransferOf(home_).BackUpAndRemoveTables(home_.ScratchPath(u"folder"_qs)), Failure);

        // From here the teacher accepts an incomplete backup. It is then written with one warning,
        // and no message says that it succeeded.
        teacher_.Agrees = {u"incomplete backup"_qs};
        Transfer transfer = TransferOf(home_);
        transfer.Selection().SelectAllRecords();
        transfer.BackUpToFile(file);
        EXPECT_THAT(teacher_.Told, IsEmpty());
        EXPECT_EQ(teacher_.Warned.filter(u"not complete"_qs).size(), 1);
        EXPECT_TRUE(ZipReader(file).Contains(u"quests.dbf"_qs));
    }
}

TEST_F(BackupTest, ACustomBackupHoldsTheChoiceAndWhatItNeeds) {
    Accounts accounts(home_.Home());
    UserRow colleague{.Name = u"COLLEAGUE"_qs, .Password = u"secret"_qs};
    // Save answers something true when it fails, hence the ASSERT_FALSE.
    ASSERT_FALSE(accounts.Save(colleague));
    Transfer transfer = TransferOf(home_);
    transfer.Selection().SelectRecordId(TableCode::Exams, 20001);
    transfer.Selection().SelectRecordId(TableCode::Students, 100);
    transfer.Selection().SelectRecordId(TableCode::Questions, 7777);
    // Comes after the questions have been selected, since it picks the standards that go with
    // them.
    transfer.Selection().SelectQuestionNodes();
    const QString folder = home_.ScratchPath(u"backup"_qs);
    transfer.DoBackup(folder);

    const CourseDatabase backup(folder, DatabaseSettings(home_.Home()).ReadOnly());
    // The three questions come with the exam. The 7777 that was also selected is not among them.
    EXPECT_EQ(StoredIds(backup, TableCode::Questions), (std::vector{20000, 20001, 20002}));
    EXPECT_EQ(StoredIds(backup, TableCode::PrintSchemes), (std::vector{1, 2}));
    EXPECT_EQ(StoredIds(backup, TableCode::Students), std::vector{100});
    EXPECT_EQ(backup.Standards().Rows().Count(), 2);
    EXPECT_EQ(ListFiles(folder, {u"*.png"_qs}).size(), 5);
    EXPECT_FALSE(backup.HasTable(u"sessions"_qs));
    // Nothing that was chosen has to do with the colleague, so neither name nor password may end
    // up in the backup.
    EXPECT_FALSE(backup.TableOf<UserRow>().Contains(colleague.Id));
    EXPECT_THAT(BrokenReferences(backup), IsEmpty());
}

TEST_F(BackupTest, OnlyAnEarlierBackupIsEverReplaced) {
    Transfer transfer = TransferOf(home_);
    transfer.Selection().SelectAllRecords();
    const Installation& installation = home_.Home();
    const QStringList before = DumpCourse(home_.Course().Folder());
    // Folders that hold something other than a backup. The course's own is given in capitals, so
    // it has to be recognised whatever the case of its letters; the last path is empty.
    for (const QString& folder :
         {home_.Course().Folder().toUpper(), installation.FindCourse(0, 1)->Folder, installation.Areas()[0].Folder,
          installation.BrandFolder(), installation.ProgramFolder(), installation.BlankFolder(), QString()})
        EXPECT_THROW(transfer.DoBackup(folder), Failure) << folder.toStdString();
    EXPECT_EQ(DumpCourse(home_.Course().Folder()), before);

    const QString folder = CreateFolderPath(home_.ScratchPath(u"documents"_qs));
    // Names close to a backup's own: a table it does not know, and a picture with three digits
    // where seven are needed. Clearing the folder by suffix alone would delete them.
    const QStringList own{u"holiday.jpg"_qs, u"recipes.dbf"_qs, u"007.gif"_qs};
    for (const QString& name : own)
        WriteFileBytes(folder + u'/' + name, "mine");
    transfer.DoBackup(folder);
    transfer.Selection().Clear();
    // The second backup has nothing selected, so whatever the first one wrote and this one does
    // not need must disappear.
    transfer.DoBackup(folder);
    EXPECT_FALSE(PathExists(folder + u"/quests.dbf"_qs));
    EXPECT_FALSE(PathExists(folder + u"/0020001.png"_qs));
    for (const QString& name : own)
        EXPECT_TRUE(PathExists(folder + u'/' + name));
}

TEST_F(BackupTest, ACutForeignOrHostileArchiveIsRefusedBeforeTheCourseIsTouched) {
    const QByteArray good = ReadFileBytes(BackUp());
    const QString members = home_.ScratchPath(u"members"_qs);
    const QString file = home_.ScratchPath(u"bad.zip"_qs);
    // Builds bad.zip from the good backup: unpacks it, lets the caller change the list of entries
    // or the unpacked files, and packs it again. Its checksums fit the changed contents, so the
    // damage can be found only by looking at what is inside.
    const auto repack = [&](const std::function<void(std::vector<ZipEntry>&)>& change) {
        WriteFileBytes(file, good);
        ASSERT_TRUE(ExtractZip(file, members));
        std::vector<ZipEntry> entries = BareZipEntries(ListFiles(members));
        change(entries);
        ASSERT_TRUE(WriteZip(file, entries));
    };
    const auto drop = [&](const QString& name) {
        repack([&](auto& entries) { std::erase_if(entries, [&](const ZipEntry& e) { return e.Name == name; }); });
    };
    // Leaves the list of entries alone and shortens the unpacked file, which is read when the
    // archive is written. The next repack unpacks the good file over it.
    const auto halve = [&](const QString& name) {
        repack([&](auto&) {
            const QByteArray bytes = ReadFileBytes(members + u'/' + name);
            WriteFileBytes(members + u'/' + name, bytes.left(bytes.size() / 2));
        });
    };
    // Adds an entry under the given name with the contents of the first one; it is the name that
    // matters.
    const auto add = [&](const QString& name) {
        repack([&](auto& entries) { entries.push_back({name, entries.front().SourcePath}); });
    };
    // Past our own writers, which never make a twin.
    const auto append = [&](const char* name, int size) {
        // Starts from the good backup and adds one more entry of zero bytes through Python.
        WriteFileBytes(file, good);
        const QString script =
            u"import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'a', zipfile.ZIP_DEFLATED) as z:"
            " z.writestr(sys.argv[2], bytes(int(sys.argv[3])))"_qs;
        ASSERT_TRUE(
            RunAndWait({u"python3"_qs, {u"-c"_qs, script, file, QString::fromUtf8(name), QString::number(size)}})
                .Succeeded());
    };
    // Damages one member and nothing else. The script finds the member's data behind its local
    // header, which is 30 bytes plus a name and an extra field whose lengths stand at 26 and 28,
    // and inverts the byte in the middle. The list of contents stays readable, so the fault shows
    // when the member is read.
    const auto flip = [&](const char* name) {
        WriteFileBytes(file, good);
        const QString script =
            u"import sys, zipfile\nm = zipfile.ZipFile(sys.argv[1]).getinfo(sys.argv[2])\n"
            "d = bytearray(open(sys.argv[1], 'rb').read())\no = m.header_offset\n"
            "o += 30 + int.from_bytes(d[o + 26:o + 28], 'little') + int.from_bytes(d[o + 28:o + 30], 'little')\n"
            "d[o + m.compress_size // 2] ^= 0xff\nopen(sys.argv[1], 'wb').write(d)"_qs;
        ASSERT_TRUE(RunAndWait({u"python3"_qs, {u"-c"_qs, script, file, QString::fromUtf8(name)}}).Succeeded());
    };
    // Each entry makes its own bad.zip, mostly from the good bytes, so none depends on the one
    // before. A std::map runs them in the order of their names.
    const std::map<std::string, std::function<void()>> cases{
        {"no file", [&] { DeleteFile(file); }},
        {"no zip", [&] { WriteFileBytes(file, "Dear parents"); }},
        {"cut", [&] { WriteFileBytes(file, good.left(good.size() / 2)); }},
        {"flipped", [&] { WriteFileBytes(file, QByteArray(good).replace(good.size() / 2, 80, QByteArray(80, 'x'))); }},
        {"foreign", [&] { drop(kBackupInfoFile); }},
        {"table lost", [&] { drop(u"quests.dbf"_qs); }},
        {"memos lost", [&] { drop(u"quests.fpt"_qs); }},
        {"table cut", [&] { halve(u"examques.dbf"_qs); }},
        {"memos cut", [&] { halve(u"quests.fpt"_qs); }},
        {"climbing", [&] { add(u"..\\escaped.txt"_qs); }},
        {"absolute", [&] { add(home_.Home().TempFile(u"escaped.txt"_qs)); }},
        {"twins", [&] { append("QUESTS.DBF", 10); }},
        {"too large", [&] { append("0020009.gif", 3 << 20); }},
        // Found only as the picture is read, after the rows are in: they go again.
        {"picture flipped", [&] { flip("0020001.png"); }},
    };
    const TestInstallation elsewhere(u"slot: 4"_qs);
    // The member of the "too large" case has 3 << 20, that is 3,145,728 bytes, and has to exceed
    // this limit.
    ASSERT_TRUE(elsewhere.Home().SetSetting(u"Hennsvik"_qs, u"LargestBackupMember"_qs, u"2"_qs));
    const QStringList before = DumpCourse(elsewhere.Course().Folder());
    // A leftover in the work folder, written anew for each case, that shows whether the folder was
    // emptied before the archive was refused.
    const QString earlier = elsewhere.Home().WorkFolder() + u"/earlier.txt"_qs;
    for (const auto& [name, spoil] : cases) {
        CreateFolderPath(elsewhere.Home().WorkFolder());
        WriteFileBytes(earlier, "left by the last run");
        spoil();
        EXPECT_THROW(std::ignore = Import(elsewhere, file), Failure) << name;
        // These two can be told from the archive's list of contents, so the refusal has to come
        // before the work folder is touched.
        if (name == "twins" || name == "too large") {
            EXPECT_TRUE(PathExists(earlier)) << name << " was refused only after the work folder was emptied";
            EXPECT_THAT([&] { std::ignore = Import(elsewhere, file); },
                        ThrowsMessage<Failure>(HasSubstr("The archive was refused")));
        }
        if (name == "picture flipped") {
            EXPECT_THAT([&] { std::ignore = Import(elsewhere, file); },
                        ThrowsMessage<Failure>(HasSubstr("0020001.png could not be read from the archive")));
        }
    }
    // One comparison after the whole series: no refused archive may have left a row behind, not
    // even the one that failed after its rows were in.
    EXPECT_EQ(DumpCourse(elsewhere.Course().Folder()), before);
    EXPECT_THAT(teacher_.Told, IsEmpty());
    // Looked for in both temp folders, as the climbing name is relative to the installation that
    // imports and the absolute one leads to the other.
    EXPECT_FALSE(PathExists(elsewhere.Home().TempFile(u"escaped.txt"_qs)));
    EXPECT_FALSE(PathExists(home_.Home().TempFile(u"escaped.txt"_qs)));
    drop(kBackupInfoFile);
    EXPECT_THAT([&] { UnpackBackupFile(home_.Home(), file); },
                ThrowsMessage<Failure>(HasSubstr("bad.zip\" is not a valid Zorvane Backup Folder.")));
}

// Every file of the course and the backup is told a picture or not by its name alone.
TEST(PictureNames, OnlySevenDigitsAnOptionalLAndASuffixNameAPicture) {
    // The number is the seven digits without their leading zeros, and an L of either case changes
    // nothing: "0020017L.GIF" gives 20017. The suffix needs at least one character and takes
    // letters, digits and the underscore, so "a_1" passes while "g-f", an accented letter or a
    // second dot does not.
    const std::vector<std::pair<QString, std::optional<int>>> names{
        {u"0020017.gif"_qs, 20017},   {u"0020017L.GIF"_qs, 20017}, {u"0000001l.jpeg"_qs, 1},
        {u"9999999.a_1"_qs, 9999999}, {u"002001.gif"_qs, {}},      {u"00200170.gif"_qs, {}},
        {u"0020017x.gif"_qs, {}},     {u"0020017.g-f"_qs, {}},     {u"0020017."_qs, {}},
        {u"0020017LL.gif"_qs, {}},    {u"0020017.gif.jnl"_qs, {}}, {u"GoOn_0000002.gif"_qs, {}},
        {u"002a017.gif"_qs, {}},      {u"0020017.gïf"_qs, {}},     {u"quests.dbf"_qs, {}},
    };
    for (const auto& [name, number] : names)
        EXPECT_EQ(PictureNumberOf(name), number) << name.toStdString();
}

}  // namespace
