/*
 * Settles which Qt platforms are tried at the start, and later tells from the one chosen whether
 * windows can be seen.
 */
#include "platform/system/display.h"

#include <QGuiApplication>

void AllowStartWithoutDisplay() {
    QByteArrayList platforms;
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        platforms << qgetenv("QT_QPA_PLATFORM");
    } else {
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            platforms << "wayland";
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            platforms << "xcb";
    }
    // Qt tries these in order: with only DISPLAY set, the list is "xcb;offscreen".
    qputenv("QT_QPA_PLATFORM", (platforms << "offscreen").join(';'));
}

bool HasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}
