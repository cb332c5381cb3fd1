#pragma once

#include <QString>

class OpenCourse;
struct Question;

// What the suite says about a question beside its preview.

/// The level, or "None".
[[nodiscard]] QString DifficultyText(const Question& question);
/// A line for each kind of thinking skill that the course rates; empty when it rates none.
[[nodiscard]] QString ThinkingSkillsText(const OpenCourse& course, const Question& question);
/// The name and, below it, the date of the exam that the question comes from; empty when that is not known.
[[nodiscard]] QString SourceExamText(const OpenCourse& course, const Question& question);
