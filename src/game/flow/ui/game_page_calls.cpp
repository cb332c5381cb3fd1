#include "game/flow/ui/game_page_calls.h"

#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/look/ui/question_menu.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"

void ConnectScreenCalls(GameScreenCalls& calls, WindowStack& windows, GameWorkspace& workspace,
                        ResponderProgram* responders, const QString& guide, QWidget& screen, PressTarget& target) {
    calls.ShowMenu = [&windows, &workspace, &screen](const std::vector<QMenuItem>& items) {
        return ShowQMenu(windows, &screen, items, workspace.Responders.TeacherKeypad());
    };
    if (responders)
        calls.ShowGuide = [responders, guide, &target, &screen] {
            responders->ShowGuide(
                guide, [&target](const AnswerPress& press) { std::ignore = target.TakePress(press); }, &screen);
        };
    workspace.GuidePage = guide;
}

std::function<void()> ShowingSaveFailures(std::function<void()> save, QWidget& screen) {
    if (!save)
        return {};
    return [save = std::move(save), &screen] {
        try {
            save();
        } catch (const DatabaseError& error) {
            MessageBox(&screen, MessageOf(error), Icon::Critical);
        }
    };
}
