#include <gmock/gmock.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "game/model/game.h"
#include "game/model/game_state.h"
#include "game/setup/set_up_state.h"
#include "platform/system/random_source.h"
#include "responders/responder_hub.h"
#include "responders/server/activity_screens.h"
#include "responders/server/stand_in_server.h"
#include "support/press_recorder.h"
#include "support/stand_in_server_link.h"

namespace {

using Page = SetUpPage;

/// The devices of class 7, whose students are `students`, bound to the game `game` on a stand-in server.
struct ClassOnDevices {
    ClassOnDevices(const QString& game, std::vector<ServerActivity::Student> students) {
        activity.ClassId = 7;
        activity.Students = std::move(students);
        devices.Bind(game, [this] { return activity; });
    }
    StandInServerLink served;
    ResponderHub hub;
    ActivityScreens devices{served.link, hub, [] { return u"4321"_qs; }, [] { return 0; }};
    ServerActivity activity;
};

/// The device types `typed` and presses Enter; the screen that comes back. It waits for the reply to that request:
/// a screen pushed to another device meanwhile is no answer.
std::string TypeOn(StandInServerLink& served, const QString& device, const QString& typed) {
    const std::vector<QString> ids = served.server.Send({{device, typed, {}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return served.server.Answered(ids); }, 5000));
    return served.server.LastScreen(device).toStdString();
}

TEST(ServerSignIn, TheServersPageComesBeforeTheOptionsAndAfterThemAndTheDevicesArePrompted) {
    struct Case {
        ActivityKind kind;
        std::vector<Page> pages;  ///< After the options, walked by Next.
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {ActivityKind::Poll, {Page::ServerSignIn, Page::RollCall}, {"roll call"}},
        {ActivityKind::GradedBoard,
         {Page::MoreOptions, Page::ServerSignIn, Page::TeamRemotes, Page::Tokens},
         {"teams", "tokens for a board"}},
        {ActivityKind::Tug, {Page::MoreOptions, Page::ServerSignIn, Page::TugSides}, {"teams of a tug of war"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Game game(c.kind);
        RandomSource random(3);
        SetUpState state(game, random, 0);
        std::vector<std::string> calls;
        bool teacherIn = false;
        state.UseServerResponders({
            .TeacherSignedIn = [&] { return teacherIn; },
            .RollCallBegins = [&] { calls.push_back("roll call"); },
            .PromptTeams = [&](bool tug) { calls.push_back(tug ? "teams of a tug of war" : "teams"); },
            .PromptTokens = [&](bool board) { calls.push_back(board ? "tokens for a board" : "tokens"); },
        });
        std::vector<Page> pages;
        QObject::connect(&state, &SetUpState::PageChanged, [&](Page, Page to, PageMove) {
            pages.push_back(to);
            state.EndMove();
        });
        state.SetClasses({{ClassId(7), u"Period 3"_qs, {{1, StudentId(101), u"Ann"_qs, u"Lee"_qs}}}});
        state.SetSessionName(u"Friday"_qs);
        ASSERT_TRUE(state.Begin());
        ASSERT_EQ(state.Page(), Page::ServerSignIn);
        EXPECT_TRUE(state.InputChoices().empty()) << "the server's responders are the only input";
        EXPECT_EQ(state.ServerSignInLines().second, u"Students, please wait until you are prompted and then sign in.");
        // Once the teacher has logged in, his line goes: the page shows that his log-in was taken.
        teacherIn = true;
        EXPECT_EQ(state.ServerSignInLines(),
                  std::pair(u"Students, please wait until you are prompted and then sign in."_qs, QString()));
        teacherIn = false;
        EXPECT_EQ(state.TakeKey({.Keypad = 0, .Key = ResponderKey::Left}),
                  u"the server's sign-in has no page before it"_qs);
        state.TakeKey({.Keypad = 0, .Key = ResponderKey::Clear});
        ASSERT_EQ(state.Page(), Page::Options);
        pages.clear();
        for (size_t step = 0; step < c.pages.size(); ++step) {
            if (state.Page() == Page::ServerSignIn) {
                // After the options the teacher's device offers the way back to them, and the page takes it.
                const Page last = c.kind == ActivityKind::Poll ? Page::Options : Page::MoreOptions;
                EXPECT_EQ(state.TakeKey({.Keypad = 0, .Key = ResponderKey::Left}), QString());
                EXPECT_EQ(state.Page(), last);
                pages.pop_back();
                state.Next();
                pages.pop_back();
                ASSERT_EQ(state.Page(), Page::ServerSignIn);
                EXPECT_EQ(state.ServerSignInLines().first,
                          u"Teachers, if you using Renaissance Responders, please sign in using the Teacher PIN now.");
                teacherIn = true;
                EXPECT_EQ(state.ServerSignInLines(),
                          std::pair(u"Students, please turn on your responders and sign in now."_qs, QString()));
            }
            if (state.Page() == Page::TeamRemotes)
                state.TakeKey({.Keypad = 1, .Key = ResponderKey::Key1});
            if (state.Page() == Page::RollCall)
                break;
            state.Next();
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(state.Input(), PressSource::ServerResponder);
    }
}

// Left backwards from the tug of war's sides for the options, the set-up still had the students' devices offer "1" and
// "2" to join a side, which the options and the menus after them refuse: the devices now wait for the teacher.
TEST(ServerSignIn, BackOnTheOptionsTheDevicesNoLongerOfferToJoinASide) {
    ClassOnDevices d(u"tug"_qs, {{u"0000101"_qs, u"5012"_qs, 12, u"Ann Lee"_qs}});
    StandInServerLink& served = d.served;
    ActivityScreens& devices = d.devices;
    Game game(ActivityKind::Tug);
    RandomSource random(3);
    SetUpState state(game, random, 0);
    bool teacherIn = false;
    state.UseServerResponders({.TeacherSignedIn = [&] { return teacherIn; },
                               .PromptTeams = [&](bool tug) { devices.PromptTeamChoice(tug); },
                               .PromptTokens = [&](bool board) { devices.PromptTokenChoice(board); },
                               .ClassWaits = [&] { devices.OnClassWaits(); }});
    QObject::connect(&state, &SetUpState::PageChanged, [&](Page, Page, PageMove) { state.EndMove(); });
    state.SetClasses({{ClassId(7), u"Period 3"_qs, {{12, StudentId(101), u"Ann"_qs, u"Lee"_qs}}}});
    state.SetSessionName(u"Friday"_qs);
    ASSERT_TRUE(state.Begin());
    state.TakeKey({.Keypad = 0, .Key = ResponderKey::Clear});
    teacherIn = true;
    (void)TypeOn(served, u"pupil"_qs, u"5012"_qs);
    while (state.Page() != Page::TugSides) {
        const Page before = state.Page();
        state.Next();
        ASSERT_NE(state.Page(), before);
    }
    const char* join = "Press 1 to join the left team and 2 to join the right team.";
    EXPECT_THAT(TypeOn(served, u"pupil"_qs, {}), testing::HasSubstr(join));

    while (state.Page() != Page::Options) {
        const Page before = state.Page();
        state.TakeKey({.Keypad = 0, .Key = ResponderKey::Left});
        ASSERT_NE(state.Page(), before);
    }
    const std::string waiting = TypeOn(served, u"pupil"_qs, {});
    EXPECT_THAT(waiting, testing::Not(testing::HasSubstr(join)));
    EXPECT_THAT(waiting, testing::HasSubstr("Please wait for your teacher"));
}

// The teacher's device offered "Press Green to go back" on every set-up page, where the server's first sign-in has no
// page before it and a late sign-in keeps the sides: it offers only the ways on that the page takes, and a way typed
// anyway gets the page's reason, not the device's general answer.
TEST(ServerSignIn, TheTeachersDeviceOffersOnlyTheWaysOnThatThePageTakes) {
    ClassOnDevices d(u"tug"_qs, {{u"0000101"_qs, u"5012"_qs, 12, u"Ann Lee"_qs}});
    StandInServerLink& served = d.served;
    ActivityScreens& devices = d.devices;
    Game game(ActivityKind::Tug);
    RandomSource random(3);
    auto state = std::make_unique<SetUpState>(game, random, 0);
    state->UseServerResponders(
        {.TeacherSignedIn = [&] { return served.link.Responders().IsRegistered(0); },
         .PromptTeams = [&](bool tug) { devices.PromptTeamChoice(tug); },
         .ClassWaits = [&] { devices.OnClassWaits(); },
         .OfferTeacherKeys =
             [&](std::function<QString(ResponderKey)> why) { d.activity.RefuseTeacherKeysBy(std::move(why)); }});
    QObject::connect(state.get(), &SetUpState::PageChanged, [&](Page, Page, PageMove) { state->EndMove(); });
    state->SetClasses({{ClassId(7), u"Period 3"_qs, {{12, StudentId(101), u"Ann"_qs, u"Lee"_qs}}}});
    state->SetSessionName(u"Friday"_qs);
    ASSERT_TRUE(state->Begin());
    ASSERT_EQ(state->Page(), Page::ServerSignIn);
    const char* both = "Welcome to the Quovlet!\r\nPress Green to go back\r\nPress Red to go forward";
    const char* forwardOnly = "Welcome to the Quovlet!\r\nPress Red to go forward";
    EXPECT_THAT(TypeOn(served, u"teacher"_qs, u"4321"_qs), testing::HasSubstr(forwardOnly));
    // The way left out, typed anyway, is answered with the page's reason, and the page stays.
    EXPECT_THAT(TypeOn(served, u"teacher"_qs, u"t"_qs),
                testing::HasSubstr("Your key was not taken: the server's sign-in has no page before it."));
    EXPECT_EQ(state->Page(), Page::ServerSignIn);

    state->TakeKey({.Keypad = 0, .Key = ResponderKey::Clear});
    while (state->Page() != Page::TugSides) {
        const Page before = state->Page();
        state->Next();
        ASSERT_NE(state->Page(), before);
    }
    EXPECT_THAT(TypeOn(served, u"teacher"_qs, {}), testing::HasSubstr(both));
    // Once the set-up has gone, nothing of it holds a key back.
    state.reset();
    EXPECT_THAT(TypeOn(served, u"teacher"_qs, {}), testing::HasSubstr(both));
}

// A device that came back at a new address found its student's seat taken by the device it was before, and nobody
// could free it. The teacher frees it on the roll call; typing the ID alone still takes no classmate's seat.
TEST(ServerSignIn, TheTeacherFreesTheSeatOfADeviceThatCameBackAtANewAddress) {
    ClassOnDevices d(u"poll"_qs,
                     {{u"0000101"_qs, u"5012"_qs, 12, u"Ann Lee"_qs}, {u"0000102"_qs, u"5013"_qs, 13, u"Bo Ray"_qs}});
    StandInServerLink& served = d.served;
    ActivityScreens& devices = d.devices;

    Game game(ActivityKind::Poll);
    RandomSource random(3);
    SetUpState state(game, random, 0);
    state.UseServerResponders(
        {.TeacherSignedIn = [&] { return served.link.Responders().IsRegistered(0); },
         .SignedInRemotes = [&] { return served.link.Responders().StudentsLoggedIn(); },
         .WatchSignIns = [&](std::function<void(int)> signedIn) { devices.WatchSignIns(std::move(signedIn)); },
         .FreeSeat = [&](int remote) { (void)served.link.Responders().LogOut(remote); }});
    QObject::connect(&state, &SetUpState::PageChanged, [&](Page, Page, PageMove) { state.EndMove(); });
    state.SetClasses({{ClassId(7),
                       u"Period 3"_qs,
                       {{12, StudentId(101), u"Ann"_qs, u"Lee"_qs}, {13, StudentId(102), u"Bo"_qs, u"Ray"_qs}}}});
    state.SetSessionName(u"Friday"_qs);
    ASSERT_TRUE(state.Begin());
    state.TakeKey({.Keypad = 0, .Key = ResponderKey::Clear});
    while (state.Page() != Page::RollCall) {
        const Page before = state.Page();
        state.Next();
        ASSERT_NE(state.Page(), before);
    }
    const auto type = [&](const QString& device, const QString& typed) { return TypeOn(served, device, typed); };

    (void)type(u"old"_qs, u"5012"_qs);
    ASSERT_TRUE(state.IsPresent(12));
    EXPECT_THAT(type(u"new"_qs, u"5012"_qs), testing::HasSubstr("already logged in on another device"));
    EXPECT_EQ(state.FreeSeat(13), PressResult::Refused(u"remote 13 holds no student's seat"_qs));

    EXPECT_TRUE(state.FreeSeat(12).IsActed());
    EXPECT_FALSE(state.IsPresent(12));
    EXPECT_THAT(type(u"new"_qs, u"5012"_qs), testing::HasSubstr("Welcome to the Quovlet, Ann Lee"));
    EXPECT_TRUE(state.IsPresent(12));
    EXPECT_EQ(served.link.Responders().ByDevice(u"new"_qs).RemoteNumber, 12);
    // The device logged out is told so, and takes no seat back by typing the ID again.
    EXPECT_THAT(type(u"old"_qs, {}), testing::HasSubstr("Your teacher has logged this device out"));
    EXPECT_THAT(type(u"old"_qs, u"5012"_qs), testing::HasSubstr("already logged in on another device"));
    EXPECT_FALSE(served.link.Responders().ByDevice(u"old"_qs).Assigned);
}

// In a late sign-in the teams' page had no roll call and clicking a student freed nothing, so a student whose device
// came back at a new address stayed locked out for the rest of the game: the attendance over the teams now frees his
// device's seat, and he plays on where he was, on his new device.
TEST(ServerSignIn, InALateSignInTheAttendanceFreesTheSeatOfADeviceThatCameBackAndTheStudentPlaysOn) {
    ClassOnDevices d(u"race"_qs, {{u"0000101"_qs, u"5012"_qs, 12, u"Ann Lee"_qs}});
    StandInServerLink& served = d.served;
    const auto type = [&](const QString& device, const QString& typed) { return TypeOn(served, device, typed); };
    (void)type(u"old"_qs, u"5012"_qs);

    GameState played(ActivityKind::Race);
    played.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
    played.Options.Set(Opt::ClassId, OptionValue::String(ClassId(7).Key()));
    played.Slots[11].Student = StudentId(101);
    played.Teams.resize(2);
    played.Teams[1].Keypads = {12};
    Game game(std::move(played));
    RandomSource random(3);
    SetUpState state(game, random, 0);
    state.UseServerResponders({.SignedInRemotes = [&] { return served.link.Responders().StudentsLoggedIn(); },
                               .FreeSeat = [&](int remote) { (void)served.link.Responders().LogOut(remote); }});
    QObject::connect(&state, &SetUpState::PageChanged, [&](Page, Page, PageMove) { state.EndMove(); });
    state.SetClasses({{ClassId(7), u"Period 3"_qs, {{12, StudentId(101), u"Ann"_qs, u"Lee"_qs}}}});
    ASSERT_TRUE(state.Begin());
    ASSERT_EQ(state.Page(), Page::TeamRemotes);
    EXPECT_THAT(type(u"new"_qs, u"5012"_qs), testing::HasSubstr("already logged in on another device"));

    ASSERT_TRUE(state.ShowAttendance().IsActed());
    ASSERT_EQ(state.Page(), Page::RollCall);
    EXPECT_TRUE(state.FreeSeat(12).IsActed());
    EXPECT_THAT(type(u"new"_qs, u"5012"_qs), testing::HasSubstr("WAND #12 "));
    EXPECT_EQ(served.link.Responders().ByDevice(u"new"_qs).RemoteNumber, 12);
    EXPECT_FALSE(served.link.Responders().ByDevice(u"old"_qs).Assigned);
    // He is still seated and on his team, and the attendance goes back to the teams before the game resumes.
    EXPECT_EQ(game.State().Slots[11].Student, StudentId(101));
    EXPECT_EQ(game.State().TeamOfKeypad(12), 2);
    state.Next();
    EXPECT_EQ(state.Page(), Page::TeamRemotes);
    EXPECT_EQ(game.Option(Opt::GameMode).ToInt(), static_cast<int>(GameMode::LateSignIn));
}

// A student who checked himself out kept his device logged in, and neither the teacher could free its seat nor a log-in
// on it check him in again: only a team's key did. Freed, his device logs in again, and that log-in checks him in as
// his first did, at the first sign-in and at a late one alike.
TEST(ServerSignIn, AStudentWhoCheckedOutLogsInAgainAndIsCheckedInByThatAlone) {
    // The tug's sides are cleared by the teacher's 3, which empties every seat and leaves the class checked in.
    const struct {
        ActivityKind kind;
        bool late;
        Page page;
    } cases[] = {{ActivityKind::Poll, false, Page::RollCall},
                 {ActivityKind::GradedBoard, false, Page::TeamRemotes},
                 {ActivityKind::Tug, false, Page::TugSides},
                 {ActivityKind::Race, true, Page::TeamRemotes}};
    for (const auto& [kind, late, page] : cases) {
        const bool sides = kind == ActivityKind::Tug;
        SCOPED_TRACE(static_cast<int>(kind));
        ClassOnDevices d(u"game"_qs, {{u"0000101"_qs, u"5012"_qs, 12, u"Ann Lee"_qs}});
        StandInServerLink& served = d.served;
        const auto type = [&](const QString& typed) { return TypeOn(served, u"tablet"_qs, typed); };
        GameState played(kind);
        if (late) {
            (void)type(u"5012"_qs);
            played.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
            played.Options.Set(Opt::ClassId, OptionValue::String(ClassId(7).Key()));
            played.Slots[11].Student = StudentId(101);
            played.Teams.resize(2);
            played.Teams[1].Keypads = {12};
        }
        Game game(std::move(played));
        RandomSource random(3);
        SetUpState state(game, random, 0);
        state.UseServerResponders(
            {.TeacherSignedIn = [] { return true; },
             .SignedInRemotes = [&] { return served.link.Responders().StudentsLoggedIn(); },
             .WatchSignIns = [&](std::function<void(int)> signedIn) { d.devices.WatchSignIns(std::move(signedIn)); },
             .FreeSeat = [&](int remote) { (void)served.link.Responders().LogOut(remote); }});
        QObject::connect(&state, &SetUpState::PageChanged, [&](Page, Page, PageMove) { state.EndMove(); });
        state.SetClasses({{ClassId(7), u"Period 3"_qs, {{12, StudentId(101), u"Ann"_qs, u"Lee"_qs}}}});
        state.SetSessionName(u"Friday"_qs);
        ASSERT_TRUE(state.Begin());
        if (!late) {
            state.TakeKey({.Keypad = 0, .Key = ResponderKey::Clear});
            while (state.Page() != page) {
                const Page before = state.Page();
                state.Next();
                ASSERT_NE(state.Page(), before);
            }
            (void)type(u"5012"_qs);
        }
        ASSERT_EQ(state.Page(), page);
        ASSERT_TRUE(state.IsPresent(12)) << "his first log-in checks him in";

        if (sides)
            state.TakeKey({.Keypad = 12, .Key = ResponderKey::Key1});
        state.TakeKey(sides ? AnswerPress{.Keypad = 0, .Key = ResponderKey::Key3}
                            : AnswerPress{.Keypad = 12, .Key = ResponderKey::Clear});
        EXPECT_EQ(state.IsPresent(12), sides);
        EXPECT_TRUE(game.State().Slots[11].Student.IsBlank());
        ASSERT_TRUE(served.link.Responders().IsRegistered(12)) << "his device stays logged in";
        if (late) {
            ASSERT_TRUE(state.ShowAttendance().IsActed());
        }
        EXPECT_TRUE(state.FreeSeat(12).IsActed()) << "the teacher frees the seat that his device holds";
        EXPECT_FALSE(served.link.Responders().IsRegistered(12));
        EXPECT_EQ(state.IsPresent(12), sides) << "freeing the seat checks nobody in";

        (void)type(u"5012"_qs);
        EXPECT_EQ(served.link.Responders().ByDevice(u"tablet"_qs).RemoteNumber, 12);
        EXPECT_TRUE(state.IsPresent(12)) << "logging in again checks him in";
        EXPECT_EQ(state.PresentCount(), 1);
        EXPECT_EQ(game.State().Slots[11].Student, StudentId(101));
    }
}

// Devices logged in as students of the game's class stayed logged in when the teacher chose another class on the
// options, and were then shown without a name, as students of no class of the game. They log in again; with the class
// kept, they stay, also where the game holds its class as a bare number.
TEST(ServerSignIn, AnotherClassChosenLogsTheDevicesOfTheOldOneOut) {
    const struct {
        bool another;
        OptionValue stored;
    } cases[] = {{true, OptionValue::String(ClassId(7).Key())},
                 {false, OptionValue::String(ClassId(7).Key())},
                 {false, OptionValue::Integer(7)}};
    for (const auto& [another, stored] : cases) {
        SCOPED_TRACE(another);
        SCOPED_TRACE(stored.Text().toStdString());
        Game game(ActivityKind::Poll);
        game.SetOption(Opt::ClassId, stored);
        RandomSource random(3);
        SetUpState state(game, random, 0);
        std::vector<int> signedIn{12, 13};
        std::vector<int> freed;
        state.UseServerResponders({.TeacherSignedIn = [] { return true; },
                                   .SignedInRemotes = [&] { return signedIn; },
                                   .FreeSeat = [&](int remote) { freed.push_back(remote); }});
        QObject::connect(&state, &SetUpState::PageChanged, [&](Page, Page, PageMove) { state.EndMove(); });
        state.SetClasses({{ClassId(7), u"Period 3"_qs, {{12, StudentId(101), u"Ann"_qs, u"Lee"_qs}}},
                          {ClassId(8), u"Period 4"_qs, {{13, StudentId(102), u"Bo"_qs, u"Ray"_qs}}}});
        state.SetSessionName(u"Friday"_qs);
        ASSERT_TRUE(state.Begin());
        state.TakeKey({.Keypad = 0, .Key = ResponderKey::Clear});
        ASSERT_EQ(state.Page(), Page::Options);
        if (another)
            state.ChooseClass(1);
        state.Next();
        ASSERT_NE(state.Page(), Page::Options);
        EXPECT_EQ(freed, another ? signedIn : std::vector<int>{});
        EXPECT_EQ(game.Option(Opt::ClassId).Text(), ClassId(another ? 8 : 7).Key());
    }
}

}  // namespace
