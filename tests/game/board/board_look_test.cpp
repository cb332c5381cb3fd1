/*
 * Checks the board's rankings, wording, slot faces and key bindings by calling plain functions
 * with fixed values, and its widgets by what they paint or where they stand. Button tests render
 * into an image, which is compared with that of a freshly built button or searched pixel by pixel.
 * The panel test compares geometry only. The widget tests need a QApplication to exist before they
 * run, since no QWidget can be built without one.
 */
#include "game/board/board_look.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/board/status_texts.h"
#include "game/board/ui/board_button.h"
#include "game/board/ui/twip_panel.h"
#include "game/look/color_scheme.h"
#include "game/model/game_state.h"

namespace {

// Order lists team numbers from 1, best score first, with tied teams in team order. Rank runs
// along Order, not along the teams: scores 50, 80, 80, 20 give the order 2, 3, 1, 4 and the ranks
// 1, 1, 3, 4, so the 3 belongs to team 1. TiedForFirst counts the leaders and is 1 when one team
// leads alone.
TEST(BoardLookTest, RanksShareAPlaceAndTheNextScoreTakesItsPosition) {
    struct Case {
        std::vector<int> Scores;
        std::vector<int> Order;
        std::vector<int> Ranks;
        int Tied;
    };
    const std::vector<Case> cases{
        {{50, 80, 80, 20}, {2, 3, 1, 4}, {1, 1, 3, 4}, 2},
        {{0, 0, 0}, {1, 2, 3}, {1, 1, 1}, 3},
        {{-100, 0, 300}, {3, 2, 1}, {1, 2, 3}, 1},
        {{80, 80, 50}, {1, 2, 3}, {1, 1, 3}, 2},
    };
    for (const Case& c : cases) {
        const Standings standings = RankTeams(c.Scores);
        EXPECT_EQ(standings.Order, c.Order);
        EXPECT_EQ(standings.Rank, c.Ranks);
        EXPECT_EQ(standings.TiedForFirst, c.Tied);
    }
}

// From two names on the ending turns plural, and only the last two names are joined by "and", with
// no comma before it.
TEST(BoardLookTest, CongratulatesEveryWinnerByName) {
    EXPECT_EQ(CongratulationText({u"Red"_qs}), u"Congratulations, Red!  You are a tovrel!"_qs);
    EXPECT_EQ(CongratulationText({u"Red"_qs, u"Blue"_qs}), u"Congratulations, Red and Blue!  You are all tovrels!"_qs);
    EXPECT_EQ(CongratulationText({u"A"_qs, u"B"_qs, u"C"_qs}),
              u"Congratulations, A, B and C!  You are all tovrels!"_qs);
}

// The numbers are the questions left and the teams playing. The first flag makes teams pick a
// category before a value, and the second says that the category has been picked.
TEST(BoardLookTest, TheTurnLineFollowsTheQuestionsLeftAndTheWayTeamsPick) {
    EXPECT_EQ(WhoseTurnLine(u"Red"_qs, 1, 1, false, false).Text, u"Last question... good luck!"_qs);
    EXPECT_EQ(WhoseTurnLine(u"Red"_qs, 1, 3, false, false).Text, u"Last question... good luck, teams!"_qs);
    // With several teams the last-question line speaks to all of them, so it takes no single
    // team's colour.
    EXPECT_FALSE(WhoseTurnLine(u"Red"_qs, 1, 3, false, false).InTeamColor);
    EXPECT_EQ(WhoseTurnLine(u"Red"_qs, 9, 3, false, false).Text, u"It's your turn, Red!  Pick a question!"_qs);
    EXPECT_EQ(WhoseTurnLine(u"Red"_qs, 9, 3, true, false).Text, u"It's your turn, Red!  Pick a category!"_qs);
    EXPECT_EQ(WhoseTurnLine(u""_qs, 9, 3, true, true).Text, u"It's your turn, !  Pick a point value!"_qs);
}

TEST(BoardLookTest, ASlotShowsItsValueItsWinnerOrItsClosing) {
    const PlayQuestion question{.Id = QuestionId(101)};
    // Status is 0 while unplayed, the winning team's number once won, and -1 when closed without a
    // winner.
    BoardSlot bonus{.Question = question, .Status = 0, .Bonus = 1};
    EXPECT_EQ(TeamSlotFace(bonus, 4, true, 0).Text, u"400"_qs) << "an unplayed bonus is not revealed";
    EXPECT_FALSE(TeamSlotFace(bonus, 4, true, 0).Back);
    EXPECT_EQ(TeamSlotFace(BoardSlot{}, 4, false, 0).Text, QString()) << "an empty place offers no value";
    BoardSlot won{.Question = question, .Status = 2, .Bonus = 1};
    // Row 4 is worth 400, and the bonus doubles it to 800 once the slot is won.
    EXPECT_EQ(TeamSlotFace(won, 4, false, 3).Text, u"800"_qs);
    // The last argument is the winner's token, which sets the colour; the team number comes from
    // Status. Here team 2 plays with token 3, so mixing up the two would show.
    EXPECT_EQ(TeamSlotFace(won, 4, false, 3).Back, TeamColor(3));
    EXPECT_EQ(TeamSlotFace(won, 4, true, 3).TokenOfTeam, 2);
    BoardSlot closed{.Question = question, .Status = -1};
    EXPECT_EQ(TeamSlotFace(closed, 2, false, 0).Back, kClosedSlotColor);
    EXPECT_EQ(TeamSlotFace(closed, 2, true, 0).Text, u"No winner"_qs) << "in play, where a won slot shows a token";
    EXPECT_EQ(TeamSlotFace(closed, 2, false, 0).Text, u"200"_qs) << "at the end, as every slot shows its value";
    // Neither an unplayed slot's grey nor a winner's colour.
    const ColorScheme scheme;
    // Sums the differences of the three channels, from 0 to 765. Two greys 40 levels apart come to
    // exactly 120, which the checks below still refuse.
    const auto apart = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    for (int row = 0; row < 5; ++row)
        EXPECT_GT(apart(kClosedSlotColor, scheme.Back(ColorScheme::PointButtons + row)), 120) << "row " << row + 1;
    for (int token = 1; token <= 11; ++token)
        EXPECT_GT(apart(kClosedSlotColor, TeamColor(token)), 120) << "token " << token;
    // The sizes are pinned at these two scores only; where between them the smaller size begins is
    // left open.
    EXPECT_EQ(SmallScorePointSize(999), 14);
    EXPECT_EQ(SmallScorePointSize(-1000), 12);
}

TEST(BoardLookTest, ABuzzerOnAKeyBoundAlreadyIsNotBoundTwice) {
    // These are virtual-key codes: 49 is the digit 1, 65 the letter A and 97 the 1 of the numeric
    // keypad.
    const std::vector<Team> teams{{.BuzzerKey = 49}, {.BuzzerKey = 65}, {.BuzzerKey = 97}};
    const std::vector<BoardKeyBinding> bindings = BoardKeyBindings(teams, true);
    const auto count = [&](int key) {
        return std::count_if(bindings.begin(), bindings.end(), [key](const auto& b) { return b.Key == key; });
    };
    EXPECT_EQ(count(49), 1) << "the digit 1 is bound as a digit already";
    EXPECT_EQ(count(65), 1);
    // The third team's buzzer comes last in the list and reports its own code, so that it is not
    // taken for the digit.
    EXPECT_EQ(bindings.back(), (BoardKeyBinding{97, 3, 97})) << "keypad 1 reports 49 as a digit, 97 as a buzzer";
    // One key may be bound twice when the bindings do different things; only a buzzer on a key
    // already bound is left out.
    EXPECT_EQ(count(37), 2) << "Left moves and deletes";
    EXPECT_EQ(BoardKeyBindings(teams, false).size(), bindings.size() - 2);
}

TEST(BoardLookTest, StatusTextsCountOnBothSides) {
    struct Case {
        StatusText Got;
        StatusText Wanted;
    };
    // The flag beside each wanted text is true exactly where the text carries no count. Negative
    // seconds drop the count from the buzz-in text. With ByKeypad set but no answering keypad
    // given, the token's name stands in. The last two cases differ only in Team, 1 against 49, and
    // with 49 the count is gone although Counting is set.
    const std::vector<Case> cases{
        {BuzzInStatusText(7, 0, 2), {u"7  Buzz in!  7"_qs, false}},
        {BuzzInStatusText(12, 1, 3), {u"12  Buzz in, team #3!  12"_qs, false}},
        {BuzzInStatusText(-1, 1, 3), {u"Buzz in, team #3!"_qs, true}},
        {BuzzInStatusText(-1, 3, 3), {u"Answer now!"_qs, true}},
        // The keypad that buzzed for team 2 is named, counting or not; the team's number is no keypad of it.
        {ChooseStatusText({.Seconds = 10,
                           .Device = PressSource::OnScreenRemote,
                           .Counting = true,
                           .Team = 2,
                           .TokenName = u"Gold Heart"_qs,
                           .ByKeypad = true,
                           .AnsweringKeypad = 1}),
         {u"10  Choose, keypad 1!  10"_qs, false}},
        {ChooseStatusText({.Seconds = 10,
                           .Device = PressSource::OnScreenRemote,
                           .Counting = true,
                           .Team = 2,
                           .TokenName = u"Gold Heart"_qs,
                           .ByKeypad = true}),
         {u"10  Choose, Gold Heart!  10"_qs, false}},
        {ChooseStatusText({.Seconds = 10,
                           .Device = PressSource::OnScreenRemote,
                           .Team = 2,
                           .ByKeypad = true,
                           .AnsweringKeypad = 17}),
         {u"Choose, keypad 17!"_qs, true}},
        {ChooseStatusText(
             {.Seconds = 8, .Device = PressSource::Keyboard, .Counting = true, .Team = 1, .TokenName = u"Red"_qs}),
         {u"8  Choose, Red!  8"_qs, false}},
        {ChooseStatusText(
             {.Seconds = 8, .Device = PressSource::Keyboard, .Counting = true, .Team = 49, .TokenName = u"Red"_qs}),
         {u"Choose, Red!"_qs, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Got, c.Wanted) << c.Wanted.Text.toStdString();
}

}  // namespace

// A button is drawn once and kept; each change of its colour, border, size, caption, font or picture shows at the next
// paint, as on a button drawn anew.
TEST(BoardButtonTest, EachChangeOfItsFaceShowsAsOnAButtonDrawnAnew) {
    // DrawChildren alone leaves out the window background, so the image holds just what the button
    // paints on a transparent canvas.
    const auto shown = [](BoardButton& button) {
        QImage canvas(button.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        button.render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas;
    };
    // This button is painted once before anything changes, so that it has an old face to show by
    // mistake. Without that first paint the test could not tell a stale drawing from a new one.
    BoardButton kept(u"kept"_qs);
    kept.resize(200, 120);
    kept.SetCaption(u"300"_qs);
    (void)shown(kept);
    // Builds a new button from the present state of the kept one at each call. A property that a
    // later step changes must be copied here too, or the two images differ for the wrong reason.
    const auto drawnAnew = [&] {
        BoardButton fresh(u"fresh"_qs);
        fresh.resize(kept.size());
        fresh.SetCaption(kept.Caption());
        fresh.SetColors(kept.Back(), kept.TextColor());
        fresh.SetBorder(kept.BorderWidth(), kept.BorderColor());
        fresh.SetItalic(kept.font().italic());
        fresh.SetPicture(kept.Picture());
        return shown(fresh);
    };
    kept.SetColors(QColor(200, 0, 0), Qt::yellow);
    EXPECT_EQ(shown(kept), drawnAnew()) << "new colours";
    kept.SetBorder(4, Qt::white);
    EXPECT_EQ(shown(kept), drawnAnew()) << "the highlight's border";
    kept.resize(320, 180);
    EXPECT_EQ(shown(kept), drawnAnew()) << "a new size";
    kept.SetCaption(u"-1200"_qs);
    EXPECT_EQ(shown(kept), drawnAnew()) << "a new caption";
    kept.SetItalic(true);
    EXPECT_EQ(shown(kept), drawnAnew()) << "an italic caption";
    QImage token(40, 40, QImage::Format_ARGB32_Premultiplied);
    token.fill(Qt::green);
    kept.SetPicture(token);
    EXPECT_EQ(shown(kept), drawnAnew()) << "a picture beside the caption";
    // Only the pixels change, not the size, so a button that compared pictures by their dimensions
    // would keep the green one.
    token.fill(Qt::blue);
    kept.SetPicture(token);
    EXPECT_EQ(shown(kept), drawnAnew()) << "another picture";
}

// Buttons that look alike share one drawing of their face, and each still shows its own once it changes; a caption in
// a colour that does not read on its face keeps its halo.
TEST(BoardButtonTest, ButtonsThatLookAlikeShareAFaceAndEachKeepsItsOwnChanges) {
    const auto shown = [](BoardButton& button) {
        QImage canvas(button.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        button.render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas;
    };
    // Copies size, caption and colours only, which is enough because the buttons of this test get
    // no border, picture or italics.
    const auto alone = [&](const BoardButton& like) {
        BoardButton fresh(u"fresh"_qs);
        fresh.resize(like.size());
        fresh.SetCaption(like.Caption());
        fresh.SetColors(like.Back(), like.TextColor());
        return shown(fresh);
    };
    // The row is the buttons' parent and deletes them, so the vector holds plain pointers.
    QWidget row;
    std::vector<BoardButton*> buttons;
    for (int c = 0; c < 3; ++c) {
        buttons.push_back(new BoardButton(u"slot%1"_qs.arg(c), &row));
        buttons.back()->resize(220, 70);
        buttons.back()->SetCaption(u"100"_qs);
        buttons.back()->SetColors(QColor(0x80, 0x80, 0x80), Qt::white);
    }
    // Makes sure that the comparisons below cover a halo at all: white on middle grey must be a
    // pair that needs one.
    ASSERT_TRUE(buttons.front()->Haloed());
    for (BoardButton* button : buttons)
        EXPECT_EQ(shown(*button), alone(*button)) << "alike";
    // One button changes its caption, another its colours, and the first stays as it was. Checking
    // all three again shows both that a change arrives and that it does not leak into the face the
    // others share.
    buttons.at(1)->SetCaption(u"200"_qs);
    buttons.at(2)->SetColors(QColor(0x00, 0x60, 0x00), Qt::yellow);
    for (BoardButton* button : buttons)
        EXPECT_EQ(shown(*button), alone(*button)) << button->objectName().toStdString() << " changed apart";
}

// A team's score beside its token on the strip keeps clear of it at the sizes a small projector gives the strip, the
// widest scores included, and stays on the button.
TEST(BoardButtonTest, AScoreBesideItsTokenKeepsClearOfIt) {
    // Magenta for the token, white for the score and black for the button let the scan below tell
    // them apart by colour alone.
    QImage token(64, 64, QImage::Format_ARGB32_Premultiplied);
    token.fill(Qt::magenta);
    for (const QSize size : {QSize(104, 57), QSize(81, 45)}) {
        for (const QString& score : {u"-100"_qs, u"-1200"_qs, u"0"_qs}) {
            BoardButton button(u"team"_qs);
            button.resize(size);
            QFont font = button.font();
            // Two fifths of the height: 22 pixels on the 57 high button and 18 on the 45 high one.
            font.setPixelSize(size.height() * 2 / 5);
            button.setFont(font);
            button.SetColors(Qt::black, Qt::white);
            button.SetPicture(token);
            button.SetCaption(score);
            QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::black);
            button.render(&canvas, {}, {}, QWidget::DrawChildren);
            // Starting values that no pixel can give, so that a token or score never found can be
            // recognised afterwards.
            int tokenRight = -1;
            int textLeft = size.width();
            int textRight = -1;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QColor pixel = canvas.pixelColor(x, y);
                    // A token pixel has strong red and blue but little green, while a score pixel
                    // is bright in all three. Dim pixels at the edges of the smoothed letters
                    // count as neither.
                    if (pixel.red() > 200 && pixel.blue() > 200 && pixel.green() < 60)
                        tokenRight = std::max(tokenRight, x);
                    else if (pixel.red() > 160 && pixel.green() > 160 && pixel.blue() > 160) {
                        textLeft = std::min(textLeft, x);
                        textRight = std::max(textRight, x);
                    }
                }
            const std::string what = score.toStdString() + " at " + std::to_string(size.width());
            // Without these two checks a missing token would pass the gap test: with -1 for the
            // token, any text at all seems far enough to the right.
            ASSERT_GE(tokenRight, 0) << what;
            ASSERT_GE(textRight, 0) << what;
            // The gap grows with the height: at least 4 pixels at 57 high and 3 at 45.
            EXPECT_GE(textLeft - tokenRight, size.height() / 12) << what;
            // The last two columns must stay free of text, so at a width of 104 the score may
            // reach column 101 at most.
            EXPECT_LT(textRight, size.width() - 2) << what;
        }
    }
}

// A panel sliding across the area keeps its size in pixels at every step, rather than come out a pixel wider or
// narrower as its edges round apart, which had it and all its buttons laid out and drawn anew in most frames; it stands
// at its place again at the end, and a place of another size is followed.
TEST(TwipPanelTest, AChildMovedAsItIsKeepsItsSize) {
    // About 6.3 units go to a pixel across and 8.4 down. As neither is whole, edges rounded one by
    // one would fall differently from place to place.
    TwipPanel area(u"area"_qs, {12015, 9015});
    area.resize(1919, 1079);
    QWidget panel;
    area.Place(&panel, {0, 15, 12000, 9000});
    const QRect home = panel.geometry();
    // Each step is about 32.2 pixels, so the fraction left over changes along the way and the
    // rounding is tried at many positions. The panel also drifts upwards, by a tenth of its
    // movement to the left.
    for (double left = 0; left > -12000; left -= 201.7) {
        area.Move(&panel, {left, 15 + left / 10, 12000, 9000});
        EXPECT_EQ(panel.size(), home.size()) << left;
        // The position may be off by a pixel from rounding; the size above may not.
        EXPECT_NEAR(panel.x(), left * 1919 / 12015, 1) << left;
    }
    area.Move(&panel, {0, 15, 12000, 9000});
    EXPECT_EQ(panel.geometry(), home);
    // Half the width and height is a real change of size, so Move must convert it afresh instead
    // of keeping the old pixels.
    area.Move(&panel, {0, 15, 6000, 4500});
    EXPECT_EQ(panel.geometry(), area.Pixels({0, 15, 6000, 4500})) << "resized";
}
