#include <gmock/gmock.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTreeWidget>

#include <map>

#include "platform/system/random_source.h"
#include "platform/widgets/page_scale.h"
#include "questions/random/ui/random_dialog.h"
#include "support/game_fixture.h"
#include "support/windows.h"
#include "trees/tree_preferences.h"
#include "trees/ui/category_list.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/family_tree_group.h"

namespace {

// The random selection is read from across the room, grown with the class's screen as Quovlet shows it: on a large
// screen its categories' books grow with their names, and a click on a grown book still ticks its category.
TEST(ClassroomRandomSelection, TheBooksOfTheCategoriesGrowWithTheirNamesAndStillTickThem) {
    GameFixture fixture;
    const OpenCourse& course = fixture.Installation().Course();
    TreePreferences trees = ReadTreePreferences(course);
    RandomSource random(1);
    std::map<int, int> books;
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        RandomDialog dialog(nullptr, {.Course = course, .Trees = trees, .Random = random});
        GrowWithScreen(dialog, screen, screen - QSize(0, 40));
        // Not shown, so that it keeps the size it has grown to on the test's small screen.
        dialog.layout()->activate();
        FamilyTree& tree = Child<FamilyTreeGroup>(dialog, u"ftgTrees"_qs).CurrentFamilyTree();
        CategoryList& list = tree.List();
        books[screen.width()] = list.iconSize().height();
        EXPECT_GE(list.iconSize().height() * 3, list.fontMetrics().height() * 2) << "a book as tall as its name";
        const QIcon book = list.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
        EXPECT_EQ(book.actualSize(list.iconSize()).height(), list.iconSize().height()) << "drawn at that size";
        Screenshot(dialog, u"classroom-random-%1x%2"_qs.arg(screen.width()).arg(screen.height()));
        tree.SelectStandard({1, 5});
        const QModelIndex row = list.currentIndex();
        ASSERT_TRUE(row.isValid());
        const QRect text = list.visualRect(row);
        // The book stands at the start of its row, as wide as it has grown.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          text.topLeft() + QPoint(list.iconSize().width(), text.height() / 2));
        EXPECT_EQ(Child<QTreeWidget>(dialog, u"tgStandards"_qs).topLevelItemCount(), 1) << "ticked";
    }
    EXPECT_GE(books[1920], books[800] * 3 / 2);
}

// At the keyboard, the tree of categories shows where the focus is each time it has it: Tab away and back, and the
// current row, or the tree itself before any row is current, is marked, and marked no more once the focus has left.
TEST(ClassroomRandomSelection, TheTreeShowsItHasTheFocusEachTimeTabBringsItBack) {
    GameFixture fixture;
    const OpenCourse& course = fixture.Installation().Course();
    TreePreferences trees = ReadTreePreferences(course);
    RandomSource random(1);
    RandomDialog dialog(nullptr, {.Course = course, .Trees = trees, .Random = random});
    ShowWindow(dialog);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    CategoryList& list = Child<FamilyTreeGroup>(dialog, u"ftgTrees"_qs).CurrentFamilyTree().List();
    const auto picture = [&list] { return list.viewport()->grab().toImage(); };
    const auto tabTo = [&](QWidget& wanted) {
        for (int i = 0; i < 20 && QApplication::focusWidget() != &wanted; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == &wanted;
    };
    if (QApplication::focusWidget() == &list)
        QTest::keyClick(&list, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), &list);
    const QImage unfocused = picture();
    ASSERT_TRUE(tabTo(list));
    EXPECT_FALSE(list.currentIndex().isValid()) << "the focus alone makes no row current";
    EXPECT_NE(picture(), unfocused) << "the focus shows before any row is current";
    Screenshot(dialog, u"random-tree-focused"_qs);
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_TRUE(list.currentIndex().isValid());
    const QImage withRow = picture();
    QTest::keyClick(&list, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), &list);
    EXPECT_NE(picture(), withRow) << "the mark goes with the focus";
    ASSERT_TRUE(tabTo(list));
    EXPECT_EQ(picture(), withRow) << "back, the current row is marked as it was";
    Screenshot(dialog, u"random-tree-focused-again"_qs);
}

/// Every area of the widget that was painted since it was made or last cleared.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget& widget) { widget.installEventFilter(this); }
    [[nodiscard]] const QRegion& Area() const { return area_; }
    void Clear() { area_ = {}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            area_ += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }

private:
    QRegion area_;
};

// The frame that tells the teacher at the keyboard where the tree's focus is goes wholly from where it stood each time
// it moves: from around the whole tree to the row that Down makes current, and from row to row. Where only the rows
// that changed were painted again, the rest of the old frame stayed on the screen, and a category then ticked cut its
// edge beside the rows that it painted.
TEST(ClassroomRandomSelection, TheTreesFocusFrameIsPaintedAfreshWhereverItMoves) {
    GameFixture fixture;
    const OpenCourse& course = fixture.Installation().Course();
    TreePreferences trees = ReadTreePreferences(course);
    RandomSource random(1);
    RandomDialog dialog(nullptr, {.Course = course, .Trees = trees, .Random = random});
    ShowWindow(dialog);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    CategoryList& list = Child<FamilyTreeGroup>(dialog, u"ftgTrees"_qs).CurrentFamilyTree().List();
    list.setFocus();
    ASSERT_TRUE(list.hasFocus());
    ASSERT_FALSE(list.currentIndex().isValid());
    PaintedArea painted(*list.viewport());
    const auto rowFrame = [&list](const QModelIndex& row) {
        return QRect(0, list.visualRect(row).top(), list.viewport()->width(), list.visualRect(row).height());
    };
    struct Move {
        const char* What;
        Qt::Key Key;
    };
    for (const Move& move : {Move{"from around the tree to the first row", Qt::Key_Down},
                             Move{"from row to row", Qt::Key_Down}, Move{"back up", Qt::Key_Up}}) {
        SCOPED_TRACE(move.What);
        const QModelIndex before = list.currentIndex();
        const QRect oldFrame = before.isValid() ? rowFrame(before) : list.viewport()->rect();
        painted.Clear();
        QTest::keyClick(&list, move.Key);
        ASSERT_NE(list.currentIndex(), before);
        QTRY_VERIFY(painted.Area().contains(rowFrame(list.currentIndex())));
        EXPECT_EQ(painted.Area().intersected(oldFrame), QRegion(oldFrame)) << "the old frame is painted over";
    }
}

}  // namespace
