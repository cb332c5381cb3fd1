#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "platform/widgets/window_stack.h"

class QWidget;

/// A button of the help window beside Close, for the windows that a page of the guide leads to.
struct HelpButton {
    QString Name;
    QString Caption;
    std::function<void()> Click;
};

/// Shows the guide, open at `topic`: the name of a page in `data/help/` without its number and extension ("printing"
/// for `07-printing.md`). An unknown or empty topic opens the first page. `buttons` stand beside Close; the window
/// runs by `run`, as on the game's window stack, so that what they open stands above it, or modally when unset.
void ShowHelp(QWidget* parent, const QString& topic = {}, const std::vector<HelpButton>& buttons = {},
              const DialogRun& run = {});
