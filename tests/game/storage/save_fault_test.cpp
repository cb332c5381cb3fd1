#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRegularExpression>

#include <atomic>
#include <csignal>
#include <random>
#include <thread>

#include "database/accounts.h"
#include "database/database_error.h"
#include "database/import_undo.h"
#include "database/rows/classroom_rows.h"
#include "database/table_files.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/each_failed_call.h"
#include "support/every_row.h"
#include "support/failing_files.h"
#include "support/program_output.h"
#include "support/project_folders.h"
#include "support/sample_games.h"
#include "support/test_installation.h"

// A save of an activity or a session writes rows to several tables. Every call of the file layer fails in turn, and
// the program is killed at calls spread over the save: each time, the course holds the whole save or none of it.

namespace {

using testing::AnyOf;
using testing::Eq;

const QDateTime kNow(QDate(2026, 3, 9), QTime(10, 45));

/// Small, as every run reads every table.
const char* const kSmallCourse = R"(tree: 1 Science
# 2 Matter
question: 101 Which is a compound?
- O<sub>2</sub>
* CO<sub>2</sub>
)";

class SaveFaultTest : public testing::Test {
protected:
    SaveFaultTest() {
        AddSampleClass(Course(), kDefaultUserId, 4);
        Course().CloseTables();
        CopyFolder(folder_, pristine_);
    }

    const OpenCourse& Course() const { return place_.Course(); }

    void ResetCourse() const {
        Course().CloseTables();
        DeleteFolderTree(folder_);
        CopyFolder(pristine_, folder_);
    }

    QStringList Rows() const {
        Course().CloseTables();
        return EveryRow(place_.Home(), folder_);
    }

    /// Keeps the course as it is now as the one that each run starts from.
    void StartFromHere() const {
        Course().CloseTables();
        DeleteFolderTree(pristine_);
        CopyFolder(folder_, pristine_);
    }

    /// Counts the runs that left neither what was there before nor the whole save.
    void Check(const QStringList& before, const QStringList& whole, bool succeeded) {
        const QStringList rows = Rows();
        EXPECT_THAT(rows, succeeded ? Eq(whole) : Eq(before));
        halfRows_ += rows != before && rows != whole;
        EXPECT_FALSE(PathExists(folder_ + u"/.import-undo/sealed"_qs));
    }

    void PrintHalfRows(const char* name) const {
        std::printf("%s: %d runs left half rows\n", name, halfRows_);
        std::fflush(stdout);
        EXPECT_EQ(halfRows_, 0);
    }

    TestInstallation place_{QString::fromUtf8(kSmallCourse)};
    const QString folder_ = place_.Course().Folder();
    const QString pristine_ = place_.ScratchPath(u"pristine"_qs);
    int halfRows_ = 0;
};

GameState PollOfFourStudents() {
    GameState game = SampleGame(ActivityKind::Poll, 4, 3);
    game.Session.Name = u"Period 3"_qs;
    return game;
}

TEST_F(SaveFaultTest, AnActivitySavedToTheCourseIsWholeOrNotThere) {
    const GameState game = SampleGame(ActivityKind::GradedBoard, 4, 3);
    const QStringList before = Rows();
    const auto save = [&] {
        std::ignore = SaveActivityToDatabase(Course(), game, kDefaultUserId,
                                             {.Name = u"Cells"_qs, .Shared = true, .PackageGuid = u"{7a-1}"_qs});
        // A table keeps the file layer that opened it, and its close writes too.
        Course().CloseTables();
    };
    save();
    const QStringList whole = Rows();
    ASSERT_NE(whole, before);
    FailEachCallInTurn(
        "activity saved to the course", [&] { ResetCourse(); }, save,
        [&](bool succeeded) { Check(before, whole, succeeded); });
    PrintHalfRows("activity saved to the course");
}

TEST_F(SaveFaultTest, ANewSessionIsWholeOrNotThereAndSavingAgainFinishesIt) {
    const QStringList before = Rows();
    GameState game = PollOfFourStudents();
    const auto save = [&] {
        EXPECT_TRUE(SaveSession(Course(), game, kDefaultUserId, kNow, {.Force = true}));
        Course().CloseTables();
    };
    save();
    const QStringList whole = Rows();
    ASSERT_GT(whole.filter(u"sesresults|"_qs).size(), 4);
    FailEachCallInTurn(
        "new session",
        [&] {
            ResetCourse();
            game = PollOfFourStudents();
        },
        save,
        [&](bool succeeded) {
            Check(before, whole, succeeded);
            if (!succeeded) {
                EXPECT_TRUE(game.Session.Id.IsBlank());
                save();
                EXPECT_EQ(Rows(), whole);
            }
        });
    PrintHalfRows("new session");
}

TEST_F(SaveFaultTest, ASessionSavedAgainHoldsOneSaveOrTheOther) {
    GameState game = PollOfFourStudents();
    PlayQuestion last = game.AsSequence()->Version(1).Entries.back();
    game.AsSequence()->Version(1).Entries.pop_back();
    ASSERT_TRUE(SaveSession(Course(), game, kDefaultUserId, kNow, {.Force = true}));
    StartFromHere();
    const QStringList before = Rows();
    game.AsSequence()->Version(1).Entries.push_back(last);
    game.AsSequence()->Version(1).Entries.front().Responses[0] = {2, 31};
    const GameState next = game;
    const auto save = [&] {
        EXPECT_TRUE(SaveSession(Course(), game, kDefaultUserId, kNow, {.Force = true}));
        Course().CloseTables();
    };
    save();
    const QStringList whole = Rows();
    ASSERT_NE(whole, before);
    FailEachCallInTurn(
        "session saved again",
        [&] {
            ResetCourse();
            game = next;
        },
        save, [&](bool succeeded) { Check(before, whole, succeeded); });
    PrintHalfRows("session saved again");
}

// A race's session stored at its end, each file call failed in turn: the results are whole or not there, a failure is
// told, and nothing that the save kept aside is left in the course, sealed or not.
TEST_F(SaveFaultTest, ARaceStoredAtItsEndIsWholeOrToldAndLeavesNothingKeptAside) {
    GameState race = SampleGame(ActivityKind::Race, 4, 3);
    race.Session.Name = u"Laps"_qs;
    ASSERT_EQ(race.Options.Mode(), GameMode::Recording);
    const QStringList before = Rows();
    GameState game = race;
    QString told;
    const auto save = [&] {
        try {
            EXPECT_TRUE(SaveSession(Course(), game, kDefaultUserId, kNow));
        } catch (const DatabaseError& error) {
            told = MessageOf(error);
            throw;
        }
        Course().CloseTables();
    };
    save();
    const QStringList whole = Rows();
    ASSERT_FALSE(whole.filter(u"sesresults|"_qs).isEmpty());
    ASSERT_FALSE(whole.filter(u"charattributes|"_qs).isEmpty());
    int leftovers = 0;
    FailEachCallInTurn(
        "race stored at its end",
        [&] {
            ResetCourse();
            game = race;
            told.clear();
        },
        save,
        [&](bool succeeded) {
            Check(before, whole, succeeded);
            EXPECT_THAT(told.toStdString(), testing::Not(testing::HasSubstr(".import-undo")))
                << "the save's own workings are not the teacher's";
            leftovers += PathExists(folder_ + u"/.import-undo"_qs);
            EXPECT_FALSE(PathExists(folder_ + u"/.import-undo"_qs)) << "kept aside and left behind";
        });
    std::printf("race stored at its end: %d runs left what was kept aside\n", leftovers);
    PrintHalfRows("race stored at its end");
}

// A save that finds what an earlier one could not put back, half a session, puts that back first and then saves.
TEST_F(SaveFaultTest, ASaveFirstPutsBackWhatAnEarlierOneLeftKept) {
    GameState game = PollOfFourStudents();
    ASSERT_TRUE(SaveSession(Course(), game, kDefaultUserId, kNow, {.Force = true}));
    const QStringList whole = Rows();
    ResetCourse();
    {
        ImportUndo undo(folder_);
        for (const QString& table : {u"sessions"_qs, u"sesquests"_qs})
            undo.KeepTable(TableFilePath(folder_, table));
        undo.Seal();
        Course().TableOf<SessionRow>().Append({.Id = SessionId(77), .Name = u"Half"_qs});
        Course().TableOf<SessionQuestionRow>().Append({.Id = SessionQuestionId(77), .Session = SessionId(77)});
        Course().CloseTables();
    }
    game = PollOfFourStudents();
    ASSERT_TRUE(SaveSession(Course(), game, kDefaultUserId, kNow, {.Force = true}));
    EXPECT_EQ(Rows(), whole);
    EXPECT_FALSE(PathExists(folder_ + u"/.import-undo"_qs));
}

/// Whether `work` ran to its end in a child process that dies at that call of the file layer; writes how many calls
/// it made when it did.
bool SurvivesDeathAtCall(int call, const std::function<void()>& work, int* calls = nullptr) {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        FailingFiles files;
        const ScopedFileLayer inPlace(files);
        if (call >= 0)
            files.DieAtCall(call);
        int status = 0;
        try {
            work();
        } catch (...) {
            status = 1;
        }
        const int made = files.Calls();
        std::ignore = write(channel[1], &made, sizeof made);
        _exit(status);
    }
    close(channel[1]);
    int made = 0;
    std::ignore = read(channel[0], &made, sizeof made);
    close(channel[0]);
    if (calls)
        *calls = made;
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGKILL) << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// The live rows of a table as a reader of our own making sees them, counted.
int OutsideRowCount(const QString& dataFile) {
    const QByteArray output =
        RawOutputOf(u"/usr/bin/python3"_qs, {TestSourcePath(u"platform/dbf/read_table.py"_qs), dataFile});
    return int(
        QString::fromLatin1(output).split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression(u"^[^*]"_qs)).size());
}

// The program is killed at every call that a save of a new session makes of the file layer. Reopened, the course
// holds the whole session or none of it, and a reader of the table files from elsewhere sees the same.
TEST_F(SaveFaultTest, ASessionStoreKilledAtAnyMomentIsWholeOrNone) {
    const QStringList before = Rows();
    const auto save = [&] {
        // As the program that died, with a course of its own open.
        const OpenCourse course(place_.Home(), Course().Record());
        GameState game = PollOfFourStudents();
        if (!SaveSession(course, game, kDefaultUserId, kNow, {.Force = true}))
            throw Failure(u"nothing saved"_qs);
        course.CloseTables();
    };
    int calls = 0;
    ASSERT_TRUE(SurvivesDeathAtCall(-1, save, &calls));
    const QStringList whole = Rows();
    const auto outside = [&] {
        return std::vector{OutsideRowCount(folder_ + u"/sessions.dbf"_qs),
                           OutsideRowCount(folder_ + u"/sesquests.dbf"_qs),
                           OutsideRowCount(folder_ + u"/sesresults.dbf"_qs)};
    };
    const std::vector<int> wholeOutside = outside();
    ASSERT_EQ(wholeOutside[0], 1);
    ResetCourse();
    const std::vector<int> noneOutside = outside();
    ASSERT_GT(calls, 20);
    int runs = 0;
    int deaths = 0;
    int saved = 0;
    int losses = 0;
    for (int call = 0; call < calls; ++call) {
        SCOPED_TRACE("killed at call " + std::to_string(call));
        ResetCourse();
        const bool survived = SurvivesDeathAtCall(call, save);
        ++runs;
        deaths += !survived;
        // Opening the course puts back what the save that died had kept.
        const OpenCourse reopened(place_.Home(), Course().Record());
        reopened.CloseTables();
        const QStringList rows = Rows();
        EXPECT_THAT(rows, AnyOf(Eq(before), Eq(whole)));
        halfRows_ += rows != before && rows != whole;
        saved += rows == whole;
        if (survived) {
            EXPECT_EQ(rows, whole);
            losses += rows != whole;
        }
        // Every fourth run, for the reader's start-up.
        if (call % 4 == 0) {
            EXPECT_THAT(outside(), AnyOf(Eq(noneOutside), Eq(wholeOutside)));
        }
    }
    std::printf(
        "session store killed at each of %d calls: %d runs, %d deaths, %d whole sessions, %d losses, %d half rows\n",
        calls, runs, deaths, saved, losses, halfRows_);
    std::fflush(stdout);
    EXPECT_EQ(halfRows_, 0);
    EXPECT_EQ(losses, 0);
    EXPECT_GT(deaths, calls / 2);
}

/// What the course holds of each session: its questions, its results and its running activity, counted.
struct SessionCounts {
    int Sessions = 0;
    std::map<int, std::array<int, 3>> Each;
};

SessionCounts CountSessions(const CourseDatabase& course) {
    SessionCounts counts;
    const Table<SessionResultRow> results = course.TableOf<SessionResultRow>();
    for (const SessionRow& session : course.TableOf<SessionRow>().Rows()) {
        ++counts.Sessions;
        std::array<int, 3>& each = counts.Each[session.Id.Number()];
        for (const SessionQuestionRow& place :
             course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session.Id)) {
            ++each[0];
            each[1] += results.Rows(SessionResultRow::BySessionQuestion, place.Id).Count();
        }
        each[2] = LoadSessionActivity(course, session.Id) ? 1 : 0;
    }
    return counts;
}

// A program saves one session after another until it is killed from outside at a random moment, again and again.
// Reopened, the course holds every session that it told as saved, each whole, and at most the one under way besides,
// also whole; a reader of the table files from elsewhere counts the same rows.
TEST_F(SaveFaultTest, SessionStoresKilledFromOutsideLeaveEverySessionWhole) {
    constexpr int kKills = 40;
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* saved = new (shared) std::atomic<int>(0);
    Course().CloseTables();
    std::array<int, 3> whole{};
    std::mt19937 random(42);
    int deaths = 0;
    for (int kill = 0; kill <= kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const OpenCourse course(place_.Home(), Course().Record());
            // The last run saves to the end, so that the count of one whole session is known.
            for (int round = 0; round < (kill == kKills ? 1 : 1000); ++round) {
                GameState game = PollOfFourStudents();
                if (!SaveSession(course, game, kDefaultUserId, kNow, {.Force = true}))
                    _exit(2);
                ++*saved;
            }
            course.CloseTables();
            _exit(0);
        }
        if (kill < kKills) {
            std::this_thread::sleep_for(std::chrono::microseconds(5000 + random() % 100000));
            ::kill(child, SIGKILL);
        }
        int status = -1;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        deaths += WIFSIGNALED(status);
    }
    const int told = *saved;
    munmap(shared, sizeof(std::atomic<int>));

    const OpenCourse reopened(place_.Home(), Course().Record());
    const SessionCounts counts = CountSessions(reopened);
    reopened.CloseTables();
    // Each run may have left the session that it was saving when it died, whole.
    EXPECT_GE(counts.Sessions, told);
    EXPECT_LE(counts.Sessions, told + kKills);
    whole = counts.Each.rbegin()->second;
    ASSERT_GT(whole[1], 0);
    int halfSessions = 0;
    for (const auto& [session, each] : counts.Each) {
        EXPECT_EQ(each, whole) << "session " << session;
        halfSessions += each != whole;
    }
    const std::vector<int> outside{OutsideRowCount(folder_ + u"/sessions.dbf"_qs),
                                   OutsideRowCount(folder_ + u"/sesquests.dbf"_qs),
                                   OutsideRowCount(folder_ + u"/sesresults.dbf"_qs)};
    EXPECT_EQ(outside, (std::vector{counts.Sessions, counts.Sessions * whole[0], counts.Sessions * whole[1]}));
    // Sessions are numbered one after the other, so a session told as saved and lost would leave fewer.
    const int losses = std::max(told - counts.Sessions, 0);
    std::printf(
        "session stores killed from outside: %d runs, %d deaths, %d sessions told as saved, %d found, %d losses, %d "
        "half sessions\n",
        kKills + 1, deaths, told, counts.Sessions, losses, halfSessions);
    std::fflush(stdout);
    EXPECT_EQ(halfSessions, 0);
}

}  // namespace
