/*
 * Drives the precision backup and the gradebook restore through the whole program, with a scripted
 * user at the restore window. Each run finds its orders in a backupprofile.xml that must lie in
 * the backup folder before the run starts. One test backs up twice, changes student rows and an
 * attribute after that, restores the first backup and compares rows, attribute and file digests.
 * The other hands over a profile whose paths climb upwards and expects a failure that leaves the
 * folder as it was.
 */
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QListWidget>

#include <map>

#include "backup/program/hennsvik_fixture.h"
#include "database/rows/classroom_rows.h"
#include "platform/system/files.h"
#include "support/program_output.h"

namespace {

/// What each file of the folder holds, but for the tables that a restore may change.
std::map<QString, QByteArray> OtherFiles(const QString& folder) {
    // Keyed by lower-case file name without the path, so that two maps taken at different moments
    // compare by name and digest alone.
    std::map<QString, QByteArray> files;
    for (const QString& path : ListFiles(folder)) {
        // Lower-casing comes first, so STUDENTS.DBF is skipped like students.dbf. The dot in each
        // prefix takes in every extension of the table but not a longer name such as
        // studentsold.dbf.
        const QString name = QFileInfo(path).fileName().toLower();
        if (!name.startsWith(u"students."_qs) && !name.startsWith(u"charattributes."_qs))
            files[name] = QCryptographicHash::hash(ReadFileBytes(path), QCryptographicHash::Sha1);
    }
    return files;
}

// Asks for rows of one table, students, picked by STUDENT_ID. The IDs 0000701 and 0000703 become
// two ID elements side by side, and the folder is created if need be.
void WriteProfile(const QString& backupFolder, const QString& courseFolder, const QStringList& students) {
    QString ids;
    for (const QString& id : students)
        ids += u"<ID>%1</ID>"_qs.arg(id);
    // Both values go into one call of arg, which fills the places in a single pass: a percent sign
    // within the path is not taken for a place.
    WriteTextFile(QDir(CreateFolderPath(backupFolder)).filePath(u"backupprofile.xml"_qs),
                  u"<CourseBackupProfile><Path>%1\\</Path>\r\n<TableBackupProfile><Name>students</Name>"
                  "<Tag>STUDENT_ID</Tag>%2</TableBackupProfile></CourseBackupProfile>\r\n"_qs.arg(
                      QString(courseFolder).replace(u'/', u'\\'), ids));
}

class GradebookRestore : public HennsvikTest {};

// The restore must undo an update, a deletion, an addition and a changed attribute, and leave the
// other files of the course byte for byte as they were just before it.
TEST_F(GradebookRestore, OnlyTheGradebooksTablesGoBackToTheChosenPoint) {
    const CourseDatabase& course = home_.Course();
    const auto students = course.TableOf<StudentRow>();
    std::ignore = students.Append({StudentId(701), ClassId(7), u"Bell"_qs, u"Ann"_qs});
    std::ignore = students.Append({StudentId(702), ClassId(7), u"Cole"_qs, u"Ben"_qs});
    // A value kept outside the students table, so the restore has to bring back more than the
    // rows.
    course.Attributes().Set(u"students"_qs, 701, u"nick"_qs, u"Bee"_qs);
    const QString backups = home_.Home().BackupFolder();
    const QString first = backups + u"/RizodadodBackup1"_qs;
    const QString second = backups + u"/RizodadodBackup2"_qs;

    // Names the fixture's student 700 and the two just added, hence the three rows expected in the
    // copy.
    WriteProfile(first, course.Folder(), {u"0000700"_qs, u"0000701"_qs, u"0000702"_qs});
    ASSERT_EQ(Run({u"Mode:PrecisionBackup"_qs, u"BackupPath:"_qs + first}), EXIT_SUCCESS) << errors_.toStdString();
    const QString saved = QDir(first).filePath(u"SCIENCE/GENERAL SCIENCE/students.dbf"_qs);
    // Read straight from the backup's own copy: these rows are the yardstick for the course's
    // table at the end.
    const QStringList atFirst = RowsSeenByDbfread(saved);
    ASSERT_EQ(atFirst.size(), 3);

    // The gradebook saves what it is about to change, then changes it.
    WriteProfile(second, course.Folder(), {u"0000701"_qs, u"0000703"_qs});
    // The profile names 703 before that student exists, and the run must still succeed. It does
    // not name 702, whose later deletion can thus be undone only from the first backup.
    ASSERT_EQ(Run({u"Mode:PrecisionBackup"_qs, u"BackupPath:"_qs + second}), EXIT_SUCCESS);
    StudentRow ann = *students.Find(StudentId(701));
    ann.LastName = u"Changed"_qs;
    students.Update(ann);
    students.Delete(*students.Find(StudentId(702)));
    std::ignore = students.Append({StudentId(703), ClassId(7), u"Dunn"_qs, u"Cy"_qs});
    course.Attributes().Set(u"students"_qs, 701, u"nick"_qs, u"Changed"_qs);
    course.CloseTables();
    // Taken after the changes and with the tables closed: the other files are to keep their
    // present state, not that of the first backup.
    const std::map<QString, QByteArray> before = OtherFiles(course.Folder());

    // Only registers the script, which plays when the run further down opens the window. The
    // locals it captures by reference live until then.
    ExpectModal(u"frmGBRestore"_qs, [&](QWidget& window) {
        Screenshot(window, u"frmGBRestore_type"_qs);
        Click(window, u"cmdRestoreTypeNext"_qs);
        auto& list = Child<QComboBox>(window, u"cboBackups"_qs);
        EXPECT_EQ(list.currentIndex(), 1) << "the last backup is offered";
        // Both were written within the same minute; the list still tells them apart.
        EXPECT_NE(list.itemText(0), list.itemText(1));
        EXPECT_THAT(list.itemText(1).toStdString(), testing::EndsWith("(backup 2)"));
        // Moves from the offered second backup to the first, from which the yardstick rows were
        // read.
        list.setCurrentIndex(0);
        Screenshot(window, u"frmGBRestore_backup"_qs);
        Click(window, u"cmdChooseNext"_qs);
        auto& folders = Child<QListWidget>(window, u"lstCourses"_qs);
        // No folder is ticked yet, so this click must end in the message alone. Messages are
        // announced before the click, since they appear while it is still being handled.
        ExpectMessage(u"Tick the folders to restore."_qs);
        Click(window, u"cmdRestore"_qs);
        folders.findItems(u"General Science"_qs, Qt::MatchExactly).front()->setCheckState(Qt::Checked);
        Screenshot(window, u"frmGBRestore_folders"_qs);
        ExpectMessage(u"You are about to restore the database to its state on"_qs, u"Yes"_qs);
        ExpectMessage(u"Your databases have been restored. "_qs);
        Click(window, u"cmdRestore"_qs);
        // Restoring again from the same window must work too, and accounts for the second restore
        // point checked below.
        ExpectMessage(u"You are about to restore the database to its state on"_qs, u"Yes"_qs);
        ExpectMessage(u"Your databases have been restored. "_qs);
        Click(window, u"cmdRestore"_qs);
        window.close();
    });
    ASSERT_EQ(Run({u"Mode:PrecisionRestore"_qs}), EXIT_SUCCESS) << errors_.toStdString();

    // Equal rows mean that 701 is Bell again, 702 is back and 703 is gone.
    EXPECT_EQ(RowsSeenByDbfread(QDir(course.Folder()).filePath(u"students.dbf"_qs)), atFirst);
    EXPECT_EQ(course.Attributes().Get(u"students"_qs, 701, u"nick"_qs), u"Bee"_qs);
    EXPECT_EQ(OtherFiles(course.Folder()), before);
    EXPECT_TRUE(QFile::exists(backups + u"/RestorePoint1.zip"_qs));
    EXPECT_TRUE(QFile::exists(backups + u"/RestorePoint2.zip"_qs)) << "one for each restore, none overwritten";
}

// Both the path and the table name contain steps to a parent folder; the run must fail and write
// nothing.
TEST_F(GradebookRestore, AProfileCannotWriteOutsideItsBackup) {
    const QString folder = home_.Home().BackupFolder() + u"/RizodadodBackup1"_qs;
    WriteTextFile(QDir(CreateFolderPath(folder)).filePath(u"backupprofile.xml"_qs),
                  u"<CourseBackupProfile><Path>C:\\Databases\\Zorvane\\..\\..\\evil\\</Path><TableBackupProfile>"
                  "<Name>../students</Name><Tag>STUDENT_ID</Tag><ID>0000700</ID></TableBackupProfile>"
                  "</CourseBackupProfile>"_qs);
    EXPECT_NE(Run({u"Mode:PrecisionBackup"_qs, u"BackupPath:"_qs + folder}), EXIT_SUCCESS);
    // Counted from the backup's folder, the two upward steps pass RizodadodBackup1 and the folder
    // of backups, so evil would appear beside the latter.
    EXPECT_FALSE(QFileInfo::exists(home_.Home().BackupFolder() + u"/../evil"_qs));
    // The one file is the profile itself: no table was begun before the refusal.
    EXPECT_EQ(ListFiles(folder).size(), 1);
}

}  // namespace
