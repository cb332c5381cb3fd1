#pragma once

#include "database/database_settings.h"

/// Converts the classes of a gradebook's folder to its newer layout: the period in a field of its own, and the students
/// of each class in the link table `studentclass`. The new rows are added to the tables of `targetFolder`, and those
/// two tables then replace the gradebook's. Throws.
void ConvertClassMembership(const QString& gradebookFolder, const QString& targetFolder,
                            const DatabaseSettings& settings);
