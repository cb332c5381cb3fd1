/*
 * Compares a button that keeps its drawn faces with a plain QPushButton by grabbing the window
 * that holds both and cutting out each button's rectangle. Both buttons go through the same looks
 * in step, while the count of faces drawn shows whether a look was painted anew or reused. Focus
 * is kept out of the first part and compared on its own at the end.
 */
#include "platform/widgets/kept_face_button.h"

#include <QTest>

#include "support/windows.h"

namespace {

// Beside a plain button of the same style sheet, in each of the looks that a bar's button takes in turn, the kept face
// is the same to the pixel; a look seen before is laid down, not drawn again.
TEST(KeptFaceButton, DrawsWhatAPlainButtonDrawsAndEachLookOnce) {
    QWidget window;
    window.setStyleSheet(u"background: rgb(0, 0, 96);"_qs);
    window.resize(600, 120);
    KeptFaceButton kept(u"Start"_qs, &window);
    QPushButton plain(u"Start"_qs, &window);
    const auto style = [](const char* back) {
        return u"QPushButton { background: %1; color: white; font: bold 21.6pt 'Arial'; padding: 7px 25px; }"_qs.arg(
            QString::fromLatin1(back));
    };
    for (QPushButton* button : {static_cast<QPushButton*>(&kept), &plain})
        button->setStyleSheet(style("#008000"));
    // Showing the window could otherwise give one of the two the focus, and its focus mark would
    // spoil the comparison.
    for (QPushButton* button : {static_cast<QPushButton*>(&kept), &plain})
        button->setFocusPolicy(Qt::NoFocus);
    kept.move(10, 10);
    plain.move(300, 10);
    ShowWindow(window);

    struct Look {
        const char* caption;
        const char* back;
        bool down;
        bool enabled;
    };
    // Six looks, four of them distinct: the third and fourth differ in being down and in being
    // enabled, and the last two repeat the first two.
    const Look looks[] = {{"Start", "#008000", false, true}, {"Stop", "#c00000", false, true},
                          {"Next", "#008000", true, true},   {"Next", "#008000", false, false},
                          {"Start", "#008000", false, true}, {"Stop", "#c00000", false, true}};
    int drawn = 0;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.caption);
        for (QPushButton* button : {static_cast<QPushButton*>(&kept), &plain}) {
            button->setText(QString::fromLatin1(look.caption));
            if (button->styleSheet() != style(look.back))
                button->setStyleSheet(style(look.back));
            button->setDown(look.down);
            button->setEnabled(look.enabled);
            button->adjustSize();
        }
        ASSERT_EQ(kept.size(), plain.size());
        const QImage picture = window.grab().toImage();
        EXPECT_EQ(picture.copy(kept.geometry()), picture.copy(plain.geometry()));
        (void)window.grab();
        // Two grabs may add one drawing at most. After the fourth look the count is 4; the fifth
        // may reach 5 but stays at 4, and taking the real count back into `drawn` leaves no spare
        // drawing for the sixth.
        EXPECT_LE(kept.FacesDrawn(), ++drawn) << "painted again, the same look is not drawn again";
        drawn = kept.FacesDrawn();
    }
    EXPECT_EQ(kept.FacesDrawn(), 4) << "the last two looks were kept from the first two";

    // Focused, each in turn.
    for (QPushButton* button : {static_cast<QPushButton*>(&kept), &plain})
        button->setFocusPolicy(Qt::StrongFocus);
    const auto focused = [&](QPushButton& button) {
        button.setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return button.hasFocus(); }));
        return window.grab().toImage().copy(button.geometry());
    };
    const QImage keptFocused = focused(kept);
    EXPECT_EQ(keptFocused, focused(plain));
    // The focus has passed to the plain button by now, so this grab shows the kept one without it.
    EXPECT_NE(keptFocused, window.grab().toImage().copy(kept.geometry())) << "focus shows";
    Screenshot(window, u"kept-face-button"_qs);
}

}  // namespace
