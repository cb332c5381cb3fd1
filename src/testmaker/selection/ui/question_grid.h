#pragma once

#include <QTableView>

#include "testmaker/selection/exam_moves.h"

class SelectionState;

/// The listed questions, a row each. Its current row is that of the state.
class QuestionGrid : public QTableView {
public:
    /// `move` carries out what the teacher has dragged in the selected view.
    QuestionGrid(SelectionState& state, std::function<void(const ExamMove&)> move);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FollowState();

    SelectionState& state_;
};
