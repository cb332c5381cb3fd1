/*
 * Draws a bar chart with a labelled count axis, on screen or into an image. SetBars stores the
 * data and asks for a repaint; paintEvent and Picture both end in Paint, so the two outputs share
 * one layout. Paint reserves room for the labels first and hands the remaining rectangle to the
 * axis and bar painters, which both scale by the tallest count.
 */
#include "testmaker/vault/ui/histogram_view.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/widgets/theme.h"

namespace {

constexpr QColor kBarColor{150, 20, 20};
constexpr int kMargin = 20;
constexpr int kGap = 6;

/// Every how many steps there is room for a label.
int LabelInterval(double labelSize, double stepSize) {
    // Labels 16 high on steps of 5 give ceil(3.2) = 4, so every fourth one is drawn. The result
    // must be at least 1, as PaintCountAxis advances by it and PaintBars divides by it.
    return std::max(1, static_cast<int>(std::ceil(labelSize / stepSize)));
}

}  // namespace

void HistogramView::SetBars(std::vector<HistogramBar> bars) {
    bars_ = std::move(bars);
    update();
}

QImage HistogramView::Picture(QSize size, int scale) const {
    QImage picture(size * scale, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    painter.setFont(font());
    Paint(painter, QRect({}, size));
    return picture;
}

void HistogramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, rect());
}

int HistogramView::TallestCount() const {
    // Needs at least one bar, which Paint ensures by returning early. The lower limit of 1 keeps
    // the divisions by this count valid when all counts are 0.
    return std::max(1, std::ranges::max(bars_, {}, &HistogramBar::Count).Count);
}

void HistogramView::Paint(QPainter& painter, const QRect& area) const {
    painter.fillRect(area, Theme::Surface);
    if (bars_.empty())
        return;

    const QFontMetrics metrics = painter.fontMetrics();
    int widestLabel = 0;
    for (const HistogramBar& bar : bars_)
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(bar.Label));

    QRectF plot = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    plot.setLeft(plot.left() + metrics.horizontalAdvance(QString::number(TallestCount())) + kGap);
    // With a plot 600 wide and 10 bars a slot is 60, so labels up to 48 stay upright. The left
    // edge must be final by now, since it sets the width.
    const bool labelsUpright = widestLabel + 2 * kGap <= plot.width() / static_cast<double>(bars_.size());
    plot.setBottom(plot.bottom() - (labelsUpright ? metrics.height() : widestLabel));

    PaintCountAxis(painter, plot);
    PaintBars(painter, plot, labelsUpright);
}

void HistogramView::PaintCountAxis(QPainter& painter, const QRectF& plot) const {
    const int lineHeight = painter.fontMetrics().height();
    const double step = plot.height() / TallestCount();
    const int interval = LabelInterval(lineHeight, step);
    for (int count = 0; count <= TallestCount(); count += interval) {
        const double y = plot.bottom() - count * step;
        painter.setPen(count == 0 ? Theme::MutedText : Theme::Border);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Theme::Text);
        painter.drawText(QRectF(0, y - lineHeight, plot.left() - kGap, 2 * lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(count));
    }
}

void HistogramView::PaintBars(QPainter& painter, const QRectF& plot, bool labelsUpright) const {
    const double slot = plot.width() / static_cast<double>(bars_.size());
    const int interval = labelsUpright ? 1 : LabelInterval(painter.fontMetrics().height(), slot);
    for (int index = 0; index < std::ssize(bars_); ++index) {
        const HistogramBar& bar = bars_[static_cast<size_t>(index)];
        const double middle = plot.left() + (index + 0.5) * slot;
        const double height = plot.height() * bar.Count / TallestCount();
        painter.fillRect(QRectF(middle - 0.4 * slot, plot.bottom() - height, 0.8 * slot, height), kBarColor);
        if (index % interval != 0)
            continue;

        painter.save();
        painter.translate(middle, plot.bottom() + kGap);
        painter.rotate(labelsUpright ? 0 : -90);
        const int anchor = labelsUpright ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignRight | Qt::AlignVCenter;
        // The tiny box only marks the anchor point, and TextDontClip lets the label spill out of
        // it. Turned labels are right-aligned, so they end just below the axis and hang down from
        // it.
        painter.drawText(QRectF(-0.5, -0.5, 1, 1), anchor | Qt::TextDontClip, bar.Label);
        painter.restore();
    }
}
