#include "game/flow/ui/session_keeping.h"

#include <QWidget>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "game/flow/game_screen_calls.h"
#include "game/model/game.h"

std::function<void()> SessionSaveOfferingRetry(QWidget& over, GameWorkspace& workspace, OpenCourse& course,
                                               Game& game) {
    return [&over, &workspace, &course, &game] {
        for (;;) {
            QString problem;
            try {
                SaveSessionNow(workspace, course, game);
                return;
            } catch (const DatabaseError& error) {
                problem = MessageOf(error);
            }
            WriteDebugLog(u"The session could not be recorded: "_qs + problem);
            const QString results = ResultsName(game.Kind());
            const Reply reply = MessageBox(
                &over,
                u"%1 were not kept in the course.\n\n%2\n\nWould you like to try again?"_qs.arg(results, problem),
                Buttons::YesNo, Icon::Exclamation, u"Quovlet!"_qs);
            if (reply != Reply::Yes) {
                WriteDebugLog(results + u" were not kept: the teacher did not try again"_qs);
                return;
            }
        }
    };
}
