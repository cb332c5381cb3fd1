#pragma once

#include <QString>

#include <optional>

#include "database/course_database.h"

/// A saved activity's line in the list: its name, then, with a comment, five blanks and the comment in parentheses,
/// cut to twelve characters and "..." when longer.
[[nodiscard]] QString SavedActivityLine(const QString& name, const QString& comment);

// The edits of the saved-activities window. Each returns why it was refused, in the teacher's words, or nothing
// when done; another teacher's shared activity (share state 3) is read-only.

/// A name that is empty or begins with "%", which the lists would leave out, is refused.
[[nodiscard]] std::optional<QString> RenameSavedActivity(const CourseDatabase& course, ActivityTemplateId id,
                                                         UserId user, const QString& name);
[[nodiscard]] std::optional<QString> CommentSavedActivity(const CourseDatabase& course, ActivityTemplateId id,
                                                          UserId user, const QString& comment);
[[nodiscard]] std::optional<QString> DeleteSavedActivity(const CourseDatabase& course, ActivityTemplateId id,
                                                         UserId user);
