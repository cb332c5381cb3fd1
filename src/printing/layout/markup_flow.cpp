/*
 * Breaks the pieces of one text into lines and places them on the canvas. Run splits them at
 * instructions: the words between go through PlaceWords and PlaceUnit into the pending line, which
 * FlushLine draws, while Obey sees to indents, passages, pictures and new pages. Left and Right
 * are worked out afresh from the canvas height, so the room changes as the flow passes the bottom
 * of a side picture. Pending pieces are flushed before indents change or a picture is placed,
 * because they were fitted to the old room.
 */
#include "printing/layout/markup_flow.h"

#include <algorithm>
#include <utility>

#include "platform/system/numbers.h"

namespace {

using Kind = PrintPiece::Kind;

constexpr int kIndent = 400;
constexpr int kWideIndent = 800;
constexpr int kLineNumberGap = 160;
constexpr int kLineNumberEvery = 5;

constexpr int kPictureGap = 144;
constexpr int kGapBelowPicture = 100;
constexpr int kInlinePictureOverhang = 35;
constexpr int kNarrowestTextBesidePicture = 1080;
constexpr int kTrulyCenteredWidth = 5000;

/// Pictures about as wide as a page column get a line of their own.
bool StartsOwnLine(const QImage& picture) {
    // Both limits are exclusive: widths from 1036 to 1169 count.
    return picture.width() > 1035 && picture.width() < 1170;
}

/// What a box's frame takes above its first line and below its last.
int BoxVerticalRoom(PrintCode box) {
    return box == PrintCode::DoubleBox ? 92 : 45;
}

bool IsInstruction(const PrintPiece& piece) {
    return piece.Is == Kind::Instruction;
}

// Adds up advances without wrapping, so a line counts at its full length even if it is wider than
// the column. The search ends with the passage.
double WidestPassageLine(std::span<const PrintPiece> pieces) {
    double widest = 0;
    double width = 0;
    for (const PrintPiece& piece : pieces) {
        if (piece.Code == PrintCode::IndentOff || piece.Code == PrintCode::NumberedPassage)
            break;
        width = piece.Code == PrintCode::LineEnd ? 0 : width + piece.Advance();
        widest = std::max(widest, width);
    }
    return widest;
}

}  // namespace

MarkupFlow::MarkupFlow(PageCanvas& canvas, MarkupPrinter& printer)
    : canvas_(canvas),
      printer_(printer),
      body_(BodyFace(printer.Options())),
      spacing_(printer.Options().LineSpacing),
      painter_(canvas, printer.Options()),
      startX_(std::max(canvas.X(), canvas.TextLeft())) {}

PrintedMarkup MarkupFlow::Run(Pieces pieces, MarkupEnd end) {
    while (!pieces.empty()) {
        const auto instruction = std::ranges::find_if(pieces, IsInstruction);
        PlaceWords({pieces.begin(), instruction}, true);
        if (instruction == pieces.end())
            break;
        // Moved past the instruction before Obey is called, because BeginPassage measures the
        // lines that follow.
        pieces = {instruction + 1, pieces.end()};
        Obey(*instruction, pieces);
    }
    Finish(end);
    return result_;
}

int MarkupFlow::InsetBy(const SidePicture& picture) const {
    // At exactly the picture's bottom the text already has its full width back.
    return canvas_.Y() < picture.Bottom ? picture.Inset : 0;
}

int MarkupFlow::Left() const {
    // The larger of the two counts, not their sum: an indent of 400 beside an inset of 1500 starts
    // the line at 1500.
    return canvas_.TextLeft() + std::max(InsetBy(leftPicture_), leftIndent_);
}

int MarkupFlow::Right() const {
    return canvas_.TextRight() - std::max(InsetBy(rightPicture_), rightIndent_);
}

double MarkupFlow::Position() const {
    // Pending pieces have not moved the canvas yet, so their width is added. After FlushLine the
    // canvas stands at their end and lineWidth_ is 0.
    return std::max(canvas_.X(), Left()) + lineWidth_;
}

bool MarkupFlow::BesidePicture() const {
    return InsetBy(leftPicture_) + InsetBy(rightPicture_) > 0;
}

void MarkupFlow::MoveBelowSidePictures() {
    if (!BesidePicture())
        return;
    // Clears the deeper picture and whatever was drawn beside it: bottoms of 2000 and 2600 give
    // 2700, unless lowest_ is greater.
    canvas_.SetY(std::max(std::max(leftPicture_.Bottom, rightPicture_.Bottom) + kGapBelowPicture, lowest_));
    canvas_.ReturnToLineStart();
    lineDepth_ = 0;
}

void MarkupFlow::MakeRoom(int height) {
    // The frame has to be drawn while the canvas is still in the column that its contents were
    // measured in.
    if (!canvas_.Fits(height))
        painter_.InterruptBox();
    if (canvas_.MakeRoom(height))
        ForgetColumn();
}

// These are heights in the column just left, and would narrow lines or push text down in the new
// one. Indents and the passage are no heights and carry over.
void MarkupFlow::ForgetColumn() {
    leftPicture_ = {};
    rightPicture_ = {};
    alignedPictureBottom_.reset();
    lineDepth_ = 0;
    lowest_ = 0;
}

// Splits the words at blanks. With honourKeep, kept blanks do not split, so a kept group reaches
// PlaceUnit whole. Blanks are appended without a test of the room, as Wrap drops those that end up
// last.
void MarkupFlow::PlaceWords(Pieces words, bool honourKeep) {
    const auto breaks = [honourKeep](const PrintPiece& piece) {
        return piece.Is == Kind::Blank && !(honourKeep && piece.Kept);
    };
    while (!words.empty()) {
        const auto blank = std::ranges::find_if(words, breaks);
        if (blank != words.begin())
            PlaceUnit({words.begin(), blank}, honourKeep);
        if (blank == words.end())
            break;
        Append(*blank);
        words = {blank + 1, words.end()};
    }
}

/// A unit is what should stay on one line: a word in all its styles, or a kept group of words.
void MarkupFlow::PlaceUnit(Pieces unit, bool honourKeep) {
    // Done before the width is tested, since a new column drops the side pictures and so changes
    // the room.
    if (line_.empty())
        MakeRoom(body_.Height());
    const double width = TotalAdvance(unit);
    // A word too long for any line is cut where it stands, so that a question number is not left alone on its line.
    const bool fitsSomeLine = width <= canvas_.TextRight() - canvas_.TextLeft() - leftIndent_ - rightIndent_;
    // Position() can be right of Left() with no pending pieces, when something was drawn on this
    // line before.
    if (!Fits(width) && Position() > Left() && (fitsSomeLine || !line_.empty()))
        Wrap();

    // A kept group that still does not fit is placed again word by word. The second pass has
    // honourKeep off, so it cannot come back here.
    if (!Fits(width) && honourKeep) {
        PlaceWords(unit, false);
        return;
    }
    // The unit would fit a line of full width, so only a side picture is in its way.
    if (!Fits(width) && fitsSomeLine)
        MoveBelowSidePictures();
    if (!Fits(width)) {
        CutToFit(unit);
        return;
    }
    for (const PrintPiece& piece : unit)
        Append(piece);
}

void MarkupFlow::CutToFit(Pieces word) {
    for (PrintPiece piece : word) {
        // A piece with a negative Shift starts to the left of where the one before it ended, so it
        // is neither cut nor wrapped away from it.
        while (piece.Shift >= 0 && !Fits(piece.Advance())) {
            const qsizetype length = piece.Face ? piece.Face->FittingLength(piece.Text, Right() - Position()) : 0;
            PrintPiece head = piece;
            head.Text.truncate(length);
            head.Width = length > 0 ? piece.Face->Width(head.Text) : piece.Width;
            // Not even the cut part fits. Unless the line is at its start, the same piece is tried
            // again with the room of the next line.
            if (!Fits(head.Advance()) && Position() > Left()) {
                Wrap();
                continue;
            }
            // Nothing can be cut off, so the piece goes in whole, even past the right edge.
            if (length == piece.Text.size())
                break;
            piece.Text.remove(0, length);
            // The rest keeps what the head did not use: 350 less a head of 200 leaves 150. It
            // begins a new line, so its Shift goes too.
            piece.Width -= head.Width;
            piece.Shift = 0;
            Append(std::move(head));
            Wrap();
        }
        Append(std::move(piece));
    }
}

void MarkupFlow::Append(PrintPiece piece) {
    // At the start of a line a frame hangs into the margin.
    if (piece.Is == Kind::BoxStart && line_.empty())
        piece.Shift = 0;
    if (passage_ && piece.Is == Kind::Word)
        passage_->LineHasText = true;
    lineWidth_ += piece.Advance();
    line_.push_back(std::move(piece));
}

bool MarkupFlow::Fits(double width) const {
    return Position() + width <= Right();
}

double MarkupFlow::LineLeft() const {
    const double width = lineWidth_ - (line_.back().Is == Kind::BoxEnd ? line_.back().Width : 0);
    const double start = std::max(canvas_.X(), Left());
    const double spare = std::max(Right() - start - width, 0.0);
    if (canvas_.Style.Alignment == TextAlignment::Center || std::ranges::any_of(line_, &PrintPiece::Centered))
        return start + spare / 2;
    return canvas_.Style.Alignment == TextAlignment::Right ? start + spare : start;
}

/// Draws the line so far and leaves the position at its end.
void MarkupFlow::FlushLine() {
    if (line_.empty())
        return;
    int height = body_.Height();
    int roomAbove = 0;
    int roomBelow = 0;
    for (const PrintPiece& piece : line_) {
        height = std::max(height, piece.Depth);
        // The first line stays level with the question number, unless it begins with the box.
        if (piece.Is == Kind::BoxStart && (anyLineEnded_ || &piece == &line_.front()))
            roomAbove = std::max(roomAbove, BoxVerticalRoom(piece.Code));
        if (piece.Is == Kind::BoxEnd)
            roomBelow = std::max(roomBelow, BoxVerticalRoom(piece.Code));
    }
    // May move to another column, so the left edge and the height are read only afterwards.
    MakeRoom(roomAbove + height + roomBelow);

    const double left = LineLeft();
    canvas_.MoveDown(roomAbove);
    painter_.Paint(line_, left, canvas_.Y(), height);
    canvas_.SetX(left + lineWidth_);
    // Several flushes can share one height, so the deepest counts. The room above is left out, as
    // the canvas has already moved down by it.
    lineDepth_ = std::max(lineDepth_, height + roomBelow);
    lowest_ = std::max(lowest_, canvas_.Y() + lineDepth_);
    result_.Width = std::max(result_.Width, canvas_.X() - startX_);
    line_.clear();
    lineWidth_ = 0;
}

// The spacing scales the body height only, and what is deeper than that is added in full: a body
// of 280 at 150 percent with a depth of 400 moves down 420 + 120 = 540.
void MarkupFlow::NextLine(int spacing) {
    FlushLine();
    const int extra = std::max(lineDepth_ - body_.Height(), 0);
    canvas_.MoveDown(RoundHalfToEven(body_.Height() * spacing / 100.0) + extra);
    canvas_.ReturnToLineStart();
    lineDepth_ = 0;
    anyLineEnded_ = true;
}

void MarkupFlow::Wrap() {
    // Blanks at the end would otherwise count in the width by which the line is centered or
    // aligned right.
    for (; !line_.empty() && line_.back().Is == Kind::Blank; line_.pop_back())
        lineWidth_ -= line_.back().Advance();
    result_.Wrapped = true;
    NextLine(spacing_);
    // Changes column now if need be, so that the caller tests its unit against the room it will
    // really have.
    MakeRoom(body_.Height());
}

// Blanks alone do not begin a line: they are thrown away without moving down. A depth above 0
// means that something is already drawn at this height.
void MarkupFlow::EndLineIfBegun() {
    if (std::ranges::any_of(line_, [](const PrintPiece& piece) { return piece.Is != Kind::Blank; }) || lineDepth_ > 0)
        NextLine(spacing_);
    line_.clear();
    lineWidth_ = 0;
    // A picture in the line may be lower than the text before it.
    if (result_.HasPicture) {
        canvas_.SetY(std::max(canvas_.Y(), lowest_));
        canvas_.ReturnToLineStart();
    }
}

void MarkupFlow::Obey(const PrintPiece& instruction, Pieces following) {
    switch (instruction.Code) {
        case PrintCode::LineEnd: EndLine(); break;
        case PrintCode::HalfLine:
            FlushLine();
            canvas_.MoveDown(RoundHalfToEven(body_.Height() / 2.0));
            break;
        case PrintCode::NewPage:
            // Pending text and the open frame belong to the old page, so both are drawn before it
            // is left.
            FlushLine();
            painter_.InterruptBox();
            canvas_.NewPage();
            ForgetColumn();
            break;
        case PrintCode::Indent: SetIndents(kIndent, kIndent); break;
        case PrintCode::WideIndent: SetIndents(kWideIndent, kWideIndent); break;
        case PrintCode::NumberedPassage: BeginPassage(following); break;
        case PrintCode::IndentOff:
            // Ends the last line while the passage still exists, so that it is counted and gets
            // its number if one is due.
            if (passage_)
                EndLine();
            passage_.reset();
            SetIndents(0, 0);
            break;
        case PrintCode::Subtitle:
            if (passage_)
                passage_->LineIsSubtitle = true;
            break;
        case PrintCode::InlinePicture: PlaceInlinePicture(instruction); break;
        // Takes every code not listed above, and PlaceAlignedPicture treats all but center and
        // left as a right picture. A new instruction therefore needs a case of its own.
        default: PlaceAlignedPicture(instruction);
    }
}

void MarkupFlow::EndLine() {
    FlushLine();
    // The number is drawn at the current height, so it has to come before NextLine.
    if (passage_)
        CountPassageLine();
    // Outside a passage a line end moves down by the plain body height, whereas Wrap uses the line
    // spacing.
    NextLine(passage_ ? spacing_ : 100);
}

void MarkupFlow::SetIndents(int left, int right) {
    FlushLine();
    leftIndent_ = left;
    rightIndent_ = right;
}

void MarkupFlow::BeginPassage(Pieces following) {
    EndLineIfBegun();
    // Old indents must be gone before the room for centering is measured.
    SetIndents(0, 0);
    canvas_.ReturnToLineStart();
    // A room of 9360 and a widest line of 6000 give an indent of 1680. If the passage is too wide
    // for that, the next line still keeps space for a number of two digits and its gap.
    const int centered = RoundHalfToEven((Right() - Left() - WidestPassageLine(following)) / 2);
    SetIndents(std::max(centered, kLineNumberGap + RoundHalfToEven(body_.Width(u"00"))), 0);
    passage_ = Passage{};
}

// Called by EndLine but not by Wrap, so a wrapped line counts once. Both marks are cleared even if
// the line is not counted.
void MarkupFlow::CountPassageLine() {
    const bool hasText = std::exchange(passage_->LineHasText, false);
    const bool isSubtitle = std::exchange(passage_->LineIsSubtitle, false);
    // The order matters: the count goes up only for lines with text that are no subtitles. Twelve
    // such lines get the numbers 5 and 10.
    if (!hasText || isSubtitle || ++passage_->LinesCounted % kLineNumberEvery != 0)
        return;
    const QString number = QString::number(passage_->LinesCounted);
    const QPointF baseline(Left() - kLineNumberGap - body_.Width(number), canvas_.Y() + body_.Ascent());
    canvas_.Draw(TextMark{baseline, number, &body_, canvas_.Style.Color});
}

/// Moves to where the picture can stand and gives the size it can have there.
QSize MarkupFlow::ReserveRoomFor(const QImage& picture, int gapAbove) {
    result_.HasPicture = true;
    // Prefers the full width below the side pictures to shrinking the picture beside them.
    if (PrintedPictureSize(picture).width() > Right() - Left())
        MoveBelowSidePictures();
    const int width = Right() - static_cast<int>(Position());
    // Caps the height at a whole column less the gap and two body lines, so that MakeRoom is not
    // asked for more than a column has. A bottom of 14400, a top margin of 1440 and a body of 280
    // leave 12400 without a gap.
    const int pageRoom = canvas_.Bottom() - canvas_.Margins().top() - gapAbove - 2 * body_.Height();
    MakeRoom(gapAbove + PrintedPictureSize(picture, {width, pageRoom}).height());
    const int roomLeft = canvas_.IsMeasurer() ? pageRoom : canvas_.Bottom() - canvas_.Y() - gapAbove;
    return PrintedPictureSize(picture, {width, std::min(pageRoom, roomLeft)});
}

void MarkupFlow::PlaceInlinePicture(const PrintPiece& piece) {
    const QImage picture = printer_.Picture(piece.Text);
    if (StartsOwnLine(picture) || !Fits(PrintedPictureSize(picture).width()))
        EndLineIfBegun();
    FlushLine();
    const QSize size = ReserveRoomFor(picture, 0);

    int x = std::max(canvas_.X() - kInlinePictureOverhang, Left());
    // Only a picture at the start of its line is centered: between 1440 and 10800, one 2000 wide
    // goes to 5120.
    if (piece.Centered && x == Left())
        x = (Left() + Right() - size.width()) / 2;
    painter_.PaintPicture({QPoint(x, canvas_.Y()), size}, picture);
    lowest_ = std::max(lowest_, canvas_.Y() + std::max(size.height(), body_.Height()));
    // What follows goes on at the picture's lower edge, where nothing is drawn yet; hence the
    // depth of 0.
    canvas_.MoveTo(x + size.width(), canvas_.Y() + size.height());
    lineDepth_ = 0;
    result_.Width = std::max(result_.Width, canvas_.X() - startX_);
}

void MarkupFlow::PlaceAlignedPicture(const PrintPiece& piece) {
    EndLineIfBegun();
    const bool centered = piece.Code == PrintCode::CenterPicture;
    const int gapAbove = centered ? RoundHalfToEven(body_.Height() * 0.3) : 0;
    const QImage picture = printer_.Picture(piece.Text);
    const QSize size = ReserveRoomFor(picture, gapAbove);

    const int start = static_cast<int>(Position());
    const int spare = Right() - start - size.width();
    QRect place(QPoint(start, canvas_.Y() + gapAbove), size);
    const int bottom = place.y() + place.height();
    if (centered) {
        // Below a width of 5000 the picture stands left of the middle: in a room of 9360, one 3000
        // wide moves by 6360 / 3 = 2120, one 5000 wide by 4360 / 2 = 2180.
        place.translate(RoundHalfToEven(spare / (size.width() >= kTrulyCenteredWidth ? 2.0 : 3.0)), 0);
        canvas_.SetY(bottom);
        canvas_.ReturnToLineStart();
    } else if (piece.Code == PrintCode::LeftPicture) {
        // Since start already lies right of an earlier left picture, the inset covers both. The
        // canvas stays at its height, so that text runs beside them.
        const int inset = start + size.width() + kPictureGap - canvas_.TextLeft();
        leftPicture_ = {inset, std::max(bottom, leftPicture_.Bottom)};
    } else {
        place.translate(spare, 0);
        const int inset = canvas_.TextRight() - place.x() + kPictureGap;
        rightPicture_ = {inset, std::max(bottom, rightPicture_.Bottom)};
    }
    painter_.PaintPicture(place, picture);
    alignedPictureBottom_ = std::max(alignedPictureBottom_.value_or(0), bottom);
    result_.Width = std::max(result_.Width, place.x() + place.width() - startX_);
    if (Right() - Left() < kNarrowestTextBesidePicture)
        MoveBelowSidePictures();
}

void MarkupFlow::Finish(MarkupEnd end) {
    if (passage_)
        EndLine();
    FlushLine();

    // Text that ends less than 10 below the picture's bottom still counts as beside it, and then
    // StayOnLine is not honoured. A picture in an earlier column no longer matters, as
    // ForgetColumn has dropped it.
    const bool endsBesidePicture = alignedPictureBottom_ && canvas_.Y() < *alignedPictureBottom_ + 10;
    if (end == MarkupEnd::StayOnLine && !endsBesidePicture)
        return;
    // Without pictures, a text that closes with a line end moves down one more line here.
    if (lineDepth_ > 0 || (anyLineEnded_ && !result_.HasPicture))
        NextLine(spacing_);
    if (result_.HasPicture) {
        canvas_.SetY(
            std::max({canvas_.Y(), lowest_, endsBesidePicture ? *alignedPictureBottom_ + kGapBelowPicture : 0}));
        canvas_.ReturnToLineStart();
    }
}
