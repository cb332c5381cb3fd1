#include "support/loopback_server.h"

#include <QTcpSocket>

LoopbackServer::LoopbackServer() {
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error("Cannot listen on loopback");
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        QTcpSocket* socket = server_.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Answer(*socket); });
    });
}

QString LoopbackServer::Address() const {
    return u"http://127.0.0.1:%1"_qs.arg(server_.serverPort());
}

void LoopbackServer::Serve(const QString& path, const QByteArray& content, Manner manner) {
    files_.insert(path, {content, manner});
}

void LoopbackServer::Answer(QTcpSocket& socket) const {
    if (!socket.peek(socket.bytesAvailable()).endsWith("\r\n\r\n"))
        return;
    const QString path = QString::fromLatin1(socket.readAll().split(' ').value(1));
    const File file = files_.value(path);
    socket.write(files_.contains(path) ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found");
    socket.write("\r\nConnection: close\r\nContent-Length: " + QByteArray::number(file.Content.size()) + "\r\n\r\n");
    socket.write(file.Delivery == Manner::Whole ? file.Content : file.Content.first(file.Content.size() / 2));
    if (file.Delivery != Manner::Stalled)
        socket.disconnectFromHost();
}
