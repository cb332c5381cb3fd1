/*
 * Checks the model that a played activity is kept in, from one question up to the object that
 * announces changes. The tests on PlayQuestion, Team and GameState write to the fields directly
 * and read back what the lookups make of them. The last test holds the state inside a Game, where
 * changes go through its setters, Edit and Replace, and signal spies count what each one
 * announces. Teams, board places, sequence versions and current positions are numbered from 1,
 * while the vectors and arrays beneath them are indexed from 0.
 */
#include <gmock/gmock.h>

#include <QSignalSpy>

#include "game/model/game.h"

namespace {

using testing::ElementsAre;

TEST(PlayQuestionTest, ResponsesAndAnswerOrders) {
    // Each digit of the order names the stored answer shown at that place: in "31245" place 1
    // shows stored answer 3, so the two lookups below undo each other.
    PlayQuestion question{.Id = QuestionId(5), .AnswerOrder = u"31245"_qs};
    EXPECT_FALSE(question.WasAnswered());
    EXPECT_EQ(question.SetResponse(4, 2, 31), ResponseChange::Stored);
    // The same answer given again changes nothing, its time included: the first 31 stays and the
    // 99 is dropped.
    EXPECT_EQ(question.SetResponse(4, 2, 99), ResponseChange::Unchanged);
    EXPECT_EQ(question.ResponseOf(4), (Response{2, 31}));
    // Answer 0 takes the response away, and the time that came with it is not kept either.
    EXPECT_EQ(question.SetResponse(4, 0, 5), ResponseChange::Cleared);
    EXPECT_EQ(question.ResponseOf(4), Response{});
    // Keypad 50 stores nothing and keypad 0 reads as a blank response, so neither number touches
    // another keypad's entry.
    EXPECT_EQ(question.SetResponse(50, 1, 1), ResponseChange::Unchanged);
    EXPECT_EQ(question.ResponseOf(0), Response{});

    EXPECT_EQ(question.StoredAnswerAt(1), 3);
    EXPECT_EQ(question.PlaceOfStored(3), 1);
    EXPECT_EQ(question.PlaceOfStored(0), 0);
    // With no order set, the answers stand as stored, and 4 maps to 4 both ways.
    question.AnswerOrder.clear();
    EXPECT_EQ(question.StoredAnswerAt(4), 4);
    EXPECT_EQ(question.PlaceOfStored(4), 4);

    question.SetResponse(1, 3, 7);
    EXPECT_TRUE(question.WasAnswered());
    // A copy keeps the question's identity but none of the class's responses.
    EXPECT_FALSE(question.Copy().WasAnswered());
    EXPECT_EQ(question.Copy().Id, question.Id);
}

TEST(GameStateTest, KindsAndTheirContent) {
    for (const ActivityKind kind :
         {ActivityKind::TeamBoard, ActivityKind::GradedBoard, ActivityKind::Poll, ActivityKind::Timeline,
          ActivityKind::QuickTest, ActivityKind::Race, ActivityKind::Tug}) {
        const GameState game(kind);
        EXPECT_EQ(game.AsBoard() != nullptr, IsBoard(kind));
        // The type and subtype numbers, with the flag for a quick test, must lead back to the kind
        // they came from.
        EXPECT_EQ(KindOf(GameTypeOf(kind), SubTypeOf(kind), kind == ActivityKind::QuickTest), kind);
        EXPECT_EQ(game.Current(), nullptr);
    }
    // A pair that belongs to no kind gives an empty result, not a default kind.
    EXPECT_EQ(KindOf(0, 3, false), std::nullopt);

    GameState tug(ActivityKind::Tug);
    EXPECT_NE(tug.TeamNumber(2), nullptr);
    EXPECT_EQ(tug.TeamNumber(3), nullptr);
    // Teams[1] is team number 2, which is the number the keypad lookup returns; 0 means that no
    // team has the keypad.
    tug.Teams[1].AddKeypad(9, 25);
    EXPECT_EQ(tug.TeamOfKeypad(9), 2);
    EXPECT_EQ(tug.TeamOfKeypad(8), 0);

    Team full;
    for (int keypad = 1; keypad <= 8; ++keypad)
        EXPECT_TRUE(full.AddKeypad(keypad, 8));
    // The second argument is the most keypads the team may hold. A full team still accepts a
    // keypad it already has, without adding it twice, and refuses a ninth.
    EXPECT_TRUE(full.AddKeypad(3, 8)) << "already on it";
    EXPECT_FALSE(full.AddKeypad(9, 8));
    full.RemoveKeypad(2);
    EXPECT_THAT(full.Keypads, ElementsAre(1, 3, 4, 5, 6, 7, 8));
}

TEST(GameStateTest, TheBoardCountsFilledColumnsAndFindsTheCurrentSlot) {
    GameState game(ActivityKind::GradedBoard);
    Board& board = *game.AsBoard();
    board.Columns[0].Title = u"Cells"_qs;
    board.Columns[1].Topic = {401, 3};
    board.Columns[3].Title = u"After a gap"_qs;
    // Either a title or a topic fills a column, and counting stops at the first empty one: columns
    // 1 and 2 count, column 3 is empty, so the title on column 4 is left out.
    EXPECT_EQ(board.CategoryCount(), 2);
    board.Column = 2;
    board.Row = 5;
    board.Columns[1].Slots[4].Question.Id = QuestionId(77);
    ASSERT_NE(game.Current(), nullptr);
    EXPECT_EQ(game.Current()->Id, QuestionId(77));
    // All 25 places are listed, though just one of them has been given a question here.
    EXPECT_EQ(game.AllQuestions().size(), 25u);
    // A row past the last one gives no current question, where indexing the slots with it would
    // read beyond the five.
    board.Row = 6;
    EXPECT_EQ(game.Current(), nullptr);
}

// A played board kept for future use comes back as a board to play: its columns and bonus places, no answers, no
// scores, no place played and no session of the sitting that played it.
TEST(GameStateTest, ABoardBeforePlayKeepsItsQuestionsAndDropsTheSitting) {
    GameState played(ActivityKind::GradedBoard);
    played.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    played.Options.Set(Opt::GameLock, OptionValue::Boolean(true));
    played.Session = {.Id = SessionId(12), .Name = u"Cells, third period"_qs};
    played.Slots[0].Student = StudentId(1001);
    played.Teams.push_back({.Score = 300});
    Board& board = *played.AsBoard();
    board.Columns[0].Title = u"Cells"_qs;
    board.Column = board.Row = 1;
    board.Turn = 1;
    board.Ended = true;
    BoardSlot& slot = board.Columns[0].Slots[0];
    slot = {.Question = {.Id = QuestionId(77), .AnswerOrder = u"21"_qs, .Status = PanelStatus::CorrectMarked()},
            .Status = -1,
            .Bonus = 1,
            .TeamResults = {1}};
    std::ignore = slot.Question.SetResponse(1, 2, 40);

    const GameState fresh = BeforePlay(played);
    EXPECT_EQ(fresh.Options.Mode(), GameMode::Preparing);
    EXPECT_FALSE(fresh.Options.Get(Opt::GameLock).IsSet());
    // The session loses its identity but keeps its name, so the new sitting is not taken for the
    // old one.
    EXPECT_TRUE(fresh.Session.Id.IsBlank());
    EXPECT_EQ(fresh.Session.Name, u"Cells, third period"_qs);
    EXPECT_TRUE(fresh.Slots[0].Student.IsBlank());
    EXPECT_TRUE(fresh.Teams.empty());
    const Board& kept = *fresh.AsBoard();
    EXPECT_EQ(kept.Columns[0].Title, u"Cells"_qs);
    EXPECT_EQ(kept.Column, 0);
    EXPECT_FALSE(kept.Ended);
    const BoardSlot& place = kept.Columns[0].Slots[0];
    EXPECT_EQ(place.Question.Id, QuestionId(77));
    EXPECT_EQ(place.Question.AnswerOrder, u"21"_qs);
    // The question and its place each have a status of their own, and both go back to their
    // starting values. The bonus stays, because it belongs to the board's set-up and not to the
    // sitting.
    EXPECT_EQ(place.Question.Status, PanelStatus::QuestionAlone());
    EXPECT_FALSE(place.Question.WasAnswered());
    EXPECT_EQ(place.Status, 0);
    EXPECT_EQ(place.Bonus, 1);
    EXPECT_TRUE(place.TeamResults.empty());
}

TEST(GameTest, SignalsEachChangeOnce) {
    Game game(ActivityKind::Poll);
    QSignalSpy changed(&game, &Game::Changed);
    QSignalSpy options(&game, &Game::OptionChanged);
    QSignalSpy responses(&game, &Game::ResponsesChanged);

    game.SetOption(Opt::GameMode, OptionValue::Long(1));
    // Setting an option to the value it already has announces nothing. The signal carries the
    // option's number, here 17.
    game.SetOption(Opt::GameMode, OptionValue::Long(1));
    EXPECT_EQ(options.count(), 1);
    EXPECT_EQ(options.at(0).at(0).toInt(), 17);

    EXPECT_EQ(game.SetResponse(3, 1, 10), ResponseChange::Unchanged) << "no current question";
    {
        // The braces end the edit before the next call. Its several assignments are announced as
        // one change.
        GameEdit edit = game.Edit(GamePart::Content);
        Sequence& sequence = *edit->AsSequence();
        sequence.Version(1).Entries.resize(3);
        sequence.Current = 2;
    }
    EXPECT_EQ(game.SetResponse(3, 1, 10), ResponseChange::Stored);
    EXPECT_EQ(game.SetResponse(3, 1, 12), ResponseChange::Unchanged);
    EXPECT_EQ(responses.count(), 1);
    // The option, the edit and the stored response make three; the repeated option and the two
    // unchanged responses add nothing.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(game.IsDirty());

    EXPECT_EQ(game.CurrentIndex(), 2);
    PlayQuestion captured{.Id = QuestionId(20077)};
    // The source hands out a pointer to the local question, so that question has to outlive the
    // source. An empty source, set further down, brings the activity's own question back.
    game.SetImpromptuSource([&]() -> PlayQuestion* { return &captured; });
    EXPECT_EQ(game.Current(), &captured);
    EXPECT_EQ(game.CurrentIndex(), 100);
    // The class answers the impromptu question, and the activity's own keeps its answers.
    EXPECT_EQ(game.SetResponse(4, 2, 15), ResponseChange::Stored);
    EXPECT_EQ(captured.ResponseOf(4).Answer, 2);
    EXPECT_EQ(game.State().AsSequence()->Versions[0].Entries[1].ResponseOf(4).Answer, 0);
    game.SetImpromptuSource({});
    EXPECT_EQ(game.CurrentIndex(), 2);

    game.Replace(GameState(ActivityKind::Race));
    EXPECT_FALSE(game.IsDirty());
    EXPECT_EQ(game.Kind(), ActivityKind::Race);
    // Just two more changes are counted since the three above, although a source was set and
    // cleared, a response stored and the whole state replaced.
    EXPECT_EQ(changed.count(), 5);
}

}  // namespace
