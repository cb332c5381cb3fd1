#pragma once

#include <vector>

#include "database/ids.h"

class CourseDatabase;

// Grouping and filing many questions at once. Each change is all or nothing; failures throw DatabaseError.

/// Neighbouring groups alternate between the two group shades.
enum class GroupingShade { None, DarkGroup, LightGroup, Archived };

struct GroupingLine {
    QuestionId Question{};
    DescriptionId Group{};
    GroupingShade Shade = GroupingShade::None;

    bool operator==(const GroupingLine&) const = default;
};

/// The whole bank in stored order, but with each group drawn together behind its first question. When that one is
/// archived, the whole group is shaded so.
[[nodiscard]] std::vector<GroupingLine> ListByGroups(const CourseDatabase& course);

/// Gives the questions this description. Their former descriptions stay in the table.
void GroupQuestions(const CourseDatabase& course, const std::vector<QuestionId>& questions, DescriptionId group);
/// Files the questions under the archive node and nowhere else.
void ArchiveQuestions(const CourseDatabase& course, const std::vector<QuestionId>& questions);
