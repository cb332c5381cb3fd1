/*
 * Keeps a backup folder's description of itself in two INI files and turns its time of creation
 * into text and back; the schema level is written here but not read.
 */
#include "backup/archive/backup_info.h"

#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

namespace {

const QString kSection = u"Hennsvik"_qs;
const QString kTimeFormat = u"yyyy-MM-dd HH:mm:ss"_qs;

}  // namespace

// Not a valid time when Created is empty or has another form than kTimeFormat.
QDateTime BackupInfo::CreatedTime() const {
    return QDateTime::fromString(Created, kTimeFormat);
}

QString FormatBackupTime(const QDateTime& time) {
    return time.toString(kTimeFormat);
}

BackupInfo ReadBackupInfo(const QString& folder) {
    const IniFile file = IniFile::Load(ResolvePath(folder, kBackupInfoFile));
    return {.Created = file.GetString(kSection, u"Created"_qs),
            .Type = file.GetString(kSection, u"Type"_qs),
            .AreaId = file.GetInteger(kSection, u"AreaID"_qs, -1),
            .CourseId = file.GetInteger(kSection, u"CourseID"_qs, -1)};
}

void WriteBackupInfo(const QString& folder, const BackupInfo& info, int schemaLevel) {
    WriteIniString(ResolvePath(folder, kSchemaStatusFile), u"Version"_qs, u"Schema"_qs, QString::number(schemaLevel));

    const QString path = ResolvePath(folder, kBackupInfoFile);
    IniFile file = IniFile::Load(path);
    file.SetString(kSection, u"Created"_qs, info.Created);
    file.SetString(kSection, u"Type"_qs, info.Type);
    // Without an area neither number is written, and a newly made file then reads back as -1 for
    // both.
    if (info.AreaId >= 0) {
        file.SetInteger(kSection, u"AreaID"_qs, info.AreaId);
        file.SetInteger(kSection, u"CourseID"_qs, info.CourseId);
    }
    file.Save(path);
}
