/*
 * Turns a game's change signals into debug log lines. Following a game connects two of its signals
 * to one writer, which rebuilds every line from the present state and passes it on only when it
 * differs from the text remembered for that part. The remembered texts and student positions
 * belong to the game now followed, so they are cleared whenever following starts anew.
 */
#include "game/flow/play_log.h"

#include <QStringList>

#include "common/debug_log.h"
#include "game/model/game.h"

namespace {

/// Writes `line` when it differs from the one written last for the same part.
void WriteChanged(QString& last, const QString& line) {
    if (line == last)
        return;
    last = line;
    WriteDebugLog(line);
}

/// "1 (token 5): 3 6 9 = 100; 2 (token 2): 4 = -50", each team's token, keypads and score.
QString DescribeTeams(const GameState& state) {
    QStringList teams;
    for (size_t n = 0; n < state.Teams.size(); ++n) {
        const Team& team = state.Teams[n];
        QStringList keypads;
        for (const int keypad : team.Keypads)
            keypads << QString::number(keypad);
        teams << u"%1 (token %2): %3 = %4"_qs.arg(n + 1).arg(team.Token).arg(keypads.join(u' ')).arg(team.Score);
    }
    return teams.join(u"; "_qs);
}

int AnswerCount(const PlayQuestion* question) {
    // Between questions the count is 0, so the log shows the count falling back once a question
    // has gone.
    if (!question)
        return 0;
    return static_cast<int>(std::count_if(question->Responses.begin(), question->Responses.end(),
                                          [](const Response& response) { return response.Answer != 0; }));
}

/// "3:1 4:2 7:1", the keypad and the place answered of each student who answered, for a poll looked back at.
QString DescribeAnswers(const PlayQuestion* question) {
    QStringList answers;
    // Testing the pointer in the loop condition makes a missing question give an empty text.
    for (size_t n = 0; question && n < question->Responses.size(); ++n) {
        if (const int answer = question->Responses[n].Answer; answer != 0)
            answers << u"%1:%2"_qs.arg(n + 1).arg(answer);
    }
    return answers.join(u' ');
}

}  // namespace

void PlayLog::Follow(const Game& game) {
    // Also needed when the same game is followed again, as when the set-up gives way to play:
    // without it each change would call Write twice.
    if (game_)
        disconnect(game_, nullptr, this, nullptr);
    game_ = &game;
    // Every line starts with "Play:", so an emptied text never matches and the first line of each
    // part is written.
    board_.clear();
    question_.clear();
    teams_.clear();
    signedIn_.clear();
    answers_.clear();
    asked_.clear();
    given_.clear();
    positions_.clear();
    // Each line is written only when it says something new, so every change looks at all of them: a screen may
    // move a question on under any part.
    connect(&game, &Game::Changed, this, &PlayLog::Write);
    connect(&game, &Game::ResponsesChanged, this, &PlayLog::Write);
    Write();
}

void PlayLog::Write() {
    if (!game_)
        return;
    const GameState& state = game_->State();
    const auto signedIn = std::count_if(state.Slots.begin(), state.Slots.end(),
                                        [](const ResponderSlot& slot) { return !slot.Student.IsBlank(); });
    WriteChanged(signedIn_, u"Play: %1 signed in"_qs.arg(signedIn));
    WriteChanged(teams_, u"Play: teams "_qs + DescribeTeams(state));
    if (const Board* board = state.AsBoard()) {
        WriteChanged(
            board_, u"Play: board column %1, row %2, stage %3"_qs.arg(board->Column).arg(board->Row).arg(board->Stage));
    } else if (const Sequence* sequence = state.AsSequence()) {
        WriteChanged(question_, u"Play: question %1"_qs.arg(sequence->Current));
    }
    // With no question to name, the remembered text stays, so coming back to the same question in
    // the same order writes nothing.
    if (const PlayQuestion* current = game_->Current(); current && !current->IsBlank())
        WriteChanged(asked_, u"Play: asking %1 in the order %2"_qs.arg(current->Id.Number()).arg(current->AnswerOrder));
    WriteChanged(answers_, u"Play: %1 answered"_qs.arg(AnswerCount(game_->Current())));
    // On a board only the number of answers is logged, not who gave which.
    if (const PlayQuestion* current = game_->Current(); current && !state.AsBoard())
        WriteChanged(given_, u"Play: answers "_qs + DescribeAnswers(current));
    if (const auto* test = std::get_if<TimelinePlay>(&state.Play)) {
        // Students new to the list start at 0, so one who stands at 0 gets no line, while one at 3
        // is logged at once.
        positions_.resize(test->Students.size());
        for (size_t n = 0; n < test->Students.size(); ++n) {
            const int position = test->Students[n].Position;
            if (std::exchange(positions_[n], position) != position)
                WriteDebugLog(u"Play: student %1 on question %2"_qs.arg(n + 1).arg(position));
        }
    }
}
