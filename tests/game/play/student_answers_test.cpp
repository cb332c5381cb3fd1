#include "game/play/student_answers.h"

#include <gmock/gmock.h>

#include "game/model/asked_students.h"
#include "game/model/game.h"

namespace {

using testing::ElementsAre;

const StudentId kLeaver(1003);
const StudentId kNewcomer(1099);
const StudentId kLate(1004);

/// A graded board: 1001 and 1003 on team 1, 1002 on team 2. The first question is closed, all three answered it; the
/// second is open, answered by keypads 1 and 3.
GameState BoardWithAnOpenQuestion() {
    GameState game(ActivityKind::GradedBoard);
    game.Teams.resize(2);
    for (int keypad = 1; keypad <= 3; ++keypad) {
        game.Slots[size_t(keypad - 1)].Student = StudentId(1000 + keypad);
        game.Teams[size_t(keypad == 2 ? 1 : 0)].Keypads.push_back(keypad);
    }
    Board& board = *game.AsBoard();
    for (int row = 0; row < 3; ++row)
        board.Columns[0].Slots[size_t(row)].Question.Id = QuestionId(101 + row);
    BoardSlot& closed = board.Columns[0].Slots[0];
    closed.Status = 2;
    for (int keypad = 1; keypad <= 3; ++keypad)
        closed.Question.SetResponse(keypad, keypad, 20);
    board.Column = 1;
    board.Row = 2;
    board.Stage = 3;
    board.Columns[0].Slots[1].Question.SetResponse(1, 2, 30);
    board.Columns[0].Slots[1].Question.SetResponse(3, 4, 30);
    return game;
}

const PlayQuestion& RowOf(const Game& game, int row) {
    return game.State().AsBoard()->Columns[0].Slots[size_t(row - 1)].Question;
}

}  // namespace

// A keypad that changes hands at a late sign-in: its student leaves, and a newcomer takes it and joins the other team.
// Each question keeps the answer there for the one who gave it, and counts each student once: the closed and the open
// question the leaver, on the team he left, the next one the newcomer. The newcomer cannot answer over the leaver's
// answer; a student who came after the open question's list was made is asked it from the moment he is signed in.
TEST(StudentAnswers, AKeypadThatChangesHandsKeepsEachAnswerForTheStudentWhoGaveIt) {
    Game game(BoardWithAnOpenQuestion());
    {
        GameEdit edit = game.Edit(GamePart::All);
        SeatAtKeypad(*edit, 3, StudentId());
        edit->Teams[0].RemoveKeypad(3);
        SeatAtKeypad(*edit, 3, kNewcomer);
        edit->Teams[1].Keypads.push_back(3);
        SeatAtKeypad(*edit, 4, kLate);
        edit->Teams[0].Keypads.push_back(4);
    }
    const GameState& state = game.State();
    EXPECT_EQ(state.Slots[2].SignedOut, kLeaver);
    EXPECT_EQ(state.Slots[2].SignedOutTeam, 1);
    for (const int row : {1, 2})
        EXPECT_EQ(AnswererAt(state, RowOf(game, row), 3), kLeaver) << row;
    EXPECT_FALSE(QuestionAsked(state, RowOf(game, 1), 4)) << "closed before he came";
    EXPECT_EQ(AnswererAt(state, RowOf(game, 2), 4), kLate) << "open as he came";
    EXPECT_EQ(AnswererAt(state, RowOf(game, 3), 3), kNewcomer) << "the questions after ask the newcomer";

    const AnswerTaken over = TakeStudentAnswer(game, 3, 1, 4, 10);
    EXPECT_FALSE(over.Taken());
    EXPECT_EQ(RowOf(game, 2).ResponseOf(3).Answer, 4) << "the leaver's answer stands";
    ASSERT_TRUE(TakeStudentAnswer(game, 4, 1, 4, 10).Taken()) << "the open question takes the latecomer's answer";
    EXPECT_EQ(AnswererAt(state, RowOf(game, 2), 4), kLate);

    EXPECT_THAT(TeamKeypadsAsked(state, RowOf(game, 2), 1), ElementsAre(1, 4, 3)) << "members, then the one who left";
    EXPECT_THAT(TeamKeypadsAsked(state, RowOf(game, 2), 2), ElementsAre(2));
    EXPECT_THAT(TeamKeypadsAsked(state, RowOf(game, 3), 2), ElementsAre(2, 3));
}

// Coming back to the keypad he left, a student is asked the questions after as before, and is no longer signed out.
TEST(StudentAnswers, AStudentWhoComesBackToHisKeypadIsAskedAgain) {
    Game game(BoardWithAnOpenQuestion());
    {
        GameEdit edit = game.Edit(GamePart::All);
        SeatAtKeypad(*edit, 3, StudentId());
        SeatAtKeypad(*edit, 3, kLeaver);
    }
    EXPECT_EQ(game.State().Slots[2], ResponderSlot{.Student = kLeaver});
    EXPECT_EQ(AnswererAt(game.State(), RowOf(game, 2), 3), kLeaver);
    EXPECT_TRUE(TakeStudentAnswer(game, 3, 1, 4, 10).Taken());
    EXPECT_EQ(RowOf(game, 2).ResponseOf(3).Answer, 1);
}
