#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

/// A wireless server of our own on this machine, for practice with the on-screen responder and for tests: it writes
/// the preferences file with its port and a secret made for the run, which only its owner may read; accepts the
/// program's registration when it carries that secret, and forwards requests of devices that it plays. It keeps every
/// screen that the program sends.
///
/// Any process of the machine can connect to it, so it serves one handler, the last connection that registered with
/// the secret: a registration without it is refused and closed, and changes nothing. A connection that sends more
/// than a message may hold, or that has not registered and sends anything else, is closed and what it sent dropped;
/// of the connections that have not registered yet only the four latest are kept.
class StandInServer : public QObject {
    Q_OBJECT

public:
    /// How a batch of messages goes on the wire.
    enum class Delivery { Whole, Joined, ByteByByte, Split };

    /// Listens on a free loopback port and writes `preferencesPath`.
    explicit StandInServer(const QString& preferencesPath, QObject* parent = nullptr);
    ~StandInServer() override;

    [[nodiscard]] quint16 Port() const { return port_; }
    [[nodiscard]] bool HandlerConnected() const { return handler_ != nullptr; }
    [[nodiscard]] int Registrations() const { return registrations_; }
    [[nodiscard]] int Disconnections() const { return disconnections_; }
    /// Registrations and connections refused: without the secret, too large, or past the waiting ones allowed.
    [[nodiscard]] int Refusals() const { return refusals_; }

    struct DeviceRequest {
        QString DeviceAddress;
        QString Typed;
        QString Navigation;  ///< The attributes of a navigation element, or empty for none.
    };
    /// Sends the devices' "get live activity" requests with what they typed; returns the requests' IDs, in order.
    /// Nothing goes while no handler is connected, as a server's devices reach no program then.
    std::vector<QString> Send(const std::vector<DeviceRequest>& requests, Delivery delivery = Delivery::Whole);
    /// The Request-ID of the last request sent, which its reply carries; 0 before the first.
    [[nodiscard]] int LastRequestId() const { return requestId_; }
    /// Whether the program has sent a screen for each of these requests.
    [[nodiscard]] bool Answered(const std::vector<QString>& requestIds) const;

    struct Screen {
        QString DeviceAddress;
        QString RequestId;
        QString Xml;
    };
    /// The screens the program has sent, in order.
    [[nodiscard]] const std::vector<Screen>& Screens() const { return screens_; }
    /// The last screen sent to the device; empty when none.
    [[nodiscard]] QString LastScreen(const QString& deviceAddress) const;
    /// The screen that answered the request: the first that carried its ID, as a server hands it to the device that
    /// waits; empty while none has.
    [[nodiscard]] QString ReplyTo(const QString& requestId) const;

    /// Goes away as a crashed server would.
    void Stop();
    /// Listens again on the port it had, as a server started again after a crash; false when the port is taken.
    [[nodiscard]] bool Restart();

signals:
    void ScreenArrived(const StandInServer::Screen& screen);
    /// A handler has registered, and the answer to its registration is on its way: what is sent now follows it.
    void Registered();

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void Refuse(QTcpSocket* socket);
    void Register(QTcpSocket* socket);

    QTcpServer server_;
    quint16 port_ = 0;
    QString secret_;
    QTcpSocket* handler_ = nullptr;
    QString buffer_;
    /// Connections that have not registered yet, with what each has sent.
    std::vector<std::pair<QTcpSocket*, QString>> waiting_;
    int requestId_ = 0;
    int registrations_ = 0;
    int disconnections_ = 0;
    int refusals_ = 0;
    std::vector<Screen> screens_;
};
