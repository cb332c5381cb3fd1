#pragma once

#include <functional>

#include "questions/generated/problem_generator.h"

class RandomSource;

/// What a generated-questions window draws from: the activities of one node, a template picked from one of them, or
/// any template of any of them.
struct ActivityChoice {
    int Activity = -1;  ///< Into the activities; -1 for any.
    int Template = -1;  ///< Into its templates; -1 for any.
};

/// A problem with the activity that made it, so that each is stored under its own, and the template, so that more
/// can be drawn from the same one.
struct PreviewProblem {
    GeneratedProblem Problem;
    int Activity = -1;
    int Template = -1;
};

/// Makes the problems that the generated-questions window offers: four answers, none empty, the correct one at a
/// random place, sorted as the template asks. Needs no window, so that games and tests make the same problems.
class ProblemPreview {
public:
    ProblemPreview(std::vector<ProblemActivity> activities, RandomSource& random);

    const std::vector<ProblemActivity>& Activities() const { return activities_; }

    /// `count` problems. Any template is picked afresh for each problem, a template of an activity once for the
    /// call. A template that gives no four different answers in 100 tries, or an activity without templates, throws
    /// an ExpressionError; nothing is returned then. `progress` hears how many are made.
    std::vector<PreviewProblem> Generate(ActivityChoice choice, int count,
                                         const std::function<void(int made)>& progress = {});

    /// One problem of this template, as Generate makes it; with `keepValues` the template keeps what it drew.
    GeneratedProblem GenerateFromTemplate(ProblemTemplate& problem, bool keepValues = false);

    const ProblemGenerator& Generator() const { return generator_; }

private:
    std::vector<ProblemActivity> activities_;
    ExpressionEvaluator evaluator_;
    ProblemGenerator generator_{evaluator_};
};
