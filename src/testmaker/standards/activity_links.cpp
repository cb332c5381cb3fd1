/*
 * Gathers activities from XML files in a folder tree and keeps them in two course tables, one
 * holding each stored activity's name and XML, the other the links that tie an activity's id to a
 * node. LinkActivity writes the activity row first because the link needs its id.
 * DeclassifyActivity finds rows by name and removes their links by id, and LinkedActivities goes
 * from links back to names.
 */
#include "testmaker/standards/activity_links.h"

#include <QFileInfo>

#include <algorithm>

#include "database/course_database.h"
#include "database/rows/math_rows.h"
#include "platform/system/files.h"
#include "questions/generated/template_xml.h"

std::vector<ProblemActivity> FindActivities(const QString& folder, QStringList* unreadable) {
    std::vector<ProblemActivity> found;
    for (const QString& path : ListFiles(folder)) {
        if (!QFileInfo(path).fileName().endsWith(u"xml"_qs, Qt::CaseInsensitive))
            continue;
        try {
            QString xml = ReadTextFile(path);
            // Line breaks are taken out, not turned into blanks, so "a", a line break and "b"
            // reach the parser as "ab".
            found.push_back(LoadActivityFromXml(xml.remove(u'\r').remove(u'\n')));
        } catch (const std::exception&) {
            // A file that fails to read or to parse does not end the walk. With a null list it is
            // skipped without a trace.
            if (unreadable)
                unreadable->push_back(path);
        }
    }
    for (const QString& subfolder : ListFolders(folder)) {
        std::vector<ProblemActivity> below = FindActivities(subfolder, unreadable);
        found.insert(found.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
    }
    return found;
}

void LinkActivity(const CourseDatabase& course, ProblemActivity& activity, StandardKey node) {
    const auto activities = course.TableOf<MathActivityRow>();
    const auto links = course.TableOf<ActivityClassificationRow>();
    std::optional<MathActivityRow> stored;
    for (MathActivityRow& row : activities.Rows(MathActivityRow::ByName, activity.Name)) {
        // The index lookup alone does not decide: only a row with exactly this name is refreshed,
        // otherwise a new one is appended.
        if (row.Name == activity.Name) {
            stored = row;
            break;
        }
    }
    if (stored) {
        stored->Xml = ActivityToXml(activity);
        activities.Update(*stored);
    } else {
        stored = activities.AppendWithNewId({.Name = activity.Name, .Xml = ActivityToXml(activity)});
    }
    activity.Id = stored->Id;
    // The whole key is compared, tree and node, so linking again under the same node adds no
    // second link.
    const bool filed = std::ranges::any_of(links.Rows(ActivityClassificationRow::ByActivity, stored->Id).ToVector(),
                                           [&](const ActivityClassificationRow& link) { return link.Key == node; });
    if (!filed)
        std::ignore = links.Append({.Activity = stored->Id, .Key = node});
}

int DeclassifyActivity(const CourseDatabase& course, const QString& name) {
    const auto activities = course.TableOf<MathActivityRow>();
    const auto links = course.TableOf<ActivityClassificationRow>();
    int removed = 0;
    // The rows are copied out first, because the loop deletes from the table it would otherwise be
    // walking.
    for (const MathActivityRow& row : activities.Rows(MathActivityRow::ByName, name).ToVector()) {
        if (row.Name != name)
            continue;
        links.DeleteAll(ActivityClassificationRow::ByActivity, row.Id);
        activities.Delete(row);
        ++removed;
    }
    if (removed > 0) {
        activities.Pack();
        links.Pack();
    }
    return removed;
}

QStringList LinkedActivities(const CourseDatabase& course, StandardKey node) {
    QStringList names;
    const auto activities = course.TableOf<MathActivityRow>();
    for (const ActivityClassificationRow& link :
         course.TableOf<ActivityClassificationRow>().Rows(ActivityClassificationRow::ByNodeNumber, node.Node)) {
        // The index knows only the node number, and another tree may use the same one.
        if (link.Key.Tree != node.Tree)
            continue;
        // A link whose activity has no row adds no name.
        if (const std::optional<MathActivityRow> row = activities.Find(link.Activity))
            names.push_back(row->Name);
    }
    return names;
}
