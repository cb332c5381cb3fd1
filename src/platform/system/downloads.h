#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

struct [[nodiscard]] DownloadResult {
    QByteArray Data;
    QString Error;  ///< Empty when all of the data arrived.
    int HttpStatus = 0;

    explicit operator bool() const { return Error.isEmpty(); }
};

/// `total` is -1 while it is unknown. Returning false cancels the download.
using DownloadProgress = std::function<bool(qint64 received, qint64 total)>;

/// Whether the other end can be trusted to be who the address says: HTTPS, or HTTP to this very machine.
[[nodiscard]] bool IsTrustedAddress(const QUrl& address);

/// Fetches the address in the background, and calls `finished` later from the event loop unless `owner` is gone by
/// then. An address or redirection that is not trusted fails, as does a server that stays silent for half a minute.
void StartDownload(const QUrl& address, QObject* owner, std::function<void(const DownloadResult&)> finished,
                   DownloadProgress progress = {});
