#include <gmock/gmock.h>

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

}  // namespace
