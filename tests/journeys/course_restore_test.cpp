#include <gmock/gmock.h>

#include <QDir>
#include <QTemporaryDir>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/model/game_state.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"

// The end of a teacher's week: a graded wall is played and its session kept; Hennsvik backs the course up; the
// course is deleted; the backup is restored into a fresh installation, where the wall plays again with the same
// questions in the same order and the same answer orders, and the session reads as it did.

namespace {

using enum ResponderKey;

constexpr int kStudents = 6;
constexpr int kTeams = 2;

/// The wall's places, from the top, with answer orders that differ from the stored ones.
struct Place {
    int Question;
    const char16_t* AnswerOrder;
};
constexpr Place kWall[] = {{103, u"4132"}, {101, u"2413"}, {104, u"53142"}};
constexpr int kQuestions = int(std::size(kWall));

const QString kWallName = u"Cells review"_qs;
const QString kHennsvik = u"Zorvane Backup/Restore and Import/Export System"_qs;
const QString kHennsvikMessage = u"Zorvane Backup and Restore System"_qs;

/// The place (from 1) that student `keypad` chooses on question `question` (from 1).
int PlaceOf(int keypad, int question) {
    return (keypad + question) % 3 + 1;
}

void SaveTheWall(const Installation& home) {
    GameState wall(ActivityKind::GradedBoard);
    Category& column = wall.AsBoard()->Columns[0];
    column.Title = u"Cells"_qs;
    for (size_t row = 0; row < std::size(kWall); ++row) {
        column.Slots[row].Question.Id = QuestionId(kWall[row].Question);
        column.Slots[row].Question.AnswerOrder = QString::fromUtf16(kWall[row].AnswerOrder);
    }
    const OpenCourse course(home, *home.FindCourse(0, 0));
    std::ignore = SaveActivityToDatabase(course, wall, kDefaultUserId, {.Name = kWallName});
}

/// What a course holds of the teacher's week: the saved wall, and the session that its play left.
struct Kept {
    GameState Wall{ActivityKind::GradedBoard};
    GameState Session{ActivityKind::GradedBoard};
    std::optional<GameState> SessionActivity;  ///< As the session keeps it, for a review.
    std::map<int, QString> Students;           ///< By keypad: the name of the student who had it.
};

Kept KeptIn(const Installation& home) {
    const OpenCourse course(home, *home.FindCourse(0, 0));
    Kept kept;
    std::optional<GameState> wall;
    for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId)) {
        if (row.Name.trimmed() == kWallName)
            wall = LoadSavedActivity(course, row.Id);
    }
    if (!wall)
        throw std::runtime_error("the course has no saved wall");
    kept.Wall = std::move(*wall);
    std::vector<SessionRow> sessions;
    for (const SessionRow& row : course.TableOf<SessionRow>().Rows())
        sessions.push_back(row);
    if (sessions.size() != 1)
        throw std::runtime_error("the course should hold exactly the one session played");
    if (!ReadSession(course, sessions.front().Id, kept.Session))
        throw std::runtime_error("the session cannot be read");
    kept.SessionActivity = LoadSessionActivity(course, sessions.front().Id);
    const Table<StudentRow> students = course.TableOf<StudentRow>();
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const StudentId student = kept.Session.Slots[size_t(keypad - 1)].Student;
        if (!student.IsBlank())
            kept.Students[keypad] = students.Find(student).value().FirstName;
    }
    return kept;
}

/// The wall's places as a board shows them: question and answer order.
std::vector<std::pair<QuestionId, QString>> PlacesOf(const GameState& wall) {
    std::vector<std::pair<QuestionId, QString>> places;
    for (const BoardSlot& slot : wall.AsBoard()->Columns[0].Slots) {
        if (!slot.Question.IsBlank())
            places.emplace_back(slot.Question.Id, slot.Question.AnswerOrder);
    }
    return places;
}

class CourseRestore : public testing::Test {
protected:
    /// The class that the list shows last, in two teams, and on to the board.
    static void SetUpTeams(Classroom& room) { room.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents); }

    /// From the main menu, the course's Backup/Restore in the settings, into Hennsvik's main window.
    static void OpenHennsvik(Classroom& room) {
        room.KeysUntilWindow(u"alt+s"_qs, u"Quovlet! Settings"_qs);
        // The teacher's wand walks down to Backup/Restore, as a teacher without a keyboard does.
        for (int button = 1; button <= 5; ++button)
            room.Teacher(Down);
        room.Teacher(Enter);
        room.Desktop().AwaitWindow(kHennsvik);
        room.Snap(u"restore-hennsvik"_qs);
    }

    /// Back from Hennsvik to Quovlet's main menu.
    static void CloseTheSettings(Classroom& room) {
        room.Desktop().AwaitWindow(u"Quovlet! Settings"_qs);
        room.Teacher(Left);
    }

    /// Hennsvik's complete backup of the open course, as the file `name` in the installation's backup folder.
    static void BackUp(Classroom& room, const QString& name) {
        OpenHennsvik(room);
        room.Desktop().Press(u"alt+e"_qs);
        room.Desktop().AwaitWindow(u"Backup Type"_qs);
        room.Desktop().Press(u"alt+c"_qs);
        room.Desktop().AwaitWindow(u"Folder Selection"_qs);
        room.Desktop().Type(name);
        room.Snap(u"restore-backup-file"_qs);
        room.Desktop().Press(u"Return"_qs);
        room.Desktop().AwaitWindow(kHennsvikMessage);
        room.Snap(u"restore-backed-up"_qs);
        room.Desktop().Press(u"Return"_qs);
        room.Log().Await(u"Hennsvik ended"_qs);
        CloseTheSettings(room);
    }

    /// Hennsvik takes the only backup file of the installation's backup folder into the open course. Its questions
    /// along the way (whether to look for questions already here) are answered with their first button.
    static void Restore(Classroom& room) {
        OpenHennsvik(room);
        room.Desktop().Press(u"alt+i"_qs);
        room.Desktop().AwaitWindow(kHennsvikMessage);  // whether to take the classification tree too
        room.Desktop().Press(u"alt+n"_qs);
        room.Desktop().AwaitWindow(u"Folder Selection"_qs);
        room.Desktop().Press(u"alt+f Down space"_qs);
        room.Snap(u"restore-backup-chosen"_qs);
        room.Desktop().Press(u"Return"_qs);
        QString ended;
        for (int asked = 0; (ended = room.Log().Find(u"Hennsvik "_qs, 0)).isEmpty();) {
            // The list of what comes in is gone on with by its own key.
            for (const auto& [title, keys] :
                 {std::pair(kHennsvikMessage, u"Return"_qs), {u"Results"_qs, u"alt+c"_qs}}) {
                if (room.Desktop().AwaitNewWindow(title, 500)) {
                    room.Snap(u"restore-asked-%1"_qs.arg(++asked));
                    room.Desktop().Press(keys);
                }
            }
            if (asked > 40)
                throw std::runtime_error("Hennsvik asked without end");
        }
        if (!ended.endsWith(u"Hennsvik ended"))
            throw std::runtime_error(ended.toStdString());
        CloseTheSettings(room);
    }

    /// Stands for the teacher's memory stick, which outlives both installations.
    QTemporaryDir stick_;
};

TEST_F(CourseRestore, TheWallPlaysAgainInAFreshInstallationAndItsSessionReadsTheSame) {
    const QString backup = stick_.filePath(u"week.zip"_qs);
    Kept before;
    {
        Classroom room(kStudents);
        SaveTheWall(room.Home());
        try {
            room.StartQuovletAndSignIn();
            room.OpenTheSampleCourse();
            room.OpenTheSavedGradedWall();
            SetUpTeams(room);
            for (int question = 1; question <= kQuestions; ++question)
                room.AnswerOnTheWall(
                    question, kStudents, [question](int keypad) { return PlaceOf(keypad, question); }, u"restore"_qs);
            // The wall's last two places are empty, so its third question ends the game, and the session is kept.
            std::ignore = room.AwaitKeptGame([](const GameState& game) {
                return game.AsBoard()->Columns[0].Slots[kQuestions - 1].Status != 0 && game.AsBoard()->Stage == 0 &&
                       game.Options.Mode() == GameMode::Recording;
            });
            room.KeysUntilWindow(u"Escape"_qs, u"Quovlet!"_qs);
            room.Log().Await(u"Message: Would you like to save this session and record its results"_qs);
            room.Desktop().Press(u"alt+y"_qs);
            room.Answer(u"Activity saved!"_qs, u"Return"_qs);
            room.Log().Await(u"Screen state 3"_qs);
            BackUp(room, u"week"_qs);
            ASSERT_EQ(room.Quit(), 0);
        } catch (...) {
            room.Snap(u"restore-failed-before"_qs);
            throw;
        }
        before = KeptIn(room.Home());
        ASSERT_TRUE(QFile::copy(room.Home().BackupFolder() + u"/week.zip"_qs, backup));
        const QString folder = room.Home().FindCourse(0, 0)->Folder;
        room.RemoveTheCourseForReinstalling(stick_.filePath(u"before-reinstalling"_qs));
        EXPECT_THAT(QDir(folder).entryList({u"*.dbf"_qs}, QDir::Files), testing::IsEmpty()) << "the course is gone";
    }
    ASSERT_EQ(PlacesOf(before.Wall).size(), size_t(kQuestions));
    ASSERT_EQ(before.Students.size(), size_t(kStudents));
    // The session holds every answer, read back as the place pressed in the order shown.
    for (int question = 1; question <= kQuestions; ++question) {
        const PlayQuestion& kept = before.Session.AsBoard()->Columns[0].Slots[size_t(question - 1)].Question;
        ASSERT_EQ(kept.Id, QuestionId(kWall[question - 1].Question));
        EXPECT_EQ(kept.AnswerOrder, QString::fromUtf16(kWall[question - 1].AnswerOrder));
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(kept.ResponseOf(keypad).Answer, PlaceOf(keypad, question)) << keypad << " on " << question;
    }

    // A new computer: the programs' first start, and the backup file copied from the stick into the backup folder.
    Classroom fresh(0);
    ASSERT_TRUE(QDir().mkpath(fresh.Home().BackupFolder()));
    ASSERT_TRUE(QFile::copy(backup, fresh.Home().BackupFolder() + u"/week.zip"_qs));
    Kept after;
    std::optional<GameState> replayed;
    try {
        fresh.StartQuovletAndSignIn();
        fresh.TeacherUntil(Enter, u"Screen state 2"_qs);
        // The sample course goes on to its activities; the settings are on the main menu.
        fresh.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        fresh.TeacherUntil(Left, u"Screen state 3"_qs);
        Restore(fresh);
        after = KeptIn(fresh.Home());
        fresh.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        fresh.OpenTheSavedGradedWall();
        SetUpTeams(fresh);
        fresh.TeacherUntil(Enter, u", stage 1"_qs);
        fresh.TeacherUntil(Enter, u", stage 2"_qs);  // the answers, in their order
        replayed = fresh.AwaitKeptGame([](const GameState& game) { return !PlacesOf(game).empty(); });
        fresh.Snap(u"restore-replayed"_qs);
    } catch (...) {
        fresh.Snap(u"restore-failed-after"_qs);
        throw;
    }

    EXPECT_EQ(PlacesOf(after.Wall), PlacesOf(before.Wall));
    EXPECT_EQ(PlacesOf(*replayed), PlacesOf(before.Wall)) << "the board shows what was saved";
    EXPECT_EQ(after.Session.Session.Name, before.Session.Session.Name);
    EXPECT_EQ(after.Students, before.Students);
    EXPECT_TRUE(after.Session.AsBoard()->Columns == before.Session.AsBoard()->Columns) << "every answer came back";
    ASSERT_TRUE(before.SessionActivity);
    ASSERT_TRUE(after.SessionActivity) << "the session's own activity came along";
    EXPECT_EQ(PlacesOf(*after.SessionActivity), PlacesOf(*before.SessionActivity));
}

// Hennsvik runs for Quovlet, which takes no input meanwhile. The teacher's click on Quovlet's window, beside
// Hennsvik's, would have the window manager raise the full-screen Quovlet over it: Hennsvik comes to the front again,
// and takes the keys that the teacher types next.
TEST_F(CourseRestore, AClickOnQuovletWhileHennsvikRunsBringsHennsvikBack) {
    Classroom room(0);
    try {
        room.StartQuovletAndSignIn();
        // The settings back up the course that is open.
        room.OpenTheSampleCourse();
        room.TeacherUntil(Left, u"Screen state 3"_qs);
        OpenHennsvik(room);
        const QRect hennsvik = room.Desktop().ActiveWindowFrame();
        const QSize screen = room.Desktop().ScreenSize();
        // Beside it, on whichever side the screen leaves more room.
        const QPoint beside = hennsvik.left() > screen.width() - hennsvik.right()
                                  ? QPoint(hennsvik.left() / 2, hennsvik.center().y())
                                  : QPoint((hennsvik.right() + screen.width()) / 2, hennsvik.center().y());
        room.Desktop().Click(beside);
        room.Log().Await(u"The program waited for brought to the front again over"_qs);
        room.Desktop().AwaitInFront(kHennsvik);
        room.Snap(u"restore-hennsvik-again"_qs);
        // Hennsvik's own key works it, as the teacher sees it in front: its backup type comes up.
        room.Desktop().Press(u"alt+e"_qs);
        room.Desktop().AwaitWindow(u"Backup Type"_qs);
        room.Desktop().Press(u"Escape"_qs);
        room.Desktop().AwaitInFront(kHennsvik);
        room.Desktop().Press(u"Escape"_qs);
        room.Log().Await(u"Hennsvik "_qs);
        CloseTheSettings(room);
        ASSERT_EQ(room.Quit(), 0);
    } catch (...) {
        room.Snap(u"restore-failed-in-front"_qs);
        throw;
    }
}

}  // namespace
