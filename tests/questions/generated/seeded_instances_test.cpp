/*
 * Regenerates problems from each template of the sample course with a fixed seed and compares them
 * with a pinned text and a pinned SHA-1 digest. Describe flattens a problem to one line, which
 * serves both the comparison and the digest. The random source is made anew for each template, so
 * a change in what one template draws leaves the results of the others alone. Within a template
 * the order of calls matters, since each problem continues the random numbers where the one before
 * stopped.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <map>

#include "database/source/course_source.h"
#include "platform/system/random_source.h"
#include "questions/generated/problem_preview.h"
#include "questions/generated/template_xml.h"

// A seed must give the same problems whatever is done inside to make them faster: the preview, the printed exam and
// the game all rely on it. The first problem of each shipped template is written out here, and a digest covers the
// texts, answers, places and solutions of the next few hundred.

namespace {

// The digest covers problems 2 to 301 of a template, as the first is made before the loop. Another
// number here changes every digest below.
constexpr int kDigested = 300;

// The separators are pinned too: another one would change every expected text. A problem without
// solution steps ends right after the semicolon and space.
QString Describe(const GeneratedProblem& made) {
    return made.Question + u" => "_qs + made.Answers.join(u" | "_qs) + u" @"_qs + QString::number(made.CorrectAnswer) +
           u" ; "_qs + made.Solution.join(u" / "_qs);
}

TEST(SeededInstancesTest, ASeedGivesTheProblemsItAlwaysGave) {
    // The key is the template's name. The number after @ counts the answers from 1: in the first
    // entry @3 is the third answer, –3, and 6 × –3 + 7 = –11.
    const std::map<QString, std::pair<QString, QByteArray>> expected{
        {u"Solve ax + b = c"_qs,
         {u"Solve for <i>x</i>: 6<i>x</i> + 7 = <sup>–</sup>11 => <i>x</i> = <sup>–</sup>18 | <i>x</i> = <sup>–</sup>6 | <i>x</i> = <sup>–</sup>3 | <i>x</i> = <sup>–</sup>2 @3 ; Subtract 7 from both sides: 6<i>x</i> = -11 - 7 / Divide both sides by 6: <i>x</i> = -3"_qs,
          "f438339f79cbdd26e389f85677f637ae17271dd1"}},
        {u"Change from a purchase"_qs,
         {u"Dev buys 3 pencils at $2.15 each and pays with a $10 bill. How much change should Dev get back? => $6.45 | $7.85 | $3.55 | $2.55 @3 ; The pencils cost 3 × $2.15. / The change is $10 minus that: $3.55."_qs,
          "6b8914a51cfcd19694053720d1042ac94acc6302"}},
        {u"Two operations"_qs,
         {u"Evaluate: (3 + 6) ÷ 3 => 9 | 3 | 2 | 1 @2 ; Work out multiplication and division before addition and subtraction. / (3 + 6) / 3 = 3"_qs,
          "d8485db05fe62dea67189aa5bfa51fb1f1fbd059"}},
        {u"Square or multiply"_qs,
         {u"What is 5 times 3? => 8 | 14 | 15 | 16 @3 ; "_qs, "7f4a7745f8490a40d920bf5899a80c7a397faab8"}},
        {u"Multiples"_qs,
         {u"What is the 8th multiple of 5? => 13 | 35 | 40 | 45 @3 ; The 8th multiple of 5 is 8 × 5 = 40."_qs,
          "6067441cb2313f419ff874fd400d3584af94e107"}},
        {u"Common factors and multiples"_qs,
         {u"What is the least common multiple of 6 and 15? => 3 | 6 | 30 | 90 @3 ; "_qs,
          "414f96299e522806a0a1caeac7eee2a55839947d"}},
        {u"Perimeter of a regular polygon"_qs,
         {u"<img name=\"pentagon\"/><par>The figure is a regular pentagon whose sides are each 5 cm long. What is its perimeter? => 10 cm | 20 cm | 25 cm | 30 cm @3 ; A regular pentagon has 5 equal sides. / Its perimeter is 5 × 5 = 25 cm."_qs,
          "6c6a702857ddeffbc0895be8ce6965b03c4c4947"}},
        {u"Angles on a straight line"_qs,
         {u"<img name=\"straightangle\"/><par>In the figure, angle <i>a</i> is 61°. What is angle <i>b</i>? => 61° | 29° | 119° | 299° @3 ; The angles on a straight line add up to 180°. / So angle b is 180° – 61° = 119°."_qs,
          "0fa96b38922603759844b9f694439998e0df9a30"}},
    };
    for (const SourceActivity& source : SampleCourseSource().Activities) {
        ProblemActivity activity = LoadActivityFromXml(source.Activity.Xml);
        for (ProblemTemplate& problem : activity.Templates) {
            SCOPED_TRACE(problem.Name.toStdString());
            RandomSource random(4242);
            ProblemPreview preview({}, random);
            const QString first = Describe(preview.GenerateFromTemplate(problem));
            QCryptographicHash digest(QCryptographicHash::Sha1);
            for (int n = 0; n < kDigested; ++n)
                digest.addData(Describe(preview.GenerateFromTemplate(problem)).toUtf8());
            const QByteArray hex = digest.result().toHex();
            // Asked first because at() throws for a missing name. A newly shipped template fails
            // here until it has an entry, and the others are still tested.
            if (!expected.contains(problem.Name)) {
                ADD_FAILURE() << "No pinned problems for this template";
                continue;
            }
            // This text shows what has changed, while the digest can only tell that something has.
            EXPECT_EQ(first, expected.at(problem.Name).first);
            EXPECT_EQ(hex, expected.at(problem.Name).second);
        }
    }
}

}  // namespace
