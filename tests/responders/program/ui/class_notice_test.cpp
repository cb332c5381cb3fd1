#include "responders/program/ui/class_notice.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "support/windows.h"

namespace {

/// The notice on show over the program's windows, in global coordinates; empty while none shows.
QRect NoticeOnScreen(const QWidget& on) {
    const auto* notice = on.findChild<QWidget*>(u"balloonTip"_qs);
    if (!notice || !notice->isVisible())
        return {};
    return {notice->mapToGlobal(QPoint(0, 0)), notice->size()};
}

}  // namespace

// The receiver pulled out while the teacher's menu stands over the head of a game: the notice, drawn on the game
// beneath, stands clear of the menu, where the teacher reads it, whether the menu came before the notice or after it.
TEST(ClassNotice, StandsClearOfTheTeachersWindowOverTheGame) {
    for (const bool menuFirst : {true, false}) {
        SCOPED_TRACE(menuFirst ? "the menu, then the notice" : "the notice, then the menu");
        QWidget game;
        game.setObjectName(u"frmGame"_qs);
        game.setGeometry(0, 0, 800, 600);
        ShowWindow(game);
        ClassNotice notice(&game);
        // The menu over the game's head and the middle of its width, a window of its own as the teacher's menu is.
        QWidget menu(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
        menu.setObjectName(u"frmQMenu"_qs);
        auto* column = new QVBoxLayout(&menu);
        column->addWidget(new QLabel(u"Make a Selection:"_qs));
        menu.setGeometry(200, 0, 400, 380);
        const auto tell = [&notice] {
            notice.Tell(u"The receiver was unplugged"_qs,
                        u"The receiver on COM1 is gone: no press of the class arrives until it is plugged in again."_qs,
                        false);
        };
        if (!menuFirst)
            tell();
        ShowWindow(menu);
        if (menuFirst)
            tell();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !NoticeOnScreen(game).isEmpty(); })) << "no notice on the game";
        const QRect menuOnScreen(menu.mapToGlobal(QPoint(0, 0)), menu.size());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !NoticeOnScreen(game).intersects(menuOnScreen); }))
            << "the notice stands beneath the menu";
    }
}
