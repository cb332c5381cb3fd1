#pragma once

#include <QColor>

#include "responders/key_codes.h"

/// What the board's play reads of the activity's options, by the options' numbers, and the colours of its status
/// strip; shared by the files of `BoardPlay`.
namespace board_options {

inline constexpr int kTimedMode = 2;
inline constexpr int kSelectionMode = 3;
inline constexpr int kWallSeconds = 4;
inline constexpr int kBuzzInMode = 5;
inline constexpr int kBuzzInSeconds = 6;
inline constexpr int kBuzzedInSeconds = 7;
inline constexpr int kGradedAnswerSeconds = 9;
inline constexpr int kPenalty = 10;
inline constexpr int kDoneSeconds = 11;
inline constexpr int kInputDevice = 16;
inline constexpr int kGameModeOption = 17;
inline constexpr int kHumanTeams = 18;
inline constexpr int kMouseDisabled = 19;
inline constexpr int kOneByOne = 23;
inline constexpr int kMaxChoices = 24;
inline constexpr int kReadingSpeed = 26;
inline constexpr int kSpeech = 30;

inline const QColor kBlack{0, 0, 0};
inline const QColor kGreen{0, 255, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kRed{255, 0, 0};

/// A responder key as the board's key handlers take it.
constexpr int Key(ResponderKey key) {
    return static_cast<int>(key);
}

}  // namespace board_options
