#include "game/storage/saved_activities.h"

#include <QDir>

#include <algorithm>

#include "database/joint_save.h"
#include "database/rows/classroom_rows.h"
#include "game/storage/activity_text.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

namespace {

const QString kTemplatesTable = u"templates"_qs;
const QString kShared = u"shared"_qs;
const QString kGuid = u"templateguid"_qs;

}  // namespace

QString ActivitySaveFolder(const QString& courseFolder, const QString& programFolder) {
    QString chosen = IniFile::Load(ResolvePath(courseFolder, u"course.ini"_qs)).GetString(u"General"_qs, u"SAVEDIR"_qs);
    if (chosen.endsWith(u'/'))
        chosen.chop(1);
    if (chosen.endsWith(u'\\'))
        chosen.chop(1);
    if (!chosen.isEmpty() && QDir(ResolvePath(chosen)).exists())
        return chosen;
    const QString saves = ResolvePath(programFolder, u"SAVES"_qs);
    return QDir().mkpath(saves) ? saves : programFolder;
}

ActivityNameCheck CheckActivityName(const CourseDatabase& course, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return ActivityNameCheck::Empty;
    for (const ActivityTemplateRow& row : course.TableOf<ActivityTemplateRow>().Rows()) {
        if (row.Name.trimmed() == trimmed)
            return ActivityNameCheck::Taken;
    }
    return ActivityNameCheck::Accepted;
}

QString DescribeNameCheck(ActivityNameCheck check) {
    switch (check) {
        case ActivityNameCheck::Accepted: return {};
        case ActivityNameCheck::Empty: return u"Please enter a name for this activity."_qs;
        case ActivityNameCheck::Taken: return u"An activity with this name already exists."_qs;
    }
    return {};
}

ActivityTemplateId SaveActivityToDatabase(const CourseDatabase& course, const GameState& game, UserId owner,
                                          const SavedActivityDetails& details) {
    const int areaAndCourse = game.Options.Get(Opt::AreaAndCourse).ToInt();
    // The row and its attributes are one save, or none of it is there.
    JointSave save(course, QStringList{kTemplatesTable} + AttributeStore::Tables());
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

bool OverwriteSavedActivity(const CourseDatabase& course, ActivityTemplateId id, const GameState& game) {
    const Table<ActivityTemplateRow> templates = course.TableOf<ActivityTemplateRow>();
    std::optional<ActivityTemplateRow> row = templates.Find(id);
    if (!row)
        return false;
    row->Activity = WriteActivityText(game);
    templates.Update(*row);
    return true;
}

std::optional<GameState> LoadSavedActivity(const CourseDatabase& course, ActivityTemplateId id) {
    const std::optional<ActivityTemplateRow> row = course.TableOf<ActivityTemplateRow>().Find(id);
    return row ? ReadActivityText(row->Activity).Game : std::nullopt;
}

int ActivityShareState(const CourseDatabase& course, ActivityTemplateId id, UserId user) {
    const std::optional<ActivityTemplateRow> row = course.TableOf<ActivityTemplateRow>().Find(id);
    if (!row)
        return 0;
    const bool shared = course.Attributes().Get(kTemplatesTable, id.Number(), kShared).trimmed() == u"True";
    return (row->Owner != user ? 1 : 0) + (shared ? 2 : 0);
}

std::optional<ActivityTemplateId> FindPackageActivity(const CourseDatabase& course, const QString& guid) {
    if (guid.trimmed().isEmpty())
        return std::nullopt;
    for (const ActivityTemplateRow& row : course.TableOf<ActivityTemplateRow>().Rows()) {
        if (course.Attributes().Get(kTemplatesTable, row.Id.Number(), kGuid).trimmed() == guid.trimmed())
            return row.Id;
    }
    return std::nullopt;
}

std::vector<ActivityTemplateRow> ListSavedActivities(const CourseDatabase& course, UserId user) {
    std::vector<ActivityTemplateRow> rows;
    for (ActivityTemplateRow& row : course.TableOf<ActivityTemplateRow>().Rows()) {
        const QString name = row.Name.trimmed();
        if (name.isEmpty() || name.startsWith(u'%') || row.Activity.trimmed().isEmpty())
            continue;
        if (row.Owner != user &&
            course.Attributes().Get(kTemplatesTable, row.Id.Number(), kShared).trimmed() != u"True")
            continue;
        rows.push_back(std::move(row));
    }
    std::ranges::sort(rows, [](const ActivityTemplateRow& a, const ActivityTemplateRow& b) {
        return QString::compare(a.Name.trimmed(), b.Name.trimmed(), Qt::CaseInsensitive) < 0;
    });
    return rows;
}

QuestionMix CheckUserMadeQuestions(const GameState& game) {
    QuestionMix mix;
    for (const PlayQuestion* question : game.AllQuestions()) {
        if (question->IsBlank())
            continue;
        if (kUserMadeIdRange.Contains(question->Id.Number()) || question->Id.Number() > kUserMadeIdRange.Last)
            mix.UserMade = true;
        else
            mix.Others = true;
    }
    return mix;
}
