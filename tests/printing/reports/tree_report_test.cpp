/*
 * Prints category trees as reports and checks their counts, the wrapping of ID lists, and how
 * lines are fitted to the page. One test builds its report from a course through WholeTreeReport,
 * the other fills in the lines by hand to reach depths and lengths that strain the layout; both go
 * through PagesOf.
 */
#include <gtest/gtest.h>

#include "printing/reports/tree_report_pages.h"
#include "support/page_marks.h"
#include "support/test_print.h"

namespace {

PageDocument PagesOf(const TreeReport& report) {
    PageCanvas canvas;
    PrintTreeReport(canvas, report);
    return canvas.Finish();
}

TEST(TreeReport, CategoriesCountWhatIsBelowThemAndListTheirOwnQuestionsApart) {
    QString text = u"tree: 401 Bare\ntree: 1 Science\n# 2 Matter\n"_qs;
    // These 19 questions sit directly in Matter, which also has subcategories. They are therefore
    // listed as miscellaneous and left out of the total of 3, which is 21, 22 and 23.
    for (int id = 1; id <= 19; ++id)
        text += u"question: %1 Why?\n"_qs.arg(id);
    text += u"## 3 Atoms\nquestion: 21 Why?\nquestion: 22 Why?\n## 4 Ions\n# 5 Life\nquestion: 23 Why?\n"_qs;
    const TestInstallation installation(text);

    const PageDocument document = PagesOf(WholeTreeReport(installation.Course(), 1, u"Title"_qs));
    EXPECT_EQ(FlatText(document),
              u"Title Total Questions: 3 I. Matter [ID: 2] {MISC#: 1} (2) 1. Atoms [ID: 3] (2) 2. Ions [ID: 4] "
              "II. Life [ID: 5] (1) Miscellaneous Questions [NodeID: 2 ( 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 "
              "19 )]"_qs);
    // The row of IDs breaks after the eighteenth, so the last one starts a new line.
    EXPECT_TRUE(document.Pages[0].PlainText().contains(u"\n19 )]"));
    KeepPages(document, u"miscellaneous"_qs);
    EXPECT_EQ(FlatText(PagesOf(WholeTreeReport(installation.Course(), 401, u"Title"_qs))),
              u"Title Total Questions: 0"_qs);
}

TEST(TreeReport, DeepAndLongLinesStayLegibleAndInsideTheMargins) {
    TreeReport report{.Title = u"A very long title "_qs.repeated(8)};
    for (int level = 1; level <= 60; ++level)
        report.Lines.push_back({level, level, 1234, u"Level%1 "_qs.arg(level) + u"and so on "_qs.repeated(20)});
    const PageDocument document = PagesOf(report);

    ASSERT_GT(document.PageCount(), 1);
    for (const Page& page : document.Pages) {
        // However long the title is, it must end before the total begins, on the later pages too.
        EXPECT_LT(MarkWith(page, u"A very"_qs).Bounds().right(), MarkWith(page, u"Total"_qs).Bounds().left());
        for (const TextMark& mark : MarksOf<TextMark>(page)) {
            EXPECT_GE(mark.Face->Font().Size, 6);
            EXPECT_TRUE(QRectF(720, 720, 10850, 14400).contains(mark.Bounds())) << mark.Text.toStdString();
        }
    }
    const TextMark seventh = MarkWith(document.Pages[0], u"Level7 "_qs);
    EXPECT_EQ(seventh.Color, QColor(0, 255, 18));
    EXPECT_EQ(seventh.Face->Font().Size, 9);
    // The indent of 2800 is 7 times 400. At that step level 60 would start at 24820, far off the
    // paper, so this pins the indent at a depth that still has room.
    EXPECT_EQ(seventh.Baseline.x(), 720 + 100 + 2800);
}

}  // namespace
