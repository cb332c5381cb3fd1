#pragma once

#include <QString>

#include <functional>

#include "common/ui/message_box.h"

/// How a run speaks to whoever started it. Without a display it never waits on a box.
struct RunMessages {
    bool HasDisplay = false;
    /// Takes a line for standard error.
    std::function<void(const QString&)> WriteError;
    bool DiagnosticMode = false;

    /// A box, or without a display a line on standard error.
    void Tell(const QString& text, Icon icon = Icon::None, QWidget* parent = nullptr) const;
    /// Names a step, in diagnostic runs only.
    void Diagnose(const QString& step, QWidget* parent = nullptr) const;
    /// Writes to standard error, and shows a box too where that is possible and wanted.
    void ReportFailure(const std::exception& error) const;

    /// Call before a window or a question. Throws a Failure, which quotes any `question`, when nobody could see it.
    void RequireDisplay(const QString& question = {}) const;
};
