/*
 * Formats and edits the saved activities of a course, reading each row afresh from the database by
 * its id. Renaming and commenting go through one shared path that looks up the row, checks whose
 * it is, changes it and writes it back. Deleting makes the same ownership check itself, because it
 * treats a missing row differently. A refusal comes back as text to show, and an empty optional
 * means there is nothing to report.
 */
#include "game/library/saved_activity_edits.h"

#include "database/rows/classroom_rows.h"
#include "game/storage/saved_activities.h"

namespace {

constexpr int kOthersShared = 3;

std::optional<ActivityTemplateRow> RowOf(const CourseDatabase& course, ActivityTemplateId id) {
    return course.TableOf<ActivityTemplateRow>().Find(id);
}

/// Changes the row unless it is gone or another teacher's shared one, which is refused with `refusal`.
template <class Change>
std::optional<QString> ChangeRow(const CourseDatabase& course, ActivityTemplateId id, UserId user,
                                 const QString& refusal, Change change) {
    std::optional<ActivityTemplateRow> row = RowOf(course, id);
    if (!row)
        return u"The saved activity is no longer there."_qs;
    if (ActivityShareState(course, id, user) == kOthersShared)
        return refusal;
    // The change is made to a copy of the row, so nothing is stored until Update writes it back.
    change(*row);
    course.TableOf<ActivityTemplateRow>().Update(*row);
    return std::nullopt;
}

}  // namespace

QString SavedActivityLine(const QString& name, const QString& comment) {
    // Without this an uncommented activity would end in empty parentheses.
    if (comment.isEmpty())
        return name;
    const QString shown = comment.size() < 12 ? comment : comment.left(12) + u"..."_qs;
    return name + u"     ("_qs + shown + u')';
}

std::optional<QString> RenameSavedActivity(const CourseDatabase& course, ActivityTemplateId id, UserId user,
                                           const QString& name) {
    // A name that the lists leave out would hide the activity from its teacher for good; another activity's name, as
    // the one it has already, is taken as it is.
    if (const ActivityNameCheck check = CheckActivityName(course, name);
        check == ActivityNameCheck::Empty || check == ActivityNameCheck::Reserved)
        return DescribeNameCheck(check);
    // The name has been judged before the row is looked up, so a refused name is reported even
    // when the activity is gone.
    return ChangeRow(course, id, user, u"You can not rename a shared activity."_qs,
                     [&](ActivityTemplateRow& row) { row.Name = name; });
}

std::optional<QString> CommentSavedActivity(const CourseDatabase& course, ActivityTemplateId id, UserId user,
                                            const QString& comment) {
    return ChangeRow(course, id, user, u"You can not change the comment of a shared activity."_qs,
                     [&](ActivityTemplateRow& row) { row.Comment = comment; });
}

std::optional<QString> DeleteSavedActivity(const CourseDatabase& course, ActivityTemplateId id, UserId user) {
    std::optional<ActivityTemplateRow> row = RowOf(course, id);
    // A row already gone counts as deleted, whereas renaming or commenting on it reports that it
    // is missing.
    if (!row)
        return std::nullopt;
    // Ownership is checked before the table is touched, so a refused deletion changes nothing.
    if (ActivityShareState(course, id, user) == kOthersShared)
        return u"You can not delete a shared activity."_qs;
    const Table<ActivityTemplateRow> table = course.TableOf<ActivityTemplateRow>();
    table.Delete(*row);
    table.Pack();
    return std::nullopt;
}
