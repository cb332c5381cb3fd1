#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "questions/generated/problem_template.h"

class CourseDatabase;

/// The activities of the folder's files and, after them, of each subfolder's in turn: every file whose name ends in
/// "xml" in any case. A file that is no activity is named in `unreadable` and left out.
[[nodiscard]] std::vector<ProblemActivity> FindActivities(const QString& folder, QStringList* unreadable = nullptr);

/// Stores the activity in the course, or refreshes the stored one of that name, and files it under the node unless it
/// is there already. Gives the activity its stored id.
void LinkActivity(const CourseDatabase& course, ProblemActivity& activity, StandardKey node);

/// Removes every stored activity of exactly that name, with all its filings. Answers how many went.
int DeclassifyActivity(const CourseDatabase& course, const QString& name);

/// The names of the activities filed under the node, in stored order.
[[nodiscard]] QStringList LinkedActivities(const CourseDatabase& course, StandardKey node);
