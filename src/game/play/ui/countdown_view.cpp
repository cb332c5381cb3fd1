/*
 * Paints a clock that lives elsewhere: each Redrawn signal asks for a repaint, and paintEvent then
 * reads the clock's text or fraction afresh, so the widget stores only its style and colours.
 */
#include "game/play/ui/countdown_view.h"

#include <QPainter>

#include "game/play/countdown_clock.h"
#include "platform/widgets/theme.h"

CountdownView::CountdownView(CountdownClock& clock, QWidget* parent) : QWidget(parent), clock_(&clock) {
    setObjectName(u"gameTimer"_qs);
    setMinimumSize(80, 32);
    connect(&clock, &CountdownClock::Redrawn, this, qOverload<>(&QWidget::update));
}

void CountdownView::SetStyle(Style style) {
    style_ = style;
    update();
}

void CountdownView::SetColors(const QColor& background, const QColor& text) {
    background_ = background;
    text_ = text;
    update();
}

void CountdownView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    // The QPointer turns null once the clock is destroyed, and then just the background is
    // painted.
    if (!clock_)
        return;
    if (style_ == Style::Text) {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(std::max(10, height() * 2 / 3));
        painter.setFont(font);
        painter.setPen(text_);
        painter.drawText(rect(), Qt::AlignCenter, clock_->Text());
        return;
    }
    // A clock started at 0 has no length to shrink from: it shows an empty bar.
    const double f = clock_->Fraction();
    const QColor yellow(255, 255, 0);
    // Each half of the range has its own blend: 0.75 lies midway between yellow and green, 0.25
    // midway between red and yellow.
    const QColor colour = f > 0.5 ? BlendColors(yellow, QColor(0, 255, 0), (f - 0.5) / 0.5)
                                  : BlendColors(QColor(255, 0, 0), yellow, std::max(0.0, f) / 0.5);
    painter.fillRect(QRectF(0, 0, std::max(0.0, f) * width(), height()), colour);
}
