#pragma once

#include "exams/exam_store.h"

// Combining stored exams. Each result gets a source text that names both.

enum class MergeMode { Copy, Move };

/// Puts the questions of `from` behind those of `into`. Copies all become version 0; moved questions keep their
/// versions, and `from` is then deleted.
void MergeExamInto(const ExamStore& store, const ExamRow& from, const ExamRow& into, MergeMode mode);

/// Stores `merged` as a new exam of one version, holding the questions of both with their default answer orders.
/// Nothing when neither has a question.
std::optional<ExamId> MergeIntoNewExam(const ExamStore& store, const ExamRow& first, const ExamRow& second,
                                       ExamRow merged);

/// The questions that are in both exams take the answer orders that they have in `from`.
void CopyAnswerOrders(const ExamStore& store, ExamId from, ExamId into);
