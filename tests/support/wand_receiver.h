#pragma once

#include <QString>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "responders/answer_press.h"

/// The far end of a pseudo-terminal that plays the wand receiver on Quovlet's first port: it answers the program's
/// question for its version and sends a record for each key pressed on a wand. Wand 0 is the teacher's.
class WandReceiver {
public:
    WandReceiver();
    ~WandReceiver();
    WandReceiver(const WandReceiver&) = delete;
    WandReceiver& operator=(const WandReceiver&) = delete;

    /// The device that the program opens.
    [[nodiscard]] const QString& Device() const { return device_; }

    void Send(const std::vector<std::pair<int, ResponderKey>>& presses) const;
    /// Whether the program has asked for the version, and so has the port open.
    [[nodiscard]] bool Asked() const { return asked_; }
    /// How many bytes sent the program has not read yet from its port.
    [[nodiscard]] int Unread() const;

private:
    int master_ = -1;
    /// The program's end, held open only to count what it has not read.
    int terminal_ = -1;
    QString device_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> asked_ = false;
    std::thread answering_;
};
