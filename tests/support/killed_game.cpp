#include "support/killed_game.h"

#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

#include "common/installation.h"
#include "game/flow/autosave.h"
#include "game/model/game.h"

namespace {

constexpr auto kChildVariable = "ZORVANE_KILLED_GAME";

}  // namespace

GameState KilledGameStateAfter(int step) {
    GameState game(ActivityKind::TeamBoard);
    game.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    game.Teams = {Team{.Score = step * 100}, Team{.Score = step * 50}, Team{.Score = -step * 25}};
    Board& board = *game.AsBoard();
    // Every category in use, as the board that the game moves over has them: a place in a category without one is
    // no place a game could stand at, and a board whose only open place is there is used up as it comes back.
    const QStringList titles{u"Planets"_qs, u"Rivers"_qs, u"Poets"_qs, u"Numbers"_qs, u"Birds"_qs};
    for (std::size_t c = 0; c < board.Columns.size(); ++c)
        board.Columns[c].Title = titles.value(qsizetype(c));
    board.Column = step % 5 + 1;
    board.Row = step / 5 % 5 + 1;
    board.Turn = step % 3 + 1;
    BoardSlot& slot = *board.Current();
    slot.Question.Id = QuestionId(101 + step % 50);
    slot.Question.Responses[step % kResponderCount] = {.Answer = step % 4 + 1, .Time = step};
    return game;
}

bool IsChildOfKilledGameTest() {
    return qEnvironmentVariableIsSet(kChildVariable);
}

void PlayUntilKilled() {
    const QStringList folders = qEnvironmentVariable(kChildVariable).split(u'|');
    const Installation installation(folders.value(0), folders.value(1));
    AutosaveKeeper keeper(installation);
    Game game(KilledGameStateAfter(0));
    keeper.Watch(game);
    for (int step = 1;; ++step) {
        game.Replace(KilledGameStateAfter(step));
        QCoreApplication::processEvents();
        std::printf("saved %d\n", step);
        std::fflush(stdout);
    }
}

int PlayAndKill(const QString& programFolder, const QString& tempFolder, const QString& childFilter, int milliseconds) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), programFolder + u'|' + tempFolder);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_qs + childFilter});
    if (!child.waitForStarted())
        return 0;
    // The wait counts from the first move told, not from the start: on a busy machine the child's start-up alone can
    // take longer than the shortest wait, and the kill must fall in the middle of play.
    QByteArray told;
    QElapsedTimer startUp;
    startUp.start();
    while (!told.contains("saved ") && startUp.elapsed() < 60'000 && child.state() == QProcess::Running)
        if (child.waitForReadyRead(10))
            told += child.readAllStandardOutput();
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds && child.state() == QProcess::Running)
        child.waitForReadyRead(10);
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    told += child.readAllStandardOutput();
    int lastTold = 0;
    for (const QByteArray& line : told.split('\n'))
        if (line.startsWith("saved "))
            lastTold = line.mid(6).toInt();
    return lastTold;
}
