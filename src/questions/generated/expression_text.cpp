/*
 * Turns numbers into text and back, bounds doubles to whole numbers, and prepares, splits and
 * evaluates pieces of an expression. No state is kept between calls except one table of shared
 * number texts. Splitting relies on MarkUnaryMinus having run: OperatorChainOfLevel takes a "-"
 * outside parentheses for a subtraction and turns "~" back into "-" only to test whether a left
 * part is a number. Arithmetic faults leave through ThrowMathFault, so a caller never receives an
 * infinity or a NaN from NumberFromText or ApplyOperator.
 */
#include "questions/generated/expression_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "questions/generated/expression_error.h"

namespace {

/// Calls `visit` with each character that lies outside every parenthesis: not "(" nor ")" of any depth, nor inside.
template <typename Visit>
void ForEachOutsideParens(QStringView text, Visit&& visit) {
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        // The closing parenthesis that brings the depth back to 0 needs its own test, while an
        // opening one has already raised the depth. After an unmatched ")" the depth is negative
        // and the text still counts as outside.
        if (depth <= 0 && c != u')')
            visit(i, c);
    }
}

double WholeInRange(double value, double low, double high) {
    // A NaN compares false with both bounds, so without this test it would pass the range check
    // and reach an undefined cast to int.
    if (!std::isfinite(value))
        ThrowMathFault(MathFault::Overflow);
    const double rounded = std::nearbyint(value);  // The default rounding mode takes halves to even.
    // The bounds apply to the rounded value: for 16 bits, 32767.4 passes as 32767, while 32767.5
    // rounds to 32768 and faults.
    if (rounded < low || rounded > high)
        ThrowMathFault(MathFault::Overflow);
    return rounded;
}

}  // namespace

QString NumberText(double value) {
    // Negative zero equals 0 and lands here too, so "-0" is never written.
    if (value == 0 || !std::isfinite(value))
        return u"0"_qs;
    // Small whole numbers come up all the time; their texts are made once and shared.
    constexpr int kMostShared = 1000;
    static const std::vector<QString> shared = [] {
        std::vector<QString> texts;
        for (int n = -kMostShared; n <= kMostShared; ++n)
            texts.push_back(QString::number(n));
        return texts;
    }();
    // The table starts at -1000, hence the offset: -1000 is at index 0, 0 at index 1000 and 1000
    // at index 2000.
    if (std::abs(value) <= kMostShared && value == std::floor(value))
        return shared[static_cast<size_t>(static_cast<int>(value) + kMostShared)];
    // Below 1e15 a whole double fits a qint64 exactly and is written with all its digits; from
    // there on the general format below takes over, giving 1E+15.
    if (std::abs(value) < 1e15 && value == std::floor(value))
        return QString::number(static_cast<qint64>(value));
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is written as "0.3".
    QString text = QString::number(value, 'g', 15);
    text.replace(u'e', u'E');
    return text;
}

bool IsNumberText(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Moves `i` past a run of digits and returns how many there were. isDigit also accepts digits
    // of other scripts, so the limit of 128 keeps to ASCII, which NumberFromText needs when it
    // narrows each character to a char.
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
        return i - start;
    };
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    qsizetype mantissa = digits();
    if (i < n && text[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, while "", "-" and "." do
    // not.
    if (mantissa == 0)
        return false;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            ++i;
        if (digits() == 0)
            return false;
    }
    // Anything left over, even a trailing blank, refuses the text.
    return i == n;
}

double NumberFromText(QStringView text) {
    // Whole numbers of up to 15 digits are exact as doubles, and read without a conversion.
    if (!text.isEmpty() && text.size() <= 16) {
        const bool negative = text[0] == u'-';
        qint64 whole = 0;
        qsizetype i = negative ? 1 : 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            whole = whole * 10 + (text[i].unicode() - u'0');
        // Sixteen characters are allowed only for a sign with 15 digits; 16 bare digits go the
        // long way. A lone "-" has no digit and falls through to the refusal below, and a leading
        // "+" also leaves this path.
        if (i == text.size() && i > (negative ? 1 : 0) && i - (negative ? 1 : 0) <= 15)
            return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    }
    if (!IsNumberText(text))
        ThrowMathFault(MathFault::TypeMismatch);
    // The text is plain ASCII now; from_chars never reads the locale. A number of any length is read the same way,
    // so that one too large for a double is an overflow, never an infinity.
    std::array<char, 64> shortDigits;
    std::string longDigits;
    char* digits = shortDigits.data();
    if (text.size() > std::ssize(shortDigits)) {
        longDigits.resize(static_cast<std::size_t>(text.size()));
        digits = longDigits.data();
    }
    qsizetype length = 0;
    for (const QChar c : text) {
        // from_chars accepts no leading plus. Only the first character is skipped, since `length`
        // is still 0 there, so "+1E+5" is read as "1E+5".
        if (length == 0 && c == u'+')
            continue;
        digits[length++] = static_cast<char>(c.unicode());
    }
    double value = 0;
    const std::from_chars_result read = std::from_chars(digits, digits + length, value);
    // from_chars leaves `value` untouched when the number is out of range, so without the check of
    // the error code 1E400 would come back as 0.
    if (read.ec == std::errc::result_out_of_range || !std::isfinite(value))
        ThrowMathFault(MathFault::Overflow);
    return value;
}

int ToInt16(double value) {
    return static_cast<int>(WholeInRange(value, -32768, 32767));
}

int ToInt32(double value) {
    return static_cast<int>(WholeInRange(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Floor(double value) {
    return std::floor(value);
}

QString FormatFixedDecimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Scaling up, rounding and scaling down does the work: 0.125 at 2 places is 12.5, then 12,
    // then 0.12. The scaled value must fit 32 bits, or ToInt32 raises the overflow fault.
    QString text = NumberText(ToInt32(value * scale) / scale);
    qsizetype point = text.indexOf(u'.');
    if (point < 0) {
        text += u'.';
        point = text.size() - 1;
    }
    // NumberText drops trailing zeros, so they are put back here: 1.5 at 3 places becomes "1.500".
    while (text.size() - point - 1 < decimals)
        text += u'0';
    return text;
}

double RoundToMultiple(double value, double step) {
    if (step == 0)
        ThrowMathFault(MathFault::DivisionByZero);
    // Halves go up, not to even: with a step of 5, 7.5 gives 10 and -7.5 gives -5.
    return step * std::floor(value / step + 0.5);
}

bool IsWhitespaceChar(QChar c) {
    return c == u'\r' || c == u'\n' || c == u'\t' || c == u'\v' || c == u' ';
}

namespace {

int OperatorCodeOfChar(QChar c) {
    switch (c.unicode()) {
        case u'+': return kPlus;
        case u'-':
        case u'\u2013': return kMinus;
        case u'*':
        case u'\u00d7': return kTimes;
        case u'/':
        case u'\u00f7': return kDivide;
        case u'^': return kPower;
        case u'%': return kRemainder;
        default: return 0;
    }
}

}  // namespace

int OperatorCode(QStringView text) {
    return text.size() == 1 ? OperatorCodeOfChar(text[0]) : 0;
}

QString OperatorText(int code) {
    switch (code) {
        case kPlus: return u"+"_qs;
        case kMinus: return u"-"_qs;
        case kTimes: return u"*"_qs;
        case kDivide: return u"/"_qs;
        case kPower: return u"^"_qs;
        case kRemainder: return u"%"_qs;
        default: return u"unknown"_qs;
    }
}

QString RemoveSpaces(const QString& text) {
    if (std::ranges::none_of(text, IsWhitespaceChar))
        return text;
    QString result;
    result.reserve(text.size());
    int brackets = 0;
    for (const QChar c : text) {
        if (c == u'[')
            ++brackets;
        else if (c == u']')
            --brackets;
        // Blanks go only outside brackets, so "[my name] + 1" becomes "[my name]+1". An unmatched
        // "]" makes the count negative, which still counts as outside.
        if (brackets <= 0 && IsWhitespaceChar(c))
            continue;
        result += c;
    }
    return result;
}

void CheckParentheses(QStringView text) {
    int depth = 0;
    for (const QChar c : text) {
        // Leaving at the first unmatched ")" keeps the depth at -1, so ")(" is refused although
        // its counts agree.
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            break;
    }
    if (depth != 0)
        throw ExpressionError(kEvaluatorError, {}, u"Parentheses incorrectly formatted"_qs);
}

bool IsEnclosedInParens(QStringView text) {
    bool enclosed = true;
    // Only blanks may stand outside the parentheses, so the plus in "(1)+(2)" makes the answer
    // false.
    ForEachOutsideParens(text, [&](qsizetype, QChar c) { enclosed = enclosed && c == u' '; });
    return enclosed;
}

int FindOperatorOutsideParens(QStringView text, QStringView op) {
    // For an operator of several characters, the groups are overwritten with blanks of the same
    // length, so that positions in the copy are also positions in `text`.
    if (op.size() != 1) {
        QString outside = text.toString();
        int depth = 0;
        for (QChar& c : outside) {
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
            if (depth > 0 || c == u')')
                c = u' ';
        }
        return static_cast<int>(outside.lastIndexOf(op) + 1);
    }
    int last = 0;
    // Each match overwrites the one before, which leaves the rightmost: "+" in "1+(2+3)+4" is
    // found at 8.
    ForEachOutsideParens(text, [&](qsizetype i, QChar c) {
        if (c == op[0])
            last = static_cast<int>(i) + 1;
    });
    return last;
}

bool IsVariableRef(QStringView text) {
    // Looking for the first "]" is what refuses "[a]+[b]", which also starts and ends with
    // brackets.
    return text.startsWith(u'[') && !text.isEmpty() && text.indexOf(u']') == text.size() - 1;
}

QString MarkUnaryMinus(QString text) {
    if (text.startsWith(u'-'))
        text[0] = u'~';
    // Stays set across white space, so that "2 * - 3" becomes "2 * ~ 3". The operator itself is
    // left alone: "2--3" becomes "2-~3".
    bool afterOperator = false;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!afterOperator) {
            afterOperator = OperatorCodeOfChar(c) != 0;
            continue;
        }
        if (c == u'-')
            text[i] = u'~';
        if (!IsWhitespaceChar(c))
            afterOperator = false;
    }
    // Keeps an exponent from being split as a subtraction: "1E-05" becomes "1E~05". Only the
    // capital "E", as NumberText writes it, is looked for.
    for (qsizetype at = text.indexOf(u"E-"_qs); at >= 0; at = text.indexOf(u"E-"_qs, at + 2))
        text[at + 1] = u'~';
    return text;
}

namespace {

/// Loosest last; within a level the rightmost operator splits, so that everything groups from the left.
constexpr int kLevels[2][4] = {{kPower, kTimes, kDivide, kRemainder}, {kPlus, kMinus, -1, -1}};

}  // namespace

int OperatorLevel(int code) {
    return code == kPlus || code == kMinus ? 1 : 0;
}

std::vector<std::pair<int, int>> OperatorChainOfLevel(QStringView text, int level) {
    std::vector<std::pair<int, int>> chain;
    ForEachOutsideParens(text, [&](qsizetype i, QChar c) {
        // Only the operators as an expression writes them, not the dash and signs that OperatorCode also takes.
        const int code = c.unicode() < 128 ? OperatorCodeOfChar(c) : 0;
        if (code != 0 && std::ranges::find(kLevels[level], code) != std::end(kLevels[level]))
            chain.emplace_back(static_cast<int>(i) + 1, code);
    });
    // The part left of an operator is taken whole when it is a reference or a number. A number holds at most a sign
    // and its exponent's, so only the first three operators can end one; a reference ends at the text's first "]".
    const qsizetype firstClose = text.indexOf(u']');
    size_t start = 0;
    // Walks from the right and stops at the first left part that is whole, dropping the operators
    // inside it. In "[a-b]+1" the part left of "+" is a reference, so the "-" goes; in "1E+5+2"
    // the exponent's "+" goes. In "1-2+3" both operators stay, since "1-2" is neither.
    for (size_t i = chain.size(); i-- > 0;) {
        const QStringView left = text.first(chain[i].first - 1);
        const bool reference = left.startsWith(u'[') && firstClose == left.size() - 1;
        bool number = false;
        // The limit also bounds the copying to three left parts, however long the chain is.
        if (!reference && i < 3) {
            QString asNumber = left.toString();
            asNumber.replace(u'~', u'-');
            number = IsNumberText(asNumber);
        }
        if (reference || number) {
            start = i;
            break;
        }
    }
    chain.erase(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(start));
    return chain;
}

double ApplyOperator(double a, double b, int code) {
    double result = 0;
    switch (code) {
        case kPlus: result = a + b; break;
        case kMinus: result = a - b; break;
        case kTimes: result = a * b; break;
        case kDivide:
            if (b == 0)
                ThrowMathFault(MathFault::DivisionByZero);
            result = a / b;
            break;
        case kPower:
            // std::pow would give an infinity here, which would be reported below as an overflow
            // instead.
            if (a == 0 && b < 0)
                ThrowMathFault(MathFault::DivisionByZero);
            result = std::pow(a, b);
            break;
        case kRemainder: {
            // Both operands are rounded first, so 7.5 % 2 is 8 % 2, which is 0, and a divisor of
            // 0.4 counts as zero.
            const int divisor = ToInt32(b);
            if (divisor == 0)
                ThrowMathFault(MathFault::DivisionByZero);
            // The wider type matters for the smallest int with a divisor of -1, which overflows in
            // int. The result takes the sign of the left operand: -7 % 3 is -1.
            result = static_cast<double>(static_cast<qint64>(ToInt32(a)) % divisor);
            break;
        }
        default: return 0;
    }
    // Reached, for example, by a negative base with a fractional exponent, such as -8 ^ 0.5.
    if (std::isnan(result))
        ThrowMathFault(MathFault::InvalidArgument);
    if (std::isinf(result))
        ThrowMathFault(MathFault::Overflow);
    return result;
}
