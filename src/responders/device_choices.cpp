/*
 * Maps a responder key to the text that stands for it when a teacher's device lists choices, with
 * short words for keys that are not single characters.
 */
#include "responders/device_choices.h"

QString TypedForKey(ResponderKey key) {
    switch (key) {
        case ResponderKey::Key1: return u"1"_qs;
        case ResponderKey::Key2: return u"2"_qs;
        case ResponderKey::Key3: return u"3"_qs;
        case ResponderKey::Key4: return u"4"_qs;
        case ResponderKey::Key5: return u"5"_qs;
        case ResponderKey::Key6: return u"6"_qs;
        case ResponderKey::Key7: return u"7"_qs;
        case ResponderKey::Key8: return u"8"_qs;
        case ResponderKey::Key9: return u"9"_qs;
        case ResponderKey::Key0: return u"0"_qs;
        case ResponderKey::Clear: return u"clr"_qs;
        case ResponderKey::Point: return u"."_qs;
        case ResponderKey::Minus: return u"-"_qs;
        case ResponderKey::Question: return u"?"_qs;
        case ResponderKey::Up: return u"up"_qs;
        case ResponderKey::Down: return u"dwn"_qs;
        case ResponderKey::Enter: return u"ent"_qs;
        // Slash, Left, Right, the letters and True and False are among the keys that end here, so
        // a caller must expect an empty string.
        default: return {};
    }
}
