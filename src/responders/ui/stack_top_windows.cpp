#include "responders/ui/stack_top_windows.h"

#include <QThread>
#include <QWidget>

#include "common/debug_log.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/message_box_presses.h"

StackTopWindows::StackTopWindows(ResponderHub& hub, WindowStack& stack, QObject* base)
    : hub_(&hub), stack_(stack), base_(base), baseLevel_(std::max(1, QThread::currentThread()->loopLevel())) {
    stack.SetHooks({.Opened =
                        [this](QWidget& window) {
                            if (hub_)
                                TellOpened(*hub_, window);
                        },
                    .CameToTop =
                        [this](QWidget& window, QObject&) {
                            if (hub_)
                                TellCameToTop(*hub_, &window);
                        },
                    .OnShowWithTheKeyboard = LogOnShow,
                    .ClickKeptOff = LogClickKeptOff});
    hub.UseWindows(this);
    if (base)
        TellCameToTop(hub, base);
}

void StackTopWindows::LogOnShow(QWidget& window) {
    // Named as the window system knows it too, so that one who watches the screen tells this window from another of
    // the same title.
    WriteDebugLog(u"On show with the keyboard: %1 \"%2\" (window %3)"_qs.arg(window.objectName(), window.windowTitle())
                      .arg(window.winId()));
}

void StackTopWindows::LogClickKeptOff(QWidget& clicked, QWidget& over) {
    // Named by the nearest control that has a name, as a button's label is its button's.
    const QWidget* control = &clicked;
    while (control->objectName().isEmpty() && !control->isWindow() && control->parentWidget())
        control = control->parentWidget();
    const QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                         : control->objectName();
    ResponderHub::LogOutcome(u"a click on "_qs + name, clicked.window()->objectName(),
                             PressResult::Refused(u"%1 stands over it"_qs.arg(over.objectName())));
}

StackTopWindows::~StackTopWindows() {
    stack_.SetHooks({});
    if (hub_ && hub_->Windows() == this)
        hub_->UseWindows(nullptr);
}

QObject* StackTopWindows::Stacked() const {
    // A window that has left the stack is hidden or gone; until the one beneath comes to top again, and once the stack
    // is empty, the presses go back to the program's own window.
    // A minimised window still counts as visible, but the class does not see it.
    QWidget* top = stack_.Top();
    if (!top || !top->isVisible() || top->isMinimized() || top == base_)
        return nullptr;
    return &WindowStack::AnsweringFor(*top);
}

int StackTopWindows::StackedLoopLevel() const {
    return stack_.TopLoopLevel();
}

bool StackTopWindows::Covered(const QObject& target) const {
    // The target may be an object in a window, as a message box's presses are.
    const QObject* window = &target;
    while (window && !window->isWidgetType())
        window = window->parent();
    return window && WindowStack::IsCovered(*static_cast<const QWidget*>(window));
}

bool StackTopWindows::HeldOff() const {
    return stack_.Holding();
}

bool StackTopWindows::Closing() const {
    return stack_.TopClosing() && stack_.Top() != base_;
}

std::pair<StudentPressesBeneath*, QObject*> StackTopWindows::GameBeneath() const {
    const auto gameOf = [](QObject* beneath) -> std::pair<StudentPressesBeneath*, QObject*> {
        for (int depth = 0; beneath && depth < 8; ++depth) {
            if (auto* students = dynamic_cast<StudentPressesBeneath*>(beneath))
                return {students, beneath};
            // Over the program's window, the page it shows.
            const auto* passes = dynamic_cast<const PressTarget*>(beneath);
            beneath = passes ? passes->PassesPressesTo() : nullptr;
        }
        return {nullptr, nullptr};
    };
    // The page that the stack says its windows stand over; a window opened over none of the program's stands over the
    // screen that plays in the program's place, or else over the program's own window.
    QObject* const page = stack_.CoveredPage();
    QObject* const standIn = standIn_ && standIn_->isWidgetType() && static_cast<QWidget*>(standIn_.data())->isVisible()
                                 ? standIn_.data()
                                 : nullptr;
    if (!page)
        return gameOf(standIn ? standIn : base_.data());
    // So does one opened over a window that plays no game, as the page behind that screen or a window beside it.
    const auto found = gameOf(page);
    return found.first || !standIn ? found : gameOf(standIn);
}

std::optional<PressResult> StackTopWindows::GiveBeneath(const AnswerPress& press) const {
    const auto [students, page] = GameBeneath();
    if (!students)
        return std::nullopt;
    // A press that the game beneath only holds is logged held, as the game holds it; the game tells what became of it
    // once it decides, and that is its one outcome.
    return PressResult::PassedOn(students->TakeStudentPress(press), page->objectName());
}

bool StackTopWindows::TakesKeyboardKeyBeneath(int virtualKey) const {
    const auto students = GameBeneath().first;
    return stack_.Top() && students && students->TakesKeyboardKey(virtualKey);
}
