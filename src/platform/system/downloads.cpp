/*
 * Fetches an address with a network manager made for that one download and turns the ended reply
 * into a DownloadResult. The address rule is applied at the start, at each redirection and to the
 * reply's final address. Results reach the callback through a zero timer bound to the owner, so it
 * never runs inside StartDownload.
 */
#include "platform/system/downloads.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

constexpr int kSilenceMilliseconds = 30000;

DownloadResult RefusalOf(const QUrl& address) {
    return {{}, u"%1 is not an HTTPS address."_qs.arg(address.toDisplayString())};
}

DownloadResult ResultOf(QNetworkReply& reply) {
    if (!IsTrustedAddress(reply.url()))
        return RefusalOf(reply.url());
    // Without an HTTP answer the attribute is missing and toInt() gives 0.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.error() != QNetworkReply::NoError)
        return {{}, reply.errorString(), status};
    if (status != 200)
        return {{}, u"The server answered with status %1."_qs.arg(status), status};
    return {reply.readAll(), {}, status};
}

}  // namespace

bool IsTrustedAddress(const QUrl& address) {
    // QHostAddress parses numeric addresses and looks up no names, so localhost is compared as
    // text.
    const bool local = address.host() == u"localhost" || QHostAddress(address.host()).isLoopback();
    return address.scheme() == u"https" || (address.scheme() == u"http" && local);
}

void StartDownload(const QUrl& address, QObject* owner, std::function<void(const DownloadResult&)> finished,
                   DownloadProgress progress) {
    if (!IsTrustedAddress(address)) {
        QTimer::singleShot(0, owner, [finished, address] { finished(RefusalOf(address)); });
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(kSilenceMilliseconds);
    // Under this policy Qt follows a redirection only once redirectAllowed is emitted.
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
        // The manager owns the reply, so both go together, but only later: ResultOf still reads
        // the reply below. The timer's callback carries its own copy of the result.
        network->deleteLater();
        QTimer::singleShot(0, owner, [finished, result = ResultOf(*reply)] { finished(result); });
    });
}
