#pragma once

#include <QAction>
#include <QApplication>
#include <QKeySequence>

#include <functional>

/// What a click or a menu item does.
using Command = std::function<void()>;

/// Runs the command and reports an exception that leaves it, which must never travel on into Qt's event loop.
/// Buttons and actions made here do this themselves; use it in any other slot that can throw. False after a report.
bool RunCommand(const Command& command);

/// How `RunCommand` tells the user. Until one is set, failures go to standard error.
void SetCommandFailureReporter(std::function<void(const std::exception&)> reporter);

/// Runs `dispatch`, the delivery of one event, so that no exception leaves it: one is reported as RunCommand reports
/// it and the event counts as handled; one thrown while such a report is shown is only logged to standard error. The
/// result is what `dispatch` returned, or true.
bool DispatchGuarded(const std::function<bool()>& dispatch);

/// The program's application object: every event goes through DispatchGuarded, so that a fault in one handler becomes
/// a message and the program goes on with its windows, rather than ending in the middle of a lesson.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

/// `icon` is a name for `ThemeIcon`, or empty. The action belongs to `owner`.
[[nodiscard]] QAction* MakeAction(QObject* owner, const QString& name, const QString& caption, Command command,
                                  const QString& icon = {}, const QKeySequence& shortcut = {});

/// Shows the busy pointer for as long as it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
