#include "platform/widgets/page_scale.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>
#include <utility>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "support/windows.h"

namespace {

TEST(PageScale, TheFactorFollowsTheSmallerShareOfTheDesignAndStopsAtTheGameScreens) {
    EXPECT_DOUBLE_EQ(PageScaleFor({800, 600}), 1.0);
    EXPECT_DOUBLE_EQ(PageScaleFor({640, 480}), 1.0);
    EXPECT_DOUBLE_EQ(PageScaleFor({1024, 768}), 1.28);
    EXPECT_DOUBLE_EQ(PageScaleFor({1920, 1080}), 1.8);  // the height's share
    EXPECT_DOUBLE_EQ(PageScaleFor({1200, 1200}), 1.5);  // the width's share
    EXPECT_DOUBLE_EQ(PageScaleFor({3840, 2160}), 1.8);
    EXPECT_DOUBLE_EQ(PageScaleFor({}), 1.0);
    // A window designed for a larger screen grows from that one.
    EXPECT_DOUBLE_EQ(PageScaleFor({1024, 768}, {1024, 768}), 1.0);
    EXPECT_DOUBLE_EQ(PageScaleFor({1920, 1080}, {1024, 768}), 1080.0 / 768);
    EXPECT_DOUBLE_EQ(PageScaleFor({1280, 1024}, {1024, 768}), 1.25);
}

/// A page with a sized caption, a button of a given height, text of the page's own size on a hidden part, and a
/// label that fits itself by the factor, as the set-up's lists do.
struct Page {
    QWidget page;
    QLabel* caption = MakeLabel(u"Class"_qs);
    QPushButton* button = MakeButton(u"next"_qs, u"Next"_qs);
    QLineEdit* plain = MakeLineEdit(u"plain"_qs);
    QWidget* hidden = nullptr;

    Page() {
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        SetScaledFont(*caption, 13);
        SetScaledMinimumSize(*button, {0, 48});
        SetScaledIconSize(*button, {28, 28});
        hidden = Column{plain}.ToWidget();
        Column{caption, Space{12}, button, hidden}.AttachTo(&page, 16);
        hidden->hide();
        ScaleWithSize(page);
        page.resize(800, 600);
        ShowWindow(page);
    }
};

TEST(PageScale, APageGrowsWithItsSizeAndIsAsDesignedAt800By600) {
    Page f;
    const double plainPoints = f.plain->font().pointSizeF();
    EXPECT_DOUBLE_EQ(f.caption->font().pointSizeF(), 13);
    EXPECT_EQ(f.button->minimumHeight(), 48);
    EXPECT_EQ(f.page.layout()->contentsMargins().left(), 16);

    f.page.resize(1920, 1080);
    EXPECT_DOUBLE_EQ(PageScaleOf(*f.caption), 1.8);
    EXPECT_DOUBLE_EQ(f.caption->font().pointSizeF(), 13 * 1.8);
    EXPECT_TRUE(f.caption->font().bold());
    EXPECT_EQ(f.button->minimumHeight(), 86);
    EXPECT_EQ(f.button->iconSize(), QSize(50, 50));
    EXPECT_EQ(f.page.layout()->contentsMargins().left(), 29);
    // Text of the page's own size grows on a part hidden at the time, too, and shows so when shown.
    f.hidden->show();
    EXPECT_DOUBLE_EQ(f.plain->font().pointSizeF(), plainPoints * 1.8);

    // A control added once the page has grown takes the page's factor.
    auto* late = MakeCheckBox(u"late"_qs, u"Late"_qs);
    SetScaledFont(*late, 13);
    f.page.layout()->addWidget(late);
    late->show();
    EXPECT_DOUBLE_EQ(late->font().pointSizeF(), 13 * 1.8);

    f.page.resize(800, 600);
    EXPECT_DOUBLE_EQ(f.caption->font().pointSizeF(), 13);
    EXPECT_DOUBLE_EQ(late->font().pointSizeF(), 13);
    EXPECT_DOUBLE_EQ(f.plain->font().pointSizeF(), plainPoints);
    EXPECT_EQ(f.button->minimumHeight(), 48);
    EXPECT_EQ(f.page.layout()->contentsMargins().left(), 16);
}

TEST(PageScale, AWindowOverAPageGrowsWithTheScreenWhateverItsOwnSize) {
    for (const auto& [screen, factor] : {std::pair(QSize(800, 600), 1.0), std::pair(QSize(1920, 1080), 1.8)}) {
        QWidget menu;
        QLabel* caption = MakeLabel(u"Grade Distribution"_qs);
        SetScaledFont(*caption, 13);
        SetScaledMinimumSize(*caption, {260, 38});
        auto* sessions = new QTreeWidget;
        const int indentation = sessions->indentation();
        sessions->setIconSize({22, 18});
        auto* load = new QPushButton(ThemeIcon(u"document-open"_qs), u"Load"_qs);
        Column{caption, sessions, load}.AttachTo(&menu, 20);
        ScaleForScreen(menu, screen);
        ShowWindow(menu);
        SCOPED_TRACE(screen.width());
        EXPECT_LT(menu.width(), screen.width() / 2) << "a small window, not a page";
        EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 13 * factor);
        EXPECT_EQ(caption->minimumHeight(), std::lround(38 * factor));
        EXPECT_EQ(menu.layout()->contentsMargins().left(), std::lround(20 * factor));
        // Icons and a tree's levels grow with the text they stand beside.
        EXPECT_EQ(sessions->indentation(), std::lround(indentation * factor));
        EXPECT_EQ(sessions->iconSize(), QSize(std::lround(22 * factor), std::lround(18 * factor)));
        EXPECT_NEAR(load->iconSize().width(), 16 * factor, 2);
        menu.resize(menu.size() * 2);
        EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 13 * factor) << "its own size leaves the factor";
    }
}

// A dialog read from across the room grows with the screen, a heading in a font of its own and a button's picture
// with it, and is made as much larger as far as the screen has room; on the least screen it stays as designed.
TEST(PageScale, ADialogGrowsWithTheScreenWithinWhatItLeavesFree) {
    struct Case {
        QSize Design, Screen, Room;
        double Factor;
        QSize Grown;
    };
    for (const Case& c : {Case{{500, 300}, {800, 600}, {800, 570}, 1.0, {500, 300}},
                          Case{{500, 300}, {1920, 1080}, {1920, 1040}, 1.8, {900, 540}},
                          Case{{900, 700}, {1920, 1080}, {1920, 1040}, 1.8, {1620, 1000}}}) {
        SCOPED_TRACE(c.Design.height());
        SCOPED_TRACE(c.Screen.width());
        QDialog dialog;
        QLabel* heading = MakeLabel(u"Selected Categories:"_qs);
        QFont bold = heading->font();
        bold.setBold(true);
        bold.setPointSizeF(12);
        heading->setFont(bold);
        auto* add = new QPushButton(ThemeIcon(u"list-add"_qs), u"Add"_qs);
        add->setIconSize({20, 20});
        Column{heading, Stretch{}, add}.AttachTo(&dialog);
        dialog.resize(c.Design);
        GrowWithScreen(dialog, c.Screen, c.Room);
        EXPECT_EQ(dialog.size(), c.Grown);
        EXPECT_DOUBLE_EQ(heading->font().pointSizeF(), 12 * c.Factor);
        EXPECT_TRUE(heading->font().bold());
        EXPECT_EQ(add->iconSize().width(), std::lround(20 * c.Factor));
    }
}

TEST(PageScale, SizesGivenOutsideAScaledPageStandAsDesigned) {
    QWidget window;
    QLabel* caption = MakeLabel(u"Class"_qs);
    SetScaledFont(*caption, 13);
    Column{caption}.AttachTo(&window);
    window.resize(1920, 1080);
    ShowWindow(window);
    EXPECT_DOUBLE_EQ(PageScaleOf(*caption), 1.0);
    EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 13);
}

}  // namespace
