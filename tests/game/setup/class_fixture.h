#pragma once

#include "game/setup/set_up_state.h"

/// A class of `students` whose remotes are numbered from 1: "Pupil Number1" on remote 1 and so on.
inline Roster ClassOf(int students) {
    Roster roster{ClassId(7), u"Period 3"_qs, {}};
    for (int remote = 1; remote <= students; ++remote)
        roster.Students.push_back({remote, StudentId(100 + remote), u"Pupil"_qs, u"Number%1"_qs.arg(remote)});
    return roster;
}
