/*
 * Checks what becomes of a game's session when storing its results fails, and when the session is
 * dropped again after it was stored. The first test breaks the file layer under a save and answers
 * the retry box with Yes in one pass and No in the next. The second stores a session, lets the
 * autosave watch the same game, drops the session and then asks the workspace for a game to
 * resume. Both need an open course, a signed-on user and a sample class before any session can be
 * written.
 */
#include "game/flow/ui/session_keeping.h"

#include <gmock/gmock.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/game_screen_calls.h"
#include "game/flow/game_workspace.h"
#include "game/model/game.h"
#include "platform/system/paths.h"
#include "support/failing_files.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/sample_games.h"
#include "support/windows.h"

namespace {

// A race's results stored at its end failed once with a box that named a file of the save's own workings, and neither
// said that the results were not kept nor offered to try again.
TEST(SessionKeepingTest, AFailedSaveOfTheResultsSaysWhatWasNotKeptAndTriesAgainOnYes) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.OpenCourseOf(fixture.Installation().Course().Record());
    workspace.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    OpenCourse& course = *workspace.Course();
    AddSampleClass(course, kDefaultUserId, 4);
    course.CloseTables();
    QWidget over;
    for (const QString& answer : {u"Yes"_qs, u"No"_qs}) {
        SCOPED_TRACE(answer.toStdString());
        // Each pass needs a game of its own: the Yes pass leaves a session id in its race, and the
        // No pass expects a blank one.
        Game race(SampleGame(ActivityKind::Race, 4, 3));
        const std::function<void()> save = SessionSaveOfferingRetry(over, workspace, course, race);
        FailingFiles files;
        const ScopedFileLayer inPlace(files);
        files.FailCall(0, true);
        QString told;
        // The script for the box has to stand before save() runs, since the box is answered from
        // within that call.
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
            told = box.findChild<QLabel*>(u"lblMessage"_qs)->text();
            Screenshot(box, u"quovlet-results-not-kept"_qs);
            // The files work again before the button is pressed, so a second try can succeed and
            // the two passes differ by the answer alone.
            files.FailCall(-1);
            for (QPushButton* button : box.findChildren<QPushButton*>()) {
                if (button->text().remove(u'&') == answer)
                    return button->click();
            }
            ADD_FAILURE() << "no button " << answer.toStdString();
        });
        save();
        EXPECT_THAT(told.toStdString(), testing::AllOf(testing::StartsWith("The race's results were not kept"),
                                                       testing::HasSubstr("Play goes on, and every answer"),
                                                       testing::EndsWith("Would you like to try again?"),
                                                       testing::Not(testing::HasSubstr(".import-undo"))));
        EXPECT_EQ(race.State().Session.Id.IsBlank(), answer == u"No") << "kept only on a second try";
        EXPECT_FALSE(PathExists(course.Folder() + u"/.import-undo"_qs));
        // The tables are closed while the failing layer is still in place, because inPlace is
        // destroyed at the end of the pass.
        course.CloseTables();
    }
}

// No to recording a finished game's results takes its session out; a crash just then once left the autosave holding
// the finished game without it, which the next start offered to resume. That No ends the game as the teacher meant.
TEST(SessionKeepingTest, NoToRecordingLeavesNoGameToResume) {
    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();
    workspace.OpenCourseOf(fixture.Installation().Course().Record());
    workspace.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    AddSampleClass(*workspace.Course(), kDefaultUserId, 4);
    workspace.CurrentGame = std::make_unique<Game>(SampleGame(ActivityKind::Race, 4, 3));
    Game& race = *workspace.CurrentGame;
    race.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    // Set before the save, as the stored text is made from this moment: 4 May 2026 at 13:07
    // becomes 202605041307.
    fixture.WallClock().Set(QDateTime(QDate(2026, 5, 4), QTime(13, 7)));
    EXPECT_TRUE(SaveSessionNow(workspace, *workspace.Course(), race, true));
    ASSERT_FALSE(race.State().Session.Id.IsBlank());
    EXPECT_EQ(workspace.Course()->TableOf<SessionRow>().Find(race.State().Session.Id)->DateTime, u"202605041307")
        << "the session is stored by the workspace's clock";
    workspace.Autosave.Watch(race);
    // Without a game left here, the check after DropSession would pass without proving anything.
    ASSERT_TRUE(workspace.Autosave.HasLeft());
    GameScreenCalls calls;
    ASSERT_TRUE(FillScreenCalls(calls, workspace, {}, [](Screen) {}));
    calls.DropSession();
    EXPECT_FALSE(workspace.Autosave.HasLeft());
    bool asked = false;
    // The callback would agree to resume, so a false result together with an untouched flag shows
    // that the question was not put at all.
    EXPECT_FALSE(workspace.ResumeLeftGame(
        [&asked](const QString&) {
            asked = true;
            return std::optional<bool>(true);
        },
        [](const QString&) {}));
    EXPECT_FALSE(asked) << "the game ended without its session was offered to resume";
}

}  // namespace
