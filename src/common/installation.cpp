/*
 * Ties together the folders, settings, brand and areas of one installation. The constructor
 * settles the program and temp folders first, reads the settings file to find the databases
 * folder, picks a brand there and loads its areas; SelectBrand later repeats the last part for
 * another brand. Settings are looked up through SettingsReading, which keeps the parsed values
 * until the file's stamp changes, and some keys fall back to a copy shipped in the program's
 * resources. The work folder is cleared by renaming it aside, and RemoveSetAsideWork does the slow
 * deletion separately.
 */
#include "common/installation.h"

#include <QDir>
#include <QHash>

#include <mutex>

#include "common/debug_log.h"
#include "platform/system/failure.h"
#include "platform/system/file_modes.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/numbers.h"
#include "platform/system/paths.h"

namespace {

const QString kMakersBrand = u"Zorvane"_qs;

QString Absolute(const QString& path) {
    return ResolvePath(QDir::cleanPath(QDir(path).absolutePath()));
}

QString UserFolder(const char* variable, const QString& fallbackUnderHome) {
    const QString base = qEnvironmentVariable(variable);
    return (base.isEmpty() ? QDir::home().filePath(fallbackUnderHome) : base) + u"/zorvane"_qs;
}

/// The settings file may lack a key, such as one carried over from an older edition; the shipped file then speaks.
QString SettingOrShipped(const Installation& installation, const QString& section, const QString& key) {
    if (const auto value = installation.FindSetting(section, key))
        return *value;
    QFile shipped(u":/installation/TOVREL.INI"_qs);
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    return IniFile::Parse(QString::fromLatin1(shipped.readAll())).GetString(section, key);
}

/// An installation of an earlier build left the settings, the accounts and the results open to every user.
void NarrowFolder(const QString& folder) {
    for (const QString& path : NarrowToOwner(folder))
        WriteDebugLog(u"Other users can still read %1: its mode could not be changed."_qs.arg(path));
}

}  // namespace

/// The values of the settings file as last read, with what tells whether the file changed since.
struct Installation::SettingsReading {
    std::optional<QString> Find(const QString& path, const QString& section, const QString& key) {
        const std::lock_guard hold(Lock);
        // Taken before the load: if the file changes while it is being read, the older stamp is
        // kept and the next call reads again.
        const std::optional<FileStamp> now = StampOfFile(path);
        if (!Read || Read->first != path || Read->second != now) {
            Values = IniFile::Load(path).Values();
            Read = {path, now};
        }
        const auto found = Values.constFind(IniFile::SettingKey(section, key));
        return found == Values.cend() ? std::nullopt : std::optional(*found);
    }

    void Forget() {
        const std::lock_guard hold(Lock);
        Read.reset();
    }

    std::mutex Lock;
    /// The path read, and its file as it was then: none while it was missing.
    std::optional<std::pair<QString, std::optional<FileStamp>>> Read;
    QHash<QString, QString> Values;
};

// The initializer of cipher_ already reads settings through this unfinished object, so
// programFolder_ and settings_ must be declared before it in the class: members are initialized in
// the order of declaration, not in the order written here.
Installation::Installation(const QString& programFolder, const QString& tempFolder)
    : programFolder_(Absolute(programFolder)),
      tempFolder_(Absolute(tempFolder)),
      settings_(std::make_shared<SettingsReading>()),
      cipher_(SettingOrShipped(*this, u"Security"_qs, u"KeyWord"_qs)) {
    CreateFolderPath(tempFolder_);
    NarrowFolder(tempFolder_);
    NarrowFolder(programFolder_);

    QString databases = Setting(u"Edition"_qs, u"DatabasesPath"_qs).replace(u'\\', u'/');
    if (databases.isEmpty())
        databases = u"Databases"_qs;
    // filePath returns an absolute setting unchanged and puts a relative one under the program
    // folder: with /opt/suite, "..\Data" becomes /opt/Data.
    databasesFolder_ = Absolute(QDir(programFolder_).filePath(databases));
    // A databases folder set elsewhere may be a share that colleagues open too: only the program folder's own, which
    // the walk above has narrowed already, is made private.

    const QStringList brands = Brands();
    // With no brand or several there is nothing to choose by, so the fixed name is taken, whether
    // or not its folder exists.
    brand_ = brands.size() == 1 ? brands.first() : kMakersBrand;
    brandFolder_ = ResolvePath(databasesFolder_, brand_);
    ReloadAreas();
}

QString Installation::DefaultProgramFolder() {
    const QString chosen = qEnvironmentVariable("ZORVANE_HOME");
    // ZORVANE_HOME names the folder itself, while UserFolder adds "/zorvane" to its base.
    return chosen.isEmpty() ? UserFolder("XDG_DATA_HOME", u".local/share"_qs) : chosen;
}

QString Installation::DefaultTempFolder() {
    return UserFolder("XDG_STATE_HOME", u".local/state"_qs);
}

QString Installation::ProgramFile(const QString& name) const {
    return ResolvePath(programFolder_, name);
}

QString Installation::TempFile(const QString& name) const {
    return ResolvePath(tempFolder_, name);
}

QString Installation::WorkFolder() const {
    return TempFile(u"qyltemp"_qs);
}

namespace {

const QString kSetAsidePrefix = u".qyltemp-old-"_qs;

}  // namespace

bool Installation::ClearWorkFolder() const {
    // Deleting a large folder file by file would keep the teacher waiting.
    if (const QString folder = WorkFolder(); PathExists(folder)) {
        int number = 1;
        // Earlier folders may still await deletion: when 1 and 2 are taken, the work folder
        // becomes number 3.
        while (PathExists(TempFile(kSetAsidePrefix + QString::number(number))))
            ++number;
        // Deleting on the spot is the way out when the rename fails.
        if (!QDir().rename(folder, TempFile(kSetAsidePrefix + QString::number(number))) && !DeleteFolderTree(folder))
            return false;
    }
    try {
        CreateFolderPath(WorkFolder());
        return true;
    } catch (const Failure&) {
        return false;
    }
}

void Installation::RemoveSetAsideWork() const {
    const QDir temp(tempFolder_);
    // On Unix a name that starts with a dot is hidden, so without QDir::Hidden these folders would
    // not be listed. One that cannot be deleted now is matched again by the next call.
    for (const QString& name :
         temp.entryList({kSetAsidePrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        DeleteFolderTree(temp.filePath(name));
}

QString Installation::BlankFolder() const {
    return ResolvePath(databasesFolder_, u"Blank"_qs);
}

QString Installation::BackupFolder() const {
    return ResolvePath(databasesFolder_, u"Backup"_qs);
}

QStringList Installation::Brands() const {
    QStringList brands;
    for (const QString& folder : ListFolders(databasesFolder_)) {
        if (PathExists(folder + u"/brand.ini"_qs))
            brands << QFileInfo(folder).fileName();
    }
    return brands;
}

bool Installation::SelectBrand(const QString& name) {
    const QFileInfo folder(ResolvePath(databasesFolder_, name));
    if (!IsBareFileName(name) || !folder.isDir())
        return false;
    // Nothing is changed until the name has passed, so a refused one leaves the present brand in
    // use.
    brand_ = folder.fileName();
    brandFolder_ = folder.filePath();
    ReloadAreas();
    return true;
}

const AreaRecord* Installation::FindArea(int areaId) const {
    // Without the leading :: the name would mean this member, which hides the free function.
    return ::FindArea(areas_, areaId);
}

const CourseRecord* Installation::FindCourse(int areaId, int courseId) const {
    return ::FindCourse(areas_, areaId, courseId);
}

// Replaces the whole vector, so pointers got earlier from FindArea or FindCourse must not be used
// afterwards.
void Installation::ReloadAreas() {
    areas_ = LoadAreas(brandFolder_);
}

QString Installation::SettingsFile() const {
    return ProgramFile(u"TOVREL.INI"_qs);
}

std::optional<QString> Installation::FindSetting(const QString& section, const QString& key) const {
    return settings_->Find(SettingsFile(), section, key);
}

QString Installation::Setting(const QString& section, const QString& key, const QString& fallback) const {
    return FindSetting(section, key).value_or(fallback);
}

int Installation::IntSetting(const QString& section, const QString& key, int fallback) const {
    const std::optional<QString> value = FindSetting(section, key);
    // The fallback is for a missing key only; a value that is no number gives whatever
    // LeadingInteger makes of it.
    return value ? LeadingInteger(*value) : fallback;
}

bool Installation::SetSetting(const QString& section, const QString& key, const QString& value) const {
    try {
        // Read afresh next time, even where the file's size and time would not tell.
        settings_->Forget();
        WriteIniString(SettingsFile(), section, key, value);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

// This and the three methods after it look the setting up at every call, so they follow a changed
// settings file, whereas cipher_ is made from the key word as the constructor found it.
QString Installation::ArchivePassword() const {
    return SettingOrShipped(*this, u"Security"_qs, u"ArchivePassword"_qs);
}

QString Installation::ReservedAccountPassword() const {
    return SettingOrShipped(*this, u"Security"_qs, u"ReservedPassword"_qs);
}

QString Installation::DefaultAccountPassword() const {
    return SettingOrShipped(*this, u"Security"_qs, u"DefaultPassword"_qs);
}

QString Installation::SupportContact() const {
    return SettingOrShipped(*this, u"Support"_qs, u"Contact"_qs);
}
