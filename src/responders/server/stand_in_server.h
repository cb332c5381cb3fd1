#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

/// A wireless server of our own on this machine, for practice with the on-screen responder and for tests: it writes
/// the preferences file with its port, accepts the program's registration and forwards requests of devices that it
/// plays. It keeps every screen that the program sends.
class StandInServer : public QObject {
    Q_OBJECT

public:
    /// How a batch of messages goes on the wire.
    enum class Delivery { Whole, Joined, ByteByByte, Split };

    /// Listens on a free loopback port and writes `preferencesPath`.
    explicit StandInServer(const QString& preferencesPath, QObject* parent = nullptr);
    ~StandInServer() override;

    [[nodiscard]] quint16 Port() const { return server_.serverPort(); }
    [[nodiscard]] bool HandlerConnected() const { return handler_ != nullptr; }
    [[nodiscard]] int Registrations() const { return registrations_; }
    [[nodiscard]] int Disconnections() const { return disconnections_; }

    struct DeviceRequest {
        QString DeviceAddress;
        QString Typed;
        QString Navigation;  ///< The attributes of a navigation element, or empty for none.
    };
    /// Sends the devices' "get live activity" requests with what they typed.
    void Send(const std::vector<DeviceRequest>& requests, Delivery delivery = Delivery::Whole);

    struct Screen {
        QString DeviceAddress;
        QString RequestId;
        QString Xml;
    };
    /// The screens the program has sent, in order.
    [[nodiscard]] const std::vector<Screen>& Screens() const { return screens_; }
    /// The last screen sent to the device; empty when none.
    [[nodiscard]] QString LastScreen(const QString& deviceAddress) const;

    /// Goes away as a crashed server would.
    void Stop();

signals:
    void ScreenArrived(const StandInServer::Screen& screen);

private:
    void Accept();
    void Read();

    QTcpServer server_;
    QTcpSocket* handler_ = nullptr;
    QString buffer_;
    int requestId_ = 0;
    int registrations_ = 0;
    int disconnections_ = 0;
    std::vector<Screen> screens_;
};
