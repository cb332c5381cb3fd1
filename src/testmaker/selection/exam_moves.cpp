/*
 * Works out what a move would do before it is done. ToPosition turns a position into a target for
 * Behind, which picks the kind of move and its warning, and ApplyTo carries it out. Source and
 * Target are positions in the exam as it stood, so it must not change in between.
 */
#include "testmaker/selection/exam_moves.h"

#include <algorithm>

#include "exams/current_exam.h"

namespace {

const QString kGroupIntoGroup =
    u"Warning: You are trying to drag a Question Group into another Group. The questions will be moved at the end of "
    "the group."_qs;
const QString kQuestionIntoGroup =
    u"Warning: You are trying to drag a question into a Question Group. The question will be moved at the end of the "
    "group."_qs;
const QString kWholeGroup =
    u"Warning: The question dragged belongs to a Question Group. The whole group will be moved."_qs;

}  // namespace

ExamMove ExamMove::Behind(const CurrentExam& exam, int source, int target) {
    if (exam.GroupAt(source).Contains(target))
        return {source, target, Kind::WithinGroup};

    const bool grouped = exam.IsGrouped(source);
    if (target != kTop && exam.IsGrouped(target)) {
        const int end = exam.GroupAt(target).Last;
        // Behind a group's last member nothing is split, so no warning is needed.
        if (end == target)
            return {source, target};
        return {source, end, Kind::BehindGroup, grouped ? kGroupIntoGroup : kQuestionIntoGroup,
                u"Cannot split group"_qs};
    }
    if (grouped)
        return {source, target, Kind::WholeGroup, kWholeGroup, u"Moving Group"_qs};
    return {source, target};
}

ExamMove ExamMove::ToPosition(const CurrentExam& exam, int source, int position) {
    position = std::clamp(position, 0, exam.EntryCount() - 1);
    // Behind puts the entry after its target, so a move up aims one higher: from 5 to 2 the target
    // is 1, and to 0 it is -1, which is kTop.
    return Behind(exam, source, position < exam.GroupAt(source).First ? position - 1 : position);
}

int ExamMove::ApplyTo(CurrentExam& exam) const {
    if (Effect == Kind::WithinGroup)
        return exam.MoveWithinGroup(Source, Target);
    return Target == kTop ? exam.MoveGroup(Source, 0, MoveSide::Before)
                          : exam.MoveGroup(Source, Target, MoveSide::After);
}
