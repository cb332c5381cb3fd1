#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "database/ids.h"
#include "game/library/ui/library_page.h"
#include "game/model/game_state.h"

class GameWorkspace;
struct CourseRecord;
class QWidget;
class WindowStack;

/// Whether every question of the game names the course as its own (area and course, as "00105"), or names none.
[[nodiscard]] bool ComesFromCourse(const GameState& game, const CourseRecord& course);

/// An activity opened to be played, and the saved activity of the course it is, when it is one.
struct OpenedActivity {
    GameState Game;
    std::optional<ActivityTemplateId> Saved;
};

/// Runs the import of a package's questions, given the unpacked folder and whether the package comes from the open
/// course; true once they are in the database. The program's is the import window over Hennsvik.
using PackageQuestionImport = std::function<bool(const QString& folder, bool sameCourse)>;

/// Opens a portable activity, which is then always one of the course's saved activities. A package taken in before
/// opens as the activity it became. Otherwise its questions are
/// imported first, and the activity, renumbered by the import, is saved as a new activity named after the file and
/// kept with the package's guid. Nothing, after saying why, when the file is no package, its activity cannot be read
/// (then nothing is imported) or the import fails. When only the save fails, the renumbered activity is kept in the
/// temporary folder, and the next try with the same file saves it without importing the questions again. The course
/// chooser stands on `windows`, where the teacher's remote works it, arranged by `arrangeChooser`.
[[nodiscard]] std::optional<OpenedActivity> OpenActivityPackage(QWidget* parent, GameWorkspace& workspace,
                                                                const QString& path,
                                                                const PackageQuestionImport& import,
                                                                WindowStack& windows,
                                                                const LibraryArrangement& arrangeChooser = {});

/// An activity named to the program, as on its command line: a portable one is opened as OpenActivityPackage opens
/// it, as Import from File does, any other read from its file with its own course made the open one. Nothing, after
/// saying why, when it cannot be opened. The course chooser stands on `windows`, as for OpenActivityPackage.
[[nodiscard]] std::optional<OpenedActivity> OpenNamedActivity(QWidget* parent, GameWorkspace& workspace,
                                                              const QString& path, const PackageQuestionImport& import,
                                                              WindowStack& windows,
                                                              const LibraryArrangement& arrangeChooser = {});
