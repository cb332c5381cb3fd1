#pragma once

#include <QString>

#include <optional>

class QWidget;

struct InputOptions {
    QString Title = {};  ///< The program's when left out or empty.
    bool CanCancel = true;
    bool SelectAll = true;
    bool Password = false;
    int MaxLength = 0;  ///< 0 for no limit.
    double WidthFactor = 1;
};

/// Asks for a line of text. Nothing when cancelled.
[[nodiscard]] std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& text = {},
                                              const InputOptions& options = {});

/// Asks until the answer is a number of at most four characters; an empty one is 0. Nothing when cancelled.
[[nodiscard]] std::optional<int> InputBoxInteger(QWidget* parent, const QString& prompt, int value,
                                                 const InputOptions& options = {});
