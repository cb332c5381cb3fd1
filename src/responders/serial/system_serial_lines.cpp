/*
 * Turns a COM number into a device of the machine and runs it through QSerialPort. Each Open looks
 * the device up afresh, by its configured name or by its place in a shared, briefly kept list, and
 * then applies the line settings last given. From then on the port's signals drive the line:
 * arriving bytes call DataArrived, and a lost device closes the port and calls HungUp.
 */
#include "responders/serial/system_serial_lines.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>
#include <optional>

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

// A field that is missing, unreadable or out of range keeps its default from Line, so the result
// can always be used. "38400,e" gives 38400 baud and even parity with 8 data bits and one stop
// bit; "0,n,9,1" gives 19200 baud and 8 data bits.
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

}  // namespace

/// The devices found, kept for a while: a receiver plugged in is found within a few seconds.
class SerialDeviceList {
public:
    explicit SerialDeviceList(std::function<QStringList()> find) : find_(std::move(find)) {}

    /// The n-th device found, from 1; empty when there are fewer.
    QString Device(int number) {
        // The first call has no deadline yet and so reads at once.
        if (!read_.has_value() || read_->hasExpired()) {
            devices_ = find_();
            read_ = QDeadlineTimer(kDeviceListMilliseconds);
        }
        // value() gives an empty string outside the list: with two devices found, number 3 asks
        // for index 2 and gets none.
        return devices_.value(number - 1);
    }

private:
    std::function<QStringList()> find_;
    QStringList devices_;
    std::optional<QDeadlineTimer> read_;
};

namespace {

class SystemSerialLine final : public SerialLine {
public:
    SystemSerialLine(const ResponderSettings& settings, std::shared_ptr<SerialDeviceList> devices, int port)
        : settings_(settings), devices_(std::move(devices)), number_(port) {
        line_ = settings.LineSettings(port);
        QObject::connect(&port_, &QSerialPort::readyRead, [this] {
            if (DataArrived)
                DataArrived();
        });
        QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
            // After a hang-up the read error comes back at once for ever: close on the first.
            if ((error == QSerialPort::ReadError || error == QSerialPort::ResourceError) && port_.isOpen()) {
                // Closed before HungUp is called, so the handler finds the line closed, and a
                // further error fails the isOpen test above instead of reporting the loss twice.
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
        // Clears what a refused setting may have left behind, so that the open port starts without
        // an old error.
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
        // A configured name wins and is used as it stands; the numbering of the found devices then
        // plays no part for this port.
        if (QString named = settings_.PortDevice(number_); !named.isEmpty())
            return named;
        return devices_->Device(number_);
    }

    // Held by reference: the settings must outlive the line.
    const ResponderSettings& settings_;
    // Shared ownership keeps the list alive even for a line that outlasts the SystemSerialLines
    // that made it.
    std::shared_ptr<SerialDeviceList> devices_;
    int number_;
    QString line_;
    QSerialPort port_;
};

/// ttyUSB0 before ttyUSB10: by kind, then by number.
int DeviceOrder(const QString& name) {
    static const QStringList kinds{u"ttyUSB"_qs, u"ttyACM"_qs, u"ttyS"_qs};
    for (int kind = 0; kind < kinds.size(); ++kind) {
        // ttyUSB10 gives 10, ttyACM0 gives 100000 and ttyS4 gives 200004, so a kind never mixes
        // with the next while device numbers stay below 100000. Another name gets 1000000, which
        // FoundSerialDevices takes as the sign to leave it out.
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
    // The directory is added only after sorting, because DeviceOrder compares the start of the
    // bare name.
    for (QString& name : names)
        name = u"/dev/"_qs + name;
    return names;
}

SystemSerialLines::SystemSerialLines(const ResponderSettings& settings, std::function<QStringList()> findDevices)
    : settings_(settings), devices_(std::make_shared<SerialDeviceList>(std::move(findDevices))) {}

SystemSerialLines::~SystemSerialLines() = default;

std::unique_ptr<SerialLine> SystemSerialLines::Make(int port) {
    return std::make_unique<SystemSerialLine>(settings_, devices_, port);
}
