#include "responders/ui/logged_clicks.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "common/debug_log.h"
#include "support/debug_log_file.h"
#include "support/windows.h"

namespace {

/// Clicks `view`'s viewport at `at`, a double click where `twice`.
void ClickRows(QAbstractItemView& view, QPoint at, bool twice = false) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// Every click of the mouse on a list's or a tree's rows is logged once, by the row it came on and the list, before
// what the list does with it, a window that it opens say; one on a branch's sign as that, one beside the rows refused.
TEST(LoggedClicks, EachClickOnARowIsLoggedOnceByItsRowBeforeWhatItOpens) {
    const DebugLogFile log;
    QDialog window;
    window.setObjectName(u"frmRandom"_qs);
    auto* tree = new QTreeWidget(&window);
    tree->setHeaderHidden(true);
    tree->setGeometry(0, 0, 200, 160);
    auto* life = new QTreeWidgetItem(tree, {u"I. Life Science"_qs});
    new QTreeWidgetItem(life, {u"1. Cells"_qs});
    new QTreeWidgetItem(tree, {u"II. Physical Science"_qs});
    // A tree inside a holder that has the name the teacher knows it by.
    auto* holder = new QWidget(&window);
    holder->setObjectName(u"ftgTrees"_qs);
    holder->setGeometry(210, 0, 200, 160);
    auto* list = new QListWidget(holder);
    list->setGeometry(0, 0, 200, 160);
    list->addItems({u"Period 2"_qs, u"Period 3"_qs});
    tree->setObjectName(u"tgStandards"_qs);
    QObject::connect(list, &QListWidget::itemDoubleClicked, [] { WriteDebugLog(u"opened frmLoadActivity"_qs); });
    // A box of choices, whose list is a popup of its own, is not the window's list.
    auto* choices = new QComboBox(&window);
    choices->addItems({u"Ask me each time"_qs});
    choices->move(0, 170);
    (new LoggedClicks(window))->WatchRows(window);
    ShowWindow(window);

    const QRect life0 = tree->visualRect(tree->model()->index(0, 0));
    ClickRows(*tree, life0.center());
    ASSERT_FALSE(tree->isExpanded(tree->model()->index(0, 0)));
    ClickRows(*tree, {life0.left() - tree->indentation() / 2, life0.center().y()});
    EXPECT_TRUE(tree->isExpanded(tree->model()->index(0, 0))) << "the click on the sign opened the branch";
    ClickRows(*tree, {100, 150});
    ClickRows(*list, list->visualItemRect(list->item(1)).center(), true);
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, life0.center());
    // Greyed, as beneath a panel of the window's, it takes none.
    tree->setEnabled(false);
    ClickRows(*tree, life0.center());
    tree->setEnabled(true);

    // And the clicks on a window's tabs, by the tab they turn to.
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName(u"tabBrowse"_qs);
    tabs->addTab(new QWidget, u"All Questions"_qs);
    tabs->addTab(new QWidget, u"&Search"_qs);
    tabs->setGeometry(0, 200, 300, 100);
    tabs->show();
    LoggedClicks tabClicks(window);
    tabClicks.WatchRows(*tabs);
    for (int tab : {1, 1})
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    EXPECT_EQ(tabs->currentIndex(), 1);

    EXPECT_THAT(log.LinesWith({u" Input: "_qs, u"opened"_qs}),
                testing::ElementsAre(
                    "Acted Input: a click on \"I. Life Science\" in tgStandards by frmRandom",
                    "Acted Input: a click on the branch of \"I. Life Science\" in tgStandards by "
                    "frmRandom",
                    "Refused Input: a click on tgStandards by frmRandom, there is no row where it came",
                    "Acted Input: a click on \"Period 3\" in ftgTrees by frmRandom",
                    "Acted Input: a double click on \"Period 3\" in ftgTrees by frmRandom", "opened frmLoadActivity",
                    "Acted Input: a right click on \"I. Life Science\" in tgStandards by frmRandom",
                    "Refused Input: a click on tgStandards by frmRandom, tgStandards takes no clicks now",
                    "Acted Input: a click on the tab \"Search\" of tabBrowse by frmRandom",
                    "Refused Input: a click on the tab \"Search\" of tabBrowse by frmRandom, that tab shows already"));
}
