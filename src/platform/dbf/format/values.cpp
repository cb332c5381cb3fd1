/*
 * Turns the text of fields and keys into numbers, dates and truth values, and back. Reading
 * numbers is lenient: blanks and a plus sign are skipped, and text without a number gives 0.
 * Writing is strict: what does not fit its width or the calendar gives nothing. FormatReal passes
 * most whole-number output to FormatInteger, and both end in AlignRight.
 */
#include "platform/dbf/format/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars takes a minus sign but neither blanks nor a plus, so both go first.
std::string_view NumberText(std::string_view text) {
    text = Trim(text);
    return text.starts_with('+') ? text.substr(1) : text;
}

std::optional<std::string> AlignRight(std::string text, int width) {
    // Checked before the subtraction below, which is unsigned and would wrap for a text longer
    // than the width.
    if (std::ssize(text) > width)
        return std::nullopt;
    text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

std::int64_t LeadingInteger(std::string_view text) {
    // Ids and counts, read by the hundred thousand in a transfer, are a few digits after blanks: those are added up
    // here, and only a number too long to add up safely goes the general way.
    constexpr std::size_t kSafeDigits = 18;
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at < text.size() && text[at] == '+')
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    std::size_t digit = at + (negative ? 1 : 0);
    // Eighteen nines still fit in 64 bits, so the loop needs no overflow check.
    const std::size_t end = std::min(text.size(), digit + kSafeDigits);
    std::int64_t value = 0;
    for (; digit < end && IsDigit(text[digit]); ++digit)
        value = value * 10 + (text[digit] - '0');
    if (digit < text.size() && IsDigit(text[digit])) {
        text = NumberText(text);
        // A number out of range leaves this 0 untouched.
        value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    return negative ? -value : value;
}

double LeadingReal(std::string_view text) {
    text = NumberText(text);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan"; both become 0 here.
    return std::isfinite(value) ? value : 0;
}

std::optional<std::string> FormatInteger(std::int64_t value, int width, int decimals) {
    std::string text = std::to_string(value);
    if (decimals > 0)
        text.append(".").append(decimals, '0');
    return AlignRight(std::move(text), width);
}

std::optional<std::string> FormatReal(double value, int width, int decimals) {
    // The bound keeps llround within 64 bits; NaN fails the comparison and is refused further
    // down.
    if (decimals == 0 && std::abs(value) < 1e18)
        return FormatInteger(std::llround(value), width, 0);
    const double scale = std::pow(10.0, decimals);
    // to_chars rounds an exact tie to even: 0.125 with two decimals would give 0.12. Here 12.5 is
    // rounded to 13 first, giving 0.13.
    if (std::abs(value * scale) < 1e15)
        value = std::round(value * scale) / scale + 0.0;  // Adding zero turns -0 into 0.
    char text[256];
    const auto [end, failure] = std::to_chars(text, std::end(text), value, std::chars_format::fixed, decimals);
    if (failure != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return AlignRight(std::string(text, end), width);
}

std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) {
    if (text.size() != 8 || !std::ranges::all_of(text, IsDigit))
        return std::nullopt;
    // 20240229 splits into 2024, 2 and 29; 20230229 splits as well but fails ok().
    const int digits = static_cast<int>(LeadingInteger(text));
    const auto date = std::chrono::year(digits / 10000) / (digits / 100 % 100) / (digits % 100);
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::optional<std::string> FormatDate(std::chrono::year_month_day date) {
    const int year = static_cast<int>(date.year());
    if (!date.ok() || year < 0 || year > 9999)
        return std::nullopt;
    const std::string digits = std::to_string(year * 10000 + unsigned(date.month()) * 100 + unsigned(date.day()));
    // Years before 1000 give fewer digits: 5 January 987 is 9870105, stored as "09870105".
    return std::string(8 - digits.size(), '0') + digits;
}

bool IsTrue(std::string_view logical) {
    logical = Trim(logical);
    if (logical.starts_with('.'))
        logical.remove_prefix(1);
    return !logical.empty() && std::string_view("TtYy").find(logical.front()) != std::string_view::npos;
}

}  // namespace dbf
