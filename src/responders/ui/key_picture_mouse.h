#pragma once

#include <QPoint>

#include <optional>

#include "responders/answer_press.h"

/// The mouse on a clickable picture of a remote. A press on a key lights it while the mouse stays over that key, and
/// counts when it is released there; a press beside the keys drags the picture. The picture says which key lies under
/// the mouse, and repaints when told to. The mouse's points are on the screen: under a window manager a dragged window
/// moves a moment after it is asked to, and a point within it would count that part of the drag again.
class KeyPictureMouse {
public:
    struct Step {
        bool Repaint = false;
        /// How far the mouse has come since the drag's last step.
        std::optional<QPoint> Drag;
        /// A key pressed and released over itself.
        ResponderKey Released = ResponderKey::NoButton;
    };

    [[nodiscard]] Step Press(QPoint point, ResponderKey under);
    [[nodiscard]] Step Move(QPoint point, ResponderKey under);
    [[nodiscard]] Step Release(ResponderKey under);

    /// The key to draw pressed, if any.
    [[nodiscard]] std::optional<ResponderKey> Lit() const;

private:
    ResponderKey pressed_ = ResponderKey::NoButton;
    bool lit_ = false;
    bool dragging_ = false;
    QPoint dragFrom_;
};
