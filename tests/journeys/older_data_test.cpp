/*
 * Runs the built program as a child process with command-line arguments, then checks its exit
 * status and the tables and files it leaves in a test site. What a run takes in is laid out on
 * disk beforehand, as old tables, a zip or a course built from text, and the arguments or a
 * folder's place in the site lead the program to it. Only the first test also drives a Tovrel
 * window, which needs the upgrade finished before it opens the site.
 */
#include <gmock/gmock.h>

#include <QComboBox>
#include <QTableView>
#include <QTest>

#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "database/source/course_builder.h"
#include "platform/pages/ui/page_view.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/processes.h"
#include "platform/system/zip_archive.h"
#include "support/modal_script.h"
#include "support/old_installation.h"
#include "support/project_folders.h"
#include "support/test_print.h"
#include "support/test_tovrel.h"
#include "support/windows.h"

// The real Hennsvik, without a display, takes in old installations, old backups and packages.

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Exports the site to the environment first, because the child process inherits it when it starts.
// The areas are reloaded after the child has ended, and after a failed run too, so that checks
// through the site follow the child's changes.
int RunHennsvik(const UpgradeSite& site, const QStringList& arguments) {
    site.Present().ExportToEnvironment();
    const int status = RunAndWait({BuiltProgramPath(u"hennsvik"_qs), arguments}).ExitCode;
    site.Home().ReloadAreas();
    return status;
}

/// A folder with question 20000 and one exam that holds it.
QString WriteOldContent(const QString& folder) {
    // Ids are text of seven characters padded with zeros, so question 20000 is written "0020000".
    WriteOldTable(folder, u"QUESTS"_qs, kQuestionsLayout,
                  {{"0020000", "", "0020000", "0000001", "Old", "Yes", "No", "1"}});
    WriteOldTable(folder, u"descript"_qs, u"descriptid:C7 descript:M10"_qs, {{"0020000", "Passage"}});
    WriteOldTable(folder, u"exams"_qs, kExamsLayout, {{"0020000", "0000001", "Finals"}});
    // The link row has its own key first, then the exam, then the question. Both ids read 0020000,
    // but each belongs to its own table.
    WriteOldTable(folder, u"examques"_qs, u"exam_q_id:C7 exam_id:C7 quest_id:C7"_qs,
                  {{"0000001", "0020000", "0020000"}});
    return folder;
}

TEST(OlderData, TovrelOpensAnUpgradedInstallationAndPrintsFromIt) {
    const OldScienceSite site;
    ASSERT_EQ(RunHennsvik(site, {u"Mode:NEWUPGRADE"_qs}), 0);
    site.ExpectUpgraded();

    TestTovrel tovrel(site.Present());
    MainWindow& window = tovrel.Window();
    window.SignOff();
    window.SignOn(SignedOnAs(Accounts(site.Home()).Find(site.UserNamed(u"ADA"_qs)).value()));
    Screenshot(window, u"upgraded-library"_qs);
    Click(window.FrontPage(), u"btnCourse0_3"_qs);
    window.ShowVault();
    Child<QTableView>(window.FrontPage(), u"tgExams"_qs).selectRow(0);
    Screenshot(window, u"upgraded-vault"_qs);
    // Both scripts are set before the click that ends the test, since a modal window holds up that
    // click until it is closed. The click on cmdPreview waits in turn for the preview's script,
    // and cmdBack follows once the preview has closed.
    ExpectModal(u"frmPrint"_qs, [](QWidget& suite) {
        QTest::keyClicks(&Child<QComboBox>(suite, u"cboPrintOpt"_qs), u"Mine"_qs);
        Click(suite, u"cmdPreview"_qs);
        Click(suite, u"cmdBack"_qs);
    });
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) {
        Screenshot(preview, u"upgraded-preview"_qs);
        // The ampersand and angle brackets must come out as plain characters, not be taken for
        // markup.
        EXPECT_THAT(FlatText(preview.findChild<PageView*>()->Document()).toStdString(),
                    AllOf(HasSubstr("1. My own (1) Yes (2) No 2. Corrected"), HasSubstr("R&D <1>")));
        preview.close();
    });
    Click(window.FrontPage(), u"btnPreview"_qs);
}

TEST(OlderData, ABackupOfAnOldStructureIsRestoredAndLeftAsItIs) {
    const UpgradeSite site;
    const QString backup = WriteOldContent(site.At(u"Old"_qs));
    WriteOldTable(backup, u"classes"_qs, kClassesLayout, {{"0000004", "1", "Bio", "0000001"}});
    WriteOldTable(backup, u"students"_qs, u"student_id:C7 class_id:C7 name:C30"_qs,
                  {{"0000005", "0000004", "Curie, Marie"}});
    WriteOldTable(backup, u"sessions"_qs, u"session_id:C7 name:C20"_qs, {{"0000001", "Quiz"}});
    // The ids form a chain: answer 3 belongs to session question 9 and student 5, session question
    // 9 to session 1, and student 5 to class 4.
    WriteOldTable(backup, u"sesquest"_qs, u"sesques_id:C7 session_id:C7"_qs, {{"0000009", "0000001"}});
    WriteOldTable(backup, u"sesresul"_qs, u"sesques_id:C7 student_id:C7 answer:C1"_qs, {{"0000009", "0000005", "3"}});
    WriteOldTable(backup, u"printopt"_qs, u"print_id:C7 user_id:C7 descript:C20 headerl1:C20"_qs,
                  {{"0000002", "0000001", "Mine", "Room 4"}});
    WriteIniString(backup + u"/HENNSVIK.INI"_qs, u"Hennsvik"_qs, u"Type"_qs, u"UserContent"_qs);
    // Listed before the run, so that a file the restore adds to the backup or removes from it
    // shows in the last check.
    const QStringList members = ListFiles(backup);

    // The backup path is relative and has to lead to the folder that the site gave for the same
    // name.
    ASSERT_EQ(RunHennsvik(site, {u"Operation:RESTORE"_qs, u"BackupPath:Old"_qs}), 0);

    const OpenCourse& course = site.Present().Course();
    EXPECT_EQ(course.Bank().Get(QuestionId(20000)).Description.Text, u"Passage");
    EXPECT_THAT(ReadRows(course.Folder(), u"examques"_qs, {"exam_id", "quest_id"}), ElementsAre("0020000|0020000"));
    // The old row holds the whole name in one field, "Curie, Marie"; the part before the comma
    // becomes the last name.
    EXPECT_EQ(course.TableOf<StudentRow>().Find(StudentId(5)).value().LastName, u"Curie");
    // Read from sesresults, though the backup's table is called sesresul.
    EXPECT_THAT(ReadRows(course.Folder(), u"sesresults"_qs, {"student_id", "answer"}), ElementsAre("0000005|3"));
    EXPECT_TRUE(course.PrintSchemes().Find(PrintSchemeId(2)).value().Xml.contains(u"Room 4"));
    EXPECT_EQ(ListFiles(backup), members);
}

TEST(OlderData, PackagesOfQuestionsStandardsAndGamesAreTakenIn) {
    const UpgradeSite site;
    const QString course = site.Course(0, 0);
    const QString delivered = site.AddCourse(u"ZorvaneInst"_qs, 0, 0);
    // The run below is given no path, so it has to find data.zip in the delivered course's folder.
    // The question is then looked for in the other course.
    ASSERT_TRUE(
        WriteZip(delivered + u"/data.zip"_qs, BareZipEntries(ListFiles(WriteOldContent(site.At(u"packed"_qs))))));
    ASSERT_EQ(RunHennsvik(site, {u"Mode:APPENDPACKAGE"_qs}), 0);
    EXPECT_THAT(ReadRows(course, u"quests"_qs, {"question"}), ElementsAre("Old"));

    const QString standards = site.At(u"standards"_qs);
    BuildCourse(site.Home(), ParseCourseSource(u"tree: 401 Ohio\n# 2 Cells\nquestion: 1 A"_qs), standards);
    // Installed twice on purpose: the exact list of nodes below fails if the second run adds a row
    // again.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(
            RunHennsvik(site, {u"Mode:INSTALLSTANDARDTREES"_qs, u"SrcPath:"_qs + standards, u"DestPath:"_qs + course}),
            0);
    EXPECT_THAT(ReadRows(course, u"standard"_qs, {"tree_id", "node_id"}),
                UnorderedElementsAre("1|1", "401|1", "401|2"));

    const QString game = site.At(u"game"_qs);
    // Question 20000 is already taken in the course by "Old" from the package above, so this one
    // has to get another number.
    BuildCourse(site.Home(), ParseCourseSource(u"tree: 1 Bank\n# 20001 Mine\nquestion: 20000 New"_qs), game);
    WriteTextFile(game + u"/Quiz.qvla"_qs, u"<question_id>0020000</question_id>"_qs);
    // The line is split at each blank, so no value in it may contain one.
    ASSERT_EQ(RunHennsvik(site,
                          u"Mode:UserContent Operation:QUOVLETIMPORT Import:True StandardImport:MAPUSERMADEONLY "
                          "Interactive:False BackupPath:game CourseID:0IncludeZorvaneContent:True"_qs.split(u' ')),
              0);
    EXPECT_EQ(site.Present().Course().Bank().Get(QuestionId(20001)).Text, u"New");
    // The pair 2|1 comes from the standards installed above, question 1 under node 2. In the
    // second pair the node keeps its number 20001, while the question has moved from 20000 to
    // 20001.
    EXPECT_THAT(ReadRows(course, u"stanques"_qs, {"node_id", "quest_id"}), UnorderedElementsAre("2|1", "20001|20001"));
    // The activity file must follow the new number, or it would point at "Old".
    EXPECT_EQ(ReadTextFile(game + u"/Quiz.qvla"_qs), u"<question_id>0020001</question_id>\r\n");
}

TEST(OlderData, AGradebooksStudentsAreLinkedToTheirClasses) {
    const UpgradeSite site;
    const QString gradebook = site.At(u"gradebook"_qs);
    const QStringList line{u"Mode:RIZODADODUPDATE"_qs, u"BackupPath:"_qs + gradebook,
                           u"CoursePath:"_qs + site.Course(0, 0)};
    // The same arguments fail here, while the gradebook has no tables, and succeed once they are
    // written.
    EXPECT_EQ(RunHennsvik(site, line), EXIT_FAILURE);

    WriteOldTable(gradebook, u"classes"_qs, kClassesLayout, {{"0000004", "", "3 Biology", "0000001"}});
    WriteOldTable(gradebook, u"students"_qs, u"student_id:C7 class_id:C7"_qs, {{"0000005", "0000004"}});
    ASSERT_EQ(RunHennsvik(site, line), 0);
    // The test never writes studentclass; its row comes from the class_id in the student's row.
    EXPECT_THAT(ReadRows(gradebook, u"studentclass"_qs, {"class_id", "student_id"}), ElementsAre("0000004|0000005"));
    EXPECT_THAT(ReadRows(gradebook, u"classes"_qs, {"section"}), ElementsAre("3 Biology"));
}

}  // namespace
