#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class ScenePlayer;

/// Shows the scene that a player plays, scaled to fit with its own shape kept, and passes clicks to it.
class SceneView : public QWidget {
public:
    explicit SceneView(ScenePlayer& player, QWidget* parent = nullptr);

    /// Where the scene is drawn inside the view.
    [[nodiscard]] QRectF SceneArea() const;
    /// What fills the view beside the scene, where the view's shape is not the scene's: black unless told, or the
    /// background of the page that the view stands on, so that the scene stands on it without bars of its own.
    void SetBackdrop(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<ScenePlayer> player_;
    QColor backdrop_ = Qt::black;
};
