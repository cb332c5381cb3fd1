#pragma once

#include <QString>

#include <functional>

class QWidget;

/// `save`, which shows a DatabaseError over `screen` instead of throwing it on, for a screen that plays on whether its
/// session was written or not. Empty for an empty `save`.
[[nodiscard]] std::function<void()> ShowingSaveFailures(std::function<void()> save, QWidget& screen);
