/*
 * Evaluates calls to the expression language's built-in functions and returns each result as text.
 * CallFunction gets the call split into a function and raw argument texts from CallOf, which
 * caches the split, and then evaluates arguments as the function's branch asks for them. Arguments
 * can contain further calls, so evaluation is recursive and the depth is handed down. Bad input is
 * raised as a math fault or an expression error, not returned.
 */
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "questions/generated/expression_error.h"
#include "questions/generated/expression_evaluator.h"
#include "questions/generated/expression_text.h"

// The built-in functions of the expression language. Each evaluates only the arguments that its rule needs.

namespace {
// Turns results that are no ordinary number into faults, so that neither "nan" nor "inf" can enter
// an expression as text.
QString Finite(double value) {
    if (std::isnan(value))
        ThrowMathFault(MathFault::InvalidArgument);
    if (std::isinf(value))
        ThrowMathFault(MathFault::Overflow);
    return NumberText(value);
}

int DigitValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c.toLower() >= u'a' && c.toLower() <= u'f')
        return c.toLower().unicode() - u'a' + 10;
    // Larger than any base allowed, so the callers' test against the base also rejects characters
    // that are no digits.
    return 99;
}

/// The numeral, with an optional fraction, read in one base and written in another, the fraction to 11 digits.
QString ConvertValueToBase(const QString& numeral, int from, int to) {
    // The upper limit matches the sixteen digits in kDigits.
    if (from < 2 || from > 16 || to < 2 || to > 16)
        throw ExpressionError(kTemplateError, u"ConvertValueToBase"_qs, u"Invalid Base"_qs);
    const QString text = numeral.trimmed();
    const bool negative = text.startsWith(u'-');
    const qsizetype point = text.indexOf(u'.');
    // For "-1A.8" the point is at 3 and the sign takes one place, so two characters are taken:
    // "1A". A length of -1 takes everything to the end.
    const QString whole = text.mid(negative ? 1 : 0, point < 0 ? -1 : point - (negative ? 1 : 0));
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    double value = 0;
    // In base 16, "1A" becomes 1 * 16 + 10 = 26. An empty whole part, as in ".5", counts as 0.
    for (const QChar c : whole) {
        const int digit = DigitValue(c);
        if (digit >= from)
            ThrowMathFault(MathFault::InvalidArgument);
        value = value * from + digit;
    }
    double part = 0;
    // Works from the last digit to the first: "11" in base 2 gives (0 + 1) / 2 = 0.5, then (0.5 +
    // 1) / 2 = 0.75.
    for (qsizetype i = fraction.size() - 1; i >= 0; --i) {
        const int digit = DigitValue(fraction[i]);
        if (digit >= from)
            ThrowMathFault(MathFault::InvalidArgument);
        part = (part + digit) / from;
    }
    // A very long numeral can grow to infinity, which would keep the digit loop below from ending.
    if (!std::isfinite(value))
        ThrowMathFault(MathFault::Overflow);
    static const QString kDigits = u"0123456789ABCDEF"_qs;
    QString result;
    double integer = std::floor(value);
    // Runs at least once, so that zero is written as "0". The lowest digit comes first and is
    // prepended: 26 in base 2 gives 0, 1, 0, 1, 1 and so "11010".
    do {
        result.prepend(kDigits[static_cast<int>(std::fmod(integer, to))]);
        integer = std::floor(integer / to);
    } while (integer > 0);
    if (part > 0) {
        result += u'.';
        // Digits past the eleventh are cut off, not rounded. In base 2, 0.75 becomes 1.5, which
        // writes 1 and leaves 0.5, then 1.0, which writes 1 and leaves nothing: ".11".
        for (int digits = 0; digits < 11 && part > 0; ++digits) {
            part *= to;
            const int digit = static_cast<int>(std::floor(part));
            result += kDigits[digit];
            part -= digit;
        }
    }
    return negative ? u'-' + result : result;
}

}  // namespace

const QStringList& FunctionNames() {
    static const QStringList names{u"choose"_qs,
                                   u"range"_qs,
                                   u"max"_qs,
                                   u"min"_qs,
                                   u"if"_qs,
                                   u"ln"_qs,
                                   u"log"_qs,
                                   u"abs"_qs,
                                   u"cos"_qs,
                                   u"sin"_qs,
                                   u"tan"_qs,
                                   u"gcd"_qs,
                                   u"orderofmag"_qs,
                                   u"sort"_qs,
                                   u"stringEquals"_qs,
                                   u"stringEqualsIgnoreCase"_qs,
                                   u"getSpaces"_qs,
                                   u"orderOfOps"_qs,
                                   u"orderOfOpsDistracter"_qs,
                                   u"lcm"_qs,
                                   u"baseConversion"_qs,
                                   u"convertFromValToAscii"_qs,
                                   u"factorial"_qs,
                                   u"getOrdinalSuffix"_qs,
                                   u"sqrt"_qs,
                                   u"repeat"_qs};
    return names;
}
// Splits at commas but copies a nested call, which starts with "@", whole: "max(@min(1,2),3)"
// gives "@min(1,2)" and "3". The last character is taken to be the closing parenthesis and is left
// out. The list is never empty, as "f()" gives one empty argument.
QStringList SplitArguments(const QString& call) {
    QStringList arguments;
    QString current;
    const qsizetype end = call.size() - 1;
    for (qsizetype i = call.indexOf(u'(') + 1; i < end;) {
        const QChar c = call[i];
        if (c == u',') {
            arguments << current;
            current.clear();
            ++i;
        } else if (c == u'@') {
            qsizetype k = call.indexOf(u'(', i);
            // An "@" with no parenthesis after it takes the rest of the text, commas included,
            // into the current argument.
            if (k < 0 || k >= end)
                k = end - 1;
            int open = 1;
            // Ends just behind the parenthesis that closes the nested call, counting those opened
            // inside it.
            for (++k; k < end && open > 0; ++k) {
                if (call[k] == u'(')
                    ++open;
                else if (call[k] == u')')
                    --open;
            }
            current += call.mid(i, k - i);
            i = k;
        } else {
            current += c;
            ++i;
        }
    }
    arguments << current;
    return arguments;
}
// Resolves an argument that is nothing but a variable reference to the variable's value,
// evaluating the variable first if that has not happened yet. Other arguments come back unchanged.
QString ExpressionEvaluator::BareReferenceValue(const QString& argument, int depth) {
    if (!IsVariableRef(argument))
        return argument;
    const int slot = FindVariable(QStringView(argument).mid(1, argument.size() - 2));
    if (slot < 0)
        ThrowMathFault(MathFault::SubscriptOutOfRange);
    if (!variables_[slot].Evaluated)
        EvaluateVariable(slot, depth);
    return variables_[slot].Value;
}

namespace {

enum class Function {
    Unknown,
    Choose,
    Range,
    Max,
    Min,
    If,
    Ln,
    Log,
    Abs,
    Sin,
    Cos,
    Tan,
    Gcd,
    Lcm,
    OrderOfMagnitude,
    Sort,
    StringEquals,
    StringEqualsIgnoreCase,
    GetSpaces,
    OrderOfOps,
    OrderOfOpsDistracter,
    BaseConversion,
    ValueToCharacter,
    Factorial,
    OrdinalSuffix,
    Sqrt
};

// Names match in any case, because the name is lowered before the lookup; the keys here must
// therefore be in lower case.
Function FunctionNamed(QStringView name) {
    static const QHash<QString, Function> functions{
        {u"choose"_qs, Function::Choose},
        {u"range"_qs, Function::Range},
        {u"max"_qs, Function::Max},
        {u"min"_qs, Function::Min},
        {u"if"_qs, Function::If},
        {u"ln"_qs, Function::Ln},
        {u"log"_qs, Function::Log},
        {u"abs"_qs, Function::Abs},
        {u"sin"_qs, Function::Sin},
        {u"cos"_qs, Function::Cos},
        {u"tan"_qs, Function::Tan},
        {u"gcd"_qs, Function::Gcd},
        {u"lcm"_qs, Function::Lcm},
        {u"orderofmag"_qs, Function::OrderOfMagnitude},
        {u"sort"_qs, Function::Sort},
        {u"stringequals"_qs, Function::StringEquals},
        {u"stringequalsignorecase"_qs, Function::StringEqualsIgnoreCase},
        {u"getspaces"_qs, Function::GetSpaces},
        {u"orderofops"_qs, Function::OrderOfOps},
        {u"orderofopsdistracter"_qs, Function::OrderOfOpsDistracter},
        {u"baseconversion"_qs, Function::BaseConversion},
        {u"convertfromvaltoascii"_qs, Function::ValueToCharacter},
        {u"factorial"_qs, Function::Factorial},
        {u"getordinalsuffix"_qs, Function::OrdinalSuffix},
        {u"sqrt"_qs, Function::Sqrt},
    };
    return functions.value(name.toString().toLower(), Function::Unknown);
}

}  // namespace

/// A call split into its function and its argument texts.
struct FunctionCall {
    Function Name = Function::Unknown;
    QStringList Arguments;
};

// The split depends on the call's text alone, so it can be reused however the variables change.
// The recent calls are tried first, then the larger table.
std::shared_ptr<const FunctionCall> ExpressionEvaluator::CallOf(const QString& call) {
    if (const auto* recent = recentCalls_.Find(call))
        return *recent;
    constexpr qsizetype kMostCalls = 4096;
    // The table is emptied before a reference into it is taken, as clearing would leave that
    // reference dangling. Calls still running keep their split through their own shared pointer.
    if (calls_.size() >= kMostCalls)
        calls_.clear();
    std::shared_ptr<const FunctionCall>& split = calls_[call];
    if (!split)
        split = std::make_shared<const FunctionCall>(
            FunctionCall{FunctionNamed(QStringView(call).left(call.indexOf(u'('))), SplitArguments(call)});
    recentCalls_.Put(call, split);
    return split;
}

QString ExpressionEvaluator::CallFunction(const QString& call, int depth) {
    // Held here, as arguments may call other functions while this one runs.
    const std::shared_ptr<const FunctionCall> split = CallOf(call);
    const Function name = split->Name;
    const QStringList& arguments = split->Arguments;
    const auto count = static_cast<int>(arguments.size());
    // A missing argument is a fault only when a branch asks for it, so each function checks its
    // argument count simply by using its arguments.
    const auto argument = [&](int n) -> const QString& {
        if (n >= count)
            ThrowMathFault(MathFault::SubscriptOutOfRange);
        return arguments[n];
    };
    const auto number = [&](int n) { return EvaluateNumber(argument(n), depth); };
    const auto text = [&](int n) { return EvaluateText(argument(n), depth); };
    const auto whole = [](qint64 value) { return QString::number(value); };

    // Draws from 1 to count and subtracts 1 for the index; the arguments not chosen are never
    // evaluated.
    if (name == Function::Choose)
        return text(ToInt16(RandomInteger(1, count)) - 1);
    if (name == Function::Range) {
        std::vector<double> values;
        for (int n = 0; n < count; ++n) {
            // Each bound is read back from its number text; a whole one comes back as it is.
            const double bound = number(n);
            // A bound such as 7.5 takes the longer way through its text, as does any bound close
            // to the depth limit.
            const bool whole =
                shortcuts_ && depth + 2 < kDepthLimit && bound == std::floor(bound) && std::abs(bound) < 1e15;
            values.push_back(whole ? bound : EvaluateNumber(NumberText(bound), depth));
        }
        // Tested after the loop, so an error inside a lone bound is raised before the missing one
        // is noticed.
        if (count < 2)
            ThrowMathFault(MathFault::SubscriptOutOfRange);
        double value = RandomInteger(values[0], values[1]);
        // An optional third argument is the step to whose multiple the drawn number is rounded.
        if (count > 2)
            value = RoundToMultiple(value, values[2]);
        return NumberText(value);
    }
    if (name == Function::Max) {
        // Compares the arguments as 32-bit integers, so the result is whole; Min below compares
        // and returns fractions.
        int best = ToInt32(number(0));
        for (int n = 1; n < count; ++n)
            best = std::max(best, ToInt32(number(n)));
        return whole(best);
    }
    if (name == Function::Min) {
        double best = number(0);
        for (int n = 1; n < count; ++n)
            best = std::min(best, number(n));
        return NumberText(best);
    }
    // Exactly 1 selects the second argument and any other number the third. The one not selected
    // is not evaluated, so an error in it goes unnoticed.
    if (name == Function::If)
        return number(0) == 1 ? text(1) : text(2);
    if (name == Function::Ln || name == Function::Log) {
        const double x = number(0);
        // Zero is answered with 0 by definition here, where the logarithm itself would be minus
        // infinity.
        if (x == 0)
            return u"0"_qs;
        if (x < 0)
            ThrowMathFault(MathFault::InvalidArgument);
        return Finite(name == Function::Ln ? std::log(x) : std::log(x) / std::log(10.0));
    }
    if (name == Function::Abs)
        return NumberText(std::abs(number(0)));
    if (name == Function::Sin)
        return Finite(std::sin(number(0)));
    if (name == Function::Cos)
        return Finite(std::cos(number(0)));
    if (name == Function::Tan)
        return Finite(std::tan(number(0)));
    if (name == Function::Gcd || name == Function::Lcm) {
        const int a = ToInt16(number(0));
        const int b = ToInt16(number(1));
        // Euclid's algorithm: 12 and 18 go through (18, 12) and (12, 6) to (6, 0), so the divisor
        // is 6 and the multiple is 216 / 6 = 36.
        int x = a;
        for (int y = b; y != 0;)
            x = std::exchange(y, x % y);
        if (name == Function::Gcd)
            return whole(x);
        // The product passes through ToInt16 before the division, so the 16-bit range applies to
        // it and not just to the final multiple.
        const int product = ToInt16(double(a) * b);
        // The divisor is 0 only when both numbers are 0; Gcd returns that 0, Lcm faults.
        if (x == 0)
            ThrowMathFault(MathFault::DivisionByZero);
        return whole(ToInt16(double(product) / x));
    }
    if (name == Function::OrderOfMagnitude) {
        const double x = number(0);
        if (x == 0)
            return u"0"_qs;
        if (x < 0)
            ThrowMathFault(MathFault::InvalidArgument);
        // The small addition guards against a logarithm that comes out just under a whole number:
        // 1000 must give 3, while 999, at about 2.9996, still gives 2.
        return NumberText(std::floor(std::log10(x) + 1e-10));
    }
    if (name == Function::Sort) {
        std::vector<int> values;
        // The last argument is not a value but the rank wanted, from 1 in ascending order: 5, 2, 9
        // with rank 1 gives 2.
        for (int n = 0; n + 1 < count; ++n)
            values.push_back(ToInt32(number(n)));
        std::ranges::sort(values);
        const int k = ToInt16(NumberFromText(NumberText(number(count - 1))));
        if (k < 1 || k > static_cast<int>(values.size()))
            ThrowMathFault(MathFault::SubscriptOutOfRange);
        return whole(values[k - 1]);
    }
    if (name == Function::StringEquals || name == Function::StringEqualsIgnoreCase) {
        // A bare reference is replaced by its variable's value first, and that text is then
        // evaluated in turn.
        QString a = EvaluateText(BareReferenceValue(argument(0), depth), depth);
        QString b = EvaluateText(BareReferenceValue(argument(1), depth), depth);
        const Qt::CaseSensitivity sensitivity =
            name == Function::StringEquals ? Qt::CaseSensitive : Qt::CaseInsensitive;
        return a.compare(b, sensitivity) == 0 ? u"1"_qs : u"0"_qs;
    }
    // A negative count gives an empty text.
    if (name == Function::GetSpaces)
        return QString(std::max(0, ToInt16(number(0))), u' ');
    if (name == Function::OrderOfOps) {
        const int lo = ToInt16(number(0));
        const int hi = ToInt16(number(1));
        std::vector<int> operators;
        // The first two arguments are the bounds for the numbers; those from the third on name the
        // operators, of which there must be at least one.
        for (int n = 2; n < count; ++n)
            operators.push_back(OperatorCode(text(n)));
        if (operators.empty())
            ThrowMathFault(MathFault::SubscriptOutOfRange);
        return GenerateIntegerOrderOfOperations(operators, lo, hi);
    }
    if (name == Function::OrderOfOpsDistracter)
        return OrderOfOpsDistracter(call, arguments, depth);
    // The numeral is read as text, since digits such as those of "FF" are no number to the
    // evaluator.
    if (name == Function::BaseConversion)
        return ConvertValueToBase(text(0), ToInt16(number(1)), ToInt16(number(2)));
    if (name == Function::ValueToCharacter) {
        // The fraction is dropped first, so 65.9 gives "A". Codes from 128 up depend on the
        // Windows-1252 decoder.
        const double code = std::floor(number(0));
        if (code < 0 || code > 255)
            ThrowMathFault(MathFault::InvalidArgument);
        const char byte = static_cast<char>(static_cast<int>(code));
        QStringDecoder decoder("windows-1252");
        return QString(decoder.decode(QByteArray(1, byte)));
    }
    if (name == Function::Factorial) {
        const int n = ToInt16(std::floor(number(0)));
        qint64 product = 1;
        for (int k = 2; k <= n; ++k) {
            product *= k;
            // Checked after each factor, long before the 64-bit product could wrap: 12! =
            // 479001600 fits, 13! faults. Numbers below 2 skip the loop and give 1.
            if (product > std::numeric_limits<int>::max())
                ThrowMathFault(MathFault::Overflow);
        }
        return whole(product);
    }
    if (name == Function::OrdinalSuffix) {
        const int n = ToInt16(std::floor(number(0)));
        // The teens are taken out first: 112 leaves 12 and gets "th", while 22 falls through to
        // its last digit and gets "nd".
        if (n % 100 >= 11 && n % 100 <= 13)
            return u"th"_qs;
        switch (n % 10) {
            case 1: return u"st"_qs;
            case 2: return u"nd"_qs;
            case 3: return u"rd"_qs;
            // The remainder keeps the sign in C++, so -21 leaves -1 and gets no suffix.
            default: return n % 10 < 0 ? QString() : u"th"_qs;
        }
    }
    if (name == Function::Sqrt) {
        const double x = number(0);
        if (x < 0)
            ThrowMathFault(MathFault::InvalidArgument);
        return Finite(std::pow(x, 0.5));
    }
    // Every known function has returned or raised by now, so only a name that FunctionNamed does
    // not know gets here.
    RaiseNestedError(nullptr, u"EvaluateFunc"_qs, u"Error evaluating function: "_qs + call);
}
