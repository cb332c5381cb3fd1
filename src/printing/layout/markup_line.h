#pragma once

#include <QRectF>

#include <optional>
#include <span>

#include "platform/pages/page_canvas.h"
#include "printing/layout/markup_pieces.h"

/// Draws finished lines of pieces, and the frames of boxes, which may span several lines.
class PrintLinePainter {
public:
    PrintLinePainter(PageCanvas& canvas, const MarkupOptions& options);

    /// `height` is that of the line's contents, which a frame has to enclose.
    void Paint(std::span<const PrintPiece> line, double left, int top, int height);
    void PaintPicture(const QRect& place, const QImage& picture);

    /// Frames what the open box holds so far; what follows gets a frame of its own. For the end of a column.
    void InterruptBox();

private:
    void PaintText(std::span<const PrintPiece> line, double left, int top);
    void PaintUnderlines(std::span<const PrintPiece> line, double left, int top);
    void Enclose(const QRectF& area);
    [[nodiscard]] PagePen Pen(int width) const { return {width, canvas_.Style.Color}; }

    PageCanvas& canvas_;
    int underlineDepth_;
    std::optional<PrintCode> box_;
    std::optional<QRectF> boxContents_;
};
