/*
 * Packs a poll of three questions into a file by calling the library directly, then starts the
 * program on a virtual desktop with that file on its command line and works it by keyboard. Window
 * titles and log lines pace the keys, so that a key goes out only when the screen it is meant for
 * has come. Once the set-up page is logged, the course's saved activities are read from the
 * program folder rather than from the screen.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>

#include "classroom.h"
#include "common/installation.h"
#include "database/open_course.h"
#include "database/source/first_start.h"
#include "game/storage/activity_package.h"
#include "game/storage/saved_activities.h"

// A teacher double-clicks a portable activity that a colleague sent: Quovlet starts with the file named, and once the
// teacher has signed on and chosen the course to take it into, the activity goes on to its set-up.

namespace {

class PortableStart : public testing::TestWithParam<QSize> {};

TEST_P(PortableStart, APackageNamedOnTheCommandLineOpensOnceTheTeacherHasSignedOn) {
    VirtualDesktop desktop(GetParam());
    CreateProgramFolderIfMissing(desktop.ProgramFolder(), desktop.TempFolder());
    const Installation home(desktop.ProgramFolder(), desktop.TempFolder());
    // The class answers with mouse and keyboard: no window looks for a receiver.
    QFile::remove(home.ProgramFile(u"WAND_DETECT.SWF"_qs));
    const QString package = desktop.HomePath(u"picpoll.qvlp"_qs);
    {
        // The course is opened in a block of its own, so that this object is gone before the
        // program starts on the same folder; the check at the end opens the course afresh.
        const OpenCourse course(home, *home.FindCourse(0, 0));
        GameState poll(ActivityKind::Poll);
        for (const int question : {101, 102, 103})
            poll.AsSequence()->Versions[0].Entries.push_back({.Id = QuestionId(question)});
        // An empty string is success. Any other text stops the test here, before a program is
        // started without its package.
        ASSERT_EQ(BuildActivityPackage(course, poll, package, {.WorkFolder = desktop.HomePath(u"build"_qs)}),
                  QString());
    }
    const QString size = u"%1x%2"_qs.arg(GetParam().width()).arg(GetParam().height());
    const QString shots = qEnvironmentVariable("SCREENSHOT_DIR");
    // Does nothing unless SCREENSHOT_DIR is set and its folder can be made. A picture is named for
    // its step and screen, as quovlet-portable-course-1280x800.png.
    const auto capture = [&](const QString& name) {
        if (!shots.isEmpty() && QDir().mkpath(shots))
            desktop.Capture(QDir(shots).filePath(u"quovlet-portable-%1-%2.png"_qs.arg(name, size)));
    };

    ProgramLog log(desktop.ProgramFolder() + u"/logs"_qs);
    desktop.Start(u"quovlet"_qs, {u"/LOG"_qs, package});
    desktop.AwaitWindow(u"Quovlet!"_qs);
    log.Await(u"Login shown"_qs);
    desktop.Type(u"VIOLIN"_qs);
    desktop.Press(u"Tab"_qs);
    desktop.Type(home.DefaultAccountPassword());
    desktop.Press(u"Return"_qs);

    desktop.AwaitWindow(u"Select a Course"_qs);
    capture(u"course"_qs);
    desktop.PressUntilNewWindow(u"Return"_qs, u"Quovlet! User Question Import"_qs);
    capture(u"import"_qs);
    desktop.Press(u"alt+o"_qs);
    log.Await(u"Screen state 6"_qs);
    log.Await(u"Set-up page: "_qs);
    capture(u"set-up"_qs);

    const OpenCourse course(home, *home.FindCourse(0, 0));
    const std::vector<ActivityTemplateRow> saved = ListSavedActivities(course, UserId(1));
    EXPECT_TRUE(std::ranges::any_of(saved, [](const ActivityTemplateRow& row) {
        return row.Name.trimmed() == u"picpoll"_qs;
    })) << "kept under its file's name, as Import from File keeps it";
}

INSTANTIATE_TEST_SUITE_P(Screens, PortableStart, testing::Values(QSize(1280, 800), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& size) {
                             // GoogleTest takes only letters, digits and underscores in this
                             // suffix, hence 1280x800.
                             return std::to_string(size.param.width()) + "x" + std::to_string(size.param.height());
                         });

}  // namespace
