#include "game/program/ui/remote_keeping.h"

#include <QWidget>

#include "responders/program/ui/on_screen_remote.h"

RemoteKeeping::RemoteKeeping(QWidget& remote) : remote_(&remote) {}

void RemoteKeeping::GoingTo(Screen screen) {
    const bool game = screen == Screen::SetUp || screen == Screen::Play;
    auto* onScreen = qobject_cast<OnScreenRemote*>(remote_.data());
    const bool givingWay = onScreen && onScreen->IsGivingWay();
    if (game && !inGame_) {
        inGame_ = true;
        // One that gives way to a window for a while is still up.
        teachers_ = remote_ && (remote_->isVisible() || givingWay);
    } else if (screen == Screen::MainMenu || screen == Screen::Library || screen == Screen::End) {
        if (inGame_ && remote_) {
            // Whatever the game did with the remote, hid it for the keyboard or put it up for its class, the pages
            // after it are as the teacher had them. Nothing answers on a remote as the program closes.
            const bool wanted = teachers_ && screen != Screen::End;
            if (!wanted)
                remote_->hide();
            else if (!remote_->isVisible() && !givingWay)
                onScreen ? onScreen->ShowRemote() : remote_->show();
        }
        inGame_ = false;
        teachers_ = false;
    }
}

void FollowScreens(const std::shared_ptr<RemoteKeeping>& keeping, Screens& screens) {
    for (ShowScreen* shown :
         {&screens.Library, &screens.MainMenu, &screens.Selection, &screens.Editor, &screens.SetUp, &screens.Play}) {
        if (!*shown)
            continue;
        *shown = [keeping, show = std::move(*shown)](GameWorkspace& workspace, NextScreen next) {
            show(workspace, [keeping, next = std::move(next)](Screen screen) {
                keeping->GoingTo(screen);
                if (next)
                    next(screen);
            });
        };
    }
    // Entering the set-up or the game's screen begins a game, wherever the flow came from: the first screen of a run
    // may be either.
    for (const Screen screen : {Screen::SetUp, Screen::Play}) {
        ShowScreen& shown = screen == Screen::SetUp ? screens.SetUp : screens.Play;
        shown = [keeping, screen, show = std::move(shown)](GameWorkspace& workspace, NextScreen next) {
            keeping->GoingTo(screen);
            show(workspace, std::move(next));
        };
    }
}
