/*
 * Checks how a prefix such as 1.A. is marked with asterisks in the titles of standards, first
 * through the plain functions and then through PrefixWindow. A title and the part selected in it
 * make a sample, which SetPrefixes applies as a pattern to one level of a tree. The window tests
 * show that the selection in the sample box becomes that pattern and that a rename leaves the
 * order alone. They also show that ShowFor keeps a single window, which moves to the latest parent
 * and closes when another course asks.
 */
#include "trees/standard_prefixes.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "database/rows/tree_rows.h"
#include "platform/system/files.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"
#include "trees/tree_nodes.h"
#include "trees/ui/category_list.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/prefix_window.h"

namespace {

TEST(StandardPrefixes, MarksThePrefixAfterASample) {
    struct Case {
        QString Sample;
        int Start;
        QString Selected;
        QString Description;
        QString Parent;
        QString Expected;
    };
    // A parent text goes in front, inside the mark: 2 and 2.C. give *22.C.*. A title already
    // marked stays as it is, and one without a fitting prefix gets an empty mark at its start. In
    // the last case the selection begins at 4, so the word before it is left outside the mark,
    // though Std and STD differ in case.
    const Case cases[] = {
        {u"1.A. Understand texts"_qs, 0, u"1.A."_qs, u"2.C. Write essays"_qs, {}, u"*2.C.* Write essays"_qs},
        {u"1.A. Understand texts"_qs, 0, u"1.A."_qs, u"2.C. Write essays"_qs, u"2"_qs, u"*22.C.* Write essays"_qs},
        {u"1.A. Understand texts"_qs, 0, u"1.A."_qs, u"*2.C.* Write essays"_qs, {}, u"*2.C.* Write essays"_qs},
        {u"1A Reading"_qs, 0, u"1A"_qs, u"2B Writing"_qs, {}, u"*2B *Writing"_qs},
        {u"1.A. Understand"_qs, 0, u"1.A."_qs, u"No stops here"_qs, {}, u"**No stops here"_qs},
        {u"Std 1.A. Read"_qs, 4, u"1.A."_qs, u"STD 3.B. Speak"_qs, {}, u"STD *3.B.* Speak"_qs},
    };
    for (const Case& c : cases) {
        const PrefixSample sample = PrefixSample::From(c.Sample, c.Start, c.Selected);
        EXPECT_EQ(BuildPrefixedDescription(c.Description, sample, c.Parent), c.Expected) << c.Description.toStdString();
    }
}

TEST(StandardPrefixes, MarksALevelOfATreeAndReplacesColonsOnce) {
    const TestInstallation installation(
        uR"(tree: 401 State
# 2 1. Reading: texts
## 3 1.A. Understand
## 4 1.B. Compare
# 5 2. Writing
## 6 2.A. Essays
)"_qs);
    const OpenCourse& course = installation.Course();
    // The root is not counted: 6 lies below 5 and 5 below the root, which gives 2. A missing node
    // gives -1.
    EXPECT_EQ(GetPathLength(course, {401, 6}), 2);
    EXPECT_EQ(GetPathLength(course, {401, 99}), -1);

    const PrefixSample sample = PrefixSample::From(u"1.A. Understand"_qs, 0, u"1.A."_qs);
    EXPECT_EQ(SetPrefixes(course, 401, 2, sample, false), 3);
    EXPECT_EQ(FindNode(course, {401, 6})->Text, u"*2.A.* Essays"_qs);
    EXPECT_EQ(FindNode(course, {401, 2})->Text, u"1. Reading: texts"_qs) << "another level";

    EXPECT_EQ(ReplaceColons(course, 401), 1);
    // The first pass turned the space after the colon into an asterisk, so the second finds
    // nothing left to replace.
    EXPECT_EQ(ReplaceColons(course, 401), 0);
    EXPECT_EQ(FindNode(course, {401, 2})->Text, u"1. Reading:*texts"_qs);

    // A loop of parent links ends the walk.
    StandardRow top = *FindNode(course, {401, 2});
    // Node 3 already has 2 as its parent, so the two now point at each other and the root is out
    // of reach.
    top.Parent = 3;
    course.Standards().Update(top);
    EXPECT_GE(GetPathLength(course, {401, 3}), 0);
}

TEST(StandardPrefixes, WindowListsTheLevelsAndSetsPrefixes) {
    const TestInstallation installation;
    WriteTextFile(
        installation.Course().Folder() + u"/classification.ini"_qs,
        u"[State401]\r\nLevel1Start=A\r\nLevel1End=Z\r\nLevel1IncludeParent=0\r\nLevel2Start=1\r\nLevel2End=9\r\n"_qs);
    auto* window = new PrefixWindow(installation.Course());
    ShowWindow(*window);
    auto& levels = Child<QTableWidget>(*window, u"prefixTable"_qs);
    // Row 1 stands for level 2, whose start and end were written above. No level 3 was written, so
    // row 2 has no item.
    EXPECT_EQ(levels.item(1, 1)->text(), u"1 ... 9"_qs);
    EXPECT_EQ(levels.item(2, 0), nullptr);
    Child<FamilyTree>(*window, u"familyTreeList"_qs).SelectStandard({401, 3});
    auto& sample = Child<QLineEdit>(*window, u"selectBox"_qs);
    EXPECT_TRUE(sample.text().startsWith(u"LS.1"_qs)) << sample.text().toStdString();
    Screenshot(*window, u"prefix_tool"_qs);

    // Nothing selected: the window says so and changes nothing.
    const QString before = FindNode(installation.Course(), {401, 3})->Text;
    ExpectMessage(u"Please select the prefix in the text box first"_qs);
    Click(*window, u"setPrefixBut"_qs);
    EXPECT_EQ(FindNode(installation.Course(), {401, 3})->Text, before);

    // The button takes the focus, and with it the box's selection; the prefix selected is still the one stored.
    window->activateWindow();
    // Qt gives keyboard focus to widgets of the active window, so without this wait the box might
    // not lose its selection and the case below would not be tested.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    sample.setFocus();
    sample.setSelection(0, 5);
    auto& button = Child<QPushButton>(*window, u"setPrefixBut"_qs);
    button.setFocus();
    EXPECT_FALSE(sample.hasSelectedText()) << "as a click on the button leaves it";
    Click(*window, u"setPrefixBut"_qs);
    EXPECT_TRUE(FindNode(installation.Course(), {401, 3})->Text.startsWith(u"*LS.1"_qs))
        << FindNode(installation.Course(), {401, 3})->Text.toStdString();
    EXPECT_EQ(sample.selectedText(), sample.text().left(5)) << "the sample stays selected";

    // A standard renamed in the tree keeps its place among its siblings. The tree shown anew comes into view, and the
    // old one goes, once the events that this makes are handled.
    QCoreApplication::sendPostedEvents();
    // Outside an event loop a plain sendPostedEvents can leave deferred deletions waiting, so they
    // are asked for by type. Otherwise the lookup that follows could find the old tree.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto& tree = Child<FamilyTree>(*window, u"familyTreeList"_qs);
    const StandardRow first = *FindNode(installation.Course(), {401, 2});
    tree.SelectStandard(first.Key);
    const auto place = [&] { return tree.Model().Rows().indexOf(tree.Model().RowOf(first.Key.Node)); };
    const qsizetype placed = place();
    QTest::keyClick(&tree.List(), Qt::Key_F2);
    auto& box = Child<QLineEdit>(tree, u"txtEdit"_qs);
    box.setText(box.text() + u": Core skills"_qs);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(FindNode(installation.Course(), first.Key)->Order, first.Order);
    EXPECT_EQ(place(), placed);
    EXPECT_TRUE(GetNodeText(installation.Course(), first.Key).endsWith(u": Core skills"_qs));
    Screenshot(*window, u"prefix_tool_renamed"_qs);
    window->close();
}

// Hidden windows are left out because a closed one may linger among the top-level widgets until it
// is deleted.
std::vector<PrefixWindow*> OpenPrefixWindows() {
    std::vector<PrefixWindow*> open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* prefixes = dynamic_cast<PrefixWindow*>(window); prefixes && !prefixes->isHidden())
            open.push_back(prefixes);
    return open;
}

TEST(StandardPrefixes, OneWindowAtATimeGoesWithTheWindowThatAskedAndItsCourse) {
    // The courses are declared before the widgets and so outlive them: a prefix window still open
    // goes with its parent while its course exists.
    const TestInstallation first;
    const TestInstallation second;
    QWidget editor;
    QWidget chooser;
    ShowWindow(editor);
    ShowWindow(chooser);

    PrefixWindow& shown = PrefixWindow::ShowFor(first.Course(), editor);
    EXPECT_EQ(shown.windowModality(), Qt::NonModal);
    EXPECT_EQ(shown.parentWidget(), &editor);
    // The editor is covered (and disabled) by the chooser, which asks for the same window.
    editor.setEnabled(false);
    EXPECT_EQ(&PrefixWindow::ShowFor(first.Course(), chooser), &shown);
    EXPECT_EQ(shown.parentWidget(), &chooser);
    EXPECT_TRUE(shown.isVisible());
    // Disabling a widget in Qt disables its children too, so the window has to be usable again
    // once it has moved to the chooser.
    EXPECT_TRUE(shown.isEnabled());
    EXPECT_THAT(OpenPrefixWindows(), testing::ElementsAre(&shown));

    PrefixWindow& other = PrefixWindow::ShowFor(second.Course(), chooser);
    EXPECT_EQ(&other.Course(), &second.Course());
    EXPECT_THAT(OpenPrefixWindows(), testing::ElementsAre(&other)) << "the first course's window closed";
    other.close();
}

}  // namespace
