/*
 * Works the standards windows the way a user does, from the front page of the office edition, and
 * checks the effect in the widgets, the course tables and the files written. What a window,
 * message box or file dialog should meet is set up before the click that opens it, so the code
 * inside an ExpectModal block runs later than the lines around it suggest. Nested windows follow
 * the same rule. Tables are also read through dbfread and printed pages through pdftotext, which
 * shows that the results have reached the disk in a form other programs can read.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "database/rows/tree_rows.h"
#include "platform/pages/ui/printers.h"
#include "platform/system/files.h"
#include "support/modal_script.h"
#include "support/program_output.h"
#include "support/test_installation.h"
#include "support/test_tovrel.h"
#include "support/windows.h"
#include "testmaker/standards/standard_map.h"
#include "testmaker/standards/state_numbers.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree.h"

namespace {

// Gives the file itself, for checks that read a table from outside the open course.
QString TablePath(const CourseDatabase& course, const QString& name) {
    return QDir(course.Folder()).filePath(name + u".dbf"_qs);
}

/// The sample course as shipped has a master tree, an empty map and a state list that names both standards trees; the
/// tests start from an empty search history.
void AddMasterTree(const TestInstallation& installation) {
    WriteTextFile(QDir(installation.Home().ProgramFolder()).filePath(u"SHistory.dat"_qs), QString());
}

/// Selects the rows of a state whose descriptions hold the text, and answers how many.
int SelectGridRows(QTableWidget& grid, const QString& state, const QString& description) {
    // Column 1 holds the state label and column 3 the description; an empty description takes all
    // rows of the state. Selecting a row also makes it current, so callers can read the last match
    // through currentRow.
    grid.clearSelection();
    int selected = 0;
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (grid.item(row, 1)->text() == state && grid.item(row, 3)->text().contains(description)) {
            grid.selectRow(row);
            ++selected;
        }
    }
    return selected;
}

TEST(StandardsTools, MapReportAndClassifyFromTheOfficeStudy) {
    const TestInstallation installation;
    installation.Home().SetOfficeEdition(true);
    // Printing then asks for a file name, which ExpectFileDialog supplies, and the pages can be
    // read back as text.
    installation.Home().SetSetting(u"Printing"_qs, u"CurrentPrinterDevice"_qs, QString(kPdfFilePrinter));
    AddMasterTree(installation);
    const CourseDatabase& course = installation.Course();
    // What a new installation ships for staff: labels for both trees, a master tree, and its map.
    const StateNumbers states = StateNumbers::Read(StateNumbersPath(installation.Home().ProgramFolder()));
    EXPECT_EQ(states.LabelOf(401), u"SC"_qs);
    EXPECT_EQ(states.LabelOf(402), u"SP"_qs);
    EXPECT_TRUE(course.HasTable(u"standardmap"_qs));
    EXPECT_TRUE(FindNode(course, {kMasterTree, 3}));
    TestTovrel tovrel(installation);
    QWidget& study = tovrel.Window().FrontPage();

    // Nothing in this block runs until the click on cmdPattern further down opens the window. The
    // block ends by closing it, so that the click can return.
    ExpectModal(u"frmPattern"_qs, [&](QWidget& window) {
        auto& grid = Child<QTableWidget>(window, u"flexOutput"_qs);
        Child<QComboBox>(window, u"txtPattern"_qs).setEditText(u"cell, parts"_qs);
        Click(window, u"cmdMatch"_qs);
        // Before ssoOR is chosen a standard must hold all the phrases. Afterwards one of them is
        // enough, and both states find a row.
        EXPECT_EQ(SelectGridRows(grid, u"SC"_qs, QString()), 1) << "only LS.1 holds both";
        EXPECT_EQ(grid.item(grid.currentRow(), 2)->text(), u"3"_qs);

        Click(window, u"ssoOR"_qs);
        // Enter in the pattern box searches, as the keypad's Enter does.
        auto& pattern = Child<QComboBox>(window, u"txtPattern"_qs);
        for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            // Emptied before each key, so that rows can only come from the search that key starts
            // and not from the one before.
            grid.setRowCount(0);
            pattern.setEditText(u"cell, investigations"_qs);
            QTest::keyClick(&pattern, enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_GT(grid.rowCount(), 0) << enter;
        }
        EXPECT_EQ(SelectGridRows(grid, u"SP"_qs, QString()), 1);
        EXPECT_EQ(SelectGridRows(grid, u"SC"_qs, QString()), 1);

        auto& nodeLabel = Child<QLabel>(window, u"lblNodeID"_qs);
        EXPECT_EQ(nodeLabel.text().trimmed(), u"Master Node ID:"_qs);
        Child<FamilyTree>(window, u"ftMaster"_qs).SelectStandard({0, 3});
        EXPECT_EQ(nodeLabel.text(), u"Master Node ID: 3"_qs);
        // The master node is already chosen at this point, so the message comes from the cleared
        // grid selection alone.
        ExpectMessage(u"Please select a category"_qs);
        grid.clearSelection();
        Click(window, u"cmdMap"_qs);
        SelectGridRows(grid, u"SC"_qs, u"cell"_qs);
        Click(window, u"cmdMap"_qs);
        EXPECT_EQ(Child<QLabel>(window, u"lblStatus"_qs).text(), u"Mapping Complete."_qs);
        // Read from the table, not from the window, so it shows that the mapping was stored. The
        // red text is the window's own sign of it.
        EXPECT_EQ(StandardMap(course).MasterNodesOf({401, 3}), std::vector<int>{3});
        EXPECT_EQ(grid.item(grid.currentRow(), 3)->foreground().color(), QColor(Qt::red));
        Screenshot(window, u"pattern_matching"_qs);

        // The practices of tree 402 go to master node 5 from the preview of their parent's children.
        Child<QComboBox>(window, u"txtPattern"_qs).setEditText(u"investigating"_qs);
        Click(window, u"cmdMatch"_qs);
        EXPECT_EQ(SelectGridRows(grid, u"SP"_qs, u"investigating"_qs), 1);
        ExpectModal(u"frmPreviewPattern"_qs, [](QWidget& preview) {
            auto& rows = Child<QTableWidget>(preview, u"flexOutput"_qs);
            EXPECT_EQ(rows.rowCount(), 2);
            Child<FamilyTree>(preview, u"ftMaster"_qs).SelectStandard({0, 5});
            rows.selectAll();
            Screenshot(preview, u"mapping_preview"_qs);
            // The preview reports in a message box, while the main window writes the same words
            // into its status label.
            ExpectMessage(u"Mapping Complete."_qs);
            Click(preview, u"cmdMap"_qs);
            preview.close();
        });
        Click(window, u"cmdShowChildren"_qs);
        EXPECT_TRUE(StandardMap(course).IsMappedTo({402, 3}, 5));
        EXPECT_TRUE(StandardMap(course).IsMappedTo({402, 4}, 5));

        ExpectModal(u"frmOptPattern"_qs, [&](QWidget& report) {
            Screenshot(report, u"report_choice"_qs);
            ExpectFileDialog(installation.ScratchPath(u"mapping.pdf"_qs));
            Click(report, u"cmdPrinter"_qs);
        });
        Click(window, u"cmdReport"_qs);
        ExpectModal(u"frmOptPattern"_qs, [&](QWidget& report) {
            Click(report, u"cmdPreview"_qs);
            auto& lines = Child<QTableWidget>(report, u"flexOutput"_qs);
            EXPECT_EQ(lines.rowCount(), 12) << "a line for each node of the master tree";
            EXPECT_EQ(lines.item(2, 0)->text(), u"3"_qs);
            EXPECT_EQ(lines.item(2, 3)->text(), u"1"_qs);
            Screenshot(report, u"report_preview"_qs);
            report.close();
        });
        Click(window, u"cmdReport"_qs);
        ExpectModal(u"frmOptPattern"_qs, [](QWidget& report) { Click(report, u"cmdFile"_qs); });
        Click(window, u"cmdReport"_qs);
        // The file holds the same text that BuildMappingReport gives at this moment, plus a
        // closing line break, so the map must not change between the two.
        EXPECT_EQ(ReadTextFile(installation.Home().ProgramFile(u"Report.txt"_qs)),
                  BuildMappingReport(course) + u"\r\n"_qs);

        // The two questions come one after the other from a single click: yes to generating, no to
        // the distribution that is offered afterwards.
        ExpectMessage(u"Are you sure you wish to Generate Classifications"_qs, u"Yes"_qs);
        ExpectMessage(u"Distributed State Standards to: "_qs, u"No"_qs);
        Click(window, u"cmdGenClass"_qs);
        window.close();
    });
    Click(study, u"cmdPattern"_qs);
    EXPECT_TRUE(QFile::exists(installation.ScratchPath(u"mapping.pdf"_qs)));
    const QString pages = OutputOf(u"pdftotext"_qs, {installation.ScratchPath(u"mapping.pdf"_qs), u"-"_qs});
    EXPECT_TRUE(pages.contains(u"Mapping Utility Report"_qs));
    EXPECT_TRUE(pages.contains(u"3|Cells|1|1"_qs));
    EXPECT_TRUE(pages.contains(u"Page 1"_qs));

    // Every change is in the tables, as another program reads them.
    const QStringList maps = RowsSeenByDbfread(TablePath(course, u"standardmap"_qs));
    EXPECT_TRUE(maps.contains(u"401|3|3|1|"_qs)) << maps.join(u'\n').toStdString();
    // Each state standard is filed with the questions of the master node it was mapped to.
    const auto filedAt = [&](StandardKey master, StandardKey state) {
        QStringList rows;
        for (const ClassificationRow& row : course.Classifications().Rows(ClassificationRow::ByKey, master))
            rows << u"%1|%2|%3|"_qs.arg(state.Tree).arg(state.Node).arg(row.Question.Number());
        return rows;
    };
    const QStringList content = filedAt({0, 3}, {401, 3});
    const QStringList practices = filedAt({0, 5}, {402, 3}) + filedAt({0, 5}, {402, 4});
    // With empty lists the loop below would check nothing and still pass.
    ASSERT_FALSE(content.isEmpty());
    ASSERT_FALSE(practices.isEmpty());
    const QStringList filed = RowsSeenByDbfread(TablePath(course, u"stanques"_qs));
    // The course's own table holds other classifications as well, so the rows need only be among
    // them. The table in each state's folder must hold its own rows and no others, in whatever
    // order.
    for (const QString& row : content + practices)
        EXPECT_TRUE(filed.contains(row)) << row.toStdString();
    const QString state = QDir(course.Folder()).filePath(u"State StanQues/Science Content/stanques.dbf"_qs);
    EXPECT_THAT(RowsSeenByDbfread(state), testing::UnorderedElementsAreArray(content));
    EXPECT_THAT(RowsSeenByDbfread(QDir(course.Folder()).filePath(u"State StanQues/Science Practices/stanques.dbf"_qs)),
                testing::UnorderedElementsAreArray(practices));
}

TEST(StandardsTools, TheMasterTreeIsRebuiltInItsPlaceWhenEditingIsTurnedOnOrOff) {
    const TestInstallation installation;
    installation.Home().SetOfficeEdition(true);
    AddMasterTree(installation);
    TestTovrel tovrel(installation);
    ExpectModal(u"frmPattern"_qs, [&](QWidget& window) {
        // The index in the parent's layout shows whether the new tree took the place of the old
        // one.
        const auto placeOf = [](QWidget& tree) { return tree.parentWidget()->layout()->indexOf(&tree); };
        auto* first = &Child<FamilyTree>(window, u"ftMaster"_qs);
        const int place = placeOf(*first);
        first->SelectStandard({0, 3});
        // These are the captions expected after each click, so the first click turns editing on
        // and the second turns it off.
        for (const QString& caption : {u"Disable Editing"_qs, u"Enable Editing"_qs}) {
            SCOPED_TRACE(caption.toStdString());
            // Kept for comparing addresses only; the tree it points to is deleted before the
            // comparison.
            QWidget* before = window.findChild<FamilyTree*>(u"ftMaster"_qs);
            Click(window, u"cmdEdit"_qs);
            // Deletion put off with deleteLater waits for the event loop. Sending those events now
            // carries it out, as otherwise the old tree could still be among the children found
            // next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QList<FamilyTree*> trees = window.findChildren<FamilyTree*>(u"ftMaster"_qs);
            ASSERT_EQ(trees.size(), 1) << "the old tree is gone";
            EXPECT_NE(trees[0], before);
            EXPECT_EQ(placeOf(*trees[0]), place);
            // The choice made in the first tree has to survive both rebuilds.
            EXPECT_EQ(trees[0]->SelectedNodeID(), 3);
            EXPECT_EQ(Child<QPushButton>(window, u"cmdEdit"_qs).text(), caption);
        }
        window.close();
    });
    Click(tovrel.Window().FrontPage(), u"cmdPattern"_qs);
}

TEST(StandardsTools, ClassifyInBulkListOrphansAndClean) {
    const TestInstallation installation;
    installation.Home().SetOfficeEdition(true);
    const CourseDatabase& course = installation.Course();
    // Three changes prepare the test. Question 101 loses its place in tree 1 and becomes an
    // orphan, node 7 of tree 402 is emptied so that its rows can be counted at the end, and a row
    // is added for question 9999, which the course does not have, for the cleaning step.
    course.Classifications().DeleteAll(ClassificationRow::ByTreeAndQuestion, 1, QuestionId(101));
    course.Classifications().DeleteAll(ClassificationRow::ByKey, StandardKey{402, 7});
    std::ignore = course.Classifications().Append({.Key = {401, 3}, .Question = QuestionId(9999)});
    TestTovrel tovrel(installation);
    QWidget& study = tovrel.Window().FrontPage();

    int classified = 0;
    ExpectModal(u"frmAutoState"_qs, [&](QWidget& window) {
        auto& ids = Child<QListWidget>(window, u"lstQuestIDs"_qs);
        Click(window, u"Orphans"_qs);
        ASSERT_EQ(ids.count(), 1);
        EXPECT_EQ(ids.item(0)->text(), u"0000101"_qs);
        Click(window, u"cmdRemoveAll"_qs);
        Child<FamilyTree>(window, u"ftZorvane"_qs).SelectStandard({1, 5});
        Click(window, u"cmdAddZorvane"_qs);
        ASSERT_GT(ids.count(), 1);
        // The first item is deselected further down and is not classified: with six in the list,
        // five are filed and one stays.
        classified = ids.count() - 1;
        auto& states = Child<QComboBox>(window, u"cboStateTree"_qs);
        // The item data of the list is the tree number, so the choice does not depend on the order
        // or wording of the entries.
        states.setCurrentIndex(states.findData(402));
        Child<FamilyTree>(window, u"ftState"_qs).SelectStandard({402, 7});
        ids.item(0)->setSelected(false);
        Screenshot(window, u"auto_state"_qs);
        ExpectMessage(u"%1 questions successfully classified."_qs.arg(classified));
        Click(window, u"cmdClassify"_qs);
        EXPECT_EQ(ids.count(), 1);
        // Declassifies just the item that was left behind, so the rows filed a moment ago remain
        // for the export and the final count.
        ids.item(0)->setSelected(true);
        ExpectMessage(u"1 questions successfully declassified."_qs);
        Click(window, u"cmdDeclassify"_qs);

        // The tree goes out to a folder of its own, is removed, and comes back from there.
        const QString work = installation.ScratchPath(u"states"_qs);
        installation.Home().SetSetting(u"InHouse"_qs, u"StateStandardsFolder"_qs, work);
        CreateFolderPath(work + u"/Science Practices"_qs);
        const QString folder = work + u"/Science Practices/Science/General Science"_qs;
        ExpectMessage(u"State Classification Table for Science Practices complete."_qs);
        Click(window, u"cmdExtractTable"_qs);
        {
            const CourseDatabase saved(folder, installation.Home());
            // The extraction button is for the classification table, so the test copies the
            // standards itself; the import further down reads both from this folder. The tables
            // are closed before the window opens them again.
            for (const StandardRow& node : course.Standards().Rows(StandardRow::ByTree, 402))
                std::ignore = saved.Standards().Append(
                    {.Key = node.Key, .Parent = node.Parent, .Order = node.Order, .Text = node.Text});
            saved.CloseTables();
        }
        // Counted before the removal, since both are 0 afterwards. They give the numbers for the
        // import message and for the check that the tree is complete again.
        const int nodes = course.Standards().Rows(StandardRow::ByTree, 402).Count();
        const int filed = course.Classifications().Rows(ClassificationRow::ByTree, 402).Count();
        ExpectMessage(u"Do you wish to delete the StanQues Classifications for TreeID 402 as well?"_qs, u"Yes"_qs);
        ExpectMessage(u"Deleted"_qs);
        Click(window, u"cmdRemoveStandard"_qs);
        EXPECT_EQ(course.Standards().Rows(StandardRow::ByTree, 402).Count(), 0);
        EXPECT_EQ(course.Classifications().Rows(ClassificationRow::ByTree, 402).Count(), 0);
        // Only the standard table is picked, yet the message also counts classifications, which
        // come from the table beside it.
        ExpectFileDialog(folder + u"/standard.dbf"_qs);
        ExpectMessage(u"%1 standards and %2 classifications added."_qs.arg(nodes).arg(filed));
        Click(window, u"cmdAddStateOk"_qs);
        EXPECT_EQ(course.Standards().Rows(StandardRow::ByTree, 402).Count(), nodes);
        Screenshot(window, u"auto_state_transfer"_qs);
        window.close();
    });
    Click(study, u"cmdAutoState"_qs);
    EXPECT_TRUE(QFileInfo::exists(installation.Home().ProgramFile(u"AUTOSTAT.LOG"_qs)));
    // Node 7 was empty at the start, so its rows are exactly the ones filed in the window, after a
    // trip through export, removal and import.
    EXPECT_EQ(RowsSeenByDbfread(TablePath(course, u"stanques"_qs)).filter(u"402|7|"_qs).size(), classified)
        << "back from the extracted table";

    Click(study, u"cmdCount"_qs);
    QWidget& counts = Child(study, u"frmCount"_qs);
    installation.Home().SetSetting(u"Printing"_qs, u"CurrentPrinterDevice"_qs, QString(kPdfFilePrinter));
    const QString printed = installation.ScratchPath(u"orphans.pdf"_qs);
    ExpectModal(u"frmOrphans"_qs, [&](QWidget& orphans) {
        // Still one entry, 101: its orphan state concerns tree 1, and the row for 9999 does not
        // count here because there is no such question to list.
        EXPECT_EQ(Child<QListWidget>(orphans, u"lstOutput"_qs).count(), 1);
        Screenshot(orphans, u"orphans"_qs);
        Click(orphans, u"cmdCopy"_qs);
        EXPECT_EQ(QApplication::clipboard()->text(), u"0000101\r\n"_qs);
        ExpectFileDialog(printed);
        Click(orphans, u"cmdPrint"_qs);
        orphans.close();
    });
    Click(counts, u"cmdOrphans"_qs);
    EXPECT_TRUE(OutputOf(u"pdftotext"_qs, {printed, u"-"_qs}).contains(u"0000101"_qs));

    ExpectModal(u"frmClean"_qs, [](QWidget& clean) {
        Screenshot(clean, u"clean"_qs);
        // The messages are met in the order they are set up. The first click removes the row for
        // 9999, and the second must find nothing more.
        ExpectMessage(u"1 StanQues orphan removed!"_qs);
        Click(clean, u"cmdStanQuesOrphans"_qs);
        ExpectMessage(u"No StanQues orphans found."_qs);
        Click(clean, u"cmdStanQuesOrphans"_qs);
        clean.close();
    });
    Click(study, u"cmdClean"_qs);
    // Looks for the number between bars, as a whole field, so a longer number that contains 9999
    // would not match.
    EXPECT_FALSE(RowsSeenByDbfread(TablePath(course, u"stanques"_qs)).join(u'\n').contains(u"|9999|"_qs));
}

}  // namespace
