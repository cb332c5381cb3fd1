/*
 * Plays a five-question poll as a list of small steps in a child process that is killed partway,
 * then resumes it and checks what was kept. The parent puts its course in an environment variable,
 * and the child's fixture opens that course instead of its own, so both work on the same tables.
 * One script, built alike in both processes, supplies the steps, the way to resume and finish, and
 * the checks. Answers depend only on keypad and question, so a resumed poll can be compared with
 * an unbroken one.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "game/model/game.h"
#include "game/polls/ui/activity_bar.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"
#include "support/driven_scheduler.h"
#include "support/kill_at_random.h"
#include "support/poll_calls.h"
#include "support/program_output.h"
#include "support/sample_games.h"
#include "support/test_installation.h"

namespace {

constexpr int kQuestions = 5;
constexpr int kStudents = 6;
/// The course of the test that kills, handed to the child so that the child writes its sessions there.
constexpr auto kCourseVariable = "ZORVANE_KILLED_POLL_COURSE";
// Answer() picks from these by a remainder of 4, so the list must keep four entries.
constexpr ResponderKey kDigits[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4};

/// A poll of five questions for six students through its bar, the session written at the end of each question as
/// the program does.
struct KilledPoll {
    KilledPoll() {
        AddSampleClass(home.Course(), kDefaultUserId, kStudents);
        GameState state(ActivityKind::Poll);
        for (int q = 1; q <= kQuestions; ++q)
            state.AsSequence()->Version(1).Entries.emplace_back().Id = QuestionId(100 + q);
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            state.Slots[static_cast<size_t>(keypad - 1)].Student = StudentId(1000 + keypad);
        state.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        if (IsChildOfKilledGameTest()) {
            const QStringList folders = qEnvironmentVariable("ZORVANE_KILLED_GAME").split(u'|');
            // The fields must stand in the order the other branch writes them: area, course,
            // folder. A missing one does not fail here, as value() gives an empty string and
            // toInt() then gives 0.
            const QStringList record = qEnvironmentVariable(kCourseVariable).split(u'|');
            parentHome = std::make_unique<Installation>(folders.value(0), folders.value(1));
            parentCourse = std::make_unique<OpenCourse>(*parentHome, CourseRecord{.AreaId = record.value(0).toInt(),
                                                                                  .CourseId = record.value(1).toInt(),
                                                                                  .Name = {},
                                                                                  .Folder = record.value(2)});
        } else {
            // Set before a child starts, since a child inherits the environment as it is at that
            // moment. Area 3 and course 7 give "3|7|" followed by the folder.
            const CourseRecord& record = home.Course().Record();
            qputenv(kCourseVariable,
                    u"%1|%2|%3"_qs.arg(record.AreaId).arg(record.CourseId).arg(record.Folder).toUtf8());
            // The child opens these same tables, so this process lets go of its own first.
            home.Course().CloseTables();
        }
        Open(std::move(state));
    }
    [[nodiscard]] const OpenCourse& Course() const { return parentCourse ? *parentCourse : home.Course(); }
    void Open(GameState state) {
        // The old bar refers to the old game, so it must go before the next line destroys that
        // game.
        bar.reset();
        game = std::make_unique<Game>(std::move(state));
        const OpenCourse& course = Course();
        bar = std::make_unique<ActivityBar>(*game, scheduler, 0, PollCallsOnCourse(course, *game, noChoices));
        hub.SetTop(bar.get());
    }
    void Send(int keypad, ResponderKey key) {
        hub.Deliver({.Port = 1, .Keypad = keypad, .Key = key, .Time = 0, .Source = PressSource::Responder});
        // Events run until the hub has no press waiting, so a caller may read the poll's state
        // right after Send returns.
        while (hub.Waiting() > 0)
            QCoreApplication::processEvents();
    }
    // The sum makes answers differ between students and between questions: keypad 1 on question 1
    // gives 2, so Key3; keypad 6 on question 5 gives 11 % 4 = 3, so Key4.
    void Answer(int keypad) { Send(keypad, kDigits[(keypad + game->CurrentIndex()) % 4]); }
    // Questions and keypads count from 1, and an answer of 0 means none. A question of 0 would
    // index far outside the entries.
    [[nodiscard]] bool Answered(int question, int keypad) const {
        return game->State()
                   .AsSequence()
                   ->Versions[0]
                   .Entries[static_cast<size_t>(question - 1)]
                   .ResponseOf(keypad)
                   .Answer != 0;
    }

    // Members are destroyed in reverse order, so the bar goes before the game and scheduler it was
    // built on, and parentCourse before parentHome. Keep that order when adding one.
    TestInstallation home;
    /// In the child, the installation and course of the test that kills it.
    std::unique_ptr<Installation> parentHome;
    std::unique_ptr<OpenCourse> parentCourse;
    DrivenScheduler scheduler;
    ResponderHub hub;
    std::unique_ptr<Game> game;
    /// The menus' answers: none, so each is left as Done leaves it.
    std::vector<int> noChoices;
    std::unique_ptr<ActivityBar> bar;
};

/// Every answer of every question: what a resumed poll must have kept.
std::vector<int> AnswersOf(const GameState& game) {
    // Unanswered places stay in as 0, so positions are fixed: question 2, keypad 3 is at index 1 *
    // 6 + 2 = 8, of 30 in all.
    std::vector<int> answers;
    for (const PlayQuestion& question : game.AsSequence()->Versions[0].Entries)
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.push_back(question.ResponseOf(keypad).Answer);
    return answers;
}

/// Answers what is missing of the question on the bar, closes answering and goes on.
void AnswerTheRest(KilledPoll& p) {
    if (p.bar->Flow().State() == PollState::Review)
        p.Send(0, ResponderKey::Key3);  // answering opened again
    else if (p.bar->Flow().State() != PollState::AnswerNow)
        p.Send(0, ResponderKey::Key1);
    // A failed ASSERT leaves only this function; FinishPoll carries on, which its guard bounds.
    ASSERT_EQ(p.bar->Flow().State(), PollState::AnswerNow);
    // Answers already kept are not sent again, so one that was lost or changed is not hidden by a
    // second press.
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        if (!p.Answered(p.game->CurrentIndex(), keypad))
            p.Answer(keypad);
    p.Send(0, ResponderKey::Key2);
    p.Send(0, ResponderKey::Key1);
}

/// A resumed poll opens at the question it stood at; should the one before it be unfinished, the teacher goes back to
/// it first, then plays on to the end.
void FinishPoll(KilledPoll& p) {
    const int resumedAt = p.game->CurrentIndex();
    bool unfinished = false;
    for (int keypad = 1; keypad < kStudents + 1 && resumedAt > 1; ++keypad)
        unfinished = unfinished || !p.Answered(resumedAt - 1, keypad);
    // Finishing the earlier question also moves the poll on again, so the loop below takes up from
    // there. At question 1 there is none before it, and the loop above does not run.
    if (unfinished) {
        p.Send(0, ResponderKey::Left);
        ASSERT_EQ(p.game->CurrentIndex(), resumedAt - 1);
        AnswerTheRest(p);
    }
    for (int guard = 0; guard < 20 && p.game->State().Options.Mode() != GameMode::Recording; ++guard)
        AnswerTheRest(p);
}

/// Nobody has answered a question that the poll has not come to; the course holds at most the one session, whole:
/// its rows and indexes agree, a reader from outside counts the same rows, and it holds no answer that the resume
/// file does not.
bool PollAgrees(const GameState& game, KilledPoll& p) {
    const Sequence& sequence = *game.AsSequence();
    // Current counts from 1, so as an index it names the question after the current one: at 2,
    // checking starts with question 3. A negative value is taken as 0, which checks them all.
    for (std::size_t q = static_cast<std::size_t>(std::max(sequence.Current, 0));
         q < sequence.Versions[0].Entries.size(); ++q)
        if (sequence.Versions[0].Entries[q].WasAnswered())
            return false;

    p.home.Course().CloseTables();
    const OpenCourse course(p.home.Home(), p.home.Course().Record());
    int sessions = 0, places = 0, results = 0;
    bool whole = true;
    const Table<SessionResultRow> resultRows = course.TableOf<SessionResultRow>();
    for (const SessionRow& session : course.TableOf<SessionRow>().Rows()) {
        ++sessions;
        // Places and results are counted through their indexes. A row that its index misses, or
        // that belongs to no session, leaves these counts short of the outside reader's.
        for (const SessionQuestionRow& place :
             course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session.Id)) {
            ++places;
            results += resultRows.Rows(SessionResultRow::BySessionQuestion, place.Id).Count();
        }
        GameState stored(ActivityKind::Poll);
        if (!ReadSession(course, session.Id, stored)) {
            ADD_FAILURE() << "the session does not read back";
            whole = false;
            continue;
        }
        // Only answers present in the session are compared: it may lag behind the resume file, but
        // must not run ahead of it or differ.
        const auto& storedEntries = stored.AsSequence()->Versions.at(0).Entries;
        for (std::size_t q = 0; q < storedEntries.size() && q < sequence.Versions[0].Entries.size(); ++q)
            for (int keypad = 1; keypad <= kStudents; ++keypad)
                if (const int answer = storedEntries[q].ResponseOf(keypad).Answer;
                    answer != 0 && answer != sequence.Versions[0].Entries[q].ResponseOf(keypad).Answer) {
                    ADD_FAILURE() << "the session holds an answer the resume file has not, keypad " << keypad
                                  << " on question " << q + 1;
                    whole = false;
                }
    }
    course.CloseTables();
    const QString folder = p.home.Course().Record().Folder;
    const std::vector<qsizetype> outside{RowsSeenByDbfread(folder + u"/sessions.dbf"_qs).size(),
                                         RowsSeenByDbfread(folder + u"/sesquests.dbf"_qs).size(),
                                         RowsSeenByDbfread(folder + u"/sesresults.dbf"_qs).size()};
    if (outside != std::vector<qsizetype>{sessions, places, results}) {
        ADD_FAILURE() << "an outside reader sees " << outside[0] << ", " << outside[1] << " and " << outside[2]
                      << " rows, the course " << sessions << ", " << places << " and " << results;
        whole = false;
    }
    // No session at all is accepted, as the poll may be killed before its first question ends.
    return whole && sessions <= 1;
}

KillScript<KilledPoll, std::vector<int>> PollKillScript() {
    // One opening step and nine for each question (answer now, six answers, review, next) make 46
    // places between which a kill can fall.
    std::vector<std::function<void(KilledPoll&)>> steps;
    steps.emplace_back([](KilledPoll& p) { p.bar->Begin(PollFlow::Opening::New); });
    for (int q = 1; q <= kQuestions; ++q) {
        steps.emplace_back([](KilledPoll& p) { p.Send(0, ResponderKey::Key1); });  // "Answer now!"
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            steps.emplace_back([keypad](KilledPoll& p) { p.Answer(keypad); });
        steps.emplace_back([](KilledPoll& p) { p.Send(0, ResponderKey::Key2); });  // review
        steps.emplace_back([](KilledPoll& p) { p.Send(0, ResponderKey::Key1); });  // next, or the end
    }
    return {.Fresh = [] { return std::make_unique<KilledPoll>(); },
            .Steps = std::move(steps),
            .GameOf = [](KilledPoll& p) -> Game& { return *p.game; },
            .HomeOf = [](KilledPoll& p) -> const Installation& { return p.home.Home(); },
            .Resume =
                [](KilledPoll& p, GameState left) {
                    // Open builds a new bar on the state left behind, so Begin must come after it.
                    p.Open(std::move(left));
                    p.bar->Begin(PollFlow::Opening::Resumed);
                },
            .Finish = FinishPoll,
            .KeptOf = AnswersOf,
            .Whole = PollAgrees,
            .Ended = [](const GameState& game) { return game.Options.Mode() == GameMode::Recording; }};
}

TEST(PollKill, PlaysAWholePollUntilKilled) {
    if (!IsChildOfKilledGameTest())
        GTEST_SKIP() << "runs only as the child of the test below";
    PlayScriptUntilKilled(PollKillScript());
}

TEST(PollKill, APollKilledAtAnyMomentResumesFromItsLastStepAndEndsAsOneThatWasNot) {
    // Without this skip, a child that ran this test would start killing children of its own.
    if (IsChildOfKilledGameTest())
        GTEST_SKIP();
    // The name must match the suite and test above; rename them together.
    KillScriptAtRandom(PollKillScript(), u"PollKill.PlaysAWholePollUntilKilled"_qs, "poll", 16, 150);
}

}  // namespace
