/*
 * Tests the functions that edit and read game models: board columns and turns, question versions
 * and their answer orders, team keypads, keypad draws, report cells and sorting. Each test builds
 * its own model and then changes it step by step, so an expectation depends on the edits above it
 * and the steps cannot be reordered freely. Columns, rows, keypads, teams and versions are counted
 * from 1 in the calls, while the vectors behind them are indexed from 0. Where a random source
 * takes part, the checks hold for whatever it deals, such as the same members in any order.
 */
#include <gmock/gmock.h>

#include <QStandardItemModel>

#include "common/cipher.h"
#include "game/model/board_columns.h"
#include "game/model/default_colors.h"
#include "game/model/keypad_draw.h"
#include "game/model/ranked_order.h"
#include "game/model/report_cells.h"
#include "game/model/sequence_edits.h"
#include "platform/system/random_source.h"

namespace {

using testing::ElementsAre;

Category Topic(int node, const QString& title = {}) {
    return {.Title = title, .Topic = {1, node}};
}

// Place 0 asks for the first free column and the return value is the column used, or 0 when the
// place is refused, as 6 is. With columns 1, 2 and 4 filled the count is 2, since it stops at the
// first gap; collapsing moves 14 from column 4 to column 3, and the count becomes 3.
TEST(BoardColumnsTest, ColumnsFillCollapseAndCount) {
    Board board;
    EXPECT_EQ(SetCategory(board, Topic(11), 0), 1);
    EXPECT_EQ(SetCategory(board, Topic(12), 0), 2);
    EXPECT_EQ(SetCategory(board, Topic(14), 4), 4);
    EXPECT_EQ(board.CategoryCount(), 2);
    CollapseCategories(board);
    EXPECT_EQ(board.Columns[2].Topic.Node, 14);
    EXPECT_EQ(board.CategoryCount(), 3);
    SwapCategories(board, 1, 3);
    EXPECT_EQ(board.Columns[0].Topic.Node, 14);
    EXPECT_EQ(SetCategory(board, Topic(9), 6), 0);

    // Three headed columns of five places give 15. A place stops being blank through its question
    // id, not its status, so the status of 2 set below leaves the count at 14.
    EXPECT_EQ(BlankQuestionCount(board), 15);
    board.Columns[0].Slots[0].Question.Id = QuestionId(101);
    board.Columns[1].Slots[4].Status = 2;
    EXPECT_EQ(BlankQuestionCount(board), 14);
    EXPECT_EQ(QuestionsLeft(board), 1) << "empty places are never left to play";
    board.Columns[1].Slots[3].Question.Id = QuestionId(102);
    EXPECT_EQ(QuestionsLeft(board), 2);
    board.Columns[1].Slots[3].Status = -1;
    EXPECT_EQ(QuestionsLeft(board), 1);
    // Places are numbered down each column in turn: column 2, row 5 is (2 - 1) * 5 + 5 = 10.
    EXPECT_EQ(SlotByIndex(board, 10), &board.Columns[1].Slots[4]);
    EXPECT_EQ(SlotByIndex(board, 26), nullptr);
    board.Column = 2;
    board.Row = 5;
    EXPECT_EQ(CurrentIndex(board), 10);

    RandomSource random(7);
    PassTurn(board, 3, random);
    EXPECT_GE(board.Turn, 1);
    // The last of three teams passes the turn round to the first, not to a fourth.
    board.Turn = 3;
    PassTurn(board, 3, random);
    EXPECT_EQ(board.Turn, 1);
}

// Leading marks and outer spaces go, and a heading all in capitals or all in small letters is
// recapitalized. Mixed case is taken as deliberate, which keeps "DNA" and the small "and" as
// typed. An enciphered heading comes back as plain text.
TEST(BoardColumnsTest, HeadingsAreTidied) {
    const StringCipher cipher(u"key"_qs);
    EXPECT_EQ(NormalizeCategoryTitle(u"  *EARTH SCIENCE "_qs, cipher), u"Earth Science");
    EXPECT_EQ(NormalizeCategoryTitle(u"cells and dna"_qs, cipher), u"Cells And Dna");
    EXPECT_EQ(NormalizeCategoryTitle(u"Cells and DNA"_qs, cipher), u"Cells and DNA");
    EXPECT_EQ(NormalizeCategoryTitle(cipher.Encipher(u"Weather"_qs), cipher), u"Weather");
}

TEST(SequenceEditsTest, VersionsGrowAndScrambleWithTheirOrders) {
    QuestionGroup group;
    EXPECT_TRUE(AddQuestion(group, {.Id = QuestionId(1), .AnswerOrder = u"1234"_qs}, false));
    EXPECT_FALSE(AddQuestion(group, {.Id = QuestionId(1)}, false));
    EXPECT_TRUE(AddQuestion(group, {.Id = QuestionId(1)}, true));
    // Asking for place 5 of a two-question group lengthens it to five entries, so this access is
    // also an edit.
    QuestionAt(group, 5).Id = QuestionId(5);
    EXPECT_EQ(group.Entries.size(), 5u);
    InsertQuestion(group, {.Id = QuestionId(9)}, 1);
    EXPECT_EQ(group.Entries.front().Id, QuestionId(9));
    SetQuestionCount(group, -3);
    EXPECT_TRUE(group.Entries.empty());

    Sequence sequence;
    for (int id = 1; id <= 8; ++id)
        sequence.Version(1).Entries.push_back(
            {.Id = QuestionId(id), .AnswerOrder = QString::number(id % 4 + 1) + u"2"_qs});
    // A copy, because scrambling reorders the version itself. Ids run from 1 in place order here,
    // so id - 1 finds a question's original entry in the copy wherever it has moved.
    const QuestionGroup before = sequence.Versions[0];
    RandomSource random(42);
    ScrambleVersion(sequence, 1, true, false, random);
    for (const PlayQuestion& question : sequence.Versions[0].Entries)
        EXPECT_EQ(question.AnswerOrder, before.Entries[question.Id.Number() - 1].AnswerOrder)
            << "an answer order moves with its question";
    // Only version 1 exists at this point; naming version 3 creates the versions up to it.
    ScrambleVersion(sequence, 3, false, true, random);
    EXPECT_EQ(sequence.Versions.size(), 3u);
    // An order cut to fewer choices is dealt from the answers it shows, so its correct one stays.
    sequence.Version(3).Entries = {{.Id = QuestionId(1), .AnswerOrder = u"53"_qs}, {.Id = QuestionId(2)}};
    ScrambleVersion(sequence, 3, false, true, random);
    EXPECT_THAT(sequence.Versions[2].Entries[0].AnswerOrder, testing::AnyOf(u"53"_qs, u"35"_qs));
    EXPECT_TRUE(sequence.Versions[2].Entries[1].AnswerOrder.isEmpty()) << "without a pool, no order is made up";
    // The callback supplies the answers to deal from, question by question: the second question
    // gains a four-choice order from its pool, while the first gets nothing and keeps its two.
    ScrambleVersion(sequence, 3, false, true, random,
                    [](const PlayQuestion& q) { return q.Id == QuestionId(2) ? u"1234"_qs : QString(); });
    EXPECT_EQ(sequence.Versions[2].Entries[0].AnswerOrder.size(), 2) << "an empty pool keeps the order";
    EXPECT_EQ(sequence.Versions[2].Entries[1].AnswerOrder.size(), 4);
    EXPECT_THAT(RandomAnswerOrder(5, random).split(QString(), Qt::SkipEmptyParts),
                testing::UnorderedElementsAre(u"1", u"2", u"3", u"4", u"5"));
}

TEST(SequenceEditsTest, TugOfWarTeamsAtOneKeyboard) {
    GameState game(ActivityKind::Tug);
    game.TeamNumber(1)->Keypads = {9, 10};
    // Keypads are dealt afresh in one run, the left team's 3 first and then the right team's 4,
    // replacing the 9 and 10 set before. Slot index 3 is therefore keypad 4, the first on the
    // right.
    AssignTugOfWarResponders(game, 3, 4);
    EXPECT_THAT(game.Teams[0].Keypads, ElementsAre(1, 2, 3));
    EXPECT_THAT(game.Teams[1].Keypads, ElementsAre(4, 5, 6, 7));
    EXPECT_EQ(game.Slots[0].Student, StudentId(1112));
    EXPECT_EQ(game.Slots[3].Student, StudentId(2226));
    EXPECT_EQ(std::get<TugPlay>(game.Play).RightPlayers, 4);

    RacePlay race;
    // RankOf returns a reference and lengthens the ranks to reach the entry asked for; one not yet
    // set reads as 0.
    RankOf(race, 3, 2) = 1;
    EXPECT_EQ(race.Ranks.size(), 3u);
    EXPECT_EQ(RankOf(race, 3, 1), 0);

    PlayQuestion question;
    question.SetResponse(2, 1, 5);
    // One answer among the 3 + 4 players assigned above gives 1/7, a fraction and not a figure out
    // of 100. A game with nobody in it gives 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(PercentAnswered(game, question), 1.0 / 7);
    EXPECT_EQ(PercentAnswered(GameState(ActivityKind::Poll), question), 0);
}

// The draw object remembers who has been called between calls, so the same one must serve a whole
// round. Four draws from four keypads give each once, in any order; a team without keypads gives
// 0.
TEST(KeypadDrawTest, EveryoneIsCalledBeforeAnyoneAgain) {
    Team team{.Keypads = {4, 8, 15, 16}};
    KeypadDraw draw;
    RandomSource random(5);
    std::vector<int> round;
    for (int n = 0; n < 4; ++n)
        round.push_back(draw.Next(team, random));
    EXPECT_THAT(round, testing::UnorderedElementsAre(4, 8, 15, 16));
    team.Keypads = {23};
    EXPECT_EQ(draw.Next(team, random), 23) << "a changed team starts a new round";
    EXPECT_EQ(draw.Next(Team{}, random), 0);
}

TEST(ReportTest, CellsRankingsAndColours) {
    QStandardItemModel grid(6, 6);
    // The two cells mirror each other's row and column and differ in their capital, so a lookup
    // that swapped row and column would return the wrong text.
    grid.setItem(5, 2, new QStandardItem(u"Average"_qs));
    grid.setItem(2, 5, new QStandardItem(u"average"_qs));
    EXPECT_EQ(ReportCellText(grid, 2, 5, true), u"Avg");
    EXPECT_EQ(ReportCellText(grid, 2, 5, false), u"average");
    EXPECT_EQ(ReportCellText(grid, 9, 9, false), u"");

    std::vector<std::pair<int, char>> scores{{2, 'a'}, {5, 'b'}, {2, 'c'}, {7, 'd'}};
    // The comparison returns a signed difference, not a bool. The two scores of 2 enter as a, c
    // and leave as c, a, so an ordinary stable sort would not pass here.
    SortLargestFirst(scores, [](const auto& x, const auto& y) { return x.first - y.first; });
    EXPECT_THAT(scores, ElementsAre(std::pair(7, 'd'), std::pair(5, 'b'), std::pair(2, 'c'), std::pair(2, 'a')))
        << "largest first, ties reversed";

    EXPECT_EQ(DefaultColorElements()[4].Name, u"Category Buttons");
    EXPECT_EQ(DefaultColorElements()[4].Back, QColor(255, 128, 0));
}

}  // namespace
