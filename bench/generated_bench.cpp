#include "database/source/course_source.h"
#include "measure.h"
#include "platform/system/random_source.h"
#include "questions/generated/expression_evaluator.h"
#include "questions/generated/problem_preview.h"
#include "questions/generated/template_xml.h"

// A thousand problems of each template of the sample course, as the generated-questions window makes them. A word on
// the command line keeps to the templates whose names hold it, for profiling one of them, and "flat_sum" to the sums.

namespace {

/// A sum of ones written out flat, parsed and worked out by an evaluator that has kept nothing, at two lengths, the
/// longer near the longest expression there may be: the time grows in step with the length. Each round works out as
/// many ones at either length, so that both are timed over the same stretch.
void MeasureFlatSums() {
    constexpr int kOnesARound = 4000;
    std::vector<double> times;
    for (const int ones : {400, 4000}) {
        const QString sum = u"1+"_qs.repeated(ones - 1) + u"1"_qs;
        const double round = MedianMilliseconds(Sized(15, 1), [&] {
            for (int sums = 0; sums < kOnesARound / ones; ++sums) {
                RandomSource random(1);
                ExpressionEvaluator evaluator(random);
                if (evaluator.EvaluateNumber(sum) != ones)
                    std::exit(1);
            }
        });
        times.push_back(round / (kOnesARound / ones));
        Report(("flat_sum_of_" + std::to_string(ones) + "_ones").c_str(), times.back(), "ms");
    }
    Report("flat_sum_4000_to_400_per_one", times[1] / times[0] / 10, "x");
}

}  // namespace

int main(int argc, char** argv) {
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (u"flat_sum"_qs.contains(only, Qt::CaseInsensitive))
        MeasureFlatSums();
    for (const SourceActivity& source : SampleCourseSource().Activities) {
        ProblemActivity activity = LoadActivityFromXml(source.Activity.Xml);
        for (ProblemTemplate& problem : activity.Templates) {
            if (!problem.Name.contains(only, Qt::CaseInsensitive))
                continue;
            RandomSource random(1);
            ProblemPreview preview({}, random);
            const int runs = Sized(5, 1);
            const int problems = Sized(1000, 20);
            long long tries = 0;
            const double milliseconds = MedianMilliseconds(runs, [&] {
                for (int n = 0; n < problems; ++n) {
                    preview.GenerateFromTemplate(problem);
                    tries += preview.Generator().LastTries();
                }
            });
            const std::string name = "thousand_problems_" + problem.Name.toLower().replace(u' ', u'_').toStdString();
            Report(name.c_str(), milliseconds, "ms");
            Report((name + "_tries").c_str(), tries / double(runs * problems), "per problem");
            Report((name + "_wrong_answers_tried").c_str(),
                   preview.Generator().DistracterAttempts() / double(runs * problems), "per problem");
        }
    }
}
