/*
 * Draws activities, templates and answer places at random and has the generator make a problem
 * from each choice, repeating a template until all four answers are filled. Generate settles which
 * template to use and hands it to GenerateFromTemplate, which does the retrying. The draws made
 * here come from the same evaluator_ that the generator works with, so changing their order
 * changes the problems that a repeatable random source gives.
 */
#include "questions/generated/problem_preview.h"

#include "questions/generated/expression_error.h"

namespace {

constexpr int kAnswers = 4;
constexpr int kMostTries = 100;

bool HasAllAnswers(const GeneratedProblem& problem) {
    return problem.Answers.size() >= kAnswers &&
           std::ranges::none_of(problem.Answers, [](const QString& answer) { return answer.isEmpty(); });
}

}  // namespace

ProblemPreview::ProblemPreview(std::vector<ProblemActivity> activities, RandomSource& random)
    : activities_(std::move(activities)), evaluator_(random) {}

GeneratedProblem ProblemPreview::GenerateFromTemplate(ProblemTemplate& problem, bool keepValues) {
    for (int tries = 0; tries < kMostTries; ++tries) {
        // Each try draws its own place for the correct answer: with sorted answers some places may never work.
        const int position = static_cast<int>(evaluator_.RandomInteger(1, kAnswers));
        // An ExpressionError from the generator is not caught here: it ends the tries at once.
        // Only a problem with blank answers leads to another round.
        GeneratedProblem made =
            generator_.GenerateWithAnswerAt(problem, kAnswers - 1, position, SortingOf(problem), keepValues);
        if (HasAllAnswers(made))
            return made;
    }
    throw ExpressionError(
        kEvaluatorError, {},
        u"The template \"%1\" gave no problem with four different answers in %2 tries."_qs.arg(problem.Name)
            .arg(kMostTries));
}

std::vector<PreviewProblem> ProblemPreview::Generate(ActivityChoice choice, int count,
                                                     const std::function<void(int made)>& progress) {
    if (activities_.empty())
        throw ExpressionError(kEvaluatorError, {}, u"No math activities are filed under this topic."_qs);
    const auto pickTemplate = [this](int activity) {
        const auto templates = static_cast<int>(activities_[static_cast<size_t>(activity)].Templates.size());
        if (templates == 0) {
            throw ExpressionError(
                kEvaluatorError, {},
                u"The activity \"%1\" has no templates."_qs.arg(activities_[static_cast<size_t>(activity)].Name));
        }
        return static_cast<int>(evaluator_.RandomInteger(1, templates)) - 1;
    };
    // Picked before the loop, so that all problems of this call share the template.
    if (choice.Activity >= 0 && choice.Template < 0)
        choice.Template = pickTemplate(choice.Activity);
    std::vector<PreviewProblem> made;
    for (int n = 0; n < count; ++n) {
        ActivityChoice chosen = choice;
        // Without an activity, a template index in the choice is ignored and replaced.
        if (chosen.Activity < 0) {
            // Both bounds can be drawn: three activities give 0 to 2.
            chosen.Activity = static_cast<int>(evaluator_.RandomInteger(0, double(activities_.size()) - 1));
            chosen.Template = pickTemplate(chosen.Activity);
        }
        // A reference, since keepValues would write into the stored template. The activity index
        // must be valid; at() throws for a bad template index.
        ProblemTemplate& problem =
            activities_[static_cast<size_t>(chosen.Activity)].Templates.at(static_cast<size_t>(chosen.Template));
        made.push_back({GenerateFromTemplate(problem), chosen.Activity, chosen.Template});
        if (progress)
            progress(n + 1);
    }
    return made;
}
