#include "common/installation.h"

#include <QDir>
#include <QTemporaryDir>

#include "common/course_settings.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

class InstallationTest : public testing::Test {
protected:
    void Put(const QString& name, const QString& text) {
        const QString path = folder_.filePath(u"home/"_qs + name);
        CreateFolderPath(QFileInfo(path).path());
        WriteTextFile(path, text);
    }

    Installation Open() { return {folder_.filePath(u"home"_qs), folder_.filePath(u"temp"_qs)}; }

    QTemporaryDir folder_;
};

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
    ASSERT_EQ(courses.size(), 2);
    EXPECT_EQ(courses[0].Name, u"B"_qs);
    EXPECT_EQ(courses[0].YearLimits[2], 120);
    EXPECT_EQ(installation.FindCourse(3, 5)->Name, u"Physics"_qs);
    EXPECT_FALSE(installation.SelectBrand(u".."_qs));
    EXPECT_FALSE(installation.ArchivePassword().isEmpty());
    EXPECT_FALSE(QFile::permissions(installation.TempFolder()) & (QFile::ReadGroup | QFile::ReadOther));
}

// The settings are read once for many questions, and again as soon as the file is another, as it is after another
// program wrote it: of a name, the first section and in it the first key hold.
TEST_F(InstallationTest, SettingsFollowTheFileAsOtherProgramsChangeIt) {
    Put(u"tovrel.ini"_qs, u"[Graphic]\nLocation=paint\n"_qs);
    const Installation installation = Open();
    EXPECT_EQ(installation.Setting(u"graphic"_qs, u" LOCATION"_qs), u"paint"_qs);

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
    EXPECT_EQ(installation.IntSetting(u"Other"_qs, u"Location"_qs, 7), 0);
}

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
    EXPECT_TRUE(settings.ResolveCourseFilePath(u"\\bitmaps\\back.BMP"_qs).endsWith(u"S/Bitmaps/Back.bmp"));
}

TEST_F(InstallationTest, AClearedWorkFolderIsEmptyAndItsOldContentGoesOnlyWhenAskedTo) {
    const Installation installation = Open();
    const QString work = installation.WorkFolder();
    const auto others = [&] {
        QStringList names = QDir(installation.TempFolder())
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        names.removeAll(u"qyltemp"_qs);
        return names;
    };
    const QStringList before = others();
    for (const QString& name : {u"first.txt"_qs, u"second.txt"_qs}) {
        ASSERT_TRUE(installation.ClearWorkFolder());
        WriteTextFile(work + u'/' + name, name);
    }
    ASSERT_TRUE(installation.ClearWorkFolder());
    EXPECT_TRUE(ListFiles(work).isEmpty());
    EXPECT_EQ(others().size(), before.size() + 2);  // What the work folder held twice before.

    installation.RemoveSetAsideWork();
    EXPECT_EQ(others(), before);
    EXPECT_TRUE(PathExists(work));
}

}  // namespace
