#include "support/routing_rules.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "common/debug_log.h"
#include "platform/widgets/transition_cover.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"

namespace {

QWidget* WidgetOf(QObject* object) {
    while (object && !object->isWidgetType())
        object = object->parent();
    return static_cast<QWidget*>(object);
}

QString NameOf(const QObject* object) {
    if (!object)
        return u"(none)"_qs;
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

/// What the class and the teacher can see of the program's windows, as one number: which windows show, where the
/// focus is, and how the window of `target` looks.
size_t Look(QObject* target) {
    size_t seed = 0;
    const auto mix = [&seed](size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            mix(qHash(window));
            mix(qHash(window->isEnabled()));
        }
    }
    mix(qHash(QApplication::focusWidget()));
    QWidget* widget = WidgetOf(target);
    if (!widget)
        return seed;
    QWidget* window = widget->window();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisible())
            continue;
        mix(qHash(child));
        mix(qHash(child->isEnabled()));
        const QRect place = child->geometry();
        mix(qHash(place.x()) ^ qHash(place.y() << 1) ^ qHash(place.width() << 2) ^ qHash(place.height() << 3));
        if (const auto* label = qobject_cast<QLabel*>(child))
            mix(qHash(label->text()));
        else if (const auto* button = qobject_cast<QAbstractButton*>(child))
            mix(qHash(button->text()) ^ qHash(button->isChecked()));
        else if (const auto* field = qobject_cast<QLineEdit*>(child))
            mix(qHash(field->text()));
        else if (const auto* box = qobject_cast<QComboBox*>(child))
            mix(qHash(box->currentIndex()));
        else if (const auto* slider = qobject_cast<QAbstractSlider*>(child))
            mix(qHash(slider->value()));
    }
    // What is painted rather than told by a control, as a board's highlight.
    const QImage picture = window->grab().toImage();
    mix(qHash(QByteArrayView(picture.constBits(), picture.sizeInBytes())));
    return seed;
}

/// Whether the window of `target` is covered by the fade from one page to the next, under which a change does not
/// show until the run's clock moves on.
bool Fading(QObject* target) {
    const QWidget* widget = WidgetOf(target);
    if (!widget)
        return false;
    for (const TransitionCover* cover : widget->window()->findChildren<TransitionCover*>())
        if (cover->isVisible() && cover->IsPlaying())
            return true;
    return false;
}

/// Whether the black between two pages is playing over the window of `target`, hiding the page coming in: no press
/// may be given to it meanwhile. The cover declares no meta-object of its own, so a search by its type would find
/// every widget: each child is asked what it is.
bool UnderTheBlack(QObject* target) {
    const QWidget* widget = WidgetOf(target);
    if (!widget)
        return false;
    for (const QWidget* child : widget->window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (const auto* cover = dynamic_cast<const TransitionCover*>(child);
            cover && cover->isVisible() && cover->IsPlaying())
            return true;
    return false;
}

/// What the window of a press says of a change that kept something on screen, as it says it now.
std::optional<bool> KeptShowing(const QObject* window) {
    const auto* target = dynamic_cast<const PressTarget*>(window);
    return target ? target->KeptShowing() : std::nullopt;
}

/// Everything that the program's windows show, as one number: each visible window's place and picture and where the
/// focus is. A press that changes none of it has changed nothing that a teacher or the class can see.
size_t Scene() {
    size_t seed = 0;
    const auto mix = [&seed](size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        mix(qHash(window));
        mix(qHash(window->isEnabled()));
        // The control that has the window's focus shows it once the window is active, which offscreen it may not be.
        mix(qHash(window->focusWidget()));
        // A page that has come to slide in on the run's clock shows only as the clock goes on.
        for (const QWidget* page : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            mix(qHash(page));
        const QRect place = window->geometry();
        mix(qHash(place.x()) ^ qHash(place.y() << 1) ^ qHash(place.width() << 2) ^ qHash(place.height() << 3));
        const QImage picture = window->grab().toImage();
        mix(qHash(QByteArrayView(picture.constBits(), picture.sizeInBytes())));
    }
    mix(qHash(QApplication::focusWidget()));
    return seed;
}

}  // namespace

RoutingRules::RoutingRules(ResponderHub& hub, const WindowStack& windows, RoutingTally& tally)
    : hub_(hub), windows_(windows), tally_(tally) {
    connect(&hub, &ResponderHub::Giving, this, [this](const AnswerPress& press, QObject* window) {
        // Presses given one after the other, with no step between, leave no time for the effect of the one before: it
        // is not judged.
        unchanged_.reset();
        if (UnderTheBlack(window))
            Note(u"a press was given to %1 while the black between two pages hid it"_qs.arg(NameOf(window)));
        giving_ = window;
        lookBefore_ = Look(window);
        if (press.Keypad == hub_.TeacherKeypad())
            sceneBefore_ = Scene();
    });
    // A window that opened on the press and has closed again, as a menu left without a choice, was its effect.
    connect(&hub, &ResponderHub::TopChanged, this, [this] { sceneBefore_ = 0; });
    connect(&hub, &ResponderHub::Accounted, this,
            [this](const AnswerPress& press, const QString& window, PressOutcome outcome, const QString& reason) {
                const QPointer<QObject> given = std::exchange(giving_, nullptr);
                if (outcome == PressOutcome::Acted)
                    ++acted_;
                if (outcome == PressOutcome::Refused && !given) {
                    ++tally_.Dropped;
                    ++tally_.DropReasons[reason];
                    return;
                }
                ++tally_.Given;
                // Only the teacher's keys: a student's answer may be kept out of sight until the question ends.
                if (outcome == PressOutcome::Acted && given && press.Keypad == hub_.TeacherKeypad() &&
                    sceneBefore_ != 0 && !Fading(given) && Scene() == sceneBefore_)
                    unchanged_ = Unchanged{
                        .Name = u"%1 %2"_qs.arg(window).arg(static_cast<int>(press.Key)),
                        .Window = given,
                        .SceneBefore = sceneBefore_,
                        .KeptAtPress = KeptShowing(given),
                        .At = QTime::currentTime(),
                        .ActedBefore = acted_,
                    };
                if (unchanged_ && qEnvironmentVariableIsSet("TRACE_ROUTING"))
                    WriteDebugLog(u"The press of %1 was said to act and changed nothing yet"_qs.arg(unchanged_->Name));
                if (outcome == PressOutcome::Acted)
                    ++tally_.Acted;
                else if (outcome == PressOutcome::Refused) {
                    ++tally_.Refused;
                    ++tally_.RefuseReasons[window + u": "_qs + reason];
                } else if (outcome == PressOutcome::Held)
                    ++tally_.Held;
                else if (given && Look(given) == lookBefore_)
                    ++tally_.WithoutEffect[window];
                else {
                    ++tally_.Shown;
                    ++tally_.ShownUntold[window];
                }
            });
}

void RoutingRules::LookAgain() {
    // A press judged at the end of a step counts unless its window goes within the steps that follow: a window may
    // close on the press only once the events queued before it have run, and once it has written what it keeps (the
    // results of a test are saved before its screen closes). Counted in steps, not by the clock, so that a loaded
    // machine, which takes as many steps as an idle one but more time for each, gives as long.
    constexpr int kGraceSteps = 200;
    std::optional<size_t> scene;
    const auto sceneNow = [&scene] { return scene ? *scene : *(scene = Scene()); };
    std::vector<Unchanged> waiting;
    for (Unchanged& press : std::exchange(judged_, {})) {
        const QWidget* window = WidgetOf(press.Window);
        if (!window || !window->isVisible())
            continue;
        if (++press.StepsSince < kGraceSteps) {
            waiting.push_back(std::move(press));
            continue;
        }
        ++tally_.ActedUnchanged[press.Name];
        // Named by its time in the program's log on every run, so that one which fails once names its press.
        const QString at = press.At.toString(u"hh:mm:ss.zzz"_qs);
        tally_.ActedUnchangedAt[press.Name] << at;
        WriteDebugLog(u"The press of %1 at %2 was said to act while nothing changed"_qs.arg(press.Name, at));
        if (qEnvironmentVariableIsSet("TRACE_ROUTING"))
            qInfo().noquote() << "acted while nothing changed:" << press.Name << "at" << at;
    }
    judged_ = std::move(waiting);
    // A window that still plays out what a press began shows it only as its clock goes on: the press is judged once
    // the change has run, by whether anything then differs from before it.
    const auto changing = [](const QPointer<QObject>& window) {
        const auto* target = dynamic_cast<const PressTarget*>(window.data());
        return target && target->ChangePending();
    };
    std::vector<Unchanged> stillPending;
    for (Unchanged& press : std::exchange(pending_, {})) {
        if (!press.Window)
            continue;
        if (changing(press.Window)) {
            stillPending.push_back(std::move(press));
        } else if (const std::optional<bool> kept = KeptShowing(press.Window);
                   kept && !press.KeptAtPress && press.ActedBefore == acted_) {
            // What the press kept on screen is judged by whether it still showed when it would have gone, not by a
            // difference from before, which would come just as well from its going.
            if (!*kept) {
                press.StepsSince = 0;
                judged_.push_back(std::move(press));
            }
        } else if (press.ActedBefore == acted_ && sceneNow() == press.SceneBefore) {
            // Judged only while no press has acted since: a later one may have undone what this one began, as an
            // arrow back up to the face that this one's slide was leaving.
            press.StepsSince = 0;
            judged_.push_back(std::move(press));
        }
    }
    pending_ = std::move(stillPending);
    if (std::optional<Unchanged> press = std::exchange(unchanged_, std::nullopt);
        press && press->Window && !Fading(press->Window) && sceneNow() == press->SceneBefore) {
        if (changing(press->Window)) {
            pending_.push_back(std::move(*press));
            return;
        }
        judged_.push_back(std::move(*press));
    }
}

void RoutingRules::Check(bool outermost) {
    LookAgain();
    for (const QString& rule : hub_.BrokenRules()) {
        // A hold belongs to a wait of its own, which may be running in a loop beneath this step.
        if (outermost || !rule.startsWith(u"a hold"_qs)) {
            Note(rule);
            if (qEnvironmentVariableIsSet("TRACE_ROUTING"))
                qInfo().noquote() << rule << "stack top" << NameOf(windows_.Top()) << "hub top" << NameOf(hub_.Top())
                                  << "modal" << NameOf(QApplication::activeModalWidget());
        }
    }
    // Every window the program shows stands on its stack, where the teacher's remote works it: one modal to the
    // program beside the stack takes no press, and the presses wait until it has gone.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && !WindowStack::IsRunning(*modal))
        Note(u"%1 is modal to the program, beside the window stack"_qs.arg(NameOf(modal)));
    QWidget* stacked = windows_.Top();
    if (stacked && stacked->isVisible()) {
        QObject* expected = &WindowStack::AnsweringFor(*stacked);
        if (hub_.Top() != expected)
            Note(u"the window stack has %1 on top, the hub %2"_qs.arg(NameOf(expected), NameOf(hub_.Top())));
        // A window opened from the one on the stack stands above it on the stack, or is modal.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = window->windowType();
            if (window == stacked || !window->isVisible() || window->isModal() || WindowStack::IsRunning(*window) ||
                (type != Qt::Window && type != Qt::Dialog))
                continue;
            for (QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
                if (owner->window() == stacked) {
                    Note(u"%1 was opened from %2 beside the window stack"_qs.arg(NameOf(window), NameOf(stacked)));
                    break;
                }
            }
        }
    }
}

std::string RoutingTally::Counts() const {
    int without = 0;
    for (const auto& [window, count] : WithoutEffect)
        without += count;
    std::string text = "presses given " + std::to_string(Given) + " (acted " + std::to_string(Acted) +
                       ", refused with a reason " + std::to_string(Refused) + ", held by the window for later " +
                       std::to_string(Held) + ", with an effect that showed " + std::to_string(Shown) +
                       ", without effect or reason " + std::to_string(without) +
                       "), dropped by the hub with a reason " + std::to_string(Dropped);
    if (ThroughDevices > 0)
        text += ", through the class's devices " + std::to_string(ThroughDevices);
    if (!DropReasons.empty()) {
        text += "\nDropped by the hub, by reason: ";
        for (const auto& [reason, count] : DropReasons)
            text += reason.toStdString() + ' ' + std::to_string(count) + ", ";
    }
    if (!RefuseReasons.empty()) {
        text += "\nRefused by the windows, by window and reason: ";
        for (const auto& [reason, count] : RefuseReasons)
            text += reason.toStdString() + ' ' + std::to_string(count) + ", ";
    }
    if (!ShownUntold.empty()) {
        text += "\nWith an effect that showed but untold, by window: ";
        for (const auto& [window, count] : ShownUntold)
            text += window.toStdString() + ' ' + std::to_string(count) + ", ";
    }
    if (!ActedUnchanged.empty()) {
        text += "\nActed on the teacher's key while nothing changed, by window and key: ";
        for (const auto& [window, count] : ActedUnchanged)
            text += window.toStdString() + ' ' + std::to_string(count) + ", ";
    }
    if (!WithoutEffect.empty()) {
        text += "\nWithout effect or reason, by window: ";
        for (const auto& [window, count] : WithoutEffect)
            text += window.toStdString() + ' ' + std::to_string(count) + ", ";
    }
    return text;
}

std::string RoutingTally::BrokenText() const {
    std::string text;
    for (const auto& [rule, count] : Broken)
        text += rule.toStdString() + " (" + std::to_string(count) + " times)\n";
    return text;
}
