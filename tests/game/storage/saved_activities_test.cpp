/*
 * Runs the saved-activity functions against a real course database and files on disk, then
 * compares what comes back with what went in. Activities are saved as rows of the course's
 * template table, listed or opened from there, or built into a package with the question tables
 * and media they need and unpacked again. Several tests get round the interface on purpose: they
 * append rows directly, overwrite bytes in a closed table file or zip up odd members, then expect
 * a message or a skipped row. Games are compared whole, so a field lost in writing or reading
 * fails the test.
 */
#include "game/storage/saved_activities.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QRegularExpression>

#include "database/accounts.h"
#include "game/storage/activity_package.h"
#include "game/storage/activity_text.h"
#include "game/storage/session_store.h"
#include "platform/system/files.h"
#include "platform/system/zip_archive.h"
#include "support/sample_games.h"
#include "support/test_installation.h"

namespace {

using testing::Contains;
using testing::IsEmpty;

// GoogleTest builds a new fixture for each test, so each has its own installation, and names, ids
// and scratch folders used in one test can't collide with those of another. The database belongs
// to place_ and is handed out by reference.
class SavedActivitiesTest : public testing::Test {
protected:
    const CourseDatabase& Course() const { return place_.Course(); }
    TestInstallation place_;
};

TEST_F(SavedActivitiesTest, NamesAreCheckedAcrossAllTeachers) {
    const GameState game = SampleGame(ActivityKind::Poll, 2, 3);
    // Blanks don't make a name: two spaces count as empty, and the leading space below does not
    // hide the reserved percent sign.
    EXPECT_EQ(CheckActivityName(Course(), u"  "_qs), ActivityNameCheck::Empty);
    EXPECT_EQ(CheckActivityName(Course(), u" %quiz"_qs), ActivityNameCheck::Reserved) << "as the lists leave out";
    // The name is saved with blanks around it and looked up below without them, so surrounding
    // blanks must not make two names differ. The name check takes no user, which is why a name
    // saved by user 7 is taken for all.
    const ActivityTemplateId id =
        SaveActivityToDatabase(Course(), game, UserId(7), {.Name = u" Cells quiz "_qs, .Comment = u"Unit 2"_qs});
    EXPECT_TRUE(kDefaultIdRange.Contains(id.Number()));
    EXPECT_EQ(CheckActivityName(Course(), u"Cells quiz"_qs), ActivityNameCheck::Taken);
    EXPECT_EQ(DescribeNameCheck(ActivityNameCheck::Taken), u"An activity with this name already exists.");
    EXPECT_EQ(CheckActivityName(Course(), u"cells quiz"_qs), ActivityNameCheck::Accepted) << "letter case counts";

    EXPECT_TRUE(*LoadSavedActivity(Course(), id) == game);
    // Changes a copy and leaves the first state as it was, so that reading 45 back shows that the
    // overwrite reached the stored row.
    GameState changed = game;
    changed.Options.Set(Opt::ChoosingSeconds, OptionValue::Integer(45));
    EXPECT_TRUE(OverwriteSavedActivity(Course(), id, changed));
    EXPECT_EQ(LoadSavedActivity(Course(), id)->Options.Get(Opt::ChoosingSeconds), 45);
    // No row has this id. Overwriting reports false here, which is how a caller learns that
    // nothing was there to replace.
    EXPECT_FALSE(OverwriteSavedActivity(Course(), ActivityTemplateId(18998), changed));
}

TEST_F(SavedActivitiesTest, ShareStatesAndTheList) {
    const GameState game = SampleGame(ActivityKind::Race, 2, 3);
    const ActivityTemplateId mine = SaveActivityToDatabase(Course(), game, UserId(1), {.Name = u"Mine"_qs});
    const ActivityTemplateId theirs =
        SaveActivityToDatabase(Course(), game, UserId(2), {.Name = u"Theirs"_qs, .Shared = true});
    // The state adds 1 when the activity is another teacher's and 2 when it is shared: user 1 gets
    // 0 for her own private one and 3 for the shared one of user 2, who sees the same two as 1 and
    // 2.
    EXPECT_EQ(ActivityShareState(Course(), mine, UserId(1)), 0);
    EXPECT_EQ(ActivityShareState(Course(), mine, UserId(2)), 1);
    EXPECT_EQ(ActivityShareState(Course(), theirs, UserId(1)), 3);
    EXPECT_EQ(ActivityShareState(Course(), theirs, UserId(2)), 2);

    // A teacher's list holds her own and other teachers' shared activities, never another's private one.
    std::ignore = SaveActivityToDatabase(Course(), game, UserId(2), {.Name = u"Private"_qs});
    // Appended straight to the table, since the name check refuses a leading percent sign. This
    // row and the nameless one below belong to user 1, so it is their names, not their owner, that
    // must keep them out of her list.
    Course().TableOf<ActivityTemplateRow>().AppendWithNewId(
        {.Name = u"%0000004"_qs, .Owner = UserId(1), .Activity = u"<activity>"_qs});
    Course().TableOf<ActivityTemplateRow>().AppendWithNewId({.Owner = UserId(1)});
    const auto names = [&](UserId user) {
        std::vector<QString> listed;
        for (const ActivityTemplateRow& row : ListSavedActivities(Course(), user))
            listed.push_back(row.Name);
        return listed;
    };
    EXPECT_EQ(names(UserId(1)), (std::vector<QString>{u"Mine"_qs, u"Theirs"_qs}));
    // The order is checked too: "Private" was saved after "Theirs" but is listed before it, so the
    // list goes by name and not by the order of saving.
    EXPECT_EQ(names(UserId(2)), (std::vector<QString>{u"Private"_qs, u"Theirs"_qs}));
}

// Each row is read on its own: a memo whose length is damaged, an activity cut before it closes and one whose kind is
// damaged are each named with why, and the others are still listed.
TEST_F(SavedActivitiesTest, ADamagedRowIsNamedAndTheOthersListed) {
    const GameState game = SampleGame(ActivityKind::Race, 2, 3);
    for (const QString& name : {u"Alpha"_qs, u"Cut"_qs, u"Kind"_qs, u"Memo"_qs, u"Zulu"_qs})
        std::ignore = SaveActivityToDatabase(Course(), game, UserId(1), {.Name = name});
    const Table<ActivityTemplateRow> templates = Course().TableOf<ActivityTemplateRow>();
    // Each row is taken by value, changed and written back with Update; rows other than "Cut" and
    // "Kind" leave through the continue and stay as saved.
    for (ActivityTemplateRow row : templates.Rows()) {
        // Cutting at the last closing tag leaves text that starts well but has no end, while
        // "Kind" below stays well formed and only its number becomes one that can't be read as a
        // kind.
        if (row.Name == u"Cut")
            row.Activity.truncate(row.Activity.lastIndexOf(u"</activity>"_qs));
        else if (row.Name == u"Kind")
            row.Activity.replace(QRegularExpression(u"<game_type>\\s*\\d+"_qs), u"<game_type>97"_qs);
        else
            continue;
        templates.Update(row);
    }
    // The memo of "Memo" claims to run past the end of the file.
    Course().CloseTables();
    const QString memoPath = QDir(Course().Folder()).filePath(u"templates.fpt"_qs);
    QByteArray memos = ReadFileBytes(memoPath);
    // The memo file is searched as bytes, so the text has to be turned into single-byte characters
    // first.
    const QByteArray text = WriteActivityText(game).toLatin1();
    // Starting at -1 makes the first search begin at 0, and each later one begins just past the
    // last hit. All five rows start with the same 40 bytes and were saved in name order, so the
    // fourth hit is the memo of "Memo".
    qsizetype at = -1;
    for (int found = 0; found < 4; ++found)
        at = memos.indexOf(text.left(40), at + 1);
    // Stops the test if the text wasn't found, or if there is no room before it for a memo block's
    // eight-byte header.
    ASSERT_GT(at, 8);
    // In an FPT file the four bytes before a memo's text hold its length, high byte first. These
    // make it 2147483647, far past the end of the file. The explicit size of 4 keeps the
    // replacement the same length, so nothing after it moves.
    memos.replace(at - 4, 4, QByteArray("\x7f\xff\xff\xff", 4));
    WriteFileBytes(memoPath, memos);

    // One call sorts the rows into those that could be read and those that couldn't; both halves
    // are checked, so a damaged row may neither vanish nor stop the reading.
    const SavedActivityListing listing = ReadSavedActivities(Course(), UserId(1));
    std::vector<QString> readable;
    for (const ListedActivity& listed : listing.Readable)
        readable.push_back(listed.Row.Name);
    EXPECT_EQ(readable, (std::vector<QString>{u"Alpha"_qs, u"Zulu"_qs}));
    std::vector<QString> unreadable;
    for (const UnreadableActivity& activity : listing.Unreadable)
        unreadable.push_back(activity.Name);
    EXPECT_EQ(unreadable, (std::vector<QString>{u"Cut"_qs, u"Kind"_qs, u"Memo"_qs}));
    const QString told = DescribeUnreadable(listing.Unreadable);
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("\"Cut\": It is damaged: it ends before its activity does"));
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("\"Kind\": It holds a kind of activity that this version"));
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("templates.fpt"));
    EXPECT_EQ(CheckActivityName(Course(), u"Memo"_qs), ActivityNameCheck::Taken) << "its name is still its own";
    // Nor does it stop what walks the rows for something else.
    EXPECT_FALSE(FindPackageActivity(Course(), u"{no such package}"_qs));
    GameState poll = SampleGame(ActivityKind::Poll, 3, 2);
    // A session's activity is kept in the same template table, so saving and loading it has to get
    // past the damaged rows. The save also fills in the session id that the next line uses.
    EXPECT_TRUE(SaveSession(Course(), poll, UserId(1), QDateTime(QDate(2026, 3, 9), QTime(10, 45)), {.Force = true}));
    EXPECT_TRUE(LoadSessionActivity(Course(), poll.Session.Id));
}

// A saved activity is opened only when the course still holds its questions; else the teacher is told which it lacks.
TEST_F(SavedActivitiesTest, AnActivityNamingADeletedQuestionIsNotOpened) {
    GameState game = SampleGame(ActivityKind::Race, 2, 3);
    const ActivityTemplateId whole = SaveActivityToDatabase(Course(), game, UserId(1), {.Name = u"Whole"_qs});
    // Entries count from 0, so this is the second question of the first version. Saving accepts
    // the unknown id; the refusal comes on opening, with the id padded to seven digits.
    game.AsSequence()->Versions[0].Entries[1].Id = QuestionId(19876);
    const ActivityTemplateId lacking = SaveActivityToDatabase(Course(), game, UserId(1), {.Name = u"Lacking"_qs});

    EXPECT_TRUE(OpenSavedActivity(Course(), whole).Game);
    const OpenedSavedActivity opened = OpenSavedActivity(Course(), lacking);
    EXPECT_FALSE(opened.Game);
    EXPECT_THAT(opened.Problem.toStdString(), testing::HasSubstr("\"Lacking\""));
    EXPECT_THAT(opened.Problem.toStdString(), testing::HasSubstr("Question 0019876 is not in this course."));
    EXPECT_FALSE(OpenSavedActivity(Course(), ActivityTemplateId(18990)).Game);
}

TEST_F(SavedActivitiesTest, TheSaveFolder) {
    const QString program = place_.ScratchPath(u"program"_qs);
    const QString course = place_.ScratchPath(u"course"_qs);
    // The course folder must exist before course.ini can be written into it. The program folder is
    // not made here, as the function under test has to create SAVES itself.
    QDir().mkpath(course);
    EXPECT_EQ(ActivitySaveFolder(course, program), program + u"/SAVES"_qs) << "created";
    const QString chosen = place_.ScratchPath(u"chosen"_qs);
    QDir().mkpath(chosen);
    // The setting ends in a backslash, and the folder is expected back without it.
    WriteTextFile(course + u"/course.ini"_qs, u"[General]\nSAVEDIR="_qs + chosen + u"\\\n"_qs);
    EXPECT_EQ(ActivitySaveFolder(course, program), chosen);
    // The setting still names this folder, but once it is gone the answer falls back to SAVES
    // under the program folder.
    DeleteFolderTree(chosen);
    EXPECT_EQ(ActivitySaveFolder(course, program), program + u"/SAVES"_qs) << "a folder that is gone";
}

TEST_F(SavedActivitiesTest, QuestionsAreCopiedWithTheirOwnNodes) {
    const CourseDatabase& source = Course();
    // Builds a chain of two own nodes below node 1: 20005 lies under 20001, which lies under 1.
    // The question is filed under the lowest, so a copy has to climb the parents to bring both.
    source.Standards().Append({.Key = {1, 20001}, .Parent = 1, .Text = u"Mine"_qs});
    source.Standards().Append({.Key = {1, 20005}, .Parent = 20001, .Text = u"Mine too"_qs});
    Question question;
    question.Text = u"Own question"_qs;
    const QuestionId id = source.Bank().Add(question, kUserMadeIdRange).Id;
    source.Classifications().Append({.Key = {1, 20005}, .Question = id});

    QDir().mkpath(place_.ScratchPath(u"target"_qs));
    QDir().mkpath(place_.ScratchPath(u"custom"_qs));
    const CourseDatabase target(place_.ScratchPath(u"target"_qs), source.Options());
    CopyQuestionToDatabase(source, target, id);
    // Copying again must add no second question or classification, and an id that the source lacks
    // must add nothing, so the counts below stay at 1.
    CopyQuestionToDatabase(source, target, id);
    CopyQuestionToDatabase(source, target, QuestionId(29999));
    EXPECT_EQ(target.Questions().Rows().Count(), 1);
    EXPECT_EQ(target.Bank().Get(id).Text, u"Own question");
    EXPECT_EQ(target.Classifications().Rows().Count(), 1);
    std::vector<int> nodes;
    for (const StandardRow& node : target.Standards().Rows())
        nodes.push_back(node.Key.Node);
    // The order shows the climb: 20005, where the question is filed, is written first, then its
    // parent 20001, and the copy stops before node 1.
    EXPECT_EQ(nodes, (std::vector<int>{20005, 20001})) << "the maker's root stays behind";

    // A description the course lacks leaves only a blank one under its id, never another question's passage.
    QuestionRow orphan = source.Questions().Find(id).value();
    orphan.Id = QuestionId(20900);
    orphan.Group = DescriptionId(29990);
    source.Questions().Append(orphan);
    CopyQuestionToDatabase(source, target, orphan.Id);
    const DescriptionRow blank = target.Descriptions().Find(DescriptionId(29990)).value();
    EXPECT_TRUE(blank.Text.isEmpty());
    EXPECT_TRUE(blank.Picture.IsBlank());

    const CourseDatabase custom(place_.ScratchPath(u"custom"_qs), source.Options());
    CopyQuestionToDatabase(source, custom, id, true);
    // Makes sure that the source has the root node at all, as otherwise the next check could not
    // tell whether the copy reached it.
    ASSERT_TRUE(source.Standards().Contains(StandardRow::ByKey, StandardKey{1, 1}));
    EXPECT_TRUE(custom.Standards().Contains(StandardRow::ByKey, StandardKey{1, 1}))
        << "in a custom course, up to the root";
}

TEST_F(SavedActivitiesTest, APackageHoldsTheQuestionTablesAndTheActivity) {
    GameState game = SampleGame(ActivityKind::GradedBoard, 3);
    Question question;
    question.Text = u"Own question"_qs;
    const QuestionId own = Course().Bank().Add(question, kUserMadeIdRange).Id;
    // Puts the teacher's question in one slot of the board and leaves the other slots as the
    // sample has them, so the package meets both sorts.
    game.AsBoard()->Columns[0].Slots[0].Question.Id = own;
    const QString package = place_.ScratchPath(u"Review board.qvlp"_qs);
    const PackageOptions options{.WorkFolder = place_.ScratchPath(u"qyltemp"_qs)};
    // The result is the failure message, so an empty string means that the package was built.
    ASSERT_EQ(BuildActivityPackage(Course(), game, package, options), QString());

    const QString unpacked = place_.ScratchPath(u"unpacked"_qs);
    ASSERT_TRUE(ExtractZip(package, unpacked));
    const QStringList files = QDir(unpacked).entryList(QDir::Files);
    EXPECT_THAT(files, Contains(u"Review board.qvla"_qs));
    EXPECT_TRUE(files.contains(u"quests.dbf"_qs, Qt::CaseInsensitive)) << files.join(u' ').toStdString();
    const UnpackedPackage opened = UnpackActivityPackage(package, place_.ScratchPath(u"opened"_qs));
    ASSERT_EQ(opened.Failure, QString());
    EXPECT_FALSE(opened.Guid.isEmpty()) << "a package made here gets a guid of its own";
    // The package carries a guid that the game in hand doesn't have. It is copied into the
    // expected state so that the rest can be compared whole.
    GameState expected = game;
    expected.Session.Guid = opened.Guid;
    EXPECT_TRUE(ReadActivityText(ReadTextFile(opened.ActivityFile)).Game == expected);
    WriteTextFile(place_.ScratchPath(u"fake.qvlp"_qs), u"not a zip"_qs);
    EXPECT_THAT(UnpackActivityPackage(place_.ScratchPath(u"fake.qvlp"_qs), place_.ScratchPath(u"opened"_qs))
                    .Failure.toStdString(),
                testing::HasSubstr("fake.qvlp is not a portable activity"));
    // Opens the unpacked folder as a course of its own, which shows that the packed tables can be
    // used as a database and not merely that they exist.
    const CourseDatabase carried(unpacked, Course().Options().ReadOnly());
    EXPECT_EQ(carried.Questions().Rows().Count(), 1) << "only the teacher's own question";
    // Building must clear away its working files, so nothing may be left in the work folder.
    EXPECT_THAT(QDir(options.WorkFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), IsEmpty());

    // The folder "none" doesn't exist, and the builder reports the file it could not write.
    EXPECT_THAT(BuildActivityPackage(Course(), game, place_.ScratchPath(u"none/x.qvlp"_qs), options).toStdString(),
                testing::HasSubstr("x.qvlp could not be written"));
}

TEST_F(SavedActivitiesTest, APackageTakesItsMediaInAnEncryptedImageArchive) {
    // 107 has a loose picture, 123 one that lies in the course's archive, 256 a launch file with its option file.
    GameState game = SampleGame(ActivityKind::Poll, 1, 3);
    std::vector<PlayQuestion>& entries = game.AsSequence()->Versions[0].Entries;
    for (size_t i = 0; i < 3; ++i)
        entries[i].Id = QuestionId(std::array{107, 123, 256}[i]);
    const CoursePictures pictures(place_.Course());
    const QString package = place_.ScratchPath(u"Media.qvlp"_qs);
    // OnlyUserMade is turned off because these questions are to be packed whoever made them; with
    // the default, the package above carried just the teacher's own.
    ASSERT_EQ(BuildActivityPackage(
                  Course(), game, package,
                  {.WorkFolder = place_.ScratchPath(u"qyltemp"_qs), .OnlyUserMade = false, .Pictures = pictures}),
              QString());

    const QString unpacked = place_.ScratchPath(u"unpacked"_qs);
    ASSERT_TRUE(ExtractZip(package, unpacked));
    EXPECT_THAT(QDir(unpacked).entryList({u"000*"_qs}, QDir::Files), IsEmpty()) << "no media lie loose";
    // The archive in the package opens with the course's own archive password, taken from the same
    // pictures object that was given to the builder.
    ZipReader archive(QDir(unpacked).filePath(u"imarc.eia"_qs), pictures.Places().ArchivePassword);
    ASSERT_TRUE(archive.IsOpen()) << archive.Error().toStdString();
    const QStringList members = archive.Members();
    for (const QString& wanted : {u"0000107"_qs, u"0000002"_qs, u"0000064"_qs}) {
        const QString question = wanted == u"0000107" ? u"0000001"_qs : wanted;
        // Members are matched by how their names begin, so the file extension doesn't matter.
        EXPECT_TRUE(std::ranges::any_of(members, [&](const QString& m) { return m.startsWith(question); }))
            << question.toStdString() << " in " << members.join(u' ').toStdString();
    }
    EXPECT_TRUE(archive.Contains(u"0000064.xml"_qs));
    EXPECT_TRUE(archive.Contains(u"0000064.txt"_qs)) << "the launch file that the option file names";
    EXPECT_TRUE(archive.Read(members.front())) << "readable with the archive password";
    ZipReader guessed(QDir(unpacked).filePath(u"imarc.eia"_qs), u"not the password"_qs);
    EXPECT_FALSE(guessed.Read(members.front())) << "and encrypted";
}

TEST_F(SavedActivitiesTest, HostilePackagesAreRefusedWithAMessage) {
    const QString loose = place_.ScratchPath(u"loose"_qs);
    QDir().mkpath(loose);
    const auto package = [&](const QString& name, const std::vector<std::pair<QString, QString>>& members) {
        std::vector<ZipEntry> entries;
        for (const auto& [member, text] : members) {
            // Each text goes to a loose file named by its position, so a member name such as
            // "../climbing.qvla" is used in the zip alone. Later packages reuse these files, which
            // works because each zip is written before the next begins.
            const QString path = QDir(loose).filePath(QString::number(entries.size()));
            WriteTextFile(path, text);
            entries.push_back({.Name = member, .SourcePath = path});
        }
        const QString path = place_.ScratchPath(name);
        EXPECT_TRUE(WriteZip(path, entries));
        return path;
    };
    const QString activity = WriteActivityText(SampleGame(ActivityKind::Poll, 1, 2));
    std::vector<std::pair<QString, QString>> crowded{{u"crowded.qvla"_qs, activity}};
    // With the activity itself this makes 101 members, the number that the message must state.
    for (int i = 0; i < 100; ++i)
        crowded.emplace_back(u"empty%1"_qs.arg(i), QString());
    const struct {
        QString Package;
        std::string Says;
    } cases[] = {
        {package(u"nested.qvlp"_qs, {{u"nested.qvla"_qs, u"<activity>"_qs + u"<x>"_qs.repeated(50'000)}}),
         "nested.qvlp is not a portable activity"},
        {package(u"crowded.qvlp"_qs, crowded), "It holds 101 files, more than an activity can hold."},
        {package(u"climbing.qvlp"_qs, {{u"../climbing.qvla"_qs, activity}}), "climbing.qvlp is not a portable"},
    };
    const QString work = place_.ScratchPath(u"opened"_qs);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Package.toStdString());
        const UnpackedPackage opened = UnpackActivityPackage(c.Package, work);
        EXPECT_THAT(opened.Failure.toStdString(), testing::HasSubstr(c.Says));
        EXPECT_TRUE(opened.ActivityFile.isEmpty());
    }
    // Unpacked as named, the member would have landed one level above the work folder, which is
    // this path.
    EXPECT_FALSE(QFile::exists(place_.ScratchPath(u"climbing.qvla"_qs)));

    // As many members as an activity can hold unpack, and the activity among them is found.
    crowded.resize(64);
    const UnpackedPackage full = UnpackActivityPackage(package(u"full.qvlp"_qs, crowded), work);
    EXPECT_EQ(full.Failure, QString());
    EXPECT_EQ(QFileInfo(full.ActivityFile).fileName(), u"crowded.qvla");
    // The refused packages were given this same folder, so a count of exactly 64 also shows that
    // nothing such as nested.qvla was left behind from them.
    EXPECT_EQ(QDir(work).entryList(QDir::Files).size(), 64);
}

}  // namespace
