/*
 * Checks at start that the installation can be used and applies the command line switches to it.
 * The checks go from the outside in: program folder, settings file, brand, brand folder. The first
 * one that fails throws a Failure, so the later steps may rely on the earlier ones.
 */
#include "testmaker/main_window/start_up.h"

#include "common/command_line.h"
#include "common/debug_log.h"
#include "common/program_folders.h"
#include "database/source/first_start.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

void ChooseBrand(Installation& installation, const CommandSwitches& switches) {
    const QString brand = switches.Value(u"Brand"_qs).value_or(installation.Brand());
    // SelectBrand must come first, because BrandFolder and Areas are then asked about the brand
    // just selected. A brand passes with either a brand.ini or at least one area.
    if (installation.SelectBrand(brand) &&
        (PathExists(installation.BrandFolder() + u"/brand.ini"_qs) || !installation.Areas().empty()))
        return;
    QString message =
        u"The folder %1 holds no valid brand folder \"%2\"."_qs.arg(installation.DatabasesFolder(), brand);
    QStringList others = installation.Brands();
    // The rejected brand may itself be a listed folder, and the message must not suggest it again.
    others.removeAll(brand);
    if (!others.isEmpty())
        message += u"\n\nStart Tovrel with /Brand= and one of: "_qs + others.join(u", ");
    throw Failure(message);
}

}  // namespace

std::unique_ptr<QLockFile> ClaimOnlyInstance(const QString& tempFolder) {
    return ClaimOnlyInstance(tempFolder, u"tovrel"_qs, u"The Tovrel Test Maker is already running."_qs);
}

Installation PrepareInstallation(const QString& programFolder, const QString& tempFolder,
                                 const CommandSwitches& switches) {
    CreateProgramFolderIfMissing(programFolder, tempFolder);
    Installation installation(programFolder, tempFolder);
    // Reading the file, rather than looking whether it exists, also catches one that is there but
    // cannot be read.
    if (!TryReadFileBytes(installation.SettingsFile())) {
        throw Failure(
            u"The program folder %1 is damaged: its settings file TOVREL.INI is missing or cannot be read."_qs.arg(
                installation.ProgramFolder()));
    }
    RequireWritable(installation.ProgramFolder());
    ChooseBrand(installation, switches);
    // Possible only now, since the brand folder depends on the brand chosen above.
    RequireWritable(installation.BrandFolder());

    installation.SetOfficeEdition(switches.Has(u"Custom"_qs));
    if (switches.Has(u"DEBUG"_qs) || switches.Has(u"LOG"_qs))
        StartDebugLog(installation.ProgramFolder());
    if (switches.Has(u"STARTOVER"_qs))
        DeleteFile(installation.TempFile(u"crash.ini"_qs));
    return installation;
}
