/*
 * Lays out the pages that the answer key and the answer sheet share. The constructor starts the
 * section, prints the first heading and measures column height and number width; the other methods
 * rely on these two measures. Later pages are framed by a handler on the canvas, which calls
 * StartPage again. For each entry a caller asks for room with KeepTogether first, then prints the
 * number and whatever follows it.
 */
#include "printing/reports/answer_pages.h"

#include <algorithm>

#include "printing/run/page_frame.h"
#include "printing/run/question_number.h"

namespace {

constexpr int kEntriesTop = 1296;
constexpr int kGapAroundHeading = 140;
const PagePen kBlankPen{10};

void StartPage(PrintJob& job, const AnswerPages::Heading& heading, int columns) {
    PageCanvas& canvas = job.Canvas;
    const CanvasScope scope(canvas);
    canvas.SetColumns(1);
    // The page may begin in the middle of a question's text, whose style is not the heading's.
    canvas.Style = {.Font = canvas.Decorations.Font};
    canvas.Style.Font.Bold = true;
    PrintSectionPageHeader(job, false);
    canvas.MoveDown(kGapAroundHeading);
    heading(canvas);
    // Short headings leave the entries at one fixed height, and taller ones push them down: a
    // heading that ends at 1100 gives 1296, one that ends at 1200 gives 1340.
    canvas.SetY(std::max(canvas.Y() + kGapAroundHeading, kEntriesTop));
    canvas.SetColumns(columns);
}

QString Joined(const RunningText& cells) {
    return cells.Left + cells.Center + cells.Right;
}

/// These pages leave out most cells of the test's header and footer. If its version stood in one of those, the keys of
/// the versions could not be told apart.
RunningText FooterWithVersion(const PrintJob& job) {
    const PrintSettings& settings = job.Settings;
    // A cell that also holds the page number does not count as showing the version.
    const auto keptWithVersion = [](const QString& cell) { return HasVersionLabel(cell) && !HasPageNumber(cell); };
    const bool shown = HasVersionLabel(settings.Header1.Center) || keptWithVersion(settings.Footer.Left) ||
                       keptWithVersion(settings.Footer.Right);
    const QString onTest = Joined(settings.Header1) + Joined(settings.Header2) + Joined(settings.Footer);

    RunningText footer = job.SectionFooter();
    if (!shown && HasVersionLabel(onTest)) {
        // If the test uses both tags, letters win. A number tag that stands only in the second
        // header puts the numbered version label in the footer's centre, replacing what was there.
        const auto style = onTest.contains(kVersionLetterTag) ? VersionLabels::Letters : VersionLabels::Numbers;
        footer.Center = job.Resolved({.Center = VersionLabelCell(style)}).Center;
    }
    return footer;
}

}  // namespace

AnswerPages::AnswerPages(PrintJob& job, const QString& name, Heading heading)
    : job_(job), heading_(std::move(heading)) {
    PageCanvas& canvas = job.Canvas;
    // A setting of 0 gives one column and a setting of 6 gives four.
    const int columns = std::clamp(job.Settings.AnswerPageColumns, 1, 4);
    job.StartSection(name);
    canvas.Decorations.Footer = FooterWithVersion(job);
    StartPage(job, heading_, columns);
    // The first page was framed by the direct call above; the handler serves the pages after it.
    FramePages(columns);
    // Taken below the heading, so it is the height that entries can really use.
    columnHeight_ = canvas.Bottom() - canvas.Y();

    const CanvasScope scope(canvas);
    // Measured with the boldness that PrintNumber uses; otherwise a wide number could begin left
    // of the column.
    canvas.Style.Font.Bold = job.Settings.QuestNumberFont.Bold;
    for (const PrintItem& item : job.Items) {
        if (item.Number)
            numberWidth_ = std::max(numberWidth_, canvas.TextWidth(NumberOf(item)));
    }
}

void AnswerPages::ContinueAtFullWidth() const {
    // The handler has to be replaced before the new page starts, or that page would still be
    // divided into the old columns.
    FramePages(1);
    job_.Canvas.NewPage();
}

void AnswerPages::KeepTogether(int height) const {
    // An entry as tall as the column or taller asks for three lines only, enough to begin it where
    // it is.
    job_.Canvas.MakeRoom(height < columnHeight_ ? height : 3 * job_.Canvas.LineHeight());
}

void AnswerPages::PrintNumber(const PrintItem& item) const {
    PageCanvas& canvas = job_.Canvas;
    PageFont font = canvas.Style.Font;
    font.Bold = job_.Settings.QuestNumberFont.Bold;
    const FontFace& face = FontFace::Of(font);
    const QString number = NumberOf(item);
    const int end = canvas.TextLeft() + numberWidth_;
    // The text ends at the common right edge: with a number width of 300, a number 200 wide starts
    // 100 into the column.
    canvas.Draw(TextMark{QPointF(end - face.Width(number), canvas.Y() + face.Ascent()), number, &face});
    canvas.SetX(end);
}

void AnswerPages::PrintBlank(int blanks, const QString& label) const {
    PageCanvas& canvas = job_.Canvas;
    const FontFace& face = FontFace::Of(canvas.Style.Font);
    const int left = canvas.X();
    // The column limits the blank, but the label has the last word. Blanks of 800 in a room of 500
    // give 500, and a label of 600 would widen that to 600.
    const int width =
        std::max(std::min(canvas.TextWidth(QString(blanks, u' ')), canvas.TextRight() - left), canvas.TextWidth(label));
    const int rule = canvas.Y() + face.Height();
    if (!label.isEmpty())
        canvas.Draw(
            TextMark{QPointF(left + (width - face.Width(label)) / 2, canvas.Y() + face.Ascent()), label, &face});
    canvas.DrawLine(left, rule, left + width, rule, kBlankPen);
}

void AnswerPages::FramePages(int columns) const {
    // The heading is copied, so the handler does not depend on this object. The job is held by
    // reference and must outlive the handler.
    job_.Canvas.Events.PageStarted = [&job = job_, heading = heading_, columns](PageCanvas&) {
        StartPage(job, heading, columns);
    };
}

QString AnswerPages::NumberOf(const PrintItem& item) const {
    // Trimming first gives every number format the same gap of three blanks.
    return job_.Settings.NumberText(ShownNumber(job_.Settings, item)).trimmed() + u"   "_qs;
}
