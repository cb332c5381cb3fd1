#pragma once

#include <QAbstractTableModel>
#include <QIcon>

class SelectionState;

/// The listed questions. A row is read from the bank only when it comes into view.
class QuestionGridModel : public QAbstractTableModel {
public:
    enum GridColumn {
        kNumberColumn,
        kMarkColumn,
        kDescriptionColumn,
        kQuestionColumn,
        kFirstAnswerColumn,
        kIdColumn = kFirstAnswerColumn + 5,
        kColumnCount
    };

    QuestionGridModel(const SelectionState& state, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Mark {
        QIcon Symbol;
        QString Meaning;
    };

    /// Null for a question that is not in the exam.
    [[nodiscard]] const Mark* MarkOf(int row) const;
    [[nodiscard]] QString NumberOf(int row) const;
    [[nodiscard]] QString TextOf(int row, int column) const;

    const SelectionState& state_;
    const Mark selected_;
    const Mark instruction_;
    const Mark pageBreak_;
    /// By row, from the description to the last answer.
    mutable QHash<int, QStringList> texts_;
};
