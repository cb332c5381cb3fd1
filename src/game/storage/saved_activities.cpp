/*
 * Keeps activities as rows of the course database and checks them on the way back out. Saving
 * turns a game into text and stores it with its attributes; reading parses that text again.
 * Listing and opening turn a failed row read or parse into words for the teacher, where
 * LoadSavedActivity gives no reason. The listing, the name check and the package search walk the
 * head rows, and the listing fetches a full row only once its head has passed the filters.
 */
#include "game/storage/saved_activities.h"

#include <QDir>

#include <algorithm>

#include "database/database_error.h"
#include "database/joint_save.h"
#include "database/rows/classroom_rows.h"
#include "game/storage/activity_file.h"
#include "game/storage/activity_text.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

namespace {

const QString kTemplatesTable = u"templates"_qs;
const QString kShared = u"shared"_qs;
const QString kGuid = u"templateguid"_qs;

QString Quoted(const QString& name) {
    return u'"' + name.trimmed() + u'"';
}

/// What reading the activity of a whole row gave, in the teacher's words where it gave none.
LoadedActivity ReadRow(const ActivityTemplateRow& row) {
    LoadedActivity read = ReadActivity(row.Activity);
    // The text comes from a row meant for activities, so text that is no activity is reported as
    // damage to that row.
    if (read.Failure == FileFailure::NotAnActivity)
        return {.Failure = FileFailure::Damaged, .Detail = u"it holds no activity"_qs};
    return read;
}

}  // namespace

QString ActivitySaveFolder(const QString& courseFolder, const QString& programFolder) {
    QString chosen = IniFile::Load(ResolvePath(courseFolder, u"course.ini"_qs)).GetString(u"General"_qs, u"SAVEDIR"_qs);
    // At most one slash and then one backslash come off the end. A bare "/" becomes empty and so
    // falls through to the SAVES folder.
    if (chosen.endsWith(u'/'))
        chosen.chop(1);
    if (chosen.endsWith(u'\\'))
        chosen.chop(1);
    // The resolved path serves only for the test; the caller gets the text as the INI has it, less
    // the end separator.
    if (!chosen.isEmpty() && QDir(ResolvePath(chosen)).exists())
        return chosen;
    const QString saves = ResolvePath(programFolder, u"SAVES"_qs);
    // mkpath also succeeds when the folder is already there, so the program folder is returned
    // only when SAVES cannot be made.
    return QDir().mkpath(saves) ? saves : programFolder;
}

ActivityNameCheck CheckActivityName(const CourseDatabase& course, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return ActivityNameCheck::Empty;
    if (trimmed.startsWith(u'%'))
        return ActivityNameCheck::Reserved;
    for (const ActivityTemplateHeadRow& row : course.TableOf<ActivityTemplateHeadRow>().Rows()) {
        // Stored names are trimmed for the comparison too, so a row named "Quiz " takes the name
        // "Quiz".
        if (row.Name.trimmed() == trimmed)
            return ActivityNameCheck::Taken;
    }
    return ActivityNameCheck::Accepted;
}

QString DescribeNameCheck(ActivityNameCheck check) {
    switch (check) {
        case ActivityNameCheck::Accepted: return {};
        case ActivityNameCheck::Empty: return u"Please enter a name for this activity."_qs;
        case ActivityNameCheck::Reserved: return u"The name of an activity cannot begin with \"%\"."_qs;
        case ActivityNameCheck::Taken: return u"An activity with this name already exists."_qs;
    }
    return {};
}

ActivityTemplateId SaveActivityToDatabase(const CourseDatabase& course, const GameState& game, UserId owner,
                                          const SavedActivityDetails& details) {
    // One number holds both: 12005 is split into area 12 and course 5.
    const int areaAndCourse = game.Options.AreaAndCourse();
    // The row and its attributes are one save, or none of it is there.
    JointSave save(course, QStringList{kTemplatesTable} + AttributeStore::Tables());
    // The row has to go in first, because the attributes are stored under the id it is given here.
    const ActivityTemplateRow row =
        course.TableOf<ActivityTemplateRow>().AppendWithNewId({.Name = details.Name.trimmed(),
                                                               .Area = areaAndCourse / 1000,
                                                               .Course = areaAndCourse % 1000,
                                                               .Owner = owner,
                                                               .Activity = WriteActivityText(game),
                                                               .Comment = details.Comment.trimmed()},
                                                              kDefaultIdRange);
    course.Attributes().SetAll(kTemplatesTable, row.Id.Number(),
                               {{kShared, details.Shared ? u"True"_qs : u"False"_qs}, {kGuid, details.PackageGuid}});
    save.Commit();
    return row.Id;
}

// Only the activity text is replaced. Name, owner, comment, the area and course columns and the
// attributes stay as they were.
bool OverwriteSavedActivity(const CourseDatabase& course, ActivityTemplateId id, const GameState& game) {
    const Table<ActivityTemplateRow> templates = course.TableOf<ActivityTemplateRow>();
    std::optional<ActivityTemplateRow> row = templates.Find(id);
    if (!row)
        return false;
    row->Activity = WriteActivityText(game);
    templates.Update(*row);
    return true;
}

// Lets a DatabaseError through and does not check the questions against the bank;
// OpenSavedActivity does both for an activity that is to be played.
std::optional<GameState> LoadSavedActivity(const CourseDatabase& course, ActivityTemplateId id) {
    const std::optional<ActivityTemplateRow> row = course.TableOf<ActivityTemplateRow>().Find(id);
    return row ? ReadActivityText(row->Activity).Game : std::nullopt;
}

int ActivityShareState(const CourseDatabase& course, ActivityTemplateId id, UserId user) {
    const std::optional<ActivityTemplateRow> row = course.TableOf<ActivityTemplateRow>().Find(id);
    // A missing row gives the same 0 as the user's own unshared activity, so 0 does not prove that
    // the row exists.
    if (!row)
        return 0;
    // The comparison is exact and matches what SaveActivityToDatabase writes; "true" in small
    // letters would count as not shared.
    const bool shared = course.Attributes().Get(kTemplatesTable, id.Number(), kShared).trimmed() == u"True";
    return (row->Owner != user ? 1 : 0) + (shared ? 2 : 0);
}

std::optional<ActivityTemplateId> FindPackageActivity(const CourseDatabase& course, const QString& guid) {
    // Activities made here are saved with an empty guid, so without this test an empty guid would
    // match the first of them.
    if (guid.trimmed().isEmpty())
        return std::nullopt;
    for (const ActivityTemplateHeadRow& row : course.TableOf<ActivityTemplateHeadRow>().Rows()) {
        if (course.Attributes().Get(kTemplatesTable, row.Id.Number(), kGuid).trimmed() == guid.trimmed())
            return row.Id;
    }
    return std::nullopt;
}

SavedActivityListing ReadSavedActivities(const CourseDatabase& course, UserId user) {
    std::vector<ActivityTemplateHeadRow> heads;
    for (ActivityTemplateHeadRow& head : course.TableOf<ActivityTemplateHeadRow>().Rows()) {
        const QString name = head.Name.trimmed();
        if (name.isEmpty() || name.startsWith(u'%'))
            continue;
        // The attribute is looked up only for other owners' rows, since one's own are listed
        // whether shared or not.
        if (head.Owner != user &&
            course.Attributes().Get(kTemplatesTable, head.Id.Number(), kShared).trimmed() != u"True")
            continue;
        heads.push_back(std::move(head));
    }
    // Names that differ only in letter case, such as "Quiz" and "quiz", compare as equal here; the
    // stable sort keeps them in the table's order.
    std::ranges::stable_sort(heads, [](const ActivityTemplateHeadRow& a, const ActivityTemplateHeadRow& b) {
        return QString::compare(a.Name.trimmed(), b.Name.trimmed(), Qt::CaseInsensitive) < 0;
    });

    SavedActivityListing listing;
    for (const ActivityTemplateHeadRow& head : heads) {
        std::optional<ActivityTemplateRow> row;
        // Only the fetch of a full row is guarded. A DatabaseError from walking the heads or
        // reading the attributes above still ends the whole listing.
        try {
            row = course.TableOf<ActivityTemplateRow>().Find(head.Id);
        } catch (const DatabaseError& error) {
            listing.Unreadable.push_back({head.Id, head.Name.trimmed(), MessageOf(error)});
            continue;
        }
        // A row that is gone by now, or whose activity is blank, is dropped without being reported
        // as unreadable.
        if (!row || row->Activity.trimmed().isEmpty())
            continue;
        LoadedActivity read = ReadRow(*row);
        if (!read.Game) {
            listing.Unreadable.push_back(
                {head.Id, head.Name.trimmed(), DescribeFailure(read.Failure, u"It"_qs, read.Detail)});
            continue;
        }
        listing.Readable.push_back({std::move(*row), std::move(*read.Game)});
    }
    return listing;
}

// Parses every activity the user may open, then drops the games and the list of unreadable ones. A
// caller that needs either should use ReadSavedActivities and save a second pass.
std::vector<ActivityTemplateRow> ListSavedActivities(const CourseDatabase& course, UserId user) {
    std::vector<ActivityTemplateRow> rows;
    for (ListedActivity& listed : ReadSavedActivities(course, user).Readable)
        rows.push_back(std::move(listed.Row));
    return rows;
}

QString DescribeUnreadable(const std::vector<UnreadableActivity>& unreadable) {
    if (unreadable.empty())
        return {};
    QStringList lines{unreadable.size() == 1 ? u"A saved activity could not be read, so it is not listed:"_qs
                                             : u"These saved activities could not be read, so they are not listed:"_qs};
    // Both texts go into a single arg call, which fills the places in one pass, so a "%2" within
    // an activity's name stays as typed.
    for (const UnreadableActivity& activity : unreadable)
        lines << u"%1: %2"_qs.arg(Quoted(activity.Name), activity.Reason);
    return lines.join(u"\n\n"_qs);
}

// Game is filled only after the row was fetched, its text parsed and its questions found in the
// bank, in that order, as each step needs the one before. Every earlier exit fills Problem
// instead, so callers can test Game alone.
OpenedSavedActivity OpenSavedActivity(const CourseDatabase& course, ActivityTemplateId id) {
    std::optional<ActivityTemplateRow> row;
    try {
        row = course.TableOf<ActivityTemplateRow>().Find(id);
    } catch (const DatabaseError& error) {
        return {.Problem = u"The saved activity could not be read: "_qs + MessageOf(error)};
    }
    if (!row)
        return {.Problem = u"The saved activity is no longer there."_qs};
    LoadedActivity read = ReadRow(*row);
    if (!read.Game)
        return {.Problem = DescribeFailure(read.Failure, u"The saved activity "_qs + Quoted(row->Name), read.Detail)};
    // Its questions may have been deleted since it was saved: it is refused, saying which, as a file would be.
    if (const QString missing = MissingFromCourse(*read.Game, course.Bank()); !missing.isEmpty())
        return {.Problem =
                    DescribeFailure(FileFailure::DoesNotFit, u"The saved activity "_qs + Quoted(row->Name), missing)};
    return {.Game = std::move(read.Game)};
}

QuestionMix CheckUserMadeQuestions(const GameState& game) {
    QuestionMix mix;
    for (const PlayQuestion* question : game.AllQuestions()) {
        if (question->IsBlank())
            continue;
        // Ids above the end of the user-made range count as user-made too. Blank places set
        // neither flag, so an activity without questions gives false for both, and a mixed one
        // true for both.
        if (kUserMadeIdRange.Contains(question->Id.Number()) || question->Id.Number() > kUserMadeIdRange.Last)
            mix.UserMade = true;
        else
            mix.Others = true;
    }
    return mix;
}
