#include "responders/server/stand_in_server.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

#include "common/debug_log.h"
#include "platform/system/files.h"
#include "responders/server/http_message.h"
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

enum class Taken { Message, Incomplete, TooLarge };

Taken TakeSent(QString& buffer, Sent& sent) {
    const qsizetype end = buffer.indexOf(u"\r\n\r\n");
    if (end < 0)
        return buffer.size() > kLargestHttpMessage ? Taken::TooLarge : Taken::Incomplete;
    sent = {};
    const QStringList lines = buffer.left(end).split(u"\r\n"_qs);
    sent.Start = lines.value(0);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(u':');
        if (colon > 0)
            sent.Headers.insert(lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed());
    }
    bool numeric = false;
    const QString lengthText = sent.Headers.value(u"Content-Length"_qs, u"0"_qs);
    const qint64 length = lengthText.toLongLong(&numeric);
    if (!numeric || length < 0 || end + 4 + length > kLargestHttpMessage)
        return Taken::TooLarge;
    if (buffer.size() - end - 4 < length)
        return Taken::Incomplete;
    sent.Body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    return Taken::Message;
}

/// Compares in a time that does not tell how much of the secret was right.
bool SameSecret(const QString& given, const QString& secret) {
    if (given.size() != secret.size() || secret.isEmpty())
        return false;
    char16_t difference = 0;
    for (qsizetype i = 0; i < secret.size(); ++i)
        difference |= given[i].unicode() ^ secret[i].unicode();
    return difference == 0;
}

/// Connections that may wait to register at once; a further one closes the one that waited longest.
constexpr std::size_t kMostWaiting = 4;

}  // namespace

StandInServer::StandInServer(const QString& preferencesPath, QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &StandInServer::Accept);
    (void)server_.listen(QHostAddress::LocalHost, 0);
    port_ = server_.serverPort();
    std::array<quint32, 4> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    for (const quint32 word : words)
        secret_ += u"%1"_qs.arg(word, 8, 16, QChar(u'0'));
    XmlElement preferences{.Name = u"preferences"_qs};
    preferences.Add({.Name = u"server_settings"_qs})
        .Set(u"service_port"_qs, QString::number(Port()))
        .Set(QString::fromUtf16(kServiceKeyAttribute), secret_);
    // Only the owner may read the secret: the file is made new, readable by the owner alone from its first moment. One
    // left from before, which another process may hold open, is removed rather than written into, and a name that
    // someone else made meanwhile is refused rather than followed.
    QFile::remove(preferencesPath);
    QFile file(preferencesPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        file.write(preferences.ToXml().toUtf8());
    else
        WriteDebugLog(u"The stand-in server's preferences could not be written to %1: %2"_qs.arg(preferencesPath,
                                                                                                 file.errorString()));
}

StandInServer::~StandInServer() {
    // The connections close after the lists that they would update as they do.
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>())
        socket->disconnect(this);
}

void StandInServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setReadBufferSize(kLargestHttpMessage);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (handler_ == socket)
                handler_ = nullptr;
            std::erase_if(waiting_, [socket](const auto& waiting) { return waiting.first == socket; });
            socket->deleteLater();
        });
        // The oldest makes room, so that idle connections cannot keep the program's own from registering.
        if (waiting_.size() >= kMostWaiting)
            Refuse(waiting_.front().first);
        waiting_.emplace_back(socket, QString());
    }
}

void StandInServer::Refuse(QTcpSocket* socket) {
    ++refusals_;
    if (handler_ == socket) {
        handler_ = nullptr;
        buffer_.clear();
    }
    std::erase_if(waiting_, [socket](const auto& waiting) { return waiting.first == socket; });
    socket->abort();
}

void StandInServer::Register(QTcpSocket* socket) {
    std::erase_if(waiting_, [socket](const auto& waiting) { return waiting.first == socket; });
    // The program connects anew after losing its link; the connection it had is then over.
    if (handler_ && handler_ != socket)
        handler_->abort();
    handler_ = socket;
    ++registrations_;
    const QString body = u"<data><status code=\"200\"/></data>"_qs;
    socket->write(
        u"HTTP/1.1 200 OK\r\nRequest-URL: /Services/ConnectServiceHandler\r\n"
        u"Content-Length: %1\r\n\r\n%2"_qs.arg(body.size())
            .arg(body)
            .toLatin1());
    emit Registered();
}

void StandInServer::Read(QTcpSocket* socket) {
    const auto waiting = std::ranges::find(waiting_, socket, [](const auto& entry) { return entry.first; });
    if (socket != handler_ && waiting == waiting_.end()) {
        socket->readAll();
        return;
    }
    // The waiting connection's entry goes when it registers: from then on its text is the handler's.
    QString* buffer = socket == handler_ ? &buffer_ : &waiting->second;
    *buffer += QString::fromLatin1(socket->readAll());
    Sent sent;
    for (;;) {
        const Taken taken = TakeSent(*buffer, sent);
        if (taken == Taken::Incomplete)
            return;
        if (taken == Taken::TooLarge) {
            Refuse(socket);
            return;
        }
        const bool registration = sent.Start.contains(u"/Services/ConnectServiceHandler");
        if (registration && SameSecret(sent.Headers.value(QString::fromUtf16(kServiceKeyHeader)), secret_)) {
            QString rest = std::exchange(*buffer, {});
            Register(socket);
            buffer_ = std::move(rest);
            buffer = &buffer_;
            continue;
        }
        if (socket != handler_ || registration) {
            // A registration without the secret, or anything else before one.
            Refuse(socket);
            return;
        }
        if (sent.Start.contains(u"/Services/DisconnectServiceHandler")) {
            ++disconnections_;
        } else {
            const Screen screen{sent.Headers.value(u"Device-Address"_qs), sent.Headers.value(u"Request-ID"_qs),
                                sent.Body};
            screens_.push_back(screen);
            emit ScreenArrived(screen);
        }
    }
}

std::vector<QString> StandInServer::Send(const std::vector<DeviceRequest>& requests, Delivery delivery) {
    std::vector<QString> ids;
    if (!handler_)
        return ids;
    QByteArray wire;
    std::vector<QByteArray> messages;
    for (const DeviceRequest& request : requests) {
        // The server forwards a device's request in a reply to the handler, with the request's own line after it.
        const QString body = DeviceRequestBody(request);
        // The server's own messages keep an ID of their own, which the program answers for nobody.
        if (QString::number(++requestId_) == QStringView(kServersOwnRequestId))
            ++requestId_;
        const QString text =
            u"HTTP/1.1 200 OK\r\nRequest-URL: /servicehandler/64/GetLiveActivity\r\n"
            u"Device-Address: %1\r\nRequest-ID: %2\r\nContent-Length: %3\r\n\r\n%4"_qs.arg(
                request.DeviceAddress, QString::number(requestId_), QString::number(body.size()), body);
        ids.push_back(QString::number(requestId_));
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
    return ids;
}

bool StandInServer::Answered(const std::vector<QString>& requestIds) const {
    return std::ranges::all_of(requestIds, [this](const QString& id) {
        return std::ranges::any_of(screens_, [&id](const Screen& screen) { return screen.RequestId == id; });
    });
}

QString StandInServer::LastScreen(const QString& deviceAddress) const {
    for (auto screen = screens_.rbegin(); screen != screens_.rend(); ++screen) {
        if (screen->DeviceAddress == deviceAddress)
            return screen->Xml;
    }
    return {};
}

QString StandInServer::ReplyTo(const QString& requestId) const {
    const auto reply = std::ranges::find(screens_, requestId, &Screen::RequestId);
    return reply == screens_.end() ? QString() : reply->Xml;
}

void StandInServer::Stop() {
    server_.close();
    if (handler_)
        handler_->abort();
}

bool StandInServer::Restart() {
    return server_.listen(QHostAddress::LocalHost, port_);
}
