/*
 * Checks the file functions that let names written for Windows work on a file system that tells
 * letter cases apart. The tests write through one spelling and read through another, or change
 * folders directly through Qt to see whether kept names go stale. Others cover names that try to
 * leave a folder, replacing a file, and edits of an INI file, compared byte for byte.
 */
#include "platform/system/files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <time.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/system/failure.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

namespace {

class FilesTest : public testing::Test {
protected:
    QString At(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    /// Waits until the clock has passed the folder's last change, as it has some while after one: the names read
    /// from then on are kept, and only a change seen by the folder's change time has them read again.
    void AwaitFolderAtRest(const char* name) const {
        const QByteArray path = QFile::encodeName(At(name));
        const auto atRest = [&] {
            struct stat status = {};
            timespec now = {};
            // Linux has traditionally stamped file changes from this coarse clock. A finer one
            // could already read later while a further change would still get the same stamp.
            clock_gettime(CLOCK_REALTIME_COARSE, &now);
            if (stat(path.constData(), &status) != 0)
                return false;
            // Strictly later: at equal times another change could leave the change time as it is.
            return status.st_ctim.tv_sec < now.tv_sec ||
                   (status.st_ctim.tv_sec == now.tv_sec && status.st_ctim.tv_nsec < now.tv_nsec);
        };
        for (const QDeadlineTimer deadline(10'000); !atRest();)
            ASSERT_FALSE(deadline.hasExpired()) << path.constData() << " never came to rest";
    }

    QTemporaryDir folder_;
};

TEST_F(FilesTest, AnySpellingReachesTheSameFileAndMakesNoTwin) {
    CreateFolderPath(At("Area/Course"));
    WriteFileBytes(At("Area/Course/Quests.dbf"), "old");

    CreateFolderPath(At("AREA\\COURSE"));
    WriteFileBytes(At("AREA\\course\\QUESTS.DBF"), "new");

    EXPECT_THAT(ListFolders(folder_.path()), testing::ElementsAre(At("Area")));
    EXPECT_THAT(ListFiles(At("area/course"), {u"*.DBF"_qs}), testing::ElementsAre(At("Area/Course/Quests.dbf")));
    EXPECT_EQ(ReadFileBytes(At("Area/Course/Quests.dbf")), "new");
    EXPECT_TRUE(IsInsideFolder(At("AREA/course/missing/file"), At("Area")));
    // A shared beginning is not enough: "Area2" starts with "Area" but is its sibling.
    EXPECT_FALSE(IsInsideFolder(At("Area2"), At("Area")));
}

// The names of a folder are kept between lookups; every change made beside them, at once and not through these
// functions, must still be seen.
TEST_F(FilesTest, AnotherSpellingFindsFilesMadeRemovedOrRenamedJustBefore) {
    CreateFolderPath(At("Pictures"));
    QFile(At("Pictures/0000001.gif")).open(QIODevice::WriteOnly);
    AwaitFolderAtRest("Pictures");
    // The folder takes its spelling from the disk, while a last part that matches nothing stays as
    // asked. The second, equal lookup gives a kept listing the chance to answer.
    EXPECT_EQ(ResolvePath(At("PICTURES/0000002.GIF")), At("Pictures/0000002.GIF"));
    EXPECT_EQ(ResolvePath(At("PICTURES/0000002.GIF")), At("Pictures/0000002.GIF"));

    // The temporary QFile creates the file and closes it at the end of the statement, behind the
    // back of the functions under test. No wait follows, so the lookup meets the folder just after
    // its change.
    QFile(At("Pictures/0000002.gif")).open(QIODevice::WriteOnly);
    EXPECT_EQ(ResolvePath(At("PICTURES/0000002.GIF")), At("Pictures/0000002.gif"));
    AwaitFolderAtRest("Pictures");
    EXPECT_EQ(ResolvePath(At("PICTURES/0000002.GIF")), At("Pictures/0000002.gif"));

    QFile::rename(At("Pictures/0000002.gif"), At("Pictures/0000003.gif"));
    EXPECT_EQ(ResolvePath(At("PICTURES/0000002.GIF")), At("Pictures/0000002.GIF"));
    EXPECT_EQ(ResolvePath(At("PICTURES/0000003.GIF")), At("Pictures/0000003.gif"));
    AwaitFolderAtRest("Pictures");
    QFile::remove(At("Pictures/0000003.gif"));
    EXPECT_EQ(ResolvePath(At("PICTURES/0000003.GIF")), At("Pictures/0000003.GIF"));

    // Another folder in the same place.
    AwaitFolderAtRest("Pictures");
    // The new folder has the old path but other contents. Names kept for the old one would still
    // turn 0000001.GIF into 0000001.gif.
    ASSERT_TRUE(QDir(At("Pictures")).removeRecursively());
    CreateFolderPath(At("Pictures"));
    QFile(At("Pictures/0000004.gif")).open(QIODevice::WriteOnly);
    EXPECT_EQ(ResolvePath(At("PICTURES/0000001.GIF")), At("Pictures/0000001.GIF"));
    EXPECT_EQ(ResolvePath(At("PICTURES/0000004.GIF")), At("Pictures/0000004.gif"));
}

TEST_F(FilesTest, NamesFromOutsideCannotLeaveTheirFolder) {
    for (const char* name : {"", ".", "..", "../x", "..\\x", "a/../../x", "/etc/passwd", "\\x", "C:\\x"})
        EXPECT_FALSE(ResolveInside(folder_.path(), QString::fromUtf8(name))) << name;
    // A ".." is allowed while the path stays inside: a\..\b\c.gif comes to b/c.gif, though neither
    // folder exists.
    EXPECT_EQ(ResolveInside(folder_.path(), u"a\\..\\b\\c.gif"_qs), At("b/c.gif"));
}

TEST_F(FilesTest, ATargetSurvivesAMissingOrIdenticalSource) {
    WriteFileBytes(At("target"), "kept");
    for (const auto transfer : {CopyFileReplacing, MoveFileReplacing}) {
        EXPECT_THROW(transfer(At("missing"), At("target")), Failure);
        // Both spellings mean one file, so emptying the target before reading the source would
        // lose the content.
        transfer(At("TARGET"), At("target"));
        EXPECT_EQ(ReadFileBytes(At("target")), "kept");
    }

    WriteFileBytes(At("source"), "moved");
    MoveFileReplacing(At("source"), At("TARGET"));
    EXPECT_EQ(ReadFileBytes(At("target")), "moved");
    EXPECT_EQ(ListFiles(folder_.path()).size(), 1);
}

TEST_F(FilesTest, ChangingAnIniKeyKeepsCommentsOrderAndEncoding) {
    // The byte E9 is é in Windows-1252 and is not valid UTF-8 here, so it survives only if the
    // encoding is kept.
    WriteFileBytes(At("A.INI"), "; caf\xE9\r\n[Edition]\r\nName = one\r\n;Old=1\r\n\r\n[Fonts]\r\nSize=12pt\r\n");

    // The text up to the equals sign stays, with its space, and what follows is replaced: "Name =
    // one" becomes "Name =a=b".
    WriteIniString(At("a.ini"), u"EDITION"_qs, u"name"_qs, u"a=b"_qs);
    // The commented ";Old=1" does not count as the key, so a new line goes in before the blank
    // line that ends the section. The leading space calls for quotes, and the line break becomes a
    // space, or "[Fonts]" would start a section.
    WriteIniString(At("a.ini"), u"Edition"_qs, u"Old"_qs, u" €\n[Fonts]"_qs);
    WriteIniString(At("a.ini"), u"New"_qs, u"Flag"_qs, u"-1"_qs);

    EXPECT_EQ(ReadFileBytes(At("A.INI")),
              "; caf\xE9\r\n[Edition]\r\nName =a=b\r\n;Old=1\r\nOld=\" \x80 [Fonts]\"\r\n\r\n"
              "[Fonts]\r\nSize=12pt\r\n[New]\r\nFlag=-1\r\n");
    const IniFile file = IniFile::Load(At("a.ini"));
    EXPECT_EQ(file.GetString(u"edition"_qs, u"NAME"_qs), u"a=b"_qs);
    EXPECT_EQ(file.GetString(u"edition"_qs, u"old"_qs), u" € [Fonts]"_qs);
    EXPECT_EQ(file.GetInteger(u"Fonts"_qs, u"Size"_qs), 12);
    // Name exists in Edition but not in Fonts, so the given default comes back.
    EXPECT_EQ(file.GetInteger(u"Fonts"_qs, u"Name"_qs, -1), -1);
    EXPECT_TRUE(file.GetFlag(u"New"_qs, u"Flag"_qs));
}

}  // namespace
