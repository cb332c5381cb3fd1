#include "responders/ui/keyboard_presses.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <memory>
#include <optional>

#include "common/debug_log.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/keyboard_players.h"
#include "responders/responder_hub.h"
#include "responders/top_windows.h"
#include "responders/ui/logged_clicks.h"
#include "responders/virtual_keys.h"

namespace {

/// A field that one can type into; one that only shows a text, as a game's question does, takes none.
bool TakesText(const QWidget* widget) {
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->isEditable();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    return false;
}

/// The widget of the window that `answering` takes presses for: itself, or the window it is part of, as a message box's
/// presses are.
QWidget* WindowOf(QObject* answering) {
    while (answering && !answering->isWidgetType())
        answering = answering->parent();
    return static_cast<QWidget*>(answering);
}

/// The control whose popup `widget` is part of, as a combo box whose list is open; null for any other widget.
const QWidget* PopupOwner(const QWidget& widget) {
    const QWidget* window = widget.window();
    return window->windowType() == Qt::Popup ? window->parentWidget() : nullptr;
}

/// What a line or a number box shows, its text with its cursor and selection, by which a character typed into it is
/// seen to change nothing, as a digit that a box of 1 to 10 refuses: one typed over the same character selected moved
/// the cursor. Nothing for any other control, and for a password's field, whose keys are never told.
struct FieldState {
    QString Text;
    int Cursor = 0;
    bool Selected = false;
    bool operator==(const FieldState&) const = default;
};
std::optional<FieldState> FieldStateOf(const QWidget& widget) {
    const auto* line = qobject_cast<const QLineEdit*>(&widget);
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(&widget))
        line = box->findChild<const QLineEdit*>();
    if (!line || line->echoMode() != QLineEdit::Normal)
        return std::nullopt;
    return FieldState{.Text = line->text(), .Cursor = line->cursorPosition(), .Selected = line->hasSelectedText()};
}

/// A control by its name, or by its kind where it has none; a nameless one of a popup, as the list that a combo box
/// opens, as that control's.
QString NameOf(const QWidget& widget) {
    if (!widget.objectName().isEmpty()) {
        // A part of a control made of several, named by its kind alike in each of them (a row's list or bar), is named
        // by the control it is part of, so that a reader can tell which.
        const QWidget* whole = widget.parentWidget();
        if (whole && !whole->isWindow() && !whole->objectName().isEmpty() &&
            widget.window()->findChildren<QWidget*>(widget.objectName()).size() > 1)
            return u"%1's %2"_qs.arg(whole->objectName(), widget.objectName());
        return widget.objectName();
    }
    if (const QWidget* owner = PopupOwner(widget); owner && owner != &widget)
        return u"%1's list"_qs.arg(NameOf(*owner));
    return QString::fromLatin1(widget.metaObject()->className());
}

/// Shift, Ctrl and Alt, which only change the key pressed with them.
bool IsModifierKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Shift || key.key() == Qt::Key_Control || key.key() == Qt::Key_Alt ||
           key.key() == Qt::Key_Meta || key.key() == Qt::Key_AltGr;
}

/// Where a control that the keys of moving through it work stands: its current entry, value, page or scroll, or a
/// field's text cursor. Unknown for any other control.
struct Place {
    bool Known = false;
    QPersistentModelIndex Current;
    std::vector<int> Values;
    bool operator==(const Place&) const = default;
};

Place PlaceOf(const QWidget* widget) {
    Place place;
    // In a field, where the text cursor stands: what the field's keys that type nothing move.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return {.Known = true, .Values = {line->cursorPosition()}};
    // A number box, by its field's cursor.
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        const auto* line = spin->findChild<const QLineEdit*>();
        return {.Known = line != nullptr, .Values = {line ? line->cursorPosition() : 0}};
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        place = {.Known = true, .Values = {text->textCursor().position()}};
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        place = {.Known = true, .Values = {plain->textCursor().position()}};
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
        place = {.Known = true, .Current = view->currentIndex()};
    else if (const auto* box = qobject_cast<const QComboBox*>(widget))
        place = {.Known = true, .Values = {box->currentIndex()}};
    else if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget))
        place = {.Known = true, .Values = {slider->value()}};
    else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
        place = {.Known = true, .Values = {tabs->currentIndex()}};
    // A tree's sideways arrows open and close the branch of its current row.
    if (const auto* tree = qobject_cast<const QTreeView*>(widget))
        place.Values.push_back(tree->isExpanded(tree->currentIndex()) ? 1 : 0);
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) {
        place.Known = true;
        place.Values.push_back(area->verticalScrollBar()->value());
        place.Values.push_back(area->horizontalScrollBar()->value());
    }
    return place;
}

/// Why `key`, a key that moves through `widget`, changed nothing there: it stands at that end already; empty for any
/// other key.
QString AtTheEnd(const QKeyEvent& key, const QWidget& widget) {
    if (key.modifiers() & ~Qt::KeypadModifier)
        return {};
    bool back = false;
    switch (key.key()) {
        case Qt::Key_Home:
        case Qt::Key_PageUp:
        case Qt::Key_Up:
        case Qt::Key_Left: back = true; break;
        case Qt::Key_End:
        case Qt::Key_PageDown:
        case Qt::Key_Down:
        case Qt::Key_Right: break;
        default: return {};
    }
    const bool sideways = key.key() == Qt::Key_Left || key.key() == Qt::Key_Right;
    // A number box moves its field's cursor sideways and to either end; its steps up and down change its value, which
    // is its window's to log as a change.
    const bool steps = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_PageUp ||
                       key.key() == Qt::Key_PageDown;
    if (steps && qobject_cast<const QAbstractSpinBox*>(&widget))
        return {};
    if (!sideways && (qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QComboBox*>(&widget)))
        return back ? u"already at the top of the list"_qs : u"already at the bottom of the list"_qs;
    if (const auto* tree = qobject_cast<const QTreeView*>(&widget); tree && sideways) {
        const QModelIndex row = tree->currentIndex();
        if (!row.isValid() || !tree->model()->hasChildren(row))
            return back ? u"the row has no branch to close"_qs : u"the row has no branch to open"_qs;
        return back ? u"the row's branch is closed already"_qs : u"the row's branch is open already"_qs;
    }
    return (back ? u"already at the start of %1"_qs : u"already at the end of %1"_qs).arg(NameOf(widget));
}

/// Ctrl+Tab, with Shift or without, by which a window that holds tabs turns them.
bool TurnsTabs(const QKeyEvent& key) {
    return key.modifiers().testFlag(Qt::ControlModifier) && !key.modifiers().testFlag(Qt::AltModifier) &&
           (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
}

/// The tabs that Ctrl+Tab typed at `widget` turns, with more than one to turn to: the nearest that it stands on, or
/// else the window's one set of tabs.
QTabWidget* TabsAround(QWidget& widget) {
    for (QWidget* holder = widget.parentWidget(); holder && !holder->isWindow(); holder = holder->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(holder); tabs && tabs->count() > 1)
            return tabs;
    QTabWidget* only = nullptr;
    for (QTabWidget* tabs : widget.window()->findChildren<QTabWidget*>()) {
        if (tabs->window() != widget.window() || !tabs->isVisible() || tabs->count() < 2)
            continue;
        if (only)
            return nullptr;
        only = tabs;
    }
    return only;
}

/// Space and Enter, which click the button that has the focus.
bool ClicksButton(const QKeyEvent& key) {
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

/// How long a click that an Alt key set off is waited for at most: the toolkit makes it a tenth of a second later.
constexpr int kClickComingMilliseconds = 1000;

/// Clicks the button of `window` whose Alt key `key` is, as the toolkit's shortcuts do for the window that has the
/// keyboard, and says whether there was one: a window that logs its clicks logs it with its Alt key.
bool ClickAltKeyOf(QWidget& window, const QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress || key.isAutoRepeat() || key.modifiers().testFlag(Qt::ControlModifier) ||
        !key.modifiers().testFlag(Qt::AltModifier))
        return false;
    const QKeySequence typed(key.keyCombination());
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || button->shortcut() != typed || !button->isVisible() || !button->isEnabled())
            continue;
        // Not the toolkit's own shortcut, which the button leaves to its own, but told as one, to the window that
        // logs its clicks and to the reader that holds the keys after it until the click has come; the click comes as
        // the toolkit's would.
        QShortcutEvent shortcut(typed, 0);
        QCoreApplication::sendEvent(button, &shortcut);
        button->animateClick();
        return true;
    }
    return false;
}

/// The code that a press read as a responder's key keeps: Esc's, given as Clear, and every key's for a window that asks
/// for the codes; else none.
int KeptCode(bool escape, int code, int read, int wanted) {
    if (escape)
        return code;
    return (wanted & KeyboardKeyCodes) != 0 ? read : 0;
}

}  // namespace

KeyboardPresses::KeyboardPresses(ResponderHub& hub, QObject* parent) : QObject(parent), hub_(hub) {
    qApp->installEventFilter(this);
    WindowStack::ReadCoveredKeys(*this, [this](QObject& target, QEvent& key) { ReadCovered(target, key); });
}

void KeyboardPresses::ReadCovered(QObject& target, QEvent& key) {
    // The window on top, as the hub knows it; while that closes, the covered window itself, which then reads the key
    // as ever and gives it once the close is done.
    QWidget* top = WindowOf(hub_.Top());
    if (!top || !target.isWidgetType() || static_cast<QWidget&>(target).window() == top->window()) {
        eventFilter(&target, &key);
        return;
    }
    // Read as typed at the control with the focus in the window on top, where it goes, too, when it would go its
    // native way.
    QWidget* at = top->window()->focusWidget() ? top->window()->focusWidget() : top->window();
    // An Alt key, which the toolkit gives a button of the window that has the keyboard before any control sees it.
    if (ClickAltKeyOf(*top->window(), static_cast<QKeyEvent&>(key)))
        return;
    if (eventFilter(at, &key))
        return;
    const QScopedValueRollback<const QEvent*> nested(delivering_, &key);
    QCoreApplication::sendEvent(at, &key);
}

KeyboardPresses::~KeyboardPresses() {
    qApp->removeEventFilter(this);
}

bool KeyboardPresses::TakenAsPress(const QKeyEvent& key) const {
    const int physical = key.nativeScanCode() != 0 ? -static_cast<int>(key.nativeScanCode()) : VirtualKeyOf(key);
    return armed_.contains(physical);
}

void KeyboardPresses::AwaitClickOf(QObject& watched, const QShortcutEvent& shortcut) {
    auto* button = qobject_cast<QAbstractButton*>(&watched);
    // An ambiguous one only moves the focus; a button whose click is coming already makes no second one.
    if (!button || shortcut.isAmbiguous() || !button->isEnabled() || clicksComing_.contains(button))
        return;
    LoggedClicks::AltKeyClicks(*button, shortcut.key().toString());
    ClickAwaited& awaited = clicksComing_[button];
    awaited.Serial = ++lastClickSerial_;
    awaited.Coming = std::make_unique<ResponderHub::ClickComing>(hub_);
    // The click begins as the button comes up again, before anything that it sets off runs, which may be a window's
    // own loop: the presses that waited for it are that window's then, or are dropped as it opens.
    const auto done = [this, button, serial = awaited.Serial] {
        const auto found = clicksComing_.find(button);
        if (found == clicksComing_.end() || found->second.Serial != serial)
            return;
        for (const QMetaObject::Connection& connection : found->second.Ends)
            disconnect(connection);
        clicksComing_.erase(found);
    };
    awaited.Ends = {connect(button, &QAbstractButton::released, this, done),
                    connect(button, &QObject::destroyed, this, done)};
    QTimer::singleShot(kClickComingMilliseconds, this, done);
    // Logged once, as the key: by the window that logs the click it made (LoggedClicks::ClickOn), or else here, once
    // the window has handled the click.
    const QString what = u"%1 on %2"_qs.arg(shortcut.key().toString(), NameOf(*button));
    QObject* taking = hub_.PressWindow();
    const QWidget* shown = WindowOf(taking ? taking : hub_.Top());
    const QString window =
        shown && shown->window() == button->window() ? shown->objectName() : button->window()->objectName();
    // From the release that begins the click until its handlers have run, the key is in hand: a window that the
    // click opens has it logged as it opens, before what that window logs.
    struct Told {
        std::vector<QMetaObject::Connection> Ends;
        bool Released = false;
        std::unique_ptr<ResponderHub::InHand> InHand;
        void End() {
            for (const QMetaObject::Connection& connection : Ends)
                disconnect(connection);
            InHand.reset();
        }
    };
    const auto told = std::make_shared<Told>();
    told->Ends = {connect(button, &QAbstractButton::released, this,
                          [this, told, what, window] {
                              told->Released = true;
                              if (!told->InHand)
                                  told->InHand = std::make_unique<ResponderHub::InHand>(hub_, what, window);
                          }),
                  connect(button, &QAbstractButton::clicked, this,
                          [what, window, told, since = ResponderHub::OutcomesLogged()] {
                              const bool logged =
                                  (told->InHand && told->InHand->Logged()) || ResponderHub::LoggedSince(since, what);
                              told->End();
                              if (!logged)
                                  ResponderHub::LogOutcome(what, window, PressResult::Acted());
                          }),
                  connect(button, &QObject::destroyed, this, [told] { told->End(); })};
    // A click that has begun may run a window's own loop for as long as the teacher takes.
    QTimer::singleShot(kClickComingMilliseconds, this, [told] {
        if (!told->Released)
            told->End();
    });
}

void KeyboardPresses::LogLabelsShortcut(QObject& watched, const QShortcutEvent& shortcut) const {
    const auto* label = qobject_cast<const QLabel*>(&watched);
    QWidget* top = WindowOf(hub_.Top());
    if (!label || !label->buddy() || !top || label->window() != top->window())
        return;
    const QString what = shortcut.key().toString();
    // Named as the window the teacher sees, as the keys that go their own way are.
    QObject* taking = hub_.PressWindow();
    const QWidget* shown = WindowOf(taking ? taking : hub_.Top());
    const QString window = shown ? shown->objectName() : QString();
    if (shortcut.isAmbiguous() || label->buddy()->focusPolicy() == Qt::NoFocus || !label->buddy()->isEnabled())
        return ResponderHub::LogOutcome(what, window, PressResult::Refused(u"the control it names takes no focus"_qs));
    ResponderHub::LogOutcome(u"%1 moving the focus to %2"_qs.arg(what, NameOf(*label->buddy())), window,
                             PressResult::Acted());
}

bool KeyboardPresses::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A window is on show once the screen shows it, which comes a moment after it is told to show.
    if (type == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        std::erase_if(shownAt_, [watched](const Shown& shown) { return !shown.Window || shown.Window == watched; });
        shownAt_.push_back({static_cast<QWidget*>(watched), hub_.PressTime(), false});
        return false;
    }
    if (type == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed()) {
        for (Shown& shown : shownAt_)
            if (shown.Window && !shown.Exposed && shown.Window->windowHandle() == watched)
                shown = {shown.Window, hub_.PressTime(), true};
        return false;
    }
    // A key that may set off a shortcut comes first as this, stamped by the window system, and passes on up to the
    // control's holders as the toolkit's own; the shortcut has no stamp.
    if (type == QEvent::ShortcutOverride && event->spontaneous())
        shortcutMadeAt_ = static_cast<QKeyEvent*>(event)->timestamp();
    // A button's Alt key, which the toolkit clicks a moment later.
    if (type == QEvent::Shortcut) {
        // Typed while another program stood in place of the program's window, and handed over only now, it was meant
        // for that program, as the teacher's other keys then were.
        if (const QString heldBack = hub_.HeldBackByTheToolkit(shortcutMadeAt_); !heldBack.isEmpty()) {
            // A shortcut of the window's own is named by the window it stands on.
            const QObject* on = watched->isWidgetType() ? watched : watched->parent();
            const QString name =
                on && on->isWidgetType() ? NameOf(static_cast<const QWidget&>(*on)) : watched->objectName();
            WriteDebugLog(u"Dropped Input: %1 on %2, %3"_qs.arg(static_cast<QShortcutEvent*>(event)->key().toString(),
                                                                name, heldBack));
            return true;
        }
        AwaitClickOf(*watched, *static_cast<QShortcutEvent*>(event));
        LogLabelsShortcut(*watched, *static_cast<QShortcutEvent*>(event));
        return false;
    }
    // Only the keyboard's own keys: a key that the program sends a control itself, as a list moved by the teacher's
    // remote, is that press's doing.
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType() || event == delivering_ ||
        !event->spontaneous())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    NoteStamp(*key);
    if (key->isAutoRepeat())
        return false;
    const int code = VirtualKeyOf(*key);
    // A key is known again as it comes up by where it lies on the keyboard, where the system tells it: a key of the
    // number pad may go down as a digit and come up as an arrow, when Num Lock changes in between.
    const int physical = key->nativeScanCode() != 0 ? -static_cast<int>(key->nativeScanCode()) : code;
    if (type == QEvent::KeyRelease) {
        // A key that waits to go its own way comes up after it, or not at all once it was dropped.
        if (const auto waiting = inTurn_.find(physical); waiting != inTurn_.end()) {
            const std::shared_ptr<InTurn> key = waiting->second;
            inTurn_.erase(waiting);
            if (key->Given)
                return false;
            if (!key->Dropped)
                key->Release.reset(static_cast<QKeyEvent*>(event->clone()));
            return true;
        }
        if (const auto space = spacesDown_.find(physical); space != spacesDown_.end()) {
            const SpaceDown down = space->second;
            spacesDown_.erase(space);
            return ReleaseSpace(down, *widget, *key);
        }
        // Decided when the key went down: the press may have moved the focus meanwhile.
        const auto armed = armed_.find(physical);
        if (armed == armed_.end())
            return false;
        const Armed released = armed->second;
        armed_.erase(armed);
        const QWidget* window = WindowOf(released.Window);
        const AnswerPress press{.Port = 0,
                                .Keypad = 0,
                                .Key = released.Key,
                                .Time = hub_.PressTime(),
                                .Source = PressSource::Keyboard,
                                .VirtualKey = released.VirtualKey,
                                .ForPageBeneath = released.Beneath,
                                .TypedKey = released.Typed,
                                .MadeAt = released.MadeAt};
        if (!released.Window || released.Window != hub_.Top() || !window || !window->isVisible()) {
            WriteDebugLog(
                u"Dropped Input: %1, the window that the key went down on has gone"_qs.arg(ResponderHub::Named(press)));
            return false;
        }
        hub_.Deliver(press, released.TypedOn);
        return ClicksButton(*key) && qobject_cast<QAbstractButton*>(widget) != nullptr;
    }
    // The event passes every widget up to the window; judge it where it arrived: at its window's control with the
    // focus, or at the window itself where none has it. The application's own may still name a control of a window
    // beneath, as when a window without one comes up over it.
    const QWidget* focus = widget->window()->focusWidget();
    if (focus ? focus != widget : !widget->isWindow())
        return false;
    armed_.erase(physical);
    inTurn_.erase(physical);
    // A Space whose release never came, as one that went up over another program: it clicked nothing.
    if (const auto space = spacesDown_.find(physical); space != spacesDown_.end()) {
        ResponderHub::LogOutcome(space->second.Named, space->second.Window,
                                 PressResult::Refused(u"the key never came up on %1"_qs.arg(space->second.Control)));
        spacesDown_.erase(space);
    }
    // An Alt or Ctrl key that reaches a window is one that no shortcut took (a button's Alt key is logged by its
    // button); Ctrl's keys are the windows' own commands, never presses.
    const bool withAltOrCtrl = key->modifiers().testAnyFlags(Qt::AltModifier | Qt::ControlModifier);
    QWidget* top = WindowOf(hub_.Top());
    auto* target = dynamic_cast<PressTarget*>(hub_.Top());
    if (!top || !target)
        return false;
    // Typed for what stood before the window on top came, as a second key quick on the heels of one that opened it:
    // it acts on nothing of that window, and its release goes nowhere either. A player's key that the game beneath
    // takes is his all the same, as his answer to what the game showed him. A modifier or a shortcut's key is the
    // toolkit's to read.
    const QString early = withAltOrCtrl || IsModifierKey(*key) ? QString() : PressedBeforeShown(*key, *top->window());
    const auto drop = [&](const QString& why) {
        const AnswerPress press{
            .Port = 0, .Keypad = 0, .Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = code};
        WriteDebugLog(u"Dropped Input: %1, %2"_qs.arg(NameOfKey(press, *key), why));
        auto dropped = std::make_shared<InTurn>();
        dropped->Dropped = true;
        inTurn_[physical] = std::move(dropped);
        return true;
    };
    // The window whose keys these are: the one on top, or one that stands beside it. A popup that a control of the
    // window has opened, as a combo box's list, is the window's, and its keys are the popup's own, never presses.
    const QWidget* popupOwner = PopupOwner(*widget);
    const QWidget* typedAt = popupOwner ? popupOwner->window() : widget->window();
    const PressTarget* owner = nullptr;
    QObject* typedOn = nullptr;
    if (typedAt == top->window()) {
        owner = target;
    } else if (const auto* beside = dynamic_cast<const PressTarget*>(typedAt);
               beside && beside->StandsBeside() == hub_.Top()) {
        owner = beside;
        if (beside->TakesKeysTypedOnIt())
            typedOn = widget->window();
    }
    // A window of the stack that another has just been opened over, as the statistics' menu under a chart: the key is
    // the one on top's, as at a window that the stack shields. While the one on top closes, the hub's top is not yet
    // the window that will stand after it.
    const TopWindows* windows = hub_.Windows();
    if (!owner && WindowStack::IsRunning(*widget->window()) && !(windows && windows->Closing())) {
        ReadCovered(*widget, *key);
        return true;
    }
    if (!owner)
        return false;
    // The key that has just opened the window on top, or turned its page, again sooner than anyone reads what it
    // brought, as a double press, a key that bounced or one held down: it was meant for what stood before. Asked here
    // of a key that goes its own way to the window's controls; the hub asks it of one that the window takes as a
    // press, as it gives it.
    const QString repeat = early.isEmpty() && owner == target && !withAltOrCtrl && !IsModifierKey(*key)
                               ? hub_.RepeatOfTurn(KeyPress(code))
                               : QString();
    const QString tooSoon = early.isEmpty() ? repeat : early;
    if (popupOwner) {
        if (!tooSoon.isEmpty())
            return drop(tooSoon);
        return IsModifierKey(*key) ? false : GiveNatively(*widget, *key, physical, code, false);
    }
    const bool typed = TakesText(widget);
    // Never a press: it goes its own way, to be logged with what became of it. A window that logs the keys it reads
    // logs those typed into its fields, as the set-up's buzzer boxes take any key, but never the command of a Ctrl key
    // at a button, as a message box's Ctrl+C that copies it.
    if (withAltOrCtrl) {
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        return IsModifierKey(*key)
                   ? false
                   : GiveNatively(*widget, *key, physical, code, owner->LogsKeysItReads() && (typed || !ctrl));
    }
    const int wanted = typed ? owner->KeyboardPressesIn(*widget) : owner->KeyboardPresses();
    // A key the window on top does not use, which a player beneath it presses as his own: a team's buzzer key.
    const auto forPlayerBeneath = [&] {
        return !typed && code != 0 && windows && windows->TakesKeyboardKeyBeneath(code);
    };
    if (wanted == 0) {
        // A window that reads the keyboard itself, as a message box does, leaves that player the keys it has no use
        // for, and never sees them.
        if (!owner->LeavesKeyboardKey(code) || !forPlayerBeneath()) {
            if (IsModifierKey(*key))
                return false;
            if (!tooSoon.isEmpty())
                return drop(tooSoon);
            // A window that logs the keys it reads, as a message box logs its letters and digits, the keys of its
            // buttons, with what they pressed: the rest, it may not log at all. Any other window's keys go their way
            // and are logged here.
            const bool logsItsOwn = owner->LogsKeysItReads();
            const bool letterOrDigit = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                                       (code >= VirtualKeys::Pad0 && code <= VirtualKeys::Pad0 + 9);
            if (logsItsOwn && letterOrDigit)
                return false;
            return GiveNatively(*widget, *key, physical, code, logsItsOwn);
        }
        armed_[physical] = {ResponderKey::Unknown, hub_.Top(), code, true, {}, 0, key->timestamp()};
        return true;
    }
    // The key as the window reads it: with Num Lock off, a key of the number pad may stand for its digit.
    int read = code;
    if ((wanted & KeyboardPadDigits) && key->modifiers().testFlag(Qt::KeypadModifier))
        if (const int digit = NumberPadDigitOf(key->key()); digit != 0)
            read = digit;
    std::optional<ResponderKey> pressed =
        TranslateKeyboardKey(read, {.Digits = (wanted & KeyboardDigits) != 0,
                                    .Arrows = (wanted & KeyboardArrows) != 0,
                                    .NumberEntry = (wanted & KeyboardNumberEntry) != 0});
    // The keyboard's "?" is the responders' question key, which opens a game's teacher's menu and closes it as its
    // label says, for every window that takes the keyboard's keys; its key read alone stays the slash.
    if (key->key() == Qt::Key_Question && !typed)
        pressed = ResponderKey::Question;
    const bool escape = (wanted & KeyboardEscapeClears) && key->key() == Qt::Key_Escape;
    if (escape)
        pressed = ResponderKey::Clear;
    else if (wanted == KeyboardEscapeClears)
        pressed.reset();
    // A digit of the number pad that a player beneath answers with is his, as a student's keypad is under a teacher's
    // window: at one keyboard the teacher works the window with the row of digits.
    const bool padDigit = read >= VirtualKeys::Pad0 && read <= VirtualKeys::Pad0 + 9;
    // So is a digit of the row that the window on top has no use for now, as a menu's number that stands for nothing.
    const bool leftBeneath = !padDigit && !typed && code >= '0' && code <= '9' && owner->LeavesKeyboardKey(code);
    if ((padDigit || leftBeneath) && !typed && windows && windows->TakesKeyboardKeyBeneath(read)) {
        armed_[physical] = {ResponderKey::Unknown, hub_.Top(), read, true, {}, 0, key->timestamp()};
        return true;
    }
    const bool forTheWindow = ((wanted & KeyboardEveryKey) && read != 0) || pressed || !forPlayerBeneath();
    if (!early.isEmpty() && forTheWindow && !IsModifierKey(*key))
        return drop(early);
    if ((wanted & KeyboardEveryKey) && read != 0 && !IsModifierKey(*key))
        armed_[physical] = {pressed.value_or(ResponderKey::Unknown), hub_.Top(), read, false, typedOn};
    else if (pressed)
        armed_[physical] = {*pressed, hub_.Top(), KeptCode(escape, code, read, wanted), false, typedOn};
    else if (forPlayerBeneath())
        armed_[physical] = {ResponderKey::Unknown, hub_.Top(), code, true};
    else if (!IsModifierKey(*key))
        return repeat.isEmpty() ? GiveNatively(*widget, *key, physical, code, false) : drop(repeat);
    if (const auto armed = armed_.find(physical); armed != armed_.end()) {
        armed->second.Typed = code;
        armed->second.MadeAt = key->timestamp();
    }
    // A key that the window takes as a press is its press alone: the button with the focus, which Space or Enter would
    // click as well, never sees it, so that the key acts once. Tab and the arrows still move the focus.
    return armed_.contains(physical) && ClicksButton(*key) && qobject_cast<QAbstractButton*>(widget);
}

bool KeyboardPresses::GiveNatively(QWidget& widget, QKeyEvent& key, int physical, int code, bool logsItsOwn) {
    if (!hub_.PressesAhead())
        return DeliverNatively(widget, key, code, TakesText(&widget), logsItsOwn);
    // Behind the presses that wait, a copy of it, to the control that has the focus in its window once they have
    // acted: a Tab after a key that moves the focus steps on from where that key left it.
    const auto waiting = std::make_shared<InTurn>();
    waiting->Press.reset(static_cast<QKeyEvent*>(key.clone()));
    inTurn_[physical] = waiting;
    const QPointer<QWidget> window = widget.window();
    const QPointer<QObject> top = hub_.Top();
    const AnswerPress press{.Port = 0,
                            .Keypad = 0,
                            .Key = ResponderKey::Unknown,
                            .Time = hub_.PressTime(),
                            .Source = PressSource::Keyboard,
                            .VirtualKey = code,
                            .MadeAt = key.timestamp()};
    const QString name = NameOfKey(press, key);
    hub_.GiveInTurn(press, name, [this, waiting, window, top, code, logsItsOwn, name](bool give) {
        if (give && (!window || !window->isVisible() || !top || hub_.Top() != top)) {
            WriteDebugLog(u"Dropped Input: %1, the window that the key was typed on has gone"_qs.arg(name));
            give = false;
        }
        if (!give) {
            waiting->Dropped = true;
            return;
        }
        // An Alt key that waited, as one typed while the black between two pages played, is one that no button's
        // shortcut took then: now it clicks the button it names, as the toolkit would have.
        if (ClickAltKeyOf(*window, *waiting->Press)) {
            waiting->Given = true;
            return;
        }
        QWidget* at = window->focusWidget() ? window->focusWidget() : window.data();
        const QPointer<QWidget> atAlive = at;
        DeliverNatively(*at, *waiting->Press, code, TakesText(at), logsItsOwn);
        waiting->Given = true;
        if (waiting->Release && atAlive)
            QCoreApplication::sendEvent(atAlive, waiting->Release.get());
    });
    return true;
}

void KeyboardPresses::NoteStamp(const QKeyEvent& key) {
    if (key.timestamp() == 0)
        return;
    // The least lag is that of a key read as it came. One far longer than any wait for the event loop is a stamp that
    // has started again (the count wrapped, the display restarted): read from it anew.
    constexpr qint64 kLongestLag = 10'000;
    const qint64 lag = static_cast<qint64>(hub_.PressTime()) - static_cast<qint64>(key.timestamp());
    if (!stampLag_ || lag < *stampLag_ || lag - *stampLag_ > kLongestLag)
        stampLag_ = lag;
}

QString KeyboardPresses::PressedBeforeShown(const QKeyEvent& key, const QWidget& window) const {
    if (key.timestamp() == 0 || !stampLag_)
        return {};
    const auto shown = std::ranges::find_if(shownAt_, [&window](const Shown& at) { return at.Window == &window; });
    if (shown == shownAt_.end())
        return {};
    // The stamps and the clock count in whole milliseconds, each a little late: a key pressed as the window came is
    // its own.
    constexpr qint64 kClockSlack = 10;
    const qint64 pressedAt = static_cast<qint64>(key.timestamp()) + *stampLag_;
    if (pressedAt + kClockSlack >= static_cast<qint64>(shown->At))
        return {};
    return u"it was pressed %1 ms before %2 was on show: it was meant for what stood before"_qs
        .arg(static_cast<qint64>(shown->At) - pressedAt)
        .arg(window.objectName());
}

QString KeyboardPresses::NameOfKey(const AnswerPress& press, const QKeyEvent& key) {
    // As a window that reads its keys itself names them (the board's score editor), so that the key is logged once.
    const QString with = (key.modifiers().testFlag(Qt::ControlModifier) ? u"Ctrl+"_qs : QString()) +
                         (key.modifiers().testFlag(Qt::AltModifier) ? u"Alt+"_qs : QString());
    // The question key by its own name, as its presses are named, not as the slash that it shares a key with.
    if (key.key() == Qt::Key_Question)
        return u"Wand = 0, Key = 0 (%1?)"_qs.arg(with);
    if (press.VirtualKey != 0 && with.isEmpty())
        return ResponderHub::Named(press);
    // A key that has no virtual-key code, as some punctuation, by the toolkit's name for it.
    const QString name = press.VirtualKey != 0 ? VirtualKeyName(press.VirtualKey) : QKeySequence(key.key()).toString();
    return u"Wand = 0, Key = 0 (%1%2)"_qs.arg(with, name);
}

AnswerPress KeyboardPresses::KeyPress(int code) const {
    return {.Port = 0,
            .Keypad = 0,
            .Key = ResponderKey::Unknown,
            .Time = hub_.PressTime(),
            .Source = PressSource::Keyboard,
            .VirtualKey = code,
            .TypedKey = code};
}

bool KeyboardPresses::DeliverNatively(QWidget& widget, QKeyEvent& key, int code, bool typed, bool logsItsOwn) {
    // The focus within the window where the key was typed, which the key may move.
    const QPointer<QWidget> typedIn = widget.window();
    const QPointer<QWidget> focusBefore = typedIn->focusWidget();
    const bool hadFocus = focusBefore != nullptr;
    // Named as the window the teacher sees, as the box that a message box's presses are taken for.
    QObject* taking = hub_.PressWindow();
    const QWidget* shown = WindowOf(taking ? taking : hub_.Top());
    const QString window = shown ? shown->objectName() : QString();
    const QString control = NameOf(widget);
    const QPointer<QWidget> at = &widget;
    const bool inPopup = PopupOwner(widget) != nullptr;
    const Place placeBefore = PlaceOf(&widget);
    // The tabs that the control stands on, which Ctrl+Tab turns.
    const QPointer<QTabWidget> tabs = TurnsTabs(key) ? TabsAround(widget) : nullptr;
    const int tabBefore = tabs ? tabs->currentIndex() : -1;
    // An Alt key with a character that no button's shortcut took types nothing into a field, where the program drops
    // such a stray mnemonic: said so, rather than taken for a change.
    const bool alt = key.modifiers().testFlag(Qt::AltModifier);
    const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    const bool typesCharacter = !key.text().isEmpty() && key.text().front().isPrint();
    // An arrow at a button, which moves the focus to the button's neighbours that way, if any.
    const bool arrowAtButton = qobject_cast<const QAbstractButton*>(&widget) && !ctrl &&
                               (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_Left ||
                                key.key() == Qt::Key_Right);
    // Ctrl with Alt typing a character is AltGr where the system gives it so, as "@": typed as ever.
    if (typed && alt && !ctrl && typesCharacter) {
        ResponderHub::LogOutcome(
            NameOfKey({.Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = code}, key), window,
            PressResult::Refused(u"a key this window does not use"_qs));
        key.setAccepted(true);
        return true;
    }
    // No responder key: named as the keyboard names it, so that the log tells it from a press given to the window.
    const QString named = NameOfKey(
        {.Port = 0, .Keypad = 0, .Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = code},
        key);
    // A Ctrl key is a command of the field's, as Ctrl+A, which types no character: logged by its name.
    const bool fieldsCommand = typed && ctrl && !(alt && typesCharacter);
    // A key that moves through the control, as Home, which a field's window may log as it reads it, as the board's
    // score editor does.
    const bool moving = placeBefore.Known && !AtTheEnd(key, widget).isEmpty();
    // A key typed into a field that is no text of the field's but the window's, as Esc that closes a dialog or Enter
    // that presses its default button: logged as the key, unless the window logs it its own way.
    const bool windowsKey = typed && !alt && !ctrl &&
                            (key.key() == Qt::Key_Escape || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter ||
                             (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35));
    // A character typed into a field that the field would not take, as a letter in a number box, changes nothing.
    const std::optional<FieldState> fieldBefore =
        typed && typesCharacter && !ctrl && !alt && !windowsKey ? FieldStateOf(widget) : std::nullopt;
    const quint64 loggedBefore = ResponderHub::OutcomesLogged();
    bool loggedMeanwhile = false;
    {
        // A key whose handling opens a window, as Enter on a button that asks a question, is logged as that window
        // opens, before what it logs and takes; one whose click its window logs, with what it did, is logged there,
        // and so is a key that a window logs as it reads it in a field of its own. Not one typed into a field, nor one
        // of a window that logs what it makes of its keys itself: their windows log them, as the sign-in logs its
        // Enter before what it opens.
        std::optional<ResponderHub::InHand> inHand;
        if ((!typed || fieldsCommand || moving || windowsKey) && !logsItsOwn)
            inHand.emplace(hub_, u"%1 on %2"_qs.arg(named, control), window, KeyPress(code));
        // Once more, from the start: the control and the widgets around it see the key as they would have, and its
        // acceptance then tells whether any of them had a use for it.
        const QScopedValueRollback<const QEvent*> nested(delivering_, &key);
        key.setAccepted(true);
        QCoreApplication::sendEvent(&widget, &key);
        loggedMeanwhile = inHand && inHand->Logged();
    }
    // A popup that closed on the key, as a combo box's list on Enter, took it, though it may leave it unaccepted.
    const bool popupClosed = inPopup && (!typedIn || !typedIn->isVisible());
    const bool taken = key.isAccepted() || popupClosed;
    const QWidget* focusAfter = typedIn ? typedIn->focusWidget() : nullptr;
    // Whether the control that had the focus went with what the key did, as a page that the key replaced: the focus
    // then stands elsewhere, though the key did not move it.
    const bool controlGone =
        hadFocus && (!focusBefore || !typedIn || focusBefore->window() != typedIn || !focusBefore->isVisible());
    // A key that moves through a control, as Home in a list, that stood at that end of it already did nothing, though
    // the control may have taken it.
    const QString atTheEnd =
        moving && at && at->isVisible() && PlaceOf(at) == placeBefore ? AtTheEnd(key, *at) : QString();
    // A letter or digit typed at a list or a box of choices goes to the next entry that begins with it: where none
    // does, nothing moved, though the control took the key.
    const bool searches = !typed && !ctrl && !alt && key.text().size() == 1 && key.text().front().isLetterOrNumber() &&
                          (qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget));
    const bool foundNone =
        searches && !inPopup && at && at->isVisible() && focusAfter == focusBefore && PlaceOf(at) == placeBefore;
    // Ctrl+Tab that a control took for itself, as a combo box that searches its entries for the tab, turns the tabs
    // that the control stands on, as it does from a control that leaves it to them; with none, it did nothing.
    if (TurnsTabs(key) && !loggedMeanwhile) {
        const bool stayed =
            !controlGone && at && at->isVisible() && focusAfter == focusBefore && PlaceOf(at) == placeBefore;
        if (tabs && tabs->currentIndex() == tabBefore && stayed) {
            const QScopedValueRollback<const QEvent*> nested(delivering_, &key);
            QCoreApplication::sendEvent(tabs, &key);
        }
        if (tabs && tabs->currentIndex() != tabBefore) {
            ResponderHub::LogOutcome(
                u"%1 turning %2 to %3"_qs.arg(named, NameOf(*tabs), tabs->tabText(tabs->currentIndex()).remove(u'&')),
                window, PressResult::Acted());
            key.setAccepted(true);
            return true;
        }
        if (stayed) {
            ResponderHub::LogOutcome(
                named, window,
                PressResult::Refused(!tabs                ? u"the window has no tabs to turn"_qs
                                     : !tabs->isEnabled() ? u"%1 takes no keys now"_qs.arg(NameOf(*tabs))
                                                          : u"%1 did not turn"_qs.arg(NameOf(*tabs))));
            key.setAccepted(true);
            return true;
        }
    }
    // A window that logs the keys it reads told what became of this one, though the focus moved with it, as a buzzer
    // box that refuses the teacher's key puts the cursor where the page wants it: the key has its one outcome.
    const bool windowLogged = logsItsOwn && ResponderHub::OutcomesLogged() != loggedBefore;
    if (loggedMeanwhile) {
        // Logged as the window it opened came, or by the window that took it.
    } else if (focusAfter && focusAfter != focusBefore && !controlGone && !windowLogged) {
        ResponderHub::LogOutcome(u"%1 moving the focus to %2"_qs.arg(named, NameOf(*focusAfter)), window,
                                 PressResult::Acted());
    } else if (taken && logsItsOwn) {
        // A key that the window made something of: its own to log.
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget);
               taken && !logsItsOwn && key.key() == Qt::Key_Space && button && button->isDown()) {
        // Space presses the button down and clicks it as it comes up: logged then, once, with what it did.
        const int physical = key.nativeScanCode() != 0 ? -static_cast<int>(key.nativeScanCode()) : code;
        spacesDown_[physical] = {
            .Button = button, .Control = control, .Named = u"%1 on %2"_qs.arg(named, control), .Window = window};
    } else if (!atTheEnd.isEmpty() && !logsItsOwn) {
        ResponderHub::LogOutcome(named, window, PressResult::Refused(atTheEnd));
    } else if (foundNone && !logsItsOwn) {
        ResponderHub::LogOutcome(
            named, window, PressResult::Refused(u"no other entry of %1 begins with %2"_qs.arg(control, key.text())));
    } else if (arrowAtButton && at && at->isVisible() && !controlGone) {
        // A button takes the arrows to move the focus to its neighbours, and with none that way they did nothing.
        ResponderHub::LogOutcome(named, window,
                                 PressResult::Refused(u"the focus has nowhere to go from %1"_qs.arg(control)));
    } else if (fieldBefore && at && at->isVisible() && FieldStateOf(*at) == fieldBefore && !logsItsOwn &&
               ResponderHub::OutcomesLogged() == loggedBefore) {
        ResponderHub::LogOutcome(named, window, PressResult::Refused(u"%1 would not take it"_qs.arg(control)));
    } else if (taken) {
        // What a field makes of the keys typed into it is its window's to log, as the change it made, and never the
        // keys themselves: the field may be a password's. Those that only move its cursor tell nothing of it.
        if (!typed || fieldsCommand || moving || (windowsKey && ResponderHub::OutcomesLogged() == loggedBefore))
            ResponderHub::LogOutcome(u"%1 on %2"_qs.arg(named, control), window, PressResult::Acted());
    } else {
        ResponderHub::LogOutcome(named, window, PressResult::Refused(u"a key this window does not use"_qs));
    }
    // Delivered already: the toolkit passes it no further.
    key.setAccepted(true);
    return true;
}

bool KeyboardPresses::ReleaseSpace(const SpaceDown& space, QWidget& at, QKeyEvent& key) {
    QAbstractButton* button = space.Button;
    // The button lets go of its press as it loses the focus, and clicks nothing then.
    if (!button || !button->isDown()) {
        ResponderHub::LogOutcome(
            space.Named, space.Window,
            PressResult::Refused(button ? u"the focus left %1 before the key came up"_qs.arg(space.Control)
                                        : u"%1 went before the key came up"_qs.arg(space.Control)));
        return false;
    }
    bool clicked = false;
    const QMetaObject::Connection click =
        connect(button, &QAbstractButton::clicked, this, [&clicked] { clicked = true; });
    bool logged = false;
    {
        // The window that logs the click, and one that the click opens, log it as the key (LoggedClicks::ClickOn).
        const ResponderHub::InHand inHand(hub_, space.Named, space.Window, KeyPress(VirtualKeyOf(key)));
        const QScopedValueRollback<const QEvent*> nested(delivering_, &key);
        QCoreApplication::sendEvent(&at, &key);
        logged = inHand.Logged();
    }
    disconnect(click);
    if (!logged)
        ResponderHub::LogOutcome(
            space.Named, space.Window,
            clicked ? PressResult::Acted() : PressResult::Refused(u"%1 took back its press"_qs.arg(space.Control)));
    key.setAccepted(true);
    return true;
}
