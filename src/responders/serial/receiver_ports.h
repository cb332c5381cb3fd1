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

    /// Told when the device of a port goes away (false) and when a port that lost its device opens again (true), so
    /// that the teacher hears of a receiver pulled out in the middle of a lesson.
    std::function<void(int port, bool present)> PresenceChanged;
    /// Told when a port opens or closes, so that nothing kept from before joins what arrives after.
    std::function<void(int port)> OpenedOrClosed;

private:
    void KeepOpen();

    SerialLines& lines_;
    DataHandler onData_;
    std::array<std::unique_ptr<SerialLine>, kPorts> slots_;
    int chosen_ = -1;
    int hangUps_ = 0;
    std::array<bool, kPorts> gone_{};  ///< The ports whose device went away and has not come back.
    QTimer keepOpen_;
};
