/*
 * Decides what a move in the exam means once groups are involved, asks the teacher through
 * MovePrompts where needed, and leaves the moving itself to CurrentExam. Whenever a move is
 * refused or given up, the source position is returned and the exam stays unchanged.
 */
#include "testmaker/reorder/group_moves.h"

namespace {

int MoveInsideGroup(CurrentExam& exam, int source, int target, MovePrompts& prompts) {
    const SelectedQuestion& entry = exam.At(source);
    if (!entry.DependsOnGroup())
        return exam.MoveWithinGroup(source, target);
    prompts.Refuse(entry.Type == QuestionType::Slots
                       ? u"Sorry you can not move a slot completion question within a group."_qs
                       : u"Sorry you can not move a linked passage question within a group."_qs);
    return source;
}

/// On which side of the target's group the move ends; nothing when the teacher gives it up.
std::optional<MoveSide> SideOfTargetGroup(const CurrentExam& exam, int source, int target, MovePrompts& prompts) {
    // With a group at 4 to 6, a single entry from 2 goes before it when aimed at 4 and after it
    // when aimed at 6. Aimed at 5, or coming from 9 to 6, it leaves the side to the teacher.
    const EntrySpan group = exam.GroupAt(target);
    const bool movesGroup = exam.IsGrouped(source);
    if (target == group.First) {
        if (movesGroup && !prompts.MayMoveWholeGroup())
            return std::nullopt;
        return MoveSide::Before;
    }
    if (!movesGroup && source < target && target == group.Last)
        return MoveSide::After;
    return prompts.ChooseSideOfGroup();
}

}  // namespace

int MoveWithGroups(CurrentExam& exam, int source, int target, MovePrompts& prompts) {
    if (source == target)
        return source;
    if (exam.GroupAt(source).Contains(target))
        return MoveInsideGroup(exam, source, target, prompts);
    if (exam.IsGrouped(target)) {
        const std::optional<MoveSide> side = SideOfTargetGroup(exam, source, target, prompts);
        return side ? exam.MoveGroup(source, target, *side) : source;
    }
    // The target stands alone here, so a side need not be chosen.
    if (exam.IsGrouped(source) && !prompts.MayMoveWholeGroup())
        return source;
    return exam.MoveGroupTo(source, target);
}
