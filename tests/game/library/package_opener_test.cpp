/*
 * Checks how an activity package becomes a saved activity: its questions go to an import callback,
 * the activity is kept in the open course, and a later opening finds it again by its guid. Each
 * test builds a real package from a sample game, passes a callback that counts its calls, and
 * compares the opened game and the saved list with what went in. The rest covers refused files,
 * failing file calls and a package named while no course is open. Building needs an open course,
 * so the tests close it only afterwards.
 */
#include "game/library/ui/package_opener.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QUuid>

#include "common/ui/message_window.h"
#include "database/accounts.h"
#include "game/flow/game_workspace.h"
#include "game/storage/activity_file.h"
#include "game/storage/activity_package.h"
#include "game/storage/saved_activities.h"
#include "platform/widgets/window_stack.h"
#include "responders/answer_press.h"
#include "responders/responder_hub.h"
#include "responders/ui/stack_top_windows.h"
#include "support/each_failed_call.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/sample_games.h"

namespace {

class PackageOpenerTest : public testing::Test {
protected:
    // The course is opened first and the administrator signed on after it, so each test begins
    // with both in place.
    PackageOpenerTest() {
        workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
        workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    }
    [[nodiscard]] QString Scratch(const QString& name) { return fixture_.Installation().ScratchPath(name); }

    GameFixture fixture_;
    // Refers into fixture_ and must stay declared after it, since members are initialised in the
    // order of declaration.
    GameWorkspace& workspace_ = fixture_.Workspace();
    WindowStack windows_;
};

TEST_F(PackageOpenerTest, APackageIsImportedOnceAndKeptUnderItsFilesName) {
    const GameState game = SampleGame(ActivityKind::Poll, 3, 4);
    const QString path = Scratch(u"Friday review.qvlp"_qs);
    // The builder returns a text, and an empty one means that the package was written.
    ASSERT_EQ(BuildActivityPackage(*workspace_.Course(), game, path, {.WorkFolder = Scratch(u"build"_qs)}), QString());

    int imports = 0;
    // Stands in for the question import. It looks into the folder during the call, while the
    // unpacked files must be there, and returns true to say that the questions were taken in.
    const PackageQuestionImport import = [&](const QString& folder, bool) {
        ++imports;
        EXPECT_TRUE(QFile::exists(folder + u"/Friday review.qvla"_qs)) << "Hennsvik gets the unpacked package";
        return true;
    };
    const std::optional<OpenedActivity> opened = OpenActivityPackage(nullptr, workspace_, path, import, windows_);
    ASSERT_TRUE(opened);
    EXPECT_EQ(imports, 1);
    // The game has gone through packing, unpacking and saving by now, so equal versions show that
    // nothing of them was lost on the way.
    EXPECT_EQ(opened->Game.AsSequence()->Versions, game.AsSequence()->Versions);
    const std::vector<ActivityTemplateRow> saved = ListSavedActivities(*workspace_.Course(), kDefaultUserId);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Name.trimmed(), u"Friday review"_qs);
    // The guid ties a package to the activity it became. The lookup must lead to the same row that
    // the opener reported.
    const std::optional<ActivityTemplateId> kept = FindPackageActivity(*workspace_.Course(), opened->Game.Session.Guid);
    ASSERT_TRUE(kept);
    EXPECT_EQ(opened->Saved, kept) << "the game is told which saved activity it is";

    // The same file again: the guid is already known in this course, so the callback is not called
    // and no second row is saved.
    const std::optional<OpenedActivity> again = OpenActivityPackage(nullptr, workspace_, path, import, windows_);
    ASSERT_TRUE(again);
    EXPECT_EQ(imports, 1) << "a package taken in before opens as the activity it became";
    EXPECT_EQ(again->Saved, kept);
    EXPECT_EQ(ListSavedActivities(*workspace_.Course(), kDefaultUserId).size(), 1u);
}

TEST_F(PackageOpenerTest, AFailedImportOrAFileThatIsNoPackageKeepsNothing) {
    const QString path = Scratch(u"Quiz.qvlp"_qs);
    ASSERT_EQ(BuildActivityPackage(*workspace_.Course(), SampleGame(ActivityKind::Poll, 2, 2), path,
                                   {.WorkFolder = Scratch(u"build"_qs)}),
              QString());
    // The import comes before the save, so a callback that returns false must leave the list of
    // saved activities empty.
    EXPECT_FALSE(OpenActivityPackage(
        nullptr, workspace_, path, [](const QString&, bool) { return false; }, windows_));
    EXPECT_TRUE(ListSavedActivities(*workspace_.Course(), kDefaultUserId).empty());

    QFile junk(Scratch(u"junk.qvlp"_qs));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a zip");
    // Closing writes the buffered bytes out, so that the opener reads the whole file.
    junk.close();
    ExpectMessage(u"junk.qvlp"_qs);
    // This callback would accept anything, so the refusal has to come from the file itself, with a
    // message that names it.
    EXPECT_FALSE(OpenActivityPackage(
        nullptr, workspace_, junk.fileName(), [](const QString&, bool) { return true; }, windows_));
}

// Opening a package is an import of its questions and then a save of the activity. Whichever call of the files fails,
// the teacher's next try ends with the questions imported once and the activity kept once. The calls are shared out
// among three tests, which run side by side.
class PackageOpenerFaultTest : public PackageOpenerTest, public testing::WithParamInterface<int> {};

TEST_P(PackageOpenerFaultTest, ATryAfterAFailureNeitherImportsTheQuestionsTwiceNorKeepsTheActivityTwice) {
    // The number of messages differs with the call that fails, so they cannot be scripted one by
    // one. The presenter set next collects them instead.
    SuspendModalScript();
    QStringList messages;
    MessageWindow::SetPresenter([&messages](MessageWindow& box) { messages << box.Text(); });
    // The presenter holds a reference to messages. The guard is declared later and so runs first,
    // which removes the presenter before the list is gone, even when the test returns early.
    const auto presenterGone = qScopeGuard([] { MessageWindow::SetPresenter({}); });
    const QString path = Scratch(u"Review.qvlp"_qs);
    const OpenCourse& course = *workspace_.Course();
    QString guid;
    int imports = 0;
    // Counts the call and accepts it, since the count is above zero once it has been raised.
    const PackageQuestionImport import = [&imports](const QString&, bool) { return ++imports > 0; };
    // Counts only the activities with this round's guid, so one kept in another round does not add
    // to it. A row that cannot be loaded counts as none.
    const auto keptWithGuid = [&] {
        int count = 0;
        for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId)) {
            const std::optional<GameState> saved = LoadSavedActivity(course, row.Id);
            count += saved && saved->Session.Guid == guid ? 1 : 0;
        }
        return count;
    };
    // Takes three steps: prepare a package, open it while a call may fail, and check the outcome.
    // The check also tries again when the opening failed.
    FailEachCallInTurn(
        "open a package",
        [&] {
            // Each round needs a new guid. With the old one the package could be found as already
            // kept, and the import would stay at zero.
            GameState game = SampleGame(ActivityKind::Poll, 2, 3);
            guid = QUuid::createUuid().toString();
            game.Session.Guid = guid;
            ASSERT_EQ(BuildActivityPackage(course, game, path, {.WorkFolder = Scratch(u"build"_qs)}), QString());
            imports = 0;
            messages.clear();
        },
        [&] {
            const bool opened = OpenActivityPackage(nullptr, workspace_, path, import, windows_).has_value();
            // A table keeps the file layer that opened it.
            course.CloseTables();
            // The opener reports a failure by an empty result, while the driver is told of it by
            // an exception.
            if (!opened)
                throw Failure(u"not opened"_qs);
        },
        [&](bool succeeded) {
            // A failed round must have shown the teacher a message, and the same package must open
            // at the next try without further preparation.
            if (!succeeded) {
                EXPECT_FALSE(messages.isEmpty()) << "a failure is told";
                EXPECT_TRUE(OpenActivityPackage(nullptr, workspace_, path, import, windows_))
                    << "the second try opens it";
            }
            // Holds with and without a failure. If the call failed before the import, the first
            // try counts 0 and the second 1; if it failed after the import, the first counts 1 and
            // the second must not add to it.
            EXPECT_EQ(imports, 1);
            EXPECT_EQ(keptWithGuid(), 1);
        },
        {.Shard = GetParam(), .Of = 3});
}

// The range gives the shards 0, 1 and 2. It has to match the 3 in the shard settings above, or
// some calls would go untested.
INSTANTIATE_TEST_SUITE_P(Calls, PackageOpenerFaultTest, testing::Range(0, 3));

// As on the command line: a package is taken in as Import from File takes it, and a plain file is read as it is.
TEST_F(PackageOpenerTest, ANamedActivityOpensAsAPackageOrAsAFile) {
    const GameState game = SampleGame(ActivityKind::Poll, 2, 3);
    const QString package = Scratch(u"picpoll.qvlp"_qs);
    // Built while the course is still open, because the builder needs it and the course is closed
    // further down.
    ASSERT_EQ(BuildActivityPackage(*workspace_.Course(), game, package, {.WorkFolder = Scratch(u"build"_qs)}),
              QString());
    int imports = 0;
    const PackageQuestionImport import = [&imports](const QString&, bool) { return ++imports > 0; };
    const std::optional<OpenedActivity> fromPackage = OpenNamedActivity(nullptr, workspace_, package, import, windows_);
    ASSERT_TRUE(fromPackage) << "not refused as no activity file";
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(fromPackage->Game.AsSequence()->Versions, game.AsSequence()->Versions);
    EXPECT_TRUE(fromPackage->Saved) << "it opens as the saved activity it became";

    // Signed on with no course open, as after a start with the package named, the teacher chooses the course.
    // A choice given up opens nothing, and says nothing more.
    workspace_.CloseCourse();
    // Rejecting the library window must end the opening with an empty result. No message is
    // scripted for it.
    ExpectModal(u"frmLibraryChooser"_qs, [](QWidget& window) { static_cast<QDialog&>(window).reject(); });
    EXPECT_FALSE(OpenNamedActivity(nullptr, workspace_, package, import, windows_));
    // Enter from the teacher's keypad takes the library's selected entry. The answer to the press
    // is dropped, as the course opened below is the proof.
    ExpectModal(u"frmLibraryChooser"_qs, [](QWidget& window) {
        std::ignore = dynamic_cast<PressTarget&>(window).TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    });
    const std::optional<OpenedActivity> afterChoice = OpenNamedActivity(nullptr, workspace_, package, import, windows_);
    // The chosen course stays open in the workspace after the package has been opened.
    ASSERT_TRUE(workspace_.Course());
    ASSERT_TRUE(afterChoice);
    EXPECT_EQ(afterChoice->Game.AsSequence()->Versions, game.AsSequence()->Versions);

    // Anything else is read as an activity file, and refused when it is none.
    QFile junk(Scratch(u"notes.qvla"_qs));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("notes");
    junk.close();
    ExpectMessage(u"is not an activity file."_qs);
    // The name does not end as a package's does, so the file is read directly and the message is
    // about an activity file.
    EXPECT_FALSE(OpenNamedActivity(nullptr, workspace_, junk.fileName(), import, windows_));
    // Still the one import of the first opening: neither the opening after the course choice nor
    // the refused file added another.
    EXPECT_EQ(imports, 1);
}

// Named with no course open, a package's course is chosen in the library on the window stack, where the teacher's
// remote chooses it and the on-screen remote stays usable.
TEST_F(PackageOpenerTest, OnTheWindowStackTheTeachersRemoteChoosesTheCourseOfANamedPackage) {
    const GameState game = SampleGame(ActivityKind::Poll, 2, 3);
    const QString package = Scratch(u"stacked.qvlp"_qs);
    ASSERT_EQ(BuildActivityPackage(*workspace_.Course(), game, package, {.WorkFolder = Scratch(u"build"_qs)}),
              QString());
    // The workspace's own hub is used, so that a press delivered to it takes the way of a real
    // remote.
    ResponderHub& hub = workspace_.Responders;
    WindowStack windows;
    // Links the stack to the hub, so that the window on top of the stack gets the presses. It uses
    // both and is declared last, so it is destroyed before the stack.
    const StackTopWindows onTop(hub, windows);
    workspace_.CloseCourse();
    ExpectModal(u"frmLibraryChooser"_qs, [&hub](QWidget&) {
        // An active modal widget would block input to the other windows, the on-screen remote
        // among them, so the library has to open without one.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Goes in through the hub and not to the window directly. If the library were not on top
        // of the stack, this Enter would not choose the course.
        hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter});
    });
    const std::optional<OpenedActivity> opened = OpenNamedActivity(
        nullptr, workspace_, package, [](const QString&, bool) { return true; }, windows);
    // The course was closed before the call, so an open one here can only come from the choice
    // made by that press.
    EXPECT_TRUE(workspace_.Course());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Game.AsSequence()->Versions, game.AsSequence()->Versions);
}

}  // namespace
