#include "platform/widgets/balloon_tip.h"

#include "support/windows.h"

namespace {

TEST(BalloonTip, StaysWithinItsOwnerAndGoesByItself) {
    QWidget page;
    page.resize(500, 300);
    QWidget corner(&page);
    corner.setGeometry(470, 270, 20, 20);
    BalloonTip balloon(&page);
    ShowWindow(page);
    balloon.Show(&corner, u"Hint"_qs, u"Drag a question in the list to move it. "_qs.repeated(3), {.Milliseconds = 20});
    EXPECT_TRUE(page.rect().contains(balloon.geometry()));
    Screenshot(page, u"balloon"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloon.isHidden(); }));
}

}  // namespace
