/*
 * Exports a teacher's exams, classes and sessions to a zip of CSV files through the window's
 * successive pages, then unpacks the zip and counts and reads its lines. The rows ticked on the
 * pages decide which questions go along. Two smaller helpers find a tree row by the start of its
 * text and split a CSV file into lines. A separate test checks the collecting of picture
 * references and the course numbers that begin the file names.
 */
#include <QDir>
#include <QTreeWidget>

#include "backup/export/csv_packer.h"
#include "backup/export/service_numbers.h"
#include "backup/program/hennsvik_fixture.h"
#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "platform/system/files.h"
#include "platform/system/zip_archive.h"

namespace {

// Searches at every depth and answers the first match, or null, which lets a test check that a row
// is absent. The start of the text is enough, as headings go on with a teacher's name.
QTreeWidgetItem* Row(QTreeWidget& tree, const QString& text) {
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Text that ends with CR LF leaves an empty last piece when split. That piece is checked and
// dropped, so a header and one row count as 2 lines.
QStringList Lines(const QString& folder, const QString& name) {
    QStringList lines = ReadTextFile(QDir(folder).filePath(name)).split(u"\r\n"_qs);
    EXPECT_EQ(lines.back(), QString()) << name.toStdString() << " ends with CR LF";
    lines.pop_back();
    return lines;
}

class OnlineExport : public HennsvikTest {};

// Ticks one exam and all classes and sessions of the teacher, over a zip that already exists, and
// follows the choice into each CSV file.
TEST_F(OnlineExport, WritesTheTickedRowsWithoutPasswordsAndReadsBack) {
    const CourseDatabase& course = home_.Course();
    // No owner is set here, unlike the fixture's exams; that is what must keep this one out of the
    // list.
    std::ignore = course.Exams().Append({.Id = ExamId(19999), .Name = u"Maker's own"_qs, .Date = QDate(2030, 1, 1)});
    StudentRow ada = *course.TableOf<StudentRow>().Find(StudentId(700));
    // A password that occurs nowhere else, so the unpacked file can be searched for it at the end.
    ada.Password = u"Secret1"_qs;
    course.TableOf<StudentRow>().Update(ada);
    const QString zip = home_.ScratchPath(u"online.zip"_qs);
    // Makes the overwrite question appear, which the script below answers with Yes.
    WriteFileBytes(zip, "an older file");
    // What an earlier export left behind must not be shipped.
    const QString leftover = CreateFolderPath(home_.Home().TempFolder() + u"/qyltemp/package/csv"_qs);
    WriteTextFile(leftover + u"/70_exams.csv"_qs, u"somebody else's\r\n"_qs);

    ExpectModal(u"frmTovrelTMBackup"_qs, [&](QWidget& window) {
        auto& exams = Child<QTreeWidget>(window, u"tlstExams"_qs);
        // A failed assertion here leaves only the script, not the whole test.
        ASSERT_NE(Row(exams, u"Pond Life"_qs), nullptr);
        EXPECT_EQ(Row(exams, u"Maker's own"_qs), nullptr) << "the maker's exams stay out";
        Screenshot(window, u"frmTovrelTMBackup_exams"_qs);
        // The other exam, Newts, stays unticked; the exams file must then hold its header and one
        // row.
        Row(exams, u"Pond Life"_qs)->setCheckState(0, Qt::Checked);
        Click(window, u"cmdContinue"_qs);
        auto& classes = Child<QTreeWidget>(window, u"tlstClasses"_qs);
        Row(classes, u"Classes taught by"_qs)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(Row(classes, u"Period 7"_qs)->checkState(0), Qt::Checked) << "the classes follow their teacher";
        Screenshot(window, u"frmTovrelTMBackup_classes"_qs);
        Click(window, u"cmdClassNext"_qs);
        auto& sessions = Child<QTreeWidget>(window, u"tlstSessions"_qs);
        Row(sessions, u"Sessions given by"_qs)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(Row(sessions, u"Friday quiz"_qs)->checkState(0), Qt::Checked) << "the sessions follow their teacher";
        Screenshot(window, u"frmTovrelTMBackup_sessions"_qs);
        // The file dialog and the question both open during the click on the button, so their
        // answers have to be in place before it.
        ExpectFileDialog(zip);
        ExpectMessage(u"File exists, overwrite?"_qs, u"Yes"_qs);
        Click(window, u"btnSessionNext"_qs);
        Screenshot(window, u"frmTovrelTMBackup_launch"_qs);
        EXPECT_TRUE(Child(window, u"vseLaunch"_qs).isVisible());
        window.close();
    });
    ASSERT_EQ(RunWindows({u"Mode:TovrelTMBackup"_qs}), EXIT_SUCCESS) << errors_.toStdString();

    const QString unpacked = home_.ScratchPath(u"unpacked"_qs);
    ASSERT_TRUE(ExtractZip(zip, unpacked));
    const QString n = GetServiceCourseNumbers(0, 0);
    const QStringList exams = Lines(unpacked, n + u"_exams.csv"_qs);
    ASSERT_EQ(exams.size(), 2);
    EXPECT_TRUE(exams[0].startsWith(u"EXAM_ID,USER_ID"_qs)) << exams[0].toStdString();
    EXPECT_TRUE(exams[1].startsWith(u"0020001,"_qs)) << exams[1].toStdString();
    // The header and one line for each question of Pond Life. The link to 101 is exported although
    // the question itself is not.
    EXPECT_EQ(Lines(unpacked, n + u"_examques.csv"_qs).size(), 1 + 3);
    // Keeps the lines that begin with a zero-padded ID, which leaves out the header, then cuts
    // each to its seven digits.
    QStringList questions = Lines(unpacked, n + u"_quests.csv"_qs).filter(QRegularExpression(u"^00"_qs));
    for (QString& line : questions)
        line = line.left(7);
    // Question 20003 is missing rightly: neither the ticked exam nor the session uses it.
    EXPECT_EQ(questions, (QStringList{u"0020000"_qs, u"0020001"_qs, u"0020002"_qs}))
        << "the exam's own questions and the session's, but not the maker's 101";
    const int classes = course.TableOf<ClassRow>().Rows(ClassRow::ByTeacher, kDefaultUserId).Count();
    EXPECT_EQ(Lines(unpacked, n + u"_classes.csv"_qs).size(), 1 + classes) << "the sample's class and class 7";
    EXPECT_EQ(Lines(unpacked, n + u"_sesquests.csv"_qs).size(), 2);
    EXPECT_EQ(Lines(unpacked, n + u"_sesresults.csv"_qs).size(), 2);
    EXPECT_GT(Lines(unpacked, n + u"_standards.csv"_qs).size(), 10);

    EXPECT_EQ(Lines(unpacked, n + u"_students.csv"_qs).size(), 1 + course.TableOf<StudentRow>().Rows().Count());
    // The header gives the position of the password column, and the same position in the first row
    // must be empty. Splitting at commas finds it only while no earlier value contains one.
    for (const QString& table : {u"_users.csv"_qs, u"_students.csv"_qs}) {
        const QStringList lines = Lines(unpacked, n + table);
        ASSERT_GE(lines.size(), 2) << table.toStdString();
        const int column = int(lines[0].split(u',').indexOf(u"PASSWORD"_qs));
        ASSERT_GE(column, 0) << "the column stays";
        EXPECT_EQ(lines[1].split(u',')[column], QString()) << table.toStdString();
    }
    // The loop looked at the first row only, which need not be Ada's; this search covers the whole
    // file.
    EXPECT_FALSE(ReadTextFile(QDir(unpacked).filePath(n + u"_students.csv"_qs)).contains(u"Secret1"_qs));
}

TEST(CsvPacking, EscapesValuesAndFindsPictureReferences) {
    QStringList references;
    // Only complete pairs count. The closing image-c at the start and the image-c left open before
    // the 9 yield nothing, so 20005 and 4711 remain, in the order of the text.
    CollectImageRefs(u"a</image-c>b<image-l>20005</image-l> x <image-r>4711</image-r><image-c>9"_qs, references);
    EXPECT_EQ(references, (QStringList{u"20005"_qs, u"4711"_qs}));
    // The answer may be empty, shared by two courses, a plain 0, or several numbers joined by an
    // ampersand.
    EXPECT_EQ(GetServiceCourseNumbers(0, 6), QString());
    EXPECT_EQ(GetServiceCourseNumbers(1, 4), GetServiceCourseNumbers(1, 7));
    EXPECT_EQ(GetServiceCourseNumbers(3, 20), u"0"_qs);
    EXPECT_EQ(GetServiceCourseNumbers(0, 11), u"138&230&242"_qs);
}

}  // namespace
