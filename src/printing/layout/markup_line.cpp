/*
 * Draws finished lines on the canvas: text first, then underlines, then fraction bars, squares and
 * frames. Each pass starts at the same left edge and adds up the advances, so they agree on where
 * a piece stands. A box can outlast its line: box_ stays set and boxContents_ grows with lines and
 * pictures until InterruptBox draws the frame.
 */
#include "printing/layout/markup_line.h"

#include <algorithm>

#include "platform/system/numbers.h"

namespace {

using Kind = PrintPiece::Kind;

constexpr int kThinPen = 8;
constexpr int kNormalPen = 18;
constexpr int kThickPen = 38;
constexpr QMargins kSingleFrame(54, 27, 35, 27);
constexpr QMargins kInnerFrame(54, 27, 54, 27);
constexpr QMargins kOuterFrame(100, 73, 100, 73);

bool IsText(const PrintPiece& piece) {
    return piece.Is == Kind::Word || piece.Is == Kind::Blank;
}

bool ContinuesText(const PrintPiece& piece, const PrintPiece& next) {
    // A joined run is drawn from one starting point, so a piece that is shifted has to begin a run
    // of its own.
    return IsText(next) && next.Face == piece.Face && next.Baseline == piece.Baseline && next.Shift == 0;
}

}  // namespace

PrintLinePainter::PrintLinePainter(PageCanvas& canvas, const MarkupOptions& options)
    : canvas_(canvas), underlineDepth_(BodyFace(options).Height() - 20 + (options.LineSpacing == 150 ? 35 : 0)) {}

void PrintLinePainter::Paint(std::span<const PrintPiece> line, double left, int top, int height) {
    // What is recorded may be printed again on paper.
    if (canvas_.IsMeasurer() && !canvas_.IsRecording())
        return;
    PaintText(line, left, top);
    PaintUnderlines(line, left, top);

    double x = left;
    for (const PrintPiece& piece : line) {
        // Both ends are rounded from the running sum, so that rounding errors do not add up along
        // the line.
        const int from = RoundHalfToEven(x + piece.Shift);
        x += piece.Advance();
        const int to = RoundHalfToEven(x);
        if (piece.Is == Kind::FractionBar)
            canvas_.DrawLine(from, top + piece.Baseline, to, top + piece.Baseline, Pen(kThinPen));
        if (piece.Is == Kind::Square)
            canvas_.DrawBox(QRect(from, top, to - from, to - from), Pen(kNormalPen));
        if (piece.Is == Kind::BoxEnd) {
            // Comes before box_ is cleared, because the code chooses the frame. The closing piece
            // itself stays outside, while an opening one is enclosed.
            InterruptBox();
            box_.reset();
        }
        if (piece.Is == Kind::BoxStart)
            box_ = piece.Code;
        Enclose(QRectF(from, top, to - from, height));
    }
}

void PrintLinePainter::PaintText(std::span<const PrintPiece> line, double left, int top) {
    double x = left;
    for (auto piece = line.begin(); piece != line.end();) {
        const PrintPiece& first = *piece++;
        const double start = x + first.Shift;
        x += first.Advance();
        if (!IsText(first))
            continue;
        QString text = first.Text;
        for (; piece != line.end() && ContinuesText(first, *piece); ++piece) {
            text += piece->Text;
            x += piece->Advance();
        }
        // A run of blanks shows only if its font underlines it.
        if (first.Face->Font().Underline || !QStringView(text).trimmed().isEmpty())
            canvas_.Draw(TextMark{QPointF(start, top + first.Baseline), text, first.Face, canvas_.Style.Color});
    }
}

void PrintLinePainter::PaintUnderlines(std::span<const PrintPiece> line, double left, int top) {
    const int y = top + underlineDepth_;
    double x = left;
    for (auto piece = line.begin(); piece != line.end();) {
        if (!piece->Underlined) {
            x += piece++->Advance();
            continue;
        }
        const double start = x + piece->Shift;
        bool bold = false;
        for (; piece != line.end() && piece->Underlined; ++piece) {
            x += piece->Advance();
            // The last piece of an underlined run decides how thick its whole line is.
            bold = piece->Face->Font().Bold;
        }
        canvas_.DrawLine(RoundHalfToEven(start), y, RoundHalfToEven(x), y, Pen(bold ? kNormalPen : kThinPen));
    }
}

void PrintLinePainter::PaintPicture(const QRect& place, const QImage& picture) {
    canvas_.DrawPicture(place, picture);
    Enclose(place);
}

void PrintLinePainter::Enclose(const QRectF& area) {
    if (box_)
        boxContents_ = boxContents_ ? boxContents_->united(area) : area;
}

void PrintLinePainter::InterruptBox() {
    if (!boxContents_)
        return;
    const QRect contents = boxContents_->toRect();
    // Only the contents are dropped. While box_ stays set, later lines gather a new area, and a
    // second call before that draws nothing.
    boxContents_.reset();
    if (box_ == PrintCode::DoubleBox) {
        canvas_.DrawBox(contents + kInnerFrame, Pen(kNormalPen));
        canvas_.DrawBox(contents + kOuterFrame, Pen(kThickPen));
    } else {
        canvas_.DrawBox(contents + kSingleFrame, Pen(kNormalPen));
    }
}
