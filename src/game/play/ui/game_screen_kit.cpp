#include "game/play/ui/game_screen_kit.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

#include "common/debug_log.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/volume_controls.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/device_activity.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/responder_presence.h"
#include "responders/server/activity_screens.h"

std::optional<TeachersKeyboard> TeachersKeyboardOf(const Game& game) {
    if (game.Options().Device() != PressSource::Keyboard)
        return std::nullopt;
    using enum ResponderKey;
    const ActivityKind kind = game.Kind();
    // The tug of war binds its keys for its two sides: the digits are the players', the arrows give the turn, and
    // Space and Enter are the teacher's one key that goes on.
    if (kind == ActivityKind::Tug)
        return TeachersKeyboard{
            {u"Space"_qs, Right}, {u"Enter"_qs, Right}, {u"Up"_qs, Up}, {u"Down"_qs, Down}, {u"?"_qs, Question}};
    // Every other screen reads the keyboard by the one road of its presses: Space is Enter, Backspace and Delete are
    // Clear. The poll's bar takes no arrows and no Esc; Esc is the close key of the board and the tests, and Clear in
    // the race.
    const bool poll = kind == ActivityKind::Poll;
    TeachersKeyboard keys{{u"Enter"_qs, Enter}, {u"Space"_qs, Enter}};
    for (const ResponderKey arrow : {Left, Right, Up, Down})
        if (!poll)
            keys.push_back({ResponderKeyName(arrow), arrow});
    keys.push_back({u"Backspace"_qs, Clear});
    if (!poll)
        keys.push_back({u"Esc"_qs, kind == ActivityKind::Race ? Clear : UpperLeft});
    for (const ResponderKey key : {Minus, Point, Slash, Question})
        keys.push_back({ResponderKeyName(key), key});
    for (int digit = 0; digit <= 9; ++digit)
        keys.push_back({QString::number(digit), *DigitKey(digit)});
    return keys;
}

GameScreenKit::GameScreenKit(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace,
                             ResponderProgram* responders)
    : host_(host), windows_(windows), workspace_(workspace), responders_(responders) {}

bool GameScreenKit::Fill(GameScreenCalls& calls, SaveActivityCall saveActivity, NextScreen next) const {
    return FillScreenCalls(calls, workspace_, std::move(saveActivity), std::move(next));
}

void GameScreenKit::Wire(GameScreenCalls& calls, QWidget& page, PressTarget& target, const QString& guide,
                         GuidePresses presses, GuideNumbers numbers) const {
    calls.ShowMenu = [menu = MenuOver(page)](const std::vector<QMenuItem>& items) { return menu(items, {}); };
    calls.ShowGuide = Guide(guide, page, target, presses, std::move(numbers));
    calls.OpenVolumeControls = [&page] { OpenVolumeControls(page); };
    HoldClocks(calls, page);
}

void GameScreenKit::HoldClocks(GameScreenCalls& calls, QWidget& page) const {
    // What the kit holds now, for each reason, so that each hold it takes is given back once however often it is told.
    struct Held {
        bool ByWindow = false;
        bool ByLoss = false;
        /// The last window has gone, and the window hold is given back once the program is back in its loop.
        bool WalkEnding = false;
        /// The teacher's windows open on the page or beside it, which the stack does not run.
        int Beside = 0;
    };
    const auto held = std::make_shared<Held>();
    const auto hold = [&calls, name = page.objectName()](bool& now, ClockHold why, bool wanted) {
        if (now == wanted)
            return;
        now = wanted;
        WriteDebugLog(u"%1 the clocks of %2: %3"_qs.arg(
            wanted ? u"Held"_qs : u"Gave back"_qs, name,
            why == ClockHold::TeacherWindow ? u"a window of the teacher's"_qs : u"the class's responders lost"_qs));
        calls.HoldClocks(why, wanted);
    };
    // One hold for a walk of the teacher's windows: the menu, the window its choice opens, the box that asks on
    // closing, an adjuster or statistics that stand on the page or beside it, a program of the desktop's, as the volume
    // controls, that stands in place of the page. Between two of them nothing stands for a moment while the game acts
    // on what was chosen, and a hold given back there would let the game decide beneath the window that comes next:
    // the hold goes once the program is back in its loop with nothing standing.
    const auto byWindow = [held, hold, &windows = windows_, &hub = workspace_.Responders, &page] {
        const auto standing = [held, &windows, &hub] {
            return windows.Top() != nullptr || held->Beside > 0 || hub.StandsAside();
        };
        if (standing()) {
            held->WalkEnding = false;
            hold(held->ByWindow, ClockHold::TeacherWindow, true);
            return;
        }
        if (!held->ByWindow || std::exchange(held->WalkEnding, true))
            return;
        QMetaObject::invokeMethod(
            &page,
            [held, hold, standing] {
                if (std::exchange(held->WalkEnding, false) && !standing())
                    hold(held->ByWindow, ClockHold::TeacherWindow, false);
            },
            Qt::QueuedConnection);
    };
    windows_.Watch(page, byWindow);
    QObject::connect(&workspace_.Responders, &ResponderHub::StandingAsideChanged, &page, byWindow);
    calls.TeacherWindowBeside = [held, byWindow](bool shown) {
        // Told more often that one has gone than it was told it opened, the kit keeps its count at none.
        held->Beside = std::max(0, held->Beside + (shown ? 1 : -1));
        byWindow();
    };
    byWindow();
    if (!responders_)
        return;
    const auto byLoss = [held, hold, &workspace = workspace_, responders = responders_] {
        const Game* game = workspace.CurrentGame.get();
        // With the server in use the class answers on its devices, whichever way in the game's options name.
        const bool lost = game && responders->Presence().Lost(responders->ServerInUse() ? PressSource::ServerResponder
                                                                                        : game->Options().Device());
        hold(held->ByLoss, ClockHold::RespondersLost, lost);
    };
    QObject::connect(&responders_->Presence(), &ResponderPresence::Changed, &page, byLoss);
    byLoss();
}

GameScreenKit::MenuCall GameScreenKit::MenuOver(QWidget& over) const {
    return [&windows = windows_, &workspace = workspace_, &over](const std::vector<QMenuItem>& items,
                                                                 const MenuLook& look) {
        return ShowQMenu(windows, &over, items, workspace.Responders.TeacherKeypad(), look);
    };
}

std::function<void()> GameScreenKit::Guide(const QString& guide, QWidget& over, PressTarget& target,
                                           GuidePresses presses, GuideNumbers numbers,
                                           std::optional<GuideMoves> moves) const {
    if (!responders_)
        return {};
    // At one keyboard it names the keys that the teacher has there, read as the guide opens.
    const auto keyboard = [&workspace = workspace_] {
        return workspace.CurrentGame ? TeachersKeyboardOf(*workspace.CurrentGame) : std::nullopt;
    };
    if (presses == GuidePresses::CloseOnly) {
        return
            [responders = responders_, guide, &over, numbers = std::move(numbers), moves = std::move(moves), keyboard] {
                responders->ShowGuide(guide, {}, &over, numbers ? numbers() : std::vector<GuideNumberKeys>{}, moves,
                                      keyboard());
            };
    }
    return [responders = responders_, guide, &target, &over, numbers = std::move(numbers), moves = std::move(moves),
            keyboard] {
        responders->ShowGuide(
            guide,
            [&target, &over](const AnswerPress& press) {
                return PressResult::PassedOn(target.TakePress(press), over.objectName());
            },
            &over, numbers ? numbers() : std::vector<GuideNumberKeys>{}, moves, keyboard());
    };
}

std::function<void()> GameScreenKit::Guide(const QString& guide, QWidget& over, PressTarget& target,
                                           GuidePresses presses, GuideOfMoment moment) const {
    if (!responders_ || !moment)
        return {};
    // Asked as the guide opens: what the keys do changes from moment to moment.
    return [kit = *this, guide, &over, &target, presses, moment = std::move(moment)] {
        GuideLines lines = moment();
        kit.Guide(
            guide, over, target, presses, [numbers = std::move(lines.Numbers)] { return numbers; },
            std::move(lines.Moves))();
    };
}

ActivityScreens* GameScreenKit::Devices() const {
    return responders_ && responders_->ServerInUse() ? &responders_->Screens() : nullptr;
}

void AddHiddenKey(QWidget& page, const WindowStack* windows, Qt::Key key, const QString& what,
                  std::function<PressResult()> take) {
    const QKeySequence keys(Qt::SHIFT | Qt::CTRL | Qt::ALT | key);
    auto* shortcut = new QShortcut(keys, &page);
    QObject::connect(shortcut, &QShortcut::activated, &page, [&page, windows, keys, what, take = std::move(take)] {
        const PressResult result =
            !windows || windows->Top() == nullptr ? take() : PressResult::Refused(u"a window stands over the game"_qs);
        const QString pressed = u"Wand = 0, Key = %1 (%2)"_qs.arg(keys.toString(), what);
        if (result.IsActed())
            WriteDebugLog(u"Acted Input: %1 by %2"_qs.arg(pressed, page.objectName()));
        else
            WriteDebugLog(u"Refused Input: %1 by %2, %3"_qs.arg(pressed, page.objectName(), result.Reason()));
    });
}

void GameScreenKit::HiddenKey(QWidget& page, Qt::Key key, const QString& what,
                              std::function<PressResult()> take) const {
    AddHiddenKey(page, &windows_, key, what, std::move(take));
}

ActivityScreens* GameScreenKit::FollowOnDevices(
    NextScreen& next, std::function<void(ServerActivity&, const CourseDatabase&, const Game&)> adjust) const {
    ActivityScreens* devices = Devices();
    if (!devices || !workspace_.CurrentGame)
        return nullptr;
    // A panel of the game's has the teacher's keys only while no window of his stands over the game: a window opened
    // over it, as the statistics over an adjuster, takes them then, and his device shows that window's menu.
    auto adjusted = [adjust = std::move(adjust), &windows = windows_](ServerActivity& activity,
                                                                      const CourseDatabase& course, const Game& shown) {
        if (adjust)
            adjust(activity, course, shown);
        if (activity.TeacherPanel) {
            activity.TeacherPanel = [panel = std::move(activity.TeacherPanel),
                                     &windows]() -> std::optional<DevicePanel> {
                return windows.Top() == nullptr ? panel() : std::nullopt;
            };
        }
    };
    devices->Bind(DeviceGameKey(*workspace_.CurrentGame), FollowWorkspaceOnDevices(workspace_, std::move(adjusted)));
    next = LettingGoOfServer(responders_->Link(), std::move(next));
    return devices;
}

std::function<void()> GameScreenKit::ToggleRemote() const {
    // With No Wand chosen as the program started there is no remote to show, and the game's key says so.
    if (!responders_ || !responders_->Remote().HasPicture())
        return {};
    return [responders = responders_] { responders->Remote().ToggleShown(); };
}

QWidget* GameScreenKit::Remote() const {
    return responders_ ? &responders_->Remote() : nullptr;
}

void GameScreenKit::Show(QWidget& page, const std::function<void(QWidget*)>& makeRoomFor,
                         std::function<void()> close) const {
    if (responders_ && workspace_.CurrentGame) {
        OnScreenRemote& remote = responders_->Remote();
        if (workspace_.CurrentGame->Options().Device() == PressSource::OnScreenRemote && !remote.isVisible())
            remote.ShowRemote();
        makeRoomFor(&remote);
    }
    host_.ShowPage(&page, std::move(close));
}

void GameScreenKit::StandInForMainWindow(QWidget& window) const {
    workspace_.Responders.SetStandIn(&window);
}
