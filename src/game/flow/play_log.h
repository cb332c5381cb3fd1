#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class Game;

/// Writes how a game goes to the debug log, a line for each change that a teacher would see: the board's place and
/// stage, the question of a sequence, the question asked with the order of its answers, the teams, how many students
/// are signed in, how many answered and, in a sequence, what each one answered, where each
/// student of a timeline test stands. Read when a class's game went wrong, and by the journeys that play one. Writes
/// nothing while the log is off, and stops when the game goes.
class PlayLog : public QObject {
    Q_OBJECT

public:
    /// Follows `game` from now on, in place of the one followed before; its present state is written first.
    void Follow(const Game& game);

private:
    void Write();

    QPointer<const Game> game_;
    QString board_;
    QString question_;
    QString teams_;
    QString signedIn_;
    QString answers_;
    QString asked_;
    QString given_;
    std::vector<int> positions_;
};
