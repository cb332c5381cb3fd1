#include "game/library/saved_activity_edits.h"

#include "database/rows/classroom_rows.h"
#include "game/storage/saved_activities.h"

namespace {

constexpr int kOthersShared = 3;

std::optional<ActivityTemplateRow> RowOf(const CourseDatabase& course, ActivityTemplateId id) {
    return course.TableOf<ActivityTemplateRow>().Find(id);
}

}  // namespace

QString SavedActivityLine(const QString& name, const QString& comment) {
    if (comment.isEmpty())
        return name;
    const QString shown = comment.size() < 12 ? comment : comment.left(12) + u"..."_qs;
    return name + u"     ("_qs + shown + u')';
}

std::optional<QString> RenameSavedActivity(const CourseDatabase& course, ActivityTemplateId id, UserId user,
                                           const QString& name) {
    std::optional<ActivityTemplateRow> row = RowOf(course, id);
    if (!row)
        return u"The saved activity is no longer there."_qs;
    if (ActivityShareState(course, id, user) == kOthersShared)
        return u"You can not rename a shared activity."_qs;
    row->Name = name;
    course.TableOf<ActivityTemplateRow>().Update(*row);
    return std::nullopt;
}

std::optional<QString> CommentSavedActivity(const CourseDatabase& course, ActivityTemplateId id, UserId user,
                                            const QString& comment) {
    std::optional<ActivityTemplateRow> row = RowOf(course, id);
    if (!row)
        return u"The saved activity is no longer there."_qs;
    if (ActivityShareState(course, id, user) == kOthersShared)
        return u"You can not change the comment of a shared activity."_qs;
    row->Comment = comment;
    course.TableOf<ActivityTemplateRow>().Update(*row);
    return std::nullopt;
}

std::optional<QString> DeleteSavedActivity(const CourseDatabase& course, ActivityTemplateId id, UserId user) {
    std::optional<ActivityTemplateRow> row = RowOf(course, id);
    if (!row)
        return std::nullopt;
    if (ActivityShareState(course, id, user) == kOthersShared)
        return u"You can not delete a shared activity."_qs;
    const Table<ActivityTemplateRow> table = course.TableOf<ActivityTemplateRow>();
    table.Delete(*row);
    table.Pack();
    return std::nullopt;
}
