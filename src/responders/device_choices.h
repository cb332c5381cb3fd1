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
    /// A box that asks for a line of text: what the teacher types on his device fills it, `Entered` is what it holds
    /// now (masked where the box hides it) and `Refusal` why it cannot be taken as it stands.
    bool TakesText = false;
    QString Entered;
    QString Refusal;
};

/// A panel of the game's own that takes the teacher's keys in place of his menu while it is open, as an adjuster of
/// the game's time: his device shows its text and offers its keys alone, each with what he types for it (empty for
/// Enter alone).
struct DevicePanel {
    struct Entry {
        QString Typed;
        ResponderKey Key;
    };
    QString Text;
    std::vector<Entry> Keys;
};

/// A window that the teacher answers from his device while it stands on top, and that tells the device its choices.
class OffersDeviceChoices {
public:
    virtual ~OffersDeviceChoices() = default;
    [[nodiscard]] virtual DeviceChoices ChoicesForDevice() const = 0;
    /// Text typed on the teacher's device for a box that takes text; refused by those that take none.
    virtual PressResult TakeTypedText(const QString& text) {
        (void)text;
        return PressResult::Refused(u"the window takes no typed text"_qs);
    }
};

/// What the teacher types on his device for `key` while a box or menu stands over the game; empty for a key that no
/// text gives.
[[nodiscard]] QString TypedForKey(ResponderKey key);
