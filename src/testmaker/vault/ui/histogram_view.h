#pragma once

#include <QWidget>

#include "testmaker/vault/p_value_histogram.h"

/// A bar chart of whole numbers, whose axis ends at the tallest bar.
class HistogramView : public QWidget {
public:
    const std::vector<HistogramBar>& Bars() const { return bars_; }
    void SetBars(std::vector<HistogramBar> bars);

    /// The chart as it would look at `size`, with `scale` pixels for each of the screen's.
    QImage Picture(QSize size, int scale) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int TallestCount() const;
    void Paint(QPainter& painter, const QRect& area) const;
    void PaintCountAxis(QPainter& painter, const QRectF& plot) const;
    void PaintBars(QPainter& painter, const QRectF& plot, bool labelsUpright) const;

    std::vector<HistogramBar> bars_;
};
