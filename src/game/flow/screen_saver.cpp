/*
 * Asks the desktop's screen-saver service for an inhibition on construction and gives it back on
 * destruction. The cookie from the reply ties the two calls together, and 0 means that there is
 * nothing to give back.
 */
#include "game/flow/screen_saver.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace {

const QString kService = u"org.freedesktop.ScreenSaver"_qs;
const QString kPath = u"/org/freedesktop/ScreenSaver"_qs;

}  // namespace

ScreenSaverInhibition::ScreenSaverInhibition(const QString& reason) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusInterface screenSaver(kService, kPath, kService, bus);
    if (!screenSaver.isValid())
        return;
    const QDBusReply<quint32> reply = screenSaver.call(u"Inhibit"_qs, QCoreApplication::applicationName(), reason);
    // A failed call leaves the cookie at 0.
    if (reply.isValid())
        cookie_ = reply.value();
}

ScreenSaverInhibition::~ScreenSaverInhibition() {
    if (cookie_ == 0)
        return;
    QDBusInterface screenSaver(kService, kPath, kService, QDBusConnection::sessionBus());
    screenSaver.call(u"UnInhibit"_qs, cookie_);
}
