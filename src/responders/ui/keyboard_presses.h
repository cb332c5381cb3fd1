#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

#include <unordered_map>

#include "responders/answer_press.h"

class ResponderHub;

/// Turns keys pressed on the window on top, or on a window that stands beside it (PressTarget::StandsBeside), into
/// presses of keypad 0, as a responder's would be, when that window asks for them (PressTarget::KeyboardPresses): the
/// one road by which the keyboard reaches a window, the keys of players at one keyboard too. Keys typed into a text
/// field (but those its window asks for there: PressTarget::KeyboardPressesIn), with Ctrl or Alt, or held and repeated,
/// are left alone. A key counts as it goes down and is given as it comes
/// up, to the window it went down on: one that closed on it, or that another window covered meanwhile, does not pass it
/// on to the window beneath. A key that the window does not ask for goes its native way, to the control with the focus
/// and the widgets around it, and is logged with what became of it: the focus it moved, the control that took it, or
/// refused as a key the window does not use; the keys that a text field takes are its window's to log, as the change
/// they made. One for the program, for the run.
class KeyboardPresses : public QObject {
public:
    explicit KeyboardPresses(ResponderHub& hub, QObject* parent = nullptr);
    ~KeyboardPresses() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Gives `key`, which the window does not ask for, to `widget`, where it was typed, as the toolkit would, and logs
    /// what became of it; `typed` when `widget` is a text field, `logsItsOwn` for a window that reads the keyboard
    /// itself and logs the keys it acts on, as a message box does. Returns true: the key has gone its way.
    bool DeliverNatively(QWidget& widget, QKeyEvent& key, int code, bool typed, bool logsItsOwn);

    ResponderHub& hub_;
    /// The key not asked for that is being given natively, which passes this filter again on its way; only that one
    /// event: a key given natively may open a window whose own loop runs meanwhile, and its keys are read as ever.
    const QEvent* delivering_ = nullptr;
    struct Armed {
        ResponderKey Key;
        QPointer<QObject> Window;  ///< The hub's window on top when the key went down.
        int VirtualKey = 0;        ///< For a window that asks for every key, the key as it reads it.
        bool Beneath = false;      ///< A player's key for the game beneath the window on top.
        /// The window beside the one on top that the key went down on, where that window takes the keys typed on it.
        QPointer<QObject> TypedOn;
    };
    /// Keys that went down where they count, by scan code (negative) or else virtual-key code, and the press that their
    /// release gives.
    std::unordered_map<int, Armed> armed_;
};
