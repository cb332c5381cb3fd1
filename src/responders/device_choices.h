#pragma once

#include <QString>

#include <vector>

#include "responders/answer_press.h"

/// What a box or menu that stands over the game offers the teacher, so that his device can list it: its text, and
/// each choice with what he types on the device to take it. A choice with nothing to type is reached by moving to it.
struct DeviceChoices {
    struct Choice {
        QString Typed;
        QString Caption;
    };
    QString Text;
    std::vector<Choice> Choices;
    /// From 0, the choice that Enter takes; -1 for none.
    int Highlighted = -1;
};

/// A window that the teacher answers from his device while it stands on top, and that tells the device its choices.
class OffersDeviceChoices {
public:
    virtual ~OffersDeviceChoices() = default;
    [[nodiscard]] virtual DeviceChoices ChoicesForDevice() const = 0;
};

/// What the teacher types on his device for `key` while a box or menu stands over the game; empty for a key that no
/// text gives.
[[nodiscard]] QString TypedForKey(ResponderKey key);
