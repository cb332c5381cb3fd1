#pragma once

#include <optional>

#include "platform/widgets/picture_box.h"

/// A picture over which the user drags a rectangle. The space bar chooses the whole picture.
class CropView : public PictureBox {
public:
    explicit CropView(const QString& name);

    /// The rectangle in the picture's own pixels, whatever the scale on screen: inside the picture, and never empty.
    std::function<void(QRect)> Chosen;
    std::function<void()> RightClicked;

    using PictureBox::PictureRect;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// The part of the picture under the drag, in the widget's coordinates.
    [[nodiscard]] QRectF Dragged() const;
    void Choose(const QRectF& onScreen);

    std::optional<QLineF> drag_;
};
