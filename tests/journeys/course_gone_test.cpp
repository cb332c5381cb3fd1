#include <gmock/gmock.h>

#include <QDir>
#include <QTemporaryDir>

#include "journeys/classroom.h"

// In the middle of a graded wall, Hennsvik backs the course up and deletes its tables for a reinstallation. When the
// teacher closes the board, Quovlet cannot record the class's answers: it says that the course is gone, and leaves no
// half-made course behind that could pass for the real one or replace its backup.

namespace {

using enum ResponderKey;

constexpr int kStudents = 4;

TEST(CourseGone, ResultsAfterTheCourseWasTakenAwayAreRefusedWithAMessage) {
    Classroom room(kStudents);
    SaveCellsWall(room.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    const QString folder = room.Home().FindCourse(0, 0)->Folder;
    QTemporaryDir backup;
    try {
        room.StartQuovletAndSignIn();
        room.OpenTheSampleCourse();
        room.OpenTheSavedGradedWall();
        room.SetUpTheWallForTeams(RoundTheTeams(kStudents, 2), kStudents);

        room.RemoveTheCourseForReinstalling(backup.filePath(u"course"_qs));
        ASSERT_THAT(QDir(folder).entryList({u"*.dbf"_qs}, QDir::Files), testing::IsEmpty());

        room.TeacherUntil(Enter, u", stage 1"_qs);
        room.TeacherUntil(Enter, u", stage 2"_qs);
        room.TeacherUntil(Enter, u", stage 3"_qs);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(1));
        room.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room.TeacherUntil(Right, u", stage 7"_qs);
        room.TeacherUntil(Right, u", stage 8"_qs);
        // Closed midway, the board records on Yes what the class answered so far, which the course cannot keep.
        room.KeysUntilWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room.Log().Await(u"Message: Would you like to save"_qs);
        room.Desktop().Press(u"alt+n"_qs);
        room.Answer(u"Would you like to save this session and record its results"_qs, u"alt+y"_qs);
        room.Log().Await(u"Message: The game's results were not kept in the course."_qs);
        ASSERT_TRUE(room.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000));
        room.Snap(u"course-gone-results-not-kept"_qs);
        room.Desktop().Press(u"Return"_qs);
        room.Answer(u"Would you like to save this session and record its results"_qs, u"alt+n"_qs);
        room.Snap(u"course-gone-told"_qs);
    } catch (...) {
        room.Snap(u"course-gone-failed"_qs);
        throw;
    }
    EXPECT_THAT(QDir(folder).entryList({u"*.dbf"_qs, u"*.cdx"_qs, u"*.fpt"_qs}, QDir::Files), testing::IsEmpty())
        << "no table was made anew";
}

}  // namespace
