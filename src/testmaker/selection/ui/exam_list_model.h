#pragma once

#include <QAbstractTableModel>

#include "testmaker/selection/exam_listing.h"

class SelectionState;

/// The exam in the selected view: a heading, on which an entry can be dropped to come first, and a row for each entry.
class ExamListModel : public QAbstractTableModel {
public:
    enum ListColumn { kLabelColumn, kTextColumn, kColumnCount };

    ExamListModel(const SelectionState& state, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    [[nodiscard]] std::vector<ExamListLine> CurrentLines() const;
    [[nodiscard]] QVariant EntryData(int position, int column, int role) const;
    [[nodiscard]] QString QuestionText(int position) const;

    const SelectionState& state_;
    std::vector<ExamListLine> lines_;
    mutable QHash<int, QString> texts_;
};
