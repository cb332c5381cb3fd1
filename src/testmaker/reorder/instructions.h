#pragma once

#include <vector>

#include "exams/exam_context.h"

// An instruction is a question of the bank that has only a description. Failures throw and leave the exam as it was.

struct InstructionTemplate {
    QuestionId Id{};
    QString Markup{};
};

enum class InstructionUse { ThisTestOnly, Template };

/// The user's own templates; for an administrator, everybody's.
[[nodiscard]] std::vector<InstructionTemplate> ListInstructionTemplates(const ExamContext& context);

/// Stores a new instruction of the user's.
[[nodiscard]] QuestionId SaveInstruction(const ExamContext& context, const QString& markup, InstructionUse use);

/// The new text shows in every exam that holds the template.
void OverwriteInstruction(const ExamContext& context, QuestionId id, const QString& markup);

/// Puts the instruction in front of `position`, or behind the group that this would split, and returns its position.
/// An exam that holds it already gets a copy.
int InsertInstruction(const ExamContext& context, QuestionId id, int position);
