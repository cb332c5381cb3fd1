#pragma once

#include <QString>

#include <optional>

#include "database/course_database.h"
#include "database/rows/classroom_rows.h"
#include "game/model/game_state.h"

// Activities kept in the course's `templates` table for quick access: the activity text as its `blob`, plain, with
// the attributes `shared` ("True" or "False") and `templateguid` (the package the activity came from). New rows take
// ids 1 to 18999. Session activities (named "%" and the session's key) are kept there too but never listed.

/// The folder offered for activity files: the course's `SAVEDIR` when it exists, else the program folder's `SAVES`,
/// created when missing, else the program folder itself.
[[nodiscard]] QString ActivitySaveFolder(const QString& courseFolder, const QString& programFolder);

enum class ActivityNameCheck { Accepted, Empty, Taken };
/// Whether a name may be given to a new saved activity: not empty, and no row of any user has it (letter case counts).
[[nodiscard]] ActivityNameCheck CheckActivityName(const CourseDatabase& course, const QString& name);
/// The teacher's words for a refusal; empty for an accepted name.
[[nodiscard]] QString DescribeNameCheck(ActivityNameCheck check);

/// A saved activity as the teacher names it.
struct SavedActivityDetails {
    QString Name;
    QString Comment;
    bool Shared = false;
    QString PackageGuid;  ///< The package it came from; empty for one made here.
};
/// Stores the activity as a new row owned by `owner`, with its attributes, all or nothing; returns its id. Throws
/// DatabaseError.
ActivityTemplateId SaveActivityToDatabase(const CourseDatabase& course, const GameState& game, UserId owner,
                                          const SavedActivityDetails& details);
/// Replaces the activity of an existing row; false when the row is gone.
bool OverwriteSavedActivity(const CourseDatabase& course, ActivityTemplateId id, const GameState& game);
/// The saved activity; nothing when the row is missing or holds no activity.
[[nodiscard]] std::optional<GameState> LoadSavedActivity(const CourseDatabase& course, ActivityTemplateId id);

/// 1 when the row's owner is not `user`, plus 2 when it is shared: 3 is another teacher's shared activity, which the
/// save dialog does not offer to overwrite.
[[nodiscard]] int ActivityShareState(const CourseDatabase& course, ActivityTemplateId id, UserId user);

/// The saved activity that came from the package with this guid; nothing for an empty guid or when none did.
[[nodiscard]] std::optional<ActivityTemplateId> FindPackageActivity(const CourseDatabase& course, const QString& guid);

/// The saved activities that `user` may open, by name: the teacher's own and other teachers' shared ones, sessions'
/// own left out.
[[nodiscard]] std::vector<ActivityTemplateRow> ListSavedActivities(const CourseDatabase& course, UserId user);

struct QuestionMix {
    bool UserMade = false;
    bool Others = false;
};
/// Whether the activity holds teachers' own questions, and others.
[[nodiscard]] QuestionMix CheckUserMadeQuestions(const GameState& game);
