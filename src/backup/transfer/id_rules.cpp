/*
 * Decides, table by table, which range of ids applies to a transfer and which number goes with it.
 * That number comes either from the ids already taken or from the settings, depending on the
 * renumbering mode and on office mode. IdRuleOf is the way in and hands questions, passages and
 * exams to their own rules; the small searches below it serve all of them.
 */
#include "backup/transfer/id_rules.h"

#include <algorithm>

#include "common/course_settings.h"

namespace {

constexpr IdRange kEveryId{1, kHighestRecordId};
constexpr IdRange kSixDigits{1, 999999};
constexpr IdRange kFiveDigits{1, 99999};
constexpr IdRange kOfficeExamIds{1, 19999};
constexpr int kIdsPerCourse = 100000;
constexpr int kIdsPerArea = 1000000;

// One more than the highest taken id that is not beyond the range, held within the range. For 1 to
// 19999, taken ids 5, 120 and 300000 give 121, and an empty set gives 1. When the last id of the
// range is taken, the answer is that same id, so a caller that needs a free one must check.
int AboveHighest(const std::set<int>& taken, IdRange range) {
    const auto beyond = taken.upper_bound(range.Last);
    const int highest = beyond == taken.begin() ? 0 : *std::prev(beyond);
    return std::min(std::max(highest + 1, range.First), range.Last);
}

int RangeStart(const TransferJob& job) {
    return RangeSetting(job.Home, u"RangeStart"_qs);
}

IdRule QuestionRule(const TransferJob& job, TableCode table, const std::set<int>& taken) {
    switch (job.Settings.Remap) {
        case RemapMode::ToZorvane: return {kEveryId, AboveHighest(taken, kDefaultIdRange)};
        case RemapMode::ToRange:
            // The range settings are read only in the modes that use them, because RangeSetting
            // throws when one is not valid.
            return {kSixDigits, AboveHighest(taken, {RangeStart(job), RangeSetting(job.Home, u"RangeEnd"_qs)})};
        case RemapMode::Offset: return {kEveryId, RangeStart(job)};
        case RemapMode::FromId:
            // Questions take the set start as it is, even if that id is taken. Passages share the
            // mode but go above the highest id taken from there on.
            if (table == TableCode::Questions)
                return {kSixDigits, RangeStart(job), true};
            return {kSixDigits, AboveHighest(taken, {RangeStart(job), kSixDigits.Last})};
        default: break;
    }
    const bool hasBankAlready = job.SameCourse && !job.Settings.OfficeMode && !IsCustomCourse(job.Home, job.Course);
    return {{hasBankAlready ? kUserMadeIdRange.First : 1, kUserMadeIdRange.Last},
            NextUnusedId(taken, NewIdRange(job.Settings))};
}

IdRule ExamRule(const TransferJob& job, const std::set<int>& taken) {
    if (!job.Settings.OfficeMode)
        return {kSixDigits, NextUnusedId(taken, kUserMadeIdRange)};
    // An exam id set in the settings goes before every renumbering mode, but counts in office mode
    // only; 0 or less means that none is set.
    if (const int chosen = job.Home.IntSetting(u"Hennsvik"_qs, u"NewExamID"_qs, 0); chosen > 0)
        return {kSixDigits, chosen, true};
    return {kSixDigits,
            job.Settings.Remap == RemapMode::Offset ? RangeStart(job) : AboveHighest(taken, kOfficeExamIds)};
}

}  // namespace

IdRule IdRuleOf(const TransferJob& job, TableCode table, const std::set<int>& taken) {
    using enum TableCode;
    const IdRange examQuestionIds{kUserMadeIdRange.First, kHighestRecordId};
    switch (table) {
        case Questions:
        case Descriptions: return QuestionRule(job, table, taken);
        case Exams: return ExamRule(job, taken);
        case ExamQuestions:
            return {kEveryId, AboveHighest(taken, job.Settings.OfficeMode ? kOfficeExamIds : examQuestionIds)};
        case Classes: return {kFiveDigits, NextUnusedId(taken, kClassIdRange)};
        default:
            return {kFiveDigits,
                    job.Settings.Remap == RemapMode::Offset ? RangeStart(job) : NextUnusedId(taken, kDefaultIdRange)};
    }
}

int RangeSetting(const Installation& installation, const QString& key) {
    bool isNumber = false;
    const int value = installation.Setting(u"Hennsvik"_qs, key).toInt(&isNumber);
    // The flag has to be tested as well as the value: text such as "12a" reads as 0, which is
    // itself a valid setting.
    if (!isNumber || value < 0 || value > kHighestRecordId)
        throw Failure(
            u"This import mode needs a whole number from 0 to 9999999 as %1 in the [Hennsvik] section of "
            "TOVREL.INI.  Nothing was imported."_qs.arg(key));
    return value;
}

IdRange NewIdRange(const TransferSettings& settings) {
    return settings.OfficeMode ? kDefaultIdRange : kUserMadeIdRange;
}

// Looks for gaps only when the end of the range is taken. For 1 to 5 with 1, 2 and 5 taken, the
// first try gives 5, and the search from the start then finds 3. In a full range the answer is the
// last id, although it is taken.
int NextUnusedId(const std::set<int>& taken, IdRange range) {
    int id = AboveHighest(taken, range);
    if (taken.contains(id)) {
        id = range.First;
        while (id < range.Last && taken.contains(id))
            ++id;
    }
    return id;
}

// Builds the area and the course into the number: id 45 of area 2, course 3 becomes 3000000 +
// 400000 + 45 = 3400045. An id above 100000 comes back unchanged, so one that was built this way
// is not built again.
int ByCourseId(int id, const CourseRecord& course) {
    return id > kIdsPerCourse ? id : (course.AreaId + 1) * kIdsPerArea + (course.CourseId + 1) * kIdsPerCourse + id;
}

bool IsCustomCourse(const Installation& installation, const CourseRecord& course) {
    return CourseSettings(installation, course.Folder).Flag(u"CustomCourse"_qs, false);
}
