/*
 * Fills problem templates with random values and returns the question, its answers, the correct
 * answer's place and the solution. Generate and GenerateFromActivity lead to GenerateWithAnswerAt,
 * which repeats TryOnce until a try succeeds or the limit is reached. A try evaluates and
 * validates the variables in the shared evaluator, lets GenerateDistracters add wrong values to
 * the same table, and drops those again before it sorts the answers and fills in the solution.
 * Failed validations travel back in an optional, while evaluation errors are thrown. The text
 * helpers turn typed operators into display signs and back.
 */
#include "questions/generated/problem_generator.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "platform/system/numbers.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/expression_text.h"

namespace {

// Limits one whole call of GenerateDistracters, not one slot. The count it is held against rises
// once for each slot begun and once for each candidate turned down or accepted, so three slots
// filled at the first go use up six.
constexpr int kMostDistracterAttempts = 100;

// Null when no variable has exactly this name. Otherwise the pointer leads into the given table
// and holds only until that table changes.
const TemplateVariable* Named(const TemplateVariables& variables, const QString& name) {
    const auto found = std::ranges::find(variables, name, &TemplateVariable::Name);
    return found == variables.end() ? nullptr : &*found;
}

/// Puts the answers in the order of their values, and moves the correct one's place with it.
void SortAnswers(const std::vector<double>& values, QStringList& answers, int& position, AnswerSorting sorting) {
    // Sorts indexes rather than answers, so that the correct one can be traced. With values 4, 9,
    // 7 and position 2, the order becomes 0, 2, 1; index 1 now stands third, so position becomes
    // 3. Descending gives 1, 2, 0 and position 1.
    std::vector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so answers of equal value keep the order they came in; the reversal for Descending
    // turns that order round too.
    std::ranges::stable_sort(order, [&](int a, int b) { return values[a] < values[b]; });
    if (sorting == AnswerSorting::Descending)
        std::ranges::reverse(order);
    QStringList sorted;
    for (const int index : order)
        sorted << answers[index];
    position = static_cast<int>(std::ranges::find(order, position - 1) - order.begin()) + 1;
    answers = sorted;
}

}  // namespace

// A template without a sort method sorts upwards; a name other than the two known ones leaves the
// answers unsorted.
AnswerSorting SortingOf(const ProblemTemplate& problem) {
    if (problem.SortMethod.isEmpty() || problem.SortMethod == u"Ascending")
        return AnswerSorting::Ascending;
    return problem.SortMethod == u"Descending" ? AnswerSorting::Descending : AnswerSorting::None;
}

QString FormatOperatorsForDisplay(QString text) {
    // Most answers are bare numbers: nothing to change, and nothing that the tags' stand-ins could alter.
    if (!text.contains(u'*') && !text.contains(u'/') && !text.contains(u'-') && !text.contains(u'?'))
        return text;
    // The slash of a closing or self-closing tag is hidden first, or it would become a division
    // sign. "<b>6/2</b>" becomes "<b>6/2<?b>", then its remaining slash is replaced, and the last
    // step restores the tag.
    text.replace(u"</"_qs, u"<?"_qs).replace(u"/>"_qs, u"?>"_qs);
    text.replace(u'*', u'\u00d7').replace(u'/', u'\u00f7').replace(u'-', u'\u2013');
    return text.replace(u"<?"_qs, u"</"_qs).replace(u"?>"_qs, u"/>"_qs);
}

// Signs are marked with "~" before the operators are replaced, because afterwards a sign and a
// subtraction would look alike. In "Add -3 to 5 - 2" the first minus follows a blank and touches a
// digit, so it is raised; the second has a blank after it and becomes a plain dash.
QString DisplayFormOfProblemText(const QString& text) {
    QString marked = MarkUnaryMinus(text);
    // A question is a sentence, where a number's sign follows a blank or a bracket rather than an operator: glued to
    // its digits it is a sign all the same, and is raised as it is in the answers.
    for (qsizetype i = 1; i + 1 < marked.size(); ++i)
        if (marked[i] == u'-' && (marked[i - 1].isSpace() || marked[i - 1] == u'(') &&
            (marked[i + 1].isDigit() || marked[i + 1] == u'.'))
            marked[i] = u'~';
    return FormatOperatorsForDisplay(marked.replace(u'~', u"<sup>-</sup>"_qs));
}

QString PlainFormOfProblemText(QString text) {
    // The raised sign has to go first: replacing the bare dash before it would leave the sup tags
    // standing around the minus.
    text.replace(u"<sup>\u2013</sup>"_qs, u"-"_qs);
    return text.replace(u'\u00d7', u'*').replace(u'\u00f7', u'/').replace(u'\u2013', u'-');
}

// The place is drawn once, before any values, and stays the same through all the tries that
// follow.
GeneratedProblem ProblemGenerator::Generate(ProblemTemplate& problem, int distracters, AnswerSorting sorting) {
    const int position = static_cast<int>(evaluator_.RandomInteger(1, distracters + 1));
    return GenerateWithAnswerAt(problem, distracters, position, sorting);
}

GeneratedProblem ProblemGenerator::GenerateFromActivity(ProblemActivity& activity, int distracters,
                                                        AnswerSorting sorting) {
    if (activity.Templates.empty())
        throw ExpressionError(kEvaluatorError, {}, u"The activity \"%1\" has no templates."_qs.arg(activity.Name));
    // The draw counts from 1, so one is taken off to get an index. The check above keeps an empty
    // activity from reaching it.
    const auto chosen = static_cast<size_t>(evaluator_.RandomInteger(1, double(activity.Templates.size())) - 1);
    return Generate(activity.Templates[chosen], distracters, sorting);
}

GeneratedProblem ProblemGenerator::GenerateWithAnswerAt(ProblemTemplate& problem, int distracters, int position,
                                                        AnswerSorting sorting, bool keepValues, int attemptLimit) {
    // These gaps lie in the template itself and no new draw could fill them, so they are thrown at
    // once instead of using up tries.
    if (problem.Variables.empty())
        throw ExpressionError(kEvaluatorError, {}, u"No Variables"_qs);
    if (problem.Question.isEmpty())
        throw ExpressionError(kEvaluatorError, {}, u"No Question Node"_qs);
    if (problem.Answer.isEmpty())
        throw ExpressionError(kEvaluatorError, {}, u"No Answer Node"_qs);
    // A limit of 0 still allows one try, and a limit of n allows n + 1. Thrown errors and
    // rejections count alike, and the last one reaches the caller after the evaluator's variables
    // are cleared.
    for (int tries = 0;; ++tries) {
        // A validation that does not hold is the usual reason to try again, and common: it is handed back rather
        // than thrown.
        std::optional<ExpressionError> rejected;
        try {
            if (std::optional<GeneratedProblem> made =
                    TryOnce(problem, distracters, position, sorting, keepValues, rejected)) {
                lastTries_ = tries + 1;
                return std::move(*made);
            }
        } catch (const ExpressionError&) {
            if (tries >= attemptLimit) {
                evaluator_.ClearVariables();
                throw;
            }
            continue;
        }
        if (tries >= attemptLimit) {
            evaluator_.ClearVariables();
            // TryOnce comes back empty only after setting the rejection, so there is a value here
            // to throw.
            throw std::move(*rejected);
        }
    }
}

std::optional<GeneratedProblem> ProblemGenerator::TryOnce(ProblemTemplate& problem, int distracters, int position,
                                                          AnswerSorting sorting, bool keepValues,
                                                          std::optional<ExpressionError>& rejected) {
    // Without definitions of wrong answers the problem becomes one with a single answer, whatever
    // number was asked for.
    if (problem.Distracters.empty())
        distracters = 0;
    evaluator_.ResetVariables(problem.Variables);
    evaluator_.EvaluateAllVariables();
    if ((rejected = Validate(problem.Validations)))
        return std::nullopt;
    // Stored before the wrong answers add their own variables to the table, so that those do not
    // end up in the template.
    if (keepValues)
        problem.Variables = evaluator_.Variables();

    GeneratedProblem made;
    made.Question = evaluator_.ReplaceVariablesWithValue(problem.Question, false);
    const QString answer = evaluator_.ReplaceVariablesWithValue(problem.Answer, false);
    // Every variable has its value now, so that the wrong answers only add slots after these; dropping those gives
    // back this table without copying it.
    const size_t evaluated = evaluator_.Variables().size();

    const TemplateVariable* sortBy = Named(evaluator_.Variables(), problem.SortByVar);
    // Sorting needs SortByVar to name a numeric variable; otherwise the answers stay in the places
    // they were dealt and the correct one keeps its drawn position.
    const bool sorted =
        sortBy && sortBy->Kind == VariableKind::Numeric && distracters > 0 && sorting != AnswerSorting::None;
    const int count = distracters + 1;
    std::vector<double> sortValues;
    const QStringList wrong = GenerateDistracters(problem, position, distracters, sortValues, sorted, rejected);
    if (rejected)
        return std::nullopt;

    if (distracters < 1) {
        // Then there is only the one answer, and it is the first.
        made.Answers = {answer};
        made.CorrectAnswer = 1;
    } else {
        // Outside this range the loop below would never place the correct answer and would read
        // one wrong answer too many.
        if (position < 1 || position > count)
            ThrowMathFault(MathFault::SubscriptOutOfRange);
        std::vector<double> values;
        // Deals the wrong answers around the correct one. With three of them and position 2, the
        // places take wrong[0], the answer, wrong[1] and wrong[2].
        for (int place = 1, next = 0; place <= count; ++place) {
            if (place == position) {
                made.Answers << answer;
                // Holds the place only; when sorting, the real value is filled in once the
                // problem's own table is back.
                values.push_back(0);
            } else {
                made.Answers << wrong[next];
                values.push_back(sorted ? sortValues[next] : 0);
                ++next;
            }
        }
        made.CorrectAnswer = position;
        // The wrong answers redrew the table; the correct answer's value and the solution are the problem's own.
        evaluator_.KeepFirstVariables(evaluated);
        if (sorted) {
            values[position - 1] =
                LeadingNumber(evaluator_.ReplaceVariablesWithValue(u'[' + problem.SortByVar + u']', false));
            SortAnswers(values, made.Answers, made.CorrectAnswer, sorting);
        }
    }

    // Display signs are put in last, since duplicates are compared and sort values read in the
    // plain form. Solution steps do not get this treatment.
    made.Question = DisplayFormOfProblemText(made.Question);
    for (QString& text : made.Answers)
        text = DisplayFormOfProblemText(text);
    evaluator_.KeepFirstVariables(evaluated);
    for (const QString& step : problem.Solution)
        made.Solution << evaluator_.ReplaceVariablesWithValue(step, false);
    made.MultipleChoice = distracters > 0;
    evaluator_.ClearVariables();
    return made;
}

// A validation holds when its expression is not zero. The first that gives zero is returned as an
// error with its own message, while an expression that cannot be evaluated throws with its number,
// counted from 1.
std::optional<ExpressionError> ProblemGenerator::Validate(const std::vector<TemplateValidation>& validations) {
    for (size_t n = 0; n < validations.size(); ++n) {
        double value = 0;
        try {
            value = evaluator_.EvaluateNumber(validations[n].Expression);
        } catch (const ExpressionError& error) {
            evaluator_.RaiseNestedError(&error, u"Validate"_qs, u"Error Validating Validation %1"_qs.arg(n + 1));
        }
        if (value == 0)
            return evaluator_.NestedError(nullptr, u"Validate"_qs, validations[n].Message);
    }
    return std::nullopt;
}

QStringList ProblemGenerator::GenerateDistracters(const ProblemTemplate& problem, int position, int count,
                                                  std::vector<double>& sortValues, bool sorting,
                                                  std::optional<ExpressionError>& rejected) {
    if (problem.Distracters.empty() || count <= 0)
        return {};
    const QString correctText = evaluator_.ReplaceVariablesWithValue(problem.Answer, false);
    // With every variable evaluated an attempt changes none of them, and putting back the slots that it added is
    // enough.
    const size_t baseCount = evaluator_.Variables().size();
    const std::optional<TemplateVariables> base =
        evaluator_.AllVariablesEvaluated() ? std::nullopt : std::optional(evaluator_.Variables());
    const QString sortReference = u'[' + problem.SortByVar + u']';
    const double correctValue =
        sorting ? RoundHalfToEven(LeadingNumber(evaluator_.ReplaceVariablesWithValue(sortReference, false))) : 0;
    // Each definition's own texts, with its variables named in place of the problem's: worked out once, from the
    // template's own texts, so that no attempt sees what another rewrote.
    struct Rewritten {
        TemplateVariables Variables;
        QString Answer;
        QString SortExpression;
        std::vector<TemplateValidation> Validations;
    };
    std::vector<std::optional<Rewritten>> rewrites(problem.Distracters.size());
    const auto rewritten = [&](int definition) -> const Rewritten& {
        std::optional<Rewritten>& made = rewrites[static_cast<size_t>(definition - 1)];
        if (!made) {
            made = Rewritten{problem.Distracters[static_cast<size_t>(definition - 1)].Variables, problem.Answer,
                             sortReference, problem.Validations};
            for (TemplateVariable& variable : made->Variables) {
                // The first character of the name is dropped and taken to be an underscore. For
                // "_A", each "[A]" in the answer, sort reference and validations becomes "[_A]";
                // variables the definition does not name keep the problem's values.
                const QString part = variable.Name.mid(1);
                // A wrong number is written as the number it stands in for: "7.33" beside "7" gives itself away.
                variable.WrittenLike = part;
                const QString from = u'[' + part + u']';
                const QString to = u"[_"_qs + part + u']';
                made->Answer.replace(from, to);
                made->SortExpression.replace(from, to);
                for (TemplateValidation& validation : made->Validations)
                    validation.Expression.replace(from, to);
            }
        }
        return *made;
    };
    // Starts with empty texts, so an empty candidate always matches an unfilled slot and is drawn
    // again.
    QStringList texts(count);
    sortValues.assign(static_cast<size_t>(count), 0);
    int above = 0;
    int below = 0;
    int attempts = 0;
    for (int slot = 0; slot < count; ++slot) {
        ++attempts;
        QString candidate;
        bool fits = false;
        do {
            const int definition = static_cast<int>(evaluator_.RandomInteger(1, double(problem.Distracters.size())));
            ++distracterAttempts_;
            try {
                const Rewritten& ownTexts = rewritten(definition);
                if (base)
                    evaluator_.SetVariables(*base);
                evaluator_.ResetVariables(ownTexts.Variables, baseCount);
                // Without variables of its own, a definition has the problem's validations
                // unchanged, and TryOnce has already checked those.
                if (!ownTexts.Variables.empty()) {
                    evaluator_.EvaluateAllVariables();
                    if (const std::optional<ExpressionError> failed = Validate(ownTexts.Validations)) {
                        // A wrong answer that breaks a validation costs the whole try, not just
                        // this candidate: the problem is drawn again with new values.
                        rejected = evaluator_.NestedError(&*failed, u"GenerateDistracters"_qs,
                                                          u"Error Evaluating Distracter %1"_qs.arg(definition));
                        return {};
                    }
                }
                candidate = evaluator_.ReplaceVariablesWithValue(ownTexts.Answer, true);
                if (sorting)
                    sortValues[slot] =
                        LeadingNumber(evaluator_.ReplaceVariablesWithValue(ownTexts.SortExpression, false));
            } catch (const ExpressionError& error) {
                evaluator_.RaiseNestedError(&error, u"GenerateDistracters"_qs,
                                            u"Error Evaluating Distracter %1"_qs.arg(definition));
            }
            // Giving up drops the current candidate, even a usable one, and leaves this slot and
            // the later ones empty. The list still has its full length, which TryOnce relies on
            // when it deals the answers.
            if (attempts > kMostDistracterAttempts) {
                texts[slot].clear();
                return texts;
            }
            fits = true;
            if (sorting) {
                // The candidate is counted before the test, so the limits apply to the set
                // including it. A value equal to the correct one counts on neither side.
                const double value = sortValues[slot];
                int& counter = value > correctValue ? above : below;
                const bool counted = value != correctValue;
                if (counted)
                    ++counter;
                // Keeps room for the correct answer at its place in ascending order. With three
                // wrong answers and position 2, at most one may lie below and two above; at either
                // end, none may lie beyond it.
                fits = position == 1           ? below == 0
                       : position == count + 1 ? above == 0
                                               : above <= count + 1 - position && below <= position - 1;
                // Mirrors the loop's condition: a candidate about to be drawn again is taken back
                // out, so the counters cover accepted answers only.
                const bool taken = fits && !texts.contains(candidate) && candidate != correctText;
                if (counted && !taken)
                    --counter;
            }
            ++attempts;
        } while (texts.contains(candidate) || candidate == correctText || (sorting && !fits));
        texts[slot] = candidate;
    }
    return texts;
}
