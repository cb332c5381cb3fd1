#pragma once

#include <QPointer>

#include "responders/server/server_link.h"

class QWidget;

/// The wait for the wireless server in words: a notice while it connects, then the question whether it was started.
class WindowLinkPrompts final : public LinkPrompts {
public:
    explicit WindowLinkPrompts(QWidget* parent = nullptr) : parent_(parent) {}

    void ShowConnecting(bool shown) override;
    [[nodiscard]] bool AskServerStarted() override;

private:
    QPointer<QWidget> parent_;
    QPointer<QWidget> connecting_;
};
