#pragma once

#include <optional>

#include "responders/answer_press.h"

class QObject;
class ResponderHub;

/// What stands on top of the program's windows, as the one that runs them knows it: the hub asks it where the next
/// press goes and keeps no order of windows of its own.
class TopWindows {
public:
    virtual ~TopWindows() = default;

    /// What takes the presses of the window that stands above the program's own while it shows: the window, or the
    /// object in it that answers for it (a message box's presses); null when none stands there.
    [[nodiscard]] virtual QObject* Stacked() const = 0;
    /// The depth of the event loop in which that window waits.
    [[nodiscard]] virtual int StackedLoopLevel() const = 0;
    /// The program's own window, beneath all others, and the depth of the loop it stands in; null when none.
    [[nodiscard]] virtual QObject* Base() const = 0;
    [[nodiscard]] virtual int BaseLoopLevel() const = 0;
    virtual void SetBase(QObject* window, int loopLevel) = 0;
    /// The window that stands in for the program's own while it shows, beside it in the same loop, as the poll's bar
    /// does for the page behind it; null when none. Kept until it is destroyed or another is set.
    [[nodiscard]] virtual QObject* StandIn() const = 0;
    virtual void SetStandIn(QObject* window) = 0;
    /// Whether another window stands over the one that `target` is or lies in, which then takes no input.
    [[nodiscard]] virtual bool Covered(const QObject& target) const = 0;
    /// Whether work that the one who runs the windows holds on top of them, with a window that shows how far it has
    /// got, holds off all of the program's windows: presses then wait until it is done.
    [[nodiscard]] virtual bool HeldOff() const = 0;
    /// Whether the window on top has closed while the loop that runs it has yet to return, as when it closes from a
    /// press that a handler deeper in that loop still takes: the window beneath it is still covered, and presses wait
    /// until the loop has returned. False, the default, for one that knows no such window.
    [[nodiscard]] virtual bool Closing() const { return false; }

    /// Gives a student's press to the game beneath the program's windows, when the page that the program's own window
    /// shows takes its class's presses while the teacher's windows stand over it: what the game made of it, with the
    /// page's name; nothing where no such game is beneath.
    [[nodiscard]] virtual std::optional<PressResult> GiveBeneath(const AnswerPress&) const { return std::nullopt; }
    /// Whether the game beneath the program's windows takes the key of the keyboard `virtualKey` as a player's own
    /// now, where the window on top does not use it.
    [[nodiscard]] virtual bool TakesKeyboardKeyBeneath(int /*virtualKey*/) const { return false; }

    /// The window that `target` is or lies in, as a message box's presses lie in the box; null for null.
    [[nodiscard]] static QObject* WindowOf(QObject* target);

protected:
    /// Only the one that runs the windows tells the hub of them: `window` has just been shown, which drops the presses
    /// queued for another.
    static void TellOpened(ResponderHub& hub, QObject& window);
    /// `window` has come to the top, or the program's own is on top again.
    static void TellCameToTop(ResponderHub& hub, QObject* window);
};
