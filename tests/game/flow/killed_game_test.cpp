#include <gmock/gmock.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <random>

#include "common/installation.h"
#include "game/flow/autosave.h"
#include "game/model/game.h"
#include "support/test_installation.h"

namespace {

constexpr auto kChildVariable = "ZORVANE_KILLED_GAME";

/// The game after `step` moves: another question, new scores and a response each time.
GameState StateAfter(int step) {
    GameState game(ActivityKind::TeamBoard);
    game.Options.Set(17, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    game.Teams = {Team{.Score = step * 100}, Team{.Score = step * 50}, Team{.Score = -step * 25}};
    Board& board = *game.AsBoard();
    board.Columns[0].Title = u"Planets"_qs;
    board.Column = step % 5 + 1;
    board.Row = step / 5 % 5 + 1;
    board.Turn = step % 3 + 1;
    BoardSlot& slot = *board.Current();
    slot.Question.Id = QuestionId(101 + step % 50);
    slot.Question.Responses[step % kResponderCount] = {.Answer = step % 4 + 1, .Time = step};
    return game;
}

/// The child: plays move after move until it is killed, telling after each move that it is on disk.
TEST(KilledGameTest, PlaysUntilKilled) {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "runs only as the child of the test below";
    const QStringList folders = qEnvironmentVariable(kChildVariable).split(u'|');
    const Installation installation(folders[0], folders[1]);
    AutosaveKeeper keeper(installation);
    Game game(StateAfter(0));
    keeper.Watch(game);
    for (int step = 1;; ++step) {
        game.Replace(StateAfter(step));
        QCoreApplication::processEvents();
        std::printf("saved %d\n", step);
        std::fflush(stdout);
    }
}

TEST(KilledGameTest, AGameKilledAtARandomMomentResumesWhereItStood) {
    if (qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP();
    const TestInstallation installation;
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 3; ++round) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable),
                           installation.Home().ProgramFolder() + u'|' + installation.Home().TempFolder());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=KilledGameTest.PlaysUntilKilled"_qs});
        ASSERT_TRUE(child.waitForStarted());
        const int wait = std::uniform_int_distribution(150, 900)(random);
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < wait)
            child.waitForReadyRead(10);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished();
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        int lastTold = 0;
        for (const QByteArray& line : lines)
            if (line.startsWith("saved "))
                lastTold = line.mid(6).toInt();
        ASSERT_GT(lastTold, 0) << "the child made no move in " << wait << " ms";

        // What is on disk is the move last told, or the one whose telling the kill cut off: never a torn file.
        const AutosaveKeeper keeper(installation.Home());
        const std::optional<GameState> left = keeper.Left();
        ASSERT_TRUE(left) << "round " << round;
        const bool isLastTold = *left == StateAfter(lastTold);
        EXPECT_TRUE(isLastTold || *left == StateAfter(lastTold + 1))
            << "killed after " << wait << " ms at move " << lastTold;
    }
}

}  // namespace
