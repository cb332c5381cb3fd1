#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "platform/widgets/window_stack.h"

class QWidget;

struct InputOptions {
    QString Title = {};  ///< The program's when left out or empty.
    bool CanCancel = true;
    bool SelectAll = true;
    bool Password = false;
    int MaxLength = 0;  ///< 0 for no limit.
    double WidthFactor = 1;
    /// The box asks for a number: its field says so to whoever types into it, as the teacher's remote, whose digits
    /// then type there.
    bool Number = false;
    /// Why the text as it stands cannot be taken, or empty when it can. Checked as the text is typed: the reason
    /// shows under the field, and OK waits until there is none.
    std::function<QString(const QString&)> Refusal = {};
};

/// The refusal of text that tables and the suite's files cannot store, naming the characters; empty when all fit.
[[nodiscard]] QString UnstorableTextRefusal(const QString& text);

/// Lets a program run its input boxes as it runs its other windows: on its window stack, say, where its remotes answer
/// them. Unset, a box is modal to the application.
void SetInputBoxRun(DialogRun run);

/// Asks for a line of text. Nothing when cancelled.
[[nodiscard]] std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& text = {},
                                              const InputOptions& options = {});

/// Asks until the answer is a number of at most four characters; an empty one is 0. Nothing when cancelled. The box
/// asks for a number, whatever `options` says.
[[nodiscard]] std::optional<int> InputBoxInteger(QWidget* parent, const QString& prompt, int value,
                                                 const InputOptions& options = {});
