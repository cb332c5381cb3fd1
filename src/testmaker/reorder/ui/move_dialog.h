#pragma once

#include "testmaker/reorder/group_moves.h"

class QWidget;

/// The three forms of the Move Question window. Closing it is Cancel.
class MoveDialogs final : public MovePrompts {
public:
    explicit MoveDialogs(QWidget* parent) : parent_(parent) {}

    /// The number that the highlighted question is to get; 0 for none.
    [[nodiscard]] int AskQuestionNumber();

    std::optional<MoveSide> ChooseSideOfGroup() override;
    bool MayMoveWholeGroup() override;
    void Refuse(const QString& reason) override;

private:
    QWidget* parent_;
};
