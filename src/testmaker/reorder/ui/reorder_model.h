/*
 * Holds the grid's rows as a read-only table: the enum fixes the order of the columns, SetRows
 * swaps in a new list, and the overrides answer the view from it.
 */
#pragma once

#include <QAbstractTableModel>

#include "testmaker/reorder/reorder_rows.h"

/// The rows of the Reorder Suite's grid.
class ReorderModel : public QAbstractTableModel {
public:
    enum GridColumn {
        kLabelColumn,
        kNumberColumn,
        kSpaceColumn,
        kDescriptionColumn,
        kQuestionColumn,
        kFirstAnswerColumn,
        // Follows from the last entry, so that the column count grows along with kAnswersShown.
        kColumnCount = kFirstAnswerColumn + ReorderRow::kAnswersShown,
    };

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<ReorderRow> rows);
    // This reference, like those from RowAt, holds only until the next SetRows.
    const std::vector<ReorderRow>& Rows() const { return rows_; }
    const ReorderRow& RowAt(int row) const { return rows_.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ReorderRow> rows_;
};
