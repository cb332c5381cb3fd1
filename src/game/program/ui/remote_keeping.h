#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "game/flow/screens.h"

class QWidget;

/// Gives the teacher's pages the on-screen remote as the teacher had it before a game. A game is in hand from its
/// set-up or its screen until the flow leaves for the main menu, the library or the end; meanwhile the game may hide
/// the remote, as for a class at the keyboard, or put it up for its class. Left for the main menu or the library, the
/// remote stands again when it stood as the game began, and goes when it did not.
class RemoteKeeping : public QObject {
public:
    /// `remote` must outlive this.
    explicit RemoteKeeping(QWidget& remote);

    /// The flow goes on to `screen`.
    void GoingTo(Screen screen);
    [[nodiscard]] bool IsGameInHand() const { return inGame_; }
    [[nodiscard]] bool IsTeachersRemote() const { return teachers_; }

private:
    QPointer<QWidget> remote_;
    bool inGame_ = false;
    bool teachers_ = false;
};

/// Wraps every screen of `screens`, so that `keeping` follows where the flow goes: the screens hold it from then on.
void FollowScreens(const std::shared_ptr<RemoteKeeping>& keeping, Screens& screens);
