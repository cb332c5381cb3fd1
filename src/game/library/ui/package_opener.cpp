#include "game/library/ui/package_opener.h"

#include <QDir>
#include <QFileInfo>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "database/open_course.h"
#include "game/flow/game_workspace.h"
#include "game/library/ui/library_page.h"
#include "game/storage/activity_file.h"
#include "game/storage/activity_package.h"
#include "game/storage/saved_activities.h"
#include "platform/system/failure.h"

bool ComesFromCourse(const GameState& game, const CourseRecord& course) {
    const int own = course.AreaId * 100 + course.CourseId;
    const auto fromHere = [own](const PlayQuestion& question) {
        return question.Course == 0 || question.Course == own;
    };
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
    return true;
}

std::optional<GameState> OpenActivityPackage(QWidget* parent, GameWorkspace& workspace, const QString& path,
                                             const PackageQuestionImport& import) {
    const OpenCourse* course = workspace.Course();
    if (!course || !workspace.User()) {
        MessageBox(parent, u"Open a course and log in before opening a portable activity."_qs, Icon::Exclamation);
        return std::nullopt;
    }
    const QString work = QDir(workspace.Home.WorkFolder()).filePath(u"qyltemp"_qs);
    const UnpackedPackage package = UnpackActivityPackage(path, work);
    if (!package.Failure.isEmpty()) {
        MessageBox(parent, package.Failure, Icon::Critical);
        return std::nullopt;
    }
    try {
        if (const std::optional<ActivityTemplateId> known = FindPackageActivity(*course, package.Guid)) {
            QDir(package.Folder).removeRecursively();
            return LoadSavedActivity(*course, *known);
        }
        const LoadedActivity before = LoadActivityFile(package.ActivityFile, workspace.Home.Cipher());
        const bool sameCourse = before.Game && ComesFromCourse(*before.Game, course->Record());
        if (!import || !import(package.Folder, sameCourse)) {
            QDir(package.Folder).removeRecursively();
            return std::nullopt;
        }
        LoadedActivity loaded = LoadActivityFile(package.ActivityFile, workspace.Home.Cipher());
        QDir(package.Folder).removeRecursively();
        if (!loaded.Game) {
            MessageBox(parent, DescribeFailure(loaded, path), Icon::Critical);
            return std::nullopt;
        }
        // A name already taken gets a number, so that the activity is kept rather than refused.
        const QString base = QFileInfo(path).completeBaseName();
        QString name = base;
        for (int n = 2; CheckActivityName(*course, name) == ActivityNameCheck::Taken; ++n)
            name = u"%1 (%2)"_qs.arg(base).arg(n);
        (void)SaveActivityToDatabase(*course, *loaded.Game, workspace.User()->Id,
                                     {.Name = name, .Comment = {}, .Shared = false, .PackageGuid = package.Guid});
        return loaded.Game;
    } catch (const DatabaseError& error) {
        MessageBox(parent, MessageOf(error), Icon::Critical);
        return std::nullopt;
    }
}

std::optional<GameState> OpenNamedActivity(QWidget* parent, GameWorkspace& workspace, const QString& path,
                                           const PackageQuestionImport& import) {
    if (path.endsWith(QString::fromUtf16(kPackageExtension), Qt::CaseInsensitive))
        return OpenActivityPackage(parent, workspace, path, import);
    LoadedActivity loaded = LoadActivityFile(path, workspace.Home.Cipher());
    if (!loaded.Game) {
        MessageBox(parent, DescribeFailure(loaded, path), Icon::Exclamation);
        return std::nullopt;
    }
    // The game plays its questions from its own course: the teacher picks that one when another is open.
    if (!OpenCourseOfActivity(workspace, *loaded.Game, nullptr, parent))
        return std::nullopt;
    if (const QString missing =
            workspace.Course() ? MissingFromCourse(*loaded.Game, workspace.Course()->Bank()) : QString();
        !missing.isEmpty()) {
        MessageBox(parent, DescribeFailure(FileFailure::DoesNotFit, path, missing), Icon::Exclamation);
        return std::nullopt;
    }
    return std::move(loaded.Game);
}
