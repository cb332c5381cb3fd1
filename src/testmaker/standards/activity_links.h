#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "database/ids.h"

class CourseDatabase;

/// A math activity as its file holds it: a set of problem templates under a name.
struct ActivityFile {
    QString Name;
    QString Xml;
    MathActivityId Id{};  ///< Its row in the course once stored; blank before.
};

/// The activity files of the folder and, after them, of each subfolder in turn: every file whose name ends in "xml" in
/// any case. Files without a name element are left out.
[[nodiscard]] std::vector<ActivityFile> FindActivities(const QString& folder);

/// Stores the activity in the course, or refreshes the stored one of that name, and files it under the node unless it
/// is there already. Gives the activity its stored id.
void LinkActivity(const CourseDatabase& course, ActivityFile& activity, StandardKey node);

/// Removes every stored activity of exactly that name, with all its filings. Answers how many went.
int DeclassifyActivity(const CourseDatabase& course, const QString& name);

/// The names of the activities filed under the node, in stored order.
[[nodiscard]] QStringList LinkedActivities(const CourseDatabase& course, StandardKey node);
