#include "game/flow/autosave.h"

#include <gmock/gmock.h>

#include <QSignalSpy>

#include "common/installation.h"
#include "game/flow/ui/autosave_notice.h"
#include "game/storage/activity_file.h"
#include "platform/system/failure.h"
#include "support/each_failed_call.h"
#include "support/failing_files.h"
#include "support/modal_script.h"
#include "support/sample_games.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

using testing::AnyOf;
using testing::Eq;

/// A sample game as it stands in play.
GameState InPlay(GameState state) {
    state.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    return state;
}

class AutosaveTest : public testing::Test {
protected:
    GameState Earlier() const {
        GameState state = InPlay(SampleGame(ActivityKind::Poll, 4, 3));
        state.Session.Name = u"Before"_qs;
        return state;
    }

    TestInstallation place_;
};

// Each call of the file layer fails in turn while the game in play is saved over an earlier save: the file is the one
// save or the other, never torn; a save that says it succeeded is there; and the teacher is told of a failure.
TEST_F(AutosaveTest, AFailedSaveLeavesTheEarlierOneAndIsTold) {
    Game game(InPlay(SampleGame(ActivityKind::Poll, 4, 3)));
    std::unique_ptr<AutosaveKeeper> keeper;
    std::unique_ptr<QSignalSpy> told;
    int torn = 0;
    FailEachCallInTurn(
        "autosave",
        [&] {
            keeper = std::make_unique<AutosaveKeeper>(place_.Home());
            keeper->Watch(game);
            ASSERT_EQ(SaveActivityFile(Earlier(), keeper->Path(), place_.Home().Cipher()), FileFailure::None);
            told = std::make_unique<QSignalSpy>(keeper.get(), &AutosaveKeeper::CannotSave);
        },
        [&] {
            if (!keeper->SaveNow())
                throw Failure(u"not saved"_qs);
        },
        [&](bool succeeded) {
            const std::optional<GameState> left = keeper->Left();
            ASSERT_TRUE(left);
            if (succeeded) {
                EXPECT_EQ(*left, game.State());
            } else {
                EXPECT_THAT(*left, AnyOf(Eq(Earlier()), Eq(game.State())));
            }
            torn += !(*left == Earlier() || *left == game.State());
            EXPECT_EQ(told->count(), succeeded ? 0 : 1);
        });
    std::printf("autosave: %d runs left a torn file\n", torn);
    EXPECT_EQ(torn, 0);
}

// With no save succeeding, the game goes on, and the teacher hears of it once, in a box over the game's screen, however
// often the game changes; a new game is told again.
TEST_F(AutosaveTest, AGameThatCanNoLongerBeSavedIsToldOnceAndGoesOn) {
    AutosaveKeeper keeper(place_.Home());
    QWidget screen;
    TellOfAutosaveFailures(keeper, screen);
    int boxes = 0;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        ++boxes;
        EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(), testing::HasSubstr("Play goes on"));
        Screenshot(box, u"autosave-cannot-save"_qs);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    QSignalSpy told(&keeper, &AutosaveKeeper::CannotSave);
    Game game(InPlay(SampleGame(ActivityKind::Poll, 4, 3)));
    FailingFiles files;
    const ScopedFileLayer inPlace(files);
    files.FailCall(0, true);
    keeper.Watch(game);
    for (int change = 0; change < 5; ++change) {
        game.Edit(GamePart::Teams)->Session.Name = u"Change %1"_qs.arg(change);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(keeper.IsWatching());
    ASSERT_EQ(told.count(), 1);
    EXPECT_THAT(told.front().front().toString().toStdString(), testing::HasSubstr("Play goes on"));
    EXPECT_THAT(told.front().front().toString().toStdString(),
                testing::HasSubstr(QString::fromUtf16(kAutosaveName).toStdString()));

    EXPECT_EQ(boxes, 1);

    Game next(InPlay(SampleGame(ActivityKind::Race, 4, 3)));
    keeper.Watch(next);
    EXPECT_EQ(told.count(), 2);
    files.FailCall(-1);
    keeper.Discard();
}

}  // namespace
