#pragma once

#include <QWidget>

#include "testmaker/selection/exam_moves.h"

class QLineEdit;
class QMenu;
class QTableView;
class SelectionState;

/// The exam's entries in the selected view, where the teacher puts them in order.
class ExamListPane : public QWidget {
public:
    /// `move` carries out what the teacher has dragged or typed.
    ExamListPane(SelectionState& state, std::function<void(const ExamMove&)> move);

    /// Opens on a right click on an entry, which becomes the current one.
    void SetEntryMenu(QMenu* menu);
    /// Asks for the number to which the current entry is to go.
    void OpenMovePanel();

private:
    void BuildList();
    void BuildMovePanel();
    void FollowState();
    void MoveToTypedNumber();
    void CloseMovePanel();

    SelectionState& state_;
    std::function<void(const ExamMove&)> move_;
    QTableView* list_ = nullptr;
    QWidget* movePanel_ = nullptr;
    QLineEdit* number_ = nullptr;
};
