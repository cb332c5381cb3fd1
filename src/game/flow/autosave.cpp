/*
 * Keeps the game in play in a file among the temporary ones, so that it can be resumed after a
 * crash, with a second small file telling where the game came from. Watch ties the keeper to a
 * game and saves at once; after that each change leads to a save from the event loop, unless Hold
 * puts saving off. Discard ends this and deletes both files. The remaining methods deal with a
 * game left behind: reading it, setting it aside under another name and taking it back.
 */
#include "game/flow/autosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "common/debug_log.h"
#include "common/installation.h"
#include "game/storage/activity_file.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"

namespace {

constexpr auto kOriginName = u"AUTOSAVE.ORIGIN";
constexpr auto kOriginSection = u"Origin";

}  // namespace

AutosaveKeeper::AutosaveKeeper(const Installation& installation) : installation_(installation) {}

QString AutosaveKeeper::Path() const {
    return installation_.TempFile(QString::fromUtf16(kAutosaveName));
}

QString AutosaveKeeper::OriginPath() const {
    return installation_.TempFile(QString::fromUtf16(kOriginName));
}

void AutosaveKeeper::KeepOrigin(const AutosaveOrigin& origin) const {
    const QString path = OriginPath();
    try {
        // An empty origin is kept as no file at all; otherwise the file of an earlier game would
        // be read as this one's.
        if (origin == AutosaveOrigin()) {
            (void)DeleteFile(path);
            return;
        }
        IniFile ini;
        ini.SetString(QString::fromUtf16(kOriginSection), u"TemplateId"_qs, origin.TemplateId);
        ini.SetString(QString::fromUtf16(kOriginSection), u"File"_qs, origin.File);
        ini.Save(path);
    } catch (const Failure& failure) {
        // The game is kept all the same; resumed, it only asks again whether to keep itself among the saved ones.
        WriteDebugLog(u"Where the game in play came from could not be kept in %1: %2"_qs.arg(path, MessageOf(failure)));
    }
}

AutosaveOrigin AutosaveKeeper::LeftOrigin() const {
    // No file is the ordinary case of a game without an origin, so it is answered before loading
    // and leaves nothing in the log.
    if (!QFile::exists(OriginPath()))
        return {};
    try {
        const IniFile ini = IniFile::Load(OriginPath());
        return {.TemplateId = ini.GetString(QString::fromUtf16(kOriginSection), u"TemplateId"_qs),
                .File = ini.GetString(QString::fromUtf16(kOriginSection), u"File"_qs)};
    } catch (const Failure& failure) {
        WriteDebugLog(u"Where the game left behind came from could not be read: %1"_qs.arg(MessageOf(failure)));
        return {};
    }
}

// The old connection goes first, so that watching again never leads to two saves per change. The
// warning is re-armed only for a different game: watching the same one again does not repeat it.
void AutosaveKeeper::Watch(Game& game, const AutosaveOrigin& origin) {
    KeepOrigin(origin);
    disconnect(watch_);
    if (game_ != &game)
        told_ = false;
    game_ = &game;
    // Changes that come in one burst share a save: the first sets isPending_ and queues it, the
    // others return. While held nothing is queued, as Hold saves on release.
    watch_ = connect(&game, &Game::Changed, this, [this] {
        if (held_ || std::exchange(isPending_, true))
            return;
        QTimer::singleShot(0, this, [this] {
            // Lowered before saving, so that a change made during the save queues another. Saving
            // may have been put on hold since this was queued, so held_ is tested again.
            isPending_ = false;
            if (!held_)
                SaveNow();
        });
    });
    SaveNow();
}

// Writes at once, even while held. Each failure is logged, but CannotSave is emitted only for the
// first, until told_ is lowered by Discard or by watching another game.
bool AutosaveKeeper::SaveNow() {
    if (!game_)
        return false;
    const FileFailure failure = SaveActivityFile(game_->State(), Path(), installation_.Cipher());
    if (failure == FileFailure::None)
        return true;
    WriteDebugLog(DescribeFailure(failure, Path()));
    if (!std::exchange(told_, true)) {
        emit CannotSave(
            u"The game in play could not be saved to %1, from where it is resumed after a crash or a power cut.\n\n"
            "Play goes on. Until a save succeeds again, a crash would lose what happened since the last one."_qs.arg(
                QDir::toNativeSeparators(Path())));
    }
    return false;
}

void AutosaveKeeper::Hold(bool held) {
    // Only the change from held to not held saves; releasing what was not held does nothing.
    if (std::exchange(held_, held) && !held)
        SaveNow();
}

void AutosaveKeeper::Discard() {
    // Disconnected before the files are deleted, so that a late change cannot write the autosave
    // again. A save already queued finds no game and does nothing.
    disconnect(watch_);
    game_ = nullptr;
    told_ = false;
    isPending_ = false;
    held_ = false;
    (void)DeleteFile(Path());
    (void)DeleteFile(OriginPath());
}

// The first file set aside ends in .unreadable, the next in .unreadable.2, then .3. If the move
// fails, the origin stays with the autosave, and the returned path is where the game still lies.
QString AutosaveKeeper::SetAside(const QString& why) {
    // A name of its own, so that a game set aside before is never replaced by this one.
    QString kept = Path() + u".unreadable"_qs;
    for (int n = 2; QFile::exists(kept); ++n)
        kept = Path() + u".unreadable.%1"_qs.arg(n);
    try {
        MoveFileReplacing(Path(), kept);
        // Another game may be kept before this one is taken back, and its origin would then be read as this one's.
        (void)DeleteFile(OriginPath());
        WriteDebugLog(u"Set the autosave aside as %1: %2"_qs.arg(kept, why));
        return kept;
    } catch (const Failure& failure) {
        WriteDebugLog(u"The autosave could not be set aside (%1): %2"_qs.arg(MessageOf(failure), why));
        return Path();
    }
}

std::vector<QString> AutosaveKeeper::SetAsideFiles() const {
    const QFileInfo autosave(Path());
    // The pattern matches the names SetAside gives, numbered or not; QDir::Time lists the newest
    // first.
    const QFileInfoList found = QDir(autosave.absolutePath())
                                    .entryInfoList({autosave.fileName() + u".unreadable*"_qs}, QDir::Files, QDir::Time);
    std::vector<QString> files;
    for (const QFileInfo& file : found)
        files.push_back(file.absoluteFilePath());
    return files;
}

bool AutosaveKeeper::TakeBack(const QString& file) {
    // The move replaces its target, so it is refused while another game is waiting there to be
    // resumed.
    if (HasLeft())
        return false;
    try {
        MoveFileReplacing(file, Path());
        WriteDebugLog(u"Took back the game set aside as %1, which can now be resumed"_qs.arg(file));
        return true;
    } catch (const Failure& failure) {
        WriteDebugLog(u"The game set aside as %1 could not be taken back: %2"_qs.arg(file, MessageOf(failure)));
        return false;
    }
}

bool AutosaveKeeper::HasLeft() const {
    return QFile::exists(Path());
}

// A missing file gives CannotRead without a log entry. A file that fails to load is logged and
// left in place; moving it away is SetAside's part.
LoadedActivity AutosaveKeeper::Read() const {
    if (!HasLeft())
        return {.Failure = FileFailure::CannotRead};
    LoadedActivity loaded = LoadActivityFile(Path(), installation_.Cipher());
    if (!loaded.Game)
        WriteDebugLog(DescribeFailure(loaded, Path()));
    return loaded;
}
