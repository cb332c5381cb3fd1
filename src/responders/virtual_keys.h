#pragma once

#include <QString>

class QKeyEvent;

/// The Windows virtual-key code of a key, by which key maps and the keyboard reader name keys: "A" is 65, the digits
/// 48 to 57, the numeric pad's digits 96 to 105; Shift+Tab has one of its own (VirtualKeys::ShiftTab). 0 for a key that
/// has none.
[[nodiscard]] int VirtualKeyOf(const QKeyEvent& event);
/// The same for a Qt key code and whether it came from the numeric pad.
[[nodiscard]] int VirtualKeyOf(int qtKey, bool keypad);
/// The numeric pad's digit (96 to 105) of a key of the pad with Num Lock off, where it sends Home, End, the arrows and
/// the like; 0 for any other key.
[[nodiscard]] int NumberPadDigitOf(int qtKey);
/// The name of a key by its virtual-key code, as the debug log shows a key of the keyboard that no responder key stands
/// for: "Q", "F5", "Pad 3", "Esc"; "code N" for one without a name.
[[nodiscard]] QString VirtualKeyName(int virtualKey);
