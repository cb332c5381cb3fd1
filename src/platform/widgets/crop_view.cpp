/*
 * Turns a drag with the left button into a rectangle in the picture's own pixels. A press sets
 * drag_, moves stretch it, and the release or Escape clears it; while it is set, painting darkens
 * the picture outside the rectangle. The release and the space bar both end in Choose, which
 * converts from the widget's coordinates and calls back.
 */
#include "platform/widgets/crop_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "platform/widgets/commands.h"
#include "platform/widgets/theme.h"

CropView::CropView(const QString& name) : PictureBox(name) {
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void CropView::paintEvent(QPaintEvent* event) {
    PictureBox::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Theme::Accent);
    if (hasFocus())
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!drag_)
        return;
    const QRect chosen = Dragged().toRect();
    for (const QRect& outside : QRegion(PictureRect()) - chosen)
        painter.fillRect(outside, QColor(0, 0, 0, 90));
    painter.drawRect(chosen.adjusted(0, 0, -1, -1));
}

void CropView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !Picture().isNull())
        drag_ = QLineF(event->position(), event->position());
    else if (event->button() == Qt::RightButton && RightClicked)
        RightClicked();
}

void CropView::mouseMoveEvent(QMouseEvent* event) {
    if (drag_) {
        drag_->setP2(event->position());
        update();
    }
}

void CropView::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_ || event->button() != Qt::LeftButton)
        return;
    drag_->setP2(event->position());
    // Read before the reset below, since Dragged dereferences drag_.
    const QRectF dragged = Dragged();
    // A click with an unsteady hand must not replace a picture by a speck.
    const bool isClick = drag_->length() < QApplication::startDragDistance();
    drag_.reset();
    update();
    if (!isClick)
        Choose(dragged);
}

void CropView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        Choose(PictureRect());
    } else if (event->key() == Qt::Key_Escape && drag_) {
        drag_.reset();
        update();
    } else {
        PictureBox::keyPressEvent(event);
    }
}

// Needs drag_ to be set. Normalizing admits drags upwards or to the left.
QRectF CropView::Dragged() const {
    return QRectF(drag_->p1(), drag_->p2()).normalized() & QRectF(PictureRect());
}

void CropView::Choose(const QRectF& onScreen) {
    const QRectF shown = PictureRect();
    const QSize size = Picture().size();
    // A picture of 2000 by 1000 shown at 500 by 250 is scaled by 4: 50 by 30 on screen, 10 right
    // of the shown corner and 20 below it, becomes 200 by 120 pixels at (40, 80).
    const QTransform scale = QTransform::fromScale(size.width() / shown.width(), size.height() / shown.height());
    const QRect pixels = scale.mapRect(onScreen.translated(-shown.topLeft())).toRect() & Picture().rect();
    if (!pixels.isEmpty() && Chosen)
        RunCommand([&] { Chosen(pixels); });
}
