/*
 * Drives widgets by object name, measures whether their contents fit, and saves pictures of them.
 * The measuring functions that return an AssertionResult leave it to the caller to assert on it,
 * while the others record failures in the running test themselves. Pictures are taken only when
 * SCREENSHOT_DIR is set, after pending layout requests have been carried out. OnScreenOf stands
 * apart: it may run the current test again in a child process.
 */
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>

void ShowWindow(QWidget& window) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

bool AwaitDeletions(const std::function<bool()>& done, int milliseconds) {
    return QTest::qWaitFor(
        [&done] {
            // Sent before `done` is asked, so that a window deleted in this round already counts
            // as gone. Processing events does not by itself carry out a deleteLater() called at
            // the same loop level.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        },
        milliseconds);
}

void Click(QWidget& window, const QString& name) {
    // A button is looked for first, so it wins over an action of the same name. With neither,
    // Child throws.
    if (auto* button = window.findChild<QAbstractButton*>(name)) {
        // isVisibleTo asks whether the button would show if the window did, so a window not yet
        // shown can be clicked, but not a button on a hidden page. A failed ASSERT_TRUE leaves
        // only this function; the calling test runs on.
        ASSERT_TRUE(button->isEnabled() && button->isVisibleTo(&window)) << qPrintable(name) << " cannot be clicked";
        button->click();
        return;
    }
    auto& action = Child<QAction>(window, name);
    ASSERT_TRUE(action.isEnabled() && action.isVisible()) << qPrintable(name) << " cannot be chosen";
    action.trigger();
}

void TypeInto(QWidget& window, const QString& name, const QString& text) {
    QWidget& field = Child(window, name);
    ASSERT_TRUE(field.isEnabled()) << qPrintable(name) << " is disabled";
    auto* edit = qobject_cast<QLineEdit*>(&field);
    // A spin box is no QLineEdit itself but keeps one as a child, which is found by its type
    // alone.
    if (!edit)
        edit = &Child<QLineEdit>(field, {});
    // With everything selected, the inserted text replaces the old. Unlike setText(), insert()
    // puts it through the field's validator.
    edit->selectAll();
    edit->insert(text);
    // Without this, a spin box that does not track the keyboard would keep its old value until
    // Enter or the loss of focus.
    if (auto* box = qobject_cast<QAbstractSpinBox*>(&field))
        box->interpretText();
}

testing::AssertionResult FitsSmallScreen(QWidget& window) {
    // A window manager's title bar and frame take about this much of the screen.
    constexpr QSize kRoom{800 - 8, 600 - 32};
    // A window that was never shown has not been styled or laid out yet, and its size hint could
    // be out of date.
    window.ensurePolished();
    if (QLayout* layout = window.layout())
        layout->activate();
    // The larger of the two in each direction: a hint of 780x500 and a set minimum of 700x580 give
    // 780x580, which is too high for the 792x568 of kRoom.
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    if (least.width() > kRoom.width() || least.height() > kRoom.height())
        return testing::AssertionFailure()
               << qPrintable(window.objectName()) << " needs at least " << least.width() << "x" << least.height()
               << ", more than the " << kRoom.width() << "x" << kRoom.height() << " of a small screen";
    // Shown, it must also have opened within the screen it stands on.
    if (window.isVisible() && window.screen()) {
        // The same allowance for a frame as in kRoom; the two belong together.
        const QSize room = window.screen()->availableSize() - QSize(8, 32);
        if (window.width() > room.width() || window.height() > room.height())
            return testing::AssertionFailure()
                   << qPrintable(window.objectName()) << " opened at " << window.width() << "x" << window.height()
                   << " on a screen with room for " << room.width() << "x" << room.height();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult ReadsWholeOnItsScreen(const QWidget& window, int pixels) {
    testing::AssertionResult result = testing::AssertionSuccess();
    bool small = false;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        // Only these kinds of widget are measured. A spin box counts through the line edit inside
        // it, and a label without text is passed over.
        const bool text = (label && !label->text().isEmpty()) || qobject_cast<const QAbstractButton*>(widget) ||
                          qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
                          qobject_cast<const QAbstractItemView*>(widget);
        if (!text || !widget->isVisible())
            continue;
        // QFontInfo tells the size of the font really used, also where the font was set in points.
        if (const int height = QFontInfo(widget->font()).pixelSize(); height < pixels) {
            // The first finding replaces the success with a failure and its heading; later ones
            // are only appended, since streaming into a success would not make it fail.
            if (!std::exchange(small, true))
                result = testing::AssertionFailure()
                         << qPrintable(window.objectName()) << ": text under " << pixels << " pixels:";
            result << " " << qPrintable(widget->objectName()) << " (" << height << ")";
        }
    }
    if (const QScreen* screen = window.screen();
        screen && !screen->availableGeometry().contains(window.frameGeometry())) {
        const QRect at = window.frameGeometry();
        const QRect room = screen->availableGeometry();
        // Joins the list of small texts when there is one, and otherwise has to start the failure
        // itself.
        if (small)
            result << ";";
        else
            result = testing::AssertionFailure() << qPrintable(window.objectName());
        result << " stands at " << at.width() << "x" << at.height() << "+" << at.x() << "+" << at.y()
               << ", outside the " << room.width() << "x" << room.height() << " that its screen leaves free";
    }
    return result;
}

testing::AssertionResult ColumnsReadWhole(const QTableView& view) {
    testing::AssertionResult result = testing::AssertionSuccess();
    bool cut = false;
    const QHeaderView& header = *view.horizontalHeader();
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column))
            continue;
        // Negative when the table is scrolled so that the column begins left of the viewport.
        const int left = header.sectionViewportPosition(column);
        const int width = header.sectionSize(column);
        const int needs = header.sectionSizeHint(column);
        // Place and width must both be right. In a viewport of 300 pixels, a column at 250 that is
        // 80 wide ends at 330 and is reported, even if its title needs only 70.
        if (left >= 0 && left + width <= view.viewport()->width() && width >= needs)
            continue;
        if (!std::exchange(cut, true))
            result = testing::AssertionFailure() << qPrintable(view.objectName()) << ":";
        result << " \"" << qPrintable(view.model()->headerData(column, Qt::Horizontal).toString()) << "\" stands at "
               << left << " to " << left + width << " of " << view.viewport()->width() << ", needs " << needs << ";";
    }
    return result;
}

void Screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Carries out layout changes still waiting in the queue, so that the picture shows the widgets
    // in their final places.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(window.grab().save(u"%1/%2.png"_qs.arg(folder, name)));
}

void ScreenshotWithWindowOver(QWidget& window, QWidget& over, const QString& name) {
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPixmap shown = window.grab();
    if (over.isVisible()) {
        QPainter painter(&shown);
        // The place on the screen is turned into the window's own coordinates, and whatever
        // reaches beyond the window's edges is cut off.
        painter.drawPixmap(window.mapFromGlobal(over.frameGeometry().topLeft()), over.grab());
    }
    EXPECT_TRUE(shown.save(u"%1/%2.png"_qs.arg(folder, name)));
}

void ScreenshotOfScreen(QScreen& screen, const QString& name) {
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QPixmap shown;
    if (QGuiApplication::platformName() == u"xcb") {
        // The windows just shown are drawn once the display has mapped them.
        QTest::qWait(300);
        shown = screen.grabWindow(0);
    } else {
        shown = QPixmap(screen.geometry().size());
        shown.fill(Qt::darkGray);
        // As a display stacks them: a dialog over the window it was opened from, and those that stay on top last.
        const auto depth = [](const QWidget* window) {
            int above = 0;
            // A parent may be a widget deep inside its window, so each step goes up to that window
            // first and counts it once: a main window has 0, its dialog 1, a message box over that
            // dialog 2.
            for (const QWidget* owner = window->parentWidget(); owner; owner = owner->window()->parentWidget())
                ++above;
            // Pairs compare by the flag first, and false sorts before true, so a window that stays
            // on top is drawn after every other, however deep those are.
            return std::pair(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), above);
        };
        QWidgetList windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->screen() == &screen)
                windows.push_back(window);
        // Stable, so windows of equal depth keep the order in which Qt lists them.
        std::ranges::stable_sort(windows, {}, depth);
        QPainter painter(&shown);
        for (QWidget* window : windows)
            painter.drawPixmap(window->geometry().topLeft() - screen.geometry().topLeft(), window->grab());
    }
    EXPECT_TRUE(shown.save(u"%1/%2.png"_qs.arg(folder, name)));
}

void ExpectTabsFitAcross(QWidget& window, const QString& tabsName, QSize size, const QString& name) {
    window.resize(size);
    auto& tabs = Child<QTabWidget>(window, tabsName);
    for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        // A page gets its final size only once it is current, so the layout has to settle before
        // it is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const auto* area = qobject_cast<QScrollArea*>(tabs.currentWidget());
        if (area) {
            // A maximum of 0 means that the scroll bar has nowhere to go, so the page fits across.
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
                << tabs.tabText(tab).toStdString() << " needs " << area->widget()->minimumSizeHint().width()
                << " pixels across and has " << area->viewport()->width();
        } else {
            // A page without a scroll area cannot scroll, so its least width is compared with the
            // width it was given.
            EXPECT_LE(tabs.currentWidget()->minimumSizeHint().width(), tabs.currentWidget()->width())
                << tabs.tabText(tab).toStdString();
        }
        Screenshot(window, u"%1-%2"_qs.arg(name).arg(tab));
        // And the whole page, down to the end of its scrolling.
        if (area)
            Screenshot(*area->widget(), u"%1-%2-page"_qs.arg(name).arg(tab));
    }
}

bool OnScreenOf(QSize size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->geometry().size() == size)
        return true;
    // The child's screen is set as the test binary starts; one that still is not of the size must not start another.
    constexpr const char* kChild = "ZORVANE_SCREEN_CHILD";
    if (qEnvironmentVariableIsSet(kChild)) {
        ADD_FAILURE() << "the offscreen screen could not be made " << size.width() << "x" << size.height();
        return false;
    }
    // There is a current test only while one runs, so this function must be called from within a
    // test.
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    // Deleted with the configuration in it when this function returns, which is after the wait for
    // the child.
    const QTemporaryDir folder;
    const QString config = folder.filePath(u"screen.json"_qs);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(u"{\"screens\": [{\"name\": \"projector\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                   "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}"_qs.arg(size.width())
                       .arg(size.height())
                       .toUtf8()) < 0) {
        ADD_FAILURE() << "could not write " << config.toStdString();
        return false;
    }
    // Closing writes out what is still buffered, so that the child reads the whole configuration.
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ZORVANE_TEST_PLATFORM"_qs, u"offscreen:configfile="_qs + config);
    environment.insert(QString::fromLatin1(kChild), u"1"_qs);
    QProcess child;
    child.setProcessEnvironment(environment);
    // Where the binary lies, since a test run before may have left the current folder deleted.
    child.setWorkingDirectory(QCoreApplication::applicationDirPath());
    // Error output goes into the same stream, so that the failure message below shows both.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {u"--gtest_filter=%1.%2"_qs.arg(QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name()))});
    // Waits up to five minutes. If the time runs out, `ended` is false and the test fails.
    const bool ended = child.waitForFinished(300'000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    // The exit code is not enough, since a filter that matches no test also ends with 0; the
    // output must report one test passed.
    EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                output.contains(u"[  PASSED  ] 1 test."_qs))
        << "on a screen of " << size.width() << "x" << size.height() << ":\n"
        << output.toStdString();
    // False even when the child passed: the body of the test has already run there, on the right
    // screen.
    return false;
}
