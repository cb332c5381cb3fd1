#include "game/setup/ui/breaking_line.h"

#include <QEvent>
#include <QGridLayout>

#include <algorithm>

BreakingLine::BreakingLine(QWidget* first, QWidget* second, QWidget* right, QWidget* parent)
    : QWidget(parent), first_(first), second_(second), right_(right), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins({});
    Arrange(Shape::OneLine);
}

namespace {

int Least(const QWidget* part) {
    return part ? part->minimumSizeHint().width() : 0;
}

}  // namespace

QSize BreakingLine::minimumSizeHint() const {
    // The narrowest shape: the right part beside the first alone, the second under both.
    const int right = right_ ? grid_->horizontalSpacing() + Least(right_) : 0;
    return {std::max(Least(first_) + right, Least(second_)), grid_->minimumSize().height()};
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
    const int spacing = grid_->horizontalSpacing();
    const int right = right_ ? spacing + Least(right_) : 0;
    const int oneLine = Least(first_) + spacing + Least(second_) + right;
    const int besideBoth = std::max(Least(first_), Least(second_)) + right;
    const Shape shape = width() >= oneLine                 ? Shape::OneLine
                        : !right_ || width() >= besideBoth ? Shape::Broken
                                                           : Shape::SecondUnderBoth;
    if (shape != shape_)
        Arrange(shape);
}

void BreakingLine::Arrange(Shape shape) {
    shape_ = shape;
    for (QWidget* part : {first_, second_, right_})
        if (part)
            grid_->removeWidget(part);
    const bool broken = shape != Shape::OneLine;
    grid_->addWidget(first_, 0, 0);
    if (shape == Shape::SecondUnderBoth)
        grid_->addWidget(second_, 1, 0, 1, 2);
    else
        grid_->addWidget(second_, broken ? 1 : 0, broken ? 0 : 1);
    if (right_)
        grid_->addWidget(right_, 0, broken ? 1 : 2, shape == Shape::Broken ? 2 : 1, 1);
    // On one line the room left over goes between the second part and the right one; broken, beside the first.
    grid_->setColumnStretch(0, broken ? 1 : 0);
    grid_->setColumnStretch(1, broken ? 0 : 1);
    grid_->setColumnStretch(2, 0);
    updateGeometry();
}
