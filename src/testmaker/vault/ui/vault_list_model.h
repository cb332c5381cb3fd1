#pragma once

#include <QAbstractTableModel>
#include <QHash>

#include "exams/exam_context.h"

/// The Vault's lines as of the last Reload.
class VaultListModel : public QAbstractTableModel {
public:
    enum ListColumn { kExamColumn, kDateColumn, kVersionColumn, kSourceColumn, kColumnCount };

    explicit VaultListModel(const ExamContext& context) : context_(context) {}

    void Reload();
    const StoredExamLine& LineAt(int row) const { return lines_.at(static_cast<size_t>(row)); }
    /// The row of that version, or else the exam's first; -1 when the exam is not listed.
    int RowOf(ExamId exam, int version) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString CellText(const StoredExamLine& line, int column) const;
    QString SourceOf(ExamId exam) const;
    /// What the versions of the exam have scrambled, if anything.
    static QString ScrambleNote(const StoredExamLine& line);

    const ExamContext& context_;
    std::vector<StoredExamLine> lines_;
    mutable QHash<ExamId, QString> sources_;  ///< Read when first shown.
};
