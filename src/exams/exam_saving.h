#pragma once

#include "exams/exam_context.h"

// Saving the current exam, without a word to the teacher; see exams/ui/exam_commands.h for that. A failure throws and
// leaves the exam marked as changed.

struct ExamDetails {
    QString Name{};
    QDate Date{};
    QString Source{};
};

// Both return the questions that were left out because they are no longer in the bank.

std::vector<QuestionId> SaveAsNewExam(const ExamContext& context, const ExamDetails& details);

/// The stored exam keeps its name and owner. It keeps its print scheme too, unless a printed order is saved, which
/// needs the scheme that it was printed with. Several printed versions replace all that it held. Otherwise an exam with
/// versions has only the current one replaced.
std::vector<QuestionId> OverwriteExam(const ExamContext& context, ExamRow stored, const ExamDetails& details);

void SaveExamToFile(const ExamContext& context, const QString& path);
