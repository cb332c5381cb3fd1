/*
 * Checks the logic beneath the standards tools without opening a window: matching phrases, reading
 * state labels, keeping search histories, mapping state standards to master nodes and generating
 * classifications from that map. The last two belong together, since generation files the
 * questions of a master node under the standards mapped to it. The tests that need a course
 * describe a small tree as text and read the results back from its tables.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "database/rows/tree_rows.h"
#include "platform/system/files.h"
#include "support/test_installation.h"
#include "testmaker/standards/phrase_search.h"
#include "testmaker/standards/search_history.h"
#include "testmaker/standards/standard_map.h"
#include "testmaker/standards/state_classification.h"
#include "testmaker/standards/state_numbers.h"

namespace {

TEST(PhraseSearch, FindsWholeWordsAnywhereInTheText) {
    struct Case {
        const char* Text;
        bool Whole;
        bool Part;
    };
    // A digit ends a word, so "cell2" holds the whole word, and a first hit inside "cellular" does
    // not stop the search from finding the later "cell".
    const Case cases[] = {
        {"the cell divides", true, true},
        {"a cell.", true, true},
        {"cell2", true, true},
        {"Cell", true, true},
        {"cells and cellular", false, true},
        {"cellular, then a cell", true, true},
        {"excellent", false, true},
        {"nothing here", false, false},
    };
    for (const Case& c : cases) {
        // The phrase is given with blanks and a capital, which must not matter.
        EXPECT_EQ(IsWithin(u" Cell "_qs, QString::fromLatin1(c.Text), true), c.Whole) << c.Text;
        EXPECT_EQ(IsWithin(u"cell"_qs, QString::fromLatin1(c.Text), false), c.Part) << c.Text;
    }
    EXPECT_EQ(SplitPhrases(u" cell , ,\r\nenergy, "_qs), (QStringList{u"cell"_qs, u"energy"_qs}));
    EXPECT_TRUE(SplitPhrases(u" , "_qs).isEmpty());
}

TEST(StateNumbers, TranslatesBetweenLabelsAndTrees) {
    const StateNumbers states =
        StateNumbers::Parse(u"NY:New York=401-x\r\nbad line\r\nny:Again=405-y\r\nCA:California=402\r\n"_qs);
    EXPECT_EQ(states.Entries().size(), 3u);
    EXPECT_EQ(states.LabelOf(401), u"NY"_qs);
    EXPECT_EQ(states.LabelOf(999), QString());
    EXPECT_EQ(states.TreeOf(u"NY"_qs), 405) << "the last entry of the label wins";
    EXPECT_EQ(states.Entries()[2].StateName, u"California"_qs);
}

TEST(SearchHistory, KeepsEachUsersLineApart) {
    const TestInstallation installation;
    const QString path = installation.ScratchPath(u"SHistory.dat"_qs);
    // Without a file Load answers nothing. Once the file exists, a user without a line in it gets
    // two empty texts instead.
    EXPECT_FALSE(SearchHistory(path, u"ann"_qs).Load());
    WriteTextFile(path, u"{bob}[old]\r\n"_qs);
    const SearchHistory ann(path, u"ann"_qs);
    EXPECT_EQ(*ann.Load(), (QStringList{QString(), QString()}));
    ann.Add(u"cell, energy"_qs);
    ann.Add(u"cell, energy"_qs);
    // A repeated search is kept twice, and the pieces are cut at the comma without trimming, hence
    // the blank before "energy".
    EXPECT_EQ(*ann.Load(), (QStringList{u"cell"_qs, u" energy"_qs, u"cell"_qs, u" energy"_qs}));
    EXPECT_EQ(*SearchHistory(path, u"BOB"_qs).Load(), QStringList{u"old"_qs});
    EXPECT_TRUE(ReadTextFile(path).startsWith(u"{bob}[old]\r\n{ann}["_qs));
}

TEST(StandardMap, ReplacesAncestorsAndRefusesTooLongALists) {
    const TestInstallation installation(
        uR"(tree: 0 Master
# 2 Life
## 3 Cells
### 4 Parts
tree: 401 State
# 2 S1
)"_qs);
    const CourseDatabase& course = installation.Course();
    const StandardMap map(course);
    const StandardKey standard{401, 2};
    EXPECT_EQ(map.Map(standard, 2), MapResult::Mapped);
    EXPECT_EQ(map.Map(standard, 2), MapResult::AlreadyMapped);
    EXPECT_EQ(map.Map(standard, 4), MapResult::Mapped);
    EXPECT_EQ(map.MasterNodesOf(standard), std::vector<int>{4}) << "node 2 is an ancestor of 4";
    EXPECT_EQ(map.Map(standard, 3), MapResult::Mapped) << "descendants stay";
    EXPECT_EQ(map.MasterNodesOf(standard), (std::vector<int>{4, 3}));
    // A reader of the whole table meets this row too, though it maps no standard.
    EXPECT_EQ(course.TableOf<StandardMapRow>().Rows().Next()->State, (StandardKey{0, 0})) << "the marker comes first";

    // Fill the list up to its limit with unrelated ids; a refused id leaves it as it was.
    QString full = u"4,3"_qs;
    int next = 100000;
    // Each step adds a comma and six digits, seven characters in all. The loop ends with fewer
    // than seven free, so the seven-digit number tried afterwards, which needs eight, cannot fit.
    while (full.size() + 7 <= kLongestMasterNodeList) {
        EXPECT_EQ(map.Map(standard, next), MapResult::Mapped);
        full += u",%1"_qs.arg(next++);
    }
    const QString before = map.RowOf(standard)->MasterNodes;
    EXPECT_EQ(before, full);
    EXPECT_EQ(map.Map(standard, 1234567), MapResult::TooLong);
    EXPECT_EQ(map.RowOf(standard)->MasterNodes, before);

    EXPECT_TRUE(map.SetFinished(standard, true));
    // The first call takes 4 out of the list and the second finds it gone. Node 3 and the other
    // entries stay.
    EXPECT_TRUE(map.Unmap(standard, 4));
    EXPECT_FALSE(map.Unmap(standard, 4));
    EXPECT_EQ(map.StandardsMappedTo(3), std::vector<StandardKey>{standard});
    EXPECT_FALSE(map.SetFinished({401, 9}, true)) << "no row";
    EXPECT_EQ(MasterNodeNumbers(u"Science, 12,x,7"_qs), (std::vector<int>{12, 7}));
}

}  // namespace

namespace {

TEST(StateClassification, GeneratingTwiceGivesTheSameFilesAndRefusesUnsafeStateNames) {
    const TestInstallation installation(
        uR"(tree: 0 Master
# 2 Life
## 3 Cells
tree: 401 State
# 2 S1
# 3 S2
tree: 1 Course
# 2 Unit
question: 5 Five?
answer: a
question: 6 Six?
answer: a
)"_qs);
    const CourseDatabase& course = installation.Course();
    for (const int question : {5, 6})
        std::ignore = course.Classifications().Append({.Key = {0, 3}, .Question = QuestionId(question)});
    // If generation also took the questions of the parent of a mapped node, this row would add to
    // the 2 x 2 expected below.
    std::ignore = course.Classifications().Append({.Key = {0, 2}, .Question = QuestionId(6)});
    const StandardMap map(course);
    ASSERT_EQ(map.Map({401, 2}, 3), MapResult::Mapped);
    ASSERT_EQ(map.Map({401, 3}, 3), MapResult::Mapped);
    // Both entries name tree 401, but the second state name, used as a folder, would lead out of
    // the course folder.
    const StateNumbers states = StateNumbers::Parse(u"ST:State=401-x\r\nEV:../../evil=401-y\r\n"_qs);

    const auto rows = [&] {
        std::vector<std::pair<StandardKey, int>> found;
        for (const ClassificationRow& row : course.Classifications().Rows(ClassificationRow::ByTree, 401))
            found.emplace_back(row.Key, row.Question.Number());
        // Sorted, so that two runs compare by content and not by the order in the table.
        std::ranges::sort(found);
        return found;
    };
    const GenerationResult first = GenerateStateClassifications(course, states, [](int) {});
    const auto once = rows();
    EXPECT_EQ(once.size(), 4u) << "both questions of node 3 under both standards; node 2's own question stays out";
    EXPECT_EQ(first.RefusedStateNames, QStringList{u"../../evil"_qs});
    const QString folder = QDir(course.Folder()).filePath(u"State StanQues"_qs);
    EXPECT_EQ(ListFolders(folder).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(course.Folder()).filePath(u"../../evil"_qs)));

    // A second run has to replace the rows of the first; adding to them would give 8 instead of 4.
    std::ignore = GenerateStateClassifications(course, states, [](int) {});
    EXPECT_EQ(rows(), once);
    const CourseDatabase written(QDir(folder).filePath(u"State"_qs), DatabaseSettings(installation.Home()).ReadOnly());
    EXPECT_EQ(written.Classifications().Rows().Count(), 4);

    // With every state refused, nothing names a folder that was never made.
    const GenerationResult refused =
        GenerateStateClassifications(course, StateNumbers::Parse(u"EV:../../evil=401-y\r\n"_qs), [](int) {});
    EXPECT_EQ(refused.RefusedStateNames, QStringList{u"../../evil"_qs});
    EXPECT_TRUE(refused.StateFolder.isEmpty());
    // The earlier runs made this folder, so a run clears old output even when it writes none of
    // its own.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
