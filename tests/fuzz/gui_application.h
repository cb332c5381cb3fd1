#pragma once

#include <QGuiApplication>

/// Fonts and text layout need an application. It lives until the process ends.
inline void StartGuiApplication() {
    static int count = 1;
    static char name[] = "fuzzer";
    static char* arguments[] = {name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(count, arguments);
}
