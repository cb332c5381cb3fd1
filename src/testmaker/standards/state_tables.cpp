/*
 * Moves a state's standards and question classifications between the course and separate folders
 * of tables, and deletes them from the course. Each folder is opened as a course database of its
 * own, so the same row types and lookups serve both sides. Classifications are handled one tree at
 * a time, and writes of many rows are gathered in a batch that must be committed at the end.
 */
#include "testmaker/standards/state_tables.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "database/course_database.h"
#include "database/rows/tree_rows.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "testmaker/standards/state_classification.h"

namespace {

// Serves as the measure of age between two tables. A tree without rows gives 0, so a course that
// has none of the tree never counts as newer.
int HighestQuestion(const CourseDatabase& folder, int tree) {
    int highest = 0;
    for (const ClassificationRow& row : folder.Classifications().Rows(ClassificationRow::ByTree, tree))
        highest = std::max(highest, row.Question.Number());
    return highest;
}

int DeleteClassifications(const CourseDatabase& course, int tree) {
    const int deleted = course.Classifications().DeleteAll(ClassificationRow::ByTree, tree);
    if (deleted > 0)
        course.Classifications().Pack();
    return deleted;
}

}  // namespace

StateImport ImportStateTables(const CourseDatabase& course, const QString& folder,
                              const std::function<bool(int tree)>& replaceOlder) {
    StateImport result;
    const CourseDatabase source(folder, course.Options().ReadOnly());
    if (QFileInfo::exists(ResolvePath(QDir(folder).filePath(u"stanques.dbf"_qs)))) {
        for (const ClassificationRow& row : source.Classifications().Rows()) {
            // The first row with a positive tree number speaks for the whole table.
            if (row.Key.Tree > 0) {
                result.Tree = row.Key.Tree;
                break;
            }
        }
        // The callback is asked only when the folder falls behind: 500 against the course's 480
        // replaces at once, 480 against 500 asks first.
        if (result.Tree > 0 && (HighestQuestion(source, result.Tree) >= HighestQuestion(course, result.Tree) ||
                                replaceOlder(result.Tree))) {
            DeleteClassifications(course, result.Tree);
            const auto table = course.Classifications();
            TableBatch batch = table.BeginBatch();
            for (const ClassificationRow& row : source.Classifications().Rows()) {
                // Only the rows of one tree were deleted above, so rows of other trees in the
                // folder may already be in the course.
                if (table.Contains(ClassificationRow::ByKeyAndQuestion, row.Key, row.Question))
                    continue;
                std::ignore = table.Append({.Key = row.Key, .Question = row.Question});
                ++result.ClassificationsAdded;
            }
            batch.Commit();
        }
    }
    // Standards are added even when the classification table is missing or its replacement was
    // declined.
    const auto standards = course.Standards();
    TableBatch batch = standards.BeginBatch();
    for (StandardRow row : source.Standards().Rows()) {
        if (standards.Contains(StandardRow::ByKey, row.Key))
            continue;
        // The place belongs to the source table and must not go along into the course's.
        row.Place = {};
        std::ignore = standards.Append(row);
        // The full text is copied only along with a newly added standard; one the course already
        // has keeps its own.
        if (const std::optional<FullStandardRow> full = source.FullStandards().Find(FullStandardRow::ByKey, row.Key))
            std::ignore = course.FullStandards().Append({.Key = row.Key, .Text = full->Text});
        ++result.StandardsAdded;
    }
    batch.Commit();
    return result;
}

int ExtractStateClassifications(const CourseDatabase& course, int tree, const QString& folder) {
    const CourseDatabase target(CreateFolderPath(folder), course.Options());
    const auto table = target.Classifications();
    int copied = 0;
    TableBatch batch = table.BeginBatch();
    for (const ClassificationRow& row : course.Classifications().Rows(ClassificationRow::ByTree, tree)) {
        std::ignore = table.Append({.Key = row.Key, .Question = row.Question});
        ++copied;
    }
    batch.Commit();
    target.CloseTables();
    return copied;
}

void RemoveStateTree(const CourseDatabase& course, int tree, bool classifications) {
    course.Standards().DeleteAll(StandardRow::ByTree, tree);
    course.FullStandards().DeleteAll(FullStandardRow::ByTree, tree);
    course.Standards().Pack();
    if (classifications)
        DeleteClassifications(course, tree);
}

std::optional<QString> StateExtractionFolder(const QString& workFolder, const QString& state, const QString& area,
                                             const QString& course) {
    // An empty name is refused too, which is how a caller without an area name gets no folder.
    for (const QString& name : {state, area, course}) {
        if (!IsPlainFolderName(name))
            return std::nullopt;
    }
    return QDir(workFolder).filePath(state.trimmed() + u'/' + area.trimmed() + u'/' + course.trimmed());
}
