#pragma once

#include <optional>

#include "database/rows/exam_rows.h"
#include "exams/question_draft.h"

struct WriteOptions {
    // For a new question only.
    ExamId OriginExam{};
    std::optional<IdRange> Range{};
    /// Its place in a stored exam; the row's own id and its question are filled in.
    std::optional<ExamQuestionRow> ExamPlace{};
};

/// Stores the draft as the user's work: over its stored question, or else as a new one. That includes its
/// classifications, its pending pictures and the description that it may share with others. Returns it as stored.
///
/// Throws a Failure when anything cannot be written, or when the user may not change what it would overwrite. No lock
/// is held then, and nothing of the save stands: every table and picture file is as it was, or, where putting them
/// back failed too, is put back at the course's next opening.
QuestionDraft WriteQuestion(const CourseDatabase& course, const SignedOnUser& user, QuestionDraft draft,
                            const WriteOptions& options = {});

/// Changes only the stored attributes of a question.
void WriteQuestionAttributes(const CourseDatabase& course, QuestionId id, QuestionAttributes attributes);
/// Gives a stored question a copy of the description that it shares.
void UngroupQuestion(const CourseDatabase& course, QuestionId id);
