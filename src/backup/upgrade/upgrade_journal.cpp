/*
 * Keeps the steps of an upgrade in memory and on disk, so that a run cut off midway can be taken
 * up again. RecordStep writes one entry before a table is replaced and another after it;
 * RemoveSources writes what becomes of every source before the first one is touched. The
 * constructor reads the file back, and the last line alone decides what is still to be settled:
 * SettleStep for a replacement, Finish for the removals.
 */
#include "backup/upgrade/upgrade_journal.h"

#include <QCryptographicHash>

#include <algorithm>

#include "database/repair/table_repair.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

// One entry a line, its parts separated by tabs.
const QString kWriting = u"writing"_qs;  // Folder, name, source folder, digest of the new data file.
const QString kDone = u"done"_qs;        // Folder, name, source folder.
const QString kDelete = u"delete"_qs;    // Folder, name.
const QString kKeep = u"keep"_qs;        // Folder, name.

// A missing file has the digest of empty bytes, so the comparison in SettleStep needs no case of
// its own for it.
QString DigestOf(const QString& path) {
    const QByteArray bytes = PathExists(path) ? ReadFileBytes(path) : QByteArray();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QStringList StepEntry(const QString& kind, const QString& sourceFolder, const TableAddress& target) {
    return {kind, target.Folder, target.Name, sourceFolder};
}

}  // namespace

UpgradeJournal::UpgradeJournal(const QString& path) : path_(path) {
    if (!PathExists(path_))
        return;
    for (const QString& line : QString::fromUtf8(ReadFileBytes(path_)).split(u'\n', Qt::SkipEmptyParts))
        entries_.push_back(line.split(u'\t'));
    const QStringList last = entries_.empty() ? QStringList() : entries_.back();
    if (last.value(0) == kWriting)
        SettleStep(last);
    else if (last.value(0) == kDelete || last.value(0) == kKeep)
        Finish();
}

void UpgradeJournal::RecordStep(const QString& sourceFolder, const TableAddress& target, const QString& draft,
                                const std::function<void()>& replace) {
    // The draft is hashed before replace runs, which may move it away; the digest is what later
    // tells the new data file from the old.
    Append({StepEntry(kWriting, sourceFolder, target) << DigestOf(draft)});
    replace();
    Append({StepEntry(kDone, sourceFolder, target)});
}

bool UpgradeJournal::IsDone(const QString& sourceFolder, const TableAddress& target) const {
    return std::ranges::count(entries_, StepEntry(kDone, sourceFolder, target)) > 0;
}

bool UpgradeJournal::WasWritten(const TableAddress& target) const {
    const QStringList start{kDone, target.Folder, target.Name};
    return std::ranges::any_of(entries_, [&](const QStringList& entry) { return entry.mid(0, 3) == start; });
}

void UpgradeJournal::RemoveSources(const std::vector<MovedTable>& moved) {
    std::vector<QStringList> removals;
    for (const auto& [source, everyRowPlaced] : moved)
        removals.push_back({everyRowPlaced ? kDelete : kKeep, source.Folder, source.Name});
    if (!removals.empty())
        Append(removals);
    Finish();
}

void UpgradeJournal::Append(const std::vector<QStringList>& entries) {
    entries_.insert(entries_.end(), entries.begin(), entries.end());
    QString text;
    for (const QStringList& entry : entries_)
        text += entry.join(u'\t') + u'\n';
    WriteFileBytes(path_, text.toUtf8());
}

void UpgradeJournal::SettleStep(const QStringList& writing) {
    const TableAddress target{writing.value(1), writing.value(2)};
    UndoInterruptedRepair(target.Folder, target.Name);
    // Without a match no done entry follows, so IsDone stays false for this step and it can be run
    // again.
    if (DigestOf(target.Path()) == writing.value(4))
        Append({StepEntry(kDone, writing.value(3), target)});
}

void UpgradeJournal::Finish() {
    for (const QStringList& entry : entries_) {
        const TableAddress table{entry.value(1), entry.value(2)};
        if (entry.front() == kDelete)
            table.Delete();
        else if (entry.front() == kKeep)
            table.KeepAsBackup();
    }
    // While the file stands, a last line of delete or keep makes the next constructor run Finish
    // again, so entries_ is cleared only once it is gone.
    if (!DeleteFile(path_))
        throw Failure(u"The program was unable to delete the file: "_qs + path_);
    entries_.clear();
}
