/*
 * Checks that preparing the game's installation fills in missing files without replacing present
 * ones, that an unknown brand is refused, and that a second claim to be the running program fails
 * while the first is held.
 */
#include "game/flow/start_up.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QTemporaryDir>

#include "game/flow/start_request.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "support/test_installation.h"

namespace {

using testing::HasSubstr;

TEST(GameStartUpTest, AddsTheGamesFilesToAFolderThatTovrelMadeAndKeepsTheRest) {
    const TestInstallation installation;
    const QString folder = installation.Home().ProgramFolder();
    // Without the settings file and with an empty waves folder, the folder lacks the game's own
    // files. The one sound then written differs from the game's, so an overwrite would show in its
    // bytes.
    QFile::remove(folder + u"/QUOVLET.INI"_qs);
    DeleteFolderTree(folder + u"/waves"_qs);
    QDir().mkpath(folder + u"/waves"_qs);
    WriteTextFile(folder + u"/waves/buzzer.wav"_qs, u"a teacher's own buzzer"_qs);

    const Installation prepared = PrepareGameInstallation(folder, installation.Home().TempFolder(), {});
    EXPECT_TRUE(QFile::exists(GameSettingsFile(prepared)));
    EXPECT_TRUE(QFile::exists(folder + u"/waves/getready.wav"_qs));
    EXPECT_EQ(TryReadFileBytes(folder + u"/waves/buzzer.wav"_qs).value_or(""), QByteArray("a teacher's own buzzer"));

    StartRequest elsewhere;
    elsewhere.Brand = u"Nowhere"_qs;
    EXPECT_THAT([&] { std::ignore = PrepareGameInstallation(folder, installation.Home().TempFolder(), elsewhere); },
                testing::ThrowsMessage<Failure>(HasSubstr("holds no valid brand folder \"Nowhere\"")));
}

TEST(GameStartUpTest, RunsOnlyOnce) {
    const QTemporaryDir temp;
    auto first = ClaimOnlyQuovlet(temp.path());
    EXPECT_THAT([&] { std::ignore = ClaimOnlyQuovlet(temp.path()); },
                testing::ThrowsMessage<Failure>(HasSubstr("The Quovlet! is already running.")));
    // Letting go of the first claim frees the folder, so the same call that has just thrown now
    // succeeds.
    first.reset();
    EXPECT_TRUE(ClaimOnlyQuovlet(temp.path()));
}

}  // namespace
