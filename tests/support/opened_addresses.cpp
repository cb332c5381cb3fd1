/*
 * Registers itself as the handler for http and https, so that addresses opened through
 * QDesktopServices are recorded in encoded form, until the destructor gives both schemes back.
 */
#include "support/opened_addresses.h"

#include <QDesktopServices>

namespace {

const QStringList kSchemes{u"http"_qs, u"https"_qs};

}  // namespace

OpenedAddresses::OpenedAddresses() {
    for (const QString& scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "Open");
}

OpenedAddresses::~OpenedAddresses() {
    for (const QString& scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void OpenedAddresses::Open(const QUrl& address) {
    addresses_ << address.toString(QUrl::FullyEncoded);
}
