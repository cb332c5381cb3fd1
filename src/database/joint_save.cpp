#include "database/joint_save.h"

#include "database/engine_errors.h"
#include "database/import_undo.h"
#include "platform/system/failure.h"

JointSave::JointSave(const DatabaseFolder& folder, const QStringList& tables) : folder_(folder) {
    // Tables open before a course was taken away would otherwise be written where no backup or restore finds them.
    folder.RequireTiedTable();
    TranslatingErrors([&] {
        for (const QString& table : tables)
            writes_.Open(folder, table);
    });
}

void JointSave::Commit() {
    folder_.RequireTiedTable();
    const QStringList written = writes_.Tables();
    if (written.isEmpty()) {
        writes_.Abandon();
        return;
    }
    ImportUndo undo(folder_.Folder());
    try {
        for (const QString& table : written)
            undo.KeepTable(table);
        undo.Seal();
    } catch (const Failure&) {
        writes_.Abandon();
        undo.Undo();
        throw;
    }
    try {
        TranslatingErrors([&] { writes_.Commit(); });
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
                                    u"\n\nThe course is put back as it was when it is next opened."_qs);
        }
        throw;
    }
}
