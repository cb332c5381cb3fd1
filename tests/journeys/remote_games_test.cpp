#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/quick_test_set.h"
#include "database/rows/classroom_rows.h"
#include "game/library/quick_test_key.h"
#include "game/model/activity_kind.h"
#include "game/model/game_state.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"
#include "responders/key_codes.h"

// Games played on a projector from the teacher's wand alone, with one student's wand for each team, through the
// receiver, each alone and all of them in one lesson: from the activity selection to the main menu after the game,
// every press is given to a window that acts on it or refuses it with its reason, no lock is left, and every answer of
// every question is in the course's session.

namespace {

using enum ResponderKey;

constexpr QSize kProjector{1024, 768};
constexpr int kQuestions = int(std::size(kCellQuestions));

class RemoteGames : public testing::Test {
protected:
    explicit RemoteGames(int students = 2) : students_(students), room_(students, kProjector) {}

    /// From the activity selection, through the games' menu down its `tiles` to the game, the last of them, and its
    /// saved activity into the set-up.
    void OpenTheSavedGame(const QStringList& tiles) {
        room_.OpenTheGameMenu(tiles);
        room_.DownTheMenu(tiles.back(), {u"Random Selection"_qs, u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
    }

    /// From the activity selection, the saved race (of the "QylRace Challenge" tile) to its end and back to the main
    /// menu; `atTheKeyboardToo`, the teacher holding a remote of another number than 0, he tries the keyboard on the
    /// set-up's pages, which refuse it as keypad 0's, and goes on with his remote; he chooses from the statistics'
    /// menu, a window of his own, at the keyboard. `reviewTheFirstQuestion`, he looks at the first question again from
    /// the results before he leaves them.
    void PlayTheRace(bool atTheKeyboardToo = false, bool reviewTheFirstQuestion = false) {
        const auto goOn = [&](const QString& keys, ResponderKey key, const QString& effect) {
            if (atTheKeyboardToo)
                room_.KeysUntil(keys, u"it answers for nobody"_qs);
            room_.TeacherUntil(key, effect);
        };
        OpenTheSavedGame({u"QylRace Challenge"_qs});
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class, after the sample class
        goOn(u"Right"_qs, Right, u"Set-up page: More Options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Team Remotes"_qs);
        room_.Students({{1, Key1}, {2, Key2}});
        room_.Log().Await(u"Play: 2 signed in"_qs);
        room_.Snap(u"remote-race-team-remotes"_qs);
        goOn(u"Right"_qs, Right, u"Set-up page: Team Cars"_qs);
        room_.StudentsUntil({{1, Key3}}, u"(token 3)"_qs);
        room_.Snap(u"remote-race-cars"_qs);
        room_.StudentsUntil({{2, Key8}}, u"Screen state 7"_qs);
        for (int n = 1; n <= kQuestions; ++n) {
            if (n == 1)
                room_.Log().Await(u"Play: question 1"_qs);
            // The race's strip shows its cars locked.
            const int correct = room_.CorrectPlaceAtRest(n, /*answersLockShown=*/true);
            room_.Log().Await(u"Racing State = 1"_qs);
            room_.TeacherUntil(Right, u"Racing State = 3"_qs);
            room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);
            room_.Snap(u"remote-race-answered-%1"_qs.arg(n));
            room_.TeacherUntil(Right, u"Racing State = 5"_qs);
            room_.Snap(u"remote-race-answer-%1"_qs.arg(n));
            // The Right goes again only until the cars set off: one sent while they run and taken once the next
            // question is up would open its answering.
            if (n < kQuestions) {
                room_.TeacherUntil(Right, u"Race scene: <invoke name=\"qyl_startRace\""_qs);
                room_.Log().Await(u"Play: question %1"_qs.arg(n + 1));
            } else {
                room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
            }
        }
        room_.Snap(u"remote-race-finish"_qs);
        if (reviewTheFirstQuestion) {
            // Question Results from the statistics menu, its first question looked at again on the race's screen:
            // Clear ends that look and comes back to the results, and only the next Clear leaves them for the menu.
            room_.TeacherTo(Down, u"frmQMenu"_qs);
            room_.TeacherUntil(Enter, u"Results: %1 questions listed"_qs.arg(kQuestions));
            room_.TeacherUntil(Enter, u"Play: question 1"_qs);
            // The results close a moment after they open the question, and give the race back.
            room_.Log().Await(u"Gave back the clocks of frmRacingGame"_qs);
            room_.Snap(u"remote-race-review"_qs);
            room_.TeacherTo(Clear, u"frmRacingGame"_qs);
            room_.Log().Await(u"Results: %1 questions listed"_qs.arg(kQuestions));
            room_.TeacherTo(Clear, u"QuestionResults"_qs);
            EXPECT_EQ(room_.Log().Find(u"Message: Would you like to save this session"_qs, 1000), QString())
                << "the Clear that left the results ended the statistics";
        }
        // The statistics menu, from its first item round to its last, "Done"; then Yes to keeping the results the
        // end recorded, as the rest, from the wand.
        if (atTheKeyboardToo)
            room_.KeysUntil(u"Up"_qs, u"Acted Input: Wand = 0, Key = 372 (Up) by frmQMenu"_qs);
        else
            room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.Snap(u"remote-race-statistics"_qs);
        if (atTheKeyboardToo)
            room_.KeysUntil(u"Return"_qs, u"Message: Would you like to save this session and record its results"_qs);
        else
            room_.TeacherUntil(Enter, u"Message: Would you like to save this session and record its results"_qs);
        room_.Snap(u"remote-race-save-question"_qs);
        room_.TeacherUntil(Key1, u"Message: Activity saved!"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
    }

    /// From the activity selection, the saved tug of war to its winner and back to the main menu.
    /// A tug of war of one player a side to its winner: by Advance past its standings, or `endedAtTheStandings` by the
    /// teacher's End Game there, which asks whether to keep the game.
    void PlayTheTugOfWar(bool endedAtTheStandings = false) {
        OpenTheSavedGame({u"QylRace Challenge"_qs, u"Tug of War"_qs});
        room_.SetUpTheTugOfWarForTwo(u"remote-tug-sides"_qs);
        for (int n = 1; n <= kQuestions; ++n) {
            if (n == 1)
                room_.Log().Await(u"Play: question 1"_qs);
            const int correct = room_.CorrectPlaceAtRest(n);
            room_.Log().Await(u"Tug of war step = 0"_qs);
            room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
            room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);
            room_.Snap(u"remote-tug-answered-%1"_qs.arg(n));
            room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
            room_.TeacherUntil(Right, u"Tug of war step = 3"_qs);
            room_.Log().Await(u"Tug of war step = 4"_qs);
            room_.Snap(u"remote-tug-arena-%1"_qs.arg(n));
        }
        room_.TeacherUntil(Right, u"Message: Would you like to show the top players?"_qs);
        room_.TeacherUntil(Key1, u"Tug of war step = 5"_qs);  // Yes
        room_.Snap(u"remote-tug-standings"_qs);
        if (endedAtTheStandings) {
            room_.TeacherTo(Question, u"frmTugOfWar"_qs);
            room_.TeacherTo(Down, u"frmQMenu"_qs);  // the menu is up
            room_.Snap(u"remote-tug-standings-menu"_qs);
            room_.TeacherTo(Key9, u"frmQMenu"_qs);  // End Game: a finished game offers no late sign-in
            room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
            room_.Snap(u"remote-tug-standings-save"_qs);
            room_.TeacherTo(Key2, u"frmMsgBox"_qs);  // No
            room_.Log().Await(u"FINISHED SAVING SESSION"_qs);
        } else {
            room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
        }
        room_.Snap(u"remote-tug-winner"_qs);
        room_.TeacherTo(Up, u"frmQMenu"_qs);  // the statistics menu, round to "Done"
        room_.Snap(u"remote-tug-statistics"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
    }

    /// The session of the game just played, read back from the course. A lesson keeps a session of each game played;
    /// of two of one type, as a timeline test's and a quick test's, `later` takes the one stored second.
    GameState StoredSession(ActivityKind kind, int sessionsOfTheType = 1, bool later = false) {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
        std::erase_if(sessions, [kind](const SessionRow& row) { return row.Type != SessionTypeOf(kind); });
        std::ranges::sort(sessions, {}, [](const SessionRow& row) { return row.Id.Number(); });
        GameState stored(kind);
        if (int(sessions.size()) != sessionsOfTheType ||
            !ReadSession(course, (later ? sessions.back() : sessions.front()).Id, stored))
            ADD_FAILURE() << sessions.size() << " sessions, or the session could not be read";
        return stored;
    }

    /// Every question of the session just played stored with the first student's answer right and the second's wrong.
    void ExpectTheFirstRightAndTheSecondWrong(ActivityKind kind) {
        const GameState stored = StoredSession(kind);
        ASSERT_EQ(stored.AsSequence()->Versions.at(0).Entries.size(), size_t(kQuestions));
        for (int n = 1; n <= kQuestions; ++n) {
            const PlayQuestion& question = stored.AsSequence()->Versions[0].Entries[size_t(n - 1)];
            EXPECT_TRUE(IsCorrect(stored, n, question.ResponseOf(1).Answer)) << "question " << n;
            EXPECT_NE(question.ResponseOf(2).Answer, 0) << "question " << n;
            EXPECT_FALSE(IsCorrect(stored, n, question.ResponseOf(2).Answer)) << "question " << n;
        }
    }

    /// Whether the answer `answer` of keypad `keypad` to question `n` (from 1) of the stored game is the correct one.
    bool IsCorrect(const GameState& stored, int n, int answer) const {
        return answer == room_.CorrectPlaceOf(stored.AsSequence()->Versions.at(0).Entries.at(size_t(n - 1)));
    }

    /// From the activity selection, the saved graded wall played by teams of the class's wands to its end, and back
    /// to the main menu. Each student joins the team after his number's, round the three teams.
    void PlayTheBoard() {
        room_.OpenTheSavedGradedWall(/*fromTheRemote=*/true);
        room_.SetUpTheWallForTeams(RoundTheTeams(students_, kBoardTeams), students_);
        for (int question = 1; question <= kQuestions; ++question)
            room_.AnswerOnTheWall(
                question, students_, [question](int keypad) { return BoardAnswerOf(keypad, question); },
                u"remote-lesson-board"_qs);
        std::ignore = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Ended; });
        room_.Snap(u"remote-lesson-board-end"_qs);
        // The teacher's close key, and Yes to keeping the results the end recorded.
        room_.TeacherUntil(UpperLeft, u"Message: Would you like to save this session and record its results"_qs);
        room_.TeacherUntil(Key1, u"Message: Activity saved!"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
    }

    /// Every student's answer to every question of the wall, as he pressed it.
    void ExpectTheBoardAnswers() {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
        std::erase_if(sessions,
                      [](const SessionRow& row) { return row.Type != SessionTypeOf(ActivityKind::GradedBoard); });
        ASSERT_EQ(sessions.size(), 1u);
        GameState stored(ActivityKind::GradedBoard);
        ASSERT_TRUE(ReadSession(course, sessions[0].Id, stored));
        for (int question = 1; question <= kQuestions; ++question) {
            const PlayQuestion& asked = stored.AsBoard()->Columns[0].Slots.at(size_t(question - 1)).Question;
            EXPECT_EQ(asked.Id, QuestionId(kCellQuestions[question - 1]));
            for (int keypad = 1; keypad <= students_; ++keypad)
                EXPECT_EQ(asked.ResponseOf(keypad).Answer, BoardAnswerOf(keypad, question))
                    << keypad << " on " << question;
        }
    }

    static int BoardAnswerOf(int keypad, int question) { return (keypad + question) % 2 + 1; }

    /// From the activity selection, a paper test of one question made in the quick test window: the two questions
    /// it asks as it opens taken as they stand by the select key, the key's answer chosen by its digit, and Create
    /// Test reached by Down; kept in the course only, under `name`, the one thing typed, and on to its set-up.
    /// `keyboardLate`: the window manager, as on a busy machine, gives the window the keyboard only after the teacher
    /// has chosen the answer.
    void MakeAQuickTest(const QString& name, bool keyboardLate = false) {
        room_.OpenThePaperTestsMenu();
        room_.TeacherUntil(Enter, u"Activity menu: Hard Copy Testing Question Selection at Regular Hard-Copy Test"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Hard Copy Testing Question Selection at Vendrisk Test"_qs);
        room_.Teacher(Enter);
        room_.TeacherTo(Enter, u"frmInputBox"_qs);  // one version
        if (keyboardLate) {
            // The second question has the keyboard before the window manager stops.
            if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))
                throw std::runtime_error("the number of questions was never asked");
            room_.Desktop().PauseTheWindowManager();
        }
        room_.TeacherTo(Enter, u"frmInputBox"_qs);  // one question
        // From the count Down goes to its OK, the answer prefix, the question's type and its answer.
        for (int step = 0; step < 4; ++step)
            room_.TeacherTo(Down, u"frmQuickTest"_qs);
        room_.TeacherTo(Key2, u"frmQuickTest"_qs);
        if (keyboardLate) {
            room_.Desktop().ResumeTheWindowManager();
            room_.Desktop().AwaitWindow(u"Vendrisk Exam"_qs);
        }
        room_.Snap(u"remote-quick-test-key"_qs);
        room_.TeacherTo(Down, u"frmQuickTest"_qs);  // Print Answer Sheet
        room_.TeacherTo(Down, u"frmQuickTest"_qs);  // Create Test
        room_.TeacherTo(Enter, u"frmQuickTest"_qs);
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        room_.Snap(u"remote-quick-test-save"_qs);
        KeepInTheCourseFromTheRemote(name, /*asksToShare=*/true);
        room_.Log().Await(u"Message: Activity saved to database!"_qs);
        room_.TeacherTo(Enter, u"frmMsgBox"_qs);
        // Kept, the test goes on to its set-up.
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Snap(u"remote-quick-test-kept"_qs);
    }

    /// From the main menu, the quick test window of the sample course opened for a new key of `versions` versions
    /// and `questions` questions, the two counts typed at the keyboard.
    void OpenANewQuickTest(int versions, int questions) {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenThePaperTestsMenu();
        room_.TeacherUntil(Enter, u"Activity menu: Hard Copy Testing Question Selection at Regular Hard-Copy Test"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Hard Copy Testing Question Selection at Vendrisk Test"_qs);
        room_.Teacher(Enter);
        for (const int count : {versions, questions}) {
            if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))
                throw std::runtime_error("the count was never asked");
            room_.Desktop().Type(QString::number(count));
            room_.Desktop().Press(u"Return"_qs);
        }
        room_.Desktop().AwaitWindow(u"Vendrisk Exam"_qs);
    }

    /// From the activity selection, through the paper tests' menu into the quick test window, a test of two versions
    /// of three questions each, typed from the teacher's remote: version A's key A, D, B and version B's B, C, A. It
    /// ends on Create Test.
    void TypeAQuickTestOfTwoVersions() {
        OpenANewQuickTest(2, 3);
        // Version A: Down by OK, the prefix and the version to the first question's type and answer, then the
        // answers of the three questions.
        for (int step = 0; step < 5; ++step)
            room_.TeacherTo(Down, u"frmQuickTest"_qs);
        for (const ResponderKey answer : {Key1, Key4, Key2}) {
            if (answer != Key1)
                room_.TeacherTo(answer, u"frmQuickTest"_qs);
            room_.TeacherTo(Enter, u"frmQuickTest"_qs);  // on to the next question's type
            room_.TeacherTo(Down, u"frmQuickTest"_qs);
        }
        // From Create Test, where the last Down left it, up to the versions; version B, chosen by its digit, with a
        // key of its own.
        for (int step = 0; step < 8; ++step)
            room_.TeacherTo(Up, u"frmQuickTest"_qs);
        room_.TeacherTo(Key2, u"frmQuickTest"_qs);
        room_.TeacherTo(Down, u"frmQuickTest"_qs);
        room_.TeacherTo(Down, u"frmQuickTest"_qs);
        for (const ResponderKey answer : {Key2, Key3, Key1}) {
            if (answer != Key1)
                room_.TeacherTo(answer, u"frmQuickTest"_qs);
            room_.TeacherTo(Enter, u"frmQuickTest"_qs);
            room_.TeacherTo(Down, u"frmQuickTest"_qs);
        }
    }

    /// From Create Test, the test kept in the course under `name`, on to the set-up's first page.
    void CreateAndKeepTheQuickTest(const QString& name) {
        room_.TeacherTo(Enter, u"frmQuickTest"_qs);
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        KeepInTheCourseFromTheRemote(name, /*asksToShare=*/true);
        room_.Log().Await(u"Message: Activity saved to database!"_qs);
        room_.TeacherTo(Enter, u"frmMsgBox"_qs);
        room_.Log().Await(u"Set-up page: Options"_qs);
    }

    /// From the quick test window at Create Test: the test created and kept in the course under `name`, and given to
    /// the class, each student checking in with the version `versionOf` gives him and answering each question in
    /// turn with the keys of `answers`, one list a question, until every answer is kept.
    void GiveTheQuickTestOfTwoVersions(const QString& name, const std::function<int(int keypad)>& versionOf,
                                       const std::vector<std::vector<std::pair<int, ResponderKey>>>& answers) {
        CreateAndKeepTheQuickTest(name);
        room_.Teacher(Up);  // the class, after the sample class
        room_.CheckInAtTheRollCall(students_, {}, versionOf);
        for (size_t q = 0; q < answers.size(); ++q) {
            room_.Students(answers[q]);
            if (q + 1 < answers.size())
                room_.Students({{1, Right}, {2, Right}});
        }
        const size_t last = answers.size() - 1;
        std::ignore = room_.AwaitAtRest([&](const GameState& game) {
            for (int keypad = 1; keypad <= students_; ++keypad) {
                const std::vector<QuestionGroup>& versions = game.AsSequence()->Versions;
                const size_t version = size_t(versionOf(keypad) - 1);
                if (versions.size() <= version || versions[version].Entries.size() <= last ||
                    versions[version].Entries[last].ResponseOf(keypad).Answer == 0)
                    return false;
            }
            return true;
        });
    }

    /// The quick test's session: both versions, each of the stock questions of `keys` (offsets from the first), and
    /// every student's answers, as `answers` gave them, under the version `versionOf` gives him.
    void ExpectTheQuickTestsSession(const std::vector<std::vector<int>>& keys,
                                    const std::function<int(int keypad)>& versionOf,
                                    const std::vector<std::vector<std::pair<int, ResponderKey>>>& answers) {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        const int first = FindQuickTestSet(course).value();
        const GameState stored = StoredSession(ActivityKind::QuickTest);
        ASSERT_EQ(stored.AsSequence()->Versions.size(), keys.size()) << "every version is stored";
        for (int version = 1; version <= int(keys.size()); ++version) {
            const std::vector<PlayQuestion>& given = stored.AsSequence()->Versions[size_t(version - 1)].Entries;
            ASSERT_EQ(given.size(), answers.size()) << version;
            for (size_t q = 0; q < given.size(); ++q) {
                EXPECT_EQ(given[q].Id.Number() - first, keys[size_t(version - 1)][q]) << version << " " << q + 1;
                for (int keypad = 1; keypad <= students_; ++keypad) {
                    if (versionOf(keypad) == version) {
                        EXPECT_EQ(given[q].ResponseOf(keypad).Answer, KeyDigit(answers[q][0].second))
                            << keypad << " on " << q + 1;
                    }
                }
            }
        }
        for (int keypad = 1; keypad <= students_; ++keypad)
            EXPECT_EQ(stored.Slots[size_t(keypad - 1)].Version, versionOf(keypad)) << keypad;
    }

    /// In the save dialog, the file's box unticked by 1 and Next, the name typed, no comment, and not shared.
    void KeepInTheCourseFromTheRemote(const QString& name, bool asksToShare) {
        room_.TeacherTo(Key1, u"frmSaveActivity"_qs);
        room_.TeacherTo(Right, u"frmSaveActivity"_qs);
        room_.TypeTheName(name);
        room_.TeacherTo(Enter, u"frmInputBox"_qs);
        if (asksToShare) {
            room_.Log().Await(u"Message: Would you like to share this activity with other users?"_qs);
            room_.TeacherTo(Key2, u"frmMsgBox"_qs);  // No
        }
    }

    /// The test kept from the quick test window under `name`, its key's answers `answers` (from 0): by default one
    /// question, whose answer is the second.
    void ExpectTheQuickTest(const QString& name, const std::vector<int>& answers = {1}) {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::optional<GameState> kept;
        for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
            if (row.Name.trimmed() == name)
                kept = LoadSavedActivity(course, row.Id);
        ASSERT_TRUE(kept) << "the test was not kept";
        EXPECT_EQ(kept->Kind, ActivityKind::QuickTest);
        const std::vector<PlayQuestion>& entries = kept->AsSequence()->Versions.at(0).Entries;
        ASSERT_EQ(entries.size(), answers.size());
        for (size_t n = 0; n < answers.size(); ++n)
            EXPECT_EQ(EntryOfStockOffset(entries[n].Id.Number() - FindQuickTestSet(course).value()).Answer, answers[n])
                << "question " << n + 1;
    }

    /// From the set-up's first page, the class's roll call and the test of one question answered by each, ended from
    /// its menu with a look at its results, and back to the main menu.
    void GiveTheQuickTest() {
        room_.Teacher(Up);  // the class, after the sample class
        room_.CheckInAtTheRollCall(students_);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= students_; ++keypad)
            answers.emplace_back(keypad, AnswerKey(keypad % 2 + 1));
        room_.Students(answers);
        std::ignore = room_.AwaitAtRest([this](const GameState& game) {
            const PlayQuestion& only = game.AsSequence()->Versions[0].Entries.at(0);
            for (int keypad = 1; keypad <= students_; ++keypad)
                if (only.ResponseOf(keypad).Answer == 0)
                    return false;
            return true;
        });
        room_.Snap(u"remote-quick-test-answered"_qs);
        EndTheTestFromItsMenu();
    }

    /// The quick test's session, stored after the timeline test's, holds each student's answer as he pressed it.
    void ExpectTheQuickTestAnswers() {
        const GameState stored = StoredSession(ActivityKind::QuickTest, /*sessionsOfTheType=*/2, /*later=*/true);
        const std::vector<PlayQuestion>& given = stored.AsSequence()->Versions.at(0).Entries;
        ASSERT_EQ(given.size(), 1u);
        for (int keypad = 1; keypad <= students_; ++keypad)
            EXPECT_EQ(given[0].ResponseOf(keypad).Answer, keypad % 2 + 1) << keypad;
    }

    /// From a test in play, End Test from its menu, Yes to its results, and Exit from the menu again.
    void EndTheTestFromItsMenu() {
        room_.Teacher(Question);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room_.Teacher(Key1);  // Yes
        room_.Log().Await(u"FINISHED SAVING SESSION"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Exit
        room_.Log().Await(u"Message: Are you sure you want to exit?"_qs);
        room_.TeacherUntil(Key1, u"Screen state 3"_qs);  // Yes
    }

    /// From the activity selection, a new poll of the first two questions the chooser shows, added by the remote's
    /// select key; the class answers the first, and the teacher closes the poll and keeps it to go on with, in the
    /// course only, under `name`.
    void MakeAPollAndKeepItMidway(const QString& name) {
        room_.OpenThePollingMenu();
        room_.Teacher(Enter);
        room_.Desktop().AwaitWindow(u"Quovlet! Question Selection"_qs);
        room_.Snap(u"remote-poll-chooser"_qs);
        room_.TeacherTo(LowerRight, u"frmSelect"_qs);  // the remote's navigation on
        room_.TeacherTo(UpperLeft, u"frmSelect"_qs);   // the first topic
        room_.Snap(u"remote-poll-chooser-topic"_qs);
        room_.TeacherTo(Enter, u"frmSelect"_qs);
        room_.TeacherTo(Right, u"frmSelect"_qs);
        room_.TeacherTo(Enter, u"frmSelect"_qs);
        room_.Snap(u"remote-poll-chooser-chosen"_qs);
        room_.TeacherTo(LowerRight, u"frmSelect"_qs);  // and off again, where Right is Next
        room_.TeacherUntil(Right, u"Screen state 6"_qs);
        SignInForThePoll();
        AskAPollQuestion(1);
        room_.TeacherTo(UpperLeft, u"frmActivityBar"_qs);
        room_.Log().Await(u"Message: Are you sure you want to exit the activity?"_qs);
        room_.TeacherUntil(Key1, u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.Snap(u"remote-poll-keep"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        KeepInTheCourseFromTheRemote(name, /*asksToShare=*/false);
        room_.Log().Await(u"Message: Activity saved"_qs);
        room_.Snap(u"remote-poll-kept"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
    }

    /// From the set-up's first page of a poll, the class checked in and the poll begun.
    void SignInForThePoll() {
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class, after the sample class
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.CheckInAtTheRollCall(students_);
    }

    /// The teacher opens answering from the bar, the class answers, and the teacher closes answering.
    void AskAPollQuestion(int question) {
        std::ignore =
            room_.AwaitAtRest([question](const GameState& game) { return game.AsSequence()->Current == question; });
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= students_; ++keypad)
            answers.emplace_back(keypad, AnswerKey(BoardAnswerOf(keypad, question)));
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);
        // Answers that come before answering opens are refused: the class presses again until each is kept.
        room_.StudentsUntil(answers, u"Play: answers "_qs + AnswersAsLogged(question));
        room_.Snap(u"remote-poll-answered-%1"_qs.arg(question));
        room_.TeacherTo(Key2, u"frmActivityBar"_qs);  // answering closes
    }

    /// From the activity selection, the kept poll from Open a Saved Poll, given to its end and recorded.
    void GiveTheKeptPoll() {
        room_.OpenThePollingMenu();
        room_.DownTheMenu(u"Polling Options"_qs, {u"Open a Saved Poll"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        // Kept in play, it goes on with the class it was given to, at the question it was left on and with the
        // answers given to it then. The teacher opens and closes answering once more, with no press from the class,
        // so that what the session holds of that question came through the save.
        room_.Log().Await(u"Screen state 7"_qs);
        room_.Log().Await(u"Play: answers "_qs + AnswersAsLogged(1));
        room_.Snap(u"remote-poll-opened-again"_qs);
        std::ignore = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; });
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);
        room_.TeacherUntil(Key2, u"FINISHED SAVING SESSION"_qs);  // answering closes, and what was given is kept
        for (int question = 2; question <= kPollQuestions; ++question) {
            room_.TeacherUntil(Key1, u"Play: question %1"_qs.arg(question));
            AskAPollQuestion(question);
        }
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        room_.Log().Await(u"Poll statistics menu"_qs);
        room_.Snap(u"remote-poll-end"_qs);
        room_.LeaveThePollFromTheRemote();
    }

    /// "1:1 2:2", the class's answers to `question` as the log lists them.
    QString AnswersAsLogged(int question) const {
        QStringList answers;
        for (int keypad = 1; keypad <= students_; ++keypad)
            answers << u"%1:%2"_qs.arg(keypad).arg(BoardAnswerOf(keypad, question));
        return answers.join(u' ');
    }

    /// The poll's session holds both its questions with every student's answer.
    void ExpectThePollAnswers() {
        const GameState stored = StoredSession(ActivityKind::Poll);
        const std::vector<PlayQuestion>& asked = stored.AsSequence()->Versions.at(0).Entries;
        ASSERT_EQ(asked.size(), size_t(kPollQuestions));
        for (int question = 1; question <= kPollQuestions; ++question)
            for (int keypad = 1; keypad <= students_; ++keypad)
                EXPECT_EQ(asked[size_t(question - 1)].ResponseOf(keypad).Answer, BoardAnswerOf(keypad, question))
                    << keypad << " on " << question;
    }

    static constexpr int kBoardTeams = 3;
    static constexpr int kPollQuestions = 2;
    int students_;
    Classroom room_;
};

// Two cars, one driver each: the first answers every question right, the second wrong.
TEST_F(RemoteGames, ARaceToTheFinish) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheRace();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-race-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "race");
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Race);
}

// The finished race's first question looked at again from Question Results, from the wand alone: each Clear closes one
// window, the look and then the results, and the statistics menu goes on to its end as ever.
TEST_F(RemoteGames, AFinishedRacesQuestionIsLookedAtAgainAndEachClearClosesOneWindow) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheRace(false, true);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-race-review-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "race");
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Race);
}

// With the teacher's remote set to 7 the keyboard is keypad 0's, no one's on the set-up's pages, which say so, while
// his remote goes on; the statistics' menu is his own window, and its keys are his whatever his remote's number.
TEST_F(RemoteGames, ARaceWhoseTeacherHoldsRemoteSevenTriesTheKeyboardInItsSetUp) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    room_.HoldTheTeachersRemote(7);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheRace(/*atTheKeyboardToo=*/true);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-seven-race-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "race");
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Race);
}

// Ended from the teacher's menu while its standings show, the game goes on to its winner: the top players are asked
// for once, and the session keeps every question as Advance would have.
TEST_F(RemoteGames, ATugOfWarEndedAtItsStandingsGoesOnToItsWinner) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheTugOfWar(/*endedAtTheStandings=*/true);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-tug-ended-at-standings-failed"_qs);
        throw;
    }
    EXPECT_EQ(room_.Log().All().count(u"Would you like to show the top players?"_qs), 1);
    ExpectEveryPressAccountedFor(room_.Log().All(), "tug of war");
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Tug);
}

// One player a side: the left answers every question right, the right wrong; then the standings and the winner.
TEST_F(RemoteGames, ATugOfWarToTheWinner) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheTugOfWar();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-tug-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "tug of war");
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Tug);
}

// The teacher closes a tug of war from his remote at its first Get Set, every answer on screen, and is asked whether to
// keep it. The match stands under the question: its steps go no further, and a student's answer through the box is
// refused with why rather than opening the answering. His No ends a game in which nothing was asked: no winner is
// named, no session is recorded, and the program goes back to the main menu by itself.
TEST_F(RemoteGames, ATugOfWarClosedAtItsFirstGetSetStandsUnderTheQuestionAndNamesNoWinner) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedGame({u"QylRace Challenge"_qs, u"Tug of War"_qs});
        room_.SetUpTheTugOfWarForTwo();
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = room_.CorrectPlaceAtRest(1);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.TeacherTo(Right, u"frmTugOfWar"_qs);  // the answers shown: Get Set
        room_.TeacherUntil(UpperLeft, u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.Students({{1, AnswerKey(correct)}});
        room_.Log().Await(u"a window of the teacher's stands over the game"_qs);
        EXPECT_EQ(room_.Log().Find(u"Tug of war step = "_qs, 3000), QString()) << "the match went on under the box";
        room_.Snap(u"remote-tug-closed-at-get-set"_qs);
        room_.TeacherUntil(Key2, u"Message answered: 2"_qs);  // No
        const QString end = room_.Log().Await(u"Tug of war: the end names "_qs);
        EXPECT_THAT(end.toStdString(), testing::HasSubstr("no winner, nothing asked, points 0-0"));
        room_.Snap(u"remote-tug-closed-no-winner"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-tug-closed-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "tug of war");
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    EXPECT_TRUE(std::ranges::none_of(course.TableOf<SessionRow>().Rows().ToVector(), [](const SessionRow& row) {
        return row.Type == SessionTypeOf(ActivityKind::Tug);
    })) << "a session of nothing was recorded";
}

// A poll closed mid-question and kept to resume later: the answers that the class gives beneath the question whether
// to leave, the question whether to keep it and the save dialog are the poll's, and kept with it.
class RemoteKeptPoll : public RemoteGames {
protected:
    RemoteKeptPoll() : RemoteGames(4) {}
};

TEST_F(RemoteKeptPoll, TheAnswersGivenUnderTheQuestionsOnClosingAreKeptWithThePoll) {
    SaveCellsSequence(room_.Home(), ActivityKind::Poll, u"Cells poll"_qs);
    const auto answer = [this](int keypad) {
        room_.StudentsUntil({{keypad, AnswerKey(BoardAnswerOf(keypad, 1))}}, u"Play: %1 answered"_qs.arg(keypad));
    };
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenThePollingMenu();
        room_.DownTheMenu(u"Polling Options"_qs, {u"Open a Saved Poll"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        SignInForThePoll();
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens
        answer(1);
        room_.TeacherTo(UpperLeft, u"frmActivityBar"_qs);
        room_.Log().Await(u"Message: Are you sure you want to exit the activity?"_qs);
        answer(2);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.Snap(u"remote-poll-keep-mid-question"_qs);
        answer(3);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        room_.Snap(u"remote-poll-keep-dialog-mid-question"_qs);
        answer(4);
        KeepInTheCourseFromTheRemote(u"Cells poll, second period"_qs, /*asksToShare=*/false);
        room_.Log().Await(u"Message: Activity saved"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-poll-keep-mid-question-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "poll");
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    std::optional<GameState> kept;
    for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
        if (row.Name.trimmed() == u"Cells poll, second period"_qs)
            kept = LoadSavedActivity(course, row.Id);
    ASSERT_TRUE(kept) << "the poll was not kept";
    for (int keypad = 1; keypad <= 4; ++keypad)
        EXPECT_EQ(kept->AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(keypad).Answer, BoardAnswerOf(keypad, 1))
            << keypad;
}

// The question's window stands beside the bar for the class. Under the teacher's menu its corner buttons decide
// nothing: the restore button shrank the question into a corner beneath the menu, and the close button put it away
// from the class. Each click is refused and logged, and the question stands as it stood.
TEST_F(RemoteKeptPoll, TheQuestionsWindowClickedUnderTheTeachersMenuStaysAsItIs) {
    SaveCellsSequence(room_.Home(), ActivityKind::Poll, u"Cells poll"_qs);
    // The question window's restore and close buttons, at the top right of a screen of 1024x768.
    constexpr QPoint kRestore{968, 16};
    constexpr QPoint kClose{1001, 16};
    const QString refused = u"Refused Input: a click on %1 by QuestionViewer, frmQMenu stands over it"_qs;
    std::optional<QRect> before;
    std::optional<QRect> after;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenThePollingMenu();
        room_.DownTheMenu(u"Polling Options"_qs, {u"Open a Saved Poll"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        SignInForThePoll();
        room_.Desktop().AwaitShown(u"Quovlet! "_qs);
        before = room_.Desktop().FrameIfShown(u"Quovlet! "_qs);
        ASSERT_TRUE(before.has_value()) << "the question shows";
        room_.TeacherTo(Question, u"frmActivityBar"_qs);  // the question menu
        room_.Log().Await(u"opened frmQMenu"_qs);
        room_.Log().Skip();
        room_.Desktop().Click(kRestore);
        room_.Log().Await(refused.arg(u"btnMaximise"_qs));
        room_.Desktop().Click(kClose);
        room_.Log().Await(refused.arg(u"btnClose"_qs));
        after = room_.Desktop().FrameIfShown(u"Quovlet! "_qs);
        room_.Snap(u"remote-poll-question-clicked-under-the-menu"_qs);
        room_.TeacherTo(Question, u"frmQMenu"_qs);    // Cancel
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens
        room_.StudentsUntil({{1, Key1}}, u"Play: 1 answered"_qs);
    } catch (...) {
        room_.Snap(u"remote-poll-question-clicked-under-the-menu-failed"_qs);
        throw;
    }
    EXPECT_EQ(after, before) << "the question is put away or moved beneath the menu";
    ExpectEveryPressAccountedFor(room_.Log().All(), "poll");
}

// The save dialog that keeps the poll stands over the page behind the bar, not over the bar, which is a window of its
// own: the bar's buttons, clicked beneath it, decide nothing. Its Stop closed answering beneath the dialog, and the
// class's answers after it were refused; its menu button opened the question menu over the dialog. The poll is kept
// with the answer given after the clicks.
TEST_F(RemoteKeptPoll, TheBarsButtonsClickedUnderTheSaveDialogDecideNothing) {
    SaveCellsSequence(room_.Home(), ActivityKind::Poll, u"Cells poll"_qs);
    // The bar's Stop and its menu button, on a screen of 1024x768.
    constexpr QPoint kStop{222, 640};
    constexpr QPoint kMenu{940, 640};
    constexpr QPoint kSaveToFile{330, 237};
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenThePollingMenu();
        room_.DownTheMenu(u"Polling Options"_qs, {u"Open a Saved Poll"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        SignInForThePoll();
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens
        room_.StudentsUntil({{1, Key1}}, u"Play: 1 answered"_qs);
        room_.TeacherTo(UpperLeft, u"frmActivityBar"_qs);
        room_.Log().Await(u"Message: Are you sure you want to exit the activity?"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        room_.Log().Skip();
        room_.Desktop().Click(kStop);
        room_.Desktop().Click(kMenu);
        // The dialog's own box to keep the poll in a file, clicked after them and so taken after them: once it is
        // logged, the clicks on the bar have been taken or kept off.
        room_.Desktop().Click(kSaveToFile);
        const QString taken = room_.Log().FindAny({u"by frmSaveActivity"_qs, u"opened frmQMenu"_qs}, 30'000);
        ASSERT_THAT(taken.toStdString(), testing::HasSubstr("a click on chkFile"))
            << "the bar's menu opened over the save dialog";
        room_.Snap(u"remote-poll-clicked-under-the-save-dialog"_qs);
        room_.StudentsUntil({{2, Key2}}, u"Play: 2 answered"_qs);
        room_.TeacherTo(Right, u"frmSaveActivity"_qs);
        room_.TypeTheName(u"Cells poll, second period"_qs);
        room_.TeacherTo(Enter, u"frmInputBox"_qs);
        room_.Log().Await(u"Message: Activity saved"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-poll-clicked-under-the-save-dialog-failed"_qs);
        throw;
    }
    const QString log = room_.Log().All();
    const QString underTheDialog = log.mid(log.indexOf(u"Message: Would you like to save the game to resume"_qs));
    EXPECT_FALSE(underTheDialog.contains(u"(a click on btnMain)"_qs)) << "the bar's Stop acted beneath the save dialog";
    EXPECT_FALSE(underTheDialog.contains(u"opened frmQMenu"_qs)) << "the bar's menu opened over the save dialog";
    ExpectEveryPressAccountedFor(log, "poll");
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    std::optional<GameState> kept;
    for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
        if (row.Name.trimmed() == u"Cells poll, second period"_qs)
            kept = LoadSavedActivity(course, row.Id);
    ASSERT_TRUE(kept) << "the poll was not kept";
    EXPECT_EQ(kept->AsSequence()->Versions.at(0).Entries.at(0).ResponseOf(2).Answer, 2);
}

// Mid-question the teacher presses Save and Quit, and cancels it: the answer that a player gives beneath the question
// is the match's, the match goes on where it stood, and the other player's answer after it is taken too.
TEST_F(RemoteGames, ATugOfWarsAnswerGivenUnderItsSaveQuestionCountsOnceItIsCancelled) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    std::optional<GameState> kept;
    int correct = 0;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedGame({u"QylRace Challenge"_qs, u"Tug of War"_qs});
        room_.SetUpTheTugOfWarForTwo();
        room_.Log().Await(u"Play: question 1"_qs);
        correct = room_.CorrectPlaceAtRest(1);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.TeacherUntil(UpperLeft, u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
        room_.Snap(u"remote-tug-answered-under-the-save-question"_qs);
        room_.TeacherTo(Key3, u"frmMsgBox"_qs);  // Cancel
        room_.Log().Await(u"Message answered"_qs);
        room_.StudentsUntil({{2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
        room_.Snap(u"remote-tug-after-the-cancelled-save-question"_qs);
        kept = room_.AwaitKeptGame([](const GameState& game) {
            const PlayQuestion& first = game.AsSequence()->Versions[0].Entries[0];
            return first.ResponseOf(1).Answer != 0 && first.ResponseOf(2).Answer != 0;
        });
    } catch (...) {
        room_.Snap(u"remote-tug-save-question-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    const PlayQuestion& first = kept->AsSequence()->Versions[0].Entries[0];
    EXPECT_EQ(first.ResponseOf(1).Answer, correct) << "the answer given under the save question";
    EXPECT_EQ(first.ResponseOf(2).Answer, correct % 2 + 1);
}

// Three students work through the test at their own pace, each answering and stepping on with his own keys; the
// teacher ends it, looks at the results and leaves.
class RemoteTimeline : public RemoteGames {
protected:
    /// Three begin the test; the fourth of the class comes late.
    static constexpr int kStudents = 4;
    RemoteTimeline() : RemoteGames(kStudents) {}

    /// From the activity selection, the saved timeline test played by the class, a late student signed in from its
    /// menu, ended with its results, and back to the main menu.
    void PlayTheTimelineTest() {
        room_.OpenThePaperTestsMenu();
        room_.DownTheMenu(u"Hard Copy Testing"_qs, {u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);                          // the class, after the sample class
        room_.CheckInAtTheRollCall(kStudents - 1);  // all but the late one
        room_.Log().Await(u"Initialized student: 000100%1"_qs.arg(kStudents - 1));
        room_.Snap(u"remote-timeline-board"_qs);
        // Each student answers and steps on; at the last question he steps back, so that the log shows the last
        // answer taken.
        for (int question = 1; question <= kQuestions; ++question) {
            const int next = question < kQuestions ? question + 1 : question - 1;
            for (int keypad = 1; keypad < kStudents; ++keypad) {
                room_.StudentsUntil(
                    {{keypad, AnswerKey(AnswerOf(keypad, question))}, {keypad, question < kQuestions ? Right : Left}},
                    u"Play: student %1 on question %2"_qs.arg(keypad).arg(next));
            }
        }
        // Their own keys besides: the first goes back to question 2 by its number, clears his answer there and gives
        // the other, the second flags the question he is on.
        room_.StudentsUntil({{1, LowerRight}, {1, Key2}, {1, Enter}}, u"Play: student 1 on question 2"_qs);
        room_.Students({{1, Clear}});
        room_.Students({{1, AnswerKey(kChangedAnswer)}});
        room_.Students({{2, UpperLeft}});
        std::ignore = room_.AwaitKeptGame([](const GameState& game) {
            const std::vector<bool>& flags = std::get<TimelinePlay>(game.Play).Students[1].Flags;
            return flags.size() >= size_t(kQuestions - 1) && flags[kQuestions - 2] &&
                   game.AsSequence()->Versions[0].Entries[1].ResponseOf(1).Answer == kChangedAnswer;
        });
        room_.Snap(u"remote-timeline-answered"_qs);
        // The late one is signed in from the test's menu, and answers every question too.
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);  // Late Student Sign-in
        room_.Log().Await(u"Screen state 6"_qs);
        room_.Snap(u"remote-timeline-late-sign-in"_qs);
        room_.StudentsUntil({{kStudents, Key1}}, u"Play: %1 signed in"_qs.arg(kStudents));
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        room_.Log().Await(u"Initialized student: 000100%1"_qs.arg(kStudents));
        for (int question = 1; question <= kQuestions; ++question) {
            const int next = question < kQuestions ? question + 1 : question - 1;
            room_.StudentsUntil({{kStudents, AnswerKey(AnswerOf(kStudents, question))},
                                 {kStudents, question < kQuestions ? Right : Left}},
                                u"Play: student %1 on question %2"_qs.arg(kStudents).arg(next));
        }
        // The menu that signed him in holds nothing once it has closed: the clocks run and every answer counts.
        std::ignore = room_.AwaitAtRest([](const GameState& game) {
            return game.AsSequence()->Versions[0].Entries.back().ResponseOf(kStudents).Answer != 0;
        });
        room_.Snap(u"remote-timeline-all-answered"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room_.Snap(u"remote-timeline-end-question"_qs);
        room_.Teacher(Key1);  // Yes
        room_.Log().Await(u"FINISHED SAVING SESSION"_qs);
        room_.Snap(u"remote-timeline-question-statistics"_qs);
        room_.Teacher(Right);
        room_.Snap(u"remote-timeline-student-statistics"_qs);
        // The grade chart from the menu, closed by the teacher's next key, which goes back to the question statistics.
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Grade Distribution"_qs, 30'000))
            throw std::runtime_error("the grade chart did not open");
        room_.Snap(u"remote-timeline-grade-distribution"_qs);
        room_.Teacher(Enter);
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Exit
        room_.Log().Await(u"Message: Are you sure you want to exit?"_qs);
        room_.TeacherUntil(Key1, u"Screen state 3"_qs);  // Yes
    }

    /// The timeline test's session holds every student's answer to every question, the first student's changed one
    /// among them.
    void ExpectTheTimelineAnswers(int sessionsOfTheType = 1) {
        const GameState stored = StoredSession(ActivityKind::Timeline, sessionsOfTheType);
        const std::vector<PlayQuestion>& given = stored.AsSequence()->Versions.at(0).Entries;
        ASSERT_EQ(given.size(), size_t(kQuestions));
        for (int question = 1; question <= kQuestions; ++question) {
            for (int keypad = 1; keypad <= kStudents; ++keypad) {
                const int wanted = keypad == 1 && question == 2 ? kChangedAnswer : AnswerOf(keypad, question);
                EXPECT_EQ(given[size_t(question - 1)].ResponseOf(keypad).Answer, wanted)
                    << keypad << " on " << question;
            }
        }
    }

    static int AnswerOf(int keypad, int question) { return (keypad + question) % 2 + 1; }
    /// The first student's answer to question 2 once he has gone back and changed it: his first was 2.
    static constexpr int kChangedAnswer = 1;
};

TEST_F(RemoteTimeline, ATimelineTestToItsResults) {
    SaveCellsSequence(room_.Home(), ActivityKind::Timeline, u"Cells test"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheTimelineTest();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-timeline-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "timeline test");
    ExpectTheTimelineAnswers();
}

// The receiver pulled out while the class works through the test: each student stays where he stood with his answers,
// the teacher's menu opens and closes at the keyboard meanwhile, and once the receiver is back every student goes on
// from there and the session keeps every answer given before and after.
TEST_F(RemoteTimeline, AReceiverUnpluggedMidQuestionLeavesEachStudentWhereHeStood) {
    SaveCellsSequence(room_.Home(), ActivityKind::Timeline, u"Cells test"_qs);
    constexpr int kPresent = kStudents - 1;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenThePaperTestsMenu();
        room_.DownTheMenu(u"Hard Copy Testing"_qs, {u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);
        room_.CheckInAtTheRollCall(kPresent);
        room_.Log().Await(u"Initialized student: 000100%1"_qs.arg(kPresent));
        for (int keypad = 1; keypad <= kPresent; ++keypad)
            room_.StudentsUntil({{keypad, AnswerKey(AnswerOf(keypad, 1))}, {keypad, Right}},
                                u"Play: student %1 on question 2"_qs.arg(keypad));
        room_.Students({{1, AnswerKey(AnswerOf(1, 2))}});
        room_.UnplugTheReceiver();
        room_.Log().Await(u"Told the teacher: The receiver was unplugged"_qs);
        room_.Log().Await(u"Held the clocks of frmTimelineTest: the class's responders lost"_qs);
        room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.Snap(u"remote-timeline-receiver-out-menu"_qs);
        room_.Desktop().Press(u"Escape"_qs);
        room_.Log().Await(u"Gave back the clocks of frmTimelineTest: a window of the teacher's"_qs);
        room_.Snap(u"remote-timeline-receiver-out"_qs);
        room_.PlugTheReceiverIn();
        room_.Log().Await(u"Gave back the clocks of frmTimelineTest: the class's responders lost"_qs);
        room_.StudentsUntil({{1, Right}}, u"Play: student 1 on question 3"_qs);
        for (int keypad = 2; keypad <= kPresent; ++keypad)
            room_.StudentsUntil({{keypad, AnswerKey(AnswerOf(keypad, 2))}, {keypad, Right}},
                                u"Play: student %1 on question 3"_qs.arg(keypad));
        room_.Snap(u"remote-timeline-receiver-back"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room_.Teacher(Key2);  // No
        room_.Log().Await(u"FINISHED SAVING SESSION"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-timeline-receiver-failed"_qs);
        throw;
    }
    const GameState stored = StoredSession(ActivityKind::Timeline);
    const std::vector<PlayQuestion>& given = stored.AsSequence()->Versions.at(0).Entries;
    ASSERT_GE(given.size(), 2U);
    for (int question = 1; question <= 2; ++question)
        for (int keypad = 1; keypad <= kPresent; ++keypad)
            EXPECT_EQ(given[size_t(question - 1)].ResponseOf(keypad).Answer, AnswerOf(keypad, question))
                << keypad << " on " << question;
}

// Mid-test the teacher opens each of his windows over the board from his remote alone: his menu and End Test's question
// whether to show the results, which he cancels. The class works on beneath each: every answer and step is the test's,
// and the session keeps them.
TEST_F(RemoteTimeline, TheClassWorksOnUnderEachOfTheTeachersWindows) {
    SaveCellsSequence(room_.Home(), ActivityKind::Timeline, u"Cells test"_qs);
    constexpr int kPresent = kStudents - 1;
    const auto answerAndStep = [this](int keypad, int question) {
        room_.StudentsUntil({{keypad, AnswerKey(AnswerOf(keypad, question))}, {keypad, Right}},
                            u"Play: student %1 on question %2"_qs.arg(keypad).arg(question + 1));
    };
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenThePaperTestsMenu();
        room_.DownTheMenu(u"Hard Copy Testing"_qs, {u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);
        room_.CheckInAtTheRollCall(kPresent);
        room_.Log().Await(u"Initialized student: 000100%1"_qs.arg(kPresent));
        answerAndStep(1, 1);
        // Under the menu.
        room_.TeacherTo(Question, u"frmTimelineTest"_qs);
        room_.Log().Await(u"Held the clocks of frmTimelineTest: a window of the teacher's"_qs);
        room_.Snap(u"remote-timeline-mid-menu"_qs);
        answerAndStep(2, 1);
        room_.TeacherTo(Question, u"frmQMenu"_qs);  // Cancel
        room_.Log().Await(u"Gave back the clocks of frmTimelineTest: a window of the teacher's"_qs);
        answerAndStep(3, 1);
        // Under End Test's question, cancelled.
        room_.TeacherTo(Question, u"frmTimelineTest"_qs);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room_.Snap(u"remote-timeline-mid-end-question"_qs);
        answerAndStep(1, 2);
        room_.TeacherTo(Key3, u"frmMsgBox"_qs);  // Cancel
        room_.Log().Await(u"Gave back the clocks of frmTimelineTest: a window of the teacher's"_qs);
        room_.Snap(u"remote-timeline-mid-end-cancelled"_qs);
        answerAndStep(2, 2);
        room_.TeacherTo(Question, u"frmTimelineTest"_qs);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room_.Teacher(Key2);  // No
        room_.Log().Await(u"FINISHED SAVING SESSION"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-timeline-mid-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "timeline test");
    const GameState stored = StoredSession(ActivityKind::Timeline);
    const std::vector<PlayQuestion>& given = stored.AsSequence()->Versions.at(0).Entries;
    ASSERT_GE(given.size(), 2U);
    for (int keypad = 1; keypad <= kPresent; ++keypad)
        EXPECT_EQ(given[0].ResponseOf(keypad).Answer, AnswerOf(keypad, 1)) << keypad;
    for (int keypad = 1; keypad <= 2; ++keypad)
        EXPECT_EQ(given[1].ResponseOf(keypad).Answer, AnswerOf(keypad, 2)) << keypad;
}

// A whole lesson from the teacher's wand alone, in one sitting of the program, with keys typed only for names: a
// graded wall, a race, a tug of war and a timeline test, each played to its end; a paper test made in the quick test
// window; a poll made, kept midway, closed, and given again from the saved polls. Every press of the lesson is
// accounted for, and each game's session stands as it was answered.
TEST_F(RemoteTimeline, AWholeLessonFromTheTeachersRemote) {
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    SaveCellsSequence(room_.Home(), ActivityKind::Timeline, u"Cells test"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheBoard();
        // From the main menu the course stands open: its activities come at once.
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        PlayTheRace();
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        PlayTheTugOfWar();
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        PlayTheTimelineTest();
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        MakeAQuickTest(u"Paper quiz"_qs);
        GiveTheQuickTest();
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        MakeAPollAndKeepItMidway(u"Lesson poll"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        GiveTheKeptPoll();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-lesson-failed"_qs);
        throw;
    }
    // From the main menu after sign-in to the question whether to quit, every press of the lesson went to a window
    // that acted on it or refused it with why, and each game left nothing locked behind it.
    const QString log = room_.Log().All();
    const PressLedger ledger = LedgerOf(log, u"Screen state 3"_qs, u"Message: Are you sure you want to quit?"_qs);
    EXPECT_GT(ledger.Given, 300) << "the span holds the whole lesson";
    EXPECT_THAT(ledger.Unreported, testing::IsEmpty());
    EXPECT_THAT(ledger.Dropped, testing::IsEmpty());
    EXPECT_THAT(ledger.LocksLeft, testing::IsEmpty()) << "a lock of the responders was never handed back";
    int mainMenus = 0;
    for (const QString& line : log.split(u'\n')) {
        if (const qsizetype at = line.indexOf(u"Main menu: "_qs); at >= 0) {
            ++mainMenus;
            EXPECT_EQ(line.mid(at + 11).trimmed().toStdString(), kNothingLocked);
        }
    }
    EXPECT_GE(mainMenus, 8) << "the main menu after sign-in and after each game";
    std::printf("lesson from the teacher's wand: %d presses given, %d of them refused with a reason\n", ledger.Given,
                ledger.Refused);
    ExpectTheBoardAnswers();
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Race);
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Tug);
    ExpectTheTimelineAnswers(/*sessionsOfTheType=*/2);
    ExpectTheQuickTest(u"Paper quiz"_qs);
    ExpectTheQuickTestAnswers();
    ExpectThePollAnswers();
}

// A paper test made in the quick test window from the teacher's remote: the two questions it asks as it opens taken
// as they stand by the select key, the key's answer chosen by its digit, and Create Test reached by Down; kept in the
// course under a name typed in the save dialog, with that key, and on to its set-up. The window manager, as on a busy
// machine, gives the window the keyboard only once the answer is chosen: the remote's keys work the window all the
// same, from the count on.
TEST_F(RemoteGames, APaperTestMadeInTheQuickTestWindow) {
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        MakeAQuickTest(u"Paper quiz"_qs, /*keyboardLate=*/true);
    } catch (...) {
        room_.Snap(u"remote-quick-test-failed"_qs);
        throw;
    }
    // From the tile that opened the quick test to the set-up it went on to, every press of the teacher's was given
    // to a window that acted on it or refused it with why.
    const PressLedger ledger = LedgerOf(room_.Log().All(), u"at Vendrisk Test"_qs, u"Set-up page: Options"_qs);
    EXPECT_GT(ledger.Given, 10);
    EXPECT_THAT(ledger.Unreported, testing::IsEmpty());
    EXPECT_THAT(ledger.Dropped, testing::IsEmpty());
    ExpectTheQuickTest(u"Paper quiz"_qs);
}

// The key typed at the keyboard: a list's arrows take its choices, and Enter keeps the one shown and goes on, where it
// made a test of the key half typed at once; Tab reaches Create Test.
TEST_F(RemoteGames, AQuickTestsKeyIsTypedAtTheKeyboard) {
    try {
        OpenANewQuickTest(1, 2);
        // From the count by OK and the prefix and the first type to its answer.
        room_.Desktop().Press(u"Tab Tab Tab Tab Down Return"_qs);
        room_.Desktop().Press(u"Tab Down Down Return"_qs);
        room_.Snap(u"keyboard-quick-test-key"_qs);
        room_.Desktop().Press(u"Tab Return"_qs);  // from Print Answer Sheet to Create Test
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        KeepInTheCourseFromTheRemote(u"Typed quiz"_qs, /*asksToShare=*/true);
        room_.Log().Await(u"Message: Activity saved to database!"_qs);
    } catch (...) {
        room_.Snap(u"keyboard-quick-test-failed"_qs);
        throw;
    }
    ExpectTheQuickTest(u"Typed quiz"_qs, {1, 2});
}

}  // namespace

namespace {

// A quick test of two versions of three questions, given from the teacher's remote: the class answers on beneath his
// menu and beneath the question whether to show the results, and once the receiver is back after it was pulled out.
// Nobody answers the third question, which every student was given all the same: the grades are out of three, so
// the student right on two of them is charted at 67%, not at 100%, and the other, wrong on both, at the bottom.
TEST_F(RemoteGames, AQuickTestsQuestionLeftByAllCountsInEachStudentsGrade) {
    // Keypad 1 takes version B, keypad 2 version A; 1 answers B's key to the first two questions, 2 the same letters.
    const auto versionOf = [](int keypad) { return keypad % 2 + 1; };
    try {
        TypeAQuickTestOfTwoVersions();
        CreateAndKeepTheQuickTest(u"Two keys, one left"_qs);
        room_.Teacher(Up);  // the class, after the sample class
        room_.CheckInAtTheRollCall(students_, {}, versionOf);
        room_.Students({{1, Key2}});
        room_.Teacher(Question);
        room_.Log().Await(u"which opened frmQMenu"_qs);
        room_.Students({{2, Key2}});
        room_.Snap(u"remote-quick-test-under-the-menu"_qs);
        room_.TeacherTo(Question, u"frmQMenu"_qs);  // Cancel
        room_.UnplugTheReceiver();
        room_.Log().Await(u"Told the teacher: The receiver was unplugged"_qs);
        room_.PlugTheReceiverIn();
        room_.Log().Await(u"Told the teacher: The receiver is back"_qs);
        room_.Students({{1, Right}, {2, Right}});
        room_.Students({{1, Key3}});
        room_.Teacher(Question);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room_.Students({{2, Key3}});
        room_.Snap(u"remote-quick-test-under-the-end-question"_qs);
        room_.TeacherTo(Key3, u"frmMsgBox"_qs);  // Cancel
        std::ignore = room_.AwaitAtRest([](const GameState& game) {
            return game.AsSequence()->Versions[0].Entries.at(1).ResponseOf(2).Answer != 0;
        });
        room_.Teacher(Question);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room_.Teacher(Key1);  // Yes
        room_.Log().Await(u"FINISHED SAVING SESSION"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);  // Show Grade Distribution
        EXPECT_THAT(room_.Log().Await(u"Grade Distribution of"_qs).toStdString(),
                    testing::HasSubstr("of 3 questions given: < 40: 1; 66 - 70: 1"));
        room_.Snap(u"remote-quick-test-a-question-left"_qs);
        room_.Teacher(Enter);
        room_.Teacher(Question);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Exit
        room_.Log().Await(u"Message: Are you sure you want to exit?"_qs);
        room_.TeacherUntil(Key1, u"Screen state 3"_qs);  // Yes
    } catch (...) {
        room_.Snap(u"remote-quick-test-a-question-left-failed"_qs);
        throw;
    }
    // The answers given under the teacher's windows are kept under each student's version.
    ExpectTheQuickTestsSession({{0, 3, 1}, {1, 2, 0}}, versionOf, {{{1, Key2}}, {{1, Key3}}, {{1, Key0}}});
}

// The set-up's first page takes the teacher back to the quick test he typed, both versions as they were, rather than
// only to the main menu.
TEST_F(RemoteGames, TheSetUpsBackGoesToTheQuickTestWithBothVersionsKept) {
    try {
        TypeAQuickTestOfTwoVersions();
        CreateAndKeepTheQuickTest(u"Two keys, back"_qs);
        room_.Snap(u"remote-quick-test-set-up-back"_qs);
        room_.TeacherUntil(Left, u"Screen state 5"_qs);
        room_.Desktop().AwaitWindow(u"Vendrisk Exam"_qs);
        room_.Snap(u"remote-quick-test-after-back"_qs);
        // Version B's key is there too: Down by OK and the prefix to the versions.
        for (int step = 0; step < 3; ++step)
            room_.TeacherTo(Down, u"frmQuickTest"_qs);
        room_.TeacherTo(Key2, u"frmQuickTest"_qs);
        room_.Snap(u"remote-quick-test-after-back-version-b"_qs);
    } catch (...) {
        room_.Snap(u"remote-quick-test-back-failed"_qs);
        throw;
    }
}

// A paper test of two versions typed in the quick test window, each version with a key of its own, given to a class
// whose students check in with either version: every student's answers are stored under his own version's questions,
// and the key's questions stand in the session as typed.
TEST_F(RemoteGames, AQuickTestOfTwoVersionsKeepsEachStudentsAnswersUnderHisOwnVersion) {
    // Keypad 1 takes version B, keypad 2 version A; each answers his version's three questions B, C, A.
    const auto versionOf = [](int keypad) { return keypad % 2 + 1; };
    const std::vector<std::vector<std::pair<int, ResponderKey>>> answers = {
        {{1, Key2}, {2, Key2}}, {{1, Key3}, {2, Key3}}, {{1, Key1}, {2, Key1}}};
    try {
        TypeAQuickTestOfTwoVersions();
        // Enter went on from the last answer to Print Answer Sheet, and Down to Create Test.
        room_.Snap(u"remote-quick-test-two-versions"_qs);
        GiveTheQuickTestOfTwoVersions(u"Two keys"_qs, versionOf, answers);
        room_.Snap(u"remote-quick-test-two-versions-answered"_qs);
        EndTheTestFromItsMenu();
    } catch (...) {
        room_.Snap(u"remote-quick-test-two-versions-failed"_qs);
        throw;
    }
    const std::vector<std::vector<int>> keys = {{0, 3, 1}, {1, 2, 0}};
    ExpectTheQuickTestsSession(keys, versionOf, answers);
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    const int first = FindQuickTestSet(course).value();

    // The test kept in the course holds both keys, to be given again.
    std::optional<GameState> kept;
    for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
        if (row.Name.trimmed() == u"Two keys"_qs)
            kept = LoadSavedActivity(course, row.Id);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->AsSequence()->Versions.size(), 2u);
    for (int version = 1; version <= 2; ++version)
        for (size_t q = 0; q < 3; ++q)
            EXPECT_EQ(kept->AsSequence()->Versions[size_t(version - 1)].Entries.at(q).Id.Number() - first,
                      keys[version - 1][q]);
}

// A quick test of two versions created at once, before the teacher ever showed version B: its key is version A's,
// so that the student who checks in with B answers A's questions, and the session keeps his answers under B as it
// keeps the other's under A.
TEST_F(RemoteGames, AQuickTestWhoseSecondVersionWasNeverKeyedKeepsThatVersionsStudentsToo) {
    const auto versionOf = [](int keypad) { return keypad % 2 + 1; };
    const std::vector<std::vector<std::pair<int, ResponderKey>>> answers = {
        {{1, Key2}, {2, Key2}}, {{1, Key3}, {2, Key3}}, {{1, Key1}, {2, Key1}}};
    try {
        OpenANewQuickTest(2, 3);
        // Down by OK, the prefix, the version, three types and answers and Print Answer Sheet to Create Test.
        for (int step = 0; step < 11; ++step)
            room_.TeacherTo(Down, u"frmQuickTest"_qs);
        room_.Snap(u"remote-quick-test-created-at-once"_qs);
        GiveTheQuickTestOfTwoVersions(u"One key"_qs, versionOf, answers);
        room_.Snap(u"remote-quick-test-created-at-once-answered"_qs);
        EndTheTestFromItsMenu();
        // Looked back on, the session shows both students.
        room_.ReviewTheClassesPaperTest(students_, u"remote-quick-test-created-at-once-review"_qs);
    } catch (...) {
        room_.Snap(u"remote-quick-test-created-at-once-failed"_qs);
        throw;
    }
    // Both versions hold the first answer of a key left as it opened.
    ExpectTheQuickTestsSession({{0, 0, 0}, {0, 0, 0}}, versionOf, answers);
}

}  // namespace

namespace {

// The set-up's teams from the teacher's remote and the class's wands: a team beyond the number the teacher set is
// turned away, so the wall plays with the four teams set; and on the tug of war's sides, students who only checked in
// at the roll call called from there take no side until they press for one.
class RemoteSetUps : public RemoteGames {
protected:
    static constexpr int kStudents = 5;
    RemoteSetUps() : RemoteGames(kStudents) {}

    /// Signed in, the saved game that `open` opens from the activity selection, its class chosen, on to More Options.
    void ToMoreOptions(const std::function<void()>& open) {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        open();
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class, after the sample class
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
    }
};

TEST_F(RemoteSetUps, AWallPlaysWithTheTeamsTheTeacherSet) {
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    GameState played;
    try {
        ToMoreOptions([this] { room_.OpenTheSavedGradedWall(/*fromTheRemote=*/true); });
        room_.TeacherUntil(Right, u"Set-up page: Team Remotes"_qs);
        room_.TeacherUntil(Down, u"Set-up teams: 4"_qs);
        room_.StudentsUntil({{5, Key7}}, u"team 7 is not among the 4 teams set"_qs);
        room_.Snap(u"remote-set-up-team-beyond-the-count"_qs);
        room_.Students({{1, Key1}, {2, Key2}, {3, Key3}, {4, Key4}, {5, Key4}});
        room_.Log().Await(u"Play: 5 signed in"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Team Tokens"_qs);
        room_.TeacherUntil(Key2, u"(token "_qs);  // tokens at random
        room_.Snap(u"remote-set-up-four-teams"_qs);
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        played = room_.AwaitAtRest([](const GameState& game) { return !game.Teams.empty(); });
    } catch (...) {
        room_.Snap(u"remote-set-up-teams-failed"_qs);
        throw;
    }
    std::vector<int> members;
    for (const Team& team : played.Teams)
        if (team.Token != 0 || !team.Keypads.empty())
            members.push_back(int(team.Keypads.size()));
    EXPECT_THAT(members, testing::ElementsAre(1, 1, 1, 2)) << "four teams, with remote 5 on the fourth";
}

TEST_F(RemoteSetUps, StudentsWhoOnlyCheckedInTakeNoSideOfTheTugOfWar) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    GameState played;
    try {
        ToMoreOptions([this] { OpenTheSavedGame({u"QylRace Challenge"_qs, u"Tug of War"_qs}); });
        room_.TeacherUntil(Right, u"Set-up page: Choose your Team"_qs);
        room_.Students({{1, Left}, {2, Right}, {3, Left}});
        room_.Log().Await(u"Play: 3 signed in"_qs);
        room_.TeacherUntil(Enter, u"Set-up page: Roll Call"_qs);
        room_.Students({{4, Enter}, {5, Enter}});
        room_.Log().Await(u"Acted Input: Wand = 5"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Choose your Team"_qs);
        room_.Snap(u"remote-set-up-sides-after-roll-call"_qs);
        room_.TeacherUntil(Right, u"On no side, so left out of the game"_qs);
        room_.Students({{4, Right}});
        room_.Log().Await(u"Acted Input: Wand = 4, Key = 383"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Tug of War Team Tokens"_qs);
        room_.TeacherUntil(Key2, u"(token "_qs);  // the teams at random
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        played = room_.AwaitAtRest([](const GameState& game) { return game.Teams.size() >= 2; });
    } catch (...) {
        room_.Snap(u"remote-set-up-sides-failed"_qs);
        throw;
    }
    EXPECT_THAT(played.Teams.at(0).Keypads, testing::UnorderedElementsAre(1, 3));
    EXPECT_THAT(played.Teams.at(1).Keypads, testing::UnorderedElementsAre(2, 4)) << "remote 5 only checked in";
}

}  // namespace
