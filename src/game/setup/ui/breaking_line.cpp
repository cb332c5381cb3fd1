#include "game/setup/ui/breaking_line.h"

#include <QEvent>
#include <QGridLayout>

#include <algorithm>

BreakingLine::BreakingLine(QWidget* first, QWidget* second, QWidget* right, QWidget* parent)
    : QWidget(parent), first_(first), second_(second), right_(right), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins({});
    Arrange(false);
}

QSize BreakingLine::minimumSizeHint() const {
    const int left = std::max(first_->minimumSizeHint().width(), second_->minimumSizeHint().width());
    const int right = right_ ? grid_->horizontalSpacing() + right_->minimumSizeHint().width() : 0;
    return {left + right, grid_->minimumSize().height()};
}

bool BreakingLine::event(QEvent* event) {
    // A part that shows, hides or changes its text asks for the line to be laid out again.
    if (event->type() == QEvent::LayoutRequest)
        Fit();
    return QWidget::event(event);
}

void BreakingLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Fit();
}

void BreakingLine::Fit() {
    int oneLine = first_->minimumSizeHint().width() + grid_->horizontalSpacing() + second_->minimumSizeHint().width();
    if (right_)
        oneLine += grid_->horizontalSpacing() + right_->minimumSizeHint().width();
    if (const bool broken = width() < oneLine; broken != broken_)
        Arrange(broken);
}

void BreakingLine::Arrange(bool broken) {
    broken_ = broken;
    for (QWidget* part : {first_, second_, right_})
        if (part)
            grid_->removeWidget(part);
    grid_->addWidget(first_, 0, 0);
    grid_->addWidget(second_, broken ? 1 : 0, broken ? 0 : 1);
    if (right_)
        grid_->addWidget(right_, 0, broken ? 1 : 2, broken ? 2 : 1, 1);
    // On one line the room left over goes between the second part and the right one; on two, beside the first two.
    grid_->setColumnStretch(0, broken ? 1 : 0);
    grid_->setColumnStretch(1, broken ? 0 : 1);
    grid_->setColumnStretch(2, 0);
    updateGeometry();
}
