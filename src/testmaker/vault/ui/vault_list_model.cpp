/*
 * Serves the stored exams to a table view, one row for each line. Reload takes a snapshot of the
 * lines listed for the user, and data turns them into text cell by cell. Source notes are not part
 * of the snapshot: SourceOf fetches them on first display and caches them until the next Reload.
 */
#include "testmaker/vault/ui/vault_list_model.h"

#include <QColor>

#include "common/installation.h"
#include "common/wording.h"

void VaultListModel::Reload() {
    const bool seesAll = context_.User.IsAdministrator || context_.Home().OfficeEdition();
    // Read before the reset begins, so an exception leaves the old lines in place and no reset
    // half done.
    std::vector<StoredExamLine> lines = context_.Store().List(context_.User.Id, seesAll);
    beginResetModel();
    lines_ = std::move(lines);
    sources_.clear();
    endResetModel();
}

int VaultListModel::RowOf(ExamId exam, int version) const {
    int found = -1;
    for (int row = 0; row < rowCount(); ++row) {
        // The first row of the exam is taken as a fallback and replaced by a row of the right
        // version. With versions 0, 1 and 2 in rows 4 to 6, version 2 gives 6 and version 9 gives
        // 4.
        if (LineAt(row).Id == exam && (found < 0 || LineAt(row).Version == version))
            found = row;
    }
    return found;
}

int VaultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int VaultListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant VaultListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // The list is narrower than a long name or source note.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return CellText(LineAt(index.row()), index.column());
    if (role == Qt::ForegroundRole && index.column() == kSourceColumn)
        return QColor(Qt::darkGray);
    return {};
}

QVariant VaultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return QStringList{u"Exam"_qs, u"Date"_qs, u"Version"_qs, u"Source"_qs}.value(section);
}

QString VaultListModel::CellText(const StoredExamLine& line, int column) const {
    switch (column) {
        case kExamColumn: return line.Title();
        case kDateColumn: return FormatDbDate(line.Date);
        // Versions count from 0 here but are shown from 1.
        case kVersionColumn: return line.HasVersions ? QString::number(line.Version + 1) : QString();
        default: {
            // The source is kept trimmed, so the note takes a blank of its own.
            const QString source = SourceOf(line.Id);
            const QString note = ScrambleNote(line);
            return source.isEmpty() || note.isEmpty() ? source + note : source + u' ' + note;
        }
    }
}

QString VaultListModel::ScrambleNote(const StoredExamLine& line) {
    if (line.HasScrambledQuestions)
        return line.HasScrambledAnswers ? u"(scrambled questions and answers)"_qs : u"(scrambled questions)"_qs;
    return line.HasScrambledAnswers ? u"(scrambled answers)"_qs : QString();
}

QString VaultListModel::SourceOf(ExamId exam) const {
    // Tests for the key and not for an empty text, so that exams without a source are cached as
    // well.
    if (!sources_.contains(exam)) {
        try {
            sources_.insert(exam, context_.Store().Source(exam));
        } catch (const DatabaseError&) {
            // This runs while the list is painted, and the list is of use without the note.
            sources_.insert(exam, {});
        }
    }
    return sources_.value(exam);
}
