/*
 * Times the family tree, the question counts per node and the text search on one generated course,
 * after reporting the tree's size to put the times in proportion.
 */
#include <QApplication>

#include "database/source/generated_course.h"
#include "measure.h"
#include "questions/search/question_search.h"
#include "support/test_installation.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const TestInstallation installation{GeneratedCourseSource(Sized(18'000, 1'000))};
    const OpenCourse& course = installation.Course();
    const StandardKey root{kClassificationTree, kRootNode};
    const std::vector<int> nodes = GetDescendantNodes(course, root);
    const auto time = [](const char* name, const auto& work) { Report(name, MedianMilliseconds(7, work), "ms"); };
    Report("tree_nodes", static_cast<double>(nodes.size()), "nodes");
    Report("tree_questions", CountNodeQuestions(course, root, NodeScope::WithDescendants), "questions");

    FamilyTree tree(course, {.ShowMisc = true});
    tree.resize(400, 600);
    // The tree has to be visible before the timing, or no painting would be measured.
    tree.show();
    time("tree_open_and_paint", [&] {
        tree.SetDisplayedTree(kClassificationTree);
        tree.SelectFirstLeaf();
        QApplication::processEvents();
    });

    time("tree_count_every_node", [&] {
        // Each count includes the descendants, so a question deep in the tree is counted again for
        // the nodes above it.
        for (const int node : nodes)
            (void)CountNodeQuestions(course, {root.Tree, node}, NodeScope::WithDescendants);
    });

    // A word that is nowhere makes the search read every text to its end.
    const SearchProgress progress = [](int) {};
    time("search_question_texts",
         [&] { (void)FindQuestions(course, QuickQuery(u"zzz"_qs, root.Tree, false), {}, progress); });
    // Differs from the search above only in the last argument, so the two figures can be compared
    // directly.
    time("search_texts_and_answers",
         [&] { (void)FindQuestions(course, QuickQuery(u"zzz"_qs, root.Tree, true), {}, progress); });
}
