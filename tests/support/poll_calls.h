#pragma once

#include <QDateTime>

#include <vector>

#include "database/accounts.h"
#include "database/open_course.h"
#include "game/model/game.h"
#include "game/polls/ui/activity_bar.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"

/// A poll's calls over the course's bank that keep the session as the program does, each question of four answers;
/// the menus are answered with `choices` in turn, and then with Done (4), which leaves the statistics.
inline ActivityBar::Calls PollCallsOnCourse(const OpenCourse& course, Game& played, std::vector<int>& choices) {
    return {
        .SaveSession =
            [&course, &played](bool force) {
                auto edit = played.Edit(GamePart::Session);
                SaveSession(course, *edit, kDefaultUserId, QDateTime::currentDateTime(), {.Force = force});
            },
        .CorrectAnswer = [&course](const PlayQuestion& q) { return CorrectPlace(course.Bank(), q); },
        .AnswerCount = [](const PlayQuestion&) { return 4; },
        .ConfirmClose = [] { return true; },
        .Closed = {},
        .StoreRespondersStayLit = {},
        .ShowMenu =
            [&choices](const std::vector<QMenuItem>&, const MenuLook&) {
                const int choice = choices.empty() ? 4 : choices.front();
                if (!choices.empty())
                    choices.erase(choices.begin());
                return choice;
            },
        .ShowWandGuide = {},
        .Course = &course,
    };
}
