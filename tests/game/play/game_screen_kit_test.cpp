#include "game/play/ui/game_screen_kit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "common/debug_log.h"
#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/responder_program.h"
#include "responders/serial/responder_services.h"
#include "responders/server/server_link.h"
#include "responders/server/stand_in_server.h"
#include "responders/server/teacher_pin.h"
#include "responders/ui/stack_top_windows.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

/// A page that takes every press, standing for a game's screen.
class Page : public QWidget, public PressTarget {
public:
    PressResult TakePress(const AnswerPress&) override { return PressResult::Acted(); }
};

/// A game's page wired by the kit over the program's window stack and responders, its clocks' holds counted as a
/// game's logic counts them.
struct KitRoom {
    GameFixture fixture;
    WindowStack windows;
    const StackTopWindows stackOnTop{fixture.Hub(), windows};
    ScreenHost host{fixture.Workspace().Colors};
    ResponderProgram responders{fixture.Installation().Home(), fixture.Hub(),
                                [this](QWidget& window) { windows.Run(window, WindowStack::Beneath::Disable); }, &host};
    GameScreenCalls calls;
    ClockHolds holds;
    int changes = 0;
    std::unique_ptr<Page> page = std::make_unique<Page>();

    /// The wireless server's stand-in, when the class answers on its devices.
    std::unique_ptr<StandInServer> server;

    /// With `serverInUse`, the teacher has said at the start that the class answers on the server's devices, which the
    /// game's options do not name.
    /// Without `followed`, the game's logic follows the kit's holds only once Follow is called, after the kit is wired.
    explicit KitRoom(PressSource device, bool serverInUse = false, bool followed = true) {
        if (serverInUse) {
            const Installation& home = fixture.Installation().Home();
            server = std::make_unique<StandInServer>(
                QFileInfo(home.ProgramFile(u"QUOVLET.INI"_qs)).dir().filePath(u"server_settings.xml"_qs));
            TeacherPin(home.SettingsFile(), home.Cipher()).Write(4321);
            ExpectMessage(u"Renaissance Wireless Server has been installed"_qs, u"Yes"_qs);
            ExpectMessage(u"Once you have begun an activity"_qs);
            responders.StartUp();
        }
        GameState game(ActivityKind::Race);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(device));
        fixture.Workspace().CurrentGame = std::make_unique<Game>(std::move(game));
        if (followed)
            Follow();
        ShowWindow(host);
        const GameScreenKit kit(host, windows, fixture.Workspace(), &responders);
        kit.Wire(calls, *page, *page, u"qw"_qs);
    }

    void Follow() {
        calls.HoldClocks.Follow([this](ClockHold why, bool held) {
            ++changes;
            std::ignore = holds.Set(why, held);
        });
    }

    /// Runs a window of the teacher's on the stack over the page, doing `meanwhile` while it stands.
    void RunWindow(const std::function<void()>& meanwhile) {
        QWidget window(&host, Qt::Dialog);
        window.setObjectName(u"frmTeachers"_qs);
        ExpectModal(window.objectName(), [&meanwhile](QWidget& shown) {
            meanwhile();
            shown.hide();
        });
        windows.Run(window, WindowStack::Beneath::Disable);
    }

    /// The program is back in its loop, where a walk of the teacher's windows ends.
    static void BackInTheLoop() { QCoreApplication::sendPostedEvents(); }
};

}  // namespace

TEST(GameScreenKit, ClocksStandWhileAnyWindowOfTheStackStandsOverTheGame) {
    KitRoom room(PressSource::Responder);
    EXPECT_FALSE(room.holds.Any());

    // A box opened over the teacher's menu is one hold, taken as the menu opens and given back as the last window goes.
    room.RunWindow([&room] {
        EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow));
        room.RunWindow([&room] { EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow)); });
        EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow)) << "the menu still stands over the game";
    });
    KitRoom::BackInTheLoop();
    EXPECT_FALSE(room.holds.Any());
    EXPECT_EQ(room.changes, 2);

    // The window that the menu's choice opens once the menu has gone is the same walk: the clocks stand in between,
    // where a tick due would otherwise decide beneath it, and go on only once the program is back in its loop.
    room.RunWindow([] {});
    EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow)) << "between the menu and the window its choice opens";
    room.RunWindow([] {});
    EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow));
    KitRoom::BackInTheLoop();
    EXPECT_FALSE(room.holds.Any());
    EXPECT_EQ(room.changes, 4) << "one hold for the walk, taken and given back once";

    // Work that stands on the stack, as a save does with its progress, holds them too.
    QWidget progress(&room.host, Qt::Dialog);
    progress.setObjectName(u"frmProgress"_qs);
    bool heldMeanwhile = false;
    room.windows.Hold(progress, [&] { heldMeanwhile = room.holds.Has(ClockHold::TeacherWindow); });
    EXPECT_TRUE(heldMeanwhile);
    KitRoom::BackInTheLoop();
    EXPECT_FALSE(room.holds.Any());

    // Once the game's page has gone, its calls are no longer told.
    room.page.reset();
    const int before = room.changes;
    room.RunWindow([] {});
    KitRoom::BackInTheLoop();
    EXPECT_EQ(room.changes, before);
}

// A window of the teacher's that the stack does not run (an adjuster on the game's page, the poll's statistics beside
// its bar) is told to the kit, and is part of the one hold of his windows: a menu opened over it and the walk back to
// it take no second hold, and the hold goes once, as the program is back in its loop with neither standing.
TEST(GameScreenKit, AWindowBesideTheGameIsPartOfTheOneHoldOfTheTeachersWindows) {
    KitRoom room(PressSource::Responder);
    ASSERT_TRUE(room.calls.TeacherWindowBeside);
    room.calls.TeacherWindowBeside(true);
    EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow));
    room.RunWindow([&room] { EXPECT_EQ(room.holds.Count(ClockHold::TeacherWindow), 1); });
    KitRoom::BackInTheLoop();
    EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow)) << "the adjuster still stands";
    room.calls.TeacherWindowBeside(false);
    EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow)) << "given back only once the program is back in its loop";
    KitRoom::BackInTheLoop();
    EXPECT_FALSE(room.holds.Any());
    EXPECT_EQ(room.changes, 2);
    // Told once more that one has gone, the kit takes nothing back that it did not hold, and holds nothing for it
    // later.
    room.calls.TeacherWindowBeside(false);
    room.calls.TeacherWindowBeside(true);
    EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow));
    room.calls.TeacherWindowBeside(false);
    KitRoom::BackInTheLoop();
    EXPECT_FALSE(room.holds.Any());
    EXPECT_EQ(room.changes, 4);
}

TEST(GameScreenKit, ClocksStandWhileTheRespondersTheClassAnswersOnAreLost) {
    {
        // Two receivers unplugged: the clocks stand until both are back.
        KitRoom room(PressSource::Responder);
        ReceiverPorts& ports = room.responders.Services().Ports;
        ports.PresenceChanged(1, false);
        EXPECT_TRUE(room.holds.Has(ClockHold::RespondersLost));
        ports.PresenceChanged(2, false);
        ports.PresenceChanged(1, true);
        EXPECT_TRUE(room.holds.Has(ClockHold::RespondersLost)) << "the receiver on COM2 is still gone";
        ports.PresenceChanged(2, true);
        EXPECT_FALSE(room.holds.Any());
        // The server is no way in for this class.
        emit room.responders.Link().AwayChanged(true);
        EXPECT_FALSE(room.holds.Any());
    }
    {
        KitRoom room(PressSource::ServerResponder);
        emit room.responders.Link().AwayChanged(true);
        EXPECT_TRUE(room.holds.Has(ClockHold::RespondersLost));
        // A window over the game while the server is gone is a second reason, given back on its own.
        room.RunWindow([&room] { EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow)); });
        KitRoom::BackInTheLoop();
        EXPECT_TRUE(room.holds.Has(ClockHold::RespondersLost));
        emit room.responders.Link().AwayChanged(false);
        EXPECT_FALSE(room.holds.Any());
    }
    {
        // A class on the server's devices, in a game whose options name the receiver's remotes, as a game set up for
        // them and played once the teacher chose the server at the start: the clocks ran on while the server was gone.
        KitRoom room(PressSource::Responder, true);
        ASSERT_TRUE(room.responders.ServerInUse());
        emit room.responders.Link().AwayChanged(true);
        EXPECT_TRUE(room.holds.Has(ClockHold::RespondersLost));
        emit room.responders.Link().AwayChanged(false);
        EXPECT_FALSE(room.holds.Any());
    }
    {
        // A class at one keyboard loses nothing with a receiver.
        KitRoom room(PressSource::Keyboard);
        room.responders.Services().Ports.PresenceChanged(1, false);
        EXPECT_FALSE(room.holds.Any());
    }
}

// The board handed the kit its hold only after it was wired, and a receiver gone as it opened let its clocks run
// until the receiver came and went again: what the kit held meanwhile was dropped. The logic that follows late takes
// every hold standing, and each is given back once.
TEST(GameScreenKit, AGameThatFollowsTheHoldsLateTakesThoseStanding) {
    KitRoom room(PressSource::Responder, false, false);
    ReceiverPorts& ports = room.responders.Services().Ports;
    ports.PresenceChanged(1, false);
    room.RunWindow([&room] {
        room.Follow();
        EXPECT_TRUE(room.holds.Has(ClockHold::TeacherWindow));
        EXPECT_TRUE(room.holds.Has(ClockHold::RespondersLost));
    });
    KitRoom::BackInTheLoop();
    EXPECT_FALSE(room.holds.Has(ClockHold::TeacherWindow));
    EXPECT_TRUE(room.holds.Has(ClockHold::RespondersLost)) << "the receiver is still gone";
    ports.PresenceChanged(1, true);
    EXPECT_FALSE(room.holds.Any());
    EXPECT_EQ(room.changes, 4);

    // A hold given back before any logic follows is not handed on at all.
    KitRoom before(PressSource::Responder, false, false);
    before.responders.Services().Ports.PresenceChanged(1, false);
    before.responders.Services().Ports.PresenceChanged(1, true);
    before.Follow();
    EXPECT_EQ(before.changes, 0);
}

// The race kept a key handler of its own for its hidden keys, which logged nothing when they were acted on: they now
// come through the kit, which acts on them only while the game is on top and logs each with its name and outcome.
TEST(GameScreenKit, AHiddenKeyIsTakenOnlyOnTopAndLoggedWithItsNameAndOutcome) {
    const QTemporaryDir folder;
    StartDebugLog(folder.path());
    KitRoom room(PressSource::Keyboard);
    room.page->setObjectName(u"frmGame"_qs);
    int taken = 0;
    const GameScreenKit kit(room.host, room.windows, room.fixture.Workspace(), &room.responders);
    kit.HiddenKey(*room.page, Qt::Key_W, u"the on-screen remote"_qs,
                  [&taken] { return ++taken == 1 ? PressResult::Acted() : PressResult::Refused(u"shown already"_qs); });
    auto* shortcut = room.page->findChild<QShortcut*>();
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->key(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_W));
    emit shortcut->activated();
    emit shortcut->activated();
    room.RunWindow([shortcut] { emit shortcut->activated(); });
    EXPECT_EQ(taken, 2) << "the game beneath a window of the teacher's takes no hidden key";

    const QStringList logs = QDir(folder.filePath(u"logs"_qs)).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile file(folder.filePath(u"logs/"_qs + logs[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string log = QString::fromLatin1(file.readAll()).toStdString();
    const QString name = QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_W).toString();
    EXPECT_THAT(log,
                testing::HasSubstr(
                    u"Acted Input: Wand = 0, Key = %1 (the on-screen remote) by frmGame"_qs.arg(name).toStdString()));
    EXPECT_THAT(log, testing::HasSubstr(u"Refused Input: Wand = 0, Key = %1 (the on-screen remote) by frmGame, shown "
                                        u"already"_qs.arg(name)
                                            .toStdString()));
    EXPECT_THAT(log, testing::HasSubstr("by frmGame, a window stands over the game"));
}
