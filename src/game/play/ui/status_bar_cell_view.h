#pragma once

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "game/play/ui/status_bar.h"
#include "game/play/ui/status_bar_design.h"

/// Shows the status bar's cells as last drawn and takes clicks on them.
class StatusBar::CellView : public QWidget {
public:
    explicit CellView(StatusBar& bar) : QWidget(&bar), bar_(bar) {}

    /// How much larger than the surface the cells show: never smaller than drawn, unless the view is too narrow to
    /// show the answer share at their right end whole; they then show smaller rather than cut it.
    [[nodiscard]] double Scale() const {
        const QSize drawn = bar_.surface_.size();
        if (drawn.isEmpty())
            return 1;
        if (status_bar_design::TooNarrow(width(), drawn))
            return static_cast<double>(width()) / drawn.width();
        return std::max(1.0, std::min(static_cast<double>(width()) / drawn.width(),
                                      static_cast<double>(height()) / drawn.height()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(Scale(), Scale());
        painter.drawImage(QPoint(0, 0), bar_.surface_);
    }
    void mousePressEvent(QMouseEvent* event) override { bar_.SendStatusClick((event->position() / Scale()).toPoint()); }

private:
    StatusBar& bar_;
};
