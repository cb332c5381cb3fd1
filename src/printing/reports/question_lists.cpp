/*
 * Prints the sections that list questions line by line: their ids in one or two orders, and their
 * genealogy. Items without a number are dropped by InTestOrder, from which the other order is
 * derived too. The lines then go through PrintList, which aligns numbers and texts.
 * StartListSection sets up header, page gap and legend, and has to run before columns are set or
 * anything is printed.
 */
#include "printing/reports/question_lists.h"

#include <algorithm>

#include "database/open_course.h"
#include "printing/run/genealogy_line.h"
#include "printing/run/page_frame.h"

namespace {

constexpr int kGapBelowHeader = 100;
constexpr int kTopBelowLegend = 1728;
constexpr int kIdListColumns = 4;

struct ListLine {
    QString Number;
    QString Text;
};

/// The numbers end one below the other, and a text that wraps stays to the right of them.
void PrintList(PageCanvas& canvas, const std::vector<ListLine>& lines, bool boldNumbers, int gap = 0) {
    const CanvasScope scope(canvas);
    canvas.Style.Font.Bold = boldNumbers;
    int indent = 0;
    // Measured in the weight that the numbers are printed in, since bold ones are wider. The
    // widest number becomes the indent of all the texts.
    for (const ListLine& line : lines)
        indent = std::max(indent, canvas.TextWidth(line.Number));
    // Taken while the weight is still that of the numbers; from the next line on the style is that
    // of the texts.
    const FontFace& numberFace = FontFace::Of(canvas.Style.Font);
    canvas.Style.Font.Bold = false;
    canvas.SetIndents(indent, 0);

    for (const ListLine& line : lines) {
        // Room for the whole text is made before the number is drawn. The number is placed by
        // absolute position, so it would stay behind on the old page if the text moved on without
        // it. With the text at 600, a number 400 wide starts at 200 and one 250 wide at 350, and
        // both end at 600.
        canvas.MakeRoom(canvas.TextHeight(line.Text, canvas.TextRight() - canvas.TextLeft()));
        const QPointF baseline(canvas.TextLeft() - numberFace.Width(line.Number), canvas.Y() + numberFace.Ascent());
        canvas.Draw(TextMark{baseline, line.Number, &numberFace});
        canvas.Paragraph(line.Text);
        canvas.MoveDown(gap);
    }
}

struct NumberedId {
    int Number;
    QuestionId Id;
};

std::vector<NumberedId> InTestOrder(const PrintItems& items) {
    std::vector<NumberedId> ids;
    for (const PrintItem& item : items) {
        if (item.Number)
            ids.push_back({*item.Number, item.Source.Id});
    }
    return ids;
}

/// Here the numbers only count the lines.
std::vector<NumberedId> InNumericalOrder(const PrintItems& items) {
    // The numbers of the test are overwritten after sorting: questions 1, 2 and 3 with the ids 40,
    // 12 and 25 become 1 for 12, 2 for 25 and 3 for 40. A question that occurs twice keeps two
    // lines.
    std::vector<NumberedId> ids = InTestOrder(items);
    std::ranges::sort(ids, {}, &NumberedId::Id);
    for (int count = 0; NumberedId & id : ids)
        id.Number = ++count;
    return ids;
}

/// `headingRoom` is the height of the tallest heading, so that lists side by side start level.
void PrintIdList(PrintJob& job, QStringView heading, int headingRoom, const std::vector<NumberedId>& ids) {
    std::vector<ListLine> lines;
    for (const NumberedId& id : ids)
        lines.push_back({job.Settings.NumberText(id.Number) + u' ', QString::number(id.Id.Number())});

    PageCanvas& canvas = job.Canvas;
    const int top = canvas.Y();
    // What this heading lacks to the tallest is added below it. A heading 300 high beside one of
    // 600 gets 300 more, and both get half a line on top of that.
    const int shorter = headingRoom - canvas.TextHeight(heading, canvas.TextRight() - canvas.TextLeft());
    canvas.Paragraph(heading);
    canvas.MoveDown(shorter + canvas.LineHeight() / 2);
    // Further columns of the list start level with its first.
    canvas.Events.ColumnStarted = [room = canvas.Y() - top](PageCanvas& page) { page.MoveDown(room); };
    PrintList(canvas, lines, job.Settings.QuestNumberFont.Bold);
    // Left in place, the handler would also push down the column that is started for the second
    // list, which brings its own heading.
    canvas.Events.ColumnStarted = {};
}

}  // namespace

void StartListSection(PrintJob& job, const QString& title, const QString& legend) {
    PageCanvas& canvas = job.Canvas;
    job.StartSection(title);
    canvas.Decorations.Header = ExamHeaderText(job, title);
    canvas.Decorations.BoldHeader = true;
    // The handler serves the pages that start from here on. The section has begun its first page
    // already, so that one gets its gap from the call below.
    canvas.Events.PageStarted = [](PageCanvas& page) { page.MoveDown(kGapBelowHeader); };
    canvas.MoveDown(kGapBelowHeader);
    if (legend.isEmpty())
        return;

    const CanvasScope scope(canvas);
    canvas.Style.Font.Bold = true;
    canvas.Style.Alignment = TextAlignment::Center;
    canvas.Paragraph();
    canvas.Paragraph(legend);
    // The list starts at kTopBelowLegend, or lower if a legend of several lines reaches further
    // down.
    canvas.SetY(std::max(canvas.Y() + kGapBelowHeader, kTopBelowLegend));
}

void PrintQuestionIdLists(PrintJob& job) {
    StartListSection(job, u"QuestionID Info"_qs, {});
    PageCanvas& canvas = job.Canvas;
    // Set before the width is taken, so that the headings are measured at the width of a column.
    canvas.SetColumns(kIdListColumns, 0);
    const bool byNumber = job.Settings.QuestIdListByNumber;
    const bool byExam = job.Settings.QuestIdListByExam;
    const QString numberHeading = u"Question ID's in Numerical Order."_qs;
    const QString examHeading = u"Question ID's in Test Order. "_qs;
    const int width = canvas.TextRight() - canvas.TextLeft();
    // A heading that is not printed counts as zero, so a list that stands alone gets no extra room
    // below its heading.
    const int headingRoom = std::max(byNumber ? canvas.TextHeight(numberHeading, width) : 0,
                                     byExam ? canvas.TextHeight(examHeading, width) : 0);
    if (byNumber)
        PrintIdList(job, numberHeading, headingRoom, InNumericalOrder(job.Items));
    if (byNumber && byExam)
        canvas.NewColumn();
    if (byExam)
        PrintIdList(job, examHeading, headingRoom, InTestOrder(job.Items));
}

void PrintGenealogyByQuestion(PrintJob& job) {
    StartListSection(job, u"Zorvane Genealogy by Question"_qs,
                     u"Displaying UNIT  CHAPTER  TOPIC  SUBTOPIC  QUESTION ID"_qs);
    std::vector<ListLine> lines;
    for (const NumberedId& id : InTestOrder(job.Items))
        lines.push_back({u"%1.  "_qs.arg(id.Number), QuestionGenealogyLine(job.Course, id.Id).trimmed()});
    PrintList(job.Canvas, lines, false, job.Canvas.LineHeight());
}
