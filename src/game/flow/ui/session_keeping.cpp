/*
 * Guards the recording of a game's results at two moments: a check of the session tables before
 * play, and a save callback that runs later. A failed save is logged and shown, and the callback
 * loops until the save goes through or the teacher answers anything but Yes. A failed check is
 * told once and the caller gets false, with play left open.
 */
#include "game/flow/ui/session_keeping.h"

#include <QWidget>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "database/open_course.h"
#include "game/flow/game_screen_calls.h"
#include "game/model/game.h"
#include "game/storage/session_store.h"

QString ResultsNotKeptText(ActivityKind kind, const QString& problem) {
    const QString goesOn =
        u"Play goes on, and every answer the class has given is kept in the game until you close the "
        "activity, so that a later save can store them all."_qs;
    return u"%1 were not kept in the course.\n\n%2\n\n%3"_qs.arg(ResultsName(kind), problem, goesOn);
}

std::function<void()> SessionSaveOfferingRetry(QWidget& over, GameWorkspace& workspace, OpenCourse& course, Game& game,
                                               bool force) {
    // Only `force` is copied; the other four are held by reference and must live as long as the
    // returned function can still be called.
    return [&over, &workspace, &course, &game, force] {
        for (;;) {
            QString problem;
            try {
                SaveSessionNow(workspace, course, game, force);
                return;
            } catch (const DatabaseError& error) {
                // Only a DatabaseError leads to the question; an unrelated exception passes on to
                // whoever ran the callback.
                problem = MessageOf(error);
            }
            WriteDebugLog(u"The session could not be recorded: "_qs + problem);
            const Reply reply =
                MessageBox(&over, ResultsNotKeptText(game.Kind(), problem) + u"\n\nWould you like to try again?"_qs,
                           Buttons::YesNo, Icon::Exclamation, u"Quovlet!"_qs);
            if (reply != Reply::Yes) {
                WriteDebugLog(ResultsName(game.Kind()) + u" were not kept: the teacher did not try again"_qs);
                return;
            }
        }
    };
}

bool TellWhetherResultsCanBeKept(QWidget& over, OpenCourse& course, const Game& game) {
    // Asked first, so that a game that does not record neither touches the tables nor brings up a
    // box.
    if (!MayRecordSession(game.State()))
        return true;
    const QString problem = CheckSessionTables(course);
    if (problem.isEmpty())
        return true;
    WriteDebugLog(u"The session tables cannot be used: "_qs + problem);
    MessageBox(&over,
               u"%1 cannot be kept in the course.\n\n%2\n\nThe game can be played all the same; each time its results "
               "are to be kept you will be told again."_qs.arg(ResultsName(game.Kind()), problem),
               Icon::Exclamation, u"Quovlet!"_qs);
    return false;
}
