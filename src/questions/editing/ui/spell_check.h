#pragma once

#include <vector>

#include "questions/editing/course_spelling.h"

class MarkupEditor;
class QWidget;

/// Takes the user through the misspelled words of the editors, in order. False when the user cancelled.
bool CheckSpelling(QWidget* parent, Speller& speller, const std::vector<MarkupEditor*>& editors);

/// The whole spell-check command: says why there is no dictionary, or checks and says that the check is complete.
void PerformSpellCheck(QWidget* parent, const CourseSpelling& spelling, const std::vector<MarkupEditor*>& editors);
