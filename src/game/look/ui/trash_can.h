#pragma once

#include <QWidget>

#include <functional>

#include "platform/system/scheduler.h"

class QMimeData;

/// A waste bin to drop things on. Its lid opens while an item that the owner accepts is dragged over it; after a drop
/// it burns for a second and closes. The owner decides what may be dropped and what a drop means. While it burns,
/// drags and drops are ignored without asking.
class TrashCan : public QWidget {
    Q_OBJECT

public:
    enum class Look { Closed, Open, Burning };
    /// As the drag reaches the bin: entering, leaving, moving over.
    enum class Drag { Enter = 0, Leave = 1, Over = 2 };

    TrashCan(const QString& name, Scheduler& time, QWidget* parent = nullptr);

    /// Asked before each reaction; unset accepts nothing.
    std::function<bool(const QMimeData& item)> AllowsItem;

    /// A sizable bin fits its pictures to its size when this is set; otherwise they keep their size and are cut.
    void SetSizable(bool sizable);
    [[nodiscard]] bool IsSizable() const { return sizable_; }
    [[nodiscard]] Look CurrentLook() const { return look_; }

    void OnDragOver(const QMimeData& item, Drag drag);
    void OnDragDrop(const QMimeData& item);

    [[nodiscard]] QSize sizeHint() const override { return {64, 58}; }

signals:
    void ItemDropped(const QMimeData* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    [[nodiscard]] bool Allows(const QMimeData& item) const { return AllowsItem && AllowsItem(item); }
    void Show(Look look);

    Scheduler& time_;
    Timer flame_;
    Look look_ = Look::Closed;
    bool sizable_ = false;
    QSize pictureSize_{64, 58};
    const QMimeData* dragged_ = nullptr;
};
