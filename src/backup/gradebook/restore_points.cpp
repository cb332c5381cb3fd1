/*
 * Backs up and restores gradebook tables row by row, guided by the profile in each backup folder.
 * MakeGradebookBackup copies the profiled rows with their attributes; a listed row that is absent
 * from the backup later means that it did not exist then. RestoreToBackupPoint zips the live
 * folder, deletes the profiled tables and replays the backups in rising number up to the chosen
 * one. The order matters, since a later backup overwrites or removes what an earlier one put back.
 */
#include "backup/gradebook/restore_points.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <set>

#include "backup/gradebook/backup_profile.h"
#include "common/installation.h"
#include "database/database_folder.h"
#include "platform/dbf/table.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"
#include "platform/system/zip_archive.h"

namespace {

const QString kAttributes = u"charattributes"_qs;

// Keys are searched as Windows-1252 bytes, so text is converted before every lookup.
std::string Bytes(const QString& text) {
    return ToWindows1252(text).toStdString();
}

/// The key under which a row's attributes are kept.
std::string RowKey(const QString& table, const QString& id) {
    // Both parts have a fixed width, 20 and 40 characters, and longer ones are cut. Table "Exams"
    // with id "0000012" gives "exams", 15 spaces, "0000012" and 33 spaces.
    return Bytes(table.toLower().leftJustified(20, u' ', true) + id.leftJustified(40, u' ', true));
}

// The name comes from the profile and is joined to a folder and an extension, so it must hold
// neither: "exams" passes, "exams.dbf" and "..\exams" do not.
bool IsBareTableName(const QString& name) {
    return !name.isEmpty() && IsBareFileName(name) && !name.contains(u'.') && !name.contains(u'\\');
}

QString FolderBelow(const QString& base, const QString& below) {
    return below.isEmpty() ? base : ResolvePath(QDir(base).filePath(below));
}

/// The attribute rows of a row, under the id as written or else as a plain number.
std::vector<dbf::Record> AttributesOf(const dbf::Table& attributes, const QString& table, const QString& id) {
    // The rows are read into a list first, so a caller can delete them from the same table without
    // disturbing the search.
    std::vector<dbf::Record> rows;
    for (const QString& form : {id, QString::number(id.toLongLong())}) {
        for (const dbf::Cursor& row : attributes.Matching("ROW", RowKey(table, form)))
            rows.push_back(attributes.Read(row.Number()));
        // The forms are alternatives and are never mixed: "0000012" is tried first and "12" only
        // if it found nothing. An id that is already plain is looked up once.
        if (!rows.empty() || form == QString::number(id.toLongLong()))
            break;
    }
    return rows;
}

void CopyAttributes(const std::vector<dbf::Record>& from, dbf::Table& to) {
    for (const dbf::Record& row : from) {
        // The raw fields keep their padding, which makes the joined key match the fixed widths of
        // the index.
        const std::string key =
            std::string(row.Raw("table_name")) + std::string(row.Raw("table_id")) + std::string(row.Raw("attr_key"));
        std::optional<dbf::Record> live = to.Find("PRIMARYKEY", key);
        // Replacing an existing row keeps one row per key, however many backups carry the same
        // attribute.
        if (live) {
            std::ignore = to.Update(live->CopyFrom(row));
        } else {
            std::ignore = to.Append(to.NewRecord().CopyFrom(row));
        }
    }
}

// Brings the listed rows to their state in one backup. With ids 5 and 7 and only 5 in the backup,
// 5 is overwritten or added, and 7 is deleted with its attributes.
void ReplayTable(const DatabaseFolder& backup, const DatabaseFolder& live, const TableBackupProfile& profile) {
    // A table missing from the backup gives null, and then every listed id is treated as not
    // having existed.
    dbf::Table* saved = backup.OpenTableIfPresent(profile.Name);
    dbf::Table& current = live.OpenTable(profile.Name);
    dbf::Table* savedAttributes = backup.OpenTableIfPresent(kAttributes);
    dbf::Table& liveAttributes = live.OpenTable(kAttributes);
    const std::string tag = Bytes(profile.Tag);
    bool deleted = false;
    for (const QString& id : profile.Ids) {
        const std::string key = Bytes(id);
        const std::optional<dbf::Record> kept = saved ? saved->Find(tag, key) : std::nullopt;
        if (kept) {
            std::optional<dbf::Record> row = current.Find(tag, key);
            if (row)
                std::ignore = current.Update(row->CopyFrom(*kept));
            else
                std::ignore = current.Append(current.NewRecord().CopyFrom(*kept));
            if (savedAttributes)
                CopyAttributes(AttributesOf(*savedAttributes, profile.Name, id), liveAttributes);
            continue;
        }
        // The row did not exist at that point: it goes, and so do the attributes that it has now.
        for (const dbf::Record& attribute : AttributesOf(liveAttributes, profile.Name, id))
            liveAttributes.Delete(attribute);
        if (std::optional<dbf::Record> row = current.Find(tag, key)) {
            current.Delete(*row);
            deleted = true;
        }
    }
    // Deleting only marks a row in a DBF table; Pack removes the marked ones. It waits until after
    // the loop because it rewrites the whole table.
    if (deleted)
        current.Pack();
    liveAttributes.Pack();
}

/// The profiles of a backup that are for the folder below the brand folder.
std::vector<FolderBackupProfile> ProfilesFor(const QString& backupFolder, const QString& below) {
    std::vector<FolderBackupProfile> profiles = ReadBackupProfile(backupFolder);
    // Below is upper-cased by PathBelowBrand, so the folder passed in must come from there too for
    // this comparison to hold.
    std::erase_if(profiles, [&](const FolderBackupProfile& profile) { return profile.Below != below; });
    return profiles;
}

QString NextRestorePoint(const Installation& installation) {
    const QString folder = CreateFolderPath(installation.BackupFolder());
    // Takes the first free number: with 1 and 3 present it returns 2, so numbers do not tell the
    // age. The file is not created here, and the name stays free until the zip is written.
    for (int k = 1;; ++k) {
        const QString path = QDir(folder).filePath(u"RestorePoint%1.zip"_qs.arg(k));
        if (!QFileInfo::exists(ResolvePath(path)))
            return path;
    }
}

}  // namespace

// The profile is read from the backup folder itself, so it must be there before this call. Folders
// and tables that cannot be copied are reported and the rest go on.
QStringList MakeGradebookBackup(const Installation& installation, const QString& backupPath) {
    QStringList problems;
    for (const FolderBackupProfile& profile : ReadBackupProfile(backupPath)) {
        // Rows of the brand folder go into the backup folder itself, those of a course into the
        // subfolder of the same relative path. Restoring looks for them in the same places.
        const std::optional<QString> target =
            profile.Below.isEmpty() ? std::optional(backupPath) : ResolveInside(backupPath, profile.Below);
        const QString source = FolderBelow(installation.BrandFolder(), profile.Below);
        if (!target || !PathExists(source)) {
            problems.push_back(u"Skipped %1: it is not a folder of this installation."_qs.arg(profile.Path));
            continue;
        }
        CreateFolderPath(*target);
        const DatabaseFolder from(source, DatabaseSettings(installation).ReadOnly());
        const DatabaseFolder to(*target, installation);
        dbf::Table* fromAttributes = from.OpenTableIfPresent(kAttributes);
        for (const TableBackupProfile& table : profile.Tables) {
            if (!IsBareTableName(table.Name)) {
                problems.push_back(u"Skipped the table \"%1\": it is not a table name."_qs.arg(table.Name));
                continue;
            }
            try {
                dbf::Table* source = from.OpenTableIfPresent(table.Name);
                if (!source) {
                    problems.push_back(u"Skipped the table \"%1\": it is missing."_qs.arg(table.Name));
                    continue;
                }
                // The files must not be open while they are deleted. This closes the attribute
                // table as well, so it is opened again for each table below.
                to.CloseTables();
                // Starting without the old table, index and memo files keeps a repeated backup
                // from appending its rows twice.
                for (const QString& extension : {u".dbf"_qs, u".cdx"_qs, u".fpt"_qs})
                    DeleteFile(QDir(*target).filePath(table.Name + extension));
                dbf::Table& copy = to.OpenTable(table.Name);
                dbf::Table* copyAttributes = fromAttributes ? &to.OpenTable(kAttributes) : nullptr;
                for (const QString& id : table.Ids) {
                    const std::optional<dbf::Record> row = source->Find(Bytes(table.Tag), Bytes(id));
                    // No problem is reported, because the gap carries information: ReplayTable
                    // deletes a listed row that the backup lacks.
                    if (!row)
                        continue;
                    std::ignore = copy.Append(copy.NewRecord().CopyFrom(*row));
                    if (copyAttributes)
                        CopyAttributes(AttributesOf(*fromAttributes, table.Name, id), *copyAttributes);
                }
            } catch (const std::exception& error) {
                problems.push_back(u"The table \"%1\" could not be copied: %2"_qs.arg(table.Name, error.what()));
            }
        }
        to.Sync();
    }
    return problems;
}

std::vector<GradebookBackup> ListGradebookBackups(const Installation& installation) {
    static const QRegularExpression name(u"RizodadodBackup(\\d+)$"_qs);
    std::vector<GradebookBackup> backups;
    for (const QString& folder : ListFolders(installation.BackupFolder())) {
        const QRegularExpressionMatch match = name.match(QFileInfo(folder).fileName());
        if (!match.hasMatch())
            continue;
        // A folder without a profile is still listed, with an empty time.
        const QFileInfo profile(ResolvePath(QDir(folder).filePath(u"backupprofile.xml"_qs)));
        backups.push_back({match.captured(1).toInt(), folder, profile.exists() ? profile.lastModified() : QDateTime()});
    }
    // Sorted as numbers, so 10 follows 9 and not 1. RestoreToBackupPoint depends on this order.
    std::ranges::sort(backups, {}, &GradebookBackup::Number);
    return backups;
}

// The backups must be in rising number, as ListGradebookBackups returns them. Problems with single
// tables are collected and do not stop the rest.
RestoreResult RestoreToBackupPoint(const Installation& installation, const std::vector<GradebookBackup>& backups,
                                   int number, const QString& folder) {
    RestoreResult result;
    const std::optional<QString> below = PathBelowBrand(folder);
    if (!below) {
        result.Problems.push_back(u"%1 is not a folder of this installation."_qs.arg(folder));
        return result;
    }
    result.RestorePoint = NextRestorePoint(installation);
    // Written before anything is deleted, as it holds the state to go back to; if it fails, the
    // live tables stay untouched.
    if (const ZipResult zipped = WriteZip(result.RestorePoint, BareZipEntries(ListFiles(folder))); !zipped) {
        result.Problems.push_back(u"The restore point could not be written, so nothing was restored.\n\n"_qs +
                                  zipped.Error);
        return result;
    }

    // Collected from all the backups, also those after the chosen number. Lower case makes "Exams"
    // and "exams" one entry.
    std::set<QString> named;
    for (const GradebookBackup& backup : backups) {
        for (const FolderBackupProfile& profile : ProfilesFor(backup.Folder, *below)) {
            for (const TableBackupProfile& table : profile.Tables) {
                if (IsBareTableName(table.Name))
                    named.insert(table.Name.toLower());
            }
        }
    }
    const DatabaseFolder live(folder, installation);
    // Tables are closed first so that no open handle stands in the way of deleting their files.
    live.CloseTables();
    for (const QString& table : named) {
        for (const QString& extension : {u".dbf"_qs, u".cdx"_qs, u".fpt"_qs}) {
            const QString path = ResolvePath(QDir(folder).filePath(table + extension));
            if (QFileInfo::exists(path) && !DeleteFile(path))
                result.Problems.push_back(u"%1 could not be deleted."_qs.arg(path));
        }
    }

    for (const GradebookBackup& backup : backups) {
        // Stops at the first later backup: for number 2 out of 1, 2 and 3, only 1 and 2 are
        // replayed.
        if (backup.Number > number)
            break;
        const DatabaseFolder saved(FolderBelow(backup.Folder, *below), DatabaseSettings(installation).ReadOnly());
        for (const FolderBackupProfile& profile : ProfilesFor(backup.Folder, *below)) {
            for (const TableBackupProfile& table : profile.Tables) {
                if (!IsBareTableName(table.Name))
                    continue;
                // Caught per table, so one that fails does not keep the others from being
                // restored.
                try {
                    ReplayTable(saved, live, table);
                } catch (const std::exception& error) {
                    result.Problems.push_back(u"%1: %2"_qs.arg(table.Name, error.what()));
                }
            }
        }
    }
    live.Sync();
    return result;
}
