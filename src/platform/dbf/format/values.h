#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers and dates as the text that fields and keys hold.

namespace dbf {

/// The number that the text starts with, after any blanks; otherwise 0.
std::int64_t LeadingInteger(std::string_view text);
double LeadingReal(std::string_view text);

/// Right-aligned in `width`; halves round away from zero. Nothing if it does not fit.
std::optional<std::string> FormatInteger(std::int64_t value, int width, int decimals);
std::optional<std::string> FormatReal(double value, int width, int decimals);

/// From and to CCYYMMDD. Nothing for anything but a date of the calendar.
std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);
std::optional<std::string> FormatDate(std::chrono::year_month_day date);

bool IsTrue(std::string_view logical);

}  // namespace dbf
