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

// The Printing Suite case: a window opened over a modal dialog opens a file dialog; when that closes, the modal dialog
// lower down must not take the keyboard from the window that opened it. A message that comes up in front still does.
TEST(FocusReturnTest, AModalWindowTakesTheKeyboardOnlyWhenItStandsInFront) {
    QWidget main;
    main.show();
    QDialog lower(&main);
    lower.setModal(true);
    lower.show();
    QDialog opener(&lower);
    opener.show();
    QDialog dialog(&opener);
    dialog.setModal(true);
    dialog.show();
    dialog.hide();
    EXPECT_EQ(WindowAfterDialog(dialog), &opener);

    QDialog message(&opener);
    message.setModal(true);
    message.show();
    EXPECT_EQ(WindowAfterDialog(dialog), &message);
}

}  // namespace
