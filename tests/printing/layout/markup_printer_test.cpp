/*
 * Prints tagged texts on a canvas and checks the marks that come out: what they say, where they
 * stand in twips and how much height they take. The tests of single tags go through the fixture,
 * which makes a new printer and canvas for each print, so that no number or letter runs on from
 * one case to the next. Tests of counters, measuring and caches make printers of their own, since
 * there it matters what is remembered between prints. The random tests draw markup from fixed
 * seeds and compare a canvas with its measurer, or a printer that remembers with a new one.
 */
#include "printing/layout/markup_printer.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <optional>
#include <random>

#include "printing/layout/markup_text.h"
#include "printing/layout/page_signs.h"
#include "support/page_marks.h"

namespace {

// The column is 5688 - 936 = 4752 twips wide, and the places worked out in the picture cases rest
// on that width.
constexpr int kLeft = 936;
constexpr int kRight = 5688;
// Where a new canvas starts: the fixture never sets Y, yet takes heights from here, so this must
// agree with the canvas's own top.
constexpr int kTop = 720;

/// A picture is named by its size in pixels, "300x150".
QImage PictureOfSize(const QString& name) {
    // A name that holds no size, such as "gone" or "none", gives 0 by 0, for which QImage makes a
    // null image. That is how the tests ask for a picture that cannot be found.
    QImage picture(name.section(u'x', 0, 0).toInt(), name.section(u'x', 1, 1).toInt(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(QColor(225, 232, 245));
    // The painter is a temporary, so it has finished with the picture before the picture is
    // returned.
    QPainter(&picture).drawEllipse(picture.rect());
    return picture;
}

class MarkupPrinting : public testing::Test {
protected:
    // Gives the first page alone. A test whose text may run on to another page must take the
    // document from PrintAll, or it would not see the rest.
    Page Print(const QString& markup, const MarkupOptions& options = {}) { return PrintAll(markup, options).Pages[0]; }

    // Besides returning the pages, each call overwrites result_ and height_, so a test that reads
    // them sees its latest print only.
    PageDocument PrintAll(const QString& markup, const MarkupOptions& options = {}) {
        PageCanvas canvas;
        canvas.SetTextEdges(kLeft, kRight);
        result_ = MarkupPrinter(options, PictureOfSize).Print(canvas, markup);
        // A difference from the top of the first page, so it is a height only for a text that
        // stays in one column of one page.
        height_ = canvas.Y() - kTop;
        return canvas.Finish();
    }

    const int line_ = MarkupPrinter({}, {}).LineHeight();
    PrintedMarkup result_;
    int height_ = 0;
};

TEST_F(MarkupPrinting, TagsVanishAndTextPrintsAsItself) {
    // Tags count in lower case only: <B> and the unknown <tag> print as they stand, as does a lone
    // "<". A closing tag returns to the font before it, so the last "a" in "<f2>a<f3>a</f3>a" is
    // an alpha again. CR, LF and the two together each make one line break. What stands inside
    // <speak> goes with its tags, pictures included.
    const std::pair<QString, QString> cases[] = {
        {u"ÉÊËåõøÝðÆÐþÿž‹"_qs, u"ÉÊËåõøÝðÆÐþÿž‹"_qs},
        {u"<1column>a <b>b</b>\tc"_qs, u"a bc"_qs},
        {u"<indent><1column>a</indent>"_qs, u"a"_qs},
        {u"1 < 2 <B>x</B> <tag> <"_qs, u"1 < 2 <B>x</B> <tag> <"_qs},
        {u"a\r\nb\rc\nd"_qs, u"a\nb\nc\nd"_qs},
        {u"<f2>p</f2>p \u00AE"_qs, u"πp →"_qs},
        {u"<f2>a<f3>a</f3>a"_qs, u"αaα"_qs},
        {u"say <speak>secret\r\n<image>9x9</image></speak>no more"_qs, u"say no more"_qs},
        {u"<num> and <num>"_qs, u"   1     and    2    "_qs},
        {u"<dbqdocnum>, <dbqdocnum>"_qs, u"A, B"_qs},
        {u"</b></u></box></indent></sub></frac></f2>stray"_qs, u"stray"_qs},
    };
    for (const auto& [markup, printed] : cases)
        EXPECT_EQ(Print(markup).PlainText(), printed);
}

TEST_F(MarkupPrinting, OptionsChangeWhatIsPrinted) {
    // With dictation shown, the tags themselves are printed too, and what follows starts on a new
    // line.
    EXPECT_EQ(Print(u"<speak>say</speak>then"_qs, {.ShowDictation = true}).PlainText(), u"<speak>say</speak>\nthen"_qs);
    EXPECT_EQ(Print(u"«a»"_qs, {.ConvertArrows = false}).PlainText(), u"«a»"_qs);
    EXPECT_EQ(Print(AddDbqDocumentLabel(u"<1column><indent>Text"_qs), {.LetterDocuments = false}).PlainText(),
              u"Document:\nText"_qs);

    // Y grows down the page, so 30 less means 30 twips higher. The third mark shows that <f0>
    // brings the text back to the line it left.
    const auto marks = MarksOf<TextMark>(Print(u"a<f1>b<f0>c"_qs, {.SymbolFontOffset = 30}));
    EXPECT_EQ(marks.at(1).Baseline.y(), marks[0].Baseline.y() - 30);
    EXPECT_EQ(marks.at(2).Baseline.y(), marks[0].Baseline.y());
}

TEST_F(MarkupPrinting, Heights) {
    // These 70 characters need two lines in the column, which the wrapped case below counts on.
    const QString twoLines = u"word "_qs.repeated(14);
    // At a spacing of 200, a line that wraps or ends the text takes two line heights, but one that
    // ends at its own break takes one: "a\r\nb" is 1 + 2 = 3, the wrapped text 2 + 2 = 4. Half
    // breaks are not doubled, so two make one line. A picture takes 4.8 twips a pixel, so 150
    // pixels are 720 high. Beside the taller picture the "a" adds nothing: the height is the
    // picture's 1440 and 100 more.
    const std::pair<QString, int> cases[] = {
        {{}, 0},
        {u"<b></b><speak>unheard</speak>"_qs, 0},
        {u"a"_qs, 2 * line_},
        {u"a\r\nb"_qs, 3 * line_},
        {twoLines, 4 * line_},
        {u"<halfcr><halfcr>"_qs, line_},
        {u"<box>a</box>"_qs, 2 * line_ + 90},
        {u"<image>300x150</image>"_qs, 720},
        {u"<image-l>300x300</image-l>a"_qs, 1440 + 100},
    };
    for (const auto& [markup, height] : cases) {
        // Printed for its height alone, which the fixture keeps in height_.
        Print(markup, {.LineSpacing = 200});
        EXPECT_NEAR(height_, height, 1) << markup.toStdString();
    }
}

TEST_F(MarkupPrinting, StyledWordsAndKeptGroupsMoveToTheNextLineWhole) {
    for (const QString& tail : {u"pho<b>to</b>syn<i>thesis</i>"_qs, u"<keep>60 km per hour</keep>"_qs}) {
        const QString whole = Print(tail).PlainText();
        // Each further "i " pushes the tail a little to the right, so that the end of the line
        // falls at one place after another within it. A break allowed at a change of style, or at
        // a blank in the kept group, would show at one of these lengths.
        for (int filler = 30; filler < 50; ++filler)
            EXPECT_TRUE(Print(u"i "_qs.repeated(filler) + tail).PlainText().contains(whole)) << filler;
        // Tells of the last print only, the one with 49 fillers.
        EXPECT_TRUE(result_.Wrapped);
    }
    // A kept group longer than a line cannot move down whole, so it is broken at its blanks like
    // other text. Its tag is left open here, which must not matter.
    EXPECT_TRUE(Print(u"<keep>"_qs + u"word "_qs.repeated(30)).PlainText().contains(u"word\nword"));
}

TEST_F(MarkupPrinting, AFractionIsCentredAroundItsBar) {
    // The lower part is the wider one, so the bar takes its ends from "120" and the "7" is centred
    // over it. The "x" then follows at the end of the bar, not at the end of the narrower "7".
    const QString markup = u"<frac><sup>7</sup><sub>120</sub></frac>x"_qs;
    const Page page = Print(markup);
    const QRectF top = MarkWith(page, u"7"_qs).Bounds();
    const QRectF bottom = MarkWith(page, u"120"_qs).Bounds();
    const QLine bar = MarksOf<LineMark>(page).at(0).Line;
    EXPECT_NEAR(top.center().x(), bottom.center().x(), 0.01);
    EXPECT_NEAR(bar.x1(), bottom.left(), 1);
    EXPECT_NEAR(bar.x2(), bottom.right(), 1);
    EXPECT_NEAR(bar.y1(), bottom.top(), 2);
    EXPECT_NEAR(MarkWith(page, u"x"_qs).Bounds().left(), bar.x2(), 1);
    // The upper part is printed once, not a second time as a superscript of its own.
    EXPECT_EQ(page.PlainText().count(u'7'), 1);

    // The line breaks are taken out because only the order of the characters matters here, not how
    // the raised and lowered parts fall into lines.
    EXPECT_EQ(Print(markup, {.DiagonalFractions = true}).PlainText().remove(u'\n'), u"7/120x"_qs);

    // Outside a fraction, a subscript straight after a superscript goes beneath it, from the same
    // left edge. The text goes on after the wider of the two, here "238".
    const Page isotope = Print(u"<sup>238</sup><sub>92</sub>U"_qs);
    EXPECT_NEAR(MarkWith(isotope, u"92"_qs).Bounds().left(), kLeft, 0.01);
    EXPECT_NEAR(MarkWith(isotope, u"U"_qs).Bounds().left(), MarkWith(isotope, u"238"_qs).Bounds().right(), 0.01);
}

TEST_F(MarkupPrinting, APassageIsCentredAndNumbersEveryFifthLineOfText) {
    // Neither the subtitle nor the blank lines are counted: four verses and "fifth" make 5, and
    // four more with the last line make 10.
    const Page page =
        Print(u"<indentnum><subtitle>Title\r\n\r\n"_qs + u"verse\r\n"_qs.repeated(4) + u"fifth\r\n\r\n"_qs +
              u"verse\r\n"_qs.repeated(4) + u"the longest is the tenth\r\n</indent>after"_qs);
    // The longest line is the one to measure by, since the passage is centred as a block and its
    // shorter lines need not have their middles at the column's.
    const TextMark tenth = MarkWith(page, u"tenth"_qs);
    EXPECT_NEAR(tenth.Bounds().center().x(), (kLeft + kRight) / 2, 1);
    EXPECT_EQ(MarkWith(page, u"5"_qs).Baseline.y(), MarkWith(page, u"fifth"_qs).Baseline.y());
    // The number ends 160 twips left of the line it counts, level with its top.
    EXPECT_EQ(MarkWith(page, u"10"_qs).Bounds().topRight(), tenth.Bounds().topLeft() - QPointF(160, 0));
    EXPECT_EQ(MarkWith(page, u"after"_qs).Bounds().left(), kLeft);
}

TEST_F(MarkupPrinting, ACentredRunTakesOneStyleAndEndsWithItsTag) {
    const Page page = Print(u"<center>The <b>Title</b>\r\n</center>plain"_qs);
    // Finding both words in one mark shows that the run was not split at <b>. The whole of it is
    // bold, though only "Title" was tagged so.
    const TextMark title = MarkWith(page, u"The Title"_qs);
    EXPECT_TRUE(title.Face->Font().Bold);
    EXPECT_NEAR(title.Bounds().center().x(), (kLeft + kRight) / 2, 1);
    EXPECT_FALSE(MarkWith(page, u"plain"_qs).Face->Font().Bold);
    EXPECT_EQ(MarkWith(page, u"plain"_qs).Bounds().left(), kLeft);
}

TEST_F(MarkupPrinting, PicturesStandWhereTheirTagSays) {
    // At 4.8 twips a pixel, 300x150 makes 1440 by 720. The right one starts at 5688 - 1440 = 4248.
    // The one of <image-c> stands a third of the spare width in, (4752 - 1440) / 3 = 1104, and 0.3
    // of a line down. The last would be 9504 wide, twice the column, so it is halved to 4752 by
    // 240.
    const std::pair<QString, QRect> cases[] = {
        {u"<image>300x150</image>"_qs, {kLeft, kTop, 1440, 720}},
        {u"<image-l>300x150</image-l>"_qs, {kLeft, kTop, 1440, 720}},
        {u"<image-r>300x150</image-r>"_qs, {kRight - 1440, kTop, 1440, 720}},
        {u"<image-c>300x150</image-c>"_qs, {kLeft + 1104, kTop + qRound(line_ * 0.3), 1440, 720}},
        {u"<image>1980x100</image>"_qs, {kLeft, kTop, kRight - kLeft, 240}},
    };
    for (const auto& [markup, place] : cases)
        EXPECT_EQ(MarksOf<PictureMark>(Print(markup)).at(0).Box, place) << markup.toStdString();

    // Sixty words are enough to run on below the picture. The first line starts 144 twips beyond
    // it, at 936 + 1440 + 144 = 2520, and the last is back at the column's edge.
    const auto lines = MarksOf<TextMark>(Print(u"<image-l>300x150</image-l>"_qs + u"word "_qs.repeated(60)));
    EXPECT_EQ(lines.front().Bounds().topLeft(), QPointF(kLeft + 1440 + 144, kTop));
    EXPECT_EQ(lines.back().Bounds().left(), kLeft);

    // A picture that cannot be found still leaves a mark in its place, and the result still says
    // that the text has a picture.
    EXPECT_EQ(MarksOf<PictureMark>(Print(u"<image>gone</image>"_qs)).size(), 1u);
    EXPECT_TRUE(result_.HasPicture);
}

TEST_F(MarkupPrinting, ABoxThatCrossesAPageIsFramedOnBoth) {
    // Seventy lines are more than one page holds, so the frame has to be closed at the foot of the
    // first page and opened again on the second.
    const PageDocument document = PrintAll(u"<box>"_qs + u"line\r\n"_qs.repeated(70) + u"</box>"_qs);
    ASSERT_EQ(document.PageCount(), 2);
    for (const Page& page : document.Pages) {
        const QRectF frame = MarksOf<BoxMark>(page).at(0).Box;
        for (const TextMark& mark : MarksOf<TextMark>(page))
            EXPECT_TRUE(frame.contains(mark.Bounds()));
    }
}

TEST_F(MarkupPrinting, MeasuringLeavesTheCountersAlone) {
    MarkupPrinter printer({}, {});
    PageCanvas canvas;
    PageCanvas measurer = canvas.Measurer();
    // The measurer's print sees 1 and A, and the canvas must then get the same ones. The third
    // print gets B, which shows that a real print does move the letters on, and that they last
    // from one print to the next.
    printer.Print(measurer, u"<num><dbqdocnum>");
    printer.Print(canvas, u"<num><dbqdocnum>");
    printer.Print(canvas, u"<dbqdocnum>");
    EXPECT_EQ(canvas.Finish().Pages[0].PlainText(), u"   1    A\nB"_qs);
}

// The numbers are taken straight from the generator, whose sequence the standard fixes, and not
// through a distribution, whose results may differ between libraries. A seed therefore gives the
// same markup everywhere. Any change to the parts, or to the order of the draws, gives every seed
// another text.
QString RandomMarkup(std::mt19937& random) {
    static const QStringList parts =
        u"<b>|</b>|<u>|</u>|<keep>|</keep>|<center>|</center>|<indent>|<indent10>|<indentnum>|</indent>|<box>|<box2>|"
        "</box>|<square>|<halfcr>|<num>|<f2>|</f2>|\r\n|H<sub>2</sub>O|<frac><sup>1 + x</sup><sub>2</sub></frac>|"
        "<image>200x20</image>|<image>1100x300</image>|<image-l>300x400</image-l>|<image-r>400x200</image-r>|"
        "<image-c>500x100</image-c>|<image-l>2500x4000</image-l>|<image>none</image>"_qs.split(u'|');
    QString markup;
    // Up to 24 rounds, each a tag or scrap and then up to five words. Nothing pairs the tags, so
    // closing ones come without opening ones and the other way round.
    for (unsigned count = random() % 25; count > 0; --count) {
        markup += parts[random() % parts.size()];
        // About one word in thirty is 90 letters long, too long for a line, so that breaking
        // within a word is tried as well.
        for (unsigned words = random() % 6; words > 0; --words)
            markup += QString(random() % 30 == 0 ? 90 : 1 + random() % 9, u'w') + u' ';
    }
    return markup;
}

/// The middles of the lines of text, where the ink is, and the pictures less what a blank or a subscript may touch.
std::vector<QRectF> InkOf(const Page& page) {
    std::vector<QRectF> ink;
    // Taken by value, since its trailing blanks are cut off below.
    for (TextMark mark : MarksOf<TextMark>(page)) {
        while (mark.Text.endsWith(u' '))
            mark.Text.chop(1);
        // Half the font size, at 20 twips to the point: 120 twips for a font of 12 points.
        const double height = mark.Face->Font().Size * kTwipsPerPoint / 2;
        // Taking away -1 moves the strip one twip to the right, and the width is 2 less, so it is
        // a twip short at both ends. It reaches from the baseline up by half the font size.
        ink.emplace_back(mark.Baseline - QPointF(-1, height), QSizeF(mark.Bounds().width() - 2, height));
    }
    // Only the left and top edges move in, by 36 and 10 twips. The right and bottom edges stay, so
    // text that runs into those is still caught.
    for (const PictureMark& mark : MarksOf<PictureMark>(page))
        ink.emplace_back(mark.Box.adjusted(36, 10, 0, 0));
    return ink;
}

TEST_F(MarkupPrinting, AnyMixOfTagsStaysInItsColumnWithoutOverlapAndAsHighAsMeasured) {
    MarkupPrinter printer({}, PictureOfSize);
    for (unsigned seed = 0; seed < 1000; ++seed) {
        std::mt19937 random(seed);
        const QString markup = RandomMarkup(random);
        SCOPED_TRACE(markup.toStdString());
        PageCanvas canvas;
        canvas.SetTextEdges(kLeft, kRight);
        PageCanvas measurer = canvas.Measurer();
        printer.Print(measurer, markup);
        printer.Print(canvas, markup);
        // Only where the measured text ends within the column are the two comparable: the canvas
        // may have gone on to another page, where its Y starts again from the top.
        if (measurer.Fits(0)) {
            ASSERT_EQ(canvas.Y(), measurer.Y());
        }
        // One more text, so that whatever a picture or box at the end leaves behind is checked
        // against what comes after it.
        printer.Print(canvas, u"next");

        // Worked out before Finish, while the canvas is still there to ask for its bottom.
        const QRectF column(kLeft, kTop, kRight - kLeft, canvas.Bottom() - kTop);
        const PageDocument document = canvas.Finish();
        for (const Page& page : document.Pages) {
            const std::vector<QRectF> ink = InkOf(page);
            // Each piece is compared with those before it, which covers every pair once.
            // Rectangles that merely share an edge do not intersect.
            for (auto area = ink.begin(); area != ink.end(); ++area) {
                ASSERT_TRUE(column.contains(*area));
                ASSERT_TRUE(
                    std::none_of(ink.begin(), area, [&](const QRectF& other) { return area->intersects(other); }));
            }
        }
    }
}

/// A text is laid out once for its measuring and printing, and for every version of a test. Wherever it then comes on
/// a page, in whatever room, it must print as a printer that never saw it before would print it.
TEST_F(MarkupPrinting, ATextLaidOutBeforePrintsAsItWouldAfresh) {
    const auto pieces = std::make_shared<PrintPieceCache>();
    const auto flows = std::make_shared<PrintFlowCache>();
    // Lives through all the rounds with its two caches, while each comparison is made with
    // printers that have neither.
    MarkupPrinter remembering({}, PictureOfSize, pieces, flows);
    std::mt19937 random(11);
    for (int round = 0; round < 150; ++round) {
        const QString markup = RandomMarkup(random);
        const int top = kTop + static_cast<int>(random() % 14'000);
        const int columns = 1 + static_cast<int>(random() % 2);
        SCOPED_TRACE(u"%1 at %2 in %3 columns"_qs.arg(markup).arg(top).arg(columns).toStdString());
        const auto canvasAt = [&] {
            PageCanvas canvas;
            // The columns come first, because the text edges on the next line are read from the
            // canvas they have divided.
            canvas.SetColumns(columns);
            canvas.SetTextEdges(canvas.TextLeft(), canvas.TextRight());
            canvas.SetY(top);
            return canvas;
        };

        // Measured higher up first, as a test's items are.
        PageCanvas measurer = canvasAt().Measurer();
        // Measured at the top but printed at a random height, so the room below differs, and a
        // layout that was right when measured may not be right where it is printed.
        measurer.SetY(kTop);
        // This printer outlives the round, so its counters must start again, as the newcomer's do.
        remembering.Counters = {};
        remembering.Print(measurer, markup);
        PageCanvas canvas = canvasAt();
        // The second print starts where the first ended, with the counters moved on. A remembered
        // text must then take new numbers and letters, not repeat those it was laid out with.
        for (int time = 0; time < 2; ++time)
            remembering.Print(canvas, markup);

        PageCanvas afresh = canvasAt();
        MarkupCounters counters;
        // Each print here has a printer of its own, so the counters are handed from one to the
        // next by hand.
        for (int time = 0; time < 2; ++time) {
            MarkupPrinter newcomer({}, PictureOfSize);
            newcomer.Counters = counters;
            newcomer.Print(afresh, markup);
            counters = newcomer.Counters;
        }
        EXPECT_EQ(canvas.Y(), afresh.Y());
        EXPECT_EQ(canvas.X(), afresh.X());
        EXPECT_EQ(remembering.Counters, counters);
        EXPECT_EQ(DescribedMarks(canvas.Finish()), DescribedMarks(afresh.Finish()));
    }
    // Many fit where they are printed, without a picture, and are not laid out again there.
    EXPECT_GT(flows->Repeats(), 50);
}

/// So it must where it comes across the page from where it was laid out: in another column or cell as wide, any number
/// of twips to the side, below another top margin, after what stands before it on its first line.
TEST_F(MarkupPrinting, ATextLaidOutElsewhereAcrossThePagePrintsAsItWouldAfresh) {
    const auto pieces = std::make_shared<PrintPieceCache>();
    const auto flows = std::make_shared<PrintFlowCache>();
    MarkupPrinter remembering({}, PictureOfSize, pieces, flows);
    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round) {
        const QString markup = RandomMarkup(random);
        const int width = 1500 + static_cast<int>(random() % 3000);
        const int top = kTop + static_cast<int>(random() % 12'000);
        const int measuredLeft = kLeft + static_cast<int>(random() % 3000);
        const int left = kLeft + static_cast<int>(random() % 3000);
        // In half of the rounds the page printed on has a smaller top margin than the one measured
        // on, which is always kTop.
        const int topMargin = random() % 2 ? kTop : 432;
        // In one round of three the text starts up to 3999 / 64, about 62 twips, into its line.
        // Steps of a 64th are exact in binary, so no rounding blurs the comparison of X.
        const std::optional<double> after = random() % 3 ? std::nullopt : std::optional(random() % 4000 / 64.0);
        SCOPED_TRACE(u"%1 from %2 to %3, %4 wide"_qs.arg(markup).arg(measuredLeft).arg(left).arg(width).toStdString());
        const auto canvasAt = [&](int edge, int margin) {
            PageCanvas canvas;
            canvas.SetTopMargin(margin);
            canvas.SetTextEdges(edge, edge + width);
            canvas.SetY(top);
            if (after)
                canvas.SetX(edge + *after);
            return canvas;
        };

        PageCanvas measurer = canvasAt(measuredLeft, kTop).Measurer();
        measurer.SetY(kTop);
        remembering.Counters = {};
        remembering.Print(measurer, markup);
        PageCanvas canvas = canvasAt(left, topMargin);
        remembering.Print(canvas, markup);

        PageCanvas afresh = canvasAt(left, topMargin);
        MarkupPrinter newcomer({}, PictureOfSize);
        newcomer.Print(afresh, markup);
        EXPECT_EQ(canvas.Y(), afresh.Y());
        EXPECT_EQ(canvas.X(), afresh.X());
        EXPECT_EQ(remembering.Counters, newcomer.Counters);
        EXPECT_EQ(DescribedMarks(canvas.Finish()), DescribedMarks(afresh.Finish()));
    }
    // Guards the test itself: if no layout were ever repeated, the comparisons above would hold
    // without trying the cache at all.
    EXPECT_GT(flows->Repeats(), 15);
}

/// The printing commands of a session share the texts that they build, but a large test's texts are forgotten once a
/// smaller test follows it, so that it burdens neither the memory nor the lookups of the tests after it.
TEST_F(MarkupPrinting, CommandsShareTheirTextsButForgetALargeTestsOnceASmallerOneFollows) {
    MarkupCounters counters;
    const auto build = [&](PrintPieceCache& cache, int first, int count, const MarkupOptions& options = {}) {
        std::vector<PrintPieceCache::Pieces> built;
        for (int text = first; text < first + count; ++text)
            built.push_back(cache.Build(u"w%1"_qs.arg(text), options, counters, false));
        return built;
    };
    {
        // The inner blocks stand for commands: each lets go of its cache before the next one asks
        // for it.
        const auto large = PrintPieceCache::ForCommand();
        std::ignore = build(*large, 0, 3000);
        // At least, not exactly, because the cache is shared and may already hold the texts of
        // commands before this one.
        EXPECT_GE(large->KeptTexts(), 3000U);
    }
    std::vector<PrintPieceCache::Pieces> small;
    {
        const auto command = PrintPieceCache::ForCommand();
        // The command after the large one still finds its texts. They go only when the command
        // after that begins, as the one between used no more than 300.
        EXPECT_GE(command->KeptTexts(), 3000U);
        small = build(*command, 5000, 300);
    }
    const auto next = PrintPieceCache::ForCommand();
    EXPECT_EQ(next->KeptTexts(), 300U);
    // Finds the 300 kept texts and adds none, which the 600 below confirm: 300 kept and 300 new.
    EXPECT_EQ(build(*next, 5000, 300), small);
    std::ignore = build(*next, 6000, 300);
    EXPECT_EQ(next->KeptTexts(), 600U);

    // Built for a larger font, the same text is a text of its own.
    MarkupOptions larger;
    larger.Fonts[0].Size = 14;
    const PrintPieceCache::Pieces wider = build(*next, 5000, 1, larger).front();
    EXPECT_GT(TotalAdvance(*wider), TotalAdvance(*small.front()));
    // The text in the larger font has not taken the place of the usual one.
    EXPECT_EQ(build(*next, 5000, 1).front(), small.front());
}

/// So they share how the texts were laid out: the next command repeats a text where it fits as it was, and prints it as
/// a printer that never saw it would.
TEST_F(MarkupPrinting, CommandsShareTheirFlowsButForgetALargeTestsOnceASmallerOneFollows) {
    const auto printAll = [](int first, int count, PrintFlowCache* kept = nullptr) {
        // The cache belongs to the caller, so this pointer is given a deleter that does nothing.
        // The caller must keep the cache alive until the lambda returns. Without one, the printer
        // remembers nothing and serves as the comparison.
        const auto flows = kept ? std::shared_ptr<PrintFlowCache>(kept, [](PrintFlowCache*) {}) : nullptr;
        MarkupPrinter printer({}, PictureOfSize, kept ? PrintPieceCache::ForCommand() : nullptr, flows);
        PageCanvas canvas;
        canvas.SetColumns(2);
        canvas.SetTextEdges(canvas.TextLeft(), canvas.TextRight());
        // Each from the top, so that none runs on into another column, where it would not be kept.
        for (int text = first; text < first + count; ++text) {
            canvas.SetY(kTop);
            // Both places marked %1 are filled by the one call, so each number makes a text of its
            // own.
            printer.Print(canvas, u"<b>%1</b> words of x<sup>%1</sup>"_qs.arg(text));
        }
        return DescribedMarks(canvas.Finish());
    };
    {
        const auto large = PrintFlowCache::ForCommand();
        std::ignore = printAll(0, 3000, large.get());
        EXPECT_EQ(large->KeptTexts(), 3000U);
    }
    {
        const auto small = PrintFlowCache::ForCommand();
        std::ignore = printAll(5000, 300, small.get());
    }
    const auto next = PrintFlowCache::ForCommand();
    EXPECT_EQ(next->KeptTexts(), 300U);
    // Read first, so that only the repeats of the next print count: all 300 texts must come from
    // the layouts kept, while the comparison print uses none.
    const int repeats = next->Repeats();
    EXPECT_EQ(printAll(5000, 300, next.get()), printAll(5000, 300));
    EXPECT_EQ(next->Repeats(), repeats + 300);
}

TEST_F(MarkupPrinting, UnbalancedTagsInAnyRoomLoseNoText) {
    // A tag that hides its contents, as <speak> does, must not be added here, since the test
    // expects each "#" to be printed.
    const QStringList tags =
        u"b u sup sub frac f0 f1 f3 keep center indent indent10 indentnum box box2 square halfcr page subtitle "
        "dbqdocnum num"_qs.split(u' ');
    const QStringList texts = {u"#"_qs, u" "_qs, u"## ###"_qs, u"\r\n"_qs, u"<image-r>90x90</image-r>"_qs, u"<"_qs};
    for (unsigned seed = 0; seed < 1000; ++seed) {
        std::mt19937 random(seed);
        QString markup;
        for (int count = 0; count < 40; ++count) {
            // Opening tags come twice as often as closing ones, so they pile up unclosed.
            const QString tag = (random() % 3 ? u"<%1>"_qs : u"</%1>"_qs).arg(tags[random() % tags.size()]);
            markup += random() % 2 ? tag : texts[random() % texts.size()];
        }
        PageCanvas canvas;
        // The right edge falls between 200 twips left of the left edge and 1799 right of it, so
        // some columns have no width at all. With the random bottom margin, there may be next to
        // no room either way, and the text must still be printed.
        canvas.SetTextEdges(kLeft, kLeft - 200 + static_cast<int>(random() % 2000));
        canvas.SetBottomMargin(static_cast<int>(random() % 16000));
        // The remainders by 2 and by 3 bring every pairing of the two options within six seeds.
        MarkupPrinter({.DiagonalFractions = seed % 2 == 0, .LetterDocuments = seed % 3 == 0}, PictureOfSize)
            .Print(canvas, markup);

        qsizetype printed = 0;
        const PageDocument document = canvas.Finish();
        for (const Page& page : document.Pages)
            printed += page.PlainText().count(u'#');
        ASSERT_EQ(printed, markup.count(u'#')) << markup.toStdString();
    }
}

TEST_F(MarkupPrinting, ASpecimenOfEveryTagFillsOnePage) {
    // Ends with a blank, so that copies can be strung together.
    const QString prose = u"The river rose through the night and by morning the lower fields lay under water. "_qs;
    const QStringList specimens = {
        u"Plain, <b>bold</b>, <i>italic</i>, <u>underlined <b>and bold</b></u>, <f3>comic</f3>, <f4>courier</f4>."_qs,
        u"2H<sub>2</sub> + O<sub>2</sub> \u00AE 2H<sub>2</sub>O, x<sup>2</sup>, <sup>238</sup><sub>92</sub>U, "
        "<f2>a b p W \u00B3 \u00D6</f2>, <f1>ABC abc<f0> and back."_qs,
        u"Add <frac><sup>1</sup><sub>12</sub></frac> to 3<frac><sup>x + 1</sup><sub>4</sub></frac> of the jug, pour "
        "away what is left, and then take <frac><sup>7</sup><sub>8</sub></frac> of it. "_qs +
            prose,
        u"The <num> and the <num> fill 3 + <square> = 5 or <u>            </u>."_qs,
        u"A <box>boxed</box> word in a line. "_qs + prose + u"And a <box2>double</box> one. "_qs + prose,
        u"<box>"_qs + prose + prose + u"</box>"_qs,
        u"<center><box2>Centred and framed\r\ntwice</box></center>"_qs,
        u"Before\r\n<indent>"_qs + prose + prose + u"</indent>\r\n<indent10>"_qs + prose + u"</indent>"_qs,
        u"<indentnum><subtitle><b>Evening</b>\r\n"_qs +
            u"The light goes down behind the hill,\r\nAnd all is still.\r\n"_qs.repeated(5) + u"</indent>"_qs,
        u"<image-l>300x200</image-l>"_qs + prose.repeated(4),
        u"<image-r>300x250</image-r>"_qs + prose,
        u"Centred:<image-c>500x150</image-c>"_qs + prose,
        u"In the line <image>150x80</image> and missing: <image>gone</image>"_qs,
        u"Unbreakable "_qs + u"abcdefghij"_qs.repeated(9),
    };
    PageCanvas canvas;
    canvas.Decorations = {.Header = {u"Name"_qs, u"Specimen"_qs, u"Date"_qs},
                          .Footer = {u"Form A"_qs, {}, u"Page 1"_qs},
                          .HeaderRule = true,
                          .FooterRule = true,
                          .ColumnRules = true};
    canvas.Events.PageEnding = [](PageCanvas& page) { DrawPageSign(page, PageSign::GoOn); };
    canvas.SetColumns(2);
    MarkupPrinter printer({}, PictureOfSize);
    for (const QString& specimen : specimens) {
        printer.Print(canvas, specimen);
        canvas.Paragraph();
    }
    const PageDocument document = canvas.Finish();
    KeepPages(document, u"markup"_qs);
    // A specimen added to the list may need others shortened, since they all have to fit in the
    // two columns of one page.
    EXPECT_EQ(document.PageCount(), 1);
    // An unknown tag prints as it stands, so a "<" on the page would mean that a tag was not
    // understood.
    EXPECT_FALSE(document.Pages[0].PlainText().contains(u'<'));
}

}  // namespace
