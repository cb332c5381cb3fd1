/*
 * Paints a player's current scene into a widget and hands it left clicks. Painting and clicks both
 * take the scene's rectangle from SceneArea, so a point is judged against the same area that was
 * drawn.
 */
#include "platform/animation/ui/scene_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/animation/scene_player.h"

SceneView::SceneView(ScenePlayer& player, QWidget* parent) : QWidget(parent), player_(&player) {
    // Qt no longer clears the background with this attribute, so paintEvent must fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&player, &ScenePlayer::RepaintWanted, this, qOverload<>(&QWidget::update));
}

namespace {
QRectF FittedArea(QRectF bounds, double aspect) {
    if (aspect <= 0)
        return bounds;
    // The full width is tried first. In 800 by 600, an aspect of 2 gives 800 by 400, centred with
    // 100 above and below; an aspect of 1 would need a height of 800, so the height rules and
    // gives 600 by 600.
    QSizeF size(bounds.width(), bounds.width() / aspect);
    if (size.height() > bounds.height())
        size = QSizeF(bounds.height() * aspect, bounds.height());
    return {bounds.center() - QPointF(size.width() / 2, size.height() / 2), size};
}
}  // namespace

QRectF SceneView::SceneArea() const {
    // The QPointer turns null when the player is destroyed, so a view that outlives it shows only
    // its backdrop.
    const Scene* scene = player_ ? player_->CurrentScene() : nullptr;
    return FittedArea(QRectF(rect()), scene ? scene->Aspect() : 0);
}

void SceneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backdrop_);
    if (const Scene* scene = player_ ? player_->CurrentScene() : nullptr) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = SceneArea();
        // The clip keeps a scene that draws past its area off the backdrop.
        painter.setClipRect(area);
        scene->Paint(painter, area);
    }
}

void SceneView::SetBackdrop(QColor colour) {
    backdrop_ = colour;
    update();
}

void SceneView::mouseReleaseEvent(QMouseEvent* event) {
    if (Scene* scene = player_ ? player_->CurrentScene() : nullptr; scene && event->button() == Qt::LeftButton)
        scene->Click(event->position(), SceneArea());
}
