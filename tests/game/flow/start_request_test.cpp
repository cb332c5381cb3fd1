/*
 * Checks how StartRequest::Parse sorts command-line arguments into a mode, a brand, ids and an
 * activity file, first with a full call from another program and then with a table of shorter
 * ones.
 */
#include "game/flow/start_request.h"

#include <gmock/gmock.h>

namespace {

TEST(StartRequestTest, ReadsTovrelsCallAndATeachersFile) {
    const StartRequest tovrel = StartRequest::Parse({u"/Mode=HardCopy"_qs, u"/Brand=Zorvane"_qs, u"/AreaID=3"_qs,
                                                     u"/CourseID=0"_qs, u"/UserID=0000001"_qs, u"/ExamID=0020000"_qs});
    EXPECT_EQ(tovrel.Mode, StartMode::HardCopy);
    EXPECT_EQ(tovrel.Brand, u"Zorvane"_qs);
    EXPECT_EQ(tovrel.AreaId, 3);
    EXPECT_EQ(tovrel.CourseId, 0) << "a course's id is its slot, and 0 is one";
    EXPECT_EQ(tovrel.UserId, u"0000001"_qs);
    EXPECT_EQ(tovrel.ExamId, u"0020000"_qs);
    EXPECT_TRUE(tovrel.AwaitsPassword());
    EXPECT_TRUE(tovrel.ActivityFile.isEmpty());

    struct Case {
        QStringList arguments;
        QString file;
        StartMode mode;
        bool awaitsPassword;
        bool studentMode = false;
    };
    // The second row shows that settings without a slash are not taken for the file: of its three
    // arguments, "Quiz one.qvla" is the one that becomes it. The third shows that names and values
    // are read in any case, as "/mode=lan" gives Lan, and that "/LOG" is no file either.
    const Case cases[] = {
        {{u"/home/teacher/Planets.qvla"_qs}, u"/home/teacher/Planets.qvla"_qs, StartMode::Normal, false},
        {{u"UserID=2"_qs, u"Password=secret"_qs, u"Quiz one.qvla"_qs}, u"Quiz one.qvla"_qs, StartMode::Normal, false},
        {{u"/mode=lan"_qs, u"/LOG"_qs}, {}, StartMode::Lan, false},
        {{u"/StudentMode"_qs}, {}, StartMode::Normal, false, true},
        {{}, {}, StartMode::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const StartRequest request = StartRequest::Parse(c.arguments);
        EXPECT_EQ(request.ActivityFile, c.file);
        EXPECT_EQ(request.Mode, c.mode);
        EXPECT_EQ(request.AwaitsPassword(), c.awaitsPassword);
        EXPECT_EQ(request.StudentMode, c.studentMode);
        // No row names an area, and -1 says so, as 0 could be an id.
        EXPECT_EQ(request.AreaId, -1);
    }
}

}  // namespace
