/*
 * Answers HTTP or HTTPS requests on a loopback port from a table in memory. Every new connection
 * gets a read handler that looks up the path only when the request has arrived, so files can be
 * added or replaced while the server runs.
 */
#include "support/loopback_server.h"

#include <QSslServer>
#include <QTcpSocket>

LoopbackServer::LoopbackServer(const QSslConfiguration& identity) : secure_(!identity.localCertificate().isNull()) {
    if (secure_) {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(identity);
        server_ = std::move(server);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    // No port is given, so the system picks a free one, which Address() reads back.
    if (!server_->listen(QHostAddress::LocalHost))
        throw std::runtime_error("Cannot listen on loopback");
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, [this] {
        QTcpSocket* socket = server_->nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Answer(*socket); });
    });
}

QString LoopbackServer::Address() const {
    return u"%1://127.0.0.1:%2"_qs.arg(secure_ ? u"https" : u"http").arg(server_->serverPort());
}

void LoopbackServer::Serve(const QString& path, const QByteArray& content, Manner manner) {
    files_.insert(path, {content, manner});
}

void LoopbackServer::Answer(QTcpSocket& socket) const {
    // Peeking leaves an incomplete request in the buffer, so that a later readyRead finds it
    // whole.
    if (!socket.peek(socket.bytesAvailable()).endsWith("\r\n\r\n"))
        return;
    const QString path = QString::fromLatin1(socket.readAll().split(' ').value(1));
    const File file = files_.value(path);
    if (file.Delivery == Manner::Moved)
        socket.write("HTTP/1.1 302 Found\r\nLocation: " + file.Content);
    else
        socket.write(files_.contains(path) ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found");
    // The full size is announced even when half is sent: of 5 bytes promised only 2 are written,
    // which lets the client notice the missing rest.
    socket.write("\r\nConnection: close\r\nContent-Length: " + QByteArray::number(file.Content.size()) + "\r\n\r\n");
    const bool halved = file.Delivery == Manner::CutOff || file.Delivery == Manner::Stalled;
    socket.write(halved ? file.Content.first(file.Content.size() / 2) : file.Content);
    if (file.Delivery != Manner::Stalled)
        socket.disconnectFromHost();
}
