#pragma once

#include <QtGlobal>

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

/// Where a press came from, for screens that treat the mouse or an on-screen remote apart.
enum class PressSource { Keyboard = 1, Mouse = 2, Responder = 3, OnScreenRemote = 4, OnScreenServerResponder = 5 };

/// One key pressed on one responder. Keypads 1 to 49 are students; 0 is the keyboard, the mouse and the teacher's
/// remote, unless the teacher's keypad is set to a student's number.
struct AnswerPress {
    int Port = 0;  ///< The receiver's port number, or what the sender passes.
    int Keypad = 0;
    ResponderKey Key = ResponderKey::NoButton;
    quint32 Time = 0;  ///< Milliseconds of the steady press clock when decoded; 0 from on-screen remotes.
    PressSource Source = PressSource::Responder;

    friend bool operator==(const AnswerPress&, const AnswerPress&) = default;
};

/// What a window offers to take presses. A window on top of the window stack that is not a PressTarget loses them.
class PressTarget {
public:
    virtual ~PressTarget() = default;
    /// Called from the outermost event loop only, once per press, in arrival order. May open windows or wait.
    virtual void TakePress(const AnswerPress& press) = 0;
    /// Whether keys released on this window, outside text fields, come as presses of keypad 0 too, and which: a
    /// bitwise or of KeyboardPressKeys. 0, the default, for none.
    [[nodiscard]] virtual int KeyboardPresses() const { return 0; }
};

/// What KeyboardPresses asks for; Enter and Space always come with any of them.
enum KeyboardPressKeys { KeyboardDigits = 1, KeyboardArrows = 2, KeyboardNumberEntry = 4 };
