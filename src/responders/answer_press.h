#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

/// A key of a responder, in the one vocabulary that every receiver, remote and the keyboard are turned into:
/// 300 + 10 x row + column of the large wand's key matrix, then the keys only the server's responder has.
enum class ResponderKey : int {
    Unknown = 0,  ///< A button that a remote has but the vocabulary does not.
    NoButton = 299,
    Key1 = 321,
    Key2 = 322,
    Key3 = 323,
    Key4 = 331,
    Key5 = 332,
    Key6 = 333,
    Key7 = 341,
    Key8 = 342,
    Key9 = 343,
    Clear = 351,
    Key0 = 352,
    Minus = 353,
    Point = 361,
    Slash = 362,
    UpperLeft = 371,
    Up = 372,
    UpperRight = 373,
    Left = 381,
    Enter = 382,
    Right = 383,
    Question = 391,
    Down = 392,
    LowerRight = 393,
    ServerUpperLeft = 394,
    ServerUpperRight = 395,
    True = 396,
    False = 397,
    A = 398,
    B = 399,
    C = 400,
    D = 401,
    E = 402,
    /// The server's board prompt: category A to E, then point value 1 to 5.
    CategoryA = 1000,
    PointValue1 = 1005,
};

/// Where a press came from, for screens that treat the mouse or an on-screen remote apart. It is also how a class
/// answers, as a game's options store it: the keyboard (with the mouse), the responders, the on-screen remote or the
/// wireless server's devices; the mouse alone is no way to answer.
enum class PressSource { Keyboard = 1, Mouse = 2, Responder = 3, OnScreenRemote = 4, ServerResponder = 5 };

/// Whether presses from `source` are a responder's keys: a receiver's remotes or the on-screen remote.
[[nodiscard]] constexpr bool IsResponder(PressSource source) {
    return source == PressSource::Responder || source == PressSource::OnScreenRemote;
}

/// One key pressed on one responder. Keypads 1 to 49 are students; 0 is the keyboard, the mouse and the teacher's
/// remote, unless the teacher's keypad is set to a student's number.
struct AnswerPress {
    int Port = 0;  ///< The receiver's port number, or what the sender passes.
    int Keypad = 0;
    ResponderKey Key = ResponderKey::NoButton;
    quint32 Time = 0;  ///< Milliseconds of the steady press clock when pressed or decoded; 0 when not known.
    PressSource Source = PressSource::Responder;
    /// For a key of the keyboard given to a window that asks for every key, or for the codes of its keys
    /// (KeyboardKeyCodes): its virtual-key code, the number pad's digits apart from the main ones; and for Esc given as
    /// Clear, Esc's. 0 from anything else.
    int VirtualKey = 0;
    /// A key of the keyboard that the window on top does not use and that the game's page beneath it takes as a
    /// player's own (a team's buzzer key at one keyboard): it goes to that page, as a student's press does.
    bool ForPageBeneath = false;
    /// For a press of the keyboard, the key that made it, by its virtual-key code, so that the log names the key
    /// pressed: Space given as Enter is "Space". Only the log reads it; windows read Key, and VirtualKey where they ask
    /// for it. 0 from anything else.
    int TypedKey = 0;
    /// A key that a device of the wireless server sent from the page it shows, which its last reply drew from the
    /// moment: it is meant for that page, however soon it came after the key before.
    bool FromDevicesPage = false;
    /// For a key of the keyboard or a click on the on-screen remote (its clicker's too, which come as a receiver's
    /// presses), the window system's stamp of the input event that made it (QInputEvent::timestamp()), as the key went
    /// down or the button was pressed; 0 from anything else, and where the window system stamps nothing.
    quint64 MadeAt = 0;

    friend bool operator==(const AnswerPress&, const AnswerPress&) = default;
};

/// How a window reads the keyboard and the mouse, whose presses all come as keypad 0's. Each window says which it is
/// (PressTarget::ReadsDeskPressesAs), and PressingKeypad reads a press by it.
enum class DeskPresses {
    /// As the teacher's, whichever number his remote has: a window whose keys work its own controls, as a box, a menu,
    /// a dialog, a list or the main menu does.
    Teachers,
    /// As keypad 0's, one keypad beside the class's remotes, as a game's screen and the set-up's pages take them: the
    /// teacher's only while his remote has number 0, and with any other number a press of no one's, which the window
    /// refuses with DeskPressRefusal (a key that the window gives to a player at one keyboard stays that player's).
    KeypadZero,
};

/// The keypad whose press it is, on a window that reads the keyboard and the mouse as `desk` says. A key of the
/// keyboard passed on to the page beneath is a player's, as it came.
[[nodiscard]] constexpr int PressingKeypad(const AnswerPress& press, int teacherKeypad, DeskPresses desk) {
    const bool atTheDesk = press.Source == PressSource::Keyboard || press.Source == PressSource::Mouse;
    return atTheDesk && !press.ForPageBeneath && desk == DeskPresses::Teachers ? teacherKeypad : press.Keypad;
}

/// Whether the press is the teacher's: one of `teacherKeypad`'s, as PressingKeypad reads it. The default is a window
/// of the teacher's own.
[[nodiscard]] constexpr bool IsTeachersPress(const AnswerPress& press, int teacherKeypad,
                                             DeskPresses desk = DeskPresses::Teachers) {
    return PressingKeypad(press, teacherKeypad, desk) == teacherKeypad;
}

/// Why a press of the keyboard or the mouse on a window that reads them as keypad 0's (DeskPresses::KeypadZero) does
/// nothing while the teacher's remote has number `teacherKeypad`, not 0; empty while it is 0 and the press is his.
[[nodiscard]] inline QString DeskPressRefusal(int teacherKeypad) {
    if (teacherKeypad == 0)
        return {};
    return QStringLiteral("the keyboard is keypad 0, and the teacher's remote is number %1: it answers for nobody")
        .arg(teacherKeypad);
}

/// What became of a press that a window was given: the hub logs it, so that a lost press can be found by reading the
/// log.
enum class PressOutcome {
    Acted,
    Refused,  ///< With a reason, such as a student's key where only the teacher's counts.
    /// Kept by the window, with why, to act on once it can, as while its screen changes: still queued, in the window,
    /// whose own log tells what became of it.
    Held,
};

/// What a window says it did with a press, as TakePress returns it. Made only by the factories, so that every press
/// ends acted, refused with a reason, or held with one.
class [[nodiscard]] PressResult {
public:
    /// The press had its effect, though none may show.
    static PressResult Acted() { return PressResult(PressOutcome::Acted, {}); }
    /// The press was refused, for `reason` ("a student's key", "the game is locked"); the log names it.
    static PressResult Refused(QString reason) { return PressResult(PressOutcome::Refused, std::move(reason)); }
    /// The window keeps the press, for `reason` ("it waits for the screen"), to act on later.
    static PressResult Held(QString reason) { return PressResult(PressOutcome::Held, std::move(reason)); }
    /// Acted when `refusal` is empty, else refused for it: for the many helpers that return why a press did nothing.
    static PressResult RefusedUnless(QString refusal) {
        return refusal.isEmpty() ? Acted() : Refused(std::move(refusal));
    }
    /// What `inner` made of a press that a window passed on to it: the same outcome, naming `by`, the window that took
    /// it, for the log.
    static PressResult PassedOn(PressResult inner, QString by) {
        if (inner.takenBy_.isEmpty())
            inner.takenBy_ = std::move(by);
        return inner;
    }

    [[nodiscard]] PressOutcome Outcome() const { return outcome_; }
    /// Why the press was refused, or held; empty when it acted.
    [[nodiscard]] const QString& Reason() const { return reason_; }
    /// The window a press was passed on to that took it; empty when the window given it took it itself.
    [[nodiscard]] const QString& TakenBy() const { return takenBy_; }
    [[nodiscard]] bool IsActed() const { return outcome_ == PressOutcome::Acted; }
    [[nodiscard]] bool IsRefused() const { return outcome_ == PressOutcome::Refused; }
    [[nodiscard]] bool IsHeld() const { return outcome_ == PressOutcome::Held; }

    friend bool operator==(const PressResult&, const PressResult&) = default;

private:
    PressResult(PressOutcome outcome, QString reason) : outcome_(outcome), reason_(std::move(reason)) {}

    PressOutcome outcome_;
    QString reason_;
    QString takenBy_;
};

/// What a window offers to take presses. A window on top of the window stack that is not a PressTarget loses them.
class PressTarget {
public:
    virtual ~PressTarget() = default;
    /// Called from the outermost event loop only, once per press, in arrival order. May open windows or wait, and may
    /// close the window: the hub counts a press that closed its window as acted, whatever was returned.
    virtual PressResult TakePress(const AnswerPress& press) = 0;
    /// Whether keys released on this window, outside text fields, come as presses of keypad 0 too, and which: a
    /// bitwise or of KeyboardPressKeys. 0, the default, for none.
    [[nodiscard]] virtual int KeyboardPresses() const { return 0; }
    /// Which of the keys that KeyboardPresses() asks for still come as presses when typed into `field`, a text field of
    /// this window that has the focus, as a number box that the window's arrows and Enter work: a bitwise or of
    /// KeyboardPressKeys, read as KeyboardPresses() is. The field still sees them, unless the window keeps them from
    /// it. 0, the default: a text field keeps every key typed into it.
    [[nodiscard]] virtual int KeyboardPressesIn(const QObject& field) const {
        (void)field;
        return 0;
    }
    /// Whether the key of the keyboard `virtualKey` is none of this window's own now, so that a game's page beneath may
    /// take it as a player's (a team's buzzer key, a side's answer digit at one keyboard): for a window that reads the
    /// keyboard itself (KeyboardPresses() is 0), as a message box does, or one whose digits choose what it shows, as
    /// the teacher's menu. False, the default: the window may use any key.
    [[nodiscard]] virtual bool LeavesKeyboardKey(int virtualKey) const {
        (void)virtualKey;
        return false;
    }
    /// For a window that reads the keyboard itself (KeyboardPresses() is 0): whether it logs the keys that it makes
    /// something of, with what they did, as a message box logs the keys of its buttons, so that they are logged once.
    /// False, the default: the keyboard's reader logs every key typed at it.
    [[nodiscard]] virtual bool LogsKeysItReads() const { return false; }
    /// How the window reads the keyboard and the mouse: as the teacher's, the default, or as keypad 0's, as a game's
    /// screen does (DeskPresses).
    [[nodiscard]] virtual DeskPresses ReadsDeskPressesAs() const { return DeskPresses::Teachers; }
    /// For a window that only passes its presses on, as the main window does to the page it shows: the one that takes
    /// them, which the hub then gives them to and names. Null, the default, when this window takes them itself.
    [[nodiscard]] virtual QObject* PassesPressesTo() const { return nullptr; }
    /// For a window of its own that stands beside another and works for it, as the poll's question and statistics
    /// stand beside its bar: that window. While it is on top, the keys released on this one come by the same road as
    /// its own, to it, as this window's KeyboardPresses() reads them: the teacher's, whichever number his remote has
    /// (IsTeachersPress). Null, the default, for a window whose keys count only while it is on top.
    [[nodiscard]] virtual QObject* StandsBeside() const { return nullptr; }
    /// For a window that stands beside another (StandsBeside): whether the keys released on it are given to it, rather
    /// than to that window, so that it acts on those of its own and passes the rest on, as a slide show steps its pages
    /// and gives the poll's keys to the poll's bar. False, the default: they go to the window it stands beside.
    [[nodiscard]] virtual bool TakesKeysTypedOnIt() const { return false; }
    /// False while the window cannot act on a press yet, as while its page slides in: presses wait in the hub's queue
    /// until it can, rather than being lost. A window that passes its presses on holds them for the one it names too,
    /// as the main window does while the black between two pages hides the new one.
    [[nodiscard]] virtual bool ReadyForPresses() const { return true; }
    /// Whether the window has been told to close, by a press or a click, and is about to go though it still shows: a
    /// key typed at it meanwhile is meant for what stands after it. Presses wait, keys that go their own way with them,
    /// until it has gone. False, the default, for a window that closes as it is told.
    [[nodiscard]] virtual bool Closing() const { return false; }
    /// Whether what a press began still plays out on the window's clock, as the board's turn to a question does, and
    /// so shows only as that clock goes on. False, the default, for a window whose presses show at once.
    [[nodiscard]] virtual bool ChangePending() const { return false; }
    /// A count that the window moves on each time a press turns it to something new to act on, as the activity pages'
    /// Next shows the next page of tiles: a press pressed before that was on show was meant for what stood before, and
    /// the hub drops it rather than let it act on what the teacher had not yet seen. A window that passes its presses
    /// on counts with the one it names. 0, the default, for a window whose presses all act where they were pressed.
    [[nodiscard]] virtual int Moment() const { return 0; }
    /// For a press whose effect is that something shown stays past the moment it would have gone, as a count kept on
    /// screen longer: once ChangePending has ended, whether it still showed at that moment, judged from the window's
    /// picture. Empty, the default, for a window whose pending changes show as differences.
    [[nodiscard]] virtual std::optional<bool> KeptShowing() const { return std::nullopt; }

protected:
    /// Inside TakePress: gives the press to `inner`, which acts for this window, and returns what it made of it, naming
    /// it for the log when it is an object with a name. The press may close either window, as a window that hands a key
    /// back to the one that passed it may: an inner window that has gone was the press's effect, and counts as acted.
    /// `stillHere`, when given, tells whether this window is still there; once it is not, the caller touches none of
    /// its members.
    PressResult PassOn(PressTarget& inner, const AnswerPress& press, bool* stillHere = nullptr) {
        const auto* object = dynamic_cast<const QObject*>(&inner);
        const QString innerName = object ? object->objectName() : QString();
        const std::weak_ptr<const char> self = life_.Token;
        const std::weak_ptr<const char> other = inner.life_.Token;
        PressResult result = inner.TakePress(press);
        if (stillHere)
            *stillHere = !self.expired();
        if (other.expired())
            result = PressResult::Acted();
        return PressResult::PassedOn(std::move(result), innerName);
    }

private:
    /// Ends with the target, and is never shared with a copy, so that a press passed on can tell what closed on it.
    struct Life {
        std::shared_ptr<const char> Token = std::make_shared<const char>();
        Life() = default;
        Life(const Life&) : Life() {}
        Life& operator=(const Life&) { return *this; }
    };

    Life life_;
};

/// Passes a press on to the window that a side window works for, and returns what that window made of it.
using PressForward = std::function<PressResult(const AnswerPress&)>;

/// What KeyboardPresses asks for; Enter and Space always come with any of them. KeyboardEveryKey gives every key of
/// the keyboard, with its VirtualKey, also those no responder key stands for (their Key is Unknown): for a screen whose
/// players answer at one keyboard. With KeyboardPadDigits the number pad's keys are its digits with Num Lock off too,
/// for players who answer on the pad.
enum KeyboardPressKeys {
    KeyboardDigits = 1,
    KeyboardArrows = 2,
    KeyboardNumberEntry = 4,
    KeyboardEveryKey = 8,
    KeyboardPadDigits = 16,
    /// Esc as Clear, for a window that Esc puts away; IsKeyboardEscape tells it from the other keys that are Clear.
    /// Asked for alone, it gives Esc alone: not even Enter and Space come.
    KeyboardEscapeClears = 32,
    /// The keys asked for keep their VirtualKey, beside the responder's key they are read as: for a window that passes
    /// them on to a screen that reads the keyboard by its own bindings, as the guide over a game passes on the key that
    /// closes it.
    KeyboardKeyCodes = 64,
};

/// Whether the press is the keyboard's Esc, as a window that asks for it (KeyboardEscapeClears) is given it.
[[nodiscard]] constexpr bool IsKeyboardEscape(const AnswerPress& press) {
    return press.Source == PressSource::Keyboard && press.Key == ResponderKey::Clear && press.VirtualKey == 27;
}
