#include "game/program/ui/remote_keeping.h"

#include <QEvent>
#include <QWidget>

#include "responders/program/ui/on_screen_remote.h"

RemoteKeeping::RemoteKeeping(QWidget& remote) : remote_(&remote) {
    remote.installEventFilter(this);
}

void RemoteKeeping::GoingTo(Screen screen) {
    const bool game = screen == Screen::SetUp || screen == Screen::Play;
    if (game && !inGame_) {
        inGame_ = true;
        teachers_ = remote_ && remote_->isVisible();
    } else if (screen == Screen::MainMenu || screen == Screen::Library || screen == Screen::End) {
        if (inGame_ && !teachers_ && remote_)
            remote_->hide();
        inGame_ = false;
        teachers_ = false;
    }
}

bool RemoteKeeping::eventFilter(QObject* watched, QEvent* event) {
    // Hidden during the game, the teacher's remote is gone: what is shown after is the game's. One that only gives way
    // to a window for a while is still the teacher's.
    const auto* onScreen = qobject_cast<const OnScreenRemote*>(remote_.data());
    if (watched == remote_ && event->type() == QEvent::Hide && !event->spontaneous() && inGame_ &&
        !(onScreen && onScreen->IsGivingWay()))
        teachers_ = false;
    return QObject::eventFilter(watched, event);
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
