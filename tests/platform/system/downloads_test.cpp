/*
 * Checks which servers StartDownload accepts, by running it against HTTPS and plain HTTP servers
 * on the loopback address. Fetch turns the asynchronous call into a blocking one, and IdentityOf
 * makes throwaway certificates. What is trusted lives in Qt's process-wide default configuration,
 * so the fixture saves it before a test and puts it back afterwards.
 */
#include "platform/system/downloads.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTest>

#include "support/loopback_server.h"

namespace {

DownloadResult Fetch(const QString& address) {
    std::optional<DownloadResult> result;
    QObject owner;
    // The callback runs inside the event loop that qWaitFor turns. After 20 seconds without a
    // result the expectation fails and value() throws, which ends the test.
    StartDownload(QUrl(address), &owner, [&](const DownloadResult& finished) { result = finished; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
    return result.value();
}

/// A new key, and a certificate that it has signed for `host`.
QSslConfiguration IdentityOf(const QString& host) {
    QProcess openssl;
    // With "-keyout -" and no "-out", key and certificate both arrive on standard output, so one
    // PEM text serves both parsers below. The command is split at spaces, so `host` must hold
    // none.
    openssl.startCommand(
        u"openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -keyout - -subj /CN=%1 "
        "-addext subjectAltName=IP:%1"_qs.arg(host));
    openssl.waitForFinished();
    const QByteArray pem = openssl.readAllStandardOutput();
    QSslConfiguration identity;
    identity.setLocalCertificate(QSslCertificate(pem));
    identity.setPrivateKey(QSslKey(pem, QSsl::Ec));
    identity.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (identity.localCertificate().isNull())
        throw std::runtime_error("openssl made no certificate");
    return identity;
}

class DownloadsTest : public testing::Test {
protected:
    ~DownloadsTest() override { QSslConfiguration::setDefaultConfiguration(usual_); }

    // Adds to the current default, so a second call keeps what the first trusted. The certificate
    // is self-signed and therefore serves as its own authority.
    static void Trust(const QSslConfiguration& identity) {
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(identity.localCertificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
    }

private:
    QSslConfiguration usual_ = QSslConfiguration::defaultConfiguration();
};

TEST_F(DownloadsTest, AServerMustProveWhoItIs) {
    const QSslConfiguration own = IdentityOf(u"127.0.0.1"_qs);
    const QSslConfiguration anothers = IdentityOf(u"127.0.0.2"_qs);
    LoopbackServer server(own);
    LoopbackServer impostor(anothers);
    server.Serve(u"/file"_qs, "content");
    impostor.Serve(u"/file"_qs, "forged");

    const DownloadResult untrusted = Fetch(server.Address() + u"/file"_qs);
    EXPECT_TRUE(untrusted.Error.contains(u"self-signed")) << qPrintable(untrusted.Error);
    EXPECT_TRUE(untrusted.Data.isEmpty());

    // With both certificates trusted, the impostor's can fail only for its name, 127.0.0.2. The
    // untrusted fetch had to come before this.
    Trust(own);
    Trust(anothers);
    EXPECT_EQ(Fetch(server.Address() + u"/file"_qs).Data, "content");
    const DownloadResult misnamed = Fetch(impostor.Address() + u"/file"_qs);
    EXPECT_TRUE(misnamed.Error.contains(u"host name")) << qPrintable(misnamed.Error);

    server.Serve(u"/cut"_qs, "content", LoopbackServer::Manner::CutOff);
    EXPECT_FALSE(Fetch(server.Address() + u"/cut"_qs));
}

TEST_F(DownloadsTest, PlainHttpIsTrustedOnlyOnThisMachineEvenAfterARedirection) {
    LoopbackServer server;
    server.Serve(u"/file"_qs, "content");
    server.Serve(u"/near"_qs, "/file", LoopbackServer::Manner::Moved);
    server.Serve(u"/far"_qs, "http://updates.invalid/x", LoopbackServer::Manner::Moved);
    EXPECT_EQ(Fetch(server.Address() + u"/near"_qs).Data, "content");

    // The second address merely begins like the loopback one, and the last is refused at its
    // redirection target. The expected text tells a refusal from a failed lookup.
    for (const QString& address : {u"http://updates.invalid/x"_qs, u"http://127.0.0.1.invalid/"_qs, u"file:///x"_qs,
                                   QString(server.Address() + u"/far"_qs)}) {
        const QString error = Fetch(address).Error;
        EXPECT_TRUE(error.contains(u"not an HTTPS address")) << qPrintable(address) << ": " << qPrintable(error);
    }
}

}  // namespace
