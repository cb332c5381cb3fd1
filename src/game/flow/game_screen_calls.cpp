#include "game/flow/game_screen_calls.h"

#include <QDateTime>

#include "common/installation.h"
#include "database/open_course.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/model/game.h"
#include "game/storage/default_options.h"
#include "game/storage/session_store.h"
#include "platform/system/ini_file.h"

void SaveSessionNow(const GameWorkspace& workspace, OpenCourse& course, Game& game, bool force) {
    const UserId owner = workspace.User() ? workspace.User()->Id : UserId{};
    GameEdit edit = game.Edit(GamePart::Session);
    (void)SaveSession(course, *edit, owner, QDateTime::currentDateTime(), {.Force = force});
}

void DropSessionNow(OpenCourse& course, Game& game) {
    // A session looked back on is another sitting's, never this question's.
    if (!game.State().Session.Reviewing)
        DropSession(course, *game.Edit(GamePart::Session));
}

void StoreRespondersStayLit(const GameWorkspace& workspace, bool stayLit) {
    const QString file = GameSettingsFile(workspace.Home);
    IniFile settings = IniFile::Load(file);
    SetRespondersStayLit(settings, stayLit);
    settings.Save(file);
}

bool FillScreenCalls(GameScreenCalls& calls, GameWorkspace& workspace, std::function<bool()> saveActivity,
                     NextScreen next) {
    OpenCourse* course = workspace.Course();
    if (!workspace.CurrentGame || !course) {
        next(Screen::MainMenu);
        return false;
    }
    Game& game = *workspace.CurrentGame;
    calls.Next = std::move(next);
    calls.SaveActivity = std::move(saveActivity);
    calls.SaveSession = [&workspace, course, &game] { SaveSessionNow(workspace, *course, game); };
    calls.DropSession = [course, &game] { DropSessionNow(*course, game); };
    calls.StoreRespondersStayLit = [&workspace](bool stayLit) { StoreRespondersStayLit(workspace, stayLit); };
    return true;
}
