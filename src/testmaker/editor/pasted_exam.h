#pragma once

#include "exams/exam_context.h"
#include "questions/editing/pasted_question.h"

/// Where pasted questions wait until the teacher classifies them.
inline constexpr StandardKey kUnclassifiedNode{1, 6666};

/// Cuts a document into questions at its blank lines.
std::vector<PastedQuestion> SplitPastedExam(const RichText& document);

/// From 0. The first answer counts as correct when none was bold.
int CorrectIndexOf(const PastedQuestion& question);

/// The characters in the questions that the tables cannot hold.
QString UnstorableCharacters(const std::vector<PastedQuestion>& questions);

/// Stores each as a multiple-choice question of the signed-on user, under the Unclassified node. `stored` grows as they
/// are written, so that it is right after a failure too.
void StorePastedQuestions(const ExamContext& context, const std::vector<PastedQuestion>& questions,
                          std::vector<QuestionId>& stored);
