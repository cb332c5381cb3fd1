#include "responders/serial/system_serial_lines.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

#include "responders/responder_settings.h"

namespace {

/// How long the list of found devices is kept before it is read again; opening is tried every tenth of a second.
constexpr int kDeviceListMilliseconds = 3000;

struct Line {
    qint32 Baud = 19200;
    QSerialPort::Parity Parity = QSerialPort::NoParity;
    QSerialPort::DataBits DataBits = QSerialPort::Data8;
    QSerialPort::StopBits StopBits = QSerialPort::OneStop;
};

Line ParseLine(const QString& text) {
    const QStringList parts = text.split(u',');
    Line line;
    if (const int baud = parts.value(0).trimmed().toInt(); baud > 0)
        line.Baud = baud;
    const QString parity = parts.value(1).trimmed().toLower();
    if (parity == u"e")
        line.Parity = QSerialPort::EvenParity;
    else if (parity == u"o")
        line.Parity = QSerialPort::OddParity;
    if (const int bits = parts.value(2).trimmed().toInt(); bits >= 5 && bits <= 8)
        line.DataBits = static_cast<QSerialPort::DataBits>(bits);
    if (parts.value(3).trimmed() == u"2")
        line.StopBits = QSerialPort::TwoStop;
    return line;
}

class SystemSerialLine final : public SerialLine {
public:
    SystemSerialLine(const ResponderSettings& settings, int port) : settings_(settings), number_(port) {
        line_ = settings.LineSettings(port);
        QObject::connect(&port_, &QSerialPort::readyRead, [this] {
            if (DataArrived)
                DataArrived();
        });
        QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
            // After a hang-up the read error comes back at once for ever: close on the first.
            if ((error == QSerialPort::ReadError || error == QSerialPort::ResourceError) && port_.isOpen()) {
                port_.close();
                if (HungUp)
                    HungUp();
            }
        });
    }

    bool Open() override {
        if (port_.isOpen())
            return true;
        const QString device = Device();
        if (device.isEmpty())
            return false;
        port_.setPortName(device);
        const Line line = ParseLine(line_);
        if (!port_.open(QIODevice::ReadWrite))
            return false;
        // A pseudo-terminal refuses some settings; the receiver is still read.
        (void)port_.setBaudRate(line.Baud);
        (void)port_.setParity(line.Parity);
        (void)port_.setDataBits(line.DataBits);
        (void)port_.setStopBits(line.StopBits);
        port_.clearError();
        return true;
    }

    void Close() override {
        if (port_.isOpen())
            port_.close();
    }

    bool IsOpen() const override { return port_.isOpen(); }
    QByteArray ReadAll() override { return port_.readAll(); }
    void Write(const QByteArray& bytes) override {
        if (port_.isOpen())
            port_.write(bytes);
    }
    void SetLineSettings(const QString& settings) override { line_ = settings; }
    QString LineSettings() const override { return line_; }

private:
    QString Device() {
        if (QString named = settings_.PortDevice(number_); !named.isEmpty())
            return named;
        if (!found_.has_value() || found_->Read.hasExpired()) {
            found_ = Found{FoundSerialDevices(), QDeadlineTimer(kDeviceListMilliseconds)};
        }
        return found_->Devices.value(number_ - 1);
    }

    struct Found {
        QStringList Devices;
        QDeadlineTimer Read;
    };

    const ResponderSettings& settings_;
    int number_;
    QString line_;
    QSerialPort port_;
    std::optional<Found> found_;
};

/// ttyUSB0 before ttyUSB10: by kind, then by number.
int DeviceOrder(const QString& name) {
    static const QStringList kinds{u"ttyUSB"_qs, u"ttyACM"_qs, u"ttyS"_qs};
    for (int kind = 0; kind < kinds.size(); ++kind) {
        if (name.startsWith(kinds[kind]))
            return kind * 100000 + name.mid(kinds[kind].size()).toInt();
    }
    return 1000000;
}

}  // namespace

QStringList FoundSerialDevices() {
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (DeviceOrder(info.portName()) < 1000000)
            names << info.portName();
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return DeviceOrder(a) < DeviceOrder(b); });
    for (QString& name : names)
        name = u"/dev/"_qs + name;
    return names;
}

std::unique_ptr<SerialLine> SystemSerialLines::Make(int port) {
    return std::make_unique<SystemSerialLine>(settings_, port);
}
