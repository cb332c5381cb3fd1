/*
 * Checks the office edition's tools on the study page: question counts per subtopic, export of the
 * family tree, and rating of chosen questions. The first tests compare exact text made from small
 * tables, so widths, marks and escapes are fixed to the character. The later tests press the
 * buttons of the page, and there the scripted messages and file dialogs must be set up before the
 * click that opens them. The edition is set before the window is built.
 */
#include <QClipboard>
#include <QListWidget>
#include <QScrollBar>

#include "database/table_files.h"
#include "platform/dbf/table.h"
#include "platform/pages/ui/printers.h"
#include "platform/system/files.h"
#include "support/modal_script.h"
#include "support/test_tovrel.h"
#include "support/windows.h"
#include "testmaker/study/family_tree_export.h"
#include "testmaker/study/subtopic_counts.h"
#include "trees/ui/family_tree.h"

namespace {

// Node 2 holds question 1 directly, node 57 holds questions 2 and 3, and node 58 holds none.
// Question 2 alone has a rating. The counts and the list lengths below depend on this layout.
const QString kCourse =
    uR"(skills: Recall, Analysis
tree: 1 Maths
# 2 Algebra
question: 1 One?
answer: a
## 57 "Lines"
question: 2 Two?
answer: a
rating: level 1, skill 1
question: 3 Three?
answer: a
## 58 Curves
)"_qs;

TEST(SubtopicCounts, MarksEmptySubtopicsAndCategoriesWithQuestions) {
    const TestInstallation installation(kCourse);
    // Node 0 is not in the tree of kCourse. This second filing of question 1 gives the ORPHANED
    // line of the CSV, while the total of the printed lines remains 1 + 2 + 0 = 3.
    installation.Course().Classifications().Append({.Key = {1, 0}, .Question = QuestionId(1)});
    const SubtopicCounts counts(installation.Course(), 1);

    // The width of 6 includes the numbering, so three letters of each name are left, as in "I.
    // Alg". A # marks a category that has questions of its own, and a * marks a subtopic without
    // any.
    EXPECT_EQ(counts.Lines(6), (QStringList{u" I. Alg        # 2 1"_qs, u" I. Alg 1. \"Li   57 2"_qs,
                                            u" I. Alg 2. Cur * 58 0"_qs, u"TOTAL: 3"_qs}));
    // Here 7 characters go to the name alone, which is enough for Algebra and for Lines with its
    // quotes. Quotes inside a field are doubled. Carriage returns are removed because the raw
    // string has line feeds only.
    EXPECT_EQ(counts.Csv(7, CsvLayout::Horizontal).remove(u'\r'),
              uR"("Level 1 Category","Level 2 Category","Misc.","Empty?","ID","? Count"
"","* ORPHANED *","",""," 1 ","1"
"Algebra","""Lines""","",""," 57 ","2"
"Algebra","Curves","","*"," 58 ","0"
"Algebra","","MISC.","#"," 2 ","1"
)"_qs);
    EXPECT_TRUE(counts.Csv(3, CsvLayout::Vertical).contains(u"\r\n\r\n\"Alg\"\r\n\"Cur\",\"\",\"*\",58,0\r\n\r\n"));
}

TEST(FamilyTreeExport, DrawsTheLevelTablesOfAnOlderCourse) {
    const TestInstallation installation(kCourse);
    // Writes one level table whose rows name their parent by ID. The description is 3 characters
    // wide, and shorter text is filled up with blanks, which the expected XML shows.
    const auto level = [&](const QString& name, const char* id, const char* parent,
                           const std::vector<std::array<const char*, 3>>& rows) {
        dbf::Table table = dbf::Table::Create(EnginePath(TableFilePath(installation.Course().Folder(), name)),
                                              {{id, dbf::FieldType::Character, 7},
                                               {parent, dbf::FieldType::Character, 7},
                                               {"descript", dbf::FieldType::Character, 3}},
                                              {});
        for (const auto& row : rows) {
            dbf::Record record = table.NewRecord();
            record.SetText(id, row[0]);
            record.SetText(parent, row[1]);
            record.SetText("descript", row[2]);
            std::ignore = table.Append(record);
        }
    };
    // Unit 1 leads to chapter 5, topic 7 and subtopics 12 and 13, while unit 2 has nothing below
    // it. The byte E9 must come out as character 233. Leading zeros are dropped from "0000012",
    // and the levels above a subtopic get the ID -1.
    level(u"units"_qs, "unit_id", "unused", {{"1", "", "A&B"}, {"2", "", "\xe9"}});
    level(u"chapters"_qs, "chapter_id", "unit_id", {{"5", "1", "Cha"}});
    level(u"topics"_qs, "topic_id", "chapter_id", {{"7", "5", "Top"}});
    level(u"subtopic"_qs, "subtopicid", "topic_id", {{"0000012", "7", "One"}, {"13", "7", "Two"}});

    EXPECT_EQ(FamilyTreeXml(ReadFamilyTree(installation.Course())).remove(u'\r').remove(u'\t'),
              uR"(<cats>
<subtopic name="[ Select a Family Tree Classification... ]" subtopicID="0" />
<subtopic name="" subtopicID="-1" />
<subtopic name="&#x251c;&#x2500;A&amp;B" subtopicID="-1" />
<subtopic name="&#x2502; &#x2514;&#x2500;Cha" subtopicID="-1" />
<subtopic name="&#x2502; &#160; &#x2514;&#x2500;Top" subtopicID="-1" />
<subtopic name="&#x2502; &#160; &#160; &#x251c;&#x2500;&#x2022;One" subtopicID="12" />
<subtopic name="&#x2502; &#160; &#160; &#x2514;&#x2500;&#x2022;Two" subtopicID="13" />
<subtopic name="&#x2502;" />
<subtopic name="&#x2514;&#x2500;&#233; &#160;" subtopicID="-1" />
</cats>
)"_qs);
}

TEST(OfficePanel, ClassifiesTheSelectedQuestions) {
    const TestInstallation installation(kCourse);
    installation.Home().SetOfficeEdition(true);
    TestTovrel tovrel(installation);
    QWidget& study = tovrel.Window().FrontPage();
    Click(study, u"cmdActYear"_qs);
    const QAbstractItemModel& rows = *Child<QTableView>(study, u"lstQuestionIDs"_qs).model();
    const auto type = [&](const QString& ids) {
        TypeInto(study, u"txtQuestionID"_qs, ids);
        QTest::keyClick(&Child(study, u"txtQuestionID"_qs), Qt::Key_Return);
    };

    ExpectMessage(u"Nothing to classify."_qs);
    Click(study, u"btnClassBoth"_qs);
    // Questions 1, 2 and 3 lie below node 2, but question 2 is already rated and is left out, so
    // two rows are added.
    Child<FamilyTree>(study, u"ftZorvane"_qs).SelectStandard({1, 2});
    Click(study, u"btnAddQuestions"_qs);
    EXPECT_EQ(rows.rowCount(), 2) << "question 2 is complete";
    ExpectMessage(u"Question ID already exists."_qs);
    // The leading zeros do not make another ID: 003 is question 3, which the list already has.
    type(u"003"_qs);
    ExpectMessage(u"Question does not exist"_qs);
    ExpectMessage(u"Question ID already exists."_qs);
    // Of the range only question 2 is new, which makes 3 rows. Question 3 is a duplicate and 4 to
    // 90 do not exist, yet these 87 numbers are reported in one message.
    type(u"2-90"_qs);
    EXPECT_EQ(rows.rowCount(), 3);

    Child<QListWidget>(study, u"lstLevel"_qs).setCurrentRow(2);
    // Row -1 clears the choice, so that classifying is refused and the three questions stay in the
    // list for the next attempt.
    Child<QListWidget>(study, u"lstThinkingSkills"_qs).setCurrentRow(-1);
    Screenshot(tovrel.Window(), u"office"_qs);
    ExpectMessage(u"Please Select a thinking skill"_qs);
    Click(study, u"btnClassBoth"_qs);
    Child<QListWidget>(study, u"lstThinkingSkills"_qs).setCurrentRow(1);
    ExpectMessage(u"Classification Complete."_qs);
    Click(study, u"btnClassifyTS"_qs);

    EXPECT_EQ(rows.rowCount(), 0);
    const Question question = installation.Course().Bank().Get(QuestionId(3));
    // The lists count rows from 0 and the ratings from 1: row 2 is level 3 and row 1 is skill 2.
    // The question is read again from the bank, which shows that the rating was stored.
    EXPECT_EQ(question.Difficulty, 3);
    EXPECT_EQ(question.Taxonomy, 2);
}

TEST(OfficePanel, CountsAndExportsTheSampleCourse) {
    const TestInstallation installation;
    installation.Home().SetOfficeEdition(true);
    TestTovrel tovrel(installation);
    QWidget& study = tovrel.Window().FrontPage();

    Click(study, u"cmdCount"_qs);
    // The counts window is looked up as a child of the page and stays open, so the page can still
    // be used while it is there.
    QWidget& counts = Child(study, u"frmCount"_qs);
    Screenshot(counts, u"counts"_qs);
    EXPECT_TRUE(Child(counts, u"cmdOrphans"_qs).isEnabled());
    // Every line can be scrolled into view, in either font.
    Click(counts, u"optClassificationTree"_qs);
    for (const QString& button : {u"optLargeFont"_qs, u"optSmallFont"_qs}) {
        Click(counts, button);
        auto& list = Child<QListView>(counts, u"lstOutput"_qs);
        int widest = 0;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            widest =
                std::max(widest, list.fontMetrics().horizontalAdvance(list.model()->index(row, 0).data().toString()));
        // The scroll range plus the visible width is the full width that can be reached, and it
        // must cover the longest line. The wait gives the list time to lay itself out after the
        // change of font.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return list.horizontalScrollBar()->maximum() + list.viewport()->width() >= widest; }, 1000))
            << button.toStdString();
    }
    Click(counts, u"cmdCopy"_qs);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(u"\r\nTOTAL: "));
    // The name is given without an extension, and the export adds .csv. The tree export below adds
    // .xml in the same way.
    ExpectFileDialog(installation.ScratchPath(u"counts"_qs));
    ExpectMessage(u"Classifications exported successfully"_qs);
    Click(counts, u"cmdExport"_qs);
    EXPECT_TRUE(ReadTextFile(installation.ScratchPath(u"counts.csv"_qs)).startsWith(u"\"Level 1 Category\","));

    // With this printer chosen, printing asks for a file name, so the result can be checked on
    // disk.
    installation.Home().SetSetting(u"Printing"_qs, u"CurrentPrinterDevice"_qs, QString(kPdfFilePrinter));
    ExpectFileDialog(installation.ScratchPath(u"counts.pdf"_qs));
    Click(counts, u"cmdPrint"_qs);
    EXPECT_TRUE(QFile::exists(installation.ScratchPath(u"counts.pdf"_qs)));

    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) { preview.close(); });
    Click(counts, u"btnPrintStandards"_qs);

    ExpectModal(u"frmExportFamilyTree"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"export_tree"_qs);
        Click(dialog, u"cmdExport"_qs);
    });
    ExpectFileDialog(installation.ScratchPath(u"tree"_qs));
    ExpectMessage(u"Family Tree XML exported successfully"_qs);
    Click(study, u"cmdExportFamilyTree"_qs);
    EXPECT_GT(ReadTextFile(installation.ScratchPath(u"tree.xml"_qs)).count(u"&#x2500;"), 10);
}

}  // namespace
