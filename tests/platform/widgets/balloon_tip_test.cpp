/*
 * Shows balloons in real windows and checks that they stay inside their owner, go by themselves
 * and do not pile up. One test shows a balloon directly; the other types into two length-limited
 * fields and searches the window's children for balloons still visible.
 */
#include "platform/widgets/balloon_tip.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "support/windows.h"

namespace {

TEST(BalloonTip, StaysWithinItsOwnerAndGoesByItself) {
    QWidget page;
    page.resize(500, 300);
    QWidget corner(&page);
    // Ends 10 pixels short of the page's right and bottom edges (470 + 20 of 500, 270 + 20 of
    // 300), so the long text does not fit to the right or below.
    corner.setGeometry(470, 270, 20, 20);
    BalloonTip balloon(&page);
    ShowWindow(page);
    balloon.Show(&corner, u"Hint"_qs, u"Drag a question in the list to move it. "_qs.repeated(3), {.Milliseconds = 20});
    EXPECT_TRUE(page.rect().contains(balloon.geometry()));
    Screenshot(page, u"balloon"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloon.isHidden(); }));
}

TEST(BalloonTip, OneLengthNoticeStandsAtATimeInAWindow) {
    QWidget window;
    window.resize(500, 300);
    auto* name = new QLineEdit(&window);
    auto* password = new QLineEdit(&window);
    name->setGeometry(20, 20, 200, 24);
    password->setGeometry(20, 60, 200, 24);
    LimitWithNotice(name, 3, &window, u"A user name"_qs);
    LimitWithNotice(password, 4, &window, u"A password"_qs);
    ShowWindow(window);
    // Each field is filled exactly to its limit, 3 and 4 characters, so the second notice has to
    // replace the first.
    QTest::keyClicks(name, u"abc"_qs);
    QTest::keyClicks(password, u"abcd"_qs);
    const QList<BalloonTip*> shown = [&] {
        QList<BalloonTip*> visible;
        // Every balloon: the window's fields are no balloons, and are not taken for one.
        for (QWidget* child : window.findChildren<QWidget*>())
            if (auto* balloon = dynamic_cast<BalloonTip*>(child); balloon && balloon->isVisible())
                visible << balloon;
        return visible;
    }();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0]->findChild<QLabel*>(u"lblTipText"_qs)->text().contains(u"A password"_qs));
}

}  // namespace
