#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/question_bank.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/start_up.h"
#include "game/model/game_state.h"
#include "game/storage/activity_file.h"
#include "game/storage/activity_package.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"
#include "platform/system/ini_file.h"
#include "questions/media/course_pictures.h"
#include "questions/media/media_options.h"
#include "support/printers.h"
#include "support/program_output.h"

// A saved poll runs from the bar docked at the foot of the screen, and the course keeps the class's answers; its
// questions are printed for the teacher.

namespace {

using enum ResponderKey;

constexpr int kStudents = 10;
constexpr int kQuestions = 2;

int AnswerOf(int keypad, int question) {
    return (keypad + question) % 2 + 1;
}

class Poll : public testing::Test {
protected:
    explicit Poll(QSize screen = VirtualDesktop::kUsualScreen) : room_(kStudents, screen) {}

    void OpenTheSavedPoll() {
        room_.OpenThePollingMenu();
        room_.DownTheMenu(u"Polling Options"_qs, {u"Open a Saved Poll"_qs});
        room_.Snap(u"poll-activity-menu"_qs);
    }

    /// From the saved activities, the poll's questions on paper for the teacher, before it is given.
    void PrintItsQuestions() {
        room_.Desktop().Press(u"alt+v"_qs);
        room_.Desktop().AwaitWindow(u"Quovlet! Question Selection"_qs);
        room_.Snap(u"poll-questions"_qs);
        room_.Desktop().Press(u"alt+p"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))  // a header for the printout
            throw std::runtime_error("no header was asked for");
        room_.Desktop().Type(u"Cells poll"_qs);
        room_.Desktop().Press(u"Return"_qs);
        room_.Desktop().AwaitWindow(u"Printing Suite"_qs);
        room_.Snap(u"poll-printing-suite"_qs);
        room_.Desktop().Press(u"alt+p"_qs);
        room_.Desktop().AwaitWindow(u"Select Filename and Location for PDF"_qs);
        room_.Desktop().Type(room_.Desktop().HomePath(u"poll.pdf"_qs));
        room_.Desktop().Press(u"Return"_qs);
        room_.Desktop().AwaitWindow(u"Printing Suite"_qs);
        for (const QDeadlineTimer deadline(30'000); !QFile::exists(room_.Desktop().HomePath(u"poll.pdf"_qs));
             QThread::msleep(50)) {
            if (deadline.hasExpired())
                throw std::runtime_error("no printout was written");
        }
        room_.Snap(u"poll-printed"_qs);
    }

    void SaveThePoll(int questions = kQuestions) {
        GameState poll(ActivityKind::Poll);
        for (int q = 0; q < questions; ++q)
            poll.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(kCellQuestions[q])});
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::ignore = SaveActivityToDatabase(course, poll, kDefaultUserId, {.Name = u"Cells poll"_qs});
    }

    /// From the start, the saved poll given to the class at the keyboard: signed in, the poll opened in the sample
    /// course and the class checked in, at its first question.
    void GiveTheSavedPoll() {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.OpenTheSavedActivity();
        SignTheClassIn();
    }

    void SignTheClassIn() {
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class of ten, after the sample class
        room_.Snap(u"poll-options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.Snap(u"poll-more-options"_qs);
        room_.CheckInAtTheRollCall(kStudents, u"poll-roll-call"_qs);
        room_.Snap(u"poll-first-question"_qs);
    }

    /// The teacher opens answering from the bar, the class answers, and the teacher closes it and goes on. With
    /// `otherwise` each student gives the other answer.
    void AskAQuestion(int question, bool otherwise = false) {
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(AnswerOf(keypad, question + (otherwise ? 1 : 0))));
        for (int attempt = 0;; ++attempt) {
            // 1 opens answering on a question made ready, and changes nothing once it is open.
            room_.TeacherTo(Key1, u"frmActivityBar"_qs);
            room_.Students(answers);
            if (!room_.Log().Find(u"Play: %1 answered"_qs.arg(kStudents), 1500).isEmpty())
                break;
            if (attempt == 10)
                throw std::runtime_error("the class's answers were never taken");
        }
        room_.Snap(u"poll-answered-%1"_qs.arg(question));
        room_.TeacherTo(Key2, u"frmActivityBar"_qs);  // answering closes
        room_.Snap(u"poll-review-%1"_qs.arg(question));
        // The correct answer, beneath the class's cells; the next key puts it away.
        room_.TeacherTo(Enter, u"frmActivityBar"_qs);
        room_.Snap(u"poll-correct-answer-%1"_qs.arg(question));
    }

    /// From the results at the poll's end back to the main menu.
    void LeaveThePoll() {
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // done with the results
        room_.TeacherTo(UpperLeft, u"frmActivityBar"_qs);
        room_.Answer(u"Are you sure you want to exit the activity?"_qs, u"alt+y"_qs);
        // Yes keeps the results the end recorded, where No would take them back out.
        room_.Answer(u"Would you like to save"_qs, u"alt+y"_qs);
        room_.Answer(u"Activity saved!"_qs, u"Return"_qs);
        room_.Log().Await(u"Screen state 3"_qs);  // the main menu
    }

    /// The poll's session once the course holds every student's last answer.
    GameState AwaitKeptSession(int questions = kQuestions) const { return room_.AwaitKeptPoll(questions, kStudents); }

    /// From the main menu, Review Poll, and in its list the session of the poll that the class played. The sessions
    /// stand opened under the class that answered them, the second class: past the first, which has none, and the
    /// second's own line, the session is three lines down.
    void ChooseTheSessionToReview() {
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        room_.OpenThePollingMenu();
        room_.DownTheMenu(u"Polling Options"_qs, {u"Open a Saved Poll"_qs, u"Resume Poll"_qs, u"Review Poll"_qs});
        room_.Teacher(Enter);
        for (int line = 0; line < 3; ++line)
            room_.TeacherTo(Down, u"frmLoadActivity"_qs);
    }

    /// From the activity selection, the poll's session as the teacher looks back at it, question by question: what
    /// each student answered, as the screen shows it.
    std::vector<QString> ReviewTheSession() {
        ChooseTheSessionToReview();
        room_.Snap(u"poll-review-sessions"_qs);
        room_.TeacherTo(Enter, u"frmLoadActivity"_qs);
        room_.Log().Await(u"Screen state 7"_qs);
        std::vector<QString> shown;
        for (int question = 1; question <= kQuestions; ++question) {
            if (question > 1)
                room_.TeacherUntil(Key1, u"Play: question %1"_qs.arg(question));
            else
                room_.Log().Await(u"Play: question 1"_qs);
            shown.push_back(room_.Log().Await(u"Play: answers "_qs).section(u"Play: answers "_qs, 1));
            room_.Snap(u"poll-reviewed-%1"_qs.arg(question));
        }
        return shown;
    }

    Classroom room_;
};

/// The poll as a teacher gives it, on each size of projector.
class PollOnScreens : public Poll, public testing::WithParamInterface<QSize> {
protected:
    PollOnScreens() : Poll(GetParam()) {}
};

/// "1:2 2:1 …", what each student answers to `question`, as the log describes it.
QString AnswersTo(int question) {
    QStringList answers;
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        answers << u"%1:%2"_qs.arg(keypad).arg(AnswerOf(keypad, question));
    return answers.join(u' ');
}

TEST_P(PollOnScreens, TheClassAnswersFromTheBarAndTheCourseKeepsTheAnswersForAReview) {
    SaveThePoll();
    GameState kept(ActivityKind::Poll);
    std::vector<QString> reviewed;
    try {
        GiveTheSavedPoll();
        AskAQuestion(1);
        // In review 1 goes on to the next question, where it opens answering.
        room_.TeacherUntil(Key1, u"Play: question 2"_qs);
        AskAQuestion(2);
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        kept = AwaitKeptSession();
        room_.Snap(u"poll-end"_qs);
        LeaveThePoll();
        reviewed = ReviewTheSession();
    } catch (...) {
        room_.Snap(u"poll-failed"_qs);
        throw;
    }
    for (int question = 1; question <= kQuestions; ++question) {
        const PlayQuestion& asked = kept.AsSequence()->Versions.at(0).Entries.at(size_t(question - 1));
        EXPECT_EQ(asked.Id, QuestionId(kCellQuestions[question - 1]));
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(asked.ResponseOf(keypad).Answer, AnswerOf(keypad, question)) << keypad << " on " << question;
    }
    ASSERT_EQ(reviewed.size(), size_t(kQuestions));
    for (int question = 1; question <= kQuestions; ++question)
        EXPECT_EQ(reviewed[size_t(question - 1)], AnswersTo(question)) << "reviewed question " << question;
}

INSTANTIATE_TEST_SUITE_P(Projectors, PollOnScreens, testing::ValuesIn(kProjectorScreens), ScreenName);

// A poll played with letters before its answers, as the teacher's defaults have it, is looked back on with letters:
// the session keeps how it was shown.
TEST_F(Poll, APollPlayedWithLettersIsReviewedWithLetters) {
    SaveThePoll(1);
    const auto labelByDefault = [this](DisplayLabelStyle labels) {
        const QString settings = GameSettingsFile(room_.Home());
        IniFile ini = IniFile::Load(settings);
        ini.SetString(u"DefaultOptions"_qs, u"Opt%1"_qs.arg(OptionNumber(Opt::AnswerPrefix)),
                      OptionValue::Integer(static_cast<int>(labels)).Stored());
        ini.Save(settings);
    };
    labelByDefault(DisplayLabelStyle::Letter);
    try {
        GiveTheSavedPoll();
        AskAQuestion(1);
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        const GameState kept = AwaitKeptSession(1);
        LeaveThePoll();
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        const std::optional<GameState> played = LoadSessionActivity(course, kept.Session.Id);
        ASSERT_TRUE(played);
        EXPECT_EQ(played->Options.AnswerLabels(), DisplayLabelStyle::Letter);
        // Numbers by default from now on: the review's letters are the session's own.
        labelByDefault(DisplayLabelStyle::Number);
        ChooseTheSessionToReview();
        room_.TeacherTo(Enter, u"frmLoadActivity"_qs);
        room_.Log().Await(u"Play: question 1"_qs);
        room_.Snap(u"poll-reviewed-with-letters"_qs);
    } catch (...) {
        room_.Snap(u"poll-letters-failed"_qs);
        throw;
    }
}

TEST_F(Poll, ItsQuestionsArePrintedForTheTeacher) {
    SaveThePoll();
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.Teacher(Enter);
        room_.Desktop().AwaitWindow(u"Quovlet! Load Activity"_qs);
        PrintItsQuestions();
    } catch (...) {
        room_.Snap(u"poll-print-failed"_qs);
        throw;
    }
    const QString printed =
        OutputOf(u"pdftotext"_qs, {u"-raw"_qs, room_.Desktop().HomePath(u"poll.pdf"_qs), u"-"_qs}).simplified();
    for (const QString& line : {u"Cells poll"_qs, u"Which part of a cell holds most of its genetic material?"_qs,
                                u"Which structure controls what enters and leaves a cell?"_qs, u"nucleus"_qs})
        EXPECT_THAT(printed.toStdString(), testing::HasSubstr(line.toStdString()));
}

}  // namespace

namespace {

// A whole poll on a projector, from the teacher's remote alone: every press reaches a window that
// takes it or refuses it with its reason, none is dropped, every lock taken is handed back, and the answers are kept.
class PollFromTheRemote : public Poll {
protected:
    PollFromTheRemote() : Poll(QSize(1024, 768)) {}

    /// From the statistics menu at the poll's end: the students' results, back to the question results and to the
    /// menu, whose first key then opens the grade chart. Each key is sent once: one that went to another window than
    /// the one on show would be lost to the teacher.
    void LookThroughTheResults() {
        room_.TeacherTo(Key3, u"frmQMenu"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Session Results"_qs, 30'000))
            throw std::runtime_error("the students' results did not open");
        room_.Snap(u"poll-students-results"_qs);
        room_.Teacher(Left);  // the students' results give way to the question results
        room_.Teacher(Left);  // and those to the menu
        room_.Teacher(Key1);
        EXPECT_THAT(LastLineOf(u"Recieved Input: Wand = 0, Key = %1 "_qs.arg(static_cast<int>(Key1))).toStdString(),
                    testing::EndsWith("to frmQMenu"));
        if (!room_.Desktop().AwaitNewWindow(u"Grade Distribution"_qs, 30'000))
            throw std::runtime_error("the menu's first key after the results did not open the grade chart");
        room_.Snap(u"poll-grade-distribution"_qs);
        room_.TeacherTo(Clear, u"frmActivityBar"_qs);  // the chart closes and the menu comes back
    }

    QString LastLineOf(const QString& text) {
        const QStringList lines = room_.Log().All().split(u'\n');
        for (qsizetype i = lines.size() - 1; i >= 0; --i)
            if (lines[i].contains(text))
                return lines[i].trimmed();
        return {};
    }
};

TEST_F(PollFromTheRemote, EveryQuestionToTheEndAccountsForEveryPress) {
    SaveThePoll();
    GameState kept(ActivityKind::Poll);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.OpenTheSavedActivityFromTheRemote();
        SignTheClassIn();
        for (int question = 1; question <= kQuestions; ++question) {
            if (question > 1)
                room_.TeacherUntil(Key1, u"Play: question %1"_qs.arg(question));
            // Made ready, the question waits for the teacher to open answering: nothing holds the clocks or the
            // class's answers. (In review the bar holds them, and shows it.)
            std::ignore =
                room_.AwaitAtRest([question](const GameState& game) { return game.AsSequence()->Current == question; });
            AskAQuestion(question);
        }
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        kept = AwaitKeptSession();
        room_.Snap(u"poll-remote-end"_qs);
        LookThroughTheResults();
        room_.LeaveThePollFromTheRemote();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"poll-remote-failed"_qs);
        throw;
    }
    const QString log = room_.Log().All();
    EXPECT_GE(LedgerOf(log, u"Screen state 7"_qs, u"Main menu: "_qs).Given, kStudents * kQuestions)
        << "the class's answers and the teacher's keys";
    ExpectEveryPressAccountedFor(log, "poll");
    for (int question = 1; question <= kQuestions; ++question) {
        const PlayQuestion& asked = kept.AsSequence()->Versions.at(0).Entries.at(size_t(question - 1));
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(asked.ResponseOf(keypad).Answer, AnswerOf(keypad, question)) << keypad << " on " << question;
    }
}

// A timed poll from the remote alone: while the class answers, the teacher opens his menu, the wand guide from it,
// Item Analysis beside the bar and the question whether to leave, which he answers No. The clock stands under each
// and the class's answers beneath are taken; once he is back it runs out by itself and closes the question.
TEST_F(PollFromTheRemote, ATimedPollsClockStandsUnderEachOfTheTeachersWindowsAndTheClassAnswersBeneath) {
    {
        GameState poll(ActivityKind::Poll);
        poll.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
        for (int q = 0; q < kQuestions; ++q)
            poll.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(kCellQuestions[q])});
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::ignore = SaveActivityToDatabase(course, poll, kDefaultUserId, {.Name = u"Cells poll"_qs});
    }
    const auto answers = [](int first, int last) {
        std::vector<std::pair<int, ResponderKey>> given;
        for (int keypad = first; keypad <= last; ++keypad)
            given.emplace_back(keypad, AnswerKey(AnswerOf(keypad, 1)));
        return given;
    };
    const auto inReview = [](const GameState& poll) { return poll.Options.RespondersLocked(); };
    const QString held = u"Held the clocks of frmActivityBar: a window of the teacher's"_qs;
    const QString given = u"Gave back the clocks of frmActivityBar: a window of the teacher's"_qs;
    // The windows beside the bar and over it stand eleven seconds each, together longer than the twenty seconds to
    // answer: a clock that ran beneath them would close the question under the last, and the answers given after it
    // would be refused.
    const auto clockStands = [this](const char* under, int seconds) {
        EXPECT_TRUE(room_.Log().Find(u"The poll's clock ran out"_qs, seconds * 1000).isEmpty())
            << "it ran out under " << under;
    };
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.OpenTheSavedActivityFromTheRemote();
        SignTheClassIn();
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens, for twenty seconds
        room_.Snap(u"poll-timed-open"_qs);
        // The menu.
        room_.TeacherTo(Question, u"frmActivityBar"_qs);
        room_.Log().Await(held);
        room_.Snap(u"poll-timed-menu"_qs);
        room_.StudentsUntil(answers(1, 2), u"Play: 2 answered"_qs);
        clockStands("the menu", 3);
        // The guide it opens.
        room_.TeacherTo(Key6, u"frmQMenu"_qs);
        room_.Desktop().AwaitShown(u"Wand Guide"_qs);
        room_.Snap(u"poll-timed-guide"_qs);
        room_.StudentsUntil(answers(3, 4), u"Play: 4 answered"_qs);
        room_.TeacherTo(Enter, u"frmWandGuide"_qs);
        room_.Log().Await(given);
        // Item Analysis, beside the bar.
        room_.TeacherTo(Question, u"frmActivityBar"_qs);
        room_.TeacherTo(Key3, u"frmQMenu"_qs);
        room_.Log().Await(u"Results: 1 questions listed"_qs);
        room_.Desktop().AwaitShown(u"Session Results"_qs);
        room_.Snap(u"poll-timed-item-analysis"_qs);
        room_.StudentsUntil(answers(5, 6), u"Play: 6 answered"_qs);
        clockStands("Item Analysis", 11);
        room_.TeacherTo(Enter, u"frmActivityBar"_qs);  // the open question again
        room_.Log().Await(given);
        // The question whether to leave, answered No.
        room_.TeacherTo(UpperLeft, u"frmActivityBar"_qs);
        room_.Log().Await(u"Message: Are you sure you want to exit the activity?"_qs);
        room_.Snap(u"poll-timed-leave-question"_qs);
        room_.StudentsUntil(answers(7, 8), u"Play: 8 answered"_qs);
        clockStands("the question whether to leave", 11);
        room_.TeacherTo(Key2, u"frmMsgBox"_qs);  // No
        room_.Log().Await(given);
        room_.StudentsUntil(answers(9, kStudents), u"Play: %1 answered"_qs.arg(kStudents));
        // Back, the clock runs out by itself.
        const GameState reviewed = room_.AwaitKeptGame(inReview);
        room_.Snap(u"poll-timed-review"_qs);
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(reviewed.AsSequence()->Versions[0].Entries[0].ResponseOf(keypad).Answer, AnswerOf(keypad, 1))
                << keypad;
    } catch (...) {
        room_.Snap(u"poll-timed-failed"_qs);
        throw;
    }
}

// A student who comes late is signed in from the question menu while the class answers: the poll comes back to that
// question with the answers given before it kept and its answering still open, and the late student answers it with
// the rest.
TEST_F(PollFromTheRemote, ALateSignInMidQuestionComesBackToTheQuestionWithItsAnswers) {
    SaveThePoll();
    const auto answers = [](int first, int last) {
        std::vector<std::pair<int, ResponderKey>> given;
        for (int keypad = first; keypad <= last; ++keypad)
            given.emplace_back(keypad, AnswerKey(AnswerOf(keypad, 1)));
        return given;
    };
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.OpenTheSavedActivityFromTheRemote();
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.CheckInAtTheRollCall(kStudents - 1);
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens
        room_.StudentsUntil(answers(1, 5), u"Play: 5 answered"_qs);
        room_.TeacherTo(Question, u"frmActivityBar"_qs);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // Late Student Sign-in
        room_.Log().Await(u"Screen state 6"_qs);
        room_.Snap(u"poll-late-sign-in"_qs);
        room_.StudentsUntil({{kStudents, Key1}}, u"Play: %1 signed in"_qs.arg(kStudents));
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        room_.Log().Await(u"Poll: back at question 1 with its answering open"_qs);
        room_.Snap(u"poll-back-from-the-late-sign-in"_qs);
        room_.StudentsUntil(answers(6, kStudents), u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"poll-answered-after-the-late-sign-in"_qs);
        const GameState kept = room_.AwaitKeptGame([](const GameState& poll) {
            return poll.AsSequence()->Versions[0].Entries[0].ResponseOf(kStudents).Answer != 0;
        });
        EXPECT_EQ(kept.AsSequence()->Current, 1);
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(kept.AsSequence()->Versions[0].Entries[0].ResponseOf(keypad).Answer, AnswerOf(keypad, 1))
                << keypad;
    } catch (...) {
        room_.Snap(u"poll-late-sign-in-failed"_qs);
        throw;
    }
}

// The teacher asks a question of his own about the screen, and a student comes late while the class answers it. The
// question and its answers went with the bar as the sign-in opened, and the poll came back at its prepared question:
// it comes back to the teacher's own question, answering, for the late student to answer with the rest, and the
// question joins the poll with every answer once the teacher has said which was right.
TEST_F(PollFromTheRemote, ALateSignInDuringTheTeachersOwnQuestionComesBackToItWithItsAnswers) {
    SaveThePoll();
    const auto answers = [](int first, int last) {
        std::vector<std::pair<int, ResponderKey>> given;
        for (int keypad = first; keypad <= last; ++keypad)
            given.emplace_back(keypad, AnswerKey(keypad % 3 + 1));
        return given;
    };
    GameState kept(ActivityKind::Poll);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.OpenTheSavedActivityFromTheRemote();
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.CheckInAtTheRollCall(kStudents - 1);
        room_.TeacherTo(Slash, u"frmActivityBar"_qs);  // a question of the teacher's own, about the screen
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);   // the screen is captured as answering opens
        room_.StudentsUntil(answers(1, 5), u"Play: 5 answered"_qs);
        room_.TeacherTo(Question, u"frmActivityBar"_qs);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // Late Student Sign-in
        room_.Log().Await(u"Screen state 6"_qs);
        room_.StudentsUntil({{kStudents, Key1}}, u"Play: %1 signed in"_qs.arg(kStudents));
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        room_.Log().Await(u"Poll: back at a question of the teacher's own, while the class answers"_qs);
        room_.Snap(u"poll-own-question-back-from-the-late-sign-in"_qs);
        room_.StudentsUntil(answers(6, kStudents), u"Play: %1 answered"_qs.arg(kStudents));
        room_.TeacherTo(Key2, u"frmActivityBar"_qs);  // answering closes, and the correct answer is asked for
        room_.Teacher(Key2);
        room_.Log().Await(u"Message: Would you like to include this question in the polling statistics?"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        kept = room_.AwaitKeptGame(
            [](const GameState& poll) { return poll.AsSequence()->Versions[0].Entries.size() == kQuestions + 1; });
    } catch (...) {
        room_.Snap(u"poll-own-question-late-sign-in-failed"_qs);
        throw;
    }
    const PlayQuestion& asked = kept.AsSequence()->Versions[0].Entries[0];
    EXPECT_EQ(asked.Asked, true) << "the question about the screen joins the poll where it was asked";
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(asked.ResponseOf(keypad).Answer, keypad % 3 + 1) << keypad;
}

// The program is killed while the class answers a question of the teacher's own about the screen. The poll came back
// at its prepared question, the teacher's question and its answers lost: it comes back to that question, its answers
// kept, and waits for the teacher, whose 1 opens it again for those who had not answered, without a second capture.
TEST_F(PollFromTheRemote, KilledDuringTheTeachersOwnQuestionItComesBackToItWithItsAnswers) {
    SaveThePoll();
    const auto answers = [](int first, int last) {
        std::vector<std::pair<int, ResponderKey>> given;
        for (int keypad = first; keypad <= last; ++keypad)
            given.emplace_back(keypad, AnswerKey(keypad % 3 + 1));
        return given;
    };
    GameState kept(ActivityKind::Poll);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.OpenTheSavedActivityFromTheRemote();
        SignTheClassIn();
        room_.TeacherTo(Slash, u"frmActivityBar"_qs);  // a question of the teacher's own, about the screen
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);   // the screen is captured as answering opens
        room_.StudentsUntil(answers(1, 5), u"Play: 5 answered"_qs);
        std::ignore = room_.AwaitKeptGame([](const GameState& poll) {
            return poll.Impromptu.Current && poll.Impromptu.Current->ResponseOf(5).Answer != 0;
        });
        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Log().Await(u"Message: The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);
        room_.Log().Await(u"Poll: back at a question of the teacher's own, while the class gets ready"_qs);
        room_.Snap(u"poll-own-question-resumed"_qs);
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens again
        room_.StudentsUntil(answers(6, kStudents), u"Play: %1 answered"_qs.arg(kStudents));
        room_.TeacherTo(Key2, u"frmActivityBar"_qs);
        room_.Teacher(Key2);  // the correct answer
        room_.Log().Await(u"Message: Would you like to include this question in the polling statistics?"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        kept = room_.AwaitKeptGame(
            [](const GameState& poll) { return poll.AsSequence()->Versions[0].Entries.size() == kQuestions + 1; });
    } catch (...) {
        room_.Snap(u"poll-own-question-killed-failed"_qs);
        throw;
    }
    const std::vector<PlayQuestion>& entries = kept.AsSequence()->Versions[0].Entries;
    EXPECT_EQ(entries[0].Id, kept.Impromptu.Current ? kept.Impromptu.Current->Id : QuestionId())
        << "the question asked before the kill joins the poll, not a second capture";
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(entries[0].ResponseOf(keypad).Answer, keypad % 3 + 1) << keypad;
}

// The teacher ends the poll while a question is open, keeps it for no later lesson, and is asked whether to record
// what was answered. The page said "The poll is over." while the bar still said "Answer now!" and took the answers
// pressed beneath that question, which Yes then recorded as if given before the end. The question closes as the poll
// ends: the bar shows its review, what comes after is refused, and the session keeps what came before.
TEST_F(PollFromTheRemote, APollEndedMidQuestionClosesTheQuestionBeforeItsResultsAreAskedAbout) {
    SaveThePoll();
    const auto answers = [](int first, int last) {
        std::vector<std::pair<int, ResponderKey>> given;
        for (int keypad = first; keypad <= last; ++keypad)
            given.emplace_back(keypad, AnswerKey(AnswerOf(keypad, 1)));
        return given;
    };
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.OpenTheSavedActivityFromTheRemote();
        SignTheClassIn();
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens
        room_.StudentsUntil(answers(1, 3), u"Play: 3 answered"_qs);
        room_.TeacherTo(UpperLeft, u"frmActivityBar"_qs);
        room_.Log().Await(u"Message: Are you sure you want to exit the activity?"_qs);
        room_.StudentsUntil(answers(4, 4), u"Play: 4 answered"_qs);  // still the poll's: nothing is decided yet
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);                      // Yes
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.TeacherTo(Key2, u"frmMsgBox"_qs);  // No
        room_.Log().Await(u"Message: Would you like to save this session and record its results"_qs);
        room_.Snap(u"poll-ended-mid-question"_qs);
        room_.Students(answers(5, 5));
        EXPECT_FALSE(room_.Log().Find(u"Refused Input: Wand = 5"_qs, 5000).isEmpty())
            << "an answer after the poll ended was taken";
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        room_.Log().Await(u"Message: Activity saved!"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
    } catch (...) {
        room_.Snap(u"poll-ended-mid-question-failed"_qs);
        throw;
    }
    const std::vector<PlayQuestion> stored = room_.TheOnlySessionsQuestions(ActivityKind::Poll);
    ASSERT_FALSE(stored.empty());
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(stored.front().ResponseOf(keypad).Answer, keypad <= 4 ? AnswerOf(keypad, 1) : 0) << keypad;
}

// Question Statistics opened from the question menu while the class answers: the grade chart chosen from its menu
// stands beside the bar, the class goes on answering beside it, and Done gives the open question back to be closed.
TEST_F(PollFromTheRemote, QuestionStatisticsOpenedMidQuestionGiveTheOpenQuestionBack) {
    SaveThePoll();
    const auto answers = [](int first, int last) {
        std::vector<std::pair<int, ResponderKey>> given;
        for (int keypad = first; keypad <= last; ++keypad)
            given.emplace_back(keypad, AnswerKey(AnswerOf(keypad, 1)));
        return given;
    };
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.OpenTheSavedActivityFromTheRemote();
        SignTheClassIn();
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens
        room_.StudentsUntil(answers(1, 3), u"Play: 3 answered"_qs);
        room_.TeacherTo(Question, u"frmActivityBar"_qs);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Question Statistics
        room_.Log().Await(u"Poll statistics menu"_qs);
        room_.Snap(u"poll-mid-statistics-menu"_qs);
        room_.StudentsUntil(answers(4, 5), u"Play: 5 answered"_qs);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);  // Grade Distribution
        if (!room_.Desktop().AwaitNewWindow(u"Grade Distribution"_qs, 30'000))
            throw std::runtime_error("the grade chart did not open");
        room_.Snap(u"poll-mid-grade-distribution"_qs);
        room_.StudentsUntil(answers(6, 8), u"Play: 8 answered"_qs);
        room_.TeacherTo(Clear, u"frmActivityBar"_qs);  // the chart closes and the menu comes back
        room_.Log().Await(u"Poll statistics menu"_qs);
        room_.Snap(u"poll-mid-statistics-menu-again"_qs);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Done
        room_.Log().Await(u"The poll's statistics have gone"_qs);
        room_.Snap(u"poll-mid-statistics-done"_qs);
        room_.StudentsUntil(answers(9, kStudents), u"Play: %1 answered"_qs.arg(kStudents));
        room_.TeacherTo(Key2, u"frmActivityBar"_qs);  // answering closes
        const GameState kept =
            room_.AwaitKeptGame([](const GameState& poll) { return poll.Options.RespondersLocked(); });
        room_.Snap(u"poll-mid-statistics-closed"_qs);
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(kept.AsSequence()->Versions[0].Entries[0].ResponseOf(keypad).Answer, AnswerOf(keypad, 1))
                << keypad;
    } catch (...) {
        room_.Snap(u"poll-mid-statistics-failed"_qs);
        throw;
    }
}

// A poll that is a saved activity, played from the remote to its end, asks about the session once and offers nothing
// more to keep. Closed from the window behind its bar, the finished poll closes as its bar closes it, with that one
// question, and the bar goes with it.
class SavedPollFromTheRemote : public PollFromTheRemote {
protected:
    /// Once the teacher has said to play the poll: the class signs in, answers every question, and the teacher leaves
    /// the poll from the window behind its bar. `pictures` names the screenshots.
    void PlayItAndLeave(const QString& pictures) {
        SignTheClassIn();
        for (int question = 1; question <= kQuestions; ++question) {
            if (question > 1)
                room_.TeacherUntil(Key1, u"Play: question %1"_qs.arg(question));
            AskAQuestion(question);
        }
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        std::ignore = AwaitKeptSession();
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // done with the results
        room_.Snap(pictures + u"-done"_qs);
        room_.Desktop().CloseLargestWindow(u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Are you sure you want to exit the activity?"_qs);
        // A box that is given no title of its own goes by the program's name.
        if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 30'000))
            throw std::runtime_error("the question to leave does not carry the program's name");
        room_.Snap(pictures + u"-leaving"_qs);
        room_.TeacherUntil(Key1, u"Message: Would you like to save this session"_qs);  // Yes
        room_.TeacherUntil(Key1, u"Message: Activity saved!"_qs);                      // Yes
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        room_.Snap(pictures + u"-left"_qs);
    }

    void ExpectAskedOnceAndNotOfferedAgain() {
        const QString log = room_.Log().All();
        EXPECT_EQ(log.count(u"Message: Would you like to save this session"_qs), 1)
            << "the session was asked about again";
        EXPECT_FALSE(log.contains(u"save this activity for future use?"_qs)) << "the saved poll was offered again";
        const qsizetype barGone = log.lastIndexOf(u"act bar form_unload"_qs);
        EXPECT_TRUE(barGone >= 0 && barGone < log.lastIndexOf(u"Screen state 3"_qs))
            << "the bar stood on over the main menu";
        ExpectEveryPressAccountedFor(log, "poll");
    }

    /// From the main menu to the file chosen under Import from File, the course having no saved poll.
    void ImportFromFile(const QString& file) {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedPoll();
        room_.Teacher(Enter);
        room_.Log().Await(u"Message: There are no saved templates to use."_qs);
        room_.Teacher(Key1);  // Yes, from a file
        room_.Desktop().AwaitWindow(u"Import from File"_qs);
        room_.Desktop().Type(file);
        room_.Desktop().Press(u"Return"_qs);
    }

    [[nodiscard]] GameState CellsPoll() const {
        GameState poll(ActivityKind::Poll);
        for (int q = 0; q < kQuestions; ++q)
            poll.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(kCellQuestions[q])});
        return poll;
    }
};

// Kept in a file of the teacher's own.
TEST_F(SavedPollFromTheRemote, APollOpenedFromItsFileIsAskedAboutOnceAsTheWindowBehindItCloses) {
    const QString file = room_.Desktop().HomePath(u"Cells poll.qvla"_qs);
    ASSERT_EQ(SaveActivityFile(CellsPoll(), file, room_.Home().Cipher()), FileFailure::None);
    try {
        ImportFromFile(file);
        room_.Log().Await(u"Message: Would you like to add this activity to your database?"_qs);
        room_.Teacher(Key2);  // No: it stays in its file alone
        room_.Log().Await(u"Message: Would you like to play this activity now?"_qs);
        room_.Teacher(Key1);
        PlayItAndLeave(u"poll-from-file"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"poll-from-file-failed"_qs);
        throw;
    }
    ExpectAskedOnceAndNotOfferedAgain();
}

// A colleague's portable poll, which the course keeps among its saved activities as it opens.
TEST_F(SavedPollFromTheRemote, APollOpenedFromAPackageIsKeptAsItOpensAndNotOfferedAgain) {
    const QString package = room_.Desktop().HomePath(u"Cells poll.qvlp"_qs);
    {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        ASSERT_EQ(
            BuildActivityPackage(course, CellsPoll(), package, {.WorkFolder = room_.Desktop().HomePath(u"build"_qs)}),
            QString());
    }
    try {
        ImportFromFile(package);
        room_.Desktop().AwaitWindow(u"Quovlet! User Question Import"_qs);
        room_.Desktop().Press(u"alt+o"_qs);
        room_.Log().Await(u"Message: Would you like to play this activity now?"_qs);
        room_.Teacher(Key1);
        PlayItAndLeave(u"poll-from-package"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"poll-from-package-failed"_qs);
        throw;
    }
    ExpectAskedOnceAndNotOfferedAgain();
    EXPECT_FALSE(room_.Log().All().contains(u"add this activity to your database?"_qs)) << "kept already";
}

}  // namespace

namespace {

// At the keyboard the poll's question menu opens on "?" and closes on Backspace, and its results are worked with the
// arrows as from the remote: Left from the students' results
// to the question results and on to the statistics menu, whose 1 opens the grade chart. A key on the results that
// handed the keyboard to the bar would leave every key after it to a window that does nothing with them.
TEST_F(Poll, AtTheKeyboardTheResultsGoBackToTheStatisticsMenu) {
    SaveThePoll();
    try {
        GiveTheSavedPoll();
        AskAQuestion(1);
        // The keyboard's "?" opens the bar's question menu, and Backspace closes it again, as the remote's Clear.
        room_.Desktop().Activate(u"Quovlet! Answer Bar"_qs);
        room_.Desktop().PressUntilNewWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.Snap(u"poll-keyboard-question-menu"_qs);
        room_.KeysUntil(u"BackSpace"_qs, u"by frmQMenu"_qs);
        room_.Desktop().AwaitWindow(u"Quovlet! Answer Bar"_qs);
        room_.TeacherUntil(Key1, u"Play: question 2"_qs);
        AskAQuestion(2);
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        std::ignore = AwaitKeptSession();
        room_.TeacherTo(Key3, u"frmQMenu"_qs);
        room_.Log().Await(u"Results: the students"_qs);
        room_.Desktop().AwaitWindow(u"Session Results"_qs);
        room_.Desktop().Press(u"Left"_qs);
        room_.Log().Await(u"Results: the questions"_qs);
        room_.Snap(u"poll-keyboard-question-results"_qs);
        room_.Desktop().Press(u"Left"_qs);
        room_.Log().Await(u"Poll statistics menu"_qs);
        room_.Desktop().AwaitWindow(u"Game Statistics"_qs);
        room_.Desktop().Press(u"1"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Grade Distribution"_qs, 30'000))
            throw std::runtime_error("the menu's 1 did not open the grade chart");
        room_.Snap(u"poll-keyboard-grade-distribution"_qs);
    } catch (...) {
        room_.Snap(u"poll-keyboard-failed"_qs);
        throw;
    }
}

}  // namespace

namespace {

// A poll closed midway and kept for later, after the teacher looked at its statistics, resumes from the activity
// menu where it was kept, in the review of its question, and waits there for the teacher; played on to its end, it
// leaves one session: every question once, with each student's answer as he pressed it, those given before the break
// too.
class PollKeptForLater : public Poll {
protected:
    static constexpr int kAsked = 3;

    /// The first part of each journey: a question asked, a look at the grades, and the poll kept for later.
    void PlayThenKeep() {
        GiveTheSavedPoll();
        AskAQuestion(1);
        LookAtTheGradesMidway();
        KeepItForLater();
    }

    /// Resumed, the rest of the questions to the results, and back to the main menu.
    void ResumeAndFinish(bool otherwise = false) {
        ResumeIt();
        room_.Log().Await(u"Play: question 1"_qs);
        room_.Snap(u"poll-kept-resumed"_qs);
        room_.TeacherUntil(Key1, u"Play: question 2"_qs);  // on from the review it was kept in
        AskAQuestion(2, otherwise);
        room_.TeacherUntil(Key1, u"Play: question 3"_qs);
        AskAQuestion(3, otherwise);
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        room_.Log().Await(u"Poll statistics menu"_qs);
        room_.Snap(u"poll-kept-end"_qs);
        LeaveThePoll();
    }

    /// The session's questions as the course holds them.
    GameState Read(SessionId session) const {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        GameState read(ActivityKind::Poll);
        if (!ReadSession(course, session, read))
            throw std::runtime_error("a session went missing");
        return read;
    }

    std::vector<SessionRow> Sessions() const {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        return course.TableOf<SessionRow>().Rows().ToVector();
    }

    /// From the question menu, the grade chart of what the class has answered so far, and back to the bar.
    void LookAtTheGradesMidway() {
        room_.TeacherTo(Question, u"frmActivityBar"_qs);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Question Statistics
        room_.TeacherTo(Key1, u"frmQMenu"_qs);  // Grade Distribution
        if (!room_.Desktop().AwaitNewWindow(u"Grade Distribution"_qs, 30'000))
            throw std::runtime_error("the grade chart did not open midway");
        room_.Snap(u"poll-kept-midway-grades"_qs);
        room_.TeacherTo(Clear, u"frmActivityBar"_qs);  // the chart closes and the menu comes back
        room_.TeacherTo(Key4, u"frmQMenu"_qs);         // Done
    }

    /// Ends the poll from the bar and keeps it among the saved activities, in the database only, as "Resume me".
    void KeepItForLater() {
        room_.TeacherTo(UpperLeft, u"frmActivityBar"_qs);
        room_.Answer(u"Are you sure you want to exit the activity?"_qs, u"alt+y"_qs);
        room_.Answer(u"Would you like to save the game to resume at a later time?"_qs, u"alt+y"_qs);
        room_.KeepInTheDatabaseAs(u"Resume me"_qs, u"poll-kept-save"_qs);
    }

    /// From the main menu, Resume Poll and the kept poll, chosen by its name.
    void ResumeIt() {
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        room_.OpenThePollingMenu();
        room_.DownTheMenu(u"Polling Options"_qs, {u"Open a Saved Poll"_qs, u"Resume Poll"_qs});
        room_.Teacher(Enter);
        room_.Desktop().AwaitWindow(u"Quovlet! Load Activity"_qs);
        room_.Desktop().Press(u"r"_qs);
        room_.Snap(u"poll-kept-resume-list"_qs);
        room_.Desktop().Press(u"alt+s"_qs);
        room_.Log().Await(u"Screen state 7"_qs);
    }
};

TEST_F(PollKeptForLater, ResumedFromTheActivityMenuThePollLeavesOneSessionOfEveryQuestion) {
    SaveThePoll(kAsked);
    GameState kept(ActivityKind::Poll);
    try {
        PlayThenKeep();
        EXPECT_LE(Sessions().size(), 1u) << "the grade chart's session, at most";
        ResumeIt();
        room_.Log().Await(u"Play: question 1"_qs);
        room_.Snap(u"poll-kept-resumed"_qs);
        room_.TeacherUntil(Key1, u"Play: question 2"_qs);  // on from the review it was kept in
        AskAQuestion(2);
        room_.TeacherUntil(Key1, u"Play: question 3"_qs);
        AskAQuestion(3);
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        kept = AwaitKeptSession(kAsked);
        room_.Snap(u"poll-kept-end"_qs);
        LeaveThePoll();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"poll-kept-failed"_qs);
        throw;
    }
    const std::vector<SessionRow> sessions = Sessions();
    ASSERT_EQ(sessions.size(), 1u) << "one session, the sitting before the break and after it";
    // Each question and each student's answer to it stands once.
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    const std::vector<SessionQuestionRow> places =
        course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, sessions[0].Id).ToVector();
    EXPECT_EQ(places.size(), size_t(kAsked));
    size_t results = 0;
    for (const SessionQuestionRow& place : places)
        results +=
            course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, place.Id).ToVector().size();
    EXPECT_EQ(results, size_t(kAsked * kStudents));
    const std::vector<PlayQuestion>& asked = kept.AsSequence()->Versions.at(0).Entries;
    ASSERT_EQ(asked.size(), size_t(kAsked));
    for (int question = 1; question <= kAsked; ++question) {
        EXPECT_EQ(asked[size_t(question - 1)].Id, QuestionId(kCellQuestions[question - 1]));
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(asked[size_t(question - 1)].ResponseOf(keypad).Answer, AnswerOf(keypad, question))
                << keypad << " on " << question;
    }
}

}  // namespace

namespace {

// The same kept poll resumed a second time, after it was resumed and played to its end once, is another sitting: its
// answers make a session of their own, and the first sitting's session stays as it ended.
TEST_F(PollKeptForLater, ResumedASecondTimeItLeavesTheFirstSessionAsItEnded) {
    SaveThePoll(kAsked);
    try {
        PlayThenKeep();
        ResumeAndFinish();
        ASSERT_EQ(Sessions().size(), 1u);
        const SessionId first = Sessions()[0].Id;
        const GameState firstEnded = Read(first);
        ResumeAndFinish(true);
        ASSERT_EQ(room_.Quit(), 0);
        const std::vector<SessionRow> sessions = Sessions();
        ASSERT_EQ(sessions.size(), 2u) << "a session of its own for the second sitting";
        EXPECT_TRUE(Read(first).AsSequence()->Versions == firstEnded.AsSequence()->Versions)
            << "the first sitting's session as it ended";
        const SessionId second = sessions[0].Id == first ? sessions[1].Id : sessions[0].Id;
        const std::vector<PlayQuestion> asked = Read(second).AsSequence()->Versions.at(0).Entries;
        ASSERT_EQ(asked.size(), size_t(kAsked));
        for (int question = 1; question <= kAsked; ++question)
            for (int keypad = 1; keypad <= kStudents; ++keypad)
                EXPECT_EQ(asked[size_t(question - 1)].ResponseOf(keypad).Answer,
                          AnswerOf(keypad, question + (question > 1 ? 1 : 0)))
                    << keypad << " on " << question << ": the kept answers, then the second sitting's";
    } catch (...) {
        room_.Snap(u"poll-kept-twice-failed"_qs);
        throw;
    }
}

}  // namespace

namespace {

// A poll of five whose teacher passes its second and fourth questions by in their reading: past its last, its results
// listed all five and the course kept them, the two never asked counted against every student.
TEST_F(Poll, QuestionsPassedByInTheirReadingAreNeitherListedNorKept) {
    SaveThePoll(5);
    try {
        GiveTheSavedPoll();
        for (int question = 1; question <= 5; ++question) {
            if (question > 1)
                room_.Log().Await(u"Play: question %1"_qs.arg(question));
            if (question % 2 == 0) {
                room_.Snap(u"poll-passed-by-%1"_qs.arg(question));
                // Once: sent again, a Right would pass the next question by too.
                room_.TeacherTo(Right, u"frmActivityBar"_qs);
            } else {
                AskAQuestion(question);
                room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // on, or past the last question to the results
            }
        }
        const GameState kept = AwaitKeptSession(5);
        const std::vector<PlayQuestion>& places = kept.AsSequence()->Versions.at(0).Entries;
        EXPECT_EQ(std::ranges::count_if(places, [](const PlayQuestion& place) { return !place.IsBlank(); }), 3);
        EXPECT_TRUE(places[1].IsBlank() && places[3].IsBlank()) << "the questions passed by are not kept";
        room_.TeacherTo(Key2, u"frmQMenu"_qs);
        const QString listed = room_.Log().Await(u"Results: "_qs);
        room_.Desktop().AwaitWindow(u"Session Results"_qs);
        room_.Snap(u"poll-passed-by-results"_qs);
        EXPECT_TRUE(listed.contains(u"Results: 3 questions listed"_qs)) << listed.toStdString();
    } catch (...) {
        room_.Snap(u"poll-passed-by-failed"_qs);
        throw;
    }
}

// From the first question's review the teacher jumps to the third, not asked yet: it stands ready to be asked, so that
// the next 1 opens its answering rather than passing it unasked to the end of the poll.
TEST_F(Poll, AJumpFromAReviewToAQuestionNotAskedYetAsksIt) {
    SaveThePoll(3);
    try {
        GiveTheSavedPoll();
        AskAQuestion(1);
        room_.TeacherTo(LowerRight, u"frmActivityBar"_qs);  // the jump box
        room_.TeacherTo(Key3, u"frmActivityBar"_qs);
        room_.TeacherUntil(Enter, u"Play: question 3"_qs);
        room_.Snap(u"poll-jumped"_qs);
        AskAQuestion(3);  // the class's answers to it are taken
        EXPECT_FALSE(room_.Log().All().contains(u"Poll statistics menu"_qs))
            << "the poll ended past the question jumped to";
    } catch (...) {
        room_.Snap(u"poll-jump-failed"_qs);
        throw;
    }
}

}  // namespace

namespace {

// The second question opens a file that is not there: the teacher is asked to locate it, and told that it stays
// missing, over that question once it shows, not over the review of the first.
void GiveTheSecondQuestionAMissingFile(const Installation& home) {
    const OpenCourse course(home, *home.FindCourse(0, 0));
    ::Question question = course.Bank().Get(QuestionId(kCellQuestions[1]));
    question.Media = MediaType::LaunchFile;
    question.Description.Picture = PictureId(4101);
    course.Bank().Update(question);
    WriteFileOptions({u"/bin/true"_qs, u"&/handout.pdf"_qs},
                     CoursePictures(course).Places().CourseFolder + u"/0004101.xml"_qs);
}

TEST_P(PollOnScreens, AQuestionsMissingFileIsAskedAboutOverItsOwnQuestion) {
    SaveThePoll();
    GiveTheSecondQuestionAMissingFile(room_.Home());
    try {
        GiveTheSavedPoll();
        AskAQuestion(1);
        room_.TeacherUntil(Key1, u"Play: question 2"_qs);
        room_.Log().Await(u"Message: The Quovlet! can not find the file"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))
            throw std::runtime_error("the question about the file never had the keyboard");
        room_.Snap(u"poll-file-asked-for"_qs);
        room_.Desktop().Press(u"alt+n"_qs);
        room_.Log().Await(u"Message: The file"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))
            throw std::runtime_error("the file's absence was never told");
        room_.Snap(u"poll-file-missing"_qs);
        room_.Desktop().Press(u"Return"_qs);
        room_.Snap(u"poll-file-missing-question"_qs);
        AskAQuestion(2);
    } catch (...) {
        room_.Snap(u"poll-file-missing-failed"_qs);
        throw;
    }
    const QStringList lines = room_.Log().All().split(u'\n');
    const auto at = [&lines](const QString& text) {
        return std::ranges::find_if(lines, [&text](const QString& line) { return line.contains(text); }) -
               lines.begin();
    };
    // The question's own step is over, its caption "Get Ready", before the teacher is asked.
    EXPECT_LT(at(u"Play: question 2"_qs), at(u"Message: The Quovlet! can not find the file"_qs));
}

// Beneath the dialog that locates the file the bar and the question's window wait, greyed. A click on the bar makes
// the window manager give it the keyboard, which it does not take: the dialog has it back, and the teacher's Escape
// still reaches it. Each click leaves a line that says what stood over the window, and the question stays in sight.
TEST_F(Poll, AClickOnTheGreyedBarLeavesTheKeyboardWithTheDialogOverIt) {
    constexpr QPoint kStop{222, 640};
    // The question window's close button, at the top right of a screen of 1024x768.
    constexpr QPoint kClose{1001, 16};
    const QString refused = u"Refused Input: a click on %1, frmFileDialog stands over it"_qs;
    SaveThePoll();
    GiveTheSecondQuestionAMissingFile(room_.Home());
    try {
        GiveTheSavedPoll();
        AskAQuestion(1);
        room_.TeacherUntil(Key1, u"Play: question 2"_qs);
        room_.Log().Await(u"Message: The Quovlet! can not find the file"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))
            throw std::runtime_error("the question about the file never had the keyboard");
        room_.Desktop().Press(u"alt+y"_qs);
        room_.Desktop().AwaitWindow(u"Open file"_qs);
        room_.Log().Skip();
        room_.Desktop().Click(kClose);
        room_.Log().Await(refused.arg(u"btnClose by QuestionViewer"_qs));
        room_.Desktop().Click(kStop);
        room_.Log().Await(refused.arg(u"btnMain by frmActivityBar"_qs));
        // The dialog has the keyboard back a moment after the click: an Escape pressed meanwhile may go to the bar.
        room_.Desktop().PressUntilNewWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: The file"_qs);
        room_.Snap(u"poll-bar-clicked-under-the-file-dialog"_qs);
        EXPECT_TRUE(room_.Desktop().FrameIfShown(u"Quovlet! "_qs).has_value()) << "the question was put away";
        room_.Desktop().Press(u"Return"_qs);
        AskAQuestion(2);
    } catch (...) {
        room_.Snap(u"poll-bar-clicked-under-the-file-dialog-failed"_qs);
        throw;
    }
}

}  // namespace

namespace {

// The receiver pulled out while the class answers: the teacher is told over the question, the poll's clock stands
// with its step and clock in sight on the bar, and once it is back the class's answers are taken.
TEST_P(PollOnScreens, AReceiverPulledOutMidQuestionHoldsTheClockUntilItIsBack) {
    SaveThePoll();
    try {
        GiveTheSavedPoll();
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens
        room_.UnplugTheReceiver();
        room_.Log().Await(u"Told the teacher: The receiver was unplugged"_qs);
        room_.Log().Await(u"Held the clocks of frmActivityBar: the class's responders lost"_qs);
        room_.Snap(u"poll-receiver-unplugged"_qs);
        room_.PlugTheReceiverIn();
        room_.Log().Await(u"Gave back the clocks of frmActivityBar: the class's responders lost"_qs);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(AnswerOf(keypad, 1)));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"poll-receiver-back"_qs);
    } catch (...) {
        room_.Snap(u"poll-receiver-failed"_qs);
        throw;
    }
}

}  // namespace

namespace {

// Item Analysis opened from the question menu while the class answers: the rows follow the answers that come beneath
// it, and the teacher's Enter gives the open question back, answering still open, to be closed and gone on from.
TEST_P(PollOnScreens, ItemAnalysisOpenedMidQuestionFollowsTheClassAndGivesTheQuestionBack) {
    SaveThePoll();
    try {
        GiveTheSavedPoll();
        std::vector<std::pair<int, ResponderKey>> before, after;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            (keypad <= kStudents / 2 ? before : after).emplace_back(keypad, AnswerKey(AnswerOf(keypad, 1)));
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens
        room_.StudentsUntil(before, u"Play: %1 answered"_qs.arg(before.size()));
        room_.TeacherTo(Question, u"frmActivityBar"_qs);
        room_.TeacherTo(Key3, u"frmQMenu"_qs);  // Item Analysis
        room_.Log().Await(u"Results: 1 questions listed"_qs);
        room_.Desktop().AwaitShown(u"Session Results"_qs);
        room_.Snap(u"poll-item-analysis-half-answered"_qs);
        room_.StudentsUntil(after, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"poll-item-analysis-all-answered"_qs);
        room_.TeacherTo(Enter, u"frmActivityBar"_qs);  // the open question again
        room_.Desktop().AwaitShown(u"Quovlet! "_qs);
        room_.Snap(u"poll-item-analysis-back-to-the-question"_qs);
        room_.TeacherTo(Key2, u"frmActivityBar"_qs);  // answering closes
        room_.TeacherUntil(Key1, u"Play: question 2"_qs);
        AskAQuestion(2);
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        const GameState kept = AwaitKeptSession();
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_NE(kept.AsSequence()->Versions[0].Entries[0].ResponseOf(keypad).Answer, 0) << keypad;
        LeaveThePoll();
    } catch (...) {
        room_.Snap(u"poll-item-analysis-failed"_qs);
        throw;
    }
}

// The teacher closes the question's window with the window manager's Alt+F4 in the middle of the poll: it is put away
// as its own close button puts it, the poll goes on, and the next question shows in it to the class.
TEST_P(PollOnScreens, TheQuestionsWindowClosedByTheWindowManagerComesBackWithTheNextQuestion) {
    SaveThePoll();
    try {
        GiveTheSavedPoll();
        AskAQuestion(1);
        const QRect bar = room_.Desktop().ShownWindowFrame(u"Quovlet! Answer Bar"_qs);
        const QRect first = room_.Desktop().ShownWindowFrame(u"Quovlet! "_qs);
        EXPECT_EQ(first.bottom() + 1, bar.top()) << "the question stands on the bar";
        room_.Desktop().CloseLargestWindow(u"Quovlet! "_qs);
        room_.Snap(u"poll-question-window-closed"_qs);
        room_.TeacherUntil(Key1, u"Play: question 2"_qs);
        room_.Desktop().AwaitShown(u"Quovlet! "_qs);
        // Back, it fills the room above the bar again; it came back about thirty pixels short of the bar.
        if (!room_.Desktop().AwaitShownWindowAt(u"Quovlet! "_qs, first)) {
            EXPECT_EQ(room_.Desktop().ShownWindowFrame(u"Quovlet! "_qs), first);
        }
        room_.Snap(u"poll-question-window-back"_qs);
        AskAQuestion(2);
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        std::ignore = AwaitKeptSession();
        LeaveThePoll();
    } catch (...) {
        room_.Snap(u"poll-question-window-failed"_qs);
        throw;
    }
}

}  // namespace

namespace {

// A question of the teacher's own about a slide show, opened from the remote's menus mid-poll and worked at the
// keyboard on the slides: the arrows step them and leave the question where it is, the poll's 1 typed there opens
// answering, the class answers beside the slides, and Esc puts them away; each key is logged with what it did.
TEST_P(PollOnScreens, ASlideShowOpenedMidPollIsSteppedAtTheKeyboardWhileTheClassAnswers) {
    SaveThePoll();
    const QString pdf = room_.Desktop().HomePath(u"cells.pdf"_qs);
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.setFont(QFont(u"DejaVu Sans"_qs, 48));
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                writer.newPage();
            painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter,
                             u"The cell, part %1"_qs.arg(page));
        }
    }
    try {
        GiveTheSavedPoll();
        room_.TeacherTo(Question, u"frmActivityBar"_qs);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);  // Impromptu Question
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Launch PowerPoint
        room_.Desktop().AwaitWindow(u"Load Presentation"_qs);
        // The dialog drops what is typed before the program has it on show, which on a loaded machine comes a little
        // after the keyboard's move to it: a key that changes nothing is pressed until the dialog has taken one.
        room_.KeysUntil(u"End"_qs, u"(End) by frmFileDialog"_qs);
        room_.Desktop().Type(pdf);
        room_.Desktop().Press(u"Return"_qs);
        room_.Desktop().AwaitShown(u"Slide Show"_qs);
        room_.Snap(u"poll-slides"_qs);
        room_.Desktop().Activate(u"Slide Show"_qs);
        room_.KeysUntil(u"Right"_qs, u"Acted Input: Wand = 0, Key = 383 (Right) by frmPowerPoint"_qs);
        room_.Snap(u"poll-slides-second"_qs);
        room_.KeysUntil(u"1"_qs, u"Acted Input: Wand = 0, Key = 321 (1) by frmPowerPoint to frmActivityBar"_qs);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(AnswerOf(keypad, 1)));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"poll-slides-answered"_qs);
        room_.KeysUntil(u"Left"_qs, u"Acted Input: Wand = 0, Key = 381 (Left) by frmPowerPoint"_qs);
        room_.KeysUntil(u"Escape"_qs, u"Acted Input: Wand = 0, Key = 0 (Esc) by frmPowerPoint"_qs);
        room_.Snap(u"poll-slides-closed"_qs);
    } catch (...) {
        room_.Snap(u"poll-slides-failed"_qs);
        throw;
    }
}

}  // namespace

namespace {

// A question whose answer the student would write, with no model answer, has nothing to choose from: while it stands
// open the bar tells the class to wait, as its devices do, and every answer key is refused with why; the next question,
// which has choices, takes the class's answers again.
TEST_P(PollOnScreens, AQuestionWithNoAnswersToChooseFromTellsTheClassToWait) {
    SaveSequenceOpeningWithNoChoices(room_.Home(), ActivityKind::Poll, u"Cells poll"_qs);
    try {
        GiveTheSavedPoll();
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens, on nothing to choose
        room_.Students({{1, Key1}});
        room_.Log().Await(u"by frmActivityBar, the question has no choice 1"_qs);
        room_.Snap(u"poll-no-choices"_qs);
        room_.TeacherTo(Key2, u"frmActivityBar"_qs);
        room_.TeacherUntil(Key1, u"Play: question 2"_qs);
        AskAQuestion(2);
    } catch (...) {
        room_.Snap(u"poll-no-choices-failed"_qs);
        throw;
    }
}

}  // namespace
