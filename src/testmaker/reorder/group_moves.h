#pragma once

#include <optional>

#include "exams/current_exam.h"

/// What a move has to ask or tell the teacher when a group is involved.
class MovePrompts {
public:
    /// The move aims into the middle of another group. Nothing for Cancel.
    [[nodiscard]] virtual std::optional<MoveSide> ChooseSideOfGroup() = 0;
    /// The entry cannot leave its group behind.
    [[nodiscard]] virtual bool MayMoveWholeGroup() = 0;
    virtual void Refuse(const QString& reason) = 0;

protected:
    ~MovePrompts() = default;
};

/// Moves the entry at `source` to the place of that at `target`, as far as this splits no group. Returns where the
/// entry then stands.
int MoveWithGroups(CurrentExam& exam, int source, int target, MovePrompts& prompts);
