#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "common/areas.h"
#include "common/cipher.h"

/// The folders and settings that the programs share. One per program, passed by reference.
///
/// Folders are absolute and have no closing separator. Nothing here creates the program folder.
class Installation {
public:
    /// Reads the settings and chooses the only installed brand, or else "Zorvane". Creates `tempFolder`, private to
    /// the user, and takes other users' access away from the program, databases and temporary folders, and from all
    /// they hold.
    Installation(const QString& programFolder, const QString& tempFolder);

    /// $ZORVANE_HOME, by default $XDG_DATA_HOME/zorvane.
    [[nodiscard]] static QString DefaultProgramFolder();
    /// $XDG_STATE_HOME/zorvane.
    [[nodiscard]] static QString DefaultTempFolder();

    [[nodiscard]] const QString& ProgramFolder() const { return programFolder_; }
    /// The path of a file in the program folder, spelt as it is on disk when it exists.
    [[nodiscard]] QString ProgramFile(const QString& name) const;
    /// Holds the autosave file and the crash record, and survives a reboot.
    [[nodiscard]] const QString& TempFolder() const { return tempFolder_; }
    [[nodiscard]] QString TempFile(const QString& name) const;
    /// The scratch folder `qyltemp` in the temporary folder.
    [[nodiscard]] QString WorkFolder() const;
    /// Leaves the work folder existing and empty. What it held is only set aside, in one step, for
    /// RemoveSetAsideWork to delete once nobody waits for that.
    [[nodiscard]] bool ClearWorkFolder() const;
    /// Deletes what ClearWorkFolder set aside, in this run or in one that was cut off. Never throws.
    void RemoveSetAsideWork() const;

    /// [Edition] DatabasesPath, by default the program folder's `Databases`.
    [[nodiscard]] const QString& DatabasesFolder() const { return databasesFolder_; }
    [[nodiscard]] QString BlankFolder() const;
    [[nodiscard]] QString BackupFolder() const;

    /// The subfolders of the databases folder that hold brand.ini.
    [[nodiscard]] QStringList Brands() const;
    /// Makes the brand current and loads its areas. Changes nothing when it has no folder.
    [[nodiscard]] bool SelectBrand(const QString& name);
    [[nodiscard]] const QString& Brand() const { return brand_; }
    /// Also the management folder: users and classes lie here.
    [[nodiscard]] const QString& BrandFolder() const { return brandFolder_; }

    [[nodiscard]] const std::vector<AreaRecord>& Areas() const { return areas_; }
    /// Null when not installed. The pointers last until the areas are loaded again.
    [[nodiscard]] const AreaRecord* FindArea(int areaId) const;
    [[nodiscard]] const CourseRecord* FindCourse(int areaId, int courseId) const;
    void ReloadAreas();

    /// TOVREL.INI. Every call looks at the file, because the programs run side by side, and reads it again once it has
    /// changed: its values are kept while it stays the same file, so that asking many settings reads it once.
    [[nodiscard]] QString SettingsFile() const;
    [[nodiscard]] std::optional<QString> FindSetting(const QString& section, const QString& key) const;
    [[nodiscard]] QString Setting(const QString& section, const QString& key, const QString& fallback = {}) const;
    [[nodiscard]] int IntSetting(const QString& section, const QString& key, int fallback) const;
    /// False when the file could not be written. A mere preference may ignore that.
    bool SetSetting(const QString& section, const QString& key, const QString& value) const;

    /// Keyed with [Security] KeyWord.
    [[nodiscard]] const StringCipher& Cipher() const { return cipher_; }
    /// [Security] ArchivePassword, ReservedPassword and DefaultPassword. The last two are for a new users table.
    [[nodiscard]] QString ArchivePassword() const;
    [[nodiscard]] QString ReservedAccountPassword() const;
    [[nodiscard]] QString DefaultAccountPassword() const;
    /// [Support] Contact, worded to follow "Please call ".
    [[nodiscard]] QString SupportContact() const;

    /// The staff edition, switched on from the command line.
    [[nodiscard]] bool OfficeEdition() const { return officeEdition_; }
    void SetOfficeEdition(bool on) { officeEdition_ = on; }

private:
    struct SettingsReading;

    QString programFolder_;
    QString tempFolder_;
    QString databasesFolder_;
    /// Before the cipher, which is keyed from the settings. Shared by copies, which read the same file.
    std::shared_ptr<SettingsReading> settings_;
    StringCipher cipher_;
    QString brand_;
    QString brandFolder_;
    std::vector<AreaRecord> areas_;
    bool officeEdition_ = false;
};
