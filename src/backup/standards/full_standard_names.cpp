/*
 * Works in stages over one list of entries, each a node of some folder's `standard` table. Scan
 * fills the list, and Check adds the reference's full names to it, stopping at each disagreement
 * so that the caller can settle the entry with Resolve and call Check again. Once Check answers
 * nothing, Apply writes the names back to the folders. Only Scan changes the length or order of
 * the list, so an index that Check answered stays good until the next Scan.
 */
#include "backup/standards/full_standard_names.h"

#include <QDir>
#include <QFileInfo>

#include "common/installation.h"
#include "database/course_database.h"
#include "database/rows/tree_rows.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

QStringList FoldersBelow(const QString& folder) {
    QStringList folders{folder};
    for (const QString& subfolder : ListFolders(folder))
        folders += FoldersBelow(subfolder);
    return folders;
}

}  // namespace

// Shortens the caller's string in place, so after Check an entry keeps its trimmed short name.
// "Add. " becomes "Add" and matches "Addition"; "add" would not, as case counts. A short name with
// nothing left matches any full name.
bool StandardNamesMatch(QString& shortName, const QString& fullName) {
    while (shortName.endsWith(u' ') || shortName.endsWith(u'.'))
        shortName.chop(1);
    return fullName.startsWith(shortName);
}

void FullStandardNames::Scan(const QString& folder, bool recurse, int offset) {
    entries_.clear();
    resume_.reset();
    for (const QString& candidate : recurse ? FoldersBelow(folder) : QStringList{folder}) {
        // The whole path is tested, so everything below a backup folder is passed over too, as is
        // the starting folder itself.
        if (candidate.toLower().contains(u"backup"_qs) ||
            !QFileInfo::exists(ResolvePath(QDir(candidate).filePath(u"standard.dbf"_qs))))
            continue;
        const CourseDatabase course(candidate, DatabaseSettings(installation_).ReadOnly());
        for (const StandardRow& row : course.Standards().Rows()) {
            entries_.push_back({.TreeID = row.Key.Tree,
                                .Folder = candidate,
                                .FullNodeID = row.Key.Node - offset,
                                .NodeID = row.Key.Node,
                                .ShortName = row.Text.trimmed()});
        }
    }
}

std::optional<size_t> FullStandardNames::Check(const QString& referenceFolder,
                                               const std::function<void(int node)>& checking) {
    const CourseDatabase reference(referenceFolder, DatabaseSettings(installation_).ReadOnly());
    for (const FullStandardRow& row : reference.FullStandards().Rows()) {
        if (checking)
            checking(row.Key.Node);
        size_t first = 0;
        // Reference rows before the one that Check stopped at are done and are skipped. That row
        // is taken up again at the next entry, since several folders can hold the same node: after
        // a stop at entry 3 it goes on from entry 4. This relies on the reference giving its rows
        // in the same order on each call.
        if (resume_) {
            if (row.Key.Tree != resume_->Tree || row.Key.Node != resume_->Node)
                continue;
            first = resume_->LastEntry + 1;
            resume_.reset();
        }
        for (size_t i = first; i < entries_.size(); ++i) {
            StandardNameEntry& entry = entries_[i];
            if (entry.TreeID != row.Key.Tree || entry.FullNodeID != row.Key.Node)
                continue;
            entry.FullName = row.Text;
            entry.Compared = true;
            if (!StandardNamesMatch(entry.ShortName, entry.FullName)) {
                // The next call starts past this entry, so it is not compared again, and the
                // operator's names stand even if they still disagree.
                resume_ = Resume{row.Key.Tree, row.Key.Node, i};
                return i;
            }
        }
    }
    return std::nullopt;
}

void FullStandardNames::Resolve(size_t entry, const QString& shortName, const QString& fullName) {
    entries_[entry].ShortName = shortName;
    entries_[entry].FullName = fullName;
}

void FullStandardNames::Apply() {
    for (StandardNameEntry& entry : entries_) {
        const CourseDatabase course(entry.Folder, installation_);
        std::optional<StandardRow> row = course.Standards().Find(StandardRow::ByKey, entry.TreeID, entry.NodeID);
        if (!row)
            continue;
        const StandardKey key{entry.TreeID, entry.NodeID};
        std::optional<FullStandardRow> full = course.FullStandards().Find(FullStandardRow::ByKey, key);
        QString name = entry.FullName;
        if (name.isEmpty()) {
            // The reference lacks the node: what the folder knows in full stays.
            if (full && !full->Text.trimmed().isEmpty())
                continue;
            name = entry.ShortName;
        }
        // Neither a full nor a short name is known, and a blank must not overwrite what the folder
        // has.
        if (name.isEmpty())
            continue;
        if (full) {
            full->Text = name;
            course.FullStandards().Update(*full);
        } else {
            std::ignore = course.FullStandards().Append({.Key = key, .Text = name});
        }
        // `fullstandards` takes the name whole, while `standard` gets only its abridged form.
        row->Text = AbridgedNodeText(name);
        course.Standards().Update(*row);
    }
}
