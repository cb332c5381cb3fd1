/*
 * Runs a drag from mouse events seen by a filter on the source widgets. Press arms it, Move starts
 * it once the pointer has gone far enough and passes positions on to Hover, and Release or Cancel
 * ends it through End. pending_ marks a press that may still be a click, dragging_ a drag under
 * way; the two are not set together. Targets need no filter, as they are found by position.
 */
#include "platform/widgets/manual_drag.h"

#include <QApplication>
#include <QCursor>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace {

const QString kMimeType = u"application/x-zorvane-drag-item"_qs;

}  // namespace

// Each axis counts alone: (0,0) to (2,2) is not far, (0,0) to (3,0) is.
bool ManualDrag::MovedFar(QPoint from, QPoint to) {
    return std::abs(to.x() - from.x()) > 2 || std::abs(to.y() - from.y()) > 2;
}

ManualDrag::ManualDrag(QObject* parent) : QObject(parent) {}

ManualDrag::~ManualDrag() {
    // The override cursor belongs to the application and would outlast this object.
    if (cursorSet_)
        QApplication::restoreOverrideCursor();
}

void ManualDrag::AddSource(QWidget* widget, Source source) {
    widget->installEventFilter(this);
    sources_.push_back({widget, std::move(source)});
}

void ManualDrag::AddTarget(QWidget* widget, Target target) {
    targets_.push_back({widget, std::move(target)});
}

void ManualDrag::SetIcons(QPixmap ready, QPixmap plain) {
    ready_ = std::move(ready);
    plain_ = std::move(plain);
}

void ManualDrag::SetDragIcon(const QPixmap& icon) {
    icon_ = icon;
    if (!dragging_ || icon.isNull())
        return;
    // Setting pushes onto a stack that End pops once, so a drag sets the cursor once and changes
    // it after that.
    if (cursorSet_)
        QApplication::changeOverrideCursor(QCursor(icon));
    else
        QApplication::setOverrideCursor(QCursor(icon));
    cursorSet_ = true;
}

std::unique_ptr<QMimeData> ManualDrag::ToMimeData(const DragItem& item) {
    auto data = std::make_unique<QMimeData>();
    // Only Kind and Index travel: a Kind of `card` with Index 3 gives `card\n3`, so Kind must hold
    // no line break.
    data->setData(kMimeType, (item.Kind + u'\n' + QString::number(item.Index)).toUtf8());
    return data;
}

DragItem ManualDrag::FromMimeData(const QMimeData& data) {
    const QStringList parts = QString::fromUtf8(data.data(kMimeType)).split(u'\n');
    DragItem item;
    // Data without this type splits into one empty part, which leaves the item blank.
    if (parts.size() == 2) {
        item.Kind = parts[0];
        item.Index = parts[1].toInt();
    }
    return item;
}

bool ManualDrag::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            const auto source =
                std::ranges::find_if(sources_, [&](const SourceEntry& entry) { return entry.Widget == widget; });
            // A disabled widget, as in a window that another stands over, starts nothing: its own handlers never
            // see the press, but a filter would.
            if (source != sources_.end() && !dragging_ && widget->isEnabled())
                Press(widget, *source, press->position().toPoint(), press->button());
            // Passed on, so that the widget still handles its own clicks.
            return false;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            return Move(widget, widget->mapToGlobal(move->position().toPoint()));
        }
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            return Release(widget->mapToGlobal(release->position().toPoint()));
        }
        default: return false;
    }
}

void ManualDrag::Press(QWidget* widget, const SourceEntry& source, QPoint point, Qt::MouseButton button) {
    pending_ = false;
    if (!source.Calls.ItemAt)
        return;
    DragItem item = source.Calls.ItemAt(point, button);
    if (item.Kind.isEmpty())
        return;
    item.Source = widget;
    item.Press = point;
    item_ = item;
    icon_ = source.Calls.Icon;
    pressGlobal_ = widget->mapToGlobal(point);
    pending_ = true;
}

bool ManualDrag::Move(QWidget* widget, QPoint global) {
    if (pending_ && !dragging_) {
        if (widget != item_.Source || !MovedFar(pressGlobal_, global))
            return false;
        Begin();
    }
    // A handler of Started may have cancelled the drag already. Otherwise the same move goes on to
    // Hover, so a target under the pointer is entered at once.
    if (!dragging_)
        return false;
    Hover(TargetAt(global), global);
    return true;
}

bool ManualDrag::Release(QPoint global) {
    if (pending_ && !dragging_) {
        // A press that did not become a drag is a click.
        pending_ = false;
        return false;
    }
    if (!dragging_)
        return false;
    TargetEntry* target = TargetAt(global);
    const DragItem item = item_;
    // The drop may change the window a great deal, so the drag is over before it runs.
    End();
    // Pass's last answer plays no part here: a target with a Drop gets the drop, after any Leave
    // that End sends.
    const bool dropped = target && target->Calls.Drop;
    if (dropped)
        target->Calls.Drop(item, target->Widget->mapFromGlobal(global));
    emit Finished(item, dropped);
    return true;
}

void ManualDrag::Begin() {
    pending_ = false;
    // Comes before SetDragIcon, which shows no cursor outside a drag.
    dragging_ = true;
    if (item_.Source)
        item_.Source->grabMouse();
    SetDragIcon(icon_.isNull() ? plain_ : icon_);
    emit Started(item_);
}

// item_ is left as it is, so Current still gives the last item after the drag. The target last
// hovered hears a Leave at (0,0), while IsDragging is still true.
void ManualDrag::End() {
    if (over_) {
        const auto last =
            std::ranges::find_if(targets_, [&](const TargetEntry& entry) { return entry.Widget == over_; });
        if (last != targets_.end() && last->Calls.Pass)
            last->Calls.Pass(item_, {}, DragPass::Leave);
    }
    over_ = nullptr;
    dragging_ = false;
    pending_ = false;
    if (item_.Source)
        item_.Source->releaseMouse();
    if (cursorSet_)
        QApplication::restoreOverrideCursor();
    cursorSet_ = false;
}

// An armed press is dropped without a signal; Finished follows only a drag that had started.
void ManualDrag::Cancel() {
    if (!dragging_) {
        pending_ = false;
        return;
    }
    const DragItem item = item_;
    End();
    emit Finished(item, false);
}

ManualDrag::TargetEntry* ManualDrag::TargetAt(QPoint global) {
    // The last added of overlapping targets wins, as it was made later and stands in front.
    for (auto entry = targets_.rbegin(); entry != targets_.rend(); ++entry) {
        QWidget* widget = entry->Widget;
        if (!widget || !widget->isVisible())
            continue;
        if (widget->rect().contains(widget->mapFromGlobal(global)))
            return &*entry;
    }
    return nullptr;
}

// Crossing from one target to another gives the first a Leave and the second an Enter, and the
// next move there an Over.
void ManualDrag::Hover(TargetEntry* target, QPoint global) {
    QWidget* widget = target ? target->Widget.data() : nullptr;
    if (over_ && over_ != widget) {
        const auto previous =
            std::ranges::find_if(targets_, [&](const TargetEntry& entry) { return entry.Widget == over_; });
        if (previous != targets_.end() && previous->Calls.Pass)
            previous->Calls.Pass(item_, previous->Widget->mapFromGlobal(global), DragPass::Leave);
        over_ = nullptr;
    }
    if (!target) {
        SetDragIcon(icon_.isNull() ? plain_ : icon_);
        return;
    }
    const DragPass pass = over_ == widget ? DragPass::Over : DragPass::Enter;
    // Set before Pass runs, so that a Cancel inside it still sends this target its Leave.
    over_ = widget;
    const bool takes = !target->Calls.Pass || target->Calls.Pass(item_, widget->mapFromGlobal(global), pass);
    // Switches the cursor without SetDragIcon, so that icon_ stays the drag's own picture for when
    // the pointer leaves the targets.
    if (!ready_.isNull() && !item_.KeepsIcon) {
        if (cursorSet_)
            QApplication::changeOverrideCursor(QCursor(takes ? ready_ : plain_));
    }
}
