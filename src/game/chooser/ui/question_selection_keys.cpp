#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include <algorithm>
#include <vector>

#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/bank_browsing.h"
#include "game/chooser/ui/question_selection_window.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"
#include "responders/virtual_keys.h"

// The keys of the window: the teacher's remote, and the keyboard's over the board, the timeline and a typed catalog
// number.

PressResult QuestionSelectionWindow::TakePress(const AnswerPress& press) {
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    // The editor covers the selection, its hint and its preview: what the keys would change there would not show.
    if (views_->currentWidget() != selection_)
        return PressResult::Refused(u"the question editor is open; the remote works the selection once it closes"_qs);
    const auto key = press.Key;
    // Each key's outcome is told before it acts, since Back, Next and the timeline may close the window.
    if (key == ResponderKey::LowerRight) {
        state_.RemoteNavigation = !state_.RemoteNavigation;
        ShowRemoteHint();
        return PressResult::Acted();
    }
    if (!state_.RemoteNavigation) {
        if (const int answer = KeyDigit(key); answer >= 1 && answer <= 4) {
            if (PreviewIsBlank())
                return PressResult::Refused(u"no question shows to mark an answer of"_qs);
            return browsing_->HighlightAnswer(answer);
        }
        switch (key) {
            case ResponderKey::Left: Back(); return PressResult::Acted();
            case ResponderKey::Right: Next(); return PressResult::Acted();
            default:
                return PressResult::Refused(u"a key that only moves the selection with the remote's navigation on"_qs);
        }
    }
    const bool sequence = !state_.IsBoard();
    switch (key) {
        case ResponderKey::UpperLeft:
        case ResponderKey::UpperRight:
            if (!sequence || !browsing_->ShowsTree())
                return PressResult::Refused(u"no tree of questions is shown"_qs);
            return browsing_->SelectAdjacentTopNode(key == ResponderKey::UpperLeft ? TreeDirection::Forward
                                                                                   : TreeDirection::Backward);
        case ResponderKey::Left:
        case ResponderKey::Right: {
            if (PreviewIsBlank())
                return PressResult::Refused(u"no question shows to step from"_qs);
            // At an end of the list, or where the teacher would not leave the category, the question shown stays: a
            // step that shows no other question says so.
            const QuestionId before = state_.Shown().Id;
            Step(key == ResponderKey::Left ? -1 : 1);
            if (state_.Shown().Id == before)
                return PressResult::Refused(u"the step ends on the question shown"_qs);
            return PressResult::Acted();
        }
        case ResponderKey::Enter:
            if (!sequence)
                return PressResult::Refused(u"a board's questions are placed by their slots"_qs);
            ClickTimeline(state_.TimelineCount() + 1);
            return PressResult::Acted();
        default: return PressResult::Refused(u"a key the remote's navigation does not use"_qs);
    }
}

DeviceChoices QuestionSelectionWindow::ChoicesForDevice() const {
    // Of the keys that TakePress acts on, the device types only the digits and Enter; the hint says what the rest do.
    DeviceChoices offered{.Text = windowTitle() + u"\r\n"_qs + RemoteHint()};
    if (views_->currentWidget() != selection_) {
        offered.Text = windowTitle() + u"\r\nThe question editor is open."_qs;
        return offered;
    }
    if (!state_.RemoteNavigation) {
        for (int answer = 1; answer <= 4 && !PreviewIsBlank(); ++answer) {
            if (browsing_->MarkRefusal(answer).isEmpty())
                offered.Choices.push_back({QString::number(answer), u"Mark answer %1"_qs.arg(answer)});
        }
    } else if (!state_.IsBoard()) {
        offered.Choices.push_back({TypedForKey(ResponderKey::Enter), u"Add the question shown"_qs});
    }
    return offered;
}

QString QuestionSelectionWindow::RemoteHint() const {
    if (!state_.RemoteNavigation)
        return u"Teacher's remote: 1 to 4 mark an answer, Left is Back, Right is Next. Lower Right: step through the "
               u"questions."_qs;
    QString hint = u"Teacher's remote: Left and Right step through the questions"_qs;
    if (!state_.IsBoard())
        hint += u", Enter adds the one shown, Upper Left and Upper Right go to the next and previous topic"_qs;
    return hint + u". Lower Right: back to Back and Next."_qs;
}

// A click of the mouse on a button of the window is logged as it comes, before what it opens: the release over the
// button that went down under it. A key that clicks a button is the keyboard's reader's to log.
void QuestionSelectionWindow::LogMouseClick(const QObject& watched, const QMouseEvent& release) const {
    const auto* button = qobject_cast<const QAbstractButton*>(&watched);
    if (!button || button->window() != this || release.button() != Qt::LeftButton || !button->isDown() ||
        !button->rect().contains(release.position().toPoint()))
        return;
    const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
    ResponderHub::LogOutcome(u"a click on "_qs + name, objectName(), PressResult::Acted());
}

void QuestionSelectionWindow::ShowRemoteHint() {
    if (remoteHint_)
        remoteHint_->setText(RemoteHint());
}

bool QuestionSelectionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == catalogBox_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                EndCatalogEntry(true);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                EndCatalogEntry(false);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && catalogTarget_ != -1) {
            // Another window taking the focus for a moment does not end the entry.
            if (QApplication::activeWindow() == this)
                EndCatalogEntry(false);
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        LogMouseClick(*watched, static_cast<const QMouseEvent&>(*event));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || catalogTarget_ != -1 || views_->currentWidget() != selection_)
        return false;
    if (!selection_->isEnabled())
        return PanelKey(*static_cast<QKeyEvent*>(event));
    // Typing, and moving in the tree or a list, keep their keys.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
        qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QComboBox*>(widget) ||
        qobject_cast<QAbstractItemView*>(widget->parentWidget()))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        // Not the focus's to move from button to button: the window's arrows step through the questions.
        case Qt::Key_Up:
        case Qt::Key_Down:
            LogOwnKey(*key, PressResult::Refused(
                                state_.IsBoard() ? u"a key this window does not use"_qs
                                                 : u"Left and Right step through the questions, not Up and Down"_qs));
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (state_.IsBoard()) {
                LogOwnKey(*key, PressResult::Refused(u"the board's questions are chosen by their slots"_qs));
            } else if (PreviewIsBlank()) {
                LogOwnKey(*key, PressResult::Refused(u"no question is shown to step on from"_qs));
            } else {
                // Logged before the step, which may ask whether to browse on into the next topic.
                LogOwnKey(*key, PressResult::Acted());
                Step(key->key() == Qt::Key_Left ? -1 : 1);
            }
            return true;
        case Qt::Key_1:
        case Qt::Key_2:
        case Qt::Key_3:
        case Qt::Key_4:
        case Qt::Key_5:
            if (state_.IsBoard() && key->modifiers() == Qt::NoModifier)
                ClickSlot(state_.CurrentColumn() * 10 + (key->key() - Qt::Key_0));
            return false;
        default: return false;
    }
}

bool QuestionSelectionWindow::PanelKey(const QKeyEvent& key) {
    QWidget* panel = nullptr;
    for (QWidget* menu : {slotMenu_, listMenu_, versionMenu_})
        if (menu && menu->isVisible())
            panel = menu;
    if (!panel || key.modifiers() != Qt::NoModifier)
        return false;
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled())
            buttons.push_back(button);
    if (buttons.empty())
        return false;
    switch (key.key()) {
        // Esc puts the panel away as its Cancel does, and leaves the window and what it holds as they are.
        case Qt::Key_Escape:
            LogOwnKey(key, PressResult::Acted());
            buttons.back()->click();
            return true;
        // The arrows go through its commands as through a teacher's menu, round from the last to the first.
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const auto at = std::ranges::find(buttons, QApplication::focusWidget());
            const int count = int(buttons.size());
            const int from = at == buttons.end() ? (key.key() == Qt::Key_Down ? -1 : 0) : int(at - buttons.begin());
            const int next = (from + (key.key() == Qt::Key_Down ? 1 : -1) + count) % count;
            buttons[size_t(next)]->setFocus(Qt::TabFocusReason);
            LogOwnKey(key, PressResult::Acted(), u"moving the focus to "_qs + buttons[size_t(next)]->objectName());
            return true;
        }
        default: return false;
    }
}

void QuestionSelectionWindow::LogOwnKey(const QKeyEvent& key, const PressResult& result, const QString& doing) const {
    // One that the keyboard's reader gives on its way is that reader's to log, with what became of it.
    if (!key.spontaneous() || key.isAutoRepeat())
        return;
    const QString name = ResponderHub::Named(
        {.Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = VirtualKeyOf(key)});
    ResponderHub::LogOutcome(doing.isEmpty() ? name : u"%1 %2"_qs.arg(name, doing), objectName(), result);
}
