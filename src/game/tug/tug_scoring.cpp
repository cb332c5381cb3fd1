#include <algorithm>
#include <cmath>

#include "common/debug_log.h"
#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/impromptu_questions.h"
#include "game/tug/tug_match.h"

// What each team won: the shares of right answers, the rope, the points, the winner and the standings.

namespace {

constexpr int kStandingsLines = 5;

}  // namespace

int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

double TugMatch::FractionOf(int team, const PlayQuestion* question, int place) const {
    const GameState& state = game_.State();
    // Of a problem that was not kept the right answer is no longer known, so no team wins it.
    if (!question || question->IsBlank() || question->NotKept || team < 1 ||
        team > static_cast<int>(state.Teams.size()))
        return 0;
    int counted = 0;
    int right = 0;
    // Those the question asked for the side: one who left it since, at a late sign-in, answered for it. Each answer
    // is judged by the question of the version it was given to.
    for (int keypad : TeamKeypadsAsked(state, *question, team)) {
        const PlayQuestion* answered = place > 0 ? PlaceAnsweredAt(state, place, keypad) : question;
        if (!answered)
            answered = question;
        ++counted;
        if (answered->ResponseOf(keypad).Answer == questions_.CorrectAnswer(*answered))
            ++right;
    }
    return counted == 0 ? 0 : static_cast<double>(right) / counted;
}

bool TugMatch::PlayedAt(int index) const {
    const Sequence* sequence = game_.State().AsSequence();
    return sequence && sequence->PlayedAt(index);
}

double TugMatch::TeamFraction(int team, int index) const {
    return FractionOf(team, QuestionAt(index), index);
}

int TugMatch::HighestAnswered() const {
    for (int index = QuestionCount(); index >= 1; --index)
        if (PlayedAt(index))
            return index;
    return 0;
}

int TugMatch::LastCounted() const {
    // Places past the one the game stands at may hold answers that came with it from an earlier lesson: they have not
    // been asked in it. Those before it were, impromptu questions included on the way among them.
    return std::min(HighestAnswered(), reviewing_ ? placeBeforeReview_ : CurrentIndex());
}

std::pair<int, int> TugMatch::QuestionsWon(int upTo) const {
    std::pair<int, int> won{0, 0};
    for (int index = 1; index <= upTo; ++index) {
        const double left = TeamFraction(1, index);
        const double right = TeamFraction(2, index);
        if (left > right)
            ++won.first;
        else if (right > left)
            ++won.second;
    }
    return won;
}

int TugMatch::DecideWinner() const {
    const auto& teams = game_.State().Teams;
    const int left = teams.size() > 0 ? teams[0].Score : 0;
    const int right = teams.size() > 1 ? teams[1].Score : 0;
    if (left != right)
        return left > right ? 1 : 2;
    const auto [leftWon, rightWon] = QuestionsWon(LastCounted());
    if (leftWon == rightWon)
        return 0;
    return leftWon > rightWon ? 1 : 2;
}

bool TugMatch::IsGameOver() const {
    if (endedByTeacher_ || timeIsUp_)
        return true;
    if (InImpromptu())
        return false;
    if (CurrentIndex() >= QuestionCount())
        return true;
    const int value = game_.Options().VictoryValue();
    if (Victory() == TugVictory::Questions)
        return SelectedPlace(CurrentIndex()) >= value;
    if (Victory() == TugVictory::Points) {
        int best = 0;
        for (const Team& team : game_.State().Teams)
            best = std::max(best, team.Score);
        return best >= value;
    }
    return false;
}

bool TugMatch::NothingToChoose() const {
    const PlayQuestion* question = game_.Current();
    return question && !question->NotKept && AnswerCount() == 0;
}

bool TugMatch::AllAnswered() const {
    const PlayQuestion* question = game_.Current();
    if (!question)
        return true;
    const GameState& state = game_.State();
    const auto answerOf = [&](int keypad) {
        const PlayQuestion* answered = InImpromptu() ? question : PlaceAnsweredAt(state, CurrentIndex(), keypad);
        return (answered ? answered : question)->ResponseOf(keypad).Answer;
    };
    for (const Team& team : state.Teams)
        for (int keypad : team.Keypads)
            if (!state.Slots[keypad - 1].Student.IsBlank() && answerOf(keypad) == 0)
                return false;
    return true;
}

double TugMatch::ResponderPercent(int keypad) const {
    int asked = 0;
    int right = 0;
    for (int index = 1; index <= std::min(CurrentIndex(), QuestionCount()); ++index) {
        const PlayQuestion* question = QuestionAt(index);
        if (question->IsBlank() || question->NotKept)
            continue;
        // A game ended while its question is only read has not asked it.
        if (index == CurrentIndex() && !currentAsked_ && !(index == cameBackTo_ && PlayedAt(index)))
            continue;
        // A keypad handed over at a late sign-in: what his predecessor answered there is not the newcomer's.
        if (AnswererAt(game_.State(), *question, keypad) != game_.State().Slots[keypad - 1].Student)
            continue;
        ++asked;
        const PlayQuestion* answered = PlaceAnsweredAt(game_.State(), index, keypad);
        if (answered && answered->ResponseOf(keypad).Answer == questions_.CorrectAnswer(*answered))
            ++right;
    }
    return asked == 0 ? 0 : 100.0 * right / asked;
}

QStringList TugMatch::StandingsLines(int team) const {
    const GameState& state = game_.State();
    if (team < 1 || team > static_cast<int>(state.Teams.size()))
        return {};
    struct Entry {
        int Keypad;
        int Percent;
    };
    std::vector<Entry> entries;
    for (int keypad : state.Teams[team - 1].Keypads)
        if (keypad >= 1 && keypad <= kResponderCount)
            entries.push_back({keypad, RoundHalfEven(ResponderPercent(keypad))});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.Percent > b.Percent; });
    const int leftCount = state.Teams.empty() ? 0 : static_cast<int>(state.Teams[0].Keypads.size());
    QStringList lines;
    for (const Entry& entry : entries) {
        if (lines.size() == kStandingsLines)
            break;
        const QString who = KeyboardMode() ? u"Responder %1"_qs.arg(team == 1 ? entry.Keypad : entry.Keypad - leftCount)
                                           : studentName_(entry.Keypad);
        lines << u"%1 - %2%"_qs.arg(who).arg(entry.Percent);
    }
    return lines;
}

void TugMatch::PullRope() {
    // Ending the game, or resuming it, may enter the arena again for a question already pulled; each question
    // moves the rope once.
    // An impromptu question stands in for the current one, which may have been pulled already.
    if (InImpromptu() ? std::exchange(impromptuPulled_, true)
                      : std::get<TugPlay>(game_.State().Play).Pulled == CurrentIndex())
        return;
    // A question only read, as one at which the game is kept to go on with later, was asked of nobody: it moves
    // nothing, and is not kept as pulled, which would have the game come back past it, counting it asked.
    if (!InImpromptu() && QuestionsAsked() < CurrentIndex())
        return;
    const PlayQuestion* question = game_.Current();
    const int place = InImpromptu() ? 0 : CurrentIndex();
    const double left = FractionOf(1, question, place);
    const double right = FractionOf(2, question, place);
    const int steps = game_.Options().MudBathQuestions();
    const double step = left == right ? 0.0 : (left > right ? -1.0 : 1.0) / steps;
    GameEdit edit = game_.Edit(GamePart::Play);
    auto& tug = std::get<TugPlay>(edit->Play);
    tug.RopeMiddle += step;
    // An impromptu question included in the game is kept as pulled at its place, so that a game left after it does
    // not pull it again.
    if (const int place = InImpromptu() ? impromptu_->IncludedAt() : CurrentIndex(); place > 0)
        tug.Pulled = place;
    // A few sums of thirds come within rounding of an end: an end reached is an end.
    if (std::abs(std::abs(tug.RopeMiddle) - 1) < 1e-9)
        tug.RopeMiddle = tug.RopeMiddle < 0 ? -1 : 1;
    if (tug.RopeMiddle <= -1 && !edit->Teams.empty()) {
        ++edit->Teams[0].Score;
        ropeResetPending_ = true;
    } else if (tug.RopeMiddle >= 1 && edit->Teams.size() > 1) {
        ++edit->Teams[1].Score;
        ropeResetPending_ = true;
    }
}

void TugMatch::UpdateScoreBoard() {
    int upTo = LastCounted();
    // The question in play is won once its rope is pulled: what it holds before, as the answers kept over a resume or
    // a late sign-in, decides nothing yet. A question of the finished game looked back on changes nothing.
    if (InImpromptu()) {
        if (step_ == TugStep::Review && upTo == CurrentIndex())
            upTo = std::max(0, upTo - 1);
    } else if (!reviewing_ && std::get<TugPlay>(game_.State().Play).Pulled != CurrentIndex()) {
        upTo = std::min(upTo, CurrentIndex() - 1);
    }
    const auto [left, right] = QuestionsWon(upTo);
    WriteDebugLog(u"Tug of war: the score board shows %1-%2, the rope at %3"_qs.arg(left).arg(right).arg(Rope()));
    view_.ShowScoreBoard(left, right, Rope());
}
