#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class QWidget;

/// What is being dragged: which source, and a kind and number that its window gives it.
struct DragItem {
    QPointer<QWidget> Source;
    QString Kind;   ///< What the window calls the thing dragged.
    int Index = 0;  ///< The source's own number, such as a place in a list.
    QPoint Press;   ///< Where the press was, in the source's coordinates.
    /// The drag shows its source's own icon throughout, not the icons that tell whether a place takes it.
    bool KeepsIcon = false;
};

/// How a drag meets a target: reaching it, leaving it, moving over it.
enum class DragPass { Enter = 0, Leave = 1, Over = 2 };

/// Drags between the widgets of one window, done by hand: a left press on a source arms a drag, which starts when
/// the pointer has moved more than 2 pixels across or down; the source then holds the mouse and the cursor shows the
/// drag's icon. Targets hear the drag enter, move over and leave them, and the drop. It works the same under Xvfb, on
/// an offscreen screen and in tests, where the platform's own drag and drop does not.
///
/// Sources and targets are the window's widgets; the helper keeps no ownership of them and forgets those destroyed.
class ManualDrag : public QObject {
    Q_OBJECT

public:
    struct Source {
        /// The item that a press at `point` would drag; a blank kind when the press drags nothing.
        std::function<DragItem(QPoint point, Qt::MouseButton button)> ItemAt;
        QPixmap Icon;
    };
    struct Target {
        /// Told as the drag passes; returns whether a drop here would be taken, which sets the "drop" icon.
        std::function<bool(const DragItem& item, QPoint point, DragPass pass)> Pass;
        std::function<void(const DragItem& item, QPoint point)> Drop;
    };

    explicit ManualDrag(QObject* parent = nullptr);
    ~ManualDrag() override;

    void AddSource(QWidget* widget, Source source);
    void AddTarget(QWidget* widget, Target target);
    /// The icons shown over a place that takes the drop, and over one that does not.
    void SetIcons(QPixmap ready, QPixmap plain);
    /// Changes the icon of the drag under way.
    void SetDragIcon(const QPixmap& icon);

    [[nodiscard]] bool IsDragging() const { return dragging_; }
    [[nodiscard]] const DragItem& Current() const { return item_; }
    /// Ends the drag under way without a drop.
    void Cancel();

    /// Whether a press that moved from one point to the other has become a drag: more than 2 pixels across or down.
    [[nodiscard]] static bool MovedFar(QPoint from, QPoint to);

    /// The item as mime data, for controls such as the trash can that read it so.
    [[nodiscard]] static std::unique_ptr<QMimeData> ToMimeData(const DragItem& item);
    [[nodiscard]] static DragItem FromMimeData(const QMimeData& data);

signals:
    void Started(const DragItem& item);
    /// After the drop or the cancel; `dropped` when a target took it.
    void Finished(const DragItem& item, bool dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SourceEntry {
        QPointer<QWidget> Widget;
        Source Calls;
    };
    struct TargetEntry {
        QPointer<QWidget> Widget;
        Target Calls;
    };
    void Press(QWidget* widget, const SourceEntry& source, QPoint point, Qt::MouseButton button);
    bool Move(QWidget* widget, QPoint global);
    bool Release(QPoint global);
    void Begin();
    void End();
    [[nodiscard]] TargetEntry* TargetAt(QPoint global);
    void Hover(TargetEntry* target, QPoint global);

    std::vector<SourceEntry> sources_;
    std::vector<TargetEntry> targets_;
    QPixmap ready_;
    QPixmap plain_;
    DragItem item_;
    QPixmap icon_;
    QPoint pressGlobal_;
    bool pending_ = false;
    bool dragging_ = false;
    bool cursorSet_ = false;
    QPointer<QWidget> over_;
};
