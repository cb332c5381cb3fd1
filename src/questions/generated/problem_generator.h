#pragma once

#include <optional>

#include "questions/generated/expression_error.h"
#include "questions/generated/expression_evaluator.h"
#include "questions/generated/problem_template.h"

/// One problem made from a template: the texts with the values filled in, ready to show.
struct GeneratedProblem {
    QString Question;       ///< Markup.
    QStringList Answers;    ///< The correct one and the wrong ones; only the correct one without distracters.
    int CorrectAnswer = 0;  ///< From 1.
    bool MultipleChoice = false;
    QuestionId Id{};       ///< The stored question, once there is one.
    QStringList Solution;  ///< The steps with the values filled in.

    bool IsEmpty() const { return Question.isEmpty(); }
};

enum class AnswerSorting { None = 0, Ascending = 1, Descending = 2 };

/// Empty or "Ascending" is Ascending, "Descending" Descending, anything else None; the letter case counts.
AnswerSorting SortingOf(const ProblemTemplate& problem);

/// Makes problems from templates. A failed try (a validation that does not hold, an expression that fails) starts the
/// problem again, up to 100 times; then the last error is thrown. A template without variables, question or answer
/// fails at once. Running out of ways to make a wrong answer is no error: that answer is left empty.
class ProblemGenerator {
public:
    explicit ProblemGenerator(ExpressionEvaluator& evaluator) : evaluator_(evaluator) {}

    /// The correct answer at `position`, from 1 to distracters + 1. With `values`, the template's variables keep
    /// what this problem drew.
    GeneratedProblem GenerateWithAnswerAt(ProblemTemplate& problem, int distracters, int position,
                                          AnswerSorting sorting, bool keepValues = false, int attemptLimit = 100);
    /// The correct answer at a random place.
    GeneratedProblem Generate(ProblemTemplate& problem, int distracters, AnswerSorting sorting);
    /// From a random template of the activity.
    GeneratedProblem GenerateFromActivity(ProblemActivity& activity, int distracters, AnswerSorting sorting);

    /// Tries that the last problem took, 1 when the first one did.
    int LastTries() const { return lastTries_; }
    /// Wrong answers tried, over all problems so far.
    long long DistracterAttempts() const { return distracterAttempts_; }

private:
    /// Nothing when the problem is turned down, with the reason in `rejected`.
    std::optional<GeneratedProblem> TryOnce(ProblemTemplate& problem, int distracters, int position,
                                            AnswerSorting sorting, bool keepValues,
                                            std::optional<ExpressionError>& rejected);
    /// Nothing, and the reason in `rejected`, when a wrong answer's own values fail a validation.
    QStringList GenerateDistracters(const ProblemTemplate& problem, int position, int count,
                                    std::vector<double>& sortValues, bool sorting,
                                    std::optional<ExpressionError>& rejected);
    /// The error of the first validation that does not hold; one that cannot be worked out throws.
    std::optional<ExpressionError> Validate(const std::vector<TemplateValidation>& validations);

    ExpressionEvaluator& evaluator_;
    int lastTries_ = 0;
    long long distracterAttempts_ = 0;
};

/// How a problem's text is shown: a minus sign that is no subtraction is raised (one that leads, follows an operator,
/// or follows a blank or an opening bracket and stands before a number's digits), and "*", "/", "-" become ×, ÷, –,
/// except in the slashes of tags.
QString DisplayFormOfProblemText(const QString& text);
/// The operators of a text as they are shown; the slashes of tags stay.
QString FormatOperatorsForDisplay(QString text);
/// The display form back in the expression language, as far as it can be: for checking an answer.
QString PlainFormOfProblemText(QString text);
