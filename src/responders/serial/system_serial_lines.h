#pragma once

#include "responders/serial/serial_line.h"

class ResponderSettings;

/// The machine's serial ports. COMn is the device that [Ports] names for it, else the n-th of the USB, ACM and
/// built-in serial devices in that order (a pseudo-terminal can be named, for tests).
class SystemSerialLines final : public SerialLines {
public:
    explicit SystemSerialLines(const ResponderSettings& settings) : settings_(settings) {}
    [[nodiscard]] std::unique_ptr<SerialLine> Make(int port) override;

private:
    const ResponderSettings& settings_;
};

/// The serial devices found on the machine, in the order in which they are numbered COM1 onwards.
[[nodiscard]] QStringList FoundSerialDevices();
