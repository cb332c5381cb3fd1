/*
 * Looks up the service's course numbers in a fixed table, with the area id as the row and the
 * course id as the column.
 */
#include "backup/export/service_numbers.h"

#include <array>

namespace {

using AreaNumbers = std::array<const char16_t*, 20>;

// Position is meaning here: moving an entry gives its numbers to another course, so gaps are
// filled with empty strings. Area 0, course 11 yields "138&230&242".
constexpr std::array<AreaNumbers, 5> kNumbers{{
    {u"70",  u"95",          u"96",  u"69",          u"97",          u"98",  u"", u"101", u"102", u"103",
     u"125", u"138&230&242", u"134", u"144&231&241", u"128&152&235", u"153", u"", u"",    u"",    u""},
    {u"104",        u"105", u"106", u"155",         u"111", u"",    u"110", u"111", u"112&219&236", u"113",
     u"71&224&235", u"149", u"148", u"155&223&234", u"",    u"223", u"71",  u"224", u"112",         u"219"},
    {u"114", u"115", u"126", u"116", u"132", u"131", u"117", u"143", u"146", u"147",
     u"157", u"145", u"",    u"",    u"",    u"",    u"",    u"",    u"",    u""},
    {u"119", u"123", u"120", u"121", u"118", u"122", u"156", u"", u"", u"",
     u"",    u"",    u"",    u"",    u"",    u"",    u"",    u"", u"", u""},
    {u"124",
     u"136&221&239",
     u"140&220&238",
     u"135&150&237",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u"",
     u""},
}};

}  // namespace

QString GetServiceCourseNumbers(int areaId, int courseId) {
    // Tested before the area, so course 25 gives "0" even in an unknown area, while course 3 in
    // area 9 gives an empty text.
    if (courseId < 0 || courseId > 19)
        return u"0"_qs;
    if (areaId < 0 || areaId >= int(kNumbers.size()))
        return {};
    return QString::fromUtf16(kNumbers[size_t(areaId)][size_t(courseId)]);
}
