#include "game/flow/supplemental.h"

#include "common/question_editions.h"
#include "database/open_course.h"
#include "game/flow/start_up.h"
#include "platform/system/ini_file.h"

namespace {

const QString kCourseUpgrades = u"/dl/Upgrades/Latest/Supplemental/CourseUpgrades/"_qs;

}  // namespace

std::optional<SupplementalOffer> FindSupplementalOffer(const OpenCourse& course) {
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
    return UpdateAddress(installation, u"/html/DemoDownload.php?Step=2&Area="_qs +
                                           QString::fromLatin1(QUrl::toPercentEncoding(areaName)));
}
