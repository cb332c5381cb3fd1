#include "platform/widgets/commands.h"

#include <QGuiApplication>

#include <exception>

#include "platform/system/failure.h"
#include "platform/widgets/theme.h"

namespace {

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

void SetCommandFailureReporter(std::function<void(const std::exception&)> reporter) {
    failureReporter = std::move(reporter);
}

QAction* MakeAction(QObject* owner, const QString& name, const QString& caption, Command command, const QString& icon,
                    const QKeySequence& shortcut) {
    auto* action = new QAction(ThemeIcon(icon), caption, owner);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    if (command)
        QObject::connect(action, &QAction::triggered, owner, [command = std::move(command)] { RunCommand(command); });
    return action;
}

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}
