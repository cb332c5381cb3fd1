#include "responders/ui/message_box_presses.h"

#include <QKeySequence>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "common/ui/message_window.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/keyboard_players.h"
#include "responders/responder_hub.h"
#include "responders/ui/logged_clicks.h"
#include "responders/virtual_keys.h"

namespace {

constexpr const char* kName = "messageBoxPresses";

/// A key that the box read itself, `typed` as the toolkit names it ("Return", "Num+5", "Alt+Y"), named as the
/// keyboard's reader names the keys of every other window, so that one key has one name in the log:
/// "Wand = 0, Key = 0 (Enter)", "(Pad 5)". An Alt key stays as every button's Alt key is named, "Alt+Y".
QString KeyboardsName(const QString& typed) {
    const QKeySequence sequence = QKeySequence::fromString(typed, QKeySequence::PortableText);
    if (sequence.count() != 1 || (sequence[0].keyboardModifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return typed;
    const int code = VirtualKeyOf(sequence[0].key(), sequence[0].keyboardModifiers().testFlag(Qt::KeypadModifier));
    if (code == 0)
        return u"Wand = 0, Key = 0 (%1)"_qs.arg(QKeySequence(sequence[0].key()).toString());
    return ResponderHub::Named({.Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = code});
}

std::vector<QPushButton*> ShownButtons(const MessageWindow& box) {
    std::vector<QPushButton*> shown;
    for (int number = 1; number <= MessageWindow::kMaxButtons; ++number) {
        if (QPushButton* button = box.Button(number); button && !button->isHidden())
            shown.push_back(button);
    }
    return shown;
}

}  // namespace

MessageBoxPresses::MessageBoxPresses(MessageWindow& box, std::function<int()> teacherKeypad)
    : QObject(&box), box_(box), teacherKeypad_(std::move(teacherKeypad)) {
    setObjectName(QString::fromLatin1(kName));
    WindowStack::SetAnswering(box, this);
    // A button's Alt key, which reaches the button and not the box, is logged as the button it pressed.
    auto* shortcuts = new LoggedClicks(box, this);
    for (int number = 1; number <= MessageWindow::kMaxButtons; ++number)
        if (QPushButton* button = box.Button(number))
            shortcuts->LogShortcutOf(*button);
    // The keys that the box reads itself are logged as the presses are, with what they did.
    box.KeyboardKeyTaken = [&box](const QString& typed, std::optional<int> button) {
        const QPushButton* pressed = button ? box.Button(*button) : nullptr;
        const QString key = KeyboardsName(typed);
        ResponderHub::LogOutcome(
            pressed ? u"%1 on %2"_qs.arg(key, pressed->objectName()) : key, box.objectName(),
            button ? PressResult::Acted() : PressResult::Refused(u"no button of the box answers to it"_qs));
    };
}

void MessageBoxPresses::PrefixCaptions(MessageWindow& box) {
    const std::vector<QPushButton*> shown = ShownButtons(box);
    if (shown.empty() || shown.front()->text().startsWith(u"A ="))
        return;
    for (int number = 1; number <= MessageWindow::kMaxButtons; ++number) {
        QPushButton* button = box.Button(number);
        if (button && !button->text().isEmpty())
            button->setText(QString(QChar(u'A' + number - 1)) + u" = "_qs + button->text());
    }
}

PressResult MessageBoxPresses::TakePress(const AnswerPress& press) {
    // A box that was answered takes no second answer from presses that were already on their way.
    if (!box_.isVisible())
        return PressResult::Refused(u"the box was answered"_qs);
    if (!IsTeachersPress(press, teacherKeypad_()))
        return PressResult::Refused(u"a student's key on a message box"_qs);
    const std::vector<QPushButton*> shown = ShownButtons(box_);
    // Any key answers a box of one button, and puts away a notice that has none, as one that closes by itself.
    if (shown.size() == 1) {
        shown.front()->click();
        return PressResult::Acted();
    }
    if (shown.empty()) {
        box_.reject();
        return PressResult::Acted();
    }
    switch (press.Key) {
        case ResponderKey::Key1:
        case ResponderKey::Key2:
        case ResponderKey::Key3: {
            const int number = KeyDigit(press.Key);
            if (QPushButton* button = box_.Button(number); button && !button->isHidden()) {
                button->click();
                return PressResult::Acted();
            }
            return PressResult::Refused(u"the box has no button %1"_qs.arg(number));
        }
        case ResponderKey::Clear: box_.reject(); return PressResult::Acted();
        case ResponderKey::Up:
        case ResponderKey::Left:
            return MoveFocus(-1) ? PressResult::Acted()
                                 : PressResult::Refused(u"the first button has the focus already"_qs);
        case ResponderKey::Right:
        case ResponderKey::Down:
            return MoveFocus(1) ? PressResult::Acted()
                                : PressResult::Refused(u"the last button has the focus already"_qs);
        case ResponderKey::Enter:
            for (QPushButton* button : shown) {
                if (button == box_.focusWidget()) {
                    button->click();
                    return PressResult::Acted();
                }
            }
            return PressResult::Refused(u"no button of the box has the focus"_qs);
        default: return PressResult::Refused(u"the key answers no box"_qs);
    }
}

bool MessageBoxPresses::LeavesKeyboardKey(int virtualKey) const {
    using namespace VirtualKeys;
    static const int buttonKeys[] = {Backspace, Tab,       ShiftTab, Enter,      Escape,
                                     Space,     LeftArrow, UpArrow,  RightArrow, DownArrow};
    if (virtualKey <= 0 || std::ranges::find(buttonKeys, virtualKey) != std::end(buttonKeys))
        return false;
    // The letters its captions mark are the teacher's answers. Its buttons' numbers, which the remote presses, are left
    // to a player beneath who answers with that digit now, as a student's keypad is: an answer to an open question is
    // taken under the teacher's box. It still takes them when nobody beneath does.
    const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
    return !letter || !box_.AnswersKey(virtualKey);
}

DeviceChoices MessageBoxPresses::ChoicesForDevice() const {
    DeviceChoices offered{.Text = box_.Text()};
    for (int number = 1; number <= MessageWindow::kMaxButtons; ++number) {
        const QPushButton* button = box_.Button(number);
        if (!button || button->isHidden())
            continue;
        // The letter that the button's caption begins with is the one typed for it: the device says it once.
        const QString letter(QChar(u'a' + number - 1));
        QString caption = button->text();
        if (caption.startsWith(letter.toUpper() + u" = "_qs))
            caption.remove(0, 4);
        // Without the marks of the keyboard's shortcuts, which the device has not.
        caption.replace(u"&&"_qs, QString(QChar(1))).remove(u'&').replace(QChar(1), u'&');
        if (button == box_.focusWidget())
            offered.Highlighted = static_cast<int>(offered.Choices.size());
        offered.Choices.push_back({.Typed = letter, .Caption = caption});
    }
    return offered;
}

bool MessageBoxPresses::MoveFocus(int step) {
    const std::vector<QPushButton*> shown = ShownButtons(box_);
    if (shown.empty())
        return false;
    int focused = -1;
    for (int i = 0; i < int(shown.size()); ++i) {
        if (shown[static_cast<size_t>(i)] == box_.focusWidget())
            focused = i;
    }
    // With no button in focus, either way goes to the first.
    const int next = focused < 0 ? 0 : std::clamp(focused + step, 0, int(shown.size()) - 1);
    if (next == focused)
        return false;
    shown[static_cast<size_t>(next)]->setFocus(Qt::OtherFocusReason);
    return true;
}
