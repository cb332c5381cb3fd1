#include "game/flow/autosave.h"

#include <QFile>
#include <QTimer>

#include "common/debug_log.h"
#include "common/installation.h"
#include "game/storage/activity_file.h"

AutosaveKeeper::AutosaveKeeper(const Installation& installation) : installation_(installation) {}

QString AutosaveKeeper::Path() const {
    return installation_.TempFile(QString::fromUtf16(kAutosaveName));
}

void AutosaveKeeper::Watch(Game& game) {
    disconnect(watch_);
    game_ = &game;
    watch_ = connect(&game, &Game::Changed, this, [this] {
        if (held_ || std::exchange(isPending_, true))
            return;
        QTimer::singleShot(0, this, [this] {
            isPending_ = false;
            if (!held_)
                SaveNow();
        });
    });
    SaveNow();
}

bool AutosaveKeeper::SaveNow() {
    if (!game_)
        return false;
    const FileFailure failure = SaveActivityFile(game_->State(), Path(), installation_.Cipher());
    if (failure != FileFailure::None)
        WriteDebugLog(DescribeFailure(failure, Path()));
    return failure == FileFailure::None;
}

void AutosaveKeeper::Hold(bool held) {
    if (std::exchange(held_, held) && !held)
        SaveNow();
}

void AutosaveKeeper::Discard() {
    disconnect(watch_);
    game_ = nullptr;
    isPending_ = false;
    held_ = false;
    QFile::remove(Path());
}

bool AutosaveKeeper::HasLeft() const {
    return QFile::exists(Path());
}

LoadedActivity AutosaveKeeper::Read() const {
    if (!HasLeft())
        return {.Failure = FileFailure::CannotRead};
    LoadedActivity loaded = LoadActivityFile(Path(), installation_.Cipher());
    if (!loaded.Game)
        WriteDebugLog(DescribeFailure(loaded, Path()));
    return loaded;
}
