/*
 * Pins down the expression language of generated questions in its two modes: number mode, which
 * works the whole text out to a value, and text mode, which replaces just calls and variable
 * references. Many tests push a text through Outcome, which turns a result or an ExpressionError
 * into one string, so that tables can mix values and failures. Others work on parsed trees, on
 * variables that are set before evaluation, and on random draws from a seeded source. The last
 * test covers the text helpers without an evaluator.
 */
#include <gmock/gmock.h>

#include "platform/system/random_source.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/expression_evaluator.h"
#include "questions/generated/expression_text.h"

namespace {

struct Case {
    const char* Expression;
    const char* Value;  ///< As number text, or the start of the error's first line.
};

class ExpressionTest : public testing::Test {
protected:
    /// The value as number text, or the first line of the description of the failure.
    QString Outcome(const QString& expression, bool text = false) {
        try {
            return text ? Evaluator.EvaluateText(expression) : NumberText(Evaluator.EvaluateNumber(expression));
        } catch (const ExpressionError& error) {
            // A description has its lines parted by CRLF, the innermost failure first; section
            // with 0, 0 keeps that first line.
            return u"error: "_qs + error.Description.section(u"\r\n"_qs, 0, 0);
        }
    }

    // The default round of 1 makes values whole, so a test about fractions has to pass its own.
    TemplateVariable Numeric(const QString& name, const QString& expression, const QString& round = u"1"_qs) {
        return {.Name = name, .Kind = VariableKind::Numeric, .Round = round, .Expression = expression};
    }

    // Declared before Evaluator, which is constructed from it. The seed is fixed so that the draws
    // do not differ from run to run.
    RandomSource Random{7};
    ExpressionEvaluator Evaluator{Random};
};

// An operator of equal rank applies to the result so far: 2*3^2 is (2*3)^2 = 36. In
// 8-3-2+1*2^2-(1+1)-1 the middle term is (1*2)^2 = 4, so the whole is 3+4-2-1 = 4. A leading minus
// belongs to its number, which makes -3^2 equal 9, but a minus before a group is an error.
TEST_F(ExpressionTest, GivesTheValuesOfTheLanguageAsWritten) {
    // A plus splits before a times, so 1E+20*2 breaks at the sign of the exponent and fails on 1E,
    // whereas 1E+20 alone is read whole. One pair of brackets around the entire text is peeled
    // off, a second is not. @if takes its first branch for 1 and the second for 2 or 0, and works
    // out only the branch taken, so 1/0 in the other does not fail. @max gives a whole number, 2.5
    // becoming 2, while @min keeps 1.5.
    const Case cases[] = {
        // Everything groups from the left, and "^" is no tighter than "*".
        {"8-3-2", "3"},
        {"8/4/2", "1"},
        {"2^3^2", "64"},
        {"2*3^2", "36"},
        {"2^3*2", "16"},
        {"2-3*4", "-10"},
        {"3 + 4", "7"},
        {"(2+3)*4", "20"},
        {"7%3", "1"},
        {"-7%3", "-1"},
        // Unary minus.
        {"-3^2", "9"},
        {"2^-1", "0.5"},
        {"3*(-2)", "-6"},
        {"2--3", "5"},
        {"-(2+3)", "error: 1 Error parsing expression: ~(2+3)"},
        {"((2+3))", "error: 1 Error parsing expression: (2+3)"},
        {"1E-05*2", "2E-05"},
        {"1E+20", "1E+20"},
        {"1E+20*2", "error: 1 Error parsing expression: 1E"},
        {"1E+5+2-1", "100001"},
        {"+5+3", "8"},
        {"8-3-2+1*2^2-(1+1)-1", "4"},
        {"2\u00d73", "error: 1 Error parsing expression: 2\u00d73"},
        {"2*[%PI]", "error: 1 Error parsing expression: ["},
        {"[%PI]", "3.14159265358979"},
        {"[%e]", "2.71828182845905"},
        {"[%pi]", "error: Constnat \"pi\" doesn't exist"},
        {"(1+2", "error: Parentheses incorrectly formatted"},
        {"2+", "error: Invalid procedure call or argument"},
        {"1/0", "error: Division by zero"},
        {"5%0", "error: Division by zero"},
        {"(-8)^0.5", "error: Invalid procedure call or argument"},
        {"10^400", "error: Overflow"},
        {"3x", "error: 1 Error parsing expression: 3x"},
        // Functions.
        {"@if(1,2,3)", "2"},
        {"@if(2,2,3)", "3"},
        {"@if(0,2,1/0)", "error: Division by zero"},
        {"@if(1,2,1/0)", "2"},
        {"@ln(0)+@log(0)+@orderofmag(0)", "0"},
        {"@log(1000)", "3"},
        {"@orderofmag(999)", "2"},
        {"@orderofmag(1000)", "3"},
        {"@orderofmag(0.05)", "-2"},
        {"@max(1.5,2.5)", "2"},
        {"@min(1.5,2.5)", "1.5"},
        {"@sort(5,3,9,2)", "5"},
        {"@abs(-4)", "4"},
        {"@sqrt(16)", "4"},
        {"@sqrt(-1)", "error: Invalid procedure call or argument"},
        {"@gcd(12,18)", "6"},
        {"@lcm(4,6)", "12"},
        {"@lcm(0,0)", "error: Division by zero"},
        {"@factorial(12)", "479001600"},
        {"@factorial(13)", "error: Overflow"},
        {"@baseConversion(255,10,16)", "error: 1 Error parsing expression: FF"},
        {"@foo(1)", "error: 1 Error evaluating function: foo(1)"},
        {"@repeat(1)", "error: 1 Error evaluating function: repeat(1)"},
    };
    for (const auto& [expression, value] : cases)
        EXPECT_EQ(Outcome(QString::fromUtf8(expression)), QString::fromUtf8(value)) << expression;
}

TEST_F(ExpressionTest, TextModeReplacesOnlyCallsAndReferences) {
    // FF is a valid result here, whereas number mode goes on to parse it and fails. 101.1 in base
    // 2 is 4+1+0.5 = 5.5. Base 17 is refused, and so is a digit that base 10 does not have. Code
    // 150 gives an en dash, as in Windows-1252.
    const Case cases[] = {
        {"The answer is @max(2,7).", "The answer is 7."},
        {"1 + @abs(-2)", "1 + 2"},
        {"@getSpaces(3)|", "   |"},
        {"@getSpaces(0)|", "|"},
        {"@stringEquals(abc,ABC)", "0"},
        {"@stringEqualsIgnoreCase(abc,ABC)", "1"},
        {"@baseConversion(255,10,16)", "FF"},
        {"@baseConversion(101.1,2,10)", "5.5"},
        {"@baseConversion(7,10,17)", "error: Invalid Base"},
        {"@baseConversion(12a,10,2)", "error: Invalid procedure call or argument"},
        {"@convertFromValToAscii(65)", "A"},
        {"@convertFromValToAscii(150)", "\u2013"},
        {"@if(1,yes,no)", "yes"},
        {"@if(2,yes,no)", "no"},
        {"@if(-1,yes,no)", "no"},
        {"@max(1", "error: A function call is not closed: @max(1"},
    };
    for (const auto& [expression, value] : cases)
        EXPECT_EQ(Outcome(QString::fromUtf8(expression), true), QString::fromUtf8(value)) << expression;
}

TEST_F(ExpressionTest, OrdinalSuffixesKnowTheTeens) {
    // The last two digits decide before the last one: 112 ends in 12 and takes "th", 123 ends in
    // 23 and takes "rd". A negative number gets no suffix.
    const std::pair<int, const char*> cases[] = {{1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},  {11, "th"},
                                                 {12, "th"},  {13, "th"},  {21, "st"}, {22, "nd"}, {111, "th"},
                                                 {112, "th"}, {123, "rd"}, {0, "th"},  {-1, ""}};
    for (const auto& [number, suffix] : cases)
        EXPECT_EQ(Outcome(u"@getOrdinalSuffix(%1)"_qs.arg(number), true), QString::fromUtf8(suffix)) << number;
}

TEST_F(ExpressionTest, ErrorsListEveryRoutineThatTheyPassed) {
    try {
        Evaluator.EvaluateNumber(u"1/0"_qs);
        // Reached only if nothing was thrown; without it a missing error would pass unnoticed.
        FAIL();
    } catch (const ExpressionError& error) {
        EXPECT_EQ(error.Description, u"Division by zero\r\n1 Error evaluating expression: 1/0"_qs);
    }
    try {
        Evaluator.EvaluateNumber(u"1+@foo(1)"_qs);
        FAIL();
    } catch (const ExpressionError& error) {
        EXPECT_EQ(error.Number, 1);
        EXPECT_EQ(error.Description,
                  u"1 Error evaluating function: foo(1)\r\n2 Error evaluating function\r\n"
                  "3 Error parsing expression: 1+@foo(1)\r\n4 Error evaluating expression"_qs)
            << "each text is quoted once";
        EXPECT_TRUE(error.Source.startsWith(u"1 EvaluateFunc\r\n2 EvaluateFunc\r\n3 ParseExpression"_qs));
    }
}

TEST_F(ExpressionTest, AnExpressionThatRunsAwayIsStoppedAndSaysWhichBoundItPassed) {
    // Gives an empty string when nothing is thrown, which then fails the substring checks below.
    const auto description = [&](const QString& text) {
        try {
            Evaluator.EvaluateNumber(text);
        } catch (const ExpressionError& error) {
            return error.Description;
        }
        return QString();
    };
    // The first two texts break the limit on length: 1,000,000 times two characters and one more
    // make 2,000,001. The next two are short enough at about 5,000 characters but hold numbers
    // outside the range of a double, and even the tiny fraction is reported as an overflow.
    const struct {
        QString Text;
        std::string Says;
    } cases[] = {
        {u"1+"_qs.repeated(1'000'000) + u"1"_qs, "is 2,000,001 characters long, more than the 8,192"},
        {u"@abs("_qs.repeated(100'000) + u"1"_qs + u")"_qs.repeated(100'000), "more than the 8,192"},
        {u"1"_qs + u"0"_qs.repeated(5000), "Overflow"},
        {u"0."_qs + u"0"_qs.repeated(5000) + u"1"_qs, "Overflow"},
        {u"1E+999"_qs, "Overflow"},
    };
    for (const auto& c : cases) {
        const QString said = description(c.Text);
        EXPECT_THAT(said.toStdString(), testing::HasSubstr(c.Says)) << c.Text.left(20).toStdString();
        EXPECT_LT(said.size(), 20'000) << "the text is not quoted whole";
    }
    // Within the length, deep nesting ends at the depth limit, and the error quotes the expression once.
    for (const QString& text : {u"@abs("_qs.repeated(1300) + u"-1"_qs + u")"_qs.repeated(1300),
                                u"("_qs.repeated(1300) + u"1"_qs + u"+1)"_qs.repeated(1300)}) {
        // Both texts are below 8,192 characters, with 7,802 and 5,201, so it is their 1,300 levels
        // that stop them.
        const QString deep = description(text);
        EXPECT_THAT(deep.toStdString(), testing::HasSubstr("Out of stack space"));
        EXPECT_EQ(deep.count(text), 1);
        // The margin of 5,000 characters is for the lines about the routines passed, which must
        // not add up to a long entry for each level.
        EXPECT_LT(deep.size(), text.size() + 5000) << deep.left(3000).toStdString();
    }
    // A long chain of one level is not deep, however it is worked out, a second time from its kept tree too.
    for (int time = 0; time < 3; ++time) {
        // 8,001 characters, close below the length limit, with 4,000 additions on one level.
        EXPECT_EQ(Evaluator.EvaluateNumber(u"1+"_qs.repeated(4000) + u"1"_qs), 4001);
        // Worked from the left, each run of 3*2/3/2 multiplies by 1, so the final 5 is what
        // remains.
        EXPECT_EQ(Evaluator.EvaluateNumber(u"3*2/3/2*"_qs.repeated(1000) + u"5"_qs), 5);
        EXPECT_EQ(Evaluator.EvaluateNumber(u"("_qs + u"1+"_qs.repeated(2000) + u"1)*3-1"_qs), 6002);
    }

    // A tree too large to work out within the bound of steps.
    const std::function<std::unique_ptr<ParseNode>(int)> balanced = [&](int height) {
        auto node = std::make_unique<ParseNode>();
        if (height == 0) {
            node->Value = u"1"_qs;
            return node;
        }
        node->Operator = kPlus;
        node->Left = balanced(height - 1);
        node->Right = balanced(height - 1);
        return node;
    };
    EXPECT_EQ(Evaluator.EvaluateTree(*balanced(10)), 1024);
    try {
        // Height 18 has 262,144 leaves and 524,287 nodes, so the steps run out although the tree
        // is only 18 levels deep.
        Evaluator.EvaluateTree(*balanced(18));
        FAIL();
    } catch (const ExpressionError& error) {
        EXPECT_THAT(error.Description.toStdString(), testing::HasSubstr("took more than 200,000 steps"));
    }
}

TEST_F(ExpressionTest, RangesAndChoicesStayWithinTheirBounds) {
    QSet<QString> seen;
    for (int draw = 0; draw < 300; ++draw) {
        // With a step the draws are multiples of it: 1 to 10 by 5 gives 0, 5 and 10, so a result
        // can lie below the lower bound. The check after the loop needs each of the three to turn
        // up within the 300 draws.
        seen << Outcome(u"@range(1,10,5)"_qs);
        const double value = Evaluator.EvaluateNumber(u"@range(-3,3)"_qs);
        ASSERT_TRUE(value >= -3 && value <= 3 && value == std::floor(value)) << value;
        const QString chosen = Outcome(u"@choose(a,b,c)"_qs, true);
        ASSERT_TRUE(chosen == u"a" || chosen == u"b" || chosen == u"c") << chosen.toStdString();
    }
    EXPECT_EQ(seen, (QSet<QString>{u"0"_qs, u"5"_qs, u"10"_qs}));
}

TEST_F(ExpressionTest, VariablesAreEvaluatedWhenFirstNeeded) {
    // Round is the step to round to, and its decimals set how many are written: 1 by 0.25 is 1.00.
    // A half step goes up: 12.5 is 2.5 steps of 5 and becomes 15, while 12 is 2.4 steps and
    // becomes 10. The empty value in the last row marks the case that must fail.
    const struct {
        const char* Expression;
        const char* Round;
        const char* Value;
    } cases[] = {{"7/3", "0.01", "2.33"}, {"7/3", "0.5", "2.5"}, {"7/3", "1", "2"},         {"1", "0.25", "1.00"},
                 {"12", "5", "10"},       {"12.5", "5", "15"},   {"0.125", "0.01", "0.13"}, {"3", "0", ""}};
    for (const auto& [expression, round, value] : cases) {
        Evaluator.SetVariables({Numeric(u"x"_qs, QString::fromUtf8(expression), QString::fromUtf8(round))});
        try {
            Evaluator.EvaluateAllVariables();
            EXPECT_EQ(Evaluator.Variables()[0].Value, QString::fromUtf8(value)) << expression << " by " << round;
        } catch (const ExpressionError& error) {
            // The first character of an empty C string is 0, so an error is accepted only for the
            // row with the empty value.
            EXPECT_EQ(*value, 0) << expression;
            EXPECT_TRUE(error.Description.contains(u"Error evaluating variable x @ 1"_qs));
        }
    }

    Evaluator.SetVariables(
        {Numeric(u"x"_qs, u"-2"_qs), Numeric(u"y"_qs, u"3-[x]"_qs), Numeric(u"me"_qs, u"[me]+1"_qs)});
    // Nothing has been evaluated since SetVariables, so y is worked out on demand, and x for it:
    // 3-(-2) = 5, and 5 times -2 is -10. The name matches here in either case, while the
    // replacement below leaves [X] as written.
    EXPECT_EQ(Evaluator.EvaluateNumber(u"[y]*[X]"_qs), -10);
    EXPECT_EQ(Evaluator.ReplaceVariablesWithValue(u"[x] [X] [y]"_qs, false), u"-2 [X] 5"_qs);
    // The variable refers to itself, so its evaluation goes round until the depth limit ends it.
    EXPECT_TRUE(Outcome(u"[me]"_qs).contains(u"Out of stack space"_qs));
    EXPECT_TRUE(Outcome(u"[nobody]"_qs).contains(u"Subscript out of range"_qs));
}

TEST_F(ExpressionTest, ATextParsedAgainGivesTheSameTree) {
    // A text met before is not parsed afresh; the group that the caller unwrapped is still its own.
    for (const bool grouped : {true, false, true, false}) {
        const std::unique_ptr<ParseNode> tree = Evaluator.Parse(grouped ? u"(2+3*4)"_qs : u"2+3*4"_qs);
        // The outer brackets survive as a flag on the root, and TreeToText leaves them out, hence
        // the same text and the same 14 for both spellings.
        EXPECT_EQ(tree->HasParentheses, grouped);
        EXPECT_FALSE(tree->Right->HasParentheses);
        EXPECT_EQ(TreeToText(*tree), u"2 + 3 * 4"_qs);
        EXPECT_EQ(Evaluator.EvaluateTree(*tree), 14);
    }
    // A tree that its caller changes leaves the next parse of that text alone.
    Evaluator.Parse(u"7-1"_qs)->Left->Value = u"9"_qs;
    // A tree shared with the caller above would give 9-1 = 8 here.
    EXPECT_EQ(Evaluator.EvaluateTree(*Evaluator.Parse(u"7-1"_qs)), 6);

    // Values go in as their text, also when that text is no plain number or brings brackets of its own.
    Evaluator.SetVariables({Numeric(u"x"_qs, u"-2"_qs),
                            {.Name = u"w"_qs, .Kind = VariableKind::SingleWord, .Values = {u"[x]"_qs}},
                            {.Name = u"s"_qs, .Kind = VariableKind::SingleWord, .Values = {u"2+3"_qs}}});
    Evaluator.EvaluateAllVariables();
    EXPECT_EQ(Outcome(u"[x]"_qs), u"-2"_qs);
    EXPECT_EQ(Outcome(u"5-[x]"_qs), u"7"_qs);
    EXPECT_EQ(Outcome(u"[w]*3"_qs), u"-6"_qs);
    // The text goes in without brackets, so this is 2+3*2 = 8 and not 10.
    EXPECT_EQ(Outcome(u"[s]*2"_qs), u"8"_qs);
    EXPECT_EQ(Outcome(u"[s]"_qs), u"5"_qs);
}

TEST_F(ExpressionTest, WordsAndOperatorsArePickedFromTheirLists) {
    // One item is drawn per evaluation and both keys take their forms from it, so "apple" must not
    // appear with "pears".
    TemplateVariable fruit{.Name = u"fruit"_qs, .Kind = VariableKind::MultiWord, .Keys = {u"one"_qs, u"many"_qs}};
    fruit.Items = {{{{{u"apple"_qs}}, {{u"apples"_qs}}}}, {{{{u"pear"_qs}}, {{u"pears"_qs}}}}};
    TemplateVariable sign{.Name = u"op"_qs, .Kind = VariableKind::Operator};
    // A condition holds when its expression is 0. For a = 3 the first one does and gives times;
    // for a = 4 it comes to 1, and the second, constantly 0, gives plus.
    sign.Conditions = {{u"[a]-3"_qs, {kTimes}}, {u"0"_qs, {kPlus}}};
    // The plus marked false is not picked, so this variable comes out as the multiplication sign,
    // written "*".
    TemplateVariable plain{
        .Name = u"plain"_qs, .Kind = VariableKind::Operator, .Operators = {{OperatorCode(u"\u00d7")}, {kPlus, false}}};
    for (const int a : {3, 4}) {
        Evaluator.SetVariables({fruit, Numeric(u"a"_qs, QString::number(a)), sign, plain});
        Evaluator.EvaluateAllVariables();
        const QString text = Evaluator.ReplaceVariablesWithValue(u"[fruit.one]/[fruit.many] [op] [plain]"_qs, false);
        EXPECT_TRUE(text.startsWith(u"apple/apples "_qs) || text.startsWith(u"pear/pears "_qs)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(a == 3 ? u"* *"_qs : u"+ *"_qs)) << text.toStdString();
    }
}

TEST_F(ExpressionTest, OrderOfOperationsIsWrittenAsItIsWorkedOut) {
    // The operator listed last is worked out first, and brackets appear only where precedence
    // would group otherwise: "*,+" needs them around the sum, "+,*" needs none.
    const struct {
        const char* Call;
        const char* Pattern;
    } cases[] = {
        {"@orderOfOps(1,9,+)", R"(^\d \+ \d$)"},
        {"@orderOfOps(1,9,/)", R"(^\d / \d$)"},
        {"@orderOfOps(1,9,*,+)", R"(^\(\d \+ \d\) \* \d$)"},
        {"@orderOfOps(1,9,+,*)", R"(^\d \* \d \+ \d$)"},
        {"@orderOfOps(1,3,^,*)", R"(^\(\d \* \d\) \^ \d$)"},
        {"@orderOfOps(-5,-1,^)", R"(^\(-\d\) \^ -\d$)"},
    };
    for (const auto& [call, pattern] : cases) {
        for (int draw = 0; draw < 50; ++draw) {
            const QString text = Evaluator.EvaluateText(QString::fromUtf8(call));
            ASSERT_TRUE(QRegularExpression(QString::fromUtf8(pattern)).match(text).hasMatch()) << text.toStdString();
            // Worked out by the usual rules, the printed text gives the value that the key holds.
            const double value = Evaluator.EvaluateNumber(text);
            // Each draw must have a whole value: divisions come out even, and with operands from
            // -5 to -1 a power is whole only for the base -1.
            ASSERT_EQ(value, std::floor(value)) << text.toStdString();
        }
    }
    EXPECT_EQ(Outcome(u"5 - -3"_qs), u"8"_qs);
    // 0/0 is the one division that these bounds allow, so there is no valid draw.
    EXPECT_TRUE(Outcome(u"@orderOfOps(0,0,/)"_qs).contains(u"Division by zero"_qs));
}

TEST_F(ExpressionTest, DistractersComeFromRegroupingOrChangingAnOperand) {
    QSet<QString> values;
    // The answer is 12 - 6/3 = 10; the regrouped (12-6)/3 = 2 is the value looked for below.
    for (int draw = 0; draw < 400; ++draw)
        values << Outcome(u"@orderOfOpsDistracter(0,50,12 - 6 / 3)"_qs);
    // Regrouping gives the left-to-right value; changing an operand gives others but never the answer itself, unless
    // by the rare near miss.
    EXPECT_TRUE(values.contains(u"2"_qs));
    EXPECT_GT(values.size(), 4);
    for (const QString& value : values)
        EXPECT_FALSE(value.startsWith(u"error"_qs)) << value.toStdString();

    const auto tree = Evaluator.Parse(u"12-6/2"_qs);
    // The tree is changed in place. Its two operators can be regrouped; the single plus of 1+2
    // offers nothing to swap, and the call returns false.
    ASSERT_TRUE(Evaluator.SwapRandomOperation(*tree));
    EXPECT_EQ(TreeToText(*tree), u"(12 - 6) / 2"_qs);
    EXPECT_FALSE(Evaluator.SwapRandomOperation(*Evaluator.Parse(u"1+2"_qs)));
}

TEST(ExpressionTextTest, MarksUnaryMinusAndSplitsArguments) {
    // A minus at the start or behind an operator becomes "~", and so does the one in an exponent,
    // but a minus behind an opening bracket stays.
    const std::pair<const char*, const char*> marks[] = {{"-3+4", "~3+4"}, {"2*-3", "2*~3"},
                                                         {"2--3", "2-~3"}, {"1.5E-3*2", "1.5E~3*2"},
                                                         {"(-2)", "(-2)"}, {"3 - -2", "3 - ~2"}};
    for (const auto& [text, marked] : marks)
        EXPECT_EQ(MarkUnaryMinus(QString::fromUtf8(text)), QString::fromUtf8(marked));
    // The name and the outer brackets are taken off. Commas inside a nested call do not split,
    // those inside a plain group do, so (4,5) comes apart.
    EXPECT_EQ(SplitArguments(u"max(1,@min(2,3),(4,5))"_qs),
              (QStringList{u"1"_qs, u"@min(2,3)"_qs, u"(4"_qs, u"5)"_qs}));
    EXPECT_EQ(SplitArguments(u"f()"_qs), QStringList{QString()});
    EXPECT_EQ(RemoveSpaces(u" [my var] * 2 "_qs), u"[my var]*2"_qs);
    EXPECT_EQ(FormatFixedDecimals(3.5, 2), u"3.50"_qs);
    EXPECT_EQ(FormatFixedDecimals(0.375, 2), u"0.38"_qs);
    // 0.375 and 0.125 lie exactly between two results and go to the even digit, 8 and 2. Rounding
    // a variable by 0.01 differs: there 0.125 becomes 0.13.
    EXPECT_EQ(FormatFixedDecimals(0.125, 2), u"0.12"_qs);
    EXPECT_EQ(NumberText(0.00001), u"1E-05"_qs);
    EXPECT_EQ(NumberText(1.0 / 3), u"0.333333333333333"_qs);
}

}  // namespace
