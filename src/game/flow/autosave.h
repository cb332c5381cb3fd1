#pragma once

#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

#include "game/model/game.h"
#include "game/storage/activity_file.h"

class Installation;

/// The saved activity that the game in play was opened from: its `templateid` and the activity file, each empty for
/// none. Kept beside the autosave, so that a game resumed after a crash is still known as that saved activity.
struct AutosaveOrigin {
    QString TemplateId;
    QString File;
    friend bool operator==(const AutosaveOrigin&, const AutosaveOrigin&) = default;
};

/// Keeps the game in play on disk as the autosave, so that a game ended by a crash, a power cut or a kill can be
/// resumed where it stood. The file is replaced safely after every change, once per pass of the event loop, and
/// lies in the private state folder.
class AutosaveKeeper : public QObject {
    Q_OBJECT

public:
    explicit AutosaveKeeper(const Installation& installation);

    /// Saves the game now and after each change, until Stop, and keeps `origin` beside it. The game must outlive the
    /// watch or Stop.
    void Watch(Game& game, const AutosaveOrigin& origin = {});
    /// Stops saving and deletes the file and its origin: the game has ended as the teacher meant.
    void Discard();
    [[nodiscard]] bool IsWatching() const { return bool(game_); }

    [[nodiscard]] QString Path() const;
    /// The game of a file left behind, or nothing when there is none or it cannot be read.
    [[nodiscard]] std::optional<GameState> Left() const { return Read().Game; }
    /// The same, with why it could not be read.
    [[nodiscard]] LoadedActivity Read() const;
    /// Where the game left behind came from; empty when that was not kept, as for a game set aside and taken back.
    [[nodiscard]] AutosaveOrigin LeftOrigin() const;
    [[nodiscard]] bool HasLeft() const;
    /// Moves a file that cannot be resumed out of the way, so that it is not offered while it cannot be but nothing of
    /// it is lost, and logs `why`. It never replaces a file set aside before. Answers where it was kept.
    QString SetAside(const QString& why);
    /// The files set aside, newest first.
    [[nodiscard]] std::vector<QString> SetAsideFiles() const;
    /// Makes a file set aside the autosave again, when there is none; false when there is one or the move failed,
    /// which is logged.
    bool TakeBack(const QString& file);

    /// Saves at once. False when it could not be written, which is logged: play goes on. The first failure for a
    /// game also signals CannotSave.
    bool SaveNow();

    /// While held, changes are not saved, so that the file keeps the game as it stood before (a board keeps the
    /// state of its board while a question is open). Letting go saves at once.
    void Hold(bool held);

signals:
    /// The game in play could not be saved where it would be resumed from, in the teacher's words: told once a game,
    /// at the first failure, so that the teacher knows that a crash now would lose what happened since.
    void CannotSave(const QString& problem);

private:
    [[nodiscard]] QString OriginPath() const;
    void KeepOrigin(const AutosaveOrigin& origin) const;

    const Installation& installation_;
    QPointer<Game> game_;
    QMetaObject::Connection watch_;
    bool isPending_ = false;
    bool held_ = false;
    bool told_ = false;
};
