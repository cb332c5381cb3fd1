#pragma once

#include <QString>

#include "responders/answer_press.h"

// The texts of the status strip beneath a question on the board.

/// A line of the strip and whether its next-step mark blinks.
struct StatusText {
    QString Text;
    bool Blink = false;
    friend bool operator==(const StatusText&, const StatusText&) = default;
};

/// The buzz-in line: `seconds` -1 while no clock counts. `buzzMode` is option 5; `team` the team whose turn it is.
[[nodiscard]] StatusText BuzzInStatusText(int seconds, int buzzMode, int team);

/// What the answer line needs to know.
struct ChooseStatus {
    int Seconds = -1;                            ///< -1 or 0: no count shown.
    PressSource Device = PressSource::Keyboard;  ///< How the class answers.
    bool Counting = false;    ///< Timed, with an answer time (option 7), and not a free-response question.
    int Team = 0;             ///< The team whose turn it is.
    QString TokenName;        ///< Its token's name.
    bool ByKeypad = false;    ///< The team is named by a keypad: its second pad entry is not -1.
    int AnsweringKeypad = 0;  ///< The responder that must answer.
};
[[nodiscard]] StatusText ChooseStatusText(const ChooseStatus& status);
