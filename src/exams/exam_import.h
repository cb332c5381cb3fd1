#pragma once

#include "exams/exam_context.h"
#include "exams/exam_file.h"

// Adding questions that are named from outside the bank's lists: typed by id, or read from a file.

enum class ImportOutcome { Added, NotFound, Exiled, AlreadyInExam, Declined };

/// Asked before a question of the exile list is added.
using ExileConsent = std::function<bool(QuestionId)>;

/// A slot or linked-passage question brings its whole group.
[[nodiscard]] ImportOutcome ImportQuestion(const ExamContext& context, QuestionId id, const ExileConsent& consent);

/// The questions of a file that were not added.
struct ImportReport {
    std::vector<QuestionId> NotFound{};
    std::vector<QuestionId> Exiled{};
    std::vector<QuestionId> AlreadyInExam{};
};

/// Adds the file's questions behind those of the exam, with their answer orders and answer space, and takes over its
/// print scheme. A question that was there before keeps its own settings.
ImportReport ImportExamFile(const ExamContext& context, const ExamFile& file, const ExileConsent& consent);
