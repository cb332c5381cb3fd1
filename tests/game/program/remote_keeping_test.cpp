#include "game/program/ui/remote_keeping.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>
#include <QWidget>

#include <optional>
#include <vector>

#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"

// The pages after a game have the on-screen remote as the teacher had it before: back when the game hid it, gone when
// the game put it up.

namespace {

struct Step {
    Screen To;
    /// Shown (true) or hidden (false) after the flow went there; unset leaves it.
    std::optional<bool> Remote = std::nullopt;
};

struct Case {
    const char* Name;
    bool UpBefore;
    std::vector<Step> Steps;
    bool UpAfter;
};

TEST(RemoteKeeping, TheTeachersRemoteOutlivesTheGameAndTheGamesGoesWithIt) {
    using enum Screen;
    const std::vector<Case> cases{
        {"the teacher's, through a late sign-in", true, {{SetUp}, {Play}, {SetUp}, {Play}, {MainMenu}}, true},
        {"put up by the set-up", false, {{SetUp, true}, {Play}, {MainMenu}}, false},
        {"put up by the game's screen, first of the run", false, {{Play, true}, {MainMenu}}, false},
        {"the set-up's, left through the activities", false, {{SetUp, true}, {Selection}, {MainMenu}}, false},
        {"the teacher's, hidden and shown again in the game",
         true,
         {{SetUp}, {Play, false}, {Play, true}, {MainMenu}},
         true},
        {"the teacher's, hidden for a class at the keyboard", true, {{SetUp, false}, {Play}, {MainMenu}}, true},
        {"the teacher's, hidden by the game, left for the library", true, {{Play, false}, {Library}}, true},
        {"the teacher's, as the program closes in a game", true, {{Play}, {End}}, false},
        {"the teacher's, through the activities back to the set-up",
         true,
         {{SetUp}, {Editor}, {SetUp}, {MainMenu}},
         true},
        {"put up at the main menu between two games", false, {{SetUp}, {MainMenu, true}, {SetUp}, {MainMenu}}, true},
    };
    for (const Case& given : cases) {
        QWidget remote;
        remote.setVisible(given.UpBefore);
        RemoteKeeping keeping(remote);
        keeping.GoingTo(MainMenu);
        for (const Step& step : given.Steps) {
            keeping.GoingTo(step.To);
            if (step.Remote)
                remote.setVisible(*step.Remote);
        }
        EXPECT_EQ(remote.isVisible(), given.UpAfter) << given.Name;
        EXPECT_FALSE(keeping.IsGameInHand()) << given.Name;
    }
}

// A remote that hides only while a dialog with no room beside it stands is still the teacher's after.
TEST(RemoteKeeping, ARemoteThatGaveWayToADialogStaysTheTeachers) {
    QTemporaryDir folder;
    ResponderHub hub;
    const ResponderSettings settings(folder.filePath(u"QUOVLET.INI"_qs));
    OnScreenRemote remote(
        hub, settings, [] { return nullptr; }, nullptr);
    remote.ShowRemote();
    RemoteKeeping keeping(remote);
    keeping.GoingTo(Screen::SetUp);
    keeping.GoingTo(Screen::Selection);
    remote.GiveWay();
    EXPECT_FALSE(remote.isVisible());
    remote.ComeBack();
    EXPECT_TRUE(remote.isVisible());
    keeping.GoingTo(Screen::MainMenu);
    EXPECT_TRUE(remote.isVisible());
    // Giving way as the game is left, it comes back when the window goes, not before.
    keeping.GoingTo(Screen::SetUp);
    remote.GiveWay();
    keeping.GoingTo(Screen::MainMenu);
    EXPECT_FALSE(remote.isVisible());
    remote.ComeBack();
    EXPECT_TRUE(remote.isVisible());
}

}  // namespace
