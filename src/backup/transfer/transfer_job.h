#pragma once

#include <functional>

#include "backup/archive/picture_store.h"
#include "backup/transfer/transfer_observer.h"
#include "backup/transfer/transfer_selection.h"
#include "common/installation.h"

class ImportUndo;
struct TransferPlan;

/// One side of a transfer. In a backup folder the users lie beside the course's tables.
struct TransferSide {
    const CourseDatabase& Tables;
    const DatabaseFolder& Users;
    const PictureStore& Pictures;
};

/// What the steps of one transfer have in common. It owns nothing.
struct TransferJob {
    OperationKind Operation;
    const TransferSettings& Settings;
    const Installation& Home;
    /// The course that the program was started for: the destination of a restore, otherwise the source.
    const CourseRecord& Course;
    TransferSide Source;
    TransferSide Destination;
    const TransferSelection& Selection;
    TransferObserver& Observer;
    /// Whether both sides hold the same published bank.
    bool SameCourse = true;
    /// What else an import changes once its rows are in, before it stands. It keeps each file with the undo before
    /// changing it, so that a failure leaves the course as it was.
    std::function<void(const TransferPlan&, ImportUndo&)> LastSteps = {};
    /// Of a backup that is packed into a file: the loose picture files, under their names in the backup, which are then
    /// packed from where they lie instead of being copied into the backup folder first.
    std::vector<ZipEntry>* PicturesInPlace = nullptr;

    bool IsBackup() const { return Operation == OperationKind::Backup; }
    bool KeepsIds() const { return IsBackup() || Settings.Remap == RemapMode::Nothing; }
    bool IsInteractiveImport() const { return Operation == OperationKind::Restore && Settings.Interactive; }
    bool TakesNodes() const {
        return IsBackup() || (Operation == OperationKind::Restore && Settings.ImportClassificationTree);
    }
};
