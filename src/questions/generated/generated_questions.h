#pragma once

#include <vector>

#include "database/question.h"
#include "questions/generated/problem_generator.h"

class CourseDatabase;
class QuestionBank;

// Generated problems as questions of a course: stored with type 17 under the teacher's own ids, filed under the node
// whose activity made them, and remembering that activity.

/// Whether the question is stored as a generated one.
bool IsGeneratedQuestion(const QuestionBank& bank, QuestionId id);

/// A stored generated question whose text and first four answers are these; blank when there is none.
QuestionId FindGeneratedQuestion(const QuestionBank& bank, const GeneratedProblem& problem);

/// The question as a problem, its text trimmed; an empty problem when there is no such question.
GeneratedProblem ReadGeneratedQuestion(const QuestionBank& bank, QuestionId id);

/// Stores the problem and returns its id. With a blank `rewrite` an identical stored question is reused, and otherwise
/// a new one made in `range`; with an id, that question is written, and made if it is missing. Either way the question
/// is filed under the node of the classification tree and remembers the activity.
QuestionId CreateGeneratedQuestion(const CourseDatabase& course, MathActivityId activity,
                                   const GeneratedProblem& problem, int node, IdRange range, QuestionId rewrite = {});

/// The question under which a game keeps the generated problem that it plays now, so that its screens show and score
/// it like any other.
inline constexpr QuestionId kImpromptuQuestionId{19999};

/// Stores a problem that a game plays now under kImpromptuQuestionId, made if it is missing, and returns that id.
QuestionId StoreImpromptuQuestion(const CourseDatabase& course, MathActivityId activity,
                                  const GeneratedProblem& problem, int node);

/// Stores a problem that a game plays on a place of its own, so that the place, and the session that records it, keep
/// what was asked: an identical stored question is reused, else one is made in `range`. Only when that range is full
/// does it go under kImpromptuQuestionId, which the next such problem overwrites; a stored session that names that
/// question for a place reads it as a place whose problem was not kept.
QuestionId StorePlayedProblem(const CourseDatabase& course, MathActivityId activity, const GeneratedProblem& problem,
                              int node, IdRange range);

/// The activity that a stored generated question came from; blank when it does not say.
MathActivityId ActivityOfQuestion(const CourseDatabase& course, QuestionId id);

/// The activities filed under the node of the tree, in the order of their filing. Throws an ExpressionError for a
/// text that cannot be read, naming the activity.
std::vector<ProblemActivity> LoadNodeActivities(const CourseDatabase& course, StandardKey node);

/// One above the highest question number of the course and at least 30001, for numbering generated questions apart
/// from the rest; -1 once 69999 is taken.
int NextMathQuestionNumber(const CourseDatabase& course);

/// Whether any math activity is filed under the node.
bool HasNodeActivities(const CourseDatabase& course, StandardKey node);

/// The stored generated questions filed under the node, in the order of their type rows.
std::vector<QuestionId> GeneratedQuestionsOfNode(const CourseDatabase& course, StandardKey node);

/// The question as the question panel and the exam take it: type 17, the problem's answers, the correct one scored.
Question AsQuestion(const GeneratedProblem& problem);
