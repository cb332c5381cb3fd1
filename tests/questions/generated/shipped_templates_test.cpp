/*
 * Makes problems from each shipped template and tests them for four distinct answers, a number
 * format that gives nothing away, pictures that exist and a right answer that stands up to
 * separate arithmetic. Each problem becomes an Instance, which joins the displayed text with the
 * values drawn for the template's variables, and the check listed under the template's name judges
 * it. The variables have to be read before the next problem is made. A second test writes each
 * activity to XML and reads it again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <numeric>

#include "database/source/course_source.h"
#include "platform/system/numbers.h"
#include "platform/system/random_source.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/expression_text.h"
#include "questions/generated/problem_preview.h"
#include "questions/generated/template_xml.h"
#include "questions/markup/display_markup.h"

// Every template that the sample course ships, made many times over: each answer is worked out again here, by other
// means than the template's, and compared with what the problem says.

namespace {

// There must be enough rounds for the right answer to turn up in all four places, which the test
// requires at its end.
constexpr int kInstances = 1000;

// One generated problem as the checks need it: the drawn values by variable name, the question in
// two forms and the right answer as a number.
struct Instance {
    std::map<QString, QString> Values;
    QString Question;  ///< In the expression language again, without tags.
    QString Markup;    ///< As it is shown.
    double Answer = 0;

    // Throws for a name that the template does not have, so a check whose variable was renamed
    // stops instead of counting with zero.
    double operator[](const char* name) const { return LeadingNumber(Values.at(QString::fromUtf8(name))); }
    QString Word(const char* name) const { return Values.at(QString::fromUtf8(name)); }
};

// Removes everything from a < to the next >, so a bare less-than sign would take the words after
// it along if a > follows.
QString WithoutTags(QString text) {
    static const QRegularExpression tag(u"<[^>]*>"_qs);
    return text.remove(tag);
}

/// The number of an answer such as "<i>x</i> = <sup>–</sup>3", "$2.50", "12 cm" or "35°".
double AnswerNumber(const QString& answer) {
    QString plain = WithoutTags(PlainFormOfProblemText(answer));
    // Section -1 keeps what follows the last equals sign, or the whole text when there is none.
    // Thus "x = 3" leaves 3, and "12 cm" loses its unit before the spaces are trimmed.
    plain = plain.section(u'=', -1).remove(u'$').remove(u"cm"_qs).remove(u'°').trimmed();
    return NumberFromText(plain);
}

/// How many decimals the answer's number is written with: a wrong answer must not give itself away by its form.
qsizetype AnswerDecimals(const QString& answer) {
    const QString plain = WithoutTags(PlainFormOfProblemText(answer)).section(u'=', -1);
    const qsizetype point = plain.indexOf(u'.');
    if (point < 0)
        return 0;
    // In "$2.50" the point is at 2 and the digits end at 5, which gives 5 - 2 - 1 = 2 decimals. A
    // unit after the digits ends the count.
    qsizetype end = point + 1;
    while (end < plain.size() && plain[end].isDigit())
        ++end;
    return end - point - 1;
}

using Check = std::function<bool(const Instance&)>;

// Keyed by template name, built at the first call and shared afterwards. The purchase check alone
// allows a difference of 1e-9, because prices such as 2.15 have no exact binary form and 10 - 3 ×
// 2.15 need not equal 3.55 to the last bit.
const std::map<QString, Check>& Checks() {
    static const std::map<QString, Check> checks{
        {u"Solve ax + b = c"_qs, [](const Instance& i) { return i["a"] * i.Answer + i["b"] == i["c"]; }},
        {u"Change from a purchase"_qs,
         [](const Instance& i) { return std::abs(i["bill"] - i["n"] * i["p"] - i.Answer) < 1e-9 && i.Answer > 0; }},
        {u"Two operations"_qs,
         [](const Instance& i) {
             RandomSource random(1);
             ExpressionEvaluator again(random);
             // Only the part after the first colon and space is an expression; the word before it
             // would not evaluate.
             return again.EvaluateNumber(i.Question.section(u": "_qs, 1)) == i.Answer;
         }},
        {u"Square or multiply"_qs,
         [](const Instance& i) {
             // The word must appear exactly when n is 2, and the answer is then a × a. Otherwise
             // it is a × n, as in 5 times 3 giving 15.
             const bool square = i.Question.contains(u"square"_qs);
             return square == (i["n"] == 2) && i.Answer == (square ? i["a"] * i["a"] : i["a"] * i["n"]);
         }},
        {u"Multiples"_qs,
         [](const Instance& i) {
             const int k = static_cast<int>(i["k"]);
             // 11, 12 and 13 take "th" in every hundred, so they are tested before the last digit:
             // 112 gives "th", but 21 gives "st" and 8 falls through to "th".
             const QString suffix = k % 100 >= 11 && k % 100 <= 13 ? u"th"_qs
                                    : k % 10 == 1                  ? u"st"_qs
                                    : k % 10 == 2                  ? u"nd"_qs
                                    : k % 10 == 3                  ? u"rd"_qs
                                                                   : u"th"_qs;
             return i.Question.contains(QString::number(k) + suffix + u" multiple"_qs) && i.Answer == k * i["m"];
         }},
        {u"Common factors and multiples"_qs,
         [](const Instance& i) {
             const int a = static_cast<int>(i["a"]);
             const int b = static_cast<int>(i["b"]);
             // Any other word counts as the least common multiple. For 6 and 15 that is 30, while
             // the greatest common factor is 3.
             const bool gcf = i.Word("kind") == u"GCF";
             return i.Question.contains(gcf ? u"greatest common factor"_qs : u"least common multiple"_qs) &&
                    i.Answer == (gcf ? std::gcd(a, b) : std::lcm(a, b));
         }},
        {u"Perimeter of a regular polygon"_qs,
         [](const Instance& i) {
             // A number of sides that is not listed gives an empty name and fails the check, so a
             // template that draws another polygon needs an entry here.
             static const std::map<int, QString> names{
                 {3, u"triangle"_qs}, {4, u"square"_qs}, {5, u"pentagon"_qs}, {6, u"hexagon"_qs}};
             const int sides = static_cast<int>(i["n"]);
             const QString name = names.contains(sides) ? names.at(sides) : QString();
             return !name.isEmpty() && i.Markup.contains(u"<img name=\"%1\"/>"_qs.arg(name)) &&
                    i.Question.contains(u"regular "_qs + name) && i.Answer == sides * i["s"];
         }},
        {u"Angles on a straight line"_qs,
         [](const Instance& i) {
             // At 90° both angles would be equal and the answer would already stand in the
             // question, so that value fails. An angle of 61° must give 119°.
             return i.Markup.contains(u"<img name=\"straightangle\"/>"_qs) && i.Answer == 180 - i["a"] && i["a"] != 90;
         }},
    };
    return checks;
}

/// The names of the pictures that the sample course gives its generated questions.
const QSet<QString>& ShippedImages() {
    // The folder is read once, at the first call. Only the last suffix is dropped from a file's
    // name, so "a.b.png" would count as "a.b".
    static const QSet<QString> names = [] {
        QSet<QString> found;
        for (const QFileInfo& file : QDir(SampleCourseSource().GeneratorImageFolder).entryInfoList(QDir::Files))
            found.insert(file.completeBaseName());
        return found;
    }();
    return names;
}

// Returned by value, so that a test has its own templates, whose variables change as problems are
// made.
std::vector<ProblemActivity> ShippedActivities() {
    std::vector<ProblemActivity> activities;
    for (const SourceActivity& source : SampleCourseSource().Activities)
        activities.push_back(LoadActivityFromXml(source.Activity.Xml));
    return activities;
}

TEST(ShippedTemplatesTest, EveryInstanceHasFourDifferentAnswersAndTheRightOne) {
    std::vector<ProblemActivity> activities = ShippedActivities();
    // Without this, a course that came back empty would pass, as the loops below would have
    // nothing to test.
    ASSERT_EQ(activities.size(), 4U);
    std::set<VariableKind> kinds;
    for (ProblemActivity& activity : activities) {
        for (ProblemTemplate& problem : activity.Templates) {
            SCOPED_TRACE(problem.Name.toStdString());
            // Asked before any problem is made, since at() further down would throw for a template
            // without a check.
            ASSERT_TRUE(Checks().contains(problem.Name)) << "No check for this template";
            // A source for each template keeps its problems the same when templates are added
            // before it.
            RandomSource random(20261228);
            ProblemPreview preview({}, random);
            std::set<int> positions;
            for (int n = 0; n < kInstances; ++n) {
                GeneratedProblem made;
                try {
                    // This also leaves the drawn values in the template's variables, from where
                    // they are copied into the instance below.
                    made = preview.GenerateFromTemplate(problem, true);
                } catch (const ExpressionError& error) {
                    // FAIL returns from the whole test, so the templates after this one are not
                    // tried either.
                    FAIL() << "Instance " << n << ": " << error.Description.toStdString();
                }
                ASSERT_EQ(made.Answers.size(), 4);
                // A set drops duplicates, so four entries remain only if all the answers differ.
                // They are compared as written, tags included.
                ASSERT_EQ(QSet<QString>(made.Answers.begin(), made.Answers.end()).size(), 4)
                    << made.Answers.join(u" | "_qs).toStdString();
                positions.insert(made.CorrectAnswer);
                // $3.55 beside $6.45 passes, but 3.55 beside 6.4 does not. CorrectAnswer counts
                // from 1, hence the - 1 for the index.
                for (const QString& answer : made.Answers)
                    ASSERT_EQ(AnswerDecimals(answer), AnswerDecimals(made.Answers[made.CorrectAnswer - 1]))
                        << made.Answers.join(u" | "_qs).toStdString();
                // The lazy .*? stops at the first />, so two pictures in one question are found as
                // two tags.
                static const QRegularExpression imageTag(u"<img.*?/>"_qs);
                for (const QRegularExpressionMatch& tag : imageTag.globalMatch(made.Question)) {
                    ASSERT_TRUE(ShippedImages().contains(ImageNameFromTag(tag.captured())))
                        << "No such picture: " << tag.captured().toStdString();
                }
                Instance instance{.Question = PlainFormOfProblemText(WithoutTags(made.Question)),
                                  .Markup = made.Question,
                                  .Answer = AnswerNumber(made.Answers[made.CorrectAnswer - 1])};
                for (const TemplateVariable& variable : problem.Variables) {
                    instance.Values[variable.Name] = variable.Value;
                    kinds.insert(variable.Kind);
                }
                ASSERT_TRUE(Checks().at(problem.Name)(instance))
                    << made.Question.toStdString() << " : " << made.Answers.join(u" | "_qs).toStdString();
                // The order is tested only where the template asks for sorting and names the
                // variable to sort by.
                if (SortingOf(problem) != AnswerSorting::None && !problem.SortByVar.isEmpty()) {
                    std::vector<double> values;
                    for (const QString& answer : made.Answers)
                        values.push_back(AnswerNumber(answer));
                    // Turning descending answers round lets one ascending test serve both
                    // directions.
                    if (SortingOf(problem) == AnswerSorting::Descending)
                        std::ranges::reverse(values);
                    ASSERT_TRUE(std::ranges::is_sorted(values)) << made.Answers.join(u" | "_qs).toStdString();
                }
            }
            // The right answer must have stood in each of the four places, and a place outside 1
            // to 4 fails as well.
            EXPECT_EQ(positions, (std::set<int>{1, 2, 3, 4}));
        }
    }
    EXPECT_EQ(kinds.size(), 5U) << "The sample course should show every kind of variable";
}

TEST(ShippedTemplatesTest, ReadBackAsTheyWereWritten) {
    for (const SourceActivity& source : SampleCourseSource().Activities) {
        const ProblemActivity read = LoadActivityFromXml(source.Activity.Xml);
        // Compares the activities as loaded, not their XML, so a different layout of the text does
        // not count as a change.
        EXPECT_EQ(LoadActivityFromXml(ActivityToXml(read)), read) << read.Name.toStdString();
    }
}

}  // namespace
