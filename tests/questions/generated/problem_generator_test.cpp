/*
 * Generates problems from a small sum that each test alters, and checks the answers, the place of
 * the correct one and the errors raised when no problem can be made. Within a test the fixture's
 * evaluator and generator draw from one random source, so each call continues where the last one
 * stopped. The remaining tests need no fixture: they check how sort methods are read, how problem
 * text is converted for display and back, and how templates pass through XML. Expected failures
 * arrive as ExpressionError and are told apart by their description.
 */
#include "questions/generated/problem_generator.h"

#include <gtest/gtest.h>

#include "platform/system/random_source.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/expression_text.h"
#include "questions/generated/problem_preview.h"
#include "questions/generated/template_xml.h"

namespace {

TemplateVariable Numeric(const QString& name, const QString& expression, const QString& round = u"1"_qs) {
    return {.Name = name, .Kind = VariableKind::Numeric, .Round = round, .Expression = expression};
}

// The value of _x takes the place of x when the answer is written for a wrong choice, so the
// expression may build on the correct [x].
TemplateDistracter Wrong(const QString& expression) {
    return {{Numeric(u"_x"_qs, expression)}};
}

class ProblemGeneratorTest : public testing::Test {
protected:
    // With a from 1 to 9, x lies between 11 and 19. The offsets leave out 0, so a wrong answer
    // never equals the correct one, and there are six of them for the three wrong answers usually
    // asked for: a = 4 gives x = 14 and wrong answers from 11, 12, 13, 15, 16 and 17.
    ProblemTemplate Sum() const {
        return {.Variables = {Numeric(u"a"_qs, u"@range(1,9)"_qs), Numeric(u"x"_qs, u"[a]+10"_qs)},
                .Distracters = {Wrong(u"[x]+@choose(-3,-2,-1,1,2,3)"_qs)},
                .Question = u"What is [a] + 10?"_qs,
                .Answer = u"[x]"_qs,
                .SortByVar = u"x"_qs};
    }

    // The order of these three matters, as each is used to construct the next. The test framework
    // builds a new fixture for each test, so each one starts again from seed 3.
    RandomSource Random{3};
    ExpressionEvaluator Evaluator{Random};
    ProblemGenerator Generator{Evaluator};
};

TEST_F(ProblemGeneratorTest, WithoutDistractersTheOnlyAnswerIsTheFirst) {
    ProblemTemplate problem = Sum();
    problem.Distracters.clear();
    // Three wrong answers and the third place are asked for, but with no distracters neither can
    // be had: the correct answer stands alone in place 1.
    const GeneratedProblem made = Generator.GenerateWithAnswerAt(problem, 3, 3, AnswerSorting::Ascending);
    EXPECT_EQ(made.Answers.size(), 1);
    EXPECT_EQ(made.CorrectAnswer, 1);
    EXPECT_FALSE(made.MultipleChoice);
}

TEST_F(ProblemGeneratorTest, SortedAnswersKeepTheCorrectOneMarked) {
    for (const AnswerSorting sorting : {AnswerSorting::Ascending, AnswerSorting::Descending}) {
        for (int position = 1; position <= 4; ++position) {
            ProblemTemplate problem = Sum();
            const GeneratedProblem made = Generator.GenerateWithAnswerAt(problem, 3, position, sorting, true);
            std::vector<int> values;
            // The order is checked on numbers because text would sort differently: for x = 11 a
            // wrong answer can be 8, which comes after 11 as text.
            for (const QString& answer : made.Answers)
                values.push_back(answer.toInt());
            if (sorting == AnswerSorting::Descending)
                std::ranges::reverse(values);
            EXPECT_TRUE(std::ranges::is_sorted(values)) << made.Answers.join(u' ').toStdString();
            // The place counts in ascending order, before the reversal.
            EXPECT_EQ(made.CorrectAnswer, sorting == AnswerSorting::Ascending ? position : 5 - position);
            // CorrectAnswer counts from 1, hence the subtraction. Generating writes the values
            // into the template passed in, which is why the correct one can be read from problem
            // afterwards.
            EXPECT_EQ(made.Answers[made.CorrectAnswer - 1], problem.Variables[1].Value);
        }
    }
}

TEST_F(ProblemGeneratorTest, AWrongAnswerThatCannotBeMadeIsLeftEmpty) {
    ProblemTemplate problem = Sum();
    // This wrong answer always equals the correct one, so none of the three can be accepted. Their
    // places stay in the list as empty texts, which keeps its length at 4.
    problem.Distracters = {Wrong(u"[x]"_qs)};
    const GeneratedProblem made = Generator.GenerateWithAnswerAt(problem, 3, 2, AnswerSorting::None);
    EXPECT_EQ(made.Answers.size(), 4);
    EXPECT_EQ(std::ranges::count(made.Answers, QString()), 3);

    // The window does not take such a problem, and says why after a hundred tries.
    ProblemPreview preview({}, Random);
    problem.Name = u"Hopeless"_qs;
    try {
        preview.GenerateFromTemplate(problem);
        FAIL();
    } catch (const ExpressionError& error) {
        EXPECT_TRUE(error.Description.contains(u"\"Hopeless\" gave no problem with four different answers"_qs));
    }
}

TEST_F(ProblemGeneratorTest, SortedAnswersWhoseDistractersLieOnOneSideStillMakeProblems) {
    // Every wrong answer is larger, so that sorted ascending the correct one can only be first.
    ProblemTemplate problem = Sum();
    problem.Distracters = {Wrong(u"[x]+10"_qs), Wrong(u"[x]+20"_qs), Wrong(u"[x]+30"_qs)};
    // GenerateFromTemplate takes no sorting argument, so the order has to come from the template
    // itself.
    problem.SortMethod = u"Ascending"_qs;
    for (int seed = 1; seed <= 20; ++seed) {
        // A new source for each seed gives twenty independent starts, so success can't hang on one
        // lucky series of draws.
        RandomSource random(seed);
        ProblemPreview preview({}, random);
        const GeneratedProblem made = preview.GenerateFromTemplate(problem);
        EXPECT_EQ(made.CorrectAnswer, 1) << seed;
        EXPECT_EQ(made.Answers.size(), 4) << seed;
    }
}

TEST_F(ProblemGeneratorTest, AValidationThatNeverHoldsEndsWithItsMessage) {
    ProblemTemplate problem = Sum();
    // A validation holds when its expression is not zero, so the constant 0 rejects every draw.
    problem.Validations = {{u"Never good enough."_qs, u"0"_qs}};
    try {
        Generator.GenerateWithAnswerAt(problem, 3, 1, AnswerSorting::None);
        FAIL();
    } catch (const ExpressionError& error) {
        EXPECT_EQ(error.Description, u"1 Never good enough."_qs);
        EXPECT_EQ(Generator.LastTries(), 0);
    }
    // The validation still can't hold, yet the error now names the missing question, so that check
    // comes before the validation has its say.
    problem.Question.clear();
    try {
        Generator.GenerateWithAnswerAt(problem, 3, 1, AnswerSorting::None);
        FAIL();
    } catch (const ExpressionError& error) {
        EXPECT_EQ(error.Description, u"No Question Node"_qs);
    }
}

TEST_F(ProblemGeneratorTest, DistractersThatRenameAVariableDoNotSpoilTheNextAttempt) {
    // The first definition fails its validation under its own name, the second does not rename at all: a text
    // rewritten by the first must not reach the second.
    ProblemTemplate problem = Sum();
    // Gives 0, and so fails, once x reaches 100. The first wrong answer is always above 1000 and
    // is turned down; a value such as 15 gives 85 and passes.
    problem.Validations = {{u"x is too large"_qs, u"@max(100-[x],0)"_qs}};
    problem.Distracters = {Wrong(u"[x]+1000"_qs), {{Numeric(u"_a"_qs, u"[a]+@choose(1,2,3)"_qs)}}};
    problem.Answer = u"[x]"_qs;
    // Completes the second definition: _a is drawn first and _x is worked out from it. For a = 4,
    // _a is 5, 6 or 7 and _x is 15, 16 or 17, all well below the limit.
    problem.Distracters[1].Variables.push_back(Numeric(u"_x"_qs, u"[_a]+10"_qs));
    const GeneratedProblem made = Generator.GenerateWithAnswerAt(problem, 3, 1, AnswerSorting::Ascending);
    for (const QString& answer : made.Answers)
        EXPECT_LT(answer.toInt(), 100) << made.Answers.join(u' ').toStdString();
}

TEST_F(ProblemGeneratorTest, WrongAnswersAreWrittenInTheFormOfTheAnswer) {
    // Counts the digits after the point, or 0 if there is none: in 12.25 the point is at index 2
    // and the length is 5, so 5 - 2 - 1 gives 2.
    const auto decimals = [](const QString& text) {
        const qsizetype point = text.indexOf(u'.');
        return point < 0 ? 0 : text.size() - point - 1;
    };
    // A whole answer beside wrong ones worked out to hundredths, and an answer in hundredths beside whole ones.
    const std::pair<TemplateVariable, TemplateVariable> cases[] = {
        {Numeric(u"x"_qs, u"[a]+10"_qs), Numeric(u"_x"_qs, u"([x]*3+1)/4"_qs, u"0.01"_qs)},
        {Numeric(u"x"_qs, u"[a]/4+10"_qs, u"0.01"_qs), Numeric(u"_x"_qs, u"[x]+@choose(-3,-2,2,3)"_qs)},
    };
    // In the first case a = 4 gives x = 14 and a wrong value of 43 / 4 = 10.75, which has to be
    // shown without decimals, as 14 is.
    for (const auto& [answer, wrong] : cases) {
        ProblemTemplate problem = Sum();
        problem.Variables[1] = answer;
        problem.Distracters = {{{wrong}}, Wrong(u"[x]+@choose(-1,1)"_qs)};
        for (int n = 0; n < 20; ++n) {
            // The same template goes through all twenty rounds without being copied, so values
            // left by one round must not disturb the next.
            const GeneratedProblem made = Generator.Generate(problem, 3, AnswerSorting::Ascending);
            const qsizetype form = decimals(made.Answers[made.CorrectAnswer - 1]);
            for (const QString& text : made.Answers)
                EXPECT_EQ(decimals(text), form) << made.Answers.join(u' ').toStdString();
        }
    }

    // Halves go to the even neighbour: 6.5, 7.5 and 8.5 are written 6, 8 and 8, and 9.5 is the answer itself.
    ProblemTemplate halves = Sum();
    halves.Variables[1] = Numeric(u"x"_qs, u"10"_qs);
    // Rounding to 0.5 leaves the four choices as they are, so the halves survive until the answer
    // is written. Only 6 and 8 remain as different wrong answers, which is why two are asked for
    // below, and a second 8 has to be rejected as a duplicate.
    halves.Distracters = {{{Numeric(u"_x"_qs, u"@choose(6.5,7.5,8.5,9.5)"_qs, u"0.5"_qs)}}};
    const GeneratedProblem made = Generator.GenerateWithAnswerAt(halves, 2, 1, AnswerSorting::None);
    QStringList answers = made.Answers;
    // Sorts as text, so 10 comes before 6 and 8 in the expected list.
    answers.sort();
    EXPECT_EQ(answers, QStringList({u"10"_qs, u"6"_qs, u"8"_qs}));
}

TEST(ProblemTextTest, SortMethodsAreReadInTheirOwnCase) {
    // An empty method counts as Ascending. A text that matches neither word exactly gives None,
    // even if only its case differs.
    const std::pair<const char*, AnswerSorting> cases[] = {{"", AnswerSorting::Ascending},
                                                           {"Ascending", AnswerSorting::Ascending},
                                                           {"Descending", AnswerSorting::Descending},
                                                           {"descending", AnswerSorting::None},
                                                           {"None", AnswerSorting::None}};
    for (const auto& [method, sorting] : cases)
        EXPECT_EQ(SortingOf({.SortMethod = QString::fromUtf8(method)}), sorting) << method;
}

TEST(ProblemTextTest, IsShownWithRaisedMinusesAndTheSignsOfArithmetic) {
    // The surroundings of a minus decide its form. It stays level between blanks and in x-3, but
    // is raised before a digit at the start, after a blank or after a bracket, and in an exponent.
    // The slash inside a closing tag must not become a division sign.
    const std::pair<const char*, const char*> cases[] = {
        {"-3", "<sup>\u2013</sup>3"},
        {"5 - 2", "5 \u2013 2"},
        {"5 - -2", "5 \u2013 <sup>\u2013</sup>2"},
        // A number's sign in a sentence is raised as an answer's is; a minus between blanks subtracts.
        {"What is -3*4?", "What is <sup>\u2013</sup>3\u00d74?"},
        {"between (-3) and -0.5 or 7 -2",
         "between (<sup>\u2013</sup>3) and <sup>\u2013</sup>0.5 or 7 <sup>\u2013</sup>2"},
        {"x-3 or 1.5E-3", "x\u20133 or 1.5E<sup>\u2013</sup>3"},
        {"3 * 4 / 2", "3 \u00d7 4 \u00f7 2"},
        {"<sup>2</sup> <b>x</b>", "<sup>2</sup> <b>x</b>"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(DisplayFormOfProblemText(QString::fromUtf8(text)), QString::fromUtf8(shown)) << text;
        // The tags are removed on both sides because a text may have raised parts of its own, as
        // the last case does; what is compared is the remaining characters.
        EXPECT_EQ(PlainFormOfProblemText(QString::fromUtf8(shown)).remove(u"<sup>"_qs).remove(u"</sup>"_qs),
                  QString::fromUtf8(text).remove(u"<sup>"_qs).remove(u"</sup>"_qs));
    }
}

TEST(TemplateXmlTest, NestingDeeperThanAnyTemplateIsRefused) {
    // The first depth is moderately above the limit. The second is so deep that a reader calling
    // itself once per level could run out of stack, so it has to be refused before that.
    for (const int depth : {100, 200'000}) {
        try {
            LoadActivityFromXml(u"<Activity>"_qs + u"<x>"_qs.repeated(depth) + u"</x>"_qs.repeated(depth) +
                                u"</Activity>"_qs);
            FAIL();
        } catch (const ExpressionError& error) {
            EXPECT_EQ(error.Description, u"The template text nests its elements deeper than 64 levels."_qs);
        }
    }
}

TEST(TemplateXmlTest, ReadsWhatItWritesAndNamesWhatIsMissing) {
    // The values are chosen to be hard to carry through XML: characters that need escaping, a word
    // that is a single blank, and a negative revision.
    ProblemTemplate problem{
        .Name = u"Less & more"_qs,
        .Variables = {Numeric(u"a"_qs, u"1<2"_qs),
                      {.Name = u"w"_qs, .Kind = VariableKind::SingleWord, .Values = {u" "_qs}},
                      {.Name = u"op"_qs, .Kind = VariableKind::Operator, .Conditions = {{u"[a]"_qs, {kPlus, kMinus}}}}},
        .Validations = {{u"m"_qs, u"[a]"_qs}},
        .Solution = {u"step &lt;1&gt;"_qs},
        .Question = u"a < b & c > d"_qs,
        .Answer = u"[a]"_qs,
        .Revision = -3};
    const ProblemActivity activity{.Name = u"Act"_qs, .Templates = {problem}};
    ProblemActivity read = LoadActivityFromXml(ActivityToXml(activity));
    // Escaped entities written as text read back as the character they name.
    EXPECT_EQ(read.Templates[0].Solution, QStringList{u"step <1>"_qs});
    // Solution is the one field that changes on the way, so it is set back before the whole
    // activity is compared; otherwise the next check would fail.
    read.Templates[0].Solution = problem.Solution;
    EXPECT_EQ(read, activity);

    // Some of these texts lack more than one element, and the message fixes which is reported
    // first. The third has neither Variables nor Answer and has to name Variables; the fourth has
    // to name Round although Question and Answer are absent too.
    const struct {
        const char* Text;
        const char* Message;
    } faults[] = {
        {"<Activity><Name>A</Name></Activity>", "TemplatesNode is nothing"},
        {"<Activity><Templates/></Activity>", "NameNode is nothing"},
        {"<Activity><Name>A</Name><Templates><Template><Question>q</Question></Template></Templates></Activity>",
         "Variables Node is nothing"},
        {"<Activity><Name>A</Name><Templates><Template><Variables><Variable><Name>v</Name><Type>NUMERIC</Type>"
         "<Expression>1</Expression></Variable></Variables></Template></Templates></Activity>",
         "Round Node is nothing in variable: v"},
        {"<Activity><Name>A</Name><Templates><Template><Variables/><Question>q</Question></Template></Templates>"
         "</Activity>",
         "Answer Node is nothing"},
        {"<Activity><Name>A", "not well-formed"},
    };
    for (const auto& [text, message] : faults) {
        try {
            LoadActivityFromXml(QString::fromUtf8(text));
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << text;
        } catch (const ExpressionError& error) {
            EXPECT_TRUE(error.Description.contains(QString::fromUtf8(message))) << error.Description.toStdString();
            EXPECT_EQ(error.Source, u"Template I/O"_qs);
        }
    }
    // Collects spellings that are accepted rather than refused: -1 for true, a type in lower case,
    // and an unknown type, which needs neither Expression nor Round.
    const ProblemActivity odd = LoadActivityFromXml(
        u"<Activity><Name>A</Name><Templates><Template><Variables><Variable IsAnswerVar=\"-1\"><Name>v</Name>"
        "<Type>numeric</Type><Expression>1</Expression><Round>1</Round></Variable><Variable><Name>u</Name>"
        "<Type>other</Type></Variable></Variables><Question>one<b/>two</Question><Answer>[v]</Answer></Template>"
        "</Templates></Activity>"_qs);
    EXPECT_TRUE(odd.Templates[0].Variables[0].IsAnswerVar);
    EXPECT_EQ(odd.Templates[0].Variables[0].Kind, VariableKind::Numeric);
    EXPECT_EQ(odd.Templates[0].Variables[1].Kind, VariableKind::Unknown);
    // The question's text ends at its first child element, so two is not read.
    EXPECT_EQ(odd.Templates[0].Question, u"one"_qs);
    EXPECT_TRUE(ActivityToXml(odd).contains(u"<Type>UNKNOWN</Type>"_qs));
}

}  // namespace
