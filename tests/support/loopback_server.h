#pragma once

#include <QHash>
#include <QTcpServer>

/// A web server on this machine that serves files from memory.
class LoopbackServer {
public:
    enum class Manner { Whole, CutOff, Stalled };

    LoopbackServer();

    [[nodiscard]] QString Address() const;
    void Serve(const QString& path, const QByteArray& content, Manner manner = Manner::Whole);

private:
    struct File {
        QByteArray Content;
        Manner Delivery = Manner::Whole;
    };

    void Answer(QTcpSocket& socket) const;

    QHash<QString, File> files_;
    QTcpServer server_;
};
