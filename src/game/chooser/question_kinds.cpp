#include "game/chooser/question_kinds.h"

#include "database/course_database.h"

namespace {

/// The editor's preview record: stored in the bank, never a question of its own.
constexpr int kPreviewRecord = 19999;

}  // namespace

KindFilter KindFilter::For(ActivityKind kind) {
    return {.MultipleChoiceOnly = kind == ActivityKind::GradedBoard};
}

QuestionTest PlayableQuestionTest(const CourseDatabase& course, const KindFilter& filter) {
    return [&course, &filter](QuestionId id) {
        if (id.IsBlank() || id.Number() == kPreviewRecord)
            return false;
        const std::optional<Question> question = course.Bank().Find(id);
        if (!question || question->IsInstruction())
            return false;
        const bool freeResponse = question->IsFreeResponse();
        return !(filter.MultipleChoiceOnly && freeResponse) && !(filter.FreeResponseOnly && !freeResponse);
    };
}
