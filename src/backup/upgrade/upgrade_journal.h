#pragma once

#include <QStringList>

#include <functional>
#include <vector>

#include "backup/upgrade/table_address.h"

/// A table whose rows were taken to other folders.
struct MovedTable {
    TableAddress Source;
    bool EveryRowPlaced = false;
};

/// What an upgrade has done so far, kept on disk so that a later run can finish it. Failures throw a Failure.
class UpgradeJournal {
public:
    /// Settles whatever the last run was doing when it was cut off.
    explicit UpgradeJournal(const QString& path);

    /// Runs `replace`, which puts the data file `draft` in the place of `target`, as the step that brings the rows of
    /// `sourceFolder` there. Whenever the program dies, IsDone afterwards tells truly whether that happened.
    void RecordStep(const QString& sourceFolder, const TableAddress& target, const QString& draft,
                    const std::function<void()>& replace);
    bool IsDone(const QString& sourceFolder, const TableAddress& target) const;

    /// Whether any step has replaced the table.
    bool WasWritten(const TableAddress& target) const;

    /// Deletes the sources whose rows all found a place, sets the others aside, and ends the journal.
    void RemoveSources(const std::vector<MovedTable>& moved);

private:
    void Append(const std::vector<QStringList>& entries);
    void SettleStep(const QStringList& writing);
    void Finish();

    QString path_;
    std::vector<QStringList> entries_;
};
