#pragma once

#include <QByteArray>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "responders/serial/serial_line.h"

/// The sixteen serial ports on which receivers may sit, and the chosen one kept open: -2 tries the first eight,
/// -1 opens none, n opens COMn. A receiver plugged in later is opened within a tenth of a second; one unplugged is
/// closed at once and opened again when it comes back. Opening never reports an error.
///
/// A port whose device went away may come back as another program's device under the same name. So it is asked for
/// its version, as every receiver is at the start, and nothing that it sends counts until it answers as a receiver
/// does; one that does not answer within a while is closed again and asked again later.
class ReceiverPorts {
public:
    static constexpr int kPorts = 16;
    /// The ports that Auto tries and the set-up lists.
    static constexpr int kTablePorts = 8;

    using DataHandler = std::function<void(int port, const QByteArray& bytes)>;

    ReceiverPorts(SerialLines& lines, DataHandler onData);
    ~ReceiverPorts();

    /// Chooses the port and opens it now; the port is then kept open.
    void Choose(int port);
    [[nodiscard]] int Chosen() const { return chosen_; }

    void Open(int port);
    void Close(int port);
    void OpenAll();
    void CloseAll();
    [[nodiscard]] bool IsOpen(int port) const;

    /// Sends to every open port, as the receiver version query does.
    void SendToOpen(const QByteArray& bytes);

    [[nodiscard]] SerialLine* Line(int port) const;

    /// How many times a port was closed because its device went away.
    [[nodiscard]] int HangUps() const { return hangUps_; }
    /// The port is open after its device went away, and has not yet answered as a receiver.
    [[nodiscard]] bool IsAsking(int port) const;

    /// Told when the device of a port goes away (false) and when a port that lost its device is a receiver again
    /// (true), so that the teacher hears of a receiver pulled out in the middle of a lesson.
    std::function<void(int port, bool present)> PresenceChanged;
    /// Told when a port opens or closes, so that nothing kept from before joins what arrives after.
    std::function<void(int port)> OpenedOrClosed;

private:
    /// A port that came back: how long it has been asked (from 0 up), or how long it rests before it is asked again
    /// (up to 0), and the tail of what it sent meanwhile, in which its answer is looked for.
    struct ComingBack {
        int Ticks = 0;
        QByteArray Heard;
    };

    void KeepOpen();
    void Arrived(int port);
    void AskAgain(int port);

    SerialLines& lines_;
    DataHandler onData_;
    std::array<std::unique_ptr<SerialLine>, kPorts> slots_;
    int chosen_ = -1;
    int hangUps_ = 0;
    std::array<bool, kPorts> gone_{};  ///< The ports whose device went away and has not come back.
    std::array<ComingBack, kPorts> comingBack_{};
    QTimer keepOpen_;
};
