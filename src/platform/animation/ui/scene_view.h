#pragma once

#include <QPointer>
#include <QWidget>

class ScenePlayer;

/// Shows the scene that a player plays, scaled to fit with its own shape kept, and passes clicks to it.
class SceneView : public QWidget {
public:
    explicit SceneView(ScenePlayer& player, QWidget* parent = nullptr);

    /// Where the scene is drawn inside the view.
    [[nodiscard]] QRectF SceneArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<ScenePlayer> player_;
};
