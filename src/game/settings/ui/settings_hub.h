#pragma once

#include <functional>

class GameWorkspace;
class QWidget;
class WindowStack;

/// Opens the settings hub over `parent` on `windows`, with its buttons wired to the program's windows and tasks;
/// `wands` opens the responders' own settings and `defaultOptions` the options window over the hub. Returns when the
/// hub has closed.
void OpenSettingsHub(GameWorkspace& workspace, WindowStack& windows, QWidget* parent, std::function<void()> wands,
                     std::function<void(QWidget* hub)> defaultOptions);
