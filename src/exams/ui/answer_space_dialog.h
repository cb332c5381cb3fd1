#pragma once

#include "database/ids.h"

class CurrentExam;
class QWidget;

/// What becomes of a question that has no answer space yet.
enum class NewAnswerSpace { ReplacesChoices, KeepsChoices };

/// Asks how many lines or spaces are to follow the question, and keeps the answer in the exam. -1 goes back to the
/// default space; Cancel changes nothing.
void SetShortAnswerSpace(QWidget* parent, CurrentExam& exam, QuestionId question,
                         NewAnswerSpace kind = NewAnswerSpace::ReplacesChoices);
