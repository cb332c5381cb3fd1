#pragma once

#include <QObject>
#include <QPointer>

#include <unordered_map>

#include "responders/answer_press.h"

class ResponderHub;

/// Turns keys pressed on the window on top, or on a window that stands beside it (PressTarget::StandsBeside), into
/// presses of keypad 0, as a responder's would be, when that window asks for them (PressTarget::KeyboardPresses): the
/// one road by which the keyboard reaches a window, the keys of players at one keyboard too. Keys typed into a text
/// field (but those its window asks for there: PressTarget::KeyboardPressesIn), with Ctrl or Alt, or held and repeated,
/// are left alone. A key counts as it goes down and is given as it comes
/// up, to the window it went down on: one that closed on it, or that another window covered meanwhile, does not pass it
/// on to the window beneath. One for the program, for the run.
class KeyboardPresses : public QObject {
public:
    explicit KeyboardPresses(ResponderHub& hub, QObject* parent = nullptr);
    ~KeyboardPresses() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ResponderHub& hub_;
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
