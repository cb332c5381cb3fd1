/*
 * Works out how far the text of each page may reach and what header, footer and sign stand around
 * it. The constructor fixes the font, the header factor and the bottom once; the top is computed
 * for each page number, since later pages may carry shorter headers. Begin sets up the present
 * page and hangs copies of the frame on the canvas's events, so that a page start sets the top
 * margin and a page end fills in the decorations. MarkLastPage then swaps the page-end handler.
 * The section header works apart from the frame and writes straight to the canvas.
 */
#include "printing/run/page_frame.h"

#include <algorithm>

#include "common/installation.h"
#include "common/wording.h"
#include "database/open_course.h"
#include "platform/images/pictures.h"
#include "platform/system/ini_file.h"
#include "platform/system/numbers.h"
#include "printing/page_columns.h"

namespace {

constexpr int kMargin = 720;
constexpr int kExtraHeaderSpace = 190;
constexpr int kLaterPagesTop = 432;
constexpr int kShortSectionTop = 468;
/// Few printers reach nearer to the edge of the paper.
constexpr int kUnprintableEdge = 180;
/// Between a running text and the margin, with the rule.
constexpr int kRuleRoom = 90;
constexpr int kGapBelowRule = 90;
constexpr int kSignRoom = 600;

const PageFont kCatalogueFont{u"Times New Roman"_qs, 12};

/// A multiple of the usual margin. It is held to what leaves a page some room.
double MarginFactor(const IniFile& file, const QString& key) {
    // The callers take the larger of this margin and the room that the text needs, so even a
    // factor of 0 cannot push text over a header line.
    return std::clamp(LeadingNumber(file.GetString(u"Printing"_qs, key, u"1"_qs)), 0.0, 6.0);
}

PageFont HeaderFont(const IniFile& file, PageFont font) {
    font.Family = file.GetString(u"Report"_qs, u"First Test Page Header FontName"_qs, font.Family);
    // A size of 0 or less leaves the size that was passed in.
    if (const int size = file.GetInteger(u"Report"_qs, u"First Test Page Header FontSize"_qs); size > 0)
        font.Size = size;
    return font;
}

bool IsBlank(const RunningText& text) {
    return (text.Left + text.Center + text.Right).trimmed().isEmpty();
}

// Without lines nothing is reserved, not even the unprintable edge. Two lines of height 230 need
// 180 + 460 + 90 = 730.
int RoomForLines(int count, const PageFont& font) {
    return count == 0 ? 0 : kUnprintableEdge + count * FontFace::Of(font).Height() + kRuleRoom;
}

}  // namespace

TestPageFrame::TestPageFrame(PrintJob& job) : job_(job), textBottom_(job.Canvas.PageHeight() - kMargin) {
    const PrintKind kind = job.Request.Kind;
    // A single question keeps the plain bottom margin and the members' defaults, and the settings
    // file is not read for it.
    if (kind == PrintKind::SingleQuestion)
        return;

    const IniFile& file = job.ProgramSettings;
    font_ = kind == PrintKind::Catalogue ? kCatalogueFont : HeaderFont(file, job.Settings.HeaderFont);
    headerOffset_ = kind == PrintKind::Test ? MarginFactor(file, u"Header Offset"_qs) : 1;
    extraHeader_ = GetExtraHeader(file);

    // The largest demand wins. With a footer factor of 0.5, a blank footer and signs switched on,
    // the three are 360, 0 and 600, so the text ends 600 above the edge of the paper.
    const int bottomMargin =
        std::max({RoundHalfToEven(MarginFactor(file, u"Footer Offset"_qs) * kMargin),
                  RoomForLines(IsBlank(job.Settings.Footer) ? 0 : 1, font_), job.Settings.GoOnStop ? kSignRoom : 0});
    textBottom_ = job.Canvas.PageHeight() - bottomMargin;
}

bool TestPageFrame::HasFullHeader(int page) const {
    return page == 1 || job_.Request.Kind == PrintKind::Catalogue ||
           job_.Settings.HeadersAfterFirstPage == LaterHeaders::Full;
}

std::vector<RunningText> TestPageFrame::HeaderLines(int page) const {
    const PrintSettings& settings = job_.Settings;
    std::vector<RunningText> lines;
    if (job_.Request.Kind == PrintKind::SingleQuestion)
        return lines;
    if (HasFullHeader(page))
        lines = {settings.Header1, settings.Header2};
    else if (settings.HeadersAfterFirstPage == LaterHeaders::TopCenter)
        lines = {RunningText{.Center = settings.Header1.Center}};
    // Blank lines go, so that they take no room in TextTop and EndPage can tell from the count
    // where each line belongs.
    std::erase_if(lines, IsBlank);
    return lines;
}

int TestPageFrame::ExtraHeaderSpace(int page) const {
    return extraHeader_ && HasFullHeader(page) ? RoundHalfToEven(headerOffset_ * kExtraHeaderSpace) : 0;
}

int TestPageFrame::TextTop(int page) const {
    const int usual = HasFullHeader(page) ? RoundHalfToEven(headerOffset_ * kMargin) : kLaterPagesTop;
    // Two lines of height 230 need 730 + 90 = 820, more than a usual margin of 720, so the text
    // moves down. Space for the extra header is added to whichever is larger.
    const int needed = RoomForLines(static_cast<int>(HeaderLines(page).size()), font_) + kGapBelowRule;
    return std::max(usual, needed) + ExtraHeaderSpace(page);
}

// Call it before MarkLastPage, whose handler it would replace.
void TestPageFrame::Begin() const {
    PageCanvas& canvas = job_.Canvas;
    canvas.SetTextEdges(kPageSideMargin, canvas.PageWidth() - kPageSideMargin);
    canvas.SetBottomMargin(canvas.PageHeight() - textBottom_);
    StartPage();
    // The handlers own copies of the frame, so the frame itself may go out of scope. The copies
    // still refer to the job, which must outlive them.
    canvas.Events.PageStarted = [frame = *this](PageCanvas&) { frame.StartPage(); };
    canvas.Events.PageEnding = [frame = *this](PageCanvas&) { frame.EndPage(PageSign::GoOn); };
}

// The new handler stays in place: a page started after the present one would get the Stop sign
// too.
void TestPageFrame::MarkLastPage() const {
    job_.Canvas.Events.PageEnding = [frame = *this](PageCanvas&) { frame.EndPage(PageSign::Stop); };
}

void TestPageFrame::StartPage() const {
    PageCanvas& canvas = job_.Canvas;
    // This is needed on every page, because the top depends on the page number and because EndPage
    // moves the margin for the header.
    canvas.SetTopMargin(TextTop(canvas.PageNumber()));
    canvas.SetY(canvas.Margins().top());
}

void TestPageFrame::EndPage(PageSign sign) const {
    if (job_.Request.Kind == PrintKind::SingleQuestion)
        return;
    const PrintSettings& settings = job_.Settings;
    PageCanvas& canvas = job_.Canvas;
    const int page = canvas.PageNumber();
    const std::vector<RunningText> lines = HeaderLines(page);

    // The header stands on the top margin, and is to keep clear of the text.
    canvas.SetTopMargin(TextTop(page) - kGapBelowRule - ExtraHeaderSpace(page));
    PageDecorations& decorations = canvas.Decorations;
    decorations.Font = font_;
    decorations.BoldHeader = font_.Bold || job_.Request.Kind == PrintKind::Catalogue;
    // A lone line, whichever of the two it is, goes into Header. Both fields are assigned in every
    // case, so nothing lingers from the page before.
    decorations.UpperHeader = lines.size() > 1 ? job_.Resolved(lines.front()) : RunningText();
    decorations.Header = lines.empty() ? RunningText() : job_.Resolved(lines.back());
    decorations.Footer = job_.Resolved(settings.Footer);
    decorations.FooterRule = settings.HeaderFooterLines;
    decorations.HeaderRule =
        settings.HeaderFooterLines && (HasFullHeader(page) || settings.HeadersAfterFirstPage != LaterHeaders::None);

    if (settings.GoOnStop && job_.Request.Kind == PrintKind::Test) {
        const QString& path = sign == PageSign::Stop ? settings.StopImagePath : settings.GoOnImagePath;
        DrawPageSign(canvas, sign, path.isEmpty() ? QImage() : LoadPictureFile(path));
    }
}

void PrintSectionPageHeader(PrintJob& job, bool full) {
    const PrintSettings& settings = job.Settings;
    PageCanvas& canvas = job.Canvas;
    PageDecorations& decorations = canvas.Decorations;
    decorations.BoldHeader = true;
    decorations.UpperHeader = full ? job.Resolved(settings.Header1) : RunningText();
    decorations.Header = job.Resolved(full ? settings.Header2 : RunningText{.Center = settings.Header1.Center});
    decorations.HeaderRule = settings.HeaderFooterLines;

    // The room is reckoned with the font that the decorations hold at the time of the call, and
    // for one or two lines even if they are blank.
    const int top = std::max(full ? kMargin : kShortSectionTop, RoomForLines(full ? 2 : 1, decorations.Font));
    canvas.SetTopMargin(top);
    canvas.SetY(top);
}

RunningText ExamHeaderText(const PrintJob& job, const QString& label) {
    const ExamId id = job.Request.Exam;
    // A blank id is not looked up. An id without a row ends the same way, with the label alone.
    const std::optional<ExamRow> exam = id.IsBlank() ? std::nullopt : job.Course.Exams().Find(id);
    return exam ? RunningText{label, exam->Name, FormatDbDate(exam->Date)} : RunningText{.Center = label};
}
