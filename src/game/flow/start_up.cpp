/*
 * Makes the program folder ready for the game and opens it as an installation. The order matters:
 * the folder must exist and be writable before files are added, and the installation is opened on
 * the completed folder before its settings and brand are checked. The problems found here are
 * thrown as a Failure whose message names the folder concerned.
 */
#include "game/flow/start_up.h"

#include <QDirIterator>

#include "common/debug_log.h"
#include "common/program_folders.h"
#include "database/source/first_start.h"
#include "game/flow/start_request.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

/// What the game adds to a program folder; all else there is shared with Tovrel and left alone.
const QStringList kGameFiles = {u"QUOVLET.INI"_qs, u"waves"_qs, u"midis"_qs, u"TokenSet"_qs, u"FlashGames"_qs};

// Copies the game's files out of the program's built-in resources. Files already in the folder are
// not overwritten, so changed settings survive.
void AddMissingGameFiles(const QString& programFolder) {
    for (const QString& name : kGameFiles) {
        const QString source = u":/installation/"_qs + name;
        if (!QFileInfo(source).isDir()) {
            if (!PathExists(ResolvePath(programFolder, name)) && !QFile::copy(source, programFolder + u'/' + name))
                throw Failure(u"The file %1 could not be created in %2."_qs.arg(name, programFolder));
            // Qt makes copies of resource files read-only, so the owner is given write access.
            QFile::setPermissions(programFolder + u'/' + name, QFile::ReadOwner | QFile::WriteOwner);
            continue;
        }
        // Each file is tested by itself, so a folder that is only partly there gets just what it
        // lacks.
        QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            // ":/installation/waves/a.wav" becomes "waves/a.wav", the same place under the program
            // folder.
            const QString relative = file.mid(u":/installation/"_qs.size());
            if (PathExists(ResolvePath(programFolder, relative)))
                continue;
            const QString target = programFolder + u'/' + relative;
            // QFile::copy does not create folders, so the target's folder has to exist first.
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!QFile::copy(file, target))
                throw Failure(u"The file %1 could not be created in %2."_qs.arg(relative, programFolder));
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

}  // namespace

std::unique_ptr<QLockFile> ClaimOnlyQuovlet(const QString& tempFolder) {
    // Keep the returned lock for as long as the claim should hold: a QLockFile unlocks when it is
    // destroyed.
    return ClaimOnlyInstance(tempFolder, u"quovlet"_qs, u"The Quovlet! is already running."_qs);
}

Installation PrepareGameInstallation(const QString& programFolder, const QString& tempFolder,
                                     const StartRequest& request) {
    CreateProgramFolderIfMissing(programFolder, tempFolder);
    RequireWritable(programFolder);
    AddMissingGameFiles(programFolder);
    Installation installation(programFolder, tempFolder);
    // Only whether the file can be read matters here; the bytes are dropped.
    if (!TryReadFileBytes(installation.SettingsFile())) {
        throw Failure(
            u"The program folder %1 is damaged: its settings file TOVREL.INI is missing or cannot be read."_qs.arg(
                installation.ProgramFolder()));
    }
    // A brand on the command line goes before the installation's own.
    const QString brand = request.Brand.isEmpty() ? installation.Brand() : request.Brand;
    if (!installation.SelectBrand(brand)) {
        QString message =
            u"The folder %1 holds no valid brand folder \"%2\"."_qs.arg(installation.DatabasesFolder(), brand);
        // The hint is added only when there are brands to offer.
        if (const QStringList others = installation.Brands(); !others.isEmpty())
            message += u"\n\nStart the Quovlet! with /Brand= and one of: "_qs + others.join(u", ");
        throw Failure(message);
    }
    RequireWritable(installation.BrandFolder());
    installation.SetOfficeEdition(request.OfficeEdition);
    // The steps above run before this log is started, so their failures reach the caller as
    // exceptions.
    if (request.Debug)
        StartDebugLog(installation.ProgramFolder());
    return installation;
}

QString GameSettingsFile(const Installation& installation) {
    return installation.ProgramFile(u"QUOVLET.INI"_qs);
}
