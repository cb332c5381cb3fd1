/*
 * Runs the statistics menu as a loop inside one blocking call: pick an item, store the session,
 * open the matching window on the window stack, then come round to the menu again. Each window
 * lives on the stack frame of its own pass, so what the teacher asked for in it is read right
 * after its run ends and decides whether the loop returns, opens the chart next or shows the menu.
 */
#include "game/play/ui/game_statistics_menu.h"

#include <QDateTime>

#include <utility>

#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "database/open_course.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/session_keeping.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/question_results_window.h"
#include "game/storage/session_store.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"

MenuLook StatisticsMenuLook() {
    return {.Title = u"Game Statistics"_qs, .ShowKeys = false};
}

bool ShowGameStatisticsMenu(WindowStack& windows, QWidget* parent, GameWorkspace& workspace, OpenCourse& course,
                            Game& game, QWidget* remote, const std::function<int()>& asked,
                            const std::function<void(int question)>& review, int openFirst,
                            const std::function<int()>& open) {
    // The numbers 1 to 4 are what the loop below compares `chosen` with, and `openFirst` uses them
    // too, so the two must change together.
    const std::vector<QMenuItem> items{{u"Grade Distribution"_qs, ResponderKey::NoButton, 1},
                                       {u"Question Results"_qs, ResponderKey::NoButton, 2},
                                       {u"Students Results"_qs, ResponderKey::NoButton, 3},
                                       {u"Done"_qs, ResponderKey::NoButton, 4}};
    const int teacher = workspace.Responders.TeacherKeypad();
    int openNext = openFirst;
    while (true) {
        // The grade chart asked for from the results by the menu's own key opens without the menu between.
        const int first = std::exchange(openNext, 0);
        // With `openFirst` 2, the first pass opens the results without the menu; `openNext` is 0
        // by then, so the next pass shows the menu unless the results set it to 1.
        const int chosen = first != 0 ? first : ShowQMenu(windows, parent, items, teacher, StatisticsMenuLook());
        if (chosen == 4 || chosen == 0)
            return false;
        // Mid-game too: the windows count from the stored results, which a game in play does not write by itself. A
        // game that has asked nothing has no results to keep, and records no session of nothing.
        try {
            // An empty `asked` cannot tell that nothing was asked, so the session is stored then
            // too.
            if (!asked || asked() > 0)
                (void)SaveSessionNow(workspace, course, game, true);
        } catch (const DatabaseError& error) {
            // A failed save does not end the pass: the chosen window still opens after this box.
            MessageBox(parent,
                       ResultsNotKeptText(game.Kind(), MessageOf(error)) +
                           u"\n\nThe statistics show the results as they were last kept."_qs,
                       Icon::Exclamation, u"Quovlet!"_qs);
        }
        if (chosen == 1) {
            // Without a bar, the chart handles the teacher's keys itself, even for a poll. Room,
            // count and open place are set before ShowDistribution, which reads them as it works
            // out the scores and places the window.
            GradeDistributionWindow window(course, game, teacher, nullptr, parent);
            window.setWindowFlag(Qt::Window);
            window.MakeRoomFor(remote);
            window.CountAskedBy(asked);
            window.ShowOpenBy(open);
            window.ShowDistribution(false);
            windows.Run(window, WindowStack::Beneath::Disable);
        } else if (chosen == 2 || chosen == 3) {
            QuestionResultsWindow window(course, game, teacher, nullptr, parent);
            window.setWindowFlag(Qt::Window);
            window.MakeRoomFor(remote);
            window.SetReview(review, workspace.Time);
            window.CountAskedBy(asked);
            window.ShowOpenBy(open);
            // Items 2 and 3 share this window; only the second argument tells them apart.
            window.ShowQuestionResults(true, chosen == 3);
            windows.Run(window, WindowStack::Beneath::Disable);
            // Checked before the chart request, so a review wins and leaves the loop.
            if (window.ReviewRequested())
                return true;
            if (window.GradeChartAsked())
                openNext = 1;
        }
    }
}
