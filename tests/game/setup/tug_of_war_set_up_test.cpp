/*
 * Drives the set-up of a tug of war by feeding it a teacher's keys and students' remote presses,
 * then reads back the page, the sides, the teams and the notes. A fixture owns the game, the
 * random source and the state under test, and records page moves, notes and the ending as signals
 * bring them. The players of a side are read from the game, while pages, turns and chosen teams
 * are read from the state. With remotes the walk stops at a page of sides before the teams; at one
 * keyboard it goes to the teams directly, and head counts take the place of joining.
 */
#include <gmock/gmock.h>

#include <QSignalSpy>

#include "game/model/game.h"
#include "game/setup/class_fixture.h"
#include "game/setup/set_up_state.h"
#include "platform/system/random_source.h"
#include "support/press_recorder.h"

namespace {

using testing::ElementsAre;
using Page = SetUpPage;

/// A tug of war's set-up, walked to its sides page by the teacher's keys.
struct TugSetUp {
    // The state is built from the game and the random source, and members are initialised in the
    // order they are declared, so these two must stay above it.
    Game game{ActivityKind::Tug};
    RandomSource random;
    SetUpState state;
    // The destination of each page move in order, starting with the page that Begin opens.
    std::vector<Page> pages;
    // Empty until the set-up ends, then the flag that came with the signal, so "not ended" and
    // "ended without play" stay apart.
    std::optional<bool> ended;
    QStringList messages;

    // With 0 for the team selection the walk reaches the sides page by hand; with 1 it stops at
    // the roll call first. The handlers capture this, so the fixture must stay where it was built.
    explicit TugSetUp(quint32 seed = 5, int teamSelection = 0) : random(seed), state(game, random, 0) {
        QObject::connect(&state, &SetUpState::PageChanged, [this](Page, Page to, PageMove) {
            pages.push_back(to);
            // The move is ended as soon as it is announced, so the next key comes after a finished
            // move.
            state.EndMove();
        });
        QObject::connect(&state, &SetUpState::Ended, [this](bool play) { ended = play; });
        QObject::connect(&state, &SetUpState::Message, [this](const QString& text) { messages << text; });
        state.SetClasses({ClassOf(20)});
        // Teams are numbered from 1 in this order, so Green Giants is 3. A side's team of 0 means
        // it has none.
        state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs, u"Green Giants"_qs});
        state.SetSessionName(u"Rope"_qs);
        game.SetOption(Opt::TugTeamSelection, OptionValue::Integer(teamSelection));
    }
    void Key(int keypad, ResponderKey key) { state.TakeKey({.Port = 1, .Keypad = keypad, .Key = key}); }
    // The teacher is keypad 0 at the keyboard; students' remotes count from 1.
    void Teacher(ResponderKey key) { state.TakeKey({.Keypad = 0, .Key = key, .Source = PressSource::Keyboard}); }
    /// Puts remotes `from` to `to` on `side` with the left or right arrow.
    void Join(int from, int to, int side) {
        // Both ends are included, and an empty range such as 1 to 0 presses nothing, which the
        // balance cases with an empty side rely on.
        for (int remote = from; remote <= to; ++remote)
            Key(remote, side == 1 ? ResponderKey::Left : ResponderKey::Right);
    }
    // Side 1 is the left and side 2 the right, held at indexes 0 and 1. The result refers to the
    // game's own list, so copy it to compare with a later state.
    const std::vector<int>& Side(int side) { return game.State().Teams.at(side - 1).Keypads; }
};

TEST(TugOfWarSetUp, StudentsJoinSidesAndCaptainsTakeTurnsChoosingTeams) {
    TugSetUp setUp;
    ASSERT_TRUE(setUp.state.Begin());
    // Two Next presses go from Options over MoreOptions to the sides page.
    setUp.Teacher(ResponderKey::Right);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugSides) << "manual team selection";
    setUp.Teacher(ResponderKey::Right);
    // ElementsAre matches the whole list, so this also proves that no note came before the refused
    // Next.
    EXPECT_THAT(setUp.messages, ElementsAre(u"No teams selected!"_qs));

    setUp.Join(1, 3, 1);
    // The digits 1 and 2 join the left and right side just as the arrows do.
    setUp.Key(4, ResponderKey::Key2);
    setUp.Key(5, ResponderKey::Key1);
    setUp.Key(5, ResponderKey::Key3);   // any other key takes him off his side
    setUp.Key(30, ResponderKey::Key1);  // no student holds remote 30
    EXPECT_THAT(setUp.Side(1), ElementsAre(1, 2, 3));
    EXPECT_THAT(setUp.Side(2), ElementsAre(4));
    EXPECT_EQ(setUp.state.SideMembers(1), (QStringList{u"Wand #1"_qs, u"Wand #2"_qs, u"Wand #3"_qs}));

    // The one who took himself off his side is named as left out, and a second Next goes on without him.
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugSides);
    EXPECT_TRUE(setUp.messages.back().startsWith(u"On no side, so left out of the game: "_qs))
        << setUp.messages.back().toStdString();
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugTeams);
    // Either side may be given the first turn, so the rest is written in terms of it: 3 - first is
    // the opposite side, 2 for 1 and 1 for 2.
    const int first = setUp.state.TokenTeam();
    ASSERT_TRUE(first == 1 || first == 2);
    const int captain = setUp.state.CaptainRemote();
    EXPECT_EQ(setUp.game.State().TeamOfKeypad(captain), first);
    EXPECT_EQ(setUp.state.CaptainPrompt(), u"Wand #%1, choose your Captain!"_qs.arg(captain));

    // Picks a remote from the side that is waiting: 4 is the right side's only player, 1 is one of
    // the left's. Its press must leave that side without a team.
    const int other = first == 1 ? 4 : 1;
    setUp.Key(other, ResponderKey::Key2);  // not this side's turn
    EXPECT_EQ(setUp.state.SideTeam(3 - first), 0);
    setUp.Key(captain, ResponderKey::Key2);
    EXPECT_EQ(setUp.state.SideTeam(first), 2);
    ASSERT_EQ(setUp.state.TokenTeam(), 3 - first) << "the turn passes to the other side";
    // The captain has to be read again once the turn has passed, as the new one is on the other
    // side.
    const int second = setUp.state.CaptainRemote();
    setUp.Key(second, ResponderKey::Key2);  // held by the other side: refused
    EXPECT_EQ(setUp.state.SideTeam(3 - first), 0);
    // Left moves the cursor from 1 round to 3; it is Enter that takes the team under it.
    setUp.Key(second, ResponderKey::Left);  // the cursor wraps from the first team to the last
    EXPECT_EQ(setUp.state.TugCursor(), 3);
    setUp.Key(second, ResponderKey::Enter);
    EXPECT_EQ(setUp.state.SideTeam(3 - first), 3);
    // With both teams chosen it is nobody's turn, so the token is 0 and there is no prompt.
    EXPECT_EQ(setUp.state.TokenTeam(), 0);
    EXPECT_EQ(setUp.state.CaptainPrompt(), QString());

    setUp.Teacher(ResponderKey::Right);
    EXPECT_EQ(setUp.ended, true);
    // The exact list shows that the roll call was not visited and that the refused Next presses
    // added no page.
    EXPECT_THAT(setUp.pages, ElementsAre(Page::Options, Page::MoreOptions, Page::TugSides, Page::TugTeams));
    ASSERT_EQ(setUp.game.State().Teams.size(), 2U);
    EXPECT_THAT(setUp.Side(1), ElementsAre(1, 2, 3));
}

TEST(TugOfWarSetUp, BalanceLeavesTheSidesAtMostOneApart) {
    struct Case {
        int left, right;
        std::pair<int, int> expected;
    };
    // The pairs are the expected head counts: 7 and 2 make nine players, so 5 and 4; 0 and 3
    // become 2 and 1. Several seeds are tried so that the rule does not hang on one draw.
    for (const Case& c : {Case{7, 2, {5, 4}}, Case{4, 4, {4, 4}}, Case{0, 3, {2, 1}}, Case{6, 0, {3, 3}}}) {
        for (quint32 seed : {1U, 2U, 3U}) {
            TugSetUp setUp(seed);
            setUp.state.Begin();
            setUp.Teacher(ResponderKey::Right);
            setUp.Teacher(ResponderKey::Right);
            setUp.Join(1, c.left, 1);
            // The right side's remotes follow on from the left's: for 7 and 2 the left gets 1 to 7
            // and the right 8 and 9.
            setUp.Join(c.left + 1, c.left + c.right, 2);
            // A copy, because Side refers to the live list and would otherwise be compared with
            // itself after balancing.
            const std::vector<int> left = setUp.Side(1);
            EXPECT_EQ(setUp.state.BalanceSides(), c.left == c.right
                                                      ? PressResult::Refused(u"the sides are even already"_qs)
                                                      : PressResult::Acted());
            const std::pair<int, int> counts{setUp.state.SideCount(1), setUp.state.SideCount(2)};
            // Which side gets the odd player is left open, so 7 and 2 may end as 5/4 or 4/5.
            EXPECT_TRUE(counts == c.expected || counts == std::pair(c.expected.second, c.expected.first))
                << c.left << "/" << c.right << " gave " << counts.first << "/" << counts.second;
            if (c.left == c.right) {
                EXPECT_EQ(setUp.Side(1), left) << "nothing moves";
            }
        }
    }
}

TEST(TugOfWarSetUp, RandomSidesDealThePresentAndWithNobodyShowTheRollCall) {
    TugSetUp setUp(9, 1);
    QString note;
    // Keeps just the latest note, beside the fixture's full list, so that an empty one taking the
    // note away can be seen.
    QObject::connect(&setUp.state, &SetUpState::Message, [&note](const QString& text) { note = text; });
    ASSERT_TRUE(setUp.state.Begin());
    setUp.Teacher(ResponderKey::Right);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::RollCall) << "random team selection calls the roll first";
    setUp.Teacher(ResponderKey::Right);
    EXPECT_EQ(setUp.state.Page(), Page::RollCall) << "nobody has checked in";
    EXPECT_THAT(note.toStdString(), testing::StartsWith("Nobody has checked in yet"));
    setUp.Key(1, ResponderKey::Enter);
    EXPECT_EQ(note, QString()) << "the first student in takes the note away";
    for (int remote = 2; remote <= 9; ++remote)
        setUp.Key(remote, ResponderKey::Enter);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugSides);
    // Remotes 1 to 9 checked in, so the deal must place nine students, five on one side and four
    // on the other.
    EXPECT_EQ(setUp.state.SideCount(1) + setUp.state.SideCount(2), 9);
    EXPECT_LE(std::abs(setUp.state.SideCount(1) - setUp.state.SideCount(2)), 1);

    setUp.Teacher(ResponderKey::Key3);  // clear
    EXPECT_EQ(setUp.state.SideCount(1) + setUp.state.SideCount(2), 0);
    // Clearing the sides also leaves the first slot without a student.
    EXPECT_TRUE(setUp.game.State().Slots.at(0).Student.IsBlank());

    // Manual selection this time, so the walk reaches the sides page, where asking for a random
    // deal with nobody present leads to the roll call.
    TugSetUp empty(9);
    empty.state.Begin();
    empty.Teacher(ResponderKey::Right);
    empty.Teacher(ResponderKey::Right);
    empty.Teacher(ResponderKey::Key2);  // random with nobody present
    EXPECT_EQ(empty.state.Page(), Page::RollCall);
    EXPECT_EQ(empty.state.SideCount(1) + empty.state.SideCount(2), 0);
}

TEST(TugOfWarSetUp, SidesLeftForTheRollCallAreKeptAndWhoOnlyCheckedInTakesASideHimself) {
    TugSetUp setUp;
    ASSERT_TRUE(setUp.state.Begin());
    setUp.Teacher(ResponderKey::Right);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugSides);
    setUp.Join(1, 3, 1);
    setUp.Join(4, 4, 2);
    setUp.Teacher(ResponderKey::Enter);  // the roll call
    ASSERT_EQ(setUp.state.Page(), Page::RollCall);
    // Remotes 1 to 4 press again although they have a side, and must keep it; 5 and 6 are the two
    // who only check in.
    for (int remote = 1; remote <= 6; ++remote)
        setUp.Key(remote, ResponderKey::Enter);  // two more check in
    // Emptied here so that the last message can only come from the return to the sides page.
    setUp.messages.clear();
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugSides);
    EXPECT_THAT(setUp.Side(1), ElementsAre(1, 2, 3)) << "as the class chose";
    // Two who only checked in were put on a side: they take theirs as the others did, and the page names them.
    EXPECT_THAT(setUp.Side(2), ElementsAre(4));
    ASSERT_FALSE(setUp.messages.isEmpty());
    EXPECT_TRUE(setUp.messages.back().startsWith(u"On no side yet: "_qs)) << setUp.messages.back().toStdString();
    // Remote 5 takes a side and 6 still has none, which is what makes the next Next warn before it
    // goes on.
    setUp.Join(5, 5, 2);
    EXPECT_THAT(setUp.Side(2), ElementsAre(4, 5));
    // Going on with one still on no side says who is left out, and again goes on without him.
    setUp.messages.clear();
    setUp.Teacher(ResponderKey::Right);
    EXPECT_EQ(setUp.state.Page(), Page::TugSides);
    ASSERT_FALSE(setUp.messages.isEmpty());
    EXPECT_TRUE(setUp.messages.back().startsWith(u"On no side, so left out of the game: "_qs))
        << setUp.messages.back().toStdString();
    setUp.Teacher(ResponderKey::Right);
    EXPECT_EQ(setUp.state.Page(), Page::TugTeams);
}

TEST(TugOfWarSetUp, RandomTeamsFillOnlyTheSidesWithoutOneUntilNoneIsFree) {
    TugSetUp setUp;
    // With just two teams a full draw has to use both, so the outcome can only be 1 and 2 or 2 and
    // 1.
    setUp.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs});
    setUp.state.Begin();
    EXPECT_EQ(setUp.state.ClearSideTeams(), PressResult::Refused(u"neither side has a team"_qs));
    EXPECT_TRUE(setUp.state.RandomSideTeams().IsActed());
    const std::pair<int, int> first{setUp.state.SideTeam(1), setUp.state.SideTeam(2)};
    EXPECT_TRUE(first == std::pair(1, 2) || first == std::pair(2, 1));
    // A third team is now free, yet the draw is refused, because it fills sides that lack a team
    // and neither does.
    setUp.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs, u"Green Giants"_qs});
    EXPECT_EQ(setUp.state.RandomSideTeams(),
              PressResult::Refused(u"both sides have a team already: Clear frees them for a new draw"_qs));
    EXPECT_EQ(std::pair(setUp.state.SideTeam(1), setUp.state.SideTeam(2)), first) << "both hold one already";
    setUp.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs});
    EXPECT_TRUE(setUp.state.RandomSideTeams().IsActed());  // both taken and none free: both draw anew
    // The new draw may give the same pair again, so the checks ask only for two different teams.
    EXPECT_GT(setUp.state.SideTeam(1), 0);
    EXPECT_GT(setUp.state.SideTeam(2), 0);
    EXPECT_NE(setUp.state.SideTeam(1), setUp.state.SideTeam(2));
}

// The guide names the team page's numbers only where the page takes them: Clear with no team on either side, and a
// captain or a draw once both sides hold a team and another is free, are refused, and left out of the guide.
TEST(TugOfWarSetUp, TheGuideNamesTheTeamPagesNumbersOnlyWhereThePageTakesThem) {
    TugSetUp setUp;
    ASSERT_TRUE(setUp.state.Begin());
    // Set before the walk, since keyboard input is what makes the second Next open the teams page
    // instead of the sides.
    setUp.state.SetInput(PressSource::Keyboard);
    setUp.Teacher(ResponderKey::Right);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugTeams);
    // Collects the first digit of each guide line, in the order the guide gives them.
    const auto offered = [&] {
        std::vector<int> digits;
        for (const GuideNumberKeys& line : setUp.state.GuideNumbers())
            digits.push_back(line.First);
        return digits;
    };
    // Each digit the guide leaves out is refused, with why, when pressed.
    const auto expectTheKeysAsOffered = [&] {
        const std::vector<int> digits = offered();
        for (int digit = 1; digit <= 3; ++digit) {
            // Only digits missing from the guide are pressed. An offered one could act and change
            // the sides, which would spoil the checks that follow.
            if (std::ranges::find(digits, digit) == digits.end()) {
                EXPECT_NE(setUp.state.TakeKey({.Keypad = 0, .Key = *DigitKey(digit), .Source = PressSource::Keyboard}),
                          QString())
                    << digit << " left out of the guide";
            }
        }
    };
    // The page sets the sides' teams as it opens at one keyboard: clear them for the first moment.
    setUp.Teacher(ResponderKey::Key3);
    // Team numbers start at 1, so a sum of 0 means neither side has one.
    ASSERT_EQ(setUp.state.SideTeam(1) + setUp.state.SideTeam(2), 0);
    EXPECT_EQ(offered(), (std::vector<int>{1, 2})) << "nothing to clear";
    EXPECT_EQ(setUp.state.GuideNumbers().front().Does, u"picks the side that chooses its team first"_qs)
        << "at one keyboard no remote is a captain's";
    expectTheKeysAsOffered();
    EXPECT_EQ(setUp.state.ClearSideTeams(), PressResult::Refused(u"neither side has a team"_qs));
    setUp.Teacher(ResponderKey::Key2);
    ASSERT_GT(setUp.state.SideTeam(1), 0);
    ASSERT_GT(setUp.state.SideTeam(2), 0);
    EXPECT_EQ(offered(), (std::vector<int>{3})) << "both sides hold a team, a third is free";
    expectTheKeysAsOffered();
    setUp.state.SetTugTeams({u"Red Rockets"_qs, u"Blue Comets"_qs});
    EXPECT_EQ(offered(), (std::vector<int>{2, 3})) << "none free: a draw deals both anew";
    expectTheKeysAsOffered();
}

TEST(TugOfWarSetUp, AtOneKeyboardTheTeacherSaysHowManyPlayOnEachSide) {
    TugSetUp setUp;
    ASSERT_TRUE(setUp.state.Begin());
    setUp.state.SetInput(PressSource::Keyboard);
    setUp.Teacher(ResponderKey::Right);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugTeams) << "at one keyboard there is no sides page";
    // Before any head count is given, each side stands with a single keypad, 1 on the left and 2
    // on the right.
    EXPECT_THAT(setUp.Side(1), ElementsAre(1));
    EXPECT_THAT(setUp.Side(2), ElementsAre(2));
    const int first = setUp.state.TokenTeam();
    // An empty answer means the team was taken, otherwise it is the reason for refusal. The first
    // side takes 1, the second is refused 1 and takes 3.
    EXPECT_EQ(setUp.state.ChoosingTeamLetter(1), QString());
    EXPECT_EQ(setUp.state.ChoosingTeamLetter(1), u"the other side holds that team"_qs);
    EXPECT_EQ(setUp.state.ChoosingTeamLetter(3), QString());
    EXPECT_EQ(setUp.state.SideTeam(first), 1);
    EXPECT_EQ(setUp.state.SideTeam(3 - first), 3);

    // Three Next presses follow: the first turns the 0 into 1 without showing the boxes, the
    // second shows them, and the third, with 3 and 2 filled in, ends the set-up.
    setUp.state.SetResponseCount(2, 0);  // an empty box
    setUp.state.Next();
    EXPECT_EQ(setUp.state.ResponseCount(2), 1) << "an empty box is given 1, and the page stays";
    EXPECT_FALSE(setUp.state.ShowsResponseCounts());
    setUp.state.Next();
    EXPECT_TRUE(setUp.state.ShowsResponseCounts()) << "the first Next shows the boxes";
    // This asks whether the optional is empty, not what flag it holds.
    EXPECT_FALSE(setUp.ended);
    setUp.state.SetResponseCount(1, 3);
    setUp.state.SetResponseCount(2, 2);
    setUp.state.Next();
    EXPECT_EQ(setUp.ended, true);
    // Head counts become keypads numbered straight on from left to right: 3 and 2 give 1 to 3 and
    // then 4 and 5.
    EXPECT_THAT(setUp.Side(1), ElementsAre(1, 2, 3));
    EXPECT_THAT(setUp.Side(2), ElementsAre(4, 5));
    const auto& tug = std::get<TugPlay>(setUp.game.State().Play);
    EXPECT_EQ(tug.LeftPlayers, 3);
    EXPECT_EQ(tug.RightPlayers, 2);
}

TEST(TugOfWarSetUp, ALateStudentJoinsASideAndTheOthersStay) {
    TugSetUp setUp;
    {
        // The edit lives in its own block so that it is over before the set-up begins and reads
        // the teams.
        GameEdit edit = setUp.game.Edit(GamePart::Teams);
        edit->Teams.resize(2);
        edit->Teams[0].Keypads = {1, 2};
        edit->Teams[1].Keypads = {3, 4};
    }
    // In this mode Begin opens directly on the sides page, and a single Next ends the set-up
    // without a teams page. The mode reads 1 afterwards.
    setUp.game.SetOption(Opt::GameMode, OptionValue::Integer(3));
    ASSERT_TRUE(setUp.state.Begin());
    ASSERT_EQ(setUp.state.Page(), Page::TugSides);
    for (ResponderKey key : {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Left})
        setUp.Teacher(key);  // balance, random, clear and back do nothing now
    setUp.Key(9, ResponderKey::Right);
    EXPECT_THAT(setUp.Side(1), ElementsAre(1, 2));
    // The latecomer goes to the end of the list, behind those already there.
    EXPECT_THAT(setUp.Side(2), ElementsAre(3, 4, 9));
    setUp.Teacher(ResponderKey::Right);
    EXPECT_EQ(setUp.ended, true);
    EXPECT_EQ(setUp.game.Option(Opt::GameMode), 1);
}

}  // namespace

namespace {

// A tug with one side empty, or a side without its team, does not start, and the page says why.
TEST(TugOfWarSetUp, ASideWithNobodyOrWithoutATeamIsNamedAndTheGameWaits) {
    TugSetUp setUp;
    ASSERT_TRUE(setUp.state.Begin());
    setUp.Teacher(ResponderKey::Right);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugSides);
    setUp.Join(1, 3, 1);
    setUp.messages.clear();
    setUp.Teacher(ResponderKey::Right);
    EXPECT_EQ(setUp.state.Page(), Page::TugSides);
    EXPECT_THAT(setUp.messages,
                ElementsAre(u"The right side has nobody on it yet: each side needs at least one player."_qs));
    setUp.Join(4, 4, 2);
    EXPECT_EQ(setUp.messages.back(), QString()) << "the note goes once the side has a player";
    // One Next is enough here, as everyone who pressed a key is on a side and nobody has to be
    // named as left out.
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugTeams);
    setUp.messages.clear();
    setUp.state.Next();  // "Let's Play!" before either side has chosen
    EXPECT_THAT(setUp.messages,
                ElementsAre(u"Each side chooses its team before the game starts: neither side has one yet."_qs));
    // The note follows the sides as they choose, and goes once both have.
    ASSERT_TRUE(setUp.state.AssignSideTeam(2, 1).IsActed());
    EXPECT_EQ(setUp.messages.back(),
              u"Each side chooses its team before the game starts: the left side has none yet."_qs);
    EXPECT_EQ(setUp.state.AssignSideTeam(1, 1), PressResult::Refused(u"the other side holds that team"_qs));
    EXPECT_TRUE(setUp.state.AssignSideTeam(1, 2).IsActed());
    EXPECT_EQ(setUp.messages.back(), QString());
    EXPECT_EQ(setUp.state.PickCaptain(), PressResult::Refused(u"both sides have their teams"_qs));
    EXPECT_TRUE(setUp.state.ClearSideTeams().IsActed());
    // The left side was refused team 1 while the right held it; after the clearing it can have it.
    ASSERT_TRUE(setUp.state.AssignSideTeam(1, 1).IsActed());
    setUp.messages.clear();
    setUp.state.Next();
    EXPECT_FALSE(setUp.ended.has_value());
    EXPECT_THAT(setUp.messages, ElementsAre(u"Each side chooses its team before the game starts: the right side has "
                                            "none yet."_qs));
    ASSERT_TRUE(setUp.state.AssignSideTeam(2, 2).IsActed());
    setUp.state.Next();
    EXPECT_EQ(setUp.ended, std::optional(true));
}

// Students who joined a side on "Choose your Team" are here: the roll call called from that page counts them, and its
// Next goes back to the sides.
TEST(TugOfWarSetUp, StudentsOnASideAreCheckedInOnTheRollCall) {
    TugSetUp setUp;
    ASSERT_TRUE(setUp.state.Begin());
    setUp.Teacher(ResponderKey::Right);
    setUp.Teacher(ResponderKey::Right);
    ASSERT_EQ(setUp.state.Page(), Page::TugSides);
    setUp.Join(1, 3, 1);
    setUp.Join(4, 5, 2);
    setUp.Teacher(ResponderKey::Enter);
    ASSERT_EQ(setUp.state.Page(), Page::RollCall);
    // Three on the left and two on the right make five present, though none of them pressed a key
    // on the roll call.
    EXPECT_EQ(setUp.state.PresentCount(), 5);
    setUp.messages.clear();
    setUp.Teacher(ResponderKey::Right);
    EXPECT_EQ(setUp.state.Page(), Page::TugSides);
    // The filter keeps messages that contain the text, so an empty result means no such complaint
    // came with the Next.
    EXPECT_TRUE(setUp.messages.filter(u"Nobody has checked in"_qs).isEmpty());
}

}  // namespace
