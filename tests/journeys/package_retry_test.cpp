/*
 * Opens one activity package twice in the same course, with a file placed in the way of the first
 * save and deleted before the second opening. The import is handed over as a callback, which lets
 * the test put that file there between the import and the save. Counts of the questions containing
 * "red", taken before and after the openings, tell whether the import ran once.
 */
#include <gmock/gmock.h>

#include <QDir>

#include "backup/transfer/transfer_fixture.h"
#include "database/accounts.h"
#include "game/flow/ui/question_import_window.h"
#include "game/library/ui/package_opener.h"
#include "game/storage/activity_package.h"
#include "game/storage/saved_activities.h"
#include "platform/system/files.h"
#include "platform/widgets/window_stack.h"
#include "questions/media/course_pictures.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/project_folders.h"
#include "support/sample_games.h"

// A teacher opens a portable activity: the real Hennsvik imports its teacher-made questions, and the save of the
// activity fails. Opening the file again keeps the activity, and the course holds the questions once.

namespace {

TEST(PackageRetry, OpeningAgainAfterAFailedSaveKeepsTheActivityAndTheQuestionsOnce) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.SignOn(SignedOnAs(*Accounts(workspace.Home).Find(UserId(1))));
    workspace.OpenCourseOf(fixture.Installation().Course().Record());
    AddTeachersWork(*workspace.Course(), u"red"_qs);
    GameState poll = SampleGame(ActivityKind::Poll, 2, 3);
    // Puts question 20001 in the second entry, the same entry whose number the last check looks
    // at.
    poll.AsSequence()->Versions[0].Entries[1].Id = QuestionId(20001);
    const QString path = fixture.Installation().ScratchPath(u"Friday review.qvlp"_qs);
    ASSERT_EQ(BuildActivityPackage(*workspace.Course(), poll, path,
                                   {.WorkFolder = fixture.Installation().ScratchPath(u"build"_qs),
                                    .Pictures = CoursePictures(*workspace.Course())}),
              QString());
    // Counts by text and reads the rows afresh at each call, because the import changes the
    // question's number.
    const auto redQuestions = [&workspace] {
        int count = 0;
        for (const QuestionRow& row : workspace.Course()->TableOf<QuestionRow>().Rows())
            count += row.Text.contains(u"red"_qs) ? 1 : 0;
        return count;
    };
    const int before = redQuestions();
    WindowStack windows;

    // What keeps a save aside while it is written cannot be made: the course's tables take no save.
    const QString blocker = QDir(workspace.Course()->Folder()).filePath(u".import-undo"_qs);
    // The blocker is written after the import window has run, so the import itself goes through
    // and only the save meets it. A result of 1 from the window counts as imported.
    const PackageQuestionImport import = [&](const QString& folder, bool same) {
        const bool imported =
            QuestionImportWindow(nullptr, workspace, BuiltProgramPath(u"hennsvik"_qs), folder, same).Run(windows) == 1;
        WriteFileBytes(blocker, "in the way");
        return imported;
    };
    ExpectButton(u"frmQuestImport"_qs, u"btnOK"_qs);
    ExpectMessage(u"will not be imported a second time"_qs);
    EXPECT_FALSE(OpenActivityPackage(nullptr, workspace, path, import, windows));
    const int imported = redQuestions();
    EXPECT_GT(imported, before) << "Hennsvik took the question in";
    EXPECT_TRUE(ListSavedActivities(*workspace.Course(), UserId(1)).empty());

    ASSERT_TRUE(DeleteFile(blocker));
    // The same callback is passed again. If it were called, it would write the blocker anew and
    // this save would fail like the first, so success also shows that the import was skipped.
    const std::optional<OpenedActivity> opened = OpenActivityPackage(nullptr, workspace, path, import, windows);
    ASSERT_TRUE(opened);
    EXPECT_EQ(redQuestions(), imported) << "not imported a second time";
    const std::vector<ActivityTemplateRow> saved = ListSavedActivities(*workspace.Course(), UserId(1));
    ASSERT_EQ(saved.size(), 1u);
    // The activity takes its name from the package's file name without the ending.
    EXPECT_EQ(saved[0].Name.trimmed(), u"Friday review"_qs);
    EXPECT_NE(opened->Game.AsSequence()->Versions[0].Entries[1].Id, QuestionId(20001)) << "renumbered by the import";
}

}  // namespace
