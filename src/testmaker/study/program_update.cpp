/*
 * Keeps track, through small files in the program folder, of the upgrade list and of the upgrader
 * that was fetched. UInfo.dat names the upgrader in use, and that name in turn decides which
 * .version file is read or written. A download counts only while the record, a version text and
 * the upgrader itself are all there.
 */
#include "testmaker/study/program_update.h"

#include "common/installation.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/text_encoding.h"

namespace {

const QString kLatestFolder = u"/dl/Upgrades/Latest/"_qs;
const QString kListFile = u"Information.txt"_qs;
const QString kFullUpgrader = u"Upgrader.exe"_qs;
const QString kLiteUpgrader = u"UpgraderLite.exe"_qs;

QString TextOrEmpty(const QString& path) {
    return FromWindows1252(TryReadFileBytes(path).value_or(QByteArray())).trimmed();
}

}  // namespace

QString ProgramUpdate::InstalledVersion() const {
    return installation_.Setting(u"Edition"_qs, u"Exe"_qs, u"0"_qs);
}

bool ProgramUpdate::IsNewer(const QString& version) const {
    return LeadingNumber(version) > LeadingNumber(InstalledVersion());
}

QUrl ProgramUpdate::ListAddress() const {
    return UpdateAddress(installation_, kLatestFolder + kListFile);
}

std::optional<QString> ProgramUpdate::TakeList(const QByteArray& list) const {
    WriteFileBytes(installation_.ProgramFile(kListFile), list);
    std::optional<QString> version;
    for (const QString& line : WithLf(FromWindows1252(list)).split(u'\n')) {
        // A later match overwrites an earlier one, so the last line that starts with a digit wins;
        // "12.3: notes" gives "12.3".
        if (!line.isEmpty() && line[0].isDigit())
            version = line.section(u':', 0, 0).trimmed();
    }
    return version;
}

Installer ProgramUpdate::Upgrader() const {
    const bool lite = TextOrEmpty(RecordFile()).compare(kLiteUpgrader, Qt::CaseInsensitive) == 0;
    return {installation_, kLatestFolder, lite ? kLiteUpgrader : kFullUpgrader};
}

std::optional<QString> ProgramUpdate::DownloadedVersion() const {
    const QString version = TextOrEmpty(VersionFile());
    if (version.isEmpty() || !QFile::exists(RecordFile()) || !Upgrader().IsDownloaded())
        return std::nullopt;
    return version.section(u'.', 0, 1);
}

bool ProgramUpdate::AwaitsInstallation() const {
    const std::optional<QString> version = DownloadedVersion();
    return version && IsNewer(version->section(u'.', 0, 0));
}

void ProgramUpdate::RecordDownload(const QString& version) const {
    // The version is written first: while no record exists, DownloadedVersion() answers nothing,
    // so a first download that stops between the two writes is not taken for a finished one.
    WriteTextFile(VersionFile(), version + u'\n');
    WriteTextFile(RecordFile(), Upgrader().FileName() + u'\n');
}

void ProgramUpdate::ForgetDownload() const {
    // The version file stays, but without the record DownloadedVersion() answers nothing and
    // Upgrader() falls back to the full one.
    DeleteFile(RecordFile());
}

QString ProgramUpdate::RecordFile() const {
    return installation_.ProgramFile(u"UInfo.dat"_qs);
}

QString ProgramUpdate::VersionFile() const {
    return installation_.ProgramFile(Upgrader().FileName() + u".version"_qs);
}
