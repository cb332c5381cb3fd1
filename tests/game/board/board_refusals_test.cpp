#include <gtest/gtest.h>

#include "game/board/board_fixture.h"

// What the board says of a key it refuses: why, in the words of what stands on it, for the teacher reading the log
// and for the student whose device shows it.

namespace {

/// Where a test's board stands, and how it comes there from its start.
struct Moment {
    const char* Name;
    std::function<void(BoardTest&)> ComeTo;
};

/// A press and what the board must say in refusing it; `Reason` may name the team whose turn it is as %1.
struct Refusal {
    int Keypad;
    ResponderKey Key;
    QString Reason;
};

const ResponderKey kEveryKey[] = {
    ResponderKey::Key1,  ResponderKey::Key2,  ResponderKey::Key3,      ResponderKey::Key4,  ResponderKey::Key5,
    ResponderKey::Key6,  ResponderKey::Key7,  ResponderKey::Key8,      ResponderKey::Key9,  ResponderKey::Key0,
    ResponderKey::Clear, ResponderKey::Minus, ResponderKey::Point,     ResponderKey::Slash, ResponderKey::Up,
    ResponderKey::Left,  ResponderKey::Enter, ResponderKey::Right,     ResponderKey::Down,  ResponderKey::LowerRight,
    ResponderKey::True,  ResponderKey::False, ResponderKey::UpperRight};

/// Checks each refusal at `moment`, one after the other on one board, which a refused key leaves as it was; that no
/// key's refusal that the teacher's device reads there names a number of the board's own, and that it refuses the
/// teacher's keys as the board does; and that the guide to his remote names the keys that do nothing there as the
/// board refuses them. A team board has `columns` categories.
void ExpectRefusals(ActivityKind kind, const Moment& moment, const std::vector<Refusal>& refusals, int columns = 5) {
    SCOPED_TRACE(moment.Name);
    BoardTest t(kind == ActivityKind::TeamBoard ? BoardGameState(ActivityKind::TeamBoard, 3, 2, columns)
                                                : BoardGameState(ActivityKind::GradedBoard, 10, 3, 4));
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    moment.ComeTo(t);
    t.Settle();
    for (const ResponderKey key : kEveryKey) {
        const QString why = t.engine->TeacherKeyRefusal(key);
        EXPECT_FALSE(why.contains(u"stage"_qs)) << static_cast<int>(key) << ": " << why.toStdString();
    }
    // The guide to the teacher's remote names a key exactly where the board takes it.
    const GuideMoves guide = t.engine->GuideKeyMoves();
    for (const ResponderKey key : kEveryKey) {
        if (key != ResponderKey::Enter && key != ResponderKey::Left && key != ResponderKey::Right &&
            key != ResponderKey::Up && key != ResponderKey::Down)
            continue;
        const bool named = std::ranges::any_of(
            guide, [key](const GuideMove& move) { return std::ranges::find(move.Keys, key) != move.Keys.end(); });
        EXPECT_EQ(named, t.engine->TeacherKeyRefusal(key).isEmpty()) << static_cast<int>(key);
    }
    for (const Refusal& refusal : refusals) {
        const PressResult result = t.engine->HandleKey(PressSource::Responder, refusal.Keypad, refusal.Key);
        const QString expected =
            refusal.Reason.contains(u"%1"_qs) ? refusal.Reason.arg(t.engine->Turn()) : refusal.Reason;
        EXPECT_TRUE(result.IsRefused());
        EXPECT_EQ(result.Reason(), expected)
            << "keypad " << refusal.Keypad << ", key " << static_cast<int>(refusal.Key);
        // The teacher's device and guide are offered what his keys do by the same rule, which says the same.
        if (refusal.Keypad == t.teacher) {
            EXPECT_EQ(t.engine->TeacherKeyRefusal(refusal.Key), expected) << "key " << static_cast<int>(refusal.Key);
        }
    }
}

void Choose(BoardTest& t) {
    t.engine->ChooseSlot(1, 1);
}

void ShowAnswers(BoardTest& t) {
    Choose(t);
    t.Teacher(ResponderKey::Right);
}

void OpenAnswering(BoardTest& t) {
    t.OpenToBuzzIn(1, 1);
}

}  // namespace

TEST(BoardRefusals, TheTeamGameSaysWhyItRefusesAKeyInTheWordsOfWhatStands) {
    constexpr ResponderKey kUnused = ResponderKey::Key5;
    constexpr int kOnNoTeam = 9;
    // Team 1 holds keypads 1 and 2, team 2 keypads 3 and 4.
    const auto buzzed = [](BoardTest& t) {
        OpenAnswering(t);
        t.Press(1, ResponderKey::Enter);
    };
    ExpectRefusals(ActivityKind::TeamBoard, {"the board", [](BoardTest&) {}},
                   {{kOnNoTeam, ResponderKey::Enter, u"it is Team %1's turn to choose a question"_qs}});
    // On a board of one category the arrows between categories have nowhere to go, and the guide does not name them.
    ExpectRefusals(ActivityKind::TeamBoard, {"a board of one category", [](BoardTest&) {}},
                   {{0, ResponderKey::Right, u"the board has one category"_qs},
                    {0, ResponderKey::Left, u"the board has one category"_qs}},
                   1);
    ExpectRefusals(ActivityKind::TeamBoard, {"the question read", Choose},
                   {{0, kUnused, u"it does nothing while the question is read"_qs},
                    {kOnNoTeam, ResponderKey::Enter, u"keypad 9 is on no team"_qs}});
    ExpectRefusals(ActivityKind::TeamBoard, {"its answers shown", ShowAnswers},
                   {{0, kUnused, u"it does nothing while the answers are shown"_qs}});
    ExpectRefusals(ActivityKind::TeamBoard, {"the teams buzzing", OpenAnswering},
                   {{0, kUnused, u"it does nothing while the teams buzz in"_qs},
                    {kOnNoTeam, ResponderKey::Enter, u"keypad 9 is on no team"_qs}});
    {
        // Enter that goes on elsewhere ends the team's turn here, which the guide says rather than "goes on".
        BoardTest t(BoardGameState(ActivityKind::TeamBoard, 3));
        t.engine->Start(BoardPlay::Opening::New);
        buzzed(t);
        const GuideMoves guide = t.engine->GuideKeyMoves();
        ASSERT_FALSE(guide.empty());
        EXPECT_EQ(guide.front().Does, u"ends the turn of the team that buzzed in, without an answer"_qs);
    }
    ExpectRefusals(ActivityKind::TeamBoard, {"team 1 choosing", buzzed},
                   {{0, kUnused, u"it does nothing while Team 1 chooses its answer"_qs},
                    {3, ResponderKey::Enter, u"Team 1 buzzed in and has the question"_qs}});
    ExpectRefusals(ActivityKind::TeamBoard,
                   {"team 1's answer waiting",
                    [&](BoardTest& t) {
                        buzzed(t);
                        t.Press(1, ResponderKey::Key2);
                    }},
                   {{0, kUnused, u"it does nothing while Team 1's answer waits to be checked"_qs},
                    {3, ResponderKey::Enter, u"Team 1's answer waits to be checked"_qs}});
    ExpectRefusals(ActivityKind::TeamBoard,
                   {"nobody buzzing, closed",
                    [](BoardTest& t) {
                        OpenAnswering(t);
                        t.Teacher(ResponderKey::Right);
                    }},
                   {{3, ResponderKey::Enter, u"the question is closed to buzzes"_qs}});
}

TEST(BoardRefusals, TheGradedGameSaysWhyItRefusesAnAnswerInTheWordsOfWhatStands) {
    constexpr int kNobodys = 40;
    ExpectRefusals(ActivityKind::GradedBoard, {"the question read", Choose},
                   {{3, ResponderKey::Key2, u"answering opens once the answers are shown"_qs},
                    {0, ResponderKey::Key5, u"it does nothing while the question is read"_qs}});
    ExpectRefusals(ActivityKind::GradedBoard, {"answering open", OpenAnswering},
                   {{kNobodys, ResponderKey::Key2, u"no student holds keypad 40"_qs},
                    {3, ResponderKey::Key0, u"it is no answer: the class answers with a key from 1 to 4"_qs},
                    {3, ResponderKey::Key5, u"the question has no choice 5"_qs}});
    ExpectRefusals(ActivityKind::GradedBoard,
                   {"the question judged",
                    [](BoardTest& t) {
                        OpenAnswering(t);
                        t.Press(3, ResponderKey::Key2);
                        t.Teacher(ResponderKey::Right);
                    }},
                   {{4, ResponderKey::Key1, u"the question is closed to answers"_qs},
                    {0, ResponderKey::Key5, u"it does nothing once the question is judged"_qs}});
}

// At one keyboard a team's buzzer key typed where there is nothing to buzz for is refused as that team's, not as a key
// of the teacher's that does nothing.
TEST(BoardRefusals, ATeamsBuzzerKeyWithNothingToBuzzForIsRefusedAsTheTeams) {
    GameState game = BoardGameState(ActivityKind::TeamBoard, 3, 0);
    const char buzzers[] = {'Q', 'B', 'P'};
    for (std::size_t team = 0; team < game.Teams.size(); ++team)
        game.Teams[team].BuzzerKey = buzzers[team];
    BoardTest t(std::move(game));
    t.engine->Start(BoardPlay::Opening::New);
    t.Settle();
    const auto typed = [&t](char key) { return t.engine->HandleKey(PressSource::Keyboard, 0, KeyboardKey{key}); };
    EXPECT_EQ(typed('B'), PressResult::Refused(u"it is Team 2's buzzer, and buzzing is not open"_qs)) << "the board";
    t.OpenToBuzzIn(1, 1);
    ASSERT_TRUE(typed('B').IsActed()) << "buzzing open";
    t.Keyboard('1');
    ASSERT_EQ(t.engine->Stage(), BoardStage::Final);
    EXPECT_EQ(typed('P'), PressResult::Refused(u"it is Team 3's buzzer, and buzzing is not open"_qs))
        << "an answer waiting to be checked";
}
