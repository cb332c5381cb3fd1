#include "game/model/asked_students.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

/// The keypads that the board's first question asks.
std::vector<int> AskedByTheFirst(const GameState& game) {
    std::vector<int> asked;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (QuestionAsked(game, game.AsBoard()->Columns[0].Slots[0].Question, keypad))
            asked.push_back(keypad);
    return asked;
}

}  // namespace

// A question closed to answers: students on 1 and 2, one signed out from 3 who answered it, and 4 whom nobody holds
// but who keeps an answer. Giving it a list, and dropping one, never changes whom it asks.
TEST(AskedStudents, AListGivenOrDroppedLeavesWhomAQuestionAsksAsItWas) {
    GameState game(ActivityKind::GradedBoard);
    game.Slots[0].Student = StudentId(1001);
    game.Slots[1].Student = StudentId(1002);
    game.Slots[2].SignedOut = StudentId(1003);
    BoardSlot& first = game.AsBoard()->Columns[0].Slots[0];
    first.Question.Id = QuestionId(101);
    first.Status = 2;
    first.Question.SetResponse(3, 2, 40);
    first.Question.SetResponse(4, 1, 30);
    ASSERT_THAT(AskedByTheFirst(game), ElementsAre(1, 2, 3));
    EXPECT_EQ(AnswererAt(game, first.Question, 3), StudentId(1003));

    ASSERT_TRUE(HasUnlistedClosedQuestions(game));
    ListWhoClosedQuestionsAsked(game);
    EXPECT_THAT(game.AsBoard()->Columns[0].Slots[0].Question.KeypadsAsked(), ElementsAre(1, 2, 3));
    EXPECT_TRUE(HasListsThatSayNothing(game)) << "the list names whom it asked without one";

    // A list of those in the game alone leaves out the one signed out, whom it would count without it: it stays.
    game.AsBoard()->Columns[0].Slots[0].Question.AskedStudents = {{1}, {2}};
    EXPECT_FALSE(HasListsThatSayNothing(game));
    DropListsThatSayNothing(game);
    EXPECT_THAT(AskedByTheFirst(game), ElementsAre(1, 2));

    // Once he is back on his keypad, a newcomer beside him, the list says who was not asked.
    game.Slots[2] = {.Student = StudentId(1003)};
    game.Slots[4].Student = StudentId(1005);
    EXPECT_THAT(AskedByTheFirst(game), ElementsAre(1, 2));
}

// At one sign-in a keypad changes hands while a poll's question is open, the leaver's answer kept for him, and then a
// newcomer comes to a keypad of his own: the open question asks him from the moment he is signed in, not only once he
// answers it, and the keypad handed over stays the leaver's there.
TEST(AskedStudents, ANewcomerIsAskedTheOpenQuestionFromTheMomentHeIsSignedIn) {
    GameState game(ActivityKind::Poll);
    Sequence& sequence = *game.AsSequence();
    for (int q = 1; q <= 3; ++q)
        sequence.Version(1).Entries.push_back({.Id = QuestionId(100 + q), .Asked = q <= 2});
    sequence.Current = 2;
    for (int keypad = 1; keypad <= 3; ++keypad)
        game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
    sequence.Version(1).Entries[1].SetResponse(3, 2, 20);

    SeatAtKeypad(game, 3, StudentId());
    SeatAtKeypad(game, 3, StudentId(1004));
    SeatAtKeypad(game, 5, StudentId(1005));
    const PlayQuestion& open = sequence.Versions[0].Entries[1];
    EXPECT_EQ(AnswererAt(game, open, 5), StudentId(1005));
    EXPECT_EQ(AnswererAt(game, open, 3), StudentId(1003));
    EXPECT_TRUE(AnswererAt(game, sequence.Versions[0].Entries[0], 5).IsBlank()) << "closed before he came";
}

// A test's keypad handed to a newcomer of the same version: he starts afresh on the first question with no flags and
// with every place open to him, the one before answered or not; the leaver keeps what he gave, an omission at each
// place he left, and takes it back as he comes back to his keypad.
TEST(AskedStudents, ANewcomerAtATestsKeypadStartsAfreshOnEveryPlace) {
    GameState game(ActivityKind::Timeline);
    Sequence& sequence = *game.AsSequence();
    for (int q = 1; q <= 3; ++q)
        sequence.Version(1).Entries.push_back({.Id = QuestionId(100 + q)});
    auto& play = game.Play.emplace<TimelinePlay>();
    game.Slots[0].Student = StudentId(1001);
    game.Slots[1].Student = StudentId(1002);
    play.Students[1] = {.Position = 3, .Flags = {true, false, true}};
    sequence.Version(1).Entries[0].SetResponse(2, 1, 10);
    sequence.Version(1).Entries[2].SetResponse(1, 2, 10);

    SeatAtKeypad(game, 2, StudentId());
    SeatAtKeypad(game, 2, StudentId(1007), 1);
    EXPECT_EQ(std::get<TimelinePlay>(game.Play).Students[1], TimelinePlay::Student{});
    const std::vector<PlayQuestion>& places = sequence.Versions[0].Entries;
    for (const PlayQuestion& place : places) {
        EXPECT_EQ(place.ResponseOf(2), Response{}) << place.Id.Number();
        EXPECT_EQ(AnswererAt(game, place, 2), StudentId(1007)) << place.Id.Number();
    }
    const auto leftBy1002 = [&] {
        std::vector<int> answers;
        for (const PlayQuestion& place : places)
            answers.push_back(place.LeftBy(StudentId(1002)) ? place.LeftBy(StudentId(1002))->Given.Answer : -1);
        return answers;
    };
    EXPECT_THAT(leftBy1002(), ElementsAre(1, 0, 0));
    EXPECT_EQ(AnswererAt(game, places[2], 1), StudentId(1001));
    EXPECT_EQ(places[2].ResponseOf(1).Answer, 2) << "the student beside him keeps his answer";

    // The newcomer answers the place his predecessor had answered, and leaves it; the one before comes back.
    sequence.Version(1).Entries[0].SetResponse(2, 3, 20);
    SeatAtKeypad(game, 2, StudentId(1002), 1);
    EXPECT_EQ(places[0].ResponseOf(2), (Response{1, 10}));
    EXPECT_THAT(leftBy1002(), ElementsAre(-1, -1, -1));
    ASSERT_NE(places[0].LeftBy(StudentId(1007)), nullptr);
    EXPECT_EQ(places[0].LeftBy(StudentId(1007))->Given, (Response{3, 20}));
}
