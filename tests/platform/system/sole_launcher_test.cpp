/*
 * Checks that a SoleLauncher runs one program at a time. The programs log their names and run
 * until a "stop" file appears, so the log tells which of them really started.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "platform/system/files.h"
#include "platform/system/processes.h"

namespace {

TEST(SoleLauncher, StartsNothingWhileItsLastProgramRuns) {
    const QTemporaryDir folder;
    // The timeout ends a program after ten seconds if the test gives up before making "stop".
    const QString script = u"echo $0 >> log; timeout 10 sh -c 'until [ -e stop ]; do sleep 0.01; done'"_qs;
    const auto call = [&](const QString& name) {
        return ProgramCall{u"/bin/sh"_qs, {u"-c"_qs, script, name}, {}, folder.path()};
    };
    SoleLauncher launcher;
    const auto ends = [&] { return QTest::qWaitFor([&] { return !launcher.IsRunning(); }); };
    EXPECT_FALSE(launcher.Launch({folder.filePath(u"missing"_qs)}));
    EXPECT_TRUE(launcher.Launch(call(u"first"_qs)));
    // Launch answers true though nothing starts; only the log shows that "second" did not run.
    EXPECT_TRUE(launcher.Launch(call(u"second"_qs)));

    WriteFileBytes(folder.filePath(u"stop"_qs), {});
    ASSERT_TRUE(ends());
    EXPECT_TRUE(launcher.Launch(call(u"third"_qs)));
    ASSERT_TRUE(ends());
    EXPECT_EQ(ReadFileBytes(folder.filePath(u"log"_qs)), "first\nthird\n");
}

}  // namespace
