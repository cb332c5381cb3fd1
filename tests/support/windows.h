#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>

class QScreen;
class QTableView;

#include <functional>
#include <stdexcept>

/// The child with this objectName. Throws, and so fails the test, when there is none.
template <typename T = QWidget>
T& Child(const QObject& parent, const QString& name) {
    if (T* child = parent.findChild<T*>(name))
        return *child;
    throw std::runtime_error("No such child: " + name.toStdString());
}

/// The last shown top-level window of type `Window`, leaving out those of `before`; null when none is.
template <typename Window>
[[nodiscard]] Window* ShownTopLevel(const QWidgetList& before = {}) {
    Window* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(window); found && found->isVisible() && !before.contains(found))
            shown = found;
    return shown;
}

/// Carries out the deletions that closed windows asked for, and runs the event loop, until `done` or `milliseconds`
/// have passed; whether `done`.
[[nodiscard]] bool AwaitDeletions(const std::function<bool()>& done, int milliseconds = 5000);

/// Shows the window and makes it active, so that focus and shortcuts work.
void ShowWindow(QWidget& window);

/// Presses the named button, or triggers the named action. Fails the test when that is disabled or hidden.
void Click(QWidget& window, const QString& name);

/// Replaces the text of the named line edit or spin box, as typing would.
void TypeInto(QWidget& window, const QString& name, const QString& text);

/// Whether the window, at the least size its layout allows, fits on a projector of 800 by 600 with room for a title bar
/// above it; the failure says by how much it does not.
[[nodiscard]] testing::AssertionResult FitsSmallScreen(QWidget& window);

/// Whether every text that shows in the window, its labels, buttons, boxes and lists, is at least `pixels` high, and
/// the window stands whole within what its screen leaves free; the failure names what does not.
[[nodiscard]] testing::AssertionResult ReadsWholeOnItsScreen(const QWidget& window, int pixels);

/// Whether each column of the table stands within its viewport, as wide as its header's title needs; the failure names
/// those that do not.
[[nodiscard]] testing::AssertionResult ColumnsReadWhole(const QTableView& view);

/// Saves a picture of the window as $SCREENSHOT_DIR/<name>.png; does nothing when that variable is not set.
void Screenshot(QWidget& window, const QString& name);

/// Saves a picture of the window as Screenshot does, with `over`, a window that stands above it, drawn where it stands.
void ScreenshotWithWindowOver(QWidget& window, QWidget& over, const QString& name);

/// Saves a picture of the whole screen as Screenshot does: on a real display what it shows, offscreen the program's
/// windows on it, those that stay on top last.
void ScreenshotOfScreen(QScreen& screen, const QString& name);

/// For a test that needs the screen to be of `size`: true when it is. Otherwise runs the current test again in a
/// child process on an offscreen screen of that size, fails when the child fails, and returns false, so that the
/// test returns at once.
[[nodiscard]] bool OnScreenOf(QSize size);

/// Sizes the window to `size` and shows each page of its named tabs in turn: none may scroll sideways. Saves a picture
/// of each page as `name`-N, and of all of it as `name`-N-page.
void ExpectTabsFitAcross(QWidget& window, const QString& tabsName, QSize size, const QString& name);
