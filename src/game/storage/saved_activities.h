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

enum class ActivityNameCheck { Accepted, Empty, Reserved, Taken };
/// Whether a name may be given to a new saved activity: not empty, not one that begins with "%", as the rows that the
/// program keeps for itself (a session's activity) are named and left out of the lists, and no row of any user has it
/// (letter case counts).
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

/// A saved activity that the teacher may open but that cannot be read, and why, in the teacher's words.
struct UnreadableActivity {
    ActivityTemplateId Id;
    QString Name;
    QString Reason;
};
struct ListedActivity {
    ActivityTemplateRow Row;
    GameState Game;
};
struct SavedActivityListing {
    std::vector<ListedActivity> Readable;
    std::vector<UnreadableActivity> Unreadable;
};
/// The saved activities that `user` may open, by name: the teacher's own and other teachers' shared ones, sessions'
/// own and empty rows left out. Each row is read on its own, so that one whose memo or activity text is damaged is
/// named among the unreadable and costs none of the others. Throws DatabaseError when the table cannot be walked.
[[nodiscard]] SavedActivityListing ReadSavedActivities(const CourseDatabase& course, UserId user);
/// The rows of the readable ones.
[[nodiscard]] std::vector<ActivityTemplateRow> ListSavedActivities(const CourseDatabase& course, UserId user);
/// The teacher's words for activities that could not be read, naming each and why; empty for none.
[[nodiscard]] QString DescribeUnreadable(const std::vector<UnreadableActivity>& unreadable);

/// The saved activity as it may be played in this course. Nothing, with the teacher's words why, when its row is gone
/// or cannot be read, or when it names questions that the course no longer holds.
struct OpenedSavedActivity {
    std::optional<GameState> Game;
    QString Problem;
};
[[nodiscard]] OpenedSavedActivity OpenSavedActivity(const CourseDatabase& course, ActivityTemplateId id);

struct QuestionMix {
    bool UserMade = false;
    bool Others = false;
};
/// Whether the activity holds teachers' own questions, and others.
[[nodiscard]] QuestionMix CheckUserMadeQuestions(const GameState& game);
