#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "game/flow/screens.h"

class QWidget;

/// Tells the on-screen remote that the teacher put up from one that a game put up for its class. A game is in hand
/// from its set-up or its screen until the flow leaves for the main menu, the library or the end: the teacher's remote
/// stays then, for the teacher; the game's goes with it, as nothing after the game answers on it. The remote is the
/// teacher's when it stands on the screen as the game begins, until it is hidden during the game: shown again, it is
/// the game's.
class RemoteKeeping : public QObject {
public:
    /// `remote` must outlive this.
    explicit RemoteKeeping(QWidget& remote);

    /// The flow goes on to `screen`.
    void GoingTo(Screen screen);
    [[nodiscard]] bool IsGameInHand() const { return inGame_; }
    [[nodiscard]] bool IsTeachersRemote() const { return teachers_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> remote_;
    bool inGame_ = false;
    bool teachers_ = false;
};

/// Wraps every screen of `screens`, so that `keeping` follows where the flow goes: the screens hold it from then on.
void FollowScreens(const std::shared_ptr<RemoteKeeping>& keeping, Screens& screens);
