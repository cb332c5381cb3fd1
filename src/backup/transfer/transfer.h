#pragma once

#include <utility>

#include "backup/transfer/transfer_observer.h"
#include "backup/transfer/transfer_selection.h"
#include "common/areas.h"
#include "platform/system/zip_archive.h"

class Clock;
class Installation;

enum class [[nodiscard]] TransferOutcome{
    Done,
    Declined,  ///< Stopped at a question. Nothing was written.
};

/// Moves content between one course and a backup, or into another course. See docs/backups.md.
///
/// Every failure throws a Failure that is worded for the teacher. A backup that fails leaves the course and any earlier
/// backup as they were. An import that fails has written nothing, or else whole tables that refer to nothing missing.
class Transfer {
public:
    /// Opens nothing yet. The installation, observer and clock must outlive the transfer.
    Transfer(const Installation& installation, CourseRecord course, TransferSettings settings,
             TransferObserver& observer, const Clock& clock);

    /// May be changed between operations.
    TransferSettings& Settings() { return settings_; }

    /// The course, for reading only.
    const CourseDatabase& Source() const { return course_; }
    /// What a backup or a migration takes; at first nothing.
    TransferSelection& Selection() { return selection_; }
    /// The ids among which a custom backup offers questions.
    IdRange SelectableQuestionIds() const;

    /// Writes the selection into a backup file. An existing one is replaced only by a finished one.
    void BackUpToFile(const QString& backupFile);

    /// Writes the selection into a backup folder, in place of any backup there. Other files stay. A folder of the
    /// installation itself is refused.
    void DoBackup(const QString& folder);

    /// Makes way for a reinstallation: backs up all that the course's tables hold, and only then deletes them.
    void BackUpAndRemoveTables(const QString& folder);

    /// The way back: puts the saved control table in place, and restores everything under its old id.
    TransferOutcome RestoreTables(const QString& folder);

    /// Brings all the content of a backup folder into the course. For a backup file, the folder is the one that
    /// UnpackBackupFile filled, and `backupFile` is named in the closing message.
    TransferOutcome DoRestore(const QString& folder, const QString& backupFile = {});

    /// Copies the selection into another course folder. Classifications go along only when that holds the same course.
    TransferOutcome MigrateCourseContent(const QString& targetFolder, bool sameCourse);

private:
    /// Answers what the backup lacks, if the teacher accepted an incomplete one.
    /// With `picturesInPlace`, the loose picture files are listed there instead of copied.
    QStringList FillBackupFolder(const QString& folder, std::vector<ZipEntry>* picturesInPlace = nullptr);
    QString PrepareWorkCopy(const QString& folder);
    struct Restored {
        QStringList Shortfalls;
        QStringList Notes;
        bool WroteAnything = false;
    };
    /// What was left out, what to know, and whether anything was written; nothing when the teacher declined. A course
    /// folder that was missing or empty is left so again when the restore fails or writes nothing.
    std::optional<Restored> Restore(const QString& folder, TransferSettings settings, bool wholeCourse);
    std::optional<Restored> RestoreIntoCourse(const QString& folder, TransferSettings settings, bool wholeCourse);
    void Conclude(const QString& success, const QString& partialSuccess, const QStringList& shortfalls,
                  const QStringList& notes = {});
    DatabaseSettings TableSettings() const;

    const Installation& installation_;
    CourseRecord record_;
    TransferSettings settings_;
    TransferObserver& observer_;
    const Clock& clock_;
    CourseDatabase course_;
    TransferSelection selection_;
};
