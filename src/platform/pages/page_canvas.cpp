/*
 * Lays text and shapes out on pages as lists of marks, moving a position down through columns and
 * on to new pages. Shapes and text go through Draw, and the flow of text asks MakeRoom for space.
 * A recording can thus gather the marks and the space asked for, and Repeat can place them again
 * without laying them out. A measuring canvas moves its position in the same way but keeps no
 * marks and never changes page to make room.
 */
#include "platform/pages/page_canvas.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/pages/line_breaks.h"
#include "platform/system/numbers.h"

namespace {

constexpr int kRuleGap = 30;  // Between a margin and the rule outside it.
constexpr int kRunningTextGap = 60;

double AlignedLeft(TextAlignment alignment, double left, double right, double width) {
    switch (alignment) {
        case TextAlignment::Center: return (left + right - width) / 2;
        case TextAlignment::Right: return right - width;
        case TextAlignment::Left: break;
    }
    return left;
}

/// Prints the cells with the top of their line at `y`, in smaller type if they would run into each other.
void DrawRunningText(PageCanvas& canvas, const RunningText& text, PageFont font, int y) {
    const PageDecorations& decorations = canvas.Decorations;
    const int left = decorations.SideMargin;
    const int right = canvas.PageWidth() - decorations.SideMargin;
    // A centred cell leaves equal space on both sides, so the wider outer cell counts twice: a
    // centre of 100, a gap of 10 and sides of 40 and 90 need 100 + 2 * (10 + 90) = 300.
    const auto needed = [&](const FontFace& face) {
        const double gap = face.Width(u"  ");
        if (text.Center.isEmpty())
            return face.Width(text.Left) + gap + face.Width(text.Right);
        return face.Width(text.Center) + 2 * (gap + std::max(face.Width(text.Left), face.Width(text.Right)));
    };
    // Stops at size 5, even if the cells still overlap then.
    while (font.Size > 5 && needed(FontFace::Of(font)) > right - left)
        font.Size -= 0.5;

    const FontFace& face = FontFace::Of(font);
    const auto draw = [&](const QString& cell, TextAlignment alignment) {
        const QPointF baseline(AlignedLeft(alignment, left, right, face.Width(cell)), y + face.Ascent());
        if (!cell.trimmed().isEmpty())
            canvas.Draw(TextMark{baseline, cell, &face});
    };
    draw(text.Left, TextAlignment::Left);
    draw(text.Center, TextAlignment::Center);
    draw(text.Right, TextAlignment::Right);
}

}  // namespace

// The first page exists from the start, without a PageStarted event.
PageCanvas::PageCanvas(QSize paper, QString title) : document_{std::move(title), {Page{paper}}}, paper_(paper) {
    MeasureColumns();
}

// Takes over the style, the layout and the position, but not the document, events, decorations or
// recording, so measuring leaves the model as it is.
PageCanvas::PageCanvas(const PageCanvas& model, Measuring)
    : Style(model.Style),
      paper_(model.paper_),
      margins_(model.margins_),
      leftIndent_(model.leftIndent_),
      rightIndent_(model.rightIndent_),
      x_(model.x_),
      y_(model.y_),
      pageNumber_(model.pageNumber_),
      columns_(model.columns_),
      column_(model.column_),
      columnSpacing_(model.columnSpacing_),
      columnWidth_(model.columnWidth_),
      columnTop_(model.columnTop_),
      pageIsBlank_(model.pageIsBlank_),
      measuring_(true) {}

PageCanvas PageCanvas::Measurer() const {
    return {*this, Measuring{}};
}

PageDocument PageCanvas::Finish() {
    EndPage();
    // Must follow EndPage, which does nothing on a measuring canvas. Afterwards it keeps Draw away
    // from the document that has been moved out.
    measuring_ = true;
    return std::move(document_);
}

void PageCanvas::NewPage() {
    // A handler cannot turn the page, or ending a page could start another without end.
    if (inEvent_)
        return;
    EndPage();
    if (!measuring_)
        document_.Pages.push_back(Page{paper_});
    ++pageNumber_;
    pageIsBlank_ = true;
    column_ = 0;
    x_.reset();
    y_ = margins_.top();
    Raise(Events.PageStarted);
    // Taken after the event, so that columns begin below whatever the handler put at the top of
    // the page.
    columnTop_ = y_;
    pageTop_ = y_;
}

void PageCanvas::NewColumn() {
    if (column_ + 1 >= columns_) {
        NewPage();
        return;
    }
    ++column_;
    x_.reset();
    y_ = columnTop_;
    Raise(Events.ColumnStarted);
}

bool PageCanvas::Fits(int height) const {
    // The comparison is strict: at y = 1000 a height of 200 does not fit when the bottom is 1200.
    const bool fits = y_ + height < Bottom();
    if (recording_) {
        // Measured from the start of the recording. `LowestFitting` keeps the largest reach that
        // fitted and `HighestFailing` the smallest that did not, so RepeatShift has to test only
        // these two.
        const int reach = y_ + height - recording_->Top;
        if (fits)
            recording_->LowestFitting = std::max(recording_->LowestFitting, reach);
        else
            recording_->HighestFailing = std::min(recording_->HighestFailing, reach);
    }
    return fits;
}

bool PageCanvas::MakeRoom(int height) {
    // A repetition must never have to move on, whatever kind of canvas it is on.
    if (recording_)
        recording_->LowestFitting = std::max(recording_->LowestFitting, y_ + height - recording_->Top);
    bool moved = false;
    // Ends at the top of a page even if the height does not fit, or something taller than a page
    // would add pages for ever. Columns that begin further down the page are passed over until a
    // fresh page is reached.
    while (!measuring_ && !inEvent_ && !Fits(height) && y_ > std::max(pageTop_, margins_.top())) {
        NewColumn();
        moved = true;
    }
    return moved;
}

void PageCanvas::EndPage() {
    if (measuring_)
        return;
    Raise(Events.PageEnding);
    DrawDecorations();
}

void PageCanvas::Raise(const std::function<void(PageCanvas&)>& handler) {
    if (!handler || inEvent_)
        return;
    // While this is set, no other event is raised and neither NewPage nor MakeRoom moves on. Style
    // and indents return to their old values afterwards, but the position does not: a handler can
    // push the text down.
    const QScopedValueRollback inEvent(inEvent_, true);
    const QScopedValueRollback style(Style);
    const QScopedValueRollback leftIndent(leftIndent_, 0);
    const QScopedValueRollback rightIndent(rightIndent_, 0);
    // A copy, because a handler may replace itself.
    const auto running = handler;
    running(*this);
}

void PageCanvas::DrawDecorations() {
    const int left = Decorations.SideMargin;
    const int right = PageWidth() - Decorations.SideMargin;
    // The running text stands beyond the rules, and the limits keep it on the paper when margins
    // are narrow. With a top margin of 600 and lines of 200, the rule is at 570, the header at 310
    // and the upper header at 110.
    const int top = margins_.top() - kRuleGap;
    const int bottom = Bottom() + kRuleGap;
    const int lineHeight = FontFace::Of(Decorations.Font).Height();
    const int headerTop = std::max(top - kRunningTextGap - lineHeight, 0);
    PageFont headerFont = Decorations.Font;
    headerFont.Bold |= Decorations.BoldHeader;

    DrawRunningText(*this, Decorations.UpperHeader, headerFont, std::max(headerTop - lineHeight, 0));
    DrawRunningText(*this, Decorations.Header, headerFont, headerTop);
    DrawRunningText(*this, Decorations.Footer, Decorations.Font,
                    std::min(bottom + kRunningTextGap, PageHeight() - lineHeight));
    if (Decorations.HeaderRule)
        DrawLine(left, top, right, top);
    if (Decorations.FooterRule)
        DrawLine(left, bottom, right, bottom);
    for (int column = 1; Decorations.ColumnRules && column < columns_; ++column) {
        // Halfway across the gap to the left of the column.
        const int x = ColumnLeft(column) - columnSpacing_ / 2;
        DrawLine(x, columnTop_, x, Bottom());
    }
}

// The new columns start at the current height, so text already above them keeps its place. A count
// below 1 is taken as 1.
void PageCanvas::SetColumns(int count, int spacing) {
    columns_ = std::max(count, 1);
    columnSpacing_ = spacing;
    MeasureColumns();
    column_ = 0;
    columnTop_ = y_;
    x_.reset();
}

void PageCanvas::SetTextEdges(int left, int right) {
    margins_.setLeft(left);
    // `right` is a position from the paper's left edge, while the margin is what remains: 10900 on
    // a page 11900 wide gives 1000.
    margins_.setRight(PageWidth() - right);
    MeasureColumns();
    x_.reset();
}

void PageCanvas::SetIndents(int left, int right) {
    leftIndent_ = left;
    rightIndent_ = right;
}

int PageCanvas::X() const {
    // An empty `x_` stands for the start of a line and so follows later changes of margins and
    // indents.
    return x_ ? RoundHalfToEven(*x_) : TextLeft();
}

void PageCanvas::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

int PageCanvas::LinePitch() const {
    // The spacing is a percentage: a line height of 240 at 150 gives 360.
    return RoundHalfToEven(LineHeight() * Style.LineSpacing / 100.0);
}

// Ends lines only between the parts, so the next call goes on behind the last one. Paragraph adds
// the final line end.
void PageCanvas::Text(QStringView text) {
    bool first = true;
    for (const QStringView line : SplitLines(text)) {
        if (!std::exchange(first, false))
            EndLine();
        FlowLine(line);
    }
}

void PageCanvas::Paragraph(QStringView text) {
    Text(text);
    EndLine();
}

void PageCanvas::EndLine() {
    x_.reset();
    y_ += LinePitch();
}

void PageCanvas::FlowLine(QStringView line) {
    const FontFace& face = FontFace::Of(Style.Font);
    while (!line.isEmpty()) {
        // Comes before the edges are read, since it may move to another column. An empty line
        // never gets here and asks for no room.
        MakeRoom(face.Height());
        const double left = TextLeft();
        const double right = TextRight();
        // Only left-aligned text continues behind what is already on the line; other alignments
        // use the whole width.
        const double start = Style.Alignment == TextAlignment::Left ? std::max(x_.value_or(left), left) : left;
        // When no word fits behind earlier text, the head is empty and the next turn begins on a
        // fresh line, where some text is always taken.
        const auto [head, rest] = BreakLine(face, line, right - start, right - left);

        const double width = face.Width(head);
        const double x = AlignedLeft(Style.Alignment, start, right, width);
        // Blanks leave a mark only when underlined, but `x_` moves past them either way.
        if (face.Font().Underline || !head.trimmed().isEmpty())
            Draw(TextMark{QPointF(x, y_ + face.Ascent()), head.toString(), &face, Style.Color});
        x_ = x + width;

        line = rest;
        if (!line.isEmpty())
            EndLine();
    }
}

int PageCanvas::TextWidth(QStringView text) const {
    const FontFace& face = FontFace::Of(Style.Font);
    double widest = 0;
    for (const QStringView line : SplitLines(text))
        widest = std::max(widest, face.Width(line));
    // Rounded up, so that the text fits a box of this width.
    return static_cast<int>(std::ceil(widest));
}

int PageCanvas::TextHeight(QStringView text) const {
    return static_cast<int>(SplitLines(text).size()) * LineHeight();
}

// Counts wrapped lines at the pitch that TextBox uses, so it gives the height TextBox needs. The
// version without a width ignores the line spacing.
int PageCanvas::TextHeight(QStringView text, int width) const {
    return static_cast<int>(WrapText(FontFace::Of(Style.Font), text, width).size()) * LinePitch();
}

// Draws at a fixed place: the position is neither used nor moved, no room is asked for, and lines
// beyond the bottom of the box are still drawn.
void PageCanvas::TextBox(QStringView text, const QRect& box) {
    const FontFace& face = FontFace::Of(Style.Font);
    int baseline = box.y() + face.Ascent();
    for (const QStringView line : WrapText(face, text, box.width())) {
        const double x = AlignedLeft(Style.Alignment, box.x(), box.x() + box.width(), face.Width(line));
        if (!line.isEmpty())
            Draw(TextMark{QPointF(x, baseline), line.toString(), &face, Style.Color});
        baseline += LinePitch();
    }
}

void PageCanvas::DrawLine(int x1, int y1, int x2, int y2, const PagePen& pen) {
    Draw(LineMark{QLine(x1, y1, x2, y2), pen});
}

void PageCanvas::DrawBox(const QRect& box, const PagePen& pen) {
    Draw(BoxMark{.Box = box, .Outline = pen});
}

void PageCanvas::FillBox(const QRect& box, const QColor& color) {
    Draw(BoxMark{.Box = box, .Fill = color});
}

void PageCanvas::DrawPicture(const QRect& box, const QImage& picture) {
    if (!picture.isNull())
        Draw(PictureMark{box, picture});
}

// The recording gets its copy first, because the mark is then moved into the page. A measuring
// canvas records too.
void PageCanvas::Draw(PageMark mark) {
    pageIsBlank_ = false;
    if (recording_)
        recording_->Marks.push_back(mark);
    if (!measuring_)
        document_.Pages.back().Marks.push_back(std::move(mark));
}

void PageCanvas::StartRecording(CanvasRecording& recording) {
    recording = {.From = {Style, paper_, margins_, leftIndent_, rightIndent_, x_, columns_, column_, columnSpacing_},
                 .Top = y_,
                 .Page = pageNumber_};
    // Only the address is kept, so the recording must stay in place until StopRecording.
    recording_ = &recording;
}

void PageCanvas::StopRecording() {
    // A recording that changed page or column is never repeated, since its marks lie in more than
    // one place.
    recording_->Moved = pageNumber_ != recording_->Page || column_ != recording_->From.Column;
    recording_->EndX = x_;
    recording_->EndY = y_ - recording_->Top;
    recording_ = nullptr;
}

// Gives the sideways distance for Repeat, or nothing when the layout could turn out differently
// here and the content must be laid out anew.
std::optional<int> PageCanvas::RepeatShift(const CanvasRecording& recording) const {
    if (recording.Moved || recording_ || inEvent_)
        return std::nullopt;
    const CanvasRecording::Start& from = recording.From;
    // Sideways, the text edges and the position on the line must have moved alike, by an even number of twips, so that
    // each position rounds half to even as it did. The top margin is read only on the way to another column or page.
    const int shift = margins_.left() - from.Margins.left();
    // Both edges must move together: margins of 1000 and 1000 may become 1200 and 800, a shift of
    // 200. The vertical position may differ freely, as the room is tested below.
    const bool movedAlike = shift % 2 == 0 && margins_.right() == from.Margins.right() - shift &&
                            margins_.bottom() == from.Margins.bottom() && x_.has_value() == from.X.has_value() &&
                            (!x_ || *x_ == *from.X + shift);
    if (!movedAlike || Style != from.Style || paper_ != from.Paper || leftIndent_ != from.LeftIndent ||
        rightIndent_ != from.RightIndent || columns_ != from.Columns || column_ != from.Column ||
        columnSpacing_ != from.ColumnSpacing)
        return std::nullopt;
    // Each room asked for must be there or not, as it was.
    if ((recording.LowestFitting != std::numeric_limits<int>::min() && y_ + recording.LowestFitting >= Bottom()) ||
        (recording.HighestFailing != std::numeric_limits<int>::max() && y_ + recording.HighestFailing < Bottom()))
        return std::nullopt;
    return shift;
}

// Valid only with a shift that RepeatShift has just given for this canvas. Recorded at 1000 and
// repeated at 1500, the marks drop by 500; an `EndY` of 300 then leaves the position at 1800.
void PageCanvas::Repeat(const CanvasRecording& recording, int shift) {
    const int drop = y_ - recording.Top;
    // Each mark is copied, so the recording can be repeated again.
    for (PageMark mark : recording.Marks) {
        std::visit(
            [&](auto& drawn) {
                using Drawn = std::decay_t<decltype(drawn)>;
                if constexpr (std::is_same_v<Drawn, TextMark>)
                    drawn.Baseline += QPointF(shift, drop);
                else if constexpr (std::is_same_v<Drawn, LineMark>)
                    drawn.Line.translate(shift, drop);
                else
                    drawn.Box.translate(shift, drop);
            },
            mark);
        Draw(std::move(mark));
    }
    x_ = recording.EndX;
    if (x_)
        *x_ += shift;
    y_ += recording.EndY;
}

// Remembers the style, the side margins and the indents, and its destructor puts them back. The
// position and the columns are left as they are then. The canvas must outlive the scope.
CanvasScope::CanvasScope(PageCanvas& canvas)
    : canvas_(canvas),
      style_(canvas.Style),
      margins_(canvas.Margins()),
      leftIndent_(canvas.LeftIndent()),
      rightIndent_(canvas.RightIndent()) {}

CanvasScope::~CanvasScope() {
    canvas_.Style = style_;
    canvas_.SetLeftMargin(margins_.left());
    canvas_.SetRightMargin(margins_.right());
    canvas_.SetIndents(leftIndent_, rightIndent_);
}
