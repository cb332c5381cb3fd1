#include "support/random_user.h"

#include <execinfo.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/widgets/window_stack.h"

/// Stops a run in which no action has begun for a while: it writes the action that was begun last, then the stack of
/// the thread that runs the user, which it stops there.
class StallWatch {
public:
    StallWatch(std::chrono::seconds limit) : limit_(limit), user_(pthread_self()) {
        std::signal(SIGUSR2, &StallWatch::WriteStackAndEnd);
        thread_ = std::thread([this] { Watch(); });
    }
    ~StallWatch() {
        {
            const std::scoped_lock lock(mutex_);
            ended_ = true;
        }
        woken_.notify_one();
        thread_.join();
    }
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    void Began(std::string action) {
        {
            const std::scoped_lock lock(mutex_);
            last_ = std::move(action);
            began_ = true;
        }
        woken_.notify_one();
    }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!ended_) {
            if (woken_.wait_for(lock, limit_, [this] { return ended_ || began_; })) {
                began_ = false;
                continue;
            }
            std::fprintf(stderr, "The random run has begun no action for %lld s; the last one begun: %s\n",
                         static_cast<long long>(limit_.count()), last_.c_str());
            std::fflush(stderr);
            // Where a debugger is at hand, every thread's stack with its lines, as this process lets it look in.
            prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
            const std::string debugger = "command -v gdb >/dev/null && timeout 60 gdb -p " + std::to_string(getpid()) +
                                         " -batch -ex 'thread apply all bt 60' 1>&2 2>/dev/null";
            (void)!std::system(debugger.c_str());
            pthread_kill(user_, SIGUSR2);
            return;
        }
    }

    /// Runs on the stalled thread, so that the stack written is the one it stands in.
    static void WriteStackAndEnd(int) {
        static const char heading[] = "Where the run stands (addr2line -e <test> <offset> names a line):\n";
        (void)!write(STDERR_FILENO, heading, sizeof heading - 1);
        void* frames[128];
        backtrace_symbols_fd(frames, backtrace(frames, 128), STDERR_FILENO);
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    }

    std::chrono::seconds limit_;
    pthread_t user_;
    std::mutex mutex_;
    std::condition_variable woken_;
    std::string last_ = "none";
    bool began_ = false;
    bool ended_ = false;
    std::thread thread_;
};

namespace {

// None of these leads out of the current folder when it is taken for a path.
const char* const kTexts[] = {"",     "0",      "1",   "2",       "5",    "-1",     "107",  "20000", "99999999999",
                              "cell", "A. One", "1/2", "101-110", "<b>x", "</sup>", "%1 |", "VIOLIN"};

constexpr Qt::Key kKeys[] = {Qt::Key_Down, Qt::Key_Down,     Qt::Key_Up,     Qt::Key_Left,   Qt::Key_Right,
                             Qt::Key_Tab,  Qt::Key_Return,   Qt::Key_Space,  Qt::Key_Delete, Qt::Key_Backspace,
                             Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_End,    Qt::Key_F2};

void Trace(const char* verb, const QObject& object, const QString& detail = {}) {
    static const bool tracing = qEnvironmentVariableIsSet("TRACE_ACTIONS");
    if (tracing)
        qInfo().noquote() << verb << object.metaObject()->className() << object.objectName() << detail;
}

/// A tool window that stays beside the main window, such as the activity bar, rather than over the window that owns
/// it, as a game's menu does: it is in front only while it is active.
bool IsCompanion(const QWidget& window) {
    if (window.windowType() != Qt::Tool)
        return false;
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    return !owner || (owner->isEnabled() && !WindowStack::IsCovered(*owner));
}

QWidget* FrontWindow(QWidget* main) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // A window stacked over the others without being modal leaves those beneath it disabled, or shielded from input.
    // A tool window, such as a game's menu, is in front when it is active or stands over the window that owns it; the
    // companions that stay beside the main window are not.
    // A companion left active beneath a box that it asked stays behind the box, which takes the input.
    QWidget* front = main;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        const bool active = window == QApplication::activeWindow();
        const bool companion = type == Qt::Tool && IsCompanion(*window);
        const bool stacked = type == Qt::Window || type == Qt::Dialog || (type == Qt::Tool && (active || !companion));
        const bool frontIsCompanion = front != main && IsCompanion(*front);
        if (window != main && stacked && window->isVisible() && window->isEnabled() &&
            (front == main || (active && (!companion || frontIsCompanion)) || (frontIsCompanion && !companion)))
            front = window;
    }
    return front;
}

QList<QWidget*> ControlsOf(const QWidget& window) {
    QList<QWidget*> controls = window.findChildren<QWidget*>();
    controls.removeIf([&](QWidget* widget) {
        const bool takesInput = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(widget);
        return !takesInput || !widget->isVisible() || !widget->isEnabled() || widget->window() != &window;
    });
    return controls;
}

void CollectCommands(QWidget& menu, QList<QAction*>& commands) {
    for (QAction* action : menu.actions()) {
        if (!action->isEnabled() || !action->isVisible() || action->isSeparator())
            continue;
        if (QMenu* submenu = action->menu()) {
            emit submenu->aboutToShow();
            CollectCommands(*submenu, commands);
        } else {
            commands += action;
        }
    }
}

}  // namespace

RandomUser::RandomUser(std::uint64_t seed, QString sandbox) : random_(seed), sandbox_(std::move(sandbox)) {}

RandomUser::~RandomUser() = default;

int RandomUser::Use(QWidget& window, int actions) {
    QEventLoop loop;
    window_ = &window;
    loop_ = &loop;
    actionsLeft_ = actions;
    leaves_ = 0;
    idle_.invalidate();
    idleFailed_ = false;
    useLevel_ = QThread::currentThread()->loopLevel() + 1;
    watch_ = std::make_unique<StallWatch>(std::chrono::seconds(kStalledSeconds));
    QTimer::singleShot(0, &loop, [this] { Tick(); });
    loop.exec();
    watch_.reset();
    return actions - actionsLeft_;
}

bool RandomUser::Waits(int level) {
    const QString waiting = idleWhile_ && !idleFailed_ ? idleWhile_() : QString();
    if (waiting.isEmpty()) {
        idle_.invalidate();
        return false;
    }
    if (!idle_.isValid()) {
        idle_.start();
        idleLevel_ = level;
    }
    // A window that opened within the wait runs a loop of its own, which the wait goes on beneath only once the user
    // has answered it.
    if (level > idleLevel_)
        return false;
    if (idle_.elapsed() < longestIdle_)
        return true;
    idleFailed_ = true;
    const QWidget* front = FrontWindow(window_.data());
    ADD_FAILURE() << "The program waited " << idle_.elapsed() / 1000 << " s for " << waiting.toStdString()
                  << ", in a loop of its own that takes no input, under "
                  << (front ? front->objectName().toStdString() : "no window") << ": the user acts again";
    return false;
}

void RandomUser::Tick() {
    // Asked for first, because an action that opens a dialog returns only when later actions have closed it.
    QTimer::singleShot(0, loop_, [this] { Tick(); });
    const int level = QThread::currentThread()->loopLevel();
    // The wait is asked after first, so that it is seen at the loop it runs in, before any window opens within it.
    if (Waits(level) || (!busyLoopLevels_.empty() && busyLoopLevels_.back() >= level))
        return;

    QWidget* front = FrontWindow(window_.data());
    const bool finished = actionsLeft_ == 0 || !window_ || !window_->isVisible();
    if (finished && front == window_.data()) {
        // A program of the desktop's in place of the window holds the loops beneath it, the user's own among them.
        if (leaveOtherProgram_)
            leaveOtherProgram_();
        if (busyLoopLevels_.empty())
            loop_->quit();
        return;
    }
    if (finished && ++leaves_ > kMostLeaves) {
        ADD_FAILURE() << "The actions were done, and " << front->metaObject()->className() << ' '
                      << front->objectName().toStdString() << " stood in front after " << kMostLeaves
                      << " tries to leave it and the windows before it: it is hidden";
        leaves_ = 0;
        if (auto* dialog = qobject_cast<QDialog*>(front))
            dialog->reject();
        front->hide();
        return;
    }
    if (watch_)
        watch_->Began(QStringLiteral("%1 %2 at loop level %3, %4 actions left")
                          .arg(QString::fromLatin1(front->metaObject()->className()), front->objectName())
                          .arg(level)
                          .arg(actionsLeft_)
                          .toStdString());
    busyLoopLevels_.push_back(level);
    actionsLeft_ -= finished ? 0 : 1;
    // Done, the user turns from a companion to the main window, as a teacher clicks on the class's screen: closing it
    // would end the game, and its question would be answered at random, however long that takes.
    // Should the window system keep the companion active, the user leaves it after all.
    const bool companion = finished && IsCompanion(*front) && window_ && window_->isVisible();
    if (!companion)
        turnedFrom_ = nullptr;
    if (companion && std::exchange(turnedFrom_, front) != front)
        TurnTo(*window_);
    // A box that stands once the actions are done was most often asked by leaving the window beneath it, which its
    // Esc would cancel: it is worked as any window, its buttons among its controls, so that it is answered.
    else if (finished && !OneIn(3) && front->objectName() != u"frmMsgBox")
        Leave(*front);
    else
        Act(*front);
    busyLoopLevels_.pop_back();
    if (afterEach_)
        afterEach_(busyLoopLevels_.empty() && level == useLevel_);
}

void RandomUser::Act(QWidget& window) {
    if (window.objectName() == u"frmFileDialog")
        return AnswerFileDialog(static_cast<QDialog&>(window));
    if (auto* menu = qobject_cast<QMenu*>(&window))
        return ChooseFromMenu(*menu);
    // Whatever program is chosen there would be run by "Edit Picture".
    if (window.objectName() == u"SetEditImagePath")
        return static_cast<QDialog&>(window).reject();
    for (std::size_t own = 0; own < ownActions_.size(); ++own) {
        const Own& action = ownActions_[own];
        if ((!action.AppliesTo || action.AppliesTo(window)) && OneIn(action.OneIn)) {
            Trace("own action", window, QString::number(own));
            return action.Act(window);
        }
    }

    const QList<QWidget*> controls = ControlsOf(window);
    if (controls.isEmpty() || OneIn(&window == window_.data() ? 150 : 40))
        Leave(window);
    else if (window.findChild<QMenuBar*>() && OneIn(10))
        TriggerCommand(window);
    else if (window.focusWidget() && window.focusWidget()->isEnabled() && OneIn(6))
        PressKey(*window.focusWidget());
    else
        Work(*Pick(controls));
}

void RandomUser::Leave(QWidget& window) {
    Trace("leave", window);
    if (OneIn(2))
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.close();
}

void RandomUser::TurnTo(QWidget& window) {
    Trace("turn to", window);
    window.activateWindow();
}

void RandomUser::AnswerFileDialog(QDialog& dialog) {
    Trace("answer", dialog);
    const QStringList existing = QDir(sandbox_).entryList(QDir::Files);
    // The chooser's main button says what it is for.
    const QString purpose = dialog.findChild<QAbstractButton*>(u"btnOK"_qs)->text();
    QString name;
    if (purpose == u"&Save")
        name = u"file%1"_qs.arg(random_.Integer(1, 3));
    else if (purpose == u"&Open" && !existing.isEmpty())
        name = Pick(existing);
    if (name.isEmpty() || OneIn(4))
        return dialog.reject();
    dialog.findChild<QLineEdit*>(u"txtFileName"_qs)->setText(sandbox_ + u'/' + name);
    dialog.findChild<QAbstractButton*>(u"btnOK"_qs)->click();
}

void RandomUser::ChooseFromMenu(QMenu& menu) {
    if (menu.isEmpty() || OneIn(8))
        return Leave(menu);
    QAction* action = Pick(menu.actions());
    Trace("choose", *action, action->text());
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
}

void RandomUser::TriggerCommand(QWidget& window) {
    QList<QAction*> commands;
    CollectCommands(*window.findChild<QMenuBar*>(), commands);
    if (commands.isEmpty())
        return;
    QAction* command = Pick(commands);
    Trace("trigger", *command, command->text());
    command->trigger();
}

void RandomUser::Work(QWidget& control) {
    Trace("work", control, control.window()->objectName());
    const QPointer<QWidget> alive = &control;
    control.setFocus();
    if (!alive || !control.isVisible() || !control.isEnabled())
        return;

    auto* area = qobject_cast<QAbstractScrollArea*>(&control);
    auto* choices = qobject_cast<QComboBox*>(&control);
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->click();
    } else if (choices && !choices->isEditable()) {
        QTest::keyClick(choices, OneIn(2) ? Qt::Key_Down : Qt::Key_Up);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(&control)) {
        WorkView(*view);
    } else if (control.testAttribute(Qt::WA_InputMethodEnabled) && !OneIn(5)) {
        if (OneIn(2))
            QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
        // A key may close the window, as in a box that takes a single character.
        for (const char* character = Pick(kTexts); *character && alive; ++character)
            QTest::keyClick(&control, *character);
    } else {
        QWidget& surface = area ? *area->viewport() : control;
        ClickAt(surface, PointIn(surface));
    }
}

void RandomUser::WorkView(QAbstractItemView& view) {
    QWidget& surface = *view.viewport();
    QPoint point = PointIn(surface);
    for (int tries = 0; tries < 20 && !view.indexAt(point).isValid(); ++tries)
        point = PointIn(surface);
    ClickAt(surface, point);
}

void RandomUser::PressKey(QWidget& target) {
    const bool isLetter = OneIn(4);
    const auto key = isLetter ? static_cast<Qt::Key>(random_.Integer(Qt::Key_A, Qt::Key_Z)) : Pick(kKeys);
    const Qt::KeyboardModifiers modifiers = isLetter   ? Qt::ControlModifier
                                            : OneIn(6) ? Qt::ShiftModifier
                                                       : Qt::NoModifier;
    Trace("press", target, QKeySequence(modifiers | key).toString());
    QTest::keyClick(&target, key, modifiers);
}

void RandomUser::ClickAt(QWidget& target, QPoint point) {
    const QPointer<QWidget> alive = &target;
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        if (!alive || !target.isVisible())
            return;
        QMouseEvent event(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    };
    const Qt::MouseButton button = OneIn(7) ? Qt::RightButton : Qt::LeftButton;
    const QPoint end = button == Qt::LeftButton && OneIn(8) ? PointIn(target) : point;
    send(QEvent::MouseButtonPress, point, button, button);
    if (end != point) {
        send(QEvent::MouseMove, (point + end) / 2, Qt::NoButton, button);
        send(QEvent::MouseMove, end, Qt::NoButton, button);
    }
    send(QEvent::MouseButtonRelease, end, button, Qt::NoButton);

    if (button == Qt::RightButton && alive && target.isVisible()) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, target.mapToGlobal(point));
        QApplication::sendEvent(&target, &event);
    } else if (end == point && OneIn(4)) {
        send(QEvent::MouseButtonDblClick, point, button, button);
        send(QEvent::MouseButtonRelease, point, button, Qt::NoButton);
    }
}

QPoint RandomUser::PointIn(const QWidget& widget) {
    return {random_.Integer(0, std::max(widget.width() - 1, 0)), random_.Integer(0, std::max(widget.height() - 1, 0))};
}
