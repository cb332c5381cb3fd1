/*
 * Runs two evaluators side by side, one as constructed and one with its shortcuts off, and
 * compares texts that hold the result and one further random draw. BothWays owns the pair, Outcome
 * turns a run into such a text, and the comparing tests pass it a lambda, once for each side. A
 * pair is used again for input after input, so both sides have to take equal numbers of draws, or
 * their sources fall out of step and later comparisons can fail too. The number test needs no
 * pair: it checks the conversion between numbers and text against Qt and strtod.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/system/random_source.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/expression_evaluator.h"
#include "questions/generated/expression_text.h"
#include "questions/generated/problem_generator.h"

// An expression's tree is kept from one evaluation to the next only where that changes nothing. These tests run the
// same expressions and templates with kept trees and with a fresh parse each time, from the same seed, and compare
// every value, every random draw and every error, numbering included.

namespace {

TemplateVariable Numeric(const QString& name, const QString& expression, const QString& round = u"1"_qs) {
    return {.Name = name, .Kind = VariableKind::Numeric, .Round = round, .Expression = expression};
}

// Sets the value directly and marks it as evaluated. That lets a Numeric variable hold a text such
// as abc or 2+3, which then meets the expression around it just as it stands.
TemplateVariable Known(const QString& name, const QString& value) {
    TemplateVariable variable{.Name = name, .Kind = VariableKind::Numeric, .Round = u"1"_qs, .Expression = value};
    variable.Evaluated = true;
    variable.Value = value;
    return variable;
}

/// Both ways side by side, each with its own random source from the same seed.
struct BothWays {
    explicit BothWays(int seed) : KeptRandom(seed), FreshRandom(seed) { Fresh.SetShortcuts(false); }

    // Both sources are declared above the evaluators because members are built in the order of
    // declaration, whatever an initializer list says. Moved below, a source would be handed to its
    // evaluator before it was constructed.
    RandomSource KeptRandom;
    RandomSource FreshRandom;
    ExpressionEvaluator Kept{KeptRandom};
    ExpressionEvaluator Fresh{FreshRandom};
};

/// The value, or the whole error, and then the next draw, so that a draw taken or skipped shows.
template <typename Run>
QString Outcome(ExpressionEvaluator& evaluator, Run&& run) {
    QString outcome;
    try {
        outcome = run(evaluator);
    } catch (const ExpressionError& error) {
        // Source and Description go into one arg call, which fills both places in a single pass.
        // With two chained calls, a percent sign and digit inside Source would be taken for a
        // place to fill. Other kinds of exception are not caught here and fail the test.
        outcome = u"error %1\n%2\n%3"_qs.arg(error.Number).arg(error.Source, error.Description);
    }
    // The draw is taken after an error as well, so a failing expression is also checked for how
    // many draws it used before it failed.
    return outcome + u" / next draw "_qs + QString::number(evaluator.RandomInteger(1, 1000000));
}

TEST(KeptTreesTest, EvaluateAsAFreshParseDoes) {
    // No entry is called exactly A, undefined, a@b or %PI, though the expressions refer to all
    // four. They check that both ways treat a name without an exact entry alike. The entry self
    // refers to itself, so working it out can't come to an end by plain substitution.
    const TemplateVariables table{
        Known(u"neg"_qs, u"-2"_qs),
        Known(u"big"_qs, u"1E+20"_qs),
        Known(u"small"_qs, u"1E-05"_qs),
        Known(u"word"_qs, u"abc"_qs),
        Known(u"sum"_qs, u"2+3"_qs),
        Known(u"money"_qs, u"2.50"_qs),
        Known(u"my var"_qs, u"4"_qs),
        Numeric(u"a"_qs, u"@range(1,9)"_qs),
        Numeric(u"b"_qs, u"[a]*@choose(-1,1)-@range(1,3)"_qs),
        Numeric(u"later"_qs, u"@range(1,5)*[a]"_qs, u"0.5"_qs),
        Numeric(u"self"_qs, u"[self]+1"_qs),
        {.Name = u"text"_qs, .Kind = VariableKind::ExpWord, .Expression = u"@choose(3*4,5+6)"_qs},
        {.Name = u"op"_qs, .Kind = VariableKind::Operator, .Operators = {{kPlus}, {kMinus}, {kPower}}},
    };
    const QStringList expressions{
        // Plain trees, with references left to be worked out as the walk meets them.
        u"8-3-2"_qs, u"2*3^2"_qs, u"3-[neg]"_qs, u"[neg]^2"_qs, u"2^[neg]"_qs, u"[b]-[a]"_qs, u"[later]/[a]"_qs,
        u" [a] * ( [b] + 1 ) "_qs, u"[money]*2"_qs, u"[my var]*2"_qs, u"[A]+1"_qs, u"([a])"_qs, u"(1+[a])*2"_qs,
        // Calls drawn in the parser's order: the first, then from the last backwards; alike ones fill from the left.
        u"@range(1,9)-@range(10,20)+@range(30,40)"_qs, u"@choose(1,2,3)+@choose(1,2,3)*@choose(1,2,3)"_qs,
        u"(@range(1,5))"_qs, u"[a]-@choose(-1,1)"_qs, u"@if(1,-5,2)*[a]"_qs, u"@max(@range(1,5),@range(2,6))"_qs,
        // Where the text the parser splits differs from the expression as written.
        u"-[a]"_qs, u"2*-[neg]"_qs, u"[big]*2"_qs, u"[big]"_qs, u"[small]*2"_qs, u"[word]+1"_qs, u"[sum]"_qs,
        u"[a]*[sum]"_qs, u"[text]*2"_qs, u"1[op]2"_qs, u"@choose(1E+20,2)*2"_qs, u"@choose(x,y)+1"_qs,
        u"@choose(@range(1,3),2)+@range(1,3)"_qs, u"2*[%PI]"_qs, u"[%PI]"_qs, u"[a@b]+1"_qs,
        // Random expressions and their wrong values, which try until one fits.
        u"@orderOfOps(-5,5,*,/,-,^)"_qs, u"@orderOfOps(0,3,/,%)"_qs, u"@orderOfOpsDistracter(-50,50,2*3-4/2)"_qs,
        u"@orderOfOpsDistracter(0,99,[sum])"_qs, u"@orderOfOpsDistracter(0,99,[a]*2+@range(1,3))"_qs,
        // Failures, each with its whole chain.
        u"((2+3))"_qs, u"-(2+3)"_qs, u"2+"_qs, u""_qs, u"(1+2"_qs, u"[undefined]+1"_qs, u"1/([a]-[a])"_qs,
        u"@foo(1)+1"_qs, u"@range(1,3)+@foo(2)"_qs, u"@range(1,3"_qs, u"[self]*2"_qs, u"1E+400*2"_qs,
        u"99999999999999999999999999*2"_qs};
    // One pair serves all expressions of a seed, so whatever Kept holds on to from one expression
    // can affect the next, and such an effect would show as a difference.
    for (int seed = 1; seed <= 40; ++seed) {
        BothWays both(seed);
        for (const QString& expression : expressions) {
            SCOPED_TRACE(expression.toStdString() + " from seed " + std::to_string(seed));
            const auto run = [&](ExpressionEvaluator& evaluator) {
                // The table is constant and handed over anew for each expression, so a, b and
                // later start out unevaluated each time and no value worked out for an earlier
                // expression comes along.
                evaluator.SetVariables(table);
                // Three times, so that the later evaluations use what the earlier ones kept.
                QStringList values;
                for (int n = 0; n < 3; ++n)
                    values << NumberText(evaluator.EvaluateNumber(expression));
                // Reached only if all three evaluations succeed. An error in any of them drops the
                // values gathered so far, and Outcome reports the error alone.
                return values.join(u", "_qs);
            };
            // The compiler may evaluate the two arguments in either order. That is harmless
            // because the sides share no random source and the lambda only reads what it captures.
            EXPECT_EQ(Outcome(both.Kept, run), Outcome(both.Fresh, run));
        }
    }
}

TEST(KeptTreesTest, NumbersAreReadAndWrittenAsTheLibraryDoes) {
    // Steps of 7 from -2500 go from -1 straight to 6 and end at 2498, so zero is not among them;
    // the texts 0 and -0 below cover it.
    for (int n = -2500; n <= 2500; n += 7) {
        EXPECT_EQ(NumberText(n), QString::number(n));
        EXPECT_EQ(NumberFromText(QString::number(n)), n);
    }
    // The long texts lie on both sides of 2^53, about 9.007E+15, up to which a double holds each
    // whole number exactly. 1234567890123456 is below it, while 98765432109876543 is above it and
    // has to be rounded just as strtod rounds it.
    for (const char* text : {"0", "-0", "007", "-12", "123456789012345", "-999999999999999", "1234567890123456",
                             "98765432109876543", "1.5", "-0.25", "2.50", "1E+20", "5."}) {
        const double read = NumberFromText(QString::fromLatin1(text));
        EXPECT_EQ(read, std::strtod(text, nullptr)) << text;
        // Negative zero compares equal to zero, so the check above can't tell -0 from 0; only the
        // sign bit does.
        EXPECT_EQ(std::signbit(read), std::signbit(std::strtod(text, nullptr))) << text;
    }
    // For 1-2 and 12a, strtod would stop early and return 1 and 12. NumberFromText has to use the
    // whole text or throw.
    for (const char* text : {"-", "", "1-2", "--1", "12a"})
        EXPECT_THROW(NumberFromText(QString::fromLatin1(text)), ExpressionError) << text;
}

TEST(KeptTreesTest, ReplaceReferencesAsTheLongWayDoes) {
    TemplateVariable item{.Name = u"item"_qs, .Kind = VariableKind::MultiWord, .Keys = {u"one"_qs, u"many"_qs}};
    item.Items = {{{{{u"pen"_qs}}, {{u"pens"_qs, u"pen's"_qs}}}}, {{{{u"box"_qs}}, {{u"boxes"_qs}}}}};
    TemplateVariable word{.Name = u"a"_qs, .Kind = VariableKind::SingleWord, .Values = {u"x"_qs, u"y"_qs}};
    // The name item occurs twice, first as MultiWord and then as Numeric, and a.b has a dot in its
    // plain name while [item.many] puts one before a key. The last entry has an empty name, for
    // the text []. Both ways have to settle on the same entry in each case.
    const TemplateVariables table{item,
                                  word,
                                  Known(u"named"_qs, u"[a] and [b]"_qs),
                                  Numeric(u"b"_qs, u"@range(1,9)"_qs),
                                  Numeric(u"item"_qs, u"@range(10,20)"_qs),
                                  Numeric(u"a.b"_qs, u"5"_qs),
                                  Known(u""_qs, u"empty"_qs)};
    const QStringList texts{
        u"[a]"_qs, u"[b]"_qs,       u"[A]"_qs,    u"[named]"_qs, u"[item]"_qs, u"[item.many]"_qs,    u"[a.b]"_qs,
        u"[]"_qs,  u"[missing]"_qs, u"[a][b]"_qs, u"x [b] y"_qs, u"[[b]]"_qs,  u"@range(1,3) [b]"_qs};
    for (int seed = 1; seed <= 10; ++seed) {
        BothWays both(seed);
        for (const QString& text : texts) {
            for (const bool evaluate : {false, true}) {
                SCOPED_TRACE(text.toStdString() + (evaluate ? " evaluated" : "") + " from seed " +
                             std::to_string(seed));
                const auto run = [&](ExpressionEvaluator& evaluator) {
                    evaluator.SetVariables(table);
                    // This replacement is complete before the calls in the next statement begin,
                    // so those run with whatever it left in the evaluator.
                    const QString first = evaluator.ReplaceVariablesWithValue(text, evaluate);
                    return first + u", "_qs + evaluator.EvaluateText(text) + u", "_qs +
                           evaluator.ReplaceVariablesWithValue(text, evaluate);
                };
                EXPECT_EQ(Outcome(both.Kept, run), Outcome(both.Fresh, run));
            }
        }
    }
}

// The validation [a] rejects a draw of 0. The other one gives 1 while x is at most 30, as
// @max([x],30) is then 30; for x = 31 it gives 0 and the draw is rejected.
TEST(KeptTreesTest, MakeTheProblemsThatAFreshParseMakes) {
    // Rejected draws, wrong answers that need several tries, operators, words and values that are not plain numbers.
    const ProblemTemplate problem{
        .Variables = {{.Name = u"op"_qs, .Kind = VariableKind::Operator, .Operators = {{kTimes}, {kMinus}}},
                      Numeric(u"a"_qs, u"@range(-9,9)"_qs),
                      Numeric(u"b"_qs, u"@range(1,4)"_qs, u"0.5"_qs),
                      {.Name = u"expr"_qs, .Kind = VariableKind::ExpWord, .Expression = u"@orderOfOps(1,9,[op],+)"_qs},
                      Numeric(u"x"_qs, u"[a] [op] [b] + [expr]"_qs),
                      Numeric(u"tiny"_qs, u"[x]/100000000"_qs, u"0.000000001"_qs)},
        .Distracters = {{{Numeric(u"_x"_qs, u"-[x]"_qs)}},
                        {{Numeric(u"_x"_qs, u"[x]+@choose(-2,-1,1,2)"_qs)}},
                        {{Numeric(u"_x"_qs, u"@orderOfOpsDistracter(-50,50,[expr])+[a]"_qs)}},
                        {{Numeric(u"_x"_qs, u"[tiny]*100000000+@range(1,3)"_qs)}}},
        .Validations = {{.Message = u"Not zero."_qs, .Expression = u"[a]"_qs},
                        {.Message = u"Not too big."_qs, .Expression = u"@if(@stringEquals(@max([x],30),30),1,0)"_qs}},
        .Solution = {u"[a] [op] [b] = [x]"_qs},
        .Question = u"What is [expr] and [a] [op] [b]?"_qs,
        .Answer = u"[x]"_qs,
        .SortByVar = u"x"_qs};
    for (const AnswerSorting sorting : {AnswerSorting::None, AnswerSorting::Ascending}) {
        // The pair and its generators last for all 300 problems of one sorting, so anything kept
        // has many chances to be used again with new values.
        BothWays both(7);
        ProblemGenerator kept(both.Kept);
        ProblemGenerator fresh(both.Fresh);
        for (int n = 0; n < 300; ++n) {
            const auto make = [&](ProblemGenerator& generator) {
                // The evaluator passed in is ignored because the generator was built on it
                // already. Outcome still takes its closing draw from that evaluator, so make(kept)
                // belongs with both.Kept and make(fresh) with both.Fresh.
                return [&](ExpressionEvaluator&) {
                    // Generate gets a copy, so each problem starts from the same unevaluated
                    // definition.
                    ProblemTemplate copy = problem;
                    const GeneratedProblem made = generator.Generate(copy, 3, sorting);
                    return made.Question + u" => "_qs + made.Answers.join(u" | "_qs) + u" @"_qs +
                           QString::number(made.CorrectAnswer) + u" ; "_qs + made.Solution.join(u" / "_qs) +
                           u" in "_qs + QString::number(generator.LastTries());
                };
            };
            // Stops at the first difference: from there on the two sources may be out of step, and
            // further failures would say nothing new.
            ASSERT_EQ(Outcome(both.Kept, make(kept)), Outcome(both.Fresh, make(fresh))) << "problem " << n;
        }
    }
}

}  // namespace
