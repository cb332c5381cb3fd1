/*
 * Puts a package's standard trees into a course in place of the maker's earlier rows, and leaves
 * the teachers' rows, told by their higher ids, where they are. InstallStandardTrees checks both
 * folders, has RemoveOtherStateTrees clear the trees that the package lacks, and then replaces
 * full texts, standards and question links in turn. Each of these tables has its own batch, so the
 * three don't change as one.
 */
#include "backup/upgrade/standards_package.h"

#include <set>

#include "common/installation.h"
#include "database/course_database.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

constexpr int kLastMakersId = kDefaultIdRange.Last;

template <class Row>
std::set<int> TreesOf(const Table<Row>& table) {
    std::set<int> trees;
    for (const Row& row : table.Rows())
        trees.insert(row.Key.Tree);
    return trees;
}

bool IsMakers(const StandardRow& row) {
    return row.Key.Node <= kLastMakersId;
}

bool IsMakers(const FullStandardRow& row) {
    return row.Key.Node <= kLastMakersId;
}

// Both the node and the question must be the maker's. A teacher's own question filed under a
// maker's node therefore stays.
bool IsMakers(const ClassificationRow& row) {
    return row.Key.Node < kLastMakersId && row.Question.Number() < kLastMakersId;
}

// Many questions can lie under one node, so a link is the same only if its question matches as
// well; for the other rows the key is enough.
template <class Row>
bool Holds(const Table<Row>& table, const Row& row) {
    if constexpr (std::is_same_v<Row, ClassificationRow>)
        return table.Contains(Row::ByKeyAndQuestion, row.Key, row.Question);
    else
        return table.Contains(Row::ByKey, row.Key);
}

/// Deletes the maker's rows of `trees` and adds those of `package`, all or nothing.
template <class Row>
void ReplaceMakersRows(const CourseDatabase& course, const std::set<int>& trees, const CourseDatabase* package) {
    const Table<Row> table = course.TableOf<Row>();
    TableBatch batch = table.BeginBatch();
    for (const Row& row : table.Rows()) {
        if (trees.contains(row.Key.Tree) && IsMakers(row))
            table.Delete(row);
    }
    // A null package adds nothing, which turns the replacement into a plain removal. Rows are not
    // filtered by `trees` here, so a caller that passes a package must name that package's trees.
    for (const Row& row : package ? package->TableOf<Row>().Rows().ToVector() : std::vector<Row>()) {
        // Rows that outlived the deletion, such as a teacher's, keep their place against a package
        // row with the same key.
        if (!Holds(table, row))
            table.Append(row);
    }
    batch.Commit();
    // Deleting only marks rows in a dBASE table; packing drops them from the file, and waits until
    // the batch is committed.
    table.Pack();
}

void ReplaceMakersTrees(const CourseDatabase& course, const std::set<int>& trees, const CourseDatabase* package) {
    // Whole texts are preferred to the nodes' own, so those of an earlier package must not outlive it.
    ReplaceMakersRows<FullStandardRow>(course, trees, package);
    ReplaceMakersRows<StandardRow>(course, trees, package);
    ReplaceMakersRows<ClassificationRow>(course, trees, package);
}

bool RemoveOtherStateTrees(const CourseDatabase& course, const std::set<int>& packageTrees,
                           const ConfirmRemoval& confirm) {
    // TreesOf returns a set of its own, so the loop can change the table while it goes through the
    // trees.
    for (const int tree : TreesOf(course.Standards())) {
        const auto root = course.Standards().Find(StandardRow::ByKey, StandardKey{tree, kRootNode});
        // The classification tree is no state's standards, and a tree without a root node has no
        // name to ask about, so both stay.
        if (tree == kClassificationTree || packageTrees.contains(tree) || !root)
            continue;
        if (!confirm(u"Your installation already has state standards installed for %1. If you choose to continue, "
                     "these state standards will be removed. Are you sure you want to continue?"_qs.arg(
                         root->Text.trimmed())))
            return false;
        // Each tree goes right after its own consent. If the second question is refused, the first
        // tree is already gone.
        ReplaceMakersTrees(course, {tree}, nullptr);
    }
    return true;
}

}  // namespace

bool InstallStandardTrees(const Installation& installation, const QString& packageFolder, const QString& courseFolder,
                          const ConfirmRemoval& confirm) {
    // With one folder as both source and target, the rows to be installed would be deleted before
    // they were read.
    if (!PathExists(courseFolder) || IsSamePath(packageFolder, courseFolder))
        throw Failure(u"The standards cannot be installed into %1."_qs.arg(courseFolder));
    const CourseDatabase package(packageFolder, DatabaseSettings(installation).ReadOnly());
    const CourseDatabase course(courseFolder, installation);
    const std::set<int> trees = TreesOf(package.Standards());
    // Checked before anything is changed: with no trees in the package, each named tree of the
    // course would count as another state's.
    if (trees.empty())
        throw Failure(u"The folder %1 holds no state standards."_qs.arg(packageFolder));

    // Only the exact text FALSE keeps the other trees; a missing setting or "false" removes them.
    const bool keepsOthers = installation.Setting(u"Hennsvik"_qs, u"EraseOtherStates"_qs) == u"FALSE";
    if (!keepsOthers && !RemoveOtherStateTrees(course, trees, confirm))
        return false;
    // Comes after the questions, so a refusal leaves the package uninstalled.
    ReplaceMakersTrees(course, trees, &package);
    const QString settings = u"classification.ini"_qs;
    if (PathExists(ResolvePath(packageFolder, settings)))
        CopyFileReplacing(ResolvePath(packageFolder, settings), ResolvePath(courseFolder, settings));
    return true;
}
