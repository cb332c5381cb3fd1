#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;

/// A clickable clicker remote, as the teacher (0) or any student number from 1 to 48. A click inside a key is one
/// press of that key on that remote, with the window system's stamp of the click (QInputEvent::timestamp(), 0 where
/// none stamps it); a press elsewhere drags the window.
class ClickerPicture : public QWidget {
    Q_OBJECT

public:
    explicit ClickerPicture(QWidget* parent = nullptr);

    [[nodiscard]] int Remote() const { return remote_; }
    void ShowRemote(int remote);
    /// The text shown for the remote: "Teacher", "Remote " and its number.
    [[nodiscard]] QString Shown() const;

signals:
    void Pressed(int remote, int button, quint64 madeAt);
    void Dragged(QPoint delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int remote_ = 0;
    bool dragging_ = false;
    /// Where on the screen the mouse stood at the drag's last step.
    QPoint dragFrom_;
    std::optional<int> lit_;
    QLabel* shown_;
};
