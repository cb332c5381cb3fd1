#pragma once

#include <functional>

class GameWorkspace;
class QWidget;
class WindowStack;

/// Opens the settings hub over `parent` on `windows`, with its buttons wired to the program's windows and tasks;
/// `wands` opens the responders' own settings and `defaultOptions` the options window over the hub. Returns when the
/// hub has closed. `arrange` is done to each window that the hub opens before it shows, as placing it beside the
/// teacher's on-screen remote; empty for nothing.
void OpenSettingsHub(GameWorkspace& workspace, WindowStack& windows, QWidget* parent, std::function<void()> wands,
                     std::function<void(QWidget* hub)> defaultOptions,
                     std::function<void(QWidget& window)> arrange = {});
