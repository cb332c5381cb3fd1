/*
 * Games saved in one course are sent into a second course that already uses their question ids,
 * and must arrive whole under new ones. The first test goes through a backup and its import, the
 * second through an activity package that is unpacked and then restored as a game import. No new
 * number is fixed in advance: the expected games are made from the originals and the ids that the
 * import gave out.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QRegularExpression>

#include "backup/transfer/transfer_fixture.h"
#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "game/storage/activity_file.h"
#include "game/storage/activity_package.h"
#include "game/storage/activity_text.h"
#include "game/storage/session_store.h"
#include "platform/system/zip_archive.h"
#include "questions/media/course_pictures.h"
#include "support/sample_games.h"

// A teacher's games, played and saved in one course, come through Hennsvik's backup and import into another whose
// ids they share, renumbered, with every student's answers and version.

namespace {

const QString kOtherCourse =
    u"slot: 4\n"
    "tree: 1 Other\n"
    "question: 101 Another bank's question\n* a\n- b\n"_qs;

class GameBackupTest : public TransferTest {
protected:
    // The other course gets its work before any import, so that ids such as 20000 are taken there.
    GameBackupTest() { AddTeachersWork(other_.Course(), u"blue"_qs); }

    // Reads the pairs of old and new ids that the import left in teacher_.Preview, so it means
    // something only after Import(). An id without a pair is returned as it is.
    QuestionId NewIdOf(QuestionId old) const {
        for (const auto& [from, to] : teacher_.Preview.Questions) {
            if (from == old)
                return to;
        }
        return old;
    }

    /// The game as the other course should hold it.
    GameState Renumbered(GameState game) const {
        for (const PlayQuestion* question : game.AllQuestions()) {
            // AllQuestions() hands out pointers to const, but they point into this method's own
            // copy of the game, so writing through them is allowed and leaves the caller's game
            // alone.
            auto& id = const_cast<PlayQuestion*>(question)->Id;
            id = NewIdOf(id);
        }
        return game;
    }

    TestPrint other_{kOtherCourse};
};

std::optional<SessionRow> SessionNamed(const CourseDatabase& course, const QString& name) {
    for (SessionRow& row : course.TableOf<SessionRow>().Rows()) {
        // Trimmed, so that padding in the stored field does not hide a match.
        if (row.Name.trimmed() == name)
            return row;
    }
    return std::nullopt;
}

TEST_F(GameBackupTest, ActivitiesAndSessionsAreCarriedRenumbered) {
    const CourseDatabase& home = home_.Course();
    AddSampleClass(home, kDefaultUserId);
    // A test keeps each version's places and each student's answers under his own.
    GameState test = SampleGame(ActivityKind::Timeline, 49, 6);
    // This id is taken in the other course, so the import has to change it inside a version's
    // entries.
    test.AsSequence()->Versions[1].Entries[2].Id = QuestionId(20000);
    test.AsSequence()->Versions[0].Entries[5] = {};  // a blank place
    test.Session.Name = u"Unit Test 4"_qs;
    WriteSession(home, test, QDateTime::currentDateTime());
    StoreSessionActivity(home, test, kDefaultUserId);
    GameState board = SampleGame(ActivityKind::GradedBoard, 3);
    board.AsBoard()->Columns[1].Slots[4].Question.Id = QuestionId(20001);
    home.TableOf<ActivityTemplateRow>().AppendWithNewId(
        {.Name = u"Review board"_qs, .Owner = kDefaultUserId, .Activity = WriteActivityText(board)}, kDefaultIdRange);

    ASSERT_EQ(Import(other_, BackUp()), TransferOutcome::Done);
    // Only that the course's own questions are filed under categories which the other course lacks.
    EXPECT_THAT(teacher_.Warned.join(u' ').toStdString(), testing::Not(testing::HasSubstr("Not all")));
    const CourseDatabase& other = other_.Course();
    // Had the id stayed the same, Renumbered() would change nothing and the comparisons below
    // would prove little.
    ASSERT_NE(NewIdOf(QuestionId(20000)), QuestionId(20000)) << "the ids were taken in the other course";

    const std::optional<SessionRow> session = SessionNamed(other, test.Session.Name);
    ASSERT_TRUE(session);
    EXPECT_NE(session->Id, test.Session.Id);
    GameState expected = Renumbered(test);
    // Renumbered() changes question ids alone, so the session's new id is set by hand.
    expected.Session.Id = session->Id;

    const std::optional<GameState> activity = LoadSessionActivity(other, session->Id);
    ASSERT_TRUE(activity) << "the session's activity follows its new number";
    EXPECT_EQ(activity->Content, expected.Content);
    EXPECT_EQ(activity->Options, expected.Options);
    EXPECT_EQ(activity->Teams, expected.Teams);
    EXPECT_EQ(activity->Play, expected.Play);

    GameState read(ActivityKind::Timeline);
    ASSERT_TRUE(ReadSession(other, session->Id, read));
    const Table<StudentRow> students = other.TableOf<StudentRow>();
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const ResponderSlot& slot = read.Slots[keypad - 1];
        ASSERT_FALSE(slot.Student.IsBlank()) << keypad;
        // Students are matched by name, not id: the one on keypad 12 must be called "12".
        EXPECT_EQ(students.Find(slot.Student)->FirstName, QString::number(keypad));
        EXPECT_EQ(slot.Version, test.Slots[keypad - 1].Version);
    }
    for (size_t v = 0; v < 2; ++v) {
        for (size_t q = 0; q < 6; ++q) {
            // at() throws if a version or an entry did not come through, instead of reading past
            // the end.
            const PlayQuestion& got = read.AsSequence()->Versions.at(v).Entries.at(q);
            const PlayQuestion& want = expected.AsSequence()->Versions[v].Entries[q];
            EXPECT_EQ(got.Id, want.Id);
            EXPECT_EQ(got.Responses, want.Responses) << v << " " << q;
        }
    }

    std::optional<GameState> saved;
    for (const ActivityTemplateRow& row : other.TableOf<ActivityTemplateRow>().Rows()) {
        if (row.Name.trimmed() == u"Review board")
            saved = ReadActivityText(row.Activity).Game;
    }
    ASSERT_TRUE(saved);
    // Here the whole game is compared, including the renumbered question in the third column's
    // neighbour, Columns[1].
    EXPECT_TRUE(*saved == Renumbered(board));
}

TEST_F(GameBackupTest, APackagedActivityBringsItsQuestionsAlong) {
    GameState board = SampleGame(ActivityKind::TeamBoard, 2);
    board.AsBoard()->Columns[2].Slots[1].Question.Id = QuestionId(20001);
    const QString package = home_.ScratchPath(u"Review.qvlp"_qs);
    // An empty string means that the package was built; otherwise the text shows in the failure.
    ASSERT_EQ(BuildActivityPackage(
                  home_.Course(), board, package,
                  {.WorkFolder = home_.ScratchPath(u"qyltemp"_qs), .Pictures = CoursePictures(home_.Course())}),
              QString());

    // Quovlet unpacks a package and has Hennsvik take it in before it opens the activity.
    const QString folder = other_.ScratchPath(u"package"_qs);
    ASSERT_TRUE(ExtractZip(package, folder));
    ASSERT_EQ(TransferOf(other_, TransferSettings{.IsGameImport = true}).DoRestore(folder), TransferOutcome::Done);
    // The activity is read from the unpacked folder after the restore, and must by then name the
    // question by its new id.
    const LoadedActivity loaded = LoadActivityFile(folder + u"/Review.qvla"_qs, other_.Home().Cipher());
    ASSERT_TRUE(loaded.Game);
    const QuestionId carried = loaded.Game->AsBoard()->Columns[2].Slots[1].Question.Id;
    EXPECT_NE(carried, QuestionId(20001));
    const QString text = other_.Course().Bank().Get(carried).Text;
    // The picture's seven-digit number may differ in the other course, so it is masked here and
    // looked up among the course's files below.
    EXPECT_EQ(QString(text).replace(QRegularExpression(u"[0-9]{7}"_qs), u"#"_qs),
              u"What does <image>#</image> show in red?");
    const QString picture = QRegularExpression(u"[0-9]{7}"_qs).match(text).captured();
    EXPECT_FALSE(QDir(other_.Course().Folder()).entryList({picture + u".*"_qs}).isEmpty()) << "its picture came along";
    GameState expected = board;
    expected.AsBoard()->Columns[2].Slots[1].Question.Id = carried;
    // The new question id and the Guid are taken from the loaded game, so the last check covers
    // everything but these two.
    expected.Session.Guid = loaded.Game->Session.Guid;
    EXPECT_TRUE(*loaded.Game == expected);
}

}  // namespace
