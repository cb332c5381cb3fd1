#pragma once

/// What the race reads and writes of the activity's options, by the options' numbers; shared by the files of
/// `RaceCycle`.
namespace race_options {

inline constexpr int kTimed = 2;
inline constexpr int kScoring = 12;
inline constexpr int kVictory = 13;
inline constexpr int kVictoryValue = 14;
inline constexpr int kHazardChance = 15;
inline constexpr int kMode = 17;
inline constexpr int kMaxChoices = 24;
inline constexpr int kReadingSpeed = 26;
inline constexpr int kAnswerSpeed = 27;
inline constexpr int kResponderLock = 28;
inline constexpr int kGameLock = 29;
inline constexpr int kSecondsLeft = 34;

}  // namespace race_options
