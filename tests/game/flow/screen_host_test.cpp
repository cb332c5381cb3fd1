#include "game/flow/ui/screen_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "game/look/color_scheme.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "support/debug_log_file.h"
#include "support/windows.h"

namespace {

/// A page with a box that shows a key, not text typed: it takes every key typed into it and logs each with what became
/// of it, as the set-up's buzzer boxes do.
class BoxPage : public QWidget, public PressTarget {
public:
    BoxPage() {
        setObjectName(u"frmBoxPage"_qs);
        Box->setObjectName(u"txtKey"_qs);
        Box->setReadOnly(true);
        Box->installEventFilter(this);
        (new QVBoxLayout(this))->addWidget(Box);
    }
    PressResult TakePress(const AnswerPress&) override { return PressResult::Acted(); }
    [[nodiscard]] int KeyboardPresses() const override { return Box->hasFocus() ? 0 : KeyboardArrows; }
    [[nodiscard]] bool LogsKeysItReads() const override { return Box->hasFocus(); }

    QLineEdit* Box = new QLineEdit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != Box || event->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, event);
        const auto& key = static_cast<const QKeyEvent&>(*event);
        Box->setText(key.text().toUpper());
        ResponderHub::LogOutcome(
            {.Keypad = 0, .Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = key.key()},
            u"frmBoxPage (typed into txtKey)"_qs, PressResult::Acted());
        return true;
    }
};

// The main window gives the page the presses, and the keyboard's reader asks it whose keys they are: a page that logs
// the keys typed into its box has each logged once, by itself, as where it stands alone.
TEST(ScreenHostTest, AKeyThatThePageLogsItselfIsLoggedOnce) {
    const DebugLogFile log;
    const ColorScheme colors;
    ScreenHost host(colors);
    host.resize(640, 480);
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    hub.SetTop(&host);
    auto* page = new BoxPage;
    host.ShowPage(page);
    ShowWindow(host);
    page->Box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->Box->hasFocus(); }));
    QTest::keyClick(page->Box, Qt::Key_Z);
    EXPECT_EQ(page->Box->text(), u"Z"_qs);
    EXPECT_THAT(log.LinesWith({u"(Z)"_qs}), testing::ElementsAre("Acted Input: Wand = 0, Key = 0 (Z) by frmBoxPage "
                                                                 "(typed into txtKey)"));
}

}  // namespace
