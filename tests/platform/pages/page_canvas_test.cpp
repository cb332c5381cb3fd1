/*
 * Lays text, headers and tables out on a PageCanvas and judges the result by the PageDocument that
 * Finish() hands over: its page count, plain text and the bounds of its marks. Positions are in
 * twips, on a page 12240 wide with margins of 720, so the text area runs from 720 to 11520. The
 * tests share no canvas; state such as style, indents, decorations and event handlers is set on a
 * local one before the text it should affect.
 */
#include "platform/pages/page_canvas.h"

#include <gtest/gtest.h>

#include "platform/pages/page_table.h"
#include "support/page_marks.h"

namespace {

// The words differ by their number, so one that is lost, doubled or out of order shows when texts
// are compared.
QString NumberedWords(int count) {
    QStringList words;
    for (int number = 1; number <= count; ++number)
        words << u"word%1"_qs.arg(number);
    return words.join(u' ');
}

TEST(PageCanvas, TextRunsThroughColumnsAndPagesWithinTheMargins) {
    PageCanvas canvas;
    canvas.SetColumns(2);
    const QString text = NumberedWords(2000);
    canvas.Paragraph(text);
    const PageDocument document = canvas.Finish();

    ASSERT_GT(document.PageCount(), 1);
    QStringList printed;
    for (const Page& page : document.Pages) {
        for (const TextMark& mark : MarksOf<TextMark>(page)) {
            // Two columns of 5220 and a gap of 360 fill the 10800 between the margins, so the
            // second column starts 5580 to the right of the first.
            const QRectF leftColumn(720, 720, 5220, 14400);
            EXPECT_TRUE(leftColumn.contains(mark.Bounds()) || leftColumn.translated(5580, 0).contains(mark.Bounds()));
            printed << mark.Text;
        }
    }
    EXPECT_EQ(printed.join(u' '), text);
}

TEST(PageCanvas, AWordIsCutOnlyWhenNoLineCouldHoldIt) {
    PageCanvas canvas;
    // The line is exactly five m wide. After "mm " the four m no longer fit and move down whole;
    // the seven m fit on no line and are cut into five and two.
    canvas.SetTextEdges(1000, 1000 + canvas.TextWidth(u"mmmmm"));
    canvas.Text(u"mm ");
    canvas.Text(u"mmmm mmmmmmm");
    // With the right edge left of the left one not even a single character fits. Each line still
    // takes one, so the layout moves on and "ab" becomes two lines.
    canvas.SetTextEdges(1000, 900);
    canvas.Paragraph();
    canvas.Text(u"ab");
    EXPECT_EQ(canvas.Finish().Pages[0].PlainText(), u"mm \nmmmm\nmmmmm\nmm\na\nb"_qs);
}

TEST(PageCanvas, ThreeAlignmentsShareALine) {
    PageCanvas canvas;
    for (const auto& [alignment, text] : {std::pair(TextAlignment::Left, u"left"),
                                          {TextAlignment::Center, u"middle"},
                                          {TextAlignment::Right, u"right"}}) {
        canvas.Style.Alignment = alignment;
        canvas.Text(text);
    }
    const Page page = canvas.Finish().Pages[0];
    EXPECT_EQ(page.PlainText(), u"left middle right"_qs);
    EXPECT_NEAR(MarkWith(page, u"middle"_qs).Bounds().center().x(), 6120, 0.01);
    EXPECT_NEAR(MarkWith(page, u"right"_qs).Bounds().right(), 11520, 0.01);
}

TEST(PageCanvas, ALineThatWouldTouchTheBottomMarginDoesNotFit) {
    // With 1 to spare the line ends one twip above the bottom margin and stays; with 0 it would
    // end exactly on it and goes to a second page.
    for (const auto& [spare, pages] : {std::pair(1, 1), {0, 2}}) {
        PageCanvas canvas;
        canvas.SetY(canvas.Bottom() - canvas.LineHeight() - spare);
        canvas.Paragraph(u"last");
        canvas.Paragraph();
        EXPECT_EQ(canvas.Finish().PageCount(), pages);
    }
}

TEST(PageCanvas, AMeasurerMovesAsTheCanvasWouldAndLeavesNoTrace) {
    PageCanvas canvas;
    canvas.Events.PageStarted = [](PageCanvas&) { ADD_FAILURE(); };
    // Spacing, indents and the line already begun all influence where text ends, so the measurer
    // has to take them over for the two positions to agree.
    canvas.Style.LineSpacing = 150;
    canvas.SetIndents(400, 2000);
    canvas.Text(u"Start ");

    PageCanvas measurer = canvas.Measurer();
    measurer.Text(NumberedWords(100));
    canvas.Text(NumberedWords(100));
    EXPECT_EQ(QPoint(measurer.X(), measurer.Y()), QPoint(canvas.X(), canvas.Y()));

    measurer.Text(NumberedWords(3000));
    EXPECT_GT(measurer.Y(), canvas.PageHeight());
    measurer.NewPage();
    EXPECT_EQ(measurer.Finish().PageCount(), 0);
}

TEST(PageCanvas, EventsDressEachPageWithoutDisturbingTheText) {
    PageCanvas canvas;
    // The handler changes style, alignment and Y. Only the Y may last: "body" is expected at 720,
    // 3000, left aligned below the heading.
    canvas.Events.PageStarted = [](PageCanvas& page) {
        page.Style.Font.Bold = true;
        page.Style.Alignment = TextAlignment::Center;
        page.Paragraph(u"Heading");
        page.SetY(3000);
    };
    canvas.Events.PageEnding = [](PageCanvas& page) {
        page.Decorations.Footer = {u"Quiz"_qs, {}, u"Page %1"_qs.arg(page.PageNumber())};
    };
    // Ten twips are less than a line, so "body" opens page 2 and the first page holds nothing but
    // its footer.
    canvas.SetY(canvas.Bottom() - 10);
    canvas.Text(u"body");
    const PageDocument document = canvas.Finish();

    EXPECT_EQ(document.Pages.at(0).PlainText(), u"Quiz Page 1"_qs);
    EXPECT_EQ(document.Pages.at(1).PlainText(), u"Heading\nbody\nQuiz Page 2"_qs);
    EXPECT_EQ(MarkWith(document.Pages[1], u"body"_qs).Bounds().topLeft(), QPointF(720, 3000));
}

TEST(PageCanvas, LongHeaderCellsDoNotRunIntoEachOther) {
    PageCanvas canvas;
    canvas.Decorations.Header = {NumberedWords(8), NumberedWords(8), NumberedWords(3)};
    const auto cells = MarksOf<TextMark>(canvas.Finish().Pages[0]);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_LT(cells[0].Bounds().right(), cells[1].Bounds().left());
}

TEST(PageTable, RowsStayWholeUnderARepeatedHeader) {
    PageTable table{{{600, TextAlignment::Center}, {20000}}, {u"#"_qs, u"Goals"_qs}};
    // Each text stands between < and >, so a row split over two pages would leave unequal counts
    // on a page.
    for (int row = 1; row <= 40; ++row)
        table.Rows.push_back({QString::number(row), u"<"_qs + NumberedWords(30) + u">"_qs});
    PageCanvas canvas;
    PrintTable(canvas, table);
    const PageDocument document = canvas.Finish();
    KeepPages(document, u"table"_qs);

    ASSERT_GT(document.PageCount(), 1);
    EXPECT_TRUE(document.Pages[0].PlainText().contains(u"\n10 <"));
    for (const Page& page : document.Pages) {
        const QString text = page.PlainText();
        EXPECT_TRUE(text.startsWith(u"# Goals"));
        EXPECT_EQ(text.count(u'<'), text.count(u'>'));
        for (const BoxMark& cell : MarksOf<BoxMark>(page))
            EXPECT_TRUE(QRect(720, 720, 10800, 14400).contains(cell.Box));
    }
}

}  // namespace
