#pragma once

#include <vector>

// The arithmetic of the racing game: what an answer earns, how a team's speed for a question comes from its students'
// answers, where each car stands on the track, and how the field closes up before the finish. Speeds are whole miles
// an hour less 50 (the screen adds 50); a team's score is its distance, the sum of its speeds; every question is worth
// a top speed of 100.

inline constexpr int kTopSpeed = 100;
/// No team moves less than this on a question.
inline constexpr int kLeastSpeed = 25;

/// The speed a right answer given after `tenths` earns when answering is `answerSeconds` long: the top speed in the
/// first quarter of the window (at least 10 seconds), then falling in a straight line to half of it at the end, and
/// half after it. A negative time (a wrong answer) earns 0.
[[nodiscard]] int SpeedForAnswerTime(int tenths, int answerSeconds);

/// How the teams' speeds are earned (option 12).
enum class RaceScoring { Speed = 0, Performance = 1, FirstToAnswer = 2 };

/// One student's answer to the question: its time in tenths (negative when wrong, 0 for none) and whether it is right.
struct RaceAnswer {
    int Time = 0;
    bool Right = false;
};

/// Each team's speed for a question from its students' answers, team by team. A team without students earns 0.
[[nodiscard]] std::vector<int> TeamSpeeds(const std::vector<std::vector<RaceAnswer>>& teams, RaceScoring scoring,
                                          int answerSeconds);

/// Ranks scores densely, largest first: equal scores share a rank.
[[nodiscard]] std::vector<int> DenseRanks(const std::vector<int>& scores);

/// How the race ends (option 13).
enum class Victory { TimeLimit = 0, Distance = 1, AllQuestions = 2 };

/// Where a car stands, as a fraction of the race: the leader at the progress made, every other team between half of
/// that and the leader in proportion to its score. `progress` and `length` are in miles, or seconds for a time limit.
[[nodiscard]] double TrackPosition(int score, int leaderScore, double progress, double length);

/// The field closing up before the finish: each score moves 70% of the way to the last team's.
[[nodiscard]] int CatchUp(int score, int lastScore);
