/*
 * Works out whether the open course has a newer year of questions, and builds the installer for
 * that upgrade and the web address for downloading subjects. The name in an offer is the one the
 * installer is made from, still without its extension.
 */
#include "game/flow/supplemental.h"

#include <QUrlQuery>

#include "common/installation.h"
#include "common/question_editions.h"
#include "database/open_course.h"
#include "game/flow/start_up.h"
#include "platform/system/ini_file.h"

namespace {

const QString kCourseUpgrades = u"/dl/Upgrades/Latest/Supplemental/CourseUpgrades/"_qs;

}  // namespace

std::optional<SupplementalOffer> FindSupplementalOffer(const OpenCourse& course) {
    // Asked with an empty second argument only to learn whether there is an update address at all;
    // without one, no years are compared.
    if (UpdateAddress(course.Home(), {}).isEmpty())
        return std::nullopt;
    const CourseRecord& record = course.Record();
    const int installed = InstalledContentYear(record, course.Settings().String(u"ContentYear"_qs));
    const QString name = SupplementalUpdateName(record, installed);
    if (name.isEmpty())
        return std::nullopt;
    return SupplementalOffer{name, installed, GetLatestCourseYear(record)};
}

Installer SupplementalInstaller(const Installation& installation, const QString& name) {
    const QString key = IniFile::Load(GameSettingsFile(installation)).GetString(u"Supplemental"_qs, u"SigningKey"_qs);
    return Installer(installation, kCourseUpgrades, name + u".exe"_qs, key.toLatin1());
}

QUrl SubjectDownloadAddress(const Installation& installation, const QString& areaName) {
    const QString host = installation.Setting(u"Network"_qs, u"WebHost"_qs);
    if (host.isEmpty())
        return {};
    // The host is joined to the path as it stands, so the setting must bring its own scheme.
    QUrl page(host + u"/html/DemoDownload.php"_qs);
    QUrlQuery query;
    query.setQueryItems({{u"Step"_qs, u"2"_qs}, {u"Area"_qs, areaName}});
    page.setQuery(query);
    return page;
}
