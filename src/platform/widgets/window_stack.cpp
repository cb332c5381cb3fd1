#include "platform/widgets/window_stack.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

/// What the stacks know of the program's windows, kept here by the window rather than on it: which a stack waits for
/// and which stand covered (counted, as a window may be run or covered again inside its own run), which are the
/// companions, what answers for which, and what a window stands over where that is not its parent. A window's entries
/// go with it.
struct WindowsKnown {
    std::map<const QWidget*, int> Running;
    std::map<const QWidget*, int> Covered;
    std::set<const QWidget*> Companions;
    std::map<const QWidget*, QPointer<QObject>> Answering;
    std::map<const QWidget*, QPointer<QWidget>> StandsOver;
    std::map<const QWidget*, QPointer<QWidget>> Beside;

    /// Forgets every entry of `window` once it is destroyed; asked again for the same window, it does nothing more.
    void ForgetWhenGone(const QWidget& window) {
        if (!watched.insert(&window).second)
            return;
        QObject::connect(&window, &QObject::destroyed, [this, key = &window] {
            Running.erase(key);
            Covered.erase(key);
            Companions.erase(key);
            Answering.erase(key);
            StandsOver.erase(key);
            Beside.erase(key);
            watched.erase(key);
        });
    }

    static void Count(std::map<const QWidget*, int>& counts, const QWidget* window, int step) {
        if ((counts[window] += step) <= 0)
            counts.erase(window);
    }

private:
    std::set<const QWidget*> watched;
};

WindowsKnown& Known() {
    static WindowsKnown known;
    return known;
}

/// The window that heads `window`'s family for the class: the one it stands beside, else the window that owns it, and
/// so on up, as the poll's bar heads its question and the charts that it owns. A window of no family heads its own.
QWidget* HeadOf(QWidget& window) {
    QWidget* head = &window;
    // A family is a few windows deep; the bound keeps a loop of owners from hanging the program.
    for (int depth = 0; depth < 16; ++depth) {
        const auto beside = Known().Beside.find(head);
        QWidget* up = beside != Known().Beside.end() && beside->second ? beside->second.data()
                      : head->parentWidget()                           ? head->parentWidget()->window()
                                                                       : nullptr;
        if (!up || up == head)
            break;
        head = up;
    }
    return head;
}

/// Set for the run of the program; read by the dialogs of shared windows.
DialogRun programDialogRun;
/// Likewise, read by the shared windows' long work.
WorkRun programWorkRun;

/// The program's reader of the keys typed at a window that a stack covers.
struct CoveredKeys {
    QPointer<QObject> Reader;
    WindowStack::KeyRead Read;
};
CoveredKeys coveredKeys;

}  // namespace

/// Waits for one window. While another covers it, being hidden does not end the wait.
class WindowStack::Frame : public QObject {
public:
    /// A frame that `held` stands for work in the caller's loop, and waits for nothing.
    explicit Frame(QWidget& window, bool held = false)
        : window_(&window),
          key_(&window),
          over_(StandsOver(window)),
          loopLevel_(QThread::currentThread()->loopLevel() + (held ? 0 : 1)),
          held_(held) {
        Known().ForgetWhenGone(window);
        WindowsKnown::Count(Known().Running, key_, 1);
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, &loop_, &QEventLoop::quit);
    }

    ~Frame() override {
        if (window_)
            WindowsKnown::Count(Known().Running, key_, -1);
    }

    [[nodiscard]] QWidget* Window() const { return window_; }
    /// What the window was shown over, as it stood when the frame began; null once that has gone.
    [[nodiscard]] QWidget* Over() const { return over_; }
    [[nodiscard]] bool Held() const { return held_; }
    /// The loop of its wait, one deeper than the one that opened it.
    [[nodiscard]] int LoopLevel() const { return loopLevel_; }

    void Wait() {
        if (window_ && window_->isVisible())
            loop_.exec();
    }

    void Cover(Beneath how) {
        if (!window_ || !window_->isVisible())
            return;
        if (how == Beneath::Hide) {
            hiddenByStack_ = true;
            window_->hide();
        } else {
            disabledByStack_ = true;
            window_->setEnabled(false);
        }
    }

    /// Tells `told` once, as soon as the window stands on the screen with the keyboard; at once where it does.
    /// Forgotten when it is asked again.
    void TellWhenOnShow(std::function<void(QWidget&)> told) {
        onShow_ = std::move(told);
        if (QWindow* handle = window_ ? window_->windowHandle() : nullptr; handle && handle != watchedHandle_) {
            handle->installEventFilter(this);
            watchedHandle_ = handle;
        }
        TellIfOnShow();
    }

    void Uncover() {
        if (window_ && std::exchange(disabledByStack_, false))
            window_->setEnabled(true);
        if (window_ && std::exchange(hiddenByStack_, false))
            window_->show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A spontaneous hide is the window being minimised.
        if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous() && !hiddenByStack_)
            loop_.quit();
        // The toolkit sets what these tell before it sends them.
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Expose)
            TellIfOnShow();
        return false;
    }

private:
    void TellIfOnShow() {
        if (!onShow_ || !window_ || !window_->isVisible() || !window_->isActiveWindow())
            return;
        if (const QWindow* handle = window_->windowHandle(); !handle || !handle->isExposed())
            return;
        std::exchange(onShow_, {})(*window_);
    }

    /// What was set for the window to stand over, else the widget it was opened over.
    static QWidget* StandsOver(const QWidget& window) {
        const auto set = Known().StandsOver.find(&window);
        return set != Known().StandsOver.end() && set->second ? set->second.data() : window.parentWidget();
    }

    QPointer<QWidget> window_;
    const QWidget* const key_;
    const QPointer<QWidget> over_;
    const int loopLevel_;
    const bool held_;
    QEventLoop loop_;
    std::function<void(QWidget&)> onShow_;
    QPointer<QWindow> watchedHandle_;
    bool hiddenByStack_ = false;
    bool disabledByStack_ = false;
};

/// Swallows the clicks and keys aimed at a window while another of `stack` stands over it, and tells the stack of each
/// click (Hooks::ClickKeptOff). With `readKeys`, under the stack's windows rather than under work that it holds, the
/// keys typed go to the program's reader of the keyboard (ReadCoveredKeys) instead.
class WindowStack::InputShield : public QObject {
public:
    InputShield(QWidget& window, const WindowStack& stack, bool readKeys)
        : window_(&window), stack_(stack), readKeys_(readKeys) {
        Known().ForgetWhenGone(window);
        WindowsKnown::Count(Known().Covered, &window, 1);
        qApp->installEventFilter(this);
    }

    ~InputShield() override {
        if (window_)
            WindowsKnown::Count(Known().Covered, window_.data(), -1);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride: break;
            default: return false;
        }
        auto* widget = qobject_cast<QWidget*>(target);
        if (!widget || !window_ || widget->window() != window_)
            return false;
        // A click, which the toolkit gives as a press, or as a double click for the second of two: told once, at the
        // control it would have reached.
        const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (click && event->spontaneous() && stack_.hooks_.ClickKeptOff)
            if (QWidget* over = stack_.Top())
                stack_.hooks_.ClickKeptOff(*widget, *over);
        // Typed here as the window manager hands the keyboard on, to the window on top or back from one that closes:
        // a key that the teacher means for what he sees, which is read for it rather than lost. No shortcut of this
        // window may take it meanwhile, so that it comes to be read.
        if (readKeys_ && event->spontaneous() && coveredKeys.Reader) {
            if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
                coveredKeys.Read(*target, *event);
            else if (event->type() == QEvent::ShortcutOverride)
                event->accept();
        }
        return true;
    }

private:
    QPointer<QWidget> window_;
    const WindowStack& stack_;
    const bool readKeys_;
};

/// Watches the windows that a window modal to the program holds off, greyed, and the stack's window that it greys
/// beneath it, for the teacher's clicks, which they take no more than his keys. Each click is told to the stack
/// (Hooks::ClickKeptOff) where no shield tells it already. And as the window manager gives the clicked window the
/// keyboard, the stack's window on top has it back: the teacher's Escape or typing would go nowhere until he clicked
/// that window again. An activation that no click of his made is left as it is: the window manager's, say, before it
/// closes that window on his command.
class WindowStack::HeldOffWatch : public QObject {
public:
    /// Made after the shields of the same run, so that it sees a click before they swallow it.
    HeldOffWatch(const WindowStack& stack, const std::vector<QPointer<QWidget>>& heldOff)
        : stack_(stack), heldOff_(heldOff) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!click && type != QEvent::MouseButtonRelease && type != QEvent::WindowActivate)
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        QWidget* window = widget ? widget->window() : nullptr;
        if (!window || !Holds(*window))
            return false;
        if (type == QEvent::WindowActivate) {
            if (widget == window && clicked_ == window && sinceClick_.isValid() &&
                sinceClick_.elapsed() < kClickActivationMilliseconds)
                GiveBackTheKeyboardLater(*window);
            return false;
        }
        // A window shielded as well tells of the click itself, and swallows it.
        const bool shielded = IsCovered(*window);
        if (click && event->spontaneous()) {
            if (!shielded && stack_.hooks_.ClickKeptOff)
                if (QWidget* over = stack_.Top())
                    stack_.hooks_.ClickKeptOff(*widget, *over);
            clicked_ = window;
            sinceClick_.start();
            // The window manager may have handed the keyboard on before the click came through.
            if (window->isActiveWindow())
                GiveBackTheKeyboardLater(*window);
        }
        // The greyed window would take the click no more than its controls do; swallowed, it is not passed up from
        // control to control, and told once.
        return !shielded;
    }

private:
    /// How long after a click the window manager's activation of the clicked window is the click's: it hands the
    /// keyboard on as the button goes down, a moment before or after the program sees the click.
    static constexpr qint64 kClickActivationMilliseconds = 2000;

    /// Whether `window` is one of those held off, and still greyed.
    [[nodiscard]] bool Holds(const QWidget& window) const {
        return !window.isEnabled() &&
               std::ranges::any_of(heldOff_, [&window](const QPointer<QWidget>& held) { return held == &window; });
    }

    /// Once the activation has settled, to whatever is on top by then.
    void GiveBackTheKeyboardLater(QWidget& clicked) {
        clicked_ = nullptr;
        QTimer::singleShot(0, this, [this, held = QPointer<QWidget>(&clicked)] {
            QWidget* top = stack_.Top();
            if (held && !held->isEnabled() && held->isActiveWindow() && top && top != held && top->isVisible())
                top->activateWindow();
        });
    }

    const WindowStack& stack_;
    const std::vector<QPointer<QWidget>> heldOff_;
    QPointer<QWidget> clicked_;
    QElapsedTimer sinceClick_;
};

void WindowStack::Run(QWidget& window, Beneath beneath) {
    const auto bringToTop = [this](Frame& frame) {
        QWidget* top = frame.Window();
        if (!top || !top->isVisible())
            return;
        top->activateWindow();
        if (hooks_.CameToTop)
            hooks_.CameToTop(*top, AnsweringFor(*top));
        if (hooks_.OnShowWithTheKeyboard)
            frame.TellWhenOnShow([this](QWidget& shown) {
                if (hooks_.OnShowWithTheKeyboard)
                    hooks_.OnShowWithTheKeyboard(shown);
            });
    };

    // Covering the window beneath disables a dialog that it owns for a moment, which takes the keyboard from its
    // field: the field has it again once the dialog shows.
    const QPointer<QWidget> focus = window.focusWidget();
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    Frame frame(window);
    Frame* below = frames_.empty() ? nullptr : frames_.back();
    // The first window stands over the one that owns it, which no stack runs. That one takes no clicks or keys
    // meanwhile, or its buttons would open further windows from beneath, or close the window that the stack's loop
    // still runs in; it is not disabled, so that a game's page keeps its look in front of the class. It is shielded
    // for a window that hides what is beneath it too: hiding the owner would hide its own windows with it.
    QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    // The owner may go while the window runs, as with the program's window at its end.
    const QPointer<QWidget> ownerAlive(owner);
    // So are the windows of its family, whichever of them the window stands over: the one that heads it, as a game's
    // page or bar, the windows it owns and those beside it for the class, as a question's window or a chart beside a
    // bar, keeping their look. A click there would put the question away beneath the teacher's menu, and the bar's
    // own buttons would act beneath a window opened from the question's window or the question results.
    std::vector<std::unique_ptr<InputShield>> shields;
    const bool ownerShielded = !below && owner && owner != &window && !IsCovered(*owner);
    if (ownerShielded) {
        shields.push_back(std::make_unique<InputShield>(*owner, *this, true));
        QWidget* head = HeadOf(*owner);
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &window && other != owner && HeadOf(*other) == head && other->isVisible() &&
                !Known().Companions.contains(other) && !IsRunning(*other) && !IsCovered(*other))
                shields.push_back(std::make_unique<InputShield>(*other, *this, true));
        }
    }
    // A window modal to the program: the others wait, greyed, as under the toolkit's modality; but a window whose page
    // it stands over, as a box over a game's page, is only shielded and keeps its look, as under any other window.
    const bool modal = window.windowModality() == Qt::ApplicationModal;
    const QWidget* over = frame.Over();
    const QWidget* keepsItsLook = ownerShielded && over && over != owner && over->window() == owner ? owner : nullptr;
    const QPointer<QWidget> alive(&window);
    std::vector<QPointer<QWidget>> heldOff;
    if (modal) {
        window.setWindowModality(Qt::NonModal);
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &window && other != keepsItsLook && !Known().Companions.contains(other) &&
                other->isVisible() && other->isEnabled()) {
                other->setEnabled(false);
                heldOff.emplace_back(other);
            }
        }
    }
    // The window beneath, greyed too when this one does not hide it, is watched with those held off.
    std::vector<QPointer<QWidget>> greyed = heldOff;
    if (below && beneath == Beneath::Disable && below->Window() && below->Window()->isVisible() &&
        std::ranges::none_of(greyed, [below](const QPointer<QWidget>& held) { return held == below->Window(); }))
        greyed.emplace_back(below->Window());
    std::optional<HeldOffWatch> heldOffWatch;
    if (!greyed.empty())
        heldOffWatch.emplace(*this, greyed);
    frames_.push_back(&frame);
    const auto restore = qScopeGuard([&] {
        frames_.pop_back();
        heldOffWatch.reset();
        shields.clear();
        for (const QPointer<QWidget>& other : heldOff)
            if (other)
                other->setEnabled(true);
        if (modal && alive)
            window.setWindowModality(Qt::ApplicationModal);
        if (below) {
            below->Uncover();
            bringToTop(*below);
        } else {
            GiveBackTheKeyboard(alive, ownerAlive && ownerAlive->isVisible() ? ownerAlive.data() : activeBefore.data());
        }
        TellWatchers();
    });

    if (below)
        below->Cover(beneath);
    // Disabling the window beneath also disables a dialog that it owns, unless that is enabled in its own right.
    window.setEnabled(true);
    if (focus && focus->window() == &window)
        focus->setFocus(Qt::OtherFocusReason);
    window.show();
    // Held off with its owner for a moment, the window lost the field its keys were to go to: it has them again once
    // it shows.
    if (modal && focus && focus->window() == &window)
        QTimer::singleShot(0, focus, [focus] {
            if (focus && focus->isEnabled() && focus->isVisible())
                focus->setFocus(Qt::OtherFocusReason);
        });
    if (hooks_.Opened)
        hooks_.Opened(window);
    bringToTop(frame);
    TellWatchers();
    frame.Wait();
}

// A window manager gives the keyboard back to the window beneath one that closes; on a desktop without one it would go
// nowhere, or to whatever stands under the mouse, as the on-screen remote that the teacher has just clicked, and his
// keys would be lost. It is given back only where the closed window had it, so that no other program loses it.
void WindowStack::GiveBackTheKeyboard(const QWidget* closed, QWidget* back) {
    const QWidget* active = QApplication::activeWindow();
    if (back && back->isVisible() && (!active || active == closed))
        back->activateWindow();
}

void WindowStack::Hold(QWidget& window, const std::function<void()>& work) {
    Frame frame(window, true);
    Frame* below = frames_.empty() ? nullptr : frames_.back();
    // As the toolkit's modality would, the others take no input, but keep their look: a job done in a moment must
    // not grey the screen for it. The companions stay usable, and what they send waits for the work.
    std::vector<std::unique_ptr<InputShield>> shields;
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && !Known().Companions.contains(other) && !IsCovered(*other))
            shields.push_back(std::make_unique<InputShield>(*other, *this, false));
    const QPointer<QWidget> alive(&window);
    const bool modal = window.windowModality() == Qt::ApplicationModal;
    if (modal)
        window.setWindowModality(Qt::NonModal);
    frames_.push_back(&frame);
    const auto restore = qScopeGuard([&] {
        frames_.pop_back();
        shields.clear();
        if (modal && alive)
            window.setWindowModality(Qt::ApplicationModal);
        if (QWidget* top = below ? below->Window() : nullptr; top && top->isVisible() && hooks_.CameToTop)
            hooks_.CameToTop(*top, AnsweringFor(*top));
        TellWatchers();
    });
    TellWatchers();
    work();
}

void WindowStack::Watch(QObject& context, std::function<void()> changed) {
    watchers_.push_back({.Context = &context, .Changed = std::move(changed)});
}

void WindowStack::TellWatchers() {
    std::erase_if(watchers_, [](const Watcher& watcher) { return !watcher.Context; });
    // A watcher may open a window, or watch anew, while it is told: each is told from a copy.
    const std::vector<Watcher> told = watchers_;
    for (const Watcher& watcher : told)
        if (watcher.Context)
            watcher.Changed();
}

bool WindowStack::Holding() const {
    return !frames_.empty() && frames_.back()->Held();
}

QWidget* WindowStack::Top() const {
    return frames_.empty() ? nullptr : frames_.back()->Window();
}

bool WindowStack::TopClosing() const {
    if (frames_.empty() || frames_.back()->Held())
        return false;
    const QWidget* top = frames_.back()->Window();
    return !top || !top->isVisible();
}

void WindowStack::ReadCoveredKeys(QObject& reader, KeyRead read) {
    coveredKeys = {.Reader = &reader, .Read = std::move(read)};
}

int WindowStack::TopLoopLevel() const {
    return frames_.empty() ? 0 : frames_.back()->LoopLevel();
}

QWidget* WindowStack::CoveredPage() const {
    return frames_.empty() ? nullptr : frames_.front()->Over();
}

void WindowStack::SetBeside(QWidget& window, QWidget& owner) {
    Known().ForgetWhenGone(window);
    Known().Beside[&window] = &owner;
}

void WindowStack::SetStandsOver(QWidget& window, QWidget* over) {
    if (!over) {
        Known().StandsOver.erase(&window);
        return;
    }
    Known().ForgetWhenGone(window);
    Known().StandsOver[&window] = over;
}

bool WindowStack::IsRunning(const QWidget& window) {
    return Known().Running.contains(&window);
}

bool WindowStack::IsCovered(const QWidget& window) {
    return Known().Covered.contains(&window);
}

void WindowStack::SetCompanion(QWidget& window) {
    Known().ForgetWhenGone(window);
    Known().Companions.insert(&window);
}

void WindowStack::SetAnswering(QWidget& window, QObject* answering) {
    if (!answering) {
        Known().Answering.erase(&window);
        return;
    }
    Known().ForgetWhenGone(window);
    Known().Answering[&window] = answering;
}

QObject& WindowStack::AnsweringFor(QWidget& window) {
    const auto found = Known().Answering.find(&window);
    QObject* answering = found == Known().Answering.end() ? nullptr : found->second.data();
    return answering ? *answering : window;
}

int RunDialog(QDialog& dialog, const DialogRun& run) {
    if (!run)
        return dialog.exec();
    // As exec() does: a dialog run again does not keep the last result when it is merely hidden.
    dialog.setResult(QDialog::Rejected);
    // The dialog may go with its owner while it runs, as a file chooser over a window that closes: it was not
    // answered then, and nothing of it is read.
    const QPointer<QDialog> alive(&dialog);
    run(dialog);
    return alive ? alive->result() : QDialog::Rejected;
}

void SetProgramDialogRun(DialogRun run) {
    programDialogRun = std::move(run);
}

int RunProgramDialog(QDialog& dialog) {
    return RunDialog(dialog, QApplication::activeModalWidget() ? DialogRun{} : programDialogRun);
}

void SetProgramWorkRun(WorkRun run) {
    programWorkRun = std::move(run);
}

void RunProgramWork(QWidget& window, const std::function<void()>& work) {
    if (programWorkRun && !QApplication::activeModalWidget())
        programWorkRun(window, work);
    else
        work();
}
