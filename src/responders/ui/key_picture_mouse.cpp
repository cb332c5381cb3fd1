/*
 * Keeps one press of the mouse from button down to release, as a drag or as a held key, and tells
 * the caller what to do after each event.
 */
#include "responders/ui/key_picture_mouse.h"

#include <utility>

KeyPictureMouse::Step KeyPictureMouse::Press(QPoint point, ResponderKey under) {
    if (under == ResponderKey::NoButton) {
        dragging_ = true;
        dragFrom_ = point;
        return {};
    }
    pressed_ = under;
    lit_ = true;
    return {.Repaint = true};
}

KeyPictureMouse::Step KeyPictureMouse::Move(QPoint point, ResponderKey under) {
    if (dragging_)
        return {.Drag = point - std::exchange(dragFrom_, point)};
    // After a drag from (10, 10) to (14, 9) gives (4, -1), the next step counts from (14, 9).
    if (pressed_ == ResponderKey::NoButton)
        return {};
    const bool over = under == pressed_;
    if (over == lit_)
        return {};
    // pressed_ stays while the mouse is off the key, so coming back lights it again.
    lit_ = over;
    return {.Repaint = true};
}

KeyPictureMouse::Step KeyPictureMouse::Release(ResponderKey under) {
    dragging_ = false;
    if (pressed_ == ResponderKey::NoButton)
        return {};
    const ResponderKey key = std::exchange(pressed_, ResponderKey::NoButton);
    lit_ = false;
    return {.Repaint = true, .Released = under == key ? key : ResponderKey::NoButton};
}

std::optional<ResponderKey> KeyPictureMouse::Lit() const {
    if (pressed_ != ResponderKey::NoButton && lit_)
        return pressed_;
    return std::nullopt;
}
