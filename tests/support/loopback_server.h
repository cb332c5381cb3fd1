#pragma once

#include <QHash>
#include <QSslConfiguration>
#include <QTcpServer>

#include <memory>

/// A web server on this machine that serves files from memory.
class LoopbackServer {
public:
    enum class Manner { Whole, CutOff, Stalled, Moved };

    /// Speaks HTTPS when `identity` holds a certificate and its key.
    explicit LoopbackServer(const QSslConfiguration& identity = {});

    [[nodiscard]] QString Address() const;
    /// The content of a moved file is its new address.
    void Serve(const QString& path, const QByteArray& content, Manner manner = Manner::Whole);

private:
    struct File {
        QByteArray Content;
        Manner Delivery = Manner::Whole;
    };

    void Answer(QTcpSocket& socket) const;

    QHash<QString, File> files_;
    bool secure_;
    std::unique_ptr<QTcpServer> server_;
};
