/*
 * Translates Qt key codes to Windows virtual-key codes, and those codes to readable names.
 * VirtualKeyOf works by arithmetic where both sides number the keys in sequence, and by a table
 * for the rest. NumberPadDigitOf covers the pad's navigation keys, most of which VirtualKeyOf
 * would report as ordinary arrows, Home and so on. VirtualKeyName reads the same numbers back, so
 * a code added to the table needs a name there as well. The functions keep no state.
 */
#include "responders/virtual_keys.h"

#include <QKeyEvent>

#include "responders/keyboard_players.h"

// Qt gives a digit the same key code on the pad and on the main row; the modifier tells them
// apart.
int VirtualKeyOf(const QKeyEvent& event) {
    return VirtualKeyOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

int VirtualKeyOf(int qtKey, bool keypad) {
    // Key 7 gives 48 + 7 = 55 on the main row and 96 + 7 = 103 on the pad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? 96 + (qtKey - Qt::Key_0) : 48 + (qtKey - Qt::Key_0);
    // Qt reports a letter by its capital's code with or without Shift, so q and Q both give 65 +
    // 16 = 81.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    // F5 gives 112 + 4 = 116, and VirtualKeyName takes off 111 to get the 5 back.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return VirtualKeys::Tab;
        case Qt::Key_Backtab: return VirtualKeys::ShiftTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        // Off the pad the asterisk gives 0, while the four pad keys below fall back to a
        // main-keyboard key; plus shares 187 with the equals sign.
        case Qt::Key_Asterisk: return keypad ? 106 : 0;
        case Qt::Key_Plus: return keypad ? 107 : 187;
        case Qt::Key_Minus: return keypad ? 109 : 189;
        case Qt::Key_Period: return keypad ? 110 : 190;
        case Qt::Key_Slash: return keypad ? 111 : 191;
        // "?" is that key with Shift, as a key's shifted character is the key's own code.
        case Qt::Key_Question: return 191;
        case Qt::Key_Semicolon: return 186;
        case Qt::Key_Equal: return 187;
        case Qt::Key_Comma: return 188;
        case Qt::Key_QuoteLeft: return 192;
        case Qt::Key_BracketLeft: return 219;
        case Qt::Key_Backslash: return 220;
        case Qt::Key_BracketRight: return 221;
        case Qt::Key_Apostrophe: return 222;
        default: return 0;
    }
}

// The key code alone does not show that a key is on the pad, as the separate arrow keys send the
// same ones, so the caller must know that first. Home gives 103, the code of the pad's 7.
int NumberPadDigitOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Insert: return 96;
        case Qt::Key_End: return 97;
        case Qt::Key_Down: return 98;
        case Qt::Key_PageDown: return 99;
        case Qt::Key_Left: return 100;
        // The pad's middle key, for which VirtualKeyOf has no code.
        case Qt::Key_Clear: return 101;
        case Qt::Key_Right: return 102;
        case Qt::Key_Home: return 103;
        case Qt::Key_Up: return 104;
        case Qt::Key_PageUp: return 105;
        default: return 0;
    }
}

QString VirtualKeyName(int virtualKey) {
    // Digits and capital letters have their character code as virtual-key code, so the number
    // converts straight to a character.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return QString(QChar(virtualKey));
    if (virtualKey >= 96 && virtualKey <= 105)
        return u"Pad %1"_qs.arg(virtualKey - 96);
    if (virtualKey >= 112 && virtualKey <= 135)
        return u"F%1"_qs.arg(virtualKey - 111);
    switch (virtualKey) {
        case 8: return u"Backspace"_qs;
        case 9: return u"Tab"_qs;
        case VirtualKeys::ShiftTab: return u"Shift+Tab"_qs;
        case 13: return u"Enter"_qs;
        case 27: return u"Esc"_qs;
        case 32: return u"Space"_qs;
        case 33: return u"Page Up"_qs;
        case 34: return u"Page Down"_qs;
        case 35: return u"End"_qs;
        case 36: return u"Home"_qs;
        case 37: return u"Left"_qs;
        case 38: return u"Up"_qs;
        case 39: return u"Right"_qs;
        case 40: return u"Down"_qs;
        case 45: return u"Insert"_qs;
        case 46: return u"Delete"_qs;
        case 106: return u"Pad *"_qs;
        case 107: return u"Pad +"_qs;
        case 109: return u"Pad -"_qs;
        case 110: return u"Pad ."_qs;
        case 111: return u"Pad /"_qs;
        case 186: return u";"_qs;
        case 187: return u"="_qs;
        case 188: return u","_qs;
        case 189: return u"-"_qs;
        case 190: return u"."_qs;
        case 191: return u"/"_qs;
        case 192: return u"`"_qs;
        case 219: return u"["_qs;
        case 220: return u"\\"_qs;
        case 221: return u"]"_qs;
        case 222: return u"'"_qs;
        // Shift, Control and Alt end here too: 16 gives "code 16".
        default: return u"code %1"_qs.arg(virtualKey);
    }
}
