#pragma once

#include <QString>

#include <vector>

#include "game/look/ui/question_menu.h"

/// What an entry of the board's teacher menu does.
enum class TeacherMenuAction {
    LateSignIn = 1,
    Guide = 2,
    Cancel = 3,
    RespondersStayLit = 4,
    VolumeControls = 5,
    TimedMode = 6,
    EndGame = 7
};

/// The teacher menu of the team game or the graded one. `timed` offers the other mode; `stayLit` the other lighting.
[[nodiscard]] std::vector<QMenuItem> BoardTeacherMenu(bool graded, bool timed, bool stayLit);
