/*
 * Lets a seeded random user work the main window, once per edition, until the wanted number of
 * actions is done, then checks the tables. The installation outlives the single starts, so what
 * one start writes is there for the next, apart from the files deleted between them.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "database/table_files.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/widgets/commands.h"
#include "support/modal_script.h"
#include "support/random_user.h"
#include "support/sound_tables.h"
#include "support/test_tovrel.h"

// For a long run: ACTIONS=20000 SEED=7 build/sanitize/tests/journeys_tests --gtest_filter='*RandomActions*'

namespace {

constexpr int kActionsPerStart = 500;

// A variable that is set but is no number gives 0, not the fallback.
int Setting(const char* variable, int fallback) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : fallback;
}

class RandomActions : public testing::TestWithParam<bool> {};

TEST_P(RandomActions, NeitherCrashTheProgramNorHarmItsTables) {
    const TestInstallation installation;
    installation.Home().SetOfficeEdition(GetParam());
    const QString sandbox = CreateFolderPath(installation.ScratchPath(u"files"_qs));
    QImage(u":/courses/general-science/pictures/12-wave.svg"_qs).save(sandbox + u"/wave.png"_qs);
    qputenv("HOME", sandbox.toLocal8Bit());
    QDir::setCurrent(sandbox);

    SuspendModalScript();
    SetCommandFailureReporter([](const std::exception& error) {
        // The failure is not fatal, so the actions go on after it.
        if (!dynamic_cast<const Failure*>(&error))
            ADD_FAILURE() << "Not a message for a teacher: " << error.what();
    });
    // Made once, outside the loop: each start carries the random sequence on instead of repeating
    // it.
    RandomUser user(Setting("SEED", 1), sandbox);
    for (int left = Setting("ACTIONS", 1000); left > 0;) {
        // The default account is the one that signs on, whatever the last start did to it.
        for (const QString& file : TableFiles(installation.Home().BrandFolder(), u"users"_qs))
            DeleteFile(file);
        DeleteFile(installation.Home().TempFile(u"crash.ini"_qs));
        TestTovrel tovrel(installation);
        // With 1000 left, a window gone after 120 actions leaves 880, and the next start again
        // gets up to 500.
        left -= user.Use(tovrel.Window(), std::min(left, kActionsPerStart));
    }
    ExpectSoundTables(installation.Home().BrandFolder());
}

INSTANTIATE_TEST_SUITE_P(Tovrel, RandomActions, testing::Bool(),
                         [](const auto& edition) { return edition.param ? "OfficeEdition" : "TeachersEdition"; });

}  // namespace
