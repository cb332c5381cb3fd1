#pragma once

#include <QString>

#include <memory>

/// Keeps the desktop's screen saver and screen locking off for as long as it lives, through the freedesktop
/// screen-saver service on the session bus. Without that service it does nothing.
class ScreenSaverInhibition {
public:
    explicit ScreenSaverInhibition(const QString& reason);
    ~ScreenSaverInhibition();
    ScreenSaverInhibition(const ScreenSaverInhibition&) = delete;
    ScreenSaverInhibition& operator=(const ScreenSaverInhibition&) = delete;

    /// Whether the service took the request.
    [[nodiscard]] bool IsActive() const { return cookie_ != 0; }

private:
    quint32 cookie_ = 0;
};
