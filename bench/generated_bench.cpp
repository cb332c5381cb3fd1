#include "database/source/course_source.h"
#include "measure.h"
#include "platform/system/random_source.h"
#include "questions/generated/problem_preview.h"
#include "questions/generated/template_xml.h"

// A thousand problems of each template of the sample course, as the generated-questions window makes them.

int main() {
    for (const SourceActivity& source : SampleCourseSource().Activities) {
        ProblemActivity activity = LoadActivityFromXml(source.Activity.Xml);
        for (ProblemTemplate& problem : activity.Templates) {
            RandomSource random(1);
            ProblemPreview preview({}, random);
            const double milliseconds = MedianMilliseconds(5, [&] {
                for (int n = 0; n < 1000; ++n)
                    preview.GenerateFromTemplate(problem);
            });
            const std::string name = "thousand_problems_" + problem.Name.toLower().replace(u' ', u'_').toStdString();
            Report(name.c_str(), milliseconds, "ms");
            Report((name + "_wrong_answers_tried").c_str(), preview.Generator().DistracterAttempts() / 5000.0,
                   "per problem");
        }
    }
}
