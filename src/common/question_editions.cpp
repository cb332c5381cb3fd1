#include "common/question_editions.h"

#include "common/wording.h"
#include "platform/system/numbers.h"

namespace {

constexpr int kLastContentYear = kFirstContentYear + kContentYears - 1;
constexpr int kNoLimit = 9999;
constexpr int kLongestGap = 9;
constexpr int kFewestForEdition = 11;
constexpr int kFewestForUpgrade = 30;
constexpr int kFirstUpgradeYear = 2005;

int LimitOf(const CourseRecord& course, int year) {
    return year < kFirstContentYear || year > kLastContentYear ? 0 : course.YearLimits[year - kFirstContentYear];
}

}  // namespace

int GetLatestCourseYear(const CourseRecord& course) {
    int latest = 0;
    for (int year = kFirstContentYear; year <= kLastContentYear; ++year) {
        const int limit = LimitOf(course, year);
        if (limit > 0 && limit < kNoLimit && (latest == 0 || year - latest <= kLongestGap))
            latest = year;
    }
    return latest;
}

int EditionOfYear(const CourseRecord& course, int year) {
    int edition = 0;
    int lastLimit = 0;
    for (int earlier = kFirstContentYear; earlier <= std::min(year, kLastContentYear); ++earlier) {
        if (LimitOf(course, earlier) - lastLimit >= kFewestForEdition) {
            lastLimit = LimitOf(course, earlier);
            ++edition;
        }
    }
    return edition;
}

std::optional<int> SupplementalUpgradeYear(const CourseRecord& course, int installedYear) {
    for (int year = std::max(installedYear + 1, kFirstContentYear); year <= kLastContentYear; ++year) {
        if (LimitOf(course, year) - LimitOf(course, installedYear) >= kFewestForUpgrade)
            return year >= kFirstUpgradeYear ? std::optional(year) : std::nullopt;
    }
    return std::nullopt;
}

int InstalledContentYear(const CourseRecord& course, const QString& contentYearSetting) {
    const int year = LeadingInteger(contentYearSetting);
    return year > 0 ? year : GetLatestCourseYear(course);
}

QString SupplementalUpdateName(const CourseRecord& course, int installedYear) {
    int newest = 0;
    for (int year = kLastContentYear; year >= kFirstContentYear && newest == 0; --year)
        if (LimitOf(course, year) > 0)
            newest = year;
    const std::optional<int> upgrade = SupplementalUpgradeYear(course, installedYear);
    if (installedYear >= newest || !upgrade)
        return {};
    return u"%1_%2"_qs.arg(course.AreaId * 1000 + course.CourseId).arg(*upgrade);
}

QString EditionText(const CourseRecord& course, int year) {
    const int edition = EditionOfYear(course, year);
    return u"%1%2 (%3)"_qs.arg(edition).arg(OrdinalSuffix(edition)).arg(year);
}
