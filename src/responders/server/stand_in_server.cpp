#include "responders/server/stand_in_server.h"

#include <QFile>
#include <QHash>
#include <QTimer>

#include "platform/system/files.h"
#include "responders/server/xml_element.h"

namespace {

QString DeviceRequestBody(const StandInServer::DeviceRequest& request) {
    XmlElement data{.Name = u"data"_qs};
    XmlElement& activity = data.Add({.Name = u"activity"_qs});
    activity.Set(u"id"_qs, {});
    activity.Add({.Name = u"application"_qs}).Set(u"id"_qs, {});
    activity.Add({.Name = u"response"_qs, .Text = request.Typed});
    if (!request.Navigation.isEmpty()) {
        XmlElement& navigation = activity.Add({.Name = u"navigation"_qs});
        for (const QString& pair : request.Navigation.split(u' ', Qt::SkipEmptyParts))
            navigation.Set(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    }
    return data.ToXml();
}

/// One message as the server reads what the program sends: the start line, then every line a header. The program's
/// replies put Content-Length first, which the program's own reader would take for a second start line.
struct Sent {
    QString Start;
    QHash<QString, QString> Headers;
    QString Body;
};

std::optional<Sent> TakeSent(QString& buffer) {
    const qsizetype end = buffer.indexOf(u"\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    Sent sent;
    const QStringList lines = buffer.left(end).split(u"\r\n"_qs);
    sent.Start = lines.value(0);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(u':');
        if (colon > 0)
            sent.Headers.insert(lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = sent.Headers.value(u"Content-Length"_qs).toInt();
    if (buffer.size() - end - 4 < length)
        return std::nullopt;
    sent.Body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    return sent;
}

}  // namespace

StandInServer::StandInServer(const QString& preferencesPath, QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &StandInServer::Accept);
    (void)server_.listen(QHostAddress::LocalHost, 0);
    XmlElement preferences{.Name = u"preferences"_qs};
    preferences.Add({.Name = u"server_settings"_qs}).Set(u"service_port"_qs, QString::number(Port()));
    QFile file(preferencesPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(preferences.ToXml().toUtf8());
}

StandInServer::~StandInServer() = default;

void StandInServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (handler_)
            handler_->deleteLater();
        handler_ = socket;
        buffer_.clear();
        connect(socket, &QTcpSocket::readyRead, this, &StandInServer::Read);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (handler_ == socket)
                handler_ = nullptr;
            socket->deleteLater();
        });
    }
}

void StandInServer::Read() {
    buffer_ += QString::fromLatin1(handler_->readAll());
    while (const std::optional<Sent> sent = TakeSent(buffer_)) {
        if (sent->Start.contains(u"/Services/ConnectServiceHandler")) {
            ++registrations_;
            const QString body = u"<data><status code=\"200\"/></data>"_qs;
            handler_->write(
                u"HTTP/1.1 200 OK\r\nRequest-URL: /Services/ConnectServiceHandler\r\n"
                u"Content-Length: %1\r\n\r\n%2"_qs.arg(body.size())
                    .arg(body)
                    .toLatin1());
        } else if (sent->Start.contains(u"/Services/DisconnectServiceHandler")) {
            ++disconnections_;
        } else {
            const Screen screen{sent->Headers.value(u"Device-Address"_qs), sent->Headers.value(u"Request-ID"_qs),
                                sent->Body};
            screens_.push_back(screen);
            emit ScreenArrived(screen);
        }
    }
}

void StandInServer::Send(const std::vector<DeviceRequest>& requests, Delivery delivery) {
    if (!handler_)
        return;
    QByteArray wire;
    std::vector<QByteArray> messages;
    for (const DeviceRequest& request : requests) {
        // The server forwards a device's request in a reply to the handler, with the request's own line after it.
        const QString body = DeviceRequestBody(request);
        const QString text =
            u"HTTP/1.1 200 OK\r\nRequest-URL: /servicehandler/64/GetLiveActivity\r\n"
            u"Device-Address: %1\r\nRequest-ID: %2\r\nContent-Length: %3\r\n\r\n%4"_qs.arg(
                request.DeviceAddress, QString::number(++requestId_), QString::number(body.size()), body);
        messages.push_back(text.toLatin1());
        wire += messages.back();
    }
    switch (delivery) {
        case Delivery::Whole:
            for (const QByteArray& message : messages) {
                handler_->write(message);
                handler_->flush();
            }
            break;
        case Delivery::Joined: handler_->write(wire); break;
        case Delivery::ByteByByte:
        case Delivery::Split: {
            // Pieces that cut through headers, bodies and the seams between messages, each flushed on its own.
            const qsizetype step = delivery == Delivery::ByteByByte ? 1 : 37;
            for (qsizetype at = 0; at < wire.size(); at += step) {
                handler_->write(wire.mid(at, step));
                handler_->flush();
                handler_->waitForBytesWritten(0);
            }
            break;
        }
    }
    handler_->flush();
}

QString StandInServer::LastScreen(const QString& deviceAddress) const {
    for (auto screen = screens_.rbegin(); screen != screens_.rend(); ++screen) {
        if (screen->DeviceAddress == deviceAddress)
            return screen->Xml;
    }
    return {};
}

void StandInServer::Stop() {
    server_.close();
    if (handler_)
        handler_->abort();
}
