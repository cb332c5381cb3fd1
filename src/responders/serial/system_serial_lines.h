#pragma once

#include <functional>
#include <memory>

#include "responders/serial/serial_line.h"

class ResponderSettings;
class SerialDeviceList;

/// The serial devices found on the machine, in the order in which they are numbered COM1 onwards.
[[nodiscard]] QStringList FoundSerialDevices();

/// The machine's serial ports. COMn is the device that [Ports] names for it, else the n-th of the USB, ACM and
/// built-in serial devices in that order (a pseudo-terminal can be named, for tests). The lines share one list of the
/// devices found, read with `findDevices` and again once it is a few seconds old, since reading it walks every
/// terminal device of the machine.
class SystemSerialLines final : public SerialLines {
public:
    explicit SystemSerialLines(const ResponderSettings& settings,
                               std::function<QStringList()> findDevices = FoundSerialDevices);
    ~SystemSerialLines() override;
    [[nodiscard]] std::unique_ptr<SerialLine> Make(int port) override;

private:
    const ResponderSettings& settings_;
    std::shared_ptr<SerialDeviceList> devices_;
};
