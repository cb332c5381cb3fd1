#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

/// One serial port, behind which a receiver may sit. Replaceable, so that tests script what arrives.
class SerialLine {
public:
    virtual ~SerialLine() = default;

    /// Opens the port; false when it is absent, busy or refuses the line settings. Never reports more.
    [[nodiscard]] virtual bool Open() = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
    /// What has arrived since the last read.
    [[nodiscard]] virtual QByteArray ReadAll() = 0;
    virtual void Write(const QByteArray& bytes) = 0;
    /// "19200,n,8,1": baud rate, parity, data bits, stop bits. Applies at the next Open.
    virtual void SetLineSettings(const QString& settings) = 0;
    [[nodiscard]] virtual QString LineSettings() const = 0;

    /// Bytes are waiting to be read.
    std::function<void()> DataArrived;
    /// The device went away; the line has closed itself, once.
    std::function<void()> HungUp;
};

/// Makes the line for COMn, n from 1 to 16.
class SerialLines {
public:
    virtual ~SerialLines() = default;
    [[nodiscard]] virtual std::unique_ptr<SerialLine> Make(int port) = 0;
};
