/*
 * Works through a queue of expected windows while the test itself is held up in a window's event
 * loop. The Expect functions append a name and an answer; an event filter on the whole application
 * notices a window being shown and schedules Answer(), which compares it with the front of the
 * queue and runs the answer. The same watcher listens for the end of each test, reports what is
 * left in the queue and resets the shared state for the next test.
 */
#include "support/modal_script.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>

#include "platform/widgets/window_stack.h"
#include "support/windows.h"

namespace {

/// Time for a window to finish the work that its answer started.
constexpr int kPatienceMilliseconds = 10000;

struct Expectation {
    QString Name;
    std::function<void(QWidget&)> Answer;
};

std::deque<Expectation> expectations;
bool suspended = false;

std::string Describe(const QWidget& window) {
    const auto* message = window.findChild<QLabel*>(u"lblMessage"_qs);
    return u"%1 \"%2\" %3"_qs.arg(window.objectName(), window.windowTitle(), message ? message->text() : QString())
        .toStdString();
}

void Dismiss(QWidget& window) {
    // The qualified call bypasses an override of done() that might keep the dialog open, and
    // hide() sends no close event that a window could refuse.
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->QDialog::done(QDialog::Rejected);
    window.hide();
}

void Answer(QWidget& window) {
    if (expectations.empty() || expectations.front().Name != window.objectName()) {
        ADD_FAILURE() << "Unexpected window: " << Describe(window);
        return Dismiss(window);
    }
    // Taken off the queue before it runs: the answer may open another window, whose Answer() then
    // runs nested inside this call and must find the following expectation in front.
    const Expectation next = std::move(expectations.front());
    expectations.pop_front();
    // The answer may destroy the window, so this is checked before the window is touched again.
    const QPointer<QWidget> alive = &window;
    try {
        next.Answer(window);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "The answer to " << qPrintable(next.Name) << " threw: " << error.what();
    }
    if (!alive || !window.isVisible())
        return;
    // Once the test has failed there is no point in waiting out the patience time, so a window
    // still open is closed at once.
    if (testing::Test::HasFailure())
        return Dismiss(window);
    QTimer::singleShot(kPatienceMilliseconds, &window, [&window] {
        if (window.isVisible()) {
            ADD_FAILURE() << "Left open: " << Describe(window);
            Dismiss(window);
        }
    });
}

class ModalWatcher : public QObject, public testing::EmptyTestEventListener {
    bool eventFilter(QObject* object, QEvent* event) override {
        if (suspended || event->type() != QEvent::Show || event->spontaneous() || !object->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(object);
        const bool waits = window->isModal() || (WindowStack::IsRunning(*window) && !stacked_.contains(window));
        const bool showsProgress =
            window->objectName().startsWith(u"frmProgress") || window->objectName() == u"frmPrintTest";
        if (!window->isWindow() || !waits || showsProgress)
            return false;
        // A stacked window is shown again each time the one above it closes, but is answered once.
        if (!window->isModal())
            stacked_ << window;
        // Deferred to the event loop, so that the window has finished showing before its answer
        // clicks or types in it.
        QTimer::singleShot(0, window, [window] { Answer(*window); });
        return false;
    }

    void OnTestEnd(const testing::TestInfo&) override {
        for (const Expectation& left : std::exchange(expectations, {}))
            ADD_FAILURE() << "The expected window " << qPrintable(left.Name) << " never came";
        stacked_.clear();
        suspended = false;
    }

    // An entry turns null when its window is destroyed, so a new window at the same address is not
    // taken for one already answered.
    QList<QPointer<QWidget>> stacked_;
};

void ExpectText(QWidget& window, const QString& label, const QString& text) {
    const QString shown = Child<QLabel>(window, label).text();
    EXPECT_TRUE(shown.contains(QString(text).remove(u'\r')))
        << "Expected: " << qPrintable(text) << "\n   Shown: " << qPrintable(shown);
}

}  // namespace

void ExpectModal(const QString& name, std::function<void(QWidget&)> answer) {
    expectations.push_back({name, std::move(answer)});
}

void ExpectButton(const QString& name, const QString& button) {
    ExpectModal(name, [=](QWidget& window) {
        Screenshot(window, name);
        Click(window, button);
    });
}

void ExpectMessage(const QString& text, const QString& button) {
    ExpectModal(u"frmMsgBox"_qs, [text, button](QWidget& box) {
        ExpectText(box, u"lblMessage"_qs, text);
        if (button.isEmpty())
            return QTest::keyClick(&box, Qt::Key_Escape);
        for (QPushButton* candidate : box.findChildren<QPushButton*>()) {
            if (candidate->text().remove(u'&') == button)
                return candidate->click();
        }
        // Nothing was pressed and the box is still open; the failure recorded here makes Answer()
        // dismiss it.
        ADD_FAILURE() << "No button " << qPrintable(button) << " in " << Describe(box);
    });
}

void ExpectInput(const QString& prompt, const QString& reply) {
    ExpectModal(u"frmInputBox"_qs, [prompt, reply](QWidget& box) {
        ExpectText(box, u"lblPrompt"_qs, prompt);
        TypeInto(box, u"txtInput"_qs, reply);
        Click(box, u"btnOK"_qs);
    });
}

void ExpectFileDialog(const QString& path) {
    ExpectModal(u"frmFileDialog"_qs, [path](QWidget& window) {
        auto& dialog = static_cast<QDialog&>(window);
        if (path.isEmpty())
            return dialog.reject();
        Child<QLineEdit>(dialog, u"txtFileName"_qs).setText(path);
        Click(dialog, u"btnOK"_qs);
    });
}

// Expectations already queued stay there and still count as missing when the test ends.
void SuspendModalScript() {
    suspended = true;
}

void InstallModalScript() {
    // Google Test takes ownership of an appended listener. The QApplication must exist by now,
    // since the filter is installed on it.
    auto* watcher = new ModalWatcher;
    qApp->installEventFilter(watcher);
    testing::UnitTest::GetInstance()->listeners().Append(watcher);
}
