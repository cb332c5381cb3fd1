#include <gmock/gmock.h>

#include <QRegularExpression>

#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "exams/exam_store.h"
#include "game/model/game_state.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"

// A test printed in three versions in Tovrel is given on paper in Quovlet, which Tovrel starts with it: each student
// keys in the answers of his own version with his wand, and the course keeps them under the questions printed.

namespace {

using enum ResponderKey;

constexpr int kStudents = 10;
constexpr int kVersions = 3;
const QString kExamName = u"Cells Quiz"_qs;

const QString kTovrelMessage = u"Tovrel Test Maker"_qs;
const QString kSelection = u"Tovrel Test Maker - [The Select Questions Suite]"_qs;
const QString kSaveExam = u"Tovrel Test Maker - [Save Exam]"_qs;
const QString kVault = u"Tovrel Test Maker - [The Vault]"_qs;

/// What student `keypad` keys in for question `question`: the first or second choice, which every choice question has.
int AnswerOf(int keypad, int question) {
    return (keypad + question) % 3 % 2 + 1;
}

class PaperTest : public testing::Test {
protected:
    void In(const QString& title, const QString& keys) {
        room_.Desktop().AwaitWindow(title);
        room_.Desktop().Press(keys);
    }

    void EnterIn(const QString& title, const QString& text) {
        room_.Desktop().AwaitWindow(title);
        room_.Desktop().Type(text);
        room_.Desktop().Press(u"Return"_qs);
    }

    void PrintATestInThreeVersions() {
        room_.Desktop().Start(u"tovrel"_qs, {u"/LOG"_qs});
        EnterIn(u"Tovrel Test Maker - [Sign In]"_qs, u"VIOLIN\tVIOLIN"_qs);
        In(u"Tovrel Test Maker - [The Library]"_qs, u"Return"_qs);
        In(u"Tovrel Test Maker - [The Study]"_qs, u"alt+b"_qs);
        In(kSelection, u"alt+x b"_qs);  // the first category's questions
        In(kTovrelMessage, u"Return"_qs);
        In(kSelection, u"ctrl+p"_qs);
        In(u"Printing Suite"_qs, u"alt+n %1 alt+a space alt+p"_qs.arg(kVersions));
        for (int version = 0; version < kVersions; ++version)
            EnterIn(u"Select Filename and Location for PDF"_qs, u"%1.pdf"_qs.arg(version));
        In(kTovrelMessage, u"alt+y"_qs);  // a printed test is saved to be given
        EnterIn(kSaveExam, kExamName);
        In(kTovrelMessage, u"Return"_qs);
        In(kTovrelMessage, u"alt+n"_qs);  // no copy on disk
        In(u"Printing Suite"_qs, u"alt+b"_qs);
    }

    void GiveItInQuovlet() {
        In(kSelection, u"alt+s v"_qs);
        room_.Desktop().AwaitWindow(kVault);
        room_.Snap(u"paper-vault"_qs);
        room_.Desktop().Press(u"alt+a"_qs);
        In(u"Administer Tovrel Exam"_qs, u"alt+h"_qs);
        room_.Log().Await(u"Paper test of exam"_qs);
        // The class's screen comes in front of the test maker, and takes the keyboard from it.
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class of ten, after the sample class
        room_.Snap(u"paper-options"_qs);
        room_.CheckInAtTheRollCall(kStudents, u"paper-roll-call"_qs, VersionOf);
        room_.Log().Await(u"Initialized student: 00010%1"_qs.arg(kStudents));
    }

    /// Every student keys in his answers, question by question, and steps on to the next; at the last he steps back,
    /// so that the log shows that his last answer was taken.
    void KeyInTheAnswers(int questions) {
        for (int question = 1; question <= questions; ++question) {
            const int next = question < questions ? question + 1 : question - 1;
            for (int keypad = 1; keypad <= kStudents; ++keypad) {
                room_.StudentsUntil(
                    {{keypad, AnswerKey(AnswerOf(keypad, question))}, {keypad, question < questions ? Right : Left}},
                    u"Play: student %1 on question %2"_qs.arg(keypad).arg(next));
            }
        }
        room_.Snap(u"paper-keyed-in"_qs);
    }

    /// From the teacher's wand: the results are shown, then the test is left.
    void EndTheTest() {
        room_.Teacher(Question);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room_.Teacher(Key1);  // Yes, from the teacher's wand as the rest
        room_.Log().Await(u"FINISHED SAVING SESSION"_qs);
        room_.Snap(u"paper-statistics"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Exit
        room_.Log().Await(u"Message: Are you sure you want to exit?"_qs);
        room_.TeacherUntil(Key1, u"Screen state 3"_qs);  // Yes
    }

    /// From the test's start to the main menu after it: no press reached the program without a window to take it,
    /// and every lock of the responders taken was handed back.
    void ExpectEveryPressAccountedFor() {
        const QStringList lines = room_.Log().All().split(u'\n');
        const qsizetype from = lines.indexOf(QRegularExpression(u".*Screen state 7.*"_qs));
        const qsizetype to = lines.indexOf(QRegularExpression(u".*Screen state 3.*"_qs), from);
        ASSERT_GE(from, 0);
        int given = 0;
        int locks = 0;
        for (const QString& line : lines.mid(from, to < 0 ? -1 : to - from)) {
            given += line.contains(u"Recieved Input: "_qs) ? 1 : 0;
            EXPECT_FALSE(line.contains(u"Dropped Input: "_qs)) << line.toStdString();
            locks += line.contains(u"Responders locked by "_qs) ? 1 : 0;
            locks -= line.contains(u"Responders unlocked by "_qs) ? 1 : 0;
        }
        EXPECT_GT(given, kStudents);
        EXPECT_EQ(locks, 0) << "a lock of the responders was never handed back";
        std::printf("paper test from the wands: %d presses given to the test's windows, none dropped\n", given);
    }

    /// The session just kept, opened again from the activity selection as the teacher looks back at it.
    void ReviewTheSession() { room_.ReviewTheClassesPaperTest(kStudents, u"paper-review"_qs); }

    /// In the review, the question statistics of the whole class, each student counted on his own version.
    void LookAtTheQuestionResults() {
        room_.TeacherTo(Question, u"frmActivityBar"_qs);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Question Statistics
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // Question Results
        if (!room_.Desktop().AwaitNewWindow(u"Session Results"_qs, 30'000))
            throw std::runtime_error("the question results did not open in the review");
        room_.Log().Await(u"Results: "_qs);
        room_.Snap(u"paper-review-question-results"_qs);
    }

    static int VersionOf(int keypad) { return keypad % kVersions + 1; }

    /// The questions of one version as the Vault keeps the printed test.
    std::vector<SelectedQuestion> Printed(int version) const {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        const ExamStore store(course);
        for (const ExamRow& exam : store.All()) {
            if (exam.Name == kExamName) {
                const StoredExam stored = store.Read(exam.Id, store.Versions(exam.Id).at(size_t(version - 1)));
                return {stored.Entries.begin(), stored.Entries.end()};
            }
        }
        return {};
    }

    Classroom room_{kStudents};
};

TEST_F(PaperTest, EachStudentKeysInHisVersionAndTheCourseKeepsItUnderThePrintedQuestions) {
    try {
        PrintATestInThreeVersions();
        GiveItInQuovlet();
        KeyInTheAnswers(Printed(1).size());
        EndTheTest();
        ExpectEveryPressAccountedFor();
        ReviewTheSession();
        LookAtTheQuestionResults();
    } catch (...) {
        room_.Snap(u"paper-failed"_qs);
        throw;
    }

    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    std::vector<SessionRow> sessions;
    for (SessionRow& row : course.TableOf<SessionRow>().Rows())
        sessions.push_back(row);
    ASSERT_EQ(sessions.size(), 1u);
    GameState kept(ActivityKind::Timeline);
    ASSERT_TRUE(ReadSession(course, sessions[0].Id, kept));
    for (int version = 1; version <= kVersions; ++version) {
        SCOPED_TRACE(version);
        const std::vector<SelectedQuestion> printed = Printed(version);
        const std::vector<PlayQuestion>& given = kept.AsSequence()->Versions.at(size_t(version - 1)).Entries;
        ASSERT_EQ(given.size(), printed.size());
        for (size_t q = 0; q < printed.size(); ++q) {
            EXPECT_EQ(given[q].Id, printed[q].Id);
            if (!printed[q].IsFreeResponse()) {
                EXPECT_EQ(given[q].AnswerOrder, printed[q].AnswerOrder);
            }
            for (int keypad = 1; keypad <= kStudents; ++keypad) {
                if (VersionOf(keypad) != version)
                    continue;
                // A question without choices takes no key.
                const int wanted = printed[q].IsFreeResponse() ? 0 : AnswerOf(keypad, int(q) + 1);
                EXPECT_EQ(given[q].ResponseOf(keypad).Answer, wanted) << keypad << " on " << q + 1;
            }
        }
    }
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(kept.Slots[size_t(keypad - 1)].Version, VersionOf(keypad)) << keypad;
}

}  // namespace
