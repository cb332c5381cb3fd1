#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QShortcutEvent;
class QWidget;

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "responders/answer_press.h"
#include "responders/responder_hub.h"

/// Turns keys pressed on the window on top, or on a window that stands beside it (PressTarget::StandsBeside), into
/// presses of keypad 0, as a responder's would be, when that window asks for them (PressTarget::KeyboardPresses): the
/// one road by which the keyboard reaches a window, the keys of players at one keyboard too. Keys typed into a text
/// field (but those its window asks for there: PressTarget::KeyboardPressesIn), with Alt, which no button's shortcut
/// took, with Ctrl, which no shortcut took, or held and repeated, are none of them. A button's Alt key clicks it a
/// moment later, as the toolkit shows it pressed: the presses and keys typed meanwhile wait for the click, and then go
/// to what it left on top. A key counts as it goes down and is given as it comes up, to the window it went down on: one
/// that closed on it, or that another window covered meanwhile, does not pass it on to the window beneath. A key typed
/// at a window that the window stack covers, as the window manager hands the keyboard on a moment late, is read as
/// typed at the window on top, the teacher's box that has just opened; one typed in the moment that the window on top
/// closes, before its loop has returned, is read for the window beneath, and waits for that loop
/// (WindowStack::ReadCoveredKeys). A key that the window does not ask for goes its native way, to the control with the
/// focus and the widgets around it, and is logged with what became of it: the focus it moved, the control that took it,
/// or refused as a key the window does not use; so do the keys typed into a popup that a control of the window has
/// opened, as a combo box's list, named as that control's ("cboWand's list"); the keys that a text field takes are its
/// window's to log, as the change they made, but for Esc and Enter that its dialog takes; one whose handling opens a
/// window is logged as that window opens, before what it logs. Such a key keeps
/// its place among the presses typed before it: while the hub has presses still to give, or the window cannot act yet,
/// as while the black between two pages plays, it waits behind them and then goes to the control that has the focus in
/// its window, or is dropped as they would be; a button's Alt key that waited so clicks its button then. Keys that the
/// program sends a control itself are none of the keyboard's. One for the program, for the run.
class KeyboardPresses : public QObject {
public:
    explicit KeyboardPresses(ResponderHub& hub, QObject* parent = nullptr);
    ~KeyboardPresses() override;

    /// Whether `key`, which has just gone down and passed this reader, was taken as a press: its press is given, and
    /// logged, as it comes up. Asked by the filters that see the key after this one.
    [[nodiscard]] bool TakenAsPress(const QKeyEvent& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Holds the presses and the keys after it (ResponderHub::ClickComing) from the button's Alt key, `shortcut`, as
    /// `watched` gets it, until the click that the toolkit makes of it a moment later.
    void AwaitClickOf(QObject& watched, const QShortcutEvent& shortcut);
    /// Logs the Alt key `shortcut` of a label of the window on top, as `watched` gets it: it moves the focus to the
    /// control that the label names, which the toolkit does with no key reaching this reader.
    void LogLabelsShortcut(QObject& watched, const QShortcutEvent& shortcut) const;
    /// Reads `key`, aimed at `target` in a window that the window stack covers, as typed at the window on top.
    void ReadCovered(QObject& target, QEvent& key);
    /// Gives `key`, which the window does not ask for, to `widget`, where it was typed, as the toolkit would, and logs
    /// what became of it; `typed` when `widget` is a text field, `logsItsOwn` for a window that reads the keyboard
    /// itself and logs the keys it acts on, as a message box does. Returns true: the key has gone its way.
    bool DeliverNatively(QWidget& widget, QKeyEvent& key, int code, bool typed, bool logsItsOwn);
    /// The same, in its turn among the presses that the hub gives (ResponderHub::GiveInTurn): at once while none waits,
    /// else behind them. `physical` is where the key lies, by which its release is known. Returns true.
    bool GiveNatively(QWidget& widget, QKeyEvent& key, int physical, int code, bool logsItsOwn);
    /// `key`, given as `press`, as the log names it.
    [[nodiscard]] static QString NameOfKey(const AnswerPress& press, const QKeyEvent& key);
    /// Reads the time the system stamped on `key` on the hub's clock, from the least lag between the two seen so far.
    void NoteStamp(const QKeyEvent& key);
    /// The key whose virtual-key code is `code`, read now, as a press of the keyboard that no responder key stands for.
    [[nodiscard]] AnswerPress KeyPress(int code) const;
    /// Why `key` is no key for `window`: it went down before that window was on show. Empty when it came after, or
    /// when that cannot be told (a key without a stamp, a window whose showing was not seen).
    [[nodiscard]] QString PressedBeforeShown(const QKeyEvent& key, const QWidget& window) const;
    /// Space pressed down a button that clicks as the key comes up: the key, `named` as the log names it at the window
    /// `window`, is logged then, with what became of it.
    struct SpaceDown {
        QPointer<QAbstractButton> Button;
        QString Control;
        QString Named;
        QString Window;
    };
    /// Gives `key`, the release of `space`, to `at`, where it came, and logs the press once: the click it made, with
    /// what that did where the button's window logs it, or refused where the focus left the button before the key
    /// came up. Returns whether it was given here.
    bool ReleaseSpace(const SpaceDown& space, QWidget& at, QKeyEvent& key);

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
        /// The key as it was typed, by which the log names the press (AnswerPress::TypedKey).
        int Typed = 0;
        /// The window system's stamp of the key going down (AnswerPress::MadeAt).
        quint64 MadeAt = 0;
    };
    /// Keys that went down where they count, by scan code (negative) or else virtual-key code, and the press that their
    /// release gives.
    std::unordered_map<int, Armed> armed_;
    /// A key that waits behind the hub's presses to go its own way, and its release, which follows it.
    struct InTurn {
        std::unique_ptr<QKeyEvent> Press;
        std::unique_ptr<QKeyEvent> Release;
        bool Given = false;
        bool Dropped = false;
    };
    /// Such keys, by where they lie, until they come up.
    std::unordered_map<int, std::shared_ptr<InTurn>> inTurn_;
    /// A click that a button's Alt key has set off, until it comes.
    struct ClickAwaited {
        int Serial = 0;
        std::unique_ptr<ResponderHub::ClickComing> Coming;
        std::vector<QMetaObject::Connection> Ends;
    };
    std::map<const QObject*, ClickAwaited> clicksComing_;
    int lastClickSerial_ = 0;
    /// The Spaces that hold a button down, by where the key lies, until they come up.
    std::unordered_map<int, SpaceDown> spacesDown_;
    /// The hub's clock less the system's stamp, at its least: the stamp of a key read at once, with no wait between.
    std::optional<qint64> stampLag_;
    /// The window system's stamp of the key that a shortcut given now was typed with, 0 when none stamped it.
    quint64 shortcutMadeAt_ = 0;
    /// A window told to show, and when it was, on the hub's clock: when the screen first showed it, once it has.
    struct Shown {
        QPointer<const QWidget> Window;
        quint32 At = 0;
        bool Exposed = false;
    };
    std::vector<Shown> shownAt_;
};
