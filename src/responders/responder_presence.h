#pragma once

#include <QObject>

#include <set>

#include "responders/answer_press.h"

/// Whether the ways in of the class's presses are there: a receiver pulled out in the middle of a lesson is gone until
/// its port opens again, and the server until it is found again. Told by those who watch the ports and the server's
/// link; read by what must stand while the class cannot answer, as a game's clocks do.
class ResponderPresence : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// The receiver on `port` went away (false), or is back (true).
    void TellReceiver(int port, bool present);
    /// The server went away (false), or is back (true).
    void TellServer(bool present);

    /// Whether presses that come by `way` cannot arrive now: for the responders, while any receiver that went away is
    /// not back; for the server's devices, while the server is gone. Never for the keyboard, the mouse or the
    /// on-screen remote.
    [[nodiscard]] bool Lost(PressSource way) const;

signals:
    /// After any of them went away or came back.
    void Changed();

private:
    std::set<int> goneReceivers_;
    bool serverGone_ = false;
};
