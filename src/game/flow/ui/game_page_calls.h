#pragma once

#include <QString>

#include <functional>

struct GameScreenCalls;
class GameWorkspace;
class PressTarget;
class QWidget;
class ResponderProgram;
class WindowStack;

/// Gives a game's screen, once it is made, the calls that need it: the teacher menu over it on the window stack and,
/// with `responders`, their guide picture `guide`, whose presses go to the screen. `guide` becomes the workspace's
/// guide page either way. `responders` may be null.
void ConnectScreenCalls(GameScreenCalls& calls, WindowStack& windows, GameWorkspace& workspace,
                        ResponderProgram* responders, const QString& guide, QWidget& screen, PressTarget& target);

/// `save`, which shows a DatabaseError over `screen` instead of throwing it on, for a screen that plays on whether its
/// session was written or not. Empty for an empty `save`.
[[nodiscard]] std::function<void()> ShowingSaveFailures(std::function<void()> save, QWidget& screen);
