#pragma once

#include <set>

#include "backup/transfer/transfer_job.h"

/// Which ids of a table an import renumbers, and where the new ones start.
struct IdRule {
    IdRange Renumbered;
    /// The first new id; in RemapMode::Offset, what is added to each.
    int FirstNew = 1;
    /// Whether the new ids were chosen in the settings, and so are meant to overwrite.
    bool MayOverwrite = false;
};

/// `taken` are the destination's ids. Throws a Failure when a setting that the mode needs is not a number.
IdRule IdRuleOf(const TransferJob& job, TableCode table, const std::set<int>& taken);

/// [Hennsvik] RangeStart or RangeEnd. Throws a Failure when it is not a number.
int RangeSetting(const Installation& installation, const QString& key);

/// Where new questions, descriptions and exams go.
IdRange NewIdRange(const TransferSettings& settings);

/// One above the highest id in the range, or else its first gap. The last id when the range is full.
int NextUnusedId(const std::set<int>& taken, IdRange range);

/// The id of RemapMode::ByCourse, which is the same in no two courses.
int ByCourseId(int id, const CourseRecord& course);

/// A course that has no published bank: all its questions are the teachers' own.
bool IsCustomCourse(const Installation& installation, const CourseRecord& course);
