#pragma once

#include <QImage>

#include <array>

/// The game's built-in pictures by their numbers, drawn in code: the menu item faces 230 (normal), 231 (pointer over)
/// and 232 (pressed), 137 x 35; the time line's question buttons 334 to 336, 111 x 33; the waste bin 320 (closed), 321
/// (lid open) and 337 (burning), 64 x 58. A null image for a number that is not built in.
[[nodiscard]] QImage EmbeddedPicture(int id);

/// The faces of the race's buttons in one of three colours (0 plain, 1 green, 2 red), for the states up, over and
/// down. Null images for another colour.
[[nodiscard]] std::array<QImage, 3> RaceButtonFaces(int colour, QSize size);
