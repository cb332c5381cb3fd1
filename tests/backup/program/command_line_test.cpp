/*
 * These tests drive the backup program from its command line: first the parser and the settings
 * read through it, then whole runs. The fixture's Run and RunWindows leave their error text in
 * errors_; hasDisplay_ is false where no message box may open, and ExpectMessage announces those
 * that should. One test starts the built program as a separate process. The checks look at exit
 * codes, messages, the log and the files left on disk.
 */
#include "backup/archive/auto_backup.h"
#include "backup/program/hennsvik_fixture.h"
#include "backup/run/run_settings.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/processes.h"
#include "support/failing_files.h"
#include "support/project_folders.h"

namespace {

// A | parts the arguments, as a shell would part them at spaces, so that an argument can itself
// hold a space.
QStringList Words(const char* line) {
    return QString::fromUtf8(line).split(u'|');
}

}  // namespace

// Keys match in either case, and a value runs on over later arguments until the next key, so Mary
// and Ann give "Mary Ann". Quotes keep colons in the value, and without a closing quote it runs to
// the end. A key inside a quoted value is not found, hence the empty Office. Import is also found
// at the end of StandardImport, so that line gives All.
TEST(BackupCommandLine, FindsValues) {
    const struct {
        const char *Line, *Key, *Value;
    } cases[] = {
        {"mode:Recover|AreaID:3", "Mode", "Recover"},
        {"UserName:Mary|Ann|AreaID:3", "UserName", "Mary Ann"},
        {"AppPath:\" /my files/a:b \"", "AppPath", "/my files/a:b"},
        {"AppPath:\"/my|x:y\"|Mode:Recover", "AppPath", "/my x:y"},
        {"AppPath:\"/never|closed:", "AppPath", "/never closed:"},
        {"UserName:\"Jo \"JJ\" Lee\"", "UserName", "Jo \"JJ\" Lee"},
        {"UserName:\"x\" Office:TRUE\"", "Office", ""},
        {"StandardImport:All|Import:True", "Import", "All"},
    };
    for (const auto& [line, key, value] : cases)
        EXPECT_EQ(BackupCommandLine(Words(line)).Value(QString::fromUtf8(key)).toStdString(), value) << line;
}

// The settings file's SpecialMode decides the remapping when the line has no Import; with
// Import:True the result is Normal in spite of it.
TEST_F(HennsvikTest, SettingsComeFromTheLineBeforeTheSettingsFile) {
    const auto read = [&](const char* line) { return ReadRunSettings(BackupCommandLine(Words(line)), home_.Home()); };
    home_.Home().SetSetting(u"Hennsvik"_qs, u"SpecialMode"_qs, u"remapnothing"_qs);
    EXPECT_EQ(read("Mode:UserContent").Transfer.Remap, RemapMode::Nothing);
    EXPECT_EQ(read("Import:True").Transfer.Remap, RemapMode::Normal);
    EXPECT_EQ(read("Import:RemapFromID").Transfer.Remap, RemapMode::FromId);
    EXPECT_EQ(read("StandardImport:MAPALLTOUSERRANGE").Transfer.StandardImport,
              StandardImportMode::RemapAllToUserRange);
    EXPECT_EQ(read("CourseID:1IncludeZorvaneContent:True|Brand:..").Course.Folder, EmptyCourse().Folder);
    EXPECT_EQ(read("BackupPath:Mine\\New").BackupPath, home_.Home().ProgramFile(u"Mine/New"_qs));
    EXPECT_EQ(read(qPrintable(u"CoursePath:"_qs + EmptyCourse().Folder + u'/')).Course.CourseId, 1);
}

TEST_F(HennsvikTest, AFailedRunSaysWhyAndNeverWaitsWithoutADisplay) {
    hasDisplay_ = false;
    const QString secondArea = CreateFolderPath(home_.Home().BrandFolder() + u"/Math"_qs);
    // With a second area the choice is open, so Mode:DirectCopy without AreaID must fail here. The
    // same line succeeds in the test of the real program, which does not add this area.
    WriteTextFile(secondArea + u"/area.ini"_qs, u"[General]\nAreaID=3\n"_qs);
    // The interactive lines stop one check later each time: no user name, an unknown user, an
    // empty password and at last the missing display. TOVREL.INI/x fails because no folder can be
    // made below a file.
    const std::pair<const char*, const char*> cases[] = {
        {"Mode:VISTAMIGRATE", "Invalid Mode parameter."},
        {"AreaID:0|Interactive:maybe", "Invalid Interactive"},
        {"Mode:DirectCopy", "No Area specified"},
        {"Mode:DirectCopy|AreaID:9", "No Area specified"},
        {"Mode:DirectCopy|AreaID:0|CourseID:25", "No installed course"},
        {"AreaID:0", "No Operation specified"},
        {"AreaID:0|Operation:Backup", "No BackupPath specified"},
        {"AreaID:0|Operation:Backup|BackupPath:TOVREL.INI/x", "Unable to create Backup subfolder"},
        {"AreaID:0|Operation:Restore|BackupPath:Empty", "is not a valid Zorvane Backup Folder"},
        {"AreaID:0|Interactive:True", "cannot be run directly"},
        {"Mode:TovrelTMBackup", "cannot be run directly"},
        {"AreaID:0|Interactive:True|UserName:VIOL", "cannot be found"},
        {"AreaID:0|Interactive:True|UserName:VIOLIN|Password:", "cannot be authenticated"},
        {"AreaID:0|Interactive:True|UserName:VIOLIN|Password: violin ", "needs a display"},
        {"Mode:InstallStandardTrees|AreaID:0", "Invalid SrcPath"},
        {"Mode:Distribution", "The in-house folder WorkDatabasesFolder of TOVREL.INI is not set"},
        {"Mode:NewUpgrade|AppPath:/no/such/folder", "AppPath is incorrect"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_EQ(Run(Words(line)), EXIT_FAILURE) << line;
        EXPECT_THAT(errors_.toStdString(), testing::HasSubstr(message)) << line;
    }
}

TEST_F(HennsvikTest, ABackupThatFailsLeavesNoFolderThatItMade) {
    hasDisplay_ = false;
    const QString made = home_.ScratchPath(u"new"_qs);
    const QString folder = made + u"/deeper/backup"_qs;
    EXPECT_EQ(Run({u"Operation:GBExport"_qs, u"Exam:none"_qs, u"BackupPath:"_qs + folder}), EXIT_FAILURE);
    EXPECT_THAT(errors_.toStdString(), testing::HasSubstr("Invalid Exam parameter."));
    // The path has three levels that did not exist, and checking the topmost shows that none is
    // left.
    EXPECT_FALSE(PathExists(made));

    // A folder that was there already stays.
    CreateFolderPath(folder);
    EXPECT_EQ(Run({u"Operation:GBExport"_qs, u"Exam:none"_qs, u"BackupPath:"_qs + folder}), EXIT_FAILURE);
    EXPECT_TRUE(PathExists(folder));
}

TEST_F(HennsvikTest, ThePasswordIsNeverShownOrLogged) {
    home_.Home().SetSetting(u"Hennsvik"_qs, u"Prompt"_qs, u"True"_qs);
    ExpectMessage(u"UserName:violin Password:******** AppPath:"_qs, u"Yes"_qs);
    ExpectMessage(u"cannot be authenticated"_qs);
    // The password spans two arguments, so masking only the one with the key would show the second
    // word, which is what the last check looks for.
    EXPECT_EQ(RunWindows({u"Password:open"_qs, u"sesame"_qs}), EXIT_FAILURE);
    EXPECT_FALSE((LogText() + errors_).contains(u"sesame"));
}

TEST_F(HennsvikTest, TheRealProgramBacksUpUpgradesAndRestoresWithoutADisplay) {
    // The child process finds the test installation through the environment, so this must come
    // before the first run.
    home_.ExportToEnvironment();
    const auto run = [](const char* line) {
        return RunAndWait({BuiltProgramPath(u"hennsvik"_qs), Words(line)}).ExitCode;
    };
    const CourseRecord& course = home_.Course().Record();
    const std::vector<int> questions = QuestionsIn(course.Folder);

    EXPECT_EQ(run("Mode:DirectCopy"), 0);
    EXPECT_EQ(ListAutoBackups(AutoBackupFolder(home_.Home().Areas()[0], course)).size(), 1U);
    EXPECT_EQ(LogText().count(u'\n'), 1);

    EXPECT_EQ(run("Operation:Backup|BackupPath:Saved"), 0);
    // Operation:Backup takes the questions out of the course, so the later comparison proves that
    // the restore brought them back.
    EXPECT_THAT(QuestionsIn(course.Folder), testing::IsEmpty());
    EXPECT_EQ(run("Operation:Restore|BackupPath:Saved"), 0);
    EXPECT_EQ(run("Mode:NewUpgrade"), 0);
    EXPECT_EQ(QuestionsIn(course.Folder), questions);
    EXPECT_EQ(LogText().count(u"End Log: "_qs), 2);
    EXPECT_EQ(run("Mode:Recover"), EXIT_FAILURE);
}

// The log is the record of the work, not the work: a restore whose last line of the log cannot be written has
// restored everything, ends well and warns of the log.
TEST_F(HennsvikTest, ALogThatCannotBeWrittenIsAWarningOnly) {
    hasDisplay_ = false;
    const QString course = home_.Course().Folder();
    const std::vector<int> questions = QuestionsIn(course);
    const QString saved = home_.ScratchPath(u"saved"_qs);
    const QString emptied = home_.ScratchPath(u"emptied"_qs);
    ASSERT_EQ(Run({u"Operation:Backup"_qs, u"BackupPath:"_qs + saved}), EXIT_SUCCESS);
    // The backup has emptied the course, and each trial restore must start from that same state,
    // so a copy is kept.
    CopyFolder(course, emptied);
    const auto restore = [&](int failedCall) {
        DeleteFolderTree(course);
        CopyFolder(emptied, course);
        // The layer goes in only after the folder is reset, so that the resetting is neither
        // counted nor made to fail.
        FailingFiles files;
        const ScopedFileLayer inPlace(files);
        files.FailCall(failedCall);
        const int status = Run({u"Operation:Restore"_qs, u"BackupPath:"_qs + saved});
        return std::tuple(status, files.Calls(), files.FailedCall());
    };
    // -1 fails no call; this run gives the number of calls to count back from.
    const auto [healthy, calls, none] = restore(-1);
    ASSERT_EQ(healthy, EXIT_SUCCESS);
    // The log's last line is written near the end of the run, before the tables are closed and the work tidied.
    for (int call = calls - 1; call > calls - 300; --call) {
        // With 1000 calls the loop tries 999 down to 701 and judges only the first failure that
        // hits a write of the log.
        const auto [status, made, failed] = restore(call);
        if (!failed.starts_with("write") || !failed.ends_with("hennsvik.log"))
            continue;
        EXPECT_EQ(status, EXIT_SUCCESS) << errors_.toStdString();
        EXPECT_THAT(errors_.toStdString(), testing::HasSubstr("hennsvik.log could not be written"));
        EXPECT_THAT(errors_.toStdString(), testing::HasSubstr("The work itself was done"));
        EXPECT_EQ(QuestionsIn(course), questions);
        return;
    }
    FAIL() << "no write of the log among the last calls";
}

TEST_F(HennsvikTest, OtherStatesAreRemovedOnlyAfterContinue) {
    const QStringList line{u"Mode:InstallStandardTrees"_qs, u"SrcPath:"_qs + EmptyCourse().Folder,
                           u"DestPath:"_qs + home_.Course().Folder()};
    const int nodes = home_.Course().Standards().Rows().Count();
    // The empty answer does not choose Continue: the run ends well but removes nothing. Without a
    // display the question cannot be put, and the run fails.
    ExpectMessage(u"already has state standards installed"_qs, {});
    EXPECT_EQ(Run(line), EXIT_SUCCESS);
    hasDisplay_ = false;
    EXPECT_EQ(Run(line), EXIT_FAILURE);
    EXPECT_EQ(home_.Course().Standards().Rows().Count(), nodes);
}

TEST_F(HennsvikTest, AnInstallationMovesOnlyIntoANewFolder) {
    hasDisplay_ = false;
    const QString program = home_.ScratchPath(u"old"_qs), user = home_.ScratchPath(u"user"_qs);
    const QString target = home_.ScratchPath(u"new"_qs);
    // Each both.txt holds the path of its own source folder, so the text found in the target tells
    // which copy won: the user's.
    for (const QString& folder : {program, user})
        WriteTextFile(CreateFolderPath(folder + u"/Databases"_qs) + u"/both.txt"_qs, folder);
    const QStringList line{u"Mode:VistaMigrate"_qs, u"ProgramFilesPath:"_qs + program, u"TargetPath:"_qs + target,
                           u"UserContentPath:"_qs + user};
    EXPECT_EQ(Run(line), EXIT_SUCCESS);
    EXPECT_EQ(ReadTextFile(target + u"/Databases/both.txt"_qs), user);
    EXPECT_FALSE(PathExists(program + u"/Databases/both.txt"_qs));
    // The target exists now, so the same line must fail, and the program folder gets an
    // Install.abort file.
    EXPECT_EQ(Run(line), EXIT_FAILURE);
    EXPECT_EQ(ReadTextFile(program + u"/Install.abort"_qs), u"ABORT\r\n"_qs);
}
