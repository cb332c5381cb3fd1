/*
 * Parses an index expression into typed terms, and builds from them the bytes by which an index
 * sorts rows. The parser is a recursive descent: Sum reads operands joined by plus signs, and
 * Operand goes back to Sum inside brackets. Text operands stay separate terms, written one after
 * another, while added numbers gather their columns in one term. AppendKey makes the key from a
 * row and KeyFromText from a searched value, through the same helpers, so that the two compare
 * byte by byte.
 */
#include "platform/dbf/index/key_expression.h"

#include <bit>

#include "platform/dbf/format/values.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr std::size_t kLongestExpression = 500;
constexpr std::size_t kStoredNameLength = 10;
constexpr int kDefaultNumberWidth = 10;
constexpr int kJulianDayOf1970 = 2440588;

/// A big-endian double, with bits flipped so that the bytes sort as the numbers do.
void AppendNumberKey(double value, std::string& to) {
    const auto bits = std::bit_cast<std::uint64_t>(value + 0.0);
    char key[8];
    // Positive numbers get the top bit set, and negative ones have every bit flipped, which also
    // reverses their order. So 1.0 (3FF0...) becomes BFF0..., -1.0 (BFF0...) becomes 400F... and
    // -2.0 (C000...) becomes 3FFF..., in rising order.
    StoreBig(key, 8, value < 0 ? ~bits : bits | 1ull << 63);
    to.append(key, 8);
}

void AppendIntegerKey(double value, std::string& to) {
    char key[4];
    // Adding 2^31 moves the signed range to start at zero: -1 becomes 7FFFFFFF and 0 becomes
    // 80000000. A sum can leave that range, and converting such a double would be undefined, hence
    // the clamp before the cast.
    StoreBig(key, 4, static_cast<std::uint64_t>(std::clamp(value + 0x80000000u, 0.0, double(0xFFFFFFFFu))));
    to.append(key, 4);
}

void AppendDateKey(std::string_view text, std::string& to) {
    const auto date = ParseDate(text);
    // The key is the Julian day as a number: 1 January 2000 is 10957 days after 1970 began, so
    // 2451545. A blank or invalid date gets 0 and sorts before all real ones.
    AppendNumberKey(date ? double(std::chrono::sys_days(*date).time_since_epoch().count() + kJulianDayOf1970) : 0, to);
}

char UpperWindows1252(char c) {
    const auto code = static_cast<unsigned char>(c);
    // Accented small letters stand 0x20 above their capitals, as E9 above C9. F7 is the division
    // sign, and the capital of FF is not at that distance.
    return code >= 0xE0 && code != 0xF7 && code != 0xFF ? static_cast<char>(code - 0x20) : UpperAscii(c);
}

}  // namespace

class ExpressionParser {
public:
    ExpressionParser(std::string_view text, const Layout& layout) : rest_(text), layout_(layout) {}

    std::optional<KeyExpression> Whole() {
        auto value = Sum();
        // Anything left over voids the whole expression: "A+B)" is refused, not read as "A+B".
        return Trim(rest_).empty() ? value : std::nullopt;
    }

private:
    using Type = KeyExpression::Type;

    static bool IsNumber(const KeyExpression& value) {
        return value.type_ == Type::Number || value.type_ == Type::Integer;
    }

    bool Take(char symbol) {
        rest_ = Trim(rest_);
        if (!rest_.starts_with(symbol))
            return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::string_view Word() {
        rest_ = Trim(rest_);
        // Dots and arrows do not end a word, so "ORDERS->ID" comes out whole for Field to split.
        // Before a bracket the word is empty.
        const std::string_view word = rest_.substr(0, rest_.find_first_of(" +,()"));
        rest_.remove_prefix(word.size());
        return word;
    }

    /// A comma and a small number, if they follow; -1 if what follows the comma is something else.
    int Argument(int absent) {
        if (!Take(','))
            return absent;
        const std::string_view digits = Word();
        const bool valid =
            !digits.empty() && digits.size() <= 3 && digits.find_first_not_of("0123456789") == digits.npos;
        return valid ? static_cast<int>(LeadingInteger(digits)) : -1;
    }

    std::optional<KeyExpression> Sum() {
        auto sum = Operand();
        while (sum && Take('+')) {
            const auto next = Operand();
            if (next && sum->type_ == Type::Text && next->type_ == Type::Text) {
                std::ranges::copy(next->terms_, std::back_inserter(sum->terms_));
            } else if (next && IsNumber(*sum) && IsNumber(*next)) {
                // Even two Integer operands make a Number, so their sum gets the eight-byte key. A
                // numeric value has just one term, hence the index 0.
                sum->type_ = Type::Number;
                std::ranges::copy(next->terms_[0].Columns, std::back_inserter(sum->terms_[0].Columns));
            } else {
                return std::nullopt;
            }
        }
        return sum;
    }

    std::optional<KeyExpression> Operand() {
        const std::string name = UpperAscii(Word());
        if (!Take('('))
            return Field(name);
        auto value = Sum();
        // The order matters: in STR(QTY,8,2) Sum stops at the first comma, ApplyFunction takes the
        // arguments, and only then is the closing bracket due.
        return value && ApplyFunction(name, *value) && Take(')') ? value : std::nullopt;
    }

    std::optional<KeyExpression> Field(std::string_view name) const {
        // "table.field" or "table->field". Whatever alias the table was open under, it can only mean this one.
        if (const std::size_t aliasEnd = name.find_last_of(".>"); aliasEnd != name.npos) {
            const bool arrow = name.substr(0, aliasEnd + 1).ends_with("->");
            // The alias ends one character earlier before an arrow: in "ORDERS->ID" the ">" is at
            // 7 and the alias is the first six characters. A ">" without its dash is refused.
            if ((!arrow && name[aliasEnd] != '.') || !IsValidName(name.substr(0, aliasEnd - arrow)))
                return std::nullopt;
            name.remove_prefix(aliasEnd + 1);
        }
        // Tables that belong to a database container are indexed by long names, and store only the start of them.
        const auto position = layout_.Find(IsValidName(name) ? name.substr(0, kStoredNameLength) : name);
        if (!position)
            return std::nullopt;
        const Column& column = layout_.At(*position);
        const KeyExpression::Term term = {{column}, column.Length, column.Decimals};
        switch (column.Type) {
            case FieldType::Character: return KeyExpression(Type::Text, term);
            case FieldType::Numeric:
            case FieldType::Float: return KeyExpression(Type::Number, term);
            // Eleven characters hold "-2147483648". The width serves Text; the key itself takes
            // four bytes.
            case FieldType::Integer: return KeyExpression(Type::Integer, {{column}, 11});
            case FieldType::Date: return KeyExpression(Type::Date, term);
            case FieldType::Logical: return KeyExpression(Type::Logical, term);
            default: return std::nullopt;
        }
    }

    bool ApplyFunction(std::string_view name, KeyExpression& value) {
        if (name == "STR" && IsNumber(value)) {
            KeyExpression::Term& term = value.terms_[0];
            // The arguments must be read in this order, as each call moves past its own.
            term.Width = Argument(kDefaultNumberWidth);
            term.Decimals = Argument(0);
            value.type_ = Type::Text;
            // Also refuses the -1 of a malformed argument, and a width of 0.
            return term.Decimals >= 0 && term.Width > term.Decimals;
        }
        // The column already holds CCYYMMDD, so a change of type is enough: the key is then those
        // characters rather than a day number.
        if (value.type_ == Type::Date && (name == "DTOS" || (name == "DTOC" && Argument(0) == 1))) {
            value.type_ = Type::Text;
            return true;
        }
        if (name == "UPPER" && value.type_ == Type::Text) {
            // Marks only the terms read so far: UPPER(A)+B leaves B as it is, UPPER(A+B) changes
            // both.
            for (KeyExpression::Term& term : value.terms_)
                term.Upper = true;
            return true;
        }
        return name.empty();  // Plain brackets.
    }

    std::string_view rest_;
    const Layout& layout_;
};

// The limit on length also bounds how deep nested brackets can recurse.
std::optional<KeyExpression> KeyExpression::Parse(std::string_view text, const Layout& layout) {
    return text.size() <= kLongestExpression ? ExpressionParser(text, layout).Whole() : std::nullopt;
}

double KeyExpression::Term::Sum(std::string_view row) const {
    double sum = 0;
    for (const Column& column : Columns)
        sum += column.RealIn(row);
    return sum;
}

// Has to add exactly Width characters, since KeyLength counts on it and the change to capitals
// reaches back that far from the end. A number too wide for its term therefore becomes a row of
// asterisks.
void KeyExpression::Term::AppendText(std::string_view row, std::string& to) const {
    if (!Columns[0].IsNumber())
        to += Columns[0].In(row);
    else if (const auto digits = FormatReal(Sum(row), Width, Decimals))
        to += *digits;
    else
        to.append(Width, '*');
    if (Upper)
        std::transform(to.end() - Width, to.end(), to.end() - Width, UpperWindows1252);
}

int KeyExpression::KeyLength() const {
    if (type_ == Type::Number || type_ == Type::Integer)
        return type_ == Type::Number ? 8 : 4;
    // Serves dates and logicals too: a date's eight characters match the eight bytes of its number
    // key, and a logical takes one.
    int length = 0;
    for (const Term& term : terms_)
        length += term.Width;
    return length;
}

// Appends without clearing `to`, so a caller that uses a buffer again empties it first.
void KeyExpression::AppendKey(std::string_view row, std::string& to) const {
    const Term& first = terms_[0];
    switch (type_) {
        case Type::Number: return AppendNumberKey(first.Sum(row), to);
        case Type::Integer: return AppendIntegerKey(first.Sum(row), to);
        case Type::Date: return AppendDateKey(first.Columns[0].In(row), to);
        case Type::Logical: return to.push_back(IsTrue(first.Columns[0].In(row)) ? 'T' : 'F');
        case Type::Text:
            for (const Term& term : terms_)
                term.AppendText(row, to);
    }
}

// Unlike AppendKey, gives readable text for numbers and dates too, not their sortable bytes.
std::string KeyExpression::Text(std::string_view row) const {
    std::string text;
    for (const Term& term : terms_)
        term.AppendText(row, text);
    return text;
}

// Empty text gives an empty key, not the key of zero. Text is cut to the key's length but neither
// padded nor put in capitals, so a short one stays a prefix.
std::string KeyExpression::KeyFromText(std::string_view text) const {
    std::string key;
    if (text.empty())
        return key;
    switch (type_) {
        case Type::Number: AppendNumberKey(LeadingReal(text), key); break;
        case Type::Integer: AppendIntegerKey(LeadingReal(text), key); break;
        // ParseDate wants exactly eight digits, so blanks around them would turn the date into 0.
        case Type::Date: AppendDateKey(Trim(text), key); break;
        case Type::Logical: key.push_back(IsTrue(text) ? 'T' : 'F'); break;
        case Type::Text: key = text.substr(0, KeyLength()); break;
    }
    return key;
}

}  // namespace dbf
