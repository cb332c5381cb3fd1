/*
 * Turns drag events into one of three looks, which selects the picture painted. Qt's event
 * handlers pass the item to OnDragOver and OnDragDrop, which ask the owner, change the look and
 * repaint; a timer ends the burning look.
 */
#include "game/look/ui/trash_can.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

#include "game/look/ui/embedded_pictures.h"

namespace {

constexpr int kBurning = 1000;

}  // namespace

TrashCan::TrashCan(const QString& name, Scheduler& time, QWidget* parent) : QWidget(parent), time_(time) {
    setObjectName(name);
    setAcceptDrops(true);
    setToolTip(u"Drag a question here to remove it"_qs);
    setAccessibleName(u"Waste bin"_qs);
}

void TrashCan::SetSizable(bool sizable) {
    sizable_ = sizable;
    // The size is taken at this call only; a later resize needs another call to be followed.
    if (sizable)
        pictureSize_ = size();
    update();
}

void TrashCan::Show(Look look) {
    look_ = look;
    update();
}

void TrashCan::OnDragOver(const QMimeData& item, Drag drag) {
    if (look_ == Look::Burning || !Allows(item))
        return;
    if (drag == Drag::Over)
        Show(Look::Open);
    else if (drag == Drag::Leave)
        Show(Look::Closed);
}

void TrashCan::OnDragDrop(const QMimeData& item) {
    if (look_ == Look::Burning || !Allows(item))
        return;
    // The item belongs to the drag, so listeners must read it during the signal.
    emit ItemDropped(&item);
    Show(Look::Burning);
    flame_ = time_.After(kBurning, [this] { Show(Look::Closed); });
}

void TrashCan::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int id = look_ == Look::Open ? 321 : look_ == Look::Burning ? 337 : 320;
    painter.drawImage(QRect(QPoint(0, 0), pictureSize_), EmbeddedPicture(id));
}

void TrashCan::dragEnterEvent(QDragEnterEvent* event) {
    dragged_ = event->mimeData();
    OnDragOver(*event->mimeData(), Drag::Enter);
    event->setAccepted(look_ != Look::Burning && Allows(*event->mimeData()));
}

void TrashCan::dragMoveEvent(QDragMoveEvent* event) {
    OnDragOver(*event->mimeData(), Drag::Over);
    event->setAccepted(look_ != Look::Burning && Allows(*event->mimeData()));
}

void TrashCan::dragLeaveEvent(QDragLeaveEvent*) {
    // Leave events carry no item, so the one kept on entering is used, and cleared because it does
    // not outlive the drag.
    if (dragged_)
        OnDragOver(*std::exchange(dragged_, nullptr), Drag::Leave);
}

void TrashCan::dropEvent(QDropEvent* event) {
    // A drop ends the drag without a leave event.
    dragged_ = nullptr;
    OnDragDrop(*event->mimeData());
    event->acceptProposedAction();
}
