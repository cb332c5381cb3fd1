#pragma once

#include <QImage>
#include <QList>

/// At most `colours` colours that stand for an opaque picture's own: every colour when it has no more than that, else
/// a palette cut to its colours by where they lie and how often they occur, so that a photograph's shades survive.
/// Empty for a null picture.
[[nodiscard]] QList<QRgb> ChoosePalette(const QImage& picture, int colours = 256);
