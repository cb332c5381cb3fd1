/*
 * Keeps exceptions from commands and event handlers out of Qt's event loop and hands them to one
 * replaceable reporter. RunCommand guards a single command, while DispatchGuarded guards the
 * delivery of an event and so also catches what a handler throws outside RunCommand.
 */
#include "platform/widgets/commands.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <exception>
#include <stdexcept>

#include "platform/system/failure.h"
#include "platform/widgets/theme.h"

namespace {

// Called without a test for emptiness, so a replacement must be a callable function.
std::function<void(const std::exception&)> failureReporter = [](const std::exception& error) {
    qWarning().noquote() << MessageOf(error);
};

}  // namespace

bool RunCommand(const Command& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        failureReporter(error);
        return false;
    }
}

bool DispatchGuarded(const std::function<bool()>& dispatch) {
    // A report shows a message box, whose own events come through here too.
    static int reporting = 0;
    const auto report = [](const std::exception& error) {
        if (reporting > 0) {
            qWarning().noquote() << "While a failure was shown:" << MessageOf(error);
            return;
        }
        ++reporting;
        // Lowers the count even if the reporter throws; otherwise later failures would only be
        // logged.
        const auto done = qScopeGuard([] { --reporting; });
        failureReporter(error);
    };
    try {
        return dispatch();
    } catch (const std::exception& error) {
        report(error);
    } catch (...) {
        // What is thrown here need not be a std::exception and then has no message to show.
        report(std::runtime_error("An unknown fault stopped the last action."));
    }
    return true;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return DispatchGuarded([&] { return QApplication::notify(receiver, event); });
}

void SetCommandFailureReporter(std::function<void(const std::exception&)> reporter) {
    failureReporter = std::move(reporter);
}

QAction* MakeAction(QObject* owner, const QString& name, const QString& caption, Command command, const QString& icon,
                    const QKeySequence& shortcut) {
    auto* action = new QAction(ThemeIcon(icon), caption, owner);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // Without a command the action stays unconnected, and the caller can connect it. The owner as
    // context ends the connection when it is destroyed.
    if (command)
        QObject::connect(action, &QAction::triggered, owner, [command = std::move(command)] { RunCommand(command); });
    return action;
}

WaitCursor::WaitCursor() {
    // Qt stacks override cursors, so nested instances each take back just their own.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}
