#pragma once

#include "database/database_settings.h"

/// Whether the folder has questions and the four level tables (units, chapters, topics, subtopics) of an old edition.
bool HasOldClassification(const QString& folder);

/// Writes those levels into the folder's own tables as tree 1, and files each question under its subtopic. What is
/// there already is not written again. Throws.
void ConvertOldClassification(const QString& folder, const DatabaseSettings& settings);
