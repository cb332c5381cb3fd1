#include <QCloseEvent>
#include <QImage>
#include <QTimer>

#include "backup/program/hennsvik_fixture.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/widgets/commands.h"
#include "support/modal_script.h"
#include "support/random_user.h"
#include "support/sound_tables.h"

// Hennsvik's windows worked at random, as Tovrel's menu and the office's tools start them. The full run, under the
// sanitizers:
//   ACTIONS=10000 SEED=1 build/sanitize/tests/backup_program_tests --gtest_filter='*RandomActions*'

namespace {

constexpr int kActionsPerStart = 300;

int Setting(const char* variable, int fallback) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : fallback;
}

/// Tovrel's window, which waits while Hennsvik runs: the random user cannot close it from under the run.
class WaitingWindow : public QWidget {
public:
    bool Running = true;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (Running)
            event->ignore();
    }
};

class HennsvikRandomActions : public HennsvikTest {
protected:
    /// The windows that a start opens: most often the backup and restore of Tovrel's menu.
    int RunOneStart(RandomSource& random) {
        switch (random.Integer(0, 7)) {
            case 0: return RunWindows({u"Office:True"_qs});
            case 1: return RunWindows({u"Mode:TovrelTMBackup"_qs});
            case 2: return Run({u"Mode:Recover"_qs});
            case 3: return Run({u"Mode:PrecisionRestore"_qs});
            case 4: return Run({u"Mode:UpdateFullStandards"_qs});
            default: return RunWindows();
        }
    }
};

TEST_F(HennsvikRandomActions, NeitherCrashTheProgramNorHarmItsTables) {
    const QString sandbox = CreateFolderPath(home_.ScratchPath(u"files"_qs));
    QImage(u":/courses/general-science/pictures/12-wave.svg"_qs).save(sandbox + u"/wave.png"_qs);
    qputenv("HOME", sandbox.toLocal8Bit());
    QDir::setCurrent(sandbox);

    SuspendModalScript();
    SetCommandFailureReporter([](const std::exception& error) {
        if (!dynamic_cast<const Failure*>(&error))
            ADD_FAILURE() << "Not a message for a teacher: " << error.what();
    });
    const int seed = Setting("SEED", 1);
    // Printed first, so that a crash or a hang shows which run to repeat.
    std::cerr << "Random actions over Hennsvik with SEED=" << seed << '\n';
    SCOPED_TRACE(testing::Message() << "SEED=" << seed);
    RandomUser user(seed, sandbox);
    int starts = 0;
    for (int left = Setting("ACTIONS", 1000); left > 0; ++starts) {
        WaitingWindow tovrel;
        tovrel.setObjectName(u"frmTovrel"_qs);
        tovrel.show();
        QTimer::singleShot(0, &tovrel, [&] {
            const int status = RunOneStart(user.Random());
            EXPECT_TRUE(status == EXIT_SUCCESS || status == EXIT_FAILURE) << status;
            tovrel.Running = false;
            tovrel.hide();
        });
        const int done = user.Use(tovrel, std::min(left, kActionsPerStart));
        // A start that the run ended at once, as a failure told before any window, still counts towards the end.
        left -= std::max(done, 1);
    }
    std::cerr << "Starts: " << starts << '\n';
    home_.Course().CloseTables();
    ExpectSoundTables(home_.Home().ProgramFolder());
}

}  // namespace
