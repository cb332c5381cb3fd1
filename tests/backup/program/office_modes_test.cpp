/*
 * Runs the modes meant for the office: the update of full standards, the gradebook's export of one
 * exam, and the preparation of installers, images and supplements. Each test lays out folders and
 * settings first, runs the program, then opens the resulting tables or text files afresh to judge
 * them. Failures are part of the checks, both as a message in a window and as an exit status with
 * an error line.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "backup/program/hennsvik_fixture.h"
#include "database/rows/tree_rows.h"
#include "platform/system/files.h"

namespace {

class OfficeModes : public HennsvikTest {};

// The subject is a copy of the sample course and the reference a new folder with a single full
// standard. The first attempt must stop at a text that differs; the second, with the text edited
// in the window, must finish.
TEST_F(OfficeModes, TheFullStandardsUpdateStopsAtAMismatchAndAppliesTheEdit) {
    // Away from the test's folder, whose name holds the word that marks folders to pass over.
    const QTemporaryDir scratch(u"/tmp/full-standards-XXXXXX"_qs);
    const QString reference = scratch.filePath(u"reference"_qs);
    const QString subject = scratch.filePath(u"subject"_qs);
    // Closed before the copy, so that no open table has changes still to write.
    home_.Course().CloseTables();
    CopyFolder(home_.Course().Folder(), subject);
    {
        // The block ends the life of this database before the program opens the same folder.
        const CourseDatabase folder(CreateFolderPath(reference), home_.Home());
        // The key 401, 3 also exists among the subject's standards, where it is looked up at the
        // end.
        std::ignore = folder.FullStandards().Append({.Key = {401, 3}, .Text = u"Describe the parts of a cell"_qs});
        folder.CloseTables();
    }
    ExpectModal(u"frmUpdateFullStandards"_qs, [&](QWidget& window) {
        Child<QLineEdit>(window, u"txtFullStandardsPath"_qs).setText(reference);
        Child<QLineEdit>(window, u"txtStandardsPath"_qs).setText(subject);
        Click(window, u"cmdContinue"_qs);
        EXPECT_TRUE(Child<QLabel>(window, u"lblMessage"_qs).text().contains(u"do not match"_qs));
        Screenshot(window, u"frmUpdateFullStandards"_qs);
        // The edit puts a starred label before the reference's text and leaves the rest word for
        // word; the update accepts this as a match.
        Child<QLineEdit>(window, u"txtStandard"_qs).setText(u"*LS.1* Describe the parts of a cell"_qs);
        Click(window, u"cmdContinue"_qs);
        EXPECT_EQ(Child<QLabel>(window, u"lblMessage"_qs).text(), u"Done"_qs);
        window.close();
    });
    ASSERT_EQ(Run({u"Mode:UpdateFullStandards"_qs}), EXIT_SUCCESS) << errors_.toStdString();
    // Opened anew from the disk, so the check sees what the program stored and not what a window
    // showed.
    const CourseDatabase copy(subject, DatabaseSettings(home_.Home()).ReadOnly());
    const auto row = copy.Standards().Find(StandardRow::ByKey, StandardKey{401, 3});
    EXPECT_EQ(row->Text, u"*LS.1* Describe the parts of a cell"_qs);
}

}  // namespace

namespace {

// Exam 20002 holds question 20001 alone, so a second exam or question in the folder would mean
// that the export took too much.
TEST_F(OfficeModes, TheGradebookExportTakesOneExamWithItsQuestions) {
    const QString folder = home_.ScratchPath(u"exam"_qs);
    ASSERT_EQ(Run({u"Operation:GBExport"_qs, u"Exam:20002"_qs, u"BackupPath:"_qs + folder}), EXIT_SUCCESS)
        << errors_.toStdString();
    EXPECT_EQ(QuestionsIn(folder), std::vector<int>{20001});
    const CourseDatabase exported(folder, DatabaseSettings(home_.Home()).ReadOnly());
    EXPECT_EQ(exported.Exams().Rows().Count(), 1);
    EXPECT_TRUE(exported.Exams().Contains(ExamId(20002)));
    // The word none is no exam number: the run must show this message and fail, though the folder
    // is the same as in the good run.
    ExpectMessage(u"Invalid Exam parameter."_qs);
    EXPECT_EQ(Run({u"Operation:GBExport"_qs, u"Exam:none"_qs, u"BackupPath:"_qs + folder}), EXIT_FAILURE);
}

}  // namespace

namespace {

// Three modes run in turn on one installation. Their folders come from the InHouse settings, so
// each setting has to be stored before the run that reads it.
TEST_F(OfficeModes, TheInHouseModesPrepareCoursesForShipping) {
    const Installation& home = home_.Home();
    const QString image = home_.ScratchPath(u"image"_qs);
    const QString scripts = CreateFolderPath(home_.ScratchPath(u"scripts"_qs));
    // The output replaces the three marks: coursename becomes General Science, areaname becomes
    // Science and acpath the course's path with backslashes at both ends. The course's name also
    // takes the place of the word template in the file name.
    WriteTextFile(scripts + u"/template_courseonly.wse"_qs, u"Course <coursename> of <areaname> in <acpath>\r\n"_qs);
    home.SetSetting(u"InHouse"_qs, u"MetadataImageFolder"_qs, home.BrandFolder());
    home.SetSetting(u"InHouse"_qs, u"InstallerScriptFolder"_qs, scripts);
    home.SetSetting(u"InHouse"_qs, u"UpgradesFolder"_qs, CreateFolderPath(home_.ScratchPath(u"upgrades"_qs)));
    ASSERT_EQ(Run({u"Mode:MakeWiseInstallers"_qs}), EXIT_SUCCESS) << errors_.toStdString();
    EXPECT_EQ(ReadTextFile(scripts + u"/General Science_courseonly.wse"_qs),
              u"Course General Science of Science in \\Science\\General Science\\\r\n"_qs);

    // The image holds a copy of the course's tables; the distribution refreshes it and keeps the classification tree.
    const QString imageCourse = image + u"/Science/General Science"_qs;
    home_.Course().CloseTables();
    CopyFolder(home_.Course().Folder(), imageCourse);
    home.SetSetting(u"InHouse"_qs, u"WorkDatabasesFolder"_qs, home.BrandFolder());
    home.SetSetting(u"InHouse"_qs, u"ContentImageFolder"_qs, image);
    // The fixture's questions 20000 to 20003 make this run fail, yet the tables of the image are
    // examined all the same: tree 401 must be empty there, while tree 1 keeps its standards.
    EXPECT_EQ(Run({u"Mode:Distribution"_qs}), EXIT_FAILURE) << "the teacher's questions are no content to ship";
    EXPECT_THAT(errors_.toStdString(), testing::HasSubstr("Invalid question in"));
    const CourseDatabase shipped(imageCourse, DatabaseSettings(home).ReadOnly());
    EXPECT_EQ(shipped.Standards().Rows(StandardRow::ByTree, 401).Count(), 0);
    EXPECT_GT(shipped.Standards().Rows(StandardRow::ByTree, 1).Count(), 10);
    EXPECT_EQ(shipped.Classifications().Rows(ClassificationRow::ByTree, 401).Count(), 0);

    // Both ends of the ID range count, giving 20000 and 20001. Of the extra IDs only 101 adds a
    // question; the blank entry and the 0 are passed over without an error.
    ASSERT_EQ(
        Run({u"Mode:CreateSupplementalPackage"_qs, u"IDStart:20000"_qs, u"IDEnd:20001"_qs, u"ExtraIDs:101, ,0"_qs}),
        EXIT_SUCCESS)
        << errors_.toStdString();
    EXPECT_EQ(QuestionsIn(home.TempFolder() + u"/qyltemp"_qs), (std::vector<int>{101, 20000, 20001}));
}

}  // namespace
