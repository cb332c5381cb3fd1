#include "database/joint_save.h"

#include <QDir>

#include "common/debug_log.h"
#include "database/engine_errors.h"
#include "database/import_undo.h"
#include "platform/system/failure.h"
#include "platform/system/paths.h"

namespace {

/// The database layer throws DatabaseError alone; the kept copies' own failures are files that could not be written.
/// Those are the save's own workings, which the teacher never sees: he is told that the course's folder refused the
/// save, and the log keeps which file.
template <class Work>
void AsDatabaseErrors(const DatabaseFolder& folder, Work&& work) {
    try {
        TranslatingErrors(work);
    } catch (const DatabaseError&) {
        throw;
    } catch (const Failure& failure) {
        const QString message = MessageOf(failure);
        if (!message.contains(u".import-undo"))
            throw DatabaseError(DatabaseError::Kind::Failed, message);
        WriteDebugLog(u"A save into the course failed on what it keeps aside: "_qs + message);
        throw DatabaseError(DatabaseError::Kind::Failed,
                            u"The course's folder %1 could not be written, so nothing of this save was kept."_qs.arg(
                                QDir::toNativeSeparators(folder.Folder())));
    }
}

}  // namespace

JointSave::JointSave(const DatabaseFolder& folder, const QStringList& tables) : folder_(folder) {
    // Tables open before a course was taken away would otherwise be written where no backup or restore finds them.
    folder.RequireTiedTable();
    AsDatabaseErrors(folder, [&] {
        // What an earlier save or import could not put back goes back first, while no table of the course is open
        // here, so that this save starts from the course as it was.
        if (PathExists(ResolvePath(folder.Folder(), u".import-undo"_qs))) {
            folder.CloseTables();
            ImportUndo::SettleInterrupted(folder.Folder());
        }
        for (const QString& table : tables)
            writes_.Open(folder, table);
    });
}

void JointSave::Commit() {
    folder_.RequireTiedTable();
    AsDatabaseErrors(folder_, [&] { CommitKeepingTables(); });
}

void JointSave::CommitKeepingTables() {
    const QStringList written = writes_.Tables();
    if (written.isEmpty()) {
        writes_.Abandon();
        return;
    }
    ImportUndo undo(folder_.Folder());
    try {
        undo.Seal();
    } catch (const Failure&) {
        writes_.Abandon();
        undo.Undo();
        throw;
    }
    try {
        // Each table keeps only what its commit writes over, not its files: in a course of many sessions those are
        // large, and a save changes a few rows of them.
        TranslatingErrors([&] { writes_.CommitKeepingEach(undo); });
        undo.Finish();
    } catch (const Failure& failure) {
        // The kept files go back over the tables, which must be closed for that, and are opened afresh when next used.
        writes_.Abandon();
        folder_.CloseTables();
        try {
            undo.Undo();
        } catch (const Failure& undoing) {
            throw DatabaseError(DatabaseError::Kind::Failed,
                                MessageOf(failure) + u"\n\n"_qs + MessageOf(undoing) +
                                    u"\n\nThe course is put back as it was before the next save into it, or when it "
                                    "is next opened."_qs);
        }
        throw;
    }
}
