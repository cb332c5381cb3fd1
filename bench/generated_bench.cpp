#include "database/source/course_source.h"
#include "measure.h"
#include "platform/system/random_source.h"
#include "questions/generated/problem_preview.h"
#include "questions/generated/template_xml.h"

// A thousand problems of each template of the sample course, as the generated-questions window makes them. A word on
// the command line keeps to the templates whose names hold it, for profiling one of them.

int main(int argc, char** argv) {
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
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
