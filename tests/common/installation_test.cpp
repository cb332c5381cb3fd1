/*
 * Builds small program folders on disk and checks what an Installation makes of them: its brand
 * and courses, its settings, the access rights of its files and its work folder. A test puts its
 * files under "home" and then opens the installation, with "temp" beside it for passing work.
 * Opening is also the moment when rights are tightened, so files and modes have to be in place
 * before it. Settings are looked up later, on each question, and follow changes to the file.
 */
#include "common/installation.h"

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "common/course_settings.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

// GoogleTest makes a new fixture for each test, so every test starts with an empty folder of its
// own.
class InstallationTest : public testing::Test {
protected:
    // Folders missing on the way are made first. Putting a name a second time replaces its text,
    // which the settings test relies on.
    void Put(const QString& name, const QString& text) {
        const QString path = folder_.filePath(u"home/"_qs + name);
        CreateFolderPath(QFileInfo(path).path());
        WriteTextFile(path, text);
    }

    Installation Open() { return {folder_.filePath(u"home"_qs), folder_.filePath(u"temp"_qs)}; }

    // The folder is deleted with the fixture, so an installation opened on it must not be used
    // after the test.
    QTemporaryDir folder_;
};

// The settings name the folder as data\BANKS while the disk has Data/Banks, and the ini files
// differ in case too, so on Linux each name has to be matched without regard to case.
TEST_F(InstallationTest, FindsTheOnlyBrandAndItsCoursesInAnySpelling) {
    Put(u"tovrel.ini"_qs, u"[edition]\nDatabasesPath=data\\BANKS\n"_qs);
    Put(u"Data/Banks/Acme/BRAND.INI"_qs, u"[General]\nBrandID=2\n"_qs);
    Put(u"Data/Banks/Acme/Science/Area.ini"_qs, u"[General]\nAreaID=3\n"_qs);
    Put(u"Data/Banks/Acme/Science/A/course.ini"_qs, u"[General]\nCourseID=5\nName=Physics\n"_qs);
    Put(u"Data/Banks/Acme/Science/B/COURSE.INI"_qs, u"[General]\nCourseID=1\n"_qs);
    Put(u"Data/Banks/Acme/Science/B/course.dat"_qs, u"[Years]\n2000=120\n"_qs);
    Put(u"Data/Banks/Acme/Science/C/course.ini"_qs, u"[General]\nCourseID=20\n"_qs);

    Installation installation = Open();
    EXPECT_EQ(installation.Brand(), u"Acme"_qs);
    ASSERT_EQ(installation.Areas().size(), 1);
    const auto& courses = installation.Areas()[0].Courses;
    // Of the three course folders the one with CourseID 20 is left out. B comes before A, so the
    // order is not that of the folder names, and having no Name it goes by its folder's.
    ASSERT_EQ(courses.size(), 2);
    EXPECT_EQ(courses[0].Name, u"B"_qs);
    EXPECT_EQ(courses[0].YearLimits[2], 120);
    EXPECT_EQ(installation.FindCourse(3, 5)->Name, u"Physics"_qs);
    // A brand's name must not lead out of the databases folder.
    EXPECT_FALSE(installation.SelectBrand(u".."_qs));
    EXPECT_FALSE(installation.ArchivePassword().isEmpty());
    EXPECT_FALSE(QFile::permissions(installation.TempFolder()) & (QFile::ReadGroup | QFile::ReadOther));
}

// An installation made before the programs kept their files private is closed to other users when a program starts,
// with the owner's own rights kept; a link is not followed out of it.
TEST_F(InstallationTest, AnOlderInstallationIsClosedToOtherUsersAtStart) {
    Put(u"TOVREL.INI"_qs, u"[Security]\nKeyWord=secret\n"_qs);
    Put(u"Databases/Zorvane/users.dbf"_qs, u"x"_qs);
    Put(u"Databases/Zorvane/Science/Biology/quests.dbf"_qs, u"x"_qs);
    Put(u"logs/debuglog.txt"_qs, u"x"_qs);
    Put(u"tool.sh"_qs, u"x"_qs);
    const QString outside = folder_.filePath(u"outside.txt"_qs);
    WriteTextFile(outside, u"x"_qs);
    ASSERT_TRUE(QFile::link(outside, folder_.filePath(u"home/link.txt"_qs)));
    const QString state = folder_.filePath(u"temp"_qs);
    CreateFolderPath(state);
    WriteTextFile(state + u"/AUTOSAVE.QVLS"_qs, u"x"_qs);
    const auto widen = [](const QString& path, mode_t mode) { ASSERT_EQ(::chmod(qPrintable(path), mode), 0); };
    // Links are left out of the walk because chmod would act on the file that a link points to.
    QDirIterator walk(folder_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry = walk.nextFileInfo();
        widen(entry.filePath(), entry.isDir() ? 0755 : 0644);
    }
    widen(folder_.filePath(u"home"_qs), 0755);
    // This comes after the walk, which gave every plain file 0644; the script needs its owner's
    // right to run it, so that the table can show it kept.
    widen(folder_.filePath(u"home/tool.sh"_qs), 0755);

    std::ignore = Open();
    const auto mode = [](const QString& path) {
        struct stat status {};
        // lstat does not follow a link. A path that cannot be read gives 07777, which matches no
        // row of the table, so a missing file fails as well.
        return ::lstat(qPrintable(path), &status) == 0 ? status.st_mode & 07777 : 07777;
    };
    // The rights of group and others go and the owner's stay: 0755 becomes 0700 and 0644 becomes
    // 0600. The file behind the link keeps its 0644.
    const std::pair<const char*, mode_t> expected[] = {
        {"home", 0700},
        {"home/TOVREL.INI", 0600},
        {"home/Databases", 0700},
        {"home/Databases/Zorvane/users.dbf", 0600},
        {"home/Databases/Zorvane/Science/Biology", 0700},
        {"home/Databases/Zorvane/Science/Biology/quests.dbf", 0600},
        {"home/logs/debuglog.txt", 0600},
        {"home/tool.sh", 0700},
        {"temp", 0700},
        {"temp/AUTOSAVE.QVLS", 0600},
        {"outside.txt", 0644},
    };
    for (const auto& [name, wanted] : expected)
        EXPECT_EQ(mode(folder_.filePath(QString::fromLatin1(name))), wanted) << name;
}

// A databases folder set outside the program folder may be a share that colleagues open too: it is left as it is.
TEST_F(InstallationTest, ADatabasesFolderSetElsewhereKeepsItsModes) {
    const QString shared = folder_.filePath(u"shared"_qs);
    CreateFolderPath(shared + u"/Zorvane"_qs);
    // chmod sets the mode exactly, whereas a mode given on creation would be cut down by the
    // process's umask.
    ASSERT_EQ(::chmod(qPrintable(shared), 0775), 0);
    Put(u"TOVREL.INI"_qs, u"[Edition]\nDatabasesPath=%1\n"_qs.arg(shared));

    std::ignore = Open();
    struct stat status {};
    ASSERT_EQ(::stat(qPrintable(shared), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0775u);
}

// The settings are read once for many questions, and again as soon as the file is another, as it is after another
// program wrote it: of a name, the first section and in it the first key hold.
TEST_F(InstallationTest, SettingsFollowTheFileAsOtherProgramsChangeIt) {
    Put(u"tovrel.ini"_qs, u"[Graphic]\nLocation=paint\n"_qs);
    const Installation installation = Open();
    // Section and key are found in any case, and the space before the key is ignored.
    EXPECT_EQ(installation.Setting(u"graphic"_qs, u" LOCATION"_qs), u"paint"_qs);

    // "gimp!" is as long as "paint", so the file keeps its size and a check of the size alone
    // would miss the change. In the second text the quotes go, but the spaces inside them stay.
    const std::pair<QString, QString> files[] = {
        {u"[Graphic]\nLocation=gimp!\n"_qs, u"gimp!"_qs},
        {u"[Graphic]\nLocation=\"  one \"\nlocation=two\n[graphic]\nLocation=three\n"_qs, u"  one "_qs},
        {u"[Other]\nLocation=elsewhere\n"_qs, u"none"_qs},
    };
    for (const auto& [text, expected] : files) {
        Put(u"tovrel.ini"_qs, text);
        EXPECT_EQ(installation.Setting(u"Graphic"_qs, u"Location"_qs, u"none"_qs), expected) << text.toStdString();
    }
    ASSERT_TRUE(installation.SetSetting(u"Graphic"_qs, u"Location"_qs, u"krita"_qs));
    EXPECT_EQ(installation.Setting(u"Graphic"_qs, u"Location"_qs), u"krita"_qs);
    // The key exists but holds "elsewhere", which is no number, so the result is 0; the 7 is not
    // used for a key that is there.
    EXPECT_EQ(installation.IntSetting(u"Other"_qs, u"Location"_qs, 7), 0);
}

// A is set in both files and the course's holds, B falls back to the program's, and C is in
// neither, so the caller's default is returned. The course's 0 for F beats both the program's 1
// and the default.
TEST_F(InstallationTest, TheNearestCourseSettingHolds) {
    Put(u"options.ini"_qs, u"[Strings]\nA=program\nB=program\n[Flags]\nF=1\n"_qs);
    Put(u"Databases/Zorvane/S/C/course.ini"_qs, u"[Strings]\nA=course\n[Flags]\nF=0\n"_qs);
    Put(u"Databases/Zorvane/S/Bitmaps/Back.bmp"_qs, {});

    const Installation installation = Open();
    const CourseSettings settings(installation, installation.BrandFolder() + u"/S/C"_qs);
    EXPECT_EQ(settings.String(u"A"_qs), u"course"_qs);
    EXPECT_EQ(settings.String(u"B"_qs), u"program"_qs);
    EXPECT_EQ(settings.String(u"C"_qs, u"?"_qs), u"?"_qs);
    EXPECT_FALSE(settings.Flag(u"F"_qs, true));
    // The picture lies in the folder above the course, so the search goes on upwards. The leading
    // backslash does not make the path absolute, and case is ignored.
    EXPECT_TRUE(settings.ResolveCourseFilePath(u"\\bitmaps\\back.BMP"_qs).endsWith(u"S/Bitmaps/Back.bmp"));
}

TEST_F(InstallationTest, AClearedWorkFolderIsEmptyAndItsOldContentGoesOnlyWhenAskedTo) {
    const Installation installation = Open();
    const QString work = installation.WorkFolder();
    // Lists what lies in the temp folder beside the work folder, hidden entries included, since
    // set-aside content may be among them.
    const auto others = [&] {
        QStringList names = QDir(installation.TempFolder())
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        names.removeAll(u"qyltemp"_qs);
        return names;
    };
    const QStringList before = others();
    // The first clearing finds nothing to set aside. The second sets aside first.txt and the one
    // after the loop second.txt, which makes the two extra entries counted below.
    for (const QString& name : {u"first.txt"_qs, u"second.txt"_qs}) {
        ASSERT_TRUE(installation.ClearWorkFolder());
        WriteTextFile(work + u'/' + name, name);
    }
    ASSERT_TRUE(installation.ClearWorkFolder());
    EXPECT_TRUE(ListFiles(work).isEmpty());
    EXPECT_EQ(others().size(), before.size() + 2);  // What the work folder held twice before.

    // Only what was set aside goes; entries that were there before and the work folder itself
    // stay.
    installation.RemoveSetAsideWork();
    EXPECT_EQ(others(), before);
    EXPECT_TRUE(PathExists(work));
}

}  // namespace
