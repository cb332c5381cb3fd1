#include "responders/ui/message_box_presses.h"

#include <QPushButton>

#include <algorithm>
#include <vector>

#include "common/ui/message_window.h"
#include "responders/key_codes.h"
#include "responders/ui/dialog_presses.h"

namespace {

constexpr const char* kName = "messageBoxPresses";

std::vector<QPushButton*> ShownButtons(const MessageWindow& box) {
    std::vector<QPushButton*> shown;
    for (int number = 1; number <= MessageWindow::kMaxButtons; ++number) {
        if (QPushButton* button = box.Button(number); button && !button->isHidden())
            shown.push_back(button);
    }
    return shown;
}

}  // namespace

std::optional<StudentPressesBeneath::HandedOn> StudentPressesBeneath::HandOn(QWidget* from, const AnswerPress& press) {
    for (QWidget* beneath = from; beneath; beneath = beneath->parentWidget()) {
        auto* students = dynamic_cast<StudentPressesBeneath*>(beneath);
        if (!students)
            continue;
        // The game says what became of it, where it says.
        auto* game = dynamic_cast<PressTarget*>(beneath);
        if (game)
            game->ClearOutcome();
        students->TakeStudentPress(press);
        if (game && game->Outcome() == PressOutcome::Refused)
            return HandedOn{.Outcome = PressOutcome::Refused, .Reason = game->RefusalReason()};
        return HandedOn{};
    }
    return std::nullopt;
}

MessageBoxPresses::MessageBoxPresses(MessageWindow& box, std::function<int()> teacherKeypad)
    : QObject(&box), box_(box), teacherKeypad_(std::move(teacherKeypad)) {
    setObjectName(QString::fromLatin1(kName));
}

QObject& MessageBoxPresses::TargetOf(QWidget& window) {
    if (auto* presses = window.findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
        presses && dynamic_cast<MessageBoxPresses*>(presses))
        return *presses;
    for (QObject* child : window.children()) {
        if (dynamic_cast<DialogPresses*>(child))
            return *child;
    }
    return window;
}

QObject* MessageBoxPresses::WindowOf(QObject* target) {
    if (auto* presses = dynamic_cast<MessageBoxPresses*>(target))
        return &presses->box_;
    if (auto* presses = dynamic_cast<DialogPresses*>(target))
        return &presses->Window();
    return target;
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

void MessageBoxPresses::TakePress(const AnswerPress& press) {
    // A box that was answered takes no second answer from presses that were already on their way.
    if (!box_.isVisible())
        return Refuse(u"the box was answered"_qs);
    if (press.Keypad != teacherKeypad_()) {
        // A student's answer to a question still open beneath the box is the game's, not the box's.
        if (const auto handed = StudentPressesBeneath::HandOn(box_.parentWidget(), press))
            return handed->Outcome == PressOutcome::Refused ? Refuse(handed->Reason) : Acted();
        return Refuse(u"a student's key on a message box"_qs);
    }
    const std::vector<QPushButton*> shown = ShownButtons(box_);
    // Told before a button is clicked, since the click closes the box. Any key answers a box of one button.
    if (shown.size() == 1) {
        Acted();
        return shown.front()->click();
    }
    switch (press.Key) {
        case ResponderKey::Key1:
        case ResponderKey::Key2:
        case ResponderKey::Key3: {
            const int number = KeyDigit(press.Key);
            if (QPushButton* button = box_.Button(number); button && !button->isHidden()) {
                Acted();
                return button->click();
            }
            return Refuse(u"the box has no button %1"_qs.arg(number));
        }
        case ResponderKey::Clear: Acted(); return box_.reject();
        case ResponderKey::Up:
        case ResponderKey::Left: return MoveFocus(-1) ? Acted() : Refuse(u"the first button has the focus already"_qs);
        case ResponderKey::Right:
        case ResponderKey::Down: return MoveFocus(1) ? Acted() : Refuse(u"the last button has the focus already"_qs);
        case ResponderKey::Enter:
            for (QPushButton* button : shown) {
                if (button == box_.focusWidget()) {
                    Acted();
                    return button->click();
                }
            }
            return Refuse(u"no button of the box has the focus"_qs);
        default: return Refuse(u"the key answers no box"_qs);
    }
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
