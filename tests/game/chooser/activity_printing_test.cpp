#include "game/chooser/ui/activity_printing.h"

#include <gmock/gmock.h>

#include <QDialog>

#include "database/open_course.h"
#include "game/model/game.h"
#include "platform/pages/page_document.h"
#include "platform/pages/ui/page_view.h"
#include "platform/system/random_source.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/test_print.h"
#include "support/windows.h"

namespace {

using testing::ElementsAre;

PlayQuestion Play(int id, const QString& order = {}) {
    return {.Id = QuestionId(id), .AnswerOrder = order};
}

void Put(Board& board, int column, int row, int id, bool bonus = false) {
    BoardSlot& slot = board.Columns.at(static_cast<size_t>(column - 1)).Slots.at(static_cast<size_t>(row - 1));
    slot.Question = Play(id);
    slot.Bonus = bonus ? 1 : 0;
}

std::vector<int> Ids(const PrintRequest& request) {
    std::vector<int> ids;
    for (const SelectedQuestion& entry : request.Entries)
        ids.push_back(entry.Id.Number());
    return ids;
}

TEST(ActivityPrintoutTest, BoardQuestionsPrintUnderTheirTitlesAndPoints) {
    Board board;
    board.Columns[0].Title = u" History "_qs;
    board.Columns[1].Title = u"Maths"_qs;
    board.Columns[2].Title = u"Moons"_qs;
    Put(board, 1, 1, 11);
    Put(board, 1, 3, 13, true);
    Put(board, 2, 1, 21);
    Put(board, 2, 3, 23);
    // Its first place is empty, and the title goes with the first filled one.
    Put(board, 3, 2, 32);

    const ActivityPrintout printout = BoardPrintout(board);
    ASSERT_EQ(printout.Versions.size(), 1u);
    const PrintRequest& request = printout.Versions[0];
    EXPECT_THAT(Ids(request), ElementsAre(11, 13, 21, 23, 32));
    const auto heading = [&](int id) { return request.Headings.at(QuestionId(id)); };
    EXPECT_EQ(heading(11), u"\r\n<box><b>History</b></box>\r\n\r\n<b>100 Points:</b>"_qs);
    EXPECT_EQ(heading(13), u"\r\n<b>300 Points <i>(Bonus!)</i>:</b>"_qs);
    EXPECT_EQ(heading(21), u"\r\n<box><b>Maths</b></box>\r\n\r\n<b>100 Points:</b>"_qs);
    EXPECT_EQ(heading(23), u"\r\n<b>300 Points:</b>"_qs);
    EXPECT_EQ(heading(32), u"\r\n<box><b>Moons</b></box>\r\n\r\n<b>200 Points:</b>"_qs);
    EXPECT_TRUE(BoardPrintout(Board{}).IsEmpty());
}

TEST(ActivityPrintoutTest, ATimelineTestPrintsEveryVersionWithItsAnswerOrders) {
    GameState timeline(ActivityKind::Timeline);
    Sequence& sequence = *timeline.AsSequence();
    sequence.Version(1).Entries = {Play(5, u"3142"_qs), Play(6), {}};
    sequence.Version(2).Entries = {Play(6, u"21"_qs), Play(5, u"1234"_qs), Play(7)};
    const ActivityPrintout printout = PrintoutOf(timeline);
    ASSERT_EQ(printout.Versions.size(), 2u);
    EXPECT_THAT(Ids(printout.Versions[0]), ElementsAre(5, 6)) << "a blank place prints nothing";
    EXPECT_EQ(printout.Versions[0].Entries[0].AnswerOrder, u"3142"_qs);
    EXPECT_EQ(printout.Versions[0].Entries[1].AnswerOrder, u"12345"_qs);
    EXPECT_EQ(printout.Versions[1].Version, 1);
    EXPECT_THAT(Ids(printout.Versions[1]), ElementsAre(6, 5, 7));

    GameState poll(ActivityKind::Poll);
    poll.AsSequence()->Version(1).Entries = {Play(8)};
    poll.AsSequence()->Version(2).Entries = {Play(9)};
    EXPECT_EQ(PrintoutOf(poll).Versions.size(), 1u) << "only a timeline test has versions";

    EXPECT_EQ(PrintedAnswerChoices(0), 5);
    EXPECT_EQ(PrintedAnswerChoices(1), 5);
    EXPECT_EQ(PrintedAnswerChoices(3), 3);
}

class ActivityPrintingTest : public testing::Test {
protected:
    /// Some questions of the sample course, by number.
    std::vector<int> BankQuestions(int count) const {
        std::vector<int> ids;
        for (const QuestionHeadRow& row : place_.Course().QuestionHeads().Rows()) {
            if (row.Id.Number() < 19000 && std::ssize(ids) < count)
                ids.push_back(row.Id.Number());
        }
        return ids;
    }

    ActivityPrinting Printing(Game& game) {
        return ActivityPrinting({.Course = place_.Course(),
                                 .User = user_,
                                 .Activity = game,
                                 .Random = random_,
                                 .StoreList = [this] { ++stored_; },
                                 .ShowVersion = [this](int version) { shownVersion_ = version; }});
    }

    /// Expects the print window, previews what it offers and closes it.
    void ExpectPrintWindow() {
        ExpectModal(u"frmPrint"_qs, [this](QWidget& window) {
            Screenshot(window, u"activity_print"_qs);
            ExpectModal(u"frmPreview"_qs, [this](QWidget& preview) {
                previewed_.push_back(Child<PageView>(preview, {}).Document());
                Click(preview, u"cmdCancel"_qs);
            });
            Click(window, u"cmdPreview"_qs);
            window.close();
        });
    }

    TestInstallation place_;
    SignedOnUser user_{.Id = UserId(1), .Name = u"VIOLIN"_qs};
    RandomSource random_{3};
    std::vector<PageDocument> previewed_;
    int stored_ = 0;
    int shownVersion_ = 0;
};

TEST_F(ActivityPrintingTest, ABoardPrintsWithItsTitlesAndPointsAfterTheOptionalHeader) {
    const std::vector<int> ids = BankQuestions(3);
    ASSERT_EQ(ids.size(), 3u);
    Game game(ActivityKind::TeamBoard);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        Board& board = *edit->AsBoard();
        board.Columns[0].Title = u"Volcanoes"_qs;
        board.Columns[1].Title = u"Rivers"_qs;
        Put(board, 1, 1, ids[0]);
        Put(board, 1, 2, ids[1], true);
        Put(board, 2, 3, ids[2]);
    }
    ActivityPrinting printing = Printing(game);

    ExpectInput(u"Optional header for printout:"_qs, u"Friday Review"_qs);
    ExpectPrintWindow();
    printing.PrintAll(nullptr);
    ASSERT_EQ(previewed_.size(), 1u);
    const QString text = FlatText(previewed_[0]);
    for (const QString& printed : {u"Friday Review"_qs, u"Volcanoes"_qs, u"100 Points:"_qs, u"200 Points (Bonus!):"_qs,
                                   u"Rivers"_qs, u"300 Points:"_qs})
        EXPECT_TRUE(text.contains(printed)) << printed.toStdString();
    EXPECT_TRUE(printing.ActivityPrinted());
    EXPECT_EQ(stored_, 0) << "a board has no list to store";
}

TEST_F(ActivityPrintingTest, EmptyActivitiesAndCancelsPrintNothing) {
    Game board(ActivityKind::GradedBoard);
    ActivityPrinting boardPrinting = Printing(board);
    ExpectMessage(u"There are no questions to print!"_qs);
    boardPrinting.PrintAll(nullptr);

    Game poll(ActivityKind::Poll);
    ActivityPrinting pollPrinting = Printing(poll);
    ExpectMessage(u"Please select some questions first."_qs);
    pollPrinting.PrintAll(nullptr);
    EXPECT_EQ(stored_, 1) << "the list is stored before it is read";

    ExpectMessage(u"There are no questions to print."_qs);
    pollPrinting.PrintUserMade(nullptr, 1);

    poll.Edit(GamePart::Content)->AsSequence()->Version(1).Entries = {Play(BankQuestions(1).at(0))};
    shownVersion_ = 0;
    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) { static_cast<QDialog&>(box).reject(); });
    pollPrinting.PrintAll(nullptr);
    EXPECT_TRUE(previewed_.empty());
    EXPECT_EQ(shownVersion_, 0) << "nothing printed, nothing put back";
}

}  // namespace
