/*
 * Runs the upgrade over made-up old installations and reads the resulting files back. The tests
 * check that rows reach their new courses with their owners and links, that a run broken off by a
 * full disk, a failed call or a kill is finished by a later one, and that whatever finds no place
 * is kept and reported. The upgrade works on the installation's own files, so a second run starts
 * from what the first left there, and several tests run it twice for that reason.
 */
#include "backup/upgrade/upgrade.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include <csignal>
#include <thread>

#include "backup/upgrade/table_address.h"
#include "common/tag_xml.h"
#include "database/accounts.h"
#include "database/table_files.h"
#include "platform/dbf/table.h"
#include "platform/system/files.h"
#include "platform/system/folder_lock.h"
#include "platform/system/paths.h"
#include "platform/system/zip_archive.h"
#include "support/each_failed_call.h"
#include "support/faulty_file_system.h"
#include "support/old_installation.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Maps each file's path to its bytes, hidden files and subfolders included. Empty folders and file
// times do not show, so a change in those alone goes unnoticed.
QHash<QString, QByteArray> Snapshot(const QString& folder) {
    QHash<QString, QByteArray> files;
    for (QDirIterator file(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); file.hasNext();) {
        const QString path = file.next();
        files[path] = ReadFileBytes(path);
    }
    return files;
}

TEST(Upgrade, AnOldEditionArrivesWithEveryRowAndASecondRunChangesNothing) {
    const OldScienceSite site;
    // The images table is deleted beforehand, so finding it after the upgrade shows that the
    // upgrade makes it anew.
    const QString shared = site.Home().DatabasesFolder();
    for (const QString& file : TableFiles(shared, u"images"_qs))
        ASSERT_TRUE(DeleteFile(file));
    const UpgradeReport report = UpgradeDatabases(site.Home());
    EXPECT_THAT(report.Problems + report.KeptFolders, IsEmpty());
    site.ExpectUpgraded();
    EXPECT_TRUE(PathExists(TableFilePath(shared, u"images"_qs))) << "the pictures of generated questions";
    EXPECT_TRUE(Accounts(site.Home()).SignOn(u"ada"_qs, u"secret"_qs));

    const OpenCourse physics(site.Home(), *site.Home().FindCourse(0, 1));
    EXPECT_EQ(physics.Bank().Find(QuestionId(20000))->CorrectIndex, 1);
    QStringList nodes;
    // Writes each node as node<parent #order text: "1002<1 #1 One" is node 1002 under node 1 with
    // order 1. The joined text also pins the sequence in which the rows come.
    for (const StandardRow& node : physics.Standards().Rows())
        nodes += u"%1<%2 #%3 %4"_qs.arg(node.Key.Node).arg(node.Parent).arg(node.Order).arg(node.Text);
    EXPECT_EQ(nodes.join(u", "),
              u"1<0 #0 Zorvane Classification, 1001<1 #2 Two, 1002<1 #1 One, 1003<1 #3 Three, "
              "2001<1002 #801 Cells, 3001<2001 #801 Walls, 4002<3001 #802 Bricks"_qs);
    EXPECT_THAT(ReadRows(physics.Folder(), u"stanques"_qs, {"node_id", "quest_id"}),
                ElementsAre("3001|1", "4002|20000"));
    const QString scheme = physics.PrintSchemes().Find(PrintSchemeId(2))->Xml;
    EXPECT_EQ(GetXmlValue(scheme, u"mult_choice_first"_qs), u"True"_qs);
    EXPECT_EQ(GetXmlValue(scheme, u"question_order"_qs), u"0"_qs);
    EXPECT_EQ(GetXmlValue(scheme, u"left"_qs), u"R&D <1>"_qs);

    // Taken after the first run, so the second must leave every file of the brand folder the same
    // byte for byte, and add or remove none.
    const auto before = Snapshot(site.Home().BrandFolder());
    EXPECT_THAT(UpgradeDatabases(site.Home()).Problems, IsEmpty());
    EXPECT_TRUE(Snapshot(site.Home().BrandFolder()) == before);
}

TEST(Upgrade, FinishesAfterTheDiskWasFull) {
    // Moves the fault 97 steps further on each round, over a new site, until a run ends without
    // having met it. The upgrade has then been tried with a full disk at points all along its way.
    for (int step = 0;; step += 97) {
        SCOPED_TRACE(step);
        const OldScienceSite site;
        FaultyFileSystem files;
        UpgradeOptions options{.Tables = site.Home()};
        // The faulty files reach the upgrade through these options alone. The repeat in the
        // handler is called without them and so runs on a working disk.
        options.Tables->Engine.Files = &files;
        files.FailAt(step, FaultyFileSystem::Fault::DiskFull);
        // A run that meets the fault without throwing gets no repeat, so ExpectUpgraded then
        // judges what that single run left.
        try {
            static_cast<void>(UpgradeDatabases(site.Home(), options));
        } catch (const std::runtime_error&) {
            EXPECT_THAT(UpgradeDatabases(site.Home()).Problems, IsEmpty());
        }
        site.ExpectUpgraded();
        // HasFailure ends the loop after a failed expectation too, or each further round could
        // report the same again.
        if (!files.HasFailed() || HasFailure())
            break;
    }
}

// The parameter is the shard: each of the tests fails its own share of the calls.
class UpgradeFaults : public testing::TestWithParam<int> {};

TEST_P(UpgradeFaults, EveryFailedCallIsToldAndTheNextRunFinishes) {
    // Small, as every run builds the blank tables anew: a class and a question of old course 4, which becomes slot 0.
    const UpgradeSite fresh;
    WriteOldTable(fresh.At(u"dbf/0000004"_qs), u"quests"_qs, kQuestionsLayout,
                  {{"0020000", "", "", "", "Old question"}});
    WriteOldTable(fresh.At(u"dbf"_qs), u"classes"_qs, kClassesLayout, {{"0000001", "4", "Here"}});
    // The upgrade changes the program folder, so each attempt starts from this untouched copy.
    const QString pristine = fresh.Present().ScratchPath(u"pristine"_qs);
    CopyFolder(fresh.Home().ProgramFolder(), pristine);
    const UpgradeSite* site = &fresh;
    FailEachCallInTurn(
        "upgrade of an old edition",
        [&] {
            DeleteFolderTree(site->Home().ProgramFolder());
            DeleteFolderTree(site->Home().TempFolder());
            CopyFolder(pristine, site->Home().ProgramFolder());
            // The folders were replaced on disk, so the areas have to be read again before the
            // next attempt.
            site->Home().ReloadAreas();
        },
        [&] {
            // Turns reported problems into an exception, so that a fault counts as told whether
            // the upgrade throws or lists it.
            if (const UpgradeReport report = UpgradeDatabases(site->Home()); !report.Problems.isEmpty())
                throw Failure(report.Problems.join(u'\n'));
        },
        [&](bool succeeded) {
            // After a fault, one run without any must finish the work. The checks below are the
            // same for both cases, so an interrupted upgrade has to end like a smooth one.
            if (!succeeded) {
                EXPECT_THAT(UpgradeDatabases(site->Home()).Problems, IsEmpty());
            }
            EXPECT_THAT(ReadRows(site->Course(0, 0), u"classes"_qs, {"section"}), ElementsAre("Here"));
            EXPECT_THAT(ReadRows(site->Course(0, 0), u"quests"_qs, {"question"}), ElementsAre("Old question"));
            // The shared classes table has to be gone once its row has moved into the course.
            EXPECT_FALSE(PathExists(site->At(u"dbf/classes.dbf"_qs)));
        },
        {.Shard = GetParam(), .Of = 3});
}

// Range(0, 3) yields 0, 1 and 2, and has to match the .Of = 3 above, or some calls would be left
// out or failed twice.
INSTANTIATE_TEST_SUITE_P(Thirds, UpgradeFaults, testing::Range(0, 3));

// All rounds work on one site, so each child takes up what the killed ones before it left behind.
TEST(Upgrade, FinishesAfterBeingKilledAgainAndAgain) {
    const OldScienceSite site;
    // The whole-number division makes the lifetimes grow slowly at first and faster later: 5 ms is
    // followed by 5 + 0 + 1 = 6, and 160 by 160 + 10 + 1 = 171. The loop ends once a child
    // finishes in time.
    for (auto lifetime = std::chrono::milliseconds(5);; lifetime += lifetime / 16 + std::chrono::milliseconds(1)) {
        // The child leaves by _exit, which runs no destructors, so it cannot clear away the site
        // that the parent still uses.
        const pid_t child = fork();
        if (child == 0)
            _exit(UpgradeDatabases(site.Home()).Problems.size());
        std::this_thread::sleep_for(lifetime);
        // A child that has already ended keeps its process id until waitpid collects it, so the
        // signal cannot hit another process.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The raw status of a killed child is the signal number itself, while an exit code stands
        // in the higher byte. Anything but SIGKILL thus means that the child ended by itself, and
        // 0 that it also had no problems.
        if (status != SIGKILL) {
            ASSERT_EQ(status, 0);
            break;
        }
    }
    site.ExpectUpgraded();
}

// A commit that reached only the journal, as when the program died before its files took it, must go with the table.
TEST(Upgrade, ATableKeptAsBackupTakesAllItsCommitsUnderOneName) {
    const QTemporaryDir scratch;
    const QString folder = scratch.path();
    const std::vector<dbf::FieldDefinition> fields = {{"id", dbf::FieldType::Character, 7}};
    const auto path = EnginePath(folder + u"/t.dbf"_qs);
    {
        dbf::Table table = dbf::Table::Create(path, fields, {{"id", "id"}});
        (void)table.Append(table.NewRecord().SetText("id", "1"));
    }
    {
        FaultyFileSystem files;
        dbf::Table table = dbf::Table::Open(path, {.Files = &files});
        // Stops the engine at the table file, after the journal has taken the second row. The
        // journal found below shows that this commit is still waiting.
        files.FailAt(1, FaultyFileSystem::Fault::Stop, ".dbf");
        (void)table.Append(table.NewRecord().SetText("id", "2"));
    }
    ASSERT_TRUE(PathExists(folder + u"/t.jnl"_qs));
    // What an earlier run kept of the index.
    WriteFileBytes(folder + u"/t.cdx.bak"_qs, "older");

    // The name t.cdx.bak is taken, so table and index both move on to .bak.bak and stay a pair.
    // The journal is gone, as its commit has gone into the table.
    TableAddress{folder, u"t"_qs}.KeepAsBackup();

    EXPECT_THAT(ListFiles(folder, {u"t.*"_qs}).replaceInStrings(folder + u'/', QString()),
                UnorderedElementsAre(u"t.cdx.bak", u"t.dbf.bak.bak", u"t.cdx.bak.bak"));
    const QString taken = CreateFolderPath(scratch.filePath(u"taken"_qs));
    // Gives the pair its plain names again in another folder, so that it opens as a table. Two
    // records prove that the row from the journal came along.
    for (const QString& extension : {u"dbf"_qs, u"cdx"_qs})
        CopyFileReplacing(folder + u"/t."_qs + extension + u".bak.bak"_qs, taken + u"/t."_qs + extension);
    EXPECT_EQ(dbf::Table::Open(EnginePath(taken + u"/t.dbf"_qs)).RecordCount(), 2);
}

TEST(Upgrade, RowsWithoutAPlaceAreKept) {
    const UpgradeSite site;
    // Old course 4 becomes slot 0, which has a tree already; nothing takes over course 5, nor its class.
    WriteOldTable(site.At(u"dbf/0000004"_qs), u"standard"_qs, u"tree_id:N8 node_id:N8"_qs, {{"1", "7"}});
    WriteOldTable(site.At(u"dbf/0000005"_qs), u"quests"_qs, kQuestionsLayout, {{"0000001"}});
    WriteOldTable(site.At(u"dbf"_qs), u"classes"_qs, kClassesLayout,
                  {{"0000001", "4", "Here"}, {"0000002", "5", "No"}});
    WriteFileBytes(site.At(u"dbf/sessions.dbf"_qs), "not a table");

    // The second run must report the same and not add the class "Here" again. The one problem is
    // sessions.dbf, which cannot be read as a table.
    for (int run = 0; run < 2; ++run) {
        const UpgradeReport report = UpgradeDatabases(site.Home());
        EXPECT_EQ(report.Problems.size(), 1);
        // The four kept files below lie in three folders: 0000004, 0000005 and dbf itself.
        EXPECT_EQ(report.KeptFolders.size(), 3);
        EXPECT_THAT(ReadRows(site.Course(0, 0), u"classes"_qs, {"section"}), ElementsAre("Here"));
        for (const char* kept : {"0000004/standard.dbf.bak", "0000005/quests.dbf", "classes.dbf.bak", "sessions.dbf"})
            EXPECT_TRUE(PathExists(site.At(u"dbf/"_qs + QString::fromLatin1(kept)))) << kept;
    }
}

TEST(Upgrade, NothingIsDroppedForWantOfARuleOrOfAFreeKey) {
    const OldScienceSite site;
    const QString delivered = site.At(u"Databases/ZorvaneInst/Science/Course 3"_qs);
    WriteOldTable(delivered, u"exams"_qs, kExamsLayout, {{"0020000", "", "Delivered"}});
    WriteOldTable(site.At(u"DBF/0000003"_qs), u"rftables"_qs, u"table_id:C7"_qs, {{"0000001"}});
    // Both archives get a 0000001.gif, each with its own bytes, and one picture that the other
    // lacks. Merging them has to settle a clash and lose nothing.
    const auto archive = [&](const QString& folder, const QString& only, const QByteArray& bytes) {
        const QString picture = site.At(u"picture"_qs);
        WriteFileBytes(picture, bytes);
        ASSERT_TRUE(WriteZip(folder + u"/imarc.eia"_qs, {{u"0000001.gif"_qs, picture}, {only, picture}},
                             site.Home().ArchivePassword()));
    };
    archive(site.At(u"DBF/0000001"_qs), u"0000002.gif"_qs, "old");
    archive(delivered, u"0000003.gif"_qs, "new");
    {
        // While another holder has the lock on the databases folder, the upgrade throws. The block
        // releases it before the real run.
        const FolderLock otherUpgrade(site.Home().DatabasesFolder());
        EXPECT_THROW(std::ignore = UpgradeDatabases(site.Home()), std::runtime_error);
    }

    QStringList warnings;
    const UpgradeReport report = UpgradeDatabases(site.Home(), {}, {.Warn = [&](const QString& w) { warnings << w; }});

    // The folder stays for its rftables table, for which the upgrade has no rule.
    EXPECT_THAT(report.KeptFolders, ElementsAre(site.At(u"DBF/0000003"_qs)));
    EXPECT_EQ(warnings.size(), 1);
    // The delivered course already has an exam 20000, so the old exams table is kept beside it as
    // a backup.
    EXPECT_TRUE(ReadFileBytes(site.Course(0, 3) + u"/exams.dbf.bak"_qs).contains("Biology"));
    ZipReader pictures(site.Course(0, 3) + u"/imarc.eia"_qs, site.Home().ArchivePassword());
    // For the picture in both archives the delivered one wins.
    EXPECT_EQ(pictures.Read(u"0000001.gif"_qs), "new");
    EXPECT_EQ(pictures.Read(u"0000002.gif"_qs), "old");
    EXPECT_EQ(pictures.Read(u"0000003.gif"_qs), "new");
}

TEST(Upgrade, ADissolvedAreasCourseMovesWithItsClassesAndOwners) {
    const UpgradeSite site;
    // The course stands in area 5, which is gone after the upgrade; its rows arrive in course 3 of
    // area 4.
    const QString old = site.AddCourse(u"Zorvane"_qs, 5, 3);
    // The users table belongs in the area's folder, one level above the course.
    WriteOldTable(old + u"/.."_qs, u"users"_qs, kUsersLayout,
                  {{"0000001", "BO", "pw", "F"}, {"0000002", "CY", "pw", "T"}});
    // A game's made-up problem stands above the teachers' range, and its sessions name it there.
    WriteOldTable(old, u"quests"_qs, kQuestionsLayout,
                  {{"0020000", "", "", "0000001", "Own"}, {"0030001", "", "", "0000001", "What is 2 + 2?"}});
    WriteOldTable(old, u"classes"_qs, kClassesLayout, {{"0000001", "3", "Class", "0000002"}});
    WriteOldTable(old, u"students"_qs, u"student_id:C7 class_id:C7 name:C30"_qs, {{"0000001", "0000001", "Ann"}});
    CourseDatabase(old, site.Home()).Attributes().Set(u"students"_qs, 1, u"locker"_qs, u"12"_qs);
    WriteOldTable(site.AddCourse(u"ZorvaneInst"_qs, 4, 3), u"quests"_qs, kQuestionsLayout,
                  {{"0000001", "", "", "", "Bank"}});

    EXPECT_THAT(UpgradeDatabases(site.Home(), {.CreateNewFolders = false}).KeptFolders, IsEmpty());

    const CourseDatabase course(site.Course(4, 3), site.Home());
    // The two teacher's questions join the one that the course was delivered with.
    EXPECT_EQ(course.Questions().Rows().Count(), 3);
    // Owners are looked up by name, as a user's number may change when the accounts are brought
    // together.
    EXPECT_EQ(course.Questions().Find(QuestionId(20000))->Author, site.UserNamed(u"BO"_qs));
    EXPECT_EQ(course.Questions().Find(QuestionId(30001))->Author, site.UserNamed(u"BO"_qs));
    EXPECT_EQ(course.TableOf<ClassRow>().Find(ClassId(1))->Teacher, site.UserNamed(u"CY"_qs));
    EXPECT_EQ(course.Attributes().Get(u"students"_qs, 1, u"locker"_qs), u"12"_qs);
    EXPECT_THAT(ReadRows(site.Home().BrandFolder(), u"userpermissions"_qs, {"user_id"}), ElementsAre("0000002"));
    EXPECT_EQ(site.Home().FindArea(5), nullptr);
}

// The old course's tree has no place where its new course has one of its own, so its folder stays for that; but its
// questions are gone, and on the shelf it would only be an empty course.
TEST(Upgrade, AnOldCourseKeptForItsTreeLeavesTheShelf) {
    const UpgradeSite site;
    const QString old = site.AddCourse(u"Zorvane"_qs, 5, 3);
    WriteOldTable(old, u"quests"_qs, kQuestionsLayout, {{"0020000", "", "", "0000001", "Own"}});
    WriteOldTable(old, u"standard"_qs, u"tree_id:N8 node_id:N8"_qs, {{"1", "7"}});
    const QString successor = site.AddCourse(u"Zorvane"_qs, 4, 3);
    WriteOldTable(successor, u"standard"_qs, u"tree_id:N8 node_id:N8"_qs, {{"1", "9"}});

    const UpgradeReport report = UpgradeDatabases(site.Home(), {.CreateNewFolders = false});
    EXPECT_THAT(report.KeptFolders, testing::Contains(old));
    EXPECT_THAT(report.HiddenCourses, ElementsAre(old));
    EXPECT_EQ(CourseDatabase(successor, site.Home()).Questions().Rows().Count(), 1);
    site.Home().ReloadAreas();
    const CourseRecord* shell = site.Home().FindCourse(5, 3);
    // The old course may either have left the list or still be there as hidden; both keep it off
    // the shelf.
    EXPECT_TRUE(!shell || shell->Hidden);
    // A course hidden by an earlier run is not reported again.
    EXPECT_THAT(UpgradeDatabases(site.Home(), {.CreateNewFolders = false}).HiddenCourses, IsEmpty());
}

TEST(Upgrade, APackageAddsToItsCourseAndAHostileOneIsKeptOut) {
    const UpgradeSite site;
    const QString delivered = site.AddCourse(u"ZorvaneInst"_qs, 0, 0);
    const QString packed = site.At(u"packed"_qs);
    WriteOldTable(packed, u"quests"_qs, kQuestionsLayout, {{"0000007", "", "", "", "Supplement"}});
    const QString package = delivered + u"/data.zip"_qs;

    // The entry's name leads out of the folder it is unpacked to; its content is just some file.
    // The upgrade reports one problem and leaves the package in place.
    ASSERT_TRUE(WriteZip(package, {{u"../../escaped"_qs, ListFiles(packed).front()}}));
    EXPECT_EQ(UpgradeDatabases(site.Home(), {.UnpackPackages = true}).Problems.size(), 1);
    EXPECT_TRUE(PathExists(package));

    ASSERT_TRUE(WriteZip(package, BareZipEntries(ListFiles(packed))));
    EXPECT_THAT(UpgradeDatabases(site.Home(), {.UnpackPackages = true}).Problems, IsEmpty());
    EXPECT_THAT(ReadRows(site.Course(0, 0), u"quests"_qs, {"question"}), ElementsAre("Supplement"));
    // Once its rows are in the course, the package is deleted, so a later run cannot add them
    // again.
    EXPECT_FALSE(PathExists(package));
}

TEST(UpgradeFolderInPlace, KeepsKeysAndPasswordsAndDropsDeletedRows) {
    const UpgradeSite site;
    const QString folder = site.At(u"backup"_qs);
    WriteOldTable(folder, u"users"_qs, kUsersLayout + u" extra:C1"_qs,
                  {{"0000007", "VIOLIN", "changed", "T"}, {"0000001", "ADA", "x", "F"}, {"0000003", "GONE"}});
    WriteOldTable(folder, u"chapter"_qs, u"id:C7"_qs, {});
    // A text file that merely bears the extension of a table, in capitals. It has to survive the
    // upgrade.
    WriteFileBytes(folder + u"/Status.DBF"_qs, "[Status]\r\n");
    {
        const DatabaseFolder tables(folder, site.Home());
        // Records count from 1, so this deletes the third row, GONE.
        tables.OpenTable(u"users"_qs).Delete(tables.OpenTable(u"users"_qs).Read(3));
    }

    UpgradeFolderInPlace(site.Home(), folder);

    // The remaining users keep their numbers and their order, and the upgrade adds LERVOT after
    // them.
    EXPECT_THAT(ReadRows(folder, u"users"_qs, {"user_id", "user_name"}),
                ElementsAre("0000007|VIOLIN", "0000001|ADA", "0001001|LERVOT"));
    EXPECT_TRUE(Accounts(folder, site.Home()).SignOn(u"VIOLIN"_qs, u"changed"_qs));
    // The name filter ignores case and so finds Status.DBF too. The empty chapter table is gone.
    EXPECT_THAT(QDir(folder).entryList({u"*.dbf"_qs}), UnorderedElementsAre(u"users.dbf"_qs, u"Status.DBF"_qs));
}

}  // namespace
