/*
 * Turns a command line into one run and an exit status. The VistaMigrate mode goes straight to
 * moving an installation; any other line first gets an installation with its own temp folder, the
 * user's approval where that is asked for, and a log, and only then reaches RunBackupMode.
 * Failures travel up as exceptions: once the log has begun they are noted there, and at the top
 * they become a message and EXIT_FAILURE.
 */
#include "backup/ui/hennsvik.h"

#include <QScopeGuard>

#include "backup/run/installation_move.h"
#include "backup/run/own_temp_folder.h"
#include "backup/run/run_failures.h"
#include "backup/ui/backup_modes.h"
#include "database/source/first_start.h"
#include "platform/system/paths.h"

namespace {

/// Only the default program folder is created: a named one that is missing is a mistake.
Installation OpenInstallation(const BackupCommandLine& line, const QString& tempFolder) {
    QString folder = line.Value(u"AppPath"_qs);
    if (folder.isEmpty()) {
        folder = Installation::DefaultProgramFolder();
        CreateProgramFolderIfMissing(folder, tempFolder);
    }
    Installation installation(folder, tempFolder);
    if (!PathExists(installation.ProgramFolder()))
        throw SupportFailure(installation, u"Invalid database directory or AppPath is incorrect."_qs);
    return installation;
}

// Without a display there is nobody to ask, so the line counts as approved, as it does when the
// Prompt switch is off. The order of the tests keeps Confirm from being reached in either case.
bool IsLineApproved(const BackupCommandLine& line, const Installation& installation, const RunMessages& messages) {
    return !messages.HasDisplay || !IsHennsvikSwitchOn(installation, u"Prompt"_qs) ||
           Confirm(nullptr, line.MaskedText());
}

void RunLogged(const BackupCommandLine& line, Installation& installation, RunLog& log, const RunMessages& messages,
               const HennsvikHost& host) {
    messages.Diagnose(u"before mode "_qs);
    const RunMode mode = ReadRunMode(line);
    if (mode != RunMode::UserContent)
        log.Close();
    log.Write(u"Mode = %1"_qs.arg(static_cast<int>(mode)));

    BackupRun run{installation, line, ReadRunSettings(line, installation), log, messages, host.Time, host.ReadPassword};
    if (!run.Settings.BackupPath.isEmpty())
        log.Write(u"Backuppath = "_qs + run.Settings.BackupPath);
    // The log gets the folder held in the settings, not the CoursePath text as given.
    if (!line.Value(u"CoursePath"_qs).isEmpty())
        log.Write(u"CoursePath = "_qs + run.Settings.Course.Folder);

    messages.Diagnose(u"before init code base"_qs);
    RunBackupMode(run);
}

void Run(const BackupCommandLine& line, RunMessages& messages, const HennsvikHost& host) {
    // Handled before OpenInstallation, so AppPath is not checked and no default program folder is
    // created on this way.
    if (line.Value(u"Mode"_qs) == u"VistaMigrate") {
        return MigrateInstallation(line.Value(u"ProgramFilesPath"_qs), line.Value(u"TargetPath"_qs),
                                   line.Value(u"UserContentPath"_qs));
    }
    // The first installation only supplies the program folder and the place for this run's own
    // temp folder; the work is done in the second, which uses that own folder. temp is declared
    // before installation so that it outlives it.
    const Installation shared = OpenInstallation(line, host.TempFolder);
    const OwnTempFolder temp(shared.TempFolder());
    Installation installation(shared.ProgramFolder(), temp.Path());
    // Old work, set aside while the teacher waited, is deleted once the run has told how it went.
    const auto tidy = qScopeGuard([&] { installation.RemoveSetAsideWork(); });
    // Checked only now because SupportFailure takes an installation.
    if (line.IsEmpty()) {
        throw SupportFailure(installation,
                             u"The Zorvane Backup and Restore System must be run from the Tovrel Test Maker."_qs);
    }
    if (!IsLineApproved(line, installation, messages))
        return;
    messages.DiagnosticMode = IsHennsvikSwitchOn(installation, u"Diagnostic"_qs);
    if (!StoredRemapMode(installation))
        messages.Tell(u"Invalid special mode in Tovrel.INI"_qs);

    RunLog log(installation, host.Time);
    messages.Diagnose(u"Before begin log"_qs);
    log.Begin();
    messages.Diagnose(u"after begin log"_qs);
    // Begin stays outside the try: a log that failed to start is not asked to record why.
    try {
        RunLogged(line, installation, log, messages, host);
    } catch (const std::exception& error) {
        // The failure that ended the run is the one to tell.
        log.Write(u"Failed: "_qs + MessageOf(error));
        throw;
    }
    log.End();
    // The work stands whether its record does or not.
    if (!log.Problem().isEmpty()) {
        messages.Tell(log.Problem() + u"\n\nThe work itself was done; only the log lacks the record of it."_qs,
                      Icon::Exclamation);
    }
}

}  // namespace

int RunHennsvik(const QStringList& arguments, const HennsvikHost& host) {
    RunMessages messages{host.HasDisplay, host.WriteError};
    try {
        // Parsing the arguments happens inside the try too, so its failures are reported like the
        // others. A line the user declines returns normally and counts as success.
        Run(BackupCommandLine(arguments), messages, host);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        messages.ReportFailure(error);
        return EXIT_FAILURE;
    }
}
