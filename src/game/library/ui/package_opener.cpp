/*
 * Turns a path into a game ready to play, either from a portable package or from a plain activity
 * file. OpenNamedActivity picks the route by the file's extension. The package route unpacks into
 * a work folder, looks for an activity already saved under the package's guid, and otherwise
 * imports the questions, reloads the activity and saves it. A copy kept under a key between import
 * and save lets a later try skip the import. Expected failures show a message and give nothing; a
 * Failure thrown while a package is taken in is caught and shown the same way.
 */
#include "game/library/ui/package_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "database/open_course.h"
#include "game/flow/game_workspace.h"
#include "game/library/ui/library_page.h"
#include "game/storage/activity_file.h"
#include "game/storage/activity_package.h"
#include "game/storage/imported_packages.h"
#include "game/storage/saved_activities.h"
#include "platform/system/failure.h"

bool ComesFromCourse(const GameState& game, const CourseRecord& course) {
    // Area 1 with course 5 gives 105. The course part has to stay below 100, or two courses could
    // share a number.
    const int own = course.AreaId * 100 + course.CourseId;
    const auto fromHere = [own](const PlayQuestion& question) {
        return question.Course == 0 || question.Course == own;
    };
    // Every version counts, not just the first: one question from elsewhere settles it.
    if (const Sequence* sequence = game.AsSequence()) {
        for (const QuestionGroup& version : sequence->Versions) {
            if (!std::ranges::all_of(version.Entries, fromHere))
                return false;
        }
    }
    if (const Board* board = game.AsBoard()) {
        for (const Category& column : board->Columns) {
            for (const BoardSlot& slot : column.Slots) {
                if (!fromHere(slot.Question))
                    return false;
            }
        }
    }
    // A game without questions, or one that is neither sequence nor board, ends here and counts as
    // the course's own.
    return true;
}

std::optional<OpenedActivity> OpenActivityPackage(QWidget* parent, GameWorkspace& workspace, const QString& path,
                                                  const PackageQuestionImport& import, WindowStack& windows,
                                                  const LibraryArrangement& arrangeChooser) {
    // The save further down dereferences the user for its id, so this has to come first.
    if (!workspace.User()) {
        MessageBox(parent, u"Open a course and log in before opening a portable activity."_qs, Icon::Exclamation);
        return std::nullopt;
    }
    // Given on the command line, a package comes before any course was chosen: the teacher picks the one to take
    // it into, as for an activity file of another course.
    if (!workspace.Course() && !ChooseCourseModally(workspace, windows, parent, arrangeChooser))
        return std::nullopt;
    // Read only after the chooser, which may just have opened the course.
    const OpenCourse* course = workspace.Course();
    const QString work = QDir(workspace.Home.WorkFolder()).filePath(u"qyltemp"_qs);
    const UnpackedPackage package = UnpackActivityPackage(path, work);
    if (!package.Failure.isEmpty()) {
        MessageBox(parent, package.Failure, Icon::Critical);
        return std::nullopt;
    }
    // From here on each way out, exceptions included, removes the unpacked folder.
    const auto dropFolder = qScopeGuard([&package] { QDir(package.Folder).removeRecursively(); });
    try {
        if (const std::optional<ActivityTemplateId> known = FindPackageActivity(*course, package.Guid)) {
            std::optional<GameState> game = LoadSavedActivity(*course, *known);
            if (!game)
                return std::nullopt;
            return OpenedActivity{.Game = std::move(*game), .Saved = known};
        }
        const ImportedPackages kept(workspace.Home.TempFile(u"imported"_qs));
        // Taken before the import runs; the same key then serves to find, keep and forget the
        // copy.
        const QString key = ImportedPackages::KeyOf(course->Record().Folder, package.ActivityFile);
        QString activityFile = kept.Find(key);
        if (!activityFile.isEmpty()) {
            // An earlier try imported the questions and could not save the activity; a restore since may have taken
            // the questions away again, and then they are imported anew.
            const LoadedActivity earlier = LoadActivityFile(activityFile, workspace.Home.Cipher());
            // The order matters: the game is dereferenced only once it is known to have loaded. A
            // copy that fails either test is forgotten, and the cleared path sends control into
            // the import below.
            if (!earlier.Game || !MissingFromCourse(*earlier.Game, course->Bank()).isEmpty()) {
                kept.Forget(key);
                activityFile.clear();
            }
        }
        if (activityFile.isEmpty()) {
            // Read once before the import, so that an unreadable activity stops here with the
            // course untouched, and to tell the import whether the questions are the course's own.
            const LoadedActivity before = LoadActivityFile(package.ActivityFile, workspace.Home.Cipher());
            if (!before.Game) {
                MessageBox(parent, DescribeFailure(before, path), Icon::Critical);
                return std::nullopt;
            }
            // An empty function counts as a failed import.
            if (!import || !import(package.Folder, ComesFromCourse(*before.Game, course->Record())))
                return std::nullopt;
            activityFile = package.ActivityFile;
            try {
                // The questions are already in the course by now, so a copy that cannot be kept is
                // only logged and the save still goes ahead.
                kept.Keep(key, activityFile);
            } catch (const Failure& error) {
                WriteDebugLog(u"The imported activity of %1 could not be kept until it is saved: %2"_qs.arg(
                    path, MessageOf(error)));
            }
        }
        // Loaded anew, since the import renumbers the activity and the game read before it has the
        // old numbers.
        LoadedActivity loaded = LoadActivityFile(activityFile, workspace.Home.Cipher());
        if (!loaded.Game) {
            MessageBox(parent, DescribeFailure(loaded, path), Icon::Critical);
            return std::nullopt;
        }
        // A name already taken gets a number, so that the activity is kept rather than refused.
        const QString base = QFileInfo(path).completeBaseName();
        QString name = base;
        // With "Quiz" taken it tries "Quiz (2)", then "Quiz (3)". Any result other than Taken ends
        // the loop.
        for (int n = 2; CheckActivityName(*course, name) == ActivityNameCheck::Taken; ++n)
            name = u"%1 (%2)"_qs.arg(base).arg(n);
        ActivityTemplateId saved;
        try {
            // The guid stored here is what FindPackageActivity matches when the same package is
            // opened again.
            saved = SaveActivityToDatabase(*course, *loaded.Game, workspace.User()->Id,
                                           {.Name = name, .Comment = {}, .Shared = false, .PackageGuid = package.Guid});
        } catch (const Failure& error) {
            // The kept copy is not forgotten on this path, which is what the next try picks up.
            MessageBox(parent,
                       u"The questions of %1 are in the course now, but the activity could not be saved: %2\n\n"
                       u"Open the file again to save it; its questions will not be imported a second time."_qs.arg(
                           QFileInfo(path).fileName(), MessageOf(error)),
                       Icon::Critical);
            return std::nullopt;
        }
        // Only after the save has succeeded; any earlier, a failed save would mean a second
        // import.
        kept.Forget(key);
        return OpenedActivity{.Game = std::move(*loaded.Game), .Saved = saved};
    } catch (const Failure& error) {
        MessageBox(parent, MessageOf(error), Icon::Critical);
        return std::nullopt;
    }
}

std::optional<OpenedActivity> OpenNamedActivity(QWidget* parent, GameWorkspace& workspace, const QString& path,
                                                const PackageQuestionImport& import, WindowStack& windows,
                                                const LibraryArrangement& arrangeChooser) {
    if (path.endsWith(QString::fromUtf16(kPackageExtension), Qt::CaseInsensitive))
        return OpenActivityPackage(parent, workspace, path, import, windows, arrangeChooser);
    LoadedActivity loaded = LoadActivityFile(path, workspace.Home.Cipher());
    if (!loaded.Game) {
        MessageBox(parent, DescribeFailure(loaded, path), Icon::Exclamation);
        return std::nullopt;
    }
    // The game plays its questions from its own course: the teacher picks that one when another is open.
    if (!OpenCourseOfActivity(workspace, *loaded.Game, windows, parent, arrangeChooser))
        return std::nullopt;
    // Checked after the course is settled, against that course's bank. With no course open the
    // text is empty and the game passes unchecked.
    if (const QString missing =
            workspace.Course() ? MissingFromCourse(*loaded.Game, workspace.Course()->Bank()) : QString();
        !missing.isEmpty()) {
        MessageBox(parent, DescribeFailure(FileFailure::DoesNotFit, path, missing), Icon::Exclamation);
        return std::nullopt;
    }
    // Played straight from its file, so there is no saved activity to name.
    return OpenedActivity{.Game = std::move(*loaded.Game), .Saved = std::nullopt};
}
