/*
 * Turns the parsed command line and the stored settings into the RunSettings of one run. The mode
 * is read first and decides whether a course must be chosen at all. A course comes either from its
 * folder, which then yields area and brand, or from ids looked up in the installation, where
 * choosing the brand also changes the installation object passed in. The transfer options are read
 * last and mix command line with stored settings.
 */
#include "backup/run/run_settings.h"

#include <QDir>

#include "backup/run/remap_names.h"
#include "backup/run/run_failures.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/numbers.h"
#include "platform/system/paths.h"

namespace {

// The empty name stands for a command line without a Mode. Both Precision names lead to the same
// mode, so code that must tell them apart has to look at the command line again.
constexpr std::pair<QStringView, RunMode> kModeNames[] = {
    {u"", RunMode::UserContent},
    {u"UserContent", RunMode::UserContent},
    {u"DirectCopy", RunMode::DirectCopy},
    {u"Recover", RunMode::Recover},
    {u"InstallStandardTrees", RunMode::InstallStandardTrees},
    {u"CreateSupplementalPackage", RunMode::CreateSupplementalPackage},
    {u"AppendPackage", RunMode::AppendPackage},
    {u"PrecisionBackup", RunMode::RestorePoints},
    {u"PrecisionRestore", RunMode::RestorePoints},
    {u"RizodadodUpdate", RunMode::RizodadodUpdate},
    {u"RepairCorruptTable", RunMode::RepairCorruptTable},
    {u"NewUpgrade", RunMode::NewUpgrade},
    {u"MakeWiseInstallers", RunMode::MakeInstallers},
    {u"FixCourseDat", RunMode::FixCourseDat},
    {u"FixMegaDelete", RunMode::FixMegaDelete},
    {u"Distribution", RunMode::Distribution},
    {u"TovrelTMBackup", RunMode::TovrelTMBackup},
    {u"UpdateFullStandards", RunMode::UpdateFullStandards},
};

// For these modes neither brand, area nor course is looked up by id, though a CoursePath is still
// followed.
bool WorksOnWholeInstallation(RunMode mode) {
    using enum RunMode;
    return mode == AppendPackage || mode == NewUpgrade || mode == MakeInstallers || mode == Distribution;
}

// Written as a list of exceptions: a newly added mode demands an area unless it is named here.
bool NeedsArea(RunMode mode) {
    using enum RunMode;
    return mode != RestorePoints && mode != RepairCorruptTable && mode != FixMegaDelete && mode != TovrelTMBackup &&
           mode != UpdateFullStandards;
}

// With the base "/opt/app", the path "..\Backup" becomes "/opt/Backup". An absolute path ignores
// the base.
QString AbsoluteFolder(const QDir& base, QString path) {
    return ResolvePath(QDir::cleanPath(base.absoluteFilePath(path.replace(u'\\', u'/'))));
}

// The ".." is resolved in the text of the path: "/data/Math/.." becomes "/data".
QString ParentFolder(const QString& path) {
    return AbsoluteFolder(QDir::current(), path + u"/.."_qs);
}

void ChooseBrand(const BackupCommandLine& line, Installation& installation) {
    // A brand that is absent or unknown falls back to this one. The outcome is ignored because the
    // check of brand.ini follows.
    if (!installation.SelectBrand(line.Value(u"Brand"_qs)))
        std::ignore = installation.SelectBrand(u"Zorvane"_qs);
    const QString brandFile = ResolvePath(installation.BrandFolder(), u"brand.ini"_qs);
    // Only a brand.ini that exists but gives no BrandID is refused; a missing file passes.
    if (PathExists(brandFile) && IniFile::Load(brandFile).GetInteger(u"General"_qs, u"BrandID"_qs, -1) == -1)
        throw SupportFailure(installation, u"Invalid database directory or AppPath is incorrect."_qs);
}

// A sole area wins, even over a different AreaID. Otherwise a given AreaID decides alone, and
// DestPath is consulted only without one. Null means that no area was found.
const AreaRecord* ChosenArea(const BackupCommandLine& line, const Installation& installation) {
    if (installation.Areas().size() == 1)
        return &installation.Areas().front();
    if (const QString id = line.Value(u"AreaID"_qs); !id.isEmpty())
        return installation.FindArea(LeadingInteger(id));
    const QString destination = line.Value(u"DestPath"_qs);
    if (destination.isEmpty())
        return nullptr;
    // For the DestPath "/data/Zorvane/Math/Algebra" this reads "/data/Zorvane/Math/area.ini".
    const IniFile areaFile = IniFile::Load(ResolvePath(ParentFolder(destination), u"area.ini"_qs));
    return installation.FindArea(areaFile.GetInteger(u"General"_qs, u"AreaID"_qs, -1));
}

void ChooseCourseById(const BackupCommandLine& line, Installation& installation, RunSettings& settings) {
    ChooseBrand(line, installation);
    settings.BrandFolder = installation.BrandFolder();
    if (const AreaRecord* area = ChosenArea(line, installation))
        settings.Area = *area;
    else if (NeedsArea(settings.Mode))
        throw SupportFailure(installation, u"No Area specified to Zorvane Backup and Restore System."_qs);
    // An unknown course is no error here: the course in the settings then stays as it was. The
    // same goes for modes that run without an area.
    if (const CourseRecord* course = settings.Area.FindCourse(LeadingInteger(line.Value(u"CourseID"_qs))))
        settings.Course = *course;
}

/// The folder need not belong to this installation, nor be a course that any shelf shows.
void ChooseCourseByFolder(const QString& folder, RunSettings& settings) {
    settings.Course.Folder = folder;
    settings.Course.Name = QDir(folder).dirName();
    settings.Area.Folder = ParentFolder(folder);
    settings.Area.Name = QDir(settings.Area.Folder).dirName();
    settings.BrandFolder = ParentFolder(settings.Area.Folder);
    for (const AreaRecord& area : LoadAreas(settings.BrandFolder)) {
        for (const CourseRecord& course : area.Courses) {
            if (IsSamePath(course.Folder, folder)) {
                settings.Area = area;
                settings.Course = course;
            }
        }
    }
}

bool ReadInteractive(const BackupCommandLine& line) {
    const QString value = line.Value(u"Interactive"_qs).toUpper();
    // An absent value means not interactive. Other words, such as "yes", are refused rather than
    // taken as false.
    if (!value.isEmpty() && value != u"TRUE" && value != u"FALSE")
        throw Failure(u"Invalid Interactive paramter."_qs);
    return value == u"TRUE";
}

/// The stored mode yields to any `Import` pair, and so also to `StandardImport`: the game program's imports are never
/// special.
RemapMode ReadRemapMode(const BackupCommandLine& line, const Installation& installation) {
    // A name on the command line that matches no mode gives Normal; it does not fall back to the
    // stored mode.
    const std::optional<QString> named = line.Find(u"Import"_qs);
    return (named ? RemapModeNamed(&RemapName::ImportValue, *named) : StoredRemapMode(installation))
        .value_or(RemapMode::Normal);
}

TransferSettings ReadTransferSettings(const BackupCommandLine& line, const Installation& installation) {
    TransferSettings settings;
    settings.Interactive = ReadInteractive(line);
    // Any one of the three turns office mode on. The Operation value must match in exact case,
    // unlike the other words compared here.
    settings.OfficeMode = IsHennsvikSwitchOn(installation, u"Office"_qs) || line.Is(u"Office"_qs, u"True") ||
                          line.Value(u"Operation"_qs) == u"GBExport";
    settings.Remap = ReadRemapMode(line, installation);
    if (line.Is(u"StandardImport"_qs, u"RemapAllToUserRange") || line.Is(u"StandardImport"_qs, u"MapAllToUserRange"))
        settings.StandardImport = StandardImportMode::RemapAllToUserRange;
    // Any other Schema leaves the default level of TransferSettings.
    if (line.Is(u"Schema"_qs, u"Taxonomy"))
        settings.SchemaLevel = 4;
    else if (line.Is(u"Schema"_qs, u"Semester"))
        settings.SchemaLevel = 5;
    return settings;
}

}  // namespace

RunMode ReadRunMode(const BackupCommandLine& line) {
    for (const auto& [name, mode] : kModeNames) {
        if (line.Is(u"Mode"_qs, name))
            return mode;
    }
    throw Failure(u"Invalid Mode parameter."_qs);
}

bool IsHennsvikSwitchOn(const Installation& installation, const QString& key) {
    return installation.Setting(kHennsvikSection, key).toUpper() == u"TRUE";
}

// An empty value matches the Normal entry of the table, while an unknown name gives no mode.
std::optional<RemapMode> StoredRemapMode(const Installation& installation) {
    return RemapModeNamed(&RemapName::SpecialMode, installation.Setting(kHennsvikSection, u"SpecialMode"_qs));
}

RunSettings ReadRunSettings(const BackupCommandLine& line, Installation& installation) {
    RunSettings settings;
    // Read before anything else, so an invalid mode throws before a backup folder is created.
    settings.Mode = ReadRunMode(line);
    if (const QString path = line.Value(u"BackupPath"_qs); !path.isEmpty()) {
        // A relative BackupPath starts from the program folder, whereas a relative CoursePath
        // below starts from the current directory.
        const QString folder = AbsoluteFolder(installation.ProgramFolder(), path);
        try {
            // Must be asked before the folder is created, since afterwards nothing is missing any
            // more.
            settings.BackupPathMade = OutermostMissingFolder(folder);
        } catch (const Failure&) {
            // A file in the way: creating the folder says so.
        }
        settings.BackupPath = CreateBackupFolder(installation, folder);
    }
    // A CoursePath takes precedence: the Brand, AreaID and CourseID arguments are then not read.
    if (const QString path = line.Value(u"CoursePath"_qs); !path.isEmpty())
        ChooseCourseByFolder(AbsoluteFolder(QDir::current(), path), settings);
    else if (!WorksOnWholeInstallation(settings.Mode))
        ChooseCourseById(line, installation, settings);
    settings.Transfer = ReadTransferSettings(line, installation);
    return settings;
}

// Replaces the failure's own message with one that names the support contact.
QString CreateBackupFolder(const Installation& installation, const QString& folder) {
    try {
        return CreateFolderPath(folder);
    } catch (const Failure&) {
        throw Failure(u"Unable to create Backup subfolder.  Please call Zorvane at %1 for more information."_qs.arg(
            installation.SupportContact()));
    }
}
