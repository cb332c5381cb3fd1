#include "game/setup/set_up_state.h"

#include <gmock/gmock.h>

#include <QSignalSpy>

#include <functional>
#include <map>
#include <set>

#include "game/model/game.h"
#include "game/setup/class_fixture.h"
#include "game/storage/activity_text.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"
#include "support/press_recorder.h"

namespace {

using testing::ElementsAre;
using Page = SetUpPage;

AnswerPress Press(int keypad, ResponderKey key) {
    return {.Port = 1, .Keypad = keypad, .Key = key};
}

struct Walk {
    Game game;
    RandomSource random{7};
    SetUpState state;
    std::vector<Page> pages;
    std::optional<bool> ended;
    int teacher = 0;

    explicit Walk(ActivityKind kind, int students = 12, int teacherKeypad = 0)
        : game(kind), state(game, random, teacherKeypad), teacher(teacherKeypad) {
        QObject::connect(&state, &SetUpState::PageChanged, [this](Page, Page to, PageMove) {
            pages.push_back(to);
            state.EndMove();
        });
        QObject::connect(&state, &SetUpState::Ended, [this](bool play) { ended = play; });
        state.SetClasses({ClassOf(students)});
        state.DefaultSessionName = [](const Roster& roster) { return roster.Name + u" game"_qs; };
    }
    void Teacher(ResponderKey key) { state.TakeKey(Press(teacher, key)); }
    void Student(int remote, int digit) { state.TakeKey(Press(remote, *DigitKey(digit))); }
    void CheckIn(int from, int to) {
        for (int remote = from; remote <= to; ++remote)
            state.TakeKey(Press(remote, ResponderKey::Enter));
    }
};

}  // namespace

void PrintTo(const GuideNumberKeys& keys, std::ostream* out) {
    *out << keys.First << " to " << keys.Last << ": " << keys.Does.toStdString();
}

void PrintTo(const GuideMove& move, std::ostream* out) {
    for (const ResponderKey key : move.Keys)
        *out << static_cast<int>(key) << " ";
    *out << move.Does.toStdString();
}

namespace {

/// What the guide says that `key` does on the page shown; empty where it names the key in no line.
QString GuideSays(const SetUpState& state, ResponderKey key, SetUpState::PageControls controls = {}) {
    for (const GuideMove& move : state.MovesForGuide(controls))
        if (std::ranges::find(move.Keys, key) != move.Keys.end())
            return move.Does;
    return {};
}

TEST(SetUpPages, EachGameWalksItsPagesWithTheTeachersKeys) {
    // Forward with Right, which presses Next; each game ends in play with the choices written.
    struct Case {
        ActivityKind kind;
        std::vector<Page> forward;
    };
    const std::vector<Case> cases{
        {ActivityKind::GradedBoard, {Page::Options, Page::MoreOptions, Page::TeamRemotes, Page::Tokens}},
        {ActivityKind::TeamBoard, {Page::Options, Page::MoreOptions, Page::TeamRemotes, Page::Tokens}},
        {ActivityKind::Poll, {Page::Options, Page::RollCall}},
        {ActivityKind::QuickTest, {Page::Options, Page::RollCall}},
        {ActivityKind::Race, {Page::Options, Page::MoreOptions, Page::TeamRemotes, Page::Cars}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Walk setUp(c.kind);
        ASSERT_TRUE(setUp.state.Begin());
        setUp.Teacher(ResponderKey::Right);  // the session name is filled in first
        if (setUp.state.AsksSessionName()) {
            EXPECT_EQ(setUp.state.SessionName(), u"Period 3 game"_qs);
        }
        while (!setUp.ended && setUp.pages.size() < 12) {
            const Page page = setUp.state.Page();
            if (page == Page::RollCall)
                setUp.CheckIn(1, 4);
            if (page == Page::TeamRemotes)
                for (int remote = 1; remote <= 4; ++remote)
                    setUp.Student(remote, (remote + 1) / 2);
            if (page == Page::Tokens)
                setUp.Teacher(ResponderKey::Key2);  // random fill
            if (page == Page::Cars) {
                setUp.state.CarChosen(1, 3);
                setUp.state.CarChosen(2, 7);
            }
            // The teacher's guide says where Next leads from each page.
            const QString said = GuideSays(setUp.state, ResponderKey::Right);
            setUp.Teacher(ResponderKey::Right);
            if (setUp.ended) {
                EXPECT_EQ(said, u"starts the game"_qs);
            } else if (setUp.state.Page() != page) {
                EXPECT_EQ(said, u"goes on to "_qs + PageTitle(setUp.state.Page()));
            }
        }
        EXPECT_EQ(setUp.pages, c.forward);
        EXPECT_EQ(setUp.ended, true);
        EXPECT_EQ(setUp.game.Option(Opt::GameMode), 1);
        EXPECT_EQ(setUp.game.Option(Opt::ClassId).Text(), u"0000007"_qs);
        if (HasTeams(c.kind)) {
            ASSERT_EQ(setUp.game.State().Teams.size(), 2U);
            EXPECT_THAT(setUp.game.State().Teams[1].Keypads, ElementsAre(3, 4));
        }
        if (c.kind == ActivityKind::Race) {
            EXPECT_EQ(setUp.game.State().Teams[1].Token, 7);
        }
    }
}

TEST(SetUpPages, KeyboardTeamsOfABoardBuzzWithTheirDigits) {
    Walk setUp(ActivityKind::TeamBoard);
    ASSERT_TRUE(setUp.state.Begin());
    setUp.state.SetInput(PressSource::Keyboard);
    const auto key = [&](ResponderKey pressed) {
        setUp.state.TakeKey({.Keypad = 0, .Key = pressed, .Source = PressSource::Keyboard});
    };
    for (int i = 0; i < 12 && !setUp.ended; ++i) {
        if (setUp.state.Page() == Page::Tokens)
            key(ResponderKey::Key2);
        key(ResponderKey::Right);
    }
    ASSERT_EQ(setUp.ended, true);
    EXPECT_EQ(setUp.game.State().Options.Device(), PressSource::Keyboard);
    ASSERT_GE(setUp.game.State().Teams.size(), 2U);
    EXPECT_EQ(setUp.game.State().Teams[0].BuzzerKey, '1');
    EXPECT_EQ(setUp.game.State().Teams[1].BuzzerKey, '2');
}

// A team's buzzer box takes a named key, but not one the board takes as the teacher's: an arrow there would buzz for
// the team each time the teacher moved the game on.
TEST(SetUpPages, ABuzzerIsNeverAKeyThatTheTeacherPlaysTheBoardWith) {
    Walk setUp(ActivityKind::TeamBoard);
    ASSERT_TRUE(setUp.state.Begin());
    setUp.state.SetInput(PressSource::Keyboard);
    EXPECT_EQ(setUp.state.SetBuzzerMode(SetUpState::BuzzerMode::Student),
              PressResult::Refused(u"Student Mode has buzzers for up to five teams"_qs));
    setUp.state.SetTeamCount(3);
    ASSERT_TRUE(setUp.state.SetBuzzerMode(SetUpState::BuzzerMode::Student).IsActed());
    EXPECT_EQ(setUp.state.SetBuzzerMode(SetUpState::BuzzerMode::Student),
              PressResult::Refused(u"Student Mode is chosen already"_qs));
    const int before = setUp.state.BuzzerKey(1);
    for (const int board : {37, 38, 39, 40, 46}) {
        EXPECT_EQ(setUp.state.SetBuzzerKey(1, board),
                  PressResult::Refused(u"the arrows and Delete are the teacher's keys on the board"_qs))
            << board;
        EXPECT_EQ(setUp.state.BuzzerKey(1), before) << board;
    }
    EXPECT_TRUE(setUp.state.SetBuzzerKey(1, 'K').IsActed());
    EXPECT_EQ(setUp.state.BuzzerKey(1), 'K');
    EXPECT_EQ(setUp.state.SetBuzzerKey(1, 'K'), PressResult::Refused(u"team 1 buzzes with that key already"_qs));
    EXPECT_TRUE(setUp.state.SetBuzzerKey(1, 33).IsActed()) << "Page Up is no key of the board's";
    EXPECT_TRUE(setUp.state.SetBuzzerKey(1, '7').IsRefused()) << "a digit has no name";
}

TEST(SetUpPages, TheMouseChosenAtDetectionOrTheRemoteOnShowIsTheFirstChoiceWhereTheGameOffersIt) {
    struct Case {
        ActivityKind kind;
        bool mouseChosen;
        bool remoteShown;
        PressSource first;
    };
    const std::vector<Case> cases{
        {ActivityKind::TeamBoard, true, false, PressSource::Keyboard},
        {ActivityKind::Tug, true, false, PressSource::Keyboard},
        {ActivityKind::TeamBoard, false, false, PressSource::Responder},
        // A graded game needs every student's answer, so remotes stay chosen.
        {ActivityKind::GradedBoard, true, false, PressSource::Responder},
        // An on-screen remote already on show is the one the class plays with.
        {ActivityKind::Race, false, true, PressSource::OnScreenRemote},
        {ActivityKind::TeamBoard, true, true, PressSource::OnScreenRemote},
        {ActivityKind::GradedBoard, false, true, PressSource::OnScreenRemote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Walk setUp(c.kind);
        setUp.state.SetMouseChosen(c.mouseChosen);
        setUp.state.SetRemoteShown(c.remoteShown);
        ASSERT_TRUE(setUp.state.Begin());
        EXPECT_EQ(setUp.state.Input(), c.first);
    }
}

TEST(SetUpPages, BackRetracesTheWayAndCloseGoesToTheMenu) {
    Walk setUp(ActivityKind::GradedBoard);
    setUp.game.SetOption(Opt::TeamSelection, OptionValue::Integer(1));  // random teams: the roll call comes first
    ASSERT_TRUE(setUp.state.Begin());
    setUp.state.SetSessionName(u"Friday"_qs);
    for (int i = 0; i < 3; ++i)
        setUp.Teacher(ResponderKey::Right);
    setUp.CheckIn(1, 5);
    setUp.Teacher(ResponderKey::Right);
    for (int i = 0; i < 3; ++i) {
        // The teacher's guide says where Back leads from each page.
        const QString said = GuideSays(setUp.state, ResponderKey::Left);
        setUp.Teacher(ResponderKey::Left);
        EXPECT_EQ(said, u"goes back to "_qs + PageTitle(setUp.state.Page()));
    }
    EXPECT_EQ(GuideSays(setUp.state, ResponderKey::Left), QString()) << "the first page has none before it";
    setUp.Teacher(ResponderKey::Left);
    EXPECT_THAT(setUp.pages, ElementsAre(Page::Options, Page::MoreOptions, Page::RollCall, Page::TeamRemotes,
                                         Page::RollCall, Page::MoreOptions, Page::Options));
    setUp.state.Close();
    EXPECT_EQ(setUp.ended, false);
    EXPECT_EQ(setUp.game.Option(Opt::GameMode), 0);
}

TEST(RollCall, FortyNineStudentsSignInAndStrangersAreTurnedAway) {
    Walk setUp(ActivityKind::Poll, 49);
    setUp.state.Begin();
    setUp.Teacher(ResponderKey::Right);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::RollCall);
    setUp.Teacher(ResponderKey::Right);  // nobody yet: it stays
    EXPECT_FALSE(setUp.ended);
    setUp.CheckIn(1, 49);
    setUp.state.TakeKey(Press(50, ResponderKey::Enter));
    setUp.state.TakeKey(Press(0, ResponderKey::Enter));  // the teacher's keypad checks nobody in
    EXPECT_EQ(setUp.state.PresentCount(), 49);
    EXPECT_EQ(setUp.game.State().Slots[48].Student, StudentId(149));
    EXPECT_EQ(setUp.state.RollCallLabel(12), u"12: P. Number12"_qs);

    // Key 3 checks out; a second press of a present student keeps the count.
    setUp.state.TakeKey(Press(12, ResponderKey::Key3));
    setUp.state.TakeKey(Press(13, ResponderKey::Enter));
    EXPECT_EQ(setUp.state.PresentCount(), 48);
    EXPECT_TRUE(setUp.game.State().Slots[11].Student.IsBlank());

    // With versions, the key chooses the student's version, by number or letter; other keys are ignored.
    Walk versions(ActivityKind::QuickTest);
    versions.game.Edit(GamePart::Content)->AsSequence()->Version(3);
    versions.state.Begin();
    versions.state.RollCallKey(1, ResponderKey::Key2, 2);
    versions.state.RollCallKey(2, ResponderKey::C, -1);
    versions.state.RollCallKey(3, ResponderKey::Key4, 4);
    versions.state.RollCallKey(4, ResponderKey::Enter, -1);
    EXPECT_EQ(versions.state.PresentCount(), 2);
    EXPECT_EQ(versions.game.State().Slots[1].Version, 3);
    EXPECT_EQ(versions.state.RollCallLabel(1), u"1: P. Number1 (Ver 2)"_qs);

    // A remote no student of the class holds does nothing.
    Walk small(ActivityKind::Poll, 3);
    small.state.Begin();
    small.state.RollCallKey(4, ResponderKey::Enter, -1);
    small.state.RollCallKey(0, ResponderKey::Enter, -1);
    EXPECT_EQ(small.state.PresentCount(), 0);
}

TEST(TeamRemotes, RandomTeamsDealThePresentStudents) {
    struct Case {
        int present, teams;
        std::vector<std::size_t> sizes;
    };
    // A team takes more than eight when the class needs it: seventeen in two teams are nine and eight, not refused.
    for (const Case& c : {Case{17, 2, {9, 8}}, Case{16, 2, {8, 8}}, Case{7, 3, {3, 2, 2}}, Case{0, 3, {0, 0, 0}}}) {
        Walk setUp(ActivityKind::GradedBoard, 49);
        QSignalSpy messages(&setUp.state, &SetUpState::Message);
        setUp.state.Begin();
        setUp.state.RollCallKey(1, ResponderKey::Enter, -1);
        setUp.game.Edit(GamePart::Teams)->TeamNumber(1)->Keypads = {1};
        for (int remote = 1; remote <= c.present; ++remote)
            setUp.state.RollCallKey(remote, ResponderKey::Enter, -1);
        if (c.present == 0)
            setUp.state.RollCallKey(1, ResponderKey::Clear, -1);
        setUp.state.SetTeamCount(c.teams);
        EXPECT_TRUE(setUp.state.RandomTeams().IsActed());
        std::vector<std::size_t> sizes;
        for (int t = 1; t <= c.teams; ++t)
            sizes.push_back(t <= int(setUp.game.State().Teams.size()) ? setUp.game.State().Teams[t - 1].Keypads.size()
                                                                      : 0U);
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST(TeamRemotes, GapsCloseAndFewerTeamsEmptyTheRest) {
    Walk setUp(ActivityKind::GradedBoard);
    setUp.state.Begin();
    const auto join = [&](int remote, int digit) { setUp.state.TeamRemotesKey(remote, *DigitKey(digit), digit); };
    join(1, 2);
    join(2, 0);  // key 0 is team 10
    join(3, 0);
    EXPECT_THAT(setUp.state.TeamMembers(10), ElementsAre(u"P. Number2"_qs, u"P. Number3"_qs));
    EXPECT_FALSE(setUp.state.CloseTeamGaps());
    EXPECT_THAT(setUp.game.State().Teams[0].Keypads, ElementsAre(1));
    EXPECT_THAT(setUp.game.State().Teams[1].Keypads, ElementsAre(3, 2));
    EXPECT_EQ(setUp.state.TeamCount(), 2);
    EXPECT_TRUE(setUp.state.CloseTeamGaps());

    setUp.state.SetTeamCount(10);
    join(4, 0);
    setUp.state.SetTeamCount(9);  // team 10 leaves like the others, and its member with it
    EXPECT_EQ(setUp.game.State().Teams.size(), 9u);
    EXPECT_THAT(setUp.state.StudentsOnNoTeam(), ElementsAre(u"P. Number4"_qs));
}

// Next on teams with a gap closed them up and stayed on the page without a word, the student who had pressed 4 now
// listed under team 2: the page says why it stayed, until the teams change or the teacher goes on.
TEST(TeamRemotes, NextThatClosesTheTeamsUpSaysWhyThePageStays) {
    Walk setUp(ActivityKind::GradedBoard);
    setUp.state.Begin();
    for (int press = 0; press < 4 && setUp.state.Page() != Page::TeamRemotes; ++press)
        setUp.state.Next();  // the first only fills in the session name
    ASSERT_EQ(setUp.state.Page(), Page::TeamRemotes);
    QStringList messages;
    QObject::connect(&setUp.state, &SetUpState::Message, [&](const QString& text) { messages << text; });
    setUp.state.SetTeamCount(4);
    setUp.Student(1, 1);
    setUp.Student(2, 4);
    messages.clear();
    setUp.state.Next();
    EXPECT_EQ(setUp.state.Page(), Page::TeamRemotes);
    EXPECT_THAT(setUp.game.State().Teams[1].Keypads, ElementsAre(2));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_THAT(messages.front().toStdString(), testing::HasSubstr("press Next again"));
    // A student changing team changes what the note spoke of: it goes.
    setUp.Student(3, 1);
    EXPECT_EQ(messages.back(), QString());
    setUp.state.Next();
    EXPECT_EQ(setUp.state.Page(), Page::Tokens);
}

TEST(TeamRemotes, ThirtyInThreeTeamsAllPlayAndWhomAFullTeamTurnsAwayIsNamed) {
    const auto toTeams = [](Walk& walk) {
        walk.state.Begin();
        for (int press = 0; press < 4 && walk.state.Page() != Page::TeamRemotes; ++press)
            walk.state.Next();  // the first only fills in the session name
        ASSERT_EQ(walk.state.Page(), Page::TeamRemotes);
    };
    // Thirty students choose three of the ten teams shown, or of three: each team takes ten, so that the whole class
    // plays, and Next goes on unasked.
    for (const int shown : {10, 3}) {
        SCOPED_TRACE(shown);
        Walk setUp(ActivityKind::GradedBoard, 30);
        QStringList messages;
        QObject::connect(&setUp.state, &SetUpState::Message, [&](const QString& text) { messages << text; });
        toTeams(setUp);
        messages.clear();  // the session's name, filled in on the way
        setUp.state.SetTeamCount(shown);
        for (int remote = 1; remote <= 30; ++remote)
            setUp.Student(remote, (remote - 1) % 3 + 1);
        EXPECT_EQ(setUp.state.TeamCapacity(), 10);
        for (int t = 1; t <= 3; ++t)
            EXPECT_EQ(setUp.state.TeamMembers(t).size(), 10);
        EXPECT_TRUE(setUp.state.StudentsOnNoTeam().isEmpty());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_qs).toStdString();
        setUp.state.Next();
        EXPECT_EQ(setUp.state.Page(), Page::Tokens);
        EXPECT_EQ(setUp.state.TeamCount(), 3);
        int onTeams = 0;
        for (const Team& team : setUp.game.State().Teams)
            onTeams += int(team.Keypads.size());
        EXPECT_EQ(onTeams, 30);
    }

    // Random teams deal the thirty out as well, where eight to a team would have refused them.
    Walk dealt(ActivityKind::TeamBoard, 30);
    dealt.game.SetOption(Opt::TeamSelection, OptionValue::Integer(1));
    dealt.state.Begin();
    dealt.state.Next();
    dealt.state.Next();
    ASSERT_EQ(dealt.state.Page(), Page::RollCall);
    dealt.CheckIn(1, 30);
    dealt.state.Next();
    ASSERT_EQ(dealt.state.Page(), Page::TeamRemotes);
    dealt.state.SetTeamCount(3);
    ASSERT_TRUE(dealt.state.RandomTeams().IsActed());
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(dealt.state.TeamMembers(t).size(), 10);

    // Twenty, one on the second team and the rest pressing the first: with two teams in play each takes ten, and the
    // nine turned away are told and named until they join the second.
    const auto crowd = [&toTeams](Walk& walk) {
        toTeams(walk);
        walk.state.SetTeamCount(3);
        walk.Student(20, 2);
        for (int remote = 1; remote <= 19; ++remote)
            walk.Student(remote, 1);
    };
    Walk few(ActivityKind::GradedBoard, 20);
    QStringList fewMessages;
    QObject::connect(&few.state, &SetUpState::Message, [&](const QString& text) { fewMessages << text; });
    crowd(few);
    EXPECT_EQ(few.state.TeamMembers(1).size(), 10);
    EXPECT_EQ(few.state.StudentsOnNoTeam().size(), 9);
    EXPECT_EQ(few.state.StudentsOnNoTeam().front(), u"P. Number11"_qs);
    ASSERT_FALSE(fewMessages.isEmpty());
    EXPECT_EQ(fewMessages.back(),
              u"Team 1 is full: a team holds at most 10 members. P. Number19 is on no team and will not play unless he "
              "joins another."_qs);
    fewMessages.clear();
    few.state.Next();
    EXPECT_EQ(few.state.Page(), Page::TeamRemotes) << "Next first says who would be left out";
    ASSERT_EQ(fewMessages.size(), 1);
    EXPECT_TRUE(fewMessages[0].startsWith(u"On no team, so left out of the game: P. Number11, P. Number12"_qs));
    for (int remote = 11; remote <= 19; ++remote)
        few.Student(remote, 2);
    EXPECT_TRUE(few.state.StudentsOnNoTeam().isEmpty());
    few.state.Next();
    EXPECT_EQ(few.state.Page(), Page::Tokens);

    // A teacher who has been told may go on without them.
    Walk told(ActivityKind::GradedBoard, 20);
    crowd(told);
    told.state.Next();
    EXPECT_EQ(told.state.Page(), Page::TeamRemotes);
    told.state.Next();
    EXPECT_EQ(told.state.Page(), Page::Tokens);
}

TEST(LateSignIn, ANewStudentJoinsAndTheTeamsStayAsTheyWere) {
    Walk setUp(ActivityKind::GradedBoard);
    setUp.game.SetOption(Opt::TeamSelection, OptionValue::Integer(1));
    setUp.state.Begin();
    setUp.CheckIn(1, 4);
    {
        GameEdit edit = setUp.game.Edit(GamePart::Teams);
        edit->Teams.resize(2);
        edit->Teams[0].Keypads = {1, 2};
        edit->Teams[1].Keypads = {3, 4};
    }
    setUp.game.SetOption(Opt::GameMode, OptionValue::Integer(3));
    setUp.pages.clear();
    SetUpState late(setUp.game, setUp.random, 0);
    std::optional<bool> ended;
    QObject::connect(&late, &SetUpState::PageChanged, [&](Page, Page, PageMove) { late.EndMove(); });
    QObject::connect(&late, &SetUpState::Ended, [&](bool play) { ended = play; });
    late.SetClasses({ClassOf(12)});
    ASSERT_TRUE(late.Begin());
    EXPECT_EQ(late.Page(), Page::TeamRemotes);
    EXPECT_THAT(setUp.game.State().Teams[0].Keypads, ElementsAre(1, 2));

    late.TakeKey(Press(3, ResponderKey::Key1));  // already playing: another team is refused
    late.TakeKey(Press(9, ResponderKey::Key3));  // team 3 has nobody: refused
    late.TakeKey(Press(9, ResponderKey::Key2));
    late.TakeKey(Press(0, ResponderKey::Left));  // no way back during a late sign-in
    EXPECT_THAT(setUp.game.State().Teams[0].Keypads, ElementsAre(1, 2));
    EXPECT_THAT(setUp.game.State().Teams[1].Keypads, ElementsAre(3, 4, 9));
    // Clear signs a student out: off his team and his keypad free, the game keeps who answered on it.
    const StudentId second = ClassOf(12).Students[1].Id;
    setUp.game.Edit(GamePart::Slots)->Slots[1].Student = second;
    late.TakeKey(Press(2, ResponderKey::Clear));
    EXPECT_THAT(setUp.game.State().Teams[0].Keypads, ElementsAre(1));
    EXPECT_TRUE(setUp.game.State().Slots[1].Student.IsBlank());
    EXPECT_EQ(setUp.game.State().Slots[1].SignedOut, second);
    EXPECT_EQ(setUp.game.State().Slots[1].SignedOutTeam, 1) << "the team he left, that his answers count for";
    EXPECT_TRUE(setUp.game.State().Slots[8].SignedOut.IsBlank()) << "a newcomer signed nobody out";
    late.TakeKey(Press(0, ResponderKey::Right));
    EXPECT_EQ(ended, true);
    EXPECT_EQ(setUp.game.Option(Opt::GameMode), 1);

    setUp.game.SetOption(Opt::GameMode, OptionValue::Integer(1));
    EXPECT_FALSE(SetUpState(setUp.game, setUp.random, 0).Begin());
}

// A student who presses Clear on the team page is signed out: the count of those checked in drops with him, as the
// game's seats do, and a random deal leaves him out. So in the ordinary set-up and at a late sign-in alike.
TEST(TeamRemotes, ClearTakesTheStudentOutOfTheCheckedInAndOfTheDeal) {
    for (const ActivityKind kind : {ActivityKind::GradedBoard, ActivityKind::Race}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Walk setUp(kind);
        setUp.state.Begin();
        for (int remote = 1; remote <= 4; ++remote)
            setUp.state.RollCallKey(remote, ResponderKey::Enter, -1);
        const auto seated = [&] {
            return std::ranges::count_if(setUp.game.State().Slots,
                                         [](const ResponderSlot& slot) { return !slot.Student.IsBlank(); });
        };
        setUp.game.Edit(GamePart::Teams)->Teams.resize(2);
        setUp.game.Edit(GamePart::Teams)->Teams[0].Keypads = {1, 2};
        setUp.game.Edit(GamePart::Teams)->Teams[1].Keypads = {3, 4};
        setUp.state.TeamRemotesKey(2, ResponderKey::Clear, -1);
        EXPECT_EQ(setUp.state.PresentCount(), 3);
        EXPECT_EQ(seated(), 3);
        setUp.state.SetTeamCount(2);
        ASSERT_TRUE(setUp.state.RandomTeams().IsActed());
        EXPECT_EQ(setUp.game.State().TeamOfKeypad(2), 0) << "a student signed out was dealt onto a team";

        setUp.game.SetOption(Opt::GameMode, OptionValue::Integer(3));
        SetUpState late(setUp.game, setUp.random, 0);
        QObject::connect(&late, &SetUpState::PageChanged, [&](Page, Page, PageMove) { late.EndMove(); });
        late.SetClasses({ClassOf(12)});
        ASSERT_TRUE(late.Begin());
        ASSERT_EQ(late.Page(), Page::TeamRemotes);
        late.TakeKey(Press(9, ResponderKey::Key1));
        EXPECT_EQ(late.PresentCount(), 4);
        late.TakeKey(Press(9, ResponderKey::Clear));
        late.TakeKey(Press(1, ResponderKey::Clear));
        EXPECT_EQ(late.PresentCount(), 2);
        EXPECT_EQ(seated(), 2);
    }
}

// A late sign-in of a game in two versions knows each playing student's version: the roll call names it beside him,
// and a student who presses again, to join the side or team he is on, keeps it; only a version pressed changes it. The
// game it leaves reads back from its file.
TEST(LateSignIn, EveryStudentPlayingKeepsHisVersion) {
    for (const ActivityKind kind : {ActivityKind::Timeline, ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Walk setUp(kind);
        {
            GameEdit edit = setUp.game.Edit(GamePart::All);
            for (int v = 1; v <= 2; ++v)
                edit->AsSequence()->Version(v).Entries.push_back({.Id = QuestionId(100 + v)});
            for (int remote = 1; remote <= 2; ++remote)
                edit->Slots[size_t(remote - 1)] = {.Student = ClassOf(12).Students[size_t(remote - 1)].Id,
                                                   .Version = remote};
            if (HasTeams(kind)) {
                edit->Teams.resize(2);
                edit->Teams[0].Keypads = {1};
                edit->Teams[1].Keypads = {2};
            }
        }
        setUp.game.SetOption(Opt::GameMode, OptionValue::Integer(int(GameMode::LateSignIn)));
        SetUpState late(setUp.game, setUp.random, 0);
        QObject::connect(&late, &SetUpState::PageChanged, [&](Page, Page, PageMove) { late.EndMove(); });
        late.SetClasses({ClassOf(12)});
        ASSERT_TRUE(late.Begin());
        if (kind == ActivityKind::Timeline) {
            EXPECT_THAT(late.RollCallLabel(2).toStdString(), testing::EndsWith("(Ver 2)"));
            late.TakeKey(Press(1, ResponderKey::Key2));
            EXPECT_EQ(setUp.game.State().Slots[0].Version, 2) << "the version he pressed";
        } else {
            late.TakeKey(Press(2, kind == ActivityKind::Tug ? ResponderKey::Right : ResponderKey::Key2));
            EXPECT_EQ(setUp.game.State().TeamOfKeypad(2), 2);
        }
        EXPECT_EQ(setUp.game.State().Slots[1].Version, 2);
        // The game kept for a crash names each keypad's version: a student signed out, or one who pressed his team's
        // key again, was written on version 0, and the file was refused as naming what the game does not have.
        late.TakeKey(Press(1, ResponderKey::Clear));
        const ActivityTextResult kept = ReadActivityText(WriteActivityText(setUp.game.State()));
        EXPECT_TRUE(kept.Game.has_value()) << kept.Misfit.toStdString();
    }
}

// At one keyboard no team holds a remote: a late sign-in still shows every team of the game.
TEST(LateSignIn, TheTeamCountIsTheGamesThoughNoTeamHoldsARemote) {
    Walk setUp(ActivityKind::TeamBoard);
    setUp.game.Edit(GamePart::Teams)->Teams.resize(3);
    setUp.game.SetOption(Opt::GameMode, OptionValue::Integer(3));
    SetUpState late(setUp.game, setUp.random, 0);
    QObject::connect(&late, &SetUpState::PageChanged, [&](Page, Page, PageMove) { late.EndMove(); });
    late.SetClasses({ClassOf(12)});
    ASSERT_TRUE(late.Begin());
    EXPECT_EQ(late.TeamCount(), 3);
}

TEST(TeamTokens, TeamsTakeFreeTokensInRandomTurns) {
    Walk setUp(ActivityKind::GradedBoard);
    setUp.state.Begin();
    setUp.state.SetSessionName(u"x"_qs);
    setUp.Teacher(ResponderKey::Right);
    setUp.Teacher(ResponderKey::Right);
    for (int remote = 1; remote <= 3; ++remote)
        setUp.Student(remote, remote);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::Tokens);
    std::set<int> turns;
    for (int round = 0; round < 3; ++round) {
        const int team = setUp.state.TokenTeam();
        ASSERT_GT(team, 0);
        turns.insert(team);
        setUp.Student(team == 1 ? 2 : 1, 5);  // not this team's remote: nothing
        EXPECT_EQ(setUp.state.TokenTeam(), team);
        setUp.Student(team, round == 1 ? 4 : 4 + round);  // the second team asks for a token taken already
        if (round == 1) {
            EXPECT_EQ(setUp.state.TokenTeam(), team);
            setUp.Student(team, 9);
        }
    }
    EXPECT_EQ(turns, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(setUp.state.TokenTeam(), 0);
    setUp.Teacher(ResponderKey::Right);
    EXPECT_EQ(setUp.ended, true);
}

TEST(TeamTokens, AtTheKeyboardAPickedTeamsTurnEndsWithItsToken) {
    Walk setUp(ActivityKind::TeamBoard);
    ASSERT_TRUE(setUp.state.Begin());
    setUp.state.SetInput(PressSource::Keyboard);
    const auto key = [&](ResponderKey pressed) {
        setUp.state.TakeKey({.Keypad = 0, .Key = pressed, .Source = PressSource::Keyboard});
    };
    for (int i = 0; i < 4 && setUp.state.Page() != Page::Tokens; ++i)
        key(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::Tokens);
    ASSERT_EQ(setUp.state.TokenTeam(), 0);
    key(ResponderKey::Key1);  // the random picker
    const int picked = setUp.state.TokenTeam();
    ASSERT_GT(picked, 0);
    key(ResponderKey::Key4);  // 2 and 3 are the teacher's random fill and clear
    ASSERT_GE(static_cast<int>(setUp.game.State().Teams.size()), picked);
    EXPECT_EQ(setUp.game.State().Teams.at(picked - 1).Token, 4);
    // The turn goes on to a team without a token, which takes one in its turn.
    const int next = setUp.state.TokenTeam();
    EXPECT_NE(next, picked) << "the team that has its token is asked no more";
    ASSERT_GT(next, 0);
    key(ResponderKey::Key5);
    ASSERT_GE(static_cast<int>(setUp.game.State().Teams.size()), next);
    EXPECT_EQ(setUp.game.State().Teams.at(next - 1).Token, 5);
    EXPECT_EQ(setUp.game.State().Teams.at(picked - 1).Token, 4);
}

TEST(SetUpNotes, ANoteGoesAsSoonAsWhatItSaysNoLongerHolds) {
    QString note;
    const auto watch = [&note](Walk& walk) {
        QObject::connect(&walk.state, &SetUpState::Message, [&note](const QString& text) { note = text; });
        walk.state.Begin();
        walk.state.SetSessionName(u"x"_qs);
    };
    const auto toPage = [](Walk& walk, Page page) {
        for (int press = 0; press < 4 && walk.state.Page() != page; ++press)
            walk.Teacher(ResponderKey::Right);
        ASSERT_EQ(walk.state.Page(), page);
    };

    Walk poll(ActivityKind::Poll);
    watch(poll);
    toPage(poll, Page::RollCall);
    poll.Teacher(ResponderKey::Right);
    EXPECT_THAT(note.toStdString(), testing::StartsWith("Nobody has checked in yet"));
    poll.CheckIn(1, 1);
    EXPECT_EQ(note, QString());

    Walk board(ActivityKind::GradedBoard);
    watch(board);
    toPage(board, Page::TeamRemotes);
    board.Teacher(ResponderKey::Right);
    EXPECT_EQ(note, u"No student has joined a team yet."_qs);
    for (int remote = 1; remote <= 3; ++remote)
        board.Student(remote, remote);
    EXPECT_EQ(note, QString());
    board.Teacher(ResponderKey::Right);
    ASSERT_EQ(board.state.Page(), Page::Tokens);
    EXPECT_TRUE(board.state.ClearTokens().IsActed()) << "a team was choosing";
    EXPECT_EQ(board.state.ClearTokens(), PressResult::Refused(u"no team has a token"_qs));
    board.Teacher(ResponderKey::Right);
    EXPECT_EQ(note, u"Please select one or more tokens."_qs);
    EXPECT_TRUE(board.state.TokenClicked(5).IsActed());
    EXPECT_EQ(note, QString());
    board.Teacher(ResponderKey::Right);
    EXPECT_EQ(note, u"All teams must select a token before playing."_qs);
    EXPECT_EQ(board.state.TokenClicked(5), PressResult::Refused(u"token 5 is team 1's"_qs));
    EXPECT_TRUE(board.state.TokenClicked(6).IsActed());
    EXPECT_EQ(note, u"All teams must select a token before playing."_qs) << "one team has none yet";
    EXPECT_TRUE(board.state.TokenClicked(7).IsActed());
    EXPECT_EQ(note, QString());
    EXPECT_EQ(board.state.TokenClicked(8), PressResult::Refused(u"every team has its token"_qs));
    EXPECT_EQ(board.state.FillTokensAtRandom(), PressResult::Refused(u"every team has its token"_qs));
}

}  // namespace

namespace {

TEST(SetUpKeys, TheMenuKeyOpensTheTeachersMenuButPicksARowOnMoreOptions) {
    Walk setUp(ActivityKind::GradedBoard);
    QSignalSpy menus(&setUp.state, &SetUpState::TeacherMenu);
    QSignalSpy pageKeys(&setUp.state, &SetUpState::PageKey);
    setUp.state.Begin();
    setUp.Teacher(ResponderKey::Question);
    EXPECT_EQ(menus.count(), 1);
    setUp.state.SetSessionName(u"x"_qs);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::MoreOptions);
    setUp.Teacher(ResponderKey::Question);
    EXPECT_EQ(menus.count(), 1);
    EXPECT_EQ(pageKeys.count(), 1);

    // Keys during a slide are dropped, as are keypads above 49.
    Game game(ActivityKind::Poll);
    RandomSource random(1);
    SetUpState sliding(game, random, 0);
    sliding.SetClasses({ClassOf(3)});
    sliding.Begin();
    sliding.TakeKey(Press(0, ResponderKey::Right));
    EXPECT_EQ(sliding.Page(), Page::Options);
    sliding.EndMove();
    sliding.TakeKey(Press(50, ResponderKey::Enter));
    EXPECT_EQ(sliding.PresentCount(), 0);
}

TEST(SetUpKeys, AClickersKeysSevenToTenAreDigitsForStudentsOnly) {
    for (const ResponderKind kind : {ResponderKind::Clicker, ResponderKind::LargeWand}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Walk setUp(ActivityKind::GradedBoard);
        setUp.state.SetResponderKind(kind);
        setUp.state.Begin();
        setUp.state.SetSessionName(u"x"_qs);
        for (int i = 0; i < 4 && setUp.state.Page() != Page::TeamRemotes; ++i)
            setUp.Teacher(ResponderKey::Right);
        ASSERT_EQ(setUp.state.Page(), Page::TeamRemotes);
        using enum ResponderKey;
        const std::vector<std::pair<ResponderKey, int>> keys{{Question, 7}, {Up, 8}, {Down, 9}, {Enter, 10}};
        for (int i = 0; i < int(keys.size()); ++i)
            setUp.state.TakeKey(Press(i + 1, keys[i].first));
        for (int i = 0; i < int(keys.size()); ++i) {
            const int team = keys[i].second;
            const std::vector<Team>& teams = setUp.game.State().Teams;
            const bool joined = team <= int(teams.size()) && std::ranges::count(teams[team - 1].Keypads, i + 1) == 1;
            EXPECT_EQ(joined, kind == ResponderKind::Clicker) << "team " << team;
        }
        setUp.Teacher(Question);  // the teacher's own key keeps its meaning
        EXPECT_EQ(setUp.state.Page(), Page::TeamRemotes);
    }
}

// The class's clickers have no arrows, so their Up and Down are digits; the teacher's remote keeps its arrows whichever
// number it has, where with any but 0 its Down was read as a 9.
TEST(SetUpKeys, TheTeachersRemoteKeepsItsArrowsAmongClickersWhateverNumberItHas) {
    for (const int teacher : {0, 7}) {
        SCOPED_TRACE(teacher);
        Walk setUp(ActivityKind::GradedBoard, 12, teacher);
        setUp.state.SetResponderKind(ResponderKind::Clicker);
        setUp.state.Begin();
        setUp.Teacher(ResponderKey::Clear);  // the remote's first key says that the class plays with remotes
        EXPECT_EQ(setUp.state.TakeKey(Press(teacher, ResponderKey::Down)).toStdString(), "")
            << "Down chooses the class, as an arrow";
    }
}

TEST(SetUpKeys, TheProgramsStudentModeKeepsTheBuzzersInStudentMode) {
    for (const bool only : {true, false}) {
        Walk setUp(ActivityKind::TeamBoard);
        setUp.state.SetStudentModeOnly(only);
        setUp.state.Begin();
        setUp.state.SetInput(PressSource::Keyboard);
        setUp.state.SetTeamCount(4);
        for (int i = 0; i < 12 && setUp.state.Page() != Page::Buzzers && !setUp.ended; ++i) {
            if (setUp.state.Page() == Page::Tokens) {
                ASSERT_TRUE(setUp.state.FillTokensAtRandom().IsActed());
            }
            setUp.state.TakeKey({.Keypad = 0, .Key = ResponderKey::Right, .Source = PressSource::Keyboard});
        }
        ASSERT_EQ(setUp.state.Page(), Page::Buzzers);
        EXPECT_EQ(setUp.state.Buzzers() == SetUpState::BuzzerMode::Student, only);
    }
}

TEST(SetUpOptions, TheMouseCanBeTurnedOffExceptOnTheServersResponders) {
    Walk setUp(ActivityKind::Poll);
    setUp.state.Begin();
    setUp.Teacher(ResponderKey::UpperLeft);
    EXPECT_TRUE(setUp.state.MouseDisabled());
    setUp.Teacher(ResponderKey::UpperRight);
    setUp.Teacher(ResponderKey::UpperRight);
    setUp.state.Finish();
    EXPECT_TRUE(setUp.game.Option(Opt::MouseDisabled).IsSet());

    Game game(ActivityKind::Poll);
    RandomSource random(1);
    SetUpState served(game, random, 0);
    served.UseServerResponders({});
    served.SetMouseDisabled(true);
    EXPECT_FALSE(served.MouseDisabled());
    served.UseServerSimulator(true);
    EXPECT_TRUE(served.UsesServerSimulator());
    EXPECT_EQ(game.Options().Device(), PressSource::ServerResponder)
        << "the simulator answers for the server's responders";
}

// Older defaults keep a switch as "1", which the game and its options window play as on: the set-up shows it on too,
// and leaves it on.
TEST(SetUpOptions, SoundSwitchesStoredAsAnyTrueValueAreOnAndStayOn) {
    for (const OptionValue& on :
         {OptionValue::Boolean(true), OptionValue::FromStored(u"1"_qs), OptionValue::Integer(1)}) {
        SCOPED_TRACE(on.Stored().toStdString());
        Walk setUp(ActivityKind::GradedBoard);
        for (const Opt option : {Opt::EnableMusic, Opt::EnableVoice, Opt::EnableSpeech})
            setUp.game.SetOption(option, on);
        ASSERT_TRUE(setUp.state.Begin());
        EXPECT_TRUE(setUp.state.Media().Music);
        EXPECT_TRUE(setUp.state.Media().Voice);
        EXPECT_TRUE(setUp.state.Media().Reading);
        setUp.state.Finish();
        EXPECT_TRUE(setUp.game.Options().MusicEnabled());
        EXPECT_TRUE(setUp.game.Options().SpeechEnabled());
    }
}

// Whatever options a game starts its set-up with (the teacher's defaults, or the activity's own where those have
// none) are the ones it plays, in every game: the set-up writes only what its own pages choose.
TEST(SetUpOptions, EachGamePlaysTheOptionsItWasSetUpWith) {
    const std::vector<std::pair<Opt, OptionValue>> chosen{
        {Opt::TimedMode, OptionValue::Boolean(true)},        {Opt::QuestionSelection, OptionValue::Long(1)},
        {Opt::ChoosingSeconds, OptionValue::Integer(25)},    {Opt::BuzzInMode, OptionValue::Long(2)},
        {Opt::BuzzInSeconds, OptionValue::Integer(7)},       {Opt::BuzzedInSeconds, OptionValue::Integer(8)},
        {Opt::TeamSelection, OptionValue::Long(1)},          {Opt::AnswerSeconds, OptionValue::Integer(30)},
        {Opt::WrongAnswerPenalty, OptionValue::Integer(50)}, {Opt::ReviewSeconds, OptionValue::Integer(9)},
        {Opt::ScoringMethod, OptionValue::Long(1)},          {Opt::VictoryCondition, OptionValue::Long(1)},
        {Opt::VictoryValue, OptionValue::Integer(300)},      {Opt::HazardChance, OptionValue::Integer(40)},
        {Opt::HumanTeams, OptionValue::Integer(2)},          {Opt::AnswerPrefix, OptionValue::Long(2)},
        {Opt::AnswersOneByOne, OptionValue::Boolean(true)},  {Opt::MaxAnswerChoices, OptionValue::Integer(3)},
        {Opt::ReadingSpeed, OptionValue::Integer(20)},       {Opt::AnswerSpeed, OptionValue::Integer(30)},
        {Opt::SpeechRate, OptionValue::Integer(3)},          {Opt::SpeechVoice, OptionValue::Integer(1)},
        {Opt::MudBathQuestions, OptionValue::Integer(4)},    {Opt::TugTeamSelection, OptionValue::Long(1)},
        {Opt::ResponseOrder, OptionValue::Long(1)},          {Opt::ShowResponses, OptionValue::Long(1)},
    };
    for (const ActivityKind kind :
         {ActivityKind::TeamBoard, ActivityKind::GradedBoard, ActivityKind::Race, ActivityKind::Tug, ActivityKind::Poll,
          ActivityKind::Timeline, ActivityKind::QuickTest}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Walk setUp(kind);
        for (const auto& [option, value] : chosen)
            setUp.game.SetOption(option, value);
        ASSERT_TRUE(setUp.state.Begin());
        setUp.state.Finish();
        for (const auto& [option, value] : chosen) {
            // The team board gives ten seconds to buzz in as its set-up opens; the race reads its answers as fast as
            // its questions.
            if ((kind == ActivityKind::TeamBoard && option == Opt::BuzzInSeconds) ||
                (kind == ActivityKind::Race && option == Opt::AnswerSpeed))
                continue;
            EXPECT_EQ(setUp.game.Option(option).Stored(), value.Stored()) << "option " << OptionNumber(option);
        }
    }
}

// The team board's ten seconds to buzz in are given as the set-up opens: the options window then shows them, and a
// limit the teacher chooses there is the one that plays, as it is after a late sign-in.
TEST(SetUpOptions, TheTeamBoardsBuzzInLimitChosenInTheSetUpIsTheOneThatPlays) {
    Walk setUp(ActivityKind::TeamBoard);
    setUp.game.SetOption(Opt::BuzzInSeconds, OptionValue::Integer(5));
    ASSERT_TRUE(setUp.state.Begin());
    EXPECT_EQ(setUp.game.Options().BuzzInSeconds(), 10) << "what the options window shows";
    setUp.game.SetOption(Opt::BuzzInSeconds, OptionValue::Integer(4));  // as the options window's OK writes it
    setUp.state.Finish();
    EXPECT_EQ(setUp.game.Options().BuzzInSeconds(), 4);

    setUp.game.SetOption(Opt::GameMode, OptionValue::Integer(int(GameMode::LateSignIn)));
    ASSERT_TRUE(setUp.state.Begin());
    setUp.state.Finish();
    EXPECT_EQ(setUp.game.Options().BuzzInSeconds(), 4) << "a late sign-in keeps the game's limit";
}

TEST(SetUpOptions, RemotesAreSetUpBeforeTheTeamPagesAndBackFromAClickerAssignmentStays) {
    struct Case {
        ResponderKind kind;
        bool wentOn;
        Page after;
    };
    for (const Case& c :
         {Case{ResponderKind::Clicker, false, Page::Options}, Case{ResponderKind::Clicker, true, Page::RollCall},
          Case{ResponderKind::LargeWand, false, Page::RollCall}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Walk setUp(ActivityKind::Timeline);
        setUp.state.SetResponderKind(c.kind);
        std::vector<std::optional<ClassId>> asked;
        setUp.state.CheckRemoteSetUp = [&](std::optional<ClassId> playing) {
            asked.push_back(playing);
            return c.wentOn;
        };
        setUp.state.Begin();
        setUp.state.ChooseClass(0);
        setUp.state.SetSessionName(u"x"_qs);
        setUp.Teacher(ResponderKey::Right);
        EXPECT_EQ(setUp.state.Page(), c.after);
        EXPECT_THAT(asked, ElementsAre(std::optional(ClassId(7))));
    }
}

}  // namespace

namespace {

// Without a class nobody can check in: the roll call says so when it comes, when a remote is pressed, and on Next.
TEST(RollCall, WithoutAClassThePageSaysThatOneIsNeeded) {
    Walk setUp(ActivityKind::Poll);
    setUp.state.SetClasses({});
    QStringList messages;
    QObject::connect(&setUp.state, &SetUpState::Message, [&](const QString& text) { messages << text; });
    setUp.state.Begin();
    setUp.state.SetSessionName(u"Quiz"_qs);
    setUp.state.Next();
    ASSERT_EQ(setUp.state.Page(), Page::RollCall);
    const QString note =
        u"There is no class to check in to: the roll call needs a class with students, chosen on the Options page."_qs;
    EXPECT_THAT(messages, ElementsAre(note));
    messages.clear();
    setUp.CheckIn(1, 1);
    EXPECT_THAT(messages, ElementsAre(note));
    messages.clear();
    setUp.state.Next();
    EXPECT_EQ(setUp.state.Page(), Page::RollCall);
    EXPECT_THAT(messages, ElementsAre(note));
    EXPECT_FALSE(setUp.ended.has_value());
}

// Every student's key that changes nothing says why in the log, and where the class should know, on the page.
TEST(SetUpRefusals, AStudentsKeyThatChangesNothingSaysWhy) {
    struct Case {
        const char* Name;
        ActivityKind Kind;
        bool WithClass;
        std::function<void(Walk&)> ToPage;
        AnswerPress Pressed;
        QString Reason;  ///< What the log gives.
        QString Note;    ///< What the page says; empty for nothing.
    };
    const auto toTeamRemotes = [](Walk& w) {
        w.Teacher(ResponderKey::Right);
        w.Teacher(ResponderKey::Right);
        ASSERT_EQ(w.state.Page(), Page::TeamRemotes);
    };
    const auto toRollCall = [](Walk& w) {
        w.Teacher(ResponderKey::Right);
        ASSERT_EQ(w.state.Page(), Page::RollCall);
    };
    const auto toTokens = [toTeamRemotes](Walk& w) {
        toTeamRemotes(w);
        for (int remote = 1; remote <= 3; ++remote)
            w.Student(remote, remote);
        w.Teacher(ResponderKey::Right);
        ASSERT_EQ(w.state.Page(), Page::Tokens);
        // The team whose turn it is takes token 4; the next team then asks for the same.
        w.Student(w.state.TokenTeam(), 4);
    };
    const Case cases[] = {
        {"a remote outside the class on the roll call", ActivityKind::Poll, true, toRollCall,
         Press(20, ResponderKey::Enter), u"remote 20 belongs to no student of Period 3"_qs,
         u"Remote 20 is not on the class list of Period 3."_qs},
        {"a team key without a class", ActivityKind::GradedBoard, false, toTeamRemotes, Press(2, ResponderKey::Key1),
         u"there is no class to check in to"_qs,
         u"There is no class to check in to: the roll call needs a class with students, chosen on the Options page."_qs},
        {"a team key from outside the class", ActivityKind::GradedBoard, true, toTeamRemotes,
         Press(30, ResponderKey::Key1), u"remote 30 belongs to no student of Period 3"_qs,
         u"Remote 30 is not on the class list of Period 3."_qs},
        {"a team beyond the number set", ActivityKind::GradedBoard, true,
         [toTeamRemotes](Walk& w) {
             toTeamRemotes(w);
             w.state.SetTeamCount(4);
         },
         Press(2, ResponderKey::Key7), u"team 7 is not among the 4 teams set"_qs,
         u"There are 4 teams: press 1 to 4 to join one."_qs},
        {"a token another team holds",
         ActivityKind::GradedBoard,
         true,
         toTokens,
         {},
         u"token 4 is team "_qs,
         u"That token is Team "_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Walk w(c.Kind);
        if (!c.WithClass)
            w.state.SetClasses({});
        QStringList messages;
        QObject::connect(&w.state, &SetUpState::Message, [&](const QString& text) { messages << text; });
        w.state.Begin();
        w.state.SetSessionName(u"Quiz"_qs);
        c.ToPage(w);
        messages.clear();
        AnswerPress press = c.Pressed;
        if (press.Keypad == 0) {
            // The team whose turn it is now asks for the token the first took.
            const int team = w.state.TokenTeam();
            ASSERT_GT(team, 0);
            press = Press(team, ResponderKey::Key4);
        }
        const QString why = w.state.TakeKey(press);
        EXPECT_TRUE(why.startsWith(c.Reason)) << why.toStdString();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.back().startsWith(c.Note)) << messages.back().toStdString();
    }

    // A team's key out of its turn is refused with the team whose turn it is.
    Walk w(ActivityKind::GradedBoard);
    w.state.Begin();
    w.state.SetSessionName(u"Quiz"_qs);
    toTeamRemotes(w);
    for (int remote = 1; remote <= 3; ++remote)
        w.Student(remote, remote);
    w.Teacher(ResponderKey::Right);
    const int team = w.state.TokenTeam();
    const int other = team == 1 ? 2 : 1;
    EXPECT_EQ(w.state.TakeKey(Press(other, ResponderKey::Key5)),
              u"it is team %1's turn to choose a token"_qs.arg(team));
    EXPECT_TRUE(w.state.TakeKey(Press(team, ResponderKey::Key5)).isEmpty());
}

// On Team Remotes Up raises the count of teams and Down lowers it, as the box's arrows do.
TEST(TeamRemotes, UpRaisesTheCountOfTeamsAsTheBoxsArrowDoes) {
    Walk w(ActivityKind::GradedBoard);
    w.state.Begin();
    w.state.SetSessionName(u"Quiz"_qs);
    w.Teacher(ResponderKey::Right);
    w.Teacher(ResponderKey::Right);
    ASSERT_EQ(w.state.Page(), Page::TeamRemotes);
    w.state.SetTeamCount(5);
    w.Teacher(ResponderKey::Up);
    EXPECT_EQ(w.state.TeamCount(), 6);
    w.Teacher(ResponderKey::Down);
    w.Teacher(ResponderKey::Down);
    EXPECT_EQ(w.state.TeamCount(), 4);
}

// Random Fill deals tokens to the teams still without one; the tokens that teams chose stay theirs, also while a
// team is choosing.
// A mini wand has no digits: the choosing team moves a cursor along the tokens with Left and Right, round from the
// first to the last, and any other key takes the token under it. The teacher's digits still name a token.
TEST(TeamTokens, AMiniWandsTeamChoosesItsTokenWithTheCursor) {
    Walk w(ActivityKind::GradedBoard);
    w.state.SetResponderKind(ResponderKind::MiniWand);
    w.state.Begin();
    w.state.SetSessionName(u"Quiz"_qs);
    w.Teacher(ResponderKey::Right);
    w.Teacher(ResponderKey::Right);
    for (int remote = 1; remote <= 3; ++remote)
        w.Student(remote, remote);  // A, B and C: teams 1, 2 and 3
    w.Teacher(ResponderKey::Right);
    ASSERT_EQ(w.state.Page(), Page::Tokens);
    ASSERT_TRUE(w.state.UsesTokenCursor());
    EXPECT_EQ(w.state.TokenCursor(), 1);
    const auto token = [&w](int team) { return w.game.State().Teams.at(team - 1).Token; };
    // Each team's remote has its number.
    const int first = w.state.TokenTeam();
    ASSERT_GT(first, 0);
    EXPECT_EQ(w.state.TakeKey(Press(first, ResponderKey::Left)), QString());
    EXPECT_EQ(w.state.TokenCursor(), 10);
    for (int i = 0; i < 3; ++i)
        w.state.TakeKey(Press(first, ResponderKey::Right));
    EXPECT_EQ(w.state.TokenCursor(), 3);
    EXPECT_EQ(w.state.TakeKey(Press(first, ResponderKey::Key1)), QString());
    EXPECT_EQ(token(first), 3) << "A takes the token under the cursor, not token 1";
    const int second = w.state.TokenTeam();
    ASSERT_GT(second, 0);
    ASSERT_NE(second, first);
    EXPECT_EQ(w.state.TakeKey(Press(second, ResponderKey::Enter)), u"token 3 is team %1's"_qs.arg(first));
    w.state.TakeKey(Press(second, ResponderKey::Right));
    EXPECT_EQ(w.state.TakeKey(Press(second, ResponderKey::Question)), QString());
    EXPECT_EQ(token(second), 4);
    const int third = w.state.TokenTeam();
    ASSERT_GT(third, 0);
    w.Teacher(ResponderKey::Key7);
    EXPECT_EQ(token(third), 7) << "the teacher's digit names the token";
}

TEST(TeamTokens, RandomFillKeepsTheTokensTeamsChose) {
    Walk w(ActivityKind::GradedBoard);
    w.state.Begin();
    w.state.SetSessionName(u"Quiz"_qs);
    w.Teacher(ResponderKey::Right);
    w.Teacher(ResponderKey::Right);
    for (int remote = 1; remote <= 4; ++remote)
        w.Student(remote, remote);
    w.Teacher(ResponderKey::Right);
    ASSERT_EQ(w.state.Page(), Page::Tokens);
    std::map<int, int> chosen;
    for (const int token : {7, 9}) {
        const int team = w.state.TokenTeam();
        w.Student(team, token);
        chosen[team] = token;
    }
    ASSERT_GT(w.state.TokenTeam(), 0) << "a third team is choosing";
    w.Teacher(ResponderKey::Key2);
    std::set<int> tokens;
    for (int t = 1; t <= 4; ++t) {
        const int token = w.game.State().Teams.at(t - 1).Token;
        EXPECT_GT(token, 0);
        tokens.insert(token);
        if (chosen.contains(t)) {
            EXPECT_EQ(token, chosen[t]) << "team " << t << " keeps its token";
        }
    }
    EXPECT_EQ(tokens.size(), 4u);
}

// The guide that the teacher opens over a page said "goes on, and chooses" and "move left and right" on every page,
// where the keys do other things on each, and it named no digit of a team that chooses its token. It says what each
// does there now, and leaves out a key the page would refuse.
TEST(SetUpGuide, TheGuideSaysWhatTheTeachersKeysDoOnThePageShownAndNamesNoKeyItRefuses) {
    using enum ResponderKey;
    struct Case {
        const char* moment;
        ActivityKind kind;
        std::function<void(Walk&)> reach;
        GuideMoves moves;
        std::vector<GuideNumberKeys> numbers;
        SetUpState::PageControls controls{};
        /// The game is being played, and a late sign-in opens the set-up.
        bool lateSignIn = false;
    };
    const auto toPage = [](Page page, std::function<void(Walk&)> onTheWay = {}) {
        return [page, onTheWay](Walk& w) {
            w.state.SetSessionName(u"Friday"_qs);
            for (int i = 0; i < 8 && w.state.Page() != page; ++i) {
                if (onTheWay)
                    onTheWay(w);
                w.Teacher(Right);
            }
            ASSERT_EQ(w.state.Page(), page);
        };
    };
    const auto twoTeams = [](Walk& w) {
        if (w.state.Page() == Page::TeamRemotes)
            for (int remote = 1; remote <= 4; ++remote)
                w.Student(remote, (remote + 1) / 2);
    };
    const auto late = [](Walk& w) {
        w.game.Edit(GamePart::Teams)->Teams.resize(2);
        w.game.SetOption(Opt::GameMode, OptionValue::Integer(3));
    };
    const std::vector<Case> cases{
        {"the first options, the first of two classes",
         ActivityKind::Poll,
         [](Walk& w) {
             w.state.SetClasses({ClassOf(4), ClassOf(6)});
             w.state.ChooseClass(0);
         },
         {{{Enter}, u"fills in the session's name"_qs},
          {{Right}, u"fills in the session's name; again, goes on to Roll Call"_qs},
          {{Up}, u"chooses the next class"_qs}},
         {{1, 1, u"reads the questions aloud, or not"_qs}, {3, 3, u"reads the questions aloud, or not"_qs}}},
        {"a test's roll call",
         ActivityKind::QuickTest,
         toPage(Page::RollCall),
         {{{Left}, u"goes back to Options"_qs}, {{Right}, u"starts the game"_qs}},
         {}},
        {"the teams of ten",
         ActivityKind::GradedBoard,
         toPage(Page::TeamRemotes),
         {{{Enter}, u"shows the roll call, to see who is present"_qs},
          {{Left}, u"goes back to More Options"_qs},
          {{Right}, u"goes on to Team Tokens"_qs},
          {{Down}, u"lowers the number of teams"_qs}},
         {}},
        {"the attendance over the teams",
         ActivityKind::GradedBoard,
         [&](Walk& w) {
             toPage(Page::TeamRemotes)(w);
             w.Teacher(Enter);
         },
         {{{Enter, Right}, u"go back to Team Remotes"_qs}},
         {}},
        {"a late sign-in's teams",
         ActivityKind::GradedBoard,
         {},
         {{{Right}, u"goes back to the game"_qs}},
         {},
         {},
         true},
        {"Team Tokens while team 2 chooses, team 1 holding token 5",
         ActivityKind::GradedBoard,
         [&](Walk& w) {
             toPage(Page::Tokens, twoTeams)(w);
             w.Teacher(Clear);  // the turn drawn as the page came
             ASSERT_TRUE(w.state.PlaceToken(5, 1).IsActed());
             w.Teacher(Key1);
             ASSERT_EQ(w.state.TokenTeam(), 2);
         },
         {{{Left}, u"goes back to Team Remotes"_qs},
          {{Right}, u"starts the game"_qs},
          {{Up, Down}, u"show the token set before and the one after"_qs}},
         {{1, 1, u"gives Team 2 token 1"_qs},
          {2, 2, u"deals the teams without a token one at random"_qs},
          {3, 3, u"clears the tokens"_qs},
          {4, 4, u"gives Team 2 token 4"_qs},
          {6, 9, u"give Team 2 the token of that number"_qs},
          {0, 0, u"gives Team 2 token 10"_qs}},
         {.TokenSets = 3}},
        {"Team Tokens with every team's token, one token set",
         ActivityKind::GradedBoard,
         [&](Walk& w) {
             toPage(Page::Tokens, twoTeams)(w);
             w.Teacher(Key2);
         },
         {{{Left}, u"goes back to Team Remotes"_qs}, {{Right}, u"starts the game"_qs}},
         {{3, 3, u"clears the tokens"_qs}}},
        {"Team Tokens at one keyboard, the number of teams lit",
         ActivityKind::TeamBoard,
         [&](Walk& w) {
             w.state.SetInput(PressSource::Keyboard);
             toPage(Page::Tokens)(w);
         },
         {{{Enter}, u"goes back to the token sets"_qs},
          {{Left}, u"goes back to More Options"_qs},
          {{Right}, u"goes on to Team Buzzers"_qs},
          {{Up, Down}, u"raise and lower the number of teams"_qs}},
         {{1, 1, u"picks the team that chooses its token"_qs},
          {2, 2, u"deals the teams without a token one at random"_qs}},
         {.TeamCountLit = true}},
        {"Team Cars while team 1 chooses, team 2 holding car 7",
         ActivityKind::Race,
         [&](Walk& w) {
             toPage(Page::Cars, twoTeams)(w);
             w.state.CarChosen(2, 7);
             w.state.SetChoosingTeam(1);
         },
         {{{Enter}, u"gives Team 1 the car under the cursor"_qs},
          {{Left}, u"goes back to Team Remotes"_qs},
          {{Right}, u"starts the game"_qs},
          {{Up, Down}, u"move the cursor up and down the cars"_qs}},
         {{1, 1, u"ends Team 1's turn"_qs},
          {3, 6, u"give Team 1 the car of that number"_qs},
          {8, 9, u"give Team 1 the car of that number"_qs},
          {0, 0, u"gives Team 1 car 10"_qs}}},
        {"Team Buzzers",
         ActivityKind::TeamBoard,
         [&](Walk& w) {
             w.state.SetInput(PressSource::Keyboard);
             toPage(Page::Buzzers, [](Walk& on) { on.Teacher(Key2); })(w);
         },
         {{{Left}, u"goes back to Team Tokens"_qs}, {{Right}, u"starts the game"_qs}},
         {}},
        {"the tug's sides",
         ActivityKind::Tug,
         toPage(Page::TugSides),
         {{{Enter}, u"calls the roll, and comes back to the sides"_qs},
          {{Left}, u"goes back to More Options"_qs},
          {{Right}, u"goes on to Tug of War Team Tokens"_qs}},
         {{1, 1, u"balances the sides"_qs}, {2, 2, u"draws the sides at random"_qs}, {3, 3, u"clears the sides"_qs}}},
        {"More Options with no row chosen",
         ActivityKind::GradedBoard,
         toPage(Page::MoreOptions),
         {{{Left}, u"goes back to Options"_qs}, {{Right}, u"goes on to Team Remotes"_qs}},
         {}},
        {"a list row of More Options at its first choice",
         ActivityKind::GradedBoard,
         toPage(Page::MoreOptions),
         {{{Left}, u"goes back to Options"_qs},
          {{Right}, u"goes on to Team Remotes"_qs},
          {{Down}, u"shows row 1's next choice"_qs}},
         {},
         {.ChosenRow = 1, .RowStepsOn = true}},
        {"a bar row of More Options between its ends",
         ActivityKind::GradedBoard,
         toPage(Page::MoreOptions),
         {{{Left}, u"goes back to Options"_qs},
          {{Right}, u"goes on to Team Remotes"_qs},
          {{Up, Down}, u"move row 4's bar a step to the left and to the right"_qs}},
         {},
         {.ChosenRow = 4,
          .ChosenKind = SetUpState::PageControls::RowKind::Bar,
          .RowStepsOn = true,
          .RowStepsBack = true}},
        {"a late sign-in's sides", ActivityKind::Tug, {}, {{{Right}, u"goes back to the game"_qs}}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        Walk w(c.kind);
        if (c.lateSignIn)
            late(w);
        ASSERT_TRUE(w.state.Begin());
        if (c.reach)
            c.reach(w);
        EXPECT_EQ(w.state.MovesForGuide(c.controls), c.moves);
        EXPECT_EQ(w.state.GuideNumbers(), c.numbers);
    }
}

}  // namespace
