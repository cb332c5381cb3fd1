/*
 * Runs small shell programs, both awaited and detached, to check that input, arguments and working
 * folder reach them. Failures to start and exit codes must be reported.
 */
#include "platform/system/processes.h"

#include <QTemporaryDir>

#include "platform/system/files.h"

namespace {

TEST(Processes, InputReachesAnAwaitedAndADetachedProgram) {
    const QTemporaryDir folder;
    const auto call = [&](const QString& target) {
        // The target travels as $0, so "a; b" stays one file name. Renaming the finished draft
        // means that the waiting test cannot see a half-written file.
        return ProgramCall{u"sh"_qs, {u"-c"_qs, u"cat > draft && mv draft \"$0\""_qs, target}, "pw\n", folder.path()};
    };
    EXPECT_TRUE(RunAndWait(call(u"a; b"_qs)).Succeeded());
    EXPECT_EQ(ReadFileBytes(folder.filePath(u"a; b"_qs)), "pw\n");

    ASSERT_TRUE(LaunchProgram(call(u"c"_qs)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return TryReadFileBytes(folder.filePath(u"c"_qs)) == QByteArray("pw\n"); }));
}

TEST(Processes, FailuresAreTold) {
    EXPECT_FALSE(RunAndWait({u"/no/such/program"_qs}).Error.isEmpty());
    EXPECT_FALSE(LaunchProgram({u"/no/such/program"_qs}));
    EXPECT_EQ(RunAndWait({u"sh"_qs, {u"-c"_qs, u"exit 3"_qs}}).ExitCode, 3);
}

}  // namespace
