#include "game/chooser/ui/classroom_random_dialog.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>

#include "common/debug_log.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_hub.h"
#include "responders/ui/logged_clicks.h"

ClassroomRandomDialog::ClassroomRandomDialog(QWidget* parent, RandomRequest request, int teacherKeypad)
    : RandomDialog(parent, std::move(request)), teacherKeypad_(teacherKeypad) {
    // The teacher chooses from across the room, so the dialog grows with the class's screen as the pages do.
    GrowWithScreenOf(*this, parent);
    // The keyboard's keys typed into the count are the dialog's to log, as what they made of it: after the dialog's
    // own handling, which may lower or drop what was typed.
    count_ = findChild<QLineEdit*>(u"txtSelectedQuestionCount"_qs);
    if (count_) {
        count_->installEventFilter(this);
        connect(count_, &QLineEdit::textEdited, this, &ClassroomRandomDialog::LogTypedCount);
    }
    // The mouse's clicks are logged as the keys are, after the dialog's own handling of them. A click that an Alt key
    // made is logged here as that key, once.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        connect(button, &QAbstractButton::pressed, this,
                [this] { countBefore_ = count_ ? count_->text() : QString(); });
        connect(button, &QAbstractButton::clicked, this, [this, button] { LogClick(*button); });
    }
    // So are its clicks on the rows of the trees and of the chosen categories, before what they change.
    (new LoggedClicks(*this))->WatchRows(*this);
}

void ClassroomRandomDialog::LogClick(const QAbstractButton& button) {
    // Named exactly as what made it, so that a key typed at the button that the keyboard's reader holds is logged once.
    const QString what = LoggedClicks::ClickOn(button);
    const bool steps = button.objectName() == u"btnFewer" || button.objectName() == u"btnMore";
    if (!steps || !count_)
        return ResponderHub::LogOutcome(what, objectName(), PressResult::Acted());
    if (count_->text() == countBefore_)
        return ResponderHub::LogOutcome(what, objectName(), PressResult::Refused(WhyTheCountStayed()));
    WriteDebugLog(u"%1: the chosen category's count is %2"_qs.arg(objectName(), count_->text()));
    ResponderHub::LogOutcome(what, objectName(), PressResult::Acted());
    countBefore_ = count_->text();
}

QString ClassroomRandomDialog::WhyTheCountStayed() const {
    const QLabel* available = findChild<QLabel*>(u"txtAvailableQuestions"_qs);
    const QLabel* note = findChild<QLabel*>(u"lblCountNote"_qs);
    return note && note->isVisibleTo(this) && available
               ? u"the category has only %1 questions"_qs.arg(available->text())
               : u"the category's count is that already"_qs;
}

bool ClassroomRandomDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == count_ && event->type() == QEvent::KeyPress)
        countBefore_ = count_->text();
    return RandomDialog::eventFilter(watched, event);
}

void ClassroomRandomDialog::LogTypedCount() {
    const QString what = u"a change of "_qs + count_->objectName();
    if (count_->text() != countBefore_) {
        ResponderHub::LogOutcome(u"%1 to %2"_qs.arg(what, count_->text()), objectName(), PressResult::Acted());
    } else {
        ResponderHub::LogOutcome(what, objectName(), PressResult::Refused(WhyTheCountStayed()));
    }
    countBefore_ = count_->text();
}

PressResult ClassroomRandomDialog::TakePress(const AnswerPress& press) {
    // A dialog that has closed takes nothing more from presses that were already on their way.
    if (!isVisible())
        return PressResult::Refused(u"the window has closed"_qs);
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    std::optional<RemoteCommand> command;
    const int digit = KeyDigit(press.Key);
    switch (press.Key) {
        case ResponderKey::Clear: command = RemoteCommand::ClearCount; break;
        case ResponderKey::Minus: command = RemoteCommand::ToggleTopic; break;
        case ResponderKey::Up: command = RemoteCommand::Up; break;
        case ResponderKey::Down: command = RemoteCommand::Down; break;
        case ResponderKey::Left: command = RemoteCommand::Cancel; break;
        case ResponderKey::Enter: command = RemoteCommand::ToggleChosen; break;
        case ResponderKey::Right: command = RemoteCommand::Add; break;
        default:
            if (digit >= 0)
                command = RemoteCommand::Digit;
            break;
    }
    if (!command)
        return PressResult::Refused(u"a key this window does not use"_qs);
    if (const QString why = WhyCommandStays(*command, digit); !why.isEmpty())
        return PressResult::Refused(why);
    TakeRemoteCommand(*command, digit);
    return PressResult::Acted();
}

DeviceChoices ClassroomRandomDialog::ChoicesForDevice() const {
    struct Typed {
        RemoteCommand Command;
        ResponderKey Key;
        const char16_t* Caption;
    };
    static const Typed typed[] = {
        {RemoteCommand::Up, ResponderKey::Up, u"Up in the topics"},
        {RemoteCommand::Down, ResponderKey::Down, u"Down in the topics"},
        {RemoteCommand::ToggleChosen, ResponderKey::Enter, u"Choose the topic, or leave it"},
        {RemoteCommand::ToggleTopic, ResponderKey::Minus, u"Open or close the topic"},
        {RemoteCommand::ClearCount, ResponderKey::Clear, u"No questions from the chosen category"},
    };
    DeviceChoices offered{.Text = windowTitle()};
    for (const Typed& entry : typed) {
        if (WhyCommandStays(entry.Command).isEmpty())
            offered.Choices.push_back({TypedForKey(entry.Key), QString::fromUtf16(entry.Caption)});
    }
    if (std::ranges::any_of(std::views::iota(0, 10),
                            [this](int digit) { return WhyCommandStays(RemoteCommand::Digit, digit).isEmpty(); }))
        offered.Text += u"\r\nType the digits of the chosen category's count"_qs;
    // The device has no Left or Right to type.
    offered.Text += u"\r\nDraw the questions or cancel at the computer"_qs;
    return offered;
}

bool ClassroomRandomDialog::Run(WindowStack& windows, OnScreenRemote* remote) {
    OpenBesideRemote(*this, remote);
    windows.Run(*this, WindowStack::Beneath::Disable);
    return result() == QDialog::Accepted && !Drawn().empty();
}
