#include "platform/system/downloads.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

constexpr int kSilenceMilliseconds = 30000;

DownloadResult ResultOf(QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.error() != QNetworkReply::NoError)
        return {{}, reply.errorString(), status};
    if (status != 200)
        return {{}, u"The server answered with status %1."_qs.arg(status), status};
    return {reply.readAll(), {}, status};
}

}  // namespace

bool IsTrustedAddress(const QUrl& address) {
    const bool local = address.host() == u"localhost" || QHostAddress(address.host()).isLoopback();
    return address.scheme() == u"https" || (address.scheme() == u"http" && local);
}

void StartDownload(const QUrl& address, QObject* owner, std::function<void(const DownloadResult&)> finished,
                   DownloadProgress progress) {
    if (!IsTrustedAddress(address)) {
        const DownloadResult refusal{{}, u"%1 is not an HTTPS address."_qs.arg(address.toDisplayString())};
        QTimer::singleShot(0, owner, [finished, refusal] { finished(refusal); });
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(kSilenceMilliseconds);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    auto* network = new QNetworkAccessManager(owner);
    QNetworkReply* reply = network->get(request);

    QObject::connect(reply, &QNetworkReply::redirected, owner, [reply](const QUrl& target) {
        if (IsTrustedAddress(target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, owner, [reply, progress](qint64 received, qint64 total) {
        if (progress && !progress(received, total) && reply->isRunning())
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, owner, [=] {
        network->deleteLater();
        QTimer::singleShot(0, owner, [finished, result = ResultOf(*reply)] { finished(result); });
    });
}

DownloadResult Download(const QUrl& address, DownloadProgress progress) {
    DownloadResult result{{}, u"The download was interrupted."_qs};
    QEventLoop loop;
    const auto keep = [&](const DownloadResult& finished) {
        result = finished;
        loop.quit();
    };
    StartDownload(address, &loop, keep, std::move(progress));
    loop.exec();
    return result;
}
