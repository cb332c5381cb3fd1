#include "platform/widgets/focus_return.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

namespace {

// A dialog opened from a window that stands over the main one gives the keyboard back to that window, not to the main
// window behind it; when its opener has closed as well, the next window down takes it.
TEST(FocusReturnTest, TheKeyboardGoesBackToTheWindowThatOpenedTheDialog) {
    QWidget main;
    main.show();
    QDialog opener(&main);
    opener.show();
    QWidget* inside = new QWidget(&opener);
    QDialog dialog(inside);
    dialog.show();
    dialog.hide();
    EXPECT_EQ(WindowAfterDialog(dialog), &opener);

    opener.hide();
    EXPECT_EQ(WindowAfterDialog(dialog), &main);
    main.hide();
    EXPECT_EQ(WindowAfterDialog(dialog), nullptr);
}

}  // namespace
