#pragma once

#include "game/model/activity_kind.h"
#include "trees/node_questions.h"

class CourseDatabase;

/// Which kinds of question the chooser offers: the game's own rule, and the kind that the teacher steps through.
struct KindFilter {
    bool MultipleChoiceOnly = false;
    bool FreeResponseOnly = false;

    /// What an activity starts with: a graded board plays multiple-choice questions only.
    [[nodiscard]] static KindFilter For(ActivityKind kind);
    friend bool operator==(const KindFilter&, const KindFilter&) = default;
};

/// A test that accepts the bank's questions of the kinds that `filter` lets through, reading it each time it is
/// asked, so that a change of the filter takes effect at once. The preview record and the others kept aside never
/// pass. The course and the filter must outlive the test.
[[nodiscard]] QuestionTest PlayableQuestionTest(const CourseDatabase& course, const KindFilter& filter);
