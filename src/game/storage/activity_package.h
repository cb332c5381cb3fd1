#pragma once

#include <QString>

#include "database/course_database.h"
#include "game/model/game_state.h"
#include "questions/media/course_pictures.h"

// A portable activity (`.qvlp`): a zip of a small question database (`descript`, `quests`, `questype`,
// `standard`, `stanques`), an image archive (`imarc.eia`, encrypted with the archive password) of the pictures and
// media its questions show, and the activity file named after the package. Hennsvik's
// game import takes it in, renumbering the questions and the activity's ids.

/// Copies one question from `source` to `target` with its type, description and classifications, and the nodes they
/// are filed under; a node's parents go along while they are teachers' own (all of them in a custom course). A row
/// the target holds already is overwritten, so copying twice changes nothing. Nothing is copied for a question the
/// source lacks; a description the source lacks leaves a blank one under its id. Throws DatabaseError.
void CopyQuestionToDatabase(const CourseDatabase& source, const CourseDatabase& target, QuestionId question,
                            bool customCourse = false);

struct PackageOptions {
    QString WorkFolder;        ///< A private folder, emptied before and after.
    bool OnlyUserMade = true;  ///< Outside the office edition only teachers' own questions travel.
    bool CustomCourse = false;
    /// Where the course's pictures are, and the archive password. By default the course folder's own, loose or in an
    /// archive without a password, packed without one.
    CoursePictures Pictures{};
};

/// Builds the package at `packagePath`; its activity carries the game's package guid, or a new one for an activity
/// made here. On failure returns the teacher's words naming the file, and leaves any
/// earlier file at that path as it was; empty on success.
[[nodiscard]] QString BuildActivityPackage(const CourseDatabase& course, const GameState& game,
                                           const QString& packagePath, const PackageOptions& options);

/// A package unpacked for Hennsvik's game import, which renumbers the activity file in place.
struct UnpackedPackage {
    QString Folder;
    QString ActivityFile;  ///< The `.qvla` inside.
    QString Guid;          ///< The package's own, to tell whether it was taken in before.
    QString Failure;       ///< The teacher's words when the file is no package; the rest is then empty.
};
[[nodiscard]] UnpackedPackage UnpackActivityPackage(const QString& packagePath, const QString& workFolder);
