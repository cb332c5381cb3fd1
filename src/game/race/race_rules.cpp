/*
 * Turns students' answers into team speeds, and team scores into places on the track, with free
 * functions that keep no state. TeamSpeeds ranks answer times through DenseRanks when the first to
 * answer wins; otherwise it averages over the team, by right answers or by SpeedForAnswerTime.
 * TrackPosition and CatchUp work on scores alone.
 */
#include "game/race/race_rules.h"

#include <algorithm>
#include <set>

#include "platform/system/numbers.h"

int SpeedForAnswerTime(int tenths, int answerSeconds) {
    const int window = std::max(answerSeconds * 10, 100);
    const int quarter = RoundHalfToEven(window / 4.0);
    if (tenths < 0)
        return 0;
    if (tenths < quarter)
        return kTopSpeed;
    if (tenths > window)
        return kTopSpeed / 2;
    const double least = 0.5;
    return RoundHalfToEven(kTopSpeed * (least + (1 - least) * double(window - tenths) / double(window - quarter)));
}

std::vector<int> DenseRanks(const std::vector<int>& scores) {
    const std::set<int, std::greater<>> distinct(scores.begin(), scores.end());
    std::vector<int> ranks;
    ranks.reserve(scores.size());
    for (int score : scores)
        ranks.push_back(static_cast<int>(std::distance(distinct.begin(), distinct.find(score))) + 1);
    return ranks;
}

std::vector<int> TeamSpeeds(const std::vector<std::vector<RaceAnswer>>& teams, RaceScoring scoring, int answerSeconds) {
    std::vector<int> speeds(teams.size(), 0);
    if (scoring == RaceScoring::FirstToAnswer) {
        // The quickest right answer in the class is worth the most; equal times share a rank.
        constexpr int kNone = 9999;
        std::vector<int> times;
        for (const auto& team : teams)
            for (const RaceAnswer& answer : team)
                times.push_back(answer.Time < 1 ? kNone : answer.Time);
        // Ranked largest first, the quickest time gets the highest rank, `most`, and so a
        // student's whole share: times 30 and 50 beside a wrong answer rank 3, 2 and 1.
        const std::vector<int> ranks = DenseRanks(times);
        const int most = ranks.empty() ? 1 : std::max(1, *std::max_element(ranks.begin(), ranks.end()));
        const double least = 0.5;
        std::size_t k = 0;
        for (std::size_t t = 0; t < teams.size(); ++t) {
            const double share = teams[t].empty() ? 0 : double(kTopSpeed) / double(teams[t].size());
            for (std::size_t i = 0; i < teams[t].size(); ++i, ++k)
                if (times[k] < kNone)
                    speeds[t] += RoundHalfToEven((least + (1 - least) * ranks[k] / double(most)) * share);
        }
        return speeds;
    }
    for (std::size_t t = 0; t < teams.size(); ++t) {
        const auto& team = teams[t];
        if (team.empty())
            continue;
        double sum = 0;
        // A time of 0 means no answer, but SpeedForAnswerTime would take it for the quickest, so
        // it goes in as -1 and earns 0.
        for (const RaceAnswer& answer : team)
            sum += scoring == RaceScoring::Performance
                       ? (answer.Right ? 1 : 0)
                       : SpeedForAnswerTime(answer.Time == 0 ? -1 : answer.Time, answerSeconds);
        const double n = double(team.size());
        speeds[t] = RoundHalfToEven(scoring == RaceScoring::Performance ? sum / n * kTopSpeed : sum / n);
    }
    return speeds;
}

// At 200 of 400 miles the leader stands at 0.5 and a team with half its score at 0.375.
double TrackPosition(int score, int leaderScore, double progress, double length) {
    if (length == 0)
        length = 1;
    const double ratio = leaderScore == 0 ? 0 : double(score) / double(leaderScore);
    return (progress / 2 + (progress - progress / 2) * ratio) / length;
}

// A score of 200 with the last at 100 becomes 130; the last team keeps its own.
int CatchUp(int score, int lastScore) {
    return RoundHalfToEven(score - (score - lastScore) * 0.7);
}
