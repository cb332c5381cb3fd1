#include "questions/display/panel/panel_layout.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "platform/richtext/text_document.h"
#include "support/printers.h"

namespace {

/// A text of a fixed height, whatever the column: at the largest size asked when that height fits a column at least
/// `FitsFrom` wide, at the display size when it does not. Records the columns and sizes it was given.
class FixedText final : public TextFitter {
public:
    explicit FixedText(double height, double width = 100) : height_(height), width_(width) {}
    FittedText Fit(QSizeF column, int largest, PicturePlacement placement, PanelStatus) override {
        Columns.push_back(column);
        Placements.push_back(placement);
        Largest.push_back(largest);
        const int size = height_ <= column.height() && column.width() >= FitsFrom ? largest : DisplaySize();
        return {size, height_, std::min(width_, column.width())};
    }
    int DisplaySize() const override { return 19; }

    std::vector<QSizeF> Columns;
    std::vector<PicturePlacement> Placements;
    std::vector<int> Largest;
    double FitsFrom = 0;

private:
    double height_, width_;
};

PanelRoom Room(QSize media, QSize area = {8240, 6000}) {
    return {.Area = area, .Media = media, .AnswerCount = 4};
}

TEST(PanelLayout, TextBesideMediaKeepsThirtyPercentForTheText) {
    FixedText text(1000);
    const PanelArrangement out = ArrangePanel(PanelLayout::TextBesideMedia, Room({2000, 1000}), text);
    EXPECT_EQ(out.Text, QRectF(120, 0, 2400, 6000));
    EXPECT_EQ(out.Media, QRect(2625, 1626, 5495, 2748));
    EXPECT_TRUE(out.MediaShown);
    EXPECT_EQ(text.Placements.front(), PicturePlacement::Right);
}

TEST(PanelLayout, WideningForAnOverflowingTextStopsBeforeTheMediaVanishes) {
    FixedText text(20000);
    const PanelArrangement out = ArrangePanel(PanelLayout::TextBesideMedia, Room({1000, 2000}), text);
    EXPECT_GE(out.Text.width() + 210, 8000);
    EXPECT_LT(out.Text.width(), 8000);
    EXPECT_GT(out.Media.width(), 0);
    EXPECT_LE(out.Media.right(), 8240);
    // Every step widens by 105 twips, so the loop ends within the panel's width of steps.
    EXPECT_LE(text.Columns.size(), 8000u / 105 + 2);
    // The text gets its own room at each step, never the same column twice.
    for (size_t i = 1; i < text.Columns.size(); ++i)
        EXPECT_GT(text.Columns[i].width(), text.Columns[i - 1].width());
}

// A long text beside a tall picture at the display size: its height falls as its column widens, as wrapped text's does.
// The column is the first 105-twip step that holds it, as stepping 105 twips at a time finds, in a few fits.
TEST(PanelLayout, AnOverflowingTextGetsTheFirstWideningStepThatHoldsIt) {
    class WrappedText final : public TextFitter {
    public:
        explicit WrappedText(double area) : area_(area) {}
        FittedText Fit(QSizeF column, int, PicturePlacement, PanelStatus) override {
            Columns.push_back(column.width());
            return {DisplaySize(), Height(column.width()), column.width() - 30};
        }
        int DisplaySize() const override { return 19; }
        double Height(double width) const { return area_ / width; }
        std::vector<double> Columns;

    private:
        double area_;
    };
    for (const double area : {3.56e7, 3.6e7, 4.0e7, 4.4e7, 4.6e7}) {
        WrappedText text(area);
        const PanelArrangement out = ArrangePanel(PanelLayout::TextBesideMedia, Room({1000, 3000}), text);
        const double column = out.Text.width();
        EXPECT_LE(text.Height(column) + 15, 6000) << area;
        EXPECT_GT(text.Height(column - 105) + 15, 6000) << area;
        EXPECT_EQ(text.Columns.back(), column) << area << ": the last fit is the text as shown";
        EXPECT_LT(text.Columns.size(), 16u) << area;
    }
    // On a full screen's panel a text that overflows by far steps up to 23 times, and still holds no column: it ends
    // at the last step, which leaves the picture its gap.
    WrappedText longer(1.31e8);
    const PanelArrangement out = ArrangePanel(PanelLayout::TextBesideMedia, Room({2000, 1000}, {20240, 6000}), longer);
    EXPECT_GE(out.Text.width() + 210, 20000);
    EXPECT_LT(out.Text.width() - 105 + 210, 20000);
    EXPECT_EQ(longer.Columns.back(), out.Text.width());
    EXPECT_LT(longer.Columns.size(), 16u);
}

TEST(PanelLayout, TallTextShrinksTheMediaAboveItToNothingButNoFurther) {
    FixedText text(9000);
    const PanelArrangement out = ArrangePanel(PanelLayout::MediaAboveText, Room({1000, 3000}), text);
    EXPECT_EQ(out.Media.height(), 0);
    EXPECT_EQ(out.Media.width(), 0);
    EXPECT_EQ(out.Text.top(), 105);
    EXPECT_EQ(out.Text.height(), 9015);
    EXPECT_EQ(text.Placements.front(), PicturePlacement::Above);

    FixedText shortText(1000);
    const PanelArrangement wide = ArrangePanel(PanelLayout::MediaAboveText, Room({4000, 1000}), shortText);
    EXPECT_EQ(wide.Media, QRect(120, 0, 8000, 2000));
    EXPECT_EQ(wide.Text, QRectF(120, 2105, 8000, 3895));
}

TEST(PanelLayout, OnAFullScreenAPictureLeavesTheTextItsShareAndItsSize) {
    // At 1920 by 1080 a picture at its own proportions would fill the panel and hold the text at the display size.
    const QSize screen(1920 * 15, 1080 * 15);
    const double W = screen.width() - 240, H = screen.height();
    FixedText above(0.4 * H);
    const PanelArrangement wide = ArrangePanel(PanelLayout::MediaAboveText, Room({1600, 1000}, screen), above);
    EXPECT_EQ(above.Largest.front(), 48);
    EXPECT_GE(wide.Text.height(), 0.4 * H);
    EXPECT_LE(wide.Media.bottom() + 105, wide.Text.top());
    EXPECT_GE(wide.Media.height(), 0.5 * H) << "the picture takes back what the text does not need";

    FixedText beside(0.5 * H);
    beside.FitsFrom = 0.5 * W;
    const PanelArrangement tall = ArrangePanel(PanelLayout::TextBesideMedia, Room({1000, 1000}, screen), beside);
    EXPECT_EQ(beside.Largest.front(), 47);
    EXPECT_GE(tall.Text.width(), 0.5 * W);
    EXPECT_LE(tall.Text.right() + 105, tall.Media.left());
    EXPECT_GE(tall.Media.width(), 0.4 * W);
    EXPECT_LE(tall.Media.right(), screen.width());

    // At the design size the sizes stay those of the layouts.
    FixedText small(1000);
    ArrangePanel(PanelLayout::MediaAboveText, Room({1600, 1000}), small);
    EXPECT_EQ(small.Largest.front(), 30);
}

TEST(PanelLayout, ASoundWithoutASizeKeepsItsStrip) {
    FixedText text(9000);
    const PanelArrangement out = ArrangePanel(PanelLayout::TextAbovePlayer, Room({0, 0}), text);
    EXPECT_EQ(out.Media.width(), 8000);
    EXPECT_EQ(out.Media.height(), 0);
    EXPECT_EQ(out.Media.top(), WholeTwips(out.Text.height()) + 105);

    FixedText shortText(1000);
    const PanelArrangement fits = ArrangePanel(PanelLayout::TextAbovePlayer, Room({0, 0}), shortText);
    EXPECT_EQ(fits.Media, QRect(120, 5100, 8000, 900));

    // A player whose buttons need more than the strip, as where the panel's texts are small, gets what they need.
    PanelRoom player = Room({0, 0});
    player.PlayerHeight = 1200;
    FixedText beside(1000);
    EXPECT_EQ(ArrangePanel(PanelLayout::TextAbovePlayer, player, beside).Media, QRect(120, 4800, 8000, 1200));
}

TEST(PanelLayout, MediaOnlyIsCentredAcrossItsShorterSide) {
    FixedText text(0);
    const struct {
        QSize Media;
        QRect Expected;
    } cases[] = {{{4000, 1000}, {120, 2000, 8000, 2000}}, {{1000, 3000}, {3120, 0, 2000, 6000}}};
    for (const auto& c : cases) {
        for (PanelLayout layout : {PanelLayout::MediaOnly, PanelLayout::WebPageOnly}) {
            const PanelArrangement out = ArrangePanel(layout, Room(c.Media), text);
            EXPECT_EQ(out.Media, c.Expected) << c.Media.width();
            EXPECT_FALSE(out.TextShown);
        }
    }
    EXPECT_TRUE(text.Columns.empty());
}

// The text shows the answers as the status says; a count of first answers that holds nothing back shows them all.
TEST(PanelLayout, TheTextShowsTheAnswersAsTheStatusSays) {
    const struct {
        PanelStatus Status;
        AnswerDisplay Answers;
        int MostAnswers;
    } cases[] = {
        {PanelStatus::QuestionAlone(), AnswerDisplay::Hidden, 0},
        {PanelStatus::FirstAnswers(1), AnswerDisplay::Shown, 1},
        {PanelStatus::FirstAnswers(PanelStatus::kMostAnswers), AnswerDisplay::Shown, PanelStatus::kMostAnswers},
        {PanelStatus::FirstAnswers(0), AnswerDisplay::Shown, 0},
        {PanelStatus::FirstAnswers(PanelStatus::kMostAnswers + 1), AnswerDisplay::Shown, 0},
        {PanelStatus::AllAnswers(), AnswerDisplay::Shown, 0},
        {PanelStatus::CorrectMarked(), AnswerDisplay::CorrectInBold, 0}};
    for (size_t n = 0; n < std::size(cases); ++n) {
        const QuestionMarkupOptions options =
            MarkupOptionsFor(cases[n].Status, {.AnswerOrder = u"21"_qs}, PicturePlacement::Below);
        EXPECT_EQ(options.Answers, cases[n].Answers) << "case " << n;
        EXPECT_EQ(options.MostAnswers, cases[n].MostAnswers) << "case " << n;
        EXPECT_EQ(options.AnswerOrder, u"21"_qs) << "case " << n;
    }
}

TEST(PanelLayout, PictureAnswersShowAsTheStatusAllows) {
    FixedText text(600);
    PanelRoom room = Room({});
    room.AnswerPictures = {QSize(100, 50), QSize(2000, 100), QSize(40, 400), QSize(800, 800)};
    room.CorrectPosition = 3;
    const struct {
        PanelStatus Status;
        int AnswersAllowed;
        std::array<bool, 4> Shown;
        int Marked;
    } cases[] = {{PanelStatus::QuestionAlone(), 4, {false, false, false, false}, 0},
                 {PanelStatus::AllAnswers(), 4, {true, true, true, true}, 0},
                 {PanelStatus::CorrectMarked(), 4, {true, true, true, true}, 3},
                 {PanelStatus::FirstAnswers(2), 4, {true, true, false, false}, 0},
                 {PanelStatus::AllAnswers(), 2, {true, true, false, false}, 0}};
    for (size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        room.Status = c.Status;
        room.AnswersAllowed = c.AnswersAllowed;
        const PanelArrangement out = ArrangePanel(PanelLayout::PictureAnswers, room, text);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(out.AnswerPictures[i].Shown, c.Shown[i]) << "case " << n << ", answer " << i;
            EXPECT_EQ(out.AnswerPictures[i].MarkedCorrect, c.Marked == static_cast<int>(i) + 1) << "case " << n;
        }
    }
    const PanelArrangement out = ArrangePanel(PanelLayout::PictureAnswers, room, text);
    const int slotWidth = 8000 / 2 - 350;
    EXPECT_FALSE(out.AnswerPictures[0].Stretched);
    EXPECT_EQ(out.AnswerPictures[0].Picture.size(), QSize(1500, 750));
    EXPECT_TRUE(out.AnswerPictures[1].Stretched);
    EXPECT_EQ(out.AnswerPictures[1].Picture.width(), slotWidth);
    // Neither picture reaches into its neighbour, nor any label over a picture.
    for (size_t i = 0; i < 4; ++i) {
        const AnswerPictureSlot& slot = out.AnswerPictures[i];
        EXPECT_LE(slot.Picture.right(), 8240) << i;
        EXPECT_LE(slot.Picture.bottom(), 6000) << i;
        EXPECT_GE(slot.Picture.top(), out.Text.bottom()) << i;
        for (size_t j = i + 1; j < 4; ++j)
            EXPECT_FALSE(slot.Picture.intersects(out.AnswerPictures[j].Picture)) << i << " " << j;
        EXPECT_EQ(slot.Label.right() + 1, slot.Picture.left());
    }
}

TEST(PanelLayout, OnAFullScreenPictureAnswersKeepTheirOwnSizeOrShrinkIntoTheirSlots) {
    // A panel of 1400 by 850 pixels, as on a projector of 1920 by 1080: a picture that fits its slot keeps its own
    // size, the small ones too; a larger one shrinks at its proportions until it fits.
    FixedText text(900);
    PanelRoom room = Room({}, {1400 * 15 + 240, 850 * 15});
    room.AnswerPictures = {QSize(240, 240), QSize(80, 60), QSize(16, 16), QSize(2000, 2000)};
    const PanelArrangement out = ArrangePanel(PanelLayout::PictureAnswers, room, text);
    // The numbers grow with the panel, here 850 / 600 times their design size, and take that from the slots.
    const QSize label(qRound(350 * 850.0 / 600), qRound(700 * 850.0 / 600));
    const int slotHeight = (850 * 15 - (900 + 15) - 105) / 2;
    EXPECT_EQ(out.FontSize, text.Largest.back()) << "the question keeps its size over the pictures";
    const struct {
        QSize Expected;
        bool Stretched;
    } cases[] = {{{240 * 15, 240 * 15}, false},
                 {{80 * 15, 60 * 15}, false},
                 {{16 * 15, 16 * 15}, false},
                 {{slotHeight, slotHeight}, true}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(out.AnswerPictures[i].Stretched, cases[i].Stretched) << i;
        EXPECT_NEAR(out.AnswerPictures[i].Picture.width(), cases[i].Expected.width(), 1) << i;
        EXPECT_NEAR(out.AnswerPictures[i].Picture.height(), cases[i].Expected.height(), 1) << i;
        EXPECT_LE(out.AnswerPictures[i].Picture.bottom(), 850 * 15) << i;
        EXPECT_GE(out.AnswerPictures[i].Picture.top(), out.Text.bottom()) << i;
    }
    for (const AnswerPictureSlot& slot : out.AnswerPictures) {
        EXPECT_NEAR(slot.Label.width(), label.width(), 1);
        EXPECT_NEAR(slot.Label.height(), label.height(), 1);
        EXPECT_EQ(slot.Label.right() + 1, slot.Picture.left());
    }
    EXPECT_LE(out.AnswerPictures[0].Picture.bottom(), out.AnswerPictures[2].Picture.top());
    EXPECT_LE(out.AnswerPictures[0].Picture.right(), out.AnswerPictures[1].Label.left());

    // At the design size a picture that fits keeps its own size.
    room.Area = {8240, 6000};
    EXPECT_EQ(ArrangePanel(PanelLayout::PictureAnswers, room, text).AnswerPictures[2].Picture.size(), QSize(240, 240));
}

TEST(PanelLayout, APassagePictureOverPictureAnswersStandsBesideThemOnAWideFullScreen) {
    FixedText text(900);
    PanelRoom room = Room({600, 390});
    room.OnlyAnswerPictures = false;
    // Pictures larger than their slots, which shrink to them.
    room.AnswerPictures = {QSize(600, 600), QSize(600, 600), QSize(600, 600), QSize(600, 600)};
    // At the design size the passage's picture stands on top in 0.3 of the height, the numbers at their own size.
    const PanelArrangement design = ArrangePanel(PanelLayout::PictureAnswers, room, text);
    EXPECT_EQ(design.Media.top(), 0);
    EXPECT_EQ(design.Media.height(), 1800);
    EXPECT_FALSE(design.TextShown);
    for (const AnswerPictureSlot& slot : design.AnswerPictures) {
        EXPECT_EQ(slot.Label.size(), QSize(350, 700));
        EXPECT_GE(slot.Picture.top(), design.Media.bottom());
    }
    // On what a full screen leaves the board, beside it, where the grid has the whole height.
    room.Area = {1392 * 15 + 240, 848 * 15};
    const PanelArrangement full = ArrangePanel(PanelLayout::PictureAnswers, room, text);
    const QRect panel(0, 0, room.Area.width(), room.Area.height());
    EXPECT_GE(full.Media.height(), 848 * 15 * 3 / 10) << "the passage's picture keeps at least its share";
    EXPECT_TRUE(panel.contains(full.Media));
    std::vector<QRect> taken{full.Media};
    for (size_t i = 0; i < 4; ++i) {
        const AnswerPictureSlot& slot = full.AnswerPictures[i];
        EXPECT_GT(slot.Picture.height(), (848 * 15 - 848 * 15 * 3 / 10 - 105) / 2)
            << i << ": the pictures come out larger than under the passage's picture";
        EXPECT_EQ(slot.Picture.width(), slot.Picture.height()) << i;
        EXPECT_GT(slot.Label.height(), 700) << i << ": so do their numbers";
        EXPECT_EQ(slot.Label.right() + 1, slot.Picture.left()) << i;
        EXPECT_LE(slot.Label.bottom(), slot.Picture.bottom()) << i;
        for (const QRect& part : {slot.Picture, slot.Label}) {
            EXPECT_TRUE(panel.contains(part)) << i;
            for (const QRect& other : taken)
                EXPECT_FALSE(part.intersects(other)) << i;
        }
        taken.push_back(slot.Picture);
        taken.push_back(slot.Label);
    }
}

TEST(PanelLayout, MediaChoosesTheLayout) {
    Question question;
    question.Type = QuestionType::MultipleChoice;
    question.Answers = {{{u"a"_qs}, {u"b"_qs}}};
    const struct {
        QuestionType Type;
        MediaType Media;
        std::optional<QSize> Size;
        PanelLayout Layout, Kept;
    } cases[] = {
        {QuestionType::MultipleChoice, MediaType::Picture, std::nullopt, PanelLayout::TextOnly, PanelLayout::TextOnly},
        {QuestionType::MultipleChoice, MediaType::Picture, QSize(1000, 700), PanelLayout::TextBesideMedia,
         PanelLayout::TextBesideMedia},
        {QuestionType::MultipleChoice, MediaType::Picture, QSize(1000, 650), PanelLayout::MediaAboveText,
         PanelLayout::MediaAboveText},
        {QuestionType::MultipleChoice, MediaType::Picture, QSize(0, 0), PanelLayout::MediaAboveText,
         PanelLayout::MediaAboveText},
        {QuestionType::MultipleChoice, MediaType::Sound, QSize(0, 0), PanelLayout::TextAbovePlayer,
         PanelLayout::TextAbovePlayer},
        {QuestionType::MultipleChoice, MediaType::Movie, QSize(4000, 3000), PanelLayout::TextBesideMedia,
         PanelLayout::TextBesideMedia},
        {QuestionType::MultipleChoice, MediaType::WebPage, QSize(4000, 3000), PanelLayout::MediaOnly,
         PanelLayout::MediaOnly},
        {QuestionType::MediaOnly, MediaType::WebPage, QSize(4000, 3000), PanelLayout::WebPageOnly,
         PanelLayout::MediaOnly},
        {QuestionType::MediaOnly, MediaType::Movie, QSize(4000, 3000), PanelLayout::MediaOnly, PanelLayout::MediaOnly},
    };
    for (const auto& c : cases) {
        question.Type = c.Type;
        question.Media = c.Media;
        const LayoutChoice choice = ChooseLayout(question, c.Size);
        EXPECT_EQ(choice.Layout, c.Layout) << static_cast<int>(c.Media);
        EXPECT_EQ(choice.Kept, c.Kept) << static_cast<int>(c.Media);
    }
    question.Type = QuestionType::MultipleChoice;
    question.Answers[0].Picture = PictureId(5);
    EXPECT_EQ(ChooseLayout(question, QSize(100, 100)).Layout, PanelLayout::PictureAnswers);
}

TEST(PanelLayout, BarsAndClicksFollowTheShownOrder) {
    Question question;
    question.Text = u"Which is a gas at room temperature?"_qs;
    question.Answers = {{{u"iron"_qs}, {u"oxygen"_qs}, {u"wood"_qs}, {u"salt"_qs}}};
    QTextDocument document;
    DocumentFitter fitter(document, question, {.AnswerOrder = u"3142"_qs}, {.Size = 19});
    fitter.Fit({6000, 6000}, 30, PicturePlacement::Below, PanelStatus::AllAnswers());
    fitter.ShowFitted();
    const std::vector<QRectF> bars = AnswerBars(document, 4, 500);
    ASSERT_EQ(bars.size(), 4u);
    const QStringList shown{u"wood"_qs, u"iron"_qs, u"salt"_qs, u"oxygen"_qs};
    for (int answer = 1; answer <= 4; ++answer) {
        const QRectF bar = bars[static_cast<size_t>(answer - 1)];
        EXPECT_EQ(bar.bottom(), document.size().height());
        if (answer > 1) {
            EXPECT_GT(bar.top(), bars[static_cast<size_t>(answer - 2)].top());
        }
        EXPECT_TRUE(document.findBlock(FindMark(document, answer)).text().contains(shown[answer - 1]));
        const QRectF area = AnswerRect(document, answer);
        EXPECT_EQ(AnswerAt(document, area.center()), answer);
    }
    EXPECT_EQ(AnswerAt(document, {10, 5}), -1);
    // A missing second answer is the corner; any other the foot of the text.
    EXPECT_EQ(AnswerPoint(document, 6).y(), document.size().height());
}

// Whether a text reaches a size in a column, found in one layout, is what a whole fit of it would say, on a panel whose
// text grows beyond its usual largest size too.
TEST(PanelLayout, ReachingASizeIsWhatAFitWouldFind) {
    Question question;
    question.Text = u"Which gas do green plants take in from the air for photosynthesis on a sunny day?"_qs;
    question.Answers = {{{u"oxygen"_qs}, {u"carbon dioxide"_qs}, {u"nitrogen"_qs}, {u"water vapour"_qs}}};
    QTextDocument document;
    DocumentFitter fitter(document, question, {}, {.Size = 19}, 0, 0, 1.5);
    for (const double column : {3000.0, 6000.0, 9000.0}) {
        for (int points = 16; points <= 70; points += 6) {
            const bool reaches =
                fitter.Reaches({column, 4000}, points, PicturePlacement::Right, PanelStatus::CorrectMarked());
            const int fitted =
                fitter.Fit({column, 4000}, 48, PicturePlacement::Right, PanelStatus::CorrectMarked()).Size;
            EXPECT_EQ(reaches, fitted >= points) << column << " twips at " << points << " points, fitted " << fitted;
        }
    }
}

TEST(PanelScroll, StepsFollowTheOverflow) {
    const struct {
        int Overflow, Distance, Step;
    } cases[] = {{0, 0, 1}, {-50, 0, 1}, {1, 301, 1}, {700, 1000, 1}, {2700, 3000, 50}, {5700, 6000, 33}};
    for (const auto& c : cases) {
        const PanelScroll scroll = ScrollFor(6000 + c.Overflow, 6000);
        EXPECT_EQ(scroll.Distance, c.Distance) << c.Overflow;
        EXPECT_EQ(scroll.Step, c.Step) << c.Overflow;
    }
    const PanelScroll scroll = ScrollFor(9000, 6000);
    EXPECT_EQ(ContainerTop(0, scroll), 0);
    EXPECT_EQ(ContainerTop(100, scroll), -3300);
    EXPECT_EQ(ContainerTop(140, scroll), -3300);
}

TEST(PanelHelpers, PrefixesAndMoves) {
    EXPECT_EQ(AnswerPrefix(3, DisplayLabelStyle::Number, false), u"3) "_qs);
    EXPECT_EQ(AnswerPrefix(3, DisplayLabelStyle::Number, true), u"C) "_qs);
    EXPECT_EQ(AnswerPrefix(3, DisplayLabelStyle::None, false), QString());
    const QRect from(0, 0, 100, 50), to(200, 100, 300, 150);
    EXPECT_EQ(MoveBetween(from, to, 0), from);
    EXPECT_EQ(MoveBetween(from, to, 1), to);
    EXPECT_EQ(MoveBetween(from, to, 0.5), QRect(100, 50, 200, 100));
    EXPECT_EQ(MoveBetween(from, to, 2), QRect(400, 200, 500, 250));
    EXPECT_EQ(WholeTwips(2747.5), 2748);
    EXPECT_EQ(WholeTwips(2746.5), 2746);
}

}  // namespace
