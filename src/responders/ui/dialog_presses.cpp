/*
 * Lets a dialog be worked by the teacher's remote, and describes to a device what it can choose
 * there. A press is checked for its sender and for a window still visible, then moves in a list,
 * clicks the default button or closes the window; whatever cannot be done comes back as a refusal
 * with its reason. For an input box, digits and typed text also reach the field, and event filters
 * log what is done with the mouse and the keyboard. The flags `own_`, `changed_`, `mouseOn_` and
 * `answered_` keep these sources apart, so that one action is not logged as two.
 */
#include "responders/ui/dialog_presses.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"

// The object is a child of the window and is destroyed with it at the latest. It registers itself
// as the one that answers for the window.
DialogPresses::DialogPresses(QWidget& window, int teacherKeypad, Keys keys)
    : QObject(&window), window_(window), teacherKeypad_(teacherKeypad), keys_(keys) {
    setObjectName(window.objectName());
    WindowStack::SetAnswering(window, this);
}

PressResult DialogPresses::TakePress(const AnswerPress& press) {
    // A window that has closed takes nothing more from presses that were already on their way.
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key on a dialog"_qs);
    if (!window_.isVisible())
        return PressResult::Refused(u"the window has closed"_qs);
    // Only these two kinds use Up and Down for the list; with the others both keys fall through to
    // the refusal below. MoveInList gives an empty text when it moved, which RefusedUnless takes
    // as success.
    if ((keys_ == Keys::FileChooser || keys_ == Keys::List) &&
        (press.Key == ResponderKey::Up || press.Key == ResponderKey::Down))
        return PressResult::RefusedUnless(MoveInList(press.Key == ResponderKey::Down));
    if (keys_ != Keys::Close && (press.Key == ResponderKey::Enter || press.Key == ResponderKey::Right)) {
        QPushButton* answer = nullptr;
        for (QPushButton* button : window_.findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible())
                answer = button;
        if (!answer)
            return PressResult::Refused(u"the window has no button that answers it"_qs);
        // Checked before the click, because click() does nothing on a disabled button and the
        // press would still be reported as having acted.
        if (!answer->isEnabled())
            return PressResult::Refused(u"the window does not take what was typed as it stands"_qs);
        answer->click();
        return PressResult::Acted();
    }
    if (press.Key != ResponderKey::Clear && press.Key != ResponderKey::Left)
        return PressResult::Refused(
            keys_ == Keys::Close         ? u"only Clear and Left work a dialog from the remote"_qs
            : keys_ == Keys::FileChooser ? u"only the arrows, Clear and the select key work a file chooser"_qs
            : keys_ == Keys::List        ? u"only the arrows, Clear and the select key work this list"_qs
                                         : u"only Clear, Left, Right and the select key work this box"_qs);
    // A dialog is rejected so that it ends with the result of a cancel; a window of another type
    // has no such result and is just closed.
    if (auto* dialog = qobject_cast<QDialog*>(&window_))
        dialog->reject();
    else
        window_.close();
    return PressResult::Acted();
}

// Offers the keys that TakePress acts on for this kind of window. The default button is left out
// while it is hidden or disabled, since Enter would be refused then.
DeviceChoices DialogPresses::ChoicesForDevice() const {
    DeviceChoices offered{.Text = window_.windowTitle()};
    if (keys_ != Keys::Close) {
        for (const QPushButton* button : window_.findChildren<const QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                // Index 0 holds because the answer button is put into the list before any other
                // choice.
                offered.Highlighted = 0;
                offered.Choices.push_back(
                    {.Typed = TypedForKey(ResponderKey::Enter), .Caption = QString(button->text()).remove(u'&')});
                break;
            }
        }
    }
    if (keys_ == Keys::FileChooser || keys_ == Keys::List) {
        offered.Choices.push_back({.Typed = TypedForKey(ResponderKey::Up), .Caption = u"Previous entry"_qs});
        offered.Choices.push_back({.Typed = TypedForKey(ResponderKey::Down), .Caption = u"Next entry"_qs});
    }
    offered.Choices.push_back({.Typed = TypedForKey(ResponderKey::Clear), .Caption = u"Close"_qs});
    return offered;
}

// Returns an empty text when the selection was made or moved, and otherwise the reason why not.
QString DialogPresses::MoveInList(bool down) {
    // The chooser's list of files where it shows one with files in it, else its first list with entries (its
    // folders); never a column header.
    QAbstractItemView* list = nullptr;
    for (QAbstractItemView* view : window_.findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(view) || !view->isVisible() || !view->model() ||
            view->model()->rowCount(view->rootIndex()) == 0)
            continue;
        // The first usable view is kept unless a later one is named lstFiles, which replaces it.
        // An empty lstFiles was passed over above, so the folders can still be worked.
        if (!list || view->objectName() == u"lstFiles")
            list = view;
    }
    if (!list)
        return keys_ == Keys::List ? u"the list is empty"_qs : u"the chooser lists no file"_qs;
    list->setFocus(Qt::OtherFocusReason);
    // With none chosen yet, the first press chooses the entry the list stands on, or its first.
    if (list->selectionModel()->selectedRows().isEmpty()) {
        const QModelIndex first =
            list->currentIndex().isValid() ? list->currentIndex() : list->model()->index(0, 0, list->rootIndex());
        // Whole rows are selected because selectedRows() counts only rows selected in full; with a
        // single cell selected the next press would seem to be the first again.
        list->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return {};
    }
    // Then the list's own keys move as it shows its entries.
    const auto chosen = [list] { return list->selectionModel()->selectedRows().value(0); };
    // A persistent index follows its row if the model changes while the key is handled, so the
    // comparison below still concerns the same entry.
    const QPersistentModelIndex before = chosen();
    QKeyEvent key(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the selection can be compared at once. An
    // unchanged selection means the end of the list was reached.
    QApplication::sendEvent(list, &key);
    if (chosen() == QModelIndex(before))
        return down ? u"the last entry is selected"_qs : u"the first entry is selected"_qs;
    return {};
}

InputBoxPresses::InputBoxPresses(QWidget& box, int teacherKeypad)
    : DialogPresses(box, teacherKeypad, Keys::CloseOrAnswer), field_(box.findChild<QLineEdit*>(u"txtInput"_qs)) {
    box.installEventFilter(this);
    if (field_) {
        field_->installEventFilter(this);
        // Edits made by a press or by text from a device run with `own_` set and do not count as a
        // change typed at the keyboard.
        connect(field_, &QLineEdit::textEdited, this, [this] {
            if (!own_)
                changed_ = true;
        });
    }
    // Connected after the box's own handlers: the box has its answer by then, and nothing has run on it yet.
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        // The filter notes in `mouseOn_` which button the mouse went down on, before that button
        // reports its click.
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // The mouse's click; one that a key or a press made is logged as that.
            if (std::exchange(mouseOn_, nullptr) != button || own_)
                return;
            // A pending change is logged first, so the log reads in the order things happened.
            // `answered_` then keeps a later close event from being logged as a second answer.
            LogChange();
            answered_ = true;
            Log(u"a click on "_qs + button->objectName(), PressResult::Acted());
        });
    }
}

// In a number field the digits type and Left deletes backwards, where in other boxes Left closes
// the window. All other keys, and any press once the window is gone, go to the base class, which
// acts or gives the refusal.
PressResult InputBoxPresses::TakePress(const AnswerPress& press) {
    // What the keyboard typed before the press is logged before it, which the hub logs as it returns.
    if (IsTeachersPress(press, TeacherKeypad()) && Window().isVisible())
        LogChange();
    // Restored on every way out, and it also covers the button click that the base class may make.
    const QScopedValueRollback<bool> own(own_, true);
    QLineEdit* field = field_;
    const bool number = field && field->inputMethodHints().testFlag(Qt::ImhFormattedNumbersOnly);
    const int digit = KeyDigit(press.Key);
    if (!number || (digit < 0 && press.Key != ResponderKey::Left) || !Window().isVisible())
        return DialogPresses::TakePress(press);
    if (!IsTeachersPress(press, TeacherKeypad()))
        return PressResult::Refused(u"a student's key on a dialog"_qs);
    // Left on an empty field is refused and does not fall back to closing the box, so deleting one
    // digit too many cannot cancel it.
    if (digit < 0) {
        if (field->text().isEmpty())
            return PressResult::Refused(u"the box is empty already"_qs);
        field->backspace();
        return PressResult::Acted();
    }
    // Selected text is replaced by the digit, so a full field still takes one then: with a maximum
    // of 4 and "1234" all selected, 5 leaves "5".
    if (field->maxLength() > 0 && field->text().size() >= field->maxLength() && !field->hasSelectedText())
        return PressResult::Refused(u"the box is full"_qs);
    field->insert(QString::number(digit));
    return PressResult::Acted();
}

DeviceChoices InputBoxPresses::ChoicesForDevice() const {
    const auto* prompt = Window().findChild<const QLabel*>(u"lblPrompt"_qs);
    const auto* field = Window().findChild<const QLineEdit*>(u"txtInput"_qs);
    DeviceChoices offered{.Text = prompt ? prompt->text() : QString(), .TakesText = field != nullptr};
    // A field that hides its text is sent as stars, one for each character: "1234" goes out as
    // "****".
    if (field)
        offered.Entered = field->echoMode() == QLineEdit::Normal ? field->text() : QString(field->text().size(), u'*');
    if (const auto* refusal = Window().findChild<const QLabel*>(u"lblRefusal"_qs); refusal && !refusal->isHidden())
        offered.Refusal = refusal->text();
    for (const QPushButton* button : Window().findChildren<const QPushButton*>()) {
        // isHidden() asks about the button itself, so a button still counts when only the box
        // around it is not showing.
        if (button->isHidden())
            continue;
        // Its default button is the one Enter presses, and Cancel the one Clear does.
        if (button->isDefault()) {
            // The size before the button is added is the index it is about to get.
            offered.Highlighted = static_cast<int>(offered.Choices.size());
            offered.Choices.push_back({.Typed = u"ent"_qs, .Caption = QString(button->text()).remove(u'&')});
        } else if (button->objectName() == u"btnCancel") {
            offered.Choices.push_back({.Typed = u"clr"_qs, .Caption = QString(button->text()).remove(u'&')});
        }
    }
    return offered;
}

// Replaces the whole content of the field and does not press the answer button. Text beyond the
// field's maximum is cut: with a maximum of 4, "12345" becomes "1234".
PressResult InputBoxPresses::TakeTypedText(const QString& text) {
    if (!Window().isVisible())
        return PressResult::Refused(u"the window has closed"_qs);
    if (!field_)
        return PressResult::Refused(u"the box has no field to type in"_qs);
    // Logged before the new text replaces what the keyboard had typed.
    LogChange();
    const QScopedValueRollback<bool> own(own_, true);
    // What was typed stands in place of what the box held, as typing over its selected text would.
    field_->setText(field_->maxLength() > 0 ? text.left(field_->maxLength()) : text);
    return PressResult::Acted();
}

bool InputBoxPresses::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        // Leaving the field closes a stretch of typing, which is logged as one change however many
        // keys it took.
        case QEvent::FocusOut:
            if (watched == field_)
                LogChange();
            break;
        // A press on the field or on the box itself casts to null and so clears the button noted
        // earlier.
        case QEvent::MouseButtonPress: mouseOn_ = qobject_cast<QPushButton*>(watched); break;
        case QEvent::KeyPress:
            // A click that follows a key, such as Space on a focused button, is then not taken for
            // the mouse's. Returning true below keeps the key from the field, so the box does not
            // answer a second time.
            mouseOn_ = nullptr;
            // The keys typed at a button, or at the box where no control has the focus, go the keyboard's own road.
            if (watched == field_ && AnswerKey(*static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::Close:
            // The close button of the window's frame, which cancels the box.
            if (watched == &Window() && event->spontaneous() && Window().isVisible() && !answered_) {
                LogChange();
                answered_ = true;
                Log(u"the window's close button"_qs, PressResult::Acted());
            }
            break;
        default: break;
    }
    return DialogPresses::eventFilter(watched, event);
}

// Carries out Enter or Esc in place of the box, so that the outcome can be logged with its reason.
// False leaves the key to its usual handling, with nothing logged or done.
bool InputBoxPresses::AnswerKey(const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // As the box itself reads them: Enter, of the number pad too, and Esc, each alone.
    if ((!enter && key.key() != Qt::Key_Escape) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !Window().isVisible())
        return false;
    auto* dialog = qobject_cast<QDialog*>(&Window());
    QPushButton* answer = nullptr;
    for (QPushButton* button : Window().findChildren<QPushButton*>())
        if (button->isVisible() && (enter ? button->isDefault() : button->objectName() == u"btnCancel"))
            answer = button;
    // Esc works without a Cancel button, since the dialog itself can be rejected. Enter needs a
    // default button to click.
    if (!dialog || (enter && !answer))
        return false;
    LogChange();
    const QString name = ResponderHub::Named(
        {.Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = enter ? 13 : 27});
    const QString what = answer ? u"%1 on %2"_qs.arg(name, answer->objectName()) : name;
    // The refused key still counts as handled. The log gives the reason from lblRefusal where it
    // has text, and a general one otherwise.
    if (enter && !answer->isEnabled()) {
        const auto* refusal = Window().findChild<const QLabel*>(u"lblRefusal"_qs);
        Log(what, PressResult::Refused(refusal && !refusal->text().isEmpty()
                                           ? refusal->text()
                                           : u"the box does not take what was typed as it stands"_qs));
        return true;
    }
    // Set and logged before the box is answered, because the click or the rejection runs the box's
    // handlers at once, and their entries would otherwise come first.
    answered_ = true;
    Log(what, PressResult::Acted());
    const QScopedValueRollback<bool> own(own_, true);
    if (enter)
        answer->click();
    else
        dialog->reject();
    return true;
}

// The flag is cleared as it is read, so a change is logged once however many callers ask. The
// entry names the field, as in "a change of txtInput", and leaves out what was typed.
void InputBoxPresses::LogChange() {
    if (std::exchange(changed_, false) && field_)
        Log(u"a change of "_qs + field_->objectName(), PressResult::Acted());
}

void InputBoxPresses::Log(const QString& what, const PressResult& result) const {
    ResponderHub::LogOutcome(what, Window().objectName(), result);
}

void RunWithTeacherPresses(QWidget& window, WindowStack& windows, int teacherKeypad, DialogPresses::Keys keys) {
    // The window may be run again; it takes the presses once.
    const QPointer<DialogPresses> presses = new DialogPresses(window, teacherKeypad, keys);
    // Runs on every way out, after the window has finished. If the window was destroyed meanwhile
    // it took its child with it; the pointer is then null and the delete does nothing.
    const auto removePresses = qScopeGuard([&presses] { delete presses.data(); });
    windows.Run(window, WindowStack::Beneath::Disable);
}
