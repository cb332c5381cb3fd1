#pragma once

#include <QPixmap>

// The chooser's own small pictures, painted in code.

/// The bonus star: `small` for a board place, else the marker that is dragged.
[[nodiscard]] QPixmap BonusPicture(int size);
/// The drag cursors: a plain one, and one that says the place under it takes the drop.
[[nodiscard]] QPixmap DragPicture(bool ready);
/// The marker that shows where a dragged timeline question would go.
[[nodiscard]] QPixmap InsertMarkerPicture();
