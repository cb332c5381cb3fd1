#include "game/flow/game_screen_calls.h"

#include <QDateTime>

#include "common/installation.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/model/game.h"
#include "game/storage/default_options.h"
#include "game/storage/session_store.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

bool SaveSessionNow(const GameWorkspace& workspace, OpenCourse& course, Game& game, bool force) {
    const UserId owner = workspace.User() ? workspace.User()->Id : UserId{};
    GameEdit edit = game.Edit(GamePart::Session);
    return SaveSession(course, *edit, owner, workspace.Wall.Now(), {.Force = force});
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

bool IsSavedActivity(GameWorkspace& workspace) {
    // A teacher who keeps activities in files of his own has saved it there as surely as in the course.
    if (!workspace.Activity.File.isEmpty() && PathExists(workspace.Activity.File))
        return true;
    const OpenCourse* course = workspace.Course();
    const ActivityTemplateId id = ActivityTemplateId::FromText(workspace.Activity.TemplateId);
    if (!course || id.IsBlank())
        return false;
    const std::optional<ActivityTemplateRow> row = course->TableOf<ActivityTemplateRow>().Find(id);
    // A session's own copy of its game is kept there too, under a name that is never listed.
    return row && !row->Name.trimmed().isEmpty() && !row->Name.trimmed().startsWith(u'%');
}

bool FillScreenCalls(GameScreenCalls& calls, GameWorkspace& workspace, SaveActivityCall saveActivity, NextScreen next) {
    OpenCourse* course = workspace.Course();
    if (!workspace.CurrentGame || !course) {
        next(Screen::MainMenu);
        return false;
    }
    Game& game = *workspace.CurrentGame;
    calls.Next = std::move(next);
    calls.SaveActivity = [saveActivity, &game] { return saveActivity && saveActivity(game.State()); };
    calls.KeepActivity = [saveActivity, &game] { return saveActivity && saveActivity(BeforePlay(game.State())); };
    calls.IsSaved = [&workspace] { return IsSavedActivity(workspace); };
    calls.SaveSession = [&workspace, course, &game] { SaveSessionNow(workspace, *course, game); };
    calls.DropSession = [&workspace, course, &game] {
        DropSessionNow(*course, game);
        // The game has ended as the teacher meant: a crash now must not offer it back without its session.
        workspace.Autosave.Discard();
    };
    calls.StoreRespondersStayLit = [&workspace](bool stayLit) { StoreRespondersStayLit(workspace, stayLit); };
    return true;
}
