#pragma once

#include <QStringList>

#include <optional>
#include <string_view>

#include "platform/system/folder_lock.h"

/// What an import is about to change in a course, kept aside so that a failure at any point puts the course back as it
/// was: at once, or, when the program died, before the course is next opened or imported into. Failures throw a
/// Failure.
class ImportUndo {
public:
    /// Puts back what an import that died left kept in the course folder. This process must have none of the course's
    /// tables open. Refuses while an import into the course is still running.
    static void SettleInterrupted(const QString& courseFolder);

    /// Starts afresh in a hidden folder of the course, which it holds against other imports until Finish or Undo.
    explicit ImportUndo(const QString& courseFolder);

    /// Keeps the file as it is now, or notes that it is missing and is to go again. Before Seal, the copies wait
    /// until it; afterwards each is on disk before this returns.
    void Keep(const QString& path);
    /// Keep of each file, waiting for the disk once for all of them rather than once for each.
    void Keep(const QStringList& paths);
    /// Keeps every file of the table whose data file is `dataFile`. Its files that are missing go again in any undo,
    /// even after a death.
    void KeepTable(const QString& dataFile);
    /// Keeps what takes back one commit of the table whose data file is `dataFile`, as Batch::Commit hands it over,
    /// rather than the table's files: a save that changes a few rows of a large table keeps only what those change.
    /// The table's index and memo files that are missing go again in any undo. Only once sealed; on disk when this
    /// returns, before the commit writes anything.
    void KeepCommit(const QString& dataFile, std::string_view undo);
    /// Writes the files of the table whose data file is `replacement` over those of the course's table with the data
    /// file `dataFile`, in place and under the table's latch, as a commit would, so that programs that have the table
    /// open see the new rows. The course's table must have been kept with KeepTable before the seal, and be locked
    /// against writers; its files that the replacement lacks go, and its journal too. The replacement must hold
    /// still meanwhile, with no journal beside it. The new bytes are synced by Finish.
    void ReplaceTable(const QString& dataFile, const QString& replacement);
    /// A file that the import creates under a new name. Only an undo in this run deletes it: left by a run that died,
    /// nothing points to it.
    void Created(const QString& path) { created_ << path; }

    /// From now on, a failure or a death means that the course goes back to what was kept.
    void Seal();
    /// The import stands.
    void Finish();
    /// Puts back every file kept and deletes those created. The tables must be closed.
    void Undo();

private:
    /// Copies those of the files that were not kept yet.
    void Copy(const QStringList& paths);
    /// Writes the seal, with the missing files in it, and waits for the disk.
    void WriteSeal();

    QString folder_;
    QStringList missing_;
    QStringList copies_;
    QStringList kept_;
    QStringList created_;
    QStringList replaced_;  ///< Written over by ReplaceTable, and synced by Finish.
    bool sealed_ = false;
    /// Whether the seal is on disk: a seal over nothing kept is written only once something is.
    bool sealWritten_ = false;
    std::optional<FolderLock> hold_;
};
